#pragma once
// Rules of the register's card pages (no widgets): the history cursors of instalments, study
// sessions, homework and attendance built when the register opens, the instalment rows of one
// account, the document flags, the kiosk code, the state-support amounts, the in-place writes of
// the pages and "Tümünü işaretle".
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/query.h"
#include "platform/result.h"
#include "platform/table.h"
#include "platform/value.h"

namespace kc::students {

// ---- history cursors ----

// One instalment of an account row: slot 0 is the down payment ("Peşinat"), slot n "n.taksit".
struct Instalment {
    QString taksit;
    QDate vadetar;
    QString belgeno;
    int miktar = 0, odenen = 0;
    int kalan() const { return miktar - odenen; }
    bool paid() const { return miktar - odenen == 0; }  // shown green
};
// The instalments of the current row of `muhogrenci2`: slots info0 .. info18 whose amount
// (characters 21-25) is above 0.
std::vector<Instalment> instalmentsOf(const kp::Table& account);

// Builds the history cursor `alias` ("l_muh", "l_birebir", "l_odev", "l_devam"; all four when
// empty) from the year's muhogrenci2, birebir, odev5 or devam5 (opened through the catalogue when
// the caller has not), with its tag on the full name; the selected table is kept. The register's
// card builds each one the first time its page is shown (5,000 students with their accounts take
// a few hundred milliseconds, which the register's opening does not wait for).
kp::Status buildHistory(const QString& alias = {});
// The history cursor `alias` of one student: the rows buildHistory gives him, in the same order,
// read through the name tag the catalogue gives the source table, so that it costs his rows and
// not the table's (a source without that tag is read whole). An empty name gives an empty cursor.
kp::Status buildHistoryOf(const QString& alias, const QString& student);

// The colour of a fully paid instalment row.
inline constexpr int kPaidRgb[3] = {149, 255, 202};

// ---- page 7: documents ----

// The ten-character flag text of the ten boxes: "1" ticked, "0" not.
QString documentFlags(const std::array<bool, 10>& ticked);
std::array<bool, 10> documentTicks(const QString& evrak);
// The captions of the boxes: evrakadi of the first ten rows of `evrak` in table order; rows
// beyond the table's end give "" (the box still ticks); `enabled` false for a row with an empty
// name.
struct DocumentBox {
    QString caption;
    bool enabled = true;
};
std::array<DocumentBox, 10> documentBoxes(kp::Table& evrak);

// ---- page 8: kiosk code ----

QString kioskCodeLengthText();  // "Giriş kodu 6 adet rakamdan oluşmalıdır."
// Why the typed code cannot be stored for the current row of `t` (the table in use): out of
// 100000..999999, or held by another teacher or registered student, or the kiosk exit code; ""
// when it may be.
QString studentKioskCodeRefusal(kp::Table& t, const QString& typed);
// Stores the typed code (as its number) in ogrpk of the current row after the test above; the
// refusal or failure comes back as the status.
kp::Status setStudentKioskCode(kp::Table& t, const QString& typed);

// ---- page 15: state education support ----

// The November, February and June amounts in kuruş for `goster` and `seviye`.
std::array<qint64, 3> supportAmounts(int goster, int seviye);
// An amount as the page shows it: whole liras without decimals ("938"), others with two
// ("1312.50").
QString supportText(qint64 kurus);
// "Tümünü işaretle": goster = 1 in every row of `t` (the table in use) that passes `filter`.
// Stops at the first row that cannot be written; the count of rows written comes back.
kp::Result<int> markAllSupport(kp::Table& t, const kp::query::Pred& filter);

// ---- in-place writes ----

// A date typed into a day/month/year box: false (after "Tarih hatalı: ...") when it is no date;
// an empty box gives the empty date.
bool readTypedDate(const QString& text, QDate* date);

// Writes the values into the current row of `t`, skipping fields an older layout lacks, in one
// write; nothing when the table stands past its end.
kp::Status writeInPlace(kp::Table& t, const std::vector<std::pair<QString, kp::Value>>& values);

}  // namespace kc::students
