#pragma once
// Free SMS (form tel1): one typed text to the mobile numbers typed one per line.
#include <QString>
#include <QStringList>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// The mobile numbers of the numbers box, in order: per line, the digits (everything else is
// ignored) of a line that holds more than nine of them with a value from 5000000000 to 5999999999,
// written as those ten digits. Other lines are dropped; the last line needs no line end.
QStringList freeSmsNumbers(const QString& text);

// A new POST queue `_mesaj34` (answer 30, no DBFYER) of `message` to every number, labelled
// "Serbest Mesaj".
kp::Result<kp::Table*> buildFreePostQueue(const QString& message, const QString& numbersText);
// A new GET queue `xmesaj` (text 254) of the trimmed `message` to every number.
kp::Result<kp::Table*> buildFreeGetQueue(const QString& message, const QString& numbersText);
// The queue fields the typed message goes into: `m_mesaj1` of the POST queue, `m_mes` of the GET
// queue. A message wider than its field is refused, not sent cut.
kp::FieldDef freePostMessageField();
kp::FieldDef freeGetMessageField();

}  // namespace kc
