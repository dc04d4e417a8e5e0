// The report writer: layouts run over a cursor of the workspace, checked through the placed
// texts of the test mode and through pdftotext on the PDF written.
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QPushButton>
#include <QToolButton>
#include <map>

#include "common/fixture.h"
#include "platform/decimal.h"
#include "platform/expr/expr.h"
#include "platform/report/report.h"
#include "platform/report/windows.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kp::report;

namespace {

// Globals as the program hands them to a layout.
class Globals : public kp::ExprEnv {
public:
    // Looks a name up in its Turkish lower-case form, so the keys of vars have to be stored that
    // way. An unknown name gives nullopt, which can be told from a variable that is empty.
    std::optional<kp::Value> variable(const QString& name) const override {
        auto it = vars.find(kp::trLower(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    }
    std::map<QString, kp::Value> vars;
};

// Namespace-level counters, because the registered functions that raise them outlive each fixture
// object. SetUp starts both afresh.
int gProcCalls = 0;
std::map<QString, int> gCountedCalls;  // RAPORTESTSAYAC calls by their argument

// The layout of a grouped list, with bands from the title to the page footer. Measures are
// millimetres inside the band: A4 is 210 wide, less two margins of 15, so elements may reach to
// 180. The detail band calls RAPORTESTBUYUK, which lets a test count how often a row is evaluated.
// The test of damaged layouts cuts and stirs this same text.
const char* kListLayout = R"(# Ücret listesi, şubelere göre
[page]
size = A4
orientation = portrait
margins = 15 15 15 15
font = DejaVu Sans,10

[group sube]
on = sube

[title]
height = 12
field 0 0 180 10 font="DejaVu Sans,14,bold" align=center : baslik

[pageheader]
height = 8
text 0 0 30 6 font="DejaVu Sans,10,bold" : Numara
text 30 0 80 6 font="DejaVu Sans,10,bold" : Adı Soyadı
text 140 0 40 6 align=right font="DejaVu Sans,10,bold" : Ücret
line 0 7 180 0 width=0.3

[groupheader sube]
height = 8
field 0 1 180 6 font="DejaVu Sans,11,bold" : "Şube: " + ALLTRIM(sube)

[detail]
height = 6
field 0 0 30 6 : no
field 30 0 80 6 : RAPORTESTBUYUK(adi)
field 140 0 40 6 align=right format=#,##0.00 : ucret

[groupfooter sube]
height = 8
text 30 0 50 6 : Öğrenci sayısı:
count 80 0 20 6
sum 140 0 40 6 format=#,##0.00 : ucret

[summary]
height = 14
text 30 0 80 6 : Genel Toplam
sum 140 0 40 6 format=#,##0.00 : ucret
text 30 6 80 6 : Ortalama
avg 140 6 40 6 format=0.00 : ucret

[pagefooter]
height = 6
pageno 0 0 180 5 align=right : Sayfa {page} / {pages}
)";

// Student i belongs to branch i % 3: 1 goes to Çankaya, 2 to Kadıköy, 3 to Şişli, then again from
// the start. The alphabetical order of the names differs from the order of this list.
const QStringList kBranches = {QStringLiteral("Şişli"), QStringLiteral("Çankaya"), QStringLiteral("Kadıköy")};

// Gives each test a program folder with a yazici subfolder for layouts and turns on the test mode,
// in which previews and prints are captured in testOutputs(). It also keeps the totals that
// students() adds up, for comparison with the printed ones.
class ReportTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        // The base class comes first, since path() used below belongs to it; TearDown runs the
        // other way round.
        kt::ProgramFolderTest::SetUp();
        setTestMode(true);
        // The current printer is not part of the fixture and outlasts a single test, so a choice
        // made in one would be printed to in the next.
        setCurrentPrinter(QString());
        QDir().mkpath(path("yazici"));
        // Functions are registered for the whole process, so a static flag does this for the first
        // test and the later ones skip it. The lambdas capture nothing from the fixture and write
        // to the namespace counters.
        static bool registered = false;
        if (!registered) {
            kp::registerFunction(QStringLiteral("RAPORTESTBUYUK"),
                                 [](const std::vector<kp::Value>& a, const kp::ExprEnv&) -> kp::Result<kp::Value> {
                                     ++gProcCalls;
                                     return kp::Value(kp::trUpper(kp::trim(a.empty() ? QString() : a[0].toText())));
                                 });
            // Counts its calls; "toplam" gives true (a row that counts), anything else an empty text.
            kp::registerFunction(QStringLiteral("RAPORTESTSAYAC"),
                                 [](const std::vector<kp::Value>& a, const kp::ExprEnv&) -> kp::Result<kp::Value> {
                                     const QString what = a.empty() ? QString() : a[0].toText();
                                     ++gCountedCalls[what];
                                     return what == u"toplam" ? kp::Value(true) : kp::Value(QString());
                                 });
            registered = true;
        }
        gProcCalls = 0;
        gCountedCalls.clear();
        globals_.vars[QStringLiteral("baslik")] = kp::Value(QStringLiteral("ÖĞRENCİ ÜCRET LİSTESİ"));
    }
    void TearDown() override {
        setTestMode(false);
        kt::ProgramFolderTest::TearDown();
    }

    void writeLayout(const QString& name, const QString& text) {
        // The file must be closed before a run reads it; the destructor of f does that when the
        // helper returns.
        QFile f(path(QStringLiteral("yazici/") + name + QStringLiteral(".kly")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    // 60 students of three branches, appended mixed and put in branch order through a tag.
    kp::Table* students(int rows = 60) {
        auto t = kp::Table::cursor({{"no", 'C', 10}, {"adi", 'C', 25}, {"sube", 'C', 20},
                                    {"ucret", 'N', 10, 2}, {"kayit", 'D', 8}});
        const QStringList names = {QStringLiteral("ayşe yılmaz"), QStringLiteral("iclal öztürk"),
                                   QStringLiteral("şükrü çelik"), QStringLiteral("ığdır güneş")};
        for (int i = 1; i <= rows; ++i) {
            const QString sube = kBranches[i % 3];
            // Steps of 12.25 are exact in binary, so the decimal totals kept here carry no
            // rounding: 60 rows give 60 * 1000 + 12.25 * 1830 = 82417.50.
            const double ucret = 1000 + i * 12.25;
            EXPECT_TRUE(t->append({{"no", kp::Value(QString::number(i))},
                                   {"adi", kp::Value(names[i % 4] + QStringLiteral(" ") + QString::number(i))},
                                   {"sube", kp::Value(sube)},
                                   {"ucret", kp::Value(ucret)},
                                   {"kayit", kp::Value(QDate(2013, 9, 1).addDays(i))}}));
            // The totals are added to what is there, so they match the table as long as a test
            // calls students() once.
            totals_[sube] += kp::Decimal::fromDouble(ucret);
            counts_[sube] += 1;
            total_ += kp::Decimal::fromDouble(ucret);
        }
        // no is text, so within a branch the tag sorts "1", "10", "4", "7". Rows therefore print
        // in another order than they were appended, which the expected lists below rely on.
        EXPECT_TRUE(t->addTag({QStringLiteral("sube"), QStringLiteral("sube+no")}));
        EXPECT_TRUE(t->setOrder(QStringLiteral("sube")));
        // The workspace holds the table from here on; callers get a plain pointer that is good as
        // long as the alias sill keeps this table.
        return kp::ws().put(QStringLiteral("sill"), t);
    }

    static std::vector<PlacedText> onPage(const std::vector<PlacedText>& all, int page) {
        std::vector<PlacedText> r;
        for (const auto& t : all)
            if (t.page == page) r.push_back(t);
        return r;
    }
    // Returns the first exact match as a pointer into the list, or null. The list has to outlive
    // the pointer, which is why callers hold run.texts() in a variable before they search it.
    static const PlacedText* find(const std::vector<PlacedText>& all, const QString& text) {
        for (const auto& t : all)
            if (t.text == text) return &t;
        return nullptr;
    }
    static int indexOf(const std::vector<PlacedText>& all, const QString& text) {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].text == text) return int(i);
        return -1;
    }
    static QString grouped(kp::Decimal d) {
        return formatValue(kp::Value(d.toDouble()), QStringLiteral("#,##0.00"), false);
    }

    // Texts are measured at the 300 dpi of the PDF files.
    static const QImage& printDevice() {
        // One pixel is enough, because the image serves as a measuring device for QFontMetricsF.
        // Qt wants whole dots per metre: 300 / 0.0254 = 11811.02, rounded by way of the added 0.5
        // to 11811.
        static const QImage device = [] {
            QImage i(1, 1, QImage::Format_RGB32);
            i.setDotsPerMeterX(int(300 / 0.0254 + 0.5));
            i.setDotsPerMeterY(int(300 / 0.0254 + 0.5));
            return i;
        }();
        return device;
    }

    // Lets pdftotext read the file back, with - as the output so that the text comes through the
    // pipe. -layout keeps the columns of the page; a form feed ends each page, which the caller
    // can count.
    QString pdfText(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    Globals globals_;
    std::map<QString, kp::Decimal> totals_;
    std::map<QString, int> counts_;
    kp::Decimal total_;
};

TEST_F(ReportTest, GroupedListOverSixtyRowsPrintsHeadersTotalsAndPageNumbers) {
    writeLayout(QStringLiteral("ucretlist"), QString::fromUtf8(kListLayout));
    kp::Table* t = students();
    t->goTop();
    // Moves off the first row, so that a run which merely went back to the top would not pass the
    // check of the record pointer.
    t->skip(4);
    const int recBefore = t->recno();

    ReportRun run(QStringLiteral("yazici\\UCRETLIST"));  // name as a program gives it, any case
    run.setTable(QStringLiteral("sill")).setGlobals(&globals_);
    ASSERT_TRUE(run.preview());
    EXPECT_TRUE(dialogs_.texts(QStringLiteral("message")).isEmpty()) << dialogs_.lastText().toStdString();
    EXPECT_EQ(t->recno(), recBefore);  // the record pointer is put back
    EXPECT_EQ(gProcCalls, 60);         // the procedure runs once per printed row

    ASSERT_EQ(testOutputs().size(), 1u);
    const Output& out = testOutputs()[0];
    EXPECT_EQ(out.kind, QStringLiteral("preview"));
    ASSERT_GE(out.pages, 2);
    const auto& texts = out.texts;

    // Title once, on the first page; page header and page number on every page.
    EXPECT_EQ(onPage(texts, 1).front().text, QStringLiteral("ÖĞRENCİ ÜCRET LİSTESİ"));
    for (int p = 1; p <= out.pages; ++p) {
        const auto page = onPage(texts, p);
        const PlacedText* head = find(page, QStringLiteral("Numara"));
        ASSERT_NE(head, nullptr) << "page " << p;
        // The header starts at the top margin of 15; on page 1 the 12 mm title comes first, so it
        // starts at 27.
        EXPECT_DOUBLE_EQ(head->y, p == 1 ? 27.0 : 15.0);
        const PlacedText* no = find(page, QStringLiteral("Sayfa %1 / %2").arg(p).arg(out.pages));
        ASSERT_NE(no, nullptr) << "page " << p;
        // The footer band is set against the bottom margin and not after the last row: 297 - 15 -
        // 6 = 276.
        EXPECT_DOUBLE_EQ(no->y, 297.0 - 15.0 - 6.0);
        for (const auto& x : page) EXPECT_LE(x.y, 297.0 - 15.0) << x.text.toStdString();
    }
    EXPECT_EQ(find(texts, QStringLiteral("ÖĞRENCİ ÜCRET LİSTESİ"))->page, 1);

    // Groups in the tag's Turkish order, each header followed by its rows and closed by its totals.
    const int c = indexOf(texts, QStringLiteral("Şube: Çankaya"));
    const int k = indexOf(texts, QStringLiteral("Şube: Kadıköy"));
    const int s = indexOf(texts, QStringLiteral("Şube: Şişli"));
    ASSERT_GE(c, 0);
    ASSERT_GT(k, c);
    ASSERT_GT(s, k);
    for (const QString& b : kBranches) {
        const int at = indexOf(texts, QStringLiteral("Şube: ") + b);
        // The end of a branch's texts is the nearest later group header, or the end of the list
        // for the last branch. That last stretch also contains the summary, which does no harm as
        // it holds neither a student name nor the label of the count.
        int next = int(texts.size());
        for (const QString& o : kBranches) {
            const int j = indexOf(texts, QStringLiteral("Şube: ") + o);
            if (j > at && j < next) next = j;
        }
        int rows = 0;
        QString count, sum;
        for (int i = at + 1; i < next; ++i) {
            // The first words of the four names in capitals, as RAPORTESTBUYUK prints them. iclal
            // must become İCLAL and ığdır IĞDIR, so capitals made by other rules than the Turkish
            // ones would leave rows uncounted.
            if (texts[size_t(i)].text.startsWith(QStringLiteral("AYŞE")) ||
                texts[size_t(i)].text.startsWith(QStringLiteral("İCLAL")) ||
                texts[size_t(i)].text.startsWith(QStringLiteral("ŞÜKRÜ")) ||
                texts[size_t(i)].text.startsWith(QStringLiteral("IĞDIR")))
                ++rows;
            if (texts[size_t(i)].text == QStringLiteral("Öğrenci sayısı:")) {
                // Texts are listed in the order of the layout, so the count and the sum stand one
                // and two places after their label.
                count = texts[size_t(i) + 1].text;
                sum = texts[size_t(i) + 2].text;
            }
        }
        EXPECT_EQ(rows, counts_[b]) << b.toStdString();
        EXPECT_EQ(count, QString::number(counts_[b])) << b.toStdString();
        EXPECT_EQ(sum, grouped(totals_[b])) << b.toStdString();
    }

    // Report total and average in the summary, after the last group.
    const int gt = indexOf(texts, QStringLiteral("Genel Toplam"));
    ASSERT_GT(gt, s);
    // The summary yields label, sum, label, average, hence the offsets 1 and 3. The average is
    // 82417.50 / 60 = 1373.625 before it is formatted.
    EXPECT_EQ(texts[size_t(gt) + 1].text, grouped(total_));
    EXPECT_EQ(texts[size_t(gt) + 3].text,
              formatValue(kp::Value(total_.div(kp::Decimal::fromInt(60)).toDouble()), QStringLiteral("0.00"), false));
    EXPECT_EQ(texts[size_t(gt) + 1].text, QStringLiteral("82.417,50"));

    // The same pages through pdftotext, Turkish letters intact.
    ASSERT_FALSE(out.pdfPath.isEmpty());
    const QString pdf = pdfText(out.pdfPath);
    EXPECT_TRUE(pdf.contains(QStringLiteral("ÖĞRENCİ ÜCRET LİSTESİ"))) << pdf.left(400).toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Şube: Çankaya")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Şube: Şişli")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Adı Soyadı")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("İCLAL ÖZTÜRK")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("ŞÜKRÜ ÇELİK")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("IĞDIR GÜNEŞ")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Sayfa 1 / %1").arg(out.pages)));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Sayfa %1 / %1").arg(out.pages)));
    EXPECT_TRUE(pdf.contains(QStringLiteral("82.417,50")));
    EXPECT_EQ(pdf.count(QChar(u'\f')), out.pages);
}

TEST_F(ReportTest, RunsOverTheFilterAndThePdfOutput) {
    writeLayout(QStringLiteral("liste"), QStringLiteral("[detail]\nheight = 5\nfield 0 0 50 5 : ALLTRIM(no) + \" \" + ALLTRIM(sube)\n"
                                                         "text 50 0 20 5 when=\"VAL(no) > 4\" : *\n"
                                                         "[summary]\nheight = 5\ncount 0 0 20 5\n"));
    kp::Table* t = students(9);
    // Of nine students Kadıköy has 2, 5 and 8. The star needs a number above 4, so it follows 5
    // and 8 but not 2, and the count of the summary sees the three filtered rows.
    t->setFilter([](const kp::Table& r) { return r.s(QStringLiteral("sube")) == QStringLiteral("Kadıköy"); });
    ReportRun run(QStringLiteral("liste"));
    run.setTable(QStringLiteral("SILL"));
    const QString file = path(QStringLiteral("cikti.pdf"));
    ASSERT_TRUE(run.toPdf(file));
    QStringList printed;
    for (const auto& x : run.texts()) printed << x.text;
    EXPECT_EQ(printed, (QStringList{QStringLiteral("2 Kadıköy"), QStringLiteral("5 Kadıköy"), QStringLiteral("*"),
                                    QStringLiteral("8 Kadıköy"), QStringLiteral("*"), QStringLiteral("3")}));
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("5 Kadıköy")));
    // A folder that does not exist: a message, no crash.
    kp::Status st = run.toPdf(path(QStringLiteral("yok/klasor/cikti.pdf")));
    EXPECT_FALSE(st);
    EXPECT_TRUE(st.message().startsWith(QStringLiteral("PDF dosyası yazılamadı")));
}

TEST_F(ReportTest, CountInTheDetailBandNumbersTheRows) {
    writeLayout(QStringLiteral("sirali"), QStringLiteral("[detail]\nheight = 5\ncount 0 0 10 5\nfield 10 0 50 5 : ALLTRIM(no)\n"
                                                          "[summary]\nheight = 5\ncount 0 0 20 5\n"));
    students(3);
    ReportRun run(QStringLiteral("sirali"));
    run.setTable(QStringLiteral("SILL"));
    ASSERT_TRUE(run.toPdf(path(QStringLiteral("sirali.pdf"))));
    QStringList printed;
    for (const auto& x : run.texts()) printed << x.text;
    // Each pair is the running count and the student number. The same kind of element gives 1, 2,
    // 3 in the detail band and the final 3 in the summary, since it shows the count reached where
    // its band is printed.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"),
                                    QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
}

// Each row's band expressions run once, also on the row that starts a new page, while a count in
// the detail band includes its own row and page counts stay on the page the row is printed on.
TEST_F(ReportTest, DetailBandExpressionsRunOncePerRow) {
    // Three counts run side by side: over=page restarts on each page, the one with a condition
    // runs through the report, and the one in the page footer gives the rows of its page.
    // RAPORTESTSAYAC("alan") returns an empty text, so the field still prints just the number.
    writeLayout(QStringLiteral("sayac"), QStringLiteral(
        "[page]\nsize = A4\nmargins = 10\n"
        "[detail]\nheight = 5\n"
        "count 0 0 10 5 over=page\n"
        "field 10 0 50 5 : ALLTRIM(no) + RAPORTESTSAYAC(\"alan\")\n"
        "count 70 0 10 5 : RAPORTESTSAYAC(\"toplam\")\n"
        "[pagefooter]\nheight = 5\ncount 0 0 20 5\n"));
    students(60);
    ReportRun run(QStringLiteral("sayac"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    ASSERT_TRUE(run.errors().isEmpty()) << run.errors().join(u'\n').toStdString();
    // Row 55 is the one that finds no room and moves to page 2. Had its expressions been run again
    // after the page break, these counts would be 61.
    EXPECT_EQ(gCountedCalls[QStringLiteral("alan")], 60);
    EXPECT_EQ(gCountedCalls[QStringLiteral("toplam")], 60);

    ASSERT_EQ(run.pageCount(), 2);  // 272 mm of body: 54 rows, then 6
    const auto t = run.texts();
    int row = 0;
    for (int page = 1; page <= 2; ++page) {
        int onPage = 0;
        QString footer;
        for (const auto& x : t) {
            if (x.page != page) continue;
            // The elements are told apart by where they stand. With a margin of 10 the page count
            // is at x 10 and the report count at 80; the footer count is at x 10 too, so its
            // height is tested first: it lies at 297 - 10 - 5 = 282, the last row at 10 + 53 * 5 =
            // 275.
            if (x.y > 280) {
                footer = x.text;
            } else if (x.x == 10) {  // the page count: rows so far on this page
                EXPECT_EQ(x.text, QString::number(++onPage)) << "page " << page;
            } else if (x.x == 80) {  // the report count: rows so far
                // row holds the rows of the pages before. onPage already includes this row,
                // because its page count stands earlier in the list than its report count.
                EXPECT_EQ(x.text, QString::number(row + onPage)) << "page " << page;
            }
        }
        EXPECT_EQ(onPage, page == 1 ? 54 : 6);
        EXPECT_EQ(footer, QString::number(onPage)) << "page " << page;
        row += onPage;
    }
    EXPECT_EQ(row, 60);
}

// A growing text taller than the page body is cut to what the page holds, with a message; the
// placed text is the part drawn.
TEST_F(ReportTest, TextTallerThanThePageIsCutWithAMessage) {
    writeLayout(QStringLiteral("tasan"), QStringLiteral(
        "[page]\nsize = A4\nmargins = 10\n"
        "[detail]\nheight = 6\n"
        "field 0 0 20 6 : ALLTRIM(no)\n"
        "field 20 0 100 6 grow=yes : IIF(ALLTRIM(no) == \"1\", REPLICATE(\"uzun metin \", 3000), \"kısa\")\n"));
    students(2);
    ReportRun run(QStringLiteral("tasan"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    ASSERT_EQ(run.errors().size(), 1) << run.errors().join(u'\n').toStdString();
    EXPECT_TRUE(run.errors()[0].contains(QStringLiteral("metin sayfaya sığmadı"))) << run.errors()[0].toStdString();
    EXPECT_TRUE(run.errors()[0].contains(QStringLiteral("detay bandı, field öğesi"))) << run.errors()[0].toStdString();

    // A reference into the run. cut below points into it as well, so the run must not be rendered
    // again while it is used.
    const Document& doc = run.document();
    ASSERT_EQ(doc.pages.size(), 2u);
    const PlacedItem* cut = nullptr;
    for (const auto& it : doc.pages[0].items)
        if (it.kind == PlacedItem::Kind::Text && it.text.startsWith(QStringLiteral("uzun metin"))) cut = &it;
    ASSERT_NE(cut, nullptr);
    EXPECT_GT(cut->text.size(), 1000);
    EXPECT_LT(cut->text.size(), 33000);
    EXPECT_LE(cut->rect.bottom(), 297 - 10 + 1e-6);
    // What is placed is what fits in its frame at print resolution.
    const QImage& device = printDevice();
    QFont font(cut->font.family);
    font.setPointSizeF(cut->font.size);
    // Dots per millimetre at 300 dpi, about 11.81. The frame width is taken to dots and the height
    // left practically open, so the wrapped text shows the height it needs, which is then taken
    // back to millimetres.
    const double k = 300 / 25.4;
    const QRectF need = QFontMetricsF(font, &device)
                            .boundingRect(QRectF(0, 0, cut->rect.width() * k, 1e7), Qt::AlignTop | Qt::TextWordWrap, cut->text);
    EXPECT_LE(need.height() / k, cut->rect.height() + 1e-6);
    const auto t = run.texts();
    const PlacedText* two = find(t, QStringLiteral("2"));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->page, 2);
    EXPECT_NE(find(t, QStringLiteral("kısa")), nullptr);
}

// Columns wider than the page together share out the printable width instead.
TEST_F(ReportTest, ColumnsWiderThanThePageShareThePrintableWidth) {
    // Twenty columns of 50 mm would need 1000 mm where 190 are printable, so each gets 190 / 20 =
    // 9.5 mm and the layout carries one problem. Two columns of 95 fill the width exactly, which
    // is still accepted.
    const Layout lay = parseLayout(QStringLiteral("[page]\nsize = A4\nmargins = 10\ncolumns = 20\ncolumnwidth = 50\n"
                                                  "[detail]\nheight = 5\nfield 0 0 9 5 : ALLTRIM(no)\n"),
                                   QStringLiteral("genis"));
    ASSERT_EQ(lay.problems.size(), 1);
    EXPECT_TRUE(lay.problems[0].contains(QStringLiteral("sütunlar sayfaya sığmıyor"))) << lay.problems[0].toStdString();
    EXPECT_DOUBLE_EQ(lay.detailColumnWidth(), 190.0 / 20);
    const Layout fits = parseLayout(QStringLiteral("[page]\nsize = A4\nmargins = 10\ncolumns = 2\ncolumnwidth = 95\n"),
                                    QStringLiteral("tam"));
    EXPECT_TRUE(fits.problems.isEmpty()) << fits.problems.join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(fits.detailColumnWidth(), 95);

    const Document doc = render(lay, students(20), &globals_);
    const auto t = placedTexts(doc);
    ASSERT_EQ(t.size(), 20u);
    // The last column starts at 10 + 19 * 9.5 = 190.5, and its 9 mm field ends at 199.5, just
    // inside the right margin at 200.
    for (const auto& x : t) EXPECT_LT(x.x + 9, 200 + 1e-6) << x.text.toStdString();
}

TEST_F(ReportTest, LabelsRunAcrossColumnsThenDown) {
    // No columnwidth is given, so the writer works it out from the margins and the gap. A field
    // may run the full 190 mm in the group header, as that band is not split into columns.
    writeLayout(QStringLiteral("etiket"), QStringLiteral(R"([page]
size = A4
margins = 10 12 10 12
columns = 3
columngap = 5

[group sube]
on = sube

[groupheader sube]
height = 10
field 0 0 190 8 : sube

[detail]
height = 40
box 0 0 60 38 width=0.3
picture 2 2 20 25 : "fotograflar/" + ALLTRIM(no) + ".png"
field 24 2 34 6 : ALLTRIM(adi)
field 24 10 34 6 format=date : kayit
)"));
    QDir().mkpath(path(QStringLiteral("fotograflar")));
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    // A picture exists for student 3 alone; for the other eleven the file name built by the layout
    // leads nowhere, which must not stop the run.
    ASSERT_TRUE(photo.save(path(QStringLiteral("fotograflar/3.png"))));
    students(12);
    ReportRun run(QStringLiteral("etiket"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.preview());
    ASSERT_EQ(testOutputs().size(), 1u);
    const auto& texts = testOutputs()[0].texts;

    // Four per branch: columns of (190 - 2*5) / 3 = 60 mm, rows of 40 mm under the 10 mm header.
    const double colW = 60, top = 12;
    // Positions to expect, as margin plus column offset plus place inside the label. The third
    // label starts at 10 + 2 * 65 = 140 and its name at 164; the fourth wraps to the first column,
    // 40 mm lower.
    struct Case {
        const char* adi;
        double x, y;
    };
    // Çankaya: rows 1, 4, 7, 10 in record order (tag on sube+no: "1" < "10" < "4" < "7").
    const Case cases[] = {{"iclal öztürk 1", 10 + 24, top + 10 + 2},
                          {"şükrü çelik 10", 10 + colW + 5 + 24, top + 10 + 2},
                          {"ayşe yılmaz 4", 10 + 2 * (colW + 5) + 24, top + 10 + 2},
                          {"ığdır güneş 7", 10 + 24, top + 10 + 40 + 2}};
    for (const auto& cs : cases) {
        const PlacedText* p = find(texts, QString::fromUtf8(cs.adi));
        ASSERT_NE(p, nullptr) << cs.adi;
        EXPECT_DOUBLE_EQ(p->x, cs.x) << cs.adi;
        EXPECT_DOUBLE_EQ(p->y, cs.y) << cs.adi;
    }
    // The next group header starts at the left below the unfinished row of labels.
    const PlacedText* k = find(texts, QStringLiteral("Kadıköy"));
    ASSERT_NE(k, nullptr);
    EXPECT_DOUBLE_EQ(k->x, 10);
    // Four labels in three columns take two rows of 40 mm, the second with one label in it. The
    // next header comes below the whole row: 12 + 10 + 80 = 102.
    EXPECT_DOUBLE_EQ(k->y, top + 10 + 80);
    EXPECT_NE(find(texts, QStringLiteral("04/09/2013")), nullptr);

    // The photo printed for the one student who has one; the others leave the frame empty.
    int pictures = 0, boxes = 0;
    for (const auto& page : testOutputs()[0].document.pages)
        for (const auto& it : page.items) {
            pictures += it.kind == PlacedItem::Kind::Picture;
            boxes += it.kind == PlacedItem::Kind::Box;
        }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(boxes, 12);
}

TEST_F(ReportTest, MissingLayoutNamesTheFile) {
    students(3);
    // With or without the folder, and with a backslash, the name leads to the same file, and the
    // message writes it with a slash.
    for (const QString& name : {QStringLiteral("yazici\\bbfis"), QStringLiteral("bbfis")}) {
        dialogs_.calls.clear();
        ReportRun run(name);
        run.setTable(QStringLiteral("sill"));
        kp::Status st = run.preview();
        EXPECT_FALSE(st);
        EXPECT_EQ(st.message(), QStringLiteral("Rapor dosyası bulunamadı: yazici/bbfis.kly"));
        EXPECT_EQ(dialogs_.texts(QStringLiteral("message")),
                  QStringList{QStringLiteral("Rapor dosyası bulunamadı: yazici/bbfis.kly")});
        EXPECT_FALSE(run.print(QStringLiteral("Kiosk")));
    }
    EXPECT_TRUE(testOutputs().empty());
    // The designer offers to create it; declined, nothing is written.
    dialogs_.answers = {kp::Answer::No};
    // One answer is queued for the one question of design(). After No the file must still be
    // missing; after Yes it exists and holds a layout that can be previewed at once.
    EXPECT_FALSE(ReportRun(QStringLiteral("bbfis")).design());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("yazici/bbfis.kly"))));
    dialogs_.answers = {kp::Answer::Yes};
    EXPECT_TRUE(ReportRun(QStringLiteral("bbfis")).design());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("yazici/bbfis.kly"))));
    EXPECT_TRUE(ReportRun(QStringLiteral("bbfis")).preview());
}

// A run given no globals of its own reads the default globals (the program sets its own there, so
// no print loses the institution's name); globals of its own are read instead.
TEST_F(ReportTest, ARunWithoutGlobalsReadsTheDefaultGlobals) {
    writeLayout(QStringLiteral("baslik"), QStringLiteral("[title]\nheight = 10\nfield 0 0 100 6 : ALLTRIM(kurum)\n"));
    // setDefaultGlobals() is given an address, so program has to outlive the runs that use it. The
    // call with nullptr further down takes it back before this local object goes away, or later
    // tests would read through a dead pointer.
    Globals program, own;
    program.vars[QStringLiteral("kurum")] = kp::Value(QStringLiteral("IŞIK DERSHANESİ"));
    own.vars[QStringLiteral("kurum")] = kp::Value(QStringLiteral("BAŞKA KURUM"));
    kp::report::setDefaultGlobals(&program);
    auto textOf = [](ReportRun& run) {
        QStringList t;
        for (const auto& p : run.texts()) t << p.text;
        return t.join(u'|');
    };
    // No table is set: a layout with a title band and no detail can be rendered on globals alone.
    ReportRun plain(QStringLiteral("baslik"));
    ASSERT_TRUE(plain.render());
    EXPECT_TRUE(plain.errors().isEmpty()) << plain.errors().join(u'\n').toStdString();
    EXPECT_EQ(textOf(plain), QStringLiteral("IŞIK DERSHANESİ"));
    ReportRun withOwn(QStringLiteral("baslik"));
    withOwn.setGlobals(&own);
    ASSERT_TRUE(withOwn.render());
    EXPECT_EQ(textOf(withOwn), QStringLiteral("BAŞKA KURUM"));
    withOwn.setGlobals(nullptr);  // back to the default
    ASSERT_TRUE(withOwn.render());
    EXPECT_EQ(textOf(withOwn), QStringLiteral("IŞIK DERSHANESİ"));
    kp::report::setDefaultGlobals(nullptr);
    ReportRun none(QStringLiteral("baslik"));
    ASSERT_TRUE(none.render());
    EXPECT_FALSE(none.errors().isEmpty());  // without any: an unknown variable
}

TEST_F(ReportTest, BadExpressionGivesTheMessageAndPrintsTheElementEmpty) {
    allowReportProblems();  // the problem is what this test is about
    struct Case {
        const char* expr;
        const char* why;
    };
    const Case cases[] = {
        {"BILINMEYENFONK(adi)", "unknown function"},
        {"ALLTRIM(yokboylealan)", "unknown field"},
        {"ALLTRIM(adi", "cut off"},
        {"\"Şube: \" + ", "cut off after an operator"},
    };
    students(5);
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.why);
        dialogs_.calls.clear();
        testOutputs().clear();
        writeLayout(QStringLiteral("hatali"),
                    QStringLiteral("[detail]\nheight = 5\nfield 0 0 20 5 : ALLTRIM(no)\nfield 20 0 50 5 : %1\n"
                                   "field 70 0 50 5 : ALLTRIM(sube)\n")
                        .arg(QString::fromUtf8(cs.expr)));
        ReportRun run(QStringLiteral("hatali"));
        run.setTable(QStringLiteral("sill"));
        ASSERT_TRUE(run.preview());
        const QStringList shown = dialogs_.texts(QStringLiteral("message"));
        // Five rows meet the same bad element, yet the user sees one message and the run keeps one
        // error.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QStringLiteral("Rapor \"hatali\", satır 4, detay bandı, field öğesi")))
            << shown[0].toStdString();
        // Trimmed because the last case ends in a blank, which the message need not repeat.
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(cs.expr).trimmed())) << shown[0].toStdString();
        EXPECT_EQ(run.errors().size(), 1) << run.errors().join(u'\n').toStdString();
        ASSERT_EQ(testOutputs().size(), 1u);
        QStringList printed;
        for (const auto& x : testOutputs()[0].texts) printed << x.text;
        EXPECT_EQ(printed.size(), 10);  // number and branch of 5 rows; the bad element empty
        EXPECT_TRUE(printed.contains(QStringLiteral("Şişli")));
    }
}

// Files saved by other editors: a byte-order mark, CRLF line ends, code page 1254.
TEST_F(ReportTest, LayoutFilesInOtherEncodingsRead) {
    const QString text = QStringLiteral("[detail]\r\nheight = 5\r\ntext 0 0 40 5 : Şişli Öğrenci\r\n");
    // The same text once as UTF-8 with the byte-order mark and once as code page 1254, in which Ş
    // is a single byte. Neither the mark nor the carriage returns may reach the printed text or
    // spoil the first section name.
    const QByteArray files[] = {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), kp::toCp1254(text)};
    students(1);
    for (const QByteArray& bytes : files) {
        // Stored with capitals in name and extension but asked for as kodlu, so the search for the
        // file has to ignore case.
        QFile f(path(QStringLiteral("yazici/Kodlu.KLY")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ReportRun run(QStringLiteral("kodlu"));
        run.setTable(QStringLiteral("sill"));
        ASSERT_TRUE(run.render());
        EXPECT_TRUE(run.errors().isEmpty()) << run.errors().join(u'\n').toStdString();
        EXPECT_EQ(pageText(run.document(), 1), QStringLiteral("Şişli Öğrenci"));
    }
}

TEST_F(ReportTest, LayoutProblemsAreReportedAndTheRestStillPrints) {
    writeLayout(QStringLiteral("bozuk"), QStringLiteral(R"([page]
size = A9
colour = red
[title]
height = 10
text 0 0 50 : eksik yer
resim 0 0 10 10 : "x"
text 0 0 50 5 font="DejaVu Sans,10,kalin" : Başlık
[groupheader yok]
height = 5
[detail]
height = 5
field 0 0 50 5 : ALLTRIM(adi)
)"));
    students(2);
    ReportRun run(QStringLiteral("bozuk"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    const QString all = run.errors().join(u'\n');
    for (const char* part : {"satır 2: bilinmeyen kağıt boyu", "satır 3: [page] bölümünde bilinmeyen ayar",
                             "satır 6: öğenin yeri", "satır 7: bilinmeyen öğe türü \"resim\"",
                             "satır 8: yazı tipi okunamadı", "satır 9: \"yok\" grubunun \"on\" ifadesi yok"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(part))) << part << "\n" << all.toStdString();
    QStringList printed;
    for (const auto& x : run.texts()) printed << x.text;
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Başlık"), QStringLiteral("iclal öztürk 1"),
                                    QStringLiteral("şükrü çelik 2")}));
}

TEST_F(ReportTest, PrintsToNamedOrCurrentPrinterAndThroughTheDialog) {
    writeLayout(QStringLiteral("fis"), QStringLiteral("[page]\nsize = 80x120\nmargins = 3\n[detail]\nheight = 20\n"
                                                       "field 0 0 70 5 : ALLTRIM(adi)\nfield 0 6 70 5 : kayit\n"));
    kp::Table* t = students(3);
    // The filter leaves student 2 alone, so each slip has one row.
    t->setFilter([](const kp::Table& r) { return r.s(QStringLiteral("no")) == QStringLiteral("2"); });

    ReportRun slip(QStringLiteral("fis"));
    slip.setTable(t).setLongDates(true);
    ASSERT_TRUE(slip.print(QStringLiteral("Kiosk Termal")));
    {  // one row only: the current one, the pointer left on it
        // The filter is lifted for this block and put back at its end, because the prints after it
        // expect student 2 again. Here the third row in tag order, which is record 3, is the
        // current one.
        t->setFilter({});
        t->goTop();
        t->skip(2);
        ReportRun one(QStringLiteral("fis"));
        one.setTable(t).setCurrentRowOnly(true);
        ASSERT_TRUE(one.render());
        ASSERT_EQ(one.texts().size(), 2u);
        EXPECT_EQ(one.texts()[0].text, QStringLiteral("ığdır güneş 3"));
        EXPECT_EQ(t->recno(), 3);
        // Past the last row there is no current one: the run succeeds with nothing printed and
        // leaves the table at its end.
        t->goBottom();
        t->skip(1);
        ASSERT_TRUE(one.render());
        EXPECT_TRUE(one.texts().empty());
        EXPECT_TRUE(t->eof());
        t->setFilter([](const kp::Table& r) { return r.s(QStringLiteral("no")) == QStringLiteral("2"); });
    }
    ASSERT_TRUE(slip.print());
    // The printer dialog: cancelled changes nothing; a choice becomes the current printer.
    EXPECT_EQ(choosePrinter(), QString());
    EXPECT_EQ(currentPrinter(), QString());
    // Each queued name answers one printer dialog; an empty queue stands for a cancelled one,
    // which is why the second printWithDialog() below fails.
    testPrinterChoices() = {QStringLiteral("Ofis Lazer")};
    EXPECT_EQ(choosePrinter(), QStringLiteral("Ofis Lazer"));
    EXPECT_EQ(currentPrinter(), QStringLiteral("Ofis Lazer"));
    ASSERT_TRUE(slip.print());
    testPrinterChoices() = {QStringLiteral("Muhasebe")};
    ASSERT_TRUE(slip.printWithDialog());
    EXPECT_FALSE(slip.printWithDialog());  // cancelled

    const auto& o = testOutputs();
    // Named, unnamed, current printer, dialog: four outputs. render() and the cancelled dialog add
    // none.
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0].printer, QStringLiteral("Kiosk Termal"));
    EXPECT_EQ(o[1].printer, QString());
    EXPECT_EQ(o[2].printer, QStringLiteral("Ofis Lazer"));
    EXPECT_EQ(o[3].kind, QStringLiteral("dialog"));
    EXPECT_EQ(o[3].printer, QStringLiteral("Muhasebe"));
    EXPECT_EQ(currentPrinter(), QStringLiteral("Ofis Lazer"));  // a one-off choice
    ASSERT_EQ(o[0].texts.size(), 2u);
    EXPECT_EQ(o[0].texts[0].text, QStringLiteral("şükrü çelik 2"));
    // kayit is 1 September plus 2 days. setLongDates() turns a date without a format into the long
    // form.
    EXPECT_EQ(o[0].texts[1].text, QStringLiteral("3 Eylül 2013 Salı"));
    EXPECT_EQ(o[0].document.pageMm, QSizeF(80, 120));

    // Outside the test mode a printer that does not exist is a message, not a crash.
    kp::Status st = printDocument(o[0].document, QStringLiteral("Böyle Bir Yazıcı Yok"));
    EXPECT_FALSE(st);
    EXPECT_EQ(st.message(), QStringLiteral("Yazıcı bulunamadı: Böyle Bir Yazıcı Yok"));
}

TEST_F(ReportTest, PreviewWindowPagesAndZooms) {
    writeLayout(QStringLiteral("ucretlist"), QString::fromUtf8(kListLayout));
    students();
    ReportRun run(QStringLiteral("ucretlist"));
    run.setTable(QStringLiteral("sill")).setGlobals(&globals_);
    ASSERT_TRUE(run.render());
    PreviewWindow w(run.document());
    PageView* v = w.view();
    const int n = v->pageCount();
    ASSERT_GE(n, 2);
    // page() counts from 0 and the label from 1, so after one click page() is 1 while the second
    // page is shown.
    EXPECT_EQ(v->pageLabel(), QStringLiteral("Sayfa 1 / %1").arg(n));
    EXPECT_FALSE(v->button(QStringLiteral("prev"))->isEnabled());
    v->button(QStringLiteral("next"))->click();
    EXPECT_EQ(v->page(), 1);
    v->button(QStringLiteral("last"))->click();
    EXPECT_EQ(v->pageLabel(), QStringLiteral("Sayfa %1 / %1").arg(n));
    EXPECT_FALSE(v->button(QStringLiteral("next"))->isEnabled());
    v->button(QStringLiteral("first"))->click();
    EXPECT_EQ(v->page(), 0);
    v->setZoom(2.0);
    EXPECT_DOUBLE_EQ(v->zoom(), 2.0);
    // Saving as PDF from the preview asks for the file through the dialogs.
    dialogs_.files = {path(QStringLiteral("onizleme.pdf"))};
    w.savePdf();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("onizleme.pdf"))));
    // Printing from the preview with the dialog cancelled prints nothing and says nothing.
    dialogs_.calls.clear();
    // No printer choice is queued here, so the dialog counts as cancelled.
    w.printPages();
    EXPECT_TRUE(dialogs_.texts(QStringLiteral("message")).isEmpty());
}

TEST_F(ReportTest, DesignerEditsTheFileWithALivePreview) {
    writeLayout(QStringLiteral("tasarim"), QStringLiteral("[title]\nheight = 10\ntext 0 0 100 8 : Eski Başlık\n"
                                                           "[detail]\nheight = 5\nfield 0 0 50 5 : ALLTRIM(adi)\n"));
    kp::Table* t = students(3);
    // The window reads the layout file itself and has rendered it by the time the constructor
    // returns, as the page is checked at once.
    DesignerWindow w(path(QStringLiteral("yazici/tasarim.kly")), QStringLiteral("tasarim"), t, &globals_, {});
    EXPECT_TRUE(w.editor()->toPlainText().contains(QStringLiteral("Eski Başlık")));
    EXPECT_EQ(pageText(w.view()->document(), 1).split(u'\n').value(0), QStringLiteral("Eski Başlık"));

    QString text = w.editor()->toPlainText();
    text.replace(QStringLiteral("text 0 0 100 8 : Eski Başlık"), QStringLiteral("field 0 0 100 8 : baslik"));
    w.editor()->setPlainText(text);
    // A change of the text is rendered when a timer runs out. Firing the pending timers by hand
    // spares the test the wait; without it the page would still show the old title.
    kp::Timer::fireAll();  // the short pause after typing
    EXPECT_EQ(pageText(w.view()->document(), 1).split(u'\n').value(0), QStringLiteral("ÖĞRENCİ ÜCRET LİSTESİ"));
    EXPECT_EQ(w.problems(), QStringLiteral("Hata yok."));

    // A broken expression shows in the problems pane; the rest still previews.
    w.editor()->setPlainText(text + QStringLiteral("field 60 0 50 5 : UPPER(adi\n"));
    w.rerender();
    EXPECT_TRUE(w.problems().contains(QStringLiteral("satır 7"))) << w.problems().toStdString();
    EXPECT_TRUE(pageText(w.view()->document(), 1).contains(QStringLiteral("ığdır güneş 3")));

    ASSERT_TRUE(w.save());
    QFile f(path(QStringLiteral("yazici/tasarim.kly")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("field 0 0 100 8 : baslik")));
    f.close();
    EXPECT_FALSE(w.modified());

    // Closing with unsaved changes asks: Cancel keeps the window, Yes saves and closes.
    w.show();
    w.editor()->appendPlainText(QStringLiteral("# not"));
    dialogs_.calls.clear();
    dialogs_.answers = {kp::Answer::Cancel};
    // reject() is what closing the window runs. With Cancel the window stays and the change
    // remains unsaved, so the second call has something to ask about again.
    w.reject();
    EXPECT_EQ(dialogs_.texts(QStringLiteral("message")), QStringList{QStringLiteral("Değişiklikler kaydedilsin mi?")});
    EXPECT_TRUE(w.isVisible());
    dialogs_.answers = {kp::Answer::Yes};
    w.reject();
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).endsWith(QStringLiteral("# not")));
}

TEST_F(ReportTest, TitlePageGroupsOnNewPagesAndPageTotals) {
    // titlepage = yes gives the title a page of its own without a page header, and newpage = yes
    // starts each branch on another one. The footer totals cover their page alone.
    writeLayout(QStringLiteral("sayfali"), QStringLiteral(R"([page]
size = A5
orientation = landscape
margins = 10
titlepage = yes
[group sube]
on = sube
newpage = yes
[title]
height = 20
text 0 0 100 10 : Kapak
[pageheader]
height = 6
field 0 0 100 5 : "Başlık " + ALLTRIM(sube)
[groupheader sube]
height = 6
field 0 0 100 5 : ALLTRIM(sube)
[detail]
height = 5
field 0 0 50 5 : ALLTRIM(no)
[pagefooter]
height = 5
sum 0 0 30 5 format=0.00 : ucret
count 40 0 30 5
pageno 80 0 30 5
)"));
    students(6);
    ReportRun run(QStringLiteral("sayfali"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    EXPECT_TRUE(run.errors().isEmpty()) << run.errors().join(u'\n').toStdString();
    EXPECT_EQ(run.document().pageMm, QSizeF(210, 148));
    // The cover has no rows, so its totals are 0. Çankaya holds students 1 and 4: 1012.25 +
    // 1049.00 = 2061.25. There are four pages and not five, since the first branch does not add an
    // empty page after the cover. A pageno without a text prints the bare number.
    const QStringList pages = {
        QStringLiteral("Kapak\n0,00\n0\n1"),
        QStringLiteral("Başlık Çankaya\nÇankaya\n1\n4\n2061,25\n2\n2"),
        QStringLiteral("Başlık Kadıköy\nKadıköy\n2\n5\n2085,75\n2\n3"),
        QStringLiteral("Başlık Şişli\nŞişli\n3\n6\n2110,25\n2\n4"),
    };
    ASSERT_EQ(run.pageCount(), int(pages.size()));
    for (int p = 0; p < int(pages.size()); ++p)
        EXPECT_EQ(pageText(run.document(), p + 1), pages[p]) << "page " << p + 1;
}

TEST_F(ReportTest, GrowingTextPushesTheNextRowsDown) {
    writeLayout(QStringLiteral("uzun"), QStringLiteral(
        "[detail]\nheight = 6\nfield 0 0 20 6 : ALLTRIM(no)\n"
        "field 20 0 100 6 grow=yes : IIF(ALLTRIM(no) == \"1\", REPLICATE(\"uzun açıklama metni \", 40), \"kısa\")\n"));
    students(3);
    ReportRun run(QStringLiteral("uzun"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    ASSERT_TRUE(run.errors().isEmpty()) << run.errors().join(u'\n').toStdString();
    const auto t = run.texts();
    const PlacedText* one = find(t, QStringLiteral("1"));
    const PlacedText* two = find(t, QStringLiteral("2"));
    const PlacedText* three = find(t, QStringLiteral("3"));
    ASSERT_TRUE(one && two && three);
    EXPECT_DOUBLE_EQ(one->y, 10);
    EXPECT_GT(two->y, 10 + 6 * 3);   // 800 characters on 100 mm lines take several lines
    EXPECT_LT(two->y, 10 + 6 * 12);
    // Row 2 has a short text, so it keeps its 6 mm and the growth of row 1 is not carried on.
    EXPECT_DOUBLE_EQ(three->y, two->y + 6);
}

TEST_F(ReportTest, BadGroupExpressionIsReportedAndRowsStillPrint) {
    allowReportProblems();  // the problem is what this test is about
    writeLayout(QStringLiteral("grupsuz"), QStringLiteral("[group g]\non = YOKBOYLEFONK(sube)\n"
                                                           "[groupfooter g]\nheight = 5\ncount 0 0 20 5\n"
                                                           "[detail]\nheight = 5\nfield 0 0 20 5 : ALLTRIM(no)\n"));
    students(4);
    ReportRun run(QStringLiteral("grupsuz"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.preview());
    const QStringList shown = dialogs_.texts(QStringLiteral("message"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("\"g\" grubu \"YOKBOYLEFONK(sube)\""))) << shown[0].toStdString();
    // Without a usable value the group does not change from row to row, so the rows fall into one
    // group: 1 and 4, 2, 3 in tag order, then a single footer with 4.
    EXPECT_EQ(pageText(run.document(), 1), QStringLiteral("1\n4\n2\n3\n4"));
}

// Layout files are edited by hand: damaged copies of a real layout must never crash the writer.
TEST_F(ReportTest, DamagedLayoutsNeverCrash) {
    const QString good = QString::fromUtf8(kListLayout);
    students(8);
    // The fixed seed makes each run damage the layout in the same way, so a failing round can be
    // repeated.
    QRandomGenerator rng(20131221);
    const QString noise = QStringLiteral("[]=:\"#;,.-0123456789 \nxyzğşİ()+");
    for (int round = 0; round < 300; ++round) {
        QString text = good;
        const int edits = 1 + int(rng.bounded(8));
        for (int e = 0; e < edits; ++e) {
            // bounded() needs a range above zero. Eight edits remove at most 8 * 20 = 160
            // characters, far fewer than the layout has, so text is not used up.
            const int at = int(rng.bounded(quint32(text.size())));
            // One of three damages: cut out 1 to 20 characters, put in one character from noise,
            // or copy a piece of up to 30 characters to another place, which can double settings
            // and bands.
            switch (rng.bounded(3)) {
            case 0: text.remove(at, 1 + int(rng.bounded(20))); break;
            case 1: text.insert(at, noise[int(rng.bounded(quint32(noise.size())))]); break;
            default: text.insert(at, text.mid(int(rng.bounded(quint32(text.size()))), 1 + int(rng.bounded(30))));
            }
        }
        const Layout lay = parseLayout(text, QStringLiteral("bozuk"));
        const Document doc = render(lay, kp::ws().get(QStringLiteral("sill")), &globals_);
        // The limits say that even nonsense gives a page to show, and that eight rows cannot run
        // away into endless pages, for instance through a damaged height.
        ASSERT_GE(doc.pages.size(), 1u) << text.toStdString();
        ASSERT_LE(doc.pages.size(), 200u) << text.toStdString();
        if (round % 50 == 0) {
            EXPECT_FALSE(pageImage(doc, 0, 30).isNull());
        }
    }
}

TEST(ReportFormat, ValuesUnderFormats) {
    struct Case {
        kp::Value v;
        const char* format;
        bool blankZero;
        const char* want;
    };
    // Rounding is half away from zero and done on the decimal value: 2.675, which a double stores
    // slightly below that, gives 2,68, and -6.25 gives -6,3. A result of zero loses its sign, as
    // with -0.001. Grouping follows rounding, so 999.5 becomes 1.000. blankZero empties a zero,
    // and raw keeps the trailing blanks that a text without a format loses.
    const Case cases[] = {
        // Numbers print with the decimal comma, whatever the PC's language.
        {kp::Value(1234.5), "", false, "1234,5"},
        {kp::Value(1234.5), "0.00", false, "1234,50"},
        {kp::Value(2.675), "0.00", false, "2,68"},
        {kp::Value(-0.001), "0.00", false, "0,00"},
        {kp::Value(-6.25), "0.0", false, "-6,3"},
        {kp::Value(1234567.891), "#,##0.00", false, "1.234.567,89"},
        {kp::Value(-1234.5), "#,##0", false, "-1.235"},
        {kp::Value(999.5), "#,##0", false, "1.000"},
        {kp::Value(-0.4), "#,##0", false, "0"},
        {kp::Value(0), "#,##0.00", true, ""},
        {kp::Value(0), "#,##0.00", false, "0,00"},
        {kp::Value(QDate(2013, 12, 21)), "", false, "21/12/2013"},
        {kp::Value(QDate(2013, 12, 21)), "longdate", false, "21 Aralık 2013 Cumartesi"},
        {kp::Value(QDate(2013, 12, 21)), "date:d MMMM yyyy", false, "21 Aralık 2013"},
        {kp::Value(QDate()), "", false, ""},
        {kp::Value(QStringLiteral("  istanbul  ")), "", false, "istanbul"},
        {kp::Value(QStringLiteral("istanbul ılgaz")), "upper", false, "İSTANBUL ILGAZ"},
        {kp::Value(QStringLiteral("ab  ")), "raw", false, "ab  "},
        {kp::Value(true), "", false, "Evet"},
        {kp::Value(), "", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.v, QString::fromUtf8(c.format), c.blankZero), QString::fromUtf8(c.want))
            << c.format << " -> " << c.want;
}

}  // namespace

// A wrapped text taller than its box keeps its first lines (cut after the last whole line, top
// aligned) and says so once per run; in the PDF the first line lies inside the box.
TEST_F(ReportTest, WrappedTextTallerThanItsBoxKeepsItsFirstLines) {
    allowReportProblems();  // the problem is what this test is about
    // Rows 1 and 2 get a text far too long for 30 by 8 mm and row 3 a short one, so one message
    // has to cover two places. SONUNCU is the last word of the long text and shows whether the end
    // was cut.
    writeLayout(QStringLiteral("dar"), QStringLiteral(
        "[page]\nsize = A4\nmargins = 10\n"
        "[detail]\nheight = 10\n"
        "field 0 0 30 8 align=center wrap=yes font=\"DejaVu Sans,8\" : IIF(VAL(no) < 3, \"BİRİNCİ SATIRDA ANATOMİ VE FİZYOLOJİ \" + "
        "REPLICATE(\"İKİNCİ SATIRDA BİYOKİMYA ÜÇÜNCÜ SATIRDA HİSTOLOJİ DÖRDÜNCÜ SATIRDA PATOLOJİ \", 3) + \"SONUNCU\", \"KISA\")\n"));
    students(3);
    ReportRun run(QStringLiteral("dar"));
    run.setTable(QStringLiteral("sill"));
    const QString file = path(QStringLiteral("dar.pdf"));
    ASSERT_TRUE(run.toPdf(file));
    ASSERT_EQ(run.errors().size(), 1) << run.errors().join(u'\n').toStdString();
    EXPECT_TRUE(run.errors()[0].contains(QStringLiteral("metin kutusuna sığmadı, sonu kesildi. (bu raporda 2 yerde)")))
        << run.errors()[0].toStdString();
    EXPECT_TRUE(run.errors()[0].contains(QStringLiteral("detay bandı, field öğesi"))) << run.errors()[0].toStdString();
    const auto t = run.texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(t[0].text.startsWith(QStringLiteral("BİRİNCİ SATIRDA"))) << t[0].text.toStdString();
    EXPECT_FALSE(t[0].text.contains(QStringLiteral("SONUNCU")));
    EXPECT_EQ(t[2].text, QStringLiteral("KISA"));

    // Word boxes of the PDF (points): the first word sits inside the first row's box.
    QProcess p;
    // -bbox lists each word with its edges in points, measured from the top left of the page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const double pt = 72 / 25.4;
    bool first = false;
    QStringList words;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        words << w.captured(5);
        // Row 2 begins with the same word 10 mm lower, so just the first one found is measured.
        if (w.captured(5) == QStringLiteral("BİRİNCİ") && !first) {
            first = true;
            // The box runs from 10 to 18 mm down and from 10 to 40 mm across, that is 28.3 to 51.0
            // and 28.3 to 113.4 points, with half a point allowed.
            EXPECT_GE(w.captured(2).toDouble(), 10 * pt - 0.5) << "above the box";
            EXPECT_LE(w.captured(4).toDouble(), 18 * pt + 0.5) << "below the box";
            EXPECT_GE(w.captured(1).toDouble(), 10 * pt - 0.5);
            EXPECT_LE(w.captured(3).toDouble(), 40 * pt + 0.5);
        }
    }
    EXPECT_TRUE(first) << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("SONUNCU")));
}

// A wrapped text a little taller than its box prints whole in a smaller size, without a message;
// a line wider than its box (no wrap) likewise.
TEST_F(ReportTest, TextALittleTooLongPrintsWholeInASmallerSize) {
    writeLayout(QStringLiteral("kucuk"), QStringLiteral(
        "[page]\nsize = A4\nmargins = 10\n"
        "[detail]\nheight = 10\n"
        "field 0 0 30 8 align=center wrap=yes font=\"DejaVu Sans,8\" : \"BİRİNCİ SATIRDA ANATOMİ VE FİZYOLOJİ İKİNCİ SATIRDA BİYOKİMYA SONUNCU\"\n"
        "field 40 0 30 5 font=\"DejaVu Sans,8\" : \"ÇAĞDAŞ EĞİTİM KURSU ŞİŞLİ ŞUBESİ\"\n"));
    students(1);
    ReportRun run(QStringLiteral("kucuk"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    EXPECT_TRUE(run.errors().isEmpty()) << run.errors().join(u'\n').toStdString();
    const auto& items = run.document().pages.at(0).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].text.endsWith(QStringLiteral("SONUNCU")));
    // Smaller than the 8 points asked for, but with a floor: a text may shrink just so far before
    // it is cut instead.
    EXPECT_LT(items[0].font.size, 8);
    EXPECT_GE(items[0].font.size, 4);
    EXPECT_EQ(items[1].text, QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU ŞİŞLİ ŞUBESİ"));
    EXPECT_LT(items[1].font.size, 8);
}

// A one-line text measured to print inside its box is drawn without the clip to the box, and the
// page looks the same as with it; a text that reaches out of its box keeps the clip.
TEST_F(ReportTest, TextsInsideTheirBoxesPrintTheSameWithoutTheClip) {
    // Texts that meet the edges of their boxes in different ways: slanted or bold letters, marks
    // above capitals, trailing blanks, full blocks. Some do not fit at full size, such as the long
    // name in a box 12 mm wide.
    const char* rows[] = {
        "text 0 0 40 6 : Yanlış",
        "text 0 7 40 6 align=right : TÜRKÇE",
        "text 0 14 40 6 align=center : İSTANBUL ŞİŞLİ ĞÜÇÖ",
        "text 0 21 40 6 font=\"DejaVu Sans,10,italic\" : fıstık jöle f",
        "text 0 28 40 6 align=right font=\"DejaVu Sans,10,bold,italic\" : kalfa f",
        "text 0 35 40 6 align=right : 18,75   ",
        "text 0 42 40 2 : çok alçak bir kutu",
        "text 0 49 12 6 : ÇAĞDAŞ EĞİTİM KURSU ŞİŞLİ ŞUBESİ",
        "text 0 56 40 6 font=\"DejaVu Sans Mono,6\" : ██████████",
        "text 0 63 40 6 font=\"DejaVu Sans,10,underline\" : altı çizili",
        "text 50 0 20 5 align=right font=\"DejaVu Sans,7\" : %46,9",
        "text 50 7 6 5 font=\"DejaVu Sans,7\" : Sınıf",
        "text 50 14 30 4 font=\"DejaVu Sans,9\" : ÖĞRENCİ 0000",
    };
    QString text = QStringLiteral("[page]\nsize = A5\nmargins = 10\n[detail]\nheight = 80\n");
    for (const char* r : rows) text += QString::fromUtf8(r) + u'\n';
    const Layout lay = parseLayout(text, QStringLiteral("kirpma"));
    ASSERT_TRUE(lay.problems.isEmpty()) << lay.problems.join(u'\n').toStdString();
    const Document doc = render(lay, students(1), &globals_);
    ASSERT_EQ(doc.pages.size(), 1u);
    // A copy in which every text is clipped to its box serves as the picture to compare with.
    Document clipped = doc;
    int unclipped = 0;
    for (auto& it : clipped.pages[0].items) {
        if (it.kind != PlacedItem::Kind::Text) continue;
        unclipped += !it.clip;
        it.clip = true;
    }
    // Some texts must have gone without the clip, or the comparison below would hold between two
    // equal documents.
    EXPECT_GE(unclipped, 4);
    for (const auto& it : doc.pages[0].items) {
        // These two keep the clip: one box is lower than its letters, and the other text carries
        // an underline.
        if (it.text.startsWith(QStringLiteral("çok alçak")) || it.text.startsWith(QStringLiteral("altı"))) {
            EXPECT_TRUE(it.clip) << it.text.toStdString();
        }
    }
    for (double dpi : {300.0, 600.0, 150.0}) {
        pageImage(clipped, 0, dpi);  // the first drawing of a large glyph may differ from later ones
        EXPECT_TRUE(pageImage(doc, 0, dpi) == pageImage(clipped, 0, dpi)) << dpi;
    }
}

// A single word wider than its box shrinks until it fits; one that cannot is cut at its end, so
// its beginning is printed.
TEST_F(ReportTest, WordWiderThanItsBoxShrinksOrIsCutAtItsEnd) {
    // ABDURRAHMAN can shrink below 6 points into the 11.65 mm, while 40 letters M cannot even at
    // the smallest size, so they are cut there.
    writeLayout(QStringLiteral("hucre"), QStringLiteral(
        "[page]\nsize = A4\nmargins = 10\nfont = DejaVu Sans,6\n"
        "[detail]\nheight = 9\n"
        "field 0 0 11.65 9 align=center wrap=yes : IIF(VAL(no) = 1, \"ABDURRAHMAN\", REPLICATE(\"M\", 40))\n"));
    students(2);
    ReportRun run(QStringLiteral("hucre"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    const Document& doc = run.document();
    ASSERT_EQ(doc.pages.size(), 1u);
    std::vector<const PlacedItem*> texts;
    for (const auto& it : doc.pages[0].items)
        if (it.kind == PlacedItem::Kind::Text) texts.push_back(&it);
    ASSERT_EQ(texts.size(), 2u);
    const QImage& device = printDevice();
    // The width of a line in millimetres: its advance in dots at 300 dpi over 11.81 dots per
    // millimetre.
    auto widthMm = [&](const PlacedItem& it) {
        QFont f(it.font.family);
        f.setPointSizeF(it.font.size);
        return QFontMetricsF(f, &device).horizontalAdvance(it.text) / (300 / 25.4);
    };
    EXPECT_EQ(texts[0]->text, QStringLiteral("ABDURRAHMAN")) << texts[0]->font.size << " " << widthMm(*texts[0]);
    EXPECT_LT(texts[0]->font.size, 6);
    EXPECT_GE(texts[0]->font.size, 3.5);
    EXPECT_LE(widthMm(*texts[0]), 11.65);
    EXPECT_TRUE(texts[1]->text.startsWith(QStringLiteral("MMM")));
    EXPECT_LT(texts[1]->text.size(), 40);
    // The cut comes last: the size first goes down to 3.5 points, then letters are dropped from
    // the end.
    EXPECT_EQ(texts[1]->font.size, 3.5);
    EXPECT_LE(widthMm(*texts[1]), 11.65);
}

// Group headers, group footers, the summary and a detail row that starts a page read `_pageno`
// on the page they print on.
TEST_F(ReportTest, BandsAreEvaluatedOnThePageTheyPrintOn) {
    // Each band prints _pageno behind " s", so the text itself shows on which page it was
    // evaluated and can be held against the page it was placed on.
    writeLayout(QStringLiteral("sayfano"), QStringLiteral(
        "[page]\nsize = A4\nmargins = 10\n"
        "[group sube]\non = sube\n"
        "[groupheader sube]\nheight = 6\nfield 0 0 100 6 : \"Başlık \" + ALLTRIM(sube) + \" s\" + LTRIM(STR(_pageno))\n"
        "[detail]\nheight = 6\nfield 0 0 50 6 : ALLTRIM(no) + \" s\" + LTRIM(STR(_pageno))\n"
        "[groupfooter sube]\nheight = 8\nfield 0 0 100 6 : \"Son \" + ALLTRIM(sube) + \" s\" + LTRIM(STR(_pageno))\n"
        "[summary]\nheight = 8\nfield 0 0 100 6 : \"Özet s\" + LTRIM(STR(_pageno))\n"));
    // 277 mm of page body: a header and 44 rows (270 mm); the footer no longer fits.
    auto t = kp::Table::cursor({{"no", 'C', 10}, {"sube", 'C', 20}});
    for (int i = 1; i <= 44; ++i) ASSERT_TRUE(t->append({{"no", kp::Value(QString::number(i))}, {"sube", kp::Value("A")}}));
    for (int i = 45; i <= 90; ++i) ASSERT_TRUE(t->append({{"no", kp::Value(QString::number(i))}, {"sube", kp::Value("B")}}));
    kp::ws().put(QStringLiteral("sill"), t);
    ReportRun run(QStringLiteral("sayfano"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    const auto texts = run.texts();
    // Gives -1 for a text that is missing, so a wrong page number in the text fails the comparison
    // and does not read through a null pointer.
    auto pageOf = [&](const QString& text) {
        const PlacedText* x = find(texts, text);
        return x ? x->page : -1;
    };
    EXPECT_EQ(pageOf(QStringLiteral("Başlık A s1")), 1);
    EXPECT_EQ(pageOf(QStringLiteral("44 s1")), 1);
    EXPECT_EQ(pageOf(QStringLiteral("Son A s2")), 2);
    EXPECT_EQ(pageOf(QStringLiteral("Başlık B s2")), 2);
    // Page 2: footer 8, header 6, then rows 45.. until the page is full; the next row starts page 3.
    const int rowsOnTwo = int((277 - 14) / 6);
    // 263 / 6 leaves 43 whole rows, so 45 to 87 stand on page 2 and 88 opens page 3. Rows 88 to
    // 90, the footer and the summary all fit there.
    const QString firstOnThree = QString::number(45 + rowsOnTwo);
    EXPECT_EQ(pageOf(QString::number(44 + rowsOnTwo) + QStringLiteral(" s2")), 2);
    EXPECT_EQ(pageOf(firstOnThree + QStringLiteral(" s3")), 3);
    EXPECT_EQ(pageOf(QStringLiteral("Son B s3")), 3);
    EXPECT_EQ(pageOf(QStringLiteral("Özet s3")), 3);
    for (const auto& x : texts) EXPECT_TRUE(x.text.endsWith(QStringLiteral(" s") + QString::number(x.page))) << x.text.toStdString();
}

// toPdf writes its file once and records that file; the capture of the test mode keeps only the
// latest outputs and is emptied by setTestMode.
TEST_F(ReportTest, PdfWrittenOnceAndTheCaptureIsBounded) {
    writeLayout(QStringLiteral("tek"), QStringLiteral("[detail]\nheight = 5\nfield 0 0 50 5 : ALLTRIM(no)\n"));
    students(2);
    const QString folder = path(QStringLiteral("rapor_cikti"));
    // With a folder given, the test mode writes the PDF files of the captured previews there.
    setTestMode(true, folder);
    ReportRun run(QStringLiteral("tek"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.toPdf(path(QStringLiteral("tek.pdf"))));
    ASSERT_EQ(testOutputs().size(), 1u);
    EXPECT_EQ(testOutputs()[0].pdfPath, path(QStringLiteral("tek.pdf")));
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty()) << "no second file";

    // With the PDF before them these make kMaxTestOutputs + 11 outputs, so the oldest 11 drop out,
    // the toPdf one among them.
    for (size_t i = 0; i < kMaxTestOutputs + 10; ++i) ASSERT_TRUE(run.preview());
    EXPECT_EQ(testOutputs().size(), kMaxTestOutputs);
    EXPECT_EQ(testOutputs().back().kind, QStringLiteral("preview"));
    EXPECT_EQ(testOutputs().front().kind, QStringLiteral("preview")) << "the oldest went first";
    // Dropping a captured output does not delete its file: one PDF per preview is still in the
    // folder.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), int(kMaxTestOutputs + 10));
    setTestMode(true);
    EXPECT_TRUE(testOutputs().empty());
}

// The designer previews over copies: a procedure of the layout that appends rows to the selected
// table or moves the report's table changes nothing of the live tables.
TEST_F(ReportTest, DesignerPreviewsOnACopyOfTheData) {
    static bool registered = false;
    if (!registered) {
        // The function has side effects: it adds 16 rows to the selected table and deletes the
        // current row of diger. It reaches both through the workspace, so the preview has to put
        // copies there while it runs.
        kp::registerFunction(QStringLiteral("RAPORTESTEKLE"),
                             [](const std::vector<kp::Value>&, const kp::ExprEnv&) -> kp::Result<kp::Value> {
                                 kp::Table* t = kp::ws().selected();
                                 if (!t) return kp::Status::error(QStringLiteral("seçili tablo yok"));
                                 for (int i = 0; i < 16; ++i)
                                     if (auto st = t->append({{"no", kp::Value("EK")}}); !st) return st;
                                 if (kp::Table* other = kp::ws().get(QStringLiteral("diger"))) (void)other->deleteRecord();
                                 return kp::Value(QStringLiteral("eklendi"));
                             });
        registered = true;
    }
    writeLayout(QStringLiteral("yanetki"), QStringLiteral("[title]\nheight = 8\nfield 0 0 100 6 : RAPORTESTEKLE()\n"
                                                           "[detail]\nheight = 5\nfield 0 0 50 5 : ALLTRIM(no)\n"));
    kp::Table* t = students(3);
    auto other = kp::Table::cursor({{"no", 'C', 10}});
    ASSERT_TRUE(other->append({{"no", kp::Value("1")}}));
    kp::ws().put(QStringLiteral("diger"), other);
    kp::ws().select(QStringLiteral("sill"));
    t->go(2);

    DesignerWindow w(path(QStringLiteral("yazici/yanetki.kly")), QStringLiteral("yanetki"), t, &globals_, {});
    w.rerender();
    EXPECT_TRUE(pageText(w.view()->document(), 1).contains(QStringLiteral("eklendi")));
    EXPECT_EQ(w.problems(), QStringLiteral("Hata yok."));
    EXPECT_EQ(t->reccount(), 3) << "the live table got no rows";
    EXPECT_EQ(t->recno(), 2);
    EXPECT_FALSE(other->deleted());
    // After rendering, the alias and the selection lead to the original table again and not to the
    // copy.
    EXPECT_EQ(kp::ws().get(QStringLiteral("sill")), t);
    EXPECT_EQ(kp::ws().selected(), t);
    // The preview runs over the copy, which took the procedure's rows (the last one current).
    const QStringList rows = pageText(w.view()->document(), 1).split(u'\n');
    // The appended rows have an empty sube and sort ahead of the students. The pointer stands on
    // the last of the 16, and printing goes on from there, so one EK appears before 1, 2 and 3.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("eklendi"), QStringLiteral("EK"), QStringLiteral("1"),
                                 QStringLiteral("2"), QStringLiteral("3")}))
        << rows.join(u',').toStdString();

    // The designer of the test mode renders the same way.
    ReportRun run(QStringLiteral("yanetki"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.design());
    EXPECT_EQ(t->reccount(), 3);
    EXPECT_TRUE(pageText(testOutputs().back().document, 1).contains(QStringLiteral("eklendi")));
}

// Totals beyond the range of the exact decimals go on in floating point rather than print 0.
TEST_F(ReportTest, TotalsOfHugeAmountsAreNotLost) {
    writeLayout(QStringLiteral("buyuk"), QStringLiteral("[detail]\nheight = 5\nfield 0 0 50 5 : tutar\n"
                                                         "[summary]\nheight = 10\nsum 0 0 80 5 : tutar\navg 0 5 80 5 : tutar\n"));
    auto t = kp::Table::cursor({{"tutar", 'N', 20, 2}});
    // The sum is 6e14 + 6e14 + 4. A double holds whole numbers exactly up to 2^53, about 9e15, so
    // not even the last digit is lost; the average is that sum over 4.
    for (double v : {6e14, 6e14, 1.5, 2.5}) ASSERT_TRUE(t->append({{"tutar", kp::Value(v)}}));
    kp::ws().put(QStringLiteral("sill"), t);
    ReportRun run(QStringLiteral("buyuk"));
    run.setTable(QStringLiteral("sill"));
    ASSERT_TRUE(run.render());
    const auto texts = run.texts();
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[4].text, QStringLiteral("1200000000000004"));
    EXPECT_EQ(texts[5].text, QStringLiteral("300000000000001"));
    // Ordinary amounts stay exact.
    auto small = kp::Table::cursor({{"tutar", 'N', 10, 2}});
    for (double v : {0.1, 0.2, 19.99}) ASSERT_TRUE(small->append({{"tutar", kp::Value(v)}}));
    // The run knows its table by alias and looks it up anew at each render, so the new table under
    // sill is the one printed.
    kp::ws().put(QStringLiteral("sill"), small);
    ASSERT_TRUE(run.render());
    EXPECT_EQ(run.texts()[3].text, QStringLiteral("20,29"));
}

TEST_F(ReportTest, ChartElementDrawsTheDataTextOfEachRow) {
    allowReportProblems();  // the problem is what this test is about
    writeLayout(QStringLiteral("grafikler"),
                QStringLiteral("[detail]\nheight = 80\nfield 0 0 100 6 font=\"DejaVu Sans,11,bold\" : ALLTRIM(adi)\n"
                               "chart 0 8 180 68 max=100 fill=#2e8b57 font=\"DejaVu Sans,8\" : veri\n"
                               "chart 0 8 10 10 : VERİYOK(\n"));
    auto t = kp::Table::cursor({{"adi", 'C', 40}, {"veri", 'M', 10}});
    // Cells are parted by tabs and rows by line breaks. The first row gives the categories, behind
    // an empty corner cell; the next is a series with an empty name, whose numbers have a decimal
    // point and may have blanks before them.
    ASSERT_TRUE(t->append({{"adi", kp::Value(QStringLiteral("Sayılar"))},
                           {"veri", kp::Value(QStringLiteral("\t9A\t9B\r\n\t 45.50\t100.00\r\n"))}}));
    ASSERT_TRUE(t->append({{"adi", kp::Value(QStringLiteral("Boş"))}, {"veri", kp::Value(QString())}}));
    kp::ws().put(QStringLiteral("grafikdosya"), t);
    ReportRun run(QStringLiteral("grafikler"));
    run.setTable(QStringLiteral("grafikdosya"));
    const QString file = path(QStringLiteral("grafik.pdf"));
    ASSERT_TRUE(run.toPdf(file));
    // The third element ends in an open bracket, so it becomes a layout problem and places
    // nothing; that is why two charts are expected for two rows and not four.
    ASSERT_EQ(run.layout().problems.size(), 1) << run.layout().problems.join("\n").toStdString();
    EXPECT_TRUE(run.layout().problems.front().contains(QStringLiteral("chart")));
    std::vector<const PlacedItem*> charts;
    for (const auto& it : run.document().pages.front().items)
        if (it.kind == PlacedItem::Kind::Chart) charts.push_back(&it);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0]->chart.categories, (QStringList{"9A", "9B"}));
    EXPECT_EQ(charts[0]->chart.series.front().values, (std::vector<double>{45.5, 100}));
    EXPECT_EQ(charts[0]->chartStyle.axisMax, 100);
    EXPECT_EQ(charts[0]->chartStyle.bars.front(), QColor("#2e8b57"));
    // A row without data still gets its chart item, an empty one, and keeps its 80 mm of height.
    EXPECT_TRUE(charts[1]->chart.empty());
    EXPECT_NEAR(charts[1]->rect.top() - charts[0]->rect.top(), 80, 0.01);
    const QString text = pdfText(file);
    for (const char* s : {"9A", "9B", "45,50", "100,00", "Sayılar"}) EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    kt::saveScreenshot(pageImage(run.document(), 0, 70), "kurum_chart_layout");
}

// Slips printed with long dates write Turkish day and month names on a PC of another language
// (the tests run as on an English one): the date of the field, of DATE() and a formatted one.
TEST_F(ReportTest, LongDatesAreTurkishWhateverThePcsLanguage) {
    // The three fields take different ways to a date text: no format, which follows the long
    // dates; format=date, which stays short in spite of them; and names made by CMONTH and CDOW
    // inside an expression.
    writeLayout(QStringLiteral("fis"), QStringLiteral("[page]\nsize = 80x120\nmargins = 3\n[detail]\nheight = 20\n"
                                                       "field 0 0 70 5 : kayit\n"
                                                       "field 0 6 70 5 format=date : kayit\n"
                                                       "field 0 12 70 5 : CMONTH(kayit) + \" \" + CDOW(kayit)\n"));
    auto t = kp::Table::cursor({{"kayit", 'D', 8}});
    ASSERT_TRUE(t->append({{"kayit", kp::Value(QDate(2026, 12, 29))}}));
    ASSERT_TRUE(t->append({{"kayit", kp::Value(QDate(2027, 1, 15))}}));
    kp::ws().put(QStringLiteral("sill"), t);
    ReportRun slip(QStringLiteral("fis"));
    slip.setTable(QStringLiteral("sill")).setLongDates(true);
    const QString file = path(QStringLiteral("fis.pdf"));
    ASSERT_TRUE(slip.toPdf(file));
    QStringList printed;
    for (const auto& x : slip.texts()) printed << x.text;
    EXPECT_EQ(printed, (QStringList{QStringLiteral("29 Aralık 2026 Salı"), QStringLiteral("29/12/2026"),
                                    QStringLiteral("Aralık Salı"), QStringLiteral("15 Ocak 2027 Cuma"),
                                    QStringLiteral("15/01/2027"), QStringLiteral("Ocak Cuma")}));
    const QString pdf = pdfText(file);
    EXPECT_TRUE(pdf.contains(QStringLiteral("29 Aralık 2026 Salı"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("December")));
}
