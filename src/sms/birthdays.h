#pragma once
// Birthday greetings (form sms_ozel): the birthdays of students, mothers and fathers from the
// register in the list `sill`, the greetings of the four groups in `dogumgunu`, and the send queue
// of the rows shown.
#include <QDate>
#include <QString>
#include <array>
#include <functional>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// The month and the day, each two characters aligned right: 5 March is " 3 5".
QString monthDayKey(const QDate& d);
// Whether someone born on `birth` is greeted on `day`: the same month and day; one born on
// 29 February is also greeted on 28 February of a common year.
bool birthdayOn(const QDate& birth, const QDate& day);

kp::Schema birthdayListSchema();
// The list `sill` from the register `ogrenci` (opened through the catalogue): for every student in
// table order a row for the student, the mother and the father whose birth date is set; ordered
// by month and day (table order within a day). No filter is set.
kp::Result<kp::Table*> buildBirthdayList();
// The rows to show: today's (by birthdayOn on `dogtar`), or all.
std::function<bool(const kp::Table&)> birthdayFilter(const QDate& today);

// Groups in greeting-row order: 0 students, 1 mothers, 2 fathers, 3 teachers.
enum BirthdayGroup { Students = 0, Mothers, Fathers, Teachers };
// The relation written in the list for a group ("Öğrenci", "Anne", "Baba", "Öğretmen").
QString relationOf(int group);
// The group of a relation, -1 for another text.
int groupOf(const QString& relation);
// The rows of each group that the list's filter passes (moves nothing the caller sees).
std::array<int, 4> countGroups(kp::Table& list);

// The four greetings (rows 1 to 4 of `dogumgunu`, trimmed) and their save.
kp::Result<std::array<QString, 4>> storedGreetings();
kp::Status saveGreetings(const std::array<QString, 4>& texts);

// A new POST queue `_mesaj34` (answer 40, DBFYER 4) of the list's rows as its filter shows them:
// each row of a ticked group with a phone gets its group's greeting, the role (KENDISI, ANNE,
// BABA, OGRETMEN) and the row's record number in DBFYER.
kp::Result<kp::Table*> buildBirthdayQueue(kp::Table& list, const std::array<QString, 4>& greetings,
                                          const std::array<bool, 4>& ticked);

}  // namespace kc
