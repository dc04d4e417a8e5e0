#pragma once
// Rules of the action form `arapor` (no widgets): the bulk work done for the students handed over
// in cursor `maden` - the SMS step and its drafts, the Excel field report, the class change, the
// homework assignment and the transfer into an exam-seating candidate list.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::students {

// ---- the SMS step ----

// The placeholder that "Öğrenci Adı ekle" types into the message.
QString namePlaceholder();  // "<<ad>>"
// The message for one person: with a placeholder, the text before it (trimmed), a blank, the name
// (trimmed), a blank, the text after it (trimmed); only the first placeholder is replaced. Without
// one, the text as typed.
QString mergeName(const QString& text, const QString& name);
// A message of three characters or fewer (trimmed) is not sent.
bool smsTextUsable(const QString& text);
// Builds the hand-over cursor `sill` of the SMS composer: one row per `maden` row in its order
// (adisoyadi, sinif from grup, kendisi and velisi blank, sms the merged message; sms stays blank
// when the text is not usable). Returns whether the text is usable.
bool buildSmsCursor(const QString& text);
// Drafts (table `mesaj` of the data folder): opened through the catalogue; a draft saved now is
// named by today's date and the time of day and numbered 0. The new row is current.
kp::Status openDrafts();
kp::Status saveDraft(const QString& text);

// ---- the Excel field report ----

// The field catalogue yazici/yaztumu under the alias "yaztumu" (shipped when missing), unfiltered.
kp::Result<kp::Table*> openFieldCatalogue();
// Opens the field catalogue yazici/yaztumu (the shipped table; at least 58 rows, row 58 rewritten
// to "Kayıt Türü" / asinif), the student table, builds `maden` of every student in name order,
// and the fee cursor `silmuh` (ogrenci, toplam, odenen of every fee account, tag muhx).
kp::Status openFieldReport();
inline constexpr int kNotesRow = 53;  // the student's notes
inline constexpr int kFeesRow = 54;   // the fee columns, no field
inline constexpr int kKindRow = 58;   // the registration type
// The fee columns carry amounts only for a user holding the students and the accounting rights.
bool feeColumnsAllowed();
// The columns of the export: adisoyadi, then the field of every ticked catalogue row in row order
// that names a (non-memo) field of the student table, then ACIKLAMA1 and TOPLAM, ODENEN, KALAN
// when rows 53 and 54 are ticked.
QStringList fieldReportColumns();
// Builds `sill` from every student of `ogrenci` in table order with those columns.
kp::Status buildFieldReport();
// buildFieldReport and the workbook `path` (written as .xlsx).
kp::Status writeFieldReport(const QString& path);

// ---- class change ----

// "Listedeki tüm öğrencilerin sınıfı <sinifadi as stored> olarak değiştirilecek, emin misiniz?"
QString classChangeQuestion(const QString& sinifadi);
// Writes the branch, level, class and stream of the current row of `sinif` into the student row
// `ogryer` of every `maden` row. A class row without a name is refused before anything is written.
kp::Status changeClasses(kp::Table& sinif);

// ---- homework ----

struct Homework {
    QDate date;
    QString teacher, subject, topic, note;
    int days = 0;       // "Bitirme Süresi (gün)"
    int questions = 0;  // "Çözülecek Soru Sayısı"
};
// Opens ogretmen and odev5, marks every existing homework row (secim 1) and shows odev5 with the
// rows added from now on (secim 0); builds the teacher cursor `silo` (adisoyadi, brans, ogrtel3,
// tutac of every teacher row).
kp::Status openHomework();
// The checks in order (date, teacher, duration); the message of the last failing one, "" when
// none fails.
QString homeworkRefusal(const Homework& h);
// One odev5 row per `maden` row; nothing when refused (the refusal is the status's message).
kp::Status saveHomework(const Homework& h);
// The subjects a teacher gives: brans, ogrtel3 and tutac trimmed, empty ones left out; a teacher
// with none gets one blank entry.
QStringList teacherSubjects(const QString& brans, const QString& second, const QString& third);

// ---- exam candidates ----

// The candidate table the seating list holds open under the alias in aktifdosya; nullptr when
// that alias is not an open candidate table.
kp::Table* candidateTable();
// The number the next candidate gets: the sira of the table's last row (deleted or not) plus one.
int nextCandidateNumber(kp::Table& t);
// How many `maden` students the candidate table already lists (by full name).
int alreadyCandidates(kp::Table& t);
// Appends one candidate row per `maden` row, numbered on from the last row.
kp::Status addCandidates(kp::Table& t);

}  // namespace kc::students
