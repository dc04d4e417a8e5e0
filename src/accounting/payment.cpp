#include "accounting/payment.h"

#include "accounting/account.h"
#include "accounting/records.h"
#include "core/activitylog.h"
#include "core/context.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString timeText() { return kp::clock().time().toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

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

kp::Result<SaveOutcome> savePayment(const PaymentEntry& e) {
    Context& c = ctx();
    if (!e.change && e.amount.isZero()) return SaveOutcome::NotSaved;
    kp::Table* p = kp::ws().get(QStringLiteral("muhodeme2"));
    kp::Table* acc = kp::ws().get(QStringLiteral("muhogrenci2"));
    if (!p || !acc) return kp::Status::error(QString::fromUtf8("Muhasebe tabloları açık değil."));
    if (e.change && !p->go(e.row)) return kp::Status::error(QString::fromUtf8("Ödeme kaydı bulunamadı."));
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
    if (!acc->go(c.ogrenci_yer)) return kp::Status::error(QString::fromUtf8("Öğrenci hesabı bulunamadı."));
    if (kp::Status s = acc->replace(QStringLiteral("odenen"), total); !s) return s;
    if (kp::Status s = respread(*acc, total); !s) return s;
    const Tahsilat kind = !e.change ? Tahsilat::Yeni : e.amount.isZero() ? Tahsilat::Silme : Tahsilat::Degisiklik;
    if (kp::Status s = logTahsilat(kind, c.a_ogrenci, e.amount); !s) return s;
    return SaveOutcome::Saved;
}

}  // namespace kc::accounting
