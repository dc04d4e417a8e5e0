/*
 * Calculates, checks and stores the invoices of one student. saveInvoice() takes the entry from
 * the caller but the student and debtor from the shared context, so applyDebtor() has to have
 * filled that context for the right register row beforehand. The amounts are derived from
 * quantity, unit price and rate at each save and are never taken from the caller.
 */
#include "accounting/invoice.h"

#include "accounting/money.h"
#include "core/context.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::accounting {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
const kp::Decimal kInvoiceLimit = kp::Decimal::fromInt(10000);  // N7.2 holds at most 9,999.99
}  // namespace

const QStringList& invoiceTypes() {
    static const QStringList types = {u8("EĞİTİM"), u8("YEMEK"), u8("KIYAFET"), u8("SERVİS"), u8("KİTAP"), u8("DİĞER")};
    return types;
}

// For 3 × 100.00 at 8 percent the gross is 300.00, the net 300.00 × 100 / 108 = 277.78 and the VAT
// 22.22. Taking the VAT as the difference makes net and VAT add up to the gross exactly, which
// rounding both would not ensure.
InvoiceAmounts invoiceAmounts(int quantity, kp::Decimal unitPrice, int vatRate) {
    InvoiceAmounts a;
    a.gross = (unitPrice * quantity).rounded(2);
    a.net = ratio(a.gross, 100, 100 + vatRate);
    a.vat = a.gross - a.net;
    return a;
}

kp::Decimal storedUnitPrice(kp::Decimal gross, int quantity) {
    // A quantity of 0 or less gives a zero price instead of a division by zero; 300.00 for 3
    // pieces gives 100.00.
    return quantity > 0 ? ratio(gross, 1, quantity) : kp::Decimal();
}

// Both limits test the rounded gross: 9,999.99 passes and 10,000.00 is refused. A quantity of 0
// gives a gross of 0 and is refused as well.
QString invoiceRefusal(const InvoiceEntry& e) {
    const InvoiceAmounts a = invoiceAmounts(e.quantity, e.unitPrice, e.vatRate);
    if (a.gross <= kp::Decimal()) return u8("Fatura Miktarı girilmedi");
    if (a.gross >= kInvoiceLimit) return u8("Fatura tutarı 10.000 TL'den küçük olmalıdır.");
    return {};
}

kp::Status saveInvoice(kp::Table& t, int recno, const InvoiceEntry& e) {
    // Checked before append(), so a refused entry leaves no blank row behind.
    if (const QString r = invoiceRefusal(e); !r.isEmpty()) return kp::Status::error(r);
    if (recno > 0) {
        if (!t.go(recno)) return kp::Status::error(u8("Değiştirilecek fatura bulunamadı."));
    } else if (kp::Status s = t.append(); !s) {
        return s;
    }
    const Context& c = ctx();
    const InvoiceAmounts a = invoiceAmounts(e.quantity, e.unitPrice, e.vatRate);
    for (const auto& [field, amount] : {std::pair{"toplam", a.gross}, {"tutar", a.net}, {"kdv", a.vat}})
        if (kp::Status s = t.replace(QString::fromLatin1(field), amount); !s) return s;
    // The bank goes into urunkodu and the invoice type into f_x3. toParent only picks the word
    // stored in fatkim; the debtor's name and address come from the context, so the caller must
    // have passed the same choice to applyDebtor().
    return t.replace({{QStringLiteral("tarih"), kp::Value(e.date)},
                      {QStringLiteral("urunkodu"), kp::Value(e.bank)},
                      {QStringLiteral("f_x3"), kp::Value(e.type)},
                      {QStringLiteral("kdvoran"), kp::Value(e.vatRate)},
                      {QStringLiteral("miktar"), kp::Value(e.quantity)},
                      {QStringLiteral("ogrenci"), kp::Value(c.a_ogrenci)},
                      {QStringLiteral("f_borclu"), kp::Value(c.borclu)},
                      {QStringLiteral("f_adres1"), kp::Value(c.vadr1)},
                      {QStringLiteral("f_adres2"), kp::Value(c.vadr2)},
                      {QStringLiteral("f_adres3"), kp::Value(c.vadr3)},
                      {QStringLiteral("f_tc"), kp::Value(c.vkimlik)},
                      {QStringLiteral("f_evtel"), kp::Value(c.evtel)},
                      {QStringLiteral("f_istel"), kp::Value(c.istel)},
                      {QStringLiteral("f_ceptel"), kp::Value(c.ceptel)},
                      {QStringLiteral("f_no"), kp::Value(e.number)},
                      {QStringLiteral("f_okul"), kp::Value(c.a_okul)},
                      {QStringLiteral("fatkim"), kp::Value(e.toParent ? u8("VELİ") : u8("ÖĞRENCİ"))}});
}

kp::Status deleteInvoice(kp::Table& t, int recno) {
    if (recno <= 0 || !t.go(recno)) return kp::Status::error(u8("Silinecek fatura bulunamadı."));
    return t.deleteRecord();
}

kp::Decimal selectStudentInvoices(kp::Table& t) {
    const QString name = kp::trim(ctx().a_ogrenci);
    // The filter stays on the table after this function returns, so it holds its own copy of the
    // name. It is set before the sum, which is meant to cover this student only.
    t.setFilter([name](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("ogrenci"))) == name; });
    const kp::Decimal total = kp::query::sum(t, QStringLiteral("toplam"));
    t.goTop();
    return total;
}

void applyDebtor(const kp::Table& s, bool parent) {
    Context& c = ctx();
    // Past the end of the register each field reads as empty, so the values of an earlier student
    // do not stay in the context.
    auto f = [&s](const char* name) { return s.eof() ? QString() : kp::trim(s.c(QString::fromLatin1(name))); };
    c.borclu = parent ? f("veliadi") : f("adisoyadi");
    c.vkimlik = parent ? f("velitc") : f("ogkimno");
    c.vadr1 = parent ? f("veliadr1") : f("ogradr1");
    c.vadr2 = parent ? f("veliadr2") : f("ogradr2");
    c.vadr3 = parent ? f("veliadr3") : f("ogradr3");
    c.ceptel = parent ? f("velitel2") : f("ogrtel2");
    // A student has no istel value, so it is emptied rather than left over from a parent; evtel
    // comes from ogrtel1 in both cases.
    c.istel = parent ? f("velitel1") : QString();
    c.evtel = f("ogrtel1");
}

}  // namespace kc::accounting
