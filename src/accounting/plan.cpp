/*
 * Works out a student's fee and instalment plan in memory and writes it into the account row. load
 * packs the stored slots into consecutive rows and locks row 0, so it has to run before the other
 * methods. recompute rebuilds amounts and due dates from the inputs, while setAmount and the apply
 * methods change single columns; recompute and setAmount end in putRemainder, which makes rows 0
 * to count add up to the net fee in whole lira. saveCardPlan sums the student's payments, and
 * savePlan spreads them over the new slots and writes the row in one call.
 */
#include "accounting/plan.h"

#include "accounting/account.h"
#include "core/activitylog.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

int whole(kp::Decimal d) { return int(d.units() / kp::Decimal::kOne); }  // fraction cut off
int nearest(kp::Decimal d) { return whole(d.rounded(0)); }               // halves away from zero

}  // namespace

int roundInstalment(kp::Decimal amount, Rounding r) {
    const int a = whole(amount);
    // Goes up only when the rest is above upAbove. With step 5 and limit 2, 122 gives 120 and 123
    // gives 125; with step 50 and limit 18, 118 gives 100 and 119 gives 150.
    auto to = [a](int step, int upAbove) {
        const int rem = a % step;
        return rem > upAbove ? a - rem + step : a - rem;
    };
    switch (r) {
    case Rounding::None: return a;
    case Rounding::Five: return to(5, 2);
    case Rounding::Ten: return to(10, 4);
    case Rounding::Fifty: return to(50, 18);
    }
    return a;
}

// The result is built from the first of the next month, and `day` comes from the start date rather
// than from g. A plan started on the 31st so runs 31/01, 28/02, 31/03 in a common year instead of
// staying on the 28th.
QDate oneMonthLater(const QDate& g, int day) {
    if (!g.isValid()) return {};
    const QDate first = QDate(g.year(), g.month(), 1).addMonths(1);
    const int days = first.daysInMonth();
    return QDate(first.year(), first.month(), day < 29 ? day : std::min(day, days));
}

void Plan::load(const Slots& sl, const Fees& fees, const Discounts& d, const QDate& day) {
    today = day;
    rows = {};
    int r = 0;
    bool first = true;
    for (int k = 0; k < kSlots; ++k) {
        const Slot& s = sl[size_t(k)];
        if (!s.listed()) continue;
        // Listed slots are packed without gaps: slots 0, 3 and 5 become rows 0, 1 and 2, while
        // slots 3 and 5 alone become rows 1 and 2. With slot 0 missing at most kSlots - 1 slots
        // follow, so r stays inside the array.
        if (first && k != 0) r = 1;  // no down payment: a blank row 0 comes first
        first = false;
        rows[size_t(r)] = {false, slotLabel(r), s.due, s.amount, s.paidOr0(), s.debtType, s.bank, s.note};
        ++r;
    }
    rows[0].label = slotLabel(0);
    rows[0].locked = true;
    if (!rows[0].due.isValid()) rows[0].due = today;
    count = 0;
    loadedTotal = kp::Decimal();
    for (int i = 0; i < kSlots; ++i) {
        // count ends as the index of the last row with an amount, so it is 0 when there is only a
        // down payment.
        if (rows[size_t(i)].amount != 0) count = i;
        loadedTotal += kp::Decimal::fromInt(rows[size_t(i)].amount);
    }
    fee = fees;
    for (int i = 0; i < 6; ++i) {
        discount[size_t(i)] = d.items[size_t(i)].amount;
        percent[size_t(i)] = d.items[size_t(i)].percent;
    }
    incentive = kp::Decimal::fromInt(d.incentive);
    if (count > 0) {
        startInUse = rows[1].due;
        startField = startInUse;
    } else {
        startInUse = today;
        startField = oneMonthLater(today, today.day());
    }
    downPayment = rows[0].amount;
    // Until the first recompute the loaded amounts serve as the net fee, so an amount typed into a
    // freshly opened plan is balanced against the stored total.
    netFee = loadedTotal;
    listPrice = discountTotal = toSpread = kp::Decimal();
}

void Plan::walkDueDates(int to) {
    QDate d = startInUse;
    for (int r = 1; r <= to; ++r) {
        PlanRow& row = rows[size_t(r)];
        // A locked row keeps its date and uses up no month: with a start of 15/09 and row 2
        // locked, row 1 gets 15/09 and row 3 gets 15/10.
        if (row.locked) continue;
        row.due = d;
        d = oneMonthLater(d, startInUse.day());
    }
}

void Plan::putRemainder() {
    int sum = 0;
    for (int r = 0; r <= count; ++r) sum += rows[size_t(r)].amount;
    // sum already holds the last row, so only the difference is added: a net fee of 1000 over
    // three rows of 335 sums to 1005, and the last becomes 330. An amount typed into the last row
    // gives way to the remainder in the same way.
    rows[size_t(count)].amount += nearest(netFee) - sum;
    // Without instalments row 0 is the last row and takes the whole net fee. downPayment has to
    // follow, because recompute writes it back into row 0.
    if (count == 0) downPayment = rows[0].amount;
}

void Plan::recompute() {
    listPrice = kp::Decimal::fromInt(fee.education + fee.meal + fee.bus + fee.other);
    kp::Decimal rest = listPrice;
    discountTotal = kp::Decimal();
    // A percentage applies to what the discounts before it left: 10 % twice on 10000 gives 1000,
    // then 900. At 0 % the stored amount is deducted as it stands.
    for (int i = 0; i < 6; ++i) {
        if (percent[size_t(i)] > 0)
            discount[size_t(i)] = rest.mul(kp::Decimal::fromInt(percent[size_t(i)])).div(100).rounded(2);
        rest -= discount[size_t(i)];
        discountTotal += discount[size_t(i)];
    }
    netFee = rest - incentive;
    toSpread = netFee - kp::Decimal::fromInt(downPayment);
    rows[0].amount = downPayment;
    for (int r = count + 1; r < kSlots; ++r) {
        PlanRow& row = rows[size_t(r)];
        // A row dropped from the plan loses its lock, date and amount but keeps its note, which is
        // there again when the count is raised.
        row = {false, QString(), QDate(), 0, 0, QString(), QString(), row.note};
    }
    if (startField.isValid()) startInUse = startField;
    for (int r = 1; r <= count; ++r) rows[size_t(r)].label = slotLabel(r);
    walkDueDates(count);
    int unlocked = 0;
    kp::Decimal lockedSum;
    for (int r = 0; r <= count; ++r) {
        if (rows[size_t(r)].locked) lockedSum += kp::Decimal::fromInt(rows[size_t(r)].amount);
        else ++unlocked;
    }
    // With a net fee of 10000, 1000 down and seven unlocked rows, 9000 / 7 is 1285.71, cut to 1285
    // and rounded to 1290 by Ten; putRemainder then lowers the last row to 1260. With no unlocked
    // row the division by zero is avoided.
    const int each = unlocked ? roundInstalment((netFee - lockedSum).div(unlocked), rounding) : 0;
    for (int r = 1; r <= count; ++r)
        if (!rows[size_t(r)].locked) rows[size_t(r)].amount = each;
    putRemainder();
}

void Plan::setAmount(int r, int amount) {
    if (r < 0 || r >= kSlots) return;
    rows[size_t(r)].amount = amount;
    if (r == 0) downPayment = amount;
    putRemainder();
}

void Plan::applyDebtType(const QString& type) {
    for (int r = 0; r <= count; ++r)
        if (!rows[size_t(r)].locked) rows[size_t(r)].debtType = type;
}

void Plan::applyBank(const QString& bank) {
    for (int r = 0; r <= count; ++r)
        if (!rows[size_t(r)].locked) rows[size_t(r)].bank = bank.left(15);
}

void Plan::applyStartDate() {
    if (!startField.isValid()) return;
    startInUse = startField;
    walkDueDates(count);
}

Slots Plan::planSlots() const {
    Slots out;
    for (int r = 0; r < kSlots; ++r) {
        const PlanRow& row = rows[size_t(r)];
        // The paid share stays unset until savePlan spreads the payments. Locks are not stored:
        // load opens every instalment unlocked.
        out[size_t(r)] = {row.due, row.debtType, row.amount, std::nullopt, row.bank, row.note};
    }
    return out;
}

Fees Plan::fees() const { return fee; }

Discounts Plan::discounts() const {
    Discounts d;
    for (int i = 0; i < 6; ++i) d.items[size_t(i)] = {discount[size_t(i)].rounded(2), percent[size_t(i)]};
    d.incentive = nearest(incentive);
    return d;
}

int Plan::netFeeWhole() const { return nearest(netFee); }

QString planTooLarge(const Plan& p) {
    // A minus sign takes one of the five characters, so -9999 is the lowest number that fits.
    auto fits = [](int v) { return v < kAmountLimit && v > -10000; };
    bool ok = fits(p.netFeeWhole()) && fits(p.fee.education) && fits(p.fee.meal) && fits(p.fee.bus) &&
              fits(p.fee.other) && fits(nearest(p.incentive));
    for (const PlanRow& r : p.rows) ok = ok && fits(r.amount);
    if (ok) return {};
    return QString::fromUtf8("Ücret ve taksit tutarları 100.000 TL'den küçük olmalıdır.");
}

kp::Status savePlan(kp::Table& accounts, int recno, const Plan& plan, kp::Decimal paidTotal) {
    if (const QString refusal = planTooLarge(plan); !refusal.isEmpty()) return kp::Status::error(refusal);
    if (recno <= 0 || !accounts.go(recno))
        return kp::Status::error(QString::fromUtf8("Öğrencinin muhasebe kaydı bulunamadı."));
    Slots sl = plan.planSlots();
    // Has to run before encodeSlot below, so that the paid shares go out in the same write as the
    // amounts.
    spread(sl, paidTotal);
    std::vector<std::pair<QString, kp::Value>> values;
    for (int k = 0; k < kSlots; ++k) values.emplace_back(slotField(k), kp::Value(encodeSlot(sl[size_t(k)])));
    const auto [veliId, carino] = encodeFees(plan.fees());
    const auto [info23, info24] = encodeDiscounts(plan.discounts());
    values.emplace_back(QStringLiteral("veli_id"), kp::Value(veliId));
    values.emplace_back(QStringLiteral("carino"), kp::Value(carino));
    values.emplace_back(QStringLiteral("toplam"), kp::Value(plan.netFeeWhole()));
    values.emplace_back(QStringLiteral("info23"), kp::Value(info23));
    values.emplace_back(QStringLiteral("info24"), kp::Value(info24));
    return accounts.replace(values);
}

kp::Result<bool> saveCardPlan(const Plan& plan) {
    Context& c = ctx();
    kp::Table* accounts = kp::ws().get(QStringLiteral("muhogrenci2"));
    kp::Table* payments = kp::ws().get(QStringLiteral("muhodeme2"));
    if (!accounts || !payments) return kp::Status::error(QString::fromUtf8("Muhasebe tabloları açık değil."));
    // The payments themselves, not the paid columns of the old plan (capped at its total).
    const kp::Decimal paid = paymentsTotal(*payments, c.a_ogrenci);
    if (!paid.isZero() && plan.netFeeWhole() == 0) return false;
    if (kp::Status s = savePlan(*accounts, c.ogrenci_yer, plan, paid); !s) return s;
    // The account row is already written, so the flag is set before the logging, which can return
    // early with an error.
    c.degisiklik = true;
    if (auto logged = logUcretDegisikligi(c.a_ogrenci, c.a_toplam, kp::Decimal::fromInt(plan.netFeeWhole())); !logged)
        return logged.status();
    return true;
}

}  // namespace kc::accounting
