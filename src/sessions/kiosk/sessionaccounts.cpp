/*
 * Works out fee accounts from one session table, where held sessions and payments lie side by side
 * and are told apart by `derstur`. openAccount collects a person's sessions, settles missing fees,
 * numbers the list and writes changed fees back; accountPayments collects the payments, and the
 * two totals add up such lists. setSessionFee fixes one fee with a mark that openAccount later
 * respects, and savePayment adds or rewrites one payment row. The table's current record is shared
 * state: openAccount and setSessionFee remember it and put it back, while a successful savePayment
 * stays on the row it wrote.
 */
#include "sessions/kiosk/sessionaccounts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/query.h"
#include "platform/text.h"

namespace kc::kiosk {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kClosed = QStringLiteral("KAPALI");
const QString kPriced = QStringLiteral("UCRETLI");
QString trimmed(const kp::Table& t, const char* f) { return kp::trim(t.c(QString::fromLatin1(f))); }
QString feeField(AccountKind k) { return k == AccountKind::Student ? QStringLiteral("ucret1") : QStringLiteral("ucret2"); }
QString markField(AccountKind k) { return k == AccountKind::Student ? QStringLiteral("rezerv2") : QStringLiteral("rezerv3"); }

AccountSession sessionOf(const kp::Table& r, AccountKind k) {
    AccountSession s;
    s.recno = r.recno();
    s.date = r.d(QStringLiteral("derstar"));
    s.hour = int(r.n(QStringLiteral("saat1")));
    s.start = r.s(QStringLiteral("saat2"));
    s.teacher = trimmed(r, "ogretmen");
    s.student = trimmed(r, "ogrenci");
    s.subject = trimmed(r, "ders");
    s.fee = int(r.n(feeField(k)));
    return s;
}

}  // namespace

AccountKind accountKindOf(const QString& islem) {
    return kp::trim(islem) == QStringLiteral("ogretmen") ? AccountKind::Teacher : AccountKind::Student;
}

bool isAccountSession(const kp::Table& r, AccountKind kind, const QString& name) {
    const QString own = trimmed(r, kind == AccountKind::Student ? "ogrenci" : "ogretmen");
    const QString other = trimmed(r, kind == AccountKind::Student ? "ogretmen" : "ogrenci");
    return r.n(QStringLiteral("derstur")) < 9 && r.l(QStringLiteral("sonuc")) && own == kp::trim(name) && other != kClosed;
}

bool isAccountPayment(const kp::Table& r, AccountKind kind, const QString& name) {
    return int(r.n(QStringLiteral("derstur"))) == 9 &&
           trimmed(r, kind == AccountKind::Student ? "ogrenci" : "ogretmen") == kp::trim(name);
}

kp::Result<std::vector<AccountSession>> openAccount(kp::Table& t, AccountKind kind, const QString& name, int currentFee) {
    const int keep = t.recno();
    std::vector<AccountSession> list;
    // Runs parallel to `list` by index, so it is valid only until `list` is reordered; both
    // branches below finish with it before that.
    std::vector<bool> priced;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        if (!isAccountSession(r, kind, name)) return;
        list.push_back(sessionOf(r, kind));
        priced.push_back(kp::trim(r.c(markField(kind))) == kPriced);
    });
    // Changes are collected here and written at the end, so no `replace` disturbs the walk over
    // the table above.
    std::vector<std::pair<int, int>> writes;  // record, fee
    if (kind == AccountKind::Student) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].fee == 0 && !priced[i]) {
                list[i].fee = currentFee;
                // A current fee of 0 writes nothing and sets no mark, so a later opening with a
                // real fee can still price the session.
                if (currentFee != 0) writes.emplace_back(list[i].recno, currentFee);
            }
        // The operands are swapped to get descending date, then descending hour; sessions equal in
        // both keep the order in which they were read.
        std::stable_sort(list.begin(), list.end(), [](const AccountSession& a, const AccountSession& b) {
            return std::tie(b.date, b.hour) < std::tie(a.date, a.hour);
        });
        for (size_t i = 0; i < list.size(); ++i) list[i].sirano = int(i) + 1;
    } else {
        // Slots by date, hour and start time; each slot's rows in record order.
        std::map<std::tuple<QDate, int, QString>, std::vector<size_t>> bySlot;
        for (size_t i = 0; i < list.size(); ++i) bySlot[{list[i].date, list[i].hour, list[i].start}].push_back(i);
        for (auto& [key, rows] : bySlot) {
            // The lowest record number must come first, because rows.front() becomes the row that
            // carries the slot's fee.
            std::sort(rows.begin(), rows.end(), [&](size_t a, size_t b) { return list[a].recno < list[b].recno; });
            const size_t first = rows.front();
            // A marked first row keeps its fee, even 0. Otherwise the slot takes the first
            // non-zero fee in record order, and failing that the current fee. Unmarked records 12,
            // 15 and 20 with fees 0, 300 and 0 give 300: record 12 gets 300, 15 gets 0, and 20
            // needs no write.
            int fee = priced[first] ? list[first].fee : 0;
            if (!priced[first])
                for (size_t r : rows)
                    if (list[r].fee != 0) {
                        fee = list[r].fee;
                        break;
                    }
            if (fee == 0 && !priced[first]) fee = currentFee;
            for (size_t r : rows) {
                const int want = r == first ? fee : 0;
                if (list[r].fee != want) writes.emplace_back(list[r].recno, want);
                list[r].fee = want;
                list[r].slotFirst = r == first;
            }
        }
        std::vector<AccountSession> ordered;
        int slot = 0;
        // Date and hour ascending, start time descending, as the account shows them.
        std::vector<std::pair<std::tuple<QDate, int, QString>, std::vector<size_t>>> keys(bySlot.begin(), bySlot.end());
        // The map already has date and hour ascending, but its start time ascends too and its
        // order cannot be changed, so the slots are copied and sorted again. Start times compare
        // as text: "10:00" comes before "09:00" within the same date and hour.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            const auto& [da, ha, sa] = a.first;
            const auto& [db, hb, sb] = b.first;
            if (da != db) return da < db;
            if (ha != hb) return ha < hb;
            return sa > sb;
        });
        for (const auto& [key, rows] : keys) {
            ++slot;
            for (size_t r : rows) {
                AccountSession s = list[r];
                // Only the fee-carrying row shows a number: a slot of three rows followed by a
                // slot of one gives 1, 0, 0, 2.
                s.sirano = s.slotFirst ? slot : 0;
                ordered.push_back(s);
            }
        }
        list = std::move(ordered);
    }
    for (const auto& [recno, fee] : writes) {
        if (!t.go(recno)) continue;
        if (kp::Status s = t.replace(feeField(kind), kp::Value(fee)); !s) {
            // If the remembered record cannot be reached again, the table is left at its top
            // instead.
            if (!t.go(keep)) t.goTop();
            return s;
        }
    }
    if (!t.go(keep)) t.goTop();
    return list;
}

std::vector<AccountPayment> accountPayments(kp::Table& t, AccountKind kind, const QString& name) {
    std::vector<AccountPayment> out;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        if (!isAccountPayment(r, kind, name)) return;
        AccountPayment p;
        p.recno = r.recno();
        p.date = r.d(QStringLiteral("derstar"));
        p.payer = trimmed(r, kind == AccountKind::Student ? "ogretmen" : "ogrenci");
        // The amount is in `ucret2` for both kinds of account, as savePayment stores it there;
        // feeField applies to session rows only.
        p.amount = int(r.n(QStringLiteral("ucret2")));
        p.note = trimmed(r, "aciklama");
        p.method = trimmed(r, "mekan");
        out.push_back(p);
    });
    // Sorting by record number makes the numbering independent of the order in which the table was
    // walked; 1 is the newest payment.
    std::sort(out.begin(), out.end(), [](const AccountPayment& a, const AccountPayment& b) { return a.recno > b.recno; });
    for (size_t i = 0; i < out.size(); ++i) out[i].sirano = int(i) + 1;
    return out;
}

// openAccount leaves 0 on the later rows of a teacher's slot, so a slot of 250, 0, 0 adds 250
// once.
int totalOwed(const std::vector<AccountSession>& list) {
    int sum = 0;
    for (const AccountSession& s : list) sum += s.fee;
    return sum;
}

// Negative amounts are allowed and lower the sum: 500 and -100 give 400.
int totalPaid(const std::vector<AccountPayment>& list) {
    int sum = 0;
    for (const AccountPayment& p : list) sum += p.amount;
    return sum;
}

// For a teacher, `recno` should be the slot's first row, since the next openAccount sets the fee
// of the other rows to 0. Fee and mark go into one `replace`, because an unmarked 0 would be
// priced again.
kp::Status setSessionFee(kp::Table& t, AccountKind kind, int recno, int fee) {
    if (fee < 0 || fee > 9999) return kp::Status::error(u8("Ders ücreti 0 ile 9999 arasında olmalıdır."));
    const int keep = t.recno();
    if (!t.go(recno)) return kp::Status::error(u8("Etüt kaydı bulunamadı."));
    kp::Status s = t.replace({{feeField(kind), kp::Value(fee)}, {markField(kind), kp::Value(kPriced)}});
    if (!t.go(keep)) t.goTop();
    return s;
}

const QStringList& paymentMethods() {
    static const QStringList m = {u8("NAKİT"), u8("KREDİ KARTI"), u8("ÇEK"), u8("SENET"), u8("BANKA"), u8("DİĞER")};
    return m;
}

QString payerText(const QString& typed) {
    // Existing stars are removed first, so saving a stored payer again does not lengthen it: "Ali
    // Veli*" becomes "Ali Veli" and then "Ali Veli*". Blank input gives just "*".
    QString p = kp::trim(typed);
    while (p.endsWith(u'*')) p.chop(1);
    p = kp::trim(p).left(kPayerLength);
    return p + u'*';
}

QString paymentRefusal(const PaymentEntry& e) {
    if (e.amount < -999 || e.amount > 9999) return u8("Ödenen miktar -999 ile 9999 arasında olmalıdır.");
    return {};
}

kp::Result<int> savePayment(kp::Table& t, int recno, const AccountOwner& o, const PaymentEntry& e) {
    if (const QString refusal = paymentRefusal(e); !refusal.isEmpty()) return kp::Status::error(refusal);
    const bool student = o.kind == AccountKind::Student;
    // The payer goes into the name field of the other side. Its star keeps it from matching a
    // plain name there: a teacher's payment with payer "Ali Veli*" is not taken by
    // isAccountPayment for a student called Ali Veli.
    std::vector<std::pair<QString, kp::Value>> values = {
        {QStringLiteral("konu"), kp::Value(student ? QStringLiteral("ogrenci") : QStringLiteral("ogretmen"))},
        {QStringLiteral("ogrenci"), kp::Value(student ? o.name : payerText(e.payer))},
        {QStringLiteral("ogretmen"), kp::Value(student ? payerText(e.payer) : o.name)},
        {QStringLiteral("ucret2"), kp::Value(e.amount)},
        {QStringLiteral("derstar"), kp::Value(e.date)},
        {QStringLiteral("derstur"), kp::Value(9)},
        {QStringLiteral("aciklama"), kp::Value(e.note)},
        {QStringLiteral("mekan"), kp::Value(e.method)}};
    if (student) {
        values.emplace_back(QStringLiteral("ogno"), kp::Value(o.number));
        values.emplace_back(QStringLiteral("sinif"), kp::Value(o.cls));
    }
    if (recno == 0) {
        if (kp::Status s = t.append(values); !s) return s;
        return t.recno();
    }
    // The check on 9 keeps a wrong record number from overwriting a session row with payment
    // values.
    if (!t.go(recno) || int(t.n(QStringLiteral("derstur"))) != 9)
        return kp::Status::error(u8("Değiştirilecek ödeme kaydı bulunamadı."));
    if (kp::Status s = t.replace(values); !s) return s;
    return recno;
}

}  // namespace kc::kiosk
