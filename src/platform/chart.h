#pragma once
// Bar charts drawn with our own painter: the same drawing on screen (kp::chart::View) and in
// printed layouts (the layout element `chart`, docs/layouts.md).
//
// A chart is given as a data text: lines ended by CR LF (or LF), cells separated by tabs. The
// first line holds the categories from its second cell on (its first cell is ignored); every
// further line is one series: its name in the first cell (may be empty), then one value per
// category. Values are decimal numbers with "." or ","; blanks around them are ignored and a
// cell that is not a number counts as 0.
//
//     "\t9A\t9B\r\n\t 45.50\t100.00\r\n"    two categories, one unnamed series
//
// The chart knows nothing of what it shows: categories along the bottom, one bar per series in
// each category, a value axis from 0 with grid lines, the value over each bar, a legend when a
// series has a name.
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QPainter;

namespace kp::chart {

struct Series {
    QString name;
    std::vector<double> values;  // one per category (missing ones count as 0)
    bool operator==(const Series&) const = default;
};

struct Data {
    QStringList categories;
    std::vector<Series> series;
    bool empty() const { return categories.isEmpty() || series.empty(); }
    // The largest value of every series (0 when there is none or all are below 0).
    double largest() const;
    bool operator==(const Data&) const = default;
};

// Reads a data text (above). Never fails: a text without categories gives an empty chart.
Data parse(const QString& text);
// The data text of `data`: each value `width` characters wide with `decimals` decimals, right
// aligned with leading blanks; lines ended by CR LF.
QString dataText(const Data& data, int width = 6, int decimals = 2);

struct Style {
    // The top of the value axis; 0 takes a round number at or above the largest value.
    double axisMax = 0;
    int decimals = 2;                 // of the values written over the bars
    bool valueLabels = true;          // write each bar's value over it
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontPoints = 8;
    QColor text = QColor(40, 40, 40);
    QColor grid = QColor(210, 214, 220);
    // Bar colours, one per series (repeated when there are more series).
    std::vector<QColor> bars = {QColor(59, 111, 182), QColor(46, 139, 87), QColor(214, 120, 40),
                                QColor(150, 70, 160), QColor(190, 60, 60), QColor(60, 150, 170)};
    bool operator==(const Style&) const = default;
};

// A round top for a value axis holding `largest`: 1, 2, 2.5 or 5 times a power of ten, at least
// `largest` (10 when `largest` is not above 0).
double niceTop(double largest);
// The axis top the chart uses: the style's when set and not below the data, else niceTop.
double axisTop(const Data& data, const Style& style);

// Paints the chart into `rect` (device units). Fonts are in points and lines in fractions of a
// point, measured through the painter's device resolution, so a page at 300 dpi and a window on
// screen look alike. An empty chart paints nothing.
void paint(QPainter& painter, const QRectF& rect, const Data& data, const Style& style = {});

// The chart as a widget: shows its data until given other data.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    void setData(const Data& data);
    void setDataText(const QString& text) { setData(parse(text)); }
    const Data& data() const { return data_; }
    void setChartStyle(const Style& style);
    const Style& chartStyle() const { return style_; }
    QSize sizeHint() const override { return QSize(480, 300); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Data data_;
    Style style_;
};

}  // namespace kp::chart
