#pragma once
// Rules of the student selector `birebirrapor` (no widgets): the working cursors of the open
// selector, the ticks and their per-group counts, and the hand-over cursor `maden` that the action
// form `arapor` reads.
//
// Cursors in the workspace while the selector is open:
//   ogrencim   one row per student of `ogrenci` with a full name, in name order: secim (1 ticked),
//              no, adisoyadi, grup (branch code, a blank, class: 16 characters), ogryer (record in
//              ogrenci), sinifyer (record of the group in sinifm), then copies of student fields.
//   sinifm     one row per group of ogrencim, in group order: grup, mevcut, mesajli (ticked).
//   ogretmenm  one row per teacher with a name, in name order: secim, adisoyadi, brans.
// The ticks live only in these cursors: nothing is written to any table by the selector.
#include <QDate>
#include <QString>

#include "platform/query.h"
#include "platform/result.h"

namespace kc::students {

// The Monday of the week of `d`; on a Sunday the following day (the week a Sunday looks ahead to).
QDate weekMonday(const QDate& d);

// The caption of the action button for the mode word `rapor` ("..." for an unknown mode).
QString selectorActionCaption(const QString& rapor);

// The class group of a student: branch code (3), a blank, class (12).
QString studentGroup(const QString& okul, const QString& sinif);

// Opening: kosul1 ".t.", aktifgun today, aktifptesi this week's Monday, ilktar and sontar today;
// opens sinif, ogretmen, ogrenci (and in mode "ETUT" the session tables) through the catalogue and
// builds the three cursors. A table that cannot be opened comes back with its message.
kp::Status openSelector();
// Closing: kosul_seviye ".t." and the working cursors dropped.
void closeSelector();

// The student list's class condition: every student, or the students of the group in aktifsinif.
void showAllGroups();                    // kosul1 ".t.", aktifsinif empty
void showGroup(const QString& group);    // kosul1 tests grup against aktifsinif
kp::query::Pred groupCondition();        // the condition as a row predicate over ogrencim
bool allGroupsShown();

// Ticks (or unticks) the ogrencim row at `recno`; the group's count follows. Ticking a ticked
// row does nothing.
void setTick(int recno, bool on);
// Ticks or unticks every student the condition shows, then recounts every group.
void tickShown(bool on);
void setTeacherTick(int recno, bool on);
void tickAllTeachers(bool on);
// Counts the ticked students of every group again, over all students.
void recountGroups();

// Builds `maden` from the ticked students of every group in name order (sira 1..n) and sets
// degisken1 "ogrenci"; the teacher form builds it from the ticked teachers (degisken1 "ogretmen").
void buildStudentMaden();
void buildTeacherMaden();

}  // namespace kc::students
