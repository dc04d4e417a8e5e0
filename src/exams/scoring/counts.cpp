/*
 * Compares one row's answer letters with the answer keys and derives rights, wrongs and nets. The
 * three count functions walk the positions, skip those where either letter is outside the accepted
 * set, and add the rest to a Counts indexed from 1. countGeneral and countTeog then use netOf,
 * which keeps fractions, while countLaw uses lawNetOf, which deducts whole sets only. For law
 * exams, lawGroupKey first lays the groups out in blocks of 100 positions. Nothing is shared
 * between calls.
 */
#include "exams/scoring/counts.h"

#include <cmath>

#include "platform/text.h"

namespace kc::scoring {

namespace {

bool isAE(QChar c) { return c >= u'A' && c <= u'E'; }
bool isAD(QChar c) { return c >= u'A' && c <= u'D'; }
bool isAEY(QChar c) { return isAE(c) || c == u'Y'; }

// An answer text may be shorter than its key. The blank returned past its end is in no accepted
// letter set, so such positions count as neither right nor wrong.
QChar at(const QString& s, int i) { return i < s.size() ? s.at(i) : QChar(u' '); }

}  // namespace

// One extra element per dimension lets tests and sub-tests be used as indices directly; index 0
// stays zero.
Counts::Counts(int maxtest, int maxders)
    : rights(maxtest + 1), wrongs(maxtest + 1),
      subRights(maxtest + 1, std::vector<int>(maxders + 1)),
      subWrongs(maxtest + 1, std::vector<int>(maxders + 1)), nets(maxtest + 1) {}

int bookletIndex(const QString& ca) {
    const QChar c = ca.isEmpty() ? QChar(u' ') : ca.at(0).toUpper();
    if (c == u'B') return 1;
    if (c == u'C') return 2;
    if (c == u'D') return 3;
    return 0;
}

QString detectBooklet(const QString& answers, const AnswerKeys& keys) {
    int best = 0, bestCount = 0;
    for (int b = 0; b < 4; ++b) {
        const QString& key = keys.keys[b];
        int count = 0;
        for (int p = 0; p < key.size(); ++p) {
            const QChar k = key.at(p), a = at(answers, p);
            // Two blanks are equal as well; the letter tests keep unanswered positions from
            // counting as agreement.
            if (isAE(k) && isAE(a) && k == a) ++count;
        }
        if (count > bestCount) {
            best = b;
            bestCount = count;
        }
    }
    return QString(QChar(u'a' + best));
}

double netOf(int rights, int wrongs, int divisor) {
    if (divisor <= 0) return rights;
    // In hundredths, rounded half away from zero, so that the stored net is exact.
    const long long num = 100LL * (static_cast<long long>(rights) * divisor - wrongs);
    // Integer division truncates towards zero, so the negative case rounds the magnitude and puts
    // the sign back. 10 rights, 1 wrong, divisor 3: num 2900, 5803 / 6 = 967, net 9.67. 0 rights,
    // 1 wrong, divisor 8: num -100, 208 / 16 = 13, net -0.13.
    const long long q = num >= 0 ? (2 * num + divisor) / (2LL * divisor) : -((-2 * num + divisor) / (2LL * divisor));
    return q / 100.0;
}

int lawNetOf(int rights, int wrongs, int divisor) {
    if (divisor <= 0) return rights;
    // The integer division drops an incomplete set: 10 rights and 7 wrongs with divisor 3 give 8.
    return rights - wrongs / divisor;
}

Counts countGeneral(const QString& key, const QString& answers, const AnswerKeys& map, int maxtest,
                    int maxders, int divisor, const std::vector<double>* points) {
    Counts c(maxtest, maxders);
    for (int p = 0; p < key.size(); ++p) {
        const QChar k = key.at(p), a = at(answers, p);
        if (!isAE(k) || !isAE(a)) continue;
        const int t = p < int(map.test.size()) ? map.test[p] : 0;
        const int s = p < int(map.sub.size()) ? map.sub[p] : 0;
        const bool right = k == a;
        // Points are added before the test number is checked, so a right answer at a position
        // without a test still earns them.
        if (right && points && p < int(points->size()) && p < 100) c.points += (*points)[p];
        if (t <= 0 || t > maxtest) continue;
        (right ? c.rights : c.wrongs)[t]++;
        // A position without a valid sub-test still counts for its test.
        if (s > 0 && s <= maxders) (right ? c.subRights : c.subWrongs)[t][s]++;
    }
    for (int t = 1; t <= maxtest; ++t) c.nets[t] = netOf(c.rights[t], c.wrongs[t], divisor);
    return c;
}

int leadingNumber(const QString& text) {
    const QString s = kp::ltrim(text);
    // Reading stops after nine digits, so n cannot overflow an int.
    int n = 0, i = 0;
    while (i < s.size() && s.at(i).isDigit() && i < 9) n = n * 10 + s.at(i++).digitValue();
    return n;
}

QString kpssKey(const QString& key, const QString& sheetClass, const std::vector<QString>& fieldKeys) {
    const int n = leadingNumber(sheetClass);
    if (n < 1 || n > 99) return key;
    // A number in range but without an entry here yields an empty field key, and the result is
    // just the first 240 positions.
    const QString field = n < int(fieldKeys.size()) ? fieldKeys[n] : QString();
    return key.left(240) + field;
}

Counts countTeog(const std::array<QString, 6>& answers, const std::array<QString, 6>& booklets,
                 const AnswerKeys& keys, int divisor) {
    Counts c(6, 0);
    for (int t = 1; t <= 6; ++t) {
        const QString letter = kp::trUpper(kp::trim(booklets[t - 1]));
        // Anything but a single letter A-D falls back to the first key; " b" is trimmed and raised
        // to B, index 1.
        const int b = (letter.size() == 1 && isAD(letter.at(0))) ? letter.at(0).unicode() - u'A' : 0;
        // Each test owns 30 consecutive positions: test 3 starts at offset 60.
        const QString key = keys.keys[b].mid((t - 1) * 30, 30);
        for (int p = 0; p < 30; ++p) {
            const QChar k = at(key, p), a = at(answers[t - 1], p);
            if (!isAD(k) || !isAD(a)) continue;
            (k == a ? c.rights : c.wrongs)[t]++;
        }
        c.nets[t] = netOf(c.rights[t], c.wrongs[t], divisor);
    }
    return c;
}

bool validLawGroup(const LawGroup& g) { return g.first > 0 && g.last > 0 && g.last >= g.first; }

void defaultLawGroups(std::vector<LawGroup>& groups) {
    if (groups.size() < 2) groups.resize(2);
    for (int g = 0; g < 2; ++g) {
        if (groups[g].first < 1) groups[g].first = g * 100 + 1;
        if (groups[g].last < 1) groups[g].last = g * 100 + 100;
    }
}

QString lawGroupAnswers(const QString& text, const LawGroup& g) {
    // Positions are 1-based and inclusive: 101 to 150 becomes mid(100, 50).
    return text.mid(g.first - 1, g.last - g.first + 1).left(100);
}

QString lawGroupKey(const QString& key, const std::vector<LawGroup>& groups) {
    QString out;
    for (int g = 0; g < 10; ++g) {
        // An unused group still fills its 100 positions with blanks, so the groups after it keep
        // their offsets.
        const QString part = g < int(groups.size()) && validLawGroup(groups[g]) ? lawGroupAnswers(key, groups[g]) : QString();
        out += kp::padRight(part, 100);
    }
    return out;
}

Counts countLaw(const QString& groupKey, const QString& answers, const std::vector<int>& groupOf,
                const std::vector<LawGroup>& groups) {
    Counts c(10, 0);
    for (int p = 0; p < groupKey.size(); ++p) {
        const QChar k = groupKey.at(p), a = at(answers, p);
        if (!isAEY(k) || !isAEY(a)) continue;
        const int g = p < int(groupOf.size()) ? groupOf[p] : 0;
        if (g < 1 || g > 10) continue;
        (k == a ? c.rights : c.wrongs)[g]++;
    }
    for (int g = 1; g <= 10; ++g) {
        // A group without an entry gets divisor 0, and its net is then its rights.
        const int d = g - 1 < int(groups.size()) ? groups[g - 1].divisor : 0;
        c.nets[g] = lawNetOf(c.rights[g], c.wrongs[g], d);
    }
    return c;
}

}  // namespace kc::scoring
