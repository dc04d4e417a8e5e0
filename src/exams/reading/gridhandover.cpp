/*
 * Prepares the cursors that reports read, from the results table and the student pool. The sinav1
 * builders and the class graph set the filter and order they need through a guard object, read the
 * rows, and let the guard put the table back before the finished cursor goes into the workspace
 * under its fixed name. The absentee list and the class graph are both stored as sill. The
 * absentee list also writes its marks into the pool table itself.
 */
#include "exams/reading/gridhandover.h"

#include <algorithm>
#include <map>

#include "core/context.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examtables.h"
#include "platform/query.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Sets the filter and order a builder needs and puts back the grid's filter, the table's order and
// its current row afterwards.
class ResultsState {
public:
    // Order and current row are saved here before the body changes them; 0 stands for a table at
    // its end. The filter is not read from the table, so the caller has to pass the one the grid
    // uses.
    ResultsState(kp::Table& t, const ResultsFilter& f, bool filtered, const QString& order)
        : t_(t), f_(f), order_(t.order()), record_(t.eof() ? 0 : t.recno()) {
        t_.setFilter(filtered ? f.predicate() : std::function<bool(const kp::Table&)>());
        t_.setOrder(order);
    }
    ~ResultsState() {
        t_.setFilter(f_.predicate());
        t_.setOrder(order_);
        // The row comes last, because goTop must find the first row under the restored filter and
        // order. It is the fallback when there was no current row or it cannot be reached.
        if (record_ == 0 || !t_.go(record_)) t_.goTop();
    }
    ResultsState(const ResultsState&) = delete;
    ResultsState& operator=(const ResultsState&) = delete;

private:
    kp::Table& t_;
    ResultsFilter f_;
    QString order_;
    int record_;
};

// A failed cursor returns before put, so nothing is stored under sinav1 in that case.
kp::Status handOver(kp::Result<kp::TablePtr> cursor) {
    if (!cursor) return cursor.status();
    kp::Table* c = kp::ws().put(u8("sinav1"), cursor.value());
    c->goTop();
    return {};
}

QString nameKey(const kp::Table& t) { return columnText(t, u8("isim")); }

}  // namespace

// questionPoints matters for type 5 alone; without it that type falls through to the
// question-topic map.
QString topicForm(int type, bool questionPoints) {
    if (type == 21) return examforms::kTopic21;
    if (type == 5 && questionPoints) return examforms::kTopicPoints;
    if (type == 13) return examforms::kTopicLaw;
    return examforms::kTopicMap;
}

kp::Status sinav1Filtered(kp::Table& results, const ResultsFilter& filter) {
    kp::Result<kp::TablePtr> cursor = kp::Status::error(QString());
    {
        // The inner block ends the guard's life before handOver runs, so the results table is
        // restored first and the new cursor is handled last.
        ResultsState state(results, filter, true, QString());
        cursor = kp::query::orderBy(results, nameKey);
    }
    return handOver(std::move(cursor));
}

kp::Status sinav1All(kp::Table& results, const ResultsFilter& filter) {
    kp::Result<kp::TablePtr> cursor = kp::Status::error(QString());
    {
        ResultsState state(results, filter, false, QString());
        cursor = kp::query::select(results);
    }
    return handOver(std::move(cursor));
}

kp::Status sinav1ByClass(kp::Table& results, const ResultsFilter& filter) {
    kp::Result<kp::TablePtr> cursor = kp::Status::error(QString());
    {
        ResultsState state(results, filter, false, QString());
        std::vector<kp::query::Column> columns;
        for (const kp::FieldDef& f : results.fields()) columns.push_back(kp::query::col(results, f.name));
        // The three texts have no source column, so they are computed as empty and follow the
        // table's own fields.
        for (const char* extra : {"ders1", "ders2", "ders3"})
            columns.push_back(kp::query::computed({u8(extra), 'C', 50, 0}, [](const kp::Table&) { return kp::Value(QString()); }));
        auto all = kp::query::select(results, {}, columns);
        if (!all) return all.status();
        // Class and number are joined into one key. C fields come as stored, with their padding,
        // so the class part keeps one width and the number decides only within a class.
        cursor = kp::query::orderBy(*all.value(), [](const kp::Table& t) {
            return columnText(t, u8("sinif")) + columnText(t, u8("ogno"));
        });
    }
    return handOver(std::move(cursor));
}

// Everybody is marked absent first and then cleared by name, so a student whom no sheet names
// stays absent. The order adisoyadix has to be set before the seeks, and it also gives sill its
// name order.
kp::Status buildAbsentees(kp::Table& results, kp::Table& pool) {
    pool.setFilter({});
    pool.setOrder(u8("adisoyadix"));
    for (pool.goTop(); !pool.eof(); pool.skip())
        if (kp::Status s = pool.replace(u8("girmedi"), kp::Value(true)); !s) return s;
    std::vector<QString> names;
    // Trailing blanks are cut because seek matches the beginning of a name: padding would have to
    // match as well. Two rows with the same name find the same student.
    kp::query::forEachRow(results, [&names](kp::Table& t) { names.push_back(kp::rtrim(t.c(u8("isim")))); });
    for (const QString& name : names) {
        // An unnamed sheet is nobody's: it would otherwise mark the first student present.
        if (kp::trim(name).isEmpty()) continue;
        if (pool.seek(name))
            if (kp::Status s = pool.replace(u8("girmedi"), kp::Value(false)); !s) return s;
    }
    using kp::query::col;
    std::vector<kp::query::Column> columns = {
        kp::query::computed({u8("secim"), 'N', 1, 0}, [](const kp::Table&) { return kp::Value(1); }),
        col(pool, u8("adisoyadi")), col(pool, u8("no")), col(pool, u8("sinif")), col(pool, u8("okul"))};
    auto sill = kp::query::select(pool, [](const kp::Table& t) { return t.l(u8("girmedi")); }, columns);
    // Runs before the error check, so the pool stands on its first row in either case.
    pool.goTop();
    if (!sill) return sill.status();
    kp::ws().put(u8("sill"), sill.value())->goTop();
    return {};
}

std::vector<GraphBar> graphBars(const std::vector<ClassValues>& classes, const QString& name, const QString& kategori) {
    std::vector<GraphBar> bars;
    for (const ClassValues& c : classes) {
        // A class without values has no average; skipping it also keeps the division below from
        // dividing by zero.
        if (c.values.empty()) continue;
        kp::Decimal sum;
        for (const kp::Decimal& v : c.values) sum += v;
        GraphBar b;
        b.sinifadi = c.sinif.left(10);
        b.puanders = name.left(15);
        b.mevcut = int(c.values.size());
        // Rounded before sorting, so averages that agree to two decimals count as equal and keep
        // their class order.
        b.ortalama = sum.div(int64_t(c.values.size())).rounded(2);
        b.kategori = kategori;
        bars.push_back(b);
    }
    std::stable_sort(bars.begin(), bars.end(), [](const GraphBar& a, const GraphBar& b) { return a.ortalama > b.ortalama; });
    const kp::Decimal best = bars.empty() ? kp::Decimal() : bars.front().ortalama;
    for (GraphBar& b : bars) {
        // Against a best average of 0 or below there is no ratio: the bar is the shortest.
        const kp::Decimal ratio = best > kp::Decimal() ? (b.ortalama * 100).div(best) : kp::Decimal();
        // With a best average of 80, a class at 40 gets 40 x 100 / 80 = 50, halved to 25; one at
        // 0.50 gets 0.625, halved and rounded to 0, and is raised to 1. A negative average ends at
        // 1 too.
        const int64_t v = ratio.div(2).rounded(0).units() / kp::Decimal::kOne;
        b.basari = int(std::max<int64_t>(1, v));
    }
    return bars;
}

// The widths of sinifadi and puanders equal the cuts made in graphBars, and kategori just holds "
// Puan" with its leading blank.
kp::Schema classGraphSchema() {
    return {{u8("sinifadi"), 'C', 10, 0}, {u8("puanders"), 'C', 15, 0}, {u8("mevcut"), 'N', 4, 0},
            {u8("ortalama"), 'N', 6, 2}, {u8("basari"), 'N', 3, 0},  {u8("kategori"), 'C', 5, 0}};
}

kp::Status buildClassGraph(kp::Table& results, const ResultsFilter& filter) {
    const Context& c = ctx();
    struct Series {
        QString field, name, kategori;
    };
    std::vector<Series> series;
    for (int t = 1; t <= std::min(c.maxtest, 12); ++t)
        series.push_back({u8("testnet") + QString::number(t), c.r_dersler.value(t, 6), u8(" Net")});
    // The field name ends in a fixed 0: score type 3 is read from puan30.
    for (int p = 1; p <= std::min(c.maxpuan, 12); ++p)
        series.push_back({u8("puan") + QString::number(p) + u8("0"), c.r_puanlar.value(p), u8(" Puan")});

    // Class -> values of every series, read in one pass.
    std::map<QString, std::vector<std::vector<kp::Decimal>>, decltype(&kp::trLess)> byClass(&kp::trLess);
    {
        ResultsState state(results, filter, false, QString());
        kp::query::forEachRow(results, [&](kp::Table& t) {
            auto& values = byClass[columnText(t, u8("sinif"))];
            // Makes one list per series at the first row of a class and changes nothing at later
            // ones.
            values.resize(series.size());
            // A column the table lacks counts as 0 for the row, so all series of a class have the
            // same length and mevcut is its row count in each.
            for (size_t i = 0; i < series.size(); ++i)
                values[i].push_back(t.hasField(series[i].field) ? t.dec(series[i].field) : kp::Decimal());
        });
    }
    auto sill = kp::Table::cursor(classGraphSchema());
    for (size_t i = 0; i < series.size(); ++i) {
        std::vector<ClassValues> classes;
        for (const auto& [sinif, values] : byClass) classes.push_back({sinif, values[i]});
        for (const GraphBar& b : graphBars(classes, kp::trim(series[i].name), series[i].kategori)) {
            if (kp::Status s = sill->append({{u8("sinifadi"), kp::Value(b.sinifadi)},
                                             {u8("puanders"), kp::Value(b.puanders)},
                                             {u8("mevcut"), kp::Value(b.mevcut)},
                                             {u8("basari"), kp::Value(b.basari)},
                                             {u8("kategori"), kp::Value(b.kategori)}});
                !s)
                return s;
            // Writes to the row just appended, so it has to follow the append directly.
            if (kp::Status s = sill->replace(u8("ortalama"), b.ortalama); !s) return s;
        }
    }
    kp::ws().put(u8("sill"), sill)->goTop();
    return {};
}

}  // namespace kc
