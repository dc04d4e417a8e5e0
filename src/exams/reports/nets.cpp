/*
 * Reads one student's nets and scores from the current row of a results table, with the exam model
 * in ctx() deciding which columns count, and writes typed scores back to that row. The functions
 * never move the table, so the caller must place it first; at the end of the table they return
 * empty or do nothing.
 */
#include "exams/reports/nets.h"

#include <cmath>

#include "core/context.h"
#include "exams/reading/examtables.h"
#include "exams/scoring/calculator.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::nets {
namespace {

// Rounds instead of truncating, so a stored 11.9999 reads as 12.
int whole(const kp::Table& t, const QString& field) { return int(std::lround(columnNumber(t, field))); }

}  // namespace

// 10 right and 3 wrong at 4 wrongs per right give 9.25; 0 right and 2 wrong give -0.5, as nets are
// not held at zero.
double subTestNet(int rights, int wrongs, double wrongsPerRight) {
    if (wrongsPerRight == 0) return rights;
    return kp::roundHalfAway(rights - wrongs / wrongsPerRight, 2);
}

std::vector<NetRow> netRows(const kp::Table& results) {
    const Context& c = ctx();
    std::vector<NetRow> rows;
    if (results.eof()) return rows;
    // Slot 6 of the model arrays is the test itself, hence at most five sub-tests below.
    for (int t = 1; t <= std::min(c.maxtest, 12); ++t) {
        const QString T = QString::number(t);
        NetRow test;
        test.ders = kp::trim(c.r_dersler.value(t, 6));
        test.soru = c.r_ssgercek.value(t, 6);
        test.dogru = whole(results, u"testd"_qs + T + u'0');
        test.yanlis = whole(results, u"testy"_qs + T + u'0');
        test.net = columnNumber(results, u"testnet"_qs + T);
        test.test = true;
        rows.push_back(test);
        for (int s = 1; s <= std::min(c.maxders, 5); ++s) {
            const QString name = kp::trim(c.r_dersler.value(t, s));
            if (name.isEmpty()) continue;
            NetRow sub;
            sub.ders = name;
            sub.soru = c.r_ssgercek.value(t, s);
            sub.dogru = whole(results, u"testd"_qs + T + QString::number(s));
            sub.yanlis = whole(results, u"testy"_qs + T + QString::number(s));
            sub.net = subTestNet(sub.dogru, sub.yanlis, c._dogyan);
            rows.push_back(sub);
        }
    }
    return rows;
}

QString studentLine(const kp::Table& results) {
    if (results.eof()) return {};
    return kp::rtrim(columnText(results, u"isim"_qs)) + u"   "_qs + kp::padRight(columnText(results, u"sinif"_qs), 12) +
           u"    "_qs + kp::trim(columnText(results, u"ogno"_qs));
}

bool typedScoresOffered(const QString& examName) { return scoring::keepsTypedYgsValues(examName); }

kp::Status saveTypedScores(kp::Table& results, const std::vector<double>& scores) {
    if (results.eof()) return {};
    std::vector<std::pair<QString, kp::Value>> values;
    // Fewer than six scores write just those given; later columns keep their values.
    for (int p = 1; p <= 6 && p <= int(scores.size()); ++p) {
        const QString field = (u"puan"_qs + QString::number(p) + u'0');
        if (results.hasField(field)) values.emplace_back(field, kp::Value(scores[size_t(p - 1)]));
    }
    return values.empty() ? kp::Status() : results.replace(values);
}

}  // namespace kc::nets
