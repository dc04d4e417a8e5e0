#pragma once
// Rules of the register's printouts and exports (no widgets): the cursors the certificates, class
// lists, counts, document, attendance and homework reports print over, and the two Excel exports.
// Every builder leaves its cursor in the workspace (mostly `sill`, the counts `sayilar`) and the
// source table's pointer and filter as they were.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/query.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc::students {

// The register's filters as the printouts apply them: the class filter, and both filters.
struct ListFilters {
    kp::query::Pred classPred;  // kosul1
    kp::query::Pred bothPred;   // kosul1 and kosul2
};
// The register's current filters.
ListFilters registerListFilters();

// ---- certificates ----

// `sill` := a copy of the current row of `t`. False (and nothing built) when the row's full name
// is empty or the table stands past its end.
bool buildCertificateRow(kp::Table& t);

// ---- class lists ----

// "Sınıf İsim Listesi": NO, OKUL, SINIF, CINS, ASINIF, adisoyadi of the rows passing both
// filters, by number.
kp::Status buildNameList(kp::Table& t, const ListFilters& f);
// "Sınıf Listesi - Çizelge": the same fields but ADISOYADI, without branch 111, by full name
// when `byName`, otherwise by number.
kp::Status buildClassChart(kp::Table& t, const ListFilters& f, bool byName);

// ---- counts (every row of `t`, the filters not applied) ----

enum class CountBy { Sex, RegistrationType };
// `sayilar` by sex or registration type: class rows ("Sınıflar", sira 1), level rows ("Seviye",
// sira 3), branch rows ("Okul / Şube", sira 4), ordered by sira + OKUL + kod.
kp::Status buildCounts(kp::Table& t, CountBy by);
// The level text of a count row: ".." outside 1..12, else " 9. sınıflar".
QString levelText(int seviye);
// `sayilar` by nationality, dormitory block, floor and room, and scholarship rate.
kp::Status buildNationalityCounts(kp::Table& t);

// ---- the other pages ----

// "Evrak raporları": NO, OKUL, SINIF, adisoyadi, evr1 .. evr10 (document names for the flags
// set), evrak, of the rows passing both filters, by number. `evrak` names the documents.
kp::Status buildDocumentReport(kp::Table& t, const ListFilters& f, kp::Table& evrak);

// The attendance report's choices (they also set the shared switches _mazeret 1..6).
struct AttendanceChoice {
    bool absent = true, excused = true, late = true, unprepared = true;
    int lessons = 1;  // 1 lessons and one-to-one sessions, 2 lessons only, 3 sessions only
};
void applyAttendanceChoice(const AttendanceChoice& c);
// Whether an attendance cell ("D2", "G1", ...) is listed under the switches _mazeret.
bool attendanceCellCounts(const QString& cell);
// The summary of a devam5 row under the switches: three characters per hour 1..20, the code and
// two blanks where the cell is listed, "." and two blanks where it is not; "" when none is listed.
QString attendanceSummary(const kp::Table& devam5Row);
// The word of an attendance code ("Devamsız", "İzinli", "Geç", "Hazırlıksız"; "" for others).
QString attendanceWord(QChar code);
// `sill`: the entries of `devam5` of the student named `name` (trimmed), by date, under the
// switches: derstar, devtur, saat, aciklama, adisoyadi, sinif, no.
kp::Status buildAttendanceReport(kp::Table& devam5, const QString& name);

// "Ödevleri Yazdır": `sill` := the homework of `odev5` of the student `name` in the date range
// (an empty bound is open), checked ones and/or unchecked ones, newest first.
kp::Status buildHomeworkPrint(kp::Table& odev5, const QString& name, bool checked, bool unchecked,
                              const QDate& from, const QDate& to);

// ---- exports ----

// "Excel e Gönder": the rows passing both filters, in the table's order, every field but
// aciklama and ogrpk. Returns the file written (.xlsx beside the name given).
kp::Result<QString> exportStudents(kp::Table& t, const ListFilters& f, const QString& fileName);
// "Excel e Gönder-2": the rows passing the class filter, in table order, with the columns
// sirano, adisoyadi, babaadi, dogyer, dogtar2, nufil, nufilce, nufmah, universite, fakulte,
// bolum, sinifi, giristar. The cursor is left as `sill`.
kp::Result<QString> exportStudents2(kp::Table& t, const ListFilters& f, const QString& fileName);
// giristar: "EYL-2016" for a date in September 2016, 20 blanks for an empty date.
QString entryMonthText(const QDate& kayittar);

}  // namespace kc::students
