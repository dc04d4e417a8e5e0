/*
 * Passes plain Qt and C++ types between the shared procedures and the global fields of ctx(). It
 * keeps no state of its own: a getter reads the context at the moment of the call. The weekday
 * name takes another way, through setGlobal, and ends in a published global or a run-time
 * variable.
 */
#include "core/procs_globals.h"

#include "core/context.h"
#include "core/programenv.h"

namespace kc {

int photoNaming() {
    const int n = ctx()._resimno;
    // A setting outside 1..3, such as 0 or 7, counts as 1, the full name.
    return n >= 1 && n <= 3 ? n : 1;
}
QString handOver1() {
    const kp::Value& v = ctx().degisken1;
    return v.isText() ? v.toText() : QString();
}
void setCurrentPhoto(const QString& p) { ctx().a_resimyer = p; }
void setWeekdayGlobals(int number, const QString& name) {
    ctx().aktifgun = kp::Value(number);
    // gunlerdenne belongs to the caller (the display screens): a run-time variable.
    setGlobal(QStringLiteral("gunlerdenne"), kp::Value(name));
}

int activeExamType() { return ctx().ak_sinav; }
int testCount() { return ctx().maxtest; }
QString testName(int test) { return ctx().r_dersler.value(test, 6); }
int testQuestions(int test) { return ctx().r_ssdbf.value(test, 6); }

int poolMatching() { return ctx().havuz; }
QString levelCondition() { return ctx().kosul_seviye; }

QDate dateFrom() { return ctx().ilktar; }
QDate dateTo() { return ctx().sontar; }
void setDateRange(const QDate& from, const QDate& to) {
    ctx().ilktar = from;
    ctx().sontar = to;
}
QDate shownMonday() { return ctx().aktifptesi; }

std::array<int, 9> helpTopics() {
    std::array<int, 9> r{};
    const QList<int>& l = ctx().yardim_no;
    // Slots past the end of a shorter list stay 0; entries after the ninth are dropped.
    for (int i = 0; i < 9 && i < l.size(); ++i) r[i] = l.at(i);
    return r;
}
void setHelpTopics(const std::array<int, 9>& topics) {
    ctx().yardim_no = QList<int>(topics.begin(), topics.end());
}

QString focusValue() { return ctx().ilk; }
void setFocusValue(const QString& v) { ctx().ilk = v; }

}  // namespace kc
