/*
 * Turns the text of an xBase-style expression into a tree and computes its value. Parsing first
 * cuts the whole text into tokens, then runs a recursive-descent parser over them; evaluation
 * walks the finished tree and asks an ExprEnv for fields, variables and array elements. Inside, a
 * failure is a false return with its message left in an error string, which Expr::parse and
 * Expr::eval turn into a Status. Procedures live in one program-wide registry that is searched
 * during evaluation, so an expression may be parsed before the procedure it calls is registered.
 * Nesting is limited in both phases: by a counter in the parser, and by per-thread counters that
 * nested evaluations share.
 */
#include "platform/expr/expr.h"

#include <QHash>
#include <cmath>
#include <exception>

#include "platform/expr/expr_internal.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kp {

using namespace exprimpl;

// ---------------------------------------------------------------------------------------------
// The default environment: the default (or selected) table, tables by alias, run-time variables.

std::optional<Value> ExprEnv::field(const QString& alias, const QString& name) const {
    // Without an alias the environment's own table comes first, then the selected one of the
    // workspace. A missing table gives the same nullopt as an unknown field, so for a bare name
    // the evaluator goes on to the variables.
    Table* t = alias.isEmpty() ? (table ? table : ws().selected()) : ws().get(alias);
    if (!t) return std::nullopt;
    const int i = t->fieldIndex(name);
    if (i < 0) return std::nullopt;
    return t->value(i);
}

std::optional<Value> ExprEnv::variable(const QString& name) const { return vars().get(name); }

// The evaluator passes j = 0 when the expression has a single index; written indices are 1 or
// more.
std::optional<Value> ExprEnv::arrayElement(const QString& name, int i, int j) const {
    return vars().element(name, i, j);
}

// ---------------------------------------------------------------------------------------------
// Registered procedures

namespace {

// Function names are matched without regard to case and to the Turkish dotted/dotless i
// ("KRİTERYAZ", "KRITERYAZ" and "kriteryaz" are one name).
QString functionKey(const QString& name) { return asciiFold(trLower(name)); }

using Registry = QHash<QString, std::shared_ptr<const ExprFunction>>;
// Built on first use, so a registration made during static initialisation elsewhere finds a
// constructed map.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// Refuses an empty function and the name of a built-in. A name already registered is replaced, and
// two spellings with the same functionKey count as the same name.
bool registerFunction(const QString& name, ExprFunction fn) {
    if (isBuiltinFunction(name) || !fn) return false;
    registry().insert(functionKey(name), std::make_shared<const ExprFunction>(std::move(fn)));
    return true;
}

void unregisterFunction(const QString& name) { registry().remove(functionKey(name)); }

bool hasFunction(const QString& name) {
    return isBuiltinFunction(name) || registry().contains(functionKey(name));
}

// The built-in lookup takes upper-case names. Folding comes first, so a dotted or dotless i is
// already a plain i when toUpper runs: "KRİTERYAZ" becomes "kriteryaz", then "KRITERYAZ".
bool isBuiltinFunction(const QString& name) { return findBuiltin(functionKey(name).toUpper()) != -1; }

QStringList builtinFunctionNames() {
    QStringList l;
    for (const Builtin& b : builtins()) l << QString::fromLatin1(b.name);
    // Added by hand because IIF is not called through the table: the parser gives it a node kind
    // of its own, so that only the chosen branch is evaluated.
    l << QStringLiteral("IIF");
    l.sort();
    return l;
}

// ---------------------------------------------------------------------------------------------
// Lexer

namespace {

// Arithmetic and comparison signs share the kind Op and differ in Token::op. And, Or and Not have
// kinds of their own because they sit on separate grammar levels.
enum class Tok : unsigned char {
    End, Num, Str, Date, Logical, Null, Ident,
    Op, And, Or, Not,
    LParen, RParen, LBrack, RBrack, Comma, Dot, Arrow,
};

// `text` is the spelling in the source, used for names and error messages. `value` is filled for
// numbers, texts, dates and logicals; a Null token leaves it at its default, and `op` counts only
// when the kind is Op.
struct Token {
    Tok kind = Tok::End;
    Op op = Op::None;
    int pos = 0;  // 1-based
    QString text;
    Value value;
};

QString posText(int pos) { return QStringLiteral("%1. karakter").arg(pos); }

// Letters are taken in the Unicode sense, so names may contain Turkish letters.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
// ASCII digits only, unlike isIdentChar: any other Unicode digit can continue a name but cannot
// start a number.
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Keeps a reference to the text, not a copy, so the string must outlive the lexer.
class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}

    // Expects `out` to be empty, since the previous token is read from it. On success the list
    // ends with an End token placed one past the last character; the parser relies on that token
    // being there. On failure `out` keeps the tokens read so far and `error` tells the place.
    bool run(std::vector<Token>& out, QString& error) {
        const int n = s_.size();
        int i = 0;
        while (true) {
            while (i < n && (s_[i] == u' ' || s_[i] == u'\t' || s_[i] == u'\r' || s_[i] == u'\n')) ++i;
            Token t;
            t.pos = i + 1;
            if (i >= n) {
                t.kind = Tok::End;
                out.push_back(t);
                return true;
            }
            const QChar c = s_[i];
            // The previous token settles two ambiguities: whether [ opens a text or an index, and
            // whether AND, OR or NOT is an operator or a name after a dot or arrow.
            const Tok prev = out.empty() ? Tok::End : out.back().kind;
            if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s_[i + 1]))) {
                int j = i;
                while (j < n && isDigit(s_[j])) ++j;
                // A dot belongs to the number unless a letter or underscore follows. "3.5" and
                // "3." take it, while "3.AND.x" stops at 3 and leaves .AND. to be read as an
                // operator.
                if (j < n && s_[j] == u'.' && !(j + 1 < n && isIdentStart(s_[j + 1]))) {
                    ++j;
                    while (j < n && isDigit(s_[j])) ++j;
                }
                // The exponent is taken only when digits follow it: "2e3" is read whole as 2000.
                // In "2e" or "2e+" j stays on the e, and the letter check below reports the number
                // as malformed.
                if (j < n && (s_[j] == u'e' || s_[j] == u'E')) {
                    int k = j + 1;
                    if (k < n && (s_[k] == u'+' || s_[k] == u'-')) ++k;
                    if (k < n && isDigit(s_[k])) {
                        while (k < n && isDigit(s_[k])) ++k;
                        j = k;
                    }
                }
                // A letter may not touch a number. For "12ab" the message shows "12a", the number
                // and the first offending character.
                if (j < n && isIdentStart(s_[j])) {
                    error = QStringLiteral("Sayı hatalı yazılmış (%1): %2").arg(posText(i + 1), s_.mid(i, j - i + 1));
                    return false;
                }
                bool ok = false;
                const double v = s_.mid(i, j - i).toDouble(&ok);
                // Also turns away literals too large for a double, such as 1e999, so each number
                // constant in the tree is finite.
                if (!ok || !std::isfinite(v)) {
                    error = QStringLiteral("Sayı hatalı yazılmış (%1): %2").arg(posText(i + 1), s_.mid(i, j - i));
                    return false;
                }
                t.kind = Tok::Num;
                t.value = Value(v);
                t.text = s_.mid(i, j - i);
                i = j;
            } else if (c == u'"' || c == u'\'' || (c == u'[' && prev != Tok::Ident)) {
                // Texts have three forms: "..", '..' and [..]. After an identifier, even with
                // blanks between, [ is an index instead: a[1] against [abc]. There is no escape
                // character; the first closing mark ends the text, so a text holding one kind of
                // quote must be written with another.
                const QChar close = c == u'[' ? QChar(u']') : c;
                const int j = s_.indexOf(close, i + 1);
                if (j < 0) {
                    error = QStringLiteral("İfade eksik bitiyor: %1 başlayan metin kapanmıyor").arg(posText(i + 1) + QStringLiteral("de"));
                    return false;
                }
                t.kind = Tok::Str;
                t.value = Value(s_.mid(i + 1, j - i - 1));
                t.text = s_.mid(i, j - i + 1);
                i = j + 1;
            } else if (c == u'{') {
                const int j = s_.indexOf(u'}', i + 1);
                if (j < 0) {
                    error = QStringLiteral("İfade eksik bitiyor: %1 başlayan tarih kapanmıyor").arg(posText(i + 1) + QStringLiteral("de"));
                    return false;
                }
                const QString body = trim(s_.mid(i + 1, j - i - 1));
                QDate d;
                bool ok = true;
                // A body of nothing but blanks and separators, as in {} or {  /  /  }, is the
                // empty date. It is a proper constant of type date, which is why ok stays true
                // here, while any other unreadable body is an error.
                if (QString(body).remove(u' ').remove(u'/').remove(u'.').remove(u'-').isEmpty()) {
                    d = QDate();
                } else if (body.startsWith(u'^')) {
                    // The ^ form has the year first, as in {^2024-03-15}; without the ^ the body
                    // goes to parseDmy.
                    d = isoDate(trim(body.mid(1)));
                    ok = d.isValid();
                } else {
                    d = parseDmy(body);
                    ok = d.isValid();
                }
                if (!ok) {
                    error = QStringLiteral("Geçersiz tarih (%1): %2").arg(posText(i + 1), s_.mid(i, j - i + 1));
                    return false;
                }
                t.kind = Tok::Date;
                t.value = Value(d);
                t.text = s_.mid(i, j - i + 1);
                i = j + 1;
            } else if (c == u'.') {
                // Each word includes its closing dot, so .N. cannot match the start of .NOT. or
                // .NULL. and the order of the entries does not matter. A dot before a digit never
                // gets here; the number branch has taken it.
                static const struct { const char* word; Tok kind; bool value; } dotted[] = {
                    {".AND.", Tok::And, false}, {".OR.", Tok::Or, false},  {".NOT.", Tok::Not, false},
                    {".T.", Tok::Logical, true}, {".F.", Tok::Logical, false}, {".Y.", Tok::Logical, true},
                    {".N.", Tok::Logical, false}, {".NULL.", Tok::Null, false},
                };
                bool matched = false;
                for (const auto& d : dotted) {
                    const QLatin1String w(d.word);
                    if (s_.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
                        t.kind = d.kind;
                        if (d.kind == Tok::Logical) t.value = Value(d.value);
                        t.text = s_.mid(i, w.size());
                        i += int(w.size());
                        matched = true;
                        break;
                    }
                }
                // A dot that starts none of these words separates an alias from a field name.
                if (!matched) {
                    t.kind = Tok::Dot;
                    t.text = QStringLiteral(".");
                    ++i;
                }
            } else if (isIdentStart(c)) {
                int j = i + 1;
                while (j < n && isIdentChar(s_[j])) ++j;
                t.text = s_.mid(i, j - i);
                i = j;
                const QString up = t.text.toUpper();
                // AND / OR / NOT written without dots, unless used as a name after a dot.
                if (prev != Tok::Dot && prev != Tok::Arrow &&
                    (up == QLatin1String("AND") || up == QLatin1String("OR") || up == QLatin1String("NOT")))
                    t.kind = up == QLatin1String("AND") ? Tok::And : up == QLatin1String("OR") ? Tok::Or : Tok::Not;
                else
                    t.kind = Tok::Ident;
            } else {
                // Looks one character ahead. Every two-character sign is tested before its
                // one-character reading and sets len to 2; otherwise "<>" would come out as two
                // tokens. Several spellings share one operator: #, != and <> are all Ne, ^ and **
                // are both Pow, and a lone ! is Not.
                auto next = [&](char16_t ch) { return i + 1 < n && s_[i + 1] == QChar(ch); };
                t.kind = Tok::Op;
                int len = 1;
                switch (c.unicode()) {
                case '+': t.op = Op::Add; break;
                case '-':
                    if (next(u'>')) t.kind = Tok::Arrow, len = 2;
                    else t.op = Op::Sub;
                    break;
                case '*':
                    if (next(u'*')) t.op = Op::Pow, len = 2;
                    else t.op = Op::Mul;
                    break;
                case '/': t.op = Op::Div; break;
                case '%': t.op = Op::Mod; break;
                case '^': t.op = Op::Pow; break;
                case '$': t.op = Op::Contains; break;
                case '#': t.op = Op::Ne; break;
                case '=':
                    if (next(u'=')) t.op = Op::Exact, len = 2;
                    else t.op = Op::Eq;
                    break;
                case '!':
                    if (next(u'=')) t.op = Op::Ne, len = 2;
                    else t.kind = Tok::Not;
                    break;
                case '<':
                    if (next(u'>')) t.op = Op::Ne, len = 2;
                    else if (next(u'=')) t.op = Op::Le, len = 2;
                    else t.op = Op::Lt;
                    break;
                case '>':
                    if (next(u'=')) t.op = Op::Ge, len = 2;
                    else t.op = Op::Gt;
                    break;
                case '(': t.kind = Tok::LParen; break;
                case ')': t.kind = Tok::RParen; break;
                case '[': t.kind = Tok::LBrack; break;
                case ']': t.kind = Tok::RBrack; break;
                case ',': t.kind = Tok::Comma; break;
                default:
                    error = QStringLiteral("Tanınmayan karakter (%1): \"%2\"").arg(posText(i + 1), QString(c));
                    return false;
                }
                t.text = s_.mid(i, len);
                i += len;
            }
            out.push_back(std::move(t));
        }
    }

private:
    // Returns an invalid date unless there are exactly three whole numbers. QDate itself rejects
    // impossible days such as 2024-02-30, and the caller tests isValid. The year is used as
    // written, so 24 means the year 24.
    static QDate isoDate(const QString& s) {
        // yyyy-mm-dd or yyyy/mm/dd (or yyyy.mm.dd)
        QString t = s;
        t.replace(u'/', u'-').replace(u'.', u'-');
        const QStringList p = t.split(u'-');
        if (p.size() != 3) return {};
        bool a = false, b = false, c = false;
        const int y = p[0].trimmed().toInt(&a), m = p[1].trimmed().toInt(&b), d = p[2].trimmed().toInt(&c);
        if (!a || !b || !c) return {};
        return QDate(y, m, d);
    }
    const QString& s_;
};


// ---------------------------------------------------------------------------------------------
// Parser

QString tokenShown(const Token& t) {
    switch (t.kind) {
    case Tok::End: return QStringLiteral("ifade sonu");
    default: return QStringLiteral("\"%1\"").arg(t.text);
    }
}

// One method for each level of precedence, loosest first: OR, AND, NOT, comparisons, + and -, * /
// and %, power, sign, then single operands. Each returns false once error_ is set, and its output
// node is then not usable. The token list is held by reference and must end with an End token.
class Parser {
public:
    explicit Parser(const std::vector<Token>& t) : t_(t) {}

    bool run(Node& root, QString& error) {
        if (t_.front().kind == Tok::End) {
            error = QStringLiteral("İfade boş");
            return false;
        }
        // unexpected() returns false, so a complete expression with something left over, such as
        // "1 2", fails here with the first leftover token named.
        const bool ok = expr(root) && (cur().kind == Tok::End || unexpected());
        if (!ok) error = error_;
        return ok;
    }

private:
    const Token& cur() const { return t_[i_]; }
    // Clamped to the last token, so looking past the end gives End.
    const Token& peek(int k = 1) const { return t_[std::min<size_t>(i_ + k, t_.size() - 1)]; }
    // Stays on the End token once it is reached, so cur() remains valid however often this is
    // called.
    void next() {
        if (i_ + 1 < t_.size()) ++i_;
    }
    static bool fail(QString& slot, QString m) {
        slot = std::move(m);
        return false;
    }
    bool unexpected() {
        if (cur().kind == Tok::End) return fail(error_, QStringLiteral("İfade eksik bitiyor"));
        return fail(error_, QStringLiteral("Beklenmeyen %1 (%2)").arg(tokenShown(cur()), posText(cur().pos)));
    }
    // Keeps two mistakes apart: "(1+2" is reported as ending too soon, "(1 2" as having the wrong
    // token, with its position.
    bool expect(Tok k, const char* shown) {
        if (cur().kind == k) {
            next();
            return true;
        }
        if (cur().kind == Tok::End)
            return fail(error_, QStringLiteral("İfade eksik bitiyor: \"%1\" bekleniyor").arg(QLatin1String(shown)));
        return fail(error_, QStringLiteral("\"%1\" bekleniyor, %2 geldi (%3)")
                                .arg(QLatin1String(shown), tokenShown(cur()), posText(cur().pos)));
    }
    // Raises the depth for the length of a scope. The destructor lowers it on the failing returns
    // as well, so siblings are not charged for each other's nesting.
    struct Deeper {
        Parser& p;
        explicit Deeper(Parser& pp) : p(pp) { ++p.depth_; }
        ~Deeper() { --p.depth_; }
    };
    // Returns true when the limit is passed, with the error already set. It is tested in expr,
    // notExpr and unary because every recursion of the grammar goes through one of them: brackets
    // and arguments, repeated NOT, repeated signs. Without it a long run of "(" would exhaust the
    // program's stack.
    bool tooDeep() {
        return depth_ > kExprMaxDepth &&
               !fail(error_, QStringLiteral("İfade çok fazla iç içe (en çok %1 düzey)").arg(kExprMaxDepth));
    }

    // or := and { OR and }
    bool expr(Node& out) {
        Deeper d(*this);
        if (tooDeep()) return false;
        return nary(out, Tok::Or, Kind::Or, &Parser::andExpr);
    }
    bool andExpr(Node& out) { return nary(out, Tok::And, Kind::And, &Parser::notExpr); }
    // Builds one flat node: "a OR b OR c" is an Or with three kids, so a long list adds no depth
    // to the tree. When no operator follows the first operand, that operand's node is passed up
    // unwrapped.
    bool nary(Node& out, Tok tok, Kind kind, bool (Parser::*sub)(Node&)) {
        Node first;
        if (!(this->*sub)(first)) return false;
        if (cur().kind != tok) {
            out = std::move(first);
            return true;
        }
        out = Node();
        out.kind = kind;
        out.pos = first.pos;
        out.kids.push_back(std::move(first));
        while (cur().kind == tok) {
            next();
            Node k;
            if (!(this->*sub)(k)) return false;
            out.kids.push_back(std::move(k));
        }
        return true;
    }
    // NOT covers a whole comparison, so ".NOT. a = b" negates the result of a = b. It is not
    // accepted as the right side of an operator: "a = .NOT. b" must be written with brackets.
    bool notExpr(Node& out) {
        if (cur().kind == Tok::Not) {
            Deeper d(*this);
            if (tooDeep()) return false;
            const int pos = cur().pos;
            next();
            Node k;
            if (!notExpr(k)) return false;
            out = Node();
            out.kind = Kind::Not;
            out.pos = pos;
            out.kids.push_back(std::move(k));
            return true;
        }
        return compare(out);
    }
    // Depends on the order of the Op enumeration: the values from Eq to Contains must be the
    // comparisons and nothing else.
    static bool isCompare(Op o) { return o >= Op::Eq && o <= Op::Contains; }
    static bool isAdd(Op o) { return o == Op::Add || o == Op::Sub; }
    static bool isMul(Op o) { return o == Op::Mul || o == Op::Div || o == Op::Mod; }
    static bool isPow(Op o) { return o == Op::Pow; }
    // Builds a flat node in which ops[k] stands between kids[k] and kids[k + 1], so there is
    // always one operator fewer than kids. Evaluation goes left to right: 10 - 4 - 3 has kids 10,
    // 4, 3 and gives 6, then 3.
    bool chain(Node& out, bool (*accept)(Op), bool (Parser::*sub)(Node&)) {
        Node first;
        if (!(this->*sub)(first)) return false;
        if (!(cur().kind == Tok::Op && accept(cur().op))) {
            out = std::move(first);
            return true;
        }
        out = Node();
        out.kind = Kind::Chain;
        out.pos = first.pos;
        out.kids.push_back(std::move(first));
        while (cur().kind == Tok::Op && accept(cur().op)) {
            out.ops.push_back(cur().op);
            next();
            Node k;
            if (!(this->*sub)(k)) return false;
            out.kids.push_back(std::move(k));
        }
        return true;
    }
    bool compare(Node& out) { return chain(out, &isCompare, &Parser::additive); }
    bool additive(Node& out) { return chain(out, &isAdd, &Parser::multiplicative); }
    bool multiplicative(Node& out) { return chain(out, &isMul, &Parser::power); }
    // Power also groups from the left: 2^3^2 is 8^2 = 64. Its operands are signed, so the sign
    // binds tighter and -2^2 is (-2)^2 = 4.
    bool power(Node& out) { return chain(out, &isPow, &Parser::unary); }
    bool unary(Node& out) {
        if (cur().kind == Tok::Op && (cur().op == Op::Sub || cur().op == Op::Add)) {
            Deeper d(*this);
            if (tooDeep()) return false;
            const bool neg = cur().op == Op::Sub;
            const int pos = cur().pos;
            next();
            Node k;
            if (!unary(k)) return false;
            // The sign is folded into the constant, so "-5" costs no extra node, "- -5" becomes 5
            // and "-(5)" becomes -5. A sign before anything else gets a node, and a wrong type is
            // then reported at evaluation.
            if (k.kind == Kind::Const && k.value.isNumber()) {  // a negative number literal
                out = std::move(k);
                if (neg) out.value = Value(-out.value.toNumber());
                out.pos = pos;
                return true;
            }
            out = Node();
            out.kind = neg ? Kind::Neg : Kind::Plus;
            out.pos = pos;
            out.kids.push_back(std::move(k));
            return true;
        }
        return primary(out);
    }
    // Shared by calls and array indices, with cur() on the opening bracket. "F()" leaves no kids.
    // After a comma another expression is required, so "F(1,)" is an error.
    bool args(Node& call, Tok close, const char* shown) {
        next();  // the opening bracket
        if (cur().kind == close) {
            next();
            return true;
        }
        while (true) {
            Node a;
            if (!expr(a)) return false;
            call.kids.push_back(std::move(a));
            if (cur().kind == Tok::Comma) {
                next();
                continue;
            }
            return expect(close, shown);
        }
    }
    bool primary(Node& out) {
        const Token& t = cur();
        out = Node();
        out.pos = t.pos;
        switch (t.kind) {
        case Tok::Num:
        case Tok::Str:
        case Tok::Date:
        case Tok::Logical:
            out.kind = Kind::Const;
            out.value = t.value;
            next();
            return true;
        // The value of the new node is left alone, as a default Value is the null value.
        case Tok::Null:
            out.kind = Kind::Const;
            next();
            return true;
        case Tok::LParen:
            next();
            // Brackets leave no node of their own. The grouping survives because the inner chain
            // remains a separate kid: 10 - (4 - 3) has the kids 10 and a chain.
            return expr(out) && expect(Tok::RParen, ")");
        case Tok::Ident: return name(out);
        default: return unexpected();
        }
    }
    // The token after the identifier decides what it is: a dot or arrow makes it an alias, [ an
    // array, ( a call, and anything else a plain name. Whether the name exists is found out at
    // evaluation.
    bool name(Node& out) {
        const Token& t = cur();
        out.name = t.text;
        out.key = t.text.toLower();
        const Tok after = peek().kind;
        if (after == Tok::Dot || after == Tok::Arrow) {
            next();
            next();
            if (cur().kind != Tok::Ident) {
                if (cur().kind == Tok::End) return fail(error_, QStringLiteral("İfade eksik bitiyor: alan adı bekleniyor"));
                return fail(error_, QStringLiteral("Alan adı bekleniyor, %1 geldi (%2)").arg(tokenShown(cur()), posText(cur().pos)));
            }
            // The prefix m, in either case, goes straight to the variables. A plain name tries the
            // fields first, so this is the way to reach a variable that has the same name as a
            // field.
            if (out.key == QLatin1String("m")) {
                out.kind = Kind::MemVar;
            } else {
                out.kind = Kind::Field;
                out.alias = out.name;
            }
            out.name = cur().text;
            out.key = cur().text.toLower();
            next();
            return true;
        }
        if (after == Tok::LBrack) {
            next();
            out.kind = Kind::Array;
            if (!args(out, Tok::RBrack, "]")) return false;
            if (out.kids.empty() || out.kids.size() > 2)
                return fail(error_, QStringLiteral("Dizi %1 bir ya da iki indisle yazılır (%2)").arg(out.name, posText(out.pos)));
            return true;
        }
        if (after == Tok::LParen) {
            next();
            if (!args(out, Tok::RParen, ")")) return false;
            // Replaces the lower-case key set above by the registry's form. evalUserCall searches
            // with this key, so it must be made by the same function that registerFunction uses.
            out.key = functionKey(out.name);
            const QString up = out.key.toUpper();
            const int n = int(out.kids.size());
            if (up == QLatin1String("IIF")) {
                out.kind = Kind::Iif;
                if (n != 3) return countError(up, 3, 3, n);
                return true;
            }
            const int b = findBuiltin(up);
            if (b >= 0) {
                out.kind = Kind::Builtin;
                out.builtin = b;
                const Builtin& f = builtins()[size_t(b)];
                if (n < f.minArgs || (f.maxArgs >= 0 && n > f.maxArgs)) return countError(up, f.minArgs, f.maxArgs, n);
                return true;
            }
            // An unknown name is no parse error: it may be a procedure registered later or an
            // array indexed with round brackets. The abbreviation match is stored as the last
            // resort, and the number of arguments is left unchecked until it is known which of
            // these applies.
            out.kind = Kind::UserCall;
            out.builtin = findAbbreviation(up);
            return true;
        }
        out.kind = Kind::Name;
        next();
        return true;
    }
    bool countError(const QString& name, int lo, int hi, int n) {
        return fail(error_, argCountMessage(name, lo, hi, n));
    }

public:
    // A negative `hi` means there is no upper limit. Public because evalUserCall builds the same
    // message at evaluation time.
    static QString argCountMessage(const QString& name, int lo, int hi, int n) {
        QString want;
        if (lo == hi) want = QStringLiteral("%1 bağımsız değişken").arg(lo);
        else if (hi < 0) want = QStringLiteral("en az %1 bağımsız değişken").arg(lo);
        else want = QStringLiteral("%1 ile %2 arası bağımsız değişken").arg(lo).arg(hi);
        return QStringLiteral("%1 fonksiyonu %2 ister, %3 verildi").arg(name, want).arg(n);
    }

private:
    const std::vector<Token>& t_;
    size_t i_ = 0;
    int depth_ = 0;
    QString error_;
};

// ---------------------------------------------------------------------------------------------
// Evaluation

constexpr int kMaxEvalDepth = 2500;  // nodes on the evaluation stack, nested evaluations included
// The limit is tested before the count goes up, so 32 levels run and the 33rd is refused.
constexpr int kMaxNesting = 32;      // Expr::eval calls inside one another (procedures evaluating)
// Not reset when an evaluation starts: one begun by a procedure counts on from its caller's depth,
// as both use the same stack. The guards bring both counters back down on every return and on
// exceptions.
thread_local int tDepth = 0;
thread_local int tNesting = 0;

const char* opSymbol(Op o) {
    switch (o) {
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
    case Op::Div: return "/";
    case Op::Mod: return "%";
    case Op::Pow: return "^";
    case Op::Eq: return "=";
    case Op::Exact: return "==";
    case Op::Ne: return "<>";
    case Op::Lt: return "<";
    case Op::Le: return "<=";
    case Op::Gt: return ">";
    case Op::Ge: return ">=";
    case Op::Contains: return "$";
    case Op::None: break;
    }
    return "?";
}

bool mismatch(Ctx& cx, const Value& l, Op o, const Value& r) {
    return cx.fail(QStringLiteral("Tür uyuşmazlığı: %1 %2 %3").arg(typeName(l), QLatin1String(opSymbol(o)), typeName(r)));
}

// Stops infinities and undefined results before they become values: 10^400 is too large, and
// (-8)^0.5 has no real result.
bool finiteOr(Ctx& cx, double v, Value& out) {
    if (!std::isfinite(v)) return cx.fail(QStringLiteral("Sayı hesaplanamıyor (çok büyük ya da tanımsız)"));
    out = Value(v);
    return true;
}

// + - * % of two numbers into `l`.
bool number(Op o, Value& l, const Value& r, Ctx& cx) {
    double out = 0;
    if (!arithmetic(o, l.toNumber(), r.toNumber(), out, cx)) return false;
    l = Value(out);
    return true;
}

// The fraction of n is dropped towards zero, so 1.9 adds one day and -1.9 takes one off. An empty
// date stays empty. Callers limit n first, since converting a huge double to qint64 is undefined.
QDate addDays(const QDate& d, double n) {
    if (!d.isValid()) return d;
    return d.addDays(qint64(n));
}

// `inexact` comes in as the left side's flag and goes out as the result's; `rInexact` is the
// right side's (Ctx::inexact).
bool binop(Op o, Value& l, const Value& r, bool& inexact, bool rInexact, Ctx& cx) {
    // Both flags must be read before `inexact` is cleared below. One inexact side is enough to
    // make an arithmetic result inexact, but equality becomes tolerant only when both are: 1/3 =
    // 2/6 is compared with tolerance, 1/3 = 0.33 without.
    const bool fromDivision = inexact || rInexact;
    const bool tolerant = inexact && rInexact;
    inexact = false;
    // A null on either side makes the result null for every operator, comparisons included. So x =
    // .NULL. is never true; as a condition it counts as false.
    if (l.isNull() || r.isNull()) {
        l = Value();
        return true;
    }
    const auto lt = l.type(), rt = r.type();
    using T = Value::Type;
    switch (o) {
    case Op::Add:
        if (lt == T::Number && rt == T::Number) {
            inexact = fromDivision;
            return number(o, l, r, cx);
        }
        if (lt == T::Text && rt == T::Text) {
            // Added in 64 bits, so the sum cannot overflow before it is compared with the limit.
            if (qint64(l.toText().size()) + r.toText().size() > kExprMaxText)
                return cx.fail(QStringLiteral("Metin çok uzun (en çok %1 karakter)").arg(kExprMaxText));
            l = Value(l.toText() + r.toText());
            return true;
        }
        if (lt == T::Date && rt == T::Number) {
            // Tested before the conversion to whole days inside addDays; the same limit holds for
            // all three forms of date arithmetic.
            if (std::fabs(r.toNumber()) > 3e6) return cx.fail(QStringLiteral("Tarih sınırların dışına çıkıyor"));
            l = Value(addDays(l.toDate(), r.toNumber()));
            return true;
        }
        if (lt == T::Number && rt == T::Date) {
            if (std::fabs(l.toNumber()) > 3e6) return cx.fail(QStringLiteral("Tarih sınırların dışına çıkıyor"));
            l = Value(addDays(r.toDate(), l.toNumber()));
            return true;
        }
        return mismatch(cx, l, o, r);
    case Op::Sub:
        if (lt == T::Number && rt == T::Number) {
            inexact = fromDivision;
            return number(o, l, r, cx);
        }
        if (lt == T::Text && rt == T::Text) {
            // xBase: the trailing blanks of the left side go to the end of the result
            const QString a = l.toText(), b = r.toText();
            if (qint64(a.size()) + b.size() > kExprMaxText)
                return cx.fail(QStringLiteral("Metin çok uzun (en çok %1 karakter)").arg(kExprMaxText));
            const QString core = rtrim(a);
            // "AB  " - "CD" gives "ABCD  ": core is "AB", and the 4 - 2 = 2 blanks taken off
            // return at the end. The length is that of both texts together, which is why the check
            // above can use the plain sum.
            l = Value(core + b + QString(a.size() - core.size(), u' '));
            return true;
        }
        if (lt == T::Date && rt == T::Number) {
            if (std::fabs(r.toNumber()) > 3e6) return cx.fail(QStringLiteral("Tarih sınırların dışına çıkıyor"));
            l = Value(addDays(l.toDate(), -r.toNumber()));
            return true;
        }
        if (lt == T::Date && rt == T::Date) {
            const QDate a = l.toDate(), b = r.toDate();
            // Days from the right date to the left one: the 15th minus the 10th is 5, and the
            // other way round -5. If either date is empty the difference is 0, not null.
            l = Value(a.isValid() && b.isValid() ? double(b.daysTo(a)) : 0.0);
            return true;
        }
        return mismatch(cx, l, o, r);
    case Op::Mul:
    case Op::Div:
    case Op::Mod:
    case Op::Pow: {
        if (lt != T::Number || rt != T::Number) return mismatch(cx, l, o, r);
        const double a = l.toNumber(), b = r.toNumber();
        if (o == Op::Pow) {
            inexact = fromDivision;
            return finiteOr(cx, std::pow(a, b), l);
        }
        if (o == Op::Div) {
            // Tested apart from finiteOr, so that 0/0 and 1/0 get the message about division by
            // zero.
            if (b == 0) return cx.fail(QStringLiteral("Sıfıra bölme"));
            // Set for every division, even one that comes out whole such as 6/2; the value itself
            // is not examined.
            inexact = true;
            return finiteOr(cx, a / b, l);
        }
        inexact = fromDivision;
        return number(o, l, r, cx);
    }
    case Op::Eq:
    case Op::Ne: {
        bool eq = false;
        if (!looseEqual(l, r, eq, cx, tolerant)) return false;
        l = Value(o == Op::Eq ? eq : !eq);
        return true;
    }
    case Op::Exact: {
        // == differs from = only between two texts, where length and every character must agree.
        // Other types take the same path as =.
        if (lt == T::Text && rt == T::Text) {
            l = Value(l.toText() == r.toText());
            return true;
        }
        bool eq = false;
        if (!looseEqual(l, r, eq, cx, tolerant)) return false;
        l = Value(eq);
        return true;
    }
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge: {
        bool ok = true;
        const int c = compareOrdered(l, r, ok, cx, tolerant);
        if (!ok) return false;
        bool res = false;
        if (o == Op::Lt) res = c < 0;
        else if (o == Op::Gt) res = c > 0;
        else {
            // <= and >= also ask looseEqual, so they hold whenever = holds for the same operands,
            // even if the ordering puts one side slightly before the other. < and > go by the
            // ordering alone.
            bool eq = false;
            if (!looseEqual(l, r, eq, cx, tolerant)) return false;
            res = eq || (o == Op::Le ? c < 0 : c > 0);
        }
        l = Value(res);
        return true;
    }
    case Op::Contains: {
        if (lt != T::Text || rt != T::Text) return mismatch(cx, l, o, r);
        const QString a = l.toText();
        // True when the left text occurs inside the right one, with case respected. The empty text
        // needs its own test because QString::contains finds it in every string, while here it
        // gives false.
        l = Value(!a.isEmpty() && r.toText().contains(a));
        return true;
    }
    case Op::None: break;
    }
    return cx.fail(QStringLiteral("İfade hesaplanamıyor"));
}

struct DepthGuard {
    DepthGuard() { ++tDepth; }
    ~DepthGuard() { --tDepth; }
};

bool ev(const Node& n, Ctx& cx, Value& out);

// Evaluates an operand that has to be logical. Null counts as false, with the consequence that
// .NOT. of a null is true. `what` is the UTF-8 name of the operator for the error message.
bool condition(const Node& n, Ctx& cx, bool& b, const char* what) {
    Value v;
    if (!ev(n, cx, v)) return false;
    if (v.isNull()) {
        b = false;
        return true;
    }
    if (!v.isLogical())
        return cx.fail(QStringLiteral("%1 mantıksal değer (.T./.F.) ister, %2 verildi").arg(QString::fromUtf8(what), typeName(v)));
    b = v.toBool();
    return true;
}

// Evaluates the arguments from left to right and stops at the first failure. The list gets its
// full size first, so no element moves while a value is being written into it.
bool evalArgs(const Node& n, Ctx& cx, Args& args) {
    args.resize(qsizetype(n.kids.size()));
    for (size_t i = 0; i < n.kids.size(); ++i)
        if (!ev(n.kids[i], cx, args[qsizetype(i)])) return false;
    return true;
}

bool index(const Value& v, const Node& n, int& out, Ctx& cx) {
    if (!v.isNumber()) return cx.fail(QStringLiteral("Dizi indisi sayı olmalı: %1").arg(n.name));
    const double d = v.toNumber();
    // Written as a negated range so that a NaN would be refused too. The upper bound keeps the
    // conversion to int in range. The fraction is dropped afterwards: 2.7 means element 2, while
    // 0.5 is out of bounds.
    if (!(d >= 1 && d < 1e9)) return cx.fail(QStringLiteral("Dizi sınırı dışında: %1").arg(n.name));
    out = int(d);
    return true;
}

// Returns false only for an unusable index. An element that does not exist returns true with
// `found` false, which lets evalArray report an error while evalUserCall tries the next meaning.
bool arrayLookup(const Node& n, const Args& a, Ctx& cx, Value& out, bool& found) {
    found = false;
    int i = 0, j = 0;
    if (!index(a[0], n, i, cx)) return false;
    if (a.size() > 1 && !index(a[1], n, j, cx)) return false;
    if (auto v = cx.env.arrayElement(n.name, i, j)) {
        out = *v;
        found = true;
    }
    return true;
}

bool callBuiltin(int b, const Args& a, Ctx& cx, Value& out) {
    const Builtin& f = builtins()[size_t(b)];
    // For these built-ins a single null argument makes the result null and the function is not
    // called at all.
    if (f.nullPropagates)
        for (const Value& v : a)
            if (v.isNull()) {
                out = Value();
                return true;
            }
    Call c{cx, f.name, a.data(), int(a.size()), Value()};
    if (!f.fn(c)) return false;
    out = std::move(c.out);
    return true;
}

// Kept out of line, like the two functions below, so its argument list takes up stack only while
// such a node is evaluated and not in every recursive evNode frame.
[[gnu::noinline]] bool evalArray(const Node& n, Ctx& cx, Value& out) {
    Args a;
    if (!evalArgs(n, cx, a)) return false;
    bool found = false;
    if (!arrayLookup(n, a, cx, out, found)) return false;
    if (found) return true;
    QString idx = a[0].toText();
    if (a.size() > 1) idx += u',' + a[1].toText();
    return cx.fail(QStringLiteral("Dizi elemanı bulunamadı: %1[%2]").arg(n.name, idx));
}

[[gnu::noinline]] bool evalBuiltin(const Node& n, Ctx& cx, Value& out) {
    Args a;
    if (!evalArgs(n, cx, a)) return false;
    return callBuiltin(n.builtin, a, cx, out);
}

// Tries the meanings of name(...) in a fixed order: registered procedure, array element,
// abbreviated built-in. A procedure therefore hides an array of the same name. The arguments are
// evaluated once, before the choice is made.
[[gnu::noinline]] bool evalUserCall(const Node& n, Ctx& cx, Value& out) {
    Args a;
    if (!evalArgs(n, cx, a)) return false;
    const auto& reg = registry();
    auto it = reg.constFind(n.key);
    if (it != reg.constEnd()) {
        const std::shared_ptr<const ExprFunction> fn = *it;  // kept alive if the procedure re-registers
        const std::vector<Value> args(a.begin(), a.end());
        Result<Value> r = (*fn)(args, cx.env);
        // A procedure may fail without a message; the user then still sees which name failed.
        if (!r) return cx.fail(r.message().isEmpty() ? QStringLiteral("%1 hesaplanamadı").arg(n.name) : r.message());
        out = r.value();
        return true;
    }
    // Only one or two numbers can be indices. Any other arguments skip the array lookup, so they
    // cause no index error and the abbreviation gets its turn.
    if (!a.isEmpty() && a.size() <= 2 && a[0].isNumber() && (a.size() == 1 || a[1].isNumber())) {
        bool found = false;
        if (!arrayLookup(n, a, cx, out, found)) return false;
        if (found) return true;
    }
    if (n.builtin >= 0) {
        const Builtin& f = builtins()[size_t(n.builtin)];
        const int k = int(a.size());
        // The parser checks the count for full built-in names only. For an abbreviation it must
        // happen here, before the function reads its arguments.
        if (k < f.minArgs || (f.maxArgs >= 0 && k > f.maxArgs))
            return cx.fail(Parser::argCountMessage(QString::fromLatin1(f.name), f.minArgs, f.maxArgs, k));
        return callBuiltin(n.builtin, a, cx, out);
    }
    return cx.fail(QStringLiteral("Bilinmeyen fonksiyon: %1").arg(n.name));
}

bool evNode(const Node& n, Ctx& cx, Value& out);

// Evaluates a node and leaves in cx.inexact whether its value is a floating division result:
// arithmetic says so itself, IIF and the signs pass on their operand's, anything else is exact.
bool ev(const Node& n, Ctx& cx, Value& out) {
    // The flag is cleared after the node is done because its kids leave theirs behind: in a call
    // with 1/3 as argument, cx.inexact is still set when the function returns.
    const bool ok = evNode(n, cx, out);
    switch (n.kind) {
    case Kind::Chain:
    case Kind::Iif:
    case Kind::Neg:
    case Kind::Plus: break;
    default: cx.inexact = false; break;
    }
    return ok;
}

bool evNode(const Node& n, Ctx& cx, Value& out) {
    DepthGuard g;
    if (tDepth > kMaxEvalDepth) return cx.fail(QStringLiteral("İfade çok fazla iç içe"));
    switch (n.kind) {
    case Kind::Const: out = n.value; return true;
    case Kind::Name:
        // Fields hide variables of the same name.
        if (auto v = cx.env.field(QString(), n.name)) {
            out = *v;
            return true;
        }
        if (auto v = cx.env.variable(n.name)) {
            out = *v;
            return true;
        }
        return cx.fail(QStringLiteral("Bilinmeyen alan veya değişken: %1").arg(n.name));
    case Kind::Field:
        if (auto v = cx.env.field(n.alias, n.name)) {
            out = *v;
            return true;
        }
        return cx.fail(QStringLiteral("Bilinmeyen alan: %1.%2").arg(n.alias, n.name));
    case Kind::MemVar:
        if (auto v = cx.env.variable(n.name)) {
            out = *v;
            return true;
        }
        return cx.fail(QStringLiteral("Bilinmeyen değişken: %1").arg(n.name));
    case Kind::Array: return evalArray(n, cx, out);
    case Kind::Builtin: return evalBuiltin(n, cx, out);
    case Kind::UserCall: return evalUserCall(n, cx, out);
    case Kind::Iif: {
        bool c = false;
        // kids[0] is the condition, kids[1] the value for true and kids[2] the one for false or
        // null. The other branch is not evaluated, so IIF(n = 0, 0, 10 / n) does not divide by
        // zero.
        if (!condition(n.kids[0], cx, c, "IIF koşulu")) return false;
        return ev(n.kids[c ? 1 : 2], cx, out);
    }
    case Kind::Neg:
    case Kind::Plus: {
        if (!ev(n.kids[0], cx, out)) return false;
        // The sign of a null is null, whatever type was expected.
        if (out.isNull()) return true;
        if (!out.isNumber())
            return cx.fail(QStringLiteral("Tür uyuşmazlığı: %1%2").arg(QString(n.kind == Kind::Neg ? u'-' : u'+'), typeName(out)));
        if (n.kind == Kind::Neg) out = Value(-out.toNumber());
        return true;
    }
    case Kind::Not: {
        bool b = false;
        if (!condition(n.kids[0], cx, b, ".NOT.")) return false;
        out = Value(!b);
        return true;
    }
    case Kind::And:
    case Kind::Or: {
        const bool isAnd = n.kind == Kind::And;
        // Goes from left to right and stops at the first deciding operand; the rest are not
        // evaluated, so their errors do not show. Null counts as false, so the result is always
        // .T. or .F.
        for (const Node& k : n.kids) {
            bool b = false;
            if (!condition(k, cx, b, isAnd ? ".AND." : ".OR.")) return false;
            if (b != isAnd) {  // false in .AND., true in .OR. decides
                out = Value(b);
                return true;
            }
        }
        out = Value(isAnd);
        return true;
    }
    case Kind::Chain: {
        if (!ev(n.kids[0], cx, out)) return false;
        // Saved in a local because evaluating the next operand overwrites cx.inexact. binop then
        // updates the local for the part computed so far, and only the final state goes back to
        // cx.
        bool inexact = cx.inexact;
        for (size_t k = 0; k < n.ops.size(); ++k) {
            Value r;
            if (!ev(n.kids[k + 1], cx, r)) return false;
            if (!binop(n.ops[k], out, r, inexact, cx.inexact, cx)) return false;
        }
        cx.inexact = inexact;
        return true;
    }
    }
    return cx.fail(QStringLiteral("İfade hesaplanamıyor"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Expr

Expr::Expr() = default;
Expr::~Expr() = default;
// Copies share one tree. Evaluation takes the nodes as const, so one copy cannot disturb another.
Expr::Expr(const Expr&) = default;
Expr& Expr::operator=(const Expr&) = default;

// Finds errors of spelling and structure, and wrong argument counts for IIF and fully named
// built-ins; unknown names show up only in eval. Nodes take copies of the token texts and values,
// so the tokens can go when this returns.
Result<Expr> Expr::parse(const QString& text) {
    try {
        std::vector<Token> tokens;
        QString error;
        if (!Lexer(text).run(tokens, error)) return Status::error(error);
        auto root = std::make_shared<Node>();
        if (!Parser(tokens).run(*root, error)) return Status::error(error);
        Expr e;
        e.text_ = text;
        e.root_ = std::move(root);
        return e;
    } catch (const std::exception&) {
        return Status::error(QStringLiteral("İfade okunamadı: bellek yetmedi"));
    }
}

Result<Value> Expr::eval(const ExprEnv& env) const {
    // A default-constructed Expr has no tree and gives an error, not a null value.
    if (!root_) return Status::error(QStringLiteral("İfade boş"));
    if (tNesting >= kMaxNesting)
        return Status::error(QStringLiteral("İfadeler birbirini çok fazla iç içe çağırıyor"));
    struct Nest {
        Nest() { ++tNesting; }
        ~Nest() { --tNesting; }
    } nest;
    Ctx cx{env, QString()};
    Value v;
    // A registered procedure runs inside this block, so an exception it throws comes back to the
    // caller as an error Status.
    try {
        if (!ev(*root_, cx, v)) return Status::error(cx.error);
    } catch (const std::exception& e) {
        return Status::error(QStringLiteral("İfade hesaplanırken hata: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        return Status::error(QStringLiteral("İfade hesaplanırken beklenmeyen hata"));
    }
    return v;
}

// Parses the text again on every call. For an expression used many times, as on each row of a
// table, keep the Expr from parse and call eval on it.
Result<Value> evaluate(const QString& text, const ExprEnv& env) {
    auto e = Expr::parse(text);
    if (!e) return e.status();
    return e.value().eval(env);
}

}  // namespace kp
