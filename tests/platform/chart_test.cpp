// Bar charts: the data text both ways, the axis top, and the drawing on a widget and an image.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "platform/chart.h"

namespace {

using kp::chart::Data;

TEST(ChartData, ReadsCategoriesAndSeriesFromTheTabbedText) {
    struct Case {
        const char* text;
        QStringList categories;
        std::vector<kp::chart::Series> series;
    };
    // The first line names the categories after an empty corner cell, and each later line starts
    // with its series name, which may be empty. In the last case the first line has no tab, hence
    // no categories, and the 5 below it is dropped.
    const Case cases[] = {
        {"\t9A\t9B\r\n\t 45.50\t100.00\r\n", {"9A", "9B"}, {{"", {45.5, 100}}}},
        // LF alone, decimal commas, a missing cell, a cell that is no number.
        {"\tX\tY\tZ\nNet\t1,5\tabc\nPuan\t2\t3\t4\n\n", {"X", "Y", "Z"}, {{"Net", {1.5, 0, 0}}, {"Puan", {2, 3, 4}}}},
        {"\tYalnız\r\n", {"Yalnız"}, {}},
        {"", {}, {}},
        {"başlıksız\r\n\t5\r\n", {}, {}},
    };
    for (const Case& c : cases) {
        const Data d = kp::chart::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(d.categories, c.categories) << c.text;
        // A fatal check, because the loop below indexes the parsed series by the expected count.
        ASSERT_EQ(d.series.size(), c.series.size()) << c.text;
        for (size_t i = 0; i < c.series.size(); ++i) {
            EXPECT_EQ(d.series[i].name, c.series[i].name);
            EXPECT_EQ(d.series[i].values, c.series[i].values) << c.text;
        }
    }
    // Categories without a series still count as an empty chart.
    EXPECT_TRUE(kp::chart::parse(QStringLiteral("\tYalnız\r\n")).empty());
}

TEST(ChartData, WritesEachValueSixWideWithTwoDecimals) {
    Data d;
    d.categories = {"9A", "9B"};
    d.series = {{"", {45.5, 100}}};
    EXPECT_EQ(kp::chart::dataText(d), QStringLiteral("\t9A\t9B\r\n\t 45.50\t100.00\r\n"));
    // The round trip is checked before the short series is added: parsing fills missing cells with
    // 0, so {0} would come back as {0, 0}.
    EXPECT_EQ(kp::chart::parse(kp::chart::dataText(d)), d);
    d.series.push_back({"İkinci", {0}});
    // Width 5 with one decimal pads 0 to "  0.0", and the category without a value is written as
    // zero too.
    EXPECT_EQ(kp::chart::dataText(d, 5, 1), QStringLiteral("\t9A\t9B\r\n\t 45.5\t100.0\r\nİkinci\t  0.0\t  0.0\r\n"));
}

TEST(ChartAxis, RoundTopAtOrAboveTheLargestValue) {
    // Tops are 1, 2, 2.5 or 5 times a power of ten: 45.5 gives 50 and 100.5 gives 200. A value
    // already round stays, and zero or less gives 10.
    const std::pair<double, double> cases[] = {{0, 10}, {-3, 10}, {1, 1}, {1.2, 2}, {2.2, 2.5}, {3, 5}, {7, 10},
                                               {45.5, 50}, {100, 100}, {100.5, 200}, {0.03, 0.05}};
    for (auto [largest, top] : cases) EXPECT_DOUBLE_EQ(kp::chart::niceTop(largest), top) << largest;
    Data d = kp::chart::parse(QStringLiteral("\ta\tb\r\n\t40\t60\r\n"));
    kp::chart::Style s;
    // With no top set, the largest value 60 is rounded up to 100.
    EXPECT_DOUBLE_EQ(kp::chart::axisTop(d, s), 100);
    s.axisMax = 80;
    EXPECT_DOUBLE_EQ(kp::chart::axisTop(d, s), 80);
    s.axisMax = 50;  // below the data: the data wins
    EXPECT_DOUBLE_EQ(kp::chart::axisTop(d, s), 100);
}

// How many pixels of `c` an image holds.
int pixelsOf(const QImage& img, QColor c) {
    // Only exact colour matches count, so blended edge pixels are left out.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
    return n;
}

TEST(ChartPaint, BarsGrowWithTheirValuesAndAnEmptyChartPaintsNothing) {
    kp::chart::Style s;
    s.bars = {QColor(200, 0, 0)};
    // A fixed top puts all the images on one scale; otherwise each chart would take its top from
    // its own data.
    s.axisMax = 100;
    auto barPixels = [&](const QString& text) {
        QImage img(400, 300, QImage::Format_RGB32);
        // A new QImage has undefined contents, so it is filled before painting.
        img.fill(Qt::white);
        QPainter p(&img);
        kp::chart::paint(p, QRectF(0, 0, 400, 300), kp::chart::parse(text), s);
        p.end();
        return pixelsOf(img, s.bars[0]);
    };
    const int half = barPixels(QStringLiteral("\tA\r\n\t50\r\n"));
    const int full = barPixels(QStringLiteral("\tA\r\n\t100\r\n"));
    // This also keeps the division below meaningful; the tolerance of 0.1 leaves room for rounding
    // to whole pixels.
    EXPECT_GT(half, 1000);
    EXPECT_NEAR(double(full) / half, 2.0, 0.1);
    EXPECT_EQ(barPixels(QStringLiteral("\tA\r\n\t0\r\n")), 0);
    EXPECT_EQ(barPixels(QString()), 0);
    // Values above a given top are drawn at the top, not beyond the chart.
    EXPECT_EQ(barPixels(QStringLiteral("\tA\tB\r\n\t100\t100\r\n")), 2 * barPixels(QStringLiteral("\tA\tB\r\n\t100\t0\r\n")));
}

TEST(ChartPaint, TheViewShowsTheDataItIsGiven) {
    kp::chart::View v;
    v.resize(480, 300);
    // No pixel has the default bar colour before data is set, so those counted later come from the
    // bars.
    EXPECT_EQ(pixelsOf(v.grab().toImage(), kp::chart::Style().bars[0]), 0);
    v.setDataText(QStringLiteral("\t9A\t9B\t9C\r\n\t 45.50\t100.00\t 72.25\r\n"));
    ASSERT_EQ(v.data().categories.size(), 3);
    const QImage img = v.grab().toImage();
    EXPECT_GT(pixelsOf(img, kp::chart::Style().bars[0]), 1000);
    kt::saveScreenshot(img, "kurum_chart_view");
}

}  // namespace
