// The booking grid's prints: the weekly table's hand-over (cursor, cells, headings) and its four
// layouts, the monthly table's cells, and the session slip.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "core/layouts.h"
#include "core/reportprocs.h"
#include "platform/report/report.h"
#include "platform/variables.h"
#include "sessions/booking/prints.h"
#include "sessions/booking/rules.h"
#include "platform/text.h"

using namespace kc::booking;
using kp::Value;

namespace {

// Prepares the prints with nine hours a day and the report engine in test mode, where each output
// is kept with its layout, texts, errors and PDF path for the checks.
class PrintsTest : public kt::BookingTest {
protected:
    void SetUp() override {
        // The base set-up comes first: the context values below are written on top of what it
        // prepares.
        BookingTest::SetUp();
        ASSERT_TRUE(kc::installLayouts().ok());
        kc::registerReportProcedures();
        kp::report::setTestMode(true, path("pdf"));
        kc::Context& c = kc::ctx();
        // Padded to 60 characters, like the content of a fixed-width field, so the headings are
        // tested with trailing blanks.
        c.ak_kurum = kp::padRight(QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU"), 60);
        c._maxsaat = 9;
        const char* starts[] = {"09:00", "09:50", "10:40", "11:30", "13:00", "13:50", "14:40", "15:30", "16:20"};
        for (int d = 1; d <= 7; ++d)
            for (int h = 1; h <= 9; ++h) c._derssaat(h, d) = QString::fromLatin1(starts[h - 1]);
        c.aktifptesi = monday();
    }
    void TearDown() override {
        // Test mode is switched off before the base class clears up, so that it does not leak into
        // tests that run later in the same program.
        kp::report::setTestMode(false);
        BookingTest::TearDown();
    }

    // The texts of the last output, joined by "|", and no problem reported.
    static QString lastTexts(const QString& layout) {
        EXPECT_FALSE(kp::report::testOutputs().empty());
        // ASSERT macros need a void function, so the empty case is reported by EXPECT and then
        // left by hand; back() on an empty list would be undefined.
        if (kp::report::testOutputs().empty()) return {};
        const kp::report::Output& o = kp::report::testOutputs().back();
        EXPECT_EQ(o.layout, layout);
        EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join(u'\n').toStdString();
        // When BOOKING_PDF_OUT names a folder, the PDFs are kept there for looking at. The old
        // copy is removed first because QFile::copy does not overwrite an existing file.
        const QString keep = qEnvironmentVariable("BOOKING_PDF_OUT");
        if (!keep.isEmpty()) {
            QFile::remove(keep + "/" + layout + ".pdf");
            QFile::copy(o.pdfPath, keep + "/" + layout + ".pdf");
        }
        QStringList texts;
        for (const auto& t : o.texts) texts << t.text;
        return texts.join(u'|');
    }
    // A week of teacher AYŞE KARA: two students on Monday hour 2, one on Wednesday 4, a closed
    // slot on Tuesday 3, a class lesson on Friday 1, and another teacher's session.
    void teacherWeek() {
        session("AYŞE KARA", "ALİ VELİ", 1, 2, {{"ders", Value("Matematik")}, {"konu", Value("Türev")}, {"saat2", Value("09:50")}});
        session("AYŞE KARA", "CAN SU", 1, 2, {{"ders", Value("Matematik")}, {"saat2", Value("09:50")}});
        session("AYŞE KARA", "KAPALI", 2, 3);
        session("AYŞE KARA", "DENİZ AK", 3, 4, {{"ders", Value("Geometri")}, {"saat2", Value("11:30")}});
        session("BURAK TAN", "ALİ VELİ", 3, 4);
        session("AYŞE KARA", "ALİ VELİ", 1, 2, {{"derstur", Value(9)}});  // a payment row
        // Slot 81 is (5 - 1) * 20 + 1, Friday hour 1.
        timetable("AYŞE KARA", "11-B", 81);  // Friday hour 1
    }
};

// The print gets its data in two ways: the texts of all cells in kutu, and the person's real
// sessions as rows in "sill". Closed slots and class lessons appear in the first and are missing
// from the second.
TEST_F(PrintsTest, WeeklyTableHandsTheGridCellsAndThePersonsSessions) {
    teacherWeek();
    BookingWeek w = week("AYŞE KARA", "ALİ VELİ");
    ASSERT_TRUE(prepareWeeklyTable(table("birebir"), w, BookingWeek::TeacherGrid).ok());
    kc::Context& c = kc::ctx();
    EXPECT_EQ(c.kimgirdi, "ogretmen");
    EXPECT_EQ(c.secogr, QStringLiteral("AYŞE KARA"));
    EXPECT_EQ(c.baslik, QStringLiteral("Öğrenci Adı"));
    EXPECT_EQ(c.degisken5.toText(), QString());
    EXPECT_EQ(c.kutucuk, 0);
    // Each entry of a cell ends in "\r", the last one too. Code that splits the text has to expect
    // an empty piece at the end.
    EXPECT_EQ(c.kutu(cellNumber(1, 2)), QStringLiteral("ALİ VELİ \rCAN SU \r"));
    EXPECT_EQ(c.kutu(cellNumber(2, 3)), QStringLiteral("KAPALI \r"));  // the closed slot only in the cells
    EXPECT_TRUE(c.kutu(cellNumber(5, 1)).startsWith(QStringLiteral("11-B")));
    kp::Table& sill = kp::ws()[QStringLiteral("sill")];
    // Of the teacher's rows ALİ VELİ, CAN SU and DENİZ AK remain; the closed slot, the payment row
    // and BURAK TAN's session are left out.
    ASSERT_EQ(sill.count(), 3);
    EXPECT_EQ(sill.fieldCount(), table("birebir").fieldCount());
    QStringList order;
    for (sill.goTop(); !sill.eof(); sill.skip()) order << kp::trim(sill.c("ogrenci"));
    EXPECT_EQ(order, (QStringList{"ALİ VELİ", "CAN SU", "DENİZ AK"}));

    ASSERT_TRUE(prepareWeeklyTable(table("birebir"), w, BookingWeek::StudentGrid).ok());
    EXPECT_EQ(c.kimgirdi, "ogrenci");
    EXPECT_EQ(c.baslik, QStringLiteral("Öğretmen Adı"));
    // For a student this holds the class after two blanks; for a teacher it was empty. The second
    // call must replace what the first one left in the shared context.
    EXPECT_EQ(c.degisken5.toText(), QStringLiteral("  10-A"));
    EXPECT_EQ(kp::ws()[QStringLiteral("sill")].count(), 2);  // with AYŞE KARA and BURAK TAN
}

// Follows the chain from the style's name through its code to the layout, then prints with it. An
// empty name falls back to bbtablo_1, the same layout as "AYRINTILI TABLO".
TEST_F(PrintsTest, EveryPrintStyleHasItsWeekLayout) {
    teacherWeek();
    const BookingWeek w = week("AYŞE KARA", "ALI VELİ");
    struct Case {
        const char* row13;
        const char* layout;
    } cases[] = {{"TERMAL YAZICI", "bbtablooo"}, {"TAM SAYFA TABLO", "bbtablo_3"},
                 {"YARIM SAYFA TABLO", "bbtablo_2"}, {"AYRINTILI TABLO", "bbtablo_1"}, {"", "bbtablo_1"}};
    for (const Case& k : cases) {
        const QString code = printStyleCode(QString::fromUtf8(k.row13));
        EXPECT_EQ(weeklyLayout(code), QString::fromUtf8(k.layout)) << k.row13;
        ASSERT_TRUE(printWeek(table("birebir"), w, BookingWeek::TeacherGrid, code).ok());
        const QString texts = lastTexts(QString::fromUtf8(k.layout));
        EXPECT_TRUE(texts.contains(QStringLiteral("AYŞE KARA"))) << k.layout;
        EXPECT_TRUE(texts.contains(QStringLiteral("CAN SU"))) << k.layout;
        // The layout for code T shows dates in long form and no closed slots. The others draw the
        // week as a grid with day names and hours, closed slots included.
        if (code == u"T") {
            EXPECT_TRUE(texts.contains(kp::longDate(day(1)))) << texts.toStdString();
            EXPECT_FALSE(texts.contains(QStringLiteral("KAPALI")));
        } else {
            EXPECT_TRUE(texts.contains(QStringLiteral("KAPALI"))) << k.layout;  // from the cells
            EXPECT_TRUE(texts.contains(QStringLiteral("Pazartesi")));
            EXPECT_TRUE(texts.contains(QStringLiteral("09:50")));
            // The texts are joined by "|", so this looks for a field holding just 10, the first
            // hour above the limit of nine.
            EXPECT_FALSE(texts.contains(QStringLiteral("|10|"))) << k.layout;  // hours above _maxsaat
        }
    }
}

// cellLine takes the cell text, the wanted line and the number of lines available. If the entries
// don't fit, the last line gives the number left over.
TEST_F(PrintsTest, CrowdedCellsShowTheirFirstLinesAndHowManyMore) {
    EXPECT_EQ(cellLine(QStringLiteral("A\rB\r"), 1, 2), "A");
    EXPECT_EQ(cellLine(QStringLiteral("A\rB\r"), 2, 2), "B");
    EXPECT_EQ(cellLine(QStringLiteral("A\rB\rC\rD\r"), 2, 2), "+3 daha");
    // A line beyond the available ones is empty even if the cell has that many entries.
    EXPECT_EQ(cellLine(QStringLiteral("A\rB\rC\r"), 3, 2), "");
    // Empty and blank pieces don't count as entries, so B is the second line here and no "+ daha"
    // appears.
    EXPECT_EQ(cellLine(QStringLiteral("A\r\r  \rB\r"), 2, 3), "B");
    EXPECT_EQ(cellKind(QString()), "");
    // A closed cell and one starting with the class "X" both give "K", with or without
    // "SınıfDersi" behind it; another class gives "S" and a student "D".
    EXPECT_EQ(cellKind(QStringLiteral("KAPALI 10-A\r")), "K");
    EXPECT_EQ(cellKind(QStringLiteral("X           \r")), "K");
    EXPECT_EQ(cellKind(QStringLiteral("X SınıfDersi\r")), "K");
    EXPECT_EQ(cellKind(QStringLiteral("11-B         SınıfDersi\r")), "S");
    EXPECT_EQ(cellKind(QStringLiteral("ALİ VELİ 10-A\r")), "D");

    // Six students in one hour still print without a cut text.
    for (const char* s : {"ALİ VELİ", "CAN SU", "DENİZ AK", "EMRE UZUN", "FATMA DEMİRCİOĞLU", "GÜL TAN"})
        session("AYŞE KARA", QString::fromUtf8(s), 1, 2);
    const BookingWeek w = week("AYŞE KARA", QString());
    for (const char* code : {"S", "Y", "L"}) {
        ASSERT_TRUE(printWeek(table("birebir"), w, BookingWeek::TeacherGrid, code).ok());
        const QString texts = lastTexts(weeklyLayout(code));
        // With six students, "+4 daha" means two names are shown in the three lines of layout S,
        // and "+5 daha" one name in two lines for Y and L. The comparison goes through QString, so
        // it compares text and not pointers.
        EXPECT_TRUE(texts.contains(code == QStringLiteral("S") ? "+4 daha" : "+5 daha")) << code;
    }
}

// monthCellAdd gets the cell as it stands and reads the count from its text. The result is always
// padded to 60 characters, the width the next call receives.
TEST_F(PrintsTest, MonthlyCellsCountTheirEntries) {
    const QString first = kp::padRight(QStringLiteral("ALİ VELİ"), 25);
    QString cell = monthCellAdd(QString(), first, QString());
    EXPECT_EQ(cell, kp::padRight(first, 60));
    cell = monthCellAdd(cell, kp::padRight(QStringLiteral("CAN SU"), 25), QString());
    // From the second entry on, the first name is cut to 22 characters and the count follows on a
    // new line; CAN SU's own name is not shown.
    EXPECT_EQ(cell, kp::padRight(first.left(22) + "\r( 2) ", 60));
    cell = monthCellAdd(cell, kp::padRight(QStringLiteral("DENİZ AK"), 25), QStringLiteral(" Türev "));
    // The third call raises ( 2) to ( 3) and adds the trimmed topic of the newest entry.
    EXPECT_EQ(cell, kp::padRight(first.left(22) + "\r( 3)  Türev", 60));
    // A topic on the first entry follows the name.
    EXPECT_EQ(monthCellAdd(QString(), first, QStringLiteral("Limit")), kp::padRight(first + "    Limit", 60));
}

// Sorts the rows by day of the month into 31 records. The rows differ in month, year, hour and
// kind to show which of these decide whether one is taken.
TEST_F(PrintsTest, MonthlyTableTakesTheMonthOfTheMondayAndHoursUpToTwelve) {
    // Monday 30/03/2015: the table is that of March, whatever the year of the rows.
    const QDate mon(2015, 3, 30);
    kc::ctx().aktifptesi = mon;
    auto add = [](const QDate& d, int h, const char* student, kt::Fields more = {}) {
        kt::Fields f = {{"derstar", Value(d)}, {"ogretmen", Value("AYŞE KARA")}, {"ogrenci", Value(QString::fromUtf8(student))},
                    {"saat1", Value(h)}, {"derstur", Value(1)}};
        // Extra fields are added after the defaults. A name given twice, such as derstur 9 after
        // derstur 1, therefore relies on the later value winning.
        f.insert(f.end(), more.begin(), more.end());
        ASSERT_TRUE(table("birebir").append(f).ok());
    };
    add(QDate(2015, 3, 5), 2, "ALİ VELİ");
    add(QDate(2015, 3, 5), 2, "CAN SU");
    add(QDate(2015, 3, 5), 2, "DENİZ AK", {{"konu", Value("Türev")}});
    add(QDate(2015, 3, 5), 13, "EMRE UZUN");
    // The year 2016 is intended: the month alone decides, so this row lands on day 31 of the table
    // for March 2015.
    add(QDate(2016, 3, 31), 1, "KAPALI");
    add(QDate(2015, 4, 1), 1, "FATMA GÜL");
    add(QDate(2015, 3, 6), 3, "GÜL TAN", {{"derstur", Value(9)}});
    // The trailing blank in the name must not keep the rows from matching.
    ASSERT_TRUE(prepareMonthlyTable(table("birebir"), mon, BookingWeek::TeacherGrid, "AYŞE KARA ").ok());
    EXPECT_EQ(kp::vars().get("buay")->toText(), kc::ctx().aylar(3) + QStringLiteral(" -       2015"));
    EXPECT_EQ(kc::ctx().baslik, QStringLiteral("Öğrenci Adı"));
    kp::Table& silay = kp::ws()[QStringLiteral("silay")];
    // One record per day, so the record number is the day of the month: go(5) below reads the 5th.
    ASSERT_EQ(silay.reccount(), 31);
    silay.go(5);
    // The eight characters of the name are filled with 14 blanks to 22, followed by the count of
    // the three students at hour 2.
    EXPECT_EQ(silay.s("asaat2"), QStringLiteral("ALİ VELİ") + QString(14, u' ') + "\r( 3)  Türev");
    silay.go(31);
    EXPECT_EQ(silay.s("asaat1"), QStringLiteral("KAPALI"));
    silay.go(1);
    EXPECT_TRUE(silay.s("asaat1").isEmpty());  // April
    silay.go(6);
    EXPECT_TRUE(silay.s("asaat3").isEmpty());  // a payment row
    ASSERT_TRUE(printMonth(table("birebir"), mon, BookingWeek::TeacherGrid, "AYŞE KARA").ok());
    const QString texts = lastTexts("tabloaylik");
    EXPECT_TRUE(texts.contains(QStringLiteral("( 3)"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("EMRE UZUN")));  // hour 13
}

// Checks the slip from both sides of the grid: two students for the teacher on Monday hour 2, one
// teacher for the student on Wednesday hour 4.
TEST_F(PrintsTest, SlipTakesThePersonsRowsOfTheSlot) {
    teacherWeek();
    ASSERT_TRUE(table("birebir").go(2));
    ASSERT_TRUE(prepareSlip(table("birebir"), day(1), 2, BookingWeek::TeacherGrid, "AYŞE KARA").ok());
    // prepareSlip must return the table to the record it stood on, so the caller's position is not
    // lost.
    EXPECT_EQ(table("birebir").recno(), 2);
    EXPECT_EQ(kp::ws()[QStringLiteral("silbbfis")].count(), 2);  // the payment row left out
    ASSERT_TRUE(prepareSlip(table("birebir"), day(3), 4, BookingWeek::StudentGrid, "ALİ VELİ").ok());
    kp::Table& slip = kp::ws()[QStringLiteral("silbbfis")];
    ASSERT_EQ(slip.count(), 1);
    slip.goTop();
    EXPECT_EQ(kp::trim(slip.c("ogretmen")), QStringLiteral("BURAK TAN"));
    ASSERT_TRUE(printSlip(table("birebir"), day(1), 2, BookingWeek::TeacherGrid, "AYŞE KARA").ok());
    const QString texts = lastTexts("bbfis");
    EXPECT_TRUE(texts.contains(QStringLiteral("CAN SU")));
    EXPECT_TRUE(texts.contains(kp::longDate(day(1)))) << texts.toStdString();
}

}  // namespace

namespace {

// One prepared list serves several orders through its indexes, so switching the order needs no new
// query. The list isn't limited to the week shown.
TEST_F(PrintsTest, SessionListsInTheirThreeOrders) {
    teacherWeek();
    session("AYŞE KARA", "BERK AY", 1, 1);
    // This row lies in 2014, far outside the active week, and must still be listed. The dd.MM text
    // hides the year, which is why 03.11 comes after the March dates.
    ASSERT_TRUE(table("birebir").append({{"derstar", Value(QDate(2014, 11, 3))}, {"ogretmen", Value("AYŞE KARA")},
                                         {"ogrenci", Value("CAN SU")}, {"saat1", Value(5)}}).ok());
    ASSERT_TRUE(prepareSessionList(table("birebir"), 1, "AYŞE KARA").ok());
    kc::Context& c = kc::ctx();
    EXPECT_EQ(c.baslik, QStringLiteral("Öğretmen Adı : AYŞE KARA  ETÜT RAPORLARI"));
    EXPECT_EQ(c.degisken1.toText(), "ogretmen");
    kp::Table& list = kp::ws()[QStringLiteral("silbirebir")];
    EXPECT_EQ(list.order(), "bbtarih");
    EXPECT_TRUE(list.hasField("resimyer"));
    // Sets an index and reads the list through it as "student day/hour", so an order is checked as
    // a whole.
    auto rows = [&](const char* order) {
        list.setOrder(QString::fromLatin1(order));
        QStringList out;
        for (list.goTop(); !list.eof(); list.skip())
            out << kp::trim(list.c("ogrenci")) + " " + list.d("derstar").toString("dd.MM") + "/" + QString::number(int(list.n("saat1")));
        return out;
    };
    // Newest date first, within a date by hour; no closed slot, no payment row, every date.
    EXPECT_EQ(rows("bbtarih"), (QStringList{"DENİZ AK 16.03/4", "BERK AY 14.03/1", "ALİ VELİ 14.03/2", "CAN SU 14.03/2",
                                            "CAN SU 03.11/5"}));
    // By student name, and within a student by newest date first: CAN SU's row of 2016 precedes
    // the one of 2014.
    EXPECT_EQ(rows("bbogren"), (QStringList{"ALİ VELİ 14.03/2", "BERK AY 14.03/1", "CAN SU 14.03/2", "CAN SU 03.11/5",
                                            "DENİZ AK 16.03/4"}));
    ASSERT_TRUE(prepareSessionList(table("birebir"), 0, QString()).ok());
    EXPECT_EQ(c.secogr, "Birebir Listesi");
    EXPECT_EQ(c.baslik, "Genel ");
    // Looked up by its alias again, since the call has prepared the list anew. AYŞE KARA's five
    // rows and BURAK TAN's one make 6.
    EXPECT_EQ(kp::ws()[QStringLiteral("silbirebir")].count(), 6);  // with BURAK TAN's
}

}  // namespace
