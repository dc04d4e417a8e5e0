/*
 * Supplies the values a printed layout asks for by function name: survey grid cells, their totals
 * and averages, bar pictures and the parts of a state-support amount. Missing or non-numeric
 * fields and globals mostly count as 0, so they tend to print as blank or zero. The survey card
 * functions share the counters degisken1 to degisken4, which makes their results depend on call
 * order: anketbasla comes first, then anketkarne cell by cell, with anketkarnet reading the row
 * that anketkarne has reached. registerStateFunctions binds the names and has to run before a
 * layout calls them.
 */
#include "exams/reports/statefuncs.h"

#include <QFileInfo>
#include <cmath>

#include "accounting/studentinvoices.h"
#include "core/context.h"
#include "core/programenv.h"
#include "platform/filecase.h"
#include "platform/text.h"

namespace kc::statefuncs {
namespace {

using kp::Value;

double num(const kp::ExprEnv& row, const QString& name) {
    auto v = row.field(QString(), name);
    return v && v->isNumber() ? v->toNumber() : 0.0;
}
double global(const char* name) {
    auto v = getGlobal(QString::fromLatin1(name));
    return v && v->isNumber() ? v->toNumber() : 0.0;
}
// Globals hold numbers as doubles, so the counter is rounded, not truncated; a value that is not a
// number counts as 0.
int counter(const Value& v) { return v.isNumber() ? int(std::lround(v.toNumber())) : 0; }
// Two digits with a leading zero, as the grid field names need: column 3, row 12 is b0312.
QString two(int v) { return QString::number(v).rightJustified(2, u'0'); }
// The count-grid field of column c, row r.
double cell(const kp::ExprEnv& row, int c, int r) { return num(row, u'b' + two(c) + two(r)); }
// A result that reads 0 once written (0.004 with two decimals as well) prints as nothing.
QString blankZero(double v, int decimals) {
    const QString text = kp::str(v, 5, decimals);
    return kp::val(text) == 0 ? QString() : text;
}

}  // namespace

// The column counters start at 0 because their readers add one before they read, so the first
// anketkarne call lands on column 1 of row 1. The empty result lets a layout call this without
// printing text.
QString anketbasla() {
    Context& c = ctx();
    c.degisken1 = Value(1);
    c.degisken2 = Value(0);
    c.degisken3 = Value(0);
    c.degisken4 = Value(0);
    return {};
}

// Each call moves on one cell, also when the cell prints blank, so a layout must call it once per
// cell in reading order. Calls 1 to 10 read row 1; call 11 finds column 11, wraps to column 1 and
// goes to row 2. Until that call degisken1 still names the finished row, which is when
// anketkarnet(1) and (2) give its total.
QString anketkarne(const kp::ExprEnv& row) {
    Context& c = ctx();
    int column = counter(c.degisken2) + 1, line = counter(c.degisken1);
    if (column > 10) {
        column = 1;
        ++line;
    }
    c.degisken2 = Value(column);
    c.degisken1 = Value(line);
    return blankZero(cell(row, column, line), 0);
}

QString anketkarnet(const kp::ExprEnv& row, int k) {
    Context& c = ctx();
    double t = 0;
    switch (k) {
    case 1:
    case 2:
        // The sum covers columns 1 to 12, more than the ten anketkarne walks; a field the row
        // lacks adds 0.
        for (int col = 1; col <= 12; ++col) t += cell(row, col, counter(c.degisken1));
        return blankZero(k == 1 ? t : t / 10, k == 1 ? 0 : 2);
    case 4:
    case 5: {
        // Totals and averages count their columns separately, so a layout can print both lines
        // from column 1 on without one disturbing the other.
        Value& running = k == 4 ? c.degisken3 : c.degisken4;
        const int col = counter(running) + 1;
        // The counter is stored before the maxkonu test below, so a column without an average is
        // still passed over.
        running = Value(col);
        for (int r = 1; r <= 12; ++r) t += cell(row, col, r);
        if (k == 4) return blankZero(t, 0);
        const double topics = global("maxkonu");
        if (topics == 0) return {};  // no topics: no average
        return blankZero(t / topics, 2);
    }
    default: return {};
    }
}

namespace {
// The bar picture of value y scaled to 0..25 against enbuyuk; x is 0 when `test` or enbuyuk is
// below 1. "" when the picture is not there.
QString barPicture(double y, double test) {
    const double most = global("enbuyuk");
    // With enbuyuk 40 and y 10 this is 25 * 10 / 40 = 6.25, so picture g6. The test on enbuyuk
    // also prevents a division by zero.
    const int x = test < 1 || most < 1 ? 0 : int(kp::roundHalfAway(25 * y / most, 0));
    const QString file = QStringLiteral("ozl/grafik/g%1.png").arg(x);
    // The file is looked for with forward slashes, while the layout gets the name with
    // backslashes.
    if (!QFileInfo(kp::existingCase(file)).isFile()) return {};
    return QStringLiteral("ozl\\grafik\\g%1.png").arg(x);
}
}  // namespace

QString anketgrafik(const kp::ExprEnv& row, int k) {
    auto g = row.field(QString(), QStringLiteral("grafik"));
    const QString groups = g ? g->toText() : QString();
    // `grafik` packs its groups three characters each: k 1 takes characters 0 to 2, k 3 takes 6 to
    // 8. A k below 1 counts as value 0.
    const double y = k >= 1 ? kp::val(groups.mid(3 * k - 3, 3)) : 0;
    return barPicture(y, y);
}

QString anketgrafik2(const kp::ExprEnv& row, int k) {
    (void)k;
    auto y = row.variable(QStringLiteral("y"));
    auto first = row.arrayElement(QStringLiteral("xxx"), 1, 0);
    return barPicture(y && y->isNumber() ? y->toNumber() : 0, first && first->isNumber() ? first->toNumber() : 0);
}

QString aanketgr(const kp::ExprEnv& row, int k) {
    auto questions = getArrayElement(QStringLiteral("konuhavuz"), k, 2);
    if (!questions || questions->toNumber() <= 0) return {};
    const int p = int(std::lround(num(row, QStringLiteral("testp%1").arg(k))));
    // The leading blanks push the figure to the right in proportion to p: 40 gives 40 blanks, then
    // "% 40 ". A negative p gets no blanks.
    return QString(std::max(0, p), u' ') + u'%' + kp::str(p, 3, 0) + u' ';
}

kp::Decimal tesvikPart(kp::Decimal gross, int x) {
    // The state-support invoice's 8 % split is the accounting rule: 108.00 gives 100.00 and 8.00.
    const kp::Decimal amount = gross.rounded(2);
    // Both parts are taken from the same rounded amount; case 3 hands back the gross unrounded.
    switch (x) {
    case 1: return accounting::supportNet(amount);
    case 2: return accounting::supportVat(amount);
    case 3: return gross;
    default: return {};
    }
}

Value tesvik_(const kp::ExprEnv& row, int x) {
    const int which = int(std::lround(global("fatno")));
    // A missing fatno reads as 0 and ends here too, so no field name outside mik1 to mik3 is
    // built.
    if (which < 1 || which > 3) return Value(0.0);
    const kp::Decimal gross = kp::Decimal::fromDouble(num(row, QStringLiteral("mik%1").arg(which)));
    return Value(tesvikPart(gross, x).toDouble());
}

void registerStateFunctions() {
    using Args = std::vector<Value>;
    using Env = kp::ExprEnv;
    // An argument left out counts as 0, for which anketkarnet gives "". The wrappers capture this
    // helper by value because they outlive this function.
    auto number = [](const Args& a, size_t i) { return i < a.size() ? int(std::lround(a[i].toNumber())) : 0; };
    auto reg = [](const char* name, kp::ExprFunction fn) { kp::registerFunction(QString::fromLatin1(name), std::move(fn)); };
    reg("anketbasla", [](const Args&, const Env&) -> kp::Result<Value> { return Value(anketbasla()); });
    reg("anketkarne", [](const Args&, const Env& e) -> kp::Result<Value> { return Value(anketkarne(e)); });
    reg("anketkarnet", [number](const Args& a, const Env& e) -> kp::Result<Value> { return Value(anketkarnet(e, number(a, 0))); });
    reg("anketgrafik", [number](const Args& a, const Env& e) -> kp::Result<Value> { return Value(anketgrafik(e, number(a, 0))); });
    reg("anketgrafik2", [number](const Args& a, const Env& e) -> kp::Result<Value> { return Value(anketgrafik2(e, number(a, 0))); });
    reg("aanketgr", [number](const Args& a, const Env& e) -> kp::Result<Value> { return Value(aanketgr(e, number(a, 0))); });
    // The first argument is not read: the invoice layout passes the row's amount field.
    reg("tesvik_", [number](const Args& a, const Env& e) -> kp::Result<Value> { return tesvik_(e, number(a, 1)); });
}

}  // namespace kc::statefuncs
