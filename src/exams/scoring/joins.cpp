/*
 * Merges the sheets of one candidate into a single kept row. Each pass walks the sheets in the
 * order of a field that brings equal values together, with previous and kept remembering the
 * current candidate. A later sheet that belongs to it hands over its answers and is marked
 * deleted. The vector itself is never reordered or shortened, so indices stay valid, and orderBy
 * leaves deleted sheets out of the next pass.
 */
#include "exams/scoring/joins.h"

#include <algorithm>
#include <numeric>

#include "platform/text.h"

namespace kc::scoring {

namespace {

QString answer(const SplitSheet& s, int t) { return t < int(s.answers.size()) ? s.answers[t] : QString(); }

void setAnswer(SplitSheet& s, int t, const QString& text) {
    if (int(s.answers.size()) <= t) s.answers.resize(t + 1);
    s.answers[t] = text;
}

// Rows not yet joined, in the order of the comparison field (equal values in table order).
std::vector<int> orderBy(const std::vector<SplitSheet>& sheets, QString SplitSheet::*field) {
    std::vector<int> order;
    for (int i = 0; i < int(sheets.size()); ++i)
        if (!sheets[i].deleted) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return kp::trLess(sheets[a].*field, sheets[b].*field); });
    return order;
}

bool teogComplement(const SplitSheet& kept, const SplitSheet& later) {
    // One test filled on both sheets is enough to refuse: tests 1-3 and 4-6 complement each other,
    // 1-3 and 3-6 do not.
    for (int t = 1; t <= 6; ++t)
        if (!kp::trim(answer(kept, t)).isEmpty() && !kp::trim(answer(later, t)).isEmpty()) return false;
    return true;
}

// Tests first to last, each width characters long, which are replaced together or not at all.
struct Piece { int first, last, width; };

std::vector<Piece> kpssPieces(int examType) {
    if (examType == 24) return {{1, 2, 80}, {3, 9, 40}};
    return {{1, 2, 60}, {3, 4, 60}, {5, 5, 60}};
}

void joinKpssPass(std::vector<SplitSheet>& sheets, int examType, QString SplitSheet::*field, bool byName) {
    const std::vector<Piece> pieces = kpssPieces(examType);
    QString previous;
    int kept = -1;
    for (int i : orderBy(sheets, field)) {
        SplitSheet& s = sheets[i];
        const QString value = kp::trim(s.*field);
        // Short values are passed over entirely: such a sheet is neither joined nor kept, and
        // previous stays unchanged.
        if (value.size() <= 5) continue;
        const bool sameCandidate =
            kept >= 0 && value == previous &&
            (!byName || kp::trim(s.kimlikno).isEmpty() || kp::trim(sheets[kept].kimlikno).isEmpty() ||
             kp::trim(s.kimlikno) == kp::trim(sheets[kept].kimlikno));
        if (!sameCandidate) {
            previous = value;
            kept = i;
            continue;
        }
        for (const Piece& p : pieces) {
            QString joined;
            // Padding each test to its full width lets the piece be cut apart again at fixed
            // offsets: with width 60, the second test starts at 60.
            for (int t = p.first; t <= p.last; ++t) joined += kp::padRight(answer(s, t), p.width).left(p.width);
            if (kp::trim(joined).size() <= 3) continue;
            for (int t = p.first; t <= p.last; ++t) setAnswer(sheets[kept], t, joined.mid((t - p.first) * p.width, p.width));
        }
        s.deleted = true;
    }
}

}  // namespace

void joinTeogSheets(std::vector<SplitSheet>& sheets) {
    QString previous;
    int kept = -1;
    for (int i : orderBy(sheets, &SplitSheet::isim)) {
        SplitSheet& s = sheets[i];
        const QString letter = kp::trUpper(s.ca);
        // Done before the name test, so sheets that are never joined get their booklet letters
        // too.
        for (QString& b : s.booklets)
            if (b.isEmpty()) b = u' ' + letter;
        const QString name = kp::trim(s.isim);
        if (name.size() <= 3) continue;
        bool join = kept >= 0 && name == previous;
        if (join) {
            const SplitSheet& k = sheets[kept];
            const bool numbersAgree = !kp::trim(k.ogno).isEmpty() && kp::trim(k.ogno) == kp::trim(s.ogno);
            // An empty or differing student number does not rule out the join; teogComplement then
            // decides.
            join = numbersAgree || teogComplement(k, s);
        }
        if (!join) {
            // A sheet with the same name that was refused becomes the kept row for those that
            // follow.
            previous = name;
            kept = i;
            continue;
        }
        SplitSheet& k = sheets[kept];
        for (int t = 1; t <= 6; ++t) {
            if (kp::trim(answer(s, t)).size() > kp::trim(answer(k, t)).size()) {
                setAnswer(k, t, answer(s, t));
                // The letter moves with the answers, because countTeog chooses each test's key by
                // it.
                k.booklets[t - 1] = u' ' + letter;
            }
        }
        s.deleted = true;
    }
}

void joinKpssSheets(std::vector<SplitSheet>& sheets, int examType) {
    // The identity pass comes first, so the name pass sees only the sheets it left.
    joinKpssPass(sheets, examType, &SplitSheet::kimlikno, false);
    joinKpssPass(sheets, examType, &SplitSheet::isim, true);
}

}  // namespace kc::scoring
