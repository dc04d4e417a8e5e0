/*
 * Checks, stores, reads, deletes and reports the dated money movements of a table that the caller
 * passes in. Storing, reading and deleting work on that table's current record, so the caller
 * positions it first. Storing does not validate, so an entry has to go through the check before
 * it. The report copies the accepted records, sorted, into a cursor in the workspace, while the
 * heading lists come from the workspace table `gidergelir`.
 */
#include "accounting/movements.h"

#include <algorithm>
#include <set>

#include "accounting/expensecats.h"
#include "core/activitylog.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString trimmedField(const kp::Table& t, const char* f) { return t.c(QString::fromLatin1(f)).trimmed(); }

// Applied to the payment and due dates only; the movement's own date just has to be valid.
bool yearOk(const QDate& d) { return d.isValid() && d.year() >= 2007; }

}  // namespace

// An empty heading or an invalid bound switches its test off. Both bounds are inclusive, and a
// record without a date fails as soon as one is set. The record's headings are trimmed here but
// the filter's are not, so they must come without outer spaces.
bool MovementFilter::accepts(const kp::Table& t) const {
    if (!main.isEmpty() && trimmedField(t, "gider1") != main) return false;
    if (!sub.isEmpty() && trimmedField(t, "gider2") != sub) return false;
    const QDate d = t.d(QStringLiteral("tarih"));
    if (from.isValid() && !(d.isValid() && d >= from)) return false;
    if (to.isValid() && !(d.isValid() && d <= to)) return false;
    return true;
}

// Gives the message for the first failing test, or an empty text when the entry can be stored.
QString checkMovement(const MovementEntry& e) {
    if (e.main.trimmed().isEmpty()) return QString::fromUtf8("Ana Başlık giriniz");
    if (!e.tarih.isValid()) return QString::fromUtf8("İşlem Tarihi giriniz");
    if (e.amount == kp::Decimal()) return QString::fromUtf8("Miktarı giriniz");
    // Has to be refused here, because storeMovement treats whatever is not Paid as still to pay.
    if (e.payment == MovementEntry::NoChoice) return QString::fromUtf8("Ödeme bilgisi girilmedi");
    if (e.payment == MovementEntry::Paid && !yearOk(e.paidDate)) return QString::fromUtf8("Ödeme tarihi hatalı");
    if (e.payment == MovementEntry::ToPay && !yearOk(e.dueDate))
        return QString::fromUtf8("Ödemenin yapılacağı tarih hatalı");
    return {};
}

// Mode 'Y' appends a record, 'O' changes only the payment dates of the current one, and other
// modes rewrite its entry fields as well.
kp::Status storeMovement(kp::Table& t, const MovementEntry& e, QChar mode) {
    std::vector<std::pair<QString, kp::Value>> v;
    if (mode != u'O')
        v = {{"tarih", kp::Value(e.tarih)},          {"gider1", kp::Value(e.main.trimmed())},
             {"gider2", kp::Value(e.sub.trimmed())}, {"miktar", kp::Value(e.amount.toDouble())},
             {"fatura", kp::Value(e.fatura)},        {"firma", kp::Value(e.firma)},
             {"aciklama", kp::Value(e.aciklama)}};
    if (e.payment == MovementEntry::Paid) {
        // The due date is not written here, so a paid record keeps the one it had.
        v.push_back({"odemetar", kp::Value(e.paidDate)});
    } else {
        v.push_back({"vadetar", kp::Value(e.dueDate)});
        // Cleared because readMovement takes a valid `odemetar` to mean paid; a left-over date
        // would turn the record back to paid.
        v.push_back({"odemetar", kp::Value(QDate())});
    }
    if (mode == u'Y') return t.append(v);
    // Tested after the append, which needs no current record.
    if (t.eof()) return kp::Status::error(QString::fromUtf8("Kayıt bulunamadı"));
    return t.replace(v);
}

MovementEntry readMovement(const kp::Table& t) {
    MovementEntry e;
    e.main = trimmedField(t, "gider1");
    e.sub = trimmedField(t, "gider2");
    e.amount = t.dec(QStringLiteral("miktar"));
    e.firma = t.s(QStringLiteral("firma"));
    e.aciklama = t.s(QStringLiteral("aciklama"));
    e.fatura = t.s(QStringLiteral("fatura"));
    e.tarih = t.d(QStringLiteral("tarih"));
    e.paidDate = t.d(QStringLiteral("odemetar"));
    e.dueDate = t.d(QStringLiteral("vadetar"));
    // Derived from the date alone, so NoChoice never comes back and a record with both dates
    // counts as paid.
    e.payment = e.paidDate.isValid() ? MovementEntry::Paid : MovementEntry::ToPay;
    return e;
}

// At the end of the table nothing is deleted or logged, and that counts as success. After a
// deletion the status returned is that of the log entry.
kp::Status deleteMovement(kp::Table& t, const QString& title) {
    if (t.eof()) return {};
    // Read before the deletion, since the log entry is built from the record's values.
    const MovementEntry e = readMovement(t);
    if (kp::Status s = t.deleteRecord(); !s) return s;
    return logYaz(QStringLiteral("MUHASEBE"), title.trimmed() + QString::fromUtf8(" kaydı silindi"),
                  e.main + (e.sub.isEmpty() ? QString() : QStringLiteral(" / ") + e.sub),
                  kp::dmy(e.tarih) + u' ' + e.firma, logDeger(e.amount));
}

// The position in this list, from 0, is the `order` number that buildMovementReport switches on,
// so the two must change together.
QStringList movementReportOrders() {
    return {QString::fromUtf8("İşlem Tarihi sıralı"), QString::fromUtf8("Ana başlık sıralı"),
            QString::fromUtf8("Alt tür sıralı"),      QString::fromUtf8("Miktar sıralı"),
            QString::fromUtf8("Ödeme Tarihi sıralı"), QString::fromUtf8("Vade Tarihi sıralı"),
            QString::fromUtf8("Firma Adı sıralı"),    QString::fromUtf8("Açıklama Sıralı")};
}

// Gives the columns of the report cursor and their order; each name must be a field of the
// movement table.
QStringList movementReportFields() {
    return {"tarih", "gider1", "gider2", "miktar", "aciklama", "firma", "fatura", "vadetar", "odemetar"};
}

// Works in two passes: the first notes record number and sort key of the accepted records, the
// second visits them in sorted order and copies them. The table itself is not reordered.
kp::Status buildMovementReport(kp::Table& t, const MovementFilter& f, int order) {
    kp::Schema schema;
    for (const QString& n : movementReportFields()) schema.push_back(t.field(t.fieldIndex(n)));
    auto cur = kp::Table::cursor(schema);
    struct Row {
        int recno;
        QString text;
        kp::Decimal amount;
        QDate date;
    };
    std::vector<Row> rows;
    const int keep = t.recno();
    for (t.goTop(); !t.eof(); t.skip()) {
        if (!f.accepts(t)) continue;
        Row r{t.recno(), {}, t.dec(QStringLiteral("miktar")), {}};
        switch (order) {
        case 1: r.text = t.c(QStringLiteral("gider1")) + t.c(QStringLiteral("gider2")); break;
        case 2: r.text = t.c(QStringLiteral("gider2")); break;
        case 4: r.date = t.d(QStringLiteral("odemetar")); break;
        case 5: r.date = t.d(QStringLiteral("vadetar")); break;
        case 6: r.text = t.c(QStringLiteral("firma")); break;
        case 7: r.text = t.c(QStringLiteral("aciklama")); break;
        // Takes order 0 and unknown numbers; order 3 lands here too, but sorts by the amount.
        default: r.date = t.d(QStringLiteral("tarih"));
        }
        rows.push_back(r);
    }
    // Stable, so records with equal keys stay in the order in which the table was walked.
    std::stable_sort(rows.begin(), rows.end(), [order](const Row& a, const Row& b) {
        if (order == 3) return a.amount < b.amount;
        if (order == 1 || order == 2 || order == 6 || order == 7) return kp::trLess(a.text, b.text);
        return a.date < b.date;  // an empty date first
    });
    for (const Row& r : rows) {
        t.go(r.recno);
        if (kp::Status s = cur->append(); !s) return s;
        if (kp::Status s = cur->gatherFrom(t); !s) return s;
    }
    // Puts the caller's table back on its record, or on the first one if that cannot be reached.
    if (!t.go(keep)) t.goTop();
    cur->goTop();
    // Reached only when all rows are copied; after an error above, the workspace is not touched.
    kp::ws().put(QStringLiteral("giderler"), cur);
    return {};
}

// The set drops repeated headings, as one main heading can stand on several records.
QStringList mainHeadings(int gislem) {
    std::set<QString> names;
    kp::Table& c = kp::ws()[QStringLiteral("gidergelir")];
    for (c.goTop(); !c.eof(); c.skip())
        if (int(c.n(QStringLiteral("ggkim"))) == gislem)
            if (const QString a = trimmedField(c, "gidgel1"); !a.isEmpty()) names.insert(a);
    QStringList out(names.begin(), names.end());
    // The set orders by character code, so the names are sorted again by Turkish rules.
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return kp::trLess(a, b); });
    return out;
}

// Keeps table order and does not drop repeats, unlike mainHeadings.
QStringList subHeadingChoices(int gislem, const QString& main) {
    QStringList out;
    kp::Table& c = kp::ws()[QStringLiteral("gidergelir")];
    for (c.goTop(); !c.eof(); c.skip())
        if (int(c.n(QStringLiteral("ggkim"))) == gislem && trimmedField(c, "gidgel1") == main.trimmed()) {
            const QString b = trimmedField(c, "gidgel2");
            out << (b == mainMarker() ? QString() : b);
        }
    // Makes the first choice an empty one, meaning no sub heading: a lone "Su" gives "", "Su", and
    // no match gives just "".
    if (out.isEmpty() || !out.first().isEmpty()) out.prepend(QString());
    return out;
}

}  // namespace kc::accounting
