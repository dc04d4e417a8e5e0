/*
 * Reads the ticked exams into one flat vector of tallies and folds that vector into the lists and
 * report cursors. tallyTickedExams does the table work and changes the exam globals on the way;
 * the reports then need just its vector and the student pool. A report picks its tallies, groups
 * them by a text key, applies the success range, sorts and copies the lines into a cursor. Until
 * that copy the lines point into the caller's vector, which must therefore stay alive and
 * unchanged.
 */
#include "exams/reports/topicreports.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/context.h"
#include "core/programenv.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reports/cardfuncs.h"
#include "exams/reports/multiexam.h"
#include "exams/reports/topics.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::topicreports {
namespace {

using kp::Value;
using Values = std::vector<Value>;

QString u8(const char* s) { return QString::fromUtf8(s); }
QString n(int i) { return QString::number(i); }
// Texts are cut to the width of their cursor field, so a name or topic read back from a list still
// matches the tally it came from.
QString cut(const QString& s, int w) { return kp::rtrim(s.left(w)); }

// A cursor of `schema` holding `rows` (values in field order).
kp::Result<kp::TablePtr> cursorOf(const kp::Schema& schema, const std::vector<Values>& rows) {
    // Values are matched to fields by position, so a caller's row must follow its schema exactly.
    // The first append that fails ends the work with its status; otherwise the cursor stands on
    // its first row.
    kp::TablePtr t = kp::Table::cursor(schema);
    for (const Values& r : rows) {
        std::vector<std::pair<QString, Value>> v;
        for (size_t i = 0; i < r.size() && i < schema.size(); ++i) v.emplace_back(schema[i].name, r[i]);
        if (kp::Status s = t->append(v); !s) return s;
    }
    t->goTop();
    return t;
}

int cmp(const QString& a, const QString& b) { return kp::trCompare(kp::trim(a), kp::trim(b)); }

// Sums of the three counts.
struct Counts {
    // Success is worked out from the summed counts, not as a mean of percentages: 1 right of 2 and
    // 9 right of 10 give 10 of 12, 83.33, not 70.
    int dogru = 0, yanlis = 0, bos = 0;
    void add(const Tally& t) { dogru += t.dogru, yanlis += t.yanlis, bos += t.bos; }
    double basari() const { return success(dogru, yanlis, bos); }
};

// A line of a report under construction: its keys, counts and success.
struct Line {
    const Tally* first = nullptr;  // the first tally of the line (its texts)
    QString key;                   // name, class, ...
    Counts c;
    double basari = 0;
    bool in = true;
};

// Groups `rows` by `key` (in the order the keys first appear), summing the counts.
std::vector<Line> groupBy(const std::vector<const Tally*>& rows, const std::function<QString(const Tally&)>& key) {
    // `at` maps a key to its index in `lines`; an index stays valid when push_back moves the
    // vector's storage, where a pointer would not. The texts of a line come from the first tally
    // with its key.
    std::vector<Line> lines;
    std::map<QString, size_t> at;
    for (const Tally* t : rows) {
        const QString k = key(*t);
        auto it = at.find(k);
        if (it == at.end()) {
            it = at.emplace(k, lines.size()).first;
            lines.push_back({t, k, {}, 0, true});
        }
        lines[it->second].c.add(*t);
    }
    // This has to wait until all tallies are added, since the percentage depends on the final
    // sums.
    for (Line& l : lines) l.basari = l.c.basari();
    return lines;
}

// Marks the lines inside the range; mode 1 removes the others.
void applyRange(std::vector<Line>& lines, const Range& r) {
    // Both ends of the range belong to it, and the rounded percentage is compared: with 50 to 100,
    // 50.00 is inside and 49.99 outside. In mode 2 the outside lines stay and carry in = false for
    // the reports to show.
    for (Line& l : lines) l.in = r.inside(l.basari);
    if (r.mode == 1) lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line& l) { return !l.in; }), lines.end());
}

// By test number, test name, sub-test and topic (stable: equal lines keep their order).
bool topicLess(const Tally& a, const Tally& b) {
    if (a.wt != b.wt) return a.wt < b.wt;
    if (int c = cmp(a.wtest, b.wtest)) return c < 0;
    if (int c = cmp(a.wders, b.wders)) return c < 0;
    return cmp(a.konu, b.konu) < 0;
}
// Gives pointers into `t`, not copies, so `t` must outlive the result.
std::vector<const Tally*> where(const std::vector<Tally>& t, const std::function<bool(const Tally&)>& p) {
    std::vector<const Tally*> out;
    for (const Tally& x : t)
        if (p(x)) out.push_back(&x);
    return out;
}

// The \x01 between the parts keeps different topics apart whose joined texts would be the same,
// such as "ab" + "c" and "a" + "bc".
QString topicKey(const Tally& t) { return n(t.wt) + u'\x01' + kp::trim(t.wtest) + u'\x01' + kp::trim(t.wders) + u'\x01' + kp::trim(t.konu); }

kp::FieldDef C(const char* name, int w) { return {QString::fromLatin1(name), 'C', w, 0}; }
kp::FieldDef N(const char* name, int w, int d = 0) { return {QString::fromLatin1(name), 'N', w, d}; }
kp::FieldDef L(const char* name) { return {QString::fromLatin1(name), 'L', 1, 0}; }

// The booklet-key fields of the exam list joined in test order.
QString joinedKey(const kp::Table& list, QChar booklet) {
    QString key;
    // The field names are built from test number and booklet letter: test1a, test2a and so on up
    // to maxtest.
    for (int t = 1; t <= ctx().maxtest; ++t) key += columnText(list, u8("test") + n(t) + booklet);
    return key;
}

}  // namespace

double success(int dogru, int yanlis, int bos) {
    // Blanks count as questions: 7 right, 2 wrong and 3 blank give 700 / 12 = 58.33. The test for
    // 0 avoids dividing by nothing.
    const int q = dogru + yanlis + bos;
    return q == 0 ? 0.0 : kp::roundHalfAway(dogru * 100.0 / q, 2);
}

// For each ticked exam the globals are published and the joined keys set before its tables are
// opened and its question rows built, because the later steps work on the current exam. Each
// answer sheet then adds one tally per topic line. An exam that fails to open ends the whole walk
// with its status, and no partial result is returned.
kp::Result<std::vector<Tally>> tallyTickedExams() {
    Context& c = ctx();
    kp::Table* list = kp::ws().get(c._sinav);
    if (!list) return kp::Status::error(u8("Sınav listesi açık değil."));
    std::vector<Tally> out;
    for (list->goTop(); !list->eof(); list->skip()) {
        // Exams that are not ticked, or whose files stemOpens turns down, are passed over without
        // an error.
        if (std::lround(columnNumber(*list, u8("secim"))) != 1 || !stemOpens(list->c(u8("dosya")))) continue;
        // The list's place is kept so that skip goes on from this exam even if the calls below
        // move the list.
        const int here = list->recno();
        publishCurrentExam(*list);
        c.tumcevapa = joinedKey(*list, u'a');
        c.tumcevapb = joinedKey(*list, u'b');
        // The date and the blank take 11 of the 25 characters, which leaves 14 for the exam name.
        // The detail reports tell exams apart by this label.
        const QString label = cut(kp::dmy(list->d(u8("tarih"))) + u' ' + list->c(u8("sinavadi")), 25);
        if (kp::Status s = dosyalariac(); !s) return s;
        // Built once per exam and used for all its sheets.
        std::vector<topics::QuestionRow> rows = topics::questionRows(topics::currentShape(), topics::readMap());
        kp::Table& results = kp::ws()[c.sele1];
        // The sheets are walked without an index order; isimx is put back after the loop.
        results.setOrder(QString());
        for (results.goTop(); !results.eof(); results.skip()) {
            const ProgramEnv env(&results);
            QString answers;
            for (int t = 1; t <= std::min(c.maxtest, 12); ++t)
                answers += kp::padRight(columnText(results, u8("testcev") + n(t)), c.r_ssdbf(t, 6));
            // Tests count from 1, so element 0 stays unused. The booklet is found per test, as one
            // sheet may have different booklets in different tests.
            bool bookletB[13] = {};
            for (int t = 1; t <= 12; ++t) bookletB[t] = cards::bookletOf(env, c.ak_sinav, t) == u8("B");
            const auto lines = topics::topicLines(rows, answers, [&bookletB](int t) { return t >= 1 && t <= 12 && bookletB[t]; },
                                                  false, {});
            const QString isim = cut(results.c(u8("isim")), 30), sinif = cut(columnText(results, u8("sinif")), 10);
            for (const topics::TopicLine& l : lines)
                out.push_back({isim, label, l.wt, cut(l.wtest, 15), cut(l.wders, 15), cut(l.konu, 30), l.bos, l.dogru, l.yanlis, sinif});
        }
        results.setOrder(u8("isimx"));
        list->go(here);
    }
    list->goTop();
    return out;
}

Person lookUp(const QString& name) {
    kp::Table* pool = kp::ws().get(multiexam::kPool);
    const QString k = kp::trim(name);
    // An empty name would be the beginning of every pool name, so it is answered before the seek.
    if (!pool || k.isEmpty()) return {u8("?"), u8("?")};
    // The pool's position is put back after the seek, so callers can look up names while the pool
    // is in use. 0 stands for a pool at its end, which goes to the top instead.
    const int here = pool->eof() ? 0 : pool->recno();
    Person p{u8("?"), u8("?")};
    if (pool->seek(k)) p = {cut(pool->c(u8("sinif")), 10), kp::trim(pool->c(u8("no")))};
    if (here > 0) pool->go(here);
    else pool->goTop();
    return p;
}

// ---------------------------------------------------------------- lists

kp::TablePtr names(const std::vector<Tally>& t) {
    // Names are kept once each, in Turkish alphabetical order. Class and number come from the pool
    // through lookUp, not from the sheet, so a name the pool lacks shows "?" in both.
    std::vector<QString> all;
    for (const Tally& x : t)
        if (std::find(all.begin(), all.end(), x.isim) == all.end()) all.push_back(x.isim);
    std::stable_sort(all.begin(), all.end(), [](const QString& a, const QString& b) { return cmp(a, b) < 0; });
    std::vector<Values> rows;
    for (const QString& name : all) {
        const Person p = lookUp(name);
        rows.push_back({p.sinif, p.no, name});
    }
    return cursorOf({C("sinif", 10), C("no", 10), C("isim", 30)}, rows).value();
}

kp::TablePtr classes(kp::Table& names) {
    // The classes are those of the name list, thus pool classes, and "?" appears among them when a
    // name was not found. The walk moves the cursor of `names` and leaves it on the first row.
    QStringList all;
    for (names.goTop(); !names.eof(); names.skip())
        if (!all.contains(kp::trim(names.c(u8("sinif"))))) all << kp::trim(names.c(u8("sinif")));
    names.goTop();
    std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) { return kp::trLess(a, b); });
    std::vector<Values> rows;
    for (const QString& s : all) rows.push_back({s});
    return cursorOf({C("sinif", 10)}, rows).value();
}

// A topic that occurs on many sheets is listed once: emplace reports true just for the first tally
// with its key. Test names do not take part in the sort, so topics equal in number, sub-test and
// topic text keep the order in which they were found.
kp::TablePtr topics(const std::vector<Tally>& t) {
    std::vector<const Tally*> distinct;
    std::map<QString, bool> seen;
    for (const Tally& x : t)
        if (seen.emplace(topicKey(x), true).second) distinct.push_back(&x);
    std::stable_sort(distinct.begin(), distinct.end(), [](const Tally* a, const Tally* b) {
        if (a->wt != b->wt) return a->wt < b->wt;
        if (int c = cmp(a->wders, b->wders)) return c < 0;
        return cmp(a->konu, b->konu) < 0;
    });
    std::vector<Values> rows;
    for (const Tally* x : distinct) rows.push_back({x->wtest, x->wders, x->konu, x->wt});
    return cursorOf({C("wtest", 15), C("wders", 15), C("konu", 30), N("wt", 2)}, rows).value();
}

// ---------------------------------------------------------------- reports A and B

namespace {

// The students of a topic (report A step 1): per name, whatever the sub-test and exam.
std::vector<Line> studentsOfTopic(const std::vector<Tally>& t, const QString& test, const QString& konu) {
    // The topic is cut to 30 characters because the tallies hold no more; a longer text would
    // match nothing. Since the key is the name alone, a student who met the topic in three exams
    // gets one line with the sums of all three.
    const QString wt = kp::trim(test), k = kp::trim(konu.left(30));
    return groupBy(where(t, [&](const Tally& x) { return kp::trim(x.wtest) == wt && kp::trim(x.konu) == k; }),
                   [](const Tally& x) { return kp::trim(x.isim); });
}

}  // namespace

kp::Result<kp::TablePtr> topicStudents(const std::vector<Tally>& t, const QString& test, const QString& konu,
                                       const Range& range, Order order) {
    std::vector<Line> lines = studentsOfTopic(t, test, konu);
    applyRange(lines, range);
    std::vector<std::pair<Line, Person>> rows;
    // The pool is searched after the range is applied, so lines removed in mode 1 cost no lookup.
    for (const Line& l : lines) rows.emplace_back(l, lookUp(l.first->isim));
    std::stable_sort(rows.begin(), rows.end(), [order](const auto& a, const auto& b) {
        switch (order) {
        case Order::Success: return a.first.basari > b.first.basari;
        case Order::Name: return cmp(a.first.first->isim, b.first.first->isim) < 0;
        // Numbers are text in the pool and are compared by value, so 9 comes before 10.
        case Order::Number: return kp::val(a.second.no) < kp::val(b.second.no);
        }
        return false;
    });
    std::vector<Values> out;
    // The values must stay in the field order of the schema below. renk is 0 for a line inside the
    // range and 1 for one outside.
    for (const auto& [l, p] : rows)
        out.push_back({l.first->wtest, l.first->konu, l.first->isim, l.c.dogru, l.c.yanlis, l.c.bos, p.no, p.sinif,
                       l.in ? 0 : 1, l.basari});
    return cursorOf({C("wtest", 15), C("konu", 30), C("isim", 30), N("dogru", 5), N("yanlis", 5), N("bos", 5), C("no", 10),
                     C("sinif", 10), N("renk", 1), N("basari", 6, 2)},
                    out);
}

kp::Result<kp::TablePtr> topicClasses(const std::vector<Tally>& t, const QString& test, const QString& konu,
                                      const Range& range, Order order) {
    struct Group {
        QString sinif;
        int students = 0;
        Counts c;
        double basari = 0;
        bool in = true;
    };
    std::vector<Group> groups;
    // studentsOfTopic gives one line per name, so adding 1 per line counts students, not sheets.
    // The class is the pool's, and students the pool lacks gather in the class "?".
    for (const Line& l : studentsOfTopic(t, test, konu)) {
        const QString sinif = lookUp(l.first->isim).sinif;
        auto it = std::find_if(groups.begin(), groups.end(), [&sinif](const Group& g) { return g.sinif == sinif; });
        if (it == groups.end()) it = groups.insert(groups.end(), Group{sinif});
        ++it->students;
        it->c.dogru += l.c.dogru, it->c.yanlis += l.c.yanlis, it->c.bos += l.c.bos;
    }
    // The range is tested on the success of the whole class, after all its students are summed; a
    // single student's success plays no part.
    for (Group& g : groups) {
        g.basari = g.c.basari();
        g.in = range.inside(g.basari);
    }
    if (range.mode == 1) groups.erase(std::remove_if(groups.begin(), groups.end(), [](const Group& g) { return !g.in; }), groups.end());
    std::stable_sort(groups.begin(), groups.end(), [order](const Group& a, const Group& b) {
        // Order::Name and Order::Number both sort by class name here, as a class has no number of
        // its own.
        return order == Order::Success ? a.basari > b.basari : cmp(a.sinif, b.sinif) < 0;
    });
    std::vector<Values> out;
    for (const Group& g : groups) out.push_back({g.sinif, g.students, g.c.dogru, g.c.yanlis, g.c.bos, g.in ? 0 : 1, g.basari});
    return cursorOf({C("sinif", 10), N("OGSAYI", 5), N("dogru", 6), N("yanlis", 6), N("bos", 6), N("renk", 1), N("basari", 6, 2)}, out);
}

// ---------------------------------------------------------------- reports C to F

namespace {

kp::Schema detailSchema() {
    // The rows that `detail` builds follow this field order, so the two must change together.
    return {N("wt", 2),       C("wsinav", 25), C("wtest", 15), C("wders", 15), C("konu", 30),   C("isim", 30), N("dogru", 5),
            N("yanlis", 5),   N("bos", 5),     C("no", 10),    C("sinif", 10), N("basari", 6, 2), N("renk", 1)};
}

// One line per exam and topic of `rows`, in topic order; each topic's lines in `examLess` order.
kp::Result<kp::TablePtr> detail(std::vector<const Tally*> rows, const Range& range, const QString& isim, const Person& who,
                                bool byLabel) {
    // The exam label joins the key, so the same topic in two exams gives two lines, whereas
    // `summary` adds them into one.
    std::vector<Line> lines = groupBy(rows, [](const Tally& x) { return topicKey(x) + u'\x02' + x.wsinav; });
    applyRange(lines, range);
    std::stable_sort(lines.begin(), lines.end(), [byLabel](const Line& a, const Line& b) {
        // Asking topicLess both ways finds lines of the same topic. Those are sorted by exam label
        // for a class; for a student they keep the order in which the exam list was walked.
        if (topicLess(*a.first, *b.first)) return true;
        if (topicLess(*b.first, *a.first)) return false;
        return byLabel && cmp(a.first->wsinav, b.first->wsinav) < 0;
    });
    std::vector<Values> out;
    // `isim` and `who` are the same on all lines: they name the student or class the report is
    // about, not the single sheet.
    for (const Line& l : lines)
        out.push_back({l.first->wt, l.first->wsinav, l.first->wtest, l.first->wders, l.first->konu, isim, l.c.dogru, l.c.yanlis,
                       l.c.bos, who.no, who.sinif, l.basari, l.in ? 0 : 1});
    return cursorOf(detailSchema(), out);
}

kp::Result<kp::TablePtr> summary(std::vector<const Tally*> rows, const Range& range, const QString& isim, const Person& who,
                                 int noWidth) {
    // A topic without a sub-test goes under its test's name, so it shares a line with a sub-test
    // that bears that name. Neither exam nor test number is in the key, which adds up the topic
    // over all the exams.
    std::vector<Line> lines = groupBy(rows, [](const Tally& x) {
        const QString ders = kp::trim(x.wders).isEmpty() ? kp::trim(x.wtest) : kp::trim(x.wders);
        return kp::trim(x.wtest) + u'\x01' + ders + u'\x01' + kp::trim(x.konu);
    });
    applyRange(lines, range);
    // The same fallback as in the key, used for sorting and for the printed text, so the lines
    // stand in the order of what is shown.
    auto ders = [](const Tally& x) { return kp::trim(x.wders).isEmpty() ? x.wtest : x.wders; };
    std::stable_sort(lines.begin(), lines.end(), [&ders](const Line& a, const Line& b) {
        if (int c = cmp(a.first->wtest, b.first->wtest)) return c < 0;
        if (int c = cmp(ders(*a.first), ders(*b.first))) return c < 0;
        return cmp(a.first->konu, b.first->konu) < 0;
    });
    std::vector<Values> out;
    for (const Line& l : lines)
        out.push_back({l.first->wtest, ders(*l.first), l.first->konu, isim, who.sinif, who.no, l.c.dogru, l.c.yanlis, l.c.bos,
                       l.basari, l.in});
    // This report marks its range with the logical field aralikta, true inside, where `detail`
    // uses renk with 1 for outside.
    return cursorOf({C("wtest", 15), C("wders", 15), C("konu", 30), C("isim", 30), C("sinif", 10), {u8("no"), 'C', noWidth, 0},
                     N("dogru", 5), N("yanlis", 5), N("bos", 5), N("basari", 6, 2), L("aralikta")},
                    out);
}

// The match is on the whole trimmed name, unlike lookUp, which accepts a pool name that begins
// with it.
std::vector<const Tally*> ofName(const std::vector<Tally>& t, const QString& name) {
    const QString k = kp::trim(name);
    return where(t, [&k](const Tally& x) { return kp::trim(x.isim) == k; });
}
// Selects by the class written on the sheet, not by the pool's class that topicClasses groups by.
// The text is cut to 10 characters as in the tallies.
std::vector<const Tally*> ofClass(const std::vector<Tally>& t, const QString& sinif) {
    const QString k = kp::trim(sinif.left(10));
    return where(t, [&k](const Tally& x) { return kp::trim(x.sinif) == k; });
}

}  // namespace

kp::Result<kp::TablePtr> studentDetail(const std::vector<Tally>& t, const QString& name, const Range& range) {
    return detail(ofName(t, name), range, kp::trim(name), lookUp(name), false);
}

kp::Result<kp::TablePtr> classDetail(const std::vector<Tally>& t, const QString& sinif, const Range& range) {
    // The class stands in for the student: its name fills the isim and sinif fields and the number
    // stays empty. The lines of a topic are sorted by exam label.
    return detail(ofClass(t, sinif), range, kp::trim(sinif), {kp::trim(sinif), QString()}, true);
}

kp::Result<kp::TablePtr> studentSummary(const std::vector<Tally>& t, const QString& name, const Range& range) {
    return summary(ofName(t, name), range, kp::trim(name), lookUp(name), 10);
}

kp::Result<kp::TablePtr> classSummary(const std::vector<Tally>& t, const QString& sinif, const Range& range) {
    // A class has no number, so the `no` field is one character wide and empty; studentSummary
    // needs 10 for real numbers.
    return summary(ofClass(t, sinif), range, kp::trim(sinif), {kp::trim(sinif), QString()}, 1);
}

}  // namespace kc::topicreports
