/*
 * Turns survey answer strings into percentages per topic and ties the respondents to students. The
 * topics read from the question table are counted into a TopicList, each question is mapped to its
 * place in that list, and scoreRespondents sums the marks by place and writes the results. List
 * and places must come from the same questions, because the divisors are the list's counts. Places
 * run from 1, with 0 for no topic, while the arrays behind them start at 0. Loops over tables put
 * the record pointer back through KeepPointer. Some results are also shared through workspace
 * cursors, global variables and the context.
 */
#include "surveys/scoring.h"

#include <QHash>
#include <algorithm>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/query.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"
#include "surveys/surveys.h"

namespace kc::surveys {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Puts the record pointer back where it was (EOF included) when it goes out of scope.
class KeepPointer {
public:
    // Record numbers start at 1, so 0 is free to stand for end of file.
    explicit KeepPointer(kp::Table& t) : t_(t), rec_(t.eof() ? 0 : t.recno()) {}
    ~KeepPointer() {
        // A record that can no longer be reached is treated like end of file: go to the last row
        // and step past it. In an empty table goBottom is already at the end, so no skip is made.
        if (rec_ == 0 || !t_.go(rec_)) {
            t_.goBottom();
            if (!t_.eof()) t_.skip();
        }
    }
    KeepPointer(const KeepPointer&) = delete;
    KeepPointer& operator=(const KeepPointer&) = delete;

private:
    kp::Table& t_;
    int rec_;
};

QString fieldText(const kp::Table& t, const char* field) {
    const QString f = QString::fromLatin1(field);
    return t.hasField(f) ? t.c(f) : QString();
}

}  // namespace

// ---------------------------------------------------------------- marks

int markValue(QChar mark) {
    // "4" gives 4 and "C" gives 'C' - 'A' + 1 = 3, so both ways of marking share one scale.
    const char16_t c = mark.unicode();
    if (c >= u'1' && c <= u'5') return c - u'0';
    if (c >= u'A' && c <= u'E') return c - u'A' + 1;
    return 0;
}

bool isBlankMark(QChar mark) { return mark == u' '; }

// ---------------------------------------------------------------- topics

int TopicList::place(const QString& name) const {
    for (int k = 0; k < size(); ++k)
        if (topics[size_t(k)].name == name) return k + 1;
    return 0;
}

// A place outside the list gives an empty name here and 0 in count(), so callers may loop to
// kTopics even when the list is shorter.
QString TopicList::name(int k) const { return k >= 1 && k <= size() ? topics[size_t(k - 1)].name : QString(); }

int TopicList::count(int k) const { return k >= 1 && k <= size() ? topics[size_t(k - 1)].count : 0; }

TopicList buildTopicList(const QuestionTopics& questions) {
    // Every topic is counted over all questions; only the first 15 are kept afterwards.
    std::vector<Topic> all;
    // Holds positions rather than pointers, because `all` can reallocate while it grows.
    QHash<QString, size_t> index;
    for (const QString& name : questions) {
        if (name.isEmpty()) continue;
        auto it = index.find(name);
        if (it == index.end()) {
            index.insert(name, all.size());
            all.push_back({name, 1});
        } else {
            ++all[it.value()].count;
        }
    }
    // Cut only after the counting; place() then gives 0 for the dropped topics, so their questions
    // add to no sum.
    if (all.size() > size_t(kTopics)) all.resize(size_t(kTopics));
    return {std::move(all)};
}

TopicPlaces topicPlaces(const QuestionTopics& questions, const TopicList& list) {
    // Starts at all zeros, so questions without a topic keep place 0.
    TopicPlaces places{};
    for (size_t q = 0; q < places.size(); ++q)
        if (!questions[q].isEmpty()) places[q] = list.place(questions[q]);
    return places;
}

std::array<int, kTopics> topicPercentages(const QString& answers, const QuestionTopics& questions,
                                          const TopicList& list) {
    // For a single answer string; scoreRespondents works out the places once and calls the other
    // overload for each row.
    return topicPercentages(answers, topicPlaces(questions, list), list);
}

std::array<int, kTopics> topicPercentages(const QString& answers, const TopicPlaces& places, const TopicList& list) {
    std::array<int, kTopics> sums{};
    // A short answer string leaves its missing questions out of the sum but not out of the
    // divisor; marks beyond question 200 are ignored.
    const int marks = std::min(int(answers.size()), kQuestions);
    for (int q = 1; q <= marks; ++q) {
        const QChar mark = answers.at(q - 1);
        const int k = places[size_t(q - 1)];
        if (k > 0 && !isBlankMark(mark)) sums[size_t(k - 1)] += markValue(mark);
    }
    std::array<int, kTopics> out{};
    for (int k = 1; k <= kTopics; ++k) {
        const int sum = sums[size_t(k - 1)], n = list.count(k);
        // Two questions marked "2" and "3" give a sum of 5, so 500 / 8 = 62.5, stored as 63. The
        // test on n also keeps empty places from dividing by zero.
        if (sum > 0 && n > 0) out[size_t(k - 1)] = int(kp::roundHalfAway(100.0 * sum / (n * 4.0), 0));
    }
    return out;
}

QString topicBoxText(const TopicList& list, int k) {
    // Two characters, wider for a topic of 100 questions or more rather than "**".
    return list.name(k) + u'(' + QString::number(list.count(k)).rightJustified(2, u' ') + u')';
}

// ---------------------------------------------------------------- tables

QuestionTopics readQuestionTopics(kp::Table& questions) {
    QuestionTopics out;
    // Without these fields every topic stays empty, which leads to an empty topic list and
    // percentages of 0.
    if (!questions.hasField(u8("soruno")) || !questions.hasField(u8("bolum1"))) return out;
    KeepPointer keep(questions);
    const QString order = questions.order();
    // Without an index the rows come in record order, which decides which of two rows is the
    // first. The order is put back after the loop; the filter stays off.
    questions.setOrder(QString());
    questions.setFilter({});
    for (questions.goTop(); !questions.eof(); questions.skip()) {
        const int q = int(questions.n(u8("soruno")));
        if (q < 1 || q > kQuestions) continue;
        // The test is on the text, so a first row with a blank topic still lets a later row of the
        // same question fill the slot.
        QString& slot = out[size_t(q - 1)];
        // Two rows of one question: the first one counts.
        if (slot.isEmpty()) slot = kp::rtrim(questions.c(u8("bolum1")));
    }
    questions.setOrder(order);
    return out;
}

void publishTopicList(const TopicList& list) {
    kp::Variables& v = kp::vars();
    v.dimension(u8("konuhavuz"), kTopics, 2);
    // Runs over all the places, not just list.size(), so unused rows hold an empty name and 0;
    // maxkonu tells how many are filled.
    for (int k = 1; k <= kTopics; ++k) {
        v.setElement(u8("konuhavuz"), k, 1, kp::Value(list.name(k)));
        v.setElement(u8("konuhavuz"), k, 2, kp::Value(list.count(k)));
    }
    v.set(u8("maxkonu"), kp::Value(list.size()));
}

void createCardArray() {
    kp::vars().dimension(u8("xxx"), kCardArray);
    for (int i = 1; i <= kCardArray; ++i) kp::vars().setElement(u8("xxx"), i, kp::Value(QString()));
}

kp::Status scoreRespondents(kp::Table& answers, const QuestionTopics& questions, const TopicList& list) {
    KeepPointer keep(answers);
    const TopicPlaces places = topicPlaces(questions, list);
    for (answers.goTop(); !answers.eof(); answers.skip()) {
        // A table without testcev1 gives an empty answer string and so 0 for every topic.
        const std::array<int, kTopics> p = topicPercentages(fieldText(answers, "testcev1"), places, list);
        std::vector<std::pair<QString, kp::Value>> values;
        for (int k = 1; k <= kTopics; ++k) {
            const QString f = QStringLiteral("testp%1").arg(k);
            if (answers.hasField(f)) values.emplace_back(f, kp::Value(p[size_t(k - 1)]));
        }
        // A failed write ends the run at this row; the rows before it keep their new percentages.
        if (auto st = answers.replace(values); !st) return st;
    }
    return {};
}

QString picturePath(const QString& schoolOfOrigin) {
    return QStringLiteral("fotograflar\\") + kp::trim(schoolOfOrigin) + QStringLiteral(".jpg");
}

kp::Result<int> matchRespondents(kp::Table& answers, kp::Table& pool) {
    // Cleared before the walk, so respondents hidden by an earlier choice are matched too.
    answers.setFilter({});
    KeepPointer keepAnswers(answers);
    KeepPointer keepPool(pool);

    // The first student of each trimmed number in number order (equal numbers: the lower record).
    QHash<QString, std::pair<QString, int>> firstOf;  // trimmed number -> (number as stored, record)
    for (pool.goTop(); !pool.eof(); pool.skip()) {
        // Set before the number is looked at, so students without a number are marked as well; a
        // match below turns it to false.
        if (auto st = pool.replace(u8("girmedi"), kp::Value(true)); !st) return st;
        const QString raw = pool.c(u8("no")), key = kp::trim(raw);
        if (key.isEmpty()) continue;
        auto it = firstOf.find(key);
        if (it == firstOf.end()) {
            firstOf.insert(key, {raw, pool.recno()});
            continue;
        }
        // Stored numbers " 12" and "12 " share the key "12", so the untrimmed texts decide and
        // then the record number. The result does not depend on the order in which the pool is
        // walked.
        const int order = kp::trCompare(raw, it->first);
        if (order < 0 || (order == 0 && pool.recno() < it->second)) *it = {raw, pool.recno()};
    }

    int matched = 0;
    for (answers.goTop(); !answers.eof(); answers.skip()) {
        // Reset before any test, so a respondent matched in an earlier run but not in this one
        // loses its mark.
        if (auto st = answers.replace(u8("secim"), kp::Value(u8("0"))); !st) return st;
        const QString number = kp::trim(fieldText(answers, "ogno"));
        if (number.size() < 2) continue;
        auto it = firstOf.find(number);
        // Besides testing the record, go() puts the pool on the student whose fields are read
        // below.
        if (it == firstOf.end() || !pool.go(it->second)) continue;
        const QString origin = pool.c(u8("gelokul2"));
        // Class and school of origin are cut to 10 and 25 characters, but the picture path is
        // built from the uncut school.
        const std::vector<std::pair<QString, kp::Value>> values = {
            {u8("isim"), pool.value(u8("adisoyadi"))},
            {u8("sinif"), kp::Value(pool.c(u8("sinif")).left(10))},
            {u8("okul"), pool.value(u8("okul"))},
            {u8("bolum"), pool.value(u8("bolum"))},
            {u8("kimlikno"), pool.value(u8("ogkimno"))},
            {u8("telefon"), pool.value(u8("ogrtel2"))},
            {u8("okul2"), kp::Value(origin.left(25))},
            {u8("resimyer"), kp::Value(picturePath(origin))},
            {u8("secim"), kp::Value(u8("1"))},
        };
        if (auto st = answers.replace(values); !st) return st;
        // Two respondents with the same number both take this student's data and both count in
        // `matched`.
        if (auto st = pool.replace(u8("girmedi"), kp::Value(false)); !st) return st;
        ++matched;
    }
    return matched;
}

QStringList distinctValues(kp::Table& answers, const QString& field) {
    QStringList out;
    if (!answers.hasField(field)) return out;
    KeepPointer keep(answers);
    for (answers.goTop(); !answers.eof(); answers.skip()) {
        const QString v = kp::trim(answers.c(field));
        // Compared exactly, so values that differ only in case stay separate entries.
        if (!v.isEmpty() && !out.contains(v)) out << v;
    }
    std::stable_sort(out.begin(), out.end(), kp::trLess);
    return out;
}

std::function<bool(const kp::Table&)> respondentFilter(const QString& school, const QString& klass) {
    // With no choice made an empty function is returned instead of one that accepts every row, so
    // test it before calling it directly.
    if (school.isEmpty() && klass.isEmpty()) return {};
    // The texts are captured by value because the returned function outlives the arguments.
    return [school, klass](const kp::Table& t) {
        if (!school.isEmpty() && kp::trim(t.c(u8("okul2"))) != school) return false;
        if (!klass.isEmpty() && kp::trim(t.c(u8("sinif"))) != klass) return false;
        return true;
    };
}

// Case matters here, so the caller has to pass the text in the case of the stored names; an empty
// text matches every name.
bool nameContains(const kp::Table& answers, const QString& text) { return answers.c(u8("isim")).contains(text); }

kp::Result<kp::TablePtr> generalList(kp::Table& answers, const QString& school, const QString& klass) {
    auto chosen = kp::query::select(answers, respondentFilter(school, klass));
    if (!chosen) return chosen.status();
    auto ordered = kp::query::orderBy(*chosen.value(), [](const kp::Table& t) { return t.c(u8("isim")); });
    if (!ordered) return ordered.status();
    kp::TablePtr list = ordered.value();
    list->goTop();
    // Noted before put(), so that the new cursor does not remain the selected table.
    const QString selected = kp::ws().selectedAlias();
    kp::ws().put(u8("sil2"), list);
    if (!selected.isEmpty()) kp::ws().select(selected);
    return list;
}

kp::Result<QStringList> topicPool() {
    const QString selected = kp::ws().selectedAlias();
    if (auto st = dosyaac(u8("anket"), DataFolder); !st) return st;
    kp::Table& pool = kp::ws()[u8("anket")];
    QStringList entries;
    {
        // The inner block ends the guard's life, and so restores the pool's pointer, before the
        // cursor is built.
        KeepPointer keep(pool);
        for (pool.goTop(); !pool.eof(); pool.skip()) {
            const QString name = kp::rtrim(pool.c(u8("anketdeger")));
            if (!kp::trim(name).isEmpty()) entries << name;
        }
    }
    // Added after the loop, so it comes last and the list has at least one entry even when the
    // pool is empty.
    entries << QString();
    auto cursor = kp::Table::cursor({{u8("anketdeger"), 'C', 25, 0}});
    for (const QString& e : entries)
        if (auto st = cursor->append({{u8("anketdeger"), kp::Value(e)}}); !st) return st;
    cursor->goTop();
    kp::ws().put(u8("tumkonu"), cursor);
    if (!selected.isEmpty()) kp::ws().select(selected);
    return entries;
}

// ---------------------------------------------------------------- hand-overs

void setImportGlobals() {
    Context& c = ctx();
    c.ak_sinav = kSurveySheets;
    c.maxtest = 1;
    c.cevapanahtar = false;
    // Both arrays are emptied first, so that no lesson or question count of an earlier import
    // stays beside the single test set below.
    c.r_dersler.fill(QString());
    c.r_ssdbf.fill(0);
    c.r_dersler(1, 6) = u8("Cevaplar");
    c.r_ssdbf(1, 6) = kQuestions;
    // Built from the context's current survey date and name, so those must be set before this is
    // called.
    c.sinsinbaslik = importHeading(c.aktiftar, c.aktifsinav);
}

QString importHeading(const QDate& date, const QString& name) {
    // The blank is added in any case: without a valid date the name "Anket" gives " Anket".
    return (date.isValid() ? kp::dmy(date) : QString()) + u' ' + kp::rtrim(name);
}

kp::Status changeRespondentName(kp::Table& answers, int record, const QString& name) {
    // When the record cannot be reached nothing is written, so the name does not land on another
    // respondent's row.
    if (!answers.go(record)) return kp::Status::error(u8("Kayıt bulunamadı."));
    return answers.replace(u8("isim"), kp::Value(name));
}

kp::Status deleteRespondent(kp::Table& answers, int record) {
    // The same check matters more here, since a delete after a failed move would hit whichever row
    // is current.
    if (!answers.go(record)) return kp::Status::error(u8("Kayıt bulunamadı."));
    return answers.deleteRecord();
}

}  // namespace kc::surveys
