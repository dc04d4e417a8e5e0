#pragma once
// The fee and instalment plan of one student as the plan editor works on it: fee components, six
// chained discounts, the state incentive, the net fee, the down payment and up to 18 instalments
// with locks, monthly due dates and rounding; saved into the account row in one write.
#include <QDate>
#include <QString>
#include <array>

#include "accounting/records.h"
#include "platform/decimal.h"
#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::accounting {

enum class Rounding { None, Five, Ten, Fifty };  // "Yuvarlama yok", "5 TL", "10 TL", "50 TL"

// The instalment amount a (whole part taken first) rounded to the option.
int roundInstalment(kp::Decimal a, Rounding r);
// The due date one month after g, keeping `day` (the start date's day): the last day of the
// month when it is shorter.
QDate oneMonthLater(const QDate& g, int day);

struct PlanRow {
    bool locked = false;
    QString label;  // "PEŞİNAT", "n.TAKSİT", empty beyond the count
    QDate due;
    int amount = 0;
    int paid = 0;
    QString debtType, bank, note;
};

class Plan {
public:
    // The plan the account card shows: the rows of its plan cursor (`muhborc`, slots with an
    // amount above 0 in order) and the account row's fees and discounts. `today` fills an empty
    // down-payment date and the start date.
    void load(const Slots& sl, const Fees& fees, const Discounts& discounts, const QDate& today);

    // Recomputation: list price, discounts, net fee, rows beyond the count cleared, labels, due
    // dates of unlocked rows from the start date, equal (rounded) amounts, remainder into the last.
    void recompute();
    // A grid amount typed into row r (0 = down payment): the remainder goes into the last row.
    void setAmount(int r, int amount);
    // The "Uygula" buttons over the unlocked rows among 0 .. count.
    void applyDebtType(const QString& type);
    void applyBank(const QString& bank);
    void applyStartDate();  // only when the start-date field is not empty

    // The account row's new contents.
    Slots planSlots() const;
    Fees fees() const;
    Discounts discounts() const;
    int netFeeWhole() const;  // net fee rounded to whole lira (`toplam`)

    // Inputs.
    Fees fee;
    std::array<kp::Decimal, 6> discount{};
    std::array<int, 6> percent{};
    kp::Decimal incentive;
    int downPayment = 0;
    int count = 0;
    Rounding rounding = Rounding::None;
    QDate startField;  // the "Taksit başlama tarihi" field
    std::array<PlanRow, kSlots> rows;

    // Results (display).
    kp::Decimal listPrice, discountTotal, netFee, toSpread;
    QDate startInUse;  // `ilktar`
    kp::Decimal loadedTotal;
    QDate today;

private:
    void putRemainder();
    void walkDueDates(int from);
};

// The refusal of a plan whose numbers the five-character columns cannot hold; empty when it fits.
QString planTooLarge(const Plan& p);

// Saves `plan` into the account row at `recno` of `accounts`: all nineteen slots, fee components,
// discount slots and `toplam`, then spreads `paidTotal` (the student's payments) over the new
// slots. Nothing is written when the row cannot be reached.
kp::Status savePlan(kp::Table& accounts, int recno, const Plan& plan, kp::Decimal paidTotal);

}  // namespace kc::accounting

namespace kc::accounting {

// The plan editor's save for the account card's student: refused silently (false) when the
// student has paid something and the net fee is 0; otherwise the plan is saved with the student's
// payments spread over it, a changed total is logged against the card's plan total a_toplam,
// and degisiklik is set (true).
kp::Result<bool> saveCardPlan(const Plan& plan);

}  // namespace kc::accounting
