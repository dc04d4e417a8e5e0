// The result lists: the sort orders of an exam type, the list in Turkish and score order under
// its own filters, the layout each type prints with its values and fallbacks, the two workbooks
// read back with openpyxl, and the screen driven by clicks and keys.
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "core/menu.h"
#include "core/menuforms.h"
#include "core/procs.h"
#include "exams/reading/examforms.h"
#include "exams/reports/lists.h"
#include "exams/reports/lists_fixture.h"
#include "exams/reports/listsform.h"
#include "exams/reports/netsform.h"
#include "platform/expr/expr.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"

namespace {

using kc::ctx;
using kp::Value;

// One row of sample results. ygs() writes nets[0..3] to testnet1..testnet4 and scores[0..5] to
// puan10..puan60, so an array index is one less than the number in the field name.
struct Student {
    const char* name;
    const char* okul;
    const char* sinif;
    const char* no;
    double nets[4];
    double scores[6];
};
const Student kStudents[] = {
    {"ÇAĞLA DEMİR", "002", "12-B", "305", {30, 20, 10, 5}, {310, 300, 290, 280, 270, 260}},
    {"CEM ARSLAN", "001", "12-A", "101", {20, 30, 5, 10}, {330, 280, 270, 300, 290, 250}},
    {"İPEK ACAR", "001", "12-B", "207", {25, 25, 25, 25}, {290, 310, 300, 270, 310, 330}},
    {"IŞIL TAN", "002", "12-A", "110", {10, 10, 10, 10}, {250, 260, 250, 260, 250, 240}},
    {"BURAK ŞEN", "001", "12-A", "099", {35, 5, 20, 15}, {300, 290, 310, 290, 300, 310}},
    {"AHMET YILMAZ", "002", "12-B", "120", {15, 35, 15, 20}, {320, 320, 280, 310, 280, 300}},
};

// Each test first creates an exam, then has buildList copy its results into the work table sinav1,
// and checks that list, its exports or its printout.
class ListsTest : public kt::ResultReportsTest {
protected:
    // Fills the results table of a new exam with the six students and returns it. The records
    // follow the order of kStudents, so ÇAĞLA DEMİR is the first one added.
    kp::Table& ygs(int type = 3) {
        std::vector<kt::ResultRow> rows;
        for (const Student& s : kStudents) {
            // The identity and phone numbers are built from the student number, so each stays
            // unique and recognisable: 305 gives 1305 and 0532305.
            kt::ResultRow r = {{"isim", Value(QString::fromUtf8(s.name))}, {"okul", Value(s.okul)}, {"sinif", Value(s.sinif)},
                               {"ogno", Value(s.no)}, {"bolum", Value("SAY")}, {"kimlikno", Value(QString("1%1").arg(s.no))},
                               {"telefon", Value(QString("0532%1").arg(s.no))}};
            for (int t = 1; t <= 4; ++t) {
                r.emplace_back(QString("testnet%1").arg(t), Value(s.nets[t - 1]));
                // Rights are the net plus 2 beside a fixed 8 wrong answers, which agrees with the
                // net when four wrong answers cancel one right: a net of 30 gets 32 rights, and 32
                // - 8/4 = 30.
                r.emplace_back(QString("testd%1").arg(t) + "0", Value(int(s.nets[t - 1]) + 2));
                r.emplace_back(QString("testy%1").arg(t) + "0", Value(8));
            }
            for (int p = 1; p <= 6; ++p) r.emplace_back(QString("puan%1").arg(p) + "0", Value(s.scores[p - 1]));
            rows.push_back(r);
        }
        // The sort captions are put together from these context texts: "Alan SIRALI LİSTE" from
        // ifadeb, "Şube-Sınıf SIRALI LİSTE" from ifadeo and ifades. They are set here so that the
        // tests can expect fixed wording.
        ctx().ifadeo = QString::fromUtf8("Şube");
        ctx().ifadeb = "Alan";
        ctx().ifades = QString::fromUtf8("Sınıf");
        ctx().sinsinbaslik = QString::fromUtf8("YGS   12. Sınıf");
        return exam(type, QString::fromUtf8("NİSAN DENEME"), rows);
    }
    // Reads one field of sinav1 from top to end in the list's current order, without the padding
    // blanks. Numbers come back as the table formats them, such as "330.000". The walk leaves the
    // list's cursor at the end.
    static QStringList column(const char* field) {
        QStringList out;
        // Looked up on every call, so the list read is the one the latest buildList left behind.
        kp::Table& l = kp::ws()["sinav1"];
        for (l.goTop(); !l.eof(); l.skip()) out << kp::trim(l.c(field));
        return out;
    }
    // A default filter restricts nothing, so the whole class list is expected back.
    static kc::ResultsFilter all() { return {}; }
};

// The positions are fixed: five general orders at 0 to 4, the six scores at 5 to 10, the four test
// nets at 11 to 14 and the total net at 15. Other tests pick orders by these positions, so a new
// order inserted in the middle shifts them too.
TEST_F(ListsTest, SixScoresAndFourTestsGiveSixteenOrders) {
    ygs();
    const auto orders = kc::lists::sortOrders();
    ASSERT_EQ(orders.size(), 16u);
    QStringList captions;
    for (const auto& o : orders) captions << o.caption;
    EXPECT_EQ(captions.at(0), QString::fromUtf8("İSİM SIRALI LİSTE"));
    EXPECT_EQ(captions.at(2), "Alan SIRALI LİSTE");
    EXPECT_EQ(captions.at(3), QString::fromUtf8("Şube-Sınıf SIRALI LİSTE"));
    EXPECT_EQ(captions.at(5), QString::fromUtf8("YGS1 PUAN sıralı liste"));
    EXPECT_EQ(captions.at(11), QString::fromUtf8("TÜRKÇE NET sıralı liste"));
    EXPECT_EQ(captions.at(15), QString::fromUtf8("Toplam NET sıralı liste"));
    EXPECT_TRUE(orders.at(5).descending);
    EXPECT_FALSE(orders.at(3).descending);
    // Branch comes before class and class before name, so equal class names of two branches stay
    // apart.
    EXPECT_EQ(orders.at(3).fields, QStringList({"okul", "sinif", "isim"}));
}

TEST_F(ListsTest, NamesInTurkishOrderScoresHighestFirst) {
    kp::Table& t = ygs();
    const auto orders = kc::lists::sortOrders();
    // Kept for the whole test: the record numbers of this first build are used again below, after
    // the list has been rebuilt in other orders.
    auto records = kc::lists::buildList(t, all(), orders.at(0));
    ASSERT_TRUE(records.ok()) << records.message().toStdString();
    EXPECT_EQ(column("isim").join(','), QString::fromUtf8("AHMET YILMAZ,BURAK ŞEN,CEM ARSLAN,ÇAĞLA DEMİR,IŞIL TAN,İPEK ACAR"));
    // Each list row knows the results row it came from.
    ASSERT_EQ(records.value().size(), 6u);
    // Position 3 is the fourth name of the list, ÇAĞLA DEMİR, although she is the first record of
    // the results table. A list position used as a record number would reach another student.
    ASSERT_TRUE(t.go(records.value().at(3)));
    EXPECT_EQ(t.s("isim"), QString::fromUtf8("ÇAĞLA DEMİR"));
    ASSERT_TRUE(kc::lists::buildList(t, all(), orders.at(5)).ok());
    EXPECT_EQ(column("puan10").join(','), "330.000,320.000,310.000,300.000,290.000,250.000");
    ASSERT_TRUE(kc::lists::buildList(t, all(), orders.at(15)).ok());
    // topnet is the sum of the four nets, such as 30 + 20 + 10 + 5 = 65 for ÇAĞLA DEMİR. CEM
    // ARSLAN also has 65; comparing the values instead of the names keeps the test independent of
    // how a tie is ordered.
    EXPECT_EQ(column("topnet").join(','), "100.00,85.00,75.00,65.00,65.00,40.00");
    // The branch-class order stays when a class filter is chosen.
    kc::ResultsFilter f;
    f.sinif = "12-A";
    ASSERT_TRUE(kc::lists::buildList(t, f, orders.at(3)).ok());
    // BURAK and CEM are in branch 001 and IŞIL in 002. The branch still leads within the one
    // class.
    EXPECT_EQ(column("isim").join(','), QString::fromUtf8("BURAK ŞEN,CEM ARSLAN,IŞIL TAN"));
    f = {};
    ASSERT_TRUE(kc::lists::buildList(t, f, orders.at(3)).ok());
    // The groups are 001/12-A, 001/12-B, 002/12-A and 002/12-B, with names ascending inside each.
    EXPECT_EQ(column("isim").join(','), QString::fromUtf8("BURAK ŞEN,CEM ARSLAN,İPEK ACAR,IŞIL TAN,AHMET YILMAZ,ÇAĞLA DEMİR"));
    // Deleted rows and the grid's own filter never change what the list sees.
    t.setFilter([](const kp::Table& r) { return r.s("okul") == "001"; });
    // AHMET YILMAZ is in branch 002, which the filter just set hides, so go() has to reach a
    // record by its number in spite of the filter.
    ASSERT_TRUE(t.go(records.value().at(0)));
    ASSERT_TRUE(t.deleteRecord());
    ASSERT_TRUE(kc::lists::buildList(t, all(), orders.at(0)).ok());
    // Five rows are the three of branch 001 and the two left in 002: the grid's filter is ignored,
    // while the deleted record is left out. Had the filter applied, there would be three.
    EXPECT_EQ(column("isim").size(), 5);
    EXPECT_EQ(column("isim").value(0), QString::fromUtf8("BURAK ŞEN"));
}

TEST_F(ListsTest, NumberColumnChoices) {
    struct Case {
        int option;
        const char *field, *heading;
    };
    // Option 4 gives the same field and heading as option 1.
    for (const Case& k : {Case{1, "ogno", "No"}, Case{2, "kimlikno", "TCKimlik"}, Case{3, "telefon", "Telefon"},
                          Case{4, "ogno", "No"}}) {
        const auto n = kc::lists::numberColumn(k.option);
        EXPECT_EQ(n.field, k.field);
        EXPECT_EQ(n.heading, k.heading);
    }
}

// The layout depends on the exam type and the chosen option together: option 4 gives LiST_ygs4 for
// type 3 but LiST_ygs for type 19.
TEST_F(ListsTest, EachTypeHasItsLayoutAndValues) {
    struct Case {
        int type, option, sortRow;
        const char* layout;
    };
    for (const Case& k : {Case{1, 1, 1, "LiST_sbsyeni"}, Case{2, 1, 1, "LiST_sbsB2"}, Case{2, 3, 1, "LiST_sbsB"},
                          Case{3, 1, 1, "LiST_ygs"}, Case{4, 2, 1, "LiST_ygs2"}, Case{3, 4, 1, "LiST_ygs4"},
                          Case{19, 4, 1, "LiST_ygs"}, Case{5, 1, 1, "sinavdilkonu"}, Case{18, 1, 1, "sinavdilkonu"},
                          Case{6, 1, 1, "LiST_6a"}, Case{7, 1, 1, "LiST_ikinetucpuan"}, Case{27, 1, 1, "LiST_alan"},
                          Case{9, 1, 1, "LiST_KPSS_B"}, Case{10, 1, 1, "LiST_12dersygs"}, Case{10, 3, 1, "LiST_12ders"},
                          Case{11, 1, 1, "LiST_12ders"}, Case{13, 1, 1, "LiST111213"}, Case{16, 1, 1, "LiST_lys"},
                          Case{22, 1, 1, "KPSS_BAK"}, Case{23, 1, 1, "LiST_kpss_c"}, Case{24, 1, 1, "LiST_kpss_a"}}) {
        EXPECT_EQ(kc::lists::listPrint(k.type, k.option, k.sortRow).layout, k.layout) << k.type << "/" << k.option;
        // A name that listPrint returns must also be among the shipped layouts, spelled the same,
        // or there would be nothing to print with.
        EXPECT_TRUE(kc::shippedLayouts().contains(k.layout)) << k.layout;
    }
    // The sub-test list prints the pair that holds the score of the sort.
    auto values = [](const kc::lists::ListPrint& p) {
        QStringList out;
        for (const auto& [name, v] : p.values) out << name + "=" + v.toText();
        return out.join(' ');
    };
    // The sort row counts from 1, while sortOrders() counts from 0. Row 10 is position 9, the YGS5
    // score, and so gives the pair 5 and 6; row 9 is YGS4 and gives 3 and 4. Row 1 sorts by name,
    // holds no score and falls back to the first pair.
    EXPECT_EQ(values(kc::lists::listPrint(3, 2, 10)), "PUB1=YGS-5 PUD1=PUAN50 PUB2=YGS-6 PUD2=PUAN60");
    EXPECT_EQ(values(kc::lists::listPrint(4, 2, 9)), "PUB1=YGS-3 PUD1=PUAN30 PUB2=YGS-4 PUD2=PUAN40");
    EXPECT_EQ(values(kc::lists::listPrint(3, 2, 1)), "PUB1=YGS-1 PUD1=PUAN10 PUB2=YGS-2 PUD2=PUAN20");
    EXPECT_EQ(values(kc::lists::listPrint(11, 1, 1)), "degisken1=PUANI degisken3=PUAN10 degisken2=Toplam Net degisken4=topnet");
    // The zeros are field names that a layout may use although the results lack them; ListEnv
    // answers them with 0.
    EXPECT_TRUE(kc::lists::listPrint(16, 1, 1).zeros.contains("testnet3"));
    EXPECT_TRUE(kc::lists::listPrint(3, 1, 1).zeros.contains("puan60"));
}

// The row has testd11 = 7 but no testd31, so the sum is 0 + 7. A missing name must not make the
// expression fail, and a zero must not cover a column that exists. The upper-case names also show
// that lookup ignores case.
TEST_F(ListsTest, MissingSubTestColumnsPrintZeroAndRealOnesWin) {
    kp::TablePtr row = kp::Table::cursor({{"isim", 'C', 25, 0}, {"testd11", 'N', 3, 0}});
    ASSERT_TRUE(row->append({{"isim", Value("A")}, {"testd11", Value(7)}}));
    const kc::lists::ListEnv env(row.get(), kc::lists::listPrint(1, 1, 1).zeros);
    auto v = kp::evaluate("TESTD31 + TESTD11", env);
    ASSERT_TRUE(v.ok()) << v.message().toStdString();
    EXPECT_DOUBLE_EQ(v.value().toNumber(), 7);
}

TEST_F(ListsTest, NetsAndScoresWorkbookNamesItsColumnsFromTheTests) {
    kp::Table& t = ygs();
    ASSERT_TRUE(kc::lists::buildList(t, all(), kc::lists::sortOrders().at(5)).ok());
    // The name is given with .xls but the workbook is written as .xlsx, which is the file read
    // back below.
    ASSERT_TRUE(kc::lists::exportList(path("netler.xls"), kc::lists::netsExportColumns()));
    const QStringList lines = python(
        "import openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for row in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in row))\n",
        {path("netler.xlsx")});
    // A heading row and six students.
    ASSERT_EQ(lines.size(), 7);
    // Six identity columns, six scores, then rights and wrongs for each of the four tests. The
    // test prefixes are the first three letters of the test name in plain Latin letters, so TÜRKÇE
    // becomes TUR.
    EXPECT_EQ(lines.at(0), "ogno|kimlikno|isim|okul|telefon|sinif|puan_1|puan_2|puan_3|puan_4|puan_5|puan_6|"
                           "TUR_d|TUR_y|MAT_d|MAT_y|SOS_d|SOS_y|FEN_d|FEN_y");
    // Order 5 sorts by the first score, so CEM ARSLAN with 330 leads. The comparison stops at 330
    // and leaves the later columns open.
    EXPECT_TRUE(lines.at(1).startsWith(QString::fromUtf8("101|1101|CEM ARSLAN|001|0532101|12-A|330")));
    // A dot within the first three characters becomes an underscore in the column name.
    EXPECT_EQ(kc::turkceharf(QString::fromUtf8("T.C.INK.TAR").left(3)), "T_C");
}

// With three tests the export has net columns, which the four-test heading above lacks. All three
// names shorten to DER, so the second and third get a number to keep the titles distinct.
TEST_F(ListsTest, ThreeTestsExportTheirNets) {
    defineUserType(6, 3, 2, {20});
    setType(6, 12);
    kp::Table& t = exam(6, "DENEME", {{{"isim", Value("ALİ")}, {"testnet1", Value(12.5)}}});
    ASSERT_TRUE(kc::lists::buildList(t, all(), kc::lists::sortOrders().at(0)).ok());
    QStringList titles;
    for (const auto& c : kc::lists::netsExportColumns()) titles << c.title;
    EXPECT_EQ(titles.filter("_NET").join(','), "DER_NET,DER2_NET,DER3_NET");
}

// kimlikno is left unset on purpose: its column must stay in the sheet with an empty cell, seen as
// the two bars after 12.
TEST_F(ListsTest, FullWorkbookOfTypeFiveHoldsEightColumns) {
    kp::Table& t = exam(5, "TARAMA", {{{"isim", Value("ALİ VELİ")}, {"ogno", Value("12")}, {"bolum", Value("SAY")},
                                       {"testd10", Value(60)}, {"testy10", Value(20)}, {"testnet1", Value(60)},
                                       {"puan10", Value(420.5)}}});
    ASSERT_TRUE(kc::lists::buildList(t, all(), kc::lists::sortOrders().at(0)).ok());
    kp::Table& list = kp::ws()["sinav1"];
    ASSERT_TRUE(kc::lists::exportList(path("tum.xlsx"), kc::lists::fullExportColumns(list, 5)));
    const QStringList lines = python(
        "import openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(ws.max_column)\n"
        "for row in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in row))\n",
        {path("tum.xlsx")});
    // The column count, the heading row and the one student.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), "8");
    EXPECT_EQ(lines.at(1), "ogno|kimlikno|isim|bolum|testd10|testy10|testnet1|puan10");
    EXPECT_EQ(lines.at(2), QString::fromUtf8("12||ALİ VELİ|SAY|60|20|60|420.5"));
    // Another type takes every field and topnet.
    const auto cols = kc::lists::fullExportColumns(list, 3);
    // The same list is exported as if for type 3. The column count equals the list's own field
    // count, so topnet is among those fields and not an extra column.
    EXPECT_EQ(cols.size(), list.fields().size());
    EXPECT_EQ(cols.back().field.toLower(), "topnet");
}

// The steps build on each other: the score order chosen by keys still holds when the list is
// printed, filtered and opened, so moving a step changes what the later ones should see.
TEST_F(ListsTest, ScreenFiltersSortsPrintsAndOpensTheStudent) {
    ygs();
    ASSERT_TRUE(kc::formReady(kc::examforms::kResultLists));
    kc::ListsForm f;
    EXPECT_EQ(f.sortBox()->count(), 16);
    QTableView* grid = f.grid();
    ASSERT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("İSİM SIRALI LİSTE"));
    // The fifth score, chosen by keys.
    f.sortBox()->setFocus();
    // Nine steps down from position 0 reach position 9, the fifth score, where İPEK ACAR leads
    // with 310.
    for (int i = 0; i < 9; ++i) QTest::keyClick(f.sortBox(), Qt::Key_Down);
    EXPECT_EQ(f.sortBox()->currentIndex(), 9);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString().trimmed(), QString::fromUtf8("İPEK ACAR"));
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("YGS5 PUAN sıralı liste"));
    // The caption is also published as a variable, so the printed list can name the order shown on
    // the screen.
    EXPECT_EQ(kp::vars().get("hangiliste")->toText(), QString::fromUtf8("YGS5 PUAN sıralı liste"));
    // "Alt dersler doğru yanlış" prints the YGS-5 / YGS-6 pair.
    QTest::mouseClick(f.layoutChoice()->button(2), Qt::LeftButton);
    QTest::mouseClick(f.findChild<QPushButton*>("dugme1"), Qt::LeftButton);
    // The assertion has to come before back(), which is undefined on an empty container.
    ASSERT_FALSE(kp::report::testOutputs().empty());
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "LiST_ygs2");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join('\n').toStdString();
    QStringList texts;
    for (const auto& t : out.texts) texts << t.text;
    EXPECT_TRUE(texts.contains("YGS-5"));
    EXPECT_TRUE(texts.contains("YGS-6"));
    // The class filter keeps the order.
    QComboBox* cls = f.filter(2);
    cls->setFocus();
    QTest::keyClick(cls, Qt::Key_Down);
    EXPECT_EQ(cls->currentText().trimmed(), "12-A");
    // In 12-A the fifth scores are BURAK 300, CEM 290 and IŞIL 250, so BURAK comes first if the
    // order has survived the filter.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString().trimmed(), QString::fromUtf8("BURAK ŞEN"));
    // "Kimlik No" for the number column.
    QTest::mouseClick(f.numberChoice()->button(2), Qt::LeftButton);
    EXPECT_EQ(kp::vars().get("_numara")->toText(), "kimlikno");
    shot(f, "liste123");
    // Enter on the second row opens the nets of that student, not of the grid's row.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QString shown;
    // Registered before the key press, because a modal window holds up keyClick until it closes.
    // CEM ARSLAN is expected since he is second in the filtered score order.
    onModal<kc::NetsForm>([&shown](kc::NetsForm& w) { shown = w.findChild<QLabel*>("xisim")->text(); });
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("CEM ARSLAN"))) << shown.toStdString();
    // The printer choice is remembered.
    kc::setPrinterChooser([](QWidget*) { return QString("Salon Yazıcısı"); });
    QTest::mouseClick(f.findChild<QPushButton*>("dugme2"), Qt::LeftButton);
    EXPECT_EQ(ctx().akprinter, QString::fromUtf8("Salon Yazıcısı"));
    // A cancelled save dialog writes nothing.
    QTest::mouseClick(f.findChild<QPushButton*>("dugme3"), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(path("netler.xlsx")));
    dialogs_.files << path("netler.xls");
    QTest::mouseClick(f.findChild<QPushButton*>("dugme3"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(path("netler.xlsx")));
}

// Every list layout over a full YGS list renders without errors; a picture of each first page.
TEST_F(ListsTest, EveryListLayoutRenders) {
    kp::Table& t = ygs();
    ASSERT_TRUE(kc::lists::buildList(t, all(), kc::lists::sortOrders().at(0)).ok());
    // The layouts read these variables, which the list screen sets while it is in use. No screen
    // is open here, so the test supplies them.
    kp::vars().set("_numara", Value("ogno"));
    kp::vars().set("_numarabaslik", Value("No"));
    kp::vars().set("hangiliste", Value(QString::fromUtf8("İSİM SIRALI LİSTE")));
    for (const char* v : {"suzokul", "suzbolum", "suzsinif"}) kp::vars().set(v, Value(QString::fromUtf8("Tümü")));
    for (const QString& name : kc::shippedLayouts()) {
        // Skips the shipped layouts that are not lists. Two list layouts do not start with LiST
        // and are named one by one.
        if (!name.startsWith("LiST", Qt::CaseSensitive) && name != "KPSS_BAK" && name != "sinavdilkonu") continue;
        // LiST_ygs2 needs the score pair that type 3 gives with option 2, and LiST_12ders the
        // values of type 11. The other layouts run with the values and zeros of type 1.
        const int type = name == "LiST_ygs2" ? 3 : name == "LiST_12ders" ? 11 : 1;
        const kc::lists::ListPrint p = kc::lists::listPrint(type, type == 3 ? 2 : 1, 1);
        for (const auto& [n, v] : p.values) kc::setGlobal(n, v);
        kp::ws().select("sinav1");
        kp::report::ReportRun run("yazici\\" + name);
        // Without a row the environment supplies just the zeros; real columns come from sinav1,
        // which is set as the table of the run.
        const kc::lists::ListEnv env(nullptr, p.zeros);
        run.setTable("sinav1").setGlobals(&env);
        const QString pdf = path(name + ".pdf");
        // A PDF that cannot be written ends the test, while layout errors are collected so that
        // one run reports every faulty layout.
        ASSERT_TRUE(run.toPdf(pdf)) << name.toStdString();
        EXPECT_TRUE(run.errors().isEmpty()) << name.toStdString() << ": " << run.errors().join('\n').toStdString();
        // The result of pdftoppm is not checked, so the pictures are an aid for the eye and the
        // test passes without the tool.
        QProcess::execute("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", pdf, kt::keptFilePath("i32a_" + name)});
    }
}

}  // namespace
