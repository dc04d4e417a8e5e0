// The results grid, the manual entry and the pool picker driven by clicks and keys.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/catalogue.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/settings.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reading/gridhandover.h"
#include "exams/reading/manualentry.h"
#include "exams/reading/plugin.h"
#include "exams/reading/poolpicker.h"
#include "exams/reading/poolsearch.h"
#include "exams/reading/resultsgrid.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace {

using kc::ctx;
using kp::Value;
using Row = std::vector<std::pair<QString, Value>>;

// Drives the results grid and the windows it opens as a user would, with clicks and keys. A test
// fills the tables through student() and exam(), builds the grid on them, and queues its answers
// in dialogs_ and its steps for a modal window with onModal() before the click that needs them.
// The grid, the windows and the test share the same tables and their current row, so a test that
// moves a table calls activated() to make the grid follow.
class ResultsGridTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        // In manual mode a timer runs only on fireAll(), so the clock cannot tick in the middle of
        // a check.
        kp::Timer::setManual(true);
        kc::registerExamReadingPlugin();
        ctx().hyetki.fill(3);
    }
    void TearDown() override {
        // The mode belongs to the whole program, so it is set back for the tests that follow.
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    // An exam of `type` at `level` named `name`, its results table holding `rows`.
    kp::Table& exam(int type, int level, const QString& name, const std::vector<Row>& rows) {
        // The steps build on each other: the type and level, the students and the exam list, the
        // exam's row, and the active exam taken from that row. Only then can dosyalariac() open
        // the results table that sele1 names. The rows are in place before a test builds its grid.
        setType(type, level);
        EXPECT_TRUE(kc::OGRENCI2(1));
        EXPECT_TRUE(kc::sinavdosyaac());
        kp::Table& list = kp::ws()[ctx()._sinav];
        EXPECT_TRUE(list.append({{"sinavadi", Value(name)}, {"dosya", Value(QString("%1_53_0709").arg(type))},
                                 {"tarih", Value(QDate(2014, 3, 5))}}));
        kc::publishCurrentExam(list);
        EXPECT_TRUE(kc::dosyalariac());
        kp::Table& t = kp::ws()[ctx().sele1];
        for (const Row& r : rows) EXPECT_TRUE(t.append(r));
        return t;
    }
    // Adds a student to the year's table. Tests call it before exam(), so that the students are
    // there when OGRENCI2() runs and can appear in the picker's pool.
    void student(const QString& no, const QString& name, int level, bool absent = true) {
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", Value(no)}, {"adisoyadi", Value(name)}, {"seviye", Value(level)},
                                                 {"okul", Value("001")}, {"sinif", Value("10-A")}}));
        (void)absent;
    }
    // A results row with the fields the tests filter by; `matched` goes into field i, which
    // decides the row's colour.
    static Row row(const char* name, const char* okul, const char* sinif, bool matched = false) {
        return {{"isim", Value(QString::fromUtf8(name))}, {"okul", Value(okul)}, {"sinif", Value(sinif)}, {"i", Value(matched)}};
    }
    // Queues steps for a modal window that does not exist yet. The click that opens it blocks
    // until it closes, so the steps have to be queued before the click; the zero timer then runs
    // them inside the window's own event loop.
    template <class W>
    static void onModal(std::function<void(W&)> act) {
        QTimer::singleShot(0, [act] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // The boxes get focus events only in the active window, and the marks in the manual
            // entry depend on them.
            QApplication::setActiveWindow(w);
            act(*w);
            // Closes the window if the steps left it open; otherwise the click that opened it
            // would never return.
            if (w->isVisible()) w->reject();
        });
    }
    // Chooses with the arrow keys, because a combo box sends activated for a user's choice but not
    // for setCurrentIndex(). A text that findText() does not find arrives as -1 and fails here
    // with the list of entries in brackets, which makes their blanks visible.
    static void pick(QComboBox* c, int target) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << "[" + c->itemText(i) + "]";
        ASSERT_GE(target, 0) << items.join(' ').toStdString();
        c->setFocus();
        while (c->currentIndex() < target) QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > target) QTest::keyClick(c, Qt::Key_Up);
    }
    // Reads a row's number by record number, so hidden rows are found too. It moves the table's
    // current row, and -1 means that no row has the name.
    static int sira(kp::Table& t, const QString& name) {
        for (int r = 1; r <= t.reccount(); ++r)
            if (t.go(r) && t.s("isim") == name) return qRound(t.n("sira"));
        return -1;
    }
};

// The grid opens in name order on the first name: AHMET is row 0 although ZEYNEP was appended
// first. AHMET is the matched row, so row 0 is white and row 1 is coloured.
TEST_F(ResultsGridTest, OpensReadyOnTheFirstNameWithItsPanels) {
    exam(4, 10, "DENEME", {row("ZEYNEP", "01", "10-B"), row("AHMET", "01", "10-A", true)});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    EXPECT_EQ(g.nameBox()->text(), "AHMET");
    EXPECT_EQ(ctx().maxders, kc::probeMaxders(g.table()));
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(g.model()->columnCount(), g.table().fieldCount());
    // Unmatched rows pale cyan, matched white.
    EXPECT_EQ(g.model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 255));
    EXPECT_EQ(g.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // The panel has twelve rows, and those beyond the exam's number of tests are hidden rather
    // than removed.
    int shown = 0;
    for (int r = 0; r < 12; ++r) shown += g.testPanel()->isRowHidden(r) ? 0 : 1;
    EXPECT_EQ(shown, ctx().maxtest);
    EXPECT_EQ(g.schoolFilter()->count(), 2);  // "Tümü", "01"
    EXPECT_FALSE(ctx().formul.items.isEmpty());
    // The clock follows the injectable clock tick by tick.
    setNow(QDate(2014, 3, 5), QTime(11, 12, 13));
    kp::Timer::fireAll();
    EXPECT_EQ(g.clock()->text(), "11:12:13");
}

// The two filters work together and renumber as soon as a choice is made. School 01 leaves two
// rows, numbered 1 and 2; class 10-B then leaves ZEYNEP alone, who becomes 1 while the hidden
// AHMET keeps his 1.
TEST_F(ResultsGridTest, FiltersRenumberTheRowsTheyLetThrough) {
    kp::Table& t = exam(4, 10, "DENEME", {row("ZEYNEP", "01", "10-B"), row("AHMET", " 01", "10-A"), row("CAN", "02", "10-A")});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    EXPECT_EQ(g.schoolFilter()->count(), 4);  // "Tümü", " 01", "01", "02": each as stored
    // The entries carry the field's padding, so the text looked for is padded to five characters
    // as well.
    pick(g.schoolFilter(), g.schoolFilter()->findText("01   "));
    EXPECT_EQ(g.model()->rowCount(), 2) << "blanks around the value do not matter";
    EXPECT_EQ(sira(t, "AHMET"), 1);
    EXPECT_EQ(sira(t, "ZEYNEP"), 2);
    pick(g.classFilter(), g.classFilter()->findText("10-B", Qt::MatchStartsWith));
    EXPECT_EQ(g.model()->rowCount(), 1);
    EXPECT_EQ(sira(t, "ZEYNEP"), 1);
    EXPECT_EQ(sira(t, "AHMET"), 1);
    EXPECT_EQ(kc::getGlobal("hangisinif")->toText(), "10-B");
    // Entry 0 stands for all rows, so setting both lists back brings the three rows into view
    // again.
    pick(g.schoolFilter(), 0);
    pick(g.classFilter(), 0);
    EXPECT_EQ(g.model()->rowCount(), 3);
}

// Letters collect in the box, and each key searches again with the whole text. After Backspace,
// "AL" leads back to ALİ VELİ, the first name that fits, and not to a name near ALTAN SU. A miss
// empties the box, so the C typed afterwards starts a new text instead of extending the failed
// one.
TEST_F(ResultsGridTest, TypeAheadWithLettersBackspaceAndAMiss) {
    exam(4, 10, "DENEME", {row("ALİ VELİ", "01", "10-A"), row("ALTAN SU", "01", "10-A"), row("CAN SU", "01", "10-A")});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    g.grid()->setFocus();
    QTest::keyClicks(g.grid(), "ALT");
    EXPECT_EQ(g.typeAheadBox()->text(), "ALT");
    EXPECT_EQ(g.nameBox()->text(), "ALTAN SU");
    QTest::keyClick(g.grid(), Qt::Key_Backspace);
    EXPECT_EQ(g.typeAheadBox()->text(), "AL");
    EXPECT_EQ(g.nameBox()->text(), QString::fromUtf8("ALİ VELİ"));
    QTest::keyClick(g.grid(), Qt::Key_5);  // digits are not taken
    EXPECT_EQ(g.typeAheadBox()->text(), "AL");
    QTest::keyClick(g.grid(), Qt::Key_X);  // a miss: cleared, first row
    EXPECT_EQ(g.typeAheadBox()->text(), "");
    EXPECT_EQ(g.nameBox()->text(), QString::fromUtf8("ALİ VELİ"));
    QTest::keyClick(g.grid(), Qt::Key_C);
    EXPECT_EQ(g.nameBox()->text(), "CAN SU");
}

// Level 1 may not edit: the switch springs back and the rights message appears. Level 2 may, and a
// typed cell goes into the table when the editor is committed.
TEST_F(ResultsGridTest, EditModeWritesTypedCellsAndNeedsTheRight) {
    kp::Table& t = exam(4, 10, "DENEME", {row("AHMET", "01", "10-A")});
    ctx().hyetki.fill(1);
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    QTest::mouseClick(g.editSwitch(), Qt::LeftButton);
    EXPECT_FALSE(g.editSwitch()->isChecked());
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    ctx().hyetki.fill(2);
    g.show();
    QApplication::setActiveWindow(&g);
    QTest::mouseClick(g.editSwitch(), Qt::LeftButton);
    ASSERT_TRUE(g.model()->editMode());
    EXPECT_EQ(g.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(155, 255, 100));
    // The column is looked up by field name, since the grid shows all fields of the table and
    // their positions depend on the exam.
    const QModelIndex cell = g.model()->index(0, g.model()->column("okul"));
    g.grid()->setCurrentIndex(cell);
    g.grid()->edit(cell);
    auto* editor = g.grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "01");
    // Selecting everything first makes the typed 07 replace the old 01, whatever the editor had
    // selected when it opened.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "07");
    EXPECT_EQ(editor->text(), "07");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits the editor's text queued
    // Reads need the right current record, so the table is put on its only row first.
    t.goTop();
    EXPECT_EQ(t.s("okul"), "07");
    // Becoming active again switches edit mode off.
    g.activated();
    EXPECT_FALSE(g.model()->editMode());
    EXPECT_FALSE(g.editSwitch()->isChecked());
}

// The click alone has to store the choice. The settings are opened afresh, so the 3 comes from the
// stored table and not from the state of the buttons.
TEST_F(ResultsGridTest, MatchingCriterionIsStoredAtOnce) {
    exam(4, 10, "DENEME", {});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    EXPECT_TRUE(g.criterion(1)->isChecked());
    QTest::mouseClick(g.criterion(3), Qt::LeftButton);
    auto s = kc::SettingsTable::open();
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.value().whole(52), 3);
}

TEST_F(ResultsGridTest, ButtonsOpenTheirForms) {
    exam(4, 10, "DENEME", {row("AHMET", "01", "10-A")});
    // The captions are the keys by which button() finds a button, so blanks count: one has a
    // leading blank and another has two blanks in the middle.
    const std::pair<const char*, QString> cases[] = {
        {"Hesapla", kc::examforms::kScoring},
        {"Cevap Anahtarı", kc::examforms::kKeys},
        {"Soru sayıları ve konular", kc::topicForm(4, false)},
        {"Optik okuyucudan TXT  DAT dosya al", kc::examforms::kImport},
        {" Sınav sonuç Karneleri", kc::examforms::kReportCards},
        {"Excel Dosyasından YGS puanları", kc::examforms::kExcelYgs},
        {"SMS GÖNDER", kc::examforms::kResultSms},
        {"Net ve puanlar", kc::examforms::kNetsAndScores},
    };
    QStringList opened;
    // Puts a recorder in place of each form, so a click shows which name was opened without
    // building the window. The name is copied into each recorder, because the loop variable is
    // gone by the time the click comes.
    for (const auto& [caption, form] : cases)
        kc::registerForm(form, [&opened, name = form](QWidget*) { opened << name; });
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    for (const auto& [caption, form] : cases) {
        // Emptied for each button, so that a button which opens nothing cannot pass on the entry
        // of the one before it.
        opened.clear();
        dialogs_.calls.clear();
        QPushButton* b = g.button(QString::fromUtf8(caption));
        ASSERT_NE(b, nullptr) << caption;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(opened, QStringList{form}) << caption;
        EXPECT_NE(dialogs_.lastText(), kc::notReadyText()) << caption;
    }
}

// The same window first adds a row and then changes one. The user type has tests of 20, 45 and 30
// questions, so the ruler is 45 characters long. Saving a new row takes the table from one record
// to two; saving a change leaves it at two.
TEST_F(ResultsGridTest, ManualEntryAddsAndChangesRows) {
    defineUserType(11, 3, 1, {20, 45, 30});
    kp::Table& t = exam(11, 9, "DENEME", {row("AHMET", "01", "10-A")});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    onModal<kc::ManualEntry>([](kc::ManualEntry& e) {
        EXPECT_FALSE(e.ygsVariant());
        EXPECT_EQ(e.ruler()->text(), "123456789012345678901234567890123456789012345");
        EXPECT_EQ(e.box("isim")->text(), "");
        e.box("isim")->setFocus();
        QTest::keyClicks(e.box("isim"), "BURAK");
        e.box("testcev2")->setFocus();  // the name box loses the focus: its caption is marked
        EXPECT_TRUE(e.marked("isim"));
        QTest::keyClicks(e.box("testcev2"), "ABCDE");
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(g.button(QString::fromUtf8("Yeni kayıt ekle")), Qt::LeftButton);
    ASSERT_EQ(t.reccount(), 2);
    // The filter and the name order do not matter here: the appended row is record 2.
    ASSERT_TRUE(t.go(2));
    EXPECT_EQ(t.s("isim"), "BURAK");
    EXPECT_EQ(t.s("testcev2"), "ABCDE");
    EXPECT_EQ(g.model()->rowCount(), 2);

    // Change: the boxes hold the row; typing the opening name back removes the mark.
    t.seek("AHMET");
    // The table was moved from outside, so the grid has to take up the new current row before the
    // change button is used.
    g.activated();
    onModal<kc::ManualEntry>([](kc::ManualEntry& e) {
        EXPECT_EQ(e.box("isim")->text(), "AHMET");
        e.box("isim")->setFocus();
        QTest::keyClick(e.box("isim"), Qt::Key_End);
        // A mark shows that a box differs from its opening value, not that it was touched. One
        // added letter marks the caption, and removing it clears the mark, each time when the
        // focus leaves the box.
        QTest::keyClick(e.box("isim"), Qt::Key_X);
        e.box("ogno")->setFocus();
        EXPECT_TRUE(e.marked("isim"));
        e.box("isim")->setFocus();
        QTest::keyClick(e.box("isim"), Qt::Key_Backspace);
        e.box("ogno")->setFocus();
        EXPECT_FALSE(e.marked("isim"));
        QTest::keyClicks(e.box("ogno"), "77");
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(g.button(QString::fromUtf8("Manual değiştir")), Qt::LeftButton);
    ASSERT_TRUE(t.seek("AHMET"));
    EXPECT_EQ(t.s("ogno"), "77");
    EXPECT_EQ(t.reccount(), 2);
}

// For an exam of this name, the window has boxes for rights, wrongs and scores and a save button
// of its own, without the ruler. A new row starts from the current row's values, so CAN gets the
// 30 rights and the 310.5 points of AHMET, plus the 7 typed here.
TEST_F(ResultsGridTest, YgsVariantStoresRightsWrongsAndScores) {
    kp::Table& t = exam(4, 10, QString::fromUtf8("YGS-2016 NİS"),
                        {{{"isim", Value("AHMET")}, {"testd10", Value(30)}, {"testy10", Value(5)}, {"puan10", Value(310.5)}}});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    onModal<kc::ManualEntry>([](kc::ManualEntry& e) {
        EXPECT_TRUE(e.ygsVariant());
        EXPECT_EQ(e.saveButton(), nullptr);
        EXPECT_EQ(e.ruler(), nullptr);
        EXPECT_EQ(e.box("testd10")->text(), "30") << "the current row's values, also for a new row";
        QTest::keyClicks(e.box("isim"), "CAN");
        e.box("testy20")->setFocus();
        QTest::keyClicks(e.box("testy20"), "7");
        QTest::mouseClick(e.ygsSaveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(g.button(QString::fromUtf8("Yeni kayıt ekle")), Qt::LeftButton);
    ASSERT_TRUE(t.seek("CAN"));
    EXPECT_EQ(qRound(t.n("testd10")), 30);
    EXPECT_EQ(qRound(t.n("testy20")), 7);
    EXPECT_DOUBLE_EQ(t.n("puan10"), 310.5);
}

// Adding needs more than level 1, and deleting needs level 3. Deleting a student and deleting a
// school are confirmed with different answers, Ok and Yes. With AHMET gone, code 02 covers the one
// row left, CAN, and the question names that count.
TEST_F(ResultsGridTest, RightsGuardEntryAndDeleting) {
    kp::Table& t = exam(4, 10, "DENEME", {row("AHMET", "01", "10-A"), row("CAN", "02", "10-A")});
    ctx().hyetki.fill(1);
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    QTest::mouseClick(g.button(QString::fromUtf8("Yeni kayıt ekle")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    ctx().hyetki.fill(2);
    // Both refusals have the same text, so the first has to be cleared for the second check to
    // prove anything.
    dialogs_.calls.clear();
    QTest::mouseClick(g.button(QString::fromUtf8("Öğrenci sil")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    EXPECT_EQ(g.model()->rowCount(), 2);
    ctx().hyetki.fill(3);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(g.button(QString::fromUtf8("Öğrenci sil")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), kc::rowDeleteQuestion(QString("AHMET").leftJustified(25)));
    EXPECT_EQ(g.model()->rowCount(), 1);
    g.schoolCodeBox()->setText("02");
    dialogs_.answers = {kp::Answer::Yes};
    QTest::mouseClick(g.button(QString::fromUtf8("Okul sil")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("02 Okul kodundaki 1 adet kayıt silinecek!"));
    EXPECT_EQ(g.model()->rowCount(), 0);
    EXPECT_EQ(t.count(), 0);
}

// An exam without rows: the buttons without the right still say why nothing happens.
TEST_F(ResultsGridTest, AnEmptyGridStillGivesTheRightsMessage) {
    exam(4, 10, "DENEME", {});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    ASSERT_EQ(g.model()->rowCount(), 0);
    // Each level is one short of what its button needs, so the rights are asked before the grid is
    // checked for rows.
    struct Case {
        int level;
        const char* button;
    } cases[] = {{1, "Havuzdan değiştir"}, {2, "Öğrenci sil"}, {2, "Okul sil"}};
    for (const Case& c : cases) {
        ctx().hyetki.fill(c.level);
        dialogs_.calls.clear();
        QTest::mouseClick(g.button(QString::fromUtf8(c.button)), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji()) << c.button;
    }
}

// Replaces the student of a results row with one from the pool. The picker opens at AHMET YILDIZ,
// the first name in order that begins with "AHMET YI". From CEMİL KAYA the search goes on to DENİZ
// KAYA and then wraps past both AHMET names back to CEMİL KAYA, who is chosen. His number 13 comes
// along with the name.
TEST_F(ResultsGridTest, PoolPickerReplacesTheRowsStudent) {
    student("11", "AHMET YILMAZ", 10);
    student("12", "AHMET YILDIZ", 10);
    student("13", "CEMİL KAYA", 10);
    student("14", "DENİZ KAYA", 10);
    kp::Table& t = exam(4, 10, "DENEME", {row("AHMET YILXX", "01", "10-A", true), row("DENİZ KAYA", "01", "10-A")});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    // The shortcut menu's first entry is greyed on a matched row; the button stays usable.
    EXPECT_EQ(g.nameBox()->text(), "AHMET YILXX");
    EXPECT_FALSE(g.shortcutMenu()->actions().first()->isEnabled());
    onModal<kc::PoolPicker>([](kc::PoolPicker& p) {
        EXPECT_EQ(p.pool().s("adisoyadi"), "AHMET YILDIZ") << "the first name with the row's first 8 characters";
        EXPECT_EQ(p.windowTitle().trimmed(), "AHMET YILXX");
        p.list()->setFocus();
        QTest::keyClicks(p.list(), "C");
        EXPECT_EQ(p.pool().s("adisoyadi"), QString::fromUtf8("CEMİL KAYA"));
        QTest::keyClicks(p.searchBox(), "kaya");
        QTest::mouseClick(p.searchButton(), Qt::LeftButton);
        EXPECT_EQ(p.pool().s("adisoyadi"), QString::fromUtf8("DENİZ KAYA"));
        QTest::mouseClick(p.searchButton(), Qt::LeftButton);  // wraps
        EXPECT_EQ(p.pool().s("adisoyadi"), QString::fromUtf8("CEMİL KAYA"));
        QTest::mouseClick(p.chooseButton(), Qt::LeftButton);
    });
    // Queued before the click, since the question appears while the click is still being handled.
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(g.button(QString::fromUtf8("Havuzdan değiştir")), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.texts("message").contains(kc::poolChangeQuestion(QString("AHMET YILXX").leftJustified(25),
                                                                          QString::fromUtf8("CEMİL KAYA").leftJustified(25))));
    ASSERT_TRUE(t.seek(QString::fromUtf8("CEMİL")));
    EXPECT_EQ(t.s("ogno"), "13");

    // A name another row holds is refused; closing the picker changes nothing.
    ASSERT_TRUE(t.seek(QString::fromUtf8("CEMİL")));
    g.activated();
    // DENİZ KAYA is already the second row of this exam, so the choice is refused and the current
    // row stays CEMİL KAYA.
    onModal<kc::PoolPicker>([](kc::PoolPicker& p) {
        p.pool().seek(QString::fromUtf8("DENİZ"));
        p.choose();
    });
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(g.button(QString::fromUtf8("Havuzdan değiştir")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), kc::poolChangeRefusal(QString::fromUtf8("DENİZ KAYA").leftJustified(25)));
    EXPECT_TRUE(t.seek(QString::fromUtf8("CEMİL")));
    dialogs_.calls.clear();
    // With no steps given, onModal() only closes the picker, and no question may follow.
    onModal<kc::PoolPicker>([](kc::PoolPicker&) {});
    QTest::mouseClick(g.button(QString::fromUtf8("Havuzdan değiştir")), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());
}

// The picker opens at the name in the global "degisen", here DENİZ ÖZ. She alone holds "ÖZ", so
// the first search reports that no other record was found. "XYZ" is in no name, and that miss
// leaves the pool on its first row, CEMİL KAYA.
TEST_F(ResultsGridTest, PoolSearchMessages) {
    student("13", "CEMİL KAYA", 10);
    student("14", "DENİZ ÖZ", 10);
    exam(4, 10, "DENEME", {});
    // The picker uses this same table, so its current row can be read here after each search.
    kp::Table& pool = kp::ws()["ogrenci2"];
    kc::setGlobal("degisen", Value(QString::fromUtf8("DENİZ")));
    kc::PoolPicker p;
    ASSERT_TRUE(p.opened());
    QTest::keyClicks(p.searchBox(), QString::fromUtf8("ÖZ"));
    QTest::mouseClick(p.searchButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("başka kayıt bulunamadı"));
    p.searchBox()->clear();
    QTest::keyClicks(p.searchBox(), "XYZ");
    QTest::mouseClick(p.searchButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("kayıt bulunamadı"));
    EXPECT_EQ(pool.s("adisoyadi"), QString::fromUtf8("CEMİL KAYA"));
}

TEST_F(ResultsGridTest, Screenshots) {
    student("11", "AHMET YILMAZ", 10);
    student("13", "CEMİL KAYA", 10);
    std::vector<Row> rows;
    const char* names[] = {"AHMET YILMAZ", "AYŞE DEMİR", "BURAK ÖZTÜRK", "CEMİL KAYA", "DERYA ŞAHİN", "ELİF ÇELİK"};
    for (int i = 0; i < 6; ++i)
        rows.push_back({{"isim", Value(QString::fromUtf8(names[i]))}, {"ogno", Value(QString::number(100 + i))},
                        {"okul", Value(i % 2 ? "001" : "002")}, {"sinif", Value(i % 3 ? "10-A" : "10-B")}, {"ca", Value("A")},
                        {"testd10", Value(30 - i)}, {"testy10", Value(i)}, {"testnet1", Value(30 - i * 1.25)},
                        {"puan10", Value(310.5 - i * 7)}, {"i", Value(i % 2 == 0)}});
    exam(4, 10, QString::fromUtf8("NİSAN DENEME"), rows);
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    g.show();
    EXPECT_TRUE(kt::saveScreenshot(g.grab(), "kurum_optik"));
    ctx().gelyer = "D";
    {
        kc::ManualEntry e;
        e.show();
        EXPECT_TRUE(kt::saveScreenshot(e.grab(), "kurum_manuald2"));
    }
    // The active exam's name now starts with the YGS mark, so the next entry window is built as
    // the variant.
    ctx().aktifsinav = "YGS-2016";
    {
        kc::ManualEntry e;
        e.show();
        EXPECT_TRUE(kt::saveScreenshot(e.grab(), "kurum_manuald2_ygs"));
    }
    // The picker is opened here without the grid, so the test sets the name and number it takes
    // from the globals.
    kc::setGlobal("degisen", Value("CEM"));
    kc::setGlobal("degisenno", Value("105"));
    kc::PoolPicker p;
    p.show();
    EXPECT_TRUE(kt::saveScreenshot(p.grab(), "kurum_ogrencisec"));
}

}  // namespace
