#pragma once
// Inside the expression language: the syntax tree, the evaluation context and the table of
// built-in functions. Not for use outside src/platform/expr.
#include <QString>
#include <QVarLengthArray>
#include <vector>

#include "platform/expr/expr.h"

namespace kp {
namespace exprimpl {

enum class Op : unsigned char {
    None,
    Add, Sub, Mul, Div, Mod, Pow,
    Eq, Exact, Ne, Lt, Le, Gt, Ge, Contains,
};

enum class Kind : unsigned char {
    Const,      // value
    Name,       // a field of the default table, else a variable
    Field,      // alias.name
    MemVar,     // m.name
    Array,      // name[i] / name[i,j]
    Builtin,    // a built-in function (index into builtins())
    UserCall,   // a registered procedure, else an array name(i), else an abbreviated built-in
    Iif,        // IIF(c, a, b), lazily
    Neg, Plus,  // unary - and +
    Not,
    And, Or,    // n-ary, short-circuit
    Chain,      // kids[0] ops[0] kids[1] ops[1] kids[2] ... left to right
};

}  // namespace exprimpl

struct Expr::Node {
    exprimpl::Kind kind = exprimpl::Kind::Const;
    int builtin = -1;   // Builtin: the function; UserCall: the built-in an abbreviation names, or -1
    int pos = 0;        // 1-based position in the text
    Value value;        // Const
    QString name;       // as written
    QString key;        // lower case name, for look-ups
    QString alias;      // Field
    std::vector<Node> kids;
    std::vector<exprimpl::Op> ops;  // Chain
};

namespace exprimpl {

using Node = Expr::Node;
using Args = QVarLengthArray<Value, 6>;

struct Ctx {
    const ExprEnv& env;
    QString error;
    // Whether the value the last evaluated node gave is the floating result of a division (or
    // was computed from one): only two such values compare with a tolerance.
    bool inexact = false;
    bool fail(QString m) {
        error = std::move(m);
        return false;
    }
};

// One call of a built-in: the evaluated arguments, the result, and typed readers that report a
// wrong type with the function's name.
struct Call {
    Ctx& cx;
    const char* fname;
    const Value* a;
    int n;
    Value out;

    bool fail(const QString& m) { return cx.fail(m); }
    bool typeError(int i, const char* wanted);
    bool text(int i, QString& s);
    bool num(int i, double& d);
    bool integer(int i, int& v);  // a number, truncated toward zero and kept to the int range
    bool date(int i, QDate& d);
    bool logical(int i, bool& b);
    bool has(int i) const { return i < n; }
    bool setText(QString s);  // checks the length limit
};

using BuiltinFn = bool (*)(Call&);

struct Builtin {
    const char* name;
    int minArgs, maxArgs;  // maxArgs -1: any number
    BuiltinFn fn;
    bool nullPropagates;   // a .NULL. argument gives .NULL. without calling fn
};

const std::vector<Builtin>& builtins();
int findBuiltin(const QString& upperName);     // exact name, -1 when none
int findAbbreviation(const QString& upperName);  // unique 4+-letter prefix, -1 when none

// Shared by operators and functions.
QString typeName(const Value& v);
// '=': `tolerant` when both sides are floating results of a division (numbers within a relative
// 1e-12 are then equal); otherwise numbers are equal only when they are the same number.
bool looseEqual(const Value& a, const Value& b, bool& result, Ctx& cx, bool tolerant = false);
int compareOrdered(const Value& a, const Value& b, bool& ok, Ctx& cx, bool tolerant = false);  // <0 0 >0
bool numbersEqual(double a, double b, bool tolerant);
// + - * and % (MOD) of two numbers. Where both are exact decimals of up to four places (amounts,
// N fields, literals), the result is the exact decimal (0.1 + 0.2 is 0.3, 19.99 * 3 is 59.97);
// otherwise floating arithmetic. A division by zero or a result that is not a finite number
// fails with the operator's message.
bool arithmetic(Op o, double a, double b, double& out, Ctx& cx);
QString transform(const Value& v, const QString& picture);

}  // namespace exprimpl
}  // namespace kp
