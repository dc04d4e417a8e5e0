#pragma once
// The session statistics: sessions counted per person and month into the result `istatistik`,
// with the month columns of the session table (at most ten: the nine latest months and "Daha
// Önce" for everything older) and the sort criteria. Reads only.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::kiosk {

struct MonthColumns {
    int kolon = 0;                  // columns in use, 0..10
    std::array<int, 10> months{};   // column k: year * 100 + month; 0 rows without a date; -1 the fold
    QStringList headings;           // ibaslik 1..10: "MART 2015", "Daha Önce", ".."
    // The column of a date (0-based), or column 0 when no column holds its month.
    int columnOf(const QDate& d) const;
};
// The distinct months of every row of the session table, in time order, rows without a date first.
MonthColumns monthColumns(kp::Table& sessions);
// "İsim sıralı liste", "Toplam birebir sıralı liste", "Ortalama birebir liste", then each column's
// heading + " sıralı liste".
QStringList sortCriteria(const MonthColumns& m);

enum class StatReport { StudentHeld, StudentNotHeld, TeacherHeld, TeacherHours, TeacherNotHeld, StudentFees, TeacherHourFees };
struct StatReportInfo {
    const char* button;
    const char* title;  // GENELbaslik
    bool teacher, fees;
};
const StatReportInfo& statReportInfo(StatReport r);

// The result cursor's fields (the first fifteen shown by the result form).
kp::Schema statSchema(bool hours);
// One report: the result rows ordered by criterion `criterion` (1-based row of sortCriteria).
// `hourlyFee` gives a person's fee for the fee reports (its full name; 0 when none).
kp::Result<kp::TablePtr> buildStats(kp::Table& sessions, const MonthColumns& m, StatReport r, int criterion,
                                    const std::function<double(const QString&)>& hourlyFee = {});
// A fee cell: "(" + the count in three characters + ")" + count × fee with two decimals, at least
// six characters wide (a wider amount is not cut).
QString feeCell(int count, double fee);

}  // namespace kc::kiosk
