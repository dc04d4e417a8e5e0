#pragma once
// The expression language shared by report layouts, score formulas and the other texts the
// program evaluates: numbers, strings ("..." or '...' or [...] where not an array index), dates
// ({^2016-03-05} or CTOD("05/03/2016")), logicals (.T. .F.), fields of the current row (name or
// alias.name), globals and global arrays (name[i] or name[i,j], 1-based), + - * / % ^, comparisons
// (= == <> != # < <= > >= $), .AND. .OR. .NOT. (and AND OR NOT !), and a fixed list of functions
// (xBase text, number and date functions, IIF, and procedures the program registers by name).
// Nothing in it reaches files, commands or the network.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/result.h"
#include "platform/value.h"

namespace kp {

class Table;

// Where names are looked up while evaluating.
class ExprEnv {
public:
    virtual ~ExprEnv() = default;
    // A field of the current row: `alias` empty means the default table. nullopt: no such field.
    virtual std::optional<Value> field(const QString& alias, const QString& name) const;
    // A global variable (scalar), or an element of a global array (indices 1-based, j 0 for a
    // one-dimensional array). nullopt: unknown.
    virtual std::optional<Value> variable(const QString& name) const;
    virtual std::optional<Value> arrayElement(const QString& name, int i, int j) const;

    // The default table for unqualified field names (may be null).
    Table* table = nullptr;
};

// A procedure callable from expressions: receives evaluated arguments and the environment.
using ExprFunction = std::function<Result<Value>(const std::vector<Value>& args, const ExprEnv& env)>;

// Registry of the procedures the program adds to the built-in functions (case-insensitive names).
void registerFunction(const QString& name, ExprFunction fn);
bool hasFunction(const QString& name);

class Expr {
public:
    // Parses `text`; a syntax error comes back with a Turkish message naming the position.
    static Result<Expr> parse(const QString& text);
    // Evaluates; an unknown name, a wrong argument or a type mismatch gives a Turkish message.
    Result<Value> eval(const ExprEnv& env) const;
    const QString& text() const { return text_; }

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
