// The print forms and pages driven by clicks: the roll-call sheets, the address labels, the
// register's print page and report controls, and the action form's list pages; a picture of each.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/settings.h"
#include "definitions/institution.h"
#include "print_fixture.h"
#include "students/actionpages.h"
#include "students/labelsform.h"
#include "students/pagesform.h"
#include "students/plugin.h"
#include "students/printouts.h"
#include "students/printpage.h"
#include "students/registerform.h"
#include "students/rollcallform.h"
#include "students/ticklist.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// Drives the print forms with simulated mouse clicks and judges each click by the last entry the
// report writer recorded in test mode: its layout name, its kind and the texts it placed. Every
// test starts from the three students added in SetUp, two in 9-A and one in 10-A. Choices that
// live outside a form, in ctx() or registerFilter(), outlast it, so the tests that change them
// through a form reset them afterwards.
class PrintForms : public kt::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // Level 3 in every slot lets the forms open; the menu test refills the array with 0 to see
        // the refusal.
        ctx().hyetki.fill(3);
        addStudent("ALİ YILMAZ", {{"no", Value("12")}, {"sinif", Value("9-A")}, {"okul", Value("001")},
                                  {"veliadi", Value("ZEYNEP YILMAZ")}, {"ogradr1", Value("Gül Cad. 5")},
                                  {"cins", Value("ERKEK")}, {"seviye", Value(9)}});
        addStudent("AYŞE KAYA", {{"no", Value("9")}, {"sinif", Value("9-A")}, {"okul", Value("001")},
                                 {"veliadi", Value("BURAK KAYA")}, {"cins", Value("KIZ")}, {"seviye", Value(9)}});
        addStudent("CAN DEMİR", {{"no", Value("30")}, {"sinif", Value("10-A")}, {"okul", Value("001")}});
    }
    // Pictures must fit a 1024 by 768 screen, so a form that grows past that fails here as well as
    // being saved.
    static void save(QWidget& w, const char* file) {
        const QImage shot = w.grab().toImage();
        EXPECT_LE(shot.width(), 1024);
        EXPECT_LE(shot.height(), 768);
        kt::saveScreenshot(shot, QStringLiteral("%1").arg(file));
    }
    // A click on the tick column of a list row.
    static void tickRow(TickListView* v, int row) {
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the view itself. The list must already be shown and the row scrolled into sight, or the
        // point misses it.
        const QRect r = v->visualRect(v->listModel()->index(row, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A failed ASSERT leaves only this helper, so the calling test carries on after a null button.
    // The click lands 8 pixels from the left edge because check boxes and radio buttons react on
    // their indicator and label, and the centre of a wide one can miss both.
    static void click(QAbstractButton* b) {
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
};

TEST_F(PrintForms, RollCallFormTicksLevelsMovesTheDateAndPrints) {
    setNow(QDate(2014, 3, 9));  // a Sunday
    // The teacher's name in this row is what the printed sheet is searched for below, so it is
    // stored before the form is opened.
    ASSERT_TRUE(dosyaac("birebir_s", YearFolder).ok());
    ASSERT_TRUE(kp::ws()["birebir_s"].append({{"sinif", Value("9-A")}, {"ogretmen", Value("MEHMET KISA")},
                                              {"rezerv1", Value("Command122")}})
                    .ok());
    RollCallForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    CursorListModel* m = f.classList()->listModel();
    EXPECT_EQ(m->rowCount(), 3);  // 9-A, 9-AB, 10-A of branch 001
    EXPECT_EQ(f.dateBox()->text(), "9 Mart 2014 Pazar");
    // One level box ticks every class of that level: rows 0 and 1 (9-A and 9-AB) change, row 2
    // (10-A) does not.
    click(f.levelBox(9));
    EXPECT_TRUE(m->ticked(0));
    EXPECT_TRUE(m->ticked(1));
    EXPECT_FALSE(m->ticked(2));
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), tickedColour());
    tickRow(f.classList(), 2);  // 10-A by hand
    EXPECT_TRUE(m->ticked(2));
    tickRow(f.classList(), 2);
    EXPECT_FALSE(m->ticked(2));
    // Back goes from the 9th to the 8th, two steps forward reach the 10th, and only then is today
    // pressed. Stopping at the 9th would let a dead today button pass.
    click(f.backButton());
    EXPECT_EQ(f.date(), QDate(2014, 3, 8));
    click(f.forwardButton());
    click(f.forwardButton());
    click(f.todayButton());
    EXPECT_EQ(f.date(), QDate(2014, 3, 9));
    // The ticks must survive the date changes, and the colour covers the other columns of a ticked
    // row too.
    EXPECT_EQ(m->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), tickedColour());
    save(f, "kurum_yoklamafis");
    click(f.printButton());
    EXPECT_EQ(lastOutput().layout, "yoklamayaz");
    EXPECT_EQ(lastOutput().kind, "preview");
    // contains() on a string list compares whole texts, so "9-AB" has to be placed as a text of
    // its own. 10-A was ticked and unticked by hand, so it must stay off the sheet.
    EXPECT_TRUE(printedTexts().contains("MEHMET KISA"));
    EXPECT_TRUE(printedTexts().contains("9-AB"));
    EXPECT_FALSE(printedTexts().contains("10-A"));
    EXPECT_EQ(f.classList()->listModel()->rowCount(), 3);  // all classes again
    click(f.designButton());
    EXPECT_EQ(lastOutput().kind, "design");
    click(f.noneButton());
    EXPECT_FALSE(f.levelBox(9)->isChecked());
    EXPECT_FALSE(f.classList()->listModel()->ticked(0));
}

TEST_F(PrintForms, RollCallOpensFromItsMenuCodeForReportRightsOnly) {
    registerStudentsPlugin();
    bool seen = false;
    // openForm blocks in the modal form's own event loop, so the closing step is queued first and
    // runs inside that loop. Without the reject the call would not return.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<RollCallForm*>(QApplication::activeModalWidget());
        seen = f != nullptr;
        if (f) f->reject();
    });
    ASSERT_TRUE(openForm("yoklamafis", nullptr));
    EXPECT_TRUE(seen);
    // No timer is queued for this second call: the refusal has to come back without a modal form,
    // or the test would hang.
    ctx().hyetki.fill(0);
    yoklamafis(nullptr);  // refused, nothing opens
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
}

TEST_F(PrintForms, LabelsFormChoosesContentsAndStocks) {
    chooseClass("9-A", "", 9);
    LabelsForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    // Field values can carry padding, so the text is trimmed before it is compared.
    auto cell = [&](int row, int col) { return f.labelList()->listModel()->index(row, col).data().toString().trimmed(); };
    auto header = [&](int col) { return f.labelList()->listModel()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString(); };
    EXPECT_EQ(f.labelList()->listModel()->rowCount(), 2);
    EXPECT_EQ(header(2), QStringLiteral("Öğrenci - Adres 1. satır"));
    click(f.contentOption(4));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Sayın :"));
    EXPECT_EQ(cell(0, 3), "BURAK KAYA");
    EXPECT_EQ(header(3), QStringLiteral("Veli Adı Soyadı"));
    // This click takes a tick away: the print below holds row 0's guardian, BURAK KAYA, but not
    // row 1's, ZEYNEP YILMAZ.
    tickRow(f.labelList(), 1);
    click(f.stockOption(2));
    save(f, "kurum_etiket");
    click(f.printButton());
    EXPECT_EQ(lastOutput().layout, "etiket");
    EXPECT_TRUE(printedTexts().contains("BURAK KAYA"));
    EXPECT_FALSE(printedTexts().contains("ZEYNEP YILMAZ"));
    EXPECT_EQ(f.labelList()->listModel()->rowCount(), 2);
    click(f.noneButton());
    EXPECT_FALSE(f.labelList()->listModel()->ticked(0));
    // Row 1 was unticked by hand and again by the none button, so finding it ticked shows that the
    // all button works.
    click(f.allButton());
    EXPECT_TRUE(f.labelList()->listModel()->ticked(1));
    // The filter is held outside the form, so closing the form would not clear it.
    registerFilter() = {};
}

TEST_F(PrintForms, RegisterPrintPageButtonsPrintTheirLayouts) {
    RegisterForm r;
    ASSERT_TRUE(r.opened());
    r.show();
    r.pages()->setCurrentIndex(StudentPages::Printer);
    auto* page = r.pages()->findChild<PrintPage*>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->button(PrintPage::Dormitory)->isVisible());  // the setting is off
    save(r, "kurum_ogrenci1_yazici");
    const std::pair<PrintPage::Button, const char*> cases[] = {
        {PrintPage::Certificate, "belge_ogrenim"}, {PrintPage::Envelope, "kayit_zarf"},
        {PrintPage::NameList, "sinifliste"},       {PrintPage::ClassChart, "sinifnot"},
        {PrintPage::AddressList, "ROGRENCI3"},     {PrintPage::PhotoList1, "ROGRENCI4"},
        {PrintPage::CountSex, "ogrencisayi"},      {PrintPage::CountNationality, "ogrencisayi2"}};
    // Neighbouring cases use different layouts, so a button that prints nothing is caught: the
    // last output would still show the previous layout. Each print must also leave ogrenci as the
    // selected table.
    for (const auto& [button, layout] : cases) {
        click(page->button(button));
        EXPECT_EQ(lastOutput().layout, layout);
        EXPECT_TRUE(lastOutput().errors.isEmpty()) << layout;
        EXPECT_EQ(kp::ws().selectedAlias(), "ogrenci") << layout;
    }
    // The exports: a cancelled dialog writes nothing; a name writes the file.
    const size_t before = dialogs_.calls.size();
    // No file name is queued, so the dialog counts as cancelled; the growing call count proves
    // that it was asked at all.
    click(page->button(PrintPage::Export2));
    EXPECT_GT(dialogs_.calls.size(), before);
    EXPECT_FALSE(QFile::exists(path("Öğrenciler.xlsx")));
    // The name is given as ogr.xls but the file appears as ogr.xlsx: the export settles the
    // extension itself.
    dialogs_.files << path("ogr.xls");
    click(page->button(PrintPage::Export));
    EXPECT_TRUE(QFile::exists(path("ogr.xlsx")));

    // Page 9's report controls set the shared switches.
    r.pages()->setCurrentIndex(StudentPages::Attendance);
    auto* panel = r.pages()->findChild<AttendanceReportPanel*>();
    ASSERT_TRUE(panel);
    click(panel->kindBox(3));
    click(panel->lessonOption(2));
    EXPECT_EQ(ctx()._mazeret(5), 0);
    EXPECT_EQ(ctx()._mazeret(2), 0);
    save(r, "kurum_ogrenci1_devamsizlik");
    click(panel->reportButton());
    EXPECT_EQ(lastOutput().layout, "dev_ayrinti");
    // Puts the shared switches back to the default choice before other pages print.
    applyAttendanceChoice({});

    // The document and homework buttons of pages 7 and 12.
    auto pressOn = [&](StudentPages::Page pg, const QString& caption) {
        r.pages()->setCurrentIndex(pg);
        // The search stays within one page's widget, so an equal caption on another page is not
        // pressed. The first match ends the lambda; reaching the end records a failure without
        // stopping the test.
        for (QPushButton* b : r.pages()->widget(pg)->findChildren<QPushButton*>())
            if (b->text() == caption) return click(b);
        ADD_FAILURE() << caption.toStdString();
    };
    pressOn(StudentPages::Documents, QStringLiteral("Evrak raporları"));
    EXPECT_EQ(lastOutput().layout, "evraklar");
    pressOn(StudentPages::Homework, QStringLiteral("Ödevleri Yazdır"));
    EXPECT_EQ(lastOutput().layout, "odev_1");
    EXPECT_EQ(kp::ws().selectedAlias(), "ogrenci");
}

TEST_F(PrintForms, DormitoryButtonFollowsTheInstitutionSetting) {
    {
        // The setting is saved, and the local table handle released at the end of this block,
        // before the page that depends on it is built.
        auto s = SettingsTable::open();
        ASSERT_TRUE(s.ok());
        EXPECT_FALSE(dormitoryCertificateShown(s.value()));
        ASSERT_TRUE(saveDormitoryCertificate(s.value(), true).ok());
        EXPECT_EQ(s.value().text(kDormitoryCertificateRow), "EVET");
    }
    // No register form is open to do it, so the test selects the table and moves to a student
    // itself.
    kp::ws().select("ogrenci");
    PrintPage page;
    page.show();
    EXPECT_TRUE(page.button(PrintPage::Dormitory)->isVisible());
    kp::Table& t = table();
    t.goTop();
    click(page.button(PrintPage::Dormitory));
    EXPECT_EQ(lastOutput().layout, "belge_yurt");
}

TEST_F(PrintForms, ActionPagesPrintOverMaden) {
    makeMaden({"ALİ YILMAZ", "AYŞE KAYA"});
    // The range is set before the page exists, since its start box is expected to show 01/03/2014
    // as soon as it appears. The absence added below, on 4 March, falls inside it.
    ctx().ilktar = QDate(2014, 3, 1);
    ctx().sontar = QDate(2014, 3, 31);
    ASSERT_TRUE(dosyaac("devam5", YearFolder).ok());
    ASSERT_TRUE(kp::ws()["devam5"].append({{"adisoyadi", Value("AYŞE KAYA")}, {"derstar", Value(QDate(2014, 3, 4))},
                                           {"dv2", Value("D2")}})
                    .ok());
    QWidget host;
    host.resize(600, 400);
    auto* att = new AttendanceListPage(&host);
    att->resize(600, 400);
    // Cleared first so that the 1 found after showing can only come from the page.
    ctx()._mazeret(3) = 0;
    host.show();
    EXPECT_EQ(ctx()._mazeret(3), 1);  // showing the page sets every switch
    EXPECT_EQ(att->dates()->startBox()->text(), "01/03/2014");
    QTest::keyClick(att->dates()->endBox(), Qt::Key_Backspace);
    EXPECT_TRUE(att->dates()->typed());
    EXPECT_EQ(att->dates()->palette().color(QPalette::Window), QColor(255, 106, 106));
    // Restores the whole date after the backspace, as a wrong date stops the print.
    att->dates()->endBox()->setText("31/03/2014");
    save(host, "kurum_arapor_devam");
    click(att->listButton());
    EXPECT_EQ(lastOutput().layout, "DEVIKITARIHb");
    // The texts are joined so that the name is also found inside a longer text.
    EXPECT_TRUE(printedTexts().join('|').contains("AYŞE KAYA"));
    EXPECT_EQ(att->nameBox()->text(), "");
    EXPECT_EQ(kp::ws().selectedAlias(), "maden");
    // February has no 31st, so the text has the right shape but names no day; the output count
    // must stay the same.
    att->dates()->startBox()->setText("31/02/2014");
    const size_t outputs = kp::report::testOutputs().size();
    click(att->detailedButton());
    EXPECT_EQ(kp::report::testOutputs().size(), outputs);  // a wrong date prints nothing
    EXPECT_TRUE(dialogs_.lastText().contains(QStringLiteral("Tarih hatalı")));
    // The pages share one host at the same position, so each is hidden before the next is shown
    // and pictured.
    att->hide();

    auto* ids = new IdCardPage(&host);
    ids->resize(600, 400);
    // A child added to a host already on screen stays hidden until it is shown itself.
    ids->show();
    // The answer to the file dialog must be queued before the click that opens it. The file is the
    // picture that the fixture copied in SetUp.
    dialogs_.files << path(ctx().aklogoyer);
    click(ids->logoButton());
    EXPECT_TRUE(QFile::exists(path("ozl/kimlik.jpg")));
    click(ids->doubleSided());
    save(host, "kurum_arapor_belge");
    click(ids->cardButton(4));
    EXPECT_EQ(lastOutput().layout, "belge_kimlik44");
    // Two students with two sides each make 2 x 2 = 4 rows.
    EXPECT_EQ(kp::ws()["maden8"].count(), 4);
    click(ids->designButton());
    EXPECT_EQ(lastOutput().kind, "design");
    ids->hide();

    auto* exam = new ExamPaperPage(&host);
    exam->resize(600, 400);
    exam->show();
    EXPECT_EQ(exam->dateBox()->text(), "21/12/2013");
    save(host, "kurum_arapor_yazili");
    click(exam->previewButton());
    EXPECT_EQ(lastOutput().layout, "yazili");
    exam->hide();

    // No sessions are added here, so the check covers the choice of layout and not the listed
    // rows.
    ASSERT_TRUE(dosyaac("birebir", YearFolder).ok());
    auto* sessions = new SessionListPage(&host);
    sessions->resize(600, 400);
    sessions->show();
    save(host, "kurum_arapor_etut");
    click(sessions->listButton());
    EXPECT_EQ(lastOutput().layout, "BBRAPOR2B");
}

}  // namespace
