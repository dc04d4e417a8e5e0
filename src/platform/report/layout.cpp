/*
 * Turns a line-based report description into a Layout, finds and loads such files, and formats
 * values for printing. Parser goes through the text once: section headers choose where the next
 * lines go, key lines set options and other lines become elements of the open band. What depends
 * on the whole text, such as the turned page, the fit of the columns and the numbering of the
 * groups, waits for finish. Mistakes are gathered as messages in Layout::problems and parsing goes
 * on with what is usable, so a returned layout may still hold elements or groups whose expression
 * failed.
 */
#include "platform/report/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "platform/text.h"

namespace kp::report {

// An explicit width wins, and a single column without one takes the full printable width.
// Otherwise the gaps come off first: 190 mm of printable width with 3 columns and a 5 mm gap gives
// (190 - 10) / 3 = 60 mm each.
double Layout::detailColumnWidth() const {
    if (columns <= 1) return columnWidth > 0 ? columnWidth : printableWidth();
    if (columnWidth > 0) return columnWidth;
    return (printableWidth() - columnGap * (columns - 1)) / columns;
}

namespace {

QString bandLabel(BandKind k, const QString& group) {
    switch (k) {
    case BandKind::Title: return QStringLiteral("başlık bandı");
    case BandKind::PageHeader: return QStringLiteral("sayfa başı bandı");
    case BandKind::GroupHeader: return QStringLiteral("\"%1\" grup başı bandı").arg(group);
    case BandKind::Detail: return QStringLiteral("detay bandı");
    case BandKind::GroupFooter: return QStringLiteral("\"%1\" grup sonu bandı").arg(group);
    case BandKind::PageFooter: return QStringLiteral("sayfa sonu bandı");
    case BandKind::Summary: return QStringLiteral("özet bandı");
    }
    return QString();
}

struct KindName {
    const char* name;
    ElementKind kind;
};
// Read in both directions: kindFromName looks up the word of an element line, kindName the word
// for a message. A kind without an entry here could not be written in a layout.
const KindName kKinds[] = {
    {"text", ElementKind::Text},     {"field", ElementKind::Field}, {"line", ElementKind::Line},
    {"box", ElementKind::Box},       {"picture", ElementKind::Picture},
    {"pageno", ElementKind::PageNo}, {"sum", ElementKind::Sum},     {"count", ElementKind::Count},
    {"avg", ElementKind::Avg},       {"min", ElementKind::Min},     {"max", ElementKind::Max},
    {"chart", ElementKind::Chart},
};

std::optional<ElementKind> kindFromName(const QString& s) {
    for (const auto& k : kKinds)
        if (s.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.kind;
    return std::nullopt;
}

// Splits at blanks, keeping "quoted parts" together (quotes removed).
QStringList splitTokens(const QString& s) {
    QStringList out;
    QString cur;
    // any tells an empty quoted part from no part at all, so "" still gives a token. A quote may
    // open in mid-word: font="Arial, 10" comes out as the single token font=Arial, 10.
    bool inQuote = false, any = false;
    for (QChar c : s) {
        if (c == u'"') {
            inQuote = !inQuote;
            any = true;
        } else if (!inQuote && c.isSpace()) {
            if (any) out << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out << cur;
    return out;
}

// Position of the first ':' outside double quotes, -1 when none.
int headerEnd(const QString& s) {
    // Colons inside option values must not end the head: in field 0 0 30 5 format="date:dd.MM": X
    // the second colon is the one found.
    bool inQuote = false;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'"') inQuote = !inQuote;
        else if (s[i] == u':' && !inQuote) return i;
    }
    return -1;
}

bool parseNumber(QString s, double* out) {
    // A comma counts as the decimal point, so 12,5 reads as 12.5, while 1.234,5 turns into 1.234.5
    // and is refused. On failure the caller's value stays as it was.
    s.replace(u',', u'.');
    bool ok = false;
    double v = s.trimmed().toDouble(&ok);
    if (ok) *out = v;
    return ok;
}

bool parseBool(const QString& s, bool* out) {
    // The return value says whether the word was understood; the answer itself is in out,
    // untouched for an unknown word.
    const QString v = s.trimmed().toLower();
    if (v == u"yes" || v == u"evet" || v == u"true" || v == u"1" || v == u"e") { *out = true; return true; }
    if (v == u"no" || v == u"hayır" || v == u"hayir" || v == u"false" || v == u"0" || v == u"h") {
        *out = false;
        return true;
    }
    return false;
}

bool parseFont(const QString& s, FontSpec* f) {
    const QStringList parts = s.split(u',');
    // Work goes on in a copy, so a bad part leaves the caller's font alone. Parts not named keep
    // the value passed in, and styles can only be switched on.
    FontSpec r = *f;
    r.set = true;
    bool sized = false;
    for (int i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        if (p.isEmpty()) continue;
        double n;
        // The first part is never taken as a size. In "Arial,10,bold" the 10 is the size; a second
        // number fails, so a fractional size needs a dot, since the comma already splits the
        // parts.
        if (parseNumber(p, &n) && !sized && i > 0) {
            if (n <= 0 || n > 200) return false;
            r.size = n;
            sized = true;
        } else if (p.compare(u"bold", Qt::CaseInsensitive) == 0) {
            r.bold = true;
        } else if (p.compare(u"italic", Qt::CaseInsensitive) == 0) {
            r.italic = true;
        } else if (p.compare(u"underline", Qt::CaseInsensitive) == 0) {
            r.underline = true;
        } else if (i == 0) {
            r.family = p;
        } else {
            return false;
        }
    }
    *f = r;
    return true;
}

bool parseAlign(const QString& s, int* align) {
    // Starts from the alignment passed in, so "right" changes the horizontal half and keeps the
    // vertical one. The result is stored after the last part, so an unknown word changes nothing.
    int h = *align & Qt::AlignHorizontal_Mask, v = *align & Qt::AlignVertical_Mask;
    for (const QString& part : s.split(u',', Qt::SkipEmptyParts)) {
        const QString p = part.trimmed().toLower();
        if (p == u"left") h = Qt::AlignLeft;
        else if (p == u"center" || p == u"centre") h = Qt::AlignHCenter;
        else if (p == u"right") h = Qt::AlignRight;
        else if (p == u"justify") h = Qt::AlignJustify;
        else if (p == u"top") v = Qt::AlignTop;
        else if (p == u"middle") v = Qt::AlignVCenter;
        else if (p == u"bottom") v = Qt::AlignBottom;
        else return false;
    }
    *align = h | v;
    return true;
}

// Sizes are in millimetres, upright; finish swaps the sides for a landscape page.
struct PageSize {
    const char* name;
    double w, h;
};
const PageSize kSizes[] = {{"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"A6", 105, 148},
                           {"B5", 176, 250}, {"LETTER", 215.9, 279.4}, {"LEGAL", 215.9, 355.6}};

// Holds the state of one pass over one text. run moves the layout out at its end, so a Parser
// serves a single call. section_, band_ and group_ say where the next line belongs, and lineNo_
// supplies the line for messages.
class Parser {
public:
    Parser(const QString& name) { lay_.name = name; }

    Layout run(const QString& text) {
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            lineNo_ = i + 1;
            QString line = lines[i];
            if (line.endsWith(u'\r')) line.chop(1);
            const QString t = line.trimmed();
            // These marks count at the start of a line only, so a # in a color value is kept.
            if (t.isEmpty() || t.startsWith(u'#') || t.startsWith(u';')) continue;
            if (t.startsWith(u'[')) {
                section(t);
                continue;
            }
            // Also met after a faulty section header, which leaves no section open: its lines are
            // reported, not added to the section before.
            if (section_ == Section::None) {
                problem(QStringLiteral("bölüm başlığından önce satır"));
                continue;
            }
            if (isKeyLine(t)) {
                const int eq = t.indexOf(u'=');
                key(t.left(eq).trimmed().toLower(), t.mid(eq + 1).trimmed());
            } else {
                element(t);
            }
        }
        finish();
        return std::move(lay_);
    }

private:
    enum class Section { None, Page, Group, Band };

    void problem(const QString& what) {
        lay_.problems << QStringLiteral("Rapor \"%1\", satır %2: %3").arg(lay_.name).arg(lineNo_).arg(what);
    }

    // "height = 5" and the like: a word, then '='. Element lines start with a kind and numbers.
    static bool isKeyLine(const QString& t) {
        // An element such as field 0 0 30 5 align=right has numbers between its first word and the
        // =, so it does not match and its options are not read as keys.
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_]+\\s*="));
        return re.match(t).hasMatch();
    }

    // The pointer returned goes into lay_.groups and holds only until another group is added, as
    // push_back may move the list. section clears band_ and group_ before it calls this, so no
    // older pointer is used afterwards.
    Group* groupNamed(const QString& name, bool create) {
        for (auto& g : lay_.groups)
            if (g.name.compare(name, Qt::CaseInsensitive) == 0) return &g;
        if (!create) return nullptr;
        Group g;
        g.name = name;
        g.line = lineNo_;
        g.header.kind = BandKind::GroupHeader;
        g.footer.kind = BandKind::GroupFooter;
        g.header.group = g.footer.group = int(lay_.groups.size());
        lay_.groups.push_back(std::move(g));
        return &lay_.groups.back();
    }

    void section(const QString& t) {
        band_ = nullptr;
        group_ = nullptr;
        section_ = Section::None;
        if (!t.endsWith(u']')) {
            problem(QStringLiteral("bölüm başlığı \"]\" ile bitmiyor: %1").arg(t));
            return;
        }
        const QStringList words = t.mid(1, t.size() - 2).simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            problem(QStringLiteral("boş bölüm başlığı"));
            return;
        }
        const QString w = words[0].toLower();
        const QString arg = words.size() > 1 ? words[1] : QString();
        // A header met a second time opens the same band again, and its elements are added to
        // those already there.
        auto open = [&](Band& b, BandKind k) {
            b.kind = k;
            b.present = true;
            band_ = &b;
            section_ = Section::Band;
        };
        if (w == u"page") {
            section_ = Section::Page;
        } else if (w == u"title") {
            open(lay_.title, BandKind::Title);
        } else if (w == u"pageheader") {
            open(lay_.pageHeader, BandKind::PageHeader);
        } else if (w == u"detail") {
            open(lay_.detail, BandKind::Detail);
        } else if (w == u"pagefooter") {
            open(lay_.pageFooter, BandKind::PageFooter);
        } else if (w == u"summary") {
            open(lay_.summary, BandKind::Summary);
        } else if (w == u"group" || w == u"groupheader" || w == u"groupfooter") {
            if (arg.isEmpty()) {
                problem(QStringLiteral("[%1] bölümünde grup adı yok").arg(w));
                return;
            }
            // Any of the three headers may name the group first; that first mention fixes its
            // place in the list.
            Group* g = groupNamed(arg, true);
            if (w == u"group") {
                group_ = g;
                section_ = Section::Group;
            } else if (w == u"groupheader") {
                open(g->header, BandKind::GroupHeader);
                group_ = g;
            } else {
                open(g->footer, BandKind::GroupFooter);
                group_ = g;
            }
        } else {
            problem(QStringLiteral("bilinmeyen bölüm [%1]").arg(words[0]));
        }
    }

    void key(const QString& k, const QString& v) {
        double n;
        bool b;
        if (section_ == Section::Page) {
            if (k == u"size") {
                // Blanks go and letters are raised, so "210 x 148,5" becomes 210X148,5 and is cut
                // at the X into 210 by 148.5 mm. The named sizes are tried first.
                const QString u = v.toUpper().remove(u' ');
                bool found = false;
                for (const auto& s : kSizes)
                    if (u == QLatin1String(s.name)) {
                        // Kept unturned, so that size and orientation may come in either order.
                        basePage_ = QSizeF(s.w, s.h);
                        found = true;
                    }
                if (!found) {
                    const QStringList wh = u.split(u'X');
                    double w, h;
                    if (wh.size() == 2 && parseNumber(wh[0], &w) && parseNumber(wh[1], &h) && w >= 20 &&
                        h >= 20 && w <= 2000 && h <= 5000) {
                        basePage_ = QSizeF(w, h);
                        found = true;
                    }
                }
                if (!found) problem(QStringLiteral("bilinmeyen kağıt boyu \"%1\"").arg(v));
            } else if (k == u"orientation") {
                const QString o = v.toLower();
                if (o == u"landscape" || o == u"yatay") lay_.landscape = true;
                else if (o == u"portrait" || o == u"dikey") lay_.landscape = false;
                else problem(QStringLiteral("bilinmeyen sayfa yönü \"%1\"").arg(v));
            } else if (k == u"margins") {
                const QStringList p = v.simplified().split(u' ');
                std::vector<double> m;
                bool bad = false;
                for (const QString& s : p) {
                    if (parseNumber(s, &n) && n >= 0) m.push_back(n);
                    else bad = true;
                }
                // One value serves all four sides. Two are left and top, repeated for right and
                // bottom: "10 15" gives 10 at the sides and 15 above and below.
                if (!bad && m.size() == 1) m = {m[0], m[0], m[0], m[0]};
                else if (!bad && m.size() == 2) m = {m[0], m[1], m[0], m[1]};
                if (bad || m.size() != 4) {
                    problem(QStringLiteral("kenar boşlukları \"sol üst sağ alt\" olarak yazılmalı"));
                } else {
                    lay_.marginLeft = m[0];
                    lay_.marginTop = m[1];
                    lay_.marginRight = m[2];
                    lay_.marginBottom = m[3];
                }
            } else if (k == u"font") {
                FontSpec f = lay_.font;
                if (parseFont(v, &f)) {
                    lay_.font = f;
                    // The page font is the base for element fonts, so it needs a real size; 10 is
                    // used when none was given.
                    if (lay_.font.size <= 0) lay_.font.size = 10;
                } else {
                    problem(QStringLiteral("yazı tipi okunamadı \"%1\"").arg(v));
                }
            } else if (k == u"columns") {
                // A fraction is cut off: 2,7 gives 2 columns.
                if (parseNumber(v, &n) && n >= 1 && n <= 20) lay_.columns = int(n);
                else problem(QStringLiteral("sütun sayısı 1 ile 20 arasında olmalı"));
            } else if (k == u"columnwidth") {
                // Whether the columns fit is known only in finish, when margins and paper are
                // final; the line is kept for that message.
                columnWidthLine_ = lineNo_;
                // 0 counts as not given, which lets detailColumnWidth work the width out.
                if (parseNumber(v, &n) && n >= 0) lay_.columnWidth = n;
                else problem(QStringLiteral("sütun genişliği okunamadı \"%1\"").arg(v));
            } else if (k == u"columngap") {
                if (parseNumber(v, &n) && n >= 0) lay_.columnGap = n;
                else problem(QStringLiteral("sütun aralığı okunamadı \"%1\"").arg(v));
            } else if (k == u"titlepage") {
                if (parseBool(v, &b)) lay_.titleOwnPage = b;
                else problem(QStringLiteral("titlepage yes ya da no olmalı"));
            } else if (k == u"headeronfirst") {
                if (parseBool(v, &b)) lay_.pageHeaderOnTitle = b;
                else problem(QStringLiteral("headeronfirst yes ya da no olmalı"));
            } else {
                problem(QStringLiteral("[page] bölümünde bilinmeyen ayar \"%1\"").arg(k));
            }
        } else if (section_ == Section::Group) {
            if (k == u"on") {
                group_->on = v;
                // Later messages about the group point at its expression rather than at its first
                // mention.
                group_->line = lineNo_;
            } else if (k == u"newpage") {
                if (parseBool(v, &b)) group_->newPage = b;
                else problem(QStringLiteral("newpage yes ya da no olmalı"));
            } else {
                problem(QStringLiteral("[group] bölümünde bilinmeyen ayar \"%1\"").arg(k));
            }
        } else if (section_ == Section::Band) {
            if (k == u"height") {
                if (parseNumber(v, &n) && n >= 0 && n <= 2000) band_->height = n;
                else problem(QStringLiteral("bant yüksekliği okunamadı \"%1\"").arg(v));
            } else {
                problem(QStringLiteral("bantta bilinmeyen ayar \"%1\"").arg(k));
            }
        }
    }

    void element(const QString& t) {
        if (section_ != Section::Band) {
            problem(QStringLiteral("öğeler yalnızca bantlarda olur"));
            return;
        }
        const int colon = headerEnd(t);
        const QString head = colon < 0 ? t : t.left(colon);
        const QString content = colon < 0 ? QString() : t.mid(colon + 1).trimmed();
        const QStringList tok = splitTokens(head);
        Element e;
        e.line = lineNo_;
        const auto kind = kindFromName(tok.value(0));
        if (!kind) {
            problem(QStringLiteral("bilinmeyen öğe türü \"%1\"").arg(tok.value(0)));
            return;
        }
        e.kind = *kind;
        // The kind and four numbers. Mistakes up to this point and in the numbers drop the
        // element; a bad option further down is reported and the element kept.
        if (tok.size() < 5) {
            problem(QStringLiteral("öğenin yeri \"x y genişlik yükseklik\" olarak yazılmalı"));
            return;
        }
        double v[4];
        for (int i = 0; i < 4; ++i)
            if (!parseNumber(tok[i + 1], &v[i])) {
                problem(QStringLiteral("öğenin yeri sayı değil: \"%1\"").arg(tok[i + 1]));
                return;
            }
        e.x = v[0];
        e.y = v[1];
        e.w = v[2];
        e.h = v[3];
        if (e.kind != ElementKind::Line && (e.w < 0 || e.h < 0)) {
            problem(QStringLiteral("öğenin genişliği ve yüksekliği eksi olamaz"));
            return;
        }
        // Set before the options are read, so align=top still leaves totals on the right.
        e.align = (e.isTotal() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // A total adds up over what its band belongs to unless "over" says otherwise: the group,
        // the page, or the whole report.
        switch (band_->kind) {
        case BandKind::GroupHeader:
        case BandKind::GroupFooter: e.scope = TotalScope::Group; break;
        case BandKind::PageHeader:
        case BandKind::PageFooter: e.scope = TotalScope::Page; break;
        default: e.scope = TotalScope::Report; break;
        }
        for (int i = 5; i < tok.size(); ++i) {
            const int eq = tok[i].indexOf(u'=');
            if (eq <= 0) {
                problem(QStringLiteral("\"%1\" ayar=değer biçiminde değil").arg(tok[i]));
                continue;
            }
            const QString k = tok[i].left(eq).toLower();
            const QString val = tok[i].mid(eq + 1);
            double n;
            bool b;
            if (k == u"font") {
                // The page font is copied as it stands at this line, so a [page] section placed
                // after the band does not reach elements already read.
                FontSpec f = lay_.font;
                f.set = true;
                if (!parseFont(val, &f)) problem(QStringLiteral("yazı tipi okunamadı \"%1\"").arg(val));
                else e.font = f;
            } else if (k == u"align") {
                if (!parseAlign(val, &e.align)) problem(QStringLiteral("bilinmeyen hizalama \"%1\"").arg(val));
            } else if (k == u"wrap") {
                if (!parseBool(val, &e.wrap)) problem(QStringLiteral("wrap yes ya da no olmalı"));
            } else if (k == u"grow") {
                if (!parseBool(val, &e.grow)) problem(QStringLiteral("grow yes ya da no olmalı"));
            } else if (k == u"format") {
                e.format = val;
            } else if (k == u"zero") {
                if (val.compare(u"blank", Qt::CaseInsensitive) == 0) e.blankZero = true;
                else if (val.compare(u"show", Qt::CaseInsensitive) == 0) e.blankZero = false;
                else problem(QStringLiteral("zero blank ya da show olmalı"));
            } else if (k == u"width" || k == u"pen") {
                if (parseNumber(val, &n) && n >= 0 && n <= 20) e.penWidth = n;
                else problem(QStringLiteral("çizgi kalınlığı okunamadı \"%1\"").arg(val));
            } else if (k == u"color") {
                QColor c = QColor::fromString(val);
                if (c.isValid()) e.color = c;
                else problem(QStringLiteral("renk okunamadı \"%1\"").arg(val));
            } else if (k == u"fill") {
                QColor c = QColor::fromString(val);
                if (c.isValid()) e.fill = c;
                else problem(QStringLiteral("dolgu rengi okunamadı \"%1\"").arg(val));
            } else if (k == u"over") {
                const QString s = val.toLower();
                if (s == u"group") e.scope = TotalScope::Group;
                else if (s == u"page") e.scope = TotalScope::Page;
                else if (s == u"report") e.scope = TotalScope::Report;
                else problem(QStringLiteral("over group, page ya da report olmalı"));
            } else if (k == u"when") {
                e.when = val;
            } else if (k == u"max" && e.kind == ElementKind::Chart) {
                // max and labels belong to charts; on another kind they end in the unknown option
                // message below.
                if (parseNumber(val, &n) && n >= 0) e.chartMax = n;
                else problem(QStringLiteral("grafik üst değeri okunamadı \"%1\"").arg(val));
            } else if (k == u"labels" && e.kind == ElementKind::Chart) {
                if (!parseBool(val, &e.chartLabels)) problem(QStringLiteral("labels yes ya da no olmalı"));
            } else if (k == u"aspect") {
                if (parseBool(val, &b)) e.keepAspect = b;
                else if (val.compare(u"keep", Qt::CaseInsensitive) == 0) e.keepAspect = true;
                else if (val.compare(u"stretch", Qt::CaseInsensitive) == 0) e.keepAspect = false;
                else problem(QStringLiteral("aspect keep ya da stretch olmalı"));
            } else {
                problem(QStringLiteral("bilinmeyen öğe ayarı \"%1\"").arg(k));
            }
        }
        // Tested after the loop, as "over" may stand anywhere among the options.
        if (e.scope == TotalScope::Group && band_->kind != BandKind::GroupHeader &&
            band_->kind != BandKind::GroupFooter && e.isTotal()) {
            problem(QStringLiteral("grup toplamı yalnızca grup bantlarında olur; rapor toplamı alındı"));
            e.scope = TotalScope::Report;
        }
        e.content = content;
        // A count may go without an expression, the other totals may not. Text, lines, boxes and
        // page numbers keep their content unparsed.
        const bool needsExpr = e.kind == ElementKind::Field || e.kind == ElementKind::Picture ||
                               e.kind == ElementKind::Chart ||
                               (e.isTotal() && e.kind != ElementKind::Count) ||
                               (e.kind == ElementKind::Count && !content.isEmpty());
        if (needsExpr) {
            e.content = content;
            const QString where = elementPlace(lay_, *band_, e);
            if (content.isEmpty()) {
                e.parseError = where + QStringLiteral(": ifade yok");
            } else {
                auto r = Expr::parse(content);
                if (r) e.expr = r.value();
                else e.parseError = where + QStringLiteral(": ") + r.message();
            }
            // The element still joins the band below, with parseError set and no expression, so
            // whoever uses it must test for that.
            if (!e.parseError.isEmpty()) lay_.problems << e.parseError;
        }
        if (!e.when.trimmed().isEmpty()) {
            // A condition that does not parse is only listed as a problem: whenExpr stays unset
            // and parseError is not touched.
            auto r = Expr::parse(e.when);
            if (r) e.whenExpr = r.value();
            else lay_.problems << elementPlace(lay_, *band_, e) + QStringLiteral(", when=\"%1\": %2").arg(e.when, r.message());
        }
        band_->elements.push_back(std::move(e));
    }

    void finish() {
        lay_.pageMm = lay_.landscape ? QSizeF(basePage_.height(), basePage_.width()) : basePage_;
        if (lay_.printableWidth() <= 0 ||
            lay_.pageMm.height() - lay_.marginTop - lay_.marginBottom <= 0) {
            lineNo_ = 0;
            problem(QStringLiteral("kenar boşlukları sayfadan büyük; 10 mm alındı"));
            lay_.marginLeft = lay_.marginTop = lay_.marginRight = lay_.marginBottom = 10;
        }
        // Detail columns that together run off the page share out the printable width instead.
        if (lay_.columnWidth > 0 &&
            lay_.columns * lay_.columnWidth + (lay_.columns - 1) * lay_.columnGap > lay_.printableWidth() + 1e-6) {
            // Example: 3 columns of 65 mm with 5 mm gaps need 205 mm. If 190 mm can be printed,
            // the width goes back to 0 and detailColumnWidth shares out 60 mm each. The margins
            // must be settled before this test.
            lineNo_ = columnWidthLine_;
            problem(QStringLiteral("sütunlar sayfaya sığmıyor (%1 × %2 mm, yazılabilir genişlik %3 mm); "
                                   "sütun genişliği paylaştırıldı")
                        .arg(lay_.columns)
                        .arg(lay_.columnWidth)
                        .arg(lay_.printableWidth()));
            lay_.columnWidth = 0;
        }
        // Groups without an expression cannot break: they are left out.
        for (size_t i = 0; i < lay_.groups.size();) {
            Group& g = lay_.groups[i];
            if (g.on.trimmed().isEmpty()) {
                lineNo_ = g.line;
                problem(QStringLiteral("\"%1\" grubunun \"on\" ifadesi yok; grup kullanılmadı").arg(g.name));
                // The next group moves into slot i, so i is not advanced; stepping on would pass
                // over it.
                lay_.groups.erase(lay_.groups.begin() + long(i));
                continue;
            }
            auto r = Expr::parse(g.on);
            if (r) g.expr = r.value();
            else {
                // Unlike a group without "on", one whose expression fails stays in the list,
                // marked by parseError.
                g.parseError = QStringLiteral("Rapor \"%1\", satır %2, \"%3\" grubu \"%4\": %5")
                                   .arg(lay_.name).arg(g.line).arg(g.name, g.on, r.message());
                lay_.problems << g.parseError;
            }
            ++i;
        }
        // Of groups 0, 1 and 2, dropping 1 moves the last to index 1. Its bands must follow,
        // because elementPlace finds the group name by this number.
        for (size_t i = 0; i < lay_.groups.size(); ++i)
            lay_.groups[i].header.group = lay_.groups[i].footer.group = int(i);
    }

    Layout lay_;
    QSizeF basePage_{210, 297};
    Section section_ = Section::None;
    // Points into lay_; set exactly while section_ is Band.
    Band* band_ = nullptr;
    Group* group_ = nullptr;
    int lineNo_ = 0;
    int columnWidthLine_ = 0;
};

const char* kindName(ElementKind k) {
    for (const auto& n : kKinds)
        if (n.kind == k) return n.name;
    return "";
}

QDir programDir(const QString& programFolder) {
    return programFolder.isEmpty() ? QDir::current() : QDir(programFolder);
}

}  // namespace

QString elementPlace(const Layout& layout, const Band& band, const Element& e) {
    const QString group = band.group >= 0 && band.group < int(layout.groups.size())
                              ? layout.groups[size_t(band.group)].name
                              : QString();
    QString content = e.content;
    // Content of 61 characters or more is cut to 57 and three dots, 60 in all.
    if (content.size() > 60) content = content.left(57) + QStringLiteral("...");
    // Kind and content go in with one arg call, so a %1 inside the content is not replaced.
    return QStringLiteral("Rapor \"%1\", satır %2, %3, %4 öğesi \"%5\"")
        .arg(layout.name)
        .arg(e.line)
        .arg(bandLabel(band.kind, group))
        .arg(QLatin1String(kindName(e.kind)), content);
}

Layout parseLayout(const QString& text, const QString& name) {
    return Parser(name).run(text);
}

// Drops folders and known extensions: "..\reports\Liste.FRX" gives "Liste".
QString layoutBaseName(const QString& name) {
    QString n = name.trimmed();
    n.replace(u'\\', u'/');
    const int slash = n.lastIndexOf(u'/');
    if (slash >= 0) n = n.mid(slash + 1);
    static const char* exts[] = {".kly", ".frx", ".lbx"};
    // Each extension is four characters with its dot, which chop(4) relies on. The loop does not
    // stop at a hit, so liste.frx.kly loses both endings.
    for (const char* e : exts)
        if (n.endsWith(QLatin1String(e), Qt::CaseInsensitive)) n.chop(4);
    return n;
}

QString expectedLayoutFile(const QString& name) {
    return QStringLiteral("yazici/") + layoutBaseName(name) + QLatin1String(kLayoutExtension);
}

QString findLayoutFile(const QString& name, const QString& programFolder) {
    const QString base = layoutBaseName(name);
    // Nothing usable is left of a name such as "reports/" or ".."; an empty result means not
    // found.
    if (base.isEmpty() || base == u"." || base == u"..") return QString();
    const QDir root = programDir(programFolder);
    QStringList dirs;
    // The folder's name is matched without regard to case, since on a case-sensitive file system
    // it may be spelled in several ways, even side by side.
    for (const QString& d : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.compare(u"yazici", Qt::CaseInsensitive) == 0) dirs << d;
    dirs.sort();  // "yazici" before "Yazici"/"YAZICI" variants does not matter much; stable order
    const QString wanted = base + QLatin1String(kLayoutExtension);
    for (const QString& d : dirs) {
        const QDir dir(root.filePath(d));
        // The exact spelling wins; only then is the folder searched for a name differing in case.
        if (QFileInfo(dir.filePath(wanted)).isFile()) return dir.filePath(wanted);
        for (const QString& f : dir.entryList(QDir::Files))
            if (f.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    }
    return QString();
}

Result<Layout> loadLayout(const QString& name, const QString& programFolder) {
    const QString file = findLayoutFile(name, programFolder);
    const QString missing = QStringLiteral("Rapor dosyası bulunamadı: %1").arg(expectedLayoutFile(name));
    if (file.isEmpty()) return Status::error(missing);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return Status::error(missing);
    const QByteArray bytes = f.readAll();
    QString text = QString::fromUtf8(bytes);
    // fromUtf8 puts the replacement character where bytes are not valid UTF-8, so finding one is
    // taken as a sign of the other encoding and the raw bytes are decoded afresh.
    if (text.contains(QChar::ReplacementCharacter)) text = fromCp1254(bytes);  // saved as cp1254
    // Left in place, the byte order mark would hide the [ of a header on the first line.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // A layout with problems still counts as loaded; the caller finds them in its list.
    Layout lay = parseLayout(text, layoutBaseName(name));
    lay.path = file;
    return lay;
}

namespace {

bool hasNonZeroDigit(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

QString grouped(double v, int decimals) {
    // The sign is put aside so that grouping sees digits only, and goes back on at the end unless
    // rounding left zero: -0.004 with 2 decimals gives 0,00.
    const bool neg = v < 0;
    QString s = QString::number(std::abs(roundHalfAway(v, decimals)), 'f', decimals);
    QString intPart = s, frac;
    const int dot = s.indexOf(u'.');
    if (dot >= 0) {
        intPart = s.left(dot);
        frac = s.mid(dot + 1);
    }
    QString out;
    for (int i = 0; i < intPart.size(); ++i) {
        // A dot goes in wherever a multiple of three digits is left: 1234567 gets one before the 2
        // and one before the 5, giving 1.234.567.
        if (i > 0 && (intPart.size() - i) % 3 == 0) out += u'.';
        out += intPart[i];
    }
    if (!frac.isEmpty()) out += u',' + frac;
    const bool zero = !hasNonZeroDigit(out);
    return (neg && !zero ? QStringLiteral("-") : QString()) + out;
}

}  // namespace

QString formatValue(const Value& v, const QString& format, bool blankZero) {
    const QString f = format.trimmed();
    // Lower case is for comparing keywords; f keeps its case because date patterns tell MM from
    // mm.
    const QString fl = f.toLower();
    const QLocale& tr = turkishLocale();
    switch (v.type()) {
    case Value::Type::Null: return QString();
    case Value::Type::Number: {
        const double n = v.toNumber();
        // Tests the value before rounding: 0.004 under 0.00 still prints 0,00.
        if (blankZero && n == 0) return QString();
        if (f.isEmpty()) return numText(n).replace(u'.', u',');
        static const QRegularExpression fixed(QStringLiteral("^0(\\.(0+))?$"));
        static const QRegularExpression group(QStringLiteral("^#,##0(\\.(0+))?$"));
        // The second capture holds the zeros after the dot, so its length is the number of
        // decimals: 0.00 gives 2, a plain 0 gives 0.
        if (auto m = fixed.match(f); m.hasMatch()) {
            const int d = int(m.captured(2).size());
            const double r = roundHalfAway(n, d);
            QString s = QString::number(r, 'f', d).replace(u'.', u',');  // the decimal comma of printed pages
            if (s.startsWith(u'-') && !hasNonZeroDigit(s)) s.remove(0, 1);
            return s;
        }
        if (auto m = group.match(f); m.hasMatch()) return grouped(n, int(m.captured(2).size()));
        // A format that fits neither pattern falls back to the plain number instead of failing.
        return numText(n).replace(u'.', u',');
    }
    case Value::Type::Date: {
        const QDate d = v.toDate();
        if (!d.isValid()) return QString();
        if (fl == u"longdate") return longDate(d);
        if (fl.startsWith(u"date:")) return tr.toString(d, f.mid(5));
        return dmy(d);
    }
    case Value::Type::Logical: return v.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case Value::Type::Text: {
        const QString s = v.toText();
        if (fl == u"raw") return s;
        if (fl == u"upper") return trUpper(trim(s));
        if (fl == u"lower") return trLower(trim(s));
        // Only raw keeps the text as stored; an unknown format is ignored.
        return trim(s);
    }
    }
    return QString();
}

}  // namespace kp::report
