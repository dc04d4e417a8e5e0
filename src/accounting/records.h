#pragma once
// The fee account's record formats: the 60-character instalment slots `info0` .. `info18` of
// muhogrenci2, the discount slots `info23` / `info24`, the fee components in `veli_id` / `CARINO`,
// the payment types, and the spread of a total paid over the slots. Every form and report that
// reads or writes these texts goes through here.
//
// Slot columns: 1-10 due date (dd/mm/yyyy, blanks with separators when empty), 11-20 debt type,
// 21-25 amount (whole lira, right-aligned), 26-30 paid part (blank when the amount is not above
// 0), 31-45 bank, 46-60 note.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/decimal.h"

namespace kc::accounting {

inline constexpr int kSlots = 19;           // info0 (down payment) .. info18
inline constexpr int kMaxInstalments = 18;
inline constexpr int kAmountLimit = 100000;  // five characters hold at most 99,999

// "Nakit", "Kredi kart", "Senet", "Çek", "Banka", "İnternet", "Diğer".
const QStringList& paymentTypes();
// "PEŞİNAT" for slot 0, "n.TAKSİT" for slot n.
QString slotLabel(int slot);
// "info0" .. "info18".
QString slotField(int slot);

struct Slot {
    QDate due;
    QString debtType;  // as stored, trailing blanks off
    int amount = 0;
    std::optional<int> paid;  // nullopt: blank column
    QString bank;
    QString note;
    int paidOr0() const { return paid.value_or(0); }
    int remaining() const { return amount - paidOr0(); }
    bool listed() const { return amount > 0; }  // only these are shown, counted overdue, spread over
    // Money left and due before `today`; a slot without a due date counts as due long ago.
    bool overdue(const QDate& today) const { return remaining() > 0 && (!due.isValid() || due < today); }
    bool operator==(const Slot&) const = default;
};

Slot decodeSlot(const QString& text);
QString encodeSlot(const Slot& s);

using Slots = std::array<Slot, kSlots>;

// Fills the paid parts in slot order from `totalPaid`: full slots first, then the first partly paid
// one (rounded to whole lira), then 0; slots without amount get a blank paid column. Money above
// the plan total stays unshown.
void spread(Slots& sl, kp::Decimal totalPaid);

// The totals the card shows: plan total (every slot amount, also a negative last instalment), paid
// total (every paid part) and the instalments listed (slots 1-18 with an amount above 0).
struct PlanTotals {
    kp::Decimal total, paid;
    int instalments = 0;
    kp::Decimal remaining() const { return total - paid; }
};
PlanTotals planTotals(const Slots& sl);

// ---- discount slots ----
struct Discount {
    kp::Decimal amount;  // two decimals
    int percent = 0;     // 0: typed as an amount
    bool operator==(const Discount&) const = default;
};
struct Discounts {
    std::array<Discount, 6> items;  // sibling, teacher, staff, achievement, corporate, other
    int incentive = 0;              // state incentive, whole lira
    bool operator==(const Discounts&) const = default;
};
const QStringList& discountNames();  // "Kardeş İndirimi" .. "Diğer İndirim"
Discounts decodeDiscounts(const QString& info23, const QString& info24);
std::pair<QString, QString> encodeDiscounts(const Discounts& d);  // info23, info24

// ---- fee components ----
struct Fees {
    int education = 0, meal = 0, bus = 0, other = 0;
    bool operator==(const Fees&) const = default;
};
Fees decodeFees(const QString& veliId, const QString& carino);
std::pair<QString, QString> encodeFees(const Fees& f);  // veli_id, CARINO

// A whole number right-aligned in five characters ("    0").
QString five(int v);
// The number in a five-character column: blank or unreadable gives 0.
int readFive(const QString& s);

}  // namespace kc::accounting
