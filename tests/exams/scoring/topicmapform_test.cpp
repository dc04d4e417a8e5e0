// The question-topic map beside the results grid: topic codes, sub-tests, the picker, the
// booklet-B tiles and the derived key.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/catalogue.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/settings.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examlistform.h"
#include "exams/reading/examtables.h"
#include "exams/reading/plugin.h"
#include "exams/reading/resultsgrid.h"
#include "exams/scoring/calculatorform.h"
#include "exams/scoring/plugin.h"
#include "exams/scoring/topicmapform.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace {

using kc::ctx;
using kp::Value;

class TopicMapFormTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        // The base fixture is set up first because the steps below already use the context and the
        // data folder.
        ExamFolderTest::SetUp();
        // In manual mode the program's timers wait for the test to fire them, as the calculation
        // test does with fireAll(11).
        kp::Timer::setManual(true);
        kc::registerExamReadingPlugin();
        kc::registerExamScoringPlugin();
        ctx().hyetki.fill(3);
        ASSERT_TRUE(kc::dosyaac("konular", kc::DataFolder));
        kp::Table& k = kp::ws()["konular"];
        // Code 000012 exists under subjects 09 and 41 with different names, so a test can see
        // whether "12" or "+12" was looked up in the right subject. 000034 is what the picker
        // hands back for subject 10.
        const char* topics[][3] = {{"09", "000012", "KÜMELER"}, {"41", "000012", "GENEL KÜLTÜR"}, {"10", "000034", "ÜÇGENLER"}};
        for (const auto& t : topics)
            ASSERT_TRUE(k.append({{"derskod", Value(t[0])}, {"konukod", Value(t[1])}, {"konuadi", Value(QString::fromUtf8(t[2]))}}));
    }
    void TearDown() override {
        // Some tests register a "dersler" handler that captures their local variables by
        // reference. It has to go before the next test, because those variables end with the test
        // body.
        kc::unregisterForm("dersler");
        // Manual mode is a global switch, so it is turned back before other fixtures run.
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    // An exam with booklet-A keys per test; a second exam row after it.
    void exam(int type, int level, const std::vector<QString>& keys) {
        setType(type, level);
        ASSERT_TRUE(kc::OGRENCI2(1));
        ASSERT_TRUE(kc::sinavdosyaac());
        kp::Table& list = kp::ws()[ctx()._sinav];
        // This other exam becomes record 1 and the exam under test record 2, the numbers the tests
        // later pass to go().
        ASSERT_TRUE(list.append({{"sinavadi", Value("İKİNCİ")}, {"dosya", Value(QString("%1_1_0101").arg(type))}}));
        ASSERT_TRUE(list.append({{"sinavadi", Value("NİSAN DENEME")}, {"dosya", Value(QString("%1_53_0709").arg(type))},
                                 {"tarih", Value(QDate(2014, 3, 5))}}));
        // The list still stands on the row appended last, so the keys go to the exam under test:
        // element 0 to test1a, element 1 to test2a and so on. An empty vector leaves the exam
        // without keys.
        for (size_t t = 0; t < keys.size(); ++t) ASSERT_TRUE(list.replace(QString("test%1a").arg(t + 1), Value(keys[t])));
        // The exam is published before dosyalariac() opens its tables. From then on the results
        // are reached through ctx().sele1 and the map through ctx().sele2.
        kc::publishCurrentExam(list);
        ASSERT_TRUE(kc::dosyalariac());
        ASSERT_TRUE(kp::ws()[ctx().sele1].append({{"isim", Value("AHMET")}}));
    }
    kc::TopicMapForm* open(kc::ResultsGrid& g) {
        // The map is opened as a user would open it, from the button on the grid, and is then
        // found among the grid's children. Callers get nullptr unless there is exactly one, so
        // they assert on the result first.
        QTest::mouseClick(g.button(QString::fromUtf8("Soru sayıları ve konular")), Qt::LeftButton);
        auto forms = g.findChildren<kc::TopicMapForm*>();
        if (forms.size() != 1) return nullptr;
        forms.first()->activateWindow();
        QApplication::setActiveWindow(forms.first());
        // Keyboard focus exists only in the active window. Without this wait, focusWidget() in
        // type() might return nothing or a widget of another window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(forms.first()));
        return forms.first();
    }
    static void type(QTableView* view, const QModelIndex& cell, const QString& text) {
        view->setFocus();
        view->setCurrentIndex(cell);
        QTest::keyClick(view, Qt::Key_F2);
        // The editor has no name to search for, so it is taken from the focus. If F2 opened none,
        // the focus is still on the view, which the next line reports.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != view) << "no editor";
        // The old content is selected so that the typed text replaces it and is not added to it.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The row as the caller's handle of the map reads it from the file.
    static kp::Table& rowOf(kc::TopicMapForm&, int test, int aKit) {
        kp::Table& m = kp::ws()[ctx().sele2];
        // A filter could hide rows of another test, so it is cleared before the search.
        m.setFilter({});
        // The table is left standing on the match, or at the end when there is none. Callers get
        // the same handle each time, so the fields of one row have to be checked before rowOf() is
        // called for the next.
        for (m.goTop(); !m.eof(); m.skip())
            if (qRound(m.n("testno")) == test && qRound(m.n("a_kit")) == aKit) break;
        return m;
    }
};

TEST_F(TopicMapFormTest, TopicCodesByTypingAndPicking) {
    exam(4, 10, {QString("ABCDE").repeated(8), QString("ABCDE").repeated(8)});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    kc::TopicMapForm* f = open(g);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->panelCount(), 4);
    EXPECT_EQ(f->testButton(2)->text(), QString::fromUtf8("MATEMATİK"));
    // The form is moved to the second test, whose questions fall into two sub-tests, MATEMATİK
    // with group 9 and GEOMETRİ with group 10.
    f->testec(2);
    ASSERT_EQ(f->model()->rowCount(), 50);
    const int kod = f->column("konu_kod");

    type(f->grid(), f->model()->index(0, kod), "12");
    EXPECT_EQ(f->grid()->currentIndex().row(), 1) << "Enter goes on to the next question's code";
    EXPECT_EQ(f->grid()->currentIndex().column(), kod);
    // Question 1 belongs to group 9, so "12" is looked up as 000012 under subject 09 and the pool
    // text is the two-digit group plus the sub-test name.
    kp::Table& r1 = rowOf(*f, 2, 1);
    EXPECT_EQ(r1.s("konu_kod"), "000012");
    EXPECT_EQ(r1.s("konu_ANA"), QString::fromUtf8("KÜMELER"));
    EXPECT_EQ(r1.s("konu_alt"), QString::fromUtf8("09 MATEMATİK"));
    type(f->grid(), f->model()->index(1, kod), "+12");
    kp::Table& r2 = rowOf(*f, 2, 2);
    EXPECT_EQ(r2.s("konu_ANA"), QString::fromUtf8("GENEL KÜLTÜR"));
    EXPECT_EQ(r2.s("konu_alt"), QString::fromUtf8("41 DİĞER-20"));
    // The catalogue closed by the caller meanwhile is opened again for the lookup.
    kp::ws().close("konular");
    // The results table is made the selected one on purpose, so that the check below can show that
    // reopening the catalogue puts the selection back.
    kp::ws().select(ctx().sele1);
    type(f->grid(), f->model()->index(4, kod), "12");
    EXPECT_EQ(rowOf(*f, 2, 5).s("konu_ANA"), QString::fromUtf8("KÜMELER"));
    EXPECT_EQ(kp::ws().selectedAlias(), ctx().sele1.toLower());
    // Subject 09 has no topic 000077, so "-" is stored in place of a code.
    type(f->grid(), f->model()->index(2, kod), "77");
    EXPECT_EQ(rowOf(*f, 2, 3).s("konu_kod"), "-");

    // The picker on a GEOMETRİ question (group 10): limited to that subject, preset to the row.
    int seenGroup = 0;
    QString seenPreset;
    // This handler takes the place of the picker dialog. It notes what the form passes in, the
    // subject limit in sec_ders1 and the preset in ilkkonu, and then answers through ilkkonu with
    // a six-digit code followed directly by the name.
    kc::registerForm("dersler", [&](QWidget*) {
        seenGroup = ctx().sec_ders1;
        seenPreset = ctx().ilkkonu;
        ctx().ilkkonu = QString::fromUtf8("000034ÜÇGENLER");
    });
    f->testec(2);
    const int geo = 40;  // questions 1..28 MATEMATİK, 29..40 GEOMETRİ
    // Row 40 may lie below the visible part of the grid, and a click needs a position inside the
    // viewport, so it is scrolled into view before visualRect() is asked.
    f->grid()->scrollTo(f->model()->index(geo - 1, f->column("tusyer")));
    QTest::mouseClick(f->grid()->viewport(), Qt::LeftButton, {},
                      f->grid()->visualRect(f->model()->index(geo - 1, f->column("tusyer"))).center());
    QApplication::processEvents();
    EXPECT_EQ(seenGroup, 10);
    // The preset is the two-digit group 10 followed by the six-digit code, which is 000000 because
    // question 40 has no topic yet.
    EXPECT_EQ(seenPreset, "10000000");
    kp::Table& r40 = rowOf(*f, 2, geo);
    EXPECT_EQ(r40.s("konu_kod"), "000034");
    EXPECT_EQ(r40.s("konu_ANA"), QString::fromUtf8("ÜÇGENLER"));
    EXPECT_EQ(r40.s("konu_alt"), QString::fromUtf8("10 GEOMETRİ"));
    // Closed without a choice: the row stays.
    kc::registerForm("dersler", [](QWidget*) {});
    f->pickTopic(0);
    EXPECT_EQ(rowOf(*f, 2, 1).s("konu_ANA"), QString::fromUtf8("KÜMELER"));
    f->show();
    f->testec(2);
    kt::saveScreenshot(f->grab(), "kurum_vok_konu");
}

TEST_F(TopicMapFormTest, SubTestChoiceRecountsCapitalLettersOnly) {
    // Test 2: 28 MATEMATİK and 12 GEOMETRİ questions keyed; two of the first are "Y".
    exam(4, 10, {QString("A").repeated(40), "YY" + QString("B").repeated(38)});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    kc::TopicMapForm* f = open(g);
    ASSERT_NE(f, nullptr);
    f->testec(2);
    // The label counts the questions laid out for the sub-test, whatever their key letter is. The
    // recount after a change uses another rule, as the expectations below show.
    EXPECT_EQ(f->subTestCount(2, 1)->text(), "28") << "opening counts Y too";
    // Row index 2 is question 3, the first one keyed "B" after the two "Y". Moving it therefore
    // takes a counted question out of sub-test 1.
    const QModelIndex cell = f->model()->index(2, f->column("ders_ad"));
    EXPECT_FALSE(f->model()->flags(cell) & Qt::ItemIsEditable) << "until the switch is ticked";
    QTest::mouseClick(f->subTestSwitch(), Qt::LeftButton);
    ASSERT_TRUE(f->model()->flags(cell) & Qt::ItemIsEditable);
    f->grid()->setCurrentIndex(cell);
    f->grid()->edit(cell);
    auto* combo = f->grid()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3) << "MATEMATİK, GEOMETRİ and the blank entry";
    combo->setCurrentIndex(1);
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal
    // that ends the edit is sent by hand.
    emit combo->activated(1);
    QApplication::processEvents();
    kp::Table& r = rowOf(*f, 2, 3);
    EXPECT_EQ(qRound(r.n("dersno")), 2);
    EXPECT_EQ(r.s("ders_ad"), QString::fromUtf8("GEOMETRİ"));
    EXPECT_EQ(r.s("konu_alt"), QString::fromUtf8("10 GEOMETRİ"));
    EXPECT_EQ(f->subTestCount(2, 1)->text(), "25") << "28 less the two Y and the moved one";
    // GEOMETRİ had 12 keyed questions and gains the one that was moved.
    EXPECT_EQ(f->subTestCount(2, 2)->text(), "13");
    // The new count also reaches the shared context, not just the label on the panel.
    EXPECT_EQ(ctx().r_ssgercek(2, 2), 13);
}

TEST_F(TopicMapFormTest, BookletBKeyFromTheMapping) {
    exam(4, 10, {QString("ABCD") + QString(36, 'E')});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    kc::TopicMapForm* f = open(g);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->tile(50)->isVisibleTo(f)) << "the test is laid out with 50 questions";
    EXPECT_FALSE(f->tile(51)->isVisibleTo(f));
    const int bs[] = {3, 1, 2};
    for (int q = 0; q < 3; ++q) {
        // Rows count from 0, so row q is question q + 1: questions 1, 2 and 3 receive the B
        // numbers 3, 1 and 2.
        f->setRow(q);
        // Entering with a tile colours the box to show that a drop would be taken. The drop stores
        // the number, turns the box white again and uses up the tile.
        f->dragover1(bs[q], kc::TopicMapForm::DragState::Enter);
        EXPECT_EQ(f->bBoxColour(), QColor(10, 240, 210));
        f->dragdrop1(bs[q]);
        EXPECT_EQ(f->bBoxColour(), QColor(Qt::white));
        EXPECT_FALSE(f->tile(bs[q])->available());
    }
    // A question that has a B number: the box turns red and the drop is ignored.
    f->setRow(0);
    EXPECT_EQ(f->bBox()->text(), "3");
    f->dragover1(7, kc::TopicMapForm::DragState::Enter);
    EXPECT_EQ(f->bBoxColour(), QColor(250, 80, 80));
    f->dragover1(7, kc::TopicMapForm::DragState::Leave);
    EXPECT_EQ(f->bBoxColour(), QColor(Qt::white));
    // The drop itself is refused too, not just announced in red: question 1 keeps B number 3 and
    // tile 7 stays free.
    f->dragdrop1(7);
    EXPECT_EQ(qRound(rowOf(*f, 1, 1).n("b_kit")), 3);
    EXPECT_TRUE(f->tile(7)->available());

    // The caller's exam list moves to another exam meanwhile: the key still goes to this one.
    kp::Table& shared = kp::ws()[ctx()._sinav];
    // Moving the caller's list to record 1 separates "the exam the map was opened for" from "the
    // row the shared list is on". A key written through the shared row would land in the wrong
    // exam.
    ASSERT_TRUE(shared.go(1));
    ASSERT_EQ(shared.s("sinavadi"), QString::fromUtf8("İKİNCİ"));
    // Earlier dialog calls are dropped so that lastText() can come only from the button pressed
    // next.
    dialogs_.calls.clear();
    QTest::mouseClick(f->deriveButton(), Qt::LeftButton);
    // The answers of questions 1 to 3 move to positions 3, 1 and 2, giving "BCA". The key has 50
    // characters and not 40, because the test is laid out with 50 questions.
    const QString key = "BCA" + QString(47, ' ');
    EXPECT_EQ(dialogs_.lastText(), key) << "shown before it is stored";
    // The list is positioned again before each check so that the row is read after the form has
    // written.
    ASSERT_TRUE(shared.go(1));
    EXPECT_EQ(shared.s("test1b"), "") << "the other exam keeps its key";
    ASSERT_TRUE(shared.go(2));
    EXPECT_EQ(shared.c("test1b"), key);

    // Undo: the number is free again and the box blank.
    f->setRow(1);
    // Row 1 is question 2, which was given B number 1, so it is tile 1 that becomes free.
    f->undoMapping();
    EXPECT_EQ(f->bBox()->text(), "");
    EXPECT_TRUE(f->tile(1)->available());
    EXPECT_EQ(qRound(rowOf(*f, 1, 2).n("b_kit")), 0);
}

// The key derived on the map's own handle of the exam list is the one the next "Hesapla" uses,
// while the caller's list stays on the exam's row as it was read before.
TEST_F(TopicMapFormTest, ADerivedBookletBKeyScoresTheNextCalculation) {
    exam(4, 10, {QString("ABCD") + QString(36, 'E')});
    kp::Table& results = kp::ws()[ctx().sele1];
    // The student has booklet B and answers equal to the start of the key derived below, so three
    // correct answers can come only from that key.
    ASSERT_TRUE(results.replace({{"ca", Value("B")}, {"testcev1", Value("BCA")}}));
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    kp::Table& shared = kp::ws()[ctx()._sinav];
    // These two checks fix the starting point: the shared list stands on the exam's row and has
    // read an empty B key. The calculation must not work from that earlier reading.
    ASSERT_EQ(shared.s("sinavadi"), QString::fromUtf8("NİSAN DENEME"));
    ASSERT_EQ(shared.s("test1b"), "");
    kc::TopicMapForm* f = open(g);
    ASSERT_NE(f, nullptr);
    const int bs[] = {3, 1, 2};
    for (int q = 0; q < 3; ++q) {
        f->setRow(q);
        f->dragdrop1(bs[q]);
    }
    QTest::mouseClick(f->deriveButton(), Qt::LeftButton);
    f->close();
    // Polling is started before the click because the calculator is modal and this function does
    // not go on until it closes. The poll runs in the calculator's event loop and, once the work
    // is finished, fires timer 11, which would not run by itself in manual mode.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* c = qobject_cast<kc::CalculatorForm*>(QApplication::activeModalWidget());
        if (c && c->finished()) kp::Timer::fireAll(11);
    });
    poll.start(5);
    QTest::mouseClick(g.button(QStringLiteral("Hesapla")), Qt::LeftButton);
    ASSERT_TRUE(results.go(1));
    EXPECT_EQ(results.n("testd10"), 3) << "booklet B counted against the derived key";
    EXPECT_EQ(results.n("testy10"), 0);
    // The context holds the derived key as well, so the calculation did read it from the exam
    // list.
    EXPECT_EQ(ctx().tumcevapb.left(3), "BCA");
}

TEST_F(TopicMapFormTest, LongTestKeepsPositionsPastAHundred) {
    // Type 11 is defined with a single test of 200 questions, the highest tile number the form
    // tests use.
    defineUserType(11, 1, 1, {200});
    exam(11, 9, {QString("ABCDE").repeated(40)});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    kc::TopicMapForm* f = open(g);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->model()->rowCount(), 200);
    EXPECT_TRUE(f->tile(200)->isVisibleTo(f));
    // Row 149 is question 150 with answer E, and row 1 is question 2 with answer B. They are
    // mapped to positions 180 and 120, both beyond the first hundred.
    f->setRow(149);
    f->dragdrop1(180);
    f->setRow(1);
    f->dragdrop1(120);
    QTest::mouseClick(f->deriveButton(), Qt::LeftButton);
    kp::Table& list = kp::ws()[ctx()._sinav];
    ASSERT_TRUE(list.go(2));
    const QString key = list.c("test1b");
    // The full width is compared first, since c() keeps the blanks. Trimming then leaves B, the 59
    // blanks of positions 121 to 179, and E.
    ASSERT_EQ(key.size(), 200);
    EXPECT_EQ(key.at(179), u'E');
    EXPECT_EQ(key.at(119), u'B');
    EXPECT_EQ(key.trimmed(), "B" + QString(59, ' ') + "E");
}

}  // namespace

namespace {

TEST_F(TopicMapFormTest, TenTestsShowNinePanelsAndTheSubjectChoiceOfScreeningExams) {
    defineUserType(11, 10, 1, {10});
    exam(11, 9, {});
    {
        // The inner block destroys the grid, and with it the map that is its child, before the
        // second exam is set up on the same context.
        kc::ResultsGrid g;
        ASSERT_TRUE(g.opened());
        kc::TopicMapForm* f = open(g);
        ASSERT_NE(f, nullptr);
        // There are nine panels for ten tests, so the tenth can be reached through testec()
        // although it has no panel.
        EXPECT_EQ(f->panelCount(), 9);
        f->testec(10);
        EXPECT_EQ(f->activeTest(), 10) << "the tenth test is still there to work on";
    }
    EXPECT_EQ(ctx().maxtest, 10);

    // Type 5: the subject chosen for the test governs its topic codes.
    exam(5, 9, {QString("A").repeated(100)});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    kc::TopicMapForm* f = open(g);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->subjectButton(), nullptr);
    // The flag starts as true so that it turns false only if the handler ran and found the subject
    // limit switched off.
    bool limited = true;
    kc::registerForm("dersler", [&limited](QWidget*) {
        limited = ctx().ders_suz;
        // The choice comes back as a two-digit subject code followed by the name padded to 20
        // characters.
        ctx().ilkders = QString("09") + QString::fromUtf8("MATEMATİK").leftJustified(20);
    });
    QTest::mouseClick(f->subjectButton(), Qt::LeftButton);
    EXPECT_FALSE(limited) << "every subject is offered";
    EXPECT_EQ(f->examModel().konuno(1, 6), 9);
    EXPECT_EQ(ctx().r_konuno(1, 6), 9);
    // Question 100 is the last of the test, so finding the subject there shows that the choice
    // reaches beyond the row the grid was on.
    kp::Table& r = rowOf(*f, 1, 100);
    EXPECT_EQ(qRound(r.n("konuno")), 9);
    // Here the pool text is the code and the name without a blank between them, unlike the "09
    // MATEMATİK" that a typed topic code stores in the type-4 exam.
    EXPECT_EQ(r.s("konu_alt"), QString::fromUtf8("09MATEMATİK"));
    // Typing "12" now finds the topic under subject 09, so the lookup uses the group that was just
    // chosen.
    type(f->grid(), f->model()->index(0, f->column("konu_kod")), "12");
    EXPECT_EQ(rowOf(*f, 1, 1).s("konu_ANA"), QString::fromUtf8("KÜMELER"));
}

}  // namespace

namespace {

TEST_F(TopicMapFormTest, TheBBoxTakesTileDragsAndOpensBesideTheExamList) {
    exam(4, 10, {QString("ABCDE").repeated(8)});
    {
        // The settings table is held in a block of its own, so it is released before the exam list
        // opens and reads the level.
        auto settings = kc::SettingsTable::open();
        ASSERT_TRUE(settings.ok());
        ASSERT_TRUE(settings.value().setN(164, 10));  // the level the type-4 list opens at
    }
    kc::ExamListForm list;
    ASSERT_TRUE(list.opened());
    list.show();
    // The exam list is on the exam's row (newest first).
    list.table().goTop();
    ASSERT_EQ(list.table().s("sinavadi"), QString::fromUtf8("NİSAN DENEME"));
    // The row is published again because the context should describe the exam this list stands on
    // when its button opens the map.
    kc::publishCurrentExam(list.table());
    QTest::mouseClick(list.findChild<QPushButton*>("konular"), Qt::LeftButton);
    auto forms = list.findChildren<kc::TopicMapForm*>();
    ASSERT_EQ(forms.size(), 1);
    kc::TopicMapForm* f = forms.first();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(list.isVisible()) << "the list stays usable beside it";

    // Drag events as the window system delivers them: a tile's data over the B box.
    QLineEdit* box = f->bBox();
    f->setRow(4);
    auto* mime = new QMimeData;
    // A tile travels as its number in text form under a private format name. The format, not the
    // content, tells the box that it is a tile.
    mime->setData("application/x-kurum-tile", "7");
    const QPointF at = QRectF(box->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once, so the accepted flag and the colour can be checked on the next
    // lines without a running event loop.
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(f->bBoxColour(), QColor(10, 240, 210));
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    EXPECT_EQ(box->text(), "7");
    EXPECT_EQ(f->bBoxColour(), QColor(Qt::white));
    EXPECT_EQ(qRound(rowOf(*f, 1, 5).n("b_kit")), 7);
    // Other data is not taken; a double-click undoes the mapping.
    QMimeData text;
    // The same "7" as plain text shows that the refusal depends on the format and not on the
    // value.
    text.setText("7");
    QDragEnterEvent other(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared first, so that if it is set afterwards this can come only from the box.
    other.setAccepted(false);
    QApplication::sendEvent(box, &other);
    EXPECT_FALSE(other.isAccepted());
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(qRound(rowOf(*f, 1, 5).n("b_kit")), 0);
    // A drag event only points to its mime data and does not own it, so the test frees it after
    // the last event that uses it.
    delete mime;
}

}  // namespace
