#pragma once
// The booking penalty of a student (no widgets): stored in `anne_id` of `ogrenci` as the end date
// (day/month/year) followed by the day count end minus start in five characters; applying it
// marks the student's sessions of the period as not held or deletes them. The penalty form and
// both booking grids use these.
#include <QDate>
#include <QString>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::booking {

// The `anne_id` text of a penalty from `start` to `end`.
QString penaltyText(const QDate& start, const QDate& end);

enum class PenaltySessions { MarkNotHeld, Delete };

// Puts the student of record `studentRecord` of `ogrenci` under the penalty `start` .. `end` and
// marks (sonuc false) or deletes their rows of `birebir` dated in the period with `derstur` below
// 9 and a lesson hour (sessions and their closed slots; session payment rows are never touched).
// An end before the start stores the negative count, which blocks no day, and touches no row.
kp::Status applyPenalty(kp::Table& ogrenci, int studentRecord, kp::Table& birebir, const QDate& start,
                        const QDate& end, PenaltySessions what);
// Lifts the penalty: `anne_id` empty; sessions stay as they are.
kp::Status liftPenalty(kp::Table& ogrenci, int studentRecord);

// The questions of the penalty form, dates in the long form (blank when there is none):
// "<name> İÇİN    <start> - <end> TARIHLERI ARASINDA ETÜT CEZASI UYGULANACAK,\n\nEMİN MİSİNİZ ?"
QString applyQuestion(const QString& student, const QDate& start, const QDate& end, PenaltySessions what);
QString liftQuestion(const QString& student, const QDate& from, const QDate& to);
// The earliest start the form's "<" goes back to: a week before today.
inline QDate earliestStart(const QDate& today) { return today.addDays(-7); }

}  // namespace kc::booking
