// The reminders screen: the first opening, new rows only after the first column is filled, values
// stored as their boxes are left and offered again, and the editing of the column titles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/menuforms.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "reminders/plugin.h"
#include "reminders/reminderform.h"
#include "reminders/reminders.h"

using namespace kc;

namespace {

// Checks the reminders screen on two levels: through its free functions, and through a
// ReminderForm driven by mouse and key events whose effects are then read back from the table. All
// tests share the base fixture's year folder and the tables opened in SetUp. Values go into the
// row reminderRows() stands on, so the order of adding a row, storing and moving matters inside a
// test.
class Reminders : public kt::YearFolderTest {
protected:
    // The base fixture goes first, since the reminders are opened on what it prepares. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        YearFolderTest::SetUp();
        ASSERT_TRUE(openReminders());
    }
    int rows() { return reminderRows().count(); }
    // Types into a value box with key presses and leaves it for the grid.
    static void type(ReminderForm& f, int column, const QString& text) {
        QLineEdit* box = f.valueBox(column);
        box->setFocus();
        // Lets the focus change arrive before the keys are sent.
        QApplication::processEvents();
        box->selectAll();
        // Empties the box by itself, because typing an empty text sends no keys and would leave
        // the old value standing.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        // Leaving the box is what stores the value; without this step the text would stay in the
        // box alone.
        f.grid()->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(Reminders, FirstOpeningGivesOneBlankTitleRowAndNoReminders) {
    EXPECT_EQ(reminderTitles().count(), 1);
    // SetUp has already opened the reminders once, so this is a second opening over existing
    // tables.
    ASSERT_TRUE(openReminders());
    EXPECT_EQ(reminderTitles().count(), 1);  // not a second one
    EXPECT_EQ(rows(), 0);
    for (const QString& t : readTitles()) EXPECT_TRUE(t.isEmpty());
}

TEST_F(Reminders, NewRowOnlyWhenTheFirstColumnIsFilled) {
    // A fixed day makes the dates of the new row predictable.
    setNow(QDate(2014, 3, 5));
    ASSERT_TRUE(*newReminderRow());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(reminderRows().d("tarih_1"), QDate(2014, 3, 5));
    EXPECT_EQ(reminderRows().d("tarih_5"), QDate(2014, 3, 5));
    // Filling column 2 does not count towards the rule: the next request for a row is still
    // refused.
    ASSERT_TRUE(*storeReminderValue(2, "  ikinci  "));
    EXPECT_FALSE(*newReminderRow());  // bilgi1 still empty
    EXPECT_EQ(rows(), 1);
    ASSERT_TRUE(*storeReminderValue(1, "birinci"));
    EXPECT_TRUE(*newReminderRow());
    EXPECT_EQ(rows(), 2);
    // The second row is now the current one, so the table goes back to row 1, where "ikinci" was
    // stored.
    reminderRows().go(1);
    EXPECT_EQ(reminderRows().c("bilgi2").trimmed(), "ikinci");
}

TEST_F(Reminders, ValueWithoutARowStoresNothingAndLongTextIsCut) {
    EXPECT_FALSE(*storeReminderValue(1, "boş tablo"));
    EXPECT_EQ(rows(), 0);
    ASSERT_TRUE(*newReminderRow());
    // The same 50 letters go into both columns, and the cut differs: 30 are kept in bilgi6 and 40
    // in bilgi7.
    ASSERT_TRUE(*storeReminderValue(6, QString(50, u'a')));
    ASSERT_TRUE(*storeReminderValue(7, QString(50, u'b')));
    EXPECT_EQ(reminderRows().s("bilgi6").size(), 30);
    EXPECT_EQ(reminderRows().s("bilgi7").size(), 40);
}

TEST_F(Reminders, UsedValuesAreDistinctSortedAndNarrowedByTheTypedStart) {
    // Each pass has to fill column 1, or the next new row would be refused. Four rows result, with
    // three distinct values.
    for (const char* v : {"Veli ara", "Ödev", "Veli ara", "Vize"}) {
        ASSERT_TRUE(*newReminderRow());
        ASSERT_TRUE(*storeReminderValue(1, v));
    }
    buildUsedValueLists();
    // "Ödev" comes before "Veli ara", which a comparison by character code would not give, as Ö
    // has a higher code than V.
    EXPECT_EQ(usedValues(1), QStringList({"Ödev", "Veli ara", "Vize"}));
    // The blanks around the typed start are ignored; with them no value would match.
    EXPECT_EQ(usedValues(1, " V "), QStringList({"Veli ara", "Vize"}));
    EXPECT_EQ(usedValues(2), QStringList({""}));  // the empty value of the empty column
}

TEST_F(Reminders, FormNewRowTypedValuesAndTheirOfferedList) {
    ReminderForm f;
    f.show();
    QTest::mouseClick(f.newButton(), Qt::LeftButton);
    ASSERT_EQ(rows(), 1);
    QTest::mouseClick(f.newButton(), Qt::LeftButton);  // first column still empty
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(f.grid()->rowCount(), 1);

    type(f, 1, "Kitap getir");
    reminderRows().goTop();
    EXPECT_EQ(reminderRows().s("bilgi1"), "Kitap getir");
    // Grid columns follow the table's field order, so fieldIndex also finds the cell.
    EXPECT_EQ(f.grid()->item(0, reminderRows().fieldIndex("bilgi1"))->text(), "Kitap getir");

    QTest::mouseClick(f.newButton(), Qt::LeftButton);
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(f.valueBox(1)->text().isEmpty());
    // The new value is offered in the column's list; typing narrows it.
    f.valueBox(1)->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f.listBox()->isVisible());
    ASSERT_EQ(f.listBox()->count(), 1);  // built when "Kitap getir" was typed
    EXPECT_EQ(f.listBox()->item(0)->text(), "Kitap getir");
    // No value starts with "Kx", so the list empties; Backspace leaves "K", which matches again.
    QTest::keyClicks(f.valueBox(1), "Kx");
    EXPECT_EQ(f.listBox()->count(), 0);
    QTest::keyClick(f.valueBox(1), Qt::Key_Backspace);
    EXPECT_EQ(f.listBox()->count(), 1);
    // Picking stores at once.
    QTest::mouseClick(f.listBox()->viewport(), Qt::LeftButton, {},
                      f.listBox()->visualItemRect(f.listBox()->item(0)).center());
    EXPECT_EQ(reminderRows().s("bilgi1"), "Kitap getir");
    // The pick went into the new second row, not into the first one that already held the same
    // text.
    EXPECT_EQ(reminderRows().recno(), 2);
    EXPECT_EQ(usedValues(1), QStringList({"Kitap getir"}));  // the half-typed "K" was not stored

    kt::saveScreenshot(f.grab(), "reminders_hat");
}

TEST_F(Reminders, TitlesSavedOrRestoredByCancel) {
    // The array counts from 0 while the boxes and fields count from 1: stored[0] is titleBox(1),
    // and stored[8] is the header over bilgi9.
    ReminderTitles stored;
    stored[0] = "Konu";
    stored[8] = "Not";
    ASSERT_TRUE(saveTitles(stored));
    ReminderForm f;
    f.show();
    EXPECT_EQ(f.titleBox(1)->text(), "Konu");
    EXPECT_EQ(f.grid()->horizontalHeaderItem(reminderRows().fieldIndex("bilgi9"))->text(), "Not");
    EXPECT_TRUE(f.titleBox(1)->isReadOnly());

    QTest::mouseClick(f.titlesButton(), Qt::LeftButton);
    EXPECT_EQ(f.titlesButton()->text(), "Başlıkları Kaydet");
    EXPECT_FALSE(f.cancelButton()->isHidden());
    EXPECT_FALSE(f.titleBox(1)->isReadOnly());
    // Boxes 1 and 9 have stored titles and box 4 has none, so cancelling must bring back both a
    // text and a blank.
    for (int n : {1, 4, 9}) {
        f.titleBox(n)->selectAll();
        QTest::keyClicks(f.titleBox(n), QStringLiteral("Yeni %1").arg(n));
    }
    kt::saveScreenshot(f.grab(), "reminders_titles");
    QTest::mouseClick(f.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(f.titleBox(1)->text(), "Konu");
    EXPECT_TRUE(f.titleBox(4)->text().isEmpty());
    EXPECT_EQ(f.titleBox(9)->text(), "Not");
    EXPECT_EQ(readTitles()[0], "Konu");
    EXPECT_TRUE(f.cancelButton()->isHidden());
    EXPECT_EQ(f.titlesButton()->text(), "Başlıkları Değiştir");

    // The same button opens the editing on the first click and saves on the second.
    QTest::mouseClick(f.titlesButton(), Qt::LeftButton);
    f.titleBox(2)->setText("Veli");
    QTest::mouseClick(f.titlesButton(), Qt::LeftButton);
    EXPECT_EQ(readTitles()[1], "Veli");
    EXPECT_EQ(f.grid()->horizontalHeaderItem(reminderRows().fieldIndex("bilgi2"))->text(), "Veli");
}

TEST_F(Reminders, MenuOpensTheScreen) {
    registerRemindersPlugin();
    EXPECT_TRUE(formReady("hat"));
}

}  // namespace
