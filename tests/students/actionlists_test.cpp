// The action form's lists over `maden`: attendance lists, session lists, ID cards, exam papers;
// the roll-call sheets and the address labels.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "print_fixture.h"
#include "students/actionlists.h"
#include "students/labels.h"
#include "students/printouts.h"
#include "students/rollcall.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// Builds the printed lists of the action form from the students in maden and checks them twice: in
// the work tables they are built in and in the text of the rendered pages. SetUp registers three
// students and opens the attendance table; tests then add their own rows and call makeMaden for
// the students to hand over. A print call leaves its layout name, errors and page texts behind for
// lastOutput and printedTexts, so these must be read before the next print. Labels and roll-call
// sheets do not use maden; they start from the student and class registers.
class Lists : public kt::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The parents' names sort the other way round from the students': ZEYNEP belongs to ALİ,
        // BURAK to AYŞE and AHMET to CAN. The label test can therefore tell which name a list was
        // ordered by.
        addStudent("ALİ YILMAZ", {{"no", Value("12")}, {"sinif", Value("9-A")}, {"ogkimno", Value("11111111110")},
                                  {"tutac", Value("T-ALI")}, {"veliadi", Value("ZEYNEP YILMAZ")},
                                  {"veliadr1", Value("Çiçek Sok. 3")}, {"ogradr1", Value("Gül Cad. 5")}});
        addStudent("AYŞE KAYA", {{"no", Value("9")}, {"sinif", Value("9-A")}, {"veliadi", Value("BURAK KAYA")}});
        addStudent("CAN DEMİR", {{"no", Value("30")}, {"sinif", Value("10-A")}, {"veliadi", Value("AHMET DEMİR")}});
        // The attendance helper appends to this table through the workspace and needs it open.
        ASSERT_TRUE(dosyaac("devam5", YearFolder).ok());
    }
    // The cells are taken by value because name, date and class are added to them. The class is
    // 9-A for whoever is named, so CAN DEMİR is kept out by the hand-over and not by his class.
    void attendance(const char* name, const QDate& d, std::vector<std::pair<QString, Value>> cells) {
        cells.push_back({"adisoyadi", Value(name)});
        cells.push_back({"derstar", Value(d)});
        cells.push_back({"sinif", Value("9-A")});
        ASSERT_TRUE(kp::ws()["devam5"].append(cells).ok());
    }
};

TEST_F(Lists, AttendanceListsKeepTheCountingCellsOfTheHandedOverStudents) {
    // Of these five cells three count under the choice below: D2, H2 and I2. G2 falls out with its
    // kind and I1 as a session.
    attendance("ALİ YILMAZ", QDate(2014, 3, 4), {{"dv1", Value("D2")}, {"dv2", Value("G2")}, {"dv3", Value("I1")},
                                                 {"dv14", Value("H2")}, {"dv20", Value("I2")}});
    attendance("ALİ YILMAZ", QDate(2014, 3, 5), {{"dv1", Value("G2")}});         // only "Geç"
    attendance("ALİ YILMAZ", QDate(2014, 3, 6), {{"dv2", Value("D1")}});         // only a session
    attendance("ALİ YILMAZ", QDate(2014, 5, 6), {{"dv2", Value("D2")}});         // out of range
    attendance("CAN DEMİR", QDate(2014, 3, 4), {{"dv1", Value("D2")}});          // not handed over
    makeMaden({"ALİ YILMAZ", "AYŞE KAYA"});
    // The choice is stored and then used by both the build and the print calls, which take nothing
    // but dates.
    applyAttendanceChoice({true, true, false, true, 2});  // "Geç" off, "Yalnızca Dersler"
    QStringList heard;
    auto n = buildAttendanceList(QDate(2014, 3, 1), QDate(2014, 3, 31), [&](const QString& s) { heard << s; });
    ASSERT_TRUE(n.ok());
    // Only 4 March remains: the 5th and 6th have no counting cell, the May row lies outside the
    // range and the last row belongs to a student not handed over.
    EXPECT_EQ(n.value(), 1);
    EXPECT_EQ(heard.last(), "");  // the name box is cleared at the end
    kp::Table& s = kp::ws()["SILL"];
    s.goTop();
    QString expected;
    // Each of the 20 hours takes three characters, a letter or a dot and two blanks, 60 in all.
    // Hour 14 thus starts at offset 39.
    for (int h = 1; h <= 20; ++h)
        expected += QString(h == 1 ? "D" : h == 14 ? "H" : h == 20 ? "I" : ".") + "  ";
    EXPECT_EQ(s.c("mazeret"), expected);
    EXPECT_EQ(s.c("mazeret").size(), 60);
    EXPECT_EQ(s.n("bul"), 1);
    ASSERT_TRUE(printAttendanceList(QDate(2014, 3, 1), QDate(2014, 3, 31)).ok());
    EXPECT_EQ(lastOutput().layout, "DEVIKITARIHb");
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains("H"));  // hour 14 is printed as well
    // "Geç" is switched off, so its letter may not reach the page either.
    EXPECT_FALSE(texts.contains("G"));
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();

    auto detailed = buildDetailedAttendanceList(QDate(), QDate());  // open range: the May row too
    ASSERT_TRUE(detailed.ok());
    // 4 March and 6 May. The rows with just a "Geç" or a session still give no line, even with the
    // range open.
    EXPECT_EQ(detailed.value(), 2);
    kp::Table& d = kp::ws()["sil2"];
    d.goTop();
    // The detailed list writes words where the short one has letters: D becomes "Devamsız" and H
    // "Hazırlıksız".
    EXPECT_EQ(d.s("dx1"), QStringLiteral("Devamsız"));
    EXPECT_EQ(d.s("dx2"), "");
    EXPECT_EQ(d.s("dx3"), "");  // a session under "Yalnızca Dersler"
    EXPECT_EQ(d.s("dx14"), QStringLiteral("Hazırlıksız"));
    ASSERT_TRUE(printDetailedAttendanceList(QDate(), QDate()).ok());
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("İzinli")));
    // Puts the default choice back, since the stored one would otherwise carry over into later
    // tests.
    applyAttendanceChoice({});
}

TEST_F(Lists, SessionListsOfStudentsCarryPhotosAndOfTeachersEveryRow) {
    ASSERT_TRUE(dosyaac("birebir", YearFolder).ok());
    kp::Table& b = kp::ws()["birebir"];
    auto session = [&](const char* ogrenci, const char* ogretmen, const QDate& d) {
        ASSERT_TRUE(b.append({{"ogrenci", Value(ogrenci)}, {"ogretmen", Value(ogretmen)}, {"derstar", Value(d)},
                              {"saat1", Value(3)}, {"saat2", Value("10:40")}, {"ders", Value("MATEMATİK")}})
                        .ok());
    };
    // The later date is appended first, so the sorted result cannot be the order of entry.
    session("ALİ YILMAZ", "VELİ HOCA", QDate(2014, 3, 5));
    session("ALİ YILMAZ", "VELİ HOCA", QDate(2014, 3, 3));
    session("KAPALI", "VELİ HOCA", QDate(2014, 3, 4));
    session("CAN DEMİR", "NUR HOCA", QDate(2014, 3, 4));
    makePhoto("ALİ YILMAZ");
    makeMaden({"ALİ YILMAZ"});
    // Invalid dates leave the range open at both ends.
    auto n = buildSessionList(QDate(), QDate());
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(n.value(), 2);
    EXPECT_EQ(column("sill", "derstar"), (QStringList{"03/03/2014", "05/03/2014"}));
    // The photo path is stored relative to the program folder and follows the student's name.
    EXPECT_EQ(column("sill", "resimyer").first(), "fotograflar/ALİ YILMAZ.jpg");
    EXPECT_EQ(ctx().baslik, QStringLiteral("Öğrenci Etüt Raporları"));

    kp::TablePtr teachers = kp::Table::cursor({{"sira", 'N', 4, 0}, {"adisoyadi", 'C', 25, 0}, {"brans", 'C', 15, 0}});
    ASSERT_TRUE(teachers->append({{"sira", Value(1)}, {"adisoyadi", Value("VELİ HOCA")}}).ok());
    // Replaces the students in maden with teachers. The list reads whoever stands there, and the
    // word in degisken1 tells it which kind they are.
    kp::ws().put("maden", teachers);
    ctx().degisken1 = Value("ogretmen");
    ASSERT_TRUE(printSessionList(QDate(2014, 3, 1), QDate(2014, 3, 31)).ok());
    // "KAPALI" is no student but is listed all the same, since a teacher's list takes every row
    // with the teacher's name. NUR HOCA's session stays out.
    EXPECT_EQ(column("sill", "ogrenci"), (QStringList{"ALİ YILMAZ", "KAPALI", "ALİ YILMAZ"}));
    EXPECT_EQ(ctx().baslik, QStringLiteral("Öğretmen Etüt Raporları"));
    // The first date is left in the context, where it can be read after the print.
    EXPECT_EQ(ctx().ilktar, QDate(2014, 3, 1));
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("ÖĞRETMEN ETÜT RAPORLARI")));
    EXPECT_TRUE(printedTexts().contains("KAPALI"));
}

TEST_F(Lists, IdCardsFindPhotosAndPrintBothSides) {
    makePhoto("T-ALI");  // only under the tutac name
    makeMaden({"ALİ YILMAZ", "AYŞE KAYA", "CAN DEMİR"});
    // With no other photo present, each of the three modes ends at the picture named after tutac.
    for (int mode : {1, 2, 3}) {
        ctx()._resimno = mode;
        kp::Table& m = kp::ws()["maden"];
        // idCardPhoto works on the current row of maden, so the table has to stand on ALİ YILMAZ
        // first.
        m.goTop();
        EXPECT_EQ(idCardPhoto(), "fotograflar/T-ALI.jpg") << mode;
    }
    makePhoto("11111111110");
    ctx()._resimno = 3;
    kp::ws()["maden"].goTop();
    // Once a photo named after ogkimno exists, mode 3 takes it, while mode 1 still gives the tutac
    // one.
    EXPECT_EQ(idCardPhoto(), "fotograflar/11111111110.jpg");
    ctx()._resimno = 1;
    kp::ws()["maden"].goTop();
    EXPECT_EQ(idCardPhoto(), "fotograflar/T-ALI.jpg");

    ASSERT_TRUE(printIdCards(4, true).ok());
    EXPECT_EQ(lastOutput().layout, "belge_kimlik44");
    kp::Table& m8 = kp::ws()["maden8"];
    // Double-sided cards need a front and a back row per student: three students make six rows.
    EXPECT_EQ(m8.count(), 6);
    QStringList sides;
    for (m8.goTop(); !m8.eof(); m8.skip())
        sides << (m8.s("ogkimno") == "zubel" ? "arka:" + m8.s("ograd") : "ön:" + m8.s("ograd"));
    EXPECT_EQ(sides, (QStringList{QStringLiteral("ön:ALİ"), "arka:", "ön:AYŞE", "arka:", "ön:CAN", "arka:"}));
    m8.goTop();
    EXPECT_EQ(m8.s("a_resimyer"), "fotograflar/T-ALI.jpg");
    EXPECT_TRUE(printedTexts().contains("Bu kart;"));
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();

    ASSERT_TRUE(printIdCards(4, false).ok());  // single-sided over maden
    EXPECT_FALSE(printedTexts().contains("Bu kart;"));
    for (int v : {1, 2, 3}) {
        // The remaining card variants are checked for a student without a photo, who must still
        // get a card.
        ASSERT_TRUE(printIdCards(v, false).ok());
        EXPECT_TRUE(printedTexts().contains("AYŞE KAYA")) << v;
    }
    // The logo: a picked file replaces ozl/kimlik.jpg; a short path does nothing.
    EXPECT_TRUE(setIdCardLogo("a.j").ok());
    EXPECT_FALSE(QFile::exists(path("ozl/kimlik.jpg")));
    ASSERT_TRUE(setIdCardLogo(path(ctx().aklogoyer)).ok());
    EXPECT_TRUE(QFile::exists(path("ozl/kimlik.jpg")));
    // A second logo replaces the first; a file that cannot be read keeps it.
    ASSERT_TRUE(setIdCardLogo(path("fotograflar/T-ALI.jpg")).ok());
    // The logo is a plain copy, so equal sizes show which of the two pictures is in place.
    EXPECT_EQ(QFileInfo(path("ozl/kimlik.jpg")).size(), QFileInfo(path("fotograflar/T-ALI.jpg")).size());
    EXPECT_FALSE(setIdCardLogo(path("yok/boyle.jpg")).ok());
    EXPECT_EQ(QFileInfo(path("ozl/kimlik.jpg")).size(), QFileInfo(path("fotograflar/T-ALI.jpg")).size());
    // Neither the replacement nor the failed attempt may leave a side file next to the logo.
    EXPECT_TRUE(QDir(path("ozl")).entryList({"kimlik.jpg.*"}).isEmpty());
}

TEST_F(Lists, ExamPapersCarryTheTypedDate) {
    makeMaden({"AYŞE KAYA", "CAN DEMİR"});
    ASSERT_TRUE(printExamPapers("12 Mart 2014 - 2. yazılı").ok());
    EXPECT_EQ(ctx().degisken3.toText(), "12 Mart 2014 - 2. yazılı");
    EXPECT_EQ(lastOutput().layout, "yazili");
    // The typed text appears once on each paper, and two students were handed over.
    EXPECT_EQ(printedTexts().count("12 Mart 2014 - 2. yazılı"), 2);
}

TEST_F(Lists, RollCallTakesTheWeekdayCellsOfBranch001) {
    kp::Table& s = kp::ws()["sinif"];
    // Two class names of unusual form: a level with no dash after it and a name without any digit.
    ASSERT_TRUE(s.append(classRow("1A", "001", "SAY", 1)).ok());
    ASSERT_TRUE(s.append(classRow("HAZIRLIK", "001", "SAY", 0)).ok());
    ASSERT_TRUE(openRollCall().ok());
    EXPECT_EQ(column("sil", "sinifadi"), (QStringList{"9-A", "9-AB", "10-A", "1A", "HAZIRLIK"}));  // no 9-B (002)
    // The level is the number the class name begins with; a name that begins with no digit gives
    // 0.
    EXPECT_EQ(classLevelOf("9-A"), 9);
    EXPECT_EQ(classLevelOf("10-A"), 10);
    EXPECT_EQ(classLevelOf("1A"), 1);
    EXPECT_EQ(classLevelOf("HAZIRLIK"), 0);
    kp::Table& bs = kp::ws()["birebir_s"];
    // A timetable cell is a row whose rezerv1 names its number, counted through the whole week.
    auto cell = [&](const char* sinif, const char* teacher, int n) {
        ASSERT_TRUE(bs.append({{"sinif", Value(sinif)}, {"ogretmen", Value(teacher)},
                               {"rezerv1", Value("Command" + QString::number(n))}})
                        .ok());
    };
    cell("9-A", "AHMET UZUNSOYADLI", 121);   // Sunday, hour 1
    // A second teacher in the same cell; both must end up in the one field of the sheet.
    cell("9-A", "MEHMET KISA", 121);
    cell("9-A", "X", 123);                   // the class's closed hour
    cell("9-A", "PAZARTESİ HOCA", 1);        // Monday
    cell("9-A", "DOKUZUNCU SAAT", 129);      // Sunday, hour 9
    tickLevel(9, true);
    // Level 9 takes in 9-A and 9-AB but not 10-A or 1A, so levels are compared as numbers.
    EXPECT_EQ(column("sil", "secim"), (QStringList{"1", "1", "0", "0", "0"}));
    tickLevel(9, false);
    tickClass(1, true);
    const QDate sunday(2014, 3, 9);
    // A weekday owns 20 cells, so Monday starts at 1 and Sunday, six days later, at 6 * 20 + 1 =
    // 121.
    EXPECT_EQ(weekdayBlockStart(sunday), 121);
    EXPECT_EQ(weekdayBlockStart(QDate(2014, 3, 3)), 1);
    ASSERT_TRUE(printRollCall(sunday).ok());
    EXPECT_EQ(lastOutput().layout, "yoklamayaz");
    kp::Table& sil = kp::ws()["sil"];
    sil.goTop();
    // "AHMET UZUNSOYADLI" has 17 characters; with the blank that leaves room for two letters of
    // the second name.
    EXPECT_EQ(sil.c("hoca1"), "AHMET UZUNSOYADLI ME");  // joined by a blank, cut to 20
    EXPECT_EQ(sil.s("hoca2"), "");
    EXPECT_EQ(sil.s("hoca3"), "X");
    EXPECT_EQ(sil.count(), 5);  // every class again after the print, the ticks kept
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains("AHMET UZUNSOYADLI ME"));
    // The Sunday cell of hour 9 is not put on the sheet, though it belongs to the right day and
    // class.
    EXPECT_FALSE(texts.contains("DOKUZUNCU SAAT"));
    EXPECT_FALSE(texts.contains("10-A"));  // only the ticked class
    EXPECT_TRUE(texts.contains("9 Mart 2014 Pazar"));
    tickAll(true);
    EXPECT_EQ(column("sil", "secim"), (QStringList{"1", "1", "1", "1", "1"}));
}

// The blank row a new register starts with gets no label, even inside the chosen class.
TEST_F(Lists, TheBlankSeedRowGetsNoLabel) {
    kp::Table& o = kp::ws()["ogrenci"];
    // A row with branch and class but no name, so the class filter alone would let it through.
    ASSERT_TRUE(o.append({{"okul", kp::Value("001")}, {"sinif", kp::Value("9-A")}}).ok());
    ASSERT_TRUE(buildLabels(StudentLabel, classFilter("9-A")).ok());
    EXPECT_EQ(column("etiket", "adisoyadi"), (QStringList{"ALİ YILMAZ", "AYŞE KAYA"}));
    ASSERT_TRUE(buildLabels(DearParent, {}).ok());
    // No filter takes all classes: three parents, and still nothing for the nameless row.
    EXPECT_EQ(column("etiket", "adres2").size(), 3);
}

TEST_F(Lists, LabelsOfTheClassInTheOrderOfTheirName) {
    ASSERT_TRUE(buildLabels(DearParent, {}).ok());
    EXPECT_EQ(column("etiket", "adisoyadi"), (QStringList{QStringLiteral("Sayın :"), QStringLiteral("Sayın :"),
                                                          QStringLiteral("Sayın :")}));
    // Here the parent's name stands in adres2 below the greeting, and the labels follow the
    // parents' names.
    EXPECT_EQ(column("etiket", "adres2"), (QStringList{"AHMET DEMİR", "BURAK KAYA", "ZEYNEP YILMAZ"}));
    kp::Table& e = kp::ws()["etiket"];
    e.goTop();
    // The line is filled with 45 blanks, because c() gives a field at full width while s() gives
    // it trimmed.
    EXPECT_EQ(e.c("adres1"), QString(45, ' '));
    EXPECT_EQ(kp::vars().get("et_ifade")->toText(), "Veli");
    EXPECT_EQ(kp::vars().get("et_degisken")->toText(), "veli");

    ASSERT_TRUE(buildLabels(ParentLabel, classFilter("9-A")).ok());
    EXPECT_EQ(column("etiket", "adisoyadi"), (QStringList{"BURAK KAYA", "ZEYNEP YILMAZ"}));
    ASSERT_TRUE(buildLabels(StudentLabel, classFilter("9-A")).ok());
    EXPECT_EQ(column("etiket", "adisoyadi"), (QStringList{"ALİ YILMAZ", "AYŞE KAYA"}));
    // A student label takes the student's own address and not the parent's; AYŞE has none, so hers
    // stays empty.
    EXPECT_EQ(column("etiket", "adres1"), (QStringList{QStringLiteral("Gül Cad. 5"), ""}));
    EXPECT_EQ(kp::vars().get("et_ifade")->toText(), QStringLiteral("Öğrenci "));
    kp::Table& l = kp::ws()["etiket"];
    l.goTop();
    // Unticks ALİ YILMAZ, the first label, which must then be missing from the print but not from
    // the table.
    ASSERT_TRUE(l.replace("secim", Value(0)).ok());
    ASSERT_TRUE(printLabels(1).ok());
    EXPECT_EQ(lastOutput().layout, "etiket2");
    EXPECT_FALSE(printedTexts().contains("ALİ YILMAZ"));
    EXPECT_TRUE(printedTexts().contains("AYŞE KAYA"));
    EXPECT_EQ(kp::ws()["etiket"].count(), 2);  // all labels shown again
    ASSERT_TRUE(buildLabels(StudentClass, classFilter("9-A")).ok());
    // The school numbers follow the names, so 12 comes before 9.
    EXPECT_EQ(column("etiket", "adres2"), (QStringList{"12", "9"}));
    EXPECT_EQ(column("etiket", "secim"), (QStringList{"1", "1"}));  // ticked again
    ASSERT_TRUE(printLabels(2).ok());
    EXPECT_EQ(lastOutput().layout, "etiket");
    EXPECT_EQ(labelHeaders(DearStudent).at(2), QStringLiteral("Öğrenci Adı Soyadı"));

    // The register on the withdrawn students: the labels are still of the registered ones.
    ASSERT_TRUE(dosyaac("ogrenci_iptal", YearFolder).ok());
    ASSERT_TRUE(kp::ws()["ogrenci_iptal"].append({{"adisoyadi", Value("ESKİ ÖĞRENCİ")}, {"sinif", Value("9-A")}}).ok());
    ctx().ogrdosya = "ogrenci_iptal";
    // With the register pointing at the withdrawn students and the normal table closed,
    // buildLabels has to open the table of registered ones itself.
    kp::ws().close("ogrenci");
    ASSERT_TRUE(buildLabels(StudentLabel, classFilter("9-A")).ok());
    EXPECT_EQ(column("etiket", "adisoyadi"), (QStringList{"ALİ YILMAZ", "AYŞE KAYA"}));
    ctx().ogrdosya = "ogrenci";
    EXPECT_EQ(labelHeaders(0).at(1), QStringLiteral("Öğrenci - Adres 1. satır"));
}

}  // namespace
