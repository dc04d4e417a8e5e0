/*
 * Works out which topic each exam question belongs to and how a student did on it, and formats the
 * result as fixed-width text for report layouts. The question map and the exam's shape become
 * question rows, which studentLines() tallies against one student's answers into topic lines. The
 * registered functions share one Run: karnekonuyap must build the rows before karnekonu2 tallies a
 * student, and the printing functions then hand out the lines one by one. PKONU2 takes a separate
 * path and reads the grid that buildGrid() fills.
 */
#include "exams/reports/topics.h"

#include <algorithm>
#include <map>

#include "core/context.h"
#include "exams/reading/examtables.h"
#include "exams/reports/cardfuncs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::topics {
namespace {

using kp::Value;

// Only capital A to E counts as a key or an answer; a blank or another character means there is
// none.
bool validLetter(QChar c) { return c >= u'A' && c <= u'E'; }
// Reading outside the string gives a blank, so a short key or answer string behaves as if it were
// padded.
QChar at(const QString& s, int i) { return i >= 0 && i < s.size() ? s.at(i) : QChar(u' '); }

// The state the layout functions share during one print run.
struct Run {
    std::vector<QuestionRow> rows;
    Grid grid;
    std::vector<TopicLine> lines;
    // Index of the topic line to print next, counted from 0.
    size_t next = 0;
    // The restriction outlasts buildRun(), which leaves both fields alone; it holds until
    // setRestriction() is called again.
    bool restrict = false;
    std::vector<Condition> conditions;
};
Run& run() {
    static Run r;
    return r;
}

// A missing field or one that is not text becomes an empty string instead of an error.
QString rowText(const kp::ExprEnv& row, const QString& name) {
    auto v = row.field(QString(), name);
    return v && v->isText() ? v->toText() : QString();
}

// Only the first 12 characters after trimming count: "Temel Matematik 1" and "Temel Matematik 2"
// both become "Temel Matema" and match.
bool subtestMatches(const QString& a, const QString& b) { return kp::trim(a).left(12) == kp::trim(b).left(12); }

}  // namespace

// An alias that is not open gives an empty map, which the callers treat as an exam without topics.
std::vector<MapRow> readMap() {
    std::vector<MapRow> map;
    kp::Table* t = kp::ws().get(ctx().sele2);
    if (!t) return map;
    // Filter and order are dropped so that record r really is question position r. They are not
    // put back afterwards.
    t->setFilter({});
    t->setOrder(QString());
    for (int r = 1; r <= t->reccount(); ++r) {
        if (!t->go(r)) break;
        map.push_back({kp::trim(columnText(*t, u"konu_ana"_qs)), kp::trim(columnText(*t, u"ders_ad"_qs)),
                       columnText(*t, u"konu_kod"_qs), int(columnNumber(*t, u"b_kit"_qs))});
    }
    t->goTop();
    return map;
}

// Takes at most 12 tests. studentLines() joins the answers under the same limit, so both cover the
// same tests.
ExamShape currentShape() {
    const Context& c = ctx();
    ExamShape s;
    s.type = c.ak_sinav;
    for (int t = 1; t <= std::min(c.maxtest, 12); ++t) {
        s.positions.push_back(c.r_ssdbf(t, 6));
        s.names.push_back(c.r_dersler(t, 6));
    }
    s.keyA = c.tumcevapa;
    s.keyB = c.tumcevapb;
    return s;
}

// The grid is as high as the longest test; shorter tests leave blank cells below. x counts
// positions across the tests, as the keys and the map do: after a first test of 3 positions,
// question 1 of the second has x = 4 and fills g[0][1].
Grid questionGrid(const ExamShape& exam, const std::vector<MapRow>& map) {
    const int tests = int(exam.positions.size());
    const int rows = exam.positions.empty() ? 0 : *std::max_element(exam.positions.begin(), exam.positions.end());
    Grid g(size_t(std::max(rows, 0)), std::vector<GridCell>(size_t(tests)));
    int x = 0;
    for (int t = 0; t < tests; ++t)
        for (int b = 1; b <= exam.positions[size_t(t)]; ++b) {
            ++x;
            // A map shorter than the exam gives an empty record, so the cell still gets its key
            // letters but no topic.
            const MapRow m = x <= int(map.size()) ? map[size_t(x - 1)] : MapRow{};
            GridCell& cell = g[size_t(b - 1)][size_t(t)];
            cell.a = at(exam.keyA, x - 1);
            cell.b = at(exam.keyB, x - 1);
            cell.konuA = m.konu;
            // The map follows booklet A. b_kit tells where the same question stands in booklet B,
            // so its topic is stored in that row of the same test.
            if (m.bkit > 0 && m.bkit <= rows) g[size_t(m.bkit - 1)][size_t(t)].konuB = m.konu;
        }
    return g;
}

// answers holds the letters of this one test, unlike the joined string of topicLines(). Question 7
// with answer b and key C gives " 7 b-C " and the topic. The bounds check tests q first, so
// grid[0] is not touched when the grid is empty.
QString questionLine(const Grid& grid, int q, int test, const QString& answers, bool bookletB) {
    if (q < 1 || q > int(grid.size()) || test < 1 || test > int(grid[0].size())) return QStringLiteral(" ");
    const GridCell& cell = grid[size_t(q - 1)][size_t(test - 1)];
    const QChar key = bookletB ? cell.b : cell.a;
    QString answer = kp::trUpper(QString(at(answers, q - 1)));
    QChar mark = u' ';
    if (validLetter(key)) {
        if (answer == QString(key)) mark = u'+';
        else if (validLetter(answer.at(0))) mark = u'-', answer = kp::trLower(answer);
    }
    const QString digits = QString::number(q);
    // The number column stays two wide, so question 105 prints as 05.
    const QString number = digits.size() > 2 ? digits.right(2) : kp::padLeft(digits, 2);
    return (number + u' ' + answer + mark + key + u' ' + (bookletB ? cell.konuB : cell.konuA)).left(45);
}

std::vector<QuestionRow> questionRows(const ExamShape& exam, const std::vector<MapRow>& map) {
    std::vector<QuestionRow> rows;
    // The first pass makes a row for each position, because the second may write booklet B topics
    // into rows before or after the current one.
    for (size_t t = 0; t < exam.positions.size(); ++t)
        for (int i = 0; i < exam.positions[t]; ++i) {
            QuestionRow r;
            r.wt = int(t) + 1;
            r.wtest = kp::padRight(exam.names[t], 15).left(15);
            rows.push_back(r);
        }
    int x = 0, offset = 0;
    for (size_t t = 0; t < exam.positions.size(); ++t) {
        for (int i = 0; i < exam.positions[t]; ++i) {
            ++x;
            if (x > int(map.size())) continue;
            const MapRow& m = map[size_t(x - 1)];
            // A position without a topic keeps blank keys, so topicLines() counts it as neither
            // right, wrong nor blank.
            if (m.konu.isEmpty()) continue;
            QuestionRow& r = rows[size_t(x - 1)];
            r.wa = at(exam.keyA, x - 1);
            r.wb = at(exam.keyB, x - 1);
            r.wkonua = m.konu;
            r.wdersa = m.ders;
            r.wkonukoda = m.kod.left(6);
            // b_kit counts within the test, rows across the exam. With 20 positions in the first
            // test, b_kit 3 in the second gives 23, that is rows[22].
            const int b = offset + m.bkit;
            if (m.bkit > 0 && b <= int(rows.size())) {
                rows[size_t(b - 1)].wkonub = m.konu;
                rows[size_t(b - 1)].wdersb = m.ders;
                rows[size_t(b - 1)].wkonukodb = m.kod.left(6);
            }
        }
        offset += exam.positions[t];
    }
    return rows;
}

// Blank answers lower the success as wrong ones do: 7 right, 3 wrong and 2 blank give 700 / 12,
// rounded to 58.33.
double TopicLine::success() const {
    const int q = questions();
    return q == 0 ? 0.0 : kp::roundHalfAway(dogru * 100.0 / q, 2);
}

std::vector<TopicLine> topicLines(std::vector<QuestionRow>& rows, const QString& answers,
                                  const std::function<bool(int test)>& bookletB, bool restrict,
                                  const std::vector<Condition>& conditions) {
    // Lines come out by test number, then by the collation keys of test, sub-test and topic. Texts
    // with equal keys share one line, which shows the wording of the last row added.
    struct Key {
        int wt;
        QByteArray test, ders, konu;
        bool operator<(const Key& o) const { return std::tie(wt, test, ders, konu) < std::tie(o.wt, o.test, o.ders, o.konu); }
    };
    std::map<Key, TopicLine> grouped;
    for (size_t n = 0; n < rows.size(); ++n) {
        QuestionRow& r = rows[n];
        const bool b = bookletB(r.wt);
        const QChar key = b ? r.wb : r.wa;
        const QChar answer = at(answers, int(n));
        // The same rows serve one student after another, so the earlier marks are cleared first.
        // Without a valid key the three counters stay 0.
        r.w0 = r.w1 = r.w2 = 0;
        r.wo = u' ';
        if (validLetter(key)) {
            r.wo = answer;
            // Letters are compared as they are, so a small letter counts as unanswered here.
            if (validLetter(answer)) (answer == key ? r.w1 : r.w2) = 1;
            else r.w0 = 1;
        }
        const QString& konu = b ? r.wkonub : r.wkonua;
        if (konu.isEmpty()) continue;
        const QString ders = kp::padRight(b ? r.wdersb : r.wdersa, 15).left(15);
        const QString topic = kp::padRight(konu, 180).left(180);
        TopicLine& line = grouped[{r.wt, kp::collationKey(r.wtest), kp::collationKey(ders), kp::collationKey(topic)}];
        line.wt = r.wt;
        line.wtest = r.wtest;
        line.wders = ders;
        line.konu = topic;
        line.bos += r.w0;
        line.dogru += r.w1;
        line.yanlis += r.w2;
    }
    std::vector<TopicLine> lines;
    for (auto& [k, line] : grouped) {
        // When the restriction is on but the conditions are empty, none_of is true and no line is
        // left.
        if (restrict && std::none_of(conditions.begin(), conditions.end(), [&line = line](const Condition& c) {
                return c.test == line.wt && (c.subtest.isEmpty() || subtestMatches(line.wders, c.subtest));
            }))
            continue;
        lines.push_back(line);
    }
    return lines;
}

// Texts are padded and then cut, so the columns line up whatever the length of a name. Numbers
// outside 0 to 3 fall to the last form.
QString lineText(int variant, const TopicLine& l, int examType) {
    using kp::str;
    const QString R = str(l.dogru, 3), W = str(l.yanlis, 3), B = str(l.bos, 3), Q = str(l.questions(), 3);
    const QString S = cards::regional(l.success(), 6, 2), S3 = str(l.success(), 3);
    const QString sp = QStringLiteral(" ");
    switch (variant) {
    case 0: {
        // The sub-test names the line; the test name stands in when the sub-test is blank.
        const QString name = kp::trim(l.wders).isEmpty() ? l.wtest : l.wders;
        return kp::padRight(name, 14).left(14) + sp + kp::padRight(l.konu, 180) + sp + R + sp + W + sp + B + u"   %"_qs + S;
    }
    case 1: return R + sp + W + sp + B + u"  %"_qs + S;
    case 2:
        return kp::padRight(l.wtest, 9).left(9) + sp + kp::padRight(l.konu, 23).left(23) + sp + Q + sp + R + sp + W + sp + S3;
    // Exam type 21 gets no percentage here; its line ends in a carriage return instead.
    case 3: return examType == 21 ? R + u"  "_qs + W + QChar(13) : R + u"  "_qs + W + u"  %"_qs + S;
    default:
        return kp::padRight(l.wtest, 13).left(13) + u"  "_qs + kp::padRight(l.konu, 25).left(25) + u"   "_qs + Q +
               u"     "_qs + R + u"     "_qs + W + u"     "_qs + S3;
    }
}

// Clears the old lines too, so nothing of an earlier run can be printed before the first
// studentLines().
void buildRun() {
    run().rows = questionRows(currentShape(), readMap());
    run().lines.clear();
    run().next = 0;
}

void buildGrid() { run().grid = questionGrid(currentShape(), readMap()); }

// Only stores the restriction; lines already made stay as they are until the next studentLines().
void setRestriction(bool on, const std::vector<Condition>& conditions) {
    run().restrict = on;
    run().conditions = conditions;
}

void studentLines(const kp::ExprEnv& row) {
    const int type = ctx().ak_sinav;
    QString answers;
    // Padding each test to its number of positions keeps the joined string in step with the rows.
    // If 18 letters are stored for a test of 20, two blanks follow and the next test still starts
    // at index 20.
    for (int t = 1; t <= std::min(ctx().maxtest, 12); ++t)
        answers += kp::padRight(rowText(row, u"testcev"_qs + QString::number(t)), ctx().r_ssdbf(t, 6));
    std::map<int, bool> bookletB;
    for (int t = 1; t <= 12; ++t) bookletB[t] = cards::bookletOf(row, type, t) == u"B"_qs;
    run().lines = topicLines(run().rows, answers, [&bookletB](int t) { return bookletB[t]; }, run().restrict, run().conditions);
    run().next = 0;
}

// The reference is to the shared run, so its contents change with the next student or run.
const std::vector<TopicLine>& currentLines() { return run().lines; }

void registerTopicFunctions() {
    using Args = std::vector<Value>;
    using Env = kp::ExprEnv;
    // A missing argument or one that is not a number counts as 0.
    auto number = [](const Args& a, size_t i) { return i < a.size() && a[i].isNumber() ? int(std::lround(a[i].toNumber())) : 0; };
    auto reg = [](const char* name, kp::ExprFunction fn) { kp::registerFunction(QString::fromLatin1(name), std::move(fn)); };
    reg("karnekonuyap", [](const Args&, const Env&) -> kp::Result<Value> {
        buildRun();
        return Value(QStringLiteral(" "));
    });
    reg("karnekonu2", [](const Args&, const Env& e) -> kp::Result<Value> {
        studentLines(e);
        return Value(QStringLiteral(" "));
    });
    // The order matters: the index of a name is the variant passed to lineText().
    const char* names[] = {"karnekonuyazeski", "karnekonuyaz", "karnekonuyaz2", "karnekonuyaz3", "karnekonuyaz4"};
    for (int v = 0; v < 5; ++v)
        reg(names[v], [v](const Args&, const Env&) -> kp::Result<Value> {
            Run& r = run();
            QString text = QStringLiteral(" ");
            // Each call uses up one line, whichever of the five functions makes it. After the last
            // line a blank is returned, so a layout may have more slots than the student has
            // topics.
            if (r.next < r.lines.size()) text = lineText(v, r.lines[r.next++], ctx().ak_sinav);
            kp::ws().select(QStringLiteral("sinav1"));
            return Value(text);
        });
    // The success of topic line i of the current student, read without moving to the next line
    // (the bars beside the lines of the shipped cards).
    reg("karnekonubasari", [number](const Args& a, const Env&) -> kp::Result<Value> {
        const int i = number(a, 0);
        const auto& lines = run().lines;
        return Value(i >= 1 && i <= int(lines.size()) ? lines[size_t(i - 1)].success() : 0.0);
    });
    reg("karnekonusayisi", [](const Args&, const Env&) -> kp::Result<Value> { return Value(int(run().lines.size())); });
    reg("PKONU2", [number](const Args& a, const Env& e) -> kp::Result<Value> {
        // Questions are passed counted from 1 and tests from 0: PKONU2(7, 0) is question 7 of test
        // 1.
        const int q = number(a, 0), t = number(a, 1) + 1;
        if (t - 1 >= ctx().maxtest || t < 1) return Value(QStringLiteral(" "));
        return Value(questionLine(run().grid, q, t, rowText(e, u"testcev"_qs + QString::number(t)),
                                  kp::trUpper(cards::bookletOf(e, ctx().ak_sinav, t)) == u"B"_qs));
    });
}

}  // namespace kc::topics
