#pragma once
// Daily attendance (no widgets): one status per student and day in devam7, typed by student
// number with a one-character code, the day's list `ekranlist` and the parents' messages of the
// day for the SMS composer (kind "devam7").
//
// devam7 day rows: `dv_1` the code ("1" absent, "2" late, "3" on medical report, "4" excused,
// "5" cleared), `dv_2` its word, `dv_3` a note (the kiosk's late slip: "Kiosk -hh:mm:ss"),
// `smsid1` "*" for "no message", blank before sending, else the gateway's answer.
//
// A student's row of a day is found by one fixed key: the student's record stamp `id16` when it
// is set, else the student number (a stamp never looks like a number). An empty key matches
// nothing. Rows the kiosk's late slip wrote carry the name in `id16`; they are matched by the
// student number instead.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "platform/value.h"

namespace kp {
class Table;
}

namespace kc::followup {

struct DayStatus {
    int code = 0;  // 1..5
    QString word;  // "DEVAMSIZ", "GEÇ", "RAPORLU", "IZINLI", ".."
};

// The status a typed character stands for: "1"/"d"/"D" absent, "2"/"g"/"G" late, "3"/"r"/"R"
// medical report, "4"/"i"/"I"/"ı"/"İ" excused; nothing for anything else.
std::optional<DayStatus> typedStatus(const QString& typed);
// The status of a code 1..5 (the status list of the detail panel).
DayStatus statusOfCode(int code);
// The entries of the status list, codes 1..5 in order.
QStringList statusEntries();

// The key of a student's day row: the trimmed stamp, or the trimmed number when there is none.
QString dayKey(const QString& stamp, const QString& no);

// The pool row (ogrenci2, in its current order) of the first student whose number has the typed
// number's value; 0 when the value is zero or nobody has it. Leaves the pool on that row.
int findByNumber(kp::Table& pool, const QString& typed);

// The parent's message of one day row: "SAYIN VELIMIZ, ÖGRENCIMIZ " + name + the status phrase +
// " BILGILERINIZE." + the day (day/month/year). Empty for a code outside 1..4.
QString dayMessage(const QString& name, int code, const QDate& day);

class AttendanceDay {
public:
    // The student a status is entered for.
    struct Student {
        QString key;  // dayKey of the student
        QString no;
        QString name;
        QString sinif;
    };

    // Opens devam7 (the catalogue creates it) and fills `ekranlist` with the rows of `day`, in
    // table order.
    kp::Status load(const QDate& day);
    QDate day() const { return day_; }
    // The list cursor `ekranlist` (alias): no, sinif, adisoyadi, dv_1, dv_2, dv_3, smsid1, sira,
    // id16, smsid2, dbfyer.
    kp::Table& list() const;

    // The list row (record of ekranlist) holding `s`'s day row, 0 when none.
    int rowOf(const Student& s) const;
    // Stores the typed status for `s`: overwrites the student's day row, or appends one (to
    // devam7 and the list). Nothing is written for a student without key or name, or for a
    // character that is not a code (result false).
    kp::Result<bool> enter(const Student& s, const QString& typed);
    // The status list: code 1..5 for list row `row` (a row without record number is left alone).
    kp::Status setStatus(int row, int code);
    // "Mesaj Gönderilmesin": "*" when ticked, blank when cleared, unless the row's answer already
    // says "OK".
    kp::Status setNoMessage(int row, bool noMessage);

    // `sill` for the composer: one row per list row, in list order, whose code is 1..4, not
    // marked "*" and not already answered "OK" (any case): adisoyadi C30, websonuc C30, sms C250,
    // dbfyer N5. Selected, on its first row. Returns the number of messages.
    kp::Result<int> buildSms() const;

private:
    kp::Status write(int row, const std::vector<std::pair<QString, kp::Value>>& values);
    QDate day_;
};

}  // namespace kc::followup
