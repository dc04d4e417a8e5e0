// Subjects and the topic catalogue: the subject list, the topic editor's code rules, the picker's
// hand-back in ilkders / ilkkonu, deleting and printing topics and the spreadsheet import.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/menuforms.h"
#include "definitions/plugin.h"
#include "core/layouts.h"
#include "core/year_fixture.h"
#include "definitions/subjects.h"
#include "definitions/topiceditor.h"
#include "definitions/topics.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

// Exercises the subject list, topic editor, picker and spreadsheet import against a real konular
// table in a year folder. A test seeds rows directly, puts the chosen subject into the shared
// context, drives a form and reads the table back. The context, the open workspace tables and the
// recorded dialogs are shared state, so each helper sets or clears what it relies on before it
// acts. Modal forms block their caller, which is why the actions on them are queued before the
// form is opened.
class Topics : public kt::YearFolderTest {
protected:
    // The base fixture runs first because the steps after it use the context, the data folder and
    // the dialog recorder. A failed ASSERT here keeps the test body from running, so a test can
    // count on konular being open. The dialog record is emptied last, so nothing from setup is
    // counted as a message of the test.
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        ASSERT_TRUE(dosyaac("konular", DataFolder));
        dialogs_.calls.clear();
    }
    kp::Table& konular() { return kp::ws()["konular"]; }
    // Writes past the editor, so the code is stored exactly as given. That lets tests plant codes
    // the editor would have padded, such as "12" or "0001". The subject name is looked up by the
    // numeric value of derskod.
    void addTopic(const QString& derskod, const QString& code, const QString& name) {
        ASSERT_TRUE(konular().append({{"derskod", derskod},
                                      {"konukod", code},
                                      {"konuadi", name},
                                      {"dersadi", ctx().adersler(derskod.toInt())}}));
    }
    // The visible rows of a subject: code as stored -> name.
    QList<QPair<QString, QString>> topicsOf(const QString& derskod) {
        // Walks the whole table and filters by subject, so rows come out in konukodx order. Codes
        // keep their padding ("0101  " stays six wide), which lets tests check alignment. It
        // changes the table's order and leaves the record pointer at the end; a caller that needs
        // a certain row must go to it again.
        QList<QPair<QString, QString>> r;
        kp::Table& t = konular();
        t.setOrder("konukodx");
        for (t.goTop(); !t.eof(); t.skip())
            if (t.c("derskod") == derskod) r.append({t.c("konukod"), t.s("konuadi")});
        return r;
    }
    // Sets the context the editor reads for a new topic: the two-digit code and the name padded to
    // 20 characters, the width in which subjectRows delivers names.
    void chooseSubject(const QString& code, const QString& name) {
        ctx().a_derskod = code;
        ctx().a_ders = kp::padRight(name, 20);
    }
    // The topic editor, typed into and saved with real key presses and a click.
    QString saveNewTopic(const QString& code, const QString& name) {
        // "Y" makes the editor add a topic and "D" makes it change the current one. The value is
        // set before the form is constructed.
        ctx().islem = "Y";
        TopicEditorForm f;
        f.show();
        f.codeBox()->setFocus();
        QTest::keyClicks(f.codeBox(), code);
        f.nameBox()->setFocus();
        // Each character is sent as text with an unknown key, because QTest maps characters to key
        // codes for ASCII only and the names hold letters such as ı and İ.
        for (QChar ch : name) QTest::sendKeyEvent(QTest::Click, f.nameBox(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        // Cleared right before the click, so that the text returned below can only come from this
        // save.
        dialogs_.calls.clear();
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        // An empty string means the topic was saved; otherwise the result is the refusal the user
        // saw. The editor is destroyed on return either way, so each call starts from a fresh
        // form.
        return f.result() == QDialog::Accepted ? QString() : dialogs_.lastText();
    }
    static void clickRow(QTableWidget* g, int row) {
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the table widget. The row must have an item in column 0.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, 0)).center());
    }
    // Runs dersler() and acts on the open form.
    bool runPicker(std::function<void(SubjectsForm&)> act, bool (*picker)(QWidget*) = &dersler) {
        // The picker blocks in its own event loop until the form closes. The timer must therefore
        // be set first; it fires inside that loop, when the form is already the active modal
        // widget.
        QTimer::singleShot(0, [act] {
            auto* f = qobject_cast<SubjectsForm*>(QApplication::activeModalWidget());
            ASSERT_TRUE(f);
            act(*f);
            // An action that leaves the form open would keep the picker from returning, so the
            // form is closed here. A failed ASSERT inside act leaves only act, and this line still
            // runs.
            if (f->isVisible()) f->reject();
        });
        // True means that a choice was handed back, false that the form was closed without one.
        return picker(nullptr);
    }
    // Besides keeping a picture, this holds the form to a 1024 by 768 screen; a layout that grows
    // beyond it fails the test.
    static void shot(QWidget& w, const char* name) {
        EXPECT_LE(w.width(), 1024);
        EXPECT_LE(w.height(), 768);
        EXPECT_TRUE(kt::saveScreenshot(w.grab(), QStringLiteral("kurum_%1").arg(name)));
    }
};

// ---- subjects ----

TEST_F(Topics, SubjectListIsEveryPositionOrTheChosenOnesOnce) {
    // Without the limit the selection is ignored and the list has all 41 positions. The code is
    // the position in two digits, so index 0 is "01" and index 40 is "41".
    std::vector<SubjectRow> all = subjectRows(false, {});
    ASSERT_EQ(all.size(), 41u);
    EXPECT_EQ(all[0].code, "01");
    EXPECT_EQ(all[40].code, "41");
    EXPECT_EQ(all[2].name, kp::padRight(QString::fromUtf8("MATEMATİK"), 20));
    EXPECT_EQ(all[8].name, all[2].name);  // the list holds MATEMATİK at 3 and at 9

    // The repeated 3 gives one row and the zeros, which stand for unused slots, give none.
    std::vector<SubjectRow> one = subjectRows(true, {3, 3, 0, 0, 0});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].code, "03");
    // The result follows the subject list, not the order of the selection: 20, 3 and 9 come back
    // as 03, 09, 20. The 0 and the 77 lie outside 1 to 41 and are dropped.
    std::vector<SubjectRow> some = subjectRows(true, {20, 0, 3, 77, 9});
    ASSERT_EQ(some.size(), 3u);
    EXPECT_EQ(some[0].code, "03");
    EXPECT_EQ(some[1].code, "09");
    EXPECT_EQ(some[2].code, "20");
}

// ---- the topic editor ----

TEST_F(Topics, CodeIsPaddedAndUniqueWithinItsSubject) {
    chooseSubject("03", QString::fromUtf8("MATEMATİK"));
    // "12" is padded with zeros on the left to "000012" before it is stored.
    EXPECT_EQ(saveNewTopic("12", QString::fromUtf8("Sayılar")), "");
    EXPECT_EQ(topicsOf("03"), (QList<QPair<QString, QString>>{{"000012", QString::fromUtf8("Sayılar")}}));
    // With no index set, the bottom row is the one appended last. Under konukodx it would be the
    // row with the highest key instead.
    konular().setOrder("");
    konular().goBottom();
    EXPECT_EQ(konular().s("dersadi"), QString::fromUtf8("MATEMATİK"));

    // The table also fixes the order of the checks. With both boxes empty the name is asked for
    // first, then a missing code, and the duplicate test comes after both. The first two rows show
    // that "12" and "000012" are the same code, since padding happens before the comparison.
    struct Case {
        const char* code;
        const char* name;
        const char* message;
    } refused[] = {
        {"12", "Kümeler", "000012 kodunda Sayılar konusu bulunmakta"},
        {"000012", "Kümeler", "000012 kodunda Sayılar konusu bulunmakta"},
        {"", "", "Konu adını giriniz.."},
        {"", "Kümeler", "Konu kodunu giriniz.."},
        {"5", "", "Konu adını giriniz.."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(saveNewTopic(c.code, QString::fromUtf8(c.name)), QString::fromUtf8(c.message));
    }
    // None of the five refusals may have left a row behind.
    EXPECT_EQ(topicsOf("03").size(), 1);

    // The same code in another subject is accepted; a 6-digit code stays as typed.
    chooseSubject("09", QString::fromUtf8("MATEMATİK"));
    // Subjects 03 and 09 have the same name, so this also proves that uniqueness goes by the
    // subject's code and not by its name.
    EXPECT_EQ(saveNewTopic("12", QString::fromUtf8("Türev")), "");
    EXPECT_EQ(saveNewTopic("123456", QString::fromUtf8("İntegral")), "");
    EXPECT_EQ(topicsOf("09").size(), 2);
    EXPECT_EQ(topicsOf("09")[1].first, "123456");
}

// Covers changing a topic: its own code does not count as a duplicate, the name is trimmed, and
// the row stays in its subject whatever subject is chosen at the time.
TEST_F(Topics, ChangeKeepsItsOwnCodeAndTheRowItsSubject) {
    addTopic("03", "000012", QString::fromUtf8("Sayılar"));
    addTopic("03", "000013", QString::fromUtf8("Kümeler"));
    addTopic("03", "12", QString::fromUtf8("Aktarılmış"));  // unpadded, from an import
    // A record number, not a code. The table starts with one blank row, so the three topics above
    // are records 2, 3 and 4, and Kümeler is record 3.
    const int sets = 3;
    chooseSubject("03", QString::fromUtf8("MATEMATİK"));
    // The editor changes the table's current record, so the pointer has to stand on it before the
    // form is built.
    konular().go(sets);
    ctx().islem = "D";
    TopicEditorForm f;
    f.show();
    EXPECT_EQ(f.heading()->text(), QString::fromUtf8("Değişiklik"));
    EXPECT_EQ(f.currentLine()->text(), QString::fromUtf8("000013   Kümeler"));
    EXPECT_EQ(f.codeBox()->text(), "000013");
    // "12" becomes "000012" and collides with Sayılar. The imported row holding the unpadded "12"
    // is not the one reported.
    f.codeBox()->setText("12");
    f.saveButton()->click();
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("000012 kodunda Sayılar konusu bulunmakta"));
    // "13" pads to "000013", the row's own code. If the duplicate test did not leave out the
    // record being changed, a topic could not be saved under its old code.
    f.codeBox()->setText("13");
    f.nameBox()->setText(QString::fromUtf8("  Kümeler ve işlemler "));
    f.saveButton()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Saving and the duplicate search may move the record pointer, so the row is looked up again
    // before it is checked.
    konular().go(sets);
    EXPECT_EQ(konular().c("konukod"), "000013");
    EXPECT_EQ(konular().s("konuadi"), QString::fromUtf8("Kümeler ve işlemler"));
    EXPECT_EQ(konular().s("derskod"), "03");

    // A topic of another subject changed while subject 03 is chosen: the test runs over 03.
    addTopic("09", "000001", QString::fromUtf8("Türev"));
    const int derivative = konular().recno();
    ctx().islem = "D";
    TopicEditorForm g;
    // The chosen subject is still 03, so "12" is refused because of Sayılar there, although the
    // row being changed belongs to 09 and 09 has no such code.
    g.codeBox()->setText("12");
    g.saveButton()->click();
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("000012 kodunda Sayılar konusu bulunmakta"));
    g.codeBox()->setText("77");
    g.saveButton()->click();
    konular().go(derivative);
    EXPECT_EQ(konular().c("konukod"), "000077");
    // The save must not write the chosen subject into the row; 09 stays although 03 is chosen.
    EXPECT_EQ(konular().s("derskod"), "09");
    shot(f, "dersyenikonu");
}

// ---- the picker ----

TEST_F(Topics, ChooseWithoutATopicGivesAnEmptyTopicAndClosingKeepsTheCallersValues) {
    addTopic("03", "000001", QString::fromUtf8("Sayılar"));
    ctx().ders_suz = false;
    // The dot is a marker that no picker result can equal, so an untouched value can be told from
    // one that was set to empty.
    ctx().ilkders = ctx().ilkkonu = ".";
    // A subject is selected before closing, which shows that a selection alone hands nothing back;
    // the choose button does that.
    EXPECT_FALSE(runPicker([](SubjectsForm& f) {
        clickRow(f.subjectGrid(), 2);
        f.closeButton()->click();
    }));
    EXPECT_EQ(ctx().ilkders, ".");
    EXPECT_EQ(ctx().ilkkonu, ".");

    EXPECT_TRUE(runPicker([](SubjectsForm& f) {
        clickRow(f.subjectGrid(), 2);
        EXPECT_EQ(f.subjectNameBox()->text(), QString::fromUtf8("MATEMATİK"));
        EXPECT_EQ(f.importButton()->text(), QString::fromUtf8("MATEMATİK  konularını Excel dosyasından al"));
        QTest::mouseClick(f.chooseButton(), Qt::LeftButton);
    }));
    // The subject comes back as one string of 22 characters: the two-digit code, then the name
    // padded to 20. Callers can cut it at fixed positions.
    EXPECT_EQ(ctx().ilkders, "03" + kp::padRight(QString::fromUtf8("MATEMATİK"), 20));
    EXPECT_EQ(ctx().ilkkonu, "");
    EXPECT_EQ(kp::ws()["konular"].order(), "konukodx");
}

TEST_F(Topics, ATouchedTopicComesBackWithItsStoredCodeAndName) {
    addTopic("03", "000001", QString::fromUtf8("Sayılar"));
    addTopic("11", "000004", QString::fromUtf8("Kuvvet"));
    ctx().ilkders = ctx().ilkkonu = ".";
    EXPECT_TRUE(runPicker([](SubjectsForm& f) {
        // Grid rows count from 0, so in the full list row 2 is subject 03.
        clickRow(f.subjectGrid(), 2);
        // The topic list went to the subject's first topic without choosing it.
        ASSERT_GE(f.topicGrid()->currentRow(), 0);
        EXPECT_EQ(f.topicGrid()->item(f.topicGrid()->currentRow(), 2)->text(), QString::fromUtf8("Sayılar"));
        EXPECT_TRUE(f.topicCodeBox()->text().isEmpty());
        // A topic of another subject may be picked; the subject stays the chosen one.
        const int row = f.topicGrid()->findItems(QString::fromUtf8("Kuvvet"), Qt::MatchExactly).first()->row();
        clickRow(f.topicGrid(), row);
        EXPECT_EQ(f.topicCodeBox()->text(), "000004");
        QTest::mouseClick(f.chooseButton(), Qt::LeftButton);
    }));
    EXPECT_EQ(ctx().ilkders.left(2), "03");
    // Six characters of code and 180 of name make 186. The name's padding is part of what callers
    // receive.
    EXPECT_EQ(ctx().ilkkonu, "000004" + kp::padRight(QString::fromUtf8("Kuvvet"), 180));
    EXPECT_EQ(ctx().a_konu.size(), 180);
}

TEST_F(Topics, TopicHeaderOrdersByNameOrByCodeAgain) {
    addTopic("03", "000002", QString::fromUtf8("Çarpanlar"));
    addTopic("03", "000001", QString::fromUtf8("Üslü sayılar"));
    addTopic("04", "000001", QString::fromUtf8("Besinler"));
    runPicker([](SubjectsForm& f) {
        // Reads the grid afresh at each call, so the same helper shows the order before and after
        // a header click. It starts at row 1 to leave out the blank first row.
        auto names = [&f] {
            QStringList r;
            for (int i = 1; i < f.topicGrid()->rowCount(); ++i) r << f.topicGrid()->item(i, 2)->text();
            return r;
        };
        // Code order means subject first, then code: Besinler has code 000001 in subject 04 and
        // still comes after 000002 of subject 03.
        EXPECT_EQ(names(), (QStringList{QString::fromUtf8("Üslü sayılar"), QString::fromUtf8("Çarpanlar"),
                                        QString::fromUtf8("Besinler")}));
        QHeaderView* h = f.topicGrid()->horizontalHeader();
        // A click five pixels into the section hits the header itself and stays clear of the
        // centre of a wide column that may be scrolled out of view. Column 2 is the name, and
        // sorting by it mixes the subjects.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
        EXPECT_EQ(names(), (QStringList{QString::fromUtf8("Besinler"), QString::fromUtf8("Çarpanlar"),
                                        QString::fromUtf8("Üslü sayılar")}));
        // Choosing a subject still goes to its first topic in code order.
        clickRow(f.subjectGrid(), 2);
        // In the name order shown, Çarpanlar stands above Üslü sayılar. The jump must still go to
        // Üslü sayılar, whose code 000001 is the lowest in subject 03.
        EXPECT_EQ(f.topicGrid()->item(f.topicGrid()->currentRow(), 2)->text(), QString::fromUtf8("Üslü sayılar"));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
        EXPECT_EQ(names().first(), QString::fromUtf8("Üslü sayılar"));
    });
}

TEST_F(Topics, LimitedListShowsTheTeachersSubjectsOnce) {
    // With ders_suz set, the list is built from sec_ders1 to sec_ders5 instead of all 41
    // positions. The 3 given twice makes a single row.
    ctx().ders_suz = true;
    ctx().sec_ders1 = 3;
    ctx().sec_ders2 = 3;
    ctx().sec_ders3 = ctx().sec_ders4 = ctx().sec_ders5 = 0;
    runPicker([](SubjectsForm& f) {
        ASSERT_EQ(f.subjectGrid()->rowCount(), 1);
        EXPECT_EQ(f.subjectGrid()->item(0, 0)->text(), "03");
        EXPECT_EQ(kp::rtrim(f.subjectGrid()->item(0, 1)->text()), QString::fromUtf8("MATEMATİK"));
    });
    EXPECT_EQ(kp::ws()["derxler"].reccount(), 1);

    // A teacher without subjects: nothing to choose, the caller's values stay.
    ctx().sec_ders1 = ctx().sec_ders2 = 0;
    ctx().ilkders = ctx().ilkkonu = ".";
    // Choosing without a subject shows a message and keeps the form open. runPicker then rejects
    // it, hence the false result and the untouched markers.
    EXPECT_FALSE(runPicker([this](SubjectsForm& f) {
        EXPECT_EQ(f.subjectGrid()->rowCount(), 0);
        f.chooseButton()->click();
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Desr seçimi yapılmadı !"));
        EXPECT_TRUE(f.isVisible());
    }));
    EXPECT_EQ(ctx().ilkders, ".");
}

// The dersler2 variant hides the buttons that edit, print or import. It also treats an empty
// subject list differently from dersler: it accepts the choice and returns blanks instead of
// showing a message.
TEST_F(Topics, KioskChooserOnlyReadsAndHandsBackWhatIsChosen) {
    addTopic("03", "0001", QString::fromUtf8("Sayılar"));
    addTopic("11", "000004", QString::fromUtf8("Kuvvet"));
    // Taken before the form opens, as the baseline for the check at the end that the chooser added
    // no row.
    const int rows = konular().reccount();
    ctx().ders_suz = true;
    ctx().sec_ders1 = 3;
    ctx().sec_ders2 = 11;
    ctx().sec_ders3 = ctx().sec_ders4 = ctx().sec_ders5 = 0;
    ctx().ilkders = ctx().ilkkonu = ".";
    // A topic taken, then another subject: the topic is gone and the second subject comes back.
    EXPECT_TRUE(runPicker(
        [](SubjectsForm& f) {
            EXPECT_EQ(f.objectName(), "dersler2");
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            for (QPushButton* b : {f.newButton(), f.changeButton(), f.deleteButton(), f.printButton(), f.importButton()})
                EXPECT_FALSE(b->isVisible());
            // Subjects 3 and 11 fill rows 0 and 1, so the click on row 1 further down selects
            // FİZİK.
            ASSERT_EQ(f.subjectGrid()->rowCount(), 2);
            const int row = f.topicGrid()->findItems(QString::fromUtf8("Sayılar"), Qt::MatchExactly).first()->row();
            clickRow(f.topicGrid(), row);
            EXPECT_EQ(f.topicCodeBox()->text(), "0001");
            shot(f, "dersler2");
            clickRow(f.subjectGrid(), 1);
            EXPECT_TRUE(f.topicCodeBox()->text().isEmpty());
            QTest::mouseClick(f.chooseButton(), Qt::LeftButton);
        },
        &dersler2));
    EXPECT_EQ(ctx().ilkders, "11" + kp::padRight(QString::fromUtf8("FİZİK"), 20).left(20));
    EXPECT_EQ(ctx().ilkkonu, "");

    // A four-character code comes back padded to six, then the 180-character name.
    EXPECT_TRUE(runPicker(
        [](SubjectsForm& f) {
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            // Only a topic is clicked this time. The subject that comes back is 03, which is both
            // the topic's own subject and the first row of the list.
            clickRow(f.topicGrid(), f.topicGrid()->findItems(QString::fromUtf8("Sayılar"), Qt::MatchExactly).first()->row());
            QTest::mouseClick(f.chooseButton(), Qt::LeftButton);
        },
        &dersler2));
    EXPECT_EQ(ctx().ilkders.left(2), "03");
    EXPECT_EQ(ctx().ilkkonu, "0001  " + kp::padRight(QString::fromUtf8("Sayılar"), 180));

    // A teacher whose subject numbers are all out of range: "SEÇ" hands back a blank subject.
    ctx().sec_ders1 = 0;
    // Neither 0 nor 50 lies within 1 to 41, so the list is empty although one slot is filled.
    ctx().sec_ders2 = 50;
    ctx().ilkders = ctx().ilkkonu = ".";
    EXPECT_TRUE(runPicker(
        [](SubjectsForm& f) {
            EXPECT_EQ(f.subjectGrid()->rowCount(), 0);
            QTest::mouseClick(f.chooseButton(), Qt::LeftButton);
        },
        &dersler2));
    EXPECT_EQ(kp::trim(ctx().ilkders), "");
    EXPECT_EQ(ctx().ilkkonu, "");
    EXPECT_EQ(konular().reccount(), rows);  // nothing written
}

TEST_F(Topics, NewChangeAndDeleteFromTheCatalogueForm) {
    addTopic("02", "000001", QString::fromUtf8("Sözcük"));
    runPicker([this](SubjectsForm& f) {
        // The catalogue's blank first row sorts first and cannot be changed or deleted.
        clickRow(f.topicGrid(), 0);
        EXPECT_TRUE(f.topicGrid()->item(0, 2)->text().isEmpty());
        dialogs_.calls.clear();
        f.changeButton()->click();
        f.deleteButton()->click();
        EXPECT_TRUE(dialogs_.calls.isEmpty());

        clickRow(f.subjectGrid(), 2);
        // A subject without topics: the list stands nowhere, change and delete do nothing.
        EXPECT_LT(f.topicGrid()->currentRow(), 0);
        dialogs_.calls.clear();
        f.changeButton()->click();
        f.deleteButton()->click();
        EXPECT_TRUE(dialogs_.calls.isEmpty());

        // The click on the new button does not return until the editor closes, so the work on the
        // editor has to be queued before it. By then the editor, not the catalogue, is the active
        // modal widget.
        QTimer::singleShot(0, [] {
            auto* e = qobject_cast<TopicEditorForm*>(QApplication::activeModalWidget());
            ASSERT_TRUE(e);
            EXPECT_EQ(e->subjectCodeBox()->text(), "03");
            e->codeBox()->setText("7");
            e->nameBox()->setText(QString::fromUtf8("Üslü sayılar"));
            e->saveButton()->click();
        });
        f.newButton()->click();
        const int row = f.topicGrid()->currentRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(f.topicGrid()->item(row, 1)->text(), "000007");
        EXPECT_EQ(f.topicCodeBox()->text(), "000007");  // the new row is the current topic

        // The confirmation takes its answer from this queue, so the answer must be there before
        // the delete button is clicked.
        dialogs_.answers << kp::Answer::Ok;
        f.deleteButton()->click();
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Üslü sayılar silinsin mi?"));
        EXPECT_TRUE(f.topicCodeBox()->text().isEmpty());  // no longer the current topic
        EXPECT_TRUE(ctx().a_konukod.isEmpty());
        shot(f, "dersler");
    });
    EXPECT_TRUE(topicsOf("03").isEmpty());
    EXPECT_EQ(topicsOf("02").size(), 1);
    // The blank row, Sözcük and the deleted topic make 3: deleting marks the record, which still
    // counts, while the topic list skips it.
    EXPECT_EQ(konular().reccount(), 3);  // the blank row is still there
}

TEST_F(Topics, TheMenuOpensTheFormsOfThisPart) {
    registerDefinitionsPlugin();
    for (const char* form : {"ogretmen1", "tekogret", "dersler", "dersyenikonu"})
        EXPECT_TRUE(formReady(form)) << form;
    // Menu 090500: the catalogue opens on its own tables and, closed, hands nothing back.
    kp::ws().closeAll();
    ctx().ilkders = ctx().ilkkonu = ".";
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<SubjectsForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->subjectGrid()->rowCount(), 41);
        f->closeButton()->click();
    });
    // The result says that the form was opened, not that something was chosen, so it is true even
    // though the form was simply closed.
    EXPECT_TRUE(openForm("dersler", nullptr));
    EXPECT_EQ(ctx().ilkkonu, ".");
    EXPECT_TRUE(kp::ws().isOpen("konular"));
}

TEST_F(Topics, PrintTakesTheSubjectsTopicsInCodeOrder) {
    // The topics are appended out of code order and with another subject in between, so a print in
    // record order, or of the whole table, would fail below.
    addTopic("03", "000002", QString::fromUtf8("Kümeler"));
    addTopic("04", "000001", QString::fromUtf8("Hücre"));
    addTopic("03", "000001", QString::fromUtf8("Sayılar"));
    ASSERT_TRUE(installLayouts());
    ctx().ak_kurum = QString::fromUtf8("IŞIK DERSHANESİ");
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(path("logo.png")));
    ctx().aklogoyer = path("logo.png");
    // In test mode the finished prints are collected in testOutputs, where layout, pages and PDF
    // path can be examined.
    kp::report::setTestMode(true);
    runPicker([](SubjectsForm& f) {
        clickRow(f.subjectGrid(), 2);
        f.printButton()->click();
    });
    ASSERT_EQ(kp::report::testOutputs().size(), 1u) << dialogs_.lastText().toStdString();
    EXPECT_EQ(kp::report::testOutputs()[0].layout, "konulist");
    const QString page = kp::report::pageText(kp::report::testOutputs()[0].document, 1);
    // The heading carries the institution's name and logo, as every print of the program does.
    for (const char* s : {"IŞIK DERSHANESİ", "MATEMATİK KONULARI", "000001", "Sayılar", "Kümeler", "Konu sayısı:"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(s))) << s << "\n" << page.toStdString();
    // Counts picture items that really hold an image; a logo that could not be loaded would leave
    // the count at 0.
    int logos = 0;
    for (const auto& item : kp::report::testOutputs()[0].document.pages[0].items)
        if (item.kind == kp::report::PlacedItem::Kind::Picture && !item.image.isNull()) ++logos;
    EXPECT_EQ(logos, 1);
    EXPECT_FALSE(page.contains(QString::fromUtf8("Hücre")));
    // QFile::copy does not overwrite an existing file, so the copy of an earlier run has to go
    // first.
    QFile::remove(kt::keptFilePath("kurum_konulist.pdf"));
    QFile::copy(kp::report::testOutputs()[0].pdfPath, kt::keptFilePath("kurum_konulist.pdf"));
    // The working table the print was made from: it holds just the two topics of subject 03,
    // already sorted by code.
    kp::Table& sil0 = kp::ws()["sil0"];
    ASSERT_EQ(sil0.reccount(), 2);
    sil0.goTop();
    EXPECT_EQ(sil0.s("konuadi"), QString::fromUtf8("Sayılar"));
    sil0.skip();
    EXPECT_EQ(sil0.s("konuadi"), QString::fromUtf8("Kümeler"));
}

// ---- import ----

TEST_F(Topics, ImportReadsSixDigitCodesAndLongNamesAndReplacesOnlyItsSubject) {
    addTopic("03", "000001", QString::fromUtf8("Eski konu"));
    addTopic("04", "000001", QString::fromUtf8("Hücre"));
    // The opening words are 22 characters long, so with 160 more the name has 182. The stored name
    // is cut to 180 and loses the last two.
    const QString longName = QString::fromUtf8("Çok uzun bir konu adı ") + QString(160, u'x');
    kp::Sheet s;
    s.set(0, 0, kp::Value("0101"));
    s.set(0, 1, kp::Value(QString::fromUtf8("Doğal sayılar")));
    // A numeric cell, unlike the text cell above. It has to arrive as the six digits "100101",
    // without decimals or grouping.
    s.set(1, 0, kp::Value(100101));
    s.set(1, 1, kp::Value(longName));
    s.set(3, 0, kp::Value(100102));  // a wholly empty row before it
    s.set(3, 1, kp::Value(QString::fromUtf8("Tam sayılar")));
    const QString file = path("konular.xlsx");
    ASSERT_TRUE(kp::writeXlsx(file, s, {0, {}}));

    // The last argument asks for the subject's old topics to be replaced, so Eski konu goes while
    // the topic of subject 04 stays.
    auto added = importTopics(konular(), file, "03", kp::padRight(QString::fromUtf8("MATEMATİK"), 20), true);
    ASSERT_TRUE(added) << added.message().toStdString();
    EXPECT_EQ(added.value(), 3);
    const auto maths = topicsOf("03");
    ASSERT_EQ(maths.size(), 3);
    // The importer pads on the right, unlike the editor, which would have made "000101" of it.
    EXPECT_EQ(maths[0].first, "0101  ");  // left-aligned, as read
    EXPECT_EQ(maths[1].first, "100101");
    EXPECT_EQ(maths[1].second, longName.left(180));
    EXPECT_EQ(maths[2].first, "100102");
    EXPECT_EQ(topicsOf("04").size(), 1);

    // Adding keeps what is there; a file that cannot be read changes nothing.
    ASSERT_TRUE(importTopics(konular(), file, "04", "BİYOLOJİ", false));
    // The one topic already there plus the three from the file.
    EXPECT_EQ(topicsOf("04").size(), 4);
    QFile bad(path("bozuk.xls"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("bu bir excel dosyasi degil");
    bad.close();
    // Replacing is asked for here too, yet the three topics of subject 03 survive. The old rows
    // must not be lost when the file turns out to be unreadable.
    EXPECT_FALSE(importTopics(konular(), path("bozuk.xls"), "03", "MATEMATİK", true));
    EXPECT_EQ(topicsOf("03").size(), 3);
}

TEST_F(Topics, ImportFromTheFormAsksTwiceAndReplacesTheChosenSubject) {
    addTopic("03", "000001", QString::fromUtf8("Eski konu"));
    addTopic("04", "000001", QString::fromUtf8("Hücre"));
    kp::Sheet s;
    s.set(0, 0, kp::Value("0101"));
    s.set(0, 1, kp::Value(QString::fromUtf8("Doğal sayılar")));
    const QString file = path("mat.xlsx");
    ASSERT_TRUE(kp::writeXlsx(file, s, {0, {}}));
    // Answers and file name are queued up front, because the import runs through its dialogs in
    // one go inside the button click.
    dialogs_.answers << kp::Answer::Yes << kp::Answer::Yes;
    dialogs_.files << file;
    runPicker([](SubjectsForm& f) {
        clickRow(f.subjectGrid(), 2);
        f.importButton()->click();
        EXPECT_EQ(f.topicGrid()->rowCount(), 3);  // the blank first row, Hücre and the new topic
    });
    const QStringList shown = dialogs_.texts();
    ASSERT_GE(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8("Bu işlem öncesinde Excel dosyasını, A sütünunda MATEMATİK KONU KODLARI")));
    EXPECT_EQ(shown[1], QString::fromUtf8("Mevcut MATEMATİK konuları silinsin mi ?"));
    EXPECT_EQ(shown[2], QString::fromUtf8("Programda mevcut MATEMATİK konuları silinerek Excelden veri alınacak!"));
    EXPECT_EQ(topicsOf("03"), (QList<QPair<QString, QString>>{{"0101  ", QString::fromUtf8("Doğal sayılar")}}));
    EXPECT_EQ(topicsOf("04").size(), 1);
}

}  // namespace
