#include "core/procs_globals.h"

#include "core/context.h"
#include "core/programenv.h"

namespace kc {

namespace {
// Globals not (yet) fields of the context object are reached by name.
kp::Value byName(const char* name, const kp::Value& fallback) {
    auto v = getGlobal(QString::fromLatin1(name));
    return v ? *v : fallback;
}
}  // namespace

int photoNaming() {
    const int n = qRound(byName("_resimno", kp::Value(1)).toNumber());
    return n >= 1 && n <= 3 ? n : 1;
}
QString handOver1() {
    const kp::Value v = byName("degisken1", kp::Value(false));
    return v.isText() ? v.toText() : QString();
}
void setCurrentPhoto(const QString& p) { setGlobal(QStringLiteral("a_resimyer"), kp::Value(p)); }
void setWeekdayGlobals(int number, const QString& name) {
    setGlobal(QStringLiteral("aktifgun"), kp::Value(number));
    setGlobal(QStringLiteral("gunlerdenne"), kp::Value(name));
}

int activeExamType() { return ctx().ak_sinav; }
int testCount() { return qRound(byName("maxtest", kp::Value(0)).toNumber()); }
QString testName(int test) {
    auto v = getArrayElement(QStringLiteral("r_dersler"), test, 6);
    return v ? v->toText() : QString();
}
int testQuestions(int test) {
    auto v = getArrayElement(QStringLiteral("r_ssdbf"), test, 6);
    return v ? qRound(v->toNumber()) : 0;
}

int poolMatching() { return qRound(byName("havuz", kp::Value(1)).toNumber()); }
QString levelCondition() {
    const kp::Value v = byName("kosul_seviye", kp::Value(".t."));
    return v.isText() ? v.toText() : QStringLiteral(".t.");
}

QDate dateFrom() { return ctx().ilktar; }
QDate dateTo() { return ctx().sontar; }
void setDateRange(const QDate& from, const QDate& to) {
    ctx().ilktar = from;
    ctx().sontar = to;
}
QDate shownMonday() {
    const kp::Value v = byName("aktifptesi", kp::Value());
    return v.isDate() ? v.toDate() : QDate();
}

std::array<int, 9> helpTopics() {
    std::array<int, 9> r{};
    const QList<int>& l = ctx().yardim_no;
    for (int i = 0; i < 9 && i < l.size(); ++i) r[i] = l.at(i);
    return r;
}
void setHelpTopics(const std::array<int, 9>& topics) {
    ctx().yardim_no = QList<int>(topics.begin(), topics.end());
}

QString focusValue() { return byName("ilk", kp::Value(QString())).toText(); }
void setFocusValue(const QString& v) { setGlobal(QStringLiteral("ilk"), kp::Value(v)); }

}  // namespace kc
