#pragma once
// Rules of the student card (no widgets): the fields it edits, the values a new card starts
// with, the repairs of a change card, the next-number proposal, the save with its refusals, the
// carry-over of a rename, branch or class change into the accounting and session tables, the
// change marking, the parent/guardian mirroring and the photo copy.
#include <QColor>
#include <QHash>
#include <QString>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"
#include "platform/value.h"

namespace kc::students {

// A field the card loads and writes back at every save.
struct CardField {
    QString name;
    bool optional = false;  // written only when the table has it (older layouts lack it)
};
const std::vector<CardField>& cardFields();
// Field values of a card by field name: texts as Text, numbers and tick boxes as Number, dates
// as Date. `okul` holds the branch code and `gelokul` the branch name.
using CardValues = QHash<QString, kp::Value>;

// Every card field of the current row (servisplk as its number).
CardValues loadCard(const kp::Table& row);
// A new card: empty boxes, the register's branch (aktifokul, "001" when empty, which stays in
// aktifokul), class, stream and level, today's registration date, "YENİ KAYIT" and "Baba".
CardValues newCard();

// The SIL_OKUL entry of a branch code (code, blank, name); the code itself when none matches.
QString branchEntry(const QString& code);
// The branch code and name of an entry.
QString entryCode(const QString& entry);
QString entryName(const QString& entry);

// The two repairs written into the current row as soon as a change card opens: an empty first
// name and surname taken from the full name (split at its last blank), an empty kayittur.
kp::Status repairOnOpen(kp::Table& t);

// "Sıradaki No": the highest number among the students of `level` (all students for 0), plus 1.
int nextNumber(kp::Table& t, int level);

// ---- saving ----

QString emptyNameText();  // "ADI veya SOYADI hanesi boş geçilemez"
QString duplicateText();  // "BU İSİMLE ÖĞRENCİ ZATEN VAR, FARKLI BİR İSİM VEREREK KAYDEDİNİZ."
// A rename onto a student of another of the year's tables.
QString renameClashText(const QString& table);

// The full name as it is stored: first name and surname trimmed, one blank between, cut to 25.
QString fullNameOf(const QString& first, const QString& last);

enum class SaveOutcome { Saved, Refused, Failed };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    QString message;  // already shown to the user
};
// Saves the card into `t` (new mode: a new row; change mode: the current row), after the save
// right, the empty-name, duplicate and (for a rename) the three-table test; then the carry-over
// and the log row. A refusal or failure is shown in a wait window and leaves the tables as they
// were.
// In change mode `opened` holds the values the card opened with: only the boxes whose value
// differs from it are written, over the row as stored at the time of saving; a box that another
// PC changed meanwhile and this card changed too refuses the whole save (staleCardText). Without
// `opened` every box counts as changed. The carry-over of a rename starts from the stored name.
SaveResult saveStudent(kp::Table& t, bool newMode, const CardValues& values, const CardValues* opened = nullptr);
// "Bu öğrencinin bilgileri siz kartı açtıktan sonra başka bir bilgisayarda değiştirildi (...)."
QString staleCardText(const QStringList& fields);

// Carry-over of a change: rows of muhogrenci2 and muhodeme2 named `oldName` get `newName`, and
// then the rows named `newName` get the new branch and class when those changed; birebir rows
// get the new name only. Opens the tables when they are not open.
struct ChangeOfStudent {
    QString oldName, newName;
    bool nameChanged = false, branchChanged = false, classChanged = false;
    QString branch, className;
};
kp::Status carryOver(const ChangeOfStudent& change);

// ---- change marking ----

enum class Mark { Typed, Same, Changed };
// A text is the same while the stored text begins with it (trailing blanks ignored); dates,
// numbers and tick boxes compare as values. In new mode everything is typed.
Mark markOf(bool newMode, const kp::Value& stored, const kp::Value& shown);
QColor markColour(Mark m);  // dark blue RGB(0,0,160), black, red

// ---- parents and guardian ----

// The nine person boxes the father's ("baba"), mother's ("anne") and guardian's ("veli") panels
// share, as field-name endings.
const QStringList& personFields();  // "adi", "tc", "tel1", "tel2", "mes", "egt", "dy", "dt", "mail"
// The parent whose panel mirrors the guardian's for a relation: "baba", "anne" or "".
QString mirroredParent(const QString& relation);
// The relation list for a stored relation: "Baba", "Anne", "Diğer", and the stored text when it
// is none of them (and does not begin with "Diğer").
QStringList relationList(const QString& stored);

// ---- photo ----

// Copies the picture `source` to the photo file of `fullName` inside fotograflar. Refused (with
// a message naming why) when that file belongs to another student: another full name of the
// year's student tables gives the same file name, or, for a student saved just now
// (`mayReplace` false), a photo of that name already exists.
kp::Status saveStudentPhoto(const QString& source, const QString& fullName, bool mayReplace);

}  // namespace kc::students
