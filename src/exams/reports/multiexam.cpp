/*
 * Brings the ticked exams of the exam list together for reports that span several exams.
 * forTicked() walks the list and publishes each exam in turn; mergeTicked() copies the results of
 * each into one scratch table and stamps its rows with the exam's number, while listTicked() only
 * records the exams and their files. Both then call buildPool() for the students of the chosen
 * level. The tables are handed on through the workspace under kMerged, kExams and kPool, so
 * exportMerged() and singleSubjectSheet() need a mergeTicked() before them and return an error
 * when the merged table is not open.
 */
#include "exams/reports/multiexam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "core/catalogue.h"
#include "core/context.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reading/keys.h"
#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc::multiexam {
namespace {

using kp::Value;

QString u8(const char* s) { return QString::fromUtf8(s); }
QString n(int i) { return QString::number(i); }

// Dates and logicals have fixed widths, 8 and 1, whatever the caller passes; other types take the
// given width.
void add(kp::Schema& s, const QString& name, char type, int width = 0, int dec = 0) {
    s.push_back({name, type, type == 'D' ? 8 : type == 'L' ? 1 : width, dec});
}

kp::Status noList() { return kp::Status::error(u8("Sınav listesi açık değil.")); }

// The rows of the exam list that take part, in the list's order (the list ends at its first row).
template <class Fn>
kp::Status forTicked(kp::Table& list, Fn fn) {
    for (list.goTop(); !list.eof(); list.skip()) {
        // secim is a number column read as a double, hence the rounding before the comparison. A
        // ticked exam whose file stem does not open is passed over without an error, so it gets no
        // number in the merge either.
        if (std::lround(columnNumber(list, u8("secim"))) != 1 || !stemOpens(list.c(u8("dosya")))) continue;
        // The callback may move the list, for instance by opening the exam's files, so the record
        // is noted first and restored before the skip. A callback that fails ends the walk at once
        // and leaves the list where it stands.
        const int here = list.recno();
        publishCurrentExam(list);
        if (kp::Status s = fn(list); !s) return s;
        list.go(here);
    }
    list.goTop();
    return {};
}

// withFile has to match the value the target table got from examsSchema(), which has the dosya
// column only when it is true.
kp::Status addExamRow(kp::Table& exams, const kp::Table& list, bool withFile) {
    std::vector<std::pair<QString, Value>> v{{u8("tarih"), Value(list.d(u8("tarih")))},
                                             {u8("sinavadi"), Value(list.c(u8("sinavadi")))},
                                             {u8("aciklama"), Value(list.c(u8("aciklama")))},
                                             {u8("katilim"), Value(columnNumber(list, u8("katilim")))}};
    if (withFile) v.emplace_back(u8("dosya"), Value(kp::trim(list.c(u8("dosya")))));
    return exams.append(v);
}

// Appends every row of the results file to tumsinav with the exam's stamps. The columns are
// matched once, and the rows written a thousand at a time.
kp::Status appendResults(kp::Table& merged, const QString& path, int number, const kp::Table& list) {
    auto opened = kp::Table::open(path, kp::OpenMode::Shared);
    if (!opened) return opened.status();
    kp::Table& src = *opened.value();
    const Context& c = ctx();
    // Column by column: the stamped ones (the same in every row of the exam), else the source
    // field of the same name.
    std::vector<std::pair<int, Value>> stamps;
    std::vector<int> to, from;
    // Each merged column falls into one of three groups: stamped with a value of the exam, copied
    // from the source field of the same name, or in neither list when the source lacks it. The
    // stamps are tested first, so a source field called tarih or ssayi10 never replaces the exam's
    // own value.
    for (int i = 0; i < merged.fieldCount(); ++i) {
        const QString nm = merged.field(i).name.toLower();
        if (nm == u8("sinav_sira")) stamps.emplace_back(i, Value(number));
        else if (nm == u8("sinavadi")) stamps.emplace_back(i, Value(list.c(u8("sinavadi"))));
        else if (nm == u8("tarih")) stamps.emplace_back(i, Value(list.d(u8("tarih"))));
        else if (nm.startsWith(u8("ssayi"))) {
            // ssayi<t><s>: the test's digits then the sub-test digit (0 the whole test).
            const QString digits = nm.mid(5);
            // The last digit is the sub-test and the rest is the test: ssayi120 gives t = 12 and s
            // = 0, ssayi123 gives t = 12 and s = 3. This works only while sub-test numbers have
            // one digit. The whole test, s = 0, is read from column 6 of r_ssgercek.
            const int t = digits.left(digits.size() - 1).toInt(), s = digits.right(1).toInt();
            stamps.emplace_back(i, Value(c.r_ssgercek.value(t, s == 0 ? 6 : s)));
        } else if (const int k = src.fieldIndex(nm); k >= 0) {
            to.push_back(i);
            from.push_back(k);
        }
    }
    constexpr size_t kChunk = 1000;
    // The buffer is made once and used again for each block. Old values can't slip into a later
    // row, because the loop below overwrites each cell of a row it takes.
    std::vector<std::vector<Value>> rows(kChunk, std::vector<Value>(from.size()));
    size_t used = 0;
    for (src.goTop(); !src.eof(); src.skip()) {
        std::vector<Value>& row = rows[used++];
        for (size_t k = 0; k < from.size(); ++k) row[k] = kp::query::copyValue(src, from[k]);
        if (used == kChunk) {
            if (kp::Status s = merged.appendRows(to, rows, stamps); !s) return s;
            used = 0;
        }
    }
    // Cuts the buffer to the rows of the last, partly filled block, so that rows already written
    // are not appended twice. With 2300 source rows, two full blocks have gone out and 300 rows
    // remain.
    rows.resize(used);
    return merged.appendRows(to, rows, stamps);
}

}  // namespace

// One folder serves the whole run of the program. It is made at the first call, and again if it
// turns out not valid; QTemporaryDir deletes it with its contents when the static is destroyed at
// exit.
QString scratchFolder() {
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir || !dir->isValid()) dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + u8("/kurum-XXXXXX"));
    return dir->path();
}

kp::Result<kp::Table*> freshScratchTable(const QString& name, const kp::Schema& schema) {
    // The order matters: a table still open under this name holds its files, so it is closed
    // before they are deleted. The companion files go too, or leftovers of the former table would
    // lie beside the new one.
    kp::ws().close(name);
    const QString base = QDir(scratchFolder()).filePath(name);
    for (const char* ext : {".dbf", ".fpt", ".tag", ".jrn"}) QFile::remove(base + QLatin1String(ext));
    auto t = kp::Table::create(base + u8(".dbf"), schema, kp::OpenMode::Exclusive);
    if (!t) return t.status();
    return kp::ws().put(name, t.value());
}

// The digits behind a name are the test and then the sub-test, with 0 for the whole test: test 2
// with sub-test 3 gives ssayi23, testd23 and testy23, and its totals are ssayi20, testd20 and
// testy20. appendResults() takes the ssayi names apart again, so the two must change together.
void addTestColumns(kp::Schema& s, int maxtest, int maxders, int maxpuan) {
    for (int t = 1; t <= maxtest; ++t) {
        add(s, u8("ssayi") + n(t) + u'0', 'N', 3);
        add(s, u8("testd") + n(t) + u'0', 'N', 3);
        add(s, u8("testy") + n(t) + u'0', 'N', 3);
        add(s, u8("testnet") + n(t), 'N', 6, 2);
        for (int d = 1; d <= maxders; ++d)
            for (const char* p : {"ssayi", "testd", "testy"}) add(s, QLatin1String(p) + n(t) + n(d), 'N', 3);
    }
    for (int p = 1; p <= maxpuan; ++p) add(s, u8("puan") + n(p) + u'0', 'N', 8, 3);
}

void addRankColumns(kp::Schema& s, int maxpuan) {
    for (int p = 1; p <= maxpuan; ++p) {
        add(s, u8("sira") + n(p) + u'0', 'N', 5);
        add(s, u8("sira") + n(p) + u'3', 'N', 5);
    }
}

void addStudentColumns(kp::Schema& s, int pictureWidth) {
    add(s, u8("resimyer"), 'C', pictureWidth);
    add(s, u8("cinsiyet"), 'C', 5);
    add(s, u8("kimlikno"), 'C', 11);
    add(s, u8("telefon"), 'C', 11);
    add(s, u8("kolej"), 'C', 13);
    add(s, u8("ililce"), 'C', 3);
    add(s, u8("renk"), 'N', 1);
    add(s, u8("i"), 'L');
}

// The names decide what the merge copies: a results field that has no column of the same name here
// is left behind. sinav_sira is two digits wide, which holds exam numbers up to 99.
kp::Schema mergedSchema(int maxtest, int maxders, int maxpuan) {
    kp::Schema s;
    add(s, u8("tarih"), 'D');
    add(s, u8("sinavadi"), 'C', 15);
    add(s, u8("okul"), 'C', 5);
    add(s, u8("sinif"), 'C', 10);
    add(s, u8("bolum"), 'C', 5);
    add(s, u8("ogno"), 'C', 10);
    add(s, u8("isim"), 'C', 25);
    add(s, u8("ca"), 'C', 1);
    add(s, u8("sinav_sira"), 'N', 2);
    addTestColumns(s, maxtest, maxders, maxpuan);
    addRankColumns(s, maxpuan);
    add(s, u8("kat_3"), 'N', 5);
    add(s, u8("kat_5"), 'N', 5);
    addStudentColumns(s, 30);
    return s;
}

kp::Schema examsSchema(bool withFile) {
    kp::Schema s;
    add(s, u8("tarih"), 'D');
    add(s, u8("sinavadi"), 'C', 15);
    add(s, u8("aciklama"), 'C', 30);
    add(s, u8("katilim"), 'N', 5);
    if (withFile) add(s, u8("dosya"), 'C', 20);
    return s;
}

// 12 stands for every level above 11, so level 13 passes when 12 is chosen; any other choice takes
// only its own level.
bool levelPasses(int chosen, int level) { return chosen == 12 ? level > 11 : level == chosen; }

// Both parts are padded and cut to fixed lengths, so the text always has 1 + 3 + 2 + 12 = 18
// characters, the width of kolej in the pool. Branch "A" gives "(A  ) " before the class.
QString classText(const QString& okul, const QString& sinif) {
    return u'(' + kp::padRight(okul, 3).left(3) + u8(") ") + kp::padRight(sinif, 12).left(12);
}

// Opens the student table when it is not open yet, picks the named students of the chosen level,
// sorts them by name and leaves the result in the workspace as kPool. The class list goes out
// twice, in the returned Pool and as the array siniflar.
kp::Result<Pool> buildPool(bool numbered) {
    kp::Table* reg = kp::ws().get(u8("ogrenci"));
    if (!reg) {
        if (kp::Status s = dosyaac(u8("ogrenci"), 1); !s) return s;
        reg = kp::ws().get(u8("ogrenci"));
        if (!reg) return kp::Status::error(u8("Öğrenci tablosu açılamadı."));
    }
    kp::Schema schema;
    add(schema, u8("no"), 'C', 10);
    add(schema, u8("adisoyadi"), 'C', 25);
    add(schema, u8("okul"), 'C', 3);
    add(schema, u8("sinif"), 'C', 12);
    add(schema, u8("bolum"), 'C', 3);
    add(schema, u8("resimyer"), 'C', 20);
    add(schema, u8("kolej"), 'C', 18);
    add(schema, u8("tutac"), 'C', 15);
    add(schema, u8("vokyer"), 'N', 4);
    const int level = ctx().ak_sinif;
    std::vector<kp::query::Column> cols;
    for (const kp::FieldDef& f : schema) {
        const QString name = f.name;
        if (name == u8("kolej"))
            cols.push_back(kp::query::computed(f, [](const kp::Table& r) {
                return Value(classText(columnText(r, u8("okul")), columnText(r, u8("sinif"))));
            }));
        else if (name == u8("vokyer"))
            cols.push_back(kp::query::computed(f, [](const kp::Table&) { return Value(9999); }));
        else
            cols.push_back(kp::query::computed(f, [name](const kp::Table& r) { return Value(columnText(r, name)); }));
    }
    // The blank row a new student table starts with is nobody, whatever the level.
    auto picked = kp::query::select(*reg, [level](const kp::Table& r) {
        return namedRow(r) && levelPasses(level, int(std::lround(columnNumber(r, u8("seviye")))));
    }, cols);
    if (!picked) return picked.status();
    auto ordered = kp::query::orderBy(*picked.value(), [](const kp::Table& r) { return r.c(u8("adisoyadi")); });
    if (!ordered) return ordered.status();
    kp::Table& pool = *ordered.value();
    Pool out;
    out.classes << u8("Tüm Liste");
    QStringList classes;
    // Runs before the tag is added, so the rows come in the record order of the sorted cursor and
    // vokyer counts up from the first of them.
    for (pool.goTop(); !pool.eof(); pool.skip()) {
        if (numbered)
            if (kp::Status s = pool.replace(u8("vokyer"), Value(pool.recno())); !s) return s;
        const QString k = kp::trim(pool.c(u8("kolej")));
        if (!classes.contains(k)) classes << k;
    }
    std::sort(classes.begin(), classes.end(), [](const QString& a, const QString& b) { return kp::trLess(a, b); });
    // "Tüm Liste" is always the first entry. When no student was picked, "Tüm" follows it in place
    // of the classes, so the list never has fewer than two entries.
    out.classes << (classes.isEmpty() ? QStringList{u8("Tüm")} : classes);
    if (kp::Status s = pool.addTag({u8("adisoyadi"), u8("adisoyadi")}); !s) return s;
    pool.goTop();
    kp::ws().put(kPool, ordered.value());
    kp::Variables& v = kp::vars();
    v.dimension(u8("siniflar"), int(out.classes.size()));
    // The elements of siniflar count from 1, the Qt list from 0: entry 0 goes to element 1.
    for (int i = 0; i < out.classes.size(); ++i) v.setElement(u8("siniflar"), i + 1, Value(out.classes[i]));
    return out;
}

kp::Result<Merge> mergeTicked() {
    Context& c = ctx();
    kp::Table* list = kp::ws().get(c._sinav);
    if (!list) return noList();
    auto exams = kp::Table::cursor(examsSchema(false));
    // The columns follow the limits in ctx() at this moment, before any ticked exam is opened. The
    // table enters the workspace straight away, while the exam cursor joins it only after the
    // whole walk has succeeded.
    auto merged = freshScratchTable(kMerged, mergedSchema(c.maxtest, c.maxders, c.maxpuan));
    if (!merged) return merged.status();
    kp::Table& m = *merged.value();
    Merge out;
    kp::Status walked = forTicked(*list, [&](kp::Table& row) -> kp::Status {
        // Counted before the work, so the first exam is 1; this number becomes sinav_sira in each
        // of its rows.
        ++out.exams;
        if (kp::Status s = addExamRow(*exams, row, false); !s) return s;
        if (kp::Status s = dosyalariac(); !s) return s;
        kp::ws().select(c._sinav);
        if (kp::Status s = sorusayiBUL(); !s) return s;
        // Comes after the exam's files are opened and its questions counted, because it takes the
        // path and the question counts from ctx() as they stand now.
        return appendResults(m, c.dosya1, out.exams, row);
    });
    if (!walked) return walked;
    out.rows = m.reccount();
    m.goTop();
    exams->goTop();
    kp::ws().put(kExams, exams);
    auto pool = buildPool(true);
    if (!pool) return pool.status();
    out.pool = pool.value();
    kp::ws().select(c._sinav);
    return out;
}

// The light counterpart of mergeTicked(): it copies no results, keeps the file of each exam for
// later use and leaves vokyer in the pool at 9999.
kp::Result<Pool> listTicked() {
    kp::Table* list = kp::ws().get(ctx()._sinav);
    if (!list) return noList();
    auto exams = kp::Table::cursor(examsSchema(true));
    if (kp::Status s = forTicked(*list, [&](kp::Table& row) { return addExamRow(*exams, row, true); }); !s) return s;
    exams->goTop();
    kp::ws().put(kExams, exams);
    auto pool = buildPool(false);
    kp::ws().select(ctx()._sinav);
    return pool;
}

kp::Status exportMerged(const QString& path) {
    kp::Table* m = kp::ws().get(kMerged);
    if (!m) return kp::Status::error(u8("Birleştirilmiş sınav tablosu açık değil."));
    const bool score = m->hasField(u8("puan10"));
    // The sort key is the name followed by puan10 as text without decimals, so rows with the same
    // name come in the order of their scores. A merge without score columns is sorted by name
    // alone.
    auto ordered = kp::query::orderBy(*m, [score](const kp::Table& r) {
        return r.c(u8("isim")) + (score ? kp::str(r.n(u8("puan10")), 3, 0) : QString());
    });
    if (!ordered) return ordered.status();
    return kp::writeTableXlsx(kp::xlsxName(path), *ordered.value());
}

// Lays the merged rows out with one line per student name and three columns per exam. Record 1 of
// the sheet is a heading row, not a student. A merge without rows gives a null table and no error,
// so callers have to test the pointer.
kp::Result<kp::TablePtr> singleSubjectSheet() {
    kp::Table* m = kp::ws().get(kMerged);
    if (!m) return kp::Status::error(u8("Birleştirilmiş sınav tablosu açık değil."));
    m->goBottom();
    // Exams are appended in rising order, so the last record carries the highest number that has
    // any rows.
    const int groups = m->eof() ? 0 : int(std::lround(m->n(u8("sinav_sira"))));
    if (groups <= 0) return kp::TablePtr();
    kp::Schema s;
    add(s, u8("sinif"), 'C', 12);
    add(s, u8("ogno"), 'C', 10);
    add(s, u8("isim"), 'C', 25);
    for (int i = 1; i <= groups; ++i)
        for (const char* p : {"dogru", "yanlis", "puan"}) add(s, QLatin1String(p) + n(i), 'C', 10);
    add(s, u8("toplam_d"), 'C', 10);
    kp::TablePtr sheet = kp::Table::cursor(s);
    if (kp::Status st = sheet->append({{u8("sinif"), Value(u8("OKULU"))}, {u8("ogno"), Value(u8("NUMARASI"))},
                                       {u8("isim"), Value(u8("ADI SOYADI"))}});
        !st)
        return st;
    QHash<QString, int> rowOf;  // exact name -> record
    QStringList headed;
    for (m->goTop(); !m->eof(); m->skip()) {
        const QString name = m->c(u8("isim"));
        const int i = int(std::lround(m->n(u8("sinav_sira"))));
        if (kp::trim(name).isEmpty() || i < 1 || i > groups) continue;
        auto it = rowOf.find(name);
        if (it == rowOf.end()) {
            if (kp::Status st = sheet->append({{u8("isim"), Value(name)}, {u8("sinif"), Value(m->c(u8("sinif")))},
                                               {u8("ogno"), Value(m->c(u8("ogno")))}});
                !st)
                return st;
            it = rowOf.insert(name, sheet->recno());
        }
        // Goes back to the student's line, since the heading step below leaves the sheet on record
        // 1. If a name occurs twice in one exam, the later row overwrites the figures of the
        // earlier.
        sheet->go(it.value());
        const double rights = columnNumber(*m, u8("testd10")), wrongs = columnNumber(*m, u8("testy10"));
        // The score is five points for each right answer: 18 right give 90. Wrong answers are
        // shown but take nothing off.
        if (kp::Status st = sheet->replace({{u8("dogru") + n(i), Value(kp::str(rights, 5))},
                                            {u8("yanlis") + n(i), Value(kp::str(wrongs, 5))},
                                            {u8("puan") + n(i), Value(kp::str(rights * 5, 5))}});
            !st)
            return st;
        // The exam's name goes into the heading row above its puan column, cut to the column's 10
        // characters. It is written once, by the first row of the exam that finds the cell blank.
        sheet->go(1);
        if (kp::trim(sheet->c(u8("puan") + n(i))).isEmpty())
            if (kp::Status st = sheet->replace(u8("puan") + n(i), Value(m->c(u8("sinavadi")).left(10))); !st) return st;
    }
    sheet->goTop();
    return sheet;
}

kp::Status writeSingleSubjectSheet(const QString& path, kp::Table& tarvel) {
    return kp::writeTableXlsx(kp::xlsxName(path), tarvel);
}

}  // namespace kc::multiexam
