#pragma once
// Rules of the exam list and the exam dialog (no widgets): which class levels a type offers and
// opens with, the current-exam globals of a list row, the exam file stem of a new exam, the
// wrongs-per-right choice, saving an exam with its activity-log row, and deleting one.
#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

// ---- class levels ----
// Types 6, 7, 8, 9, 13, 20, 21, 22, 23 and 24 always work at level 1 and show no level choice.
bool examTypeHasLevels(int type);
// Whether level 1..12 may be chosen for `type`: types 3, 4, 10 and 14 and above not 1-8, types
// 1 and 2 not 9-12, the others all twelve.
bool examLevelEnabled(int type, int level);
// The level the list opens with: `stored` (settings row 160 + type) when it is 1..12, else 1;
// always 1 for the types without levels.
int examListLevel(int type, double stored);
// The settings row keeping a type's last level.
inline int examLevelRow(int type) { return 160 + type; }
// Whether the level's name is in the heading from the opening (types 1-5 and 14-30).
bool levelHeadingAtOpening(int type);

// ---- current exam ----
// The wrongs-per-right divisor of an exam: 0 when lazimolur is -1, lazimolur itself when it is
// 1 to 4, the type default otherwise.
double wrongsDivisor(int lazimolur, double typeDefault);
// Row change of the list: aktifdosya (trimmed stem), aktifsinav, aktiftar, aktifacik,
// sinsinbaslik and _dogyandbf from the list's current row (all empty at its end).
void publishCurrentExam(const kp::Table& list);
// The heading of the exam's screens: the type's name, three blanks and the level's name for
// types 1 to 5, the type's name alone for the others.
QString examHeading(int type, int level);
// Why the exam list of a type the table leaves undefined (no tests or no score types) cannot open.
QString undefinedTypeMessage(const QString& typeName, int tests, int scores);
// A row's stem names an exam whose screens may open (more than three characters).
bool stemOpens(const QString& stem);

// ---- new exam ----
// The file stem of an exam recorded at `when`: type, "_", day and month without leading zeros,
// "_", minutes and seconds in two digits each ("4_53_0709").
QString examStem(int type, const QDateTime& when);
// `stem`, or - when an exam of `list` (deleted rows too) or a table file of the level folder
// `folder` already carries it - the same stem with its last digit changed (then the one before),
// so that two exams never share their tables. The stem keeps its form and length.
QString freeExamStem(const QString& stem, kp::Table& list, const QString& folder);

// Option 1..4 of the dialog is stored as itself, option 5 ("Yanlış Doğruyu götürmez") as -1.
int lazimolurOfOption(int option);
// The option a dialog opens with: for a change the row's rule (-1 option 5, 1..4 itself),
// otherwise - and for a new exam - the type default when it is 1 to 4, else option 5.
int initialWrongsOption(bool change, int lazimolur, double typeDefault);
// The subject a type-5 dialog opens with: on a change the row's saat_4 when above 0, else 24.
int initialSubject(bool change, const QString& saat4);

struct ExamEntry {
    QString name;      // "Sınav Adı", cut to the field
    QDate date;        // "Sınav Tarihi"
    QString note;      // "Açıklama "
    int option = 5;    // 1..5
    int subject = 24;  // type 5: "Ders Konu"
};
// "Sınav Adını boş geçemezsiniz !"
QString emptyExamNameText();
// Saves the dialog on the exam list (_sinav, selected): a new exam gets a free stem of the
// current time (aktifdosya) on an appended row; a change writes the current row. lazimolur,
// sinavadi, tarih, aciklama and for type 5 saat_4 (two characters, right-aligned), then the
// activity-log row; the list is selected again. An empty name gives the message above as the
// failure and writes nothing.
kp::Status saveExam(bool isNew, const ExamEntry& e);

// ---- deleting ----
// The question: the name, a blank, the date, " silinecek,", two line breaks, " Emin misiniz ?".
QString examDeleteQuestion(const QString& name, const QDate& date);

}  // namespace kc
