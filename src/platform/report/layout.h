#pragma once
// A banded report layout: the model and its text file format (docs/layouts.md).
//
// A layout is a text file `<name>.kly` in the `yazici` folder of the program folder. It holds the
// page (size, orientation, margins, default font, detail columns across), the groups (each on an
// expression) and the bands: title, page header, group headers and footers, detail, page footer,
// summary. A band holds elements placed in millimetres from the band's top-left corner.
#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/result.h"

namespace kp::report {

// A font as the layout names it: "DejaVu Sans,10,bold,italic,underline".
struct FontSpec {
    QString family;
    double size = 0;  // points; 0 = the page's default
    bool bold = false, italic = false, underline = false;
    bool set = false;  // given on the element (otherwise the page's font is used)
};

enum class ElementKind { Text, Field, Line, Box, Picture, PageNo, Sum, Count, Avg, Min, Max, Chart };

// Which rows a total runs over.
enum class TotalScope { Group, Page, Report };

struct Element {
    ElementKind kind = ElementKind::Text;
    int line = 0;       // line of the layout file (for messages)
    double x = 0, y = 0, w = 0, h = 0;  // millimetres, from the band's top-left corner
    QString content;    // Text: the text; PageNo: a template; otherwise an expression
    FontSpec font;
    int align = 0;      // Qt::Alignment (horizontal | vertical)
    bool wrap = false;
    bool grow = false;  // wraps, and the band grows to the text's height (one-column bands)
    QString format;     // see formatValue()
    bool blankZero = false;
    double penWidth = 0.2;  // lines and boxes, millimetres
    QColor color = Qt::black;
    QColor fill;        // boxes; invalid = no fill
    TotalScope scope = TotalScope::Report;
    bool keepAspect = true;  // pictures
    double chartMax = 0;     // charts: the top of the value axis (0: a round number above the data)
    bool chartLabels = true; // charts: the value over each bar

    // The parsed expression (Field, Picture, Chart, totals). Empty when the content did not parse:
    // the element then prints empty and `parseError` holds the message.
    std::optional<Expr> expr;
    QString parseError;
    // `when=`: the element prints only where this is true (a total still counts every row).
    QString when;
    std::optional<Expr> whenExpr;

    bool isTotal() const {
        return kind == ElementKind::Sum || kind == ElementKind::Count || kind == ElementKind::Avg ||
               kind == ElementKind::Min || kind == ElementKind::Max;
    }
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };

struct Band {
    BandKind kind = BandKind::Detail;
    int group = -1;      // group headers and footers: index into Layout::groups
    double height = 0;   // millimetres
    bool present = false;
    std::vector<Element> elements;
};

struct Group {
    QString name;
    QString on;               // the expression text
    std::optional<Expr> expr;
    QString parseError;
    bool newPage = false;     // each group starts on a new page
    int line = 0;
    Band header, footer;
};

struct Layout {
    QString name;             // as the program named it ("bbfis")
    QString path;             // the file it came from (empty for a layout given as text)
    QSizeF pageMm{210, 297};  // after the orientation is applied
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    FontSpec font{QStringLiteral("DejaVu Sans"), 10, false, false, false, true};
    int columns = 1;          // detail columns across
    double columnWidth = 0;   // 0 = the printable width shared out
    double columnGap = 0;
    bool titleOwnPage = false;
    bool pageHeaderOnTitle = true;  // page header also on the page of the title

    Band title, pageHeader, detail, pageFooter, summary;
    std::vector<Group> groups;  // outermost first

    // Messages about the layout found while reading it (bad keys, bad expressions). The layout is
    // usable all the same: a bad element prints empty.
    QStringList problems;

    double printableWidth() const { return pageMm.width() - marginLeft - marginRight; }
    double detailColumnWidth() const;
};

// Where an element is, for messages: 'Rapor "x", satır 12, detay bandı, field öğesi "adi"'.
QString elementPlace(const Layout& layout, const Band& band, const Element& element);

// The file extension of layouts.
inline constexpr const char* kLayoutExtension = ".kly";

// Reads a layout from its text. `name` names it in messages. Syntax errors do not fail the read:
// they go into Layout::problems and the offending line is left out.
Layout parseLayout(const QString& text, const QString& name);

// Finds the layout file for a name as the program gives it ("bbfis", "yazici\\bbfis",
// "yazici/bbfis.kly"), in the `yazici` folder of `programFolder` (the working folder when empty),
// matching the file name without regard to case. Empty when there is none.
QString findLayoutFile(const QString& name, const QString& programFolder = QString());
// The plain layout name: folder and extension taken off.
QString layoutBaseName(const QString& name);
// "yazici/<name>.kly": the file a missing layout would be, for messages.
QString expectedLayoutFile(const QString& name);

// Reads the layout file; a missing or unreadable file gives "Rapor dosyası bulunamadı: ...".
Result<Layout> loadLayout(const QString& name, const QString& programFolder = QString());

// The text of a field value under a layout format:
//   ""            numbers as their shortest text, dates dd/mm/yyyy, logicals "E"/"H", texts trimmed
//   "0", "0.00"   fixed decimals ("1234.50")
//   "#,##0.00"    with thousands grouping, Turkish style ("1.234,50"); "#,##0" without decimals
//   "date"        dd/mm/yyyy; "longdate" the long Turkish form ("21 Aralık 2013 Cumartesi");
//   "date:<pattern>" a Qt date pattern ("dd.MM.yyyy", "d MMMM yyyy")
//   "upper", "lower", "raw" (text with its blanks kept)
// `blankZero` prints a zero number (and an empty date) as nothing.
QString formatValue(const Value& v, const QString& format, bool blankZero);

}  // namespace kp::report
