// The registration-date list and the registration statistics over the five seasons ending with
// the active school year.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/menuforms.h"
#include "core/startup.h"
#include "platform/sheet/sheet.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "students/regstats.h"
#include "students/regstatsform.h"
#include "print_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// Checks registration counts and lists against year folders written on the spot. season() creates
// and closes a student table for one year, the build functions leave their results in cursors of
// the shared workspace, and cell() or a small lambda reads them back by alias. The alias sill
// serves both the month table and the registration list, so a reader finds there whatever was
// built last. A season carries the year in which it ends: season 2015 takes in dates from autumn
// 2014.
class RegStatsTest : public kt::PrintTest {
protected:
    // A season's student table with these registration dates (invalid: none).
    void season(int year, const QList<QDate>& dates) {
        ASSERT_TRUE(makeYearFolders(year).ok());
        const QString file = path(QStringLiteral("%1/ogrenci.dbf").arg(year));
        QFile::remove(file);
        auto t = kp::Table::create(file, *catalogueSchema("ogrenci"));
        ASSERT_TRUE(t.ok());
        int i = 0;
        for (const QDate& d : dates) {
            std::vector<std::pair<QString, Value>> v = {{"adisoyadi", Value(QStringLiteral("ÖĞRENCİ %1").arg(++i))}};
            // An invalid date leaves kayittar out of the appended row, so the student exists
            // without a registration date and still counts in totals over all students.
            if (d.isValid()) v.emplace_back("kayittar", Value(d));
            ASSERT_TRUE(t.value()->append(v).ok());
        }
        t.value()->close();
    }
    // Seasons are columns named by an underscore and the year, such as _2015. Reading one moves
    // the record pointer of the shared cursor.
    int cell(const char* alias, int row, int year) {
        kp::Table& t = table(QString::fromLatin1(alias));
        t.go(row);
        return int(t.n(QStringLiteral("_%1").arg(year)));
    }
};

}  // namespace

TEST_F(RegStatsTest, MonthsOfTheSeasonsEndingWithTheActiveYear) {
    // Rows 1 to 12 stand for the months of the calendar year before the season's own, 13 on for
    // that year's. The two September 2014 dates fall in row 9 and January 2015 in row 13; the
    // blank date and May 2013, too early for either year, end up in row 25.
    season(2015, {QDate(2014, 9, 15), QDate(2015, 1, 10), QDate(), QDate(2013, 5, 1), QDate(2014, 9, 30)});
    season(2013, {QDate(2012, 10, 1)});
    EXPECT_EQ(seasonYears(2015), QList<int>({2011, 2012, 2013, 2014, 2015}));
    ASSERT_TRUE(buildMonthTables(2015).ok());
    kp::Table& m = table("sill");
    EXPECT_EQ(m.reccount(), 25);
    m.go(9);
    EXPECT_EQ(kp::trim(m.c("donem")), QStringLiteral("EYLÜL"));
    EXPECT_EQ(cell("sill", 9, 2015), 2);
    EXPECT_EQ(cell("sill", 13, 2015), 1);
    EXPECT_EQ(cell("sill", 25, 2015), 2);
    EXPECT_EQ(cell("sill", 10, 2013), 1);
    EXPECT_EQ(cell("sill", 9, 2014), 0);  // no 2014 table
    // Running totals: row 25 holds each season's students.
    EXPECT_EQ(cell("silt", 8, 2015), 0);
    EXPECT_EQ(cell("silt", 12, 2015), 2);
    // Two from September plus one from January make 3 here; row 25 adds the two students outside
    // the months and reaches 5.
    EXPECT_EQ(cell("silt", 13, 2015), 3);
    EXPECT_EQ(cell("silt", 25, 2015), 5);
    EXPECT_EQ(cell("silt", 25, 2013), 1);
    // Anchored on another year the same tables move along.
    ASSERT_TRUE(buildMonthTables(2017).ok());
    // Ending with 2017 the seasons start at 2013, so _2015 keeps its numbers while _2012 is gone.
    EXPECT_EQ(cell("sill", 9, 2015), 2);
    EXPECT_FALSE(table("sill").hasField("_2012"));
    // Exported as a workbook.
    ASSERT_TRUE(buildMonthTables(2015).ok());
    ASSERT_TRUE(exportMonthTable(path("ist.xls"), true).ok());
    auto read = kp::readSheet(path("ist.xlsx"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().rowCount(), 26);
}

TEST_F(RegStatsTest, SameDayComparison) {
    season(2015, {QDate(2014, 9, 15), QDate(2014, 10, 1), QDate(2014, 10, 2), QDate()});
    season(2014, {QDate(2013, 9, 1), QDate(2013, 10, 2)});
    const QDate d(2014, 10, 1);
    EXPECT_EQ(cutOff(d, 2014, 2015), QDate(2013, 10, 1));
    // Two years back from 29 February 2016 there is no such day, so the cut-off becomes the 28th.
    EXPECT_EQ(cutOff(QDate(2016, 2, 29), 2014, 2016), QDate(2014, 2, 28));
    // The cut-off day itself counts: 15 September and 1 October make 2, while 2 October and the
    // blank date stay out.
    EXPECT_EQ(sameDayCount(d, 2015, 2015), 2);
    EXPECT_EQ(sameDayCount(d, 2014, 2015, true), 1);
    EXPECT_EQ(table("sill2").count(), 1);
    // A season without a table gives an empty optional, which keeps it apart from a season with a
    // count of 0.
    EXPECT_EQ(sameDayCount(d, 2013, 2015), std::nullopt);
}

TEST_F(RegStatsTest, RegistrationListByDateAndKind) {
    addStudent("ALİ VELİ", {{"kayittar", Value(QDate(2013, 9, 10))}, {"kayittur", Value(QStringLiteral("YENİ KAYIT"))}});
    addStudent("AYŞE GÜL", {{"kayittar", Value(QDate(2013, 9, 5))}, {"kayittur", Value(QStringLiteral("KAYIT YENİLEME"))}});
    addStudent("CAN SU", {{"kayittar", Value(QDate(2013, 11, 1))}});
    addStudent("DENİZ AY", {});
    auto names = [&] {
        QStringList out;
        kp::Table& t = table("sill");
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c("adisoyadi"));
        return out;
    };
    ASSERT_TRUE(buildRegistrationList({}, QDate(2013, 12, 21), true, true).ok());
    EXPECT_EQ(names(), QStringList({QStringLiteral("DENİZ AY"), QStringLiteral("AYŞE GÜL"), QStringLiteral("ALİ VELİ"), "CAN SU"}));
    ASSERT_TRUE(buildRegistrationList({}, QDate(2013, 12, 21), true, false).ok());
    // AYŞE GÜL drops out as a renewal; CAN SU and DENİZ AY, who have no kind at all, stay.
    EXPECT_EQ(names(), QStringList({QStringLiteral("DENİZ AY"), QStringLiteral("ALİ VELİ"), "CAN SU"}));
    ASSERT_TRUE(buildRegistrationList(QDate(2013, 9, 6), QDate(2013, 10, 1), false, false).ok());
    EXPECT_EQ(names(), QStringList({QStringLiteral("ALİ VELİ")}));
    ASSERT_TRUE(buildRegistrationList({}, QDate(2013, 12, 21), false, true).ok());
    ASSERT_TRUE(printRegistrationList().ok());
    EXPECT_EQ(lastOutput().layout, "orapor");
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("AYŞE GÜL")));
}

TEST_F(RegStatsTest, FormsShowAndPrint) {
    ctx().hyetki.fill(3);
    ctx().ak_yil = 2015;
    season(2015, {QDate(2014, 9, 15), QDate(2013, 12, 1)});
    setNow(QDate(2014, 10, 1));
    {
        RegistrationStatsForm form;
        ASSERT_TRUE(form.opened());
        QTest::mouseClick(form.findChild<QPushButton*>("goster"), Qt::LeftButton);
        EXPECT_EQ(form.findChild<QLineEdit*>("sayi2015")->text(), "2");
        EXPECT_EQ(form.findChild<QLineEdit*>("sayi2014")->text(), "0");  // the year folder of the fixture
        // The form shows a season without a table as a blank field, not as 0.
        EXPECT_EQ(form.findChild<QLineEdit*>("sayi2013")->text(), "");
        kt::saveScreenshot(form.grab(), "kurum_akayit");
    }
    ctx().ak_yil = 2014;
    addStudent("ALİ VELİ", {{"kayittar", Value(QDate(2013, 9, 10))}});
    RegistrationListForm list;
    ASSERT_TRUE(list.opened());
    QTest::mouseClick(list.findChild<QPushButton*>("liste"), Qt::LeftButton);
    EXPECT_EQ(lastOutput().layout, "orapor");
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("ALİ VELİ")));
    kt::saveScreenshot(list.grab(), "kurum_orapor");
    int history = 0;
    // The handler counts into a local variable by reference, so it has to be unregistered before
    // the test returns.
    registerForm(QStringLiteral("sil"), [&](QWidget*) { ++history; });
    QTest::mouseClick(list.findChild<QPushButton*>("smsgecmis"), Qt::LeftButton);
    EXPECT_EQ(history, 1);
    unregisterForm(QStringLiteral("sil"));
}
