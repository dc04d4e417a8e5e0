/*
 * Keeps one student's fee account in step between the accounting tables, the shared context and
 * the cursors shown on the card. prepareEntry opens the tables, prepareAccount then finds or makes
 * the account row and leaves its record number in ogrenci_yer, and fillPlan reads that row into
 * muhborc. handOverFirstUnpaid needs that cursor and passes its first open instalment on through
 * the context. Accounts and payments are tied to a student by the name alone, not by the student
 * number.
 */
#include "accounting/account.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/query.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

kp::Table* account() { return kp::ws().get(QStringLiteral("muhogrenci2")); }

// Both sides are trimmed because a character field may come padded with blanks to its width.
bool isStudent(const kp::Table& t, const QString& name) { return kp::trim(t.c(QStringLiteral("ogrenci"))) == kp::trim(name); }

kp::Status missing(const char* alias) {
    return kp::Status::error(q("%1 tablosu açık değil.").arg(QString::fromLatin1(alias)));
}

}  // namespace

Slots readSlots(const kp::Table& t) {
    Slots s;
    // At the end of the table there is no row to decode, so the caller gets slots in their default
    // state.
    if (t.eof()) return s;
    for (int k = 0; k < kSlots; ++k) s[size_t(k)] = decodeSlot(t.c(slotField(k)));
    return s;
}

kp::Status respread(kp::Table& t, kp::Decimal totalPaid) {
    Slots sl = readSlots(t);
    spread(sl, totalPaid);
    std::vector<std::pair<QString, kp::Value>> values;
    for (int k = 0; k < kSlots; ++k) {
        // Padding to 60 makes sure positions 25 to 29 exist even in a short or empty field. A slot
        // without a paid amount gets five blanks there, so the text keeps its length and the later
        // columns stay in place.
        QString text = kp::padRight(t.c(slotField(k)), 60);
        const Slot& s = sl[size_t(k)];
        text.replace(25, 5, s.paid ? five(*s.paid) : QString(5, u' '));
        values.emplace_back(slotField(k), kp::Value(text));
    }
    return t.replace(values);
}

int findAccount(kp::Table& accounts, const QString& name) {
    int found = 0;
    kp::query::forEachRow(accounts, [&](kp::Table& t) {
        // The callback has no way to end the scan, so the test of found keeps the first match; 0
        // can stand for none because record numbers start at 1.
        if (!found && isStudent(t, name)) found = t.recno();
    });
    return found;
}

kp::Decimal paymentsTotal(kp::Table& payments, const QString& name) {
    return kp::query::sum(payments, QStringLiteral("miktar"), [&](const kp::Table& t) {
        return isStudent(t, name) && !t.dec(QStringLiteral("miktar")).isZero();
    });
}

kp::Status prepareAccount() {
    Context& c = ctx();
    kp::Table* t = account();
    if (!t) return missing("muhogrenci2");
    // A filter left on the table could hide the student's row from findAccount, and a second
    // account row would then be appended.
    t->setFilter({});
    int row = findAccount(*t, c.a_ogrenci);
    if (row == 0) {
        if (kp::Status s = t->append({{QStringLiteral("ogrenci"), kp::Value(c.a_ogrenci)}}); !s) return s;
        // Relies on append leaving the table on the new row. Only the name is in it so far; the
        // replace below fills in the rest for old and new rows alike.
        row = t->recno();
    }
    t->go(row);
    const QString okul = c.ogrdosya == QStringLiteral("ogrenci_iptal") ? QStringLiteral("SIL") : c.a_okul;
    if (kp::Status s = t->replace({{QStringLiteral("ogrenci"), kp::Value(c.a_ogrenci)},
                                   {QStringLiteral("no"), kp::Value(c.a_no)},
                                   {QStringLiteral("okul"), kp::Value(okul)},
                                   {QStringLiteral("sinif"), kp::Value(c.a_sinif)},
                                   {QStringLiteral("veliadi"), kp::Value(c.a_veli)},
                                   {QStringLiteral("evtel"), kp::Value(c.a_evtel)},
                                   {QStringLiteral("ogrcep"), kp::Value(c.a_ogrcep)},
                                   {QStringLiteral("velicep"), kp::Value(c.a_velicep)}});
        !s)
        return s;
    // Set only after the copies are stored; fillPlan goes to the account row through this number.
    c.ogrenci_yer = row;
    return {};
}

kp::Status fillPlan() {
    Context& c = ctx();
    kp::TablePtr plan = kp::Table::cursor({{QStringLiteral("TAKSIT"), 'C', 9, 0},
                                           {QStringLiteral("VADETAR"), 'D', 8, 0},
                                           {QStringLiteral("MIKTAR"), 'N', 5, 0},
                                           {QStringLiteral("ODENEN"), 'N', 5, 0},
                                           {QStringLiteral("KALAN"), 'N', 6, 0},
                                           {QStringLiteral("belgeno"), 'C', 10, 0},
                                           {QStringLiteral("banka"), 'C', 15, 0},
                                           {QStringLiteral("acikla"), 'C', 15, 0}});
    // Cleared before the row is looked up, so without an account row the card shows zero totals
    // and an empty plan, and the call still succeeds.
    c.a_toplam = c.a_odenen = kp::Decimal();
    c.etaksit = 0;
    kp::Table* t = account();
    if (t && c.ogrenci_yer > 0 && t->go(c.ogrenci_yer)) {
        const Slots sl = readSlots(*t);
        const PlanTotals totals = planTotals(sl);
        c.a_toplam = totals.total;
        c.a_odenen = totals.paid;
        c.etaksit = totals.instalments;
        for (int k = 0; k < kSlots; ++k) {
            const Slot& s = sl[size_t(k)];
            // Slots left out here make the cursor's record number differ from the slot's position;
            // the label in TAKSIT tells which slot a row came from.
            if (!s.listed()) continue;
            if (kp::Status st = plan->append({{QStringLiteral("TAKSIT"), kp::Value(slotLabel(k))},
                                              {QStringLiteral("VADETAR"), kp::Value(s.due)},
                                              {QStringLiteral("MIKTAR"), kp::Value(s.amount)},
                                              {QStringLiteral("ODENEN"), kp::Value(s.paidOr0())},
                                              {QStringLiteral("KALAN"), kp::Value(s.remaining())},
                                              {QStringLiteral("belgeno"), kp::Value(s.debtType)},
                                              {QStringLiteral("banka"), kp::Value(s.bank)},
                                              {QStringLiteral("acikla"), kp::Value(s.note)}});
                !st)
                return st;
        }
    }
    plan->goTop();
    kp::ws().put(QStringLiteral("muhborc"), plan);
    return {};
}

kp::Status fillPayments() {
    kp::Table* p = kp::ws().get(QStringLiteral("muhodeme2"));
    if (!p) return missing("muhodeme2");
    std::vector<kp::query::Column> cols;
    for (const kp::FieldDef& f : p->fields()) cols.push_back(kp::query::col(*p, f.name));
    // The cursor's rows are numbered on their own, so ODEMEYER keeps each payment's record number
    // in muhodeme2 for editing and receipts.
    cols.push_back(kp::query::computed({QStringLiteral("ODEMEYER"), 'N', 10, 0},
                                       [](const kp::Table& t) { return kp::Value(t.recno()); }));
    const QString name = ctx().a_ogrenci;
    auto sel = kp::query::select(*p, [&](const kp::Table& t) {
        return isStudent(t, name) && !t.dec(QStringLiteral("miktar")).isZero();
    }, cols);
    if (!sel) return sel.status();
    kp::ws().put(QStringLiteral("odemeler"), sel.value());
    return {};
}

int handOverFirstUnpaid() {
    kp::Table* plan = kp::ws().get(QStringLiteral("muhborc"));
    if (!plan) return 0;
    for (plan->goTop(); !plan->eof(); plan->skip()) {
        // Paid off rows are passed over; when nothing is left to pay, the context fields keep
        // their former values.
        if (plan->n(QStringLiteral("KALAN")) == 0) continue;
        Context& c = ctx();
        c.a_taksit = plan->s(QStringLiteral("TAKSIT"));
        c.a_miktar = plan->dec(QStringLiteral("KALAN"));
        c.a_belgeno = plan->s(QStringLiteral("belgeno"));
        c.a_vade = plan->d(QStringLiteral("VADETAR"));
        c.a_banka = plan->s(QStringLiteral("banka"));
        return plan->recno();
    }
    return 0;
}

QString studentLine() {
    const Context& c = ctx();
    return QStringList{kp::trim(c.a_no), kp::trim(c.a_ogrenci), kp::trim(c.a_okul), kp::trim(c.a_sinif)}.join(
        QStringLiteral("   "));
}

kp::Status prepareEntry(int mode) {
    Context& c = ctx();
    c.odeme.items = paymentTypes();
    const QString reg = c.ogrdosya.isEmpty() ? QStringLiteral("ogrenci") : c.ogrdosya;
    for (const auto& [name, folder] : {std::pair{reg, int(YearFolder)}, {QStringLiteral("sabitler"), int(DataFolder)},
                                       {QStringLiteral("muhogrenci2"), int(YearFolder)},
                                       {QStringLiteral("muhodeme2"), int(YearFolder)}})
        if (kp::Status s = dosyaac(name, folder); !s) return s;
    // A table that was already open may still carry a filter, and mode 2 below has to reach each
    // account row.
    kp::ws()[QStringLiteral("muhogrenci2")].setFilter({});
    kp::ws()[QStringLiteral("muhodeme2")].setFilter({});
    if (mode != 2) return {};
    kp::Table& t = kp::ws()[QStringLiteral("muhogrenci2")];
    // Rows are stored one at a time, so a failure leaves the rows before it already updated. For
    // example, toplam 1200 and odenen 450 store kalan 750.
    for (t.goTop(); !t.eof(); t.skip())
        if (kp::Status s = t.replace(QStringLiteral("kalan"), t.dec(QStringLiteral("toplam")) - t.dec(QStringLiteral("odenen")));
            !s)
            return s;
    t.goTop();
    return {};
}

}  // namespace kc::accounting
