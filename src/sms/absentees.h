#pragma once
// The absentee list (form sms_girmedi): the opener's hand-over cursor `sill` (secim, adisoyadi,
// no, sinif, okul), ticked by class, printed and handed to the composer.
#include <QString>
#include <QStringList>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// The distinct trimmed classes of the list, in class order.
QStringList absenteeClasses(kp::Table& list);
// Ticks (1) or unticks (0) every row.
kp::Status tickAll(kp::Table& list, bool on);
// Unticks every row, then ticks those whose trimmed class is `cls` (trimmed too).
kp::Status tickClass(kp::Table& list, const QString& cls);
// The ticked rows, every field, in a new cursor under `alias` (the print's data).
kp::Result<kp::Table*> tickedRows(kp::Table& list, const QString& alias);

}  // namespace kc
