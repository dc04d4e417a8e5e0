/*
 * Builds the data behind the student printouts and Excel exports: each build function reads an
 * open table and leaves a finished cursor in the workspace, and the two exports also write a
 * sheet. Data takes one common path: withRows swaps the table's filter, a select or a row walk
 * collects the rows, and publish places the result under an alias, "sill" for lists and "sayilar"
 * for counts, and makes it the selected area. Consecutive builds therefore share these two
 * aliases. The attendance functions also depend on the context's _mazeret slots, which
 * applyAttendanceChoice must set before cells are judged.
 */
#include "students/printouts.h"

#include <QMap>
#include <algorithm>

#include "core/context.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/register.h"

namespace kc::students {

using kp::Value;
using kp::query::Pred;

namespace {

// Runs `fn` with the table's own filter replaced by `pred` (all rows when empty) and rows without
// a name left out (the blank row a new table starts with is nobody); the register's filter comes
// back on the register's table afterwards, the others stay unfiltered.
template <class F>
void withRows(kp::Table& t, const Pred& pred, F fn) {
    // The predicate is captured by value because the table holds the filter beyond this statement.
    // A table with no adisoyadi field passes the name test, so homework, which names its student
    // in ogrenci, can go through here too.
    t.setFilter([pred](const kp::Table& r) {
        return (!r.hasField(QStringLiteral("adisoyadi")) || !kp::trim(r.c(QStringLiteral("adisoyadi"))).isEmpty()) &&
               (!pred || pred(r));
    });
    fn(t);
    // The table is recognised by its address under the alias in ogrdosya. No earlier filter is
    // saved: whatever t carried before the call is replaced either by the register's current
    // combined filter or by none.
    kp::Table* inUse = kp::ws().get(ctx().ogrdosya.toLower());
    t.setFilter(inUse == &t ? registerFilter().combined() : Pred{});
}

// A field the table doesn't have reads as empty text, so callers can group, compare or sort on it
// without testing for it first; in the counts such rows fall under the blank value.
QString trimmed(const kp::Table& t, const QString& field) {
    return t.hasField(field) ? kp::trim(t.c(field)) : QString();
}

// The column takes the name `as` when given, otherwise the source name. Keeping a placeholder
// under the same name means the cursor has the same layout for older tables, and sort keys and
// printouts still find the field.
kp::query::Column field(const kp::Table& src, const QString& name, const QString& as = {}) {
    if (src.hasField(name)) return kp::query::col(src, name, as);
    // An older table without the field: the column is there, empty.
    return kp::query::computed({as.isEmpty() ? name : as, 'C', 10, 0}, [](const kp::Table&) { return Value(""); });
}

// The rows of `t` passing `pred` with `columns`, into a cursor.
kp::Result<kp::TablePtr> selectRows(kp::Table& t, const Pred& pred, const std::vector<kp::query::Column>& columns) {
    // The result starts as an error and turns good only when the select inside the lambda
    // succeeds. `pred` goes to the select, not to withRows, so the table's own filter does no more
    // than drop the nameless rows.
    kp::Result<kp::TablePtr> out = kp::Status::error(QStringLiteral("Liste hazırlanamadı."));
    withRows(t, Pred{}, [&](kp::Table& all) { out = kp::query::select(all, pred, columns); });
    return out;
}

// A student number as it sorts: by value when the numbers are digits ("9" before "10").
QString numberKey(const kp::Table& r) { return kp::padLeft(trimmed(r, QStringLiteral("no")), 10); }

// A failed result is passed on before the workspace is touched, so the alias keeps what it held.
// On success the cursor is put at its first row, because a reader of the selected area starts from
// the current row.
kp::Status publish(const QString& alias, const kp::Result<kp::TablePtr>& made) {
    if (!made) return made.status();
    kp::TablePtr cursor = made.value();
    cursor->goTop();
    kp::ws().put(alias, cursor);
    kp::ws().select(alias);
    return {};
}

// The name column's title is a parameter because the lists differ in it: adisoyadi for the name
// list, ADISOYADI for the class chart. The sort keys read "no" from the column made here as "NO",
// so they rely on field names matching regardless of case.
std::vector<kp::query::Column> listColumns(const kp::Table& t, const QString& nameAs) {
    return {field(t, QStringLiteral("no"), QStringLiteral("NO")),
            field(t, QStringLiteral("okul"), QStringLiteral("OKUL")),
            field(t, QStringLiteral("sinif"), QStringLiteral("SINIF")),
            field(t, QStringLiteral("cins"), QStringLiteral("CINS")),
            field(t, QStringLiteral("asinif"), QStringLiteral("ASINIF")),
            field(t, QStringLiteral("adisoyadi"), nameAs)};
}

}  // namespace

// The first predicate is the class choice alone, the second the register's whole combined filter.
// Most lists use the combined one, while exportStudents2 uses only the class choice.
ListFilters registerListFilters() {
    const RegisterFilter& f = registerFilter();
    return {f.classPred, f.combined()};
}

// ---------------------------------------------------------------- certificates

bool buildCertificateRow(kp::Table& t) {
    // Works on the row t stands on, without a filter or a search, so the caller must have
    // positioned the table. At the end of the table or on a nameless row it returns false and
    // leaves "sill" as it was.
    if (t.eof() || trimmed(t, QStringLiteral("adisoyadi")).isEmpty()) return false;
    kp::TablePtr row = kp::Table::cursor(t.fields());
    if (!row->append(kp::query::rowValues(t))) return false;
    return bool(publish(QStringLiteral("sill"), row));
}

// ---------------------------------------------------------------- class lists

kp::Status buildNameList(kp::Table& t, const ListFilters& f) {
    auto rows = selectRows(t, f.bothPred, listColumns(t, QStringLiteral("adisoyadi")));
    if (!rows) return rows.status();
    return publish(QStringLiteral("sill"), kp::query::orderBy(*rows.value(), numberKey));
}

// Same columns as the name list, but rows whose okul is "111" are left out. Sorting is by padded
// student number unless byName asks for the name.
kp::Status buildClassChart(kp::Table& t, const ListFilters& f, bool byName) {
    const Pred both = f.bothPred;
    auto keep = [both](const kp::Table& r) {
        return (!both || both(r)) && trimmed(r, QStringLiteral("okul")) != QStringLiteral("111");
    };
    auto rows = selectRows(t, keep, listColumns(t, QStringLiteral("ADISOYADI")));
    if (!rows) return rows.status();
    kp::query::KeyFn key = numberKey;
    if (byName) key = [](const kp::Table& r) { return r.c(QStringLiteral("adisoyadi")); };
    return publish(QStringLiteral("sill"), kp::query::orderBy(*rows.value(), key));
}

// ---------------------------------------------------------------- counts

QString levelText(int seviye) {
    // Levels outside 1 to 12 share the text "..". Padding to two places makes the text sort by
    // level: 9 gives " 9. sınıflar", which comes before "10. sınıflar". The longer texts are
    // exactly 12 characters, the width of kod in the counts cursor.
    if (seviye < 1 || seviye > 12) return QStringLiteral("..");
    return kp::padLeft(QString::number(seviye), 2) + QStringLiteral(". sınıflar");
}

// Counts students by sex or by registration kind. The output columns are named ERKEK and KIZ in
// both cases; with registration kind they hold YENİ KAYIT and KAYIT YENİLEME. Any other value,
// blank included, goes to bos, so toplam is the sum of the three.
kp::Status buildCounts(kp::Table& t, CountBy by) {
    struct Row {
        QString kriter, kod, okul, sira;
        int e = 0, k = 0, b = 0, total = 0;
    };
    QMap<QString, Row> rows;  // by sira, branch and kod
    const QString colField = by == CountBy::Sex ? QStringLiteral("cins") : QStringLiteral("kayittur");
    const QString first = by == CountBy::Sex ? QStringLiteral("ERKEK") : QStringLiteral("YENİ KAYIT");
    const QString second = by == CountBy::Sex ? QStringLiteral("KIZ") : QStringLiteral("KAYIT YENİLEME");
    auto add = [&](const QString& sira, const QString& kriter, const QString& kod, const QString& okul,
                   const QString& value) {
        // The separator keeps the parts of the key from running together: without it okul "1" with
        // kod "01" and okul "10" with kod "1" would both read "101" and share one row.
        Row& r = rows[sira + u'\x1f' + okul + u'\x1f' + kod];
        r.sira = sira;
        r.kriter = kriter;
        r.kod = kod;
        r.okul = okul;
        if (value == first) ++r.e;
        else if (value == second) ++r.k;
        else ++r.b;
        ++r.total;
    };
    withRows(t, Pred{}, [&](kp::Table& all) {
        // Each student is counted three times, once per grouping. One with okul "101", sinif "9A"
        // and level 9 adds to "101" under sira 4, "9A" under sira 1 and " 9. sınıflar" under sira
        // 3. Totals are thus only meaningful within one sira.
        kp::query::forEachRow(all, [&](kp::Table& s) {
            const QString okul = s.c(QStringLiteral("okul"));
            const QString value = trimmed(s, colField);
            add(QStringLiteral("4"), QStringLiteral("Okul / Şube"), kp::trim(okul), okul, value);
            add(QStringLiteral("1"), QStringLiteral("Sınıflar"), trimmed(s, QStringLiteral("sinif")), okul, value);
            add(QStringLiteral("3"), QStringLiteral("Seviye"), levelText(int(s.n(QStringLiteral("seviye")))), okul,
                value);
        });
    });
    kp::TablePtr out = kp::Table::cursor({{QStringLiteral("kriter"), 'C', 15, 0},
                                          {QStringLiteral("kod"), 'C', 12, 0},
                                          {QStringLiteral("ERKEK"), 'N', 5, 0},
                                          {QStringLiteral("KIZ"), 'N', 5, 0},
                                          {QStringLiteral("bos"), 'N', 5, 0},
                                          {QStringLiteral("toplam"), 'N', 5, 0},
                                          {QStringLiteral("sira"), 'C', 1, 0},
                                          {QStringLiteral("OKUL"), 'C', 3, 0}});
    for (const Row& r : rows)
        if (kp::Status st = out->append({{QStringLiteral("kriter"), Value(r.kriter)},
                                         {QStringLiteral("kod"), Value(r.kod)},
                                         {QStringLiteral("ERKEK"), Value(r.e)},
                                         {QStringLiteral("KIZ"), Value(r.k)},
                                         {QStringLiteral("bos"), Value(r.b)},
                                         {QStringLiteral("toplam"), Value(r.total)},
                                         {QStringLiteral("sira"), Value(r.sira)},
                                         {QStringLiteral("OKUL"), Value(r.okul)}});
            !st)
            return st;
    // The sort key is an expression over the cursor's own field names, so renaming a column above
    // means changing it here. Classes come first (1), then levels (3), then branches (4), each by
    // branch and kod.
    return publish(QStringLiteral("sayilar"), kp::query::orderBy(*out, QStringLiteral("sira + OKUL + kod")));
}

// One cursor holds five blocks one after another: nationality, dormitory block, floor, room and
// scholarship rate. It is published unsorted, so the order of the calls below is the order of the
// blocks.
kp::Status buildNationalityCounts(kp::Table& t) {
    kp::TablePtr out = kp::Table::cursor({{QStringLiteral("kriter"), 'C', 15, 0},
                                          {QStringLiteral("kod"), 'C', 20, 0},
                                          {QStringLiteral("toplam"), 'N', 5, 0}});
    kp::Status st;
    withRows(t, Pred{}, [&](kp::Table& all) {
        // Counts each distinct trimmed text of a field and appends the values in Turkish
        // alphabetical order, which the map's own key order would not give. Blank values get a row
        // of their own. After a failed append `st` stays failed and the later appends are skipped,
        // in the following blocks as well.
        auto texts = [&](const QString& fieldName, const QString& kriter) {
            QMap<QString, int> n;
            QStringList order;
            kp::query::forEachRow(all, [&](kp::Table& s) {
                const QString v = trimmed(s, fieldName);
                if (!n.contains(v)) order << v;
                ++n[v];
            });
            std::stable_sort(order.begin(), order.end(), kp::trLess);
            for (const QString& v : order)
                if (st)
                    st = out->append({{QStringLiteral("kriter"), Value(kriter)},
                                      {QStringLiteral("kod"), Value(v)},
                                      {QStringLiteral("toplam"), Value(n[v])}});
        };
        texts(QStringLiteral("ulke"), QStringLiteral("UYRUK"));
        texts(QStringLiteral("yurtblok"), QStringLiteral("BLOK NO"));
        texts(QStringLiteral("yurtkat"), QStringLiteral("KAT NO"));
        texts(QStringLiteral("yurtoda"), QStringLiteral("ODA NO"));
        // Rates are keyed as numbers so that they come out in numeric order, 5 before 10. Unlike
        // the text blocks, this one is absent altogether when the table has no bursoran.
        QMap<double, int> rates;
        if (all.hasField(QStringLiteral("bursoran")))
            kp::query::forEachRow(all, [&](kp::Table& s) { ++rates[s.n(QStringLiteral("bursoran"))]; });
        for (auto it = rates.cbegin(); it != rates.cend(); ++it)
            if (st)
                st = out->append({{QStringLiteral("kriter"), Value("BURS ORANI")},
                                  {QStringLiteral("kod"), Value(u'%' + kp::str(it.key(), 10))},
                                  {QStringLiteral("toplam"), Value(it.value())}});
    });
    if (!st) return st;
    return publish(QStringLiteral("sayilar"), out);
}

// ---------------------------------------------------------------- documents

kp::Status buildDocumentReport(kp::Table& t, const ListFilters& f, kp::Table& evrak) {
    // Takes at most ten document names, one per evr column, cut to the 15 characters those columns
    // hold. The walk moves evrak's current row, and it is not put back.
    QStringList names;
    for (evrak.goTop(); !evrak.eof() && names.size() < 10; evrak.skip())
        names << kp::trim(evrak.c(QStringLiteral("evrakadi"))).left(15);
    std::vector<kp::query::Column> cols = {field(t, QStringLiteral("no"), QStringLiteral("NO")),
                                           field(t, QStringLiteral("okul"), QStringLiteral("OKUL")),
                                           field(t, QStringLiteral("sinif"), QStringLiteral("SINIF")),
                                           field(t, QStringLiteral("adisoyadi"))};
    for (int n = 1; n <= 10; ++n) {
        const QString name = names.value(n - 1);
        // Character n of the student's evrak field is the flag of document n. With flags
        // "0100000000" and "Diploma" as the second name, evr2 holds "Diploma" and the others stay
        // empty. A flag text that is too short or a name that is missing also gives an empty cell.
        cols.push_back(kp::query::computed({QStringLiteral("evr%1").arg(n), 'C', 15, 0}, [n, name](const kp::Table& r) {
            const QString flags = r.hasField(QStringLiteral("evrak")) ? r.c(QStringLiteral("evrak")) : QString();
            return Value(flags.mid(n - 1, 1) == u'1' ? name : QString());
        }));
    }
    cols.push_back(field(t, QStringLiteral("evrak")));
    auto rows = selectRows(t, f.bothPred, cols);
    if (!rows) return rows.status();
    return publish(QStringLiteral("sill"), kp::query::orderBy(*rows.value(), numberKey));
}

// ---------------------------------------------------------------- attendance

void applyAttendanceChoice(const AttendanceChoice& c) {
    // Slots 1 and 2 admit lessons and sessions: a value of 2 in c.lessons leaves only lessons, 3
    // only sessions, anything else both. Slots 3 to 6 admit the codes D, I, G and H.
    // attendanceCellCounts reads the same numbering, so the two must change together.
    Context& x = ctx();
    x._mazeret(1) = c.lessons == 3 ? 0 : 1;
    x._mazeret(2) = c.lessons == 2 ? 0 : 1;
    x._mazeret(3) = c.absent ? 1 : 0;
    x._mazeret(4) = c.excused ? 1 : 0;
    x._mazeret(5) = c.late ? 1 : 0;
    x._mazeret(6) = c.unprepared ? 1 : 0;
}

QString attendanceWord(QChar code) {
    switch (code.unicode()) {
    case u'D': return QStringLiteral("Devamsız");
    case u'I': return QStringLiteral("İzinli");
    case u'G': return QStringLiteral("Geç");
    case u'H': return QStringLiteral("Hazırlıksız");
    default: return {};
    }
}

// A cell is a code letter followed by a kind, "2" for a lesson and "1" for a session. With
// absences ticked and lessons only, "D2" counts and "D1" does not. When both kinds are admitted
// the second character isn't looked at, so a bare "D" counts; when neither is, nothing does.
bool attendanceCellCounts(const QString& cell) {
    const Context& x = ctx();
    const QChar code = cell.isEmpty() ? QChar(u' ') : cell.at(0);
    const int slot = code == u'D' ? 3 : code == u'I' ? 4 : code == u'G' ? 5 : code == u'H' ? 6 : 0;
    if (slot == 0 || x._mazeret(slot) != 1) return false;
    const bool lessons = x._mazeret(1) == 1, sessions = x._mazeret(2) == 1;
    if (lessons && sessions) return true;
    const QChar kind = cell.size() > 1 ? cell.at(1) : QChar(u' ');
    return lessons ? kind == u'2' : sessions && kind == u'1';
}

// Gives three characters per hour, the code or a dot and then two spaces, so the marks line up
// under twenty fixed columns. D in hour 1 and G in hour 3 start "D  .  G  ". If no cell counts the
// text is empty, not a row of dots.
QString attendanceSummary(const kp::Table& r) {
    QString marks;
    bool any = false;
    for (int h = 1; h <= 20; ++h) {
        const QString cell = r.c(QStringLiteral("dv%1").arg(h));
        const bool counts = attendanceCellCounts(cell);
        any = any || counts;
        marks += (counts ? cell.left(1) : QStringLiteral(".")) + QStringLiteral("  ");
    }
    return any ? marks : QString();
}

kp::Status buildAttendanceReport(kp::Table& devam5, const QString& name) {
    kp::TablePtr out = kp::Table::cursor({{QStringLiteral("derstar"), 'D', 8, 0},
                                          {QStringLiteral("devtur"), 'C', 11, 0},
                                          {QStringLiteral("saat"), 'N', 2, 0},
                                          {QStringLiteral("aciklama"), 'C', 22, 0},
                                          {QStringLiteral("adisoyadi"), 'C', 25, 0},
                                          {QStringLiteral("sinif"), 'C', 10, 0},
                                          {QStringLiteral("no"), 'C', 8, 0}});
    const QString who = kp::trim(name);
    kp::Status st;
    withRows(devam5, Pred{}, [&](kp::Table& all) {
        // Rows are put in date order before they are unrolled, so the output needs no sort of its
        // own. dtos writes the year first, which makes text order the same as date order.
        auto byDate = kp::query::orderBy(all, [](const kp::Table& r) { return kp::dtos(r.d(QStringLiteral("derstar"))); });
        if (!byDate) {
            st = byDate.status();
            return;
        }
        kp::query::forEachRow(*byDate.value(), [&](kp::Table& r) {
            if (kp::trim(r.c(QStringLiteral("adisoyadi"))) != who) return;
            // Every counted hour becomes its own output row: a day with counted cells in hours 2
            // and 5 gives two rows, with saat 2 and 5. Taking cell.at(0) below relies on the check
            // before it, which rejects an empty cell.
            for (int h = 1; h <= 20 && st; ++h) {
                const QString cell = r.c(QStringLiteral("dv%1").arg(h));
                if (!attendanceCellCounts(cell)) continue;
                st = out->append({{QStringLiteral("derstar"), Value(r.d(QStringLiteral("derstar")))},
                                  {QStringLiteral("devtur"), Value(attendanceWord(cell.at(0)))},
                                  {QStringLiteral("saat"), Value(h)},
                                  {QStringLiteral("aciklama"), Value(r.c(QStringLiteral("da%1").arg(h)))},
                                  {QStringLiteral("adisoyadi"), Value(r.c(QStringLiteral("adisoyadi")))},
                                  {QStringLiteral("sinif"), Value(r.c(QStringLiteral("sinif")))},
                                  {QStringLiteral("no"), Value(r.c(QStringLiteral("no")))}});
            }
        });
    });
    if (!st) return st;
    return publish(QStringLiteral("sill"), out);
}

// ---------------------------------------------------------------- homework

kp::Status buildHomeworkPrint(kp::Table& odev5, const QString& name, bool checked, bool unchecked,
                              const QDate& from, const QDate& to) {
    const QString who = kp::trim(name);
    auto keep = [=](const kp::Table& r) {
        if (kp::trim(r.c(QStringLiteral("ogrenci"))) != who) return false;
        const QDate k = r.d(QStringLiteral("kont_tar"));
        // A check date after the year 2000 means checked and no date means unchecked. A valid date
        // in 2000 or earlier is neither, so that row is left out whichever boxes are ticked. With
        // both boxes off the list is empty.
        const bool isChecked = k.isValid() && k.year() > 2000, isUnchecked = !k.isValid();
        if (!((checked && isChecked) || (unchecked && isUnchecked))) return false;
        const QDate d = r.d(QStringLiteral("odevtar"));
        // Both limits are inclusive, and an invalid one leaves that side open. Once either limit
        // is set, homework without a date drops out.
        if (from.isValid() && (!d.isValid() || d < from)) return false;
        return !to.isValid() || (d.isValid() && d <= to);
    };
    std::vector<kp::query::Column> cols;
    for (const char* f : {"odevtar", "ogretmen", "ders", "konu", "soruadet", "kont_tar", "kont_puan", "kont_soru",
                          "kont_acik"})
        cols.push_back(field(odev5, QString::fromLatin1(f)));
    // The student's name is published as adisoyadi, the name the other "sill" lists use for it.
    cols.push_back(field(odev5, QStringLiteral("ogrenci"), QStringLiteral("adisoyadi")));
    cols.push_back(field(odev5, QStringLiteral("sure_gun")));
    auto rows = selectRows(odev5, keep, cols);
    if (!rows) return rows.status();
    return publish(QStringLiteral("sill"),
                   kp::query::orderBy(*rows.value(), [](const kp::Table& r) { return kp::dtos(r.d(QStringLiteral("odevtar"))); },
                                      true));
}

// ---------------------------------------------------------------- exports

kp::Result<QString> exportStudents(kp::Table& t, const ListFilters& f, const QString& fileName) {
    // Every field is exported under its own name except aciklama and ogrpk. The rows are written
    // straight from the filtered table, so no cursor is made and "sill" stays as it was.
    std::vector<kp::SheetColumn> cols;
    for (const kp::FieldDef& d : t.fields()) {
        const QString name = d.name.toLower();  // field names are ASCII
        if (name != QStringLiteral("aciklama") && name != QStringLiteral("ogrpk")) cols.push_back({d.name, name});
    }
    const QString path = kp::xlsxName(fileName);
    kp::Status st;
    withRows(t, f.bothPred, [&](kp::Table& rows) { st = kp::writeTableXlsx(path, rows, cols); });
    if (!st) return st;
    return path;
}

// An invalid date gives 20 spaces, the width of the giristar column. Otherwise the text is the
// first three letters of the month name and the year: with "Eylül" as month 9, a date in September
// 2023 gives "Eyl-2023".
QString entryMonthText(const QDate& kayittar) {
    if (!kayittar.isValid()) return QString(20, u' ');
    return kp::trim(ctx().aylar(kayittar.month())).left(3) + u'-' + QString::number(kayittar.year());
}

kp::Result<QString> exportStudents2(kp::Table& t, const ListFilters& f, const QString& fileName) {
    // The counter is captured by reference and goes up each time the sirano column is computed, so
    // it must outlive the select; `cols` is used only inside this function.
    int sirano = 0;
    auto text = [](const char* name, int width, const QString& from) {
        return kp::query::computed({QString::fromLatin1(name), 'C', width, 0},
                                   [from](const kp::Table& r) { return Value(trimmed(r, from)); });
    };
    std::vector<kp::query::Column> cols = {
        kp::query::computed({QStringLiteral("sirano"), 'N', 5, 0}, [&sirano](const kp::Table&) { return Value(++sirano); }),
        text("adisoyadi", 25, QStringLiteral("adisoyadi")),
        text("babaadi", 20, QStringLiteral("babaadi")),
        text("dogyer", 15, QStringLiteral("dogyer")),
        kp::query::computed({QStringLiteral("dogtar2"), 'C', 10, 0},
                            [](const kp::Table& r) {
                                const QDate d = r.d(QStringLiteral("dogtar"));
                                return Value(d.isValid() ? kp::dmy(d) : QString());
                            }),
        text("nufil", 15, QStringLiteral("nufil")),
        text("nufilce", 15, QStringLiteral("nufilce")),
        text("nufmah", 15, QStringLiteral("nufmah")),
        text("universite", 30, QStringLiteral("gelokul2")),
        text("fakulte", 25, QStringLiteral("hax1")),
        text("bolum", 25, QStringLiteral("hax2")),
        text("sinifi", 8, QStringLiteral("gelokulsin")),
        kp::query::computed({QStringLiteral("giristar"), 'C', 20, 0},
                            [](const kp::Table& r) { return Value(entryMonthText(r.d(QStringLiteral("kayittar")))); }),
    };
    // The running numbers should follow the table's own sequence, so the active order is switched
    // off for the select. It is put back before any error return, which leaves the register's
    // order intact on failure too.
    const QString order = t.order();
    t.setOrder(QString());  // table order
    auto rows = selectRows(t, f.classPred, cols);
    t.setOrder(order);
    // This also catches a failed select, because publish hands back its status; only after it may
    // rows.value() be used below. The cursor stays in "sill" even if writing the sheet then fails.
    if (kp::Status st = publish(QStringLiteral("sill"), rows); !st) return st;
    std::vector<kp::SheetColumn> sheetCols;
    for (const kp::FieldDef& d : rows.value()->fields()) sheetCols.push_back({d.name, d.name.toLower()});
    const QString path = kp::xlsxName(fileName);
    if (kp::Status st = kp::writeTableXlsx(path, *rows.value(), sheetCols); !st) return st;
    return path;
}

}  // namespace kc::students
