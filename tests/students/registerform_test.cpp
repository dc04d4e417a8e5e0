// The student register form driven by keys and clicks: type-ahead, filters, find-next, the modes,
// the buttons to the card and to forms that are not built yet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "accounting/plugin.h"
#include "common/modal_steps.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "students/cardform.h"
#include "students/plugin.h"
#include "students/registerform.h"
#include "students/studentlist.h"
#include "students_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

class RegisterFormTest : public kt::StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        // Level 2 lets the user add students and change photos, but not archive them. Tests that
        // need less lower it themselves.
        ctx().hyetki.fill(2);
        // By name the four stand as ALİ, ALTAN, CAN, ŞULE, and they are added in that order, as
        // records 2 to 5 after the seed row. Their numbers give a different order.
        addStudent("ALİ VELİ", {{"no", Value("12")}, {"sinif", Value("9-A")}, {"okul", Value("001")},
                                {"ogradr1", Value(QStringLiteral("İnönü Cad."))}, {"bursoran", Value(50)}});
        addStudent("ALTAN SU", {{"no", Value("7")}, {"sinif", Value("9-AB")}, {"okul", Value("001")}});
        addStudent("CAN SU", {{"no", Value("105")}, {"sinif", Value("9-B")}, {"okul", Value("002")}});
        addStudent(QStringLiteral("ŞULE EKİN"), {{"no", Value("3")}, {"sinif", Value("10-A")}, {"okul", Value("001")}});
    }
    static QString current(RegisterForm& f) { return f.nameBox()->text(); }
    static int rows(RegisterForm& f) { return f.model()->rowCount(); }
    // Chooses an entry with the arrow keys as a user would, since Qt does not emit activated()
    // when code sets the index. An entry that is already current gets no key, so nothing is
    // triggered for it.
    static void pick(QComboBox* c, const QString& text) {
        c->setFocus();
        const int target = c->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        // With nothing chosen yet the index is -1, and the first Down brings the combo to an entry
        // from which the loops can count.
        if (c->currentIndex() < 0) QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() < target) QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > target) QTest::keyClick(c, Qt::Key_Up);
    }
};

}  // namespace

TEST_F(RegisterFormTest, OpensOnTheFirstStudentByNameAndPublishesHim) {
    RegisterForm f;
    ASSERT_TRUE(f.opened());
    EXPECT_EQ(rows(f), 4);
    EXPECT_EQ(current(f), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(f.numberBox()->text(), "12");
    EXPECT_EQ(ctx().a_ogrenci, QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(f.model()->columnCount(), 111);
    // The headings are the raw field names of the table.
    EXPECT_EQ(f.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "adisoyadi");
    // Clicking a row makes it current.
    f.show();
    // The position of a cell is known once the form is shown. Row 2 is the third student by name,
    // and the click goes to the viewport because that is the widget that holds the rows.
    const QRect r = f.list()->visualRect(f.model()->index(2, 1));
    QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(current(f), "CAN SU");
    EXPECT_EQ(ctx().a_ogrenci, "CAN SU");
    EXPECT_EQ(ctx().a_okul, "002");
}

TEST_F(RegisterFormTest, TypeAheadByKeys) {
    RegisterForm f;
    f.show();
    QTableView* list = f.list();
    QTest::keyClick(list, Qt::Key_Escape);  // only the close picture closes the register
    EXPECT_TRUE(f.isVisible());
    // The keys go to the list and not to the box; the box shows what has been typed.
    QTest::keyClicks(list, "alt");
    EXPECT_EQ(f.typeAheadBox()->text(), "alt");
    EXPECT_EQ(current(f), "ALTAN SU");
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(ctx().ara, "al");
    EXPECT_EQ(current(f), QStringLiteral("ALİ VELİ"));
    QTest::keyClicks(list, "7");  // digits are not taken, and the row stays
    EXPECT_EQ(ctx().ara, "al");
    EXPECT_EQ(current(f), QStringLiteral("ALİ VELİ"));
    QTest::keyClick(list, Qt::Key_Down);  // moving keys move
    EXPECT_EQ(current(f), "ALTAN SU");
    // Moves back to ALİ VELİ while "al" is still the typed text. The "z" that follows makes it
    // "alz", which nobody matches.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClicks(list, "z");  // a miss: cleared, first row
    EXPECT_EQ(ctx().ara, "");
    EXPECT_EQ(current(f), QStringLiteral("ALİ VELİ"));
    // QTest::keyClicks sends each letter by its Latin-1 code, and "ş" has none, so the helper is
    // used for this text.
    kt::typeText(list, QStringLiteral("şu"));
    EXPECT_EQ(current(f), QStringLiteral("ŞULE EKİN"));
    // The number order: letters find nothing there, and the list is painted on its new column.
    QTest::mouseClick(f.byNumber(), Qt::LeftButton);
    EXPECT_EQ(table().order(), "nox");
    // The yellow marks the column the list is ordered by. It has to move with the order, so the
    // name column now gives no colour of its own.
    EXPECT_EQ(f.model()->data(f.model()->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 128));
    EXPECT_FALSE(f.model()->data(f.model()->index(0, 1), Qt::BackgroundRole).isValid());
}

TEST_F(RegisterFormTest, ClassAndFieldFiltersFromTheirCombos) {
    RegisterForm f;
    f.show();
    // The class works as a prefix here too, so 9-AB is listed under 9-A.
    pick(f.classCombo(), "9-A");
    EXPECT_EQ(rows(f), 2);  // 9-A and 9-AB
    EXPECT_EQ(ctx().aktifsinif, "9-A");
    pick(f.fieldChooser(), "Burs %");
    EXPECT_EQ(f.valueCombo()->count(), 3);  // 0, 50, 999 of the whole table
    // The class filter is still on, so this is the one student of the two who has a scholarship.
    pick(f.valueCombo(), "999");
    EXPECT_EQ(rows(f), 1);
    EXPECT_EQ(current(f), QStringLiteral("ALİ VELİ"));
    QTest::mouseClick(f.classAll(), Qt::LeftButton);  // the scholarship filter stays
    EXPECT_EQ(rows(f), 1);
    // An index of -1 shows an empty combo, so the form does not go on showing a class that no
    // longer filters.
    EXPECT_EQ(f.classCombo()->currentIndex(), -1);
    EXPECT_EQ(ctx().akseviye, 0);
    QTest::mouseClick(f.valueAll(), Qt::LeftButton);
    EXPECT_EQ(rows(f), 4);
    pick(f.fieldChooser(), QStringLiteral("Şube Kodu"));
    // The entry shows code and name, while the filter and aktifokul take the code alone.
    pick(f.valueCombo(), QStringLiteral("002 ŞİŞLİ"));
    EXPECT_EQ(rows(f), 1);
    EXPECT_EQ(ctx().aktifokul, "002");
}

TEST_F(RegisterFormTest, FindNextFromTheSearchBox) {
    RegisterForm f;
    f.show();
    QTest::keyClicks(f.searchBox(), "su");
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(dialogs_.lastText(), shortSearchText());
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);
    // keyClicks adds to the text that is there, so the box is emptied before each new search.
    f.searchBox()->clear();
    QTest::keyClicks(f.searchBox(), " su ");  // trimmed: still too short
    QTest::mouseClick(f.searchButton(), Qt::LeftButton);
    EXPECT_EQ(current(f), QStringLiteral("ALİ VELİ"));
    f.searchBox()->clear();
    // "an su" stands inside both ALTAN SU and CAN SU, so repeated clicks have two matches to go
    // between, starting after the current row.
    QTest::keyClicks(f.searchBox(), "an su");
    QTest::mouseClick(f.searchButton(), Qt::LeftButton);
    EXPECT_EQ(current(f), "ALTAN SU");
    QTest::mouseClick(f.searchButton(), Qt::LeftButton);
    EXPECT_EQ(current(f), "CAN SU");
    QTest::mouseClick(f.searchButton(), Qt::LeftButton);  // wraps
    EXPECT_EQ(current(f), "ALTAN SU");
    pick(f.searchField(), "ADRES");
    f.searchBox()->clear();
    kt::typeText(f.searchBox(), QStringLiteral("inönü"));
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(current(f), QStringLiteral("ALİ VELİ"));
    // After a search the keyboard goes back to the list, so that the next letters typed there are
    // type-ahead. Without an active window Qt reports no focus widget at all, which is accepted
    // too.
    EXPECT_TRUE(f.list()->hasFocus() || !QApplication::focusWidget());
}

TEST_F(RegisterFormTest, NewStudentFromTheCardJoinsTheList) {
    RegisterForm f;
    f.show();
    pick(f.classCombo(), "10-A");
    // The click on the new button does not return while the card is open, so the steps are queued
    // first and run inside the card's own event loop.
    QTimer::singleShot(0, [] {
        auto* card = qobject_cast<StudentCard*>(QApplication::activeModalWidget());
        ASSERT_TRUE(card);
        // The card takes its class from the filter, so the new student passes it and shows in the
        // list beside ŞULE EKİN.
        EXPECT_EQ(card->combo("sinif")->currentText(), "10-A");
        QTest::keyClicks(card->edit("ograd"), "Zeynep");
        QTest::keyClicks(card->edit("ogrsoy"), "Kaya");
        QTest::mouseClick(card->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.newButton(), Qt::LeftButton);
    EXPECT_EQ(rows(f), 2);
    EXPECT_EQ(current(f), "Zeynep Kaya");
    EXPECT_EQ(ctx().a_sinif.trimmed(), "10-A");
}

// The blank row a new table starts with is nobody: listed only while no student has a name, so
// that a first user still has a register to start the first card from.
TEST_F(RegisterFormTest, TheBlankSeedRowIsLeftOutBesideNamedStudents) {
    kp::Table& t = table();
    // The fixture's seed row is marked deleted, so it has to be made visible before it can be
    // brought back for this test.
    t.setShowDeleted(true);
    ASSERT_TRUE(t.go(1));
    ASSERT_TRUE(kp::trim(t.c("adisoyadi")).isEmpty());
    ASSERT_TRUE(t.recall().ok());
    t.setShowDeleted(false);
    {
        // The form lives in a block of its own, so that it is gone before the students under it
        // are deleted.
        RegisterForm f;
        ASSERT_TRUE(f.opened());
        EXPECT_EQ(rows(f), 4);
        EXPECT_EQ(current(f), QStringLiteral("ALİ VELİ"));
        // Record 1 is the seed row, so the first line of the list has to be record 2, ALİ VELİ.
        EXPECT_EQ(f.model()->recordAt(0), 2);
        f.show();
        EXPECT_TRUE(kt::saveScreenshot(f.grab(), "kurum_ogrenci1_bos_satir"));
    }
    // A filter could keep go() from reaching the records that follow. Numbers 2 to 5 are the four
    // students added in SetUp.
    t.setFilter({});
    for (int r = 2; r <= 5; ++r) {
        ASSERT_TRUE(t.go(r));
        ASSERT_TRUE(t.deleteRecord().ok());
    }
    RegisterForm f;
    f.show();
    // With no named student left, the seed row is listed alone and its empty name is shown.
    EXPECT_EQ(rows(f), 1);
    EXPECT_EQ(current(f), "");
    QTimer::singleShot(0, [] {
        auto* card = qobject_cast<StudentCard*>(QApplication::activeModalWidget());
        ASSERT_TRUE(card);
        QTest::keyClicks(card->edit("ograd"), "Zeynep");
        QTest::keyClicks(card->edit("ogrsoy"), "Kaya");
        QTest::mouseClick(card->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.newButton(), Qt::LeftButton);
    // There is still one row: as soon as Zeynep Kaya is saved, the seed row drops out of the list
    // again.
    EXPECT_EQ(rows(f), 1);
    EXPECT_EQ(current(f), "Zeynep Kaya");
}

TEST_F(RegisterFormTest, ButtonsOfLaterFormsAndRights) {
    RegisterForm f;
    f.show();
    // The right constants count from 1 and the array from 0, hence the -1. The recorded dialogs
    // are emptied next, so that the check covers this click alone.
    ctx().hyetki[RightAccounting - 1] = 0;
    dialogs_.calls.clear();
    QTest::mouseClick(f.accountingButton(), Qt::LeftButton);  // no accounting right: nothing
    EXPECT_TRUE(dialogs_.calls.isEmpty());
    // With the right: the program's account card of the current student.
    ctx().hyetki[RightAccounting - 1] = 1;
    registerAccountingPlugin();
    QString cardStudent;
    // A step pairs a test that recognises the dialog with what to do in it. This one reads the
    // student's name and closes the dialog, without which the click below would not return.
    std::vector<kt::ModalStep> steps{{[](QWidget* w) { return w->objectName() == "muh2"; },
                                      [&](QWidget* w) {
                                          if (auto* e = w->findChild<QLineEdit*>("ogrenci")) cardStudent = e->text();
                                          qobject_cast<QDialog*>(w)->reject();
                                      }}};
    size_t done = 0;
    // Set going before the click, because the click blocks while the dialog is open. `steps` and
    // `done` are used during that time and have to stay alive.
    kt::driveModals(steps, done);
    QTest::mouseClick(f.accountingButton(), Qt::LeftButton);
    EXPECT_EQ(done, 1u);
    EXPECT_TRUE(cardStudent.contains(current(f))) << cardStudent.toStdString();
    EXPECT_FALSE(dialogs_.texts().contains(notReadyText()));
    EXPECT_EQ(ctx().muhislem, 1);
    EXPECT_EQ(ctx().a_saat, "    ");
    // The students' right is still at level 2 here, which is not enough to archive: the message
    // appears and no row goes.
    QTest::mouseClick(f.deleteButton(), Qt::LeftButton);  // archiving needs the delete level
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_EQ(rows(f), 4);
    // At level 1 a new student is refused as well, with the same message.
    ctx().hyetki[RightStudents - 1] = 1;  // looking only
    QTest::mouseClick(f.newButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_EQ(rows(f), 4);
}

TEST_F(RegisterFormTest, WithdrawnModeHasNoNewStudent) {
    kp::Table& iptal = table("ogrenci_iptal");
    iptal.goTop();
    // Without this the table would still hold its seed row. Once it is deleted, the count below is
    // the withdrawn student alone.
    ASSERT_TRUE(iptal.deleteRecord().ok());  // the blank row the table was created with
    addStudent("ESKİ ÖĞRENCİ", {}, "ogrenci_iptal");
    // The form takes its table from this global when it is built, so it has to be set first.
    ctx().ogrdosya = "ogrenci_iptal";
    RegisterForm f;
    EXPECT_FALSE(f.newButton()->isEnabled());
    EXPECT_EQ(rows(f), 1);
    EXPECT_EQ(current(f), QStringLiteral("ESKİ ÖĞRENCİ"));
}

// An empty list: delete and the photo without their rights still say why nothing happens.
TEST_F(RegisterFormTest, AnEmptyListStillGivesTheRightsMessage) {
    kp::Table& iptal = table("ogrenci_iptal");
    iptal.goTop();
    ASSERT_TRUE(iptal.deleteRecord().ok());  // the blank row the table was created with
    ctx().ogrdosya = "ogrenci_iptal";
    RegisterForm f;
    f.show();
    ASSERT_EQ(rows(f), 0);
    dialogs_.calls.clear();
    // There is no student to archive and the right is too low as well. The right is checked first,
    // so the user still gets a message.
    QTest::mouseClick(f.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    // Level 2 is enough to change a photo, so it is lowered to 1 to bring up the refusal.
    ctx().hyetki.fill(1);
    dialogs_.calls.clear();
    QTest::mouseDClick(f.photo(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
}

TEST_F(RegisterFormTest, DoubleClickOnThePhotoCopiesAPicture) {
    QFile pic(path("resim.gif"));
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    // The signature of a GIF is all the file holds. It is still stored under the student's name
    // with the ending .jpg, the name the photo lookup expects.
    pic.write("GIF89a");
    pic.close();
    RegisterForm f;
    f.show();
    // Queued before the double click, as it is the answer the file dialog will give.
    dialogs_.files << path("resim.gif");
    QTest::mouseDClick(f.photo(), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("fotograflar/ALİ VELİ.jpg"))));
    EXPECT_EQ(ctx().a_resimyer, QStringLiteral("fotograflar/ALİ VELİ.jpg"));
    dialogs_.files << "";  // cancelled: nothing happens
    QTest::mouseDClick(f.photo(), Qt::LeftButton);
    EXPECT_EQ(ctx().a_resimyer, QStringLiteral("fotograflar/ALİ VELİ.jpg"));
}

TEST_F(RegisterFormTest, Screenshot) {
    RegisterForm f;
    f.show();
    // Moves off the first row, so that the picture shows a typed text and a current student
    // further down.
    QTest::keyClicks(f.list(), "can");
    const QImage shot = f.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    kt::saveScreenshot(shot, "kurum_ogrenci1");
}

// The menu's entries open the register on the table they name.
TEST_F(RegisterFormTest, MenuCodesOpenTheRegisterOnTheirTable) {
    registerStudentsPlugin();
    struct Case {
        const char* code;
        const char* table;
    } cases[] = {{"010100", "ogrenci"}, {"010200", "ogrenci_iptal"}, {"010300", "ogrenci_aday"}, {"880000", "ogrenci"}};
    for (const Case& c : cases) {
        QString seen;
        bool newEnabled = false;
        // menuRun does not return while the register is open. The queued call therefore reads the
        // state from inside and then closes the form with its own button, as Escape does not close
        // it.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<RegisterForm*>(QApplication::activeModalWidget());
            ASSERT_TRUE(f);
            seen = ctx().ogrdosya;
            newEnabled = f->newButton()->isEnabled();
            QTest::mouseClick(f->findChild<QToolButton*>("kapat"), Qt::LeftButton);
        });
        QWidget menu;
        EXPECT_EQ(menuRun(QString::fromLatin1(c.code), &menu), MenuRun::Ran) << c.code;
        EXPECT_EQ(seen, QString::fromLatin1(c.table)) << c.code;
        // A new student can be entered in the register and among the candidates, but not among the
        // withdrawn.
        EXPECT_EQ(newEnabled, seen != "ogrenci_iptal") << c.code;
    }
    // Without the students' right the menu must not open the form, so no call is queued to close
    // one.
    ctx().hyetki[RightStudents - 1] = 0;
    QWidget menu;
    EXPECT_NE(menuRun("010100", &menu), MenuRun::Ran);
}
