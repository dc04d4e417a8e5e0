#include "exams/scoring/ranking.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/text.h"

namespace kc::scoring {

namespace {

// Two collation keys in the order kp::trLess gives their texts: bytewise, a prefix first.
bool keyLess(const QByteArray& a, const QByteArray& b) {
    const int c = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
    return c != 0 ? c < 0 : a.size() < b.size();
}

// The group a row belongs to at a level: its value as the field holds it, blank-filled to the
// field's width, so trailing blanks do not count (a sheet's "SAY  " and the register's "SAY" are
// one stream) and leading ones do.
QString groupValue(const RankRow& r, int level) {
    switch (level) {
    case 1: return kp::rtrim(r.okul);
    case 2: return kp::rtrim(r.bolum);
    case 3: return kp::rtrim(r.kolej);
    default: return {};
    }
}

double score(const RankRow& r, int k) { return k < int(r.scores.size()) ? r.scores[k] : 0.0; }

}  // namespace

int groupCount(const std::vector<RankRow>& rows, int level) {
    QSet<QString> seen;
    for (const RankRow& r : rows) seen.insert(groupValue(r, level));
    return int(seen.size());
}

void rankRows(std::vector<RankRow>& rows, int maxpuan) {
    const int n = int(rows.size());
    for (RankRow& r : rows) {
        for (auto& a : r.averages) a.assign(maxpuan, 0.0);
        for (auto& p : r.positions) p.assign(maxpuan, 0);
    }
    for (int level = 0; level < 4; ++level) {
        // Group members in table order.
        QHash<QString, std::vector<int>> groups;
        for (int i = 0; i < n; ++i) groups[groupValue(rows[i], level)].push_back(i);
        std::vector<double> of(n);  // score k of every row, read once for the sorts
        for (const std::vector<int>& members : std::as_const(groups)) {
            for (int i : members) rows[i].groupSizes[level] = int(members.size());
            for (int k = 0; k < maxpuan; ++k) {
                double sum = 0;
                for (int i : members) sum += of[i] = score(rows[i], k);
                const double mean = kp::roundHalfAway(sum / double(members.size()), 3);
                for (int i : members) rows[i].averages[level][k] = mean;
                // Highest first; equal scores: the later row first.
                std::vector<int> order(members.rbegin(), members.rend());
                std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return of[a] > of[b]; });
                for (int p = 0; p < int(order.size()); ++p) rows[order[p]].positions[level][k] = p + 1;
            }
        }
    }
    // Turkish name order, each name's collation key made once (trLess compares the same keys).
    std::vector<QByteArray> keys(n);
    for (int i = 0; i < n; ++i) keys[i] = kp::collationKey(rows[i].isim);
    std::vector<int> byName(n);
    std::iota(byName.begin(), byName.end(), 0);
    std::stable_sort(byName.begin(), byName.end(), [&](int a, int b) { return keyLess(keys[a], keys[b]); });
    for (int p = 0; p < n; ++p) rows[byName[p]].sira = p + 1;
}

}  // namespace kc::scoring
