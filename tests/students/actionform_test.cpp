// The action form driven by keys and clicks: the SMS step with the composer it opens, drafts and
// the composer hand-over, the field report's ticks and export, the homework page's checks, the
// candidate page, the list pages, and a mode word the form does not know.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "common/modal_steps.h"
#include "core/layouts.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "definitions/subjects.h"
#include "students/actionform.h"
#include "students/bulk.h"
#include "students/plugin.h"
#include "students/ticklist.h"
#include "sms/plugin.h"
#include "selection_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// Drives the action form through real key and mouse events and checks what the boxes, lists and
// tables hold afterwards. Most tests call handOver to fill the person list, put a mode word into
// ctx().rapor and only then build an ActionForm, because the form takes its page from that word.
// Dialogs are answered from dialogs_, whose answers and files must be set before the click that
// asks for them. Forms that open modally block the click or menu call, so the code acting on them
// is queued beforehand and runs inside their event loop. Results are read back from the shared
// workspace tables, the context and the files on disk.
class ActionFormTest : public kt::SelectionTest {
protected:
    void TearDown() override {
        // The SMS test registers the real composer; taking it out before the base teardown keeps
        // it from staying registered for the tests that follow.
        unregisterForm("sms4");
        SelectionTest::TearDown();
    }
    // Shows the widget and waits until the window system has exposed it before grabbing, so the
    // picture holds a painted window. The name becomes the last part of the file name: "sms" gives
    // kurum_arapor_sms.
    static void shot(QWidget& w, const char* name) {
        w.show();
        // A fatal assertion returns from this helper alone: the test that called it goes on,
        // merely without its picture.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        kt::saveScreenshot(w.grab(), QStringLiteral("kurum_arapor_%1").arg(name));
    }
};

}  // namespace

TEST_F(ActionFormTest, SmsStepMergesTheNameAndOpensTheComposer) {
    handOver({QStringLiteral("ALİ VELİ"), QStringLiteral("EMRE TAŞ")});
    ctx().rapor = "SMS";
    ActionForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.heading()->text(), QStringLiteral("SMS işlemleri"));
    EXPECT_EQ(f.personModel()->rowCount(), 2);
    // This is asked after the form is exposed. Before that, isVisible is false for every child
    // widget and the check would prove nothing about the panel.
    EXPECT_FALSE(f.draftsPanel()->isVisible());

    // The program's composer opens on the merged messages, once per usable message, never for
    // three characters.
    registerSmsPlugin();
    // Both lists are filled while the composer is open, from inside the modal step, and compared
    // after the click has returned.
    QStringList composed, handedOver;
    std::vector<kt::ModalStep> steps;
    // Two identical steps are armed although one composer is expected. The spare one would catch a
    // second opening, and done would then be 2 instead of 1.
    for (int i = 0; i < 2; ++i)
        steps.push_back({[](QWidget* w) { return w->objectName() == "sms4"; }, [&](QWidget* w) {
                             // The kind and heading have to be read here, because the heading is
                             // already "." once the composer has closed.
                             handedOver << ctx().mesajkim + u'|' + ctx().baslik;
                             // Column 7 of the composer's grid holds the message text. A missing
                             // cell adds an empty string, so its row still counts in the
                             // comparison with the merged list.
                             if (auto* g = w->findChild<QTableWidget*>("mesajlar"))
                                 for (int r = 0; r < g->rowCount(); ++r) composed << (g->item(r, 7) ? g->item(r, 7)->text() : QString());
                             // Rejecting the dialog ends its modal loop; until then the click on
                             // the SMS button does not return.
                             qobject_cast<QDialog*>(w)->reject();
                         }});
    size_t done = 0;
    // The watch must run before the click, since the click stays inside the composer's modal loop
    // and the test could not start anything afterwards.
    kt::driveModals(steps, done);
    kt::typeText(f.messageBox(), "Sayın ");
    // The button puts in the bare <<ad>> without blanks of its own. The blanks around it come from
    // the typed text before and after.
    QTest::mouseClick(f.addNameButton(), Qt::LeftButton);
    kt::typeText(f.messageBox(), QStringLiteral(" yarın veli toplantısı"));
    EXPECT_EQ(f.messageBox()->toPlainText(), QStringLiteral("Sayın <<ad>> yarın veli toplantısı"));
    // The length counts the placeholder as it stands, not a merged name: 6 for "Sayın ", 6 for
    // <<ad>> and 22 for the rest make 34.
    EXPECT_EQ(f.lengthLabel()->text(), "34");
    QTest::mouseClick(f.smsButton(), Qt::LeftButton);
    EXPECT_EQ(done, 1u);
    // With the composer registered under its name, the SMS button finds it and the "not ready"
    // message must not appear.
    EXPECT_FALSE(dialogs_.texts().contains(notReadyText()));
    const QStringList merged{QStringLiteral("Sayın ALİ VELİ yarın veli toplantısı"),
                             QStringLiteral("Sayın EMRE TAŞ yarın veli toplantısı")};
    EXPECT_EQ(composed, merged);
    // The composer opened with the kind and heading handed over; the heading is cleared when it
    // closes.
    EXPECT_EQ(handedOver, QStringList{QStringLiteral("genel|GENEL SMS İŞLEMLERİ")});
    EXPECT_EQ(ctx().mesajkim, "genel");
    EXPECT_EQ(ctx().baslik, ".");
    // The hand-over cursor outlives the composer and still holds one merged text per person.
    EXPECT_EQ(names("sill", "sms"), merged);
    f.messageBox()->clear();
    // The four typed characters shrink to two once the outer blanks are trimmed, so the message is
    // too short and the spare modal step must stay unused.
    kt::typeText(f.messageBox(), " ab ");
    QTest::mouseClick(f.smsButton(), Qt::LeftButton);
    // Gives a composer that opens late the time to appear before done is checked again.
    QTest::qWait(100);
    EXPECT_EQ(done, 1u);
    done = steps.size();  // the watch over modal forms ends here
    // Lets the watch run once more and see the final count, because steps and done are locals that
    // vanish when the test ends.
    QTest::qWait(60);
    shot(f, "sms");
}

TEST_F(ActionFormTest, DraftsAreSavedChosenAndDeleted) {
    handOver({QStringLiteral("ALİ VELİ")});
    ctx().rapor = "SMS";
    ActionForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The drafts panel is hidden until this box is ticked; the buttons used below sit on it and
    // need it visible to be clicked.
    QTest::mouseClick(f.draftsTick(), Qt::LeftButton);
    EXPECT_TRUE(f.draftsPanel()->isVisible());
    kt::typeText(f.messageBox(), "Karne günü cuma");
    QTest::mouseClick(f.saveDraftButton(), Qt::LeftButton);
    EXPECT_EQ(f.draftPreview()->toPlainText(), QStringLiteral("Karne günü cuma"));
    // Column 1 shows the draft's number, which is 0 for a freshly saved draft.
    EXPECT_EQ(f.draftList()->listModel()->data(f.draftList()->listModel()->index(0, 1), Qt::DisplayRole).toString(), "0");
    // The box is emptied first, so the text found after choosing can have come only from the
    // draft.
    f.messageBox()->clear();
    QTest::mouseClick(f.chooseDraftButton(), Qt::LeftButton);
    EXPECT_EQ(f.messageBox()->toPlainText(), QStringLiteral("Karne günü cuma"));
    shot(f, "taslak");
    // Cancel keeps the draft, OK deletes it.
    dialogs_.answers = {kp::Answer::Cancel};
    QTest::mouseClick(f.deleteDraftButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Mesaj taslağı silinsin mi"));
    EXPECT_EQ(f.draftList()->listModel()->rowCount(), 1);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(f.deleteDraftButton(), Qt::LeftButton);
    // Deleting the single draft must also empty the preview, which would otherwise show a text
    // that no longer exists.
    EXPECT_EQ(f.draftList()->listModel()->rowCount(), 0);
    EXPECT_TRUE(f.draftPreview()->toPlainText().isEmpty());
}

TEST_F(ActionFormTest, FieldReportFromTheMenuExportsTheTickedFields) {
    ASSERT_TRUE(installLayouts().ok());
    registerStudentsPlugin();
    // menuRun blocks while the form is open. The zero timer is queued first and fires inside the
    // form's event loop, where the form is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<ActionForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->heading()->text(), QStringLiteral("Öğrenci Raporları"));
        EXPECT_EQ(f->personModel()->rowCount(), 5);  // every named student, built by the form itself
        // The kiosk code is never exported, so it is not offered.
        for (int r = 0; r < f->fieldList()->model()->rowCount(); ++r)
            EXPECT_NE(f->fieldList()->model()->index(r, 1).data().toString(), QStringLiteral("Kiosk Şifresi"));
        // Untick the first field (no) by a click; the cancelled save dialog writes nothing.
        kt::SelectionTest::clickRow(f->fieldList(), 0, 0);
        dialogs_.files = {};
        QTest::mouseClick(f->excelButton(), Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(path("liste.xlsx")));
        // The chosen name ends in .xls but the workbook is written as liste.xlsx, so that is the
        // name looked for on disk and in the message.
        dialogs_.files = {path("liste.xls")};
        QTest::mouseClick(f->excelButton(), Qt::LeftButton);
        f->show();
        kt::saveScreenshot(f->grab(), "kurum_arapor_excel");
        // Closes the form so that menuRun can return and the checks after it can run.
        f->reject();
    });
    EXPECT_EQ(menuRun("010501", nullptr), MenuRun::Ran);
    EXPECT_TRUE(QFile::exists(path("liste.xlsx")));
    EXPECT_EQ(dialogs_.texts("saveFile").value(0), QStringLiteral("Excel dosya adı"));
    // The dialog offers the name of the file that is written, and the message after it names it.
    EXPECT_EQ(dialogs_.calls[int(dialogs_.texts().indexOf(QStringLiteral("Excel dosya adı")))].suggested,
              QStringLiteral("Öğrenciler.xlsx"));
    EXPECT_TRUE(dialogs_.texts("wait").contains(QStringLiteral("Excel dosyası kaydedildi: ") + path("liste.xlsx")))
        << dialogs_.texts("wait").join(u'|').toStdString();
    // The untick was stored in the catalogue.
    auto cat = kp::Table::open(path(yaztumuPath()));
    ASSERT_TRUE(cat.ok());
    // Record 1 is the field in row 0 of the list, the one that was clicked.
    cat.value()->go(1);
    EXPECT_EQ(cat.value()->n("secim"), 0);
}

TEST_F(ActionFormTest, HomeworkPageRefusesWithTheLastMessageAndSavesTwice) {
    ASSERT_TRUE(dosyaac("ogretmen", YearFolder).ok());
    kp::Table& t = kp::ws()["ogretmen"];
    // One teacher with two subjects, one in brans and one in tutac, which is why the subject box
    // later holds two entries.
    ASSERT_TRUE(t.append({{"adisoyadi", Value(QStringLiteral("AYŞE DEMİR"))}, {"brans", Value(QStringLiteral("MATEMATİK"))},
                          {"tutac", Value("GEOMETRI")}}).ok());
    handOver({QStringLiteral("ALİ VELİ"), "BURAK SU"});
    ctx().rapor = "ODEV";
    ActionForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.heading()->text(), QStringLiteral("Öğrenci Ödevlendirme İşlemleri"));
    // The date box starts on the program's day, 21 December 2013 in these tests, and not on the
    // clock of the machine.
    EXPECT_EQ(f.dateBox()->date(), QDate(2013, 12, 21));
    QTest::mouseClick(f.previousDayButton(), Qt::LeftButton);
    EXPECT_EQ(f.dateBox()->date(), QDate(2013, 12, 20));
    // Nothing filled: the duration is the last failing check.
    QTest::mouseClick(f.saveHomeworkButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Ödev süresi hatalı!"));
    EXPECT_EQ(f.homeworkList()->listModel()->rowCount(), 0);

    // The teacher list holds every teacher row, the blank one first; choosing gives the subjects.
    ASSERT_EQ(f.teacherBox()->count(), 2);
    f.teacherBox()->setFocus();
    QTest::keyClick(f.teacherBox(), Qt::Key_Down);
    // Two presses reach row 1 even when nothing is selected at first, where the first press lands
    // on the blank row.
    QTest::keyClick(f.teacherBox(), Qt::Key_Down);
    EXPECT_EQ(f.teacherBox()->currentText(), QStringLiteral("AYŞE DEMİR"));
    f.chooseTeacher(f.teacherBox()->currentIndex());
    EXPECT_EQ(f.subjectBox()->count(), 2);
    EXPECT_EQ(f.subjectBox()->currentText(), QStringLiteral("MATEMATİK"));
    f.daysBox()->setFocus();
    QTest::keyClick(f.daysBox(), Qt::Key_Up);
    QTest::keyClick(f.daysBox(), Qt::Key_Up);
    // The due date follows the duration: two steps up from 0 give 2 days, and 20 December plus 2
    // is 22 December.
    EXPECT_EQ(f.dueBox()->text(), "22/12/2013");
    kt::typeText(f.topicBox(), "Kesirler");
    kt::typeText(f.noteBox(), "Test 3");
    f.questionsBox()->setValue(25);
    QTest::mouseClick(f.saveHomeworkButton(), Qt::LeftButton);
    // One save adds one row per handed-over student, so two students give two rows.
    EXPECT_EQ(f.homeworkList()->listModel()->rowCount(), 2);
    // Teacher, subject, topic, note and count cleared; date and duration kept.
    EXPECT_EQ(f.teacherBox()->currentIndex(), -1);
    EXPECT_TRUE(f.topicBox()->text().isEmpty());
    EXPECT_EQ(f.questionsBox()->value(), 0);
    EXPECT_EQ(f.daysBox()->value(), 2);
    EXPECT_EQ(f.dateBox()->date(), QDate(2013, 12, 20));
    shot(f, "odev");
    // A teacher is needed again.
    QTest::mouseClick(f.saveHomeworkButton(), Qt::LeftButton);
    // The date and the duration of 2 days were kept and pass, which leaves the cleared teacher as
    // the failing check.
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Öğretmen Adı hatalı!"));
    EXPECT_EQ(f.homeworkList()->listModel()->rowCount(), 2);
}

TEST_F(ActionFormTest, CandidatePageCountsAndConfirms) {
    ctx().aktifdosya = "sts__1_2_34";
    // The candidate table must be open under the name in aktifdosya before the form is built,
    // since the form counts and adds in that table.
    ASSERT_TRUE(dosyaac(ctx().aktifdosya, YearFolder).ok());
    ASSERT_TRUE(kp::ws()["sts__1_2_34"].append({{"sira", Value(40)}, {"adisoyadi", Value("EMRE TAŞ")}}).ok());
    handOver({QStringLiteral("ALİ VELİ"), "BURAK SU"});
    ctx().rapor = "STS";
    ActionForm f;
    ASSERT_TRUE(f.opened());
    EXPECT_EQ(f.heading()->text(), QStringLiteral("Sınav için Öğrenci Seç"));
    EXPECT_EQ(f.handedBox()->text(), "2");
    // EMRE TAŞ is the only candidate so far and is not among the two handed over, so none of them
    // counts as listed already.
    EXPECT_EQ(f.listedBox()->text(), "0");
    EXPECT_EQ(f.transferBox()->text(), "2");
    shot(f, "sts");
    QTest::mouseClick(f.confirmButton(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    // Numbering goes on from the last row: after 40 the two new candidates get 41 and 42.
    EXPECT_EQ(names("sts__1_2_34", "sira"), QStringList({"40", "41", "42"}));
}

TEST_F(ActionFormTest, ListAndDocumentModesShowTheirPageAndOtherWordsAreNotReady) {
    handOver({QStringLiteral("ALİ VELİ")});
    const struct {
        const char* mode;
        const char* heading;
    } cases[] = {{"DEVAM", "Devamsızlık Raporları"}, {"ETUT", "Etüt Raporları"}, {"BELGE", "Belge İşlemleri"},
                 {"YAZILI", "Sınav Kağıdı İsim Yazdır"}};
    for (const auto& c : cases) {
        ctx().rapor = c.mode;
        ActionForm f;
        ASSERT_TRUE(f.opened()) << c.mode;
        // Heading and person list are complete after construction; apart from DEVAM, the forms are
        // never shown here.
        EXPECT_EQ(f.heading()->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(f.personModel()->rowCount(), 1);
        if (QString(c.mode) == "DEVAM") shot(f, "sayfa_devam");
    }
    for (const char* mode : {"BILINMEZ", ""}) {
        ctx().rapor = mode;
        // Emptied for each word, so the message found can only belong to the current call.
        dialogs_.calls.clear();
        // The entry function is used here instead of the form itself, because it is the call that
        // reports an unknown or empty mode word.
        arapor(nullptr);
        EXPECT_EQ(dialogs_.lastText(), notReadyText()) << mode;
    }
}

TEST_F(ActionFormTest, TopicFromThePickerCarriesTheNameWithoutItsCode) {
    ASSERT_TRUE(dosyaac("konular", DataFolder).ok());
    // Two topics of the same subject, so that picking the second proves the clicked row is taken
    // and not just the first.
    for (const auto& [code, name] : {std::pair{"000011", "Doğal sayılar"}, std::pair{"000012", "Üslü sayılar"}})
        ASSERT_TRUE(kp::ws()["konular"].append({{"derskod", Value("01")}, {"konukod", Value(code)},
                                                {"konuadi", Value(QString::fromUtf8(name))},
                                                {"dersadi", Value(ctx().adersler(1))}}).ok());
    handOver({QStringLiteral("ALİ VELİ")});
    ctx().rapor = "ODEV";
    ActionForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<SubjectsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr);
        s->chooseSubject(0);
        // The row is searched by its text, so the test does not depend on the grid's order; -1
        // means not found and stops the steps.
        int row = -1;
        for (int r = 0; r < s->topicGrid()->rowCount(); ++r)
            if (s->topicGrid()->item(r, 2) && s->topicGrid()->item(r, 2)->text().startsWith(QStringLiteral("Üslü"))) row = r;
        ASSERT_GE(row, 0);
        // If the wanted row is already current, another row is clicked first, so that the next
        // click really changes the current row.
        if (row == s->topicGrid()->currentRow()) clickRow(s->topicGrid(), row == 0 ? 1 : 0, 2);
        clickRow(s->topicGrid(), row, 2);
        QTest::mouseClick(s->chooseButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.topicButton(), Qt::LeftButton);
    EXPECT_EQ(f.topicBox()->text(), QStringLiteral("Üslü sayılar"));
    // The picker also sets the subject, trimmed and cut to 15 characters.
    EXPECT_EQ(f.subjectBox()->currentText(), kp::trim(ctx().adersler(1)).left(15));
    // Closing the picker without a choice keeps the boxes.
    QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(f.topicButton(), Qt::LeftButton);
    EXPECT_EQ(f.topicBox()->text(), QStringLiteral("Üslü sayılar"));
}

TEST_F(ActionFormTest, ClassChangeAsksFirstAndEvenAnEmptyListReopensTheSelector) {
    handOver({});
    ctx().rapor = "SINDEGIS";
    ctx().sinifdegisti = false;
    {
        ActionForm f;
        ASSERT_TRUE(f.opened());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(f.classList()->listModel()->rowCount(), 4);  // every class row, in table order
        shot(f, "sinif");
        dialogs_.answers = {kp::Answer::Cancel};
        QTest::mouseClick(f.changeButton(), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // Cancel must leave both the form and the flag as they were.
        EXPECT_FALSE(ctx().sinifdegisti);
        dialogs_.answers = {kp::Answer::Ok};
        QTest::mouseClick(f.changeButton(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        // The flag is set although no student was handed over.
        EXPECT_TRUE(ctx().sinifdegisti);
    }
    EXPECT_EQ(dialogs_.texts("message").size(), 2);
    table().go(ali);
    // ALİ VELİ was not in the empty list, so his class stays as it was.
    EXPECT_EQ(table().s("sinif"), "9-A");
}

TEST_F(ActionFormTest, ClassChangeNeedsTheRightToSaveStudents) {
    handOver({QStringLiteral("ALİ VELİ")});
    ctx().rapor = "SINDEGIS";
    ctx().sinifdegisti = false;
    // Every right is set to 1, which does not suffice for saving students.
    ctx().hyetki.fill(1);
    ActionForm f;
    ASSERT_TRUE(f.opened());
    // The fourth row is a class other than 9-A, so a change written despite the refusal would show
    // in the student's record below.
    clickRow(f.classList(), 3, 0);
    QTest::mouseClick(f.changeButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_FALSE(ctx().sinifdegisti);
    table().go(ali);
    EXPECT_EQ(table().s("sinif"), "9-A");
}
