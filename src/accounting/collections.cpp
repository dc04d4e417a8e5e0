/*
 * Builds the tables behind the student account reports, each function reading a source table and
 * appending to a new cursor table. reportAccounts picks one account row per student and recomputes
 * its sums from the slots; summary condenses such rows into totals by branch and class. A summary
 * row turns into a ReportGroup, by which the due, payment and debt lists select their rows, and
 * sortedList puts a list in the order of given fields. The first append that fails ends a function
 * and its status is returned. The loops move the record pointers of the tables passed in, so a
 * caller can't rely on its position there.
 */
#include "accounting/collections.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

#include "accounting/account.h"
#include "accounting/records.h"
#include "core/catalogue_entries.h"
#include "platform/query.h"
#include "platform/text.h"

namespace kc::accounting {

namespace {

using kp::Value;

QString q(const char* s) { return QString::fromUtf8(s); }

// Dates as an ordered number; the empty date lies before every date.
qint64 dayKey(const QDate& d) { return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min(); }
// Both ends are included. Without a valid `from` there is no lower limit and dateless records pass
// as well; with one they fail. An invalid `to` lets only dateless records through, as their key is
// the lowest there is.
bool inRange(const QDate& d, const QDate& from, const QDate& to) {
    return (!from.isValid() || dayKey(d) >= dayKey(from)) && dayKey(d) <= dayKey(to);
}

// The trimmed student name is the key that links accounts to the register, so both sides of a
// lookup have to be trimmed.
QString name(const kp::Table& t) { return kp::trim(t.c(QStringLiteral("ogrenci"))); }

kp::Schema withFields(const kp::Schema& lead, const kp::Table& src, const kp::Schema& tail = {}) {
    kp::Schema s = lead;
    for (const kp::FieldDef& f : src.fields()) s.push_back(f);
    s.insert(s.end(), tail.begin(), tail.end());
    return s;
}

// A sort key part of one field: text as stored, numbers and dates so that they compare by value.
QString keyPart(const kp::Table& t, int field) {
    const kp::FieldDef& f = t.field(field);
    switch (f.type) {
    case 'N': case 'I': case 'Y': case 'B': {
        // The value is taken in hundredths and shifted by 10^15, so that negative numbers become
        // positive too, then padded with zeros to one length. Text order then equals number order:
        // 12.5 becomes 1000000000001250 and -3 becomes 999999999999700, which the padding puts
        // first. Amounts that round to the same hundredth tie.
        const qint64 units = qint64(kp::roundHalfAway(t.n(f.name) * 100, 0)) + 1'000'000'000'000'000LL;
        return QString::number(units).rightJustified(19, u'0');
    }
    case 'D': {
        const QDate d = t.d(f.name);
        // Year first and fixed in length, so text order is date order; the zeros put a missing
        // date before the others.
        return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
    }
    default:
        // Padding to the field width makes the next part start at the same place in each key.
        // Otherwise a short first field would be compared against the start of the second.
        return kp::padRight(t.c(f.name), f.width);
    }
}

// Copies the rows of `src` for which `keep` holds into `out`, after the values of `lead(src)`.
template <class Lead>
kp::Status copyRows(kp::Table& src, kp::Table& out, const std::function<bool(const kp::Table&)>& keep,
                    Lead lead) {
    for (src.goTop(); !src.eof(); src.skip()) {
        // An empty `keep` takes all rows.
        if (keep && !keep(src)) continue;
        std::vector<std::pair<QString, Value>> v = lead(src);
        for (auto& p : kp::query::rowValues(src)) v.push_back(std::move(p));
        if (kp::Status s = out.append(v); !s) return s;
    }
    out.goTop();
    return {};
}

}  // namespace

// The second text of an entry is a comma-separated field list in the form that sortedList splits.
// The array is built once, so the returned reference stays valid.
const std::array<ReportSort, kReportSorts>& reportSorts() {
    static const std::array<ReportSort, kReportSorts> sorts{{
        {"Adı soyadı sıralı liste", "OGRENCI", "ÖĞRENCİ ADI SOYADI"},
        {"Öğrenci No sıralı liste", "NO", "ÖĞRENCİ NO"},
        {"Şube-İsim sıralı liste", "OKUL,OGRENCI", "ŞUBE - İSİM"},
        {"Şube-Sınıf sıralı liste", "OKUL,SINIF,OGRENCI", "ŞUBE - SINIF - İSİM"},
        {"TOPLAM sıralı liste", "TOPLAM", "TOPLAM MİKTAR"},
        {"ÖDENEN sıralı liste", "ODENEN", "ÖDENEN MİKTAR"},
        {"KALAN sıralı liste", "KALAN", "KALAN MİKTAR"},
        {"GECİKEN sıralı liste", "GECIKEN", "GECİKEN MİKTAR"},
        {"VADE TARİHİ Sıralı liste", "VADETAR", "VADE TARİHİ"},
        {"ÖDEME TARİHİ", "ODEMETAR", "ÖDEME TARİHİ"},
        {"Veliadı sıralı liste", "VELIADI", "VELİ ADI"},
    }};
    return sorts;
}

// Replaces a sort that doesn't suit the list by a near one and leaves the others as they are. For
// example, dueSlots delivers kalan but no toplam, odenen or geciken, so on the Due list these
// three sorts become SortRemaining.
int sortFor(ReportList list, int current) {
    switch (list) {
    case ReportList::Debt:
        return current == SortDue || current == SortPaymentDate ? SortName : current;
    case ReportList::Due:
        if (current == SortTotal || current == SortPaid || current == SortOverdue) return SortRemaining;
        return current == SortPaymentDate ? SortDue : current;
    case ReportList::Payments:
        if (current == SortDue) return SortPaymentDate;
        if (current == SortTotal || current == SortRemaining || current == SortOverdue) return SortPaid;
        return current;
    }
    return current;
}

kp::Result<TablePtr> sortedList(kp::Table& src, const QString& fields, bool remainingDescending) {
    std::vector<int> idx;
    // Names that `src` doesn't have are dropped silently. If none is left, the rows all get the
    // same empty key.
    for (const QString& f : fields.split(u',', Qt::SkipEmptyParts))
        if (const int i = src.fieldIndex(kp::trim(f)); i >= 0) idx.push_back(i);
    // Descending order needs both the caller's flag and KALAN as the sole field; a list such as
    // "KALAN,OGRENCI" stays ascending.
    const bool descending = remainingDescending && fields.trimmed().compare(u"KALAN", Qt::CaseInsensitive) == 0;
    return kp::query::orderBy(src, [idx](const kp::Table& t) {
        QString key;
        for (int i : idx) key += keyPart(t, i);
        return key;
    }, descending);
}

// Returns one row per registered student who has an account with a stored total above 0. With
// keepRegisterFilter the register's current filter limits the students, and so the whole report;
// without it the filter is removed and stays removed afterwards.
kp::Result<ReportAccounts> reportAccounts(kp::Table& reg, kp::Table& accounts, bool keepRegisterFilter,
                                          const QDate& today) {
    if (!keepRegisterFilter) reg.setFilter({});
    QSet<QString> students;
    for (reg.goTop(); !reg.eof(); reg.skip()) students.insert(kp::trim(reg.c(QStringLiteral("adisoyadi"))));

    // Rows with a stored total above 0, in name order (rows of one name in record order).
    std::vector<std::pair<QByteArray, int>> order;
    for (accounts.goTop(); !accounts.eof(); accounts.skip())
        if (accounts.dec(QStringLiteral("toplam")) > kp::Decimal())
            order.emplace_back(kp::collationKey(name(accounts)), accounts.recno());
    // The comparison looks at the name key alone and the sort is stable, so among rows of one name
    // the earliest record stays in front. The loop below keeps that one and drops the others.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    TablePtr out = kp::Table::cursor(
        withFields({}, accounts, catalogue::parseFields(QStringLiteral("geciken N5; secim N1"))));
    ReportAccounts r{out, today};
    QSet<QString> taken;
    kp::Table& src = accounts;
    for (const auto& [key, recno] : order) {
        if (!src.go(recno)) continue;
        const QString n = name(src);
        // Skips accounts whose name isn't among the students read from the register, and further
        // rows of a name already taken.
        if (!students.contains(n) || taken.contains(n)) continue;
        taken.insert(n);
        int total = 0, paid = 0, left = 0, late = 0;
        // The sums come from the slots, not from the stored totals. With 200 remaining on an
        // overdue slot and 300 on a later one, `left` is 500 and `late` is 200.
        for (const Slot& s : readSlots(src)) {
            total += s.amount;
            paid += s.paidOr0();
            left += s.remaining();
            if (s.overdue(today)) late += s.remaining();
            // Slots without a date don't count, and latestDue can only move forward.
            if (s.due.isValid() && s.due > r.latestDue) r.latestDue = s.due;
        }
        std::vector<std::pair<QString, Value>> v = kp::query::rowValues(src);
        // The row's own toplam is already in the vector, so the sum over the slots is a second
        // pair of that name. Keep the computed pairs behind the stored ones.
        v.push_back({QStringLiteral("toplam"), Value(total)});
        v.push_back({QStringLiteral("odenen"), Value(paid)});
        v.push_back({QStringLiteral("kalan"), Value(left)});
        v.push_back({QStringLiteral("GECIKEN"), Value(late)});
        v.push_back({QStringLiteral("secim"), Value(0)});
        if (kp::Status s = out->append(v); !s) return s;
    }
    accounts.goTop();
    out->goTop();
    return r;
}

// Writes a grand total, then one row per branch, then one per branch and class, marked 0, 1 and 2
// in islemtur. Branch A with two classes and branch B with one give 1 + 2 + 3 = 6 rows.
// fromSummaryRow reads the mark back as the group's kind.
kp::Result<TablePtr> summary(kp::Table& ogrenciler) {
    struct Sums {
        int count = 0;
        qint64 total = 0, paid = 0, left = 0, late = 0;
        void add(const kp::Table& t) {
            ++count;
            total += qint64(t.n(QStringLiteral("toplam")));
            paid += qint64(t.n(QStringLiteral("odenen")));
            left += qint64(t.n(QStringLiteral("kalan")));
            late += qint64(t.n(QStringLiteral("GECIKEN")));
        }
    };
    struct Key {
        QString okul, sinif;
        // Sorts by branch, then class, in the order of trCompare. Texts it calls equal fall into
        // one group, which keeps the spelling met first.
        bool operator<(const Key& o) const {
            if (const int c = kp::trCompare(okul, o.okul); c != 0) return c < 0;
            return kp::trCompare(sinif, o.sinif) < 0;
        }
    };
    Sums all;
    std::map<Key, Sums> branches, classes;
    for (ogrenciler.goTop(); !ogrenciler.eof(); ogrenciler.skip()) {
        const kp::Table& t = ogrenciler;
        // A student whose three amounts add up to 0 is left out altogether, also from the head
        // count in adet.
        if (t.n(QStringLiteral("toplam")) + t.n(QStringLiteral("odenen")) + t.n(QStringLiteral("kalan")) == 0) continue;
        const QString okul = t.s(QStringLiteral("okul"));
        all.add(t);
        branches[{okul, {}}].add(t);
        classes[{okul, t.s(QStringLiteral("sinif"))}].add(t);
    }
    ogrenciler.goTop();
    TablePtr out = kp::Table::cursor(catalogue::parseFields(
        QStringLiteral("sube C4; sinif C10; adet N5; toplam N10; odenen N10; kalan N10; geciken N10; islemtur N1")));
    auto put = [&](const QString& sube, const QString& sinif, const Sums& s, int kind) {
        return out->append({{QStringLiteral("SUBE"), Value(sube)}, {QStringLiteral("SINIF"), Value(sinif.left(10))},
                            {QStringLiteral("ADET"), Value(s.count)}, {QStringLiteral("toplam"), Value(double(s.total))},
                            {QStringLiteral("odenen"), Value(double(s.paid))}, {QStringLiteral("kalan"), Value(double(s.left))},
                            {QStringLiteral("GECIKEN"), Value(double(s.late))}, {QStringLiteral("islemtur"), Value(kind)}});
    };
    const QString every = q("Tümü");
    // Written even when no student was counted, so the result has at least this row.
    if (kp::Status s = put(every, every, all, 0); !s) return s;
    for (const auto& [k, s] : branches)
        if (kp::Status st = put(k.okul, every, s, 1); !st) return st;
    for (const auto& [k, s] : classes)
        if (kp::Status st = put(k.okul, k.sinif, s, 2); !st) return st;
    out->goTop();
    return out;
}

ReportGroup ReportGroup::fromSummaryRow(const kp::Table& t) {
    // Past the last row there is nothing to read, and the group keeps its default values.
    if (t.eof()) return {};
    ReportGroup g;
    g.kind = int(t.n(QStringLiteral("islemtur")));
    g.okul = t.c(QStringLiteral("SUBE"));
    g.sinif = kp::padRight(t.c(QStringLiteral("SINIF")), 10);
    return g;
}

// Kind 0 accepts all rows, kind 1 compares the branch only, and other kinds compare the class too.
// The branch test is a prefix test on trimmed text, so an empty branch in the group fits any.
bool ReportGroup::matches(const QString& okul, const QString& sinif) const {
    if (kind == 0) return true;
    if (!kp::trim(okul).startsWith(kp::trim(this->okul))) return false;
    // The padding turns the prefix test into a comparison of the first ten characters, the length
    // to which summary cuts a class. Class "1" with its trailing blanks doesn't match "10-A",
    // which a bare prefix test would accept.
    return kind == 1 || kp::padRight(sinif, 12).startsWith(kp::padRight(this->sinif, 10));
}

// Lists slots, not students: someone with three open slots in the range gets three rows, each
// repeating the contact fields. smsbilgi is part of the layout but gets no value here.
kp::Result<TablePtr> dueSlots(kp::Table& ogrenciler, const ReportGroup& group, const QDate& from, const QDate& to) {
    TablePtr out = kp::Table::cursor(catalogue::parseFields(QStringLiteral(
        "secim N1; ogrenci C25; vadetar D; taksit C9; kalan N5; odemetur C10; veliadi C25; evtel C15;"
        " ogrcep C15; velicep C15; no C10; smsbilgi C20; okul C3; sinif C10")));
    for (ogrenciler.goTop(); !ogrenciler.eof(); ogrenciler.skip()) {
        const kp::Table& t = ogrenciler;
        if (!group.matches(t.c(QStringLiteral("okul")), t.c(QStringLiteral("sinif")))) continue;
        const Slots sl = readSlots(t);
        // The slot index gives the label: 0 becomes "Peşinat" and 3 becomes "3.taksit".
        for (int k = 0; k < kSlots; ++k) {
            const Slot& s = sl[size_t(k)];
            // Settled slots drop out, and so do those with a negative remainder.
            if (s.remaining() <= 0 || !inRange(s.due, from, to)) continue;
            if (kp::Status st = out->append(
                    {{QStringLiteral("secim"), Value(0)}, {QStringLiteral("ogrenci"), Value(t.c(QStringLiteral("ogrenci")))},
                     {QStringLiteral("vadeTAR"), Value(s.due)},
                     {QStringLiteral("taksit"), Value(k == 0 ? q("Peşinat") : QString::number(k) + QStringLiteral(".taksit"))},
                     {QStringLiteral("KALAN"), Value(s.remaining())}, {QStringLiteral("odemetur"), Value(s.debtType)},
                     {QStringLiteral("veliadi"), Value(t.c(QStringLiteral("veliadi")))},
                     {QStringLiteral("EVTEL"), Value(t.c(QStringLiteral("evtel")))},
                     {QStringLiteral("OGRCEP"), Value(t.c(QStringLiteral("ogrcep")))},
                     {QStringLiteral("VELICEP"), Value(t.c(QStringLiteral("velicep")))},
                     {QStringLiteral("no"), Value(t.c(QStringLiteral("no")))},
                     {QStringLiteral("okul"), Value(t.c(QStringLiteral("okul")))},
                     {QStringLiteral("sinif"), Value(t.c(QStringLiteral("sinif")).left(10))}});
                !st)
                return st;
        }
    }
    ogrenciler.goTop();
    out->goTop();
    return out;
}

bool paymentTypeMatches(const QString& chosen, const QString& stored) {
    const QString a = kp::trUpper(kp::trim(chosen)), b = kp::trUpper(kp::trim(stored));
    // Tested before the empty check below, so that this choice also finds payments without a
    // stored type.
    if (a == q("TÜMÜ")) return true;
    // Over the length of the shorter text, letter case aside ("KREDİ KARTI" finds "Kredi kart"); an
    // empty stored type is of no named kind.
    if (b.isEmpty()) return false;
    // For "KREDİ KARTI" and "Kredi kart" n is 10, and both sides give "KREDİ KART". An empty
    // choice makes n 0 and so matches any stored type that isn't empty.
    const int n = std::min(a.size(), b.size());
    return a.left(n) == b.left(n);
}

// A payment has to pass all tests: amount, date range, group, type and bank. Only an amount of
// zero is refused, so negative ones are listed.
kp::Result<TablePtr> paymentsList(kp::Table& odemeler, const PaymentFilter& f) {
    TablePtr out = kp::Table::cursor(withFields({}, odemeler, catalogue::parseFields(QStringLiteral("odenen N8.2"))));
    const QString bank = kp::trim(f.bank);
    for (odemeler.goTop(); !odemeler.eof(); odemeler.skip()) {
        const kp::Table& t = odemeler;
        const kp::Decimal m = t.dec(QStringLiteral("miktar"));
        if (m.isZero() || !inRange(t.d(QStringLiteral("odemetar")), f.from, f.to)) continue;
        if (!f.group.matches(t.c(QStringLiteral("okul")), t.c(QStringLiteral("sinif")))) continue;
        if (!paymentTypeMatches(f.type, t.c(QStringLiteral("odemetur")))) continue;
        // The bank is looked for at the start of aciklama2, with letter case counting; an empty
        // bank switches the test off.
        if (!bank.isEmpty() && !kp::trim(t.c(QStringLiteral("aciklama2"))).startsWith(bank)) continue;
        std::vector<std::pair<QString, Value>> v = kp::query::rowValues(t);
        // Repeats miktar under the name ODENEN, which gives this list a field for sorting by the
        // amount paid.
        v.push_back({QStringLiteral("ODENEN"), Value(m.toDouble())});
        if (kp::Status s = out->append(v); !s) return s;
    }
    odemeler.goTop();
    out->goTop();
    return out;
}

kp::Result<TablePtr> debtList(kp::Table& ogrenciler, const ReportGroup& group) {
    // tc and adr1 to adr3 are put in front of the copied fields, but the empty lead below leaves
    // them without values.
    TablePtr out = kp::Table::cursor(
        withFields(catalogue::parseFields(QStringLiteral("tc C11; adr1 C45; adr2 C45; adr3 C45")), ogrenciler));
    if (kp::Status s = copyRows(ogrenciler, *out,
                                [&](const kp::Table& t) {
                                    return group.matches(t.c(QStringLiteral("okul")), t.c(QStringLiteral("sinif")));
                                },
                                [](const kp::Table&) { return std::vector<std::pair<QString, Value>>{}; });
        !s)
        return s;
    return out;
}

kp::Result<TablePtr> detailedDebtList(kp::Table& ogrenciler, const ReportGroup& group, kp::Table& reg) {
    // Each pair names the field in the result first and the register field it is filled from
    // second.
    static const std::array<std::pair<const char*, const char*>, 12> lead{{
        {"tc_ogrenci", "ogkimno"}, {"tc_veli", "velitc"}, {"tel1o", "ogrtel1"}, {"tel2o", "ogrtel2"},
        {"tel1v", "velitel1"}, {"tel2v", "velitel2"}, {"adr1_o", "ogradr1"}, {"adr2_o", "ogradr2"},
        {"adr3_o", "ogradr3"}, {"adr1_v", "veliadr1"}, {"adr2_v", "veliadr2"}, {"adr3_v", "veliadr3"},
    }};
    // Maps each trimmed name to its register record, so that the register is walked once and not
    // again per student. Of several records with one name the first counts.
    QHash<QString, int> rows;
    for (reg.goTop(); !reg.eof(); reg.skip()) {
        const QString n = kp::trim(reg.c(QStringLiteral("adisoyadi")));
        if (!rows.contains(n)) rows.insert(n, reg.recno());
    }
    TablePtr out = kp::Table::cursor(withFields(
        catalogue::parseFields(QStringLiteral("tc_ogrenci C11; tc_veli C11; tel1o C15; tel2o C15; tel1v C15; tel2v C15;"
                                   " adr1_o C45; adr2_o C45; adr3_o C45; adr1_v C45; adr2_v C45; adr3_v C45")),
        ogrenciler));
    kp::Status st = copyRows(
        ogrenciler, *out,
        [&](const kp::Table& t) { return group.matches(t.c(QStringLiteral("okul")), t.c(QStringLiteral("sinif"))); },
        [&](const kp::Table& t) {
            std::vector<std::pair<QString, Value>> v;
            const auto it = rows.constFind(name(t));
            // A student without a register record is still listed, only without the leading
            // fields. go() moves the register while ogrenciler is being walked, so the two must be
            // different tables.
            if (it == rows.constEnd() || !reg.go(*it)) return v;
            // Fields that the register lacks are passed over, so their target stays without a
            // value.
            for (const auto& [to, from] : lead)
                if (reg.fieldIndex(QString::fromLatin1(from)) >= 0)
                    v.push_back({QString::fromLatin1(to), Value(reg.c(QString::fromLatin1(from)))});
            return v;
        });
    if (!st) return st;
    return out;
}

kp::Result<TablePtr> feeList(kp::Table& accounts, const FeeChoice& choice) {
    TablePtr out = kp::Table::cursor(catalogue::parseFields(QStringLiteral(
        "no C10; sinif C12; okul C3; ogrenci C25; toplam N5; odenen N5; kalan N6; egitim N6; yemek N6;"
        " servis N6; diger N6; secim N1")));
    // `t` below refers to the sorted table held by byName, so byName has to stay in scope for the
    // whole loop.
    auto byName = kp::query::orderBy(accounts, [](const kp::Table& t) { return name(t); });
    if (!byName) return byName.status();
    kp::Table& t = *byName.value();
    for (t.goTop(); !t.eof(); t.skip()) {
        // The fee amounts are decoded from the text in veli_id and carino; they have no fields of
        // their own in accounts.
        const Fees f = decodeFees(t.c(QStringLiteral("veli_id")), t.c(QStringLiteral("carino")));
        // One chosen fee that isn't zero is enough. With meal and bus chosen, a student with
        // education 900, meal 0 and bus 50 is listed because of the bus, and the row still shows
        // the 900. With nothing chosen the list is empty.
        if (!((choice.education && f.education) || (choice.meal && f.meal) || (choice.bus && f.bus) ||
              (choice.other && f.other)))
            continue;
        if (kp::Status s = out->append(
                {{QStringLiteral("no"), Value(t.c(QStringLiteral("no")))}, {QStringLiteral("sinif"), Value(t.c(QStringLiteral("sinif")))},
                 {QStringLiteral("okul"), Value(t.c(QStringLiteral("okul")))}, {QStringLiteral("ogrenci"), Value(t.c(QStringLiteral("ogrenci")))},
                 {QStringLiteral("toplam"), Value(t.n(QStringLiteral("toplam")))}, {QStringLiteral("odenen"), Value(t.n(QStringLiteral("odenen")))},
                 {QStringLiteral("kalan"), Value(t.n(QStringLiteral("kalan")))}, {QStringLiteral("egitim"), Value(f.education)},
                 {QStringLiteral("yemek"), Value(f.meal)}, {QStringLiteral("SERVis"), Value(f.bus)},
                 {QStringLiteral("diger"), Value(f.other)}, {QStringLiteral("secim"), Value(0)}});
            !s)
            return s;
    }
    out->goTop();
    return out;
}

}  // namespace kc::accounting
