/*
 * Turns the tab-separated type definitions built into the program into the table snvtur. The lines
 * are parsed once into a list kept for the rest of the run; from it the rows are laid out in
 * memory by record number and then appended in one go when the table is missing. Opening the table
 * runs that step first, so a caller gets either the table or an error. Exam and subject names come
 * from the context, which therefore has to be filled before the first build: a table that exists
 * is not written again.
 */
#include "exams/reading/examtypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/table_create.h"
#include "platform/text.h"
#include "platform/workspace.h"

// The shipped definitions, from data/seed/snvtur.qrc.
static void initExamTypeResource() { Q_INIT_RESOURCE(snvtur); }

namespace kc {
namespace {

// Reads a level range: "*" is 1 to 12, "9" is 9 to 9 and "9-12" is 9 to 12. Text that is no
// number, a level outside 1 to 12 or a range that runs backwards gives false; from and to may have
// been changed by then.
bool parseLevels(const QString& s, int& from, int& to) {
    if (s == u"*"_qs) {
        from = 1, to = 12;
        return true;
    }
    const QStringList p = s.split(u'-');
    bool ok1 = false, ok2 = false;
    from = p.value(0).toInt(&ok1);
    to = p.size() == 2 ? p.value(1).toInt(&ok2) : (ok2 = ok1, from);
    return ok1 && ok2 && from >= 1 && to <= 12 && from <= to;
}

// Gives the types in ascending number whatever the order of the lines, since the map sorts them. A
// column missing from a line reads as empty text or 0. A resource that cannot be opened gives an
// empty list, which shipSnvtur reports as an error.
std::vector<ShippedType> parseShipped() {
    initExamTypeResource();
    QFile f(QStringLiteral(":/seed/snvtur.tsv"));
    std::map<int, ShippedType> types;
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        const QStringList c = line.split(u'\t');
        const int type = c.value(1).toInt();
        if (type < 1 || type > kExamTypes) continue;
        // The first line of a type creates its entry, whatever its kind, so tur, test and puan
        // lines may come in any order.
        ShippedType& t = types[type];
        t.type = type;
        const QString kind = c.value(0);
        if (kind == u"tur"_qs) {
            t.builtin = c.value(2) == u"sabit"_qs;
            t.dogyan = c.value(3).toInt();
            t.maxders = c.value(4).toInt();
        } else if (kind == u"test"_qs) {
            ShippedTest s;
            s.number = c.value(2).toInt();
            // A number or level range out of bounds drops this line alone. pick relies on
            // levelFrom being at least 1.
            if (s.number < 1 || s.number > 12 || !parseLevels(c.value(3), s.levelFrom, s.levelTo)) continue;
            s.name = c.value(4);
            s.questions = c.value(5).toInt();
            s.group = c.value(6).toInt();
            // Columns 7 onwards are sub-tests written name:questions:group. Five at most are kept,
            // to fit the fields alttest1 to alttest5.
            for (int i = 7; i < c.size() && s.subTests.size() < 5; ++i) {
                const QStringList p = c[i].split(u':');
                s.subTests.push_back({p.value(0), p.value(1).toInt(), p.value(2).toInt()});
            }
            t.tests.push_back(s);
        } else if (kind == u"puan"_qs) {
            ShippedScore s;
            s.number = c.value(2).toInt();
            if (s.number < 1 || s.number > 12 || !parseLevels(c.value(3), s.levelFrom, s.levelTo)) continue;
            s.name = c.value(4);
            s.base = c.value(5).toDouble();
            // The position gives the test: column 6 belongs to test 1. The limit of 12 fits the
            // fields katsayi1 to katsayi12.
            for (int i = 6; i < c.size() && s.coefficients.size() < 12; ++i) s.coefficients.push_back(c[i].toDouble());
            t.scores.push_back(s);
        }
    }
    std::vector<ShippedType> out;
    for (auto& [n, t] : types) out.push_back(std::move(t));
    return out;
}

// Prefers the line whose range holds the level, then the first line with the number, then null.
// With test 3 given for 1-8 and for 9-12, level 10 finds the second line; level 0 lies in no range
// and finds the first, which shippedRows uses for the type-wide rows. The result points into the
// vector passed in.
template <class Line>
const Line* pick(const std::vector<Line>& lines, int n, int level) {
    const Line* first = nullptr;
    for (const Line& l : lines) {
        if (l.number != n) continue;
        if (level >= l.levelFrom && level <= l.levelTo) return &l;
        if (!first) first = &l;
    }
    return first;
}

// Numbers may have gaps: tests 1, 2 and 5 give 5, so a loop up to this value must expect null from
// pick for 3 and 4. An empty list gives 0.
template <class Line>
int highest(const std::vector<Line>& lines) {
    int n = 0;
    for (const Line& l : lines) n = std::max(n, l.number);
    return n;
}

using Row = std::vector<std::pair<QString, kp::Value>>;

// The topic group as the level rows keep it: the two-digit subject number, a blank and the
// subject's name ("07 EDEBİYAT"); a number that names no subject keeps its digits alone.
QString groupText(int group) {
    if (group <= 0) return {};
    const QString name = ctx().adersler.value(group);
    const QString code = QStringLiteral("%1").arg(group, 2, 10, QChar(u'0'));
    return name.isEmpty() ? code : code + u' ' + name;
}

// The rows of the shipped table, record number - 1 to values.
std::vector<Row> shippedRows() {
    // Type 3 starts at record 401 and its level 9 at 401 + 80 = 481, so test 2 of that level fills
    // record 482. Type-wide and level values may share a record, as in 401, but never a field.
    std::vector<Row> rows(kSnvturRows);
    auto put = [&rows](int rec, const QString& field, const kp::Value& v) {
        if (rec >= 1 && rec <= kSnvturRows) rows[size_t(rec - 1)].push_back({field, v});
    };
    // Types without a shipped definition get their name too; their other fields stay blank.
    for (int t = 1; t <= kExamTypes; ++t) put(typeBlockStart(t), u"sinavturu"_qs, kp::Value(ctx().r_sinavlar(t)));
    for (const ShippedType& st : shippedTypes()) {
        const int top = typeBlockStart(st.type);
        put(top, u"testadet"_qs, kp::Value(st.testCount()));
        put(top, u"puanadet"_qs, kp::Value(st.scoreCount()));
        put(top, u"dogyan"_qs, kp::Value(st.dogyan));
        // Type rows: the first line of every test and score type.
        for (int n = 1; n <= st.testCount(); ++n) {
            const ShippedTest* s = pick(st.tests, n, 0);
            if (!s) continue;
            put(top + n - 1, u"anatest"_qs, kp::Value(s->name));
            put(top + n - 1, u"soruadet"_qs, kp::Value(s->questions));
            for (size_t a = 0; a < s->subTests.size(); ++a)
                put(top + n - 1, u"alttest"_qs + QString::number(a + 1), kp::Value(s->subTests[a].name));
        }
        for (int n = 1; n <= st.scoreCount(); ++n)
            if (const ShippedScore* s = pick(st.scores, n, 0)) put(top + n - 1, u"puanturu"_qs, kp::Value(s->name));
        // Level rows, level by level: the values of tests 11 and 12 fall on the next level's first
        // rows, which that level then writes again.
        for (int level = 1; level <= 12; ++level) {
            const int lv = levelBlockStart(st.type, level);
            for (int n = 1; n <= st.testCount(); ++n) {
                // A test with no line for this level takes its first line, so its rows are filled
                // for all twelve levels.
                const ShippedTest* s = pick(st.tests, n, level);
                if (!s) continue;
                put(lv + n - 1, u"dbfkn0"_qs, kp::Value(groupText(s->group)));
                for (size_t a = 0; a < s->subTests.size(); ++a) {
                    const QString k = QString::number(a + 1);
                    put(lv + n - 1, u"dbfss"_qs + k, kp::Value(s->subTests[a].questions));
                    put(lv + n - 1, u"dbfkn"_qs + k, kp::Value(groupText(s->subTests[a].group)));
                }
            }
            for (int n = 1; n <= st.scoreCount(); ++n) {
                const ShippedScore* s = pick(st.scores, n, level);
                if (!s) continue;
                put(lv + n - 1, u"taban1"_qs, kp::Value(s->base));
                for (size_t f = 0; f < s->coefficients.size(); ++f)
                    put(lv + n - 1, u"katsayi"_qs + QString::number(f + 1), kp::Value(s->coefficients[f]));
            }
        }
    }
    return rows;
}

}  // namespace

int ShippedType::testCount() const { return highest(tests); }
int ShippedType::scoreCount() const { return highest(scores); }
const ShippedTest* ShippedType::test(int n, int level) const { return pick(tests, n, level); }
const ShippedScore* ShippedType::score(int n, int level) const { return pick(scores, n, level); }

// Parsed at the first call and constant afterwards, so pointers from shippedType, test and score
// stay valid.
const std::vector<ShippedType>& shippedTypes() {
    static const std::vector<ShippedType> types = parseShipped();
    return types;
}

const ShippedType* shippedType(int type) {
    for (const ShippedType& t : shippedTypes())
        if (t.type == type) return &t;
    return nullptr;
}

// The field names have to match those shippedRows writes. dbfkn starts at 0, the topic group of
// the test itself; dbfss starts at 1, since only sub-tests have a question count per level.
kp::Schema snvturSchema() {
    kp::Schema s = {{u"sinavturu"_qs, 'C', 40, 0}, {u"testadet"_qs, 'N', 2, 0},  {u"puanadet"_qs, 'N', 2, 0},
                    {u"dogyan"_qs, 'N', 1, 0},     {u"ifadeler"_qs, 'C', 20, 0}, {u"varyok"_qs, 'N', 1, 0},
                    {u"anatest"_qs, 'C', 20, 0},   {u"soruadet"_qs, 'N', 3, 0}};
    for (int a = 1; a <= 5; ++a) s.push_back({u"alttest"_qs + QString::number(a), 'C', 20, 0});
    s.push_back({u"puanturu"_qs, 'C', 20, 0});
    s.push_back({u"puanoran"_qs, 'N', 1, 0});
    for (int a = 1; a <= 5; ++a) s.push_back({u"dbfss"_qs + QString::number(a), 'N', 3, 0});
    for (int a = 0; a <= 5; ++a) s.push_back({u"dbfkn"_qs + QString::number(a), 'C', 20, 0});
    s.push_back({u"taban1"_qs, 'N', 10, 3});
    for (int f = 1; f <= 12; ++f) s.push_back({u"katsayi"_qs + QString::number(f), 'N', 8, 3});
    return s;
}

kp::Status shipSnvtur() {
    const QString path = tablePath(u"snvtur"_qs, DataFolder);
    if (kp::Table::exists(path)) return {};
    if (shippedTypes().empty())
        return kp::Status::error(QString::fromUtf8("Sınav türleri programda bulunamadı."));
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return kp::Status::error(QString::fromUtf8("%1 klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(folder)));
    const std::vector<Row> rows = shippedRows();
    kp::Status s = kp::createComplete(path, snvturSchema(), [&rows](kp::Table& t) {
        // Blank rows are appended as well: rows are found by record number, so leaving one out
        // would shift all that follow.
        for (const Row& r : rows)
            if (kp::Status st = t.append(r); !st) return st;
        return kp::Status();
    });
    if (!s)
        return kp::Status::error(QString::fromUtf8("%1 oluşturulamadı: %2").arg(QDir::toNativeSeparators(path), s.message()));
    return {};
}

// The build comes before dosyaac so that there is a file to open. Each successful call changes the
// workspace's selected table.
kp::Result<kp::Table*> openSnvtur() {
    if (kp::Status s = shipSnvtur(); !s) return s;
    if (kp::Status s = dosyaac(u"snvtur"_qs, DataFolder); !s) return s;
    return kp::ws().selected();
}

}  // namespace kc
