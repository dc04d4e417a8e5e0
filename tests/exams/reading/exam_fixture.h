#pragma once
// A program folder with the school year 2014 and the data folder, for the exam tests.
#include <QDir>
#include <QProcess>

#include "common/fixture.h"
#include "core/context.h"
#include "exams/reading/examtypes.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kt {

class ExamFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        kc::resetContext();
        kp::vars().clear();
        kc::ctx().ak_yil = 2014;
        ASSERT_TRUE(QDir().mkpath(path("varlodata")));
        ASSERT_TRUE(QDir().mkpath(path("2014")));
    }
    void TearDown() override {
        kp::ws().closeAll();
        kp::vars().clear();
        ProgramFolderTest::TearDown();
    }
    void setType(int type, int level) {
        kc::ctx().ak_sinav = type;
        kc::ctx().ak_sinif = level;
    }
    // Runs a python3-dbf script with `args` and gives its output lines; a missing python3-dbf fails.
    QStringList python(const QString& script, const QStringList& args) { return kt::runPython(script, args); }
    kp::Table& snvtur() {
        auto t = kc::openSnvtur();
        EXPECT_TRUE(t.ok()) << t.message().toStdString();
        return *t.value();
    }
    // Defines user type `type` in the exam-type table: `tests` tests of `questions[i]` questions
    // (the last count repeated), `scores` score types named P1, P2, ...
    void defineUserType(int type, int tests, int scores, std::vector<int> questions = {20}) {
        kp::Table& t = snvtur();
        const int top = kc::typeBlockStart(type);
        ASSERT_TRUE(t.go(top));
        ASSERT_TRUE(t.replace({{"testadet", tests}, {"puanadet", scores}, {"dogyan", 3}}));
        for (int i = 1; i <= std::max(tests, scores); ++i) {
            ASSERT_TRUE(t.go(top + i - 1));
            const int q = questions[std::min(size_t(i), questions.size()) - 1];
            if (i <= tests) {
                ASSERT_TRUE(t.replace({{"anatest", QString("DERS-%1").arg(i)}, {"soruadet", q}}));
            }
            if (i <= scores) {
                ASSERT_TRUE(t.replace("puanturu", QString("P%1").arg(i)));
            }
        }
    }
};

}  // namespace kt
