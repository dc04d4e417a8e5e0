/*
 * Converts fee account texts between fixed columns and structs, and works out paid parts and
 * totals from the slots. Decoders cut columns by 1-based position and encoders pad each piece to
 * the same widths, so a width changed on one side must change on the other. The functions keep no
 * state beyond constant name lists.
 */
#include "accounting/records.h"

#include "platform/text.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Characters [from, from + width) of a fixed-column text (1-based from), short texts padded.
QString column(const QString& text, int from, int width) { return kp::padRight(text.mid(from - 1, width), width); }

// Cuts as well as pads, so a long bank name or note cannot push the columns after it out of place.
QString fit(const QString& s, int width) { return kp::padRight(s.left(width), width); }

QString discountBlock(const Discount& d) { return kp::padLeft(d.amount.toString(2), 10) + five(d.percent); }

// Reads the 15 characters discountBlock writes: ten for the amount, five for the percent.
Discount readDiscount(const QString& block) {
    return {kp::Decimal::parse(block.left(10)).rounded(2), readFive(block.mid(10, 5))};
}

}  // namespace

const QStringList& paymentTypes() {
    static const QStringList types = {u8("Nakit"), u8("Kredi kart"), u8("Senet"), u8("Çek"),
                                      u8("Banka"), u8("İnternet"), u8("Diğer")};
    return types;
}

QString slotLabel(int slot) {
    return slot == 0 ? u8("PEŞİNAT") : QString::number(slot) + u8(".TAKSİT");
}

QString slotField(int slot) { return QStringLiteral("info") + QString::number(slot); }

QString five(int v) { return kp::padLeft(QString::number(v), 5); }

int readFive(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Short text is padded by column(), so missing columns read as blank or 0. A blank paid column
// stays nullopt, while "    0" becomes a paid part of 0.
Slot decodeSlot(const QString& text) {
    Slot s;
    s.due = kp::parseDmy(column(text, 1, 10));
    s.debtType = kp::rtrim(column(text, 11, 10));
    s.amount = readFive(column(text, 21, 5));
    const QString paid = column(text, 26, 5);
    if (!paid.trimmed().isEmpty()) s.paid = readFive(paid);
    s.bank = kp::rtrim(column(text, 31, 15));
    s.note = kp::rtrim(column(text, 46, 15));
    return s;
}

QString encodeSlot(const Slot& s) {
    return fit(kp::dmy(s.due), 10) + fit(s.debtType, 10) + five(s.amount) +
           (s.paid ? five(*s.paid) : QString(5, u' ')) + fit(s.bank, 15) + fit(s.note, 15);
}

// With slots of 1000, 1000 and 1000 and 1500 paid, the paid parts become 1000, 500 and 0.
void spread(Slots& sl, kp::Decimal totalPaid) {
    kp::Decimal t = totalPaid;
    for (Slot& s : sl) {
        if (s.amount <= 0) {
            s.paid.reset();
            continue;
        }
        const kp::Decimal m = kp::Decimal::fromInt(s.amount);
        if (t >= m) {
            s.paid = s.amount;
            t -= m;
        } else {
            // Whatever is left is used up here, so later slots with an amount get 0.
            s.paid = int(t.rounded(0).units() / kp::Decimal::kOne);
            t = kp::Decimal();
        }
    }
}

PlanTotals planTotals(const Slots& sl) {
    PlanTotals p;
    for (int k = 0; k < kSlots; ++k) {
        p.total += kp::Decimal::fromInt(sl[size_t(k)].amount);
        p.paid += kp::Decimal::fromInt(sl[size_t(k)].paidOr0());
        // Slot 0 is the down payment: it counts in the sums but not as an instalment.
        if (k > 0 && sl[size_t(k)].listed()) ++p.instalments;
    }
    return p;
}

const QStringList& discountNames() {
    static const QStringList names = {u8("Kardeş İndirimi"), u8("Öğretmen İndirimi"), u8("Personel İndirimi"),
                                      u8("Başarı İndirimi"), u8("Kurumsal İndirim"),  u8("Diğer İndirim")};
    return names;
}

Discounts decodeDiscounts(const QString& info23, const QString& info24) {
    Discounts d;
    for (int i = 0; i < 3; ++i) {
        d.items[size_t(i)] = readDiscount(column(info23, 1 + 15 * i, 15));
        d.items[size_t(i + 3)] = readDiscount(column(info24, 1 + 15 * i, 15));
    }
    // The incentive follows three 15-character blocks, hence column 46.
    d.incentive = readFive(column(info24, 46, 5));
    return d;
}

std::pair<QString, QString> encodeDiscounts(const Discounts& d) {
    QString a, b;
    for (int i = 0; i < 3; ++i) {
        a += discountBlock(d.items[size_t(i)]);
        b += discountBlock(d.items[size_t(i + 3)]);
    }
    return {fit(a, 60), fit(b + five(d.incentive), 60)};
}

Fees decodeFees(const QString& veliId, const QString& carino) {
    return {readFive(column(veliId, 1, 5)), readFive(column(veliId, 6, 5)), readFive(column(veliId, 11, 5)),
            readFive(column(carino, 1, 5))};
}

std::pair<QString, QString> encodeFees(const Fees& f) {
    return {five(f.education) + five(f.meal) + five(f.bus), fit(five(f.other), 11)};
}

}  // namespace kc::accounting
