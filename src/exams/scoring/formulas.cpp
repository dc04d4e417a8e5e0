/*
 * Turns the nets of one row into scores rounded to three decimals. rowScores is the entry that
 * chooses by exam type: it calls a built-in formula or evaluates the formula texts from the
 * settings, and leaves an entry empty where no score is to be written. Formula texts see the nets
 * through NetsEnv as ee[4,t], the same notation that userFormula writes. The formulas read nets
 * and question counts through net and qs, which give 0 past the end of a vector.
 */
#include "exams/scoring/formulas.h"

#include <cmath>

#include "platform/expr/expr.h"
#include "platform/text.h"

namespace kc::scoring {

namespace {

double net(const Nets& n, int t) { return t < int(n.size()) ? n[t] : 0.0; }
int qs(const Questions& q, int t) { return t < int(q.size()) ? q[t] : 0; }

// Old SBS component: the net scaled to the national exam's count; full when the key has none.
double sbsComponent(const Nets& n, const Questions& q, int t, int national) {
    if (qs(q, t) < 1) return national;
    // A net of 10 out of 25 questions with a national count of 20 becomes 8; a net of 0 or below
    // gives 0.
    return net(n, t) > 0 ? net(n, t) * national / qs(q, t) : 0.0;
}

// Rescales to a 40-question test: 30 out of 60 becomes 20. Unlike sbsComponent, a component
// without questions gives 0 and not the full count.
double to40(double component, int questions) {
    return component > 0 && questions > 0 ? component * 40.0 / questions : 0.0;
}

// The rows of kYgs are filled by position, so the field order must match the table: s stands
// before m here, whereas ygsScores takes m before s.
struct YgsConstants { double base, t, s, m, f; };
constexpr YgsConstants kYgs[6] = {
    {76.02510476190220, 2.19771000000003, 1.24889000000002, 4.02614571428575, 3.12662666666665},
    {72.97041904761950, 2.20612000000000, 1.25367000000000, 3.03116285714282, 4.18478666666670},
    {65.49460952381420, 4.26401999999996, 3.63466999999997, 1.9528914285713799, 1.01105333333334},
    {67.28039047618950, 3.1427600000000098, 4.76249500000000, 1.91914857142859, 0.99358666666666},
    {70.39535238095139, 3.99610999999999, 2.45499000000001, 3.26466285714287, 1.02435333333335},
    {72.58111428571280, 3.62682000000001, 1.24909500000001, 3.72479714285714, 2.08476000000002},
};

// Holds only a reference, so the nets must outlive the environment.
class NetsEnv : public kp::ExprEnv {
public:
    explicit NetsEnv(const Nets& n) : n_(n) {}
    std::optional<kp::Value> arrayElement(const QString& name, int i, int j) const override {
        // Only row 4 with a column from 1 up is answered here; other names and indices go to the
        // base class.
        if (name.compare(QStringLiteral("ee"), Qt::CaseInsensitive) == 0 && i == 4 && j >= 1)
            return kp::Value(net(n_, j));
        return kp::ExprEnv::arrayElement(name, i, j);
    }

private:
    const Nets& n_;
};

}  // namespace

double roundScore(double v) { return kp::roundHalfAway(v, 3); }

double sbsScore(const Nets& n, const Questions& q, bool sbs700) {
    double score = 185.948 + 3.566 * sbsComponent(n, q, 1, 23) + 4.566 * sbsComponent(n, q, 2, 20) +
                   3.445 * sbsComponent(n, q, 3, 20) + 2.739 * sbsComponent(n, q, 4, 20) +
                   1.002 * sbsComponent(n, q, 5, 17);
    // Nets equal to the question counts in all five tests add up to 500, which becomes 700 here.
    // Scaling precedes the rounding and the range test, so both apply to the scaled value.
    if (sbs700) score = score * 700.0 / 500.0;
    score = roundScore(score);
    return score < 0 || score > 999 ? 0.0 : score;
}

std::array<double, 6> ygsScores(double t, double m, double s, double f, int qt, int qm, int qs_, int qf) {
    const double T = to40(t, qt), M = to40(m, qm), S = to40(s, qs_), F = to40(f, qf);
    std::array<double, 6> out{};
    for (int k = 0; k < 6; ++k) {
        const YgsConstants& c = kYgs[k];
        out[k] = roundScore(c.base + c.t * T + c.s * S + c.m * M + c.f * F);
    }
    return out;
}

std::array<double, 6> ygsScoresOf(int examType, const Nets& n, const Questions& q) {
    // Resets both outputs before adding, which gives the uninitialised variables below their first
    // value on either branch.
    auto sum = [&](std::initializer_list<int> tests, double& nets, int& questions) {
        nets = 0;
        questions = 0;
        for (int t : tests) {
            nets += net(n, t);
            questions += qs(q, t);
        }
    };
    double T, M, S, F;
    int qt, qm, qsum, qf;
    if (examType == 10) {
        // Nets and questions are summed before scaling, so larger tests weigh more: 20 of 30 and
        // 10 of 30 count as 30 of 60.
        sum({1, 2}, T, qt);
        sum({3, 4}, M, qm);
        sum({8, 9, 10, 11, 12}, S, qsum);
        sum({5, 6, 7}, F, qf);
    } else {
        sum({1}, T, qt);
        sum({2}, M, qm);
        sum({3}, S, qsum);
        sum({4}, F, qf);
    }
    return ygsScores(T, M, S, F, qt, qm, qsum, qf);
}

double teogScore(const Nets& n, const Questions& q) {
    constexpr int kWeights[6] = {21, 23, 9, 22, 12, 12};
    double sum = 0;
    for (int t = 1; t <= 6; ++t) {
        const int w = kWeights[t - 1];
        // A test without questions counts as fully right. The weights add up to 99, so full nets
        // give (1980 + 120) / 3 = 700, and nets of 0 in six tests with questions give 40.
        sum += qs(q, t) < 1 ? 20.0 * w : net(n, t) * 20.0 / qs(q, t) * w;
    }
    return roundScore((sum + 120.0) / 3.0);
}

double scaledScore(double netValue, int questions, double maximum) {
    if (questions < 1) return 0.0;
    return roundScore(netValue * maximum / questions);
}

std::array<double, 2> kpss20Scores(const Nets& n) {
    return {roundScore(22.727 + 0.709 * net(n, 4) + 0.579 * net(n, 3)),
            roundScore(14.911 + 0.425 * net(n, 4) + 0.438 * net(n, 3) + 0.484 * (net(n, 1) + net(n, 2)))};
}

double kpss9Score(const Nets& n) { return roundScore(42.218 + 0.489 * net(n, 1) + 0.475 * net(n, 2)); }

std::array<double, 3> kpss22Scores(const Nets& n) {
    return {roundScore(40 + (net(n, 1) + net(n, 2)) / 2),
            roundScore(32 + 0.3 * (net(n, 1) + net(n, 2)) + 0.4 * (net(n, 3) + net(n, 4))),
            roundScore(0.9 * net(n, 5))};
}

double percentScore(const Nets& n, const Questions& q, int tests) {
    double total = 0;
    int questions = 0;
    // Tests above 12 are left out even when the exam has more. The tests are pooled, not averaged:
    // 10 of 20 and 30 of 40 give 40 of 60, or 66.667.
    for (int t = 1; t <= tests && t <= 12; ++t) {
        total += net(n, t);
        questions += qs(q, t);
    }
    return total > 0 && questions > 0 ? roundScore(total * 100.0 / questions) : 0.0;
}

double lawScore(const Nets& n, const std::vector<double>& pointsPerNet) {
    double sum = 0;
    for (int g = 1; g <= 10; ++g) {
        // A group without a points entry adds nothing to the score.
        const double p = g - 1 < int(pointsPerNet.size()) ? pointsPerNet[g - 1] : 0.0;
        sum += net(n, g) * p;
    }
    return roundScore(sum);
}

kp::Result<double> userFormulaScore(const QString& formula, const Nets& n) {
    NetsEnv env(n);
    auto v = kp::evaluate(formula, env);
    // The evaluator's message is passed on to the caller; rowScores drops it and stores 0.
    if (!v) return kp::Status::error(v.message());
    return roundScore(v.value().toNumber());
}

namespace {
QString formulaNumber(double v) {
    const double r = std::round(v * 1000.0) / 1000.0;
    // A tiny negative value rounds to minus zero, which would print as "-0.000"; the comparison
    // replaces it with plain zero.
    return QString::number(r == 0 ? 0.0 : r, 'f', 3);
}
}  // namespace

QString userFormula(double base, const std::vector<double>& coefficients) {
    // Each part ends with a plus sign, and the closing 0 completes the expression even when no
    // coefficient is used. Base 100 with 3.5 for test 1, 0 for test 2 and 2 for test 3 gives
    // "100.000+3.500*ee[4,1]+2.000*ee[4,3]+0".
    QString f = formulaNumber(base) + u'+';
    for (size_t t = 1; t < coefficients.size(); ++t)
        if (coefficients[t] > 0) f += formulaNumber(coefficients[t]) + u"*ee[4,"_qs + QString::number(t) + u"]+"_qs;
    return f + u'0';
}

}  // namespace kc::scoring

namespace kc::scoring {

std::vector<std::optional<double>> rowScores(const ScoreSettings& s, const Nets& n, double points) {
    // At least three entries, because types 20, 22 and 23 write two or three scores whatever
    // maxpuan says; the YGS branch grows this to six.
    std::vector<std::optional<double>> out(std::max(s.maxpuan, 3));
    const int q1 = qs(s.questions, 1);
    auto userFormulas = [&] {
        for (int k = 0; k < s.maxpuan; ++k) {
            // A missing or empty formula stores 0, which overwrites the field, unlike an entry
            // left empty.
            const QString f = k < int(s.formulas.size()) ? s.formulas[k] : QString();
            auto v = f.isEmpty() ? kp::Result<double>(0.0) : userFormulaScore(f, n);
            out[k] = v ? v.value() : 0.0;
        }
    };
    // Only types 2, 3, 4, 5 and 10 look at this; the other named types ignore the method, and the
    // default branch uses the formula texts in any case.
    const bool builtIn = s.method != 2;
    switch (s.examType) {
    case 1: out[0] = teogScore(n, s.questions); break;
    case 2:
        if (builtIn) out[0] = sbsScore(n, s.questions, s.sbs700);
        else userFormulas();
        break;
    case 3:
    case 4:
    case 10:
        if (builtIn) {
            const auto y = ygsScoresOf(s.examType, n, s.questions);
            out.resize(std::max<size_t>(out.size(), 6));
            for (int k = 0; k < 6; ++k) out[k] = y[k];
        } else {
            userFormulas();
        }
        break;
    case 5:
        // The institution setting is tested first and so wins over the method. With a maximum
        // above 0 the net is scaled to it; otherwise the per-question points are the score.
        if (s.customer) out[0] = s.maximum > 0 ? scaledScore(net(n, 1), q1, s.maximum) : roundScore(points);
        else if (!builtIn) userFormulas();
        else out[0] = scaledScore(net(n, 1), q1, 100);
        break;
    case 9: out[0] = kpss9Score(n); break;
    case 11: out[0] = percentScore(n, s.questions, s.maxtest); break;
    case 13: out[0] = lawScore(n, s.lawPoints); break;
    case 20: {
        const auto k = kpss20Scores(n);
        out[0] = k[0];
        out[1] = k[1];
        break;
    }
    case 22:
    case 23: {
        const auto k = kpss22Scores(n);
        for (int i = 0; i < 3; ++i) out[i] = k[i];
        break;
    }
    // No entry is set, so the row's score fields stay as they are.
    case 24: break;
    default: userFormulas(); break;
    }
    return out;
}

}  // namespace kc::scoring
