// From the main menu to a survey's screen: the survey list, the header editor and the survey
// screen opened by one another as modal forms, each acted on while it is on top.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/modal_steps.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/menu.h"
#include "core/rights.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "surveys/plugin.h"
#include "surveys/surveylist.h"
#include "surveys/surveyscreen.h"
#include "surveys/surveys.h"

using namespace kc;
using namespace kc::surveys;

namespace {

class SurveyFlow : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 12, 1), QTime(10, 0));
        ctx().hyetki[RightExams - 1] = LevelDelete;
        registerSurveysPlugin();
    }
};

TEST_F(SurveyFlow, MenuToANewSurveysScreen) {
    int screenQuestions = 0;
    std::vector<kt::ModalStep> steps{
        {kt::modalIs<SurveyListForm>(),
         [](QWidget* w) { QTest::mouseClick(static_cast<SurveyListForm*>(w)->newButton(), Qt::LeftButton); }},
        {kt::modalIs<SurveyEditorForm>(),
         [](QWidget* w) {
             auto* f = static_cast<SurveyEditorForm*>(w);
             QTest::keyClicks(f->nameBox(), "MOTIVASYON");
             QTest::mouseClick(f->saveButton(), Qt::LeftButton);
         }},
        {kt::modalIs<SurveyListForm>(),
         [](QWidget* w) {
             QPushButton* go = static_cast<SurveyListForm*>(w)->goButton(0);
             ASSERT_NE(go, nullptr);
             QTest::mouseClick(go, Qt::LeftButton);
         }},
        {kt::modalIs<SurveyScreen>(),
         [&screenQuestions](QWidget* w) {
             auto* f = static_cast<SurveyScreen*>(w);
             EXPECT_TRUE(f->opened());
             EXPECT_EQ(f->surveyBox()->text(), "MOTIVASYON");
             screenQuestions = f->questions().reccount();
             f->reject();
         }},
        {kt::modalIs<SurveyListForm>(), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }},
    };
    size_t done = 0;
    kt::driveModals(steps, done);
    EXPECT_EQ(menuRun("160000", nullptr), MenuRun::Ran);
    EXPECT_EQ(done, steps.size());

    // The new survey's code is today and its row; its screen had the 200 questions.
    EXPECT_EQ(ctx().aktifdosya, "11220161");
    EXPECT_EQ(screenQuestions, 200);
    EXPECT_TRUE(QFile::exists(path(tablePath("a1o_11220161", YearFolder))));
    EXPECT_TRUE(QFile::exists(path(tablePath("a1k_11220161", YearFolder))));
}

}  // namespace
