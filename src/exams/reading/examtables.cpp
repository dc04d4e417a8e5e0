/*
 * Lays out the tables of the exam screens and opens them from the level folder, creating a missing
 * one with its first rows. Layouts that depend on the exam type are computed from the model
 * r_atama() loads, and an existing file keeps the columns it was created with. The exam list of a
 * type is opened first; the row chosen there gives aktifdosya, from which the other openers derive
 * the table names of one exam. Those openers leave names and paths in the context or in globals
 * and report failure as a status.
 */
#include "exams/reading/examtables.h"

#include <algorithm>
#include <limits>

#include <QDir>
#include <QFileInfo>

#include "core/catalogue.h"
#include "core/procs.h"
#include "core/programenv.h"
#include "platform/table_create.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString num(int n) { return QString::number(n); }

void add(kp::Schema& s, const QString& name, char type, int width = 0, int decimals = 0) {
    if (type == 'D') width = 8;
    if (type == 'L') width = 1;
    s.push_back({name, type, width, decimals});
}

// The width of test t's answer text; 0 for a test without questions, which gets no column.
int answerWidth(const ExamModel& m, int t) { return std::clamp(m.r_ssdbf.value(t, 6), 0, kMaxQuestions); }

QString levelFolder() { return QFileInfo(tablePath(u"x"_qs, LevelFolder)).path(); }

// Opens exam table `name` of the level folder under its own name. A table open under that alias
// is used unchanged; a missing file is first created with `layout` and `seed` (it appears
// complete or not at all).
kp::Result<kp::Table*> openExamTable(const QString& name, const std::function<kp::Schema()>& layout,
                                     const std::function<std::vector<TableRow>()>& seed = {}) {
    const QString alias = name.toLower();
    // An open table is returned even if the level has changed since, so a caller that needs the
    // current level's file has to close the alias first, as openExamList() does.
    if (kp::Table* open = kp::ws().get(alias)) return open;
    const QString folder = levelFolder();
    if (!QDir().mkpath(folder))
        return kp::Status::error(QString::fromUtf8("%1 klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(folder)));
    const QString path = tablePath(alias, LevelFolder);
    if (!kp::Table::exists(path)) {
        // The seed and the layout are called only when the file is missing; dosyalariac() counts
        // on this to reload the model just for a new table. No seed gives a table without rows,
        // and a failed append ends the creation with its status.
        const std::vector<TableRow> rows = seed ? seed() : std::vector<TableRow>{};
        kp::Status s = kp::createComplete(path, layout(), [&rows](kp::Table& t) {
            for (const TableRow& r : rows)
                if (kp::Status st = t.append(r); !st) return st;
            return kp::Status();
        });
        if (!s)
            return kp::Status::error(QString::fromUtf8("%1 oluşturulamadı: %2").arg(QDir::toNativeSeparators(path), s.message()));
    }
    return kp::ws().use(path, alias);
}

// The exam file stem of the current exam, refused when it could name a file outside the level
// folder (it is read from the exam list, which other programs may have written).
kp::Result<QString> currentStem() {
    const QString stem = ctx().aktifdosya.trimmed().toLower();
    if (stem.isEmpty() || safeFileName(stem) != stem || stem.startsWith(u'.'))
        return kp::Status::error(QString::fromUtf8("\"%1\" geçerli bir sınav dosyası adı değil.").arg(ctx().aktifdosya.trimmed()));
    return stem;
}

QString indexPathOf(const QString& dbfPath) { return dbfPath.left(dbfPath.size() - 4) + u".tag"_qs; }

// Only the presence of a tag file counts; a table that already has one keeps it, whatever tag it
// holds.
kp::Status ensureTag(kp::Table* t, const kp::TagDef& tag) {
    if (t->hasTagFile()) return {};
    return t->addTag(tag);
}

kp::Status openExamList(const QString& name, const std::function<kp::Schema()>& layout) {
    ctx()._sinav = name;
    // The list name depends on the type alone, so the list of the previous level may still be open
    // under it and openExamTable() would hand that one back. Closing it first brings in the file
    // of the current level.
    kp::ws().close(name);
    auto t = openExamTable(name, layout);
    if (!t) return t.status();
    kp::ws().select(name);
    if (kp::Status s = ensureTag(t.value(), {u"tarihx"_qs, u"tarih"_qs, true}); !s) return s;
    t.value()->setOrder(u"tarihx"_qs);
    return {};
}

}  // namespace

QString examListName(int type) { return u"s_i_n_a_v_"_qs + num(type); }

kp::Schema examListSchema(const ExamModel& m) {
    kp::Schema s;
    add(s, u"secim"_qs, 'N', 1);
    add(s, u"sinavadi"_qs, 'C', 12);
    add(s, u"tarih"_qs, 'D');
    add(s, u"aciklama"_qs, 'C', 40);
    add(s, u"katilim"_qs, 'N', 5);
    add(s, u"dosya"_qs, 'C', 15);
    // One answer column per booklet letter and test, booklet by booklet: test1a, test2a, then
    // test1b. Tests without questions are left out and the others keep their numbers, so three
    // tests with an empty second one give ten columns, none of them for test 2.
    for (QChar booklet : {u'a', u'b', u'c', u'd', u's'})
        for (int t = 1; t <= m.maxtest; ++t)
            if (const int w = answerWidth(m, t); w > 0) add(s, u"test"_qs + num(t) + booklet, 'C', w);
    add(s, u"RENK"_qs, 'N', 1);
    for (int i = 1; i <= 4; ++i) add(s, u"saat_"_qs + num(i), 'C', 5);
    add(s, u"kontrol"_qs, 'C', 20);
    add(s, u"lazimolur"_qs, 'N', 3);
    return s;
}

kp::Schema mergedExamListSchema() {
    kp::Schema s;
    const QStringList sources = {u"6"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs};
    add(s, u"tarih"_qs, 'D');
    add(s, u"sinavadi"_qs, 'C', 10);
    add(s, u"ygs"_qs, 'C', 10);
    for (int k = 1; k <= 5; ++k) add(s, u"lys"_qs + num(k), 'C', 10);
    for (const QString& k : sources) add(s, u"katilim"_qs + k, 'N', 5);
    for (const QString& k : sources) add(s, u"tarih"_qs + k, 'D');
    for (const QString& k : sources) add(s, u"tutac"_qs + k, 'C', 15);
    add(s, u"sinavno"_qs, 'N', 2);
    add(s, u"dosya"_qs, 'C', 15);
    for (const QString& k : sources) add(s, u"r"_qs + k, 'C', 10);
    for (const char* f : {"ss11", "ss12", "ss13", "ss21", "ss22", "ss23", "ss31", "ss32", "ss33", "ss41",
                          "ss42", "ss43", "SS44", "ss51", "ss52", "ss53", "ss61", "ss62", "ss63", "ss64"})
        add(s, QLatin1String(f), 'N', 2);
    add(s, u"aciklama"_qs, 'C', 30);
    return s;
}

kp::Schema resultsSchema(const ExamModel& m) {
    kp::Schema s;
    add(s, u"sira"_qs, 'N', 4);
    if (m.type == 1)
        for (const char* f : {"tur", "mat", "din", "fen", "ink", "dil"}) add(s, QLatin1String(f), 'C', 3);
    add(s, u"sinif"_qs, 'C', 12);
    add(s, u"ogno"_qs, 'C', 10);
    add(s, u"isim"_qs, 'C', 25);
    add(s, u"ca"_qs, 'C', 1);
    add(s, u"okul"_qs, 'C', 5);
    // The last digit of testd and testy is the sub-test, with 0 for the pair written once per
    // test. Test 2 with maxders 3 gets testd20, testy20 and testnet2, then testd21, testy21 up to
    // testd23, testy23. These columns exist for every test, but testcev only for one with
    // questions, so readers must expect it to be missing.
    for (int t = 1; t <= m.maxtest; ++t) {
        const QString T = num(t);
        if (const int w = answerWidth(m, t); w > 0) add(s, u"testcev"_qs + T, 'C', w);
        add(s, u"testd"_qs + T + u'0', 'N', 3);
        add(s, u"testy"_qs + T + u'0', 'N', 3);
        add(s, u"testnet"_qs + T, 'N', 6, 2);
        for (int a = 1; a <= m.maxders; ++a) {
            add(s, u"testd"_qs + T + num(a), 'N', 3);
            add(s, u"testy"_qs + T + num(a), 'N', 3);
        }
    }
    if (m.type == 13) add(s, u"hukuk"_qs, 'C', 250);
    // Each score type has five columns, suffix 0 to 4: maxpuan 2 gives puan10 to puan14 and puan20
    // to puan24. The sira columns below follow the same numbering.
    for (int p = 1; p <= m.maxpuan; ++p)
        for (int k = 0; k <= 4; ++k) add(s, u"puan"_qs + num(p) + num(k), 'N', 8, 3);
    for (int p = 1; p <= m.maxpuan; ++p)
        for (int k = 0; k <= 4; ++k) add(s, u"sira"_qs + num(p) + num(k), 'N', 5);
    for (int k = 1; k <= 5; ++k) add(s, u"kat_"_qs + num(k), 'N', 5);
    add(s, u"GELOKUL2"_qs, 'C', 25);
    add(s, u"resimyer"_qs, 'C', 45);
    add(s, u"cinsiyet"_qs, 'C', 5);
    add(s, u"bolum"_qs, 'C', 5);
    add(s, u"oobp"_qs, 'N', 7, 3);
    add(s, u"kimlikno"_qs, 'C', 11);
    add(s, u"telefon"_qs, 'C', 11);
    add(s, u"telefon2"_qs, 'C', 11);
    add(s, u"telefon3"_qs, 'C', 11);
    add(s, u"kolej"_qs, 'C', 13);
    add(s, u"ililce"_qs, 'C', 3);
    add(s, u"renk"_qs, 'N', 1);
    add(s, u"i"_qs, 'L');
    return s;
}

kp::Schema questionMapSchema() {
    kp::Schema s;
    add(s, u"secim"_qs, 'N', 1);
    add(s, u"a_kit"_qs, 'N', 3);
    add(s, u"b_kit"_qs, 'N', 3);
    add(s, u"ders_ad"_qs, 'C', 12);
    add(s, u"konu_kod"_qs, 'C', 7);
    add(s, u"tusyer"_qs, 'C', 5);
    add(s, u"konu_ANA"_qs, 'C', 180);
    add(s, u"konu_alt"_qs, 'C', 25);
    add(s, u"a_cev"_qs, 'C', 1);
    add(s, u"b_cev"_qs, 'C', 1);
    add(s, u"konuno"_qs, 'N', 3);
    add(s, u"testno"_qs, 'N', 2);
    add(s, u"dersno"_qs, 'N', 1);
    add(s, u"lazim1"_qs, 'C', 10);
    add(s, u"lazim2"_qs, 'C', 10);
    return s;
}

// Gives one row per question, test by test, with a_kit as the question's number within its test.
// Tests of 40 and 20 questions give 60 rows, the 41st having testno 2 and a_kit 1. Type 13 gets no
// a_kit here, because there a_kit and b_kit hold the first and last question of a group.
std::vector<TableRow> questionMapRows(const ExamModel& m) {
    std::vector<TableRow> rows;
    for (int t = 1; t <= m.maxtest; ++t) {
        for (int x = 1; x <= answerWidth(m, t); ++x) {
            TableRow r = {{u"testno"_qs, kp::Value(t)}};
            if (m.type != 13) r.push_back({u"a_kit"_qs, kp::Value(x)});
            if (const int a = m.subTestOf(t, x); a > 0) {
                r.push_back({u"dersno"_qs, kp::Value(a)});
                r.push_back({u"ders_ad"_qs, kp::Value(m.r_dersler(t, a))});
            }
            rows.push_back(std::move(r));
        }
    }
    // The law-faculty exam's two default question groups: 1-100 and 101-200.
    if (m.type == 13 && rows.size() >= 2) {
        rows[0].push_back({u"a_kit"_qs, kp::Value(1)});
        rows[0].push_back({u"b_kit"_qs, kp::Value(100)});
        rows[1].push_back({u"a_kit"_qs, kp::Value(101)});
        rows[1].push_back({u"b_kit"_qs, kp::Value(200)});
    }
    return rows;
}

bool hasFieldKeys(int type) { return type >= 22 && type <= 24; }

kp::Schema fieldKeySchema() { return {{u"alanno"_qs, 'N', 2, 0}, {u"kpsscev"_qs, 'C', 60, 0}}; }

std::vector<TableRow> fieldKeyRows() {
    std::vector<TableRow> rows;
    // 99 is the largest number the two-digit alanno can hold.
    for (int i = 1; i <= 99; ++i) rows.push_back({{u"alanno"_qs, kp::Value(i)}});
    return rows;
}

kp::Schema mergedResultsSchema() {
    kp::Schema s;
    const QStringList sources = {u"6"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs};
    add(s, u"sira"_qs, 'N', 4);
    add(s, u"isim"_qs, 'C', 25);
    add(s, u"sinif"_qs, 'C', 12);
    add(s, u"bolum"_qs, 'C', 5);
    add(s, u"ygs"_qs, 'C', 10);
    for (int k = 1; k <= 5; ++k) add(s, u"lys"_qs + num(k), 'C', 10);
    for (const QString& k : sources) add(s, u"tutac"_qs + k, 'C', 15);
    for (const QString& k : sources) add(s, u"r"_qs + k, 'C', 9);
    add(s, u"okul"_qs, 'C', 5);
    add(s, u"ogno"_qs, 'C', 10);
    add(s, u"resimyer"_qs, 'C', 30);
    for (const char* p : {"s0t", "s0m", "s0f", "s0s"}) {
        add(s, QLatin1String(p) + u'd', 'N', 2);
        add(s, QLatin1String(p) + u'y', 'N', 2);
    }
    for (int k = 1; k <= 6; ++k) add(s, u"s0p"_qs + num(k), 'N', 7, 3);
    for (const char* p : {"s1m", "s1g", "s2f", "s2k", "s2b", "s3e", "s3c", "s4t", "s4c", "s4f", "s5d"}) {
        add(s, QLatin1String(p) + u'd', 'N', 2);
        add(s, QLatin1String(p) + u'y', 'N', 2);
    }
    for (int k = 1; k <= 17; ++k) add(s, u"sr"_qs + num(k), 'N', 4);
    for (int k = 1; k <= 17; ++k) add(s, u"ssr"_qs + num(k), 'N', 4);
    for (const char* f : {"mf1", "mf2", "mf3", "mf4", "tm1", "tm2", "tm3", "ts1", "ts2", "dil1", "dil2", "dil3"})
        add(s, QLatin1String(f), 'N', 7, 3);
    add(s, u"ogkimno"_qs, 'C', 11);
    add(s, u"diploma"_qs, 'N', 7, 3);
    return s;
}

kp::Schema medicalBlocksSchema() {
    return {{u"nokta"_qs, 'N', 3, 0}, {u"konuadi"_qs, 'C', 180, 0}, {u"adet"_qs, 'N', 2, 0}, {u"konukod"_qs, 'C', 6, 0}};
}

kp::Schema practicalMarksSchema() {
    return {{u"no"_qs, 'C', 10, 0},      {u"adisoyadi"_qs, 'C', 25, 0}, {u"sinif"_qs, 'C', 12, 0},
            {u"puan"_qs, 'N', 2, 0},     {u"konuadi"_qs, 'C', 180, 0},  {u"konukod"_qs, 'C', 6, 0}};
}

// Gives empty text at the end of the table and for a column the table lacks, which can happen
// because the layout of a file depends on the model it was created with. The caller cannot tell
// these cases from an empty field.
QString columnText(const kp::Table& t, const QString& field) {
    if (t.eof() || !t.hasField(field)) return {};
    return t.c(field);
}

double columnNumber(const kp::Table& t, const QString& field) {
    if (t.eof() || !t.hasField(field)) return 0;
    return t.n(field);
}

// The width of the sira column limits how many sheets fit: 4 digits without decimals give 9999,
// while a width of 7 with 3 decimals would leave three digits, so 999. At most nine digits are
// counted, which keeps the power of ten within an int. Without a numeric sira there is no limit,
// expressed as the largest int.
int sheetCapacity(const kp::Table& results) {
    const int i = results.fieldIndex(u"sira"_qs);
    if (i < 0 || results.field(i).type != 'N') return std::numeric_limits<int>::max();
    const kp::FieldDef& f = results.field(i);
    const int digits = std::clamp(f.width - (f.decimals > 0 ? f.decimals + 1 : 0), 1, 9);
    int capacity = 1;
    for (int d = 0; d < digits; ++d) capacity *= 10;
    return capacity - 1;
}

int sheetsHeld(kp::Table& results) {
    const int keep = results.eof() ? 0 : results.recno();
    int held = 0;
    for (int r = 1, n = results.reccount(); r <= n; ++r)
        if (results.go(r) && !results.deleted()) ++held;
    // If the table stood at its end, or the old record cannot be reached, going to the bottom and
    // one further puts it at the end.
    if (keep == 0 || !results.go(keep)) results.goBottom(), results.skip();
    return held;
}

// An empty text means the rows fit. With 9990 held and a capacity of 9999, adding 9 passes and
// adding 10 is refused. The sum is made in 64 bits because the capacity may be the largest int,
// where an int sum could overflow.
QString sheetCapacityError(int held, int adding, int capacity) {
    if (adding <= 0 || qint64(held) + adding <= capacity) return {};
    return QStringLiteral("Aktarılacak %1 satır ile sonuç tablosundaki %2 satır toplam %3 satır eder; bir sınavın sonuç "
                          "tablosu ve hesaplaması en çok %4 satır alır. Hiçbir satır aktarılmadı.")
        .arg(adding)
        .arg(held)
        .arg(qint64(held) + adding)
        .arg(capacity);
}

kp::Status sinavdosyaac() {
    if (kp::Status s = r_atama(); !s) return s;
    // An undefined type counts as success although no list is opened, so callers must test curuk
    // before using the table.
    if (ctx().curuk) return {};
    const ExamModel m = modelFromContext();
    return openExamList(examListName(ctx().ak_sinav), [m] { return examListSchema(m); });
}

kp::Status sinavdosyaLYS() { return openExamList(examListName(kMergedExamListType), mergedExamListSchema); }

kp::Status dosyalariac() {
    auto stem = currentStem();
    if (!stem) return stem.status();
    Context& c = ctx();
    // The stem 4_53_0709 gives sinav_4_53_0709, konu_4_53_0709 and kpss_4_53_0709. The third name
    // is set for every type, though its table is opened only for types 22 to 24.
    c.sele1 = u"sinav_"_qs + stem.value();
    c.sele2 = u"konu_"_qs + stem.value();
    c.sele3 = u"kpss_"_qs + stem.value();
    c.dosya1 = tablePath(c.sele1, LevelFolder);
    c.dosya2 = tablePath(c.sele2, LevelFolder);
    c.dosya1i = indexPathOf(c.dosya1);

    // The layout function can only return a schema, so the status of r_atama() is carried out of
    // it here and tested after the opening.
    kp::Status reload;
    auto results = openExamTable(c.sele1, [&reload] {
        // A new results table is laid out with the model of the exam's type, loaded again.
        reload = r_atama();
        return resultsSchema(modelFromContext());
    });
    if (!results) return results.status();
    if (!reload) return reload;
    // Taken after the results table is opened, because creating that table reloads the model.
    const ExamModel current = modelFromContext();
    auto map = openExamTable(c.sele2, questionMapSchema, [&current] { return questionMapRows(current); });
    if (!map) return map.status();
    if (hasFieldKeys(c.ak_sinav)) {
        auto keys = openExamTable(c.sele3, fieldKeySchema, fieldKeyRows);
        if (!keys) return keys.status();
    }
    kp::ws().select(c.sele1);
    if (kp::Status s = ensureTag(results.value(), {u"isimx"_qs, u"isim"_qs}); !s) return s;
    // Comes last so that the layouts above use the model's own test count.
    if (c.ak_sinav == 1) c.maxtest = 6;
    return {};
}

// Shares sele1, dosya1 and dosya1i with dosyalariac(), so whichever ran last decides which table
// they name; sele2, sele3 and dosya2 are not changed here.
kp::Status dosyalariaclys() {
    auto stem = currentStem();
    if (!stem) return stem.status();
    Context& c = ctx();
    c.sele1 = u"lys_"_qs + stem.value();
    c.dosya1 = tablePath(c.sele1, LevelFolder);
    c.dosya1i = indexPathOf(c.dosya1);
    auto t = openExamTable(c.sele1, mergedResultsSchema);
    if (!t) return t.status();
    kp::ws().select(c.sele1);
    return ensureTag(t.value(), {u"isimx"_qs, u"isim"_qs});
}

kp::Status dosyalariac21() {
    auto stem = currentStem();
    if (!stem) return stem.status();
    struct Medical { const char* alias; const char* path; QString name; kp::Schema (*layout)(); };
    // The practical marks must stay last: after the loop marks points to the table opened last,
    // and the tag is named after tables[2].
    const Medical tables[] = {{"a21", "dosyaa21", u"a21_"_qs + stem.value(), medicalBlocksSchema},
                              {"b21", "dosyab21", u"b21_"_qs + stem.value(), medicalBlocksSchema},
                              {"p21", "pratik21", u"p21_"_qs + stem.value(), practicalMarksSchema}};
    kp::Table* marks = nullptr;
    for (const Medical& m : tables) {
        setGlobal(QLatin1String(m.alias), kp::Value(m.name));
        setGlobal(QLatin1String(m.path), kp::Value(tablePath(m.name, LevelFolder)));
        auto t = openExamTable(m.name, m.layout);
        if (!t) return t.status();
        marks = t.value();
    }
    // The practical marks in name order, built anew each time (another PC may have added rows).
    kp::ws().select(tables[2].name);
    return marks->addTag({tables[2].name, u"adisoyadi"_qs});
}

}  // namespace kc
