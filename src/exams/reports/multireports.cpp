/*
 * Turns a picked set of students and the merged exam table into report data. Rows move from a pool
 * to a chosen list by being marked deleted in the pool, and vokyer, the pool record number carried
 * along, leads back to them. buildChosenRows then copies the chosen students' merged rows into the
 * workspace table kChosen; the averages, the chart rows and the export read that table, so it has
 * to be built before them. Chart rows go on to prepareCharts, which fills a static store of texts
 * that the expression function tumgrafik looks up by student name.
 */
#include "exams/reports/multireports.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/context.h"
#include "exams/reading/examtables.h"
#include "exams/reports/multiexam.h"
#include "platform/chart.h"
#include "platform/expr/expr.h"
#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::multiexam {
namespace {

using kp::Value;

QString u8(const char* s) { return QString::fromUtf8(s); }
QString n(int i) { return QString::number(i); }

// The width passed for a date or logical column is ignored: 'D' is stored as 8 and 'L' as 1, so
// callers may leave it out.
void add(kp::Schema& s, const QString& name, char type, int width = 0, int dec = 0) {
    s.push_back({name, type, type == 'D' ? 8 : type == 'L' ? 1 : width, dec});
}

// Also returned when kChosen is not open, so a report asked for before buildChosenRows ends with
// this same message.
kp::Status notMerged() { return kp::Status::error(u8("Birleştirilmiş sınav tablosu açık değil.")); }

// Field indexes of `to` taken by name from `from` (-1 where `from` lacks the field).
std::vector<int> fieldMap(const kp::Table& to, const kp::Table& from) {
    std::vector<int> m;
    for (const kp::FieldDef& f : to.fields()) m.push_back(from.fieldIndex(f.name));
    return m;
}

// Cuts a number to its two decimals the way a stored N(6,2) holds it.
double two(double v) { return kp::roundHalfAway(v, 2); }

}  // namespace

// The order of the calls is the column order of the table. The test, score and rank columns depend
// on the three counts, so a table fits the context values it was made with.
kp::Schema chosenSchema(int maxtest, int maxders, int maxpuan) {
    kp::Schema s;
    add(s, u8("tarih"), 'D');
    add(s, u8("sinavadi"), 'C', 15);
    add(s, u8("okul"), 'C', 5);
    add(s, u8("sinif"), 'C', 10);
    add(s, u8("ogno"), 'C', 10);
    add(s, u8("isim"), 'C', 25);
    add(s, u8("ca"), 'C', 1);
    addTestColumns(s, maxtest, maxders, maxpuan);
    add(s, u8("kat_5"), 'N', 5);
    add(s, u8("kat_3"), 'N', 5);
    addRankColumns(s, maxpuan);
    addStudentColumns(s, 60);
    return s;
}

// ---------------------------------------------------------------- pool and chosen list

kp::TablePtr emptyChosenList() {
    // vokyer is four digits wide, the same width that takeRow gives its seek text; the two must
    // change together.
    kp::Schema s{{u8("no"), 'C', 10, 0},     {u8("adisoyadi"), 'C', 25, 0}, {u8("okul"), 'C', 3, 0},
                 {u8("sinif"), 'C', 12, 0},  {u8("bolum"), 'C', 3, 0},      {u8("resimyer"), 'C', 20, 0},
                 {u8("kolej"), 'C', 18, 0},  {u8("tutac"), 'C', 15, 0},     {u8("vokyer"), 'N', 4, 0}};
    kp::TablePtr t = kp::Table::cursor(s);
    // The type-ahead seeks names; the list itself stands in the pool's order.
    t->addTag({u8("adisoyadi"), u8("adisoyadi")});
    // takeRow seeks on this tag to learn whether a pool row has been chosen already.
    t->addTag({u8("vokyer"), u8("vokyer")});
    return t;
}

// A prefix test, so the entry "11-A" takes kolej "11-A" and also "11-AB"; the comparison is case
// sensitive.
bool classMatches(const QString& entry, const QString& kolej) {
    const QString e = kp::trim(entry);
    return e.isEmpty() || e == u8("Tüm Liste") || kp::trim(kolej).startsWith(e);
}

namespace {

// Moves the pool's current row: it is copied unless the list has its vokyer, then deleted from the
// pool in both cases. The copy comes first, so a failed append leaves the student visible in the
// pool.
kp::Status takeRow(kp::Table& pool, kp::Table& chosen) {
    const int vokyer = int(std::lround(pool.n(u8("vokyer"))));
    // The seek needs the vokyer order; the caller's order is put back right after it, before any
    // append.
    const QString order = chosen.order();
    chosen.setOrder(u8("vokyer"));
    const bool there = chosen.seek(kp::str(vokyer, 4), true);
    chosen.setOrder(order);
    if (!there) {
        std::vector<std::pair<QString, Value>> v;
        for (const char* f : {"no", "adisoyadi", "okul", "sinif", "vokyer", "kolej", "tutac", "resimyer"})
            v.emplace_back(QString::fromLatin1(f), pool.value(QString::fromLatin1(f)));
        if (kp::Status s = chosen.append(v); !s) return s;
    }
    return pool.deleteRecord();
}

// Undoes the deletion done by takeRow. A deleted row is reached with deleted rows switched on, and
// the switch ends up off whatever it was before. A number the pool cannot go to changes nothing.
// This rests on vokyer being the row's record number in the pool.
void showPoolRow(kp::Table& pool, int vokyer) {
    pool.setShowDeleted(true);
    if (pool.go(vokyer) && pool.deleted()) pool.recall();
    pool.setShowDeleted(false);
}

}  // namespace

// At the end of the pool or on a row without a name this is a successful no-op.
kp::Status chooseStudent(kp::Table& pool, kp::Table& chosen) {
    if (pool.eof() || kp::trim(pool.c(u8("adisoyadi"))).isEmpty()) return {};
    const int here = pool.recno();
    kp::Status s = takeRow(pool, chosen);
    // Back on the same record: if it was hidden, the cursor steps on to the next student, so
    // repeated calls walk down the pool; if takeRow failed before the deletion, the cursor stays
    // on the student.
    pool.go(here);
    if (pool.deleted()) pool.skip();
    return s;
}

kp::Status dropStudent(kp::Table& pool, kp::Table& chosen) {
    if (chosen.eof() || kp::trim(chosen.c(u8("adisoyadi"))).isEmpty()) return {};
    // Read before the deletion, while the cursor still stands on the row; it is what finds the
    // pool row again afterwards.
    const int vokyer = int(std::lround(chosen.n(u8("vokyer"))));
    if (kp::Status s = chosen.deleteRecord(); !s) return s;
    // The cursor passes to the following student; when the last one was dropped it falls back to
    // the new bottom row.
    chosen.skip();
    if (chosen.eof()) chosen.goBottom();
    showPoolRow(pool, vokyer);
    return {};
}

// Works in two passes: the matching record numbers are gathered first and moved afterwards, so the
// deletions do not interfere with the search. Students are appended in record order, whatever
// order the pool is shown in. A failed move returns at once, with the rows before it already
// moved.
kp::Status chooseAll(kp::Table& pool, kp::Table& chosen, const QString& entry) {
    std::vector<int> rows;
    for (int r = 1; r <= pool.reccount(); ++r) {
        // Deleted pool rows are those chosen earlier, so pressing this twice adds nobody a second
        // time.
        if (!pool.go(r) || pool.deleted()) continue;
        if (classMatches(entry, pool.c(u8("kolej")))) rows.push_back(r);
    }
    for (int r : rows) {
        pool.go(r);
        if (kp::Status s = takeRow(pool, chosen); !s) return s;
    }
    pool.goTop();
    chosen.goTop();
    return {};
}

kp::Status clearChosen(kp::Table& pool, kp::Table& chosen) {
    // Returns to the top after each deletion instead of skipping; the loop ends because deleted
    // rows drop out of view. A failed deletion leaves the function, which also keeps the loop from
    // repeating on the same row, and the pool is then left as it was.
    for (chosen.goTop(); !chosen.eof(); chosen.goTop())
        if (kp::Status s = chosen.deleteRecord(); !s) return s;
    showWholePool(pool);
    return {};
}

void showWholePool(kp::Table& pool) {
    pool.setShowDeleted(true);
    // Walks by record number, so the result does not depend on the pool's current order. It
    // recalls deleted rows for whatever reason they were deleted, not just those in a chosen list.
    for (int r = 1; r <= pool.reccount(); ++r)
        if (pool.go(r) && pool.deleted()) pool.recall();
    pool.setShowDeleted(false);
    pool.goTop();
}

// ---------------------------------------------------------------- tumsinav_o

kp::Status buildChosenRows(kp::Table& chosen) {
    const Context& c = ctx();
    // The merged table must be open before the scratch table is recreated; otherwise the previous
    // kChosen would be lost for nothing.
    kp::Table* merged = kp::ws().get(kMerged);
    if (!merged) return notMerged();
    auto made = freshScratchTable(kChosen, chosenSchema(c.maxtest, c.maxders, c.maxpuan));
    if (!made) return made.status();
    kp::Table& out = *made.value();
    // The merged rows of each trimmed name, in tumsinav's order, read once.
    QHash<QString, std::vector<int>> byName;
    // With no index order set, the record numbers gathered under a name ascend as the rows stand
    // in the table. The order is not set back afterwards.
    merged->setOrder(QString());
    for (merged->goTop(); !merged->eof(); merged->skip()) byName[kp::trim(merged->c(u8("isim")))].push_back(merged->recno());
    // Field positions are looked up once here, not by name for each copied row.
    const std::vector<int> from = fieldMap(out, *merged);
    const int sinif = out.fieldIndex(u8("sinif"));
    std::vector<std::pair<QString, Value>> values;
    // Record number 0 stands for "at the end"; the caller's place in the list is restored below
    // just when there was one.
    const int here = chosen.eof() ? 0 : chosen.recno();
    for (chosen.goTop(); !chosen.eof(); chosen.skip()) {
        // The name alone links the two tables. A student with three merged rows gives three output
        // rows, one without any gives none, and two chosen students of the same name both receive
        // all rows of that name.
        auto it = byName.constFind(kp::trim(chosen.c(u8("adisoyadi"))));
        if (it == byName.cend()) continue;
        const Value cls(chosen.c(u8("sinif")));
        for (int rec : it.value()) {
            merged->go(rec);
            values.clear();
            for (int i = 0; i < out.fieldCount(); ++i) {
                // The class comes from the chosen list even where the merged row has its own, so a
                // student appears under one class across all exams. Columns the merged table lacks
                // are left out of the values.
                if (i == sinif) values.emplace_back(out.field(i).name, cls);
                else if (from[size_t(i)] >= 0) values.emplace_back(out.field(i).name, kp::query::copyValue(*merged, from[size_t(i)]));
            }
            if (kp::Status s = out.append(values); !s) return s;
        }
    }
    if (here > 0) chosen.go(here);
    merged->goTop();
    out.goTop();
    return {};
}

std::optional<kp::Value> MergedCardEnv::variable(const QString& name) const {
    // Real fields and program variables win; the zeros below are a fallback for names the base
    // class does not know.
    if (auto v = ProgramEnv::variable(name)) return v;
    // Built once. It covers the totals of tests 1 to 10, such as testd30 and testnet3 for test 3,
    // and the scores puan10 to puan80. Sub-test names such as testd32 are not in it and stay
    // unknown.
    static const QStringList zeros = [] {
        QStringList l;
        for (int t = 1; t <= 10; ++t)
            l << u8("ssayi") + n(t) + u'0' << u8("testd") + n(t) + u'0' << u8("testy") + n(t) + u'0' << u8("testnet") + n(t);
        for (int p = 1; p <= 8; ++p) l << u8("puan") + n(p) + u'0';
        return l;
    }();
    if (zeros.contains(name, Qt::CaseInsensitive)) return kp::Value(0.0);
    return std::nullopt;
}

// ---------------------------------------------------------------- averages

QStringList orderingList(const AverageChoice& ch) {
    // The position of an entry is its meaning: entry k + 1 stands for column ort_k of
    // buildAverages, so both functions must go through tests, sub-tests and scores in the same
    // order and under the same r_ssdbf condition. With four tests and the scores chosen, entries 2
    // to 5 are the nets and entry 6, the first score, is ort_5. The limit of 30 shortens this list
    // but not the columns.
    const Context& c = ctx();
    QStringList l{u8("İsim sıralı liste")};
    if (ch.tests)
        for (int t = 1; t <= c.maxtest && l.size() < 30; ++t) l << u8("Test net ") + kp::trim(c.r_dersler.value(t, 6));
    if (ch.subtests)
        for (int t = 1; t <= c.maxtest; ++t)
            for (int s = 1; s <= c.maxders && l.size() < 30; ++s)
                if (c.r_ssdbf.value(t, s) > 0) l << u8("Ders net ") + kp::trim(c.r_dersler.value(t, s));
    if (ch.scores)
        for (int p = 1; p <= c.maxpuan && l.size() < 30; ++p) l << kp::trim(c.r_puanlar.value(p));
    return l;
}

QString averagesLayout(int count) { return count > 9 ? u8("tum_ort_oss") : u8("tum_ort_oks"); }

kp::Result<Averages> buildAverages(const AverageChoice& ch, int entry) {
    // Works in three steps: a list of functions that each read one number from a row, the sums of
    // those numbers per student, and a cursor of averages that is then put in the wanted order.
    const Context& c = ctx();
    kp::Table* rows = kp::ws().get(kChosen);
    if (!rows) return notMerged();
    // What each average column averages over a row.
    std::vector<std::function<double(const kp::Table&)>> measures;
    if (ch.tests)
        for (int t = 1; t <= c.maxtest; ++t)
            measures.push_back([t](const kp::Table& r) { return columnNumber(r, u8("testnet") + n(t)); });
    if (ch.subtests)
        for (int t = 1; t <= c.maxtest; ++t)
            for (int s = 1; s <= c.maxders; ++s)
                if (c.r_ssdbf.value(t, s) > 0) {
                    // Captured by value, like t and s, because the function runs after the loop
                    // has ended. With 10 right, 4 wrong and per = 4 it gives 9; per = 0 means
                    // wrong answers cost nothing and also avoids the division. The value is not
                    // rounded before summing.
                    const double per = c._dogyan;
                    measures.push_back([t, s, per](const kp::Table& r) {
                        const double d = columnNumber(r, u8("testd") + n(t) + n(s)), y = columnNumber(r, u8("testy") + n(t) + n(s));
                        return per == 0 ? d : d - y / per;
                    });
                }
    if (ch.scores)
        for (int p = 1; p <= c.maxpuan; ++p)
            measures.push_back([p](const kp::Table& r) { return columnNumber(r, u8("puan") + n(p) + u'0'); });

    kp::Schema s{{u8("isim"), 'C', 25, 0}, {u8("ogno"), 'C', 10, 0}, {u8("sinadet"), 'N', 3, 0},
                 {u8("okul"), 'C', 3, 0},  {u8("sinif"), 'C', 10, 0}};
    for (size_t k = 1; k <= measures.size(); ++k) s.push_back({u8("ort_") + n(int(k)), 'N', 10, 3});
    struct Group {
        QString isim, ogno, sinif;
        int count = 0;
        std::vector<double> sums;
    };
    // The ordered map returns the groups by name, then number, then class in collation order. The
    // \x01 between the parts keeps the end of one from running into the start of the next.
    std::map<QByteArray, Group> groups;
    for (rows->goTop(); !rows->eof(); rows->skip()) {
        const QString isim = rows->c(u8("isim")), ogno = rows->c(u8("ogno")), sinif = rows->c(u8("sinif"));
        Group& g = groups[kp::collationKey(isim) + '\x01' + kp::collationKey(ogno) + '\x01' + kp::collationKey(sinif)];
        // A count of 0 marks a group the lookup has just created. Its sums must get their size
        // here, before the additions below index them.
        if (g.count == 0) g = {isim, ogno, sinif, 0, std::vector<double>(measures.size(), 0.0)};
        ++g.count;
        for (size_t k = 0; k < measures.size(); ++k) g.sums[k] += measures[k](*rows);
    }
    rows->goTop();
    kp::TablePtr t = kp::Table::cursor(s);
    for (const auto& [key, g] : groups) {
        std::vector<std::pair<QString, Value>> v{{u8("isim"), Value(g.isim)}, {u8("ogno"), Value(g.ogno)},
                                                 {u8("sinadet"), Value(g.count)}, {u8("okul"), Value(u8("   "))},
                                                 {u8("sinif"), Value(g.sinif)}};
        // The count is at least 1 for any group in the map. Nets of 12.5 and 14 in two exams give
        // 13.25.
        for (size_t k = 0; k < g.sums.size(); ++k) v.emplace_back(u8("ort_") + n(int(k + 1)), Value(g.sums[k] / g.count));
        if (kp::Status st = t->append(v); !st) return st;
    }
    const QStringList entries = orderingList(ch);
    // The list has at least the name entry, so the upper bound is never below 1, as std::clamp
    // requires.
    entry = std::clamp(entry, 1, int(entries.size()));
    Averages out;
    out.count = int(measures.size());
    // Entry 1 is the order by name; any other entry sorts by the column numbered one less, entry 4
    // by ort_3. A number beyond the last average falls back to the name order.
    if (entry == 1 || entry - 1 > out.count) {
        out.caption = entries.first();
        auto o = kp::query::orderBy(*t, [](const kp::Table& r) { return r.c(u8("isim")); });
        if (!o) return o.status();
        out.table = o.value();
    } else {
        out.caption = entries[entry - 1] + u8(" Sıralı Liste");
        // Highest first by value (a right-aligned text would put negative nets above positive ones).
        const QString f = u8("ort_") + n(entry - 1);
        std::vector<std::pair<double, int>> byValue;
        for (t->goTop(); !t->eof(); t->skip()) byValue.emplace_back(t->n(f), t->recno());
        // Stable, so students with equal averages stay in the name order in which the map
        // delivered them.
        std::stable_sort(byValue.begin(), byValue.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // The rows are copied in sorted order into a second cursor, whose record order is then the
        // list order without any index.
        out.table = kp::Table::cursor(s);
        for (const auto& [value, rec] : byValue) {
            t->go(rec);
            if (kp::Status st = out.table->append(kp::query::rowValues(*t)); !st) return st;
        }
    }
    out.table->goTop();
    return out;
}

// ---------------------------------------------------------------- success charts

QString noChartChoiceText() { return u8("Test veya ders seçimi yapmalısınız"); }

// Slot 6 of r_dersler holds the name of the test itself, and dersno2 carries that same 6; the
// slots below it hold sub-tests.
kp::TablePtr testList() {
    const Context& c = ctx();
    kp::TablePtr t = kp::Table::cursor({{u8("dersadi"), 'C', 15, 0}, {u8("dersno1"), 'N', 2, 0}, {u8("dersno2"), 'N', 1, 0}});
    for (int k = 1; k <= c.maxtest; ++k)
        t->append({{u8("dersadi"), Value(c.r_dersler.value(k, 6))}, {u8("dersno1"), Value(k)}, {u8("dersno2"), Value(6)}});
    t->goTop();
    return t;
}

kp::Result<kp::TablePtr> buildChartRows(bool tests, bool subtests, int onlyTest) {
    const Context& c = ctx();
    kp::Table* rows = kp::ws().get(kChosen);
    if (!rows) return notMerged();
    kp::Schema s{{u8("gsinav"), 'C', 15, 0},   {u8("gdersno"), 'C', 2, 0},  {u8("gtarih"), 'D', 8, 0},
                 {u8("gisim"), 'C', 25, 0},    {u8("gsinif"), 'C', 10, 0},  {u8("gders"), 'C', 15, 0},
                 {u8("gsoru"), 'N', 3, 0},     {u8("gdogru"), 'N', 3, 0},   {u8("gyanlis"), 'N', 3, 0},
                 {u8("gnet"), 'N', 6, 2},      {u8("gbasari"), 'N', 6, 2},  {u8("gbasari2"), 'N', 3, 0},
                 {u8("gogno"), 'C', 8, 0},     {u8("gokul"), 'C', 3, 0},    {u8("gresimyer"), 'C', 55, 0}};
    kp::TablePtr g = kp::Table::cursor(s);
    const double per = c._dogyan;
    // The suffix picks the columns: "30" is test 3 as a whole, "32" its second sub-test.
    auto addRow = [&](const kp::Table& r, const QString& ders, const QString& no, const QString& sfx) -> kp::Status {
        const double soru = columnNumber(r, u8("ssayi") + sfx), dogru = columnNumber(r, u8("testd") + sfx),
                     yanlis = columnNumber(r, u8("testy") + sfx);
        // The net is rounded before the percentage is taken from it. With 40 questions, 30 right,
        // 6 wrong and per = 4, the net is 28.5, gbasari 71.25 and gbasari2, half of that as a
        // whole number, 36. A negative net gives a negative gbasari but a gbasari2 of 0.
        const double net = two(per == 0 ? dogru : dogru - yanlis / per);
        // A row without questions counts as 0 instead of dividing by zero.
        const double basari = soru > 0 ? two(net * 100 / soru) : 0;
        return g->append({{u8("gsinav"), Value(r.c(u8("sinavadi")))},
                          {u8("gdersno"), Value(no)},
                          {u8("gtarih"), Value(r.d(u8("tarih")))},
                          {u8("gisim"), Value(r.c(u8("isim")))},
                          {u8("gsinif"), Value(r.c(u8("sinif")))},
                          {u8("gders"), Value(ders)},
                          {u8("gsoru"), Value(soru)},
                          {u8("gdogru"), Value(dogru)},
                          {u8("gyanlis"), Value(yanlis)},
                          {u8("gnet"), Value(net)},
                          {u8("gbasari"), Value(basari)},
                          {u8("gbasari2"), Value(basari > 0 ? double(std::lround(basari / 2)) : 0.0)},
                          {u8("gogno"), Value(r.c(u8("ogno")).left(8))},
                          {u8("gokul"), Value(r.c(u8("okul")).left(3))},
                          {u8("gresimyer"), Value(r.c(u8("resimyer")))}});
    };
    for (rows->goTop(); !rows->eof(); rows->skip()) {
        for (int t = 1; t <= c.maxtest; ++t) {
            if (onlyTest > 0 && t != onlyTest) continue;
            // A test without questions in this exam is passed over together with its sub-tests.
            if (columnNumber(*rows, u8("ssayi") + n(t) + u'0') <= 0) continue;
            // onlyTest overrules both flags: the test's own row is written even when tests is
            // false, and its sub-tests are left out. Test 1 gets the number " 1" and its first
            // sub-test "11", which keeps the two apart in the sort key and in prepareCharts.
            if (tests || onlyTest > 0)
                if (kp::Status st = addRow(*rows, c.r_dersler.value(t, 6), kp::padLeft(n(t), 2), n(t) + u'0'); !st) return st;
            if (subtests && onlyTest == 0)
                for (int d = 1; d <= c.maxders; ++d)
                    if (columnNumber(*rows, u8("ssayi") + n(t) + n(d)) > 0)
                        if (kp::Status st = addRow(*rows, c.r_dersler.value(t, d), (n(t) + n(d)).left(2), n(t) + n(d)); !st)
                            return st;
        }
    }
    rows->goTop();
    auto ordered = kp::query::orderBy(*g, [](const kp::Table& r) { return r.c(u8("gisim")) + r.c(u8("gdersno")); });
    if (!ordered) return ordered.status();
    ordered.value()->goTop();
    return ordered.value();
}

namespace {
// One store for the whole program, created on first use; prepareCharts writes it and chartText
// reads it.
QHash<QString, QString>& chartTexts() {
    static QHash<QString, QString> texts;
    return texts;
}
}  // namespace

// Must run before a layout calls tumgrafik. Each run replaces the texts of all students, so only
// the latest cursor and direction can be shown.
void prepareCharts(kp::Table& grafik, bool byExam) {
    // Per student: categories and series in the order they first appear (the cursor is by
    // student and test number, each test's exams in merge order). An exam is its name and date
    // and a test its number and name, so that two exams of one name (or a sub-test named as its
    // test) keep a bar each; an exam name that stands for two exams gets its date beside it.
    struct Student {
        QStringList categories, series;  // keys
        QHash<QString, QString> label;    // key -> text shown
        QStringList exams;                // the exam keys
        QHash<QString, double> value;     // series + "\t" + category
    };
    QHash<QString, Student> students;
    // QHash has no dependable order, so the students' first appearance is kept separately.
    QStringList order;
    for (grafik.goTop(); !grafik.eof(); grafik.skip()) {
        const QString who = kp::trim(grafik.c(u8("gisim")));
        if (!students.contains(who)) order << who;
        Student& s = students[who];
        const QString examName = kp::trim(grafik.c(u8("gsinav"))), ders = kp::trim(grafik.c(u8("gders")));
        // The separator \x1f lets the label code below take the ISO date back out of the key.
        const QString exam = examName + u'\x1f' + grafik.d(u8("gtarih")).toString(Qt::ISODate);
        const QString test = grafik.c(u8("gdersno")) + u'\x1f' + ders;
        s.label.insert(exam, examName);
        if (!s.exams.contains(exam)) s.exams << exam;
        s.label.insert(test, ders);
        // byExam merely swaps the two roles; the stored value is the same gbasari.
        const QString category = byExam ? exam : test, series = byExam ? test : exam;
        if (!s.categories.contains(category)) s.categories << category;
        if (!s.series.contains(series)) s.series << series;
        // Should a student have two rows with the same exam and test keys, the later one replaces
        // the earlier.
        s.value[series + u'\t' + category] = grafik.n(u8("gbasari"));
    }
    grafik.goTop();
    chartTexts().clear();
    for (const QString& who : order) {
        const Student& s = students[who];
        // The text of an exam key, with its date when another exam of the student has its name.
        auto text = [&s](const QString& key) {
            const QString name = s.label.value(key);
            if (!s.exams.contains(key)) return name;
            int same = 0;
            for (const QString& k : s.exams) same += s.label.value(k) == name ? 1 : 0;
            if (same < 2) return name;
            return name + u' ' + kp::dmy(QDate::fromString(key.section(u'\x1f', 1), Qt::ISODate));
        };
        kp::chart::Data d;
        for (const QString& c : s.categories) d.categories << text(c);
        for (const QString& series : s.series) {
            kp::chart::Series one{text(series), {}};
            // A test the student lacks in some exam becomes 0.0, so each series has exactly one
            // value per category and the positions match.
            for (const QString& c : s.categories) one.values.push_back(s.value.value(series + u'\t' + c, 0.0));
            d.series.push_back(one);
        }
        chartTexts().insert(who, kp::chart::dataText(d));
    }
}

// Trims the name as prepareCharts did for its keys; a student without chart rows gets an empty
// text.
QString chartText(const QString& gisim) { return chartTexts().value(kp::trim(gisim)); }

void registerMultiExamFunctions() {
    // The text is looked up at evaluation time, so one registration serves later calls of
    // prepareCharts too. Without an argument the result is empty, and arguments after the first
    // are ignored.
    kp::registerFunction(u8("tumgrafik"), [](const std::vector<Value>& a, const kp::ExprEnv&) -> kp::Result<Value> {
        return Value(a.empty() ? QString() : chartText(a[0].toText()));
    });
}

// ---------------------------------------------------------------- internet file

kp::Status writeInternetFile(const QString& path) {
    // Exports kChosen as it stands, so buildChosenRows must have run for the current choice.
    kp::Table* rows = kp::ws().get(kChosen);
    if (!rows) return notMerged();
    return kp::writeDelimited(path, *rows);
}

}  // namespace kc::multiexam
