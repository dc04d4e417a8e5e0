// The per-question points and the law-faculty groups, opened beside the results grid.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/menuforms.h"
#include "core/pool.h"
#include "core/rights.h"
#include "core/settings.h"
#include "definitions/institution.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reading/plugin.h"
#include "exams/reading/resultsgrid.h"
#include "exams/scoring/plugin.h"
#include "exams/scoring/topicforms.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace {

using kc::ctx;
using kp::Value;

// Opens the points editor and the law-group editor from the button of a real results grid and
// checks what reaches the question map. The fixture prepares an exam of a given type, puts it into
// the shared context and opens its tables; the grid then picks the editor that suits the exam.
// Edits go in through key presses and clicks, and are read back through the form's own handle of
// the map or the shared one in ctx().sele2. The exam, and the points switch where it is used, must
// be set before the grid is built.
class TopicFormsTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        // This switch is static and outlives the test, so TearDown has to turn it off again.
        kp::Timer::setManual(true);
        kc::registerExamReadingPlugin();
        kc::registerExamScoringPlugin();
        // Level 3 lets the editors open; the rights test lowers it to 1 to have them refused.
        ctx().hyetki.fill(3);
    }
    void TearDown() override {
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    // The order matters: the list must be open before the exam is added, and the exam published
    // before its own tables are opened. A failed ASSERT leaves only this helper, so the calling
    // test would go on.
    void exam(int type, int level, const char* stem) {
        setType(type, level);
        ASSERT_TRUE(kc::OGRENCI2(1));
        ASSERT_TRUE(kc::sinavdosyaac());
        kp::Table& list = kp::ws()[ctx()._sinav];
        ASSERT_TRUE(list.append({{"sinavadi", Value("TARAMA 1")}, {"dosya", Value(stem)}, {"tarih", Value(QDate(2014, 3, 5))}}));
        kc::publishCurrentExam(list);
        ASSERT_TRUE(kc::dosyalariac());
        ASSERT_TRUE(kp::ws()[ctx().sele1].append({{"isim", Value("AHMET")}}));
    }
    // Screening exams of this institution are marked by the points of each question.
    void pointsSwitch() {
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(kc::saveSwitch(s.value(), kc::kQuestionPointsRow, true));
    }
    // Returns the form only when the grid has exactly one child of that type, so null stands for a
    // refused opening as well as for a duplicate. The grid owns the form; the caller must not
    // delete it.
    template <class Form>
    Form* openFromGrid(kc::ResultsGrid& g) {
        QPushButton* b = g.button(QString::fromUtf8("Soru sayıları ve konular"));
        EXPECT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        auto forms = g.findChildren<Form*>();
        return forms.size() == 1 ? forms.first() : nullptr;
    }
    // Types `text` into `cell` of `view` (the first key opens the editor) and confirms with Enter.
    static void type(QTableView* view, const QModelIndex& cell, const QString& text) {
        view->setFocus();
        view->setCurrentIndex(cell);
        QTest::keyClick(view, Qt::Key_F2);
        // The editor is found as the widget with keyboard focus, which exists only while the
        // window is active. Call activate() on the form first, or no editor is found here.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != view) << "no editor opened " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the commit is queued
    }
    static void activate(QWidget* w) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(TopicFormsTest, PointsAreStoredAsTheyAreLeft) {
    pointsSwitch();
    exam(5, 9, "5_53_0709");
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    auto* f = openFromGrid<kc::PointsForm>(g);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible()) << "beside the grid, not modal";
    EXPECT_FALSE(f->isModal());
    activate(f);
    kt::saveScreenshot(f->grab(), "kurum_vok_konu2");
    kc::QuestionMapModel* m = f->model();
    ASSERT_EQ(m->rowCount(), 100);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("A Kit puanı"));

    // Model rows count from 0 and map records from 1, so index (0, 1) is lazim1 of record 1, and
    // column 2 is lazim2.
    type(f->grid(), m->index(0, 1), "2.5");
    type(f->grid(), m->index(1, 1), "100");
    type(f->grid(), m->index(2, 2), "1000");
    type(f->grid(), m->index(3, 1), "x");  // no number: refused (it was stored as 0)
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sayı hatalı: x (0.00 ile 9999999.99 arasında bir sayı giriniz)"));
    f->grid()->setCurrentIndex(m->index(4, 2));  // left without typing
    // Moving on is what makes the form treat the cell before as left, and an empty cell that is
    // left is stored as zero.
    f->grid()->setCurrentIndex(m->index(5, 0));
    kp::Table& map = f->map();
    // The points are kept as five characters, giving up decimals as the number grows: 2.5 becomes
    // " 2.50", 100 becomes "100.0" and 1000 becomes " 1000". Record 4 holds zero because its "x"
    // was refused.
    const std::pair<int, const char*> a[] = {{1, " 2.50"}, {2, "100.0"}, {4, " 0.00"}};
    for (const auto& [row, stored] : a) {
        ASSERT_TRUE(map.go(row));
        EXPECT_EQ(map.s("lazim1"), stored) << row;
    }
    ASSERT_TRUE(map.go(3));
    EXPECT_EQ(map.s("lazim2"), " 1000");
    ASSERT_TRUE(map.go(5));
    EXPECT_EQ(map.s("lazim2"), " 0.00") << "an empty cell left";

    // The caller's handle of the same map moved and filtered meanwhile: the form still writes
    // the row its cell shows.
    kp::Table& shared = kp::ws()[ctx().sele2];
    // The shared handle now shows only questions above 90 and stands on the first of them, far
    // from the row about to be edited.
    shared.setFilter([](const kp::Table& t) { return qRound(t.n("a_kit")) > 90; });
    shared.goTop();
    type(f->grid(), m->index(9, 1), "3");
    ASSERT_TRUE(map.go(10));
    EXPECT_EQ(map.s("lazim1"), " 3.00");
    shared.setFilter({});
    ASSERT_TRUE(shared.go(10));
    EXPECT_EQ(shared.s("lazim1"), " 3.00") << "the caller's handle sees it";
    ASSERT_TRUE(shared.go(91));
    // A record inside the filter stays blank, so the write followed the cell and not the shared
    // position. It also shows that cells never visited are not filled with zeros.
    EXPECT_EQ(shared.s("lazim1"), "");

    // Opening again brings the same editor forward.
    QTest::mouseClick(g.button(QString::fromUtf8("Soru sayıları ve konular")), Qt::LeftButton);
    EXPECT_EQ(g.findChildren<kc::PointsForm*>().size(), 1);
}

TEST_F(TopicFormsTest, EditorsNeedTheExamRightToSave) {
    pointsSwitch();
    exam(5, 9, "5_53_0709");
    // At level 1 the grid itself still opens; only the editor is refused, with the message for
    // missing rights.
    ctx().hyetki.fill(1);
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    EXPECT_EQ(openFromGrid<kc::PointsForm>(g), nullptr);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

TEST_F(TopicFormsTest, LawGroupsFirstOpeningValidationAndSave) {
    exam(13, 1, "13_53_0709");
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    auto* f = openFromGrid<kc::LawGroupsForm>(g);
    ASSERT_NE(f, nullptr);
    activate(f);
    kt::saveScreenshot(f->grab(), "kurum_vok_konu13");
    // Box lines count from 1 and columns from 0: name, first question, last question, then the
    // values stored in lazim1 and lazim2.
    EXPECT_EQ(f->box(1, 0)->text(), "GURUP-1");
    EXPECT_EQ(f->box(1, 1)->text() + "-" + f->box(1, 2)->text(), "1-100");
    EXPECT_EQ(f->box(2, 0)->text(), "GURUP-2");
    EXPECT_EQ(f->box(2, 1)->text() + "-" + f->box(2, 2)->text(), "101-200");
    EXPECT_EQ(f->box(3, 0)->text(), "");
    EXPECT_EQ(f->box(3, 1)->text(), "0");
    kp::Table& map = f->map();
    ASSERT_TRUE(map.go(1));
    EXPECT_EQ(map.s("ders_ad"), "GURUP-1") << "the defaults are stored at once";

    // 250 in line 1 is refused; with -5 in line 3 beside it, the last failing box speaks.
    f->box(1, 1)->setFocus();
    f->box(1, 1)->selectAll();
    QTest::keyClicks(f->box(1, 1), "250");
    QTest::mouseClick(f->saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Değerler 200 den fazla olamaz"));
    f->box(3, 2)->setFocus();
    f->box(3, 2)->selectAll();
    QTest::keyClicks(f->box(3, 2), "-5");
    QTest::mouseClick(f->saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Değerler sıfırdan az olamaz"));
    EXPECT_TRUE(f->isVisible());
    ASSERT_TRUE(map.go(1));
    // One failing box holds back the whole form, so the map still has the 1 written at opening.
    EXPECT_EQ(qRound(map.n("a_kit")), 1) << "nothing stored";

    f->box(1, 1)->setText("1");
    f->box(3, 2)->setText("150");
    // Group 3 now covers 120 to 150, inside group 2's 101 to 200. The save accepts it: overlapping
    // ranges are allowed.
    f->box(3, 1)->setText("120");
    f->box(3, 0)->setText("GURUP-3");
    QTest::keyClicks(f->box(1, 3), "2.5");
    f->box(1, 3)->setText("2.5");
    f->box(1, 4)->setText("4");
    QPointer<kc::LawGroupsForm> alive(f);
    QTest::mouseClick(f->saveButton(), Qt::LeftButton);
    QApplication::processEvents();
    // processEvents() does not carry out deferred deletions here, so they are sent explicitly;
    // otherwise the pointer below could still be set after the form has closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "saved and closed";
    // The form is gone, and the map reference taken from it must not be used any more, so the
    // result is read through the shared handle.
    kp::Table& shared = kp::ws()[ctx().sele2];
    ASSERT_TRUE(shared.go(1));
    EXPECT_EQ(shared.s("lazim1"), " 2.50");
    // c() gives a number right-aligned in ten characters, here nine blanks and the 4.
    EXPECT_EQ(shared.c("lazim2"), "         4");
    ASSERT_TRUE(shared.go(3));
    EXPECT_EQ(shared.s("ders_ad"), "GURUP-3");
    EXPECT_EQ(qRound(shared.n("a_kit")), 120);
    EXPECT_EQ(qRound(shared.n("b_kit")), 150);
}

TEST_F(TopicFormsTest, LawGroupsResetAndCloseWithoutSaving) {
    exam(13, 1, "13_53_0709");
    kp::Table& shared = kp::ws()[ctx().sele2];
    for (int r = 1; r <= 5; ++r) {
        ASSERT_TRUE(shared.go(r));
        // Group r gets the range r*10 to r*10+5, so values left from this setup can be told from
        // the defaults later: group 4 has 40 to 45.
        ASSERT_TRUE(shared.replace({{"ders_ad", Value(QString("G%1").arg(r))}, {"a_kit", Value(r * 10)}, {"b_kit", Value(r * 10 + 5)}}));
    }
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    auto* f = openFromGrid<kc::LawGroupsForm>(g);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->box(4, 0)->text(), "G4") << "a named first group keeps the map as it is";
    // The answer must be waiting before the click, because the reset asks for confirmation while
    // the click is being handled.
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(f->resetButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tüm eğerler sıfırlanacak, Emin misiniz ?"));
    f->box(2, 0)->setText("DEĞİŞTİ");
    QTest::mouseClick(f->findChild<QToolButton*>("kapat"), Qt::LeftButton);
    ASSERT_TRUE(shared.go(2));
    EXPECT_EQ(shared.s("ders_ad"), "GURUP-2") << "the close image stores no box; the reset is stored";
    ASSERT_TRUE(shared.go(4));
    EXPECT_EQ(shared.s("ders_ad"), "G4");
    EXPECT_EQ(qRound(shared.n("a_kit")), 0);
    EXPECT_EQ(qRound(shared.n("b_kit")), 45);
}

}  // namespace
