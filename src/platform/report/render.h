#pragma once
// Running a layout over a table: the pages as placed items in millimetres, and painting them.
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/chart.h"
#include "platform/report/layout.h"

class QPainter;

namespace kp {
class Table;
class ExprEnv;
}  // namespace kp

namespace kp::report {

struct PlacedItem {
    enum class Kind { Text, Line, Box, Picture, Chart };
    Kind kind = Kind::Text;
    QRectF rect;      // millimetres on the page
    QLineF line;      // Line
    QString text;     // Text
    FontSpec font;    // Text: resolved (family and size always set)
    int align = 0;
    bool wrap = false;
    bool clip = true;  // Text: drawn clipped to its box; false where it was measured to print inside it
    double pen = 0.2;
    QColor color = Qt::black;
    QColor fill;
    QImage image;     // Picture
    bool keepAspect = true;
    chart::Data chart;        // Chart: what it shows
    chart::Style chartStyle;  // Chart: fonts in points, drawn at the page's resolution
};

struct Page {
    std::vector<PlacedItem> items;
};

struct Document {
    QString name;
    QSizeF pageMm{210, 297};
    bool landscape = false;
    std::vector<Page> pages;
    // The layout's problems and the errors met while evaluating (each element once).
    QStringList errors;
};

// A text as it was placed: page from 1, top-left corner in millimetres.
struct PlacedText {
    int page = 0;
    double x = 0, y = 0;
    QString text;
};
std::vector<PlacedText> placedTexts(const Document& doc);
// The texts of one page (from 1) joined by line breaks, top to bottom, left to right.
QString pageText(const Document& doc, int page);

struct RenderOptions {
    // Dates without a format print in the system's long date form (the slips).
    bool longDates = false;
    // Only the table's current row (a slip for one student), not the whole table.
    bool currentRowOnly = false;
    // Where relative picture paths are read from (the working folder when empty).
    QString programFolder;
};

// Runs `layout` over `table` from its top, in its current order and filter (null: no rows), and
// puts the record pointer back afterwards. Fields of the current row are read through `table`,
// globals through `globals` (null: none). Never fails: a bad element prints empty and its message
// goes into Document::errors.
Document render(const Layout& layout, Table* table, const ExprEnv* globals,
                const RenderOptions& options = {});

// render() over copies of the data, for the designer's preview: `table` and every table and
// cursor of the workspace are copied (the rows their filter shows, in their order, with their
// tags and current row) and stand under their aliases while the layout runs, so a procedure the
// layout calls changes nothing in the live tables. The workspace is put back afterwards.
Document renderOnCopy(const Layout& layout, Table* table, const ExprEnv* globals,
                      const RenderOptions& options = {});

// Paints one page (index from 0) on a device whose logical resolution is pxPerMm * 25.4 dpi.
void paintPage(QPainter& painter, const Document& doc, int pageIndex, double pxPerMm);
// The page as an image at `dpi`, white background.
QImage pageImage(const Document& doc, int pageIndex, double dpi);

}  // namespace kp::report
