#pragma once
// Amounts as the accounting forms show and take them: lira with a decimal comma ("118,00"),
// whole lira with thousands points ("1.250").
#include <QString>

#include "platform/decimal.h"

namespace kc::accounting {

QString moneyText(const kp::Decimal& v);  // two decimals, comma
// A typed amount: points are thousands, a comma (or a lone point with decimals) the decimals;
// rounded to two decimals; unreadable text gives 0.
kp::Decimal parseMoney(const QString& s);
int parseWholeLira(const QString& s);  // rounded half away from zero
QString liraText(const kp::Decimal& v);

}  // namespace kc::accounting
