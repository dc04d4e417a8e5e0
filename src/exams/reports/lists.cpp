/*
 * Builds sorted result lists, picks their print layout and exports them to a spreadsheet.
 * buildList copies the filtered rows of a results table, in the order of a SortOrder, into a new
 * cursor named sinav1, which exportList later reads by that name, so a list has to be built before
 * it is exported. listPrint supplies the layout name with the values and zero names it needs, and
 * ListEnv answers a layout's variable lookups from such zeros. Test and score counts come from
 * ctx() and are capped at 12.
 */
#include "exams/reports/lists.h"

#include <algorithm>

#include "core/context.h"
#include "core/procs.h"
#include "exams/reading/examtables.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::lists {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString n(int v) { return QString::number(v); }

const QString kList = QStringLiteral("sinav1");

bool among(int type, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

// The names a list layout shared by several exam types may name without the table having them.
QStringList subTestZeros() {
    // Names run from TESTD11 and TESTY11 to TESTD34 and TESTY34: three tests with four sub-tests
    // apiece.
    QStringList z;
    for (int t = 1; t <= 3; ++t)
        for (int s = 1; s <= 4; ++s) z << u"TESTD"_qs + n(t) + n(s) << u"TESTY"_qs + n(t) + n(s);
    return z;
}

}  // namespace

std::vector<SortOrder> sortOrders() {
    const Context& c = ctx();
    // A caption left blank in the context falls back to a fixed word, so a heading does not start
    // empty.
    auto caption = [](const QString& text, const char* fallback) {
        const QString t = kp::trim(text);
        return t.isEmpty() ? u8(fallback) : t;
    };
    // Positions matter: counted from 1, these five orders come first, so with enough scores puan10
    // is row 6 and puan30 row 8. listPrint tests such row numbers, and a change in this order
    // would shift them.
    std::vector<SortOrder> out = {
        {u8("İSİM SIRALI LİSTE"), {u8("isim")}},
        {u8("ÖĞRENCİ NO SIRALI LİSTE"), {u8("ogno"), u8("isim")}},
        {caption(c.ifadeb, "Alan") + u8(" SIRALI LİSTE"), {u8("bolum"), u8("isim")}},
        {caption(c.ifadeo, "Şube") + u8("-") + caption(c.ifades, "Sınıf") + u8(" SIRALI LİSTE"),
         {u8("okul"), u8("sinif"), u8("isim")}},
        {u8("KİMLİK NO SIRALI LİSTE"), {u8("kimlikno"), u8("isim")}},
    };
    for (int p = 1; p <= std::min(c.maxpuan, 12); ++p)
        out.push_back({kp::rtrim(c.r_puanlar.value(p)) + u8(" sıralı liste"), {u"puan"_qs + n(p) + u'0'}, true});
    for (int t = 1; t <= std::min(c.maxtest, 12); ++t)
        out.push_back({kp::trim(c.r_dersler.value(t, 6)) + u8(" NET sıralı liste"), {u"testnet"_qs + n(t)}, true});
    out.push_back({u8("Toplam NET sıralı liste"), {u8("topnet")}, true});
    return out;
}

kp::Result<std::vector<int>> buildList(kp::Table& results, const ResultsFilter& filter, const SortOrder& order) {
    const int maxtest = std::min(ctx().maxtest, 12);
    // Remembers the caller's record, since the loops below move the results table. 0 stands for a
    // table at its end.
    const int here = results.eof() ? 0 : results.recno();
    const auto passes = filter.predicate();
    struct Entry {
        int record;
        QStringList texts;
        double number = 0;
    };
    std::vector<Entry> rows;
    // topnet is worked out from the test nets and not read from a column: 12.25 and 7.5 give
    // 19.75. The same function serves the sort key and the stored value, so the two agree.
    auto topnetOf = [maxtest](const kp::Table& t) {
        double sum = 0;
        for (int i = 1; i <= maxtest; ++i) sum += columnNumber(t, u"testnet"_qs + n(i));
        return kp::roundHalfAway(sum, 2);
    };
    // Every row of the table whatever its filter, as a query sees it; deleted rows never.
    for (int r = 1; r <= results.reccount(); ++r) {
        if (!results.go(r) || results.deleted()) continue;
        if (passes && !passes(results)) continue;
        // The sort keys are read once per row here, so sorting needs no further moves in the
        // table.
        Entry e{r, {}, 0};
        if (order.descending) {
            const QString f = order.fields.value(0);
            e.number = f == u"topnet"_qs ? topnetOf(results) : columnNumber(results, f);
        } else {
            // Trailing blanks are cut so that column padding plays no part in the comparison.
            for (const QString& f : order.fields) e.texts << kp::rtrim(columnText(results, f));
        }
        rows.push_back(std::move(e));
    }
    // A stable sort leaves rows with equal keys in record order. Text keys are compared field by
    // field in Turkish order, the next one deciding only on a tie.
    std::stable_sort(rows.begin(), rows.end(), [&order](const Entry& a, const Entry& b) {
        if (order.descending) return a.number > b.number;
        for (int i = 0; i < a.texts.size(); ++i)
            if (const int c = kp::trCompare(a.texts.at(i), b.texts.at(i)); c != 0) return c < 0;
        return false;
    });
    kp::Schema schema = results.fields();
    // The cursor has the columns of the results table plus topnet, so the appended values must
    // carry that name too.
    schema.push_back({u8("topnet"), 'N', 8, 2});
    kp::TablePtr list = kp::Table::cursor(schema);
    std::vector<int> records;
    records.reserve(rows.size());
    // Read the name with care: the status is true as long as the appends succeed, so !failed is
    // the error case.
    kp::Status failed;
    for (const Entry& e : rows) {
        results.go(e.record);
        auto values = kp::query::rowValues(results);
        values.emplace_back(u8("topnet"), kp::Value(topnetOf(results)));
        if (failed = list->append(values); !failed) break;
        // Entry i of records belongs to list row i + 1, which leads from a printed row back to its
        // results record.
        records.push_back(e.record);
    }
    // The caller's position is restored before the error check, so it comes back on failure as
    // well.
    if (here == 0 || !results.go(here)) results.goTop();
    if (!failed) return failed;
    // Replaces sinav1 only once the rows are complete; after a failed append the previous list
    // stays in place.
    kp::ws().put(kList, list)->goTop();
    return records;
}

NumberColumn numberColumn(int option) {
    switch (option) {
    case 2: return {u8("kimlikno"), u8("TCKimlik")};
    case 3: return {u8("telefon"), u8("Telefon")};
    // Option 1 and any unknown option show the student number.
    default: return {u8("ogno"), u8("No")};
    }
}

// Maps exam type, option and sort row to a layout. A type without a branch, such as 21, gets an
// empty layout name, while the sub-test zeros are present for all types. sortRow matters only for
// types 3 and 4 with option 2.
ListPrint listPrint(int type, int option, int sortRow) {
    ListPrint out;
    out.zeros = subTestZeros();
    auto set = [&out](const char* name, const QString& v) { out.values.emplace_back(u8(name), kp::Value(v)); };
    // Arguments come as heading and column pairs, but the target names list both headings first:
    // YGS-3, PUAN30, YGS-4, PUAN40 set PUB1 to YGS-3, PUB2 to YGS-4, PUD1 to PUAN30 and PUD2 to
    // PUAN40. The columns are passed as names, not values.
    auto pair = [&set](const char* h1, const char* c1, const char* h2, const char* c2, const char* n1, const char* n2,
                       const char* n3, const char* n4) {
        set(n1, u8(h1));
        set(n3, u8(c1));
        set(n2, u8(h2));
        set(n4, u8(c2));
    };
    if (type == 1) {
        out.layout = u8("LiST_sbsyeni");
    } else if (type == 2) {
        out.layout = option == 1 ? u8("LiST_sbsB2") : u8("LiST_sbsB");
    } else if (among(type, {3, 4, 19, 30})) {
        for (int p = 2; p <= 6; ++p) out.zeros << u"puan"_qs + n(p) + u'0';
        // Types 19 and 30 have just the basic layout here, so their option is ignored.
        if (type != 3 && type != 4) option = 1;
        switch (option) {
        case 2:
            out.layout = u8("LiST_ygs2");
            // The score pair follows the chosen sort order: rows 8 and 9 sort by puan30 and
            // puan40, so those two are shown. Rows outside 8 to 11 show the first pair.
            if (sortRow == 8 || sortRow == 9)
                pair("YGS-3", "PUAN30", "YGS-4", "PUAN40", "PUB1", "PUB2", "PUD1", "PUD2");
            else if (sortRow == 10 || sortRow == 11)
                pair("YGS-5", "PUAN50", "YGS-6", "PUAN60", "PUB1", "PUB2", "PUD1", "PUD2");
            else
                pair("YGS-1", "PUAN10", "YGS-2", "PUAN20", "PUB1", "PUB2", "PUD1", "PUD2");
            break;
        case 3: out.layout = u8("LiST_netler"); break;
        case 4: out.layout = u8("LiST_ygs4"); break;
        default: out.layout = u8("LiST_ygs"); break;
        }
    } else if (type == 5 || type == 18) {
        out.layout = u8("sinavdilkonu");
    } else if (type == 6) {
        out.layout = u8("LiST_6a");
    } else if (type == 7) {
        out.layout = u8("LiST_ikinetucpuan");
    } else if (type == 8 || (type >= 25 && type <= 29)) {
        out.layout = u8("LiST_alan");
    } else if (type == 9) {
        out.layout = u8("LiST_KPSS_B");
    } else if (type == 10) {
        out.layout = option == 1 ? u8("LiST_12dersygs") : u8("LiST_12ders");
        // Option 1 uses its own layout and sets none of these four names.
        const char* d[] = {"degisken1", "degisken2", "degisken3", "degisken4"};
        if (option == 2) pair("YGS-1", "PUAN10", "YGS-2", "PUAN20", d[0], d[1], d[2], d[3]);
        if (option == 3) pair("YGS-3", "PUAN30", "YGS-4", "PUAN40", d[0], d[1], d[2], d[3]);
        if (option == 4) pair("YGS-5", "PUAN50", "YGS-6", "PUAN60", d[0], d[1], d[2], d[3]);
    } else if (type == 11) {
        // The two value columns it prepares are those of the twelve-test list.
        out.layout = u8("LiST_12ders");
        pair("PUANI", "PUAN10", "Toplam Net", "topnet", "degisken1", "degisken2", "degisken3", "degisken4");
    } else if (type == 12 || type == 13) {
        out.layout = u8("LiST111213");
    } else if (type >= 14 && type <= 17) {
        out.layout = u8("LiST_lys");
        out.zeros << u8("testd30") << u8("testy30") << u8("testnet3");
    } else if (type == 20) {
        out.layout = u8("LiST_netler");
    } else if (type == 22) {
        out.layout = u8("KPSS_BAK");
    } else if (type == 23) {
        out.layout = u8("LiST_kpss_c");
    } else if (type == 24) {
        out.layout = u8("LiST_kpss_a");
    }
    return out;
}

std::optional<kp::Value> ListEnv::variable(const QString& name) const {
    // Program values come first, so a zero is used only for a listed name that has no value.
    if (auto v = ProgramEnv::variable(name)) return v;
    if (zeros_.contains(name, Qt::CaseInsensitive)) return kp::Value(0.0);
    return std::nullopt;
}

// Gives one short column prefix per test. The order is the test order, and netsExportColumns
// depends on it to match entry t - 1 with test t.
QStringList testAbbreviations() {
    const Context& c = ctx();
    QStringList out;
    for (int t = 1; t <= std::min(c.maxtest, 12); ++t) {
        QString a = turkceharf(c.r_dersler.value(t, 6).left(3)).replace(u' ', u'_');
        if (a.isEmpty()) a = u"T"_qs + n(t);
        // Adding the test number separates equal prefixes: if tests 1 and 3 both give MAT, the
        // list holds MAT and MAT3. Case is ignored in the comparison.
        if (out.contains(a, Qt::CaseInsensitive)) a += n(t);
        out << a;
    }
    return out;
}

std::vector<kp::SheetColumn> netsExportColumns() {
    const Context& c = ctx();
    std::vector<kp::SheetColumn> cols;
    for (const char* f : {"ogno", "kimlikno", "isim", "okul", "telefon", "sinif"}) cols.push_back({u8(f), u8(f)});
    for (int p = 1; p <= std::min(c.maxpuan, 12); ++p) cols.push_back({u"puan"_qs + n(p) + u'0', u"puan_"_qs + n(p)});
    const QStringList abbr = testAbbreviations();
    for (int t = 1; t <= int(abbr.size()); ++t) {
        const QString T = n(t), a = abbr.at(t - 1);
        cols.push_back({u"testd"_qs + T + u'0', a + u"_d"_qs});
        cols.push_back({u"testy"_qs + T + u'0', a + u"_y"_qs});
        // Net columns are added only with fewer than four tests: three tests give three columns
        // apiece, four give two.
        if (abbr.size() < 4) cols.push_back({u"testnet"_qs + T, a + u"_NET"_qs});
    }
    return cols;
}

std::vector<kp::SheetColumn> fullExportColumns(const kp::Table& list, int type) {
    std::vector<kp::SheetColumn> cols;
    // Type 5 exports a fixed set of eight columns; other types export what the list holds,
    // including the added topnet.
    if (type == 5) {
        for (const char* f : {"ogno", "kimlikno", "isim", "bolum", "testd10", "testy10", "testnet1", "puan10"})
            cols.push_back({u8(f), u8(f)});
        return cols;
    }
    for (const kp::FieldDef& f : list.fields()) cols.push_back({f.name, kp::trLower(f.name)});
    return cols;
}

kp::Status exportList(const QString& path, const std::vector<kp::SheetColumn>& columns) {
    kp::Table* list = kp::ws().get(kList);
    if (!list) return kp::Status::error(u8("Liste hazır değil."));
    std::vector<kp::SheetColumn> present;
    // Columns the list lacks are dropped without an error, so one column set can serve exam types
    // with different fields.
    for (const kp::SheetColumn& c : columns)
        if (list->hasField(c.field)) present.push_back(c);
    const int here = list->eof() ? 0 : list->recno();
    kp::Status s = kp::writeTableXlsx(kp::xlsxName(path), *list, present);
    // Puts the list back on its row whether or not the file was written; if it stood at the end,
    // it goes to the top.
    if (here == 0 || !list->go(here)) list->goTop();
    return s;
}

}  // namespace kc::lists
