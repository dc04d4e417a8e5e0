// Functions exam layouts call: the branch logo, the level table value and the marked answers.
#include <QFile>

#include "core/programenv.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/layoutfuncs.h"
#include "platform/table.h"

namespace {

// Checks the functions that layout expressions call, both directly and through the expression
// evaluator. SetUp registers them on top of the exam folder fixture, so evalText can reach them by
// name. The level-table and marking functions also read global variables (ders, rr1, hanahtar), so
// their tests set these before the calls.
class ExamLayoutFunctionsTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        kt::ExamFolderTest::SetUp();
        kc::registerExamLayoutFunctions();
    }
    QString evalText(const QString& text, kp::Table* t = nullptr) {
        kc::ProgramEnv env(t);
        auto v = kp::evaluate(text, env);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
        // void functions; a failed evaluation is reported and then yields a null string.
        EXPECT_TRUE(v.ok()) << text.toStdString() << ": " << v.message().toStdString();
        return v ? v.value().toText() : QString();
    }
};

TEST_F(ExamLayoutFunctionsTest, BranchLogo) {
    EXPECT_EQ(kc::logosec("12"), "logo/zubel.jpg");
    ASSERT_TRUE(QDir().mkpath(path("logo")));
    QFile f(path("logo/12.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(kc::logosec(" 12 "), "logo/12.jpg");
    EXPECT_EQ(kc::logosec("13"), "logo/zubel.jpg");
    EXPECT_EQ(kc::logosec("   "), "logo/zubel.jpg");
    // This path leads to the existing logo/12.jpg, so getting the default shows that the code is
    // refused for its form and not for a missing file.
    EXPECT_EQ(kc::logosec("../logo/12"), "logo/zubel.jpg");
    EXPECT_EQ(evalText("logosec(' 12')"), "logo/12.jpg");
}

TEST_F(ExamLayoutFunctionsTest, LevelTableValue) {
    kp::Schema s;
    for (int n = 1; n <= 10; ++n) s.push_back({QString("al%1").arg(n), 'C', 30});
    kp::TablePtr t = kp::Table::cursor(s);
    for (int r = 1; r <= 20; ++r) {
        std::vector<std::pair<QString, kp::Value>> row;
        for (int n = 1; n <= 10; ++n) row.push_back({QString("al%1").arg(n), QString("kayit %1 alan %2 ve uzun devami").arg(r).arg(n)});
        ASSERT_TRUE(t->append(row));
    }
    ASSERT_TRUE(t->go(4));
    kp::vars().set("ders", kp::Value(2.0));
    struct Case { double rr1; int level, row; const char* out; };
    // With rr1 2, level 3 reads five fields further on (al8); with 3 or 0 the level's own field is
    // read. A negative row names the record itself, so -15 gives record 15. Row 0, record 25 of 20
    // and level 11 of ten fields give an empty text. Results are cut to 20 characters.
    for (const Case& c : {Case{2, 3, 1, "kayit 7 alan 8 ve uz"}, Case{3, 3, 1, "kayit 7 alan 3 ve uz"},
                          Case{0, 6, 1, "kayit 7 alan 6 ve uz"}, Case{2, 3, -15, "kayit 15 alan 8 ve u"},
                          Case{2, 3, 0, ""}, Case{2, 3, -25, ""}, Case{2, 11, 1, ""}}) {
        kp::vars().set("rr1", kp::Value(c.rr1));
        EXPECT_EQ(kc::anz(t.get(), c.level, c.row), c.out) << c.rr1 << " " << c.level << " " << c.row;
        EXPECT_EQ(t->recno(), 4);
    }
    kp::vars().set("rr1", kp::Value(3.0));
    EXPECT_EQ(evalText("anz(3, 1)", t.get()), "kayit 7 alan 3 ve uz");
    t->goBottom();
    t->skip();
    EXPECT_EQ(kc::anz(t.get(), 3, 1), "kayit 7 alan 3 ve uz");
    EXPECT_TRUE(t->eof());  // the end of the table stays the end
}

TEST_F(ExamLayoutFunctionsTest, AnswersInGroupsOfTen) {
    kp::vars().set("hanahtar", kp::Value(QString("ABEDCABCDAABCDABCDABCDABCDABCDABCDABCDAB")));
    const QString answers = "ABEDDABCDAXBCDABCDABCDABCDABCDABCDABCDAB";
    EXPECT_EQ(kc::kkarsilastir(answers, 0), "1234567890 1234567890 1234567890 1234567890 ");
    EXPECT_EQ(kc::kkarsilastir(answers, 2), "ABEDDABCDA XBCDABCDAB CDABCDABCD ABCDABCDAB ");
    // the right E at 3 is lower case, the wrong D at 5 too, the wrong X at 11 as well
    EXPECT_EQ(kc::kkarsilastir(answers, 1), "ABeDdABCDA xBCDABCDAB CDABCDABCD ABCDABCDAB ");
    // All four groups get their closing blank even when they hold no letters: 3 letters, then 4
    // blanks.
    EXPECT_EQ(kc::kkarsilastir("ABC", 2), "ABC    ");
    EXPECT_EQ(kc::kkarsilastir(answers, 3), "");
    // past the end of a short key the letters A-D stay upper case
    kp::vars().set("hanahtar", kp::Value(QString("AA")));
    EXPECT_EQ(kc::kkarsilastir("ABCE", 1), "AbCe    ");
    EXPECT_EQ(evalText("kkarsilastir('ABCE', 1)"), "AbCe    ");
}

}  // namespace
