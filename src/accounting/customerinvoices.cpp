/*
 * Turns the typed lines of a customer invoice into rounded amounts and stores customers and
 * invoices. lineAmounts gives the figures that saveCustomerInvoice checks and writes;
 * storedGrandTotal later adds up the stored line totals, and prepareCustomerPrint uses that sum
 * for the customer's last-invoice fields. Both save functions gather and check their values before
 * they write, append when the record number is 0, and return the number of the row. A customer has
 * to be saved first, because its code goes into each of its invoices as fatura_id.
 */
#include "accounting/customerinvoices.h"

#include "accounting/money.h"
#include "platform/fieldinput.h"
#include "platform/query.h"
#include "platform/text.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
kp::Value num(const kp::Decimal& d) { return kp::Value(d.toDouble()); }
QString f(const char* name, int i) { return QString::fromLatin1(name) + QString::number(i); }

const kp::Decimal kMaxAmount = kp::Decimal::parse(QStringLiteral("99999.99"));
const kp::Decimal kMaxUnitVat = kp::Decimal::parse(QStringLiteral("999.99"));

// Both signs are tested, so -100000.00 is refused against 99999.99 just as 100000.00 is.
bool fits(const kp::Decimal& v, const kp::Decimal& max) { return v <= max && -v <= max; }

}  // namespace

// The comparison is exact: a kind with a leading blank or small letters gets no further tax.
int extraTaxRate(const QString& kind) { return kind.left(5) == QStringLiteral("TOPLU") ? 15 : 0; }

// Each amount is derived from the typed price, not from another rounded amount. With 18 % VAT and
// a TOPLU kind d is 133: a price of 133 with taxes splits into net 100, VAT 18 and other 15, and a
// price of 100 without taxes gives gross 133.
LineAmounts lineAmounts(const CustomerLine& line, bool vatIncluded) {
    const int v = line.vatRate, a = extraTaxRate(line.kind);
    const int64_t d = 100 + v + a;
    LineAmounts out;
    if (vatIncluded) {
        out.gross = line.price.rounded(2);
        out.net = ratio(line.price, 100, d);
        out.vat = ratio(line.price, v, d);
        out.other = ratio(line.price, a, d);
        out.total = ratio(line.price, line.quantity, 1);
    } else {
        out.net = line.price.rounded(2);
        out.gross = ratio(line.price, d, 100);
        out.vat = ratio(line.price, v, 100);
        out.other = ratio(line.price, a, 100);
        // The total is not quantity times the rounded gross: 10 units at 0.33 with 18 % VAT make
        // 3.894, stored as 3.89, while ten times the rounded gross 0.39 would be 3.90.
        out.total = ratio(line.price, int64_t(line.quantity) * d, 100);
    }
    return out;
}

// The code is no finer than one second, so two customers of the same second would get the same
// text; saveCustomer moves the later one on.
QString customerCode(const QDateTime& at) { return at.toString(QStringLiteral("dd/MM/yyyy_HH:mm:ss")); }

// Reads the row the table stands on without moving it. The customer's code fatura_id is not among
// these fields and has to be read separately.
void CustomerFields::fill(const kp::Table& r) {
    fatkim = r.s(QStringLiteral("fatkim"));
    f_borclu = r.s(QStringLiteral("f_borclu"));
    f_adres1 = r.s(QStringLiteral("f_adres1"));
    f_adres2 = r.s(QStringLiteral("f_adres2"));
    f_adres3 = r.s(QStringLiteral("f_adres3"));
    f_istel = r.s(QStringLiteral("f_istel"));
    f_ceptel = r.s(QStringLiteral("f_ceptel"));
    f_vd = r.s(QStringLiteral("f_vd"));
    f_vn = r.s(QStringLiteral("f_vn"));
    aciklama1 = r.s(QStringLiteral("aciklama1"));
    aciklama2 = r.s(QStringLiteral("aciklama2"));
}

namespace {
// The nine columns that customer and invoice rows share. The two aciklama notes are left out
// because only the customer row receives them.
std::vector<std::pair<QString, kp::Value>> partyValues(const CustomerFields& c) {
    return {{QStringLiteral("fatkim"), kp::Value(c.fatkim)},     {QStringLiteral("f_borclu"), kp::Value(c.f_borclu)},
            {QStringLiteral("f_adres1"), kp::Value(c.f_adres1)}, {QStringLiteral("f_adres2"), kp::Value(c.f_adres2)},
            {QStringLiteral("f_adres3"), kp::Value(c.f_adres3)}, {QStringLiteral("f_istel"), kp::Value(c.f_istel)},
            {QStringLiteral("f_ceptel"), kp::Value(c.f_ceptel)}, {QStringLiteral("f_vd"), kp::Value(c.f_vd)},
            {QStringLiteral("f_vn"), kp::Value(c.f_vn)}};
}
}  // namespace

kp::Result<int> saveCustomer(kp::Table& customers, int recno, const CustomerFields& c, const QDateTime& now) {
    auto values = partyValues(c);
    values.emplace_back(QStringLiteral("aciklama1"), kp::Value(c.aciklama1));
    values.emplace_back(QStringLiteral("aciklama2"), kp::Value(c.aciklama2));
    // Each text as its field of the customer table takes it: one wider than the field is refused
    // before anything is written, never cut.
    for (auto& [name, value] : values) {
        // A column the table does not have skips the width check but stays in the list of values.
        const int i = customers.fieldIndex(name);
        if (i < 0) continue;
        const kp::Result<kp::TypedValue> typed = kp::readTyped(customers.field(i), value.toText());
        if (!typed) return typed.status();
        // From here on the list holds the value as the field reads it, and that is what gets
        // written.
        value = typed.value().value;
    }
    // An existing customer is rewritten without fatura_id, so its code stays the one its invoices
    // carry.
    if (recno != 0) {
        if (!customers.go(recno)) return kp::Status::error(u8("Müşteri kaydı bulunamadı."));
        if (kp::Status s = customers.replace(values); !s) return s;
        return recno;
    }
    // Two customers made in one second (on two PCs) must not share a code: the table is locked
    // while a free code is chosen and the row appended.
    if (kp::Status s = customers.lockFile(); !s) return s;
    // The destructor releases the lock on every way out, also when the append fails.
    struct Unlock {
        kp::Table& t;
        ~Unlock() { t.unlockFile(); }
    } unlock{customers};
    QDateTime at = now;
    // Compares against the rows already stored: if 14:07:09 is taken the loop tries 14:07:10, and
    // so on until a code is free.
    const auto taken = [&](const QString& code) {
        return kp::query::count(customers, [&](const kp::Table& r) { return r.s(QStringLiteral("fatura_id")) == code; }) > 0;
    };
    while (taken(customerCode(at))) at = at.addSecs(1);
    values.emplace_back(QStringLiteral("fatura_id"), kp::Value(customerCode(at)));
    if (kp::Status s = customers.append(values); !s) return s;
    return customers.recno();
}

kp::Result<int> saveCustomerInvoice(kp::Table& invoices, int recno, const QString& customerId, const CustomerFields& c,
                                    const InvoiceHead& head, const std::array<CustomerLine, kInvoiceLines>& lines,
                                    bool vatIncluded) {
    if (customerId == QStringLiteral(".")) return kp::Status::error(u8("Müşteri kaydı tamamlanmadı"));
    auto values = partyValues(c);
    values.emplace_back(QStringLiteral("fatura_id"), kp::Value(customerId));
    values.emplace_back(QStringLiteral("f_no"), kp::Value(head.number));
    values.emplace_back(QStringLiteral("tarih"), kp::Value(head.date));
    values.emplace_back(QStringLiteral("saat"), kp::Value(head.time));
    for (int i = 1; i <= kInvoiceLines; ++i) {
        // The array counts from 0 while the columns count from 1: lines[0] goes to cins1, miktar1
        // and so on.
        const CustomerLine& l = lines[size_t(i - 1)];
        const LineAmounts a = lineAmounts(l, vatIncluded);
        if (!fits(a.net, kMaxAmount) || !fits(a.gross, kMaxAmount) || !fits(a.total, kMaxAmount) ||
            !fits(a.vat, kMaxUnitVat) || l.vatRate < 0 || l.vatRate > 99 || l.quantity < 0 || l.quantity > 9999999)
            return kp::Status::error(u8("%1. satırın tutarları fatura alanlarına sığmıyor (birim fiyat ve satır toplamı en "
                                        "çok 99.999,99, birim KDV en çok 999,99, KDV oranı en çok 99). Fatura kaydedilmedi.")
                                         .arg(i));
        values.emplace_back(f("cins", i), kp::Value(l.kind));
        values.emplace_back(f("miktar", i), kp::Value(l.quantity));
        values.emplace_back(f("fiyat", i), num(a.net));
        // tutar is the price of one unit with taxes; the line's total goes to toplam. The further
        // tax gets no column of its own and is contained in these two.
        values.emplace_back(f("tutar", i), num(a.gross));
        values.emplace_back(f("kdvoran", i), kp::Value(l.vatRate));
        values.emplace_back(f("kdvtutar", i), num(a.vat));
        values.emplace_back(f("toplam", i), num(a.total));
    }
    // Empty lines are written too, so rewriting an invoice with fewer lines clears the ones it had
    // before.
    if (recno != 0) {
        if (!invoices.go(recno)) return kp::Status::error(u8("Fatura kaydı bulunamadı."));
        if (kp::Status s = invoices.replace(values); !s) return s;
        return recno;
    }
    if (kp::Status s = invoices.append(values); !s) return s;
    return invoices.recno();
}

// Adds the totals as they were rounded and stored, so the sum agrees with the saved lines even if
// the form has been edited since.
kp::Decimal storedGrandTotal(const kp::Table& invoice) {
    kp::Decimal sum;
    for (int i = 1; i <= kInvoiceLines; ++i) sum += invoice.dec(f("toplam", i));
    return sum;
}

// Both rows are found before anything is written. The invoices table must stay on its row
// throughout, as the customer's fields and the printed copy are read from it.
kp::Result<kp::TablePtr> prepareCustomerPrint(kp::Table& customers, int customerRecno, kp::Table& invoices,
                                              int invoiceRecno) {
    if (customerRecno == 0) return kp::Status::error(u8("Müşteri kaydı onaylanmadı"));
    if (invoiceRecno == 0) return kp::Status::error(u8("Fatura kaydı tamamlanmadı"));
    if (!invoices.go(invoiceRecno)) return kp::Status::error(u8("Fatura kaydı bulunamadı."));
    if (!customers.go(customerRecno)) return kp::Status::error(u8("Müşteri kaydı bulunamadı."));
    // The customer's last invoice is the one printed, as it was saved.
    if (kp::Status s = customers.replace({{QStringLiteral("fsonno"), invoices.value(QStringLiteral("f_no"))},
                                          {QStringLiteral("fsontar"), invoices.value(QStringLiteral("tarih"))},
                                          {QStringLiteral("fsontut"), num(storedGrandTotal(invoices))}});
        !s)
        return s;
    // A separate cursor with the invoice's structure; the empty row is appended first so that
    // gatherFrom has a row to fill.
    kp::TablePtr sill = kp::Table::cursorLike(invoices);
    if (kp::Status s = sill->append(); !s) return s;
    if (kp::Status s = sill->gatherFrom(invoices); !s) return s;
    return sill;
}

// The search is case-sensitive: the caller passes upper-cased text, and an address stored in small
// letters does not match. An empty text would match every row, hence the caller's minimum length.
bool customerMatches(const kp::Table& r, const QString& upperText) {
    for (const char* name : {"f_borclu", "f_adres1", "f_adres2", "f_adres3"})
        if (kp::trim(r.c(QString::fromLatin1(name))).contains(upperText)) return true;
    return false;
}

}  // namespace kc::accounting
