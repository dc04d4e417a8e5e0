#pragma once
// The expression language shared by report layouts, score formulas and the other texts the
// program evaluates: numbers, strings ("..." or '...' or [...] where not an array index), dates
// ({^2016-03-05}, {05/03/2016}, {} for an empty date, or CTOD("05/03/2016")), logicals (.T. .F.
// .NULL.), fields of the current row (name, alias.name or alias->name; m.name is always a
// variable), globals and global arrays (name[i], name[i,j] or name(i) for an array, 1-based),
// + - * / % ^ ** with xBase precedence, string + and - (the left's trailing blanks moved to the
// end), date +/- days and date - date, comparisons (= == <> != # < <= > >= $), .AND. .OR. .NOT.
// (and AND OR NOT !), and a fixed list of functions (xBase text, number and date functions, IIF,
// and procedures the program registers by name).
//
// Nothing in it reaches files, commands or the network, and nothing evaluates text taken from
// the data (no macros, no EVALUATE): a registered procedure may do so on purpose.
//
// Precedence, loosest first: .OR., .AND., .NOT., comparisons (all one level, left to right),
// + -, * / %, ^ ** (left to right, as xBase), unary - +. So -2^2 is 4, as in xBase.
//
// Text comparison with = is xBase's SET EXACT OFF: the left side, blank-padded to the length of
// the right side, begins with the right side ("ABC" = "AB" and "AB" = "AB  " are true, anything
// = "" is true); == is exact; < > order by the Turkish alphabet, trailing blanks ignored.
// Numbers are exact decimals where they can be: + - * % of two decimals of up to four places
// (literals, N fields, amounts) give the exact decimal, so 0.1+0.2 = 0.3 and two amounts one
// kuruş apart differ at any size (1e15+1 = 1e15 is false). Numbers compare equal only when they
// are the same number, except two floating results of a division (x/3 = y/3), which may differ
// by a relative 1e-12.
// A .NULL. operand makes an operator or function give .NULL. (EMPTY, ISNULL, NVL, IIF excepted);
// .NULL. in a condition counts as false.
//
// Built-in functions (four-letter abbreviations such as ALLT or SUBS accepted, as xBase does):
//   text: ALLTRIM TRIM RTRIM LTRIM LEFT RIGHT SUBSTR PADL PADR PADC UPPER LOWER PROPER (Turkish
//     case) LEN AT RAT OCCURS STRTRAN REPLICATE SPACE CHRTRAN STUFF CHR ASC (code page 1254)
//     TRANSFORM (pictures: see transform.cpp) EMPTY ISNULL NVL
//   numbers: STR VAL INT ROUND ABS MOD MAX MIN FLOOR CEILING SQRT SIGN RGB
//   dates: DATE() (kp::clock()) DATE(y,m,d) TIME() DAY MONTH YEAR DOW (Sunday 1 .. Saturday 7,
//     as xBase counts; kp::weekdayMon1 counts from Monday) CDOW CMONTH (Turkish names) DTOC
//     (dd/mm/yyyy; DTOC(d,1) yyyymmdd) DTOS CTOD STOD GOMONTH
//   conditions: IIF (only the chosen branch is evaluated) BETWEEN INLIST
//   the current row, reading only: RECNO RECCOUNT EOF BOF DELETED (optional alias)
// There is no TYPE, EVALUATE or & macro.
//
// Errors never escape as exceptions: every failure (syntax, cut-off text, unknown name or
// function, wrong argument count or type, division by zero, too deep nesting, too long text)
// comes back as a Result failure with a Turkish message.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/result.h"
#include "platform/value.h"

namespace kp {

class Table;

// The longest text an expression may build (REPLICATE, SPACE, PADL, STR widths, concatenation).
inline constexpr int kExprMaxText = 100000;
// The deepest nesting of parentheses, function calls and unary operators a text may have.
inline constexpr int kExprMaxDepth = 100;

// Where names are looked up while evaluating.
class ExprEnv {
public:
    virtual ~ExprEnv() = default;
    // A field of the current row: `alias` empty means the default table (`table`, or the
    // workspace's selected table when `table` is null); otherwise the table open under `alias`
    // in the workspace. nullopt: no such field (or no such table).
    virtual std::optional<Value> field(const QString& alias, const QString& name) const;
    // A global variable (scalar), or an element of a global array (indices 1-based, j 0 for a
    // one-dimensional array). nullopt: unknown. The defaults read the run-time variables
    // (kp::vars()).
    virtual std::optional<Value> variable(const QString& name) const;
    virtual std::optional<Value> arrayElement(const QString& name, int i, int j) const;

    // The default table for unqualified field names (may be null).
    Table* table = nullptr;
};

// A procedure callable from expressions: receives evaluated arguments and the environment.
using ExprFunction = std::function<Result<Value>(const std::vector<Value>& args, const ExprEnv& env)>;

// Registry of the procedures the program adds to the built-in functions (case-insensitive names).
// Built-in functions cannot be replaced: registering a built-in name is refused (returns false)
// so that LEFT() in a layout always means LEFT(). Registering a name again replaces it.
// A name that is neither built-in nor registered may still be a global array: name(i).
bool registerFunction(const QString& name, ExprFunction fn);
void unregisterFunction(const QString& name);
// A registered procedure or a built-in function of that name.
bool hasFunction(const QString& name);
bool isBuiltinFunction(const QString& name);
QStringList builtinFunctionNames();  // upper case, alphabetical

class Expr {
public:
    // Parses `text`; a syntax error comes back with a Turkish message naming the position.
    // Built-in functions' argument counts are checked here.
    static Result<Expr> parse(const QString& text);
    // Evaluates; an unknown name, a wrong argument or a type mismatch gives a Turkish message.
    // Cheap: the text is not parsed again. A default-constructed Expr gives "İfade boş".
    Result<Value> eval(const ExprEnv& env) const;
    const QString& text() const { return text_; }
    bool isEmpty() const { return !root_; }

    Expr();
    ~Expr();
    Expr(const Expr&);
    Expr& operator=(const Expr&);

    struct Node;

private:
    QString text_;
    std::shared_ptr<const Node> root_;
};

// Parse and evaluate in one step.
Result<Value> evaluate(const QString& text, const ExprEnv& env);

}  // namespace kp
