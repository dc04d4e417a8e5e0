/*
 * Merges the results of up to six source exams into one table, scores and ranks its rows, and
 * builds the cursors for the lists, report cards and SMS. runMerge() is the main path: it reads
 * the table into Row values, merges the ticked sources into them in memory, scores and ranks them,
 * writes them back, and stores the question counts in the exam row. publishMergedExam() then
 * shares that row's sources, counts and default nets as program variables for the screen. The
 * cursor builders leave their result in the workspace under a fixed alias, positioned on its first
 * row.
 */
#include "exams/scoring/mergedrun.h"

#include <QDateTime>
#include <QDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "core/programenv.h"
#include "exams/reading/examtables.h"
#include "exams/scoring/calculator.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc::merged {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Suffix of the merged exam row's source fields: index 0 YGS (6), 1..5 LYS-n.
QString suffix(int i) { return QString::number(i == 0 ? 6 : i); }

QString text(const kp::Table& t, const QString& f) { return columnText(t, f); }
double number(const kp::Table& t, const QString& f) { return columnNumber(t, f); }

// Reads the matched and unmatched rows of a source results table in stored order.
kp::Result<std::vector<SourceRow>> readSource(const QString& path, const Slot& s) {
    auto opened = kp::Table::open(path, kp::OpenMode::Shared);
    if (!opened) return opened.status();
    kp::Table& t = *opened.value();
    std::vector<SourceRow> rows;
    // The field may be absent from a source table; r.i is then false for each of its rows.
    const bool hasI = t.hasField(u8("i"));
    for (t.goTop(); !t.eof(); t.skip()) {
        SourceRow r;
        r.i = hasI && t.l(u8("i"));
        r.isim = text(t, u8("isim"));
        r.ogno = kp::rtrim(text(t, u8("ogno")));
        r.sinif = kp::rtrim(text(t, u8("sinif")));
        r.resimyer = kp::rtrim(text(t, u8("resimyer")));
        r.bolum = kp::rtrim(text(t, u8("bolum")));
        r.kimlikno = kp::rtrim(text(t, u8("kimlikno")));
        r.oobp = number(t, u8("oobp"));
        for (int k = 1; k <= int(s.tests.size()); ++k) {
            // The field names carry the test number and a closing 0: test 1 reads testd10 and
            // testy10. As k starts at 1, rights[0] belongs to test 1.
            r.rights.push_back(int(number(t, u8("testd") + QString::number(k) + u'0')));
            r.wrongs.push_back(int(number(t, u8("testy") + QString::number(k) + u'0')));
        }
        for (int k = 0; k < 6; ++k) r.puan[size_t(k)] = number(t, u8("puan") + QString::number(k + 1) + u'0');
        rows.push_back(std::move(r));
    }
    return rows;
}

// The rows of the merged table in record order (its filter lifted, deleted rows hidden).
std::vector<Row> readMerged(kp::Table& t) {
    // The order is put back at the end, but the filter stays lifted, which callers have to allow
    // for.
    std::vector<Row> rows;
    const QString order = t.order();
    t.setFilter({});
    t.setOrder(QString());
    for (t.goTop(); !t.eof(); t.skip()) rows.push_back(rowOf(t));
    t.setOrder(order);
    return rows;
}

using Values = std::vector<std::pair<QString, kp::Value>>;

// The values of a row for every field of the table it has; a number too wide for its field
// gives a message naming the row.
kp::Result<Values> valuesOf(const kp::Table& t, const Row& r) {
    // Takes number and character fields only, the same two types rowOf() reads. A field the row
    // has no value for is left out, so that replace() is not asked to change it.
    Values v;
    for (const kp::FieldDef& f : t.fields()) {
        const QString name = f.name.toLower();
        if (f.type == 'N') {
            auto it = r.num.constFind(name);
            if (it == r.num.cend()) continue;
            if (!scoring::fitsNumber(it.value(), f.width, f.decimals))
                return kp::Status::error(u8("%1: %2 alanına %3 değeri sığmıyor; birleşik sonuçlar yazılmadı.")
                                             .arg(r.c(u8("isim")), name, kp::numText(it.value())));
            v.emplace_back(name, kp::Value(it.value()));
        } else if (f.type == 'C') {
            auto it = r.text.constFind(name);
            if (it != r.text.cend()) v.emplace_back(name, kp::Value(it.value()));
        }
    }
    return v;
}

kp::Status writeMerged(kp::Table& t, const std::vector<Row>& rows) {
    // All rows are converted before the first one is written, so a value too wide for its field
    // stops the run with the table unchanged. An error during the writing itself ends the loop,
    // and the rows written until then stay.
    std::vector<Values> all;
    all.reserve(rows.size());
    for (const Row& r : rows) {
        auto v = valuesOf(t, r);
        if (!v) return v.status();
        all.push_back(std::move(v.value()));
    }
    const QString order = t.order();
    // Rows are reached by record number, so no order is needed while writing; the former one comes
    // back even after an error.
    t.setOrder(QString());
    kp::Status result;
    for (size_t i = 0; i < rows.size() && result.ok(); ++i) {
        // A record number marks a row that rowOf() read from this table, which is replaced in
        // place. Rows without one were added by the merge and are appended.
        if (rows[i].record > 0) {
            if (!t.go(rows[i].record)) continue;
            result = t.replace(all[i]);
        } else {
            result = t.append(all[i]);
        }
    }
    t.setOrder(order);
    return result;
}

}  // namespace

// ---------------------------------------------------------------- the merged exam row

Sources sourcesOf(const kp::Table& list) {
    // Index 0 is YGS but its fields end in 6: it reads ygs, tutac6, tarih6 and katilim6, while
    // index 1 reads lys1, tutac1, tarih1 and katilim1.
    Sources s;
    for (int i = 0; i < 6; ++i) {
        const QString k = suffix(i);
        s[size_t(i)].name = kp::rtrim(text(list, i == 0 ? u8("ygs") : u8("lys") + k));
        s[size_t(i)].stem = kp::trim(text(list, u8("tutac") + k));
        // Without a current row, or in a table lacking the field, the date is null.
        s[size_t(i)].date = list.eof() || !list.hasField(u8("tarih") + k) ? QDate() : list.d(u8("tarih") + k);
        s[size_t(i)].count = int(number(list, u8("katilim") + k));
    }
    return s;
}

// The exam row keeps the four default nets as text in r1 to r4; saveDefinition() writes them
// through defaultNetText() in the same order.
DefaultNets defaultNetsOf(const kp::Table& list) {
    return {kp::val(text(list, u8("r1"))), kp::val(text(list, u8("r2"))), kp::val(text(list, u8("r3"))),
            kp::val(text(list, u8("r4")))};
}

// Has to be called again whenever the exam row changes, as the variables hold copies; runMerge()
// does so at its end.
void publishMergedExam(const kp::Table& list) {
    kp::Variables& v = kp::vars();
    const Sources s = sourcesOf(list);
    v.dimension(u8("aktiflys"), 6, 2);
    for (int row = 1; row <= 6; ++row) {
        // Sources has YGS at index 0, the array has it in row 6, so row 6 reads s[0] and rows 1 to
        // 5 keep their number.
        const Source& src = s[size_t(row == 6 ? 0 : row)];
        v.setElement(u8("aktiflys"), row, 1, kp::Value(src.name));
        v.setElement(u8("aktiflys"), row, 2, kp::Value(src.stem));
    }
    // The screen reads soru_sayi by position alone, so this order and that of its net panels have
    // to agree.
    const QStringList order = questionCountOrder();
    v.dimension(u8("soru_sayi"), int(order.size()));
    for (int i = 0; i < order.size(); ++i) v.setElement(u8("soru_sayi"), i + 1, kp::Value(number(list, order.at(i))));
    const DefaultNets d = defaultNetsOf(list);
    v.set(u8("tnetv"), kp::Value(d.t));
    v.set(u8("mnetv"), kp::Value(d.m));
    v.set(u8("snetv"), kp::Value(d.s));
    v.set(u8("fnetv"), kp::Value(d.f));
}

// At end of file the fields are reset to 0, empty text and a null date, so nothing of an exam
// shown earlier remains in the context. The heading is set in both cases.
void publishCurrentMergedExam(const kp::Table& list) {
    Context& c = ctx();
    const bool row = !list.eof();
    c.aktifsinyer = row ? list.recno() : 0;
    c.aktifdosya = row ? kp::trim(list.c(u8("dosya"))) : QString();
    c.aktifsinav = row ? list.c(u8("sinavadi")) : QString();
    c.aktiftar = row ? list.d(u8("tarih")) : QDate();
    c.aktifacik = row ? text(list, u8("aciklama")) : QString();
    c.sinsinbaslik = u8("Birleşik LYS Puan Tablosu ") + c.r_siniflar.value(c.ak_sinif);
}

// An empty name is refused first, and editing without a current row succeeds without writing. Only
// a new row gets a dosya value, made from now; an edit leaves dosya out of the values, so the exam
// keeps the stem its files are found by.
kp::Status saveDefinition(kp::Table& list, bool isNew, const Definition& d, const QDateTime& now) {
    if (kp::trim(d.name).isEmpty()) return kp::Status::error(u8("Sınav Adını boş geçemezsiniz !"));
    if (!isNew && list.eof()) return {};
    // Names are cut to 10 characters: "DENEME SINAVI" is stored as "DENEME SIN".
    Values v = {{u8("sinavadi"), kp::Value(d.name.left(10))}, {u8("tarih"), kp::Value(d.date)}};
    for (int i = 0; i < 6; ++i) {
        const Source& s = d.sources[size_t(i)];
        const QString k = suffix(i);
        v.emplace_back(i == 0 ? u8("ygs") : u8("lys") + k, kp::Value(s.name.left(10)));
        v.emplace_back(u8("tarih") + k, kp::Value(s.date));
        v.emplace_back(u8("tutac") + k, kp::Value(s.stem));
        v.emplace_back(u8("katilim") + k, kp::Value(double(s.count)));
    }
    for (int i = 0; i < 4; ++i) v.emplace_back(u8("r") + QString::number(i + 1), kp::Value(defaultNetText(d.nets[size_t(i)])));
    if (isNew) {
        v.emplace_back(u8("dosya"), kp::Value(mergedStem(now)));
        return list.append(v);
    }
    return list.replace(v);
}

QString examListPath(int type) { return tablePath(examListName(type), LevelFolder); }

// Puts the exams of one type, sorted by date, into the cursor sillys and stands on its first row.
// A missing list table gives an error that names its path.
kp::Status buildPicker(int type) {
    const QString path = examListPath(type);
    if (!kp::Table::exists(path))
        return kp::Status::error(QDir::toNativeSeparators(path) + u8(" Seçili sınav türüne ait herhangi bir sınav bulunamadı"));
    auto opened = kp::Table::open(path, kp::OpenMode::Shared);
    if (!opened) return opened.status();
    auto sorted = kp::query::orderBy(*opened.value(), [](const kp::Table& t) { return kp::dtos(t.d(u8("tarih"))); });
    if (!sorted) return sorted.status();
    kp::ws().put(u8("sillys"), sorted.value())->goTop();
    return {};
}

// ---------------------------------------------------------------- the run

std::vector<int> slotQuestionCounts(const Slot& s, const QString& stem) {
    // There are three outcomes. If the exam is found, its counts are returned. If none of the
    // slot's list tables could be opened, the result is empty and runMerge() leaves the stored
    // counts alone. If a list was read but holds no such exam, the result is zeros, which do
    // overwrite them.
    bool anyList = false;
    for (int type : s.types) {
        const QString path = examListPath(type);
        if (!kp::Table::exists(path)) continue;
        auto opened = kp::Table::open(path, kp::OpenMode::Shared);
        if (!opened) continue;
        anyList = true;
        kp::Table& t = *opened.value();
        for (t.goTop(); !t.eof(); t.skip()) {
            if (kp::trim(t.c(u8("dosya"))) != kp::trim(stem)) continue;
            std::vector<int> counts;
            // Reads test1a, test2a and so on, one for each entry of countFields, so the result
            // lines up with those fields by index.
            for (int k = 1; k <= int(s.countFields.size()); ++k)
                counts.push_back(validQuestions(text(t, u8("test") + QString::number(k) + u'a')));
            return counts;
        }
    }
    if (!anyList) return {};
    return std::vector<int>(s.countFields.size(), 0);
}

// Works in memory until writeMerged(), so a source that cannot be read ends the run before the
// merged table is changed. Sources that are unticked, without a stem or without a table are passed
// over silently.
kp::Status runMerge(kp::Table& merged, kp::Table& list, const RunInput& in, const RunProgress& progress) {
    std::vector<Row> rows = readMerged(merged);
    // 1. Merge the ticked sources, LYS-1 .. LYS-5, then YGS.
    for (const Slot& s : sourceSlots()) {
        if (!in.ticked[size_t(s.number)]) continue;
        // Lower case serves the file name only; mergeSource() gets the stem as it was entered.
        const QString stem = kp::trim(in.stems[size_t(s.number)]).toLower();
        // The stem becomes part of a file name, "abc" giving sinav_abc, so one that safeFileName()
        // would alter is not used.
        if (stem.isEmpty() || safeFileName(stem) != stem) continue;
        const QString path = tablePath(u8("sinav_") + stem, LevelFolder);
        if (!kp::Table::exists(path)) continue;
        auto source = readSource(path, s);
        if (!source) return source.status();
        // The callback may be empty. It is called with 0 and false before the merge of a slot,
        // then with the number of rows taken and true.
        if (progress) progress(s.number, 0, false);
        const int taken = mergeSource(rows, s, kp::rtrim(in.names[size_t(s.number)]), kp::trim(in.stems[size_t(s.number)]),
                                      source.value());
        if (progress) progress(s.number, taken, true);
    }
    // 2. The valid questions of every source named in the merged exam row.
    Values counts;
    // This goes by the stems in the exam row and not by the ticks, so the counts of unticked
    // sources are renewed too.
    for (const Slot& s : sourceSlots()) {
        const QString stem = kp::trim(text(list, s.stemField));
        if (stem.isEmpty()) continue;
        const std::vector<int> n = slotQuestionCounts(s, stem);
        // Counts are capped at 99: 120 valid questions are stored as 99.
        for (size_t k = 0; k < n.size(); ++k) counts.emplace_back(s.countFields.at(int(k)), kp::Value(double(std::min(n[k], 99))));
    }
    // 3. Scores and ranks.
    for (Row& r : rows) scoreRow(r, in.nets);
    // Ranks compare the rows with each other, so each row has to be scored before this. Rows no
    // ticked source touched are scored again as well.
    rankMerged(rows);
    if (kp::Status s = writeMerged(merged, rows); !s) return s;
    if (!counts.empty() && !list.eof())
        if (kp::Status s = list.replace(counts); !s) return s;
    // Comes last because it reads the counts just written to the exam row.
    publishMergedExam(list);
    return {};
}

// ---------------------------------------------------------------- hand-overs

Row rowOf(const kp::Table& t) {
    // Keys are field names in lower case, which is how valuesOf() looks them up again. At end of
    // file the row comes back without values.
    Row r;
    if (t.eof()) return r;
    r.record = t.recno();
    for (const kp::FieldDef& f : t.fields()) {
        const QString name = f.name.toLower();
        if (f.type == 'N') r.num.insert(name, t.n(name));
        else if (f.type == 'C') r.text.insert(name, kp::rtrim(t.c(name)));
    }
    return r;
}

namespace {

// Runs `build` over the merged table with `filter`, then puts back its filter, order and row.
kp::Status withFilter(kp::Table& t, const ResultsFilter& filter, const std::function<kp::Result<kp::TablePtr>()>& build,
                      const QString& alias) {
    // 0 stands for no current row. In that case, or if the record can no longer be reached, the
    // table ends up on its first row.
    const int here = t.eof() ? 0 : t.recno();
    const QString order = t.order();
    t.setFilter(filter.predicate());
    kp::Result<kp::TablePtr> cursor = build();
    t.setOrder(order);
    if (here == 0 || !t.go(here)) t.goTop();
    // Tested only after order and row are back in place, so a failed build leaves the table usable
    // and puts no new cursor under the alias.
    if (!cursor) return cursor.status();
    kp::ws().put(alias, cursor.value())->goTop();
    return {};
}

}  // namespace

// With allRows set, all rows passing the filter are listed by name. Otherwise only those with a
// value above 0 in the chosen field are taken, sorted by that field.
kp::Status buildListCursor(kp::Table& merged, const ListChoice& choice, const ResultsFilter& filter) {
    return withFilter(merged, filter, [&]() -> kp::Result<kp::TablePtr> {
        auto rows = kp::query::select(merged, [&choice](const kp::Table& t) {
            return choice.allRows || columnNumber(t, choice.field) > 0;
        });
        if (!rows) return rows.status();
        if (choice.allRows)
            return kp::query::orderBy(*rows.value(), [](const kp::Table& t) { return columnText(t, u8("isim")); }, true);
        // The sort key is text, so the number is padded to 14 places with 3 decimals. Then
        // "99.500", with more blanks in front, sorts below "100.250"; unpadded, the 9 would put it
        // above.
        return kp::query::orderBy(*rows.value(), [&choice](const kp::Table& t) {
            return kp::str(columnNumber(t, choice.field), 14, 3);
        }, true);
    }, u8("sinav1"));
}

kp::Status buildCardCursor(kp::Table& merged, const ResultsFilter& filter) {
    return withFilter(merged, filter, [&]() -> kp::Result<kp::TablePtr> {
        auto rows = kp::query::select(merged, [](const kp::Table& t) {
            // One score above 0 among the four is enough: a row with tm1 = 250 and the others 0
            // gets a card, a row with zeros in all four does not.
            double sum = 0;
            for (const char* f : {"mf1", "tm1", "ts1", "dil1"}) sum += columnNumber(t, u8(f));
            return sum > 0;
        });
        if (!rows) return rows.status();
        return kp::query::orderBy(*rows.value(), [](const kp::Table& t) { return columnText(t, u8("isim")); });
    }, u8("sinav1"));
}

kp::Status buildSmsCursor(kp::Table& merged, bool currentOnly, const QDate& examDate, const QString& examName,
                          SmsChoice choice) {
    std::vector<Row> rows;
    // The current row has to be copied before the filter is lifted and the pointer goes to the top
    // below. Otherwise all rows are taken in name order, whatever filter the screen has set.
    if (currentOnly) {
        if (!merged.eof()) rows.push_back(rowOf(merged));
    } else {
        merged.setFilter({});
        const QString order = merged.order();
        merged.setOrder(u8("isimx"));
        for (merged.goTop(); !merged.eof(); merged.skip()) rows.push_back(rowOf(merged));
        merged.setOrder(order);
    }
    merged.setFilter({});
    merged.goTop();
    kp::Table* sill = kp::ws().put(u8("sill"), kp::Table::cursor({{u8("adisoyadi"), 'C', 25, 0},
                                                                   {u8("sms"), 'C', 253, 0},
                                                                   {u8("sms2"), 'C', 253, 0}}));
    // One record per message text, so a student whose results need two messages appears twice
    // under the same name. The first record that cannot be added ends the build with its error.
    for (const Row& r : rows)
        for (const QString& text : smsTexts(r, examDate, examName, choice))
            if (kp::Status s = sill->append({{u8("adisoyadi"), kp::Value(kp::trim(r.c(u8("isim"))))}, {u8("sms"), kp::Value(text)}}); !s)
                return s;
    sill->goTop();
    return {};
}

}  // namespace kc::merged
