/*
 * Keeps quiz competitions and their questions in database tables and turns answers into points and
 * totals. One table holds a row per competition; its karabuk field names that competition's own
 * question table. prepareCompetition copies the current competition row into the shared context
 * and opens that table, so it has to succeed before the question, scoring and editor functions
 * run. Those functions work on the question table's current row: confirmQuestion stores the points
 * and letters of one question, and rebuildScores later sums the stored points into the competition
 * row. Functions that walk the question rows put the row pointer back afterwards.
 */
#include "quiz/quiz.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::quiz {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
QString groupField(int k) { return QStringLiteral("grup%1").arg(k); }
}  // namespace

kp::Table& competitions() { return kp::ws()[QStringLiteral("yarisma")]; }
// The table is looked up by name on every call, so the result follows ctx().karabuk, which
// prepareCompetition sets.
kp::Table& questions() { return kp::ws()[ctx().karabuk]; }

kp::Status openCompetitions() {
    if (kp::Status s = dosyaac(QStringLiteral("yarisma"), FreeFormFolder); !s) return s;
    competitions().goTop();
    return {};
}

// Example: " Kış 1 " on 5 March 2024 is trimmed and upper-cased to "KIŞ 1", then Ş becomes S and
// the space "_", giving "BY_05032024_KIS_1".
QString questionTableName(const QDate& date, const QString& name) {
    QString part = kp::trUpper(kp::trim(name));
    const QString from = u8("ÇĞİÖŞÜ");
    const QString to = QStringLiteral("CGIOSU");
    for (QChar& c : part) {
        // Both strings list their letters in the same order, so the position found in one picks
        // the replacement in the other. This runs before the plain test, which would otherwise
        // turn these letters into "_".
        if (const int i = from.indexOf(c); i >= 0) c = to[i];
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!plain) c = u'_';
    }
    return QStringLiteral("BY_") + date.toString(QStringLiteral("ddMMyyyy")) + u'_' + part;
}

// ---------------------------------------------------------------- competitions

CompetitionEntry currentCompetition() {
    CompetitionEntry e;
    const kp::Table& t = competitions();
    // With no current row the caller gets the struct's own defaults, such as 20 questions and 4
    // tables.
    if (t.eof()) return e;
    e.date = t.d("tarih");
    e.name = kp::trim(t.c("yarisma"));
    e.scoring = int(t.n("puanturu"));
    e.questions = int(t.n("soruadet"));
    e.tables = int(t.n("masaadet"));
    e.options = int(t.n("cevapadet"));
    for (int k = 1; k <= kTables; ++k) e.groups[size_t(k - 1)] = kp::trim(t.c(groupField(k)));
    return e;
}

kp::Status saveCompetition(bool isNew, const CompetitionEntry& e) {
    if (!e.date.isValid()) return kp::Status::error(u8("Yarışma tarihini girmediniz !"));
    if (kp::trim(e.name).isEmpty()) return kp::Status::error(u8("Yarışma adını girmediniz !"));
    kp::Table& t = competitions();
    if (isNew) {
        // Only a new row gets a question-table name. Changing the date or name of an existing
        // competition leaves karabuk alone, so the row keeps pointing at the questions already
        // entered. The replace at the end then fills the appended row.
        if (kp::Status s = t.append({{"karabuk", questionTableName(e.date, e.name)}}); !s) return s;
    } else if (t.eof()) {
        return kp::Status::error(u8("Değiştirilecek yarışma seçili değil."));
    }
    std::vector<std::pair<QString, kp::Value>> v = {{"tarih", e.date},
                                                    {"yarisma", e.name},
                                                    {"puanturu", std::clamp(e.scoring, 1, 2)},
                                                    {"soruadet", std::clamp(e.questions, 1, 60)},
                                                    {"masaadet", std::clamp(e.tables, 1, kTables)},
                                                    {"cevapadet", std::clamp(e.options, 1, 5)}};
    for (int k = 1; k <= kTables; ++k) v.emplace_back(groupField(k), e.groups[size_t(k - 1)]);
    return t.replace(v);
}

kp::Status deleteCurrentCompetition() {
    kp::Table& t = competitions();
    if (t.eof()) return {};
    if (kp::Status s = t.deleteRecord(); !s) return s;
    // Steps off the deleted row; when it was the last one, the first row becomes current instead.
    t.skip();
    if (t.eof()) t.goTop();
    return {};
}

// Example: 20 questions and 4 tables become 30 and 8, and 60 questions become 40. The saved form
// accepts 1 to 60, so preparing a competition can change the count the user entered.
Counts normalisedCounts(int questions, int tables) {
    return {std::clamp(questions, kMinQuestions, kMaxQuestions), std::max(tables, kTables)};
}

kp::Status prepareCompetition() {
    kp::Table& t = competitions();
    if (t.eof()) return kp::Status::error(u8("Yarışma seçili değil."));
    const Counts c = normalisedCounts(int(t.n("soruadet")), int(t.n("masaadet")));
    // The normalised counts go back into the competition row, so the stored row and the context
    // agree from here on.
    if (kp::Status s = t.replace({{"soruadet", c.questions}, {"masaadet", c.tables}}); !s) return s;

    Context& x = ctx();
    x._soruadet = c.questions;
    x._masaadet = c.tables;
    x._cevapadet = std::clamp(int(t.n("cevapadet")), 1, 5);
    for (int k = 1; k <= kTables; ++k) x.masa[size_t(k - 1)] = kp::trim(t.c(groupField(k)));
    x.karabuk = kp::trim(t.c("karabuk"));
    x.y_adi = kp::trim(t.c("yarisma"));
    x.y_tarih = t.d("tarih");
    x.y_tur = int(t.n("puanturu"));
    x.bilgidosya = QStringLiteral("YARISMA\\") + x.karabuk + QStringLiteral(".DBF");
    // Checked before dosyaac, so an empty table name is not passed on. The context fields above
    // are already set when this error returns.
    if (x.karabuk.isEmpty()) return kp::Status::error(u8("Yarışmanın soru dosyası tanımlı değil."));

    if (kp::Status s = dosyaac(x.karabuk, FreeFormFolder); !s) return s;
    // questions() finds the table through x.karabuk, so this has to come after both the assignment
    // and the opening.
    kp::Table& q = questions();
    // Starts after the last existing row: with 20 rows and a count of 30, rows 21 to 30 are
    // appended and rows 1 to 20 stay untouched.
    for (int n = q.reccount() + 1; n <= c.questions; ++n)
        if (kp::Status s = q.append({{"soruno", n}, {"sorupuan", 10}, {"sorusure", 30}}); !s) return s;
    q.goTop();
    kp::ws().select(QStringLiteral("yarisma"));
    return {};
}

void closeQuestions() {
    if (!ctx().karabuk.isEmpty()) kp::ws().close(ctx().karabuk);
    kp::ws().select(QStringLiteral("yarisma"));
}

// ---------------------------------------------------------------- display

void setDisplayDefaults() {
    Context& x = ctx();
    x.d_font = QStringLiteral("DejaVu Sans");
    x.d_boyut = 14;
    x.d_b = x.d_u = false;
    x.d_ry = 0;
    x.d_rz = 16777215;
}

// Zero and blank mean "not set" for the font, size and colours. Bold and italic have no such
// value, so the stored flags are used as they are and d_b and d_u are not consulted.
Display effectiveDisplay(const QString& font, int size, bool bold, bool italic, int text, int back) {
    const Context& x = ctx();
    Display d;
    d.font = kp::trim(font).isEmpty() ? x.d_font : kp::trim(font);
    d.size = size < 6 ? x.d_boyut : size;
    d.bold = bold;
    d.italic = italic;
    d.text = text == 0 ? x.d_ry : text;
    d.back = back == 0 ? x.d_rz : back;
    return d;
}

// The "_u" field carries the italic flag, here as well as in storeFontAnswer.
Display questionDisplay(const kp::Table& row, const QString& p) {
    return effectiveDisplay(row.c(p + "_font"), int(row.n(p + "_boyut")), row.l(p + "_b"), row.l(p + "_u"),
                            int(row.n(p + "_ry")), int(row.n(p + "_rz")));
}

// ---------------------------------------------------------------- scoring

QString correctLetter(int dogrucevap) {
    if (dogrucevap < 1 || dogrucevap > 5) return {};
    return QString(QChar(u'A' + dogrucevap - 1));
}

// Takes two passes, because the share under type 2 depends on how many tables were right. Example:
// 10 points and 4 correct tables give 2.5 each under type 2, and 10 each under any other type.
Score scoreAnswers(int scoring, int points, int dogrucevap, const QStringList& answers) {
    const QString right = correctLetter(dogrucevap);
    Score s;
    int n = 0;
    for (const QString& a : answers) {
        // The isEmpty test matters when no correct option is set: a blank answer would otherwise
        // equal the empty letter and count as correct.
        const bool ok = !right.isEmpty() && kp::trim(a) == right;
        s.correct.push_back(ok);
        n += ok ? 1 : 0;
    }
    double share = 0;
    if (n > 0 && points > 0) share = scoring == 2 ? double(points) / n : double(points);
    for (bool ok : s.correct) s.share.push_back(ok ? share : 0.0);
    return s;
}

// Each share is rounded by itself, so the stored parts need not add up to the question's points:
// 10 shared by three tables is stored as 3, 3 and 3, while 2.5 is stored as 3.
int storedPoints(double share) { return int(std::floor(share + 0.5)); }

kp::Status confirmQuestion(const QStringList& answers) {
    kp::Table& q = questions();
    if (q.eof()) return kp::Status::error(u8("Soru seçili değil."));
    const Score s = scoreAnswers(ctx().y_tur, int(q.n("sorupuan")), int(q.n("dogrucevap")), answers);
    std::vector<std::pair<QString, kp::Value>> v;
    // Every table in play is written, and one without an answer gets 0 points and an empty letter.
    // Confirming a question again therefore replaces the earlier result and does not add to it.
    for (int k = 1; k <= std::min<int>(ctx()._masaadet, kTables); ++k) {
        const QString a = k <= answers.size() ? kp::trim(answers[k - 1]) : QString();
        const double share = size_t(k) <= s.share.size() ? s.share[size_t(k - 1)] : 0.0;
        v.emplace_back(QStringLiteral("ogrenci%1").arg(k), storedPoints(share));
        v.emplace_back(QStringLiteral("masa%1cev").arg(k), a);
    }
    return q.replace(v);
}

ScoreSheet rebuildScores() {
    const int tables = std::clamp(ctx()._masaadet, 0, kTables);
    const int count = std::max(ctx()._soruadet, 0);
    ScoreSheet sheet;
    sheet.totals.assign(size_t(tables), 0);
    sheet.letters.assign(size_t(tables), std::vector<QString>(size_t(count)));
    sheet.points.assign(size_t(tables), std::vector<int>(size_t(count), 0));
    kp::Table& q = questions();
    const int keep = q.recno();
    for (int n = 1; n <= count; ++n) {
        // When the table has fewer rows than the count, the remaining questions keep the empty
        // letters and zero points assigned above.
        if (!q.go(n)) break;
        for (int k = 1; k <= tables; ++k) {
            const int p = int(q.n(QStringLiteral("ogrenci%1").arg(k)));
            sheet.points[size_t(k - 1)][size_t(n - 1)] = p;
            sheet.letters[size_t(k - 1)][size_t(n - 1)] = kp::trim(q.c(QStringLiteral("masa%1cev").arg(k)));
            sheet.totals[size_t(k - 1)] += p;
        }
    }
    // The saved position may not be a valid row, in which case the first row becomes current.
    if (!q.go(keep)) q.goTop();
    kp::Table& c = competitions();
    if (!c.eof()) {
        std::vector<std::pair<QString, kp::Value>> v;
        // The cap of 9999 applies only to the stored g1puan fields; the returned sheet keeps the
        // full totals.
        for (int k = 1; k <= tables; ++k)
            v.emplace_back(QStringLiteral("g%1puan").arg(k), std::min(sheet.totals[size_t(k - 1)], 9999));
        c.replace(v);
    }
    return sheet;
}

std::vector<int> rebuildTotals() { return rebuildScores().totals; }

// Starting from 1 keeps the result usable as a divisor when the list is empty or every total is 0.
int largestTotal(const std::vector<int>& totals) {
    int m = 1;
    for (int t : totals) m = std::max(m, t);
    return m;
}

// Example: 45 against a largest total of 60 gives 225, the largest itself gives 300, and 0 gives
// the short 5 bar.
int barLength(int total, int largest) {
    const int m = std::max(largest, 1);
    const int len = int(std::lround(double(total) * 300.0 / m));
    return len < 1 ? 5 : len;
}

// ---------------------------------------------------------------- question editor

kp::Status goToQuestion(int n) {
    n = std::max(n, 1);
    kp::Table& q = questions();
    // With 3 rows and n = 5, rows 4 and 5 are appended, numbered 4 and 5.
    while (q.reccount() < n)
        if (kp::Status s = q.append({{"soruno", q.reccount() + 1}}); !s) return s;
    if (!q.go(n)) return kp::Status::error(u8("Soru bulunamadı."));
    std::vector<std::pair<QString, kp::Value>> v;
    if (q.n("soruno") < 1) v.emplace_back(QStringLiteral("soruno"), n);
    if (kp::trim(q.c("sorukod")).isEmpty()) {
        const QDateTime now = kp::clock().now();
        v.emplace_back(QStringLiteral("sorukod"),
                       kp::dmy(now.date()) + u' ' + now.time().toString(QStringLiteral("HH:mm:ss")));
    }
    // A row that already has its number and stamp is not written at all.
    return v.empty() ? kp::Status{} : q.replace(v);
}

QString fontStyle(bool bold, bool italic) {
    if (!bold && !italic) return QStringLiteral("N");
    return QString(bold ? "B" : "") + QString(italic ? "I" : "");
}

kp::Status storeFontAnswer(const QString& p, const QString& answer) {
    const Context& x = ctx();
    QString font = x.d_font;
    int size = x.d_boyut;
    QString style = QString(x.d_b ? "B" : "") + QString(x.d_u ? "I" : "");
    const QStringList parts = answer.split(u',');
    // Example: "Arial,12,BI" gives font Arial, size 12 and style BI. The style is everything after
    // the second comma.
    if (answer.count(u',') >= 2) {
        font = parts[0];
        size = int(kp::val(parts[1]));
        style = answer.mid(answer.indexOf(u',', answer.indexOf(u',') + 1) + 1);
    }
    style = kp::trim(style).toUpper();
    // Bold is read from the first letter and italic from the last, which fits the strings
    // fontStyle builds: "BI" sets both and "N" neither.
    return questions().replace({{p + "_font", kp::trim(font)},
                                {p + "_boyut", std::clamp(size, 0, 99)},
                                {p + "_b", style.startsWith(u'B')},
                                {p + "_u", style.endsWith(u'I')}});
}

kp::Status applyToAllQuestions(const QString& p, const AttributeMask& m) {
    kp::Table& q = questions();
    if (q.eof()) return {};
    const int keep = q.recno();
    // The values are taken before the loop moves off the current row. Their order must match that
    // of the ticks below, since both arrays are read with the same index.
    const std::pair<QString, kp::Value> stored[] = {{p + "_font", q.c(p + "_font")}, {p + "_boyut", q.n(p + "_boyut")},
                                                    {p + "_b", q.l(p + "_b")},       {p + "_u", q.l(p + "_u")},
                                                    {p + "_ry", q.n(p + "_ry")},     {p + "_rz", q.n(p + "_rz")}};
    const bool ticked[] = {m.font, m.size, m.bold, m.italic, m.text, m.back};
    std::vector<std::pair<QString, kp::Value>> v;
    for (int i = 0; i < 6; ++i)
        if (ticked[i]) v.push_back(stored[i]);
    kp::Status result;
    // Stops at the first failed write; rows before it keep their new values.
    if (!v.empty())
        for (q.goTop(); !q.eof() && result; q.skip()) result = q.replace(v);
    q.go(keep);
    return result;
}

kp::Status setForAllQuestions(const QString& field, int value) {
    kp::Table& q = questions();
    const int keep = q.recno();
    kp::Status result;
    for (q.goTop(); !q.eof() && result; q.skip()) result = q.replace(field, std::clamp(value, 0, 999));
    q.go(keep);
    return result;
}

kp::Result<bool> moveQuestion(bool up) {
    kp::Table& q = questions();
    if (q.eof()) return false;
    const int from = q.recno();
    const int to = up ? from - 1 : from + 1;
    if (to < 1 || to > q.reccount()) return false;
    // The fields that travel with a question. soruno is left out because it is set from the row
    // position below.
    QStringList moved = {"kategori", "sorupuan", "sorusure", "sinavtur", "soru", "ceva", "cevb", "cevc", "cevd",
                         "ceve", "sorukod", "dogrucevap", "linkmemo"};
    for (const char* p : {"s", "c"})
        for (const char* a : {"_font", "_boyut", "_b", "_u", "_ry", "_rz"}) moved << QString::fromLatin1(p) + a;
    for (int k = 1; k <= kTables; ++k) moved << QStringLiteral("ogrenci%1").arg(k);
    auto read = [&q, &moved] {
        std::vector<std::pair<QString, kp::Value>> v;
        for (const QString& f : moved) v.emplace_back(f, q.value(f));
        return v;
    };
    // Both rows are read before either is written, as the first replace overwrites the values the
    // other row needs. Moving question 3 up writes its values into row 2 with soruno 2, then the
    // old row 2 into row 3 with soruno 3.
    std::vector<std::pair<QString, kp::Value>> a = read();
    q.go(to);
    std::vector<std::pair<QString, kp::Value>> b = read();
    b.emplace_back(QStringLiteral("soruno"), from);
    a.emplace_back(QStringLiteral("soruno"), to);
    if (kp::Status s = q.replace(a); !s) return s;
    q.go(from);
    if (kp::Status s = q.replace(b); !s) return s;
    q.go(to);
    return true;
}

}  // namespace kc::quiz
