#pragma once
// Rules of the teacher register (table `ogretmen` of the year folder): the full name built from
// first name and surname, the class-level flags, the subjects taught, saving a teacher card with
// its activity-log row, the teachers' kiosk codes, teacher photos and the spreadsheet export.
// No widgets here; the list and card forms call these.
#include <QString>
#include <array>

#include "core/kioskcode.h"
#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

// ---- names ----

// The teacher's key: the first name without trailing blanks, one blank, the surname; cut to 25.
QString teacherFullName(const QString& ograd, const QString& ogrsoy);

// A full name split at its last blank: everything up to and including that blank is the first
// name, the rest the surname. `split` is false for a name of three characters or fewer and for
// one without a blank (both parts empty then).
struct NameSplit {
    QString ograd, ogrsoy;
    bool split = false;
};
NameSplit splitFullName(const QString& adisoyadi);

// ---- class levels and subjects ----

using ClassLevels = std::array<bool, 12>;  // [n - 1]: students of class level n may take lessons

// `girsinif` for the ticked levels: twelve "1"/"0"; fifteen "1" (every level) when none is ticked.
QString girsinifText(const ClassLevels& levels);
// The ticks a stored `girsinif` gives (character n "1").
ClassLevels levelsOf(const QString& girsinif);
// The level quick choice: 0 every level, 1 levels 1..8, 2 levels 9..12.
ClassLevels levelGroup(int group);

// A stored subject number as the card shows it: the position in adersler when it lies in
// 1..ders_adet, otherwise 0 (none).
int subjectPosition(double stored);

// ---- the teacher card ----

struct TeacherCard {
    QString ograd, ogrsoy;        // as typed (15 characters each)
    QString brans, ogrtel3, tutac;  // the three free-text subjects
    std::array<int, 5> subjects{};  // BRANS1..BRANS5: positions in adersler, 0 none
    ClassLevels levels{};
    std::array<int, 3> fees{};      // ucret1..ucret3, 0..9999
};

// "ADI veya SOYADI hanesi boş geçilemez" when a name box is blank; "" otherwise.
QString teacherCardRefusal(const TeacherCard& card);

// Writes the card into `t` (the `ogretmen` table): a new row is appended when `isNew`, otherwise
// the current row is changed. `photo`, when not empty, becomes `resimyer`. Then the activity-log
// row "Yeni Öğretmen Kaydı" / "Öğretmen BilgiDeğiş" is appended and `ogretmen` selected again.
// Nothing is written when the card is refused. The result is that of the teacher's row; a log row
// that could not be written comes back in `logStatus` (the teacher is saved all the same).
kp::Status saveTeacher(kp::Table& t, const TeacherCard& card, bool isNew,
                       const QString& photo = QString(), kp::Status* logStatus = nullptr);

// ---- kiosk codes ----

// The kiosk code of a teacher row is teacherKioskCode (core/kioskcode.h).
// Why `code` (trimmed) cannot be the kiosk code of teacher row `ownRecno` of `ogretmen`: the one
// kiosk-code rule of core/kioskcode.h for a teacher. `ogretmen` keeps its position and is
// selected again.
QString kioskCodeRefusal(kp::Table& ogretmen, const QString& code, int ownRecno);
// Writes `code` into the first six characters of `gorev` of the current row, keeping the rest.
kp::Status setTeacherKioskCode(kp::Table& ogretmen, const QString& code);

// ---- photos ----

// Copies the chosen picture into the photo folder as "fotograflar/ogt_<full name>.<ext>" (a name
// that is safe as a file name and fits `resimyer`) and returns that relative path. A file that is
// already there is replaced only when the copy is complete.
kp::Result<QString> storeTeacherPhoto(const QString& source, const QString& fullName);

// ---- export ----

// Writes every visible row of `ogretmen`, in its current order, to an .xlsx workbook (the name is
// made an .xlsx name): one column per field, titled with the field name, except the kiosk code
// field `gorev`. Returns the path written.
kp::Result<QString> exportTeachers(kp::Table& ogretmen, const QString& fileName);
// A teacher row with a name: the blank row a new teacher table starts with is nobody, and no list,
// count or export shows it.
bool namedTeacher(const kp::Table& r);

}  // namespace kc
