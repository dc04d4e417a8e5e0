// Teachers: the card (names, class levels, subjects, fees, photo, log rows), the list (in-place
// editing with the kiosk code checks, deletion, export) and their screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/layouts.h"
#include "core/other_pc.h"
#include "core/rights.h"
#include "core/year_fixture.h"
#include "definitions/teachercard.h"
#include "definitions/teacherlist.h"
#include "definitions/teachers.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

// Shared ground for the card and list tests. The teacher table opens with one blank record, so the
// first teacher added becomes record 2. The card tests set gelen before building a card: "Y" opens
// it for a new teacher, "D" for changing the current one.
class Teachers : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        ctx().logdosya = todayLogName();
        // The same number is typed as a kiosk code further down and has to be refused there.
        ctx().cikissifre = 627391;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a table
        // that did not open.
        ASSERT_TRUE(dosyaac("ogretmen", YearFolder));
    }
    // Looked up in the workspace on each call, so the table must be open whenever this is used.
    kp::Table& teachers() { return kp::ws()["ogretmen"]; }
    // Appends a teacher row and leaves it current.
    int addTeacher(const QString& name, const QString& gorev = {}, const QString& brans = {}) {
        // Only the three fields given are filled. The split name fields ograd and ogrsoy stay
        // empty, which is what the name splitting tests need.
        EXPECT_TRUE(teachers().append({{"adisoyadi", name}, {"gorev", gorev}, {"brans", brans}}));
        // The record number stays good for go() whatever order the list shows; a grid row number
        // does not.
        return teachers().recno();
    }
    // Returns the log table standing on its newest row. Callers read it at once, since another
    // move in the log would change what the reference shows.
    kp::Table& lastLogRow() {
        EXPECT_TRUE(dosyaac(ctx().logdosya, LogFolder));
        kp::Table& log = kp::ws()[ctx().logdosya];
        // Without an order, the bottom is the row appended last; under an index it would be the
        // row with the highest key.
        log.setOrder("");
        log.goBottom();
        // Opening the log may change the selected table, so the teacher table is selected again
        // before the test goes on.
        kp::ws().select("ogretmen");
        return log;
    }
    // Selecting the old text makes the first key replace it. On a read-only box the keys change
    // nothing, which the list tests use to show that a field is closed.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        keys(box, text);
    }
    // Typed key by key; letters outside ASCII go as key events carrying their text.
    static void keys(QWidget* w, const QString& text) {
        for (QChar ch : text) {
            // For example, the "İ" of "MATEMATİK" is U+0130, above 127, so it goes as a key event
            // with its text, while the other letters go through keyClick.
            if (ch.unicode() < 128) QTest::keyClick(w, ch.toLatin1());
            else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    // Check boxes and option buttons take a click on their indicator; other buttons in the middle.
    static void click(QWidget* w) {
        // A check box can be wider than its mark and label, and a click in the middle of the empty
        // part would not toggle it. Eight pixels from the left edge hits the mark.
        const bool indicator = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, indicator ? QPoint(8, w->height() / 2) : w->rect().center());
    }
    // Shown as the active window, so that focus moves (Tab, leaving a box) happen as on screen.
    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void shot(QWidget& w, const char* name) {
        // Only shrinks: a window of 1200x700 becomes 1024x700, and a smaller one keeps its size.
        w.resize(w.size().boundedTo(QSize(1024, 768)));
        EXPECT_TRUE(kt::saveScreenshot(w.grab(), QStringLiteral("kurum_%1").arg(name)));
    }
};

// ---- the card ----

TEST_F(Teachers, NewTeacherWithoutLevelsMayTeachEveryLevelAndIsLogged) {
    // Set before the card is constructed, because the heading and the boxes are already filled by
    // then.
    ctx().gelen = "Y";
    TeacherCardForm card;
    card.show();
    EXPECT_EQ(card.heading()->text(), QString::fromUtf8("Yeni Öğretmen Kaydı"));
    type(card.firstNameBox(), "Ali Rıza");
    type(card.surnameBox(), "Kaya");
    type(card.subjectText(1), "MATEMATİK");
    click(card.saveButton());
    EXPECT_EQ(card.result(), QDialog::Accepted);

    kp::Table& t = teachers();
    // The blank first record and the new teacher.
    ASSERT_EQ(t.reccount(), 2);
    t.go(2);
    EXPECT_EQ(t.s("adisoyadi"), QString::fromUtf8("Ali Rıza Kaya"));
    // With no level ticked all 15 places of the field are set, so an untouched card means no limit
    // on levels.
    EXPECT_EQ(t.c("girsinif"), QString(15, u'1'));
    EXPECT_EQ(t.n("ucret1"), 0);
    kp::Table& log = lastLogRow();
    EXPECT_EQ(log.s("kart"), QString::fromUtf8("ÖĞRETMEN"));
    EXPECT_EQ(log.s("islem"), QString::fromUtf8("Yeni Öğretmen Kaydı"));
    EXPECT_EQ(log.s("kayit"), QString::fromUtf8("Ali Rıza Kaya"));
    // The note is the full name, two blanks and the subject.
    EXPECT_EQ(log.s("aciklama"), QString::fromUtf8("Ali Rıza Kaya  MATEMATİK"));
    EXPECT_EQ(log.s("kullanici"), QString::fromUtf8("Yönetici"));
}

// Place n of girsinif stands for level n. Ticks give 12 places, so levels 9 to 12 make eight zeros
// and four ones. İlköğretim sets places 1 to 8, and a click on 8 then clears it, leaving seven
// ones. "Nothing ticked" differs from "Tümü": the first fills 15 places, the second 12.
TEST_F(Teachers, LevelTicksAndQuickChoicesMakeTheFlags) {
    struct Case {
        const char* what;
        std::vector<int> ticks;  // level boxes clicked
        int group;               // quick choice clicked first (-1 none)
        const char* girsinif;
    } cases[] = {
        {"nothing ticked", {}, -1, "111111111111111"},
        {"9 to 12 ticked", {9, 10, 11, 12}, -1, "000000001111"},
        {"Lise", {}, 2, "000000001111"},
        {"İlköğretim, then 8 unticked", {8}, 1, "111111100000"},
        {"Tümü", {}, 0, "111111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx().gelen = "Y";
        TeacherCardForm card;
        card.show();
        type(card.firstNameBox(), "Ayşe");
        type(card.surnameBox(), "Demir");
        // The quick choice comes first because a level click toggles what it finds; in the other
        // order the choice would act on boxes already clicked.
        if (c.group >= 0) click(card.groupButton(c.group));
        for (int n : c.ticks) click(card.levelBox(n));
        click(card.saveButton());
        kp::Table& t = teachers();
        // Each case adds one more "Ayşe Demir", so the new row is found by its place at the end
        // and not by its name.
        t.setOrder("");
        t.goBottom();
        // The field is 15 wide, so a value of 12 places comes back from c() with three blanks
        // behind it.
        EXPECT_EQ(kp::rtrim(t.c("girsinif")), QString::fromUtf8(c.girsinif));
    }
}

// The last word is taken as the surname and all words before it as the first name. The split is
// written when the card opens, not when it is saved.
TEST_F(Teachers, ChangeModeSplitsAFullNameAtOnceAndLogsTheChange) {
    addTeacher("A B C");
    ctx().gelen = "D";
    {
        TeacherCardForm card;
        EXPECT_EQ(card.firstNameBox()->text(), "A B");
        EXPECT_EQ(card.surnameBox()->text(), "C");
        EXPECT_EQ(card.heading()->text(), QString::fromUtf8("A B C Bilgi Değişikliği"));
        card.closeButton()->click();  // closed without saving: the split stays
    }
    EXPECT_EQ(teachers().s("ograd"), "A B");
    EXPECT_EQ(teachers().s("ogrsoy"), "C");

    // A second card on the same record now starts from the stored split; the first was closed and
    // destroyed at the end of its block.
    TeacherCardForm card;
    card.show();
    type(card.subjectText(1), "FİZİK");
    click(card.saveButton());
    // Saving joins the two parts again, "A B" and "C", so the full name comes out unchanged.
    EXPECT_EQ(teachers().s("adisoyadi"), "A B C");
    EXPECT_EQ(teachers().s("brans"), QString::fromUtf8("FİZİK"));
    kp::Table& log = lastLogRow();
    EXPECT_EQ(log.s("islem"), QString::fromUtf8("Öğretmen BilgiDeğiş"));
    EXPECT_EQ(log.s("aciklama"), QString::fromUtf8("A B C  FİZİK"));
}

// A single word cannot be split into two names, so neither box is filled and the user has to type
// both. A refused save keeps the card open and leaves the stored name as it was.
TEST_F(Teachers, OneWordNameOpensBlankAndNeedsBothNames) {
    addTeacher("Mehmetcan");
    ctx().gelen = "D";
    TeacherCardForm card;
    card.show();
    EXPECT_TRUE(card.firstNameBox()->text().isEmpty());
    EXPECT_TRUE(card.surnameBox()->text().isEmpty());
    type(card.firstNameBox(), "Mehmetcan");
    click(card.saveButton());
    EXPECT_EQ(dialogs_.lastText(), "ADI veya SOYADI hanesi boş geçilemez");
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(teachers().s("adisoyadi"), "Mehmetcan");
}

// The lists store a position, not a text. "MATEMATİK" occurs twice, so looking the name up again
// would stop at the first and lose the choice.
TEST_F(Teachers, SubjectListsKeepTheChosenPositionOfARepeatedName) {
    const int row = addTeacher("Can Ak");
    ASSERT_TRUE(teachers().replace({{"brans1", 3}, {"brans2", 55}, {"brans3", 20}}));
    ctx().gelen = "D";
    {
        TeacherCardForm card;
        EXPECT_EQ(card.subjectList(1)->currentIndex(), 3);
        EXPECT_EQ(card.subjectList(2)->currentIndex(), 0);  // outside 1..41: none
        EXPECT_EQ(card.subjectList(3)->currentIndex(), 20);
        EXPECT_EQ(card.subjectList(1)->itemText(9), QString::fromUtf8("MATEMATİK"));
        card.show();
        // The second "MATEMATİK" of the list, chosen with the keyboard.
        card.subjectList(1)->setFocus();
        // Six steps down from position 3 lead to 9.
        for (int i = 0; i < 6; ++i) QTest::keyClick(card.subjectList(1), Qt::Key_Down);
        EXPECT_EQ(card.subjectList(1)->currentIndex(), 9);
        click(card.saveButton());
    }
    // Goes back by record number, so the checks do not depend on where the save left the table.
    teachers().go(row);
    EXPECT_EQ(teachers().n("brans1"), 9);
    // The unusable 55 was shown as "none", and saving writes that back as 0.
    EXPECT_EQ(teachers().n("brans2"), 0);
    EXPECT_EQ(teachers().n("brans3"), 20);
    TeacherCardForm again;
    EXPECT_EQ(again.subjectList(1)->currentIndex(), 9);
}

TEST_F(Teachers, FeesAreWholeAmountsOfFourDigits) {
    ctx().gelen = "Y";
    TeacherCardForm card;
    card.show();
    type(card.firstNameBox(), "Ece");
    type(card.surnameBox(), "Tan");
    card.feeBox(1)->setFocus();
    card.feeBox(1)->selectAll();
    // The box takes 1, 2, 5 and 0, giving 1250. The next 0 would make 12500, above 9999, so it and
    // the last one are dropped.
    QTest::keyClicks(card.feeBox(1), "125000");  // the box takes no more than 9999
    click(card.saveButton());
    teachers().setOrder("");
    teachers().goBottom();
    EXPECT_LE(teachers().n("ucret1"), 9999);
    EXPECT_EQ(teachers().n("ucret1"), 1250);
}

TEST_F(Teachers, PhotoIsCopiedIntoThePhotoFolderUnderAShortSafeName) {
    // A picture deep in a folder whose path does not fit the 50 characters of resimyer.
    const QString deep = path("Belgeler/Okul Fotoğrafları 2014 Eylül Çekimi/Öğretmenler ve İdari Kadro");
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString src = deep + "/ali_riza_kaya_vesikalik.jpg";
    QImage img(30, 40, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(src, "JPG"));
    // Makes sure the source path is really too long for the field, or the test would prove
    // nothing.
    ASSERT_GT(src.size(), 50);

    addTeacher("Ali/Rıza Kaya");
    ctx().gelen = "D";
    TeacherCardForm card;
    card.show();
    // Queues the answer for the file dialog, so the double click below gets this path without a
    // window.
    dialogs_.files << src;
    QTest::mouseDClick(card.photoArea(), Qt::LeftButton, {}, card.photoArea()->rect().center());
    const QString stored = teachers().s("resimyer");
    // The slash in the name becomes "_", as it would otherwise start a subfolder; blanks and
    // Turkish letters stay. The result is 33 characters, within the 50 of the field, and is
    // relative to the data folder.
    EXPECT_EQ(stored, QString::fromUtf8("fotograflar/ogt_Ali_Rıza Kaya.jpg"));
    EXPECT_TRUE(QFile::exists(path(stored)));
    EXPECT_FALSE(card.photoArea()->pixmap().isNull());
    card.closeButton()->click();  // change mode: the photo stays without a save
    EXPECT_EQ(teachers().s("resimyer"), stored);

    // A new teacher's photo is copied when the card is saved.
    ctx().gelen = "Y";
    TeacherCardForm fresh;
    fresh.show();
    dialogs_.files << src;
    // The photo is picked before any name is typed. The file name is built from the teacher's
    // name, so the copy has to wait for the save.
    fresh.choosePhoto();
    type(fresh.firstNameBox(), "Zeynep");
    type(fresh.surnameBox(), "Ak");
    click(fresh.saveButton());
    teachers().setOrder("");
    teachers().goBottom();
    EXPECT_EQ(teachers().s("resimyer"), "fotograflar/ogt_Zeynep Ak.jpg");
    EXPECT_TRUE(QFile::exists(path("fotograflar/ogt_Zeynep Ak.jpg")));
}

TEST_F(Teachers, SavingNeedsTheSaveRight) {
    ctx().superyetki = false;
    ctx().hyetki.fill(0);
    // hyetki counts from 0 and the right numbers from 1, hence the minus one. With superyetki off
    // and the other rights at 0, only the level set here decides.
    ctx().hyetki[RightTeachers - 1] = LevelLook;
    ctx().gelen = "Y";
    TeacherCardForm card;
    card.show();
    type(card.firstNameBox(), "Ece");
    type(card.surnameBox(), "Tan");
    click(card.saveButton());
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    // Only the blank first record is left, so the refused save added no row.
    EXPECT_EQ(teachers().reccount(), 1);
}

TEST_F(Teachers, CardScreen) {
    addTeacher("Ali Rıza Kaya", {}, "MATEMATİK");
    // Subject, levels and fee are filled so that the picture shows a card in use.
    ASSERT_TRUE(teachers().replace({{"brans1", 3}, {"girsinif", "000000001111"}, {"ucret1", 450}}));
    ctx().gelen = "D";
    TeacherCardForm card;
    card.show();
    EXPECT_LE(card.width(), 1024);
    EXPECT_LE(card.height(), 768);
    shot(card, "tekogret");
}

// ---- the list ----

TEST_F(Teachers, KioskCodeIsRefusedWhenAnotherTeacherAStudentOrTheExitCodeHoldsIt) {
    addTeacher("Ayla Su", "111111");
    // The record number is kept because the check has to leave out the teacher's own row.
    const int own = addTeacher("Bora Er", "");
    ASSERT_TRUE(dosyaac("ogrenci", YearFolder));
    ASSERT_TRUE(kp::ws()["ogrenci"].append({{"adisoyadi", "Cem Ok"}, {"ogrpk", "222222"}}));
    // Selects the teacher table again after the student was added, so the list starts with it as
    // the current table.
    kp::ws().select("ogretmen");
    TeacherListForm list;
    showActive(list);
    list.grid()->setCurrentCell(1, 0);  // after "Ayla Su"
    ASSERT_EQ(list.grid()->item(list.grid()->currentRow(), 0)->text(), "Bora Er");
    auto* code = qobject_cast<QLineEdit*>(list.fieldBox("gorev"));
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->isReadOnly());
    click(list.editBox());
    ASSERT_TRUE(list.editBox()->isChecked());
    EXPECT_FALSE(code->isReadOnly());

    // The cases run in order on one teacher. The three refused codes leave the field empty, the
    // fourth stores 333333, and the fifth enters it again: the only holder is then the teacher's
    // own record, which does not count as taken.
    struct Case {
        const char* typed;
        const char* messagePart;  // "" accepted
        const char* stored;
    } cases[] = {
        {"111111", "Ayla Su adlı öğretmende", ""},
        {"222222", "Cem Ok adlı öğrencide", ""},
        {"627391", "çıkış şifresi", ""},
        {"333333", "", "333333"},
        {"333333", "", "333333"},  // its own code again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so that a message from the case before cannot pass for this one.
        dialogs_.calls.clear();
        type(code, c.typed);
        QTest::keyClick(code, Qt::Key_Return);
        // The check searches other rows, so the table is put back on the teacher before the stored
        // code is read.
        teachers().go(own);
        EXPECT_EQ(teacherKioskCode(teachers()), QString::fromUtf8(c.stored));
        if (*c.messagePart) {
            ASSERT_FALSE(dialogs_.calls.isEmpty());
            EXPECT_TRUE(dialogs_.lastText().contains(QString::fromUtf8(c.messagePart))) << dialogs_.lastText().toStdString();
            EXPECT_EQ(code->text(), QString::fromUtf8(c.stored));  // the box shows the stored code again
        } else {
            EXPECT_TRUE(dialogs_.calls.isEmpty());
        }
    }
    // The field is 20 wide: six digits and 14 blanks.
    EXPECT_EQ(teachers().c("gorev"), kp::padRight("333333", 20));
}

// If the students cannot be searched, a clash cannot be ruled out, so the code is refused with a
// reason naming the table. The call must also leave the teacher record and the selected table as
// it found them.
TEST_F(Teachers, KioskCodeIsNotTakenWhileTheStudentTableCannotBeRead) {
    const int own = addTeacher("Bora Er", "444444");
    ASSERT_TRUE(dosyaac("ogrenci", YearFolder));
    // Closed here so that the check has to open the table itself, which fails while the other
    // computer holds the file.
    kp::ws().close("ogrenci");
    kp::ws().select("ogretmen");
    kt::OtherPc other;
    ASSERT_TRUE(other.hold(path("2014/ogrenci.dbf")));
    teachers().go(own);
    const QString why = kioskCodeRefusal(teachers(), "555555", own);
    EXPECT_TRUE(why.contains("ogrenci")) << why.toStdString();
    EXPECT_EQ(teachers().recno(), own);
    EXPECT_EQ(kp::ws().selectedAlias(), "ogretmen");
    EXPECT_EQ(teacherKioskCode(teachers()), "444444");
}

TEST_F(Teachers, InPlaceEditsWriteOnLeavingAFieldAndOnlyWhileTicked) {
    const int row = addTeacher("Deniz Ay");
    ASSERT_TRUE(teachers().replace({{"ograd", "Deniz"}, {"ogrsoy", "Ay"}}));
    TeacherListForm list;
    // The window must be active: the edits are written when focus leaves a box, and without an
    // active window focus would not move as it does on screen.
    showActive(list);
    list.grid()->setCurrentCell(0, 0);
    auto* phone = qobject_cast<QLineEdit*>(list.fieldBox("ogrtel2"));
    auto* first = qobject_cast<QLineEdit*>(list.fieldBox("ograd"));
    EXPECT_EQ(first->text(), "Deniz");
    type(phone, "5321234567");  // not ticked: read-only, nothing typed
    QTest::keyClick(phone, Qt::Key_Return);
    teachers().go(row);
    EXPECT_TRUE(teachers().s("ogrtel2").isEmpty());

    click(list.editBox());
    EXPECT_TRUE(first->isReadOnly());  // names change on the card only
    type(phone, "5321234567");
    // Tab moves the focus on, and leaving the box is what writes the number.
    QTest::keyClick(phone, Qt::Key_Tab);
    teachers().go(row);
    EXPECT_EQ(teachers().s("ogrtel2"), "5321234567");
    auto* sex = qobject_cast<QComboBox*>(list.fieldBox("cins"));
    sex->setFocus();
    // The combo box writes on each choice: the value is checked below while the focus is still in
    // the box.
    QTest::keyClick(sex, Qt::Key_Down);
    QTest::keyClick(sex, Qt::Key_Down);
    teachers().go(row);
    EXPECT_EQ(teachers().s("cins"), "KADIN");

    // The second page: the box comes off and its fields stay closed.
    list.pages()->setCurrentIndex(1);
    EXPECT_FALSE(list.editBox()->isChecked());
    auto* born = qobject_cast<QLineEdit*>(list.fieldBox("dogtar"));
    EXPECT_TRUE(born->isReadOnly());
    // Ticked again because changing the page took the tick off.
    click(list.editBox());
    // February has no 31st, so the date is refused with a message and the stored field stays
    // empty. Dates are typed day first: 14/05/1980 is stored as 14 May.
    type(born, "31/02/1980");
    QTest::keyClick(born, Qt::Key_Return);
    EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8("Tarih hatalı")));
    teachers().go(row);
    EXPECT_FALSE(teachers().d("dogtar").isValid());
    type(born, "14/05/1980");
    QTest::keyClick(born, Qt::Key_Return);
    teachers().go(row);
    EXPECT_EQ(teachers().d("dogtar"), QDate(1980, 5, 14));
    shot(list, "ogretmen1_nufus");
}

TEST_F(Teachers, LookOnlyUserCanNeitherEditNorDelete) {
    addTeacher("Zafer Uz", "121212");
    ctx().superyetki = false;
    ctx().hyetki.fill(0);
    ctx().hyetki[RightTeachers - 1] = LevelLook;
    TeacherListForm list;
    showActive(list);
    list.grid()->setCurrentCell(0, 0);
    // Cleared so that the message checked below comes from the click and not from opening the
    // list.
    dialogs_.calls.clear();
    click(list.editBox());
    EXPECT_FALSE(list.editBox()->isChecked());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(list.fieldBox("gorev"))->isReadOnly());
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    // A Yes is waiting in case the delete asks its question. The row would then go, so the
    // unchanged row count shows that the right is checked before anything is deleted.
    dialogs_.answers << kp::Answer::Yes;
    click(list.deleteButton());
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_EQ(list.grid()->rowCount(), 1);

    // Level 2 edits but does not delete.
    ctx().hyetki[RightTeachers - 1] = LevelSave;
    click(list.editBox());
    EXPECT_TRUE(list.editBox()->isChecked());
    click(list.deleteButton());
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_EQ(list.grid()->rowCount(), 1);
}

// On the first record, which is never deleted, a user without the delete right is told so all the same.
TEST_F(Teachers, TheRightsMessageComesBeforeTheFirstRecordIsSpared) {
    ctx().superyetki = false;
    ctx().hyetki.fill(0);
    ctx().hyetki[RightTeachers - 1] = LevelSave;
    // A first record with a name (as older tables hold it): the blank one is not listed at all.
    ASSERT_TRUE(teachers().go(1));
    ASSERT_TRUE(teachers().replace("adisoyadi", kp::Value("Ali Bir")));
    TeacherListForm list;
    showActive(list);
    // The named first record has to be listed, or there would be no row 0 to select and the test
    // would check nothing.
    ASSERT_GE(list.grid()->rowCount(), 1);
    list.grid()->setCurrentCell(0, 0);
    dialogs_.calls.clear();
    click(list.deleteButton());
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
}

TEST_F(Teachers, DeleteSparesTheFirstRecordAndAsksForOthers) {
    addTeacher("Zafer Uz");
    addTeacher("Banu Cem");
    {
        TeacherListForm list;
        list.show();
        ASSERT_EQ(list.grid()->rowCount(), 2);  // the blank first record is nobody: not listed
    }
    // A first record that was given a name (as older tables hold it) is listed, and stays.
    ASSERT_TRUE(teachers().go(1));
    ASSERT_TRUE(teachers().replace("adisoyadi", kp::Value("Ali Bir")));
    TeacherListForm list;
    list.show();
    dialogs_.calls.clear();
    // Sorted by name the rows are "Ali Bir", "Banu Cem" and "Zafer Uz", so "Zafer Uz" is row 2
    // although it was added before "Banu Cem".
    ASSERT_EQ(list.grid()->rowCount(), 3);
    list.grid()->setCurrentCell(0, 0);  // "Ali Bir", the first record
    click(list.deleteButton());
    // For the first record no question is asked and no message is shown; the click has no effect.
    EXPECT_TRUE(dialogs_.calls.isEmpty()) << dialogs_.lastText().toStdString();
    EXPECT_EQ(list.grid()->rowCount(), 3);

    list.grid()->setCurrentCell(2, 0);  // "Zafer Uz"
    dialogs_.answers << kp::Answer::No;
    click(list.deleteButton());
    ASSERT_EQ(dialogs_.calls.size(), 1);
    EXPECT_EQ(dialogs_.calls[0].text, QString::fromUtf8("kayıt silinsin mi?"));
    EXPECT_EQ(list.grid()->rowCount(), 3);
    dialogs_.answers << kp::Answer::Yes;
    // Works without choosing the row again, since answering No left "Zafer Uz" current.
    click(list.deleteButton());
    ASSERT_EQ(list.grid()->rowCount(), 2);
    EXPECT_EQ(list.grid()->item(1, 0)->text(), "Banu Cem");
}

TEST_F(Teachers, HeaderClicksOrderByNameOrSubject) {
    addTeacher("Ahmet Su", {}, "TARİH");
    addTeacher("Zehra Ok", {}, "BİYOLOJİ");
    TeacherListForm list;
    list.show();
    EXPECT_EQ(list.grid()->item(0, 0)->text(), "Ahmet Su");
    QHeaderView* h = list.grid()->horizontalHeader();
    // The header takes its clicks on its viewport. Five pixels inside the left edge of section 1
    // hits the subject column, where "BİYOLOJİ" sorts before "TARİH" and brings "Zehra Ok" to the
    // top.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(list.grid()->item(0, 0)->text(), "Zehra Ok");
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(list.grid()->item(0, 0)->text(), "Ahmet Su");
}

TEST_F(Teachers, NewTeacherFromTheListShowsInIt) {
    TeacherListForm list;
    list.show();
    // Queued before the click on the new button, which does not return while the card is open. The
    // timer fires inside the card's event loop, fills in the names and saves, and that closes the
    // card.
    QTimer::singleShot(0, [] {
        auto* card = qobject_cast<TeacherCardForm*>(QApplication::activeModalWidget());
        // A fatal check inside the lambda leaves only the lambda, so the test itself would go on.
        ASSERT_TRUE(card);
        card->firstNameBox()->setText("Yeni");
        card->surnameBox()->setText("Hoca");
        card->saveButton()->click();
    });
    click(list.newButton());
    ASSERT_EQ(list.grid()->rowCount(), 1);  // the new teacher; the blank first record is nobody
    EXPECT_EQ(list.grid()->item(list.grid()->currentRow(), 0)->text(), "Yeni Hoca");
    EXPECT_EQ(qobject_cast<QLineEdit*>(list.fieldBox("ograd"))->text(), "Yeni");
    shot(list, "ogretmen1");
}

TEST_F(Teachers, ExportLeavesTheKioskCodeOutAndOpensInASpreadsheetProgram) {
    const QString python = QStringLiteral("/usr/bin/python3");
    // A missing Python fails the test instead of skipping it, so the export cannot go unchecked
    // unnoticed.
    if (!QFile::exists(python)) FAIL() << "/usr/bin/python3 yok: bash scripts/setup.sh kurar";
    addTeacher("Şule Çağ", "654321", "KİMYA");
    ASSERT_TRUE(teachers().replace({{"ogrtel2", "5051112233"}, {"ucret1", 300}}));
    TeacherListForm list;
    list.show();
    // The name is given with .xls, but the export writes an .xlsx file, which is the one looked
    // for below.
    dialogs_.files << path("ogretmenler.xls");
    click(list.exportButton());
    const QString file = path("ogretmenler.xlsx");
    ASSERT_TRUE(QFile::exists(file)) << dialogs_.lastText().toStdString();

    const char* script = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [[c.value for c in r] for r in ws.iter_rows()]
print(json.dumps({"header": rows[0], "rows": rows[1:]}, ensure_ascii=False))
)";
    // With -c the first argument after the script is sys.argv[1], so the script opens the exported
    // file.
    QProcess p;
    p.start(python, {"-c", QString::fromUtf8(script), file});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    QStringList header;
    for (const auto& v : o["header"].toArray()) header << v.toString();
    SCOPED_TRACE(header.join(",").toStdString());
    // Every field of the table except one; the next check shows that the missing one is gorev.
    EXPECT_EQ(header.size(), teachers().fieldCount() - 1) << header.join(",").toStdString();
    EXPECT_FALSE(header.contains("gorev"));
    for (const char* f : {"adisoyadi", "brans", "ogrtel2", "ucret1", "girsinif", "resimyer", "id16"})
        EXPECT_TRUE(header.contains(f)) << f;
    const QJsonArray rows = o["rows"].toArray();
    ASSERT_EQ(rows.size(), 1);  // the teacher; the blank first record is nobody
    const QJsonArray sule = rows[0].toArray();
    EXPECT_EQ(sule[header.indexOf("adisoyadi")].toString(), QString::fromUtf8("Şule Çağ"));
    EXPECT_EQ(sule[header.indexOf("ogrtel2")].toString(), "5051112233");
    EXPECT_EQ(sule[header.indexOf("ucret1")].toDouble(), 300);
    // Searches all cells for the digits, which would also find the code under another column's
    // heading.
    EXPECT_FALSE(QString::fromUtf8(QJsonDocument(rows).toJson()).contains("654321"));

    // A cancelled dialog writes nothing.
    QFile::remove(file);
    // The one queued file name was used up by the first export, so this dialog returns none. The
    // earlier file was removed, so a file here could only come from this click.
    click(list.exportButton());
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Teachers, PrintPreviewsTheTeacherListLayout) {
    addTeacher("Ahmet Su", {}, "TARİH");
    ASSERT_TRUE(installLayouts());
    ctx().ak_kurum = QString::fromUtf8("IŞIK DERSHANESİ");
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(path("logo.png")));
    ctx().aklogoyer = path("logo.png");
    // Has to be on before the print button is clicked, so that the output is collected for the
    // checks below.
    kp::report::setTestMode(true);
    TeacherListForm list;
    list.show();
    click(list.printButton());
    // Fatal, because the lines below read element 0.
    ASSERT_EQ(kp::report::testOutputs().size(), 1u) << dialogs_.lastText().toStdString();
    EXPECT_EQ(kp::report::testOutputs()[0].layout, "ogretmenlisgte");
    EXPECT_EQ(kp::report::testOutputs()[0].kind, "preview");
    // pageText counts pages from 1, while the pages list further down counts from 0; both mean the
    // first page.
    const QString page = kp::report::pageText(kp::report::testOutputs()[0].document, 1);
    // The heading carries the institution's name and logo, as every print of the program does.
    for (const char* s : {"IŞIK DERSHANESİ", "ÖĞRETMEN LİSTESİ", "Ahmet Su", "TARİH", "Öğretmen sayısı:"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(s))) << s << "\n" << page.toStdString();
    // The blank first record of the table is neither listed nor counted.
    EXPECT_TRUE(page.contains(QRegularExpression(QString::fromUtf8("Öğretmen sayısı:\\s*1\\b")))) << page.toStdString();
    int logos = 0;
    for (const auto& item : kp::report::testOutputs()[0].document.pages[0].items)
        if (item.kind == kp::report::PlacedItem::Kind::Picture && !item.image.isNull()) ++logos;
    // Only pictures that hold an image are counted, so an empty picture frame would not pass for
    // the logo.
    EXPECT_EQ(logos, 1);
    // QFile::copy does not overwrite, so a PDF kept from an earlier run has to go first.
    QFile::remove(kt::keptFilePath("kurum_ogretmenlisgte.pdf"));
    QFile::copy(kp::report::testOutputs()[0].pdfPath, kt::keptFilePath("kurum_ogretmenlisgte.pdf"));
}

}  // namespace
