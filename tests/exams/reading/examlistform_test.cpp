// The exam list and the exam dialog driven by clicks and keys: levels by type, recording,
// changing and deleting exams, rights, the way to the results grid.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/fieldbox.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/settings.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examdialog.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examlistform.h"
#include "exams/reading/examtables.h"
#include "exams/reading/plugin.h"
#include "platform/table.h"
#include "platform/text.h"

namespace {

using kc::ctx;

// Clicks and types through the exam list form and its modal exam dialog, then checks the list
// table, the grid's model, the context globals and the last message shown. The form takes its type
// from ak_sinav and its level from the settings, so both are set before it is constructed. Actions
// for the dialog are queued with onDialog before the click that opens it. Every test starts with
// level 3 in all of hyetki, and the tests about rights lower it.
class ExamListFormTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("logs")));
        kc::registerExamReadingPlugin();
        // This has to follow the base SetUp, which resets the context.
        ctx().hyetki.fill(3);
    }
    // Writes the level to the settings row of the type. The form reads it while it is being
    // constructed, so a later call does not move a form that is already open.
    void storeLevel(int type, double level) {
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s.value().setN(kc::examLevelRow(type), level));
    }
    // Runs `act` on the exam dialog as soon as it is open.
    static void onDialog(std::function<void(kc::ExamDialog&)> act) {
        // The click that opens the dialog does not return until the dialog closes, so code after
        // the click would come too late. A zero timer set beforehand fires inside the dialog's own
        // event loop, when it is already the active modal widget.
        QTimer::singleShot(0, [act] {
            auto* d = qobject_cast<kc::ExamDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            act(*d);
            // A refused save, as with an empty name, leaves the dialog open. Without this reject
            // the click in the test would never return.
            if (d->isVisible()) d->reject();
        });
    }
    // Uses key events instead of setText, so the box reacts as it does to a user: setText would
    // not send textEdited. The old text is selected and deleted first, because a changed exam's
    // box is already filled.
    static void typeInto(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
};

TEST_F(ExamListFormTest, LevelsByTypeAndStoredLevel) {
    // Type 13 has no levels, so its stored 10 is ignored and the level buttons are hidden. For
    // type 4 the stored 0 and 13 fall back to level 1.
    struct Case {
        int type;
        double stored;
        int level;
        bool shown;
    } cases[] = {{4, 10, 10, true}, {4, 0, 1, true}, {4, 13, 1, true}, {13, 10, 1, false}};
    for (const Case& c : cases) {
        storeLevel(c.type, c.stored);
        ctx().ak_sinav = c.type;
        kc::ExamListForm f;
        ASSERT_TRUE(f.opened());
        EXPECT_EQ(ctx().ak_sinif, c.level) << c.type << " " << c.stored;
        // The form is never shown here, so isVisible would be false in every case. isVisibleTo
        // tells whether the buttons would appear together with the form.
        EXPECT_EQ(f.levelOption(1)->parentWidget()->isVisibleTo(&f), c.shown);
        if (c.type == 4) {
            // Level 1 is checked after a bad stored value even though its button is disabled for
            // type 4: the fallback does not look for the first enabled level.
            EXPECT_TRUE(f.levelOption(c.level)->isChecked());
            for (int l = 1; l <= 8; ++l) EXPECT_FALSE(f.levelOption(l)->isEnabled()) << l;
            EXPECT_TRUE(f.levelOption(9)->isEnabled());
        }
        // Closes this case's tables, so the next form opens its own.
        kp::ws().closeAll();
    }
}

TEST_F(ExamListFormTest, ChoosingALevelIsRememberedAndOpensItsList) {
    storeLevel(4, 10);
    ctx().ak_sinav = 4;
    {
        kc::ExamListForm f;
        ASSERT_TRUE(f.opened());
        // The click must do three things: set ak_sinif, change the heading and open the list of
        // level 11 under the alias in _sinav.
        QTest::mouseClick(f.levelOption(11), Qt::LeftButton);
        EXPECT_EQ(ctx().ak_sinif, 11);
        EXPECT_EQ(f.levelHeading()->text(), ctx().r_siniflar(11));
        EXPECT_TRUE(kp::ws()[ctx()._sinav].path().contains("sin11"));
        QTest::mouseClick(f.levelOption(3), Qt::LeftButton);  // disabled: nothing changes
        EXPECT_EQ(ctx().ak_sinif, 11);
    }
    kp::ws().closeAll();
    ctx().ak_sinav = 4;
    // A new form takes its level from the settings. Getting 11 and not the 10 stored at the start
    // proves that the click wrote the choice there.
    kc::ExamListForm again;
    EXPECT_EQ(ctx().ak_sinif, 11);
}

TEST_F(ExamListFormTest, RecordChangeAndDeleteAnExam) {
    storeLevel(4, 10);
    ctx().ak_sinav = 4;
    // The new exam's stem and the dialog's first date both come from this clock.
    setNow(QDate(2014, 3, 5), QTime(14, 7, 9));
    kc::ExamListForm f;
    ASSERT_TRUE(f.opened());
    // An empty name: the message, nothing written.
    onDialog([](kc::ExamDialog& d) {
        EXPECT_EQ(d.heading()->text(), QString::fromUtf8("Yeni Sınav Kaydı"));
        EXPECT_EQ(d.dateBox()->date(), QDate(2014, 3, 5));
        QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    });
    // The queued action runs during this click. When the click returns, the dialog is closed and
    // its effects can be checked.
    QTest::mouseClick(f.newButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sınav Adını boş geçemezsiniz !"));
    EXPECT_EQ(f.table().reccount(), 0);

    onDialog([&](kc::ExamDialog& d) {
        // The name and note boxes are bound to the exam list's fields and take their widths.
        for (auto [box, field] : {std::pair{d.nameBox(), "sinavadi"}, std::pair{d.noteBox(), "aciklama"}}) {
            const kp::FieldDef* bound = kc::boundField(box);
            ASSERT_NE(bound, nullptr) << field;
            EXPECT_EQ(bound->name.toLower(), QString::fromLatin1(field));
            EXPECT_EQ(box->maxLength(), bound->width);
        }
        typeInto(d.nameBox(), "DENEME 1");
        typeInto(d.noteBox(), QString::fromUtf8("Nisan denemesi"));
        // Option 5 means that wrongs do not count: it is stored as -1 in lazimolur, and the
        // current exam's divisor _dogyandbf becomes 0.
        QTest::mouseClick(d.option(5), Qt::LeftButton);
        QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.newButton(), Qt::LeftButton);
    kp::Table& t = f.table();
    ASSERT_EQ(t.reccount(), 1);
    EXPECT_EQ(kp::trim(t.c("dosya")), "4_53_0709");
    EXPECT_EQ(qRound(t.n("lazimolur")), -1);
    EXPECT_EQ(f.model()->rowCount(), 1);
    EXPECT_EQ(ctx().aktifdosya, "4_53_0709");
    EXPECT_EQ(ctx()._dogyandbf, 0);

    // A second exam recorded later is listed first (newest date first).
    setNow(QDate(2014, 4, 2), QTime(10, 0, 0));
    onDialog([&](kc::ExamDialog& d) {
        typeInto(d.nameBox(), "DENEME 2");
        QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.newButton(), Qt::LeftButton);
    // Column 2 shows the exam name. 2 April is newer than 5 March, so DENEME 2 takes row 0
    // although it was appended last.
    EXPECT_EQ(f.model()->index(0, 2).data().toString(), "DENEME 2");

    // Change: the dialog shows the row; the stem stays.
    onDialog([&](kc::ExamDialog& d) {
        EXPECT_EQ(d.heading()->text(), QString::fromUtf8("Sınav bilgi değişikliği"));
        EXPECT_EQ(d.nameBox()->text(), "DENEME 2");
        // The second exam was saved without touching the options, so it comes back with the one
        // preselected for type 4.
        EXPECT_TRUE(d.option(4)->isChecked()) << "type 4's default wrongs rule";
        typeInto(d.nameBox(), "DENEME 2B");
        QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    });
    // No row is picked before this click: the exam just recorded is still the current one, so the
    // change goes to DENEME 2 and adds no record.
    QTest::mouseClick(f.changeButton(), Qt::LeftButton);
    EXPECT_EQ(t.s("sinavadi"), "DENEME 2B");
    EXPECT_EQ(t.reccount(), 2);

    // Delete asks; Cancel keeps, OK hides the row and keeps the exam's tables.
    dialogs_.answers = {kp::Answer::Cancel, kp::Answer::Ok};
    QTest::mouseClick(f.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.model()->rowCount(), 2);
    // After Cancel the table still stands on the exam that was asked about, so its fields give the
    // same question again.
    EXPECT_EQ(dialogs_.lastText(), kc::examDeleteQuestion(t.c("sinavadi"), t.d("tarih")));
    QTest::mouseClick(f.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.model()->rowCount(), 1);
    EXPECT_EQ(f.model()->index(0, 2).data().toString(), "DENEME 1");
}

TEST_F(ExamListFormTest, RightsGuardRecordingAndDeleting) {
    storeLevel(4, 10);
    ctx().ak_sinav = 4;
    // The rights rise in steps: 0 may not even open the list, 1 may look, 2 may record and change,
    // and 3 may also delete.
    ctx().hyetki.fill(1);
    kc::ExamListForm f;
    ASSERT_TRUE(f.opened());
    QTest::mouseClick(f.newButton(), Qt::LeftButton);  // no dialog opens
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    EXPECT_EQ(f.table().reccount(), 0);
    // The row is appended straight to the table, since the form refuses to record at level 1. The
    // grid learns of it only through activate below.
    ASSERT_TRUE(f.table().append({{"sinavadi", kp::Value("A")}, {"dosya", kp::Value("4_11_0101")}}));
    ctx().hyetki.fill(2);
    f.activate();
    // Both refusals give the same text. Clearing the calls makes sure that the message checked
    // next comes from the next click.
    dialogs_.calls.clear();
    QTest::mouseClick(f.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    EXPECT_EQ(f.model()->rowCount(), 1);
    ctx().hyetki.fill(0);
    dialogs_.calls.clear();
    // At level 0 the entry point itself refuses with the message, before a list form is of any
    // use.
    kc::vok(nullptr);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

TEST_F(ExamListFormTest, TheRightsMessageComesFirstAndTheButtonsActOnTheShownRow) {
    storeLevel(4, 10);
    ctx().ak_sinav = 4;
    kc::ExamListForm f;
    ASSERT_TRUE(f.opened());
    kp::Table& t = f.table();
    // Without the right, an empty list or a cursor past the end still says why nothing happens.
    struct Case {
        // The level in each case is one below what its button needs: delete needs 3 and change
        // needs 2. The cases without rows must come first, because the rows added for the third
        // case stay in the table.
        int level;
        QPushButton* button;
        bool rows;
    } cases[] = {{2, f.deleteButton(), false}, {1, f.changeButton(), false},
                 {2, f.deleteButton(), true},  {1, f.changeButton(), true}};
    for (const Case& c : cases) {
        if (c.rows && t.reccount() == 0) {
            // A is dated 1 February and B 1 January. With the newest first, A is grid row 0 and B
            // is row 1, which the delete check below relies on.
            ASSERT_TRUE(t.append({{"sinavadi", kp::Value("A")}, {"dosya", kp::Value("4_11_0101")}, {"tarih", kp::Value(QDate(2014, 2, 1))}}));
            ASSERT_TRUE(t.append({{"sinavadi", kp::Value("B")}, {"dosya", kp::Value("4_11_0102")}, {"tarih", kp::Value(QDate(2014, 1, 1))}}));
            f.activate();
        }
        if (c.rows) {
            // Skipping on from the last record puts the cursor past the end, where there is no
            // current exam, while the grid still shows its rows.
            t.goBottom();
            t.skip();
        }
        ctx().hyetki.fill(c.level);
        dialogs_.calls.clear();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji()) << c.level << " " << c.rows;
    }
    EXPECT_EQ(f.model()->rowCount(), 2);
    // With the right, delete asks about the row the grid shows, not where the cursor went.
    ctx().hyetki.fill(3);
    // The grid is set to B. The table goes to B's record only to build the expected question, then
    // the cursor is moved past the end again, so the form has to find the row through the grid.
    f.list()->setCurrentIndex(f.model()->index(1, 2));
    ASSERT_TRUE(t.go(f.model()->recordAt(1)));
    const QString question = kc::examDeleteQuestion(t.c("sinavadi"), t.d("tarih"));
    t.goBottom();
    t.skip();
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(f.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), question);
    ASSERT_EQ(f.model()->rowCount(), 1);
    // A is left, so the confirmed delete removed B, the row selected in the grid.
    EXPECT_EQ(f.model()->index(0, 2).data().toString(), "A");
}

TEST_F(ExamListFormTest, GitOpensTheGridOnlyForARealStem) {
    storeLevel(5, 9);
    ctx().ak_sinav = 5;
    kc::ExamListForm f;
    ASSERT_TRUE(f.opened());
    kp::Table& t = f.table();
    // The two stems differ in length: 5_1 is too short to be a real one, 5_11_0101 is complete. By
    // date the complete one is grid row 0 and the short one row 1.
    ASSERT_TRUE(t.append({{"sinavadi", kp::Value("KISA")}, {"dosya", kp::Value("5_1")}, {"tarih", kp::Value(QDate(2014, 1, 1))}}));
    ASSERT_TRUE(t.append({{"sinavadi", kp::Value("TARAMA")}, {"dosya", kp::Value("5_11_0101")}, {"tarih", kp::Value(QDate(2014, 2, 1))}, {"saat_4", kp::Value(" 7")}}));
    f.activate();
    int opened = 0;
    // Puts a counter in place of the results grid. Its checks run at the moment of opening, so
    // they prove that the stem and the subject are set before the grid starts: " 7" in saat_4 must
    // arrive as 7 in r_konuno(1, 6).
    kc::registerForm(kc::examforms::kResultsGrid, [&](QWidget*) {
        ++opened;
        EXPECT_EQ(ctx().aktifdosya, "5_11_0101");
        EXPECT_EQ(ctx().r_konuno(1, 6), 7);
    });
    // Column 0 holds a button widget for each row, so the click goes to that widget and not to the
    // view.
    QTest::mouseClick(f.list()->indexWidget(f.model()->index(1, 0)), Qt::LeftButton);  // "5_1": too short
    EXPECT_EQ(opened, 0);
    QTest::mouseClick(f.list()->indexWidget(f.model()->index(0, 0)), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // Forms that are not built say so (the key editor is built: taken out for this check).
    kc::unregisterForm(kc::examforms::kKeys);
    dialogs_.calls.clear();
    QTest::mouseClick(f.keysButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), kc::notReadyText());
}

TEST_F(ExamListFormTest, CellsAreTypedOverInPlaceOnlyWithTheRightToChange) {
    storeLevel(4, 10);
    ctx().ak_sinav = 4;
    // The row is put in before any form exists. Type and level are set by hand for the open, and
    // the tables are closed again so that the form opens the list itself.
    setType(4, 10);
    ASSERT_TRUE(kc::sinavdosyaac());
    ASSERT_TRUE(kp::ws()[ctx()._sinav].append({{"sinavadi", kp::Value("ESKI")}, {"dosya", kp::Value("4_11_0101")}}));
    kp::ws().closeAll();
    ctx().hyetki.fill(1);
    {
        kc::ExamListForm f;
        ASSERT_TRUE(f.opened());
        // At level 1 the name cell lacks the editable flag, so the view offers no editor for it.
        EXPECT_FALSE(f.model()->flags(f.model()->index(0, 2)) & Qt::ItemIsEditable);
    }
    kp::ws().closeAll();
    ctx().hyetki.fill(2);
    kc::ExamListForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    // The form is shown and made active so that the cell editor can take the focus and the keys.
    QApplication::setActiveWindow(&f);
    const QModelIndex name = f.model()->index(0, 2);
    EXPECT_FALSE(f.model()->flags(f.model()->index(0, 0)) & Qt::ItemIsEditable) << "the Git column";
    f.list()->setCurrentIndex(name);
    f.list()->edit(name);
    // The view creates its editor as a child of the viewport, so it can be found there once edit
    // has been called.
    auto* editor = f.list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "YENI AD");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits the editor's text queued
    // Goes to the only row before reading, so the field check does not depend on where the edit
    // left the cursor. The model is checked as well, since table and grid must agree.
    f.table().goTop();
    EXPECT_EQ(f.table().s("sinavadi"), "YENI AD");
    EXPECT_EQ(f.model()->index(0, 2).data().toString(), "YENI AD");
}

TEST_F(ExamListFormTest, Screenshots) {
    storeLevel(4, 10);
    ctx().ak_sinav = 4;
    kc::ExamListForm f;
    ASSERT_TRUE(f.opened());
    kp::Table& t = f.table();
    const char* names[] = {"YGS-2016 NİSAN", "DENEME 3", "DENEME 2", "DENEME 1"};
    // The dates run from 5 April back to 5 January, as the month is 4 - i, so the newest-first
    // list keeps the order of the names. The stems run from 4_1_0709 to 4_4_0709.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(t.append({{"sinavadi", kp::Value(QString::fromUtf8(names[i]))},
                              {"tarih", kp::Value(QDate(2014, 4 - i, 5))},
                              {"aciklama", kp::Value(QString::fromUtf8("Kurum geneli deneme sınavı"))},
                              {"katilim", kp::Value(120 + i)},
                              {"dosya", kp::Value(QString("4_%1_0709").arg(i + 1))}}));
    f.activate();
    f.show();
    EXPECT_TRUE(kt::saveScreenshot(f.grab(), "kurum_vok"));
    // The dialog is built from globals: gelen, and for the second picture also ak_sinav, are set
    // before the constructor runs. The checks only ask that each picture was saved, not what it
    // shows.
    ctx().gelen = "D";
    kc::ExamDialog d;
    d.show();
    EXPECT_TRUE(kt::saveScreenshot(d.grab(), "kurum_yenisnv"));
    ctx().ak_sinav = 5;
    ctx().gelen = "Y";
    kc::ExamDialog d5;
    d5.show();
    EXPECT_TRUE(kt::saveScreenshot(d5.grab(), "kurum_yenisnv5"));
}

}  // namespace
