#pragma once
// The session SMS selection: the sessions of a date range ticked for notices, and the batch
// `sill` handed to the composer grouped by student or by teacher.
#include <QDate>
#include <QString>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::kiosk {

// `silbirebir`: the session rows dated `from` .. `to` (closed slots and payment rows left out), every
// row ticked, ordered by student, date and lesson hour.
kp::Result<kp::TablePtr> smsSessionList(kp::Table& sessions, const QDate& from, const QDate& to);
// The refusal of "SMS gönder" for the range (empty when it may go on).
QString smsRangeRefusal(const QDate& from, const QDate& to, const QDate& today);
// The batch: ticked rows whose `sonuc` is `held` (a student batch with a class: that class only),
// plus `adisoyadi`, ordered by the person, date and lesson hour.
kp::Result<kp::TablePtr> smsBatch(kp::Table& list, bool teachers, bool held, const QString& cls = QString());

}  // namespace kc::kiosk
