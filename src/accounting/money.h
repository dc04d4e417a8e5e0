#pragma once
// Amounts as the accounting forms show and take them: lira with a decimal comma ("118,00"),
// whole lira with thousands points ("1.250").
#include <QString>
#include <cstdint>

#include "platform/decimal.h"
#include "platform/fieldinput.h"

namespace kc::accounting {

QString moneyText(const kp::Decimal& v);  // two decimals, comma
// A typed amount: points are thousands, a comma (or a lone point with decimals) the decimals;
// rounded to two decimals; unreadable text gives 0.
kp::Decimal parseMoney(const QString& s);
// Rounded half away from zero; beyond what an int holds it stops at the int's limit (so that a
// limit check that follows sees it too large) instead of wrapping round.
int parseWholeLira(const QString& s);
// A typed amount read as parseMoney reads it, strictly: text that is no amount, or an amount that
// `field` cannot hold (its decimals included), is refused with the shared number message.
kp::Result<kp::Decimal> readMoney(const QString& s, const kp::FieldDef& field, const kp::InputRules& rules = {});
// The same for a whole-lira field: the amount rounded half away from zero to whole lira, then
// checked against `field`.
kp::Result<int> readWholeLira(const QString& s, const kp::FieldDef& field, const kp::InputRules& rules = {});
QString liraText(const kp::Decimal& v);
// v × num / den computed exactly and rounded once, half away from zero, to `decimals` (0..4);
// a zero `den` gives 0. Tax splits go through it so that no intermediate rounding moves a kuruş.
kp::Decimal ratio(const kp::Decimal& v, int64_t num, int64_t den, int decimals = 2);

}  // namespace kc::accounting
