/*
 * Prepares the payment form's entry and stores it, either as a new payment or as a change of an
 * existing row. The context says which account and which payment are meant, and the open tables in
 * the workspace supply the rest. Saving holds the lock on the payments table from before the
 * checks until the end: it writes the payment, sums the student's payments again, puts the total
 * in the account, spreads it anew and logs the action.
 */
#include "accounting/payment.h"

#include "accounting/account.h"
#include "accounting/records.h"
#include "core/activitylog.h"
#include "core/context.h"
#include "platform/clock.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString timeText() { return kp::clock().time().toString(QStringLiteral("HH:mm:ss")); }

// The value goes into the N field as its width and decimals print it.
bool fitsField(const kp::Table& t, const QString& field, const kp::Decimal& v) {
    // str() fills the width with asterisks when a number does not fit, which is what the test
    // looks for. A field the table does not have counts as fitting.
    const int i = t.fieldIndex(field);
    if (i < 0) return true;
    const kp::FieldDef& f = t.field(i);
    return !v.str(f.width, f.decimals).contains(u'*');
}

}  // namespace

// Takes the first type that begins with the given text, so a text cut short by a narrow field
// still finds its type. An empty or unknown text gives the first type of the list.
QString paymentTypeFor(const QString& text) {
    const QString t = kp::trim(text);
    if (!t.isEmpty())
        for (const QString& type : paymentTypes())
            if (type.startsWith(t)) return type;
    return paymentTypes().front();
}

PaymentEntry openPayment() {
    const Context& c = ctx();
    PaymentEntry e;
    e.change = c.gelyer == QStringLiteral("D");
    if (!e.change) {
        e.collected = kp::clock().today();
        e.due = c.a_vade;
        e.label = kp::trim(c.a_taksit);
        e.debtType = kp::trim(c.a_belgeno);
        e.bank = kp::trim(c.a_banka);
        e.amount = c.a_miktar;
        e.collector = kp::trim(c.mf_adsoy);
        e.stamp = dateText(kp::clock().today()) + QStringLiteral("  ") + timeText();
        e.type = paymentTypeFor(e.debtType);
        return e;
    }
    e.row = c.kesinyer;
    kp::Table* p = kp::ws().get(QStringLiteral("muhodeme2"));
    // If the payment cannot be reached, the entry goes back with only the change flag and the row
    // number set.
    if (!p || !p->go(e.row)) return e;
    e.stamp = kp::trim(p->c(QStringLiteral("tarsaat")));
    e.collected = p->d(QStringLiteral("odemetar"));
    e.collector = kp::trim(p->c(QStringLiteral("odemealan")));
    e.label = kp::trim(p->c(QStringLiteral("taksit")));
    e.due = p->d(QStringLiteral("vadetar"));
    e.receiptNo = kp::trim(p->c(QStringLiteral("belgeno")));
    e.amount = p->dec(QStringLiteral("miktar"));
    e.payer = kp::trim(p->c(QStringLiteral("odeyen")));
    e.note1 = kp::trim(p->c(QStringLiteral("aciklama1")));
    e.note2 = kp::trim(p->c(QStringLiteral("aciklama2")));
    e.type = paymentTypeFor(p->c(QStringLiteral("odemetur")));
    return e;
}

kp::Result<SaveOutcome> savePayment(const PaymentEntry& e, const std::function<void()>& beforeTotal) {
    Context& c = ctx();
    // A zero amount means nothing to store for a new payment, but for a change it is how a payment
    // is cancelled, so that case goes on.
    if (!e.change && e.amount.isZero()) return SaveOutcome::NotSaved;
    kp::Table* p = kp::ws().get(QStringLiteral("muhodeme2"));
    kp::Table* acc = kp::ws().get(QStringLiteral("muhogrenci2"));
    if (!p || !acc) return kp::Status::error(QString::fromUtf8("Muhasebe tabloları açık değil."));
    // Another PC may be paying into the same account: the total is summed and written while this
    // PC holds the payments table, so that neither payment is left out of it.
    if (kp::Status s = p->lockFile(); !s) return s;
    // Gives the lock back on every way out below, early error returns included. It is declared
    // only after the lock was obtained.
    struct Release {
        kp::Table* t;
        ~Release() { t->unlockFile(); }
    } release{p};
    if (e.change && !p->go(e.row)) return kp::Status::error(QString::fromUtf8("Ödeme kaydı bulunamadı."));
    if (!acc->go(c.ogrenci_yer)) return kp::Status::error(QString::fromUtf8("Öğrenci hesabı bulunamadı."));
    // Every check before the first write: the amount must fit the payment row, and the total paid
    // it makes must fit the account row.
    const QString name = c.a_ogrenci;
    // Sums the student's other payments. In a change the edited row is left out, because its old
    // amount is about to be replaced: with payments of 100 and 200, changing the 200 to 250 gives
    // 100 here and a new total of 350.
    const kp::Decimal others = kp::query::sum(*p, QStringLiteral("miktar"), [&](const kp::Table& t) {
        return (!e.change || t.recno() != e.row) && kp::trim(t.c(QStringLiteral("ogrenci"))) == kp::trim(name) &&
               !t.dec(QStringLiteral("miktar")).isZero();
    });
    if (!fitsField(*p, QStringLiteral("miktar"), e.amount))
        return kp::Status::error(QString::fromUtf8("Ödeme tutarı çok büyük: %1").arg(e.amount.toString()));
    if (!fitsField(*acc, QStringLiteral("odenen"), others + e.amount))
        return kp::Status::error(
            QString::fromUtf8("Bu ödemeyle toplam ödenen (%1) öğrenci hesabına sığmıyor; ödeme kaydedilmedi.")
                .arg((others + e.amount).toString()));
    // The student's details come from the context, the rest from the entry. The stamp joins ten
    // characters of date and eight of time and keeps the first 15, so the hours and minutes stay
    // and the seconds are cut.
    const std::vector<std::pair<QString, kp::Value>> values = {
        {QStringLiteral("odemetar"), kp::Value(e.collected)},
        {QStringLiteral("vadetar"), kp::Value(e.due)},
        {QStringLiteral("odemetur"), kp::Value(e.type)},
        {QStringLiteral("taksit"), kp::Value(e.label)},
        {QStringLiteral("veliadi"), kp::Value(c.a_veli)},
        {QStringLiteral("no"), kp::Value(c.a_no)},
        {QStringLiteral("ogrenci"), kp::Value(c.a_ogrenci)},
        {QStringLiteral("okul"), kp::Value(c.a_okul)},
        {QStringLiteral("sinif"), kp::Value(c.a_sinif)},
        {QStringLiteral("odemealan"), kp::Value(e.collector)},
        {QStringLiteral("odeyen"), kp::Value(e.payer)},
        {QStringLiteral("aciklama1"), kp::Value(e.note1)},
        {QStringLiteral("aciklama2"), kp::Value(e.note2)},
        {QStringLiteral("belgeno"), kp::Value(e.receiptNo)},
        {QStringLiteral("tarsaat"), kp::Value((dateText(kp::clock().today()) + timeText()).left(15))}};
    if (kp::Status s = e.change ? p->replace(values) : p->append(values); !s) return s;
    // The amount is written exactly (kuruş kept), apart from the text and date fields.
    if (kp::Status s = p->replace(QStringLiteral("miktar"), e.amount); !s) return s;
    c.degisiklik = c.degisiklikode = true;
    if (kp::Status s = fillPayments(); !s) return s;
    // The total counts only rows with an amount: a cancelled payment stays with 0 and counts nowhere.
    const kp::Decimal total = paymentsTotal(*p, c.a_ogrenci);
    // An optional hook for the caller, run when the payment is already written but the account is
    // not yet.
    if (beforeTotal) beforeTotal();
    // The account is looked up again, since the steps since the first lookup may have moved the
    // table.
    if (!acc->go(c.ogrenci_yer)) return kp::Status::error(QString::fromUtf8("Öğrenci hesabı bulunamadı."));
    if (kp::Status s = acc->replace(QStringLiteral("odenen"), total); !s) return s;
    if (kp::Status s = respread(*acc, total); !s) return s;
    // A new payment is always logged as Yeni, a change down to zero as Silme and any other change
    // as Degisiklik.
    const Tahsilat kind = !e.change ? Tahsilat::Yeni : e.amount.isZero() ? Tahsilat::Silme : Tahsilat::Degisiklik;
    if (kp::Status s = logTahsilat(kind, c.a_ogrenci, e.amount); !s) return s;
    return SaveOutcome::Saved;
}

}  // namespace kc::accounting
