// The homework forms driven offscreen with real clicks and keys: grade names, checking and
// grading, filters, search and deleting, the report list with its marks and print, and the
// notices through the real composer and sender against the stand-in gateway.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "platform/fieldinput.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/settings.h"
#include "followup/homeworkcheckform.h"
#include "followup/homeworkgradesform.h"
#include "followup/homeworkreportform.h"
#include "followup/plugin.h"
#include "homework_fixture.h"
#include "platform/report/report.h"
#include "sms/plugin.h"
#include "sms/sms_fixture.h"

namespace kt {
namespace {

using kc::followup::HomeworkCheckForm;
using kc::followup::HomeworkGradesForm;
using kc::followup::HomeworkReportForm;
using kp::Value;

QString u8(const char* s) { return QString::fromUtf8(s); }

void click(QWidget* w) {
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton);
}
template <class T>
T* child(QWidget& f, const char* name) {
    T* w = f.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}
void clickCell(QTableView* v, int row, int column) {
    const QRect r = v->visualRect(v->model()->index(row, column));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
}

class HomeworkFormTest : public HomeworkTest {
protected:
    void SetUp() override {
        HomeworkTest::SetUp();
        kc::ctx().odevderece(3) = kp::padRight("Orta", 50);
        ASSERT_TRUE(table("ogretmen").append({{"adisoyadi", Value(u8("Ali Öz"))}, {"brans", Value(u8("MATEMATİK"))}}).ok());
        ASSERT_TRUE(table("ogretmen").append({{"adisoyadi", Value("Veli Kaya")}, {"brans", Value(u8("FİZİK"))}}).ok());
        a_ = addHomework({u8("Ayşe Yılmaz"), u8("Ali Öz"), u8("MATEMATİK"), u8("Üslü sayılar")},
                         {{"ogno", Value("1203")}, {"okul", Value("001")}, {"soruadet", Value(40)}});
        b_ = addHomework({"Can Demir", "Veli Kaya", u8("FİZİK"), "Kuvvet", {}, QDate(2013, 12, 10), 5, "10-B"},
                         {{"kont_tar", Value(QDate(2013, 12, 16))}, {"kont_hoca", Value("Veli Kaya")},
                          {"kont_puan", Value("Orta")}});
        c_ = addHomework({u8("ayşegül Kaya"), u8("Ali Öz"), u8("TÜRKÇE")});
    }
    int a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(HomeworkFormTest, GradingAnUncheckedRowFillsDateAndChecker) {
    HomeworkCheckForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    EXPECT_EQ(f.model()->rowCount(), 3);
    EXPECT_EQ(f.studentBox()->text(), u8("Ayşe Yılmaz"));
    EXPECT_EQ(f.dueBox()->text(), "23/12/2013");
    EXPECT_EQ(f.classBox()->currentText(), u8("Tümü"));
    EXPECT_EQ(f.classBox()->count(), 3);  // 10-B, 9-A, Tümü
    EXPECT_EQ(f.classBox()->itemText(2), u8("Tümü"));
    kt::saveScreenshot(f.grab(), "i41_odev2");

    click(f.gradeButton(3));
    EXPECT_EQ(kp::trim(field(a_, "kont_puan")), "Orta");
    EXPECT_EQ(odev5().d("kont_tar"), QDate(2013, 12, 21));
    EXPECT_EQ(kp::trim(odev5().c("kont_hoca")), u8("Ali Öz"));
    EXPECT_EQ(f.checkDateBox()->text(), "21/12/2013");
    EXPECT_EQ(f.checkerBox()->currentData().toString(), u8("Ali Öz"));
    EXPECT_EQ(f.gradeBox()->currentText(), "Orta");

    // The empty grade clears the grade; the date and the checker stay.
    f.gradeBox()->setCurrentIndex(0);
    emit f.gradeBox()->activated(0);
    EXPECT_TRUE(kp::trim(field(a_, "kont_puan")).isEmpty());
    EXPECT_EQ(odev5().d("kont_tar"), QDate(2013, 12, 21));
    click(f.gradeButton(6));
    EXPECT_EQ(kp::trim(field(a_, "kont_puan")), "Gelmedi");
    EXPECT_EQ(f.gradeBox()->placeholderText(), "Gelmedi");

    // Date buttons: "x" empties, "+" from empty gives tomorrow, "<<" the due date.
    click(f.dateButton("sil"));
    EXPECT_FALSE(odev5().d("kont_tar").isValid()) << field(a_, "kont_tar").toStdString();
    click(f.dateButton("arti"));
    EXPECT_EQ(odev5().d("kont_tar"), QDate(2013, 12, 22));
    click(f.dateButton("bitis"));
    EXPECT_EQ(odev5().d("kont_tar"), QDate(2013, 12, 23));

    // Keystrokes are written at once, cut to the field.
    f.remarkBox()->setFocus();
    typeText(f.remarkBox(), u8("Eksik çözüm"));
    EXPECT_EQ(kp::trim(field(a_, "kont_acik")), u8("Eksik çözüm"));
    f.solvedBox()->setFocus();
    f.solvedBox()->selectAll();
    QTest::keyClicks(f.solvedBox(), "35");
    EXPECT_EQ(int(odev5().n("kont_soru")), 35);
    f.daysBox()->setFocus();
    f.daysBox()->selectAll();
    QTest::keyClicks(f.daysBox(), "10");
    EXPECT_EQ(int(odev5().n("sure_gun")), 10);
    EXPECT_EQ(f.dueBox()->text(), "26/12/2013");

    // Choosing a checking teacher.
    clickCell(f.list(), 1, 3);
    EXPECT_EQ(f.studentBox()->text(), "Can Demir");
    const int ali = f.checkerBox()->findData(u8("Ali Öz"));
    f.checkerBox()->setCurrentIndex(ali);
    emit f.checkerBox()->activated(ali);
    EXPECT_EQ(kp::trim(field(b_, "kont_hoca")), u8("Ali Öz"));
}

TEST_F(HomeworkFormTest, FiltersSearchAndDelete) {
    HomeworkCheckForm f;
    f.show();
    // Both ticks cleared: an empty list with empty details.
    click(f.checkedBox());
    EXPECT_EQ(f.model()->rowCount(), 2);  // the unchecked rows
    click(f.uncheckedBox());
    EXPECT_EQ(f.model()->rowCount(), 0);
    EXPECT_TRUE(f.studentBox()->text().isEmpty());
    click(f.gradeButton(3));  // nothing to grade
    click(f.checkedBox());
    EXPECT_EQ(f.model()->rowCount(), 1);
    EXPECT_EQ(f.studentBox()->text(), "Can Demir");
    click(f.uncheckedBox());
    EXPECT_EQ(f.model()->rowCount(), 3);

    // "SÜZ" keeps the student of the detail area; a class choice drops it.
    clickCell(f.list(), 2, 3);
    click(f.studentFilterBox());
    EXPECT_EQ(f.model()->rowCount(), 1);
    EXPECT_EQ(kc::ctx().aktifogr, u8("ayşegül Kaya"));
    EXPECT_EQ(f.studentBox()->palette().color(QPalette::Base), QColor(255, 85, 85));
    const int nineA = f.classBox()->findText("9-A");
    f.classBox()->setCurrentIndex(nineA);
    emit f.classBox()->activated(nineA);
    EXPECT_FALSE(f.studentFilterBox()->isChecked());
    EXPECT_EQ(f.model()->rowCount(), 2);
    EXPECT_EQ(kc::ctx().aktifsinif, "9-A");
    click(child<QPushButton>(f, "sinifsil"));
    EXPECT_EQ(f.model()->rowCount(), 3);

    // Search: two characters show the message for 3 seconds; the search wraps, case-blind.
    f.searchBox()->setFocus();
    typeText(f.searchBox(), u8("ay"));
    click(f.searchButton());
    ASSERT_FALSE(dialogs_.calls.isEmpty());
    EXPECT_EQ(dialogs_.calls.last().text, u8("Aramak istediğiniz ifadeyi en az 3 harfli girmelisiniz"));
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);
    typeText(f.searchBox(), u8("şe"));
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(f.studentBox()->text(), u8("ayşegül Kaya"));
    EXPECT_EQ(f.focusWidget(), f.list());
    clickCell(f.list(), 1, 3);
    f.searchBox()->selectAll();
    typeText(f.searchBox(), u8("AYŞE YIL"));
    click(f.searchButton());
    EXPECT_EQ(f.studentBox()->text(), u8("Ayşe Yılmaz"));  // from row 2 past the end to row 1

    // Deleting: Cancel keeps the row, OK deletes it.
    dialogs_.answers = {kp::Answer::Cancel};
    click(f.deleteButton());
    EXPECT_EQ(dialogs_.calls.last().text, u8("Ayşe Yılmaz - Ali Öz Ödev kaydı silinecek, Emin misiniz?"));
    EXPECT_EQ(f.model()->rowCount(), 3);
    dialogs_.answers = {kp::Answer::Ok};
    click(f.deleteButton());
    EXPECT_EQ(f.model()->rowCount(), 2);
    odev5().setShowDeleted(true);
    ASSERT_TRUE(odev5().go(a_));
    EXPECT_TRUE(odev5().deleted());
    odev5().setShowDeleted(false);
    EXPECT_EQ(f.studentBox()->text(), "Can Demir");

    f.accept();
    odev5().goTop();
    EXPECT_EQ(odev5().count(), 2);  // the filter is gone with the form
}

TEST_F(HomeworkFormTest, RightOneGuardsGradingAndDeleting) {
    kc::ctx().superyetki = false;
    kc::ctx().hyetki[kc::RightStudents - 1] = 1;
    HomeworkCheckForm f;
    f.show();
    EXPECT_TRUE(f.topicBox()->isReadOnly());
    click(f.gradeButton(3));
    EXPECT_EQ(dialogs_.lastText(), u8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_TRUE(kp::trim(field(a_, "kont_puan")).isEmpty());
    EXPECT_FALSE(odev5().d("kont_tar").isValid());
    kc::ctx().hyetki[kc::RightStudents - 1] = 2;
    click(f.gradeButton(3));
    EXPECT_EQ(kp::trim(field(a_, "kont_puan")), "Orta");
    dialogs_.answers = {kp::Answer::Ok};
    click(f.deleteButton());
    EXPECT_EQ(dialogs_.lastText(), u8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(f.model()->rowCount(), 3);
}

// The cursor fallen out of step with the grid: a user without the right is told so, and a user
// with it deletes the row the grid shows.
TEST_F(HomeworkFormTest, DeleteTellsTheRightFirstAndTakesTheRowTheGridShows) {
    kc::ctx().superyetki = false;
    kc::ctx().hyetki[kc::RightStudents - 1] = 2;
    HomeworkCheckForm f;
    f.show();
    clickCell(f.list(), 0, 3);
    const QString student = f.studentBox()->text();
    odev5().goBottom();
    odev5().skip();
    dialogs_.answers = {kp::Answer::Ok};
    click(f.deleteButton());
    EXPECT_EQ(dialogs_.lastText(), u8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(f.model()->rowCount(), 3);
    kc::ctx().hyetki[kc::RightStudents - 1] = 3;
    odev5().goBottom();
    odev5().skip();
    dialogs_.answers = {kp::Answer::Ok};
    click(f.deleteButton());
    ASSERT_FALSE(dialogs_.calls.isEmpty());
    EXPECT_TRUE(dialogs_.texts().join("|").contains(student + " - ")) << dialogs_.texts().join("|").toStdString();
    EXPECT_EQ(f.model()->rowCount(), 2);
}

// The cursor past the end: the grade buttons and the copy and date buttons of a look-only user
// still say why nothing happens.
TEST_F(HomeworkFormTest, GradingWithoutARowStillGivesTheRightsMessage) {
    kc::ctx().superyetki = false;
    kc::ctx().hyetki[kc::RightStudents - 1] = 1;
    HomeworkCheckForm f;
    f.show();
    for (const char* name : {"", "hocakopyala", "sorukopyala", "bugun"}) {
        odev5().goBottom();
        odev5().skip();
        dialogs_.calls.clear();
        click(*name ? f.findChild<QPushButton*>(QString::fromLatin1(name)) : f.gradeButton(3));
        EXPECT_EQ(dialogs_.lastText(), u8("İşlem yetkiniz dahilinde değildir")) << name;
    }
}

TEST_F(HomeworkFormTest, TextBoxesAreBoundToTheirFieldsAndARefusedTextWritesNothing) {
    HomeworkCheckForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    ASSERT_EQ(f.studentBox()->text(), u8("Ayşe Yılmaz"));
    struct Case {
        QLineEdit* box;
        const char* field;
    };
    for (const Case& c : {Case{f.topicBox(), "konu"}, Case{f.noteBox(), "aciklama"}, Case{f.remarkBox(), "kont_acik"}}) {
        const int width = odev5().field(odev5().fieldIndex(c.field)).width;
        EXPECT_EQ(c.box->maxLength(), width) << c.field;
        // Keys past the field's width do nothing: the box shows what is stored.
        c.box->setFocus();
        c.box->selectAll();
        typeText(c.box, QString(width + 5, u'ş'));
        EXPECT_EQ(c.box->text(), QString(width, u'ş')) << c.field;
        EXPECT_EQ(kp::rtrim(field(a_, c.field)), QString(width, u'ş')) << c.field;
    }
    // A key that makes a text wider than its field (a box given more room than the field) is
    // refused with the shared message: the text stays, the focus with it, the row unchanged.
    QLineEdit* remark = f.remarkBox();
    remark->setMaxLength(100);
    remark->setFocus();
    remark->end(false);
    dialogs_.calls.clear();
    QTest::keyClick(remark, Qt::Key_A);
    EXPECT_EQ(dialogs_.lastText(), kp::textRefusal(QString(75, u'ş') + "a", 75));
    EXPECT_EQ(remark->text(), QString(75, u'ş') + "a");
    EXPECT_EQ(f.focusWidget(), remark);
    EXPECT_EQ(kp::rtrim(field(a_, "kont_acik")), QString(75, u'ş'));
}

TEST_F(HomeworkFormTest, GradeNamesAreSavedIntoRows141To145) {
    HomeworkGradesForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    kt::saveScreenshot(f.grab(), "i41_odev4");
    QLineEdit* box = f.nameBox(4);
    box->setFocus();
    box->selectAll();
    typeText(box, u8("Çok çalışkan öğrenci"));
    f.nameBox(2)->clear();
    click(f.saveButton());
    auto s = kc::SettingsTable::open();
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(kp::rtrim(s.value().a(144)), u8("Çok çalışkan öğrenci"));
    EXPECT_TRUE(kp::trim(s.value().a(142)).isEmpty());
    EXPECT_EQ(kp::trim(kc::ctx().odevderece(4)), u8("Çok çalışkan öğrenci"));
    EXPECT_EQ(kc::ctx().odevderece(4).size(), 50);
    // Used by the next checking form, stored cut to ten characters.
    HomeworkCheckForm check;
    check.show();
    EXPECT_EQ(check.gradeBox()->itemText(4), u8("Çok çalışkan öğrenci"));
    click(check.gradeButton(4));
    EXPECT_EQ(kp::rtrim(field(a_, "kont_puan")), u8("Çok çalışk"));
    EXPECT_EQ(check.gradeBox()->currentIndex(), 4);
}

TEST_F(HomeworkFormTest, ReportListMarksCriteriaAndPrint) {
    odev5().go(c_);
    ASSERT_TRUE(odev5().replace("secim", Value(1)).ok());  // left by the selector's homework page
    HomeworkReportForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    kt::saveScreenshot(f.grab(), "i41_odev3");
    EXPECT_EQ(kp::trim(field(c_, "secim")), "0");
    EXPECT_EQ(f.model()->rowCount(), 3);
    EXPECT_EQ(f.classBox()->currentText(), u8("Tümü"));

    // A click on the last column marks a row: grey, and still in the print.
    clickCell(f.list(), 0, kc::followup::HomeworkListModel::kMarkColumn);
    kp::Table& sil2 = table("sil2");
    sil2.goTop();
    EXPECT_EQ(int(sil2.n("secim")), 1);
    EXPECT_EQ(f.model()->data(f.model()->index(0, 3), Qt::ForegroundRole).value<QColor>(), QColor(211, 211, 211));
    EXPECT_EQ(kp::trim(field(a_, "secim")), "0");  // the list only

    // Overtyping a cell stays in the list.
    const QModelIndex topic = f.model()->index(1, 6);
    f.list()->setCurrentIndex(topic);
    f.list()->edit(topic);
    auto* editor = f.list()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    typeText(editor, u8("Dinamik"));
    EXPECT_EQ(editor->text(), "Dinamik");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits on a queued call
    EXPECT_EQ(f.model()->data(topic, Qt::DisplayRole).toString(), "Dinamik");
    EXPECT_EQ(kp::trim(field(b_, "konu")), "Kuvvet");

    // A day that does not exist, or letters in a number cell, are refused with the shared message
    // and leave the row as it was (the list used to keep them as no date or 0 without a word).
    int checked = 0;
    for (int column = 0; column < f.model()->columnCount(); ++column) {
        const kp::FieldDef* def = f.model()->fieldAt(column);
        if (!def || (def->type != 'D' && def->type != 'N') || column == kc::followup::HomeworkListModel::kMarkColumn) continue;
        const QModelIndex cell = f.model()->index(1, column);
        const QString shown = f.model()->data(cell, Qt::DisplayRole).toString();
        const QString typed = def->type == 'D' ? QStringLiteral("31/02/2026") : QStringLiteral("12x");
        EXPECT_FALSE(f.model()->setData(cell, typed, Qt::EditRole)) << def->name.toStdString();
        EXPECT_EQ(dialogs_.lastText(), def->type == 'D' ? kp::dateRefusal(typed) : kp::numberRefusal(typed, *def));
        EXPECT_EQ(f.model()->data(cell, Qt::DisplayRole).toString(), shown);
        ++checked;
    }
    EXPECT_GT(checked, 1);

    ASSERT_TRUE(kc::installLayouts().ok());
    kp::report::setTestMode(true);
    click(f.button("yazdir"));
    const auto& outs = kp::report::testOutputs();
    ASSERT_FALSE(outs.empty());
    EXPECT_EQ(outs.back().layout.toLower(), "odevrapor1");
    EXPECT_TRUE(outs.back().errors.isEmpty()) << outs.back().errors.join("; ").toStdString();
    QStringList texts;
    for (const auto& t : outs.back().texts) texts << t.text;
    EXPECT_TRUE(texts.contains(u8("Ayşe Yılmaz")));  // marked, printed all the same
    EXPECT_TRUE(texts.contains("Dinamik"));
    EXPECT_FALSE(texts.join(' ').contains(u8("Kontrol eden öğretmen:")));

    // The checking teacher as criterion, then heading the print.
    const int veli = f.checkerBox()->findData("Veli Kaya");
    f.checkerBox()->setCurrentIndex(veli);
    click(f.button("listele"));
    EXPECT_EQ(f.model()->rowCount(), 1);
    EXPECT_EQ(kc::ctx().degisken1.toText(), "Veli Kaya");
    // A changed criterion does nothing until the list is built again.
    click(child<QPushButton>(f, "hocasil"));
    EXPECT_EQ(f.model()->rowCount(), 1);
    click(f.button("yazdir"));
    QStringList heading;
    for (const auto& t : kp::report::testOutputs().back().texts) heading << t.text;
    EXPECT_TRUE(heading.contains(u8("Kontrol eden öğretmen: Veli Kaya"))) << heading.join('|').toStdString();
    if (!kp::report::testOutputs().back().pdfPath.isEmpty())
        QProcess::execute("pdftoppm", {"-png", "-r", "110", "-singlefile", kp::report::testOutputs().back().pdfPath,
                                       kt::keptFilePath("i41_odevrapor1")});
    kp::report::setTestMode(false);

    // The grade buttons set the criterion: "Gelmedi" matches nothing here.
    click(child<QPushButton>(f, "gelmedi"));
    click(f.button("listele"));
    EXPECT_EQ(f.model()->rowCount(), 0);
    click(child<QPushButton>(f, "puan3"));
    click(f.button("listele"));
    EXPECT_EQ(f.model()->rowCount(), 1);

    // Search over the list: too short, then found.
    click(child<QPushButton>(f, "puansil"));
    click(f.button("listele"));
    f.searchBox()->setFocus();
    typeText(f.searchBox(), "ka");
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);
    typeText(f.searchBox(), "ya");
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(f.list()->currentIndex().row(), 2);
}

TEST_F(HomeworkFormTest, MenuEntriesOpenTheForms) {
    kc::registerFollowupPlugin();
    for (const char* name : {"odev2", "odev3", "odev4"}) EXPECT_TRUE(kc::formReady(QString::fromLatin1(name))) << name;
}

// The notices through the real composer and sender.
class HomeworkSmsTest : public SmsGatewayTest {
protected:
    void SetUp() override {
        SmsGatewayTest::SetUp();
        kc::ctx().superyetki = true;
        openAttendanceTables();
        for (const char* t : {"ogretmen", "odev5"}) {
            ASSERT_TRUE(kc::dosyaac(QString::fromLatin1(t), kc::YearFolder).ok());
            kp::Table& x = kp::ws()[QString::fromLatin1(t)];
            for (x.goTop(); !x.eof(); x.skip()) ASSERT_TRUE(x.deleteRecord().ok());
        }
        FollowupTest::addStudent(u8("Ayşe Yılmaz"), "1203", "9-A", {{"velitel2", Value("5334445566")}});
        FollowupTest::addStudent("Zeki Su", "1204", "9-A", {{"velitel2", Value("5335556677")}});
        kc::registerSmsPlugin();
        kc::setQueueViewer([](kp::Table&, const QString&) {});
    }
    void sendFrom(HomeworkReportForm& f, const char* button) {
        QTimer::singleShot(0, &f, [this] {
            QWidget* composer = QApplication::activeModalWidget();
            ASSERT_TRUE(composer && composer->objectName() == "sms4");
            dialogs_.answers = {kp::Answer::Ok};
            if (auto* send = composer->findChild<QPushButton*>("smsgonder")) QTest::mouseClick(send, Qt::LeftButton);
            composer->close();
        });
        kt::click(f.button(button));
    }
    static int add(const Homework& h, const Fields& more = {}) { return HomeworkTest::addHomework(h, more); }
    static QString answer(int rec, const char* f) { return kp::trim(HomeworkTest::field(rec, QString::fromLatin1(f))); }
};

TEST_F(HomeworkSmsTest, GroupedNoticeAnswerReachesEveryHomeworkOfTheMessage) {
    const int a1 = add({u8("Ayşe Yılmaz"), u8("Ali Öz"), u8("FİZİK"), {}, QString(110, u'x')});
    const int a2 = add({u8("Ayşe Yılmaz"), u8("Ali Öz"), u8("KİMYA"), {}, QString(110, u'y')});
    const int a3 = add({u8("Ayşe Yılmaz"), u8("Ali Öz"), u8("TARİH"), {}, u8("Kısa")});
    const int z1 = add({"Zeki Su", u8("Ali Öz"), u8("FİZİK"), "Kuvvet"});
    server_.setDefault([](const kp::net::ServedRequest&) { return kp::net::ScriptedAnswer::text("OK 5511"); });
    HomeworkReportForm f;
    f.show();
    sendFrom(f, "smsgenel");
    EXPECT_EQ(kc::ctx().mesajkim, "odev1");
    ASSERT_EQ(server_.requests().size(), 1);
    const QString body = QString::fromUtf8(server_.requests().front().body);
    EXPECT_EQ(body.count("Ogrencimiz Ayse Yilmaz in Odev bilgisi:"), 2) << body.toStdString();
    for (int rec : {a1, a2, a3, z1}) EXPECT_EQ(answer(rec, "smsid1"), "OK 5511") << rec;

    // Pressed again without a new list: the list still holds the old answers and offers them.
    server_.clearRequests();
    sendFrom(f, "smsgenel");
    EXPECT_EQ(kp::ws()["sill"].count(), 3);
    // After "Listeyi göster" the answered rows are skipped.
    kt::click(f.button("listele"));
    server_.clearRequests();
    sendFrom(f, "smsayrinti");
    EXPECT_EQ(kp::ws()["sill"].count(), 0);
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(HomeworkSmsTest, GradeMessageAnswerGoesIntoSmsid2) {
    const int a = add({u8("Ayşe Yılmaz"), u8("Ali Öz"), u8("FİZİK"), "Kuvvet"}, {{"kont_puan", Value("Gelmedi")}});
    const int b = add({"Zeki Su"});  // not graded
    server_.setDefault([](const kp::net::ServedRequest&) { return kp::net::ScriptedAnswer::text("OK 77"); });
    HomeworkReportForm f;
    f.show();
    sendFrom(f, "smssonuc");
    EXPECT_EQ(kc::ctx().mesajkim, "odev2");
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_TRUE(QString::fromUtf8(server_.requests().front().body)
                    .contains("FIZIK dersi Kuvvet konulu odev degerlendirme sonucu: Gelmedi"));
    EXPECT_EQ(answer(a, "smsid2"), "OK 77");
    EXPECT_TRUE(answer(a, "smsid1").isEmpty());
    EXPECT_TRUE(answer(b, "smsid2").isEmpty());
}

}  // namespace
}  // namespace kt
