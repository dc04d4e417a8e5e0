/*
 * Posts slots, payments, expenses and incomes to periods and derives each period's cash and
 * running balance. buildCashBook fills a date-ordered map first and computes the balances in one
 * last pass, as each depends on the periods before it. cashDetail walks the same tables again for
 * one figure and picks rows through the same period mapping. Both move the record pointers of
 * shared workspace tables, so don't call them from inside a loop over one of these.
 */
#include "accounting/cashbook.h"

#include <map>

#include "accounting/account.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

using kp::Decimal;

// Periods keyed by date; an invalid date sorts first as QDate() < any valid date.
struct Book {
    bool monthly;
    std::map<QDate, CashRow> rows;
    void add(const QDate& d, CashColumn c, Decimal v) {
        const QDate p = cashPeriod(d, monthly);
        // The first posting to a period creates its row, so a date without postings has none. In
        // monthly mode 5 March and 20 March both land in the row of 1 March and add up there.
        CashRow& r = rows[p];
        r.date = p;
        r.figures[c] += v;
    }
};

// Due-or-transaction date, amount and payment date of an expense or income row.
QDate dueOf(const kp::Table& t) {
    // tarih is only the fallback for a missing vadetar; when neither holds a date, the row goes to
    // the dateless period.
    const QDate v = t.d(QStringLiteral("vadetar"));
    return v.isValid() ? v : t.d(QStringLiteral("tarih"));
}

// Posts each non-zero row in full under its due period, as due and as either settled or open, so
// there due equals settled plus open. Cash goes to the period of the payment: 500 due in March and
// paid in April gives 500 due and settled in March, but 500 cash in April.
void addMovements(Book& b, const QString& table, CashColumn due, CashColumn settled, CashColumn open,
                  CashColumn cash) {
    kp::Table& t = kp::ws()[table];
    for (t.goTop(); !t.eof(); t.skip()) {
        const Decimal m = t.dec(QStringLiteral("miktar"));
        if (m == Decimal()) continue;
        const QDate d = dueOf(t);
        b.add(d, due, m);
        const QDate paid = t.d(QStringLiteral("odemetar"));
        if (!paid.isValid()) {
            b.add(d, open, m);
        } else {
            b.add(d, settled, m);
            b.add(paid, cash, m);
        }
    }
}

QString periodName(const QDate& p, bool monthly) {
    if (monthly && p.isValid()) return ctx().aylar(p.month()).trimmed() + u' ' + QString::number(p.year());
    return kp::dmy(p);
}

// Two invalid dates are equal, so dateless records match the dateless period. `period` must itself
// be a period date: in monthly mode 15 March would match nothing, since that month's dates map to
// 1 March.
bool inPeriod(const QDate& d, const QDate& period, bool monthly) { return cashPeriod(d, monthly) == period; }

kp::Value money(Decimal d) { return kp::Value(d.toDouble()); }

}  // namespace

QDate cashPeriod(const QDate& d, bool monthly) {
    if (!d.isValid()) return {};
    return monthly ? QDate(d.year(), d.month(), 1) : d;
}

std::vector<CashRow> buildCashBook(bool monthly) {
    Book b{monthly, {}};
    kp::Table& acc = kp::ws()[QStringLiteral("muhogrenci2")];
    for (acc.goTop(); !acc.eof(); acc.skip())
        for (const Slot& s : readSlots(acc)) {
            if (s.amount == 0) continue;
            // These three figures go by due date, whenever the money came in. Receipts are posted
            // from muhodeme2 by payment date, so StudentPaid and StudentCash of one period can
            // differ.
            b.add(s.due, StudentDue, Decimal::fromInt(s.amount));
            b.add(s.due, StudentPaid, Decimal::fromInt(s.paidOr0()));
            b.add(s.due, StudentOpen, Decimal::fromInt(s.remaining()));
        }
    kp::Table& pay = kp::ws()[QStringLiteral("muhodeme2")];
    for (pay.goTop(); !pay.eof(); pay.skip())
        if (const Decimal m = pay.dec(QStringLiteral("miktar")); m != Decimal())
            b.add(pay.d(QStringLiteral("odemetar")), StudentCash, m);
    addMovements(b, QStringLiteral("ggider"), ExpenseDue, ExpensePaid, ExpenseOpen, ExpenseCash);
    addMovements(b, QStringLiteral("ggelir"), IncomeDue, IncomeSettled, IncomeOpen, IncomeCash);
    std::vector<CashRow> out;
    Decimal running;
    // The map yields the dateless period first, so its cash is part of each later balance. Cash of
    // 100 and then -30 gives balances of 100 and 70.
    for (auto& [date, r] : b.rows) {
        r.cash = r.figures[StudentCash] + r.figures[IncomeCash] - r.figures[ExpenseCash];
        running += r.cash;
        r.balance = running;
        r.name = periodName(date, monthly);
        out.push_back(r);
    }
    return out;
}

// The texts are matched to grid columns by position: the period, the twelve figures in CashColumn
// order, then cash and balance. A change of order here needs the same change in the form.
QStringList cashBookHeadings() {
    return {QString::fromUtf8("Dönemi"),
            QString::fromUtf8("Vadesi Gelen Öğrenci taksidi"),
            QString::fromUtf8("Tahsil edilmiş miktarı (herhangi bir tarihte)"),
            QString::fromUtf8("  Kalan   Miktarı"),
            QString::fromUtf8("Vadesi Gelen Diğer Gelir alacakları"),
            QString::fromUtf8("Tahsil edilmiş miktarı (herhangi bir tarihte)"),
            QString::fromUtf8("  Kalan   Miktarı"),
            QString::fromUtf8("Vadesi Gelen Genel Gider harcamaları"),
            QString::fromUtf8("Ödenmiş miktarı (herhangi bir tarihte)"),
            QString::fromUtf8("  Kalan   Miktarı"),
            QString::fromUtf8("Öğrenci Taksit Tahsilatları"),
            QString::fromUtf8("Diğer Gelir Tahsilatları"),
            QString::fromUtf8("Genel Gider Ödemeleri"),
            QStringLiteral("KASA"),
            QStringLiteral("KASA + Devreden")};
}

// The branches rely on the order of CashColumn: 0 to 2 are student slots, 3 to 8 other income and
// expenses by due date, 9 student payments, 10 and 11 the remaining cash columns. The three
// columns of a due group share one list, so IncomeDue and IncomeOpen give the same rows.
CashDetail cashDetail(CashColumn column, const QDate& period, bool monthly) {
    CashDetail out;
    if (column <= StudentOpen) {
        out.fields = {"adisoyadi", "vadetar", "taksit", "odenecek", "odenen", "kalan"};
        kp::Table& acc = kp::ws()[QStringLiteral("muhogrenci2")];
        for (acc.goTop(); !acc.eof(); acc.skip()) {
            const Slots sl = readSlots(acc);
            for (int i = 0; i < kSlots; ++i) {
                const Slot& s = sl[size_t(i)];
                if ((s.amount == 0 && s.paidOr0() == 0) || !inPeriod(s.due, period, monthly)) continue;
                out.rows.push_back({kp::Value(acc.s(QStringLiteral("ogrenci")).trimmed().left(25)), kp::Value(s.due),
                                    kp::Value(i), kp::Value(s.amount), kp::Value(s.paidOr0()),
                                    kp::Value(s.remaining())});
            }
        }
        acc.goTop();
    } else if (column <= ExpenseOpen) {
        out.fields = {"vadetar", "odenecek", "odenen", "kalan", "gider1", "gider2", "firma"};
        kp::Table& t = kp::ws()[column <= IncomeOpen ? QStringLiteral("ggelir") : QStringLiteral("ggider")];
        for (t.goTop(); !t.eof(); t.skip()) {
            const Decimal m = t.dec(QStringLiteral("miktar"));
            if (m == Decimal() || !inPeriod(dueOf(t), period, monthly)) continue;
            const bool paid = t.d(QStringLiteral("odemetar")).isValid();
            // A paid row of 250 shows 250 as odenen and 0 as kalan, an unpaid one the reverse.
            out.rows.push_back({kp::Value(dueOf(t)), money(m), money(paid ? m : Decimal()),
                                money(paid ? Decimal() : m), kp::Value(t.s(QStringLiteral("gider1")).left(30)),
                                kp::Value(t.s(QStringLiteral("gider2")).left(30)),
                                kp::Value(t.s(QStringLiteral("firma")).left(30))});
        }
        t.goTop();
    } else if (column == StudentCash) {
        out.fields = {"odemetar", "ogrenci", "veliadi", "miktar", "aciklama1", "aciklama2", "no", "sinif", "odemealan"};
        kp::Table& p = kp::ws()[QStringLiteral("muhodeme2")];
        auto f = [&p](const char* n, int w) { return kp::Value(p.s(QString::fromLatin1(n)).trimmed().left(w)); };
        for (p.goTop(); !p.eof(); p.skip()) {
            const Decimal m = p.dec(QStringLiteral("miktar"));
            if (m == Decimal() || !inPeriod(p.d(QStringLiteral("odemetar")), period, monthly)) continue;
            out.rows.push_back({kp::Value(p.d(QStringLiteral("odemetar"))), f("ogrenci", 25), f("veliadi", 25), money(m),
                                f("aciklama1", 30), f("aciklama2", 30), f("no", 8), f("sinif", 10),
                                f("odemealan", 20)});
        }
        p.goTop();
    } else {
        // Income collected / expenses paid in the period: the rows whose payment date falls in it.
        out.fields = {"odemetar", "vadetar", "miktar", "gider1", "gider2", "firma"};
        kp::Table& t = kp::ws()[column == IncomeCash ? QStringLiteral("ggelir") : QStringLiteral("ggider")];
        for (t.goTop(); !t.eof(); t.skip()) {
            const Decimal m = t.dec(QStringLiteral("miktar"));
            const QDate paid = t.d(QStringLiteral("odemetar"));
            // The validity test keeps unpaid rows out of the dateless period, which their invalid
            // payment date would otherwise match.
            if (m == Decimal() || !paid.isValid() || !inPeriod(paid, period, monthly)) continue;
            out.rows.push_back({kp::Value(paid), kp::Value(dueOf(t)), money(m),
                                kp::Value(t.s(QStringLiteral("gider1")).left(30)),
                                kp::Value(t.s(QStringLiteral("gider2")).left(30)),
                                kp::Value(t.s(QStringLiteral("firma")).left(30))});
        }
        t.goTop();
    }
    return out;
}

}  // namespace kc::accounting
