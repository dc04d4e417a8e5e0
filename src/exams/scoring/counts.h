#pragma once
// Booklet detection and the counts of rights, wrongs and nets of one results row against the
// answer keys. Each count has its own rule for which letters count; they are kept apart.
#include <QString>
#include <array>
#include <vector>

namespace kc::scoring {

// The four booklet keys (A..D), one character per answer position, and per position its test
// and sub-test number (index 0 = position 1; 0 = none).
struct AnswerKeys {
    std::array<QString, 4> keys;
    std::vector<int> test, sub;
};

// Rights and wrongs per test t (index t, 1..maxtest) and per sub-test s of test t, and the nets.
struct Counts {
    std::vector<int> rights, wrongs;
    std::vector<std::vector<int>> subRights, subWrongs;
    std::vector<double> nets;
    double points = 0;  // per-question points of the rights (screening exams)
    Counts(int maxtest, int maxders);
};

// The booklet (0..3) whose key a booklet letter chooses: B, C, D in either case; anything else A.
int bookletIndex(const QString& ca);

// The detected booklet of a row with no letter: the one with most equal A-E letters; ties go to
// the earlier booklet, no agreement at all to A. Lower case "a".."d".
QString detectBooklet(const QString& answers, const AnswerKeys& keys);

// Rights less one per `divisor` wrongs, to two decimals half away from zero; divisor 0: rights.
double netOf(int rights, int wrongs, int divisor);

// Law-faculty groups: rights less the complete sets of `divisor` wrongs (0: no deduction).
int lawNetOf(int rights, int wrongs, int divisor);

// General count of one row (every exam type without a count of its own). `points1` and
// `points2` (booklet B) give the points of positions 1..100 when the points sum is wanted.
Counts countGeneral(const QString& key, const QString& answers, const AnswerKeys& map, int maxtest,
                    int maxders, int divisor, const std::vector<double>* points = nullptr);

// The key of a KPSS row: the booklet key cut after 240 positions and the field key of the number
// the sheet's class text begins with (1..99) appended; otherwise the booklet key unchanged.
QString kpssKey(const QString& key, const QString& sheetClass, const std::vector<QString>& fieldKeys);

// The leading number of a text (blanks before it ignored); 0 when it does not begin with digits.
int leadingNumber(const QString& text);

// TEOG count: six tests of 30 questions, each against the key of its own booklet letter; only
// A-D count.
Counts countTeog(const std::array<QString, 6>& answers, const std::array<QString, 6>& booklets,
                 const AnswerKeys& keys, int divisor);

// Law-faculty group: first and last key position (1-based) and divisor.
struct LawGroup {
    int first = 0, last = 0, divisor = 0;
    double pointsPerNet = 0;
};

// A group is used when its first and last positions are above 0 and the last is not before the first.
bool validLawGroup(const LawGroup& g);

// Groups 1 and 2 take positions 1-100 and 101-200 wherever their first or last position is below 1.
void defaultLawGroups(std::vector<LawGroup>& groups);

// The answers of a used group: its stretch of the whole answer text, at most 100 characters.
QString lawGroupAnswers(const QString& hukuk, const LawGroup& g);

// The 1000-position group key of one booklet key: group g at positions (g-1)*100+1.., blanks after.
QString lawGroupKey(const QString& key, const std::vector<LawGroup>& groups);

// Law-faculty count over the ten groups; A-E and Y count; `groupOf` gives the group per position.
Counts countLaw(const QString& groupKey, const QString& answers, const std::vector<int>& groupOf,
                const std::vector<LawGroup>& groups);

}  // namespace kc::scoring
