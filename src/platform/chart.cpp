/*
 * Turns tab-separated text into categories and series and draws them as a bar chart with a given
 * QPainter. parse and dataText convert between text and Data, filling missing values with 0. paint
 * gets its scale from axisTop, which takes the style's maximum or a round one from niceTop, and
 * gridSteps divides it. The legend and the axis labels fix the plot area first, and the bars are
 * then placed inside it. View stores a Data and a Style and calls the same paint, so a widget and
 * a printed page share their geometry.
 */
#include "platform/chart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kp::chart {

double Data::largest() const {
    // Starting from 0 keeps negative values out of the result: -5 and -2 give 0, which niceTop
    // then turns into a top of 10.
    double m = 0;
    for (const Series& s : series)
        for (double v : s.values) m = std::max(m, v);
    return m;
}

namespace {

double cellNumber(QString cell) {
    cell = cell.trimmed();
    cell.replace(u',', u'.');
    bool ok = false;
    const double v = cell.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

}  // namespace

Data parse(const QString& text) {
    Data d;
    QString t = text;
    // CR LF must go first; replacing the lone CR first would turn each CR LF into two line breaks
    // and add empty series.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return d;
    const QStringList head = lines.front().split(u'\t');
    for (int i = 1; i < head.size(); ++i) d.categories << head[i].trimmed();
    if (d.categories.isEmpty()) return d;
    for (int l = 1; l < lines.size(); ++l) {
        const QStringList cells = lines[l].split(u'\t');
        Series s;
        s.name = cells.front().trimmed();
        // Column 0 is the name, so category i reads cell i + 1. Short lines are padded with 0 and
        // surplus cells dropped, which leaves exactly one value per category.
        for (int i = 0; i < d.categories.size(); ++i) s.values.push_back(i + 1 < cells.size() ? cellNumber(cells[i + 1]) : 0.0);
        d.series.push_back(std::move(s));
    }
    return d;
}

QString dataText(const Data& data, int width, int decimals) {
    static const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const QString& c : data.categories) out += u'\t' + c;
    out += crlf;
    for (const Series& s : data.series) {
        out += s.name;
        for (int i = 0; i < data.categories.size(); ++i) {
            const double v = i < int(s.values.size()) ? s.values[size_t(i)] : 0.0;
            out += u'\t' + QString::number(v, 'f', decimals).rightJustified(width, u' ');
        }
        out += crlf;
    }
    return out;
}

double niceTop(double largest) {
    // Written as !(largest > 0) so that NaN is caught as well as zero and negatives; log10 below
    // needs a positive finite number.
    if (!(largest > 0) || !std::isfinite(largest)) return 10;
    // p is the power of ten at or below largest. For 130, p is 100: 1 * 100 is too small and 2 *
    // 100 fits, so the top is 200. For 30, p is 10: 25 is too small, so the top is 50.
    const double p = std::pow(10.0, std::floor(std::log10(largest)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * p >= largest - 1e-9 * p) return f * p;
    return 10 * p;
}

double axisTop(const Data& data, const Style& style) {
    const double big = data.largest();
    // A fixed maximum below the data is ignored, since yOf would otherwise cut the tall bars off
    // at the same height.
    if (style.axisMax > 0 && style.axisMax >= big) return style.axisMax;
    return niceTop(big);
}

namespace {

// The step between grid lines: a fifth (or a quarter for 2.5 and 5 tops) of the top.
int gridSteps(double top) {
    const double p = std::pow(10.0, std::floor(std::log10(top)));
    // f is the leading factor of the top. 200 gives f = 2 and four steps of 50; 250 and 100 give
    // five steps of 50 and 20.
    const double f = top / p;
    if (std::abs(f - 2.5) < 1e-9 || std::abs(f - 5) < 1e-9) return 5;
    if (std::abs(f - 2) < 1e-9) return 4;
    return 5;
}

// Axis and bar labels: the decimal comma, as every number on a page.
QString number(double v, int decimals) { return QString::number(v, 'f', std::max(0, decimals)).replace(u'.', u','); }

}  // namespace

void paint(QPainter& p, const QRectF& rect, const Data& data, const Style& style) {
    // Besides skipping tiny areas, this ensures at least one category and one series, which the
    // slot and bar width divisions below rely on.
    if (data.empty() || rect.width() < 4 || rect.height() < 4) return;
    const QPaintDevice* dev = p.device();
    const double dpi = dev ? std::max(1, dev->logicalDpiY()) : 96.0;
    const double pt = dpi / 72.0;  // device units per point

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setClipRect(rect);
    QFont font(style.fontFamily);
    font.setPointSizeF(style.fontPoints);
    p.setFont(font);
    // Measured for the target device, so that text widths and heights come out in the same units
    // as rect.
    const QFontMetricsF fm(font, const_cast<QPaintDevice*>(dev));
    const double lineH = fm.height();

    const double top = axisTop(data, style);
    const int steps = gridSteps(top);
    // Whole steps need no decimals: 250 / 5 = 50. A top of 1 has steps of 0.2 and gets one
    // decimal.
    const int axisDecimals = std::abs(top / steps - std::round(top / steps)) < 1e-9 ? 0 : 1;

    // The legend, when a series has a name.
    bool named = false;
    for (const Series& s : data.series) named = named || !s.name.isEmpty();
    double legendH = named ? lineH * 1.4 : 0;

    // The widest axis label sets the left margin, so this must be known before the plot area is
    // laid out.
    double axisW = 0;
    for (int i = 0; i <= steps; ++i) axisW = std::max(axisW, fm.horizontalAdvance(number(top * i / steps, axisDecimals)));
    const QRectF plot(rect.left() + axisW + 4 * pt, rect.top() + legendH + lineH * (style.valueLabels ? 1.2 : 0.6),
                      rect.width() - axisW - 8 * pt, rect.height() - legendH - lineH * (style.valueLabels ? 1.2 : 0.6) - lineH * 1.5);
    if (plot.width() < 4 || plot.height() < 4) {
        p.restore();
        return;
    }
    // Values are clamped to the axis: a negative one gives a bar of no height on the base line,
    // though its label still shows the real number.
    auto yOf = [&](double v) { return plot.bottom() - plot.height() * std::clamp(v, 0.0, top) / top; };

    // Grid lines and the value axis.
    QPen gridPen(style.grid);
    gridPen.setWidthF(0.5 * pt);
    QPen textPen(style.text);
    for (int i = 0; i <= steps; ++i) {
        const double v = top * i / steps;
        const double y = yOf(v);
        p.setPen(gridPen);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(textPen);
        p.drawText(QRectF(rect.left(), y - lineH / 2, axisW, lineH), Qt::AlignRight | Qt::AlignVCenter, number(v, axisDecimals));
    }
    QPen axisPen(style.text);
    axisPen.setWidthF(0.8 * pt);
    p.setPen(axisPen);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());

    // Bars: each category a slot, the series side by side in 70 % of it.
    const int nc = int(data.categories.size());
    const int ns = int(data.series.size());
    const double slot = plot.width() / nc;
    const double barW = slot * 0.7 / ns;
    const std::vector<QColor>& colours = style.bars.empty() ? Style().bars : style.bars;
    for (int c = 0; c < nc; ++c) {
        // 15 % of the slot stays free on either side. With a slot of 100 and two series, the bars
        // are 35 wide, start at 15 and 50, and end at 85.
        const double x0 = plot.left() + slot * c + slot * 0.15;
        for (int s = 0; s < ns; ++s) {
            const Series& se = data.series[size_t(s)];
            const double v = c < int(se.values.size()) ? se.values[size_t(c)] : 0.0;
            const double y = yOf(v);
            const QRectF bar(x0 + barW * s, y, barW, plot.bottom() - y);
            p.setPen(Qt::NoPen);
            // The index wraps around the palette: with six colours, the seventh series takes the
            // first one again.
            p.setBrush(colours[size_t(s) % colours.size()]);
            p.drawRect(bar);
            if (style.valueLabels) {
                p.setPen(textPen);
                const QString label = number(v, style.decimals);
                // The label may reach 15 % of the slot past the bar on both sides, as narrow bars
                // are often slimmer than their numbers.
                QRectF where(bar.left() - slot * 0.15, y - lineH * 1.1, bar.width() + slot * 0.3, lineH);
                p.drawText(where, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, label);
            }
        }
        p.setPen(textPen);
        const QRectF cat(plot.left() + slot * c, plot.bottom() + 2 * pt, slot, lineH * 1.3);
        p.drawText(cat, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   fm.elidedText(data.categories[c], Qt::ElideRight, slot - 2 * pt));
    }
    p.setBrush(Qt::NoBrush);

    if (named) {
        double x = plot.left();
        const double box = lineH * 0.7;
        for (int s = 0; s < ns; ++s) {
            // One named series is enough to show the legend, so an unnamed one beside it gets a
            // dash next to its colour box.
            const QString name = data.series[size_t(s)].name.isEmpty() ? QStringLiteral("-") : data.series[size_t(s)].name;
            p.setPen(Qt::NoPen);
            p.setBrush(colours[size_t(s) % colours.size()]);
            p.drawRect(QRectF(x, rect.top() + (lineH - box) / 2, box, box));
            p.setBrush(Qt::NoBrush);
            p.setPen(textPen);
            const double w = fm.horizontalAdvance(name);
            p.drawText(QRectF(x + box + 2 * pt, rect.top(), w + 2, lineH), Qt::AlignLeft | Qt::AlignVCenter, name);
            x += box + w + 10 * pt;
        }
    }
    p.restore();
}

View::View(QWidget* parent) : QWidget(parent) {
    // Tells Qt not to clear the background first, so paintEvent has to fill the whole widget
    // itself before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void View::setData(const Data& data) {
    data_ = data;
    update();
}

void View::setChartStyle(const Style& style) {
    style_ = style;
    update();
}

void View::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    paint(p, QRectF(rect()).adjusted(6, 6, -6, -6), data_, style_);
}

}  // namespace kp::chart
