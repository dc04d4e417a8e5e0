#pragma once
// Session deletion: single rows of the session table, and everything one teacher has in the
// session table and the weekly timetable. The teacher's session payment rows are kept: they are
// the record of money paid.
#include <QString>
#include <QStringList>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::kiosk {

// The distinct `ogretmen` values of the weekly timetable in ascending order (the empty value and
// "X" included when rows carry them).
QStringList timetableTeachers(kp::Table& timetable);

struct TeacherRows {
    int sessions = 0, closedSlots = 0, timetable = 0, paymentsKept = 0;
    int total() const { return sessions + closedSlots + timetable; }
};
// What a teacher-wide deletion of `name` (trimmed; one character or none: nothing) would remove.
TeacherRows teacherRows(kp::Table& sessions, kp::Table& timetable, const QString& name);
// "<name> öğretmenine ait N kayıt silinecek ..." with what goes and what stays.
QString teacherDeletionQuestion(const QString& name, const TeacherRows& rows);
// Marks the rows deleted (the teacher's payment rows stay) and writes one log row.
kp::Status deleteTeacherRows(kp::Table& sessions, kp::Table& timetable, const QString& name);

}  // namespace kc::kiosk
