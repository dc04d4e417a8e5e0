/*
 * Prepares student invoice data: monthly tables, state-support rows, and lists for printing and
 * reports. For a month, support amounts are first written to the accounts, openMonth then opens or
 * creates the table and fillMonth brings its rows up to date, and computeVat derives the tax
 * columns from the stored shares and count. Support invoices take a separate path, from
 * refreshSupportRows to supportPrintRows. Records are matched by student name throughout, and the
 * functions move the record pointers of the tables passed in, which is why several restore them on
 * leaving.
 */
#include "accounting/studentinvoices.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "accounting/money.h"
#include "accounting/records.h"
#include "core/catalogue_entries.h"
#include "core/context.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/table_create.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
kp::Value num(const kp::Decimal& d) { return kp::Value(d.toDouble()); }

// Restores a table's record pointer when it goes out of scope.
struct KeepPlace {
    kp::Table& t;
    int recno;
    explicit KeepPlace(kp::Table& table) : t(table), recno(table.recno()) {}
    ~KeepPlace() {
        // The remembered record may no longer be reachable, in which case the table goes to its
        // first row.
        if (!t.go(recno)) t.goTop();
    }
};

// The visible rows of `t` by trimmed text of `field` (the first row of a name wins).
QHash<QString, int> rowsByName(kp::Table& t, const QString& field) {
    QHash<QString, int> out;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        const QString key = kp::rtrim(r.c(field));
        // Later rows with the same name are left out of the map, so updates made through it reach
        // only the first one.
        if (!out.contains(key)) out.insert(key, r.recno());
    });
    return out;
}

QString yearFolder() { return QString::number(ctx().ak_yil); }

}  // namespace

// ---- monthly invoices ----

const QStringList& invoiceMonths() {
    static const QStringList m = {u8("EYLÜL"), u8("EKİM"),  u8("KASIM"), u8("ARALIK"), u8("OCAK"),
                                  u8("ŞUBAT"), u8("MART"), u8("NİSAN"), u8("MAYIS")};
    return m;
}

// The monthly shares keep four decimals so that a ninth of a yearly fee loses little; the computed
// invoice columns keep two.
kp::Schema monthSchema() {
    return catalogue::parseFields(QStringLiteral(
        "secim N1; ogrenci C25; sinif C12; egitim N9.4; yemek N9.4; kiyafet N9.4; adet N1; veli C25; velitc C11;"
        "adres1 C90; adres2 C40; egitimk N8.2; yemekk N8.2; kiyafetk N8.2; toplam8 N8.2; kdv8 N8.2; toplam9 N8.2"));
}

QString monthTablePath(int month) {
    // The path is relative and starts with the year folder: year 2016 and month 3 give
    // 2016/fat/f3.dbf.
    return kp::existingCase(yearFolder() + QStringLiteral("/fat/f%1.dbf").arg(month));
}

QString monthAlias(int month) { return QStringLiteral("f%1").arg(month); }

// Returned as text because it is stored in the account's yakinlik field, which fillMonth later
// parses back into a number. Levels above 12 give "0", which leaves the education fee undivided by
// any support.
QString supportAmountText(int level) {
    if (level < 1) return QStringLiteral("2680");
    if (level <= 4) return QStringLiteral("3220");
    if (level <= 12) return QStringLiteral("3750");
    return QStringLiteral("0");
}

// Works in two passes: every visible account is set to "0", then the amount for the level is
// written to accounts whose name matches a shown register row. Without the first pass, a student
// who no longer qualifies would keep an old amount. It finishes by making sure the invoice folder
// exists.
kp::Status writeSupportAmounts(kp::Table& reg, kp::Table& accounts) {
    KeepPlace keepAccount(accounts);
    // A Status tests true while there is no error, so "if (failed)" here means that all went well
    // so far. The row callbacks use it to do nothing more after the first error, and that error is
    // what gets returned.
    kp::Status failed;
    kp::query::forEachRow(accounts, [&](kp::Table& a) {
        if (failed) failed = a.replace(QStringLiteral("yakinlik"), kp::Value(QStringLiteral("0")));
    });
    if (!failed) return failed;
    // Built before the register is walked, so each student is found by a lookup and not by a new
    // search through the accounts.
    const QHash<QString, int> byName = [&] {
        QHash<QString, int> out;
        kp::query::forEachRow(accounts, [&](kp::Table& a) {
            const QString key = kp::trim(a.c(QStringLiteral("ogrenci")));
            if (!out.contains(key)) out.insert(key, a.recno());
        });
        return out;
    }();
    kp::query::forEachRow(reg, [&](kp::Table& s) {
        // Only register rows with goster equal to 1 receive an amount.
        if (!failed || int(s.n(QStringLiteral("goster"))) != 1) return;
        const auto it = byName.constFind(kp::trim(s.c(QStringLiteral("adisoyadi"))));
        if (it == byName.constEnd()) return;
        accounts.go(*it);
        failed = accounts.replace(QStringLiteral("yakinlik"),
                                  kp::Value(supportAmountText(int(s.n(QStringLiteral("seviye"))))));
    });
    if (!failed) return failed;
    const QString fat = kp::existingCase(yearFolder()) + QStringLiteral("/fat");
    // mkpath also succeeds when the folder is already there, so repeated runs are fine.
    if (!QDir().mkpath(kp::existingCase(fat)))
        return kp::Status::error(u8("Fatura klasörü oluşturulamadı: %1").arg(fat));
    return {};
}

// Spreads the yearly fees over nine months, taking the support off education only. Education 45000
// with support 2680 gives 42320 / 9 = 4702.2222 a month, and meals of 9000 give 1000. A negative
// education fee returns default shares, so the meal share is dropped too.
MonthShares monthShares(int education, int meal, const kp::Decimal& support) {
    if (education < 0) return {};
    const kp::Decimal e = kp::Decimal::fromInt(education);
    const kp::Decimal base = support > kp::Decimal() ? e - support : e;
    return {ratio(base, 1, 9, 4), ratio(kp::Decimal::fromInt(meal), 1, 9, 4)};
}

// Takes 8% tax out of gross prices. For a count of 2, egitim 1080, yemek 108 and kiyafet 54, the
// net amounts are 2000, 200 and 50; toplam8 is 2250, kdv8 180 and toplam9 2430. Note that kiyafet
// is not multiplied by the count.
VatSplit vatSplit(int count, const kp::Decimal& egitim, const kp::Decimal& yemek, const kp::Decimal& kiyafet) {
    VatSplit v;
    // The invoice prints quantity, unit price and amount: the unit price is rounded (once) to the
    // kuruş and the amount is quantity × that price, so that the printed line multiplies out.
    v.egitimk = ratio(egitim, 100, 108) * count;
    v.yemekk = ratio(yemek, 100, 108) * count;
    v.kiyafetk = ratio(kiyafet, 100, 108);
    v.toplam8 = v.egitimk + v.yemekk + v.kiyafetk;
    // Tax is taken once on the net sum and not line by line, so toplam9 is exactly toplam8 plus
    // the tax shown.
    v.kdv8 = ratio(v.toplam8, 8, 100);
    v.toplam9 = v.toplam8 + v.kdv8;
    return v;
}

// Returns the month's table, placed on its first row. A table already open under the alias is
// reused, and a missing one is created with its folder and tag. Rows are refreshed on every call,
// so fee or address changes reach the month the next time it is chosen.
kp::Result<kp::Table*> openMonth(int month, kp::Table& reg, kp::Table& accounts) {
    if (month < 1 || month > kInvoiceMonths) return kp::Status::error(u8("Geçersiz ay: %1").arg(month));
    const QString alias = monthAlias(month);
    kp::Table* t = kp::ws().get(alias);
    if (!t) {
        const QString path = monthTablePath(month);
        if (!kp::Table::exists(path)) {
            if (!QDir().mkpath(QFileInfo(path).path()))
                return kp::Status::error(u8("Fatura klasörü oluşturulamadı: %1").arg(QFileInfo(path).path()));
            kp::Status made = kp::createComplete(path, monthSchema(), [](kp::Table& created) {
                return created.addTag({QStringLiteral("fdx"), QStringLiteral("ogrenci")});
            });
            if (!made) return made;
        }
        // Shared mode lets several PCs have the month open; fillMonth takes the file lock for the
        // part that must not overlap.
        auto used = kp::ws().use(path, alias, kp::OpenMode::Shared);
        if (!used) return used.status();
        t = used.value();
        // A table copied without its tag list gets the tag again.
        if (!t->setOrder(QStringLiteral("fdx")))
            if (kp::Status s = t->addTag({QStringLiteral("fdx"), QStringLiteral("ogrenci")}); !s) return s;
    }
    // Set again for a table that was already open, which may have been left in another order.
    t->setOrder(QStringLiteral("fdx"));
    if (kp::Status s = fillMonth(*t, reg, accounts); !s) return s;
    // fillMonth leaves the pointer on whichever row it touched last.
    t->goTop();
    return t;
}

// Two passes under the file lock: accounts supply the rows and the monthly shares, then the
// register supplies address, class and parent. Rows are never deleted here, and any filter on the
// month table stays off on return, so a caller showing one class has to set it again.
kp::Status fillMonth(kp::Table& m, kp::Table& reg, kp::Table& accounts) {
    // Another PC choosing the same month waits: rows are appended once, each name once.
    if (kp::Status s = m.lockFile(); !s) return s;
    // Releases the lock on every way out, including the early error returns.
    struct Unlock {
        kp::Table& t;
        ~Unlock() { t.unlockFile(); }
    } unlock{m};
    KeepPlace keepAccount(accounts);
    const auto keepFilter = [&] { m.setFilter({}); };
    // Must come before the name map is built: a row hidden by a filter would look missing and be
    // appended a second time.
    keepFilter();  // every row, whatever class the screen shows
    QHash<QString, int> rows = rowsByName(m, QStringLiteral("ogrenci"));
    kp::Status failed;
    const QString order = accounts.order();
    // Accounts are walked without a tag order; the caller's order is put back before any error is
    // returned.
    accounts.setOrder(QString());
    kp::query::forEachRow(accounts, [&](kp::Table& a) {
        // Accounts marked SIL get no new row, and a row they already have keeps its old shares.
        if (!failed || kp::trim(a.c(QStringLiteral("okul"))) == QStringLiteral("SIL")) return;
        const Fees fees = decodeFees(a.c(QStringLiteral("veli_id")), a.c(QStringLiteral("CARINO")));
        const MonthShares sh = monthShares(fees.education, fees.meal,
                                           kp::Decimal::parse(kp::trim(a.c(QStringLiteral("yakinlik")))));
        const QString name = a.s(QStringLiteral("ogrenci"));
        const auto it = rows.constFind(name);
        if (it == rows.constEnd()) {
            // The selection, kiyafet and adet start at zero only on a new row. Existing rows get
            // just egitim and yemek replaced below, so values entered for them survive reopening
            // the month.
            failed = m.append({{QStringLiteral("ogrenci"), kp::Value(name)}, {QStringLiteral("secim"), kp::Value(0)},
                               {QStringLiteral("kiyafet"), kp::Value(0)}, {QStringLiteral("adet"), kp::Value(0)}});
            if (!failed) return;
            // Makes a second account with the same name update this row instead of appending
            // another.
            rows.insert(name, m.recno());
        } else {
            m.go(*it);
        }
        failed = m.replace({{QStringLiteral("egitim"), num(sh.egitim)}, {QStringLiteral("yemek"), num(sh.yemek)}});
    });
    accounts.setOrder(order);
    if (!failed) return failed;
    kp::query::forEachRow(reg, [&](kp::Table& s) {
        if (!failed) return;
        const auto it = rows.constFind(kp::trim(s.c(QStringLiteral("adisoyadi"))));
        // A registered student without a row in the month is passed over; only accounts create
        // rows.
        if (it == rows.constEnd()) return;
        // Any relation that does not begin with "Baba", a blank one included, takes the mother's
        // name and number.
        const bool father = kp::trim(s.c(QStringLiteral("veliyakin"))).startsWith(QStringLiteral("Baba"));
        m.go(*it);
        failed = m.replace({{QStringLiteral("adres1"), s.value(QStringLiteral("ogradr1"))},
                            {QStringLiteral("adres2"), s.value(QStringLiteral("ogradr2"))},
                            {QStringLiteral("sinif"), s.value(QStringLiteral("sinif"))},
                            {QStringLiteral("veli"), s.value(father ? QStringLiteral("babaadi") : QStringLiteral("anneadi"))},
                            {QStringLiteral("velitc"), s.value(father ? QStringLiteral("babatc") : QStringLiteral("annetc"))}});
    });
    return failed;
}

// Recomputes the tax columns of each visible row from its stored adet, egitim, yemek and kiyafet.
// Run it after those change, since nothing else here updates the derived columns.
kp::Status computeVat(kp::Table& m) {
    KeepPlace keep(m);
    kp::Status failed;
    kp::query::forEachRow(m, [&](kp::Table& r) {
        if (!failed) return;
        const VatSplit v = vatSplit(int(r.n(QStringLiteral("adet"))), r.dec(QStringLiteral("egitim")),
                                    r.dec(QStringLiteral("yemek")), r.dec(QStringLiteral("kiyafet")));
        failed = r.replace({{QStringLiteral("egitimk"), num(v.egitimk)}, {QStringLiteral("yemekk"), num(v.yemekk)},
                            {QStringLiteral("kiyafetk"), num(v.kiyafetk)}, {QStringLiteral("toplam8"), num(v.toplam8)},
                            {QStringLiteral("kdv8"), num(v.kdv8)}, {QStringLiteral("toplam9"), num(v.toplam9)}});
    });
    return failed;
}

// Writes the same count to every visible row. The tax columns still reflect the previous count
// until computeVat runs.
kp::Status applyCount(kp::Table& m, int count) {
    KeepPlace keep(m);
    kp::Status failed;
    kp::query::forEachRow(m, [&](kp::Table& r) {
        if (failed) failed = r.replace(QStringLiteral("adet"), kp::Value(count));
    });
    return failed;
}

// ---- state-support invoices ----

SupportInstalments supportInstalments(int level) {
    // The three parts add up to 2500 for levels below 1, 3000 for 1 to 4 and 3500 for 5 to 12.
    // Higher levels return default instalments.
    if (level < 1) return {875, 875, 750};
    if (level <= 4) return {1050, 1050, 900};
    if (level <= 12) return {1225, 1225, 1050};
    return {};
}

// Adds a row for each shown student who lacks one and rewrites the class, level, numbers and
// amounts of the rest. Rows of students no longer shown stay as they are.
kp::Status refreshSupportRows(kp::Table& reg, kp::Table& support) {
    KeepPlace keep(support);
    QHash<QString, int> rows = rowsByName(support, QStringLiteral("adisoyadi"));
    kp::Status failed;
    kp::query::forEachRow(reg, [&](kp::Table& s) {
        if (!failed || int(s.n(QStringLiteral("goster"))) != 1) return;
        const QString name = kp::trim(s.c(QStringLiteral("adisoyadi")));
        const auto it = rows.constFind(name);
        if (it == rows.constEnd()) {
            failed = support.append({{QStringLiteral("adisoyadi"), kp::Value(name)}});
            if (!failed) return;
            // Keeps a name that appears twice in the register on a single support row.
            rows.insert(name, support.recno());
        } else {
            support.go(*it);
        }
        const SupportInstalments a = supportInstalments(int(s.n(QStringLiteral("seviye"))));
        // The three selection marks are cleared on every refresh, so rows must be ticked after
        // this call and not before. The invoice dates are not touched.
        failed = support.replace({{QStringLiteral("ogkimno"), s.value(QStringLiteral("ogkimno"))},
                                  {QStringLiteral("sinif"), s.value(QStringLiteral("sinif"))},
                                  {QStringLiteral("seviye"), s.value(QStringLiteral("seviye"))},
                                  {QStringLiteral("no"), s.value(QStringLiteral("no"))},
                                  {QStringLiteral("mik1"), kp::Value(a.mik1)},
                                  {QStringLiteral("mik2"), kp::Value(a.mik2)},
                                  {QStringLiteral("mik3"), kp::Value(a.mik3)},
                                  {QStringLiteral("toplam"), kp::Value(a.total())},
                                  {QStringLiteral("secim1"), kp::Value(0)},
                                  {QStringLiteral("secim2"), kp::Value(0)},
                                  {QStringLiteral("secim3"), kp::Value(0)}});
    });
    return failed;
}

kp::Decimal supportNet(const kp::Decimal& gross) { return ratio(gross, 100, 108); }
// Taken as the difference so that net and tax always add up to the gross. For 875 the net is
// 810.19 and the tax 64.81; 8% of the rounded net would be 64.82 and miss the total by a kuruş.
kp::Decimal supportVat(const kp::Decimal& gross) { return gross - supportNet(gross); }

// Collects the rows ticked for instalment 1, 2 or 3 into a separate table for printing. It also
// writes the date into the support table itself, so calling it changes stored data.
kp::Result<kp::TablePtr> supportPrintRows(kp::Table& support, int which, const QDate& date, bool twoCopies) {
    if (which < 1 || which > 3) return kp::Status::error(u8("Geçersiz taksit: %1").arg(which));
    const QString tick = QStringLiteral("secim%1").arg(which);
    const QString dateField = QStringLiteral("tarih%1").arg(which);
    KeepPlace keep(support);
    const QString order = support.order();
    support.setOrder(QString());  // stored order
    kp::Status failed;
    kp::query::forEachRow(support, [&](kp::Table& r) {
        // Dates are stamped before the selection below, so the selected rows already carry them.
        if (failed && int(r.n(tick)) == 1) failed = r.replace(dateField, kp::Value(date));
    });
    auto rows = failed ? kp::query::select(support, [&](const kp::Table& r) { return int(r.n(tick)) == 1; })
                       : kp::Result<kp::TablePtr>(failed);
    // Restored before the result is checked, so a failed selection also leaves the caller's order
    // in place.
    support.setOrder(order);
    if (!rows || !twoCopies) return rows;
    kp::TablePtr once = rows.value();
    // Same structure as the selection, filled with each row twice.
    kp::TablePtr twice = kp::Table::cursorLike(*once);
    for (once->goTop(); !once->eof(); once->skip())
        for (int copy = 0; copy < 2; ++copy) {
            if (kp::Status s = twice->append(); !s) return s;
            if (kp::Status s = twice->gatherFrom(*once); !s) return s;
        }
    // Sorting by name keeps the two copies of a student's invoice together. A single-copy result
    // returns earlier, in stored order.
    return kp::query::orderBy(*twice, [](const kp::Table& r) { return r.c(QStringLiteral("adisoyadi")); });
}

// ---- invoice reports ----

kp::Result<kp::TablePtr> invoiceDebtList(kp::Table& accounts, kp::Table& invoices) {
    // Builds one row per visible account, adds up the invoices by student name, then works out
    // what is still to be invoiced. The result is a cursor of its own, so the accounts and
    // invoices are only read.
    kp::TablePtr sill = kp::Table::cursor(catalogue::parseFields(QStringLiteral(
        "no C8; ogrenci C25; okul C3; sinif C10; toplam N5; odenen N5; kalan N6; toplam_fat N7; kalan_fat N7; veliadi C20")));
    QHash<QString, int> rows;  // all 25 characters of the name
    kp::Status failed;
    kp::query::forEachRow(accounts, [&](kp::Table& a) {
        if (!failed) return;
        failed = sill->append({{QStringLiteral("no"), a.value(QStringLiteral("no"))},
                               {QStringLiteral("ogrenci"), a.value(QStringLiteral("ogrenci"))},
                               {QStringLiteral("okul"), a.value(QStringLiteral("okul"))},
                               {QStringLiteral("sinif"), a.value(QStringLiteral("sinif"))},
                               {QStringLiteral("toplam"), a.value(QStringLiteral("toplam"))},
                               {QStringLiteral("odenen"), a.value(QStringLiteral("odenen"))},
                               {QStringLiteral("kalan"), a.value(QStringLiteral("kalan"))},
                               {QStringLiteral("toplam_fat"), kp::Value(0)},
                               {QStringLiteral("veliadi"), a.value(QStringLiteral("veliadi"))}});
        // Read back from the new row and not from the account, so the key has the width of the
        // 25-character column.
        const QString key = sill->c(QStringLiteral("ogrenci"));
        // When two accounts share a name, the first one receives all invoices of that name.
        if (failed && !rows.contains(key)) rows.insert(key, sill->recno());
    });
    if (!failed) return failed;
    kp::query::forEachRow(invoices, [&](kp::Table& f) {
        if (!failed) return;
        // Padded and cut to 25 characters to match the keys above; an invoice whose name has no
        // account is left out.
        const auto it = rows.constFind(kp::padRight(f.c(QStringLiteral("ogrenci")), 25).left(25));
        if (it == rows.constEnd()) return;
        sill->go(*it);
        // toplam_fat holds whole numbers, so the running sum is rounded after each invoice: two
        // invoices of 100.40 give 100, then 200.
        const kp::Decimal sum = (sill->dec(QStringLiteral("toplam_fat")) + f.dec(QStringLiteral("toplam"))).rounded(0);
        failed = sill->replace(QStringLiteral("toplam_fat"), sum);
    });
    // Done after all invoices are summed. The result is the plan total less the invoiced total,
    // and is negative when more was invoiced than planned.
    for (sill->goTop(); failed && !sill->eof(); sill->skip())
        failed = sill->replace(QStringLiteral("kalan_fat"),
                               sill->dec(QStringLiteral("toplam")) - sill->dec(QStringLiteral("toplam_fat")));
    if (!failed) return failed;
    if (kp::Status s = sill->addTag({QStringLiteral("sillx"), QStringLiteral("ogrenci")}); !s) return s;
    // The loop above ended past the last row, so the list is put back on its first.
    sill->goTop();
    return sill;
}

kp::Result<kp::TablePtr> branchInvoices(kp::Table& invoices, const QString& branch) {
    const QString code = kp::trim(branch);
    // Both sides are trimmed and must then be equal, so an empty branch selects the invoices whose
    // f_okul is blank.
    return kp::query::select(invoices, [&](const kp::Table& f) { return kp::trim(f.c(QStringLiteral("f_okul"))) == code; });
}

}  // namespace kc::accounting
