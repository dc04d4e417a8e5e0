// The question editor driven through its controls: boxes stored as they are left, the spinner,
// points and seconds for all questions, fonts and colours through the dialogs, applying them to
// all questions, moving questions and the large text editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "quiz/editorform.h"
#include "quiz/quiz.h"

using namespace kc;
using namespace kc::quiz;

namespace {

class Editor : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 12, 21), QTime(14, 30, 5));
        ASSERT_TRUE(openCompetitions());
        CompetitionEntry e;
        e.date = QDate(2016, 12, 21);
        e.name = "Fen";
        e.options = 3;
        e.groups = {"Kartallar", "Aslanlar", "", "", "", "", "", ""};
        ASSERT_TRUE(saveCompetition(true, e));
        ASSERT_TRUE(prepareCompetition());
        kp::Table& q = questions();
        ASSERT_TRUE(q.go(1));
        ASSERT_TRUE(q.replace({{"soru", "Birinci soru"}, {"ceva", "bir"}, {"cevd", "gizli"}, {"dogrucevap", 2},
                               {"sorupuan", 20}, {"ogrenci1", 7}, {"masa1cev", "B"}, {"s_font", "DejaVu Serif"}}));
        ASSERT_TRUE(q.go(2));
        ASSERT_TRUE(q.replace({{"soru", "Ikinci soru"}, {"masa1cev", "C"}}));
        q.goTop();
    }
    // A click on the tick of a check box (a click beside a short caption hits nothing).
    static void tick(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); }
};

// The category and the five options are bound to the question table's fields and take their widths.
TEST_F(Editor, TextBoxesAreBoundToTheQuestionFields) {
    QuestionEditorForm f;
    std::vector<std::pair<QLineEdit*, QString>> boxes = {{f.categoryBox(), "kategori"}};
    for (int n = 1; n <= 5; ++n) boxes.emplace_back(f.optionBox(n), QStringLiteral("cev") + QChar(u'a' + n - 1));
    for (const auto& [box, field] : boxes) {
        SCOPED_TRACE(field.toStdString());
        const kp::FieldDef* bound = kc::boundField(box);
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->name.toLower(), field);
        EXPECT_EQ(box->maxLength(), bound->width);
    }
}

TEST_F(Editor, BoxesAreStoredAsTheyAreLeft) {
    QuestionEditorForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), "21/12/2016  -  Fen");
    EXPECT_EQ(f.list()->rowCount(), 30);
    EXPECT_EQ(f.questionBox()->toPlainText(), "Birinci soru");
    EXPECT_EQ(questions().s("sorukod"), "21/12/2016 14:30:05");
    EXPECT_TRUE(f.tableBox(2)->isEnabled());
    EXPECT_FALSE(f.tableBox(3)->isEnabled());
    // Three options: D and E are hidden and keep their texts.
    EXPECT_FALSE(f.optionBox(3)->isHidden());
    EXPECT_TRUE(f.optionBox(4)->isHidden());
    EXPECT_EQ(f.questionBox()->font().family(), "DejaVu Serif");
    EXPECT_EQ(f.panel(0).marks[0]->text(), "DejaVu Serif");
    EXPECT_EQ(f.panel(1).marks[0]->text(), "DejaVu Sans");
    EXPECT_EQ(f.panel(1).marks[1]->text(), "14");

    f.categoryBox()->setFocus();
    QTest::keyClicks(f.categoryBox(), "Fizik");
    QTest::keyClick(f.categoryBox(), Qt::Key_Tab);
    EXPECT_EQ(questions().s("kategori"), "Fizik");
    EXPECT_EQ(f.list()->item(0, 1)->text(), "Fizik");
    f.optionBox(3)->setFocus();
    QTest::keyClicks(f.optionBox(3), "uc");
    f.questionBox()->setFocus();
    QTest::keyClick(f.questionBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f.questionBox(), " nedir?");
    f.list()->setFocus();
    EXPECT_EQ(questions().s("cevc"), "uc");
    EXPECT_EQ(questions().memo("soru"), "Birinci soru nedir?");
    EXPECT_EQ(questions().s("cevd"), "gizli");

    // The correct option: the tick shows the options, a click stores.
    EXPECT_TRUE(f.correctOption(2)->isHidden());
    tick(f.correctTick());
    ASSERT_FALSE(f.correctOption(2)->isHidden());
    EXPECT_TRUE(f.correctOption(2)->isChecked());
    QTest::mouseClick(f.correctOption(3), Qt::LeftButton);
    EXPECT_EQ(questions().n("dogrucevap"), 3.0);

    // Moving through the list shows that question; a question without a correct option shows none.
    f.list()->setCurrentCell(1, 0);
    EXPECT_EQ(f.numberBox()->value(), 2);
    EXPECT_EQ(f.questionBox()->toPlainText(), "Ikinci soru");
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(f.correctOption(n)->isChecked());
    EXPECT_TRUE(f.correctTick()->isChecked());  // the tick stays
    f.resize(1024, 740);
    kt::saveScreenshot(f.grab(), "quiz_bilgisetup");
}

TEST_F(Editor, SpinnerPastTheLastRowAppendsABlankRow) {
    QuestionEditorForm f;
    f.show();
    f.numberBox()->setValue(30);
    QTest::keyClick(f.numberBox(), Qt::Key_Up);
    EXPECT_EQ(f.numberBox()->value(), 31);
    ASSERT_EQ(questions().reccount(), 31);
    EXPECT_EQ(questions().recno(), 31);
    EXPECT_EQ(questions().n("soruno"), 31.0);
    EXPECT_EQ(questions().n("sorupuan"), 0.0);
    EXPECT_EQ(questions().n("sorusure"), 0.0);
    EXPECT_EQ(f.list()->rowCount(), 31);
    // A number further on adds the rows up to it, each numbered by its place.
    f.numberBox()->setValue(34);
    ASSERT_EQ(questions().reccount(), 34);
    ASSERT_TRUE(questions().go(33));
    EXPECT_EQ(questions().n("soruno"), 33.0);
}

TEST_F(Editor, PointsAndSecondsForAllQuestions) {
    ASSERT_TRUE(questions().append({{"soruno", 31}, {"sorupuan", 1}}));  // beyond the count
    questions().goTop();
    QuestionEditorForm f;
    f.show();
    f.pointsBox()->setValue(15);
    dialogs_.answers = {kp::Answer::Cancel};
    QTest::mouseClick(f.pointsToAll(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tüm sorular 15 puan olarak değiştirilsin mi?"));
    ASSERT_TRUE(questions().go(31));
    EXPECT_EQ(questions().n("sorupuan"), 1.0);
    questions().go(1);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(f.pointsToAll(), Qt::LeftButton);
    EXPECT_EQ(questions().recno(), 1);
    for (int n : {2, 30, 31}) {
        ASSERT_TRUE(questions().go(n));
        EXPECT_EQ(questions().n("sorupuan"), 15.0) << n;
    }
    questions().go(1);
    f.secondsBox()->setValue(45);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(f.secondsToAll(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tüm sorular 45 saniye olarak değiştirilsin mi?"));
    ASSERT_TRUE(questions().go(31));
    EXPECT_EQ(questions().n("sorusure"), 45.0);
    EXPECT_EQ(f.list()->item(30, 3)->text(), "45");
}

TEST_F(Editor, FontsAndColoursThroughTheDialogs) {
    QuestionEditorForm f;
    f.show();
    const auto& text = f.panel(0);
    const auto& options = f.panel(1);
    // Cancelled: nothing changes.
    QTest::mouseClick(text.font, Qt::LeftButton);
    EXPECT_EQ(questions().s("s_font"), "DejaVu Serif");
    dialogs_.fonts = {"DejaVu Sans Mono,20,BI"};
    QTest::mouseClick(text.font, Qt::LeftButton);
    EXPECT_EQ(dialogs_.calls.last().text, "DejaVu Serif,14,N");
    EXPECT_EQ(questions().s("s_font"), "DejaVu Sans Mono");
    EXPECT_EQ(questions().n("s_boyut"), 20.0);
    EXPECT_TRUE(questions().l("s_b"));
    EXPECT_TRUE(questions().l("s_u"));
    EXPECT_EQ(f.questionBox()->font().pointSize(), 20);
    EXPECT_TRUE(f.questionBox()->font().italic());
    EXPECT_TRUE(text.marks[2]->isChecked());
    // An answer without two commas stores the defaults.
    dialogs_.fonts = {"bozuk"};
    QTest::mouseClick(options.font, Qt::LeftButton);
    EXPECT_EQ(questions().s("c_font"), "DejaVu Sans");
    EXPECT_EQ(questions().n("c_boyut"), 14.0);
    EXPECT_FALSE(questions().l("c_b"));

    QTest::mouseClick(options.textColour, Qt::LeftButton);  // cancelled
    EXPECT_EQ(questions().n("c_ry"), 0.0);
    dialogs_.colours = {QColor(255, 0, 0)};
    QTest::mouseClick(options.textColour, Qt::LeftButton);
    EXPECT_EQ(questions().n("c_ry"), 255.0);
    EXPECT_TRUE(f.optionBox(1)->styleSheet().contains("color: rgb(255, 0, 0)"));
    dialogs_.colours = {QColor(0, 255, 0)};
    QTest::mouseClick(text.backColour, Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastColourShown, QColor(Qt::white));  // opened on the effective white
    EXPECT_EQ(questions().n("s_rz"), 65280.0);

    // Applying with the font box ticked on a question whose font is empty empties every font.
    f.numberBox()->setValue(2);
    EXPECT_EQ(text.marks[0]->text(), "DejaVu Sans");
    tick(text.marks[0]);
    QTest::mouseClick(text.applyAll, Qt::LeftButton);
    EXPECT_EQ(questions().recno(), 2);
    ASSERT_TRUE(questions().go(1));
    EXPECT_EQ(questions().s("s_font"), "");
    EXPECT_EQ(questions().n("s_boyut"), 20.0);  // not ticked
    EXPECT_TRUE(questions().l("s_b"));
    // "Kalın" shows the current question's own bold: ticked on a plain question it removes bold.
    f.showQuestion(2);
    ASSERT_FALSE(text.marks[2]->isChecked());
    tick(text.marks[2]);
    ASSERT_TRUE(text.marks[2]->isChecked());
    ASSERT_EQ(questions().recno(), 2);
    ASSERT_FALSE(questions().l("s_b"));
    QTest::mouseClick(text.applyAll, Qt::LeftButton);
    ASSERT_TRUE(questions().go(1));
    EXPECT_FALSE(questions().l("s_b"));
    EXPECT_TRUE(questions().l("s_u"));  // "İtalik" was not ticked
}

TEST_F(Editor, MovingAQuestionDown) {
    QuestionEditorForm f;
    f.show();
    QTest::mouseClick(f.upButton(), Qt::LeftButton);  // nothing above question 1
    EXPECT_EQ(questions().recno(), 1);
    EXPECT_EQ(f.upButton()->toolTip(), QString::fromUtf8("Yukarı taşı"));
    QTest::mouseClick(f.downButton(), Qt::LeftButton);
    EXPECT_EQ(f.numberBox()->value(), 2);
    EXPECT_EQ(f.questionBox()->toPlainText(), "Birinci soru");
    kp::Table& q = questions();
    EXPECT_EQ(q.recno(), 2);
    EXPECT_EQ(q.n("soruno"), 2.0);
    EXPECT_EQ(q.n("sorupuan"), 20.0);
    EXPECT_EQ(q.n("dogrucevap"), 2.0);
    EXPECT_EQ(q.n("ogrenci1"), 7.0);
    EXPECT_EQ(q.s("s_font"), "DejaVu Serif");
    EXPECT_EQ(q.s("sorukod"), "21/12/2016 14:30:05");
    EXPECT_EQ(q.s("masa1cev"), "C");  // answer letters stay with the rows
    ASSERT_TRUE(q.go(1));
    EXPECT_EQ(q.memo("soru"), "Ikinci soru");
    EXPECT_EQ(q.n("soruno"), 1.0);
    EXPECT_EQ(q.s("masa1cev"), "B");
    EXPECT_EQ(q.n("ogrenci1"), 0.0);
    // On the last row "Aşağı taşı" does nothing.
    f.numberBox()->setValue(30);
    QTest::mouseClick(f.downButton(), Qt::LeftButton);
    EXPECT_EQ(questions().recno(), 30);
}

TEST_F(Editor, DoubleClickOpensTheLargeTextEditor) {
    QuestionEditorForm f;
    f.show();
    bool opened = false;
    f.runDialog = [&opened](QDialog& d) {
        opened = true;
        auto* edit = d.findChild<QPlainTextEdit*>("metin");
        EXPECT_EQ(edit->toPlainText(), "Birinci soru");
        edit->setPlainText("Uzun metin\nikinci satir");
        return int(QDialog::Accepted);
    };
    QTest::mouseDClick(f.questionBox()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(questions().memo("soru"), "Uzun metin\nikinci satir");
}

}  // namespace
