// Exam list rules: levels by type, the current-exam globals, file stems and their clashes, saving
// an exam with its log row, the delete question.
#include <QFile>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "platform/table.h"
#include "platform/text.h"

namespace {

using kc::ctx;

// Calls the exam list rules directly, without a form. The rules work through shared state:
// openList sets type and level and opens that list, saveExam writes a row there and puts its stem
// in aktifdosya, and the day's log gets a row as well. A new exam's stem comes from the clock, so
// tests that expect a certain stem call setNow before saving. Checks then read the list, the log
// and the context.
class ExamListRules : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("logs")));
    }
    // Type and level must be set before the open, because they decide which list is opened. The
    // alias is read from _sinav only afterwards. The later openList(3, 10) thus gives another
    // table than openList(4, 10).
    kp::Table& openList(int type, int level) {
        setType(type, level);
        EXPECT_TRUE(kc::sinavdosyaac());
        return kp::ws()[ctx()._sinav];
    }
    kp::Table& log() {
        EXPECT_TRUE(kc::dosyaac(kc::todayLogName(), kc::LogFolder));
        return kp::ws()[kc::todayLogName()];
    }
    kc::ExamEntry entry(const QString& name, int option = 2) {
        kc::ExamEntry e;
        e.name = name;
        e.date = QDate(2014, 3, 5);
        e.option = option;
        return e;
    }
};

TEST_F(ExamListRules, LevelsOfferedAndOpenedByType) {
    EXPECT_FALSE(kc::examTypeHasLevels(13));
    EXPECT_FALSE(kc::examTypeHasLevels(21));
    EXPECT_TRUE(kc::examTypeHasLevels(4));
    // A stored level counts only if it is a whole number from 1 to 12: 0, 13 and 9.5 all fall back
    // to 1. Types 13 and 21 have no levels, so they give 1 whatever is stored, here 10 and 5.
    struct Case {
        int type;
        double stored;
        int level;
    } cases[] = {{4, 10, 10}, {4, 0, 1}, {4, 13, 1}, {4, 9.5, 1}, {13, 10, 1}, {21, 5, 1}, {5, 12, 12}, {1, 8, 8}};
    for (const Case& c : cases) EXPECT_EQ(kc::examListLevel(c.type, c.stored), c.level) << c.type << " " << c.stored;
    // Types 4 and 14 offer levels 9 to 12, type 2 offers 1 to 8, and type 5 offers all twelve.
    for (int l = 1; l <= 12; ++l) {
        EXPECT_EQ(kc::examLevelEnabled(4, l), l > 8) << l;
        EXPECT_EQ(kc::examLevelEnabled(14, l), l > 8) << l;
        EXPECT_EQ(kc::examLevelEnabled(2, l), l < 9) << l;
        EXPECT_TRUE(kc::examLevelEnabled(5, l)) << l;
    }
    EXPECT_EQ(kc::examLevelRow(4), 164);
}

TEST_F(ExamListRules, StemsComeFromTheClock) {
    // A stem is the type, then day and month without leading zeros, then minutes and seconds with
    // them. 5 March at 14:07:09 gives 53 and 0709 for type 4. The hour is not part of it, so the
    // same minute and second of another hour of that day give the same stem.
    EXPECT_EQ(kc::examStem(4, QDateTime(QDate(2014, 3, 5), QTime(14, 7, 9))), "4_53_0709");
    EXPECT_EQ(kc::examStem(21, QDateTime(QDate(2014, 10, 23), QTime(9, 30, 0))), "21_2310_3000");

    kp::Table& list = openList(4, 10);
    setNow(QDate(2014, 3, 5), QTime(14, 7, 9));
    ctx().sinsinbaslik = kc::examHeading(4, 10);
    kp::Status saved = kc::saveExam(true, entry("DENEME 1"));
    ASSERT_TRUE(saved) << saved.message().toStdString();
    EXPECT_EQ(ctx().aktifdosya, "4_53_0709");
    EXPECT_EQ(kp::trim(list.c("dosya")), "4_53_0709");
    // Saving also writes to the log table, yet the exam list must be the selected table again
    // afterwards.
    EXPECT_EQ(kp::ws().selectedAlias(), ctx()._sinav);
    kp::Table& l = log();
    l.goTop();
    ASSERT_FALSE(l.eof());
    EXPECT_EQ(l.s("kart"), "SINAV");
    EXPECT_EQ(l.s("islem"), QString::fromUtf8("Yeni Sınav Tanımla"));
    EXPECT_EQ(l.s("kayit"), "DENEME 1");
    EXPECT_EQ(l.s("aciklama"), ctx().sinsinbaslik + " >> DENEME 1");
}

TEST_F(ExamListRules, AClashingStemChangesItsLastDigit) {
    // 1 December and 11 February at the same minutes and seconds give one stem.
    EXPECT_EQ(kc::examStem(4, QDateTime(QDate(2014, 12, 1), QTime(10, 5, 7))),
              kc::examStem(4, QDateTime(QDate(2014, 2, 11), QTime(10, 5, 7))));
    // Both dates shorten to 112: day 1 with month 12, and day 11 with month 2. The first save
    // takes 4_112_0507, so the second moves on to 0508.
    kp::Table& list = openList(4, 10);
    setNow(QDate(2013, 12, 1), QTime(10, 5, 7));
    ASSERT_TRUE(kc::saveExam(true, entry("ARALIK")));
    EXPECT_EQ(ctx().aktifdosya, "4_112_0507");
    setNow(QDate(2014, 2, 11), QTime(10, 5, 7));
    ASSERT_TRUE(kc::saveExam(true, entry("SUBAT")));
    EXPECT_EQ(ctx().aktifdosya, "4_112_0508");
    // A deleted exam's tables stay in the folder: its stem is not given again either.
    ASSERT_TRUE(list.deleteRecord());
    // The clock has not moved, so this save starts from 0507 again. That is taken, 0508 still
    // counts although its row is deleted, and 0509 is the first free one.
    ASSERT_TRUE(kc::saveExam(true, entry("UCUNCU")));
    EXPECT_EQ(ctx().aktifdosya, "4_112_0509");
    // A results table in the folder without a list row (another list's exam) counts too.
    const QString folder = QFileInfo(list.path()).path();
    // An empty file is enough, since only the name sinav_ plus stem plus .dbf matters here. 0500
    // is therefore taken and becomes 0501, while 0501 itself is free and comes back unchanged.
    QFile(folder + "/sinav_4_112_0500.dbf").open(QIODevice::WriteOnly);
    EXPECT_EQ(kc::freeExamStem("4_112_0500", list, folder), "4_112_0501");
    EXPECT_EQ(kc::freeExamStem("4_112_0501", list, folder), "4_112_0501");
    // The check is within one list: another type's list at the same level does not see it.
    kp::Table& other = openList(3, 10);
    EXPECT_EQ(kc::freeExamStem("3_112_0507", other, folder), "3_112_0507");
}

// A name of blanks counts as empty. The check comes before any writing, so neither a list row nor
// a log file for the day appears.
TEST_F(ExamListRules, EmptyNameWritesNothing) {
    kp::Table& list = openList(4, 10);
    kp::Status s = kc::saveExam(true, entry("   "));
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), QString::fromUtf8("Sınav Adını boş geçemezsiniz !"));
    EXPECT_EQ(list.reccount(), 0);
    EXPECT_FALSE(QFile::exists(kc::tablePath(kc::todayLogName(), kc::LogFolder)));
}

TEST_F(ExamListRules, WrongsOptionsAndDivisors) {
    kp::Table& list = openList(5, 9);
    ASSERT_TRUE(kc::saveExam(true, entry("TARAMA", 5)));
    // Option 5 is stored as -1 in lazimolur. The entry names no subject, so saat_4 gets 24.
    EXPECT_EQ(qRound(list.n("lazimolur")), -1);
    EXPECT_EQ(list.c("saat_4").left(2), "24");
    // The first argument is the row's lazimolur, the second the type's own divisor. -1 switches
    // the rule off and gives 0, 0 takes the type's 4, and 3 wins over the type's 4.
    EXPECT_EQ(kc::wrongsDivisor(-1, 4), 0);
    EXPECT_EQ(kc::wrongsDivisor(0, 4), 4);
    EXPECT_EQ(kc::wrongsDivisor(3, 4), 3);
    EXPECT_EQ(kc::wrongsDivisor(7, 0), 0);
    // A new exam gets option 4 if the type has a divisor and 5 if it has none. A changed exam
    // shows its stored choice, -1 as option 5 and 2 as option 2, but a stored 0 is decided like a
    // new exam.
    struct Case {
        bool change;
        int lazimolur;
        double dogyan;
        int option;
    } cases[] = {{false, 0, 4, 4}, {false, 0, 0, 5}, {true, -1, 4, 5}, {true, 2, 4, 2}, {true, 0, 4, 4}, {true, 0, 0, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(kc::initialWrongsOption(c.change, c.lazimolur, c.dogyan), c.option) << c.lazimolur << " " << c.dogyan;
    // Only a change reads the stored subject. A blank one, or a new exam, gives 24.
    EXPECT_EQ(kc::initialSubject(true, " 7"), 7);
    EXPECT_EQ(kc::initialSubject(true, "  "), 24);
    EXPECT_EQ(kc::initialSubject(false, " 7"), 24);
    // The row change gives the divisor of the row: -1 none.
    list.goTop();
    // The type's divisor is set to 4 so that the 0 below can only come from the row's -1.
    ctx()._dogyan = 4;
    kc::publishCurrentExam(list);
    EXPECT_EQ(ctx()._dogyandbf, 0);
    EXPECT_EQ(ctx().aktifsinav.trimmed(), "TARAMA");
}

TEST_F(ExamListRules, ChangingKeepsTheStemAndLogsTheChange) {
    kp::Table& list = openList(4, 10);
    ASSERT_TRUE(kc::saveExam(true, entry("ILK")));
    const QString stem = kp::trim(list.c("dosya"));
    // With false the current row is overwritten, so the record count stays 1, while the log grows
    // by one row for each save.
    ASSERT_TRUE(kc::saveExam(false, entry("IKINCI", 3)));
    EXPECT_EQ(list.reccount(), 1);
    EXPECT_EQ(kp::trim(list.c("dosya")), stem);
    EXPECT_EQ(list.s("sinavadi"), "IKINCI");
    EXPECT_EQ(qRound(list.n("lazimolur")), 3);
    kp::Table& l = log();
    EXPECT_EQ(l.count(), 2);
}

TEST_F(ExamListRules, DeleteQuestion) {
    // The name is used with its padding: four trailing blanks and the separating one stand before
    // the date, which is written as day/month/year.
    EXPECT_EQ(kc::examDeleteQuestion("DENEME 1    ", QDate(2014, 3, 5)),
              QString::fromUtf8("DENEME 1     05/03/2014 silinecek,\n\n Emin misiniz ?"));
}

}  // namespace
