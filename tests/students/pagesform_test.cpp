// The register's card pages and the note editor driven by clicks and keys: the pages follow the
// current student, store their in-place edits in the table in use, and move students.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "accounting/plugin.h"
#include "common/modal_steps.h"
#include "core/activitylog.h"
#include "core/fieldbox.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "students/noteform.h"
#include "students/pages.h"
#include "students/pagesform.h"
#include "students/plugin.h"
#include "students/registerform.h"
#include "students/studentlist.h"
#include "students_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Answer;
using kp::Value;

namespace {

// The date padded to 20 places covers the date and an empty document number; the amount and the
// paid sum follow in five places each.
QString slot(int amount, int paid) {
    return kp::padRight(QStringLiteral("15/01/2014"), 20) + kp::str(amount, 5) + kp::str(paid, 5);
}

// Base of the tests that drive the register form by mouse and keyboard. An edit is made in
// `StudentPages`, and the result is read back from the table after moving to the student's record,
// so what is checked is the stored value and not the screen.
class PagesFormTest : public kt::StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        ctx().hyetki.fill(3);
        // Set because the kiosk test expects this number to be refused as a student's code.
        ctx().cikissifre = 627391;
        for (const char* t : {"ogrenci_iptal", "ogrenci_aday"}) {
            kp::Table& x = table(QString::fromLatin1(t));
            x.goTop();
            ASSERT_TRUE(x.deleteRecord().ok());  // the blank row the table was created with
        }
        ASSERT_TRUE(dosyaac("kulup", DataFolder).ok());
        kp::Table& k = kp::ws()["kulup"];
        k.goTop();
        // The club table may come without rows, and `replace` needs a current one. After this
        // block the first club is SATRANÇ and the second MÜZİK, the order in which the combo tests
        // step through them with the Down key.
        if (k.eof()) {
            ASSERT_TRUE(k.append().ok());
        }
        ASSERT_TRUE(k.replace("kulupadi", Value("SATRANÇ")).ok());
        ASSERT_TRUE(k.append({{"kulupadi", Value("MÜZİK")}}).ok());
        // The record number is kept because clicks in the list move the table's cursor;
        // `table().go(ali_)` finds the student again.
        ali_ = addStudent("ALİ VELİ", {{"no", Value("12")}, {"sinif", Value("9-A")}, {"seviye", Value(9)},
                                       {"ogrtel2", Value("5321112233")}, {"babaadi", Value("Hasan Veli")},
                                       {"babasag", Value(1)}, {"kayittur", Value(QStringLiteral("YENİ KAYIT"))},
                                       {"aciklama", Value("Sabah grubunda.")}, {"bbmax1", Value(4)}});
        // Holds code 555555 for the clash test and has no parent data and no instalments, so a
        // page that keeps the previous student's values is noticed.
        addStudent("CAN SU", {{"no", Value("7")}, {"sinif", Value("10-A")}, {"ogrpk", Value("555555")}, {"seviye", Value(10)}});
        ASSERT_TRUE(dosyaac("muhogrenci2", YearFolder).ok());
        kp::Table& m = kp::ws()["muhogrenci2"];
        // Two instalments, the first fully paid and the second in part: 500 + 200 makes the 700 in
        // `odenen`.
        ASSERT_TRUE(m.append({{"ogrenci", Value("ALİ VELİ")}, {"toplam", Value(1500)}, {"odenen", Value(700)},
                              {"info2", Value(slot(500, 500))}, {"info3", Value(slot(1000, 200))}})
                        .ok());
    }
    // Waits until the window is active. A widget reports the keyboard focus only in an active
    // window, so tests that check `hasFocus` need this instead of `show`.
    static void activate(RegisterForm& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Clicks the tab instead of setting the index, so the page change runs as it does for the
    // user. Records of the page order are the `StudentPages` constants.
    static void showPage(RegisterForm& f, int page) {
        QTabBar* bar = f.pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(f.pages()->currentIndex(), page);
    }
    static void clickRow(RegisterForm& f, int row) {
        const QRect r = f.list()->visualRect(f.model()->index(row, 1));
        // An item view receives its mouse events on the viewport, and `visualRect` is given in the
        // viewport's coordinates.
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Real key presses pass through the box's input limits and its edit signals, which `setText`
    // would go round.
    static void retype(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        kt::typeText(e, text);
    }
    int ali_ = 0;
};

}  // namespace

TEST_F(PagesFormTest, GeneralAndParentPagesFollowTheRow) {
    RegisterForm f;
    f.show();
    StudentPages* p = f.pages();
    EXPECT_EQ(p->count(), 15);
    EXPECT_EQ(p->tabText(0), "Genel Bilgiler");
    EXPECT_EQ(p->tabText(14), QStringLiteral("İşlemler"));
    EXPECT_EQ(p->box("ograd")->text(), QStringLiteral("ALİ"));
    EXPECT_EQ(p->box("ogrtel2")->text(), "5321112233");
    EXPECT_EQ(p->box("kayittur")->text(), QStringLiteral("YENİ KAYIT"));
    EXPECT_TRUE(p->box("ograd")->isReadOnly());
    EXPECT_FALSE(p->box("danisman")->isReadOnly());  // takes typing, stores nothing
    EXPECT_FALSE(p->leavingPanel()->isVisibleTo(p));
    // Row 1 is CAN SU; the boxes must change with the list selection alone.
    clickRow(f, 1);
    EXPECT_EQ(p->box("ograd")->text(), "CAN");
    // The club combo stores at once; "Kaydet" stores the reference and the registrar.
    p->club(2)->setFocus();
    // From the empty choice, the first Down gives SATRANÇ and the second MÜZİK.
    QTest::keyClick(p->club(2), Qt::Key_Down);
    QTest::keyClick(p->club(2), Qt::Key_Down);
    retype(p->box("referans"), QStringLiteral("Ayşe Hanım"));
    QTest::mouseClick(p->findChild<QPushButton*>("kaydet_genel"), Qt::LeftButton);
    kp::Table& t = table();
    // The save must leave the register on the student it was made for.
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), "CAN SU");
    EXPECT_EQ(kp::trim(t.c("kulup2")), QStringLiteral("MÜZİK"));
    EXPECT_EQ(kp::trim(t.c("referans")), QStringLiteral("Ayşe Hanım"));
    clickRow(f, 0);
    showPage(f, StudentPages::Parents);
    EXPECT_EQ(p->box("babaadi")->text(), "Hasan Veli");
    EXPECT_TRUE(p->tick("babasag")->isChecked());
    EXPECT_FALSE(p->tick("babasag")->isEnabled());
    clickRow(f, 1);
    // CAN SU has no father recorded, so both the text and the tick of the previous student must be
    // cleared.
    EXPECT_TRUE(p->box("babaadi")->text().isEmpty());
    EXPECT_FALSE(p->tick("babasag")->isChecked());
}

TEST_F(PagesFormTest, WithdrawnModeStoresInTheWithdrawnRow) {
    addStudent("ESKİ BİR", {{"aytar", Value(QDate(2013, 6, 1))}}, "ogrenci_iptal");
    // Has to be set before the form is built: this name decides which table the register works on.
    ctx().ogrdosya = "ogrenci_iptal";
    RegisterForm f;
    f.show();
    StudentPages* p = f.pages();
    // The leaving date belongs to withdrawn students; the test above finds the panel hidden for
    // registered ones.
    ASSERT_TRUE(p->leavingPanel()->isVisibleTo(p));
    EXPECT_EQ(p->box("aytar")->text(), "01/06/2013");
    p->club(1)->setFocus();
    QTest::keyClick(p->club(1), Qt::Key_Down);
    p->box("aytar")->setFocus();
    p->box("aytar")->selectAll();
    QTest::keyClicks(p->box("aytar"), "31022013");  // no such day: refused, the date stays
    QTest::mouseClick(p->findChild<QPushButton*>("kaydet_aytar"), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.lastText().startsWith(QStringLiteral("Tarih hatalı"))) << dialogs_.lastText().toStdString();
    table("ogrenci_iptal").goTop();
    EXPECT_EQ(table("ogrenci_iptal").d("aytar"), QDate(2013, 6, 1));
    p->box("aytar")->setFocus();
    p->box("aytar")->selectAll();
    // Eight digits without separators, day first: 02072013 is 2 July 2013.
    QTest::keyClicks(p->box("aytar"), "02072013");
    QTest::mouseClick(p->findChild<QPushButton*>("kaydet_aytar"), Qt::LeftButton);
    kp::Table& iptal = table("ogrenci_iptal");
    iptal.goTop();
    EXPECT_EQ(kp::trim(iptal.c("kulup1")), QStringLiteral("SATRANÇ"));
    EXPECT_EQ(iptal.d("aytar"), QDate(2013, 7, 2));
    // The club chosen here must not end up with a registered student.
    EXPECT_EQ(kp::query::count(table(), [](const kp::Table& r) { return !kp::trim(r.c("kulup1")).isEmpty(); }), 0);
}

TEST_F(PagesFormTest, InstalmentsNoteAndDocuments) {
    RegisterForm f;
    f.show();
    StudentPages* p = f.pages();
    showPage(f, StudentPages::Instalments);
    QTableView* g = p->grid("l_muh");
    ASSERT_TRUE(g->isVisibleTo(p));
    // Slots 2 and 3 are filled; the others make no row.
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(g->model()->index(0, 0).data().toString(), "2.taksit");
    // The paid instalment has a green cell, while the one with 800 still open stays white.
    EXPECT_EQ(g->model()->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(149, 255, 202));
    EXPECT_EQ(g->model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    clickRow(f, 1);  // CAN SU has no instalments: nothing chosen
    EXPECT_FALSE(g->selectionModel()->hasSelection());

    // The note is stored for its own row when the row changes.
    clickRow(f, 0);
    showPage(f, StudentPages::Note);
    EXPECT_EQ(p->noteBox()->toPlainText(), "Sabah grubunda.");
    p->noteBox()->setFocus();
    p->noteBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(p->noteBox(), " Servisli.");
    // There is no save button in this step: leaving the row is what stores the text.
    clickRow(f, 1);
    EXPECT_TRUE(p->noteBox()->toPlainText().isEmpty());
    // The click moved on to CAN SU, so the cursor must return to see that the note went to ALİ
    // VELİ.
    table().go(ali_);
    EXPECT_EQ(table().memo("aciklama"), "Sabah grubunda. Servisli.");

    // Document box 2 alone.
    clickRow(f, 0);
    showPage(f, StudentPages::Documents);
    // Document boxes are numbered from 1 here, so box 2 is the second character of `evrak`.
    EXPECT_EQ(p->documentBox(1)->text(), "Kimlik Belgesi");
    EXPECT_TRUE(p->documentBox(7)->text().isEmpty());
    QTest::mouseClick(p->documentBox(2), Qt::LeftButton, {}, QPoint(8, 12));  // on its tick
    table().go(ali_);
    EXPECT_EQ(table().c("evrak"), "0100000000");
    // Box 7 has no caption but can be ticked. The seventh character changes and the tick of box 2
    // stays.
    QTest::mouseClick(p->documentBox(7), Qt::LeftButton, {}, QPoint(8, 12));  // on its tick
    table().go(ali_);
    EXPECT_EQ(table().c("evrak"), "0100001000");
}

TEST_F(PagesFormTest, KioskCodeAndSessionLimits) {
    RegisterForm f;
    // The window must be active, because the loop below checks that the focus returns to the code
    // box.
    activate(f);
    StudentPages* p = f.pages();
    showPage(f, StudentPages::Sessions);
    EXPECT_EQ(p->spin("bbmax1")->value(), 4);
    QLineEdit* code = p->kioskBox();
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    QTest::mouseClick(p->showCodeBox(), Qt::LeftButton);
    EXPECT_EQ(code->echoMode(), QLineEdit::Normal);
    QPushButton* save = p->findChild<QPushButton*>("kaydet_sifre");
    // The three refused codes stand before the stored one, since their checks expect the student's
    // code to be still empty.
    struct Case {
        const char* typed;
        const char* message;  // "" stored
    } cases[] = {{"099999", "Giriş kodu 6 adet rakamdan oluşmalıdır."},
                 {"555555", "CAN SU"},
                 {"627391", "çıkış şifresidir"},
                 {"1000009", ""},  // the box takes six digits: 100000
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a message left from the previous one cannot satisfy the
        // check.
        dialogs_.calls.clear();
        retype(code, QString::fromLatin1(c.typed));
        QTest::mouseClick(save, Qt::LeftButton);
        table().go(ali_);
        if (*c.message) {
            ASSERT_FALSE(dialogs_.calls.isEmpty()) << c.typed;
            EXPECT_TRUE(dialogs_.lastText().contains(QString::fromUtf8(c.message))) << dialogs_.lastText().toStdString();
            EXPECT_TRUE(kp::trim(table().c("ogrpk")).isEmpty());
            // After a refusal the user can type again at once, without clicking into the box.
            EXPECT_TRUE(code->hasFocus());
        } else {
            EXPECT_TRUE(dialogs_.calls.isEmpty());
            EXPECT_EQ(kp::trim(table().c("ogrpk")), "100000");
        }
    }
    // The limits store as they turn.
    p->spin("bbmax2")->setFocus();
    // Two steps up from 0 give 2 in the table, with no save button pressed.
    QTest::keyClick(p->spin("bbmax2"), Qt::Key_Up);
    QTest::keyClick(p->spin("bbmax2"), Qt::Key_Up);
    table().go(ali_);
    EXPECT_EQ(table().n("bbmax2"), 2);

    // A fee is stored as the box shows it: a thousands point or a sign is no key of it (a fee
    // typed "1.250" was stored as 1), and one the field cannot hold is refused.
    QPushButton* fees = p->findChild<QPushButton*>("kaydet_ucret");
    QLineEdit* fee = p->box("bbucret1");
    retype(fee, QStringLiteral("1.250"));
    EXPECT_EQ(fee->text(), QStringLiteral("1250"));
    retype(p->box("bbucret2"), QStringLiteral("-75"));
    EXPECT_EQ(p->box("bbucret2")->text(), QStringLiteral("75"));
    dialogs_.calls.clear();
    QTest::mouseClick(fees, Qt::LeftButton);
    EXPECT_TRUE(dialogs_.calls.isEmpty()) << dialogs_.lastText().toStdString();
    table().go(ali_);
    EXPECT_EQ(table().n("bbucret1"), 1250);
    EXPECT_EQ(table().n("bbucret2"), 75);
    // `setText` puts the letter in without the keyboard's limits, so the check made at saving is
    // reached.
    fee->setText(QStringLiteral("12a"));
    QTest::mouseClick(fees, Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sayı hatalı: 12a (0 ile 9999 arasında bir sayı giriniz)"));
    EXPECT_TRUE(fee->hasFocus());
    table().go(ali_);
    // The refused text leaves the fee stored before it, 1250, in place.
    EXPECT_EQ(table().n("bbucret1"), 1250);
}

TEST_F(PagesFormTest, SchoolPageMarksChangedBoxes) {
    RegisterForm f;
    f.show();
    StudentPages* p = f.pages();
    showPage(f, StudentPages::School);
    QLineEdit* dip = p->box("puandip");
    // The decimal comma is accepted and stored as 87.5.
    retype(dip, "87,5");
    // Yellow marks a value that differs from the stored one; after the save the box is white
    // again.
    EXPECT_EQ(dip->palette().color(QPalette::Base), QColor(255, 255, 0));
    retype(p->box("hax1"), QStringLiteral("Tıp"));
    QPushButton* save = p->findChild<QPushButton*>("kaydet_okul");
    QTest::mouseClick(save, Qt::LeftButton);
    table().go(ali_);
    EXPECT_DOUBLE_EQ(table().n("puandip"), 87.5);
    EXPECT_EQ(kp::trim(table().c("hax1")), QStringLiteral("Tıp"));
    EXPECT_EQ(dip->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(PagesFormTest, StateSupportAndMarkAllOnTheTableInUse) {
    // Level 3 gives the amounts 1127, 1127 and 966 once the support is switched on.
    addStudent("ESKİ BİR", {{"seviye", Value(3)}}, "ogrenci_iptal");
    ctx().ogrdosya = "ogrenci_iptal";
    {
        // This form lives in its own block and is gone before `ogrdosya` changes below; the second
        // form is then built on the registered table.
        RegisterForm f;
        f.show();
        StudentPages* p = f.pages();
        showPage(f, StudentPages::Operations);
        EXPECT_TRUE(p->supportNo()->isChecked());
        EXPECT_EQ(p->amount(0)->text(), "0");
        QTest::mouseClick(p->supportYes(), Qt::LeftButton);
        EXPECT_EQ(QStringList({p->amount(0)->text(), p->amount(1)->text(), p->amount(2)->text()}),
                  QStringList({"1127", "1127", "966"}));
        QTest::mouseClick(p->supportNo(), Qt::LeftButton);
        // A click on "no" stores 2, not 0.
        EXPECT_EQ(table("ogrenci_iptal").n("goster"), 2);
        EXPECT_TRUE(p->button(QStringLiteral("Kayıtlı Öğrencilere Gönder"))->isVisibleTo(p));
        dialogs_.answers << Answer::Ok;
        QTest::mouseClick(p->button(QStringLiteral("Tümünü işaretle")), Qt::LeftButton);
        EXPECT_EQ(dialogs_.texts("message").last(), QStringLiteral("Tüm kayıtlar eğitim desteği olarak işaretlenecek emin misiniz?"));
        // Marking the whole list replaces the "no" just chosen for this student, and the amounts
        // on the open page follow.
        EXPECT_EQ(table("ogrenci_iptal").n("goster"), 1);
        EXPECT_EQ(p->amount(2)->text(), "966");
        // The registered students, a table the user is not looking at, stay as they were.
        EXPECT_EQ(kp::query::count(table(), [](const kp::Table& r) { return r.n("goster") == 1; }), 0);
    }
    ctx().ogrdosya = "ogrenci";
    RegisterForm f;
    f.show();
    // Sending a student back to the registered list makes sense for withdrawn ones, so the button
    // is hidden here.
    EXPECT_FALSE(f.pages()->button(QStringLiteral("Kayıtlı Öğrencilere Gönder"))->isVisibleTo(f.pages()));
    // The registered list with class 9-A chosen: only its students are marked.
    QComboBox* classes = f.classCombo();
    classes->setFocus();
    QTest::keyClick(classes, Qt::Key_Down);
    while (classes->currentText() != "9-A") QTest::keyClick(classes, Qt::Key_Down);
    // The class filter leaves ALİ VELİ alone in the list before the marking starts.
    ASSERT_EQ(f.model()->rowCount(), 1);
    showPage(f, StudentPages::Operations);
    dialogs_.answers << Answer::Ok;
    QTest::mouseClick(f.pages()->button(QStringLiteral("Tümünü işaretle")), Qt::LeftButton);
    kp::Table& t = table();
    // The filter is lifted so that the count covers CAN SU too, who was not listed and must stay
    // unmarked.
    t.setFilter({});
    EXPECT_EQ(kp::query::count(t, [](const kp::Table& r) { return r.n("goster") == 1; }), 1);
    t.go(ali_);
    EXPECT_EQ(t.n("goster"), 1);
}

TEST_F(PagesFormTest, ArchiveFromTheRegisterAndCopyFromTheOperationsPage) {
    RegisterForm f;
    f.show();
    // Answers are queued before the click, because the question is asked while the click is being
    // handled.
    dialogs_.answers << Answer::Yes;
    QTest::mouseClick(f.deleteButton(), Qt::LeftButton);  // ALİ VELİ to the archive
    EXPECT_EQ(f.model()->rowCount(), 1);
    // After the archived row leaves the list, the remaining student becomes current in the name
    // box and in the shared `a_ogrenci`.
    EXPECT_EQ(f.nameBox()->text(), "CAN SU");
    EXPECT_EQ(ctx().a_ogrenci, "CAN SU");
    ASSERT_TRUE(table("ogrenci_iptal").seek(QStringLiteral("ALİ VELİ")));
    ASSERT_TRUE(dosyaac(todayLogName(), LogFolder).ok());
    kp::Table& log = kp::ws()[todayLogName()];
    log.goTop();
    EXPECT_EQ(kp::trim(log.c("aciklama")), QStringLiteral("silinenler-arşiv bölümüne gönderildi >> ALİ VELİ"));
    showPage(f, StudentPages::Operations);
    dialogs_.answers << Answer::Yes;
    QTest::mouseClick(f.pages()->button(QStringLiteral("Kopya Oluştur")), Qt::LeftButton);
    EXPECT_EQ(f.model()->rowCount(), 2);
    // The copy carries the name with a point added, which keeps it apart from the original, and
    // becomes the current student.
    EXPECT_EQ(f.nameBox()->text(), "CAN SU.");
    // The program's invoice screen over the register, and the register selected again after it.
    registerAccountingPlugin();
    dialogs_.calls.clear();
    // Starts at -1 so that a list that was found but is empty, 0 rows, differs from one that was
    // not found.
    int listed = -1;
    QStringList classes;
    std::vector<kt::ModalStep> steps{{[](QWidget* w) { return w->objectName() == "fat2"; }, [&](QWidget* w) {
                                          if (auto* g = w->findChild<QTableView*>("liste")) listed = g->model()->rowCount();
                                          if (auto* c = w->findChild<QComboBox*>("siniflar"))
                                              for (int i = 0; i < c->count(); ++i) classes << c->itemText(i);
                                          // Closes the invoice screen; until then the click that
                                          // opened it does not return.
                                          qobject_cast<QDialog*>(w)->reject();
                                      }}};
    size_t done = 0;
    // Set up before the click, since the screen runs its own event loop inside it. `done` tells
    // how many steps were carried out.
    kt::driveModals(steps, done);
    QTest::mouseClick(f.pages()->button(QStringLiteral("Öğrenci Genel Fatura")), Qt::LeftButton);
    EXPECT_EQ(done, 1u);
    EXPECT_FALSE(dialogs_.texts().contains(notReadyText()));
    EXPECT_GE(listed, 0);
    // CAN SU and the copy share 10-A, which is listed once.
    EXPECT_EQ(classes, QStringList({QStringLiteral("Tüm sınıflar"), "10-A"}));  // ALİ VELİ is in the archive
    EXPECT_EQ(kp::ws().selected(), &table());
}

TEST_F(PagesFormTest, NotesAndInterviewsThroughTheEditor) {
    RegisterForm f;
    f.show();
    StudentPages* p = f.pages();
    showPage(f, StudentPages::Interviews);
    // The timer is started before the click. The editor opens modally inside that click, and its
    // event loop then runs this function, which fills in and saves the form.
    QTimer::singleShot(0, [] {
        auto* n = qobject_cast<NoteForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(n);
        EXPECT_TRUE(n->relationBox()->isVisible());
        EXPECT_EQ(n->personCaption()->text(), QStringLiteral("Görüşülen veli"));
        EXPECT_EQ(n->dateBox()->text(), "21/12/2013");
        EXPECT_EQ(n->userBox()->text(), QStringLiteral("Yönetici"));
        // The person and relation boxes take what the interview table's fields hold.
        for (auto [box, field] : {std::pair{n->personBox(), "gorus"}, std::pair{n->relationBox(), "yakin"}}) {
            const kp::FieldDef* bound = boundField(box);
            ASSERT_NE(bound, nullptr) << field;
            EXPECT_EQ(bound->name.toLower(), QString::fromLatin1(field));
            // A box that took more characters than the field is wide would show text that cannot
            // be stored whole.
            EXPECT_EQ(box->maxLength(), bound->width);
        }
        kt::typeText(n->personBox(), QStringLiteral("Ayşe Veli"));
        kt::typeText(n->relationBox(), QStringLiteral("Anne"));
        kt::typeText(n->textBox(), QStringLiteral("Matematik için görüşüldü."));
        QTest::mouseClick(n->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(p->button(QStringLiteral("Yeni Görüşme")), Qt::LeftButton);
    QTableView* g = p->grid("v_ogrenci");
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(g->currentIndex().row(), 0);
    kp::Table& v = kp::ws()["v_ogrenci"];
    v.goTop();
    EXPECT_EQ(kp::trim(v.c("adisoyadi")), QStringLiteral("ALİ VELİ"));
    // Date, person and relation are kept in one field, parted by carriage returns, with the person
    // padded to 25 characters.
    EXPECT_EQ(kp::rtrim(v.c("bilgi")), QStringLiteral("21/12/2013\r") + kp::padRight(QStringLiteral("Ayşe Veli"), 25) + QStringLiteral("\rAnne"));
    // The stored carriage returns are turned into line feeds for the grid, so the cell shows
    // separate lines.
    EXPECT_TRUE(g->model()->index(0, 1).data().toString().contains(u'\n'));
    // "Sil" removes the chosen interview of the current student after the question.
    dialogs_.answers << Answer::No << Answer::Yes;
    QTest::mouseClick(p->findChild<QPushButton*>("sil_v_ogrenci"), Qt::LeftButton);
    EXPECT_EQ(kp::query::count(v), 1);
    const QRect cell = g->visualRect(g->model()->index(0, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseClick(p->findChild<QPushButton*>("sil_v_ogrenci"), Qt::LeftButton);
    EXPECT_EQ(kp::query::count(v), 0);
    EXPECT_EQ(g->model()->rowCount(), 0);

    // A guidance note with an empty text: the message, the form closes, nothing is written.
    showPage(f, StudentPages::Guidance);
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* n = qobject_cast<NoteForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(n);
        EXPECT_FALSE(n->relationBox()->isVisible());
        EXPECT_EQ(n->personCaption()->text(), QStringLiteral("Görüşmeyi Yapan"));
        QTest::mouseClick(n->saveButton(), Qt::LeftButton);
        // Noted inside the function, right after the save click, to show that the click itself
        // closed the form.
        closed = !n->isVisible();
    });
    QTest::mouseClick(p->button(QStringLiteral("Yeni Not")), Qt::LeftButton);
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Açıklama bölümünü boş geçemezsiniz !"));
    EXPECT_EQ(kp::query::count(kp::ws()["r_ogrenci"]), 0);
    // No current student: the buttons do nothing.
    registerStudentsPlugin();
    EXPECT_TRUE(formReady("yenigorus"));
    ctx().a_ogrenci.clear();
    // No timer is waiting for an editor here: with the current student cleared, the click must
    // return without opening one.
    QTest::mouseClick(p->button(QStringLiteral("Yeni Not")), Qt::LeftButton);
    EXPECT_EQ(kp::query::count(kp::ws()["r_ogrenci"]), 0);
}

TEST_F(PagesFormTest, LookOnlyUsersChangeNothingInPlace) {
    // The rights are numbered from 1 and stored from index 0. The value is lowered before the form
    // is built, so the pages open in look-only state.
    ctx().hyetki[RightStudents - 1] = 1;
    RegisterForm f;
    f.show();
    StudentPages* p = f.pages();
    EXPECT_FALSE(p->club(1)->isEnabled());
    // This box still takes typing; it is the save button that refuses, and the table keeps its
    // empty reference.
    retype(p->box("referans"), "X");
    QTest::mouseClick(p->findChild<QPushButton*>("kaydet_genel"), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    showPage(f, StudentPages::Documents);
    EXPECT_FALSE(p->documentBox(1)->isEnabled());
    showPage(f, StudentPages::Note);
    EXPECT_TRUE(p->noteBox()->isReadOnly());
    showPage(f, StudentPages::Sessions);
    EXPECT_FALSE(p->spin("bbmax1")->isEnabled());
    showPage(f, StudentPages::Operations);
    EXPECT_FALSE(p->supportYes()->isEnabled());
    table().go(ali_);
    EXPECT_TRUE(kp::trim(table().c("referans")).isEmpty());
    EXPECT_EQ(table().memo("aciklama"), "Sabah grubunda.");
}

TEST_F(PagesFormTest, Screenshots) {
    kp::Table& r = kp::ws()["r_ogrenci"];
    // Added before the form is built, so the guidance page has a row to show.
    ASSERT_TRUE(r.append({{"adisoyadi", Value("ALİ VELİ")}, {"aciklama", Value(QStringLiteral("Ders çalışma planı konuşuldu."))},
                          {"bilgi", Value(QStringLiteral("20/12/2013\rRehber Öğretmen"))}})
                    .ok());
    RegisterForm f;
    f.show();
    const int pages[] = {StudentPages::General, StudentPages::Parents, StudentPages::Instalments, StudentPages::Documents,
                         StudentPages::Sessions, StudentPages::Guidance, StudentPages::Homework, StudentPages::School,
                         StudentPages::Operations};
    for (int page : pages) {
        showPage(f, page);
        const QImage shot = f.grab().toImage();
        // The picture must have the fixed size of 1024 by 768 on each page in the list.
        EXPECT_EQ(shot.size(), QSize(1024, 768));
        // File names count pages from 1, while the constants count from 0.
        kt::saveScreenshot(shot, QStringLiteral("kurum_ogrenci1_sayfa%1").arg(page + 1));
    }
    for (const char* kind : {"V", "R"}) {
        // The editor's kind is passed through the shared context, so it is set before the form is
        // constructed. `show` is used here, which does not block as a modal run would.
        ctx().gelyer = QString::fromLatin1(kind);
        ctx().gelen = "Y";
        NoteForm n;
        n.show();
        kt::saveScreenshot(n.grab().toImage(), QStringLiteral("kurum_yenigorus_%1").arg(QString::fromLatin1(kind)));
    }
}
