// The register's printouts and exports: the cursors they build and what their layouts print.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "platform/sheet/sheet.h"
#include "print_fixture.h"
#include "students/printouts.h"
#include "students/printrun.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// The expected values below follow from four students. Branch 001 has two in class 9-A, branch 111
// has one in a class also called 9-A, and branch 002 has one in 10-B. Adding or changing a student
// shifts the counts, orders and row numbers in nearly every test of this fixture.
class Printouts : public kt::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The one student with a scholarship, dates and two document marks. The marks go by
        // position: "1010000000" sets the first and the third, which the document report turns
        // into evr1 and evr3.
        addStudent("ALİ YILMAZ", {{"no", Value("12")}, {"okul", Value("001")}, {"sinif", Value("9-A")},
                                  {"seviye", Value(9)}, {"cins", Value("ERKEK")}, {"kayittur", Value("YENİ KAYIT")},
                                  {"babaadi", Value("HASAN")}, {"dogyer", Value("ANKARA")},
                                  {"dogtar", Value(QDate(2000, 3, 4))}, {"kayittar", Value(QDate(2016, 9, 14))},
                                  {"ulke", Value("TC")}, {"bursoran", Value(50)}, {"evrak", Value("1010000000")}});
        // Her number 9 against his 12 tests the number order: compared as plain text, "12" would
        // come before "9".
        addStudent("AYŞE KAYA", {{"no", Value("9")}, {"okul", Value("001")}, {"sinif", Value("9-A")},
                                 {"seviye", Value(9)}, {"cins", Value("KIZ")}, {"kayittur", Value("KAYIT YENİLEME")},
                                 {"ulke", Value("TC")}, {"evrak", Value("0100000000")}});
        // Level 0 and no registration type: he supplies the ".." level row, the count in `bos`,
        // and the branch that the class chart drops.
        addStudent("CAN DEMİR", {{"no", Value("30")}, {"okul", Value("111")}, {"sinif", Value("9-A")},
                                 {"seviye", Value(0)}, {"cins", Value("ERKEK")}, {"ulke", Value("KKTC")}});
        // She has no nationality, so the nationality counts get their blank value from her.
        addStudent("EDA ŞAHİN", {{"no", Value("5")}, {"okul", Value("002")}, {"sinif", Value("10-B")},
                                 {"seviye", Value(10)}, {"cins", Value("KIZ")}});
        table().goTop();
    }
    // Both members get the same predicate, so a builder gives the same rows whichever of the two
    // it reads.
    ListFilters classOnly(const QString& prefix) { return {classFilter(prefix), classFilter(prefix)}; }
};

TEST_F(Printouts, CountsCoverHiddenStudentsClassesThenLevelsThenBranches) {
    // The filter goes on the table to prove that the counts look past it: one student is listed,
    // yet four are counted below.
    chooseClass("10-B", "", 10);  // the list shows one student only
    table().setFilter(registerFilter().combined());
    ASSERT_TRUE(buildCounts(table(), CountBy::Sex).ok());
    kp::Table& s = kp::ws()["sayilar"];
    QStringList rows;
    for (s.goTop(); !s.eof(); s.skip())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(s.s("sira"), s.s("OKUL"), s.s("kod"))
                    .arg(s.n("ERKEK"))
                    .arg(s.n("KIZ"))
                    .arg(s.n("bos"))
                    .arg(s.n("toplam"));
    // Each student is counted once per section: by class (1), by level (3) and by branch (4), so
    // the totals of each section add up to 4. In 001 the class, level and branch rows all hold the
    // same two students, one ERKEK and one KIZ. Inside a section the rows go by branch.
    EXPECT_EQ(rows, (QStringList{"1|001|9-A|1|1|0|2", "1|002|10-B|0|1|0|1", "1|111|9-A|1|0|0|1",
                                 "3|001| 9. sınıflar|1|1|0|2", "3|002|10. sınıflar|0|1|0|1", "3|111|..|1|0|0|1",
                                 "4|001|001|1|1|0|2", "4|002|002|0|1|0|1", "4|111|111|1|0|0|1"}));
    // Levels 0 and 13 have no text of their own and give the dots. Level 9 is padded to two places
    // so that it lines up with level 10.
    EXPECT_EQ(levelText(0), "..");
    EXPECT_EQ(levelText(13), "..");
    EXPECT_EQ(levelText(9), QStringLiteral(" 9. sınıflar"));
    // The register's filter is back on its table.
    EXPECT_EQ(shown(), (QStringList{"EDA ŞAHİN"}));

    ctx().degisken1 = Value("ERKEK");
    ctx().degisken2 = Value("KIZ");
    // The layout prints the cursor that buildCounts left under this alias, so the build has to
    // come first.
    ASSERT_TRUE(previewLayout("yazici\\ogrencisayi", "sayilar").ok());
    const QStringList texts = printedTexts();
    // Either form passes, as the test does not fix whether the layout trims the leading blank of
    // the level text.
    EXPECT_TRUE(texts.contains(QStringLiteral(" 9. sınıflar")) || texts.contains(QStringLiteral("9. sınıflar")));
    EXPECT_TRUE(texts.contains(".."));
    EXPECT_TRUE(texts.contains(QStringLiteral("Okul / Şube")));
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();

    // By registration type an empty type goes to `bos`.
    ASSERT_TRUE(buildCounts(table(), CountBy::RegistrationType).ok());
    kp::Table& r = kp::ws()["sayilar"];  // a new cursor
    r.goTop();
    // The first row is class 9-A of branch 001, with two different registration types. The sum of
    // the three columns has to be 2, whichever column each type falls into.
    EXPECT_EQ(r.n("ERKEK") + r.n("KIZ") + r.n("bos"), 2);
    // Code 111 stands on the branch row alone: the class row of that branch has the code 9-A and
    // its level row has "..". The one student there has no registration type.
    for (r.goTop(); !r.eof(); r.skip()) {
        if (r.s("kod") == "111") {
            EXPECT_EQ(r.n("bos"), 1);
        }
    }
}

TEST_F(Printouts, NationalityCountsFollowTheirFieldsInOrder) {
    ASSERT_TRUE(buildNationalityCounts(table()).ok());
    kp::Table& s = kp::ws()["sayilar"];
    QStringList rows;
    for (s.goTop(); !s.eof(); s.skip()) rows << s.s("kriter") + "|" + s.s("kod") + "|" + QString::number(s.n("toplam"));
    // The blank nationality sorts ahead of the named ones, so the very first row is the student
    // without one.
    EXPECT_EQ(rows.first(), "UYRUK||1");
    EXPECT_TRUE(rows.contains("UYRUK|KKTC|1"));
    EXPECT_TRUE(rows.contains("UYRUK|TC|2"));
    // The rate is right-aligned to ten places after the percent sign, so rows sorted as text also
    // stand in the order of their numbers.
    EXPECT_TRUE(rows.contains("BURS ORANI|%        50|1"));
    EXPECT_EQ(rows.last(), "BURS ORANI|%        50|1");
}

TEST_F(Printouts, ClassListsByNumberAndTheChartWithoutBranch111) {
    ASSERT_TRUE(buildNameList(table(), classOnly("9-A")).ok());
    EXPECT_EQ(column("sill", "adisoyadi"), (QStringList{"AYŞE KAYA", "ALİ YILMAZ", "CAN DEMİR"}));  // 9, 12, 30
    // With `true` the chart goes by name, so ALİ comes before AYŞE. With `false`, as in the next
    // test, it goes by number and she comes first. CAN DEMİR passes the class filter but is
    // dropped for his branch 111.
    ASSERT_TRUE(buildClassChart(table(), classOnly("9-A"), true).ok());
    EXPECT_EQ(column("sill", "ADISOYADI"), (QStringList{"ALİ YILMAZ", "AYŞE KAYA"}));
    // The name list and the chart share the alias `sill`, so this prints whichever was built last,
    // here the chart.
    ASSERT_TRUE(previewLayout("yazici\\sinifnot", "sill").ok());
    EXPECT_TRUE(printedTexts().contains("AYŞE KAYA"));
    EXPECT_FALSE(printedTexts().contains("CAN DEMİR"));
}

// The blank row a new register starts with (kept here in branch 001, class 9-A, as a first start
// leaves it when a class is chosen) is nobody: no list, count or export shows it.
TEST_F(Printouts, TheBlankSeedRowIsInNoListOrCount) {
    // With branch, class and level filled in, the row passes the class filter and fits a group of
    // the counts. Its empty name is the one thing that can keep it out.
    ASSERT_TRUE(table().append({{"okul", Value("001")}, {"sinif", Value("9-A")}, {"seviye", Value(9)}}).ok());
    ASSERT_TRUE(buildNameList(table(), classOnly("9-A")).ok());
    EXPECT_EQ(column("sill", "adisoyadi"), (QStringList{"AYŞE KAYA", "ALİ YILMAZ", "CAN DEMİR"}));
    ASSERT_TRUE(buildClassChart(table(), classOnly("9-A"), false).ok());
    EXPECT_EQ(column("sill", "ADISOYADI"), (QStringList{"AYŞE KAYA", "ALİ YILMAZ"}));
    ASSERT_TRUE(buildCounts(table(), CountBy::Sex).ok());
    kp::Table& s = kp::ws()["sayilar"];
    int total = 0, unknown = 0;
    // Adding up the branch rows (section 4) counts each student once; all three sections together
    // would give 12. A counted seed row would make the total 5 and, having no sex, would put 1
    // into `unknown`.
    for (s.goTop(); !s.eof(); s.skip())
        if (s.s("sira") == "4") total += int(s.n("toplam")), unknown += int(s.n("bos"));
    EXPECT_EQ(total, 4);
    EXPECT_EQ(unknown, 0);
    ASSERT_TRUE(buildNationalityCounts(table()).ok());
    // Here the sum is 1 without a nationality, 1 KKTC and 2 TC. The seed row has no nationality
    // either, so it would raise the blank count and give 5.
    int nations = 0;
    kp::Table& n = kp::ws()["sayilar"];
    for (n.goTop(); !n.eof(); n.skip())
        if (n.s("kriter") == "UYRUK") nations += int(n.n("toplam"));
    EXPECT_EQ(nations, 4);
}

TEST_F(Printouts, CertificatesNeedACurrentStudent) {
    kp::Table& t = table();
    // One skip past the last row leaves the table at its end with no current student, and the
    // builder has to refuse instead of making an empty certificate.
    t.goBottom();
    t.skip();
    EXPECT_FALSE(buildCertificateRow(t));
    // The certificate is made for the row the table stands on, so the search leaves the cursor on
    // the student; SetUp put him there, so the loop ends.
    for (t.goTop(); t.s("adisoyadi") != "ALİ YILMAZ"; t.skip()) {
    }
    ASSERT_TRUE(buildCertificateRow(t));
    EXPECT_EQ(column("sill", "adisoyadi"), QStringList{"ALİ YILMAZ"});
    ctx().mudur = QStringLiteral("Ayşe Müdür");
    // The date reaches the layout through these print globals, while the head's name comes from
    // the context. The preview gets a pointer, so `g` has to outlive the call.
    PrintGlobals g;
    g.set("kesinyer", Value(QDate(2017, 1, 20)));
    ASSERT_TRUE(previewLayout("yazici\\belge_ogrenim", "sill", {&g}).ok());
    // The list's contains() compares whole entries, so this has to be the complete text of one
    // printed item, label and date together.
    EXPECT_TRUE(printedTexts().contains("Tarih : 20/01/2017"));
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("Ayşe Müdür")));
}

TEST_F(Printouts, DocumentReportNamesTheDocumentsDelivered) {
    // The report looks up the names of the documents in this table, so it has to be open before
    // the build.
    ASSERT_TRUE(dosyaac("evrak", YearFolder).ok());
    ASSERT_TRUE(buildDocumentReport(table(), classOnly("9-A"), kp::ws()["evrak"]).ok());
    kp::Table& s = kp::ws()["sill"];
    s.goTop();
    // The rows go by number: AYŞE with 9, then ALİ with 12. Her marks "0100000000" fill evr2 and
    // leave evr1 empty.
    EXPECT_EQ(s.s("adisoyadi"), "AYŞE KAYA");
    EXPECT_EQ(s.s("evr2"), "Diploma");
    EXPECT_EQ(s.s("evr1"), "");
    s.skip();
    EXPECT_EQ(s.s("evr1"), "Kimlik Belgesi");
    EXPECT_EQ(s.s("evr3"), QStringLiteral("Fotoğraf"));
    ASSERT_TRUE(previewLayout("yazici\\evraklar", "sill").ok());
    // The layout joins the delivered names and passes over the empty evr2 between them, so no
    // stray comma is printed.
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("Kimlik Belgesi, Fotoğraf")));
}

TEST_F(Printouts, AttendanceReportOfTheCurrentStudentUnderTheSwitches) {
    ASSERT_TRUE(dosyaac("devam5", YearFolder).ok());
    kp::Table& d = kp::ws()["devam5"];
    // The letter of a mark gives the kind of absence, and the digit is matched against the last
    // value of the choice below. The column number becomes the lesson number in the report, and
    // da1 is the note that belongs to dv1.
    ASSERT_TRUE(d.append({{"adisoyadi", Value("ALİ YILMAZ")}, {"derstar", Value(QDate(2014, 3, 4))},
                          {"dv1", Value("D2")}, {"dv2", Value("G2")}, {"dv3", Value("H1")}, {"dv4", Value("I2")},
                          {"da1", Value("hasta")}, {"dv14", Value("H2")}})
                    .ok());
    // D1 is of a kind that is switched on but has the other digit, so this day adds no row to the
    // report.
    ASSERT_TRUE(d.append({{"adisoyadi", Value("ALİ YILMAZ")}, {"derstar", Value(QDate(2014, 3, 1))}, {"dv5", Value("D1")}}).ok());
    applyAttendanceChoice({true, true, false, true, 2});  // "Geç" off, lessons only
    EXPECT_EQ(ctx()._mazeret(1), 1);
    EXPECT_EQ(ctx()._mazeret(2), 0);
    EXPECT_EQ(ctx()._mazeret(5), 0);
    ASSERT_TRUE(buildAttendanceReport(d, "ALİ YILMAZ").ok());
    // Of the six marks, D2, I2 and H2 remain, from lessons 1, 4 and 14. G2 falls out because its
    // kind is off, H1 and D1 because of their digit.
    EXPECT_EQ(column("sill", "devtur"), (QStringList{QStringLiteral("Devamsız"), QStringLiteral("İzinli"),
                                                     QStringLiteral("Hazırlıksız")}));
    EXPECT_EQ(column("sill", "saat"), (QStringList{"1", "4", "14"}));
    EXPECT_EQ(column("sill", "aciklama").first(), "hasta");
    // The student's name is put into the context before the preview, as the cursor was built for
    // him by name.
    ctx().aktifogr = "ALİ YILMAZ";
    ASSERT_TRUE(previewLayout("yazici\\dev_ayrinti", "sill", {nullptr, true}).ok());
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("4 Mart 2014 Salı"))) << printedTexts().join("|").toStdString();
    // The choice is kept in the shared context, as the checks of `_mazeret` show, so the default
    // is put back at the end.
    applyAttendanceChoice({});
}

TEST_F(Printouts, HomeworkPrintByCheckAndRange) {
    ASSERT_TRUE(dosyaac("odev5", YearFolder).ok());
    kp::Table& o = kp::ws()["odev5"];
    // An invalid `checked` date marks homework that has not been checked yet. A failed append ends
    // the lambda alone, not the test around it.
    auto hw = [&](const QDate& d, const QDate& checked, const char* konu) {
        ASSERT_TRUE(o.append({{"ogrenci", Value("ALİ YILMAZ")}, {"odevtar", Value(d)}, {"kont_tar", Value(checked)},
                              {"konu", Value(konu)}, {"ders", Value("MATEMATİK")}})
                        .ok());
    };
    hw(QDate(2014, 1, 5), QDate(2014, 1, 9), "kontrol edilen");
    hw(QDate(2014, 2, 5), QDate(), "bekleyen");
    hw(QDate(2013, 9, 5), QDate(), "eski");
    // The two flags ask for checked and unchecked homework, in that order, and the dates limit the
    // day it was set. "eski" from 2013 lies before the range; the other two come newest first.
    ASSERT_TRUE(buildHomeworkPrint(o, "ALİ YILMAZ", true, true, QDate(2014, 1, 1), QDate(2014, 3, 1)).ok());
    EXPECT_EQ(column("sill", "konu"), (QStringList{"bekleyen", "kontrol edilen"}));
    // An invalid start date leaves the range open at the beginning, so "eski" comes back, while
    // the checked homework drops out with its flag.
    ASSERT_TRUE(buildHomeworkPrint(o, "ALİ YILMAZ", false, true, QDate(), QDate(2014, 3, 1)).ok());
    EXPECT_EQ(column("sill", "konu"), (QStringList{"bekleyen", "eski"}));
    // With both flags off nothing is asked for: the build still succeeds and leaves an empty
    // cursor, which prints as one page.
    ASSERT_TRUE(buildHomeworkPrint(o, "ALİ YILMAZ", false, false, QDate(), QDate(2014, 3, 1)).ok());
    EXPECT_EQ(kp::ws()["sill"].count(), 0);
    ASSERT_TRUE(previewLayout("yazici\\odev_1", "sill").ok());
    EXPECT_EQ(lastOutput().pages, 1);
}

TEST_F(Printouts, SecondExportTakesTheClassFilterOnlyAndWritesItsColumns) {
    RegisterFilter& f = registerFilter();
    // These are the program's own register filters, changed in place through a reference, which is
    // why the test resets them at the end.
    f.classPred = classFilter("9-A");
    f.fieldPred = [](const kp::Table& r) { return kp::trim(r.c("cins")) == "KIZ"; };  // not applied
    auto written = exportStudents2(table(), registerListFilters(), path("liste.xls"));
    ASSERT_TRUE(written.ok()) << written.status().message().toStdString();
    // The extension is corrected to .xlsx, so callers have to use the returned path and not the
    // one they passed in.
    EXPECT_EQ(written.value(), path("liste.xlsx"));
    kp::Table& s = kp::ws()["sill"];
    EXPECT_EQ(column("sill", "sirano"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column("sill", "adisoyadi"), (QStringList{"ALİ YILMAZ", "AYŞE KAYA", "CAN DEMİR"}));  // table order
    s.goTop();
    // c() keeps the padding of the field and s() drops it. The month text is always 20 characters
    // wide: 8 for "EYL-2016" and 12 blanks, or 20 blanks when there is no entry date.
    EXPECT_EQ(s.c("giristar"), "EYL-2016" + QString(12, ' '));
    EXPECT_EQ(s.s("dogtar2"), "04/03/2000");
    EXPECT_EQ(s.s("babaadi"), "HASAN");
    s.skip();
    EXPECT_EQ(s.c("giristar"), QString(20, ' '));
    EXPECT_EQ(entryMonthText(QDate()), QString(20, ' '));
    // A spreadsheet program reads the columns in order.
    const QString python = QStringLiteral("/usr/bin/python3");
    ASSERT_TRUE(QFile::exists(python)) << "/usr/bin/python3 yok: bash scripts/setup.sh kurar";
    // The script returns the first sheet as a JSON array of rows, with numbers and texts kept
    // apart. Its lines start at the margin because Python would reject indented ones.
    const char* script = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[c.value for c in r] for r in ws.iter_rows()], ensure_ascii=False))
)";
    QProcess p;
    p.start(python, {"-c", QString::fromUtf8(script), written.value()});
    // This is false both when Python cannot be started and when it takes longer than a minute, so
    // the exit code is read from a finished process.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    // One row of titles and three students.
    ASSERT_EQ(rows.size(), 4);
    const QJsonArray titles = rows[0].toArray();
    EXPECT_EQ(titles[0].toString(), "sirano");
    EXPECT_EQ(titles[4].toString(), "dogtar2");
    EXPECT_EQ(titles[8].toString(), "universite");
    EXPECT_EQ(titles[12].toString(), "giristar");
    EXPECT_EQ(rows[1].toArray()[0].toDouble(), 1);
    EXPECT_EQ(rows[3].toArray()[0].toDouble(), 3);
    // The blanks that pad the field to 20 characters do not reach the cell.
    EXPECT_EQ(rows[1].toArray()[12].toString(), "EYL-2016");
    EXPECT_EQ(rows[1].toArray()[1].toString(), QStringLiteral("ALİ YILMAZ"));

    // The first export applies both filters and leaves out the note and the kiosk code.
    auto first = exportStudents(table(), registerListFilters(), path("tum"));
    // The name was given without an extension; the file is read back through the path the export
    // returned.
    ASSERT_TRUE(first.ok());
    auto all = kp::readSheet(first.value());
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value().rowCount(), 2);  // the header and AYŞE KAYA
    QStringList header;
    for (int c = 0; c < all.value().columnCount(); ++c) header << all.value().cell(0, c).toText();
    EXPECT_FALSE(header.contains("aciklama"));
    EXPECT_FALSE(header.contains("ogrpk"));
    EXPECT_TRUE(header.contains("adisoyadi"));
    // Later tests use the same program-wide filters, so both predicates are removed again.
    registerFilter() = {};
}

}  // namespace

namespace {

TEST_F(Printouts, EveryRegisterLayoutPrintsWithoutErrors) {
    kp::Table& t = table();
    for (t.goTop(); t.s("adisoyadi") != "ALİ YILMAZ"; t.skip()) {
    }
    // The fixture leaves these fields empty, and several layouts below are checked by them: the
    // dormitory block, floor and room print as ": A / 2 / 204", and the first address line appears
    // in ROGRENCI3.
    ASSERT_TRUE(t.replace({{"ogradr1", Value(QStringLiteral("Atatürk Cad. No: 12/4"))},
                           {"ogradr2", Value(QStringLiteral("Kızılay"))}, {"ogradr3", Value(QStringLiteral("Çankaya / ANKARA"))},
                           {"veliadi", Value("HASAN YILMAZ")}, {"velitel2", Value("5321112233")},
                           {"ogrtel1", Value("3124445566")}, {"ogkimno", Value("11111111110")},
                           {"yurtblok", Value("A")}, {"yurtkat", Value("2")}, {"yurtoda", Value("204")}})
                    .ok());
    makePhoto("ALİ YILMAZ");
    ctx().mudur = QStringLiteral("Ayşe Müdür");
    PrintGlobals g;
    g.set("kesinyer", Value(QDate(2017, 1, 20)));
    // `prepare` runs just before its own layout is printed and not when the table of cases is
    // built. That matters because most of the cases rebuild the same alias `sill`.
    struct Case {
        const char* layout;
        std::function<void()> prepare;
        const char* alias;
        const char* mustPrint;
    };
    // Empty filters let the whole register through, so EDA ŞAHİN of 10-B shows that the lists are
    // not limited to a class. The ROGRENCI layouts print the register table itself and need no
    // cursor built.
    const std::vector<Case> cases = {
        {"belge_ogrenim", [&] { ASSERT_TRUE(buildCertificateRow(t)); }, "sill", "ÖĞRENİM BELGESİ"},
        {"kayit_zarf", [&] { ASSERT_TRUE(buildCertificateRow(t)); }, "sill", "ÖĞRENCİ KAYIT ZARFI"},
        {"belge_yurt", [&] { ASSERT_TRUE(buildCertificateRow(t)); }, "sill", ": A / 2 / 204"},
        {"sinifliste", [&] { ASSERT_TRUE(buildNameList(t, {}).ok()); }, "sill", "EDA ŞAHİN"},
        {"sinifnot", [&] { ASSERT_TRUE(buildClassChart(t, {}, false).ok()); }, "sill", "EDA ŞAHİN"},
        {"ROGRENCI3", [&] { kp::ws().select("ogrenci"); }, "ogrenci", "Atatürk Cad. No: 12/4"},
        {"ROGRENCI4", [&] { ctx().degisken1 = Value(1); }, "ogrenci", "No: 12"},
        {"ogrencisayi2", [&] { ASSERT_TRUE(buildNationalityCounts(t).ok()); }, "sayilar", "KKTC"},
    };
    for (const Case& c : cases) {
        c.prepare();
        ASSERT_TRUE(previewLayout(QStringLiteral("yazici\\") + c.layout, c.alias, {&g}).ok()) << c.layout;
        // The output records the layout name without its folder prefix.
        EXPECT_EQ(lastOutput().layout, c.layout);
        EXPECT_TRUE(lastOutput().errors.isEmpty()) << c.layout << ": " << lastOutput().errors.join('\n').toStdString();
        // `mustPrint` has to equal one whole printed item; part of a longer text would not be
        // found.
        EXPECT_TRUE(printedTexts().contains(QString::fromUtf8(c.mustPrint)))
            << c.layout << ": " << printedTexts().join('|').toStdString();
        EXPECT_GE(lastOutput().pages, 1);
    }
}

}  // namespace
