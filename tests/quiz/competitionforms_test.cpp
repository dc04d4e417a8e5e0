// The competition list and the definition form, driven through their controls.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/menuforms.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "quiz/competitionforms.h"
#include "quiz/plugin.h"
#include "quiz/quiz.h"

using namespace kc;
using namespace kc::quiz;

namespace {

// Opens the competitions table for every test and stands in for the code that opens child forms,
// so a click on the list can be followed into the definition form without a modal loop.
class CompetitionScreens : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        // Fixes today's date, since a new competition takes it as its default and the expected
        // table name contains it.
        setNow(QDate(2016, 12, 21));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // table that did not open.
        ASSERT_TRUE(openCompetitions());
    }
    // Opens the definition form the list asks for and lets `act` fill it in.
    void onDefinition(CompetitionListForm& list, std::function<void(DefinitionForm&)> act) {
        // The callback holds its own copy of act, because it runs later, when a button is clicked,
        // after this method has returned. Anything act itself captures by reference must still be
        // alive then.
        list.openChild = [this, act](const QString& name, QWidget* parent) {
            opened_ << name;
            // Other form names are only recorded, which lets a test check what was requested
            // without building that form.
            if (name != QLatin1String("byyeni")) return;
            // The form lives only for this call. It is shown but not executed, so act runs to its
            // end before the click returns, and results must be read inside act.
            DefinitionForm f(parent);
            f.show();
            act(f);
        };
    }
    QStringList opened_;
};

// The eight table-name boxes are bound to the competition's name fields and take their width.
TEST_F(CompetitionScreens, GroupBoxesAreBoundToTheirFields) {
    // No list drives the form here, so the test sets this value itself before the form is built.
    ctx().gelen = "Y";
    DefinitionForm f;
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const kp::FieldDef* bound = boundField(f.groupBox(k));
        // Fatal on purpose, because the next lines dereference the pointer.
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->name.toLower(), QStringLiteral("grup%1").arg(k));
        // The box accepts no more characters than the column holds, so a typed name is not cut
        // when stored.
        EXPECT_EQ(f.groupBox(k)->maxLength(), bound->width);
    }
}

TEST_F(CompetitionScreens, NewCompetitionThroughTheDefinitionForm) {
    CompetitionListForm list;
    list.show();
    // Proves that the callback ran. Without it, a button that opened nothing would skip every
    // check inside the lambda.
    bool checked = false;
    onDefinition(list, [&](DefinitionForm& f) {
        // A new competition starts with today, 20 questions, 4 tables and 4 options.
        EXPECT_EQ(f.dateBox()->text(), "21/12/2016");
        EXPECT_EQ(f.questionsBox()->value(), 20);
        EXPECT_TRUE(f.tablesOption(4)->isChecked());
        EXPECT_TRUE(f.optionsOption(4)->isChecked());
        EXPECT_TRUE(f.scoringOption(1)->isChecked());
        // isHidden reports the widget's own state. Four tables by default means box 4 is shown and
        // box 5 is hidden.
        EXPECT_FALSE(f.groupBox(4)->isHidden());
        EXPECT_TRUE(f.groupBox(5)->isHidden());
        EXPECT_TRUE(f.letterBox(5)->isHidden());
        // Without a name nothing is stored.
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Yarışma adını girmediniz !"));
        f.nameBox()->setText(QString::fromUtf8("Fen Bilgisi Yarışması"));
        QTest::mouseClick(f.tablesOption(2), Qt::LeftButton);
        EXPECT_TRUE(f.groupBox(3)->isHidden());
        QTest::mouseClick(f.optionsOption(3), Qt::LeftButton);
        EXPECT_TRUE(f.letterBox(4)->isHidden());
        EXPECT_FALSE(f.letterBox(3)->isHidden());
        QTest::mouseClick(f.scoringOption(2), Qt::LeftButton);
        QTest::keyClicks(f.groupBox(1), QString::fromUtf8("Kartallar"));
        f.resize(640, 470);
        kt::saveScreenshot(f.grab(), "quiz_byyeni");
        // A day that does not exist is refused; nothing is stored and the typed date stays.
        f.dateBox()->setText("31/04/2016");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/04/2016 (gün/ay/yıl olarak giriniz)"));
        EXPECT_EQ(f.dateBox()->text(), "31/04/2016");
        // Also covers the earlier save without a name, since both refused attempts must leave the
        // table empty.
        EXPECT_EQ(competitions().count(), 0);
        f.dateBox()->setText("21/12/2016");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        checked = true;
    });
    QTest::mouseClick(list.button("yeni"), Qt::LeftButton);
    ASSERT_TRUE(checked);
    kp::Table& t = competitions();
    ASSERT_EQ(t.count(), 1);
    // The name is built from BY, the date as day, month and year, and the competition name in
    // upper case, with Turkish letters folded to ASCII and spaces turned into underscores.
    EXPECT_EQ(t.s("karabuk"), "BY_21122016_FEN_BILGISI_YARISMASI");
    EXPECT_EQ(t.n("masaadet"), 2.0);
    EXPECT_EQ(t.n("cevapadet"), 3.0);
    EXPECT_EQ(t.n("puanturu"), 2.0);
    EXPECT_EQ(list.grid()->rowCount(), 1);
    EXPECT_EQ(list.panelBox("karabuk")->text(), "BY_21122016_FEN_BILGISI_YARISMASI");
    EXPECT_EQ(list.groupBox(1)->text(), "Kartallar");
    EXPECT_TRUE(list.scoringOption(2)->isChecked());
    // The panel's scoring options only show the stored choice.
    QTest::mouseClick(list.scoringOption(1), Qt::LeftButton);
    // The click must neither write to the table nor leave the panel showing a choice that differs
    // from the stored 2.
    EXPECT_EQ(t.n("puanturu"), 2.0);
    EXPECT_TRUE(list.scoringOption(2)->isChecked());
    list.resize(1000, 660);
    kt::saveScreenshot(list.grab(), "quiz_bilgi0");
}

// Changing a competition must not lose data the user cannot see: the question table stays attached
// under its first name, and group names beyond the chosen table count are kept.
TEST_F(CompetitionScreens, ChangeKeepsTheQuestionTableAndTheHiddenNames) {
    CompetitionEntry e;
    e.date = QDate(2016, 12, 21);
    e.name = "Fen";
    e.tables = 8;
    e.groups = {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1"};
    ASSERT_TRUE(saveCompetition(true, e));
    CompetitionListForm list;
    list.show();
    onDefinition(list, [](DefinitionForm& f) {
        EXPECT_EQ(f.nameBox()->text(), "Fen");
        EXPECT_EQ(f.groupBox(8)->text(), "H1");
        QTest::mouseClick(f.tablesOption(3), Qt::LeftButton);
        EXPECT_TRUE(f.groupBox(8)->isHidden());
        // Selecting the old text first makes the typed digits replace it. They are entered without
        // separators and must be stored as 2 January 2017.
        f.dateBox()->selectAll();
        QTest::keyClicks(f.dateBox(), "02012017");
        f.nameBox()->clear();
        QTest::keyClicks(f.nameBox(), "Matematik");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(list.button("degisiklik"), Qt::LeftButton);
    kp::Table& t = competitions();
    EXPECT_EQ(t.s("yarisma"), "Matematik");
    EXPECT_EQ(t.d("tarih"), QDate(2017, 1, 2));
    // Still carries the old date and name, although both fields have just changed. A recomputed
    // name would no longer match the question table made earlier.
    EXPECT_EQ(t.s("karabuk"), "BY_21122016_FEN");
    EXPECT_EQ(t.n("masaadet"), 3.0);
    // Only three tables remain, yet the eighth name survives, so going back to eight tables would
    // bring H1 back.
    EXPECT_EQ(t.s("grup8"), "H1");
    EXPECT_EQ(list.groupBox(8)->text(), "H1");
}

TEST_F(CompetitionScreens, DeletingAsksAndKeepsTheQuestionFile) {
    CompetitionEntry e;
    e.date = QDate(2016, 12, 21);
    for (const char* name : {"Bir", "Iki"}) {
        e.name = name;
        ASSERT_TRUE(saveCompetition(true, e));
    }
    CompetitionListForm list;
    list.show();
    // No definition form is expected to matter here. The hook is installed so that opened_ records
    // the form requested by the start button.
    onDefinition(list, [](DefinitionForm&) {});
    ASSERT_EQ(list.grid()->rowCount(), 2);
    // The start and delete buttons act on the current row, so the first competition is selected
    // explicitly.
    list.grid()->setCurrentCell(0, 0);
    // Preparing through "YARIŞMAYI BAŞLAT" creates the question table and clamps the counts.
    QTest::mouseClick(list.button("baslat"), Qt::LeftButton);
    EXPECT_EQ(opened_, QStringList{"bilgi"}) << dialogs_.texts().join("|").toStdString();
    EXPECT_EQ(competitions().n("soruadet"), 30.0);
    EXPECT_EQ(list.panelBox("soruadet")->text(), "30");
    // The question table is created on disk but not left open under its alias.
    EXPECT_FALSE(kp::ws().isOpen("BY_21122016_BIR"));
    EXPECT_TRUE(QFile::exists("serbestform/by_21122016_bir.dbf"));

    // The answer is set before the click because the question is asked while the click is being
    // handled.
    dialogs_.answers = {kp::Answer::Cancel};
    QTest::mouseClick(list.button("sil"), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Yarışma silinecek, Emin misiniz?"));
    EXPECT_EQ(list.grid()->rowCount(), 2);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(list.button("sil"), Qt::LeftButton);
    // Fatal if the row count is wrong, since the next check relies on the remaining competition
    // having become the current one.
    ASSERT_EQ(list.grid()->rowCount(), 1);
    EXPECT_EQ(list.panelBox("yarisma")->text(), "Iki");
    // Deleting removes the competition's record only, and the question file stays on disk.
    EXPECT_TRUE(QFile::exists("serbestform/by_21122016_bir.dbf"));

    // On an empty list the buttons do nothing.
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(list.button("sil"), Qt::LeftButton);
    EXPECT_EQ(list.grid()->rowCount(), 0);
    opened_.clear();
    // Dialogs accumulate over the whole test, so the count is taken here and compared after the
    // clicks. An equal count shows that not even the delete question was asked.
    const int shown = int(dialogs_.calls.size());
    QTest::mouseClick(list.button("sil"), Qt::LeftButton);
    QTest::mouseClick(list.button("sorular"), Qt::LeftButton);
    QTest::mouseClick(list.button("degisiklik"), Qt::LeftButton);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(int(dialogs_.calls.size()), shown);
}

// Registers the plugin itself, so the result does not depend on another test having done so first.
TEST_F(CompetitionScreens, MenuNameIsRegistered) {
    registerQuizPlugin();
    EXPECT_TRUE(formReady("bilgi0"));
}

}  // namespace
