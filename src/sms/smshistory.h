#pragma once
// The SMS history `mesaj34` as one list (forms sms_rapor and sil): the report kinds and the rows
// each kind shows, by the label `mesajtur` every send stores.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/table.h"

namespace kc {

// "Tüm Liste", "Deneme Sınav Sonuçları", ... in the drop-down's order.
QStringList historyKinds();
// The rows a kind shows; empty (every row) for "Tüm Liste" and an unknown kind.
std::function<bool(const kp::Table&)> historyFilter(const QString& kind);
// A column header of the history: the field name with its first letter capital ("M_tarih").
QString historyHeader(const QString& field);

}  // namespace kc
