// The registration form "sts_ogr": its four pages, the grid cells, saving within the capacity, the
// report outputs, the halls of the event and the bulk work, driven through its controls.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/year_fixture.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "seating/candidatelist.h"
#include "seating/candidates.h"
#include "seating/plugin.h"
#include "seating/registrationform.h"
#include "seating/seating.h"
#include "sms/composer.h"

using namespace kc;
using namespace kc::seating;

namespace {

// Runs the registration form through its own controls, with dialogs answered from a queue and
// reports captured, and compares the boxes, messages and stored records afterwards. The form takes
// its page and its record from the context, so mode has to be called before a form is built. SetUp
// saves an event with two sessions and opens its candidate table; a test that needs a different
// event calls event again, which moves the context to the new one. After that a test shows the
// form, clicks cells, presses buttons and reads the outcome.
class RegistrationFormTest : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        ctx().aktifsinav = "Deneme";
        setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
        // In test mode the reports are collected in testOutputs, where the tests read their
        // layout, texts and errors.
        kp::report::setTestMode(true, path("pdf"));
        ASSERT_TRUE(installLayouts().ok());
        ASSERT_TRUE(openEvents());
        kp::Table& halls = kp::ws()["s_salon"];
        halls.goTop();
        ASSERT_TRUE(halls.replace({{"yeradi", "A"}, {"kapasite", 30}}));
        ASSERT_TRUE(halls.append({{"yeradi", "B"}, {"kapasite", 2}}));
        // The form's school boxes are filled with names from this table, so it needs its two
        // schools before a form is built.
        ASSERT_TRUE(dosyaac("okuls", DataFolder));
        ASSERT_TRUE(kp::ws()["okuls"].append({{"d_ad", "Fen Lisesi"}}));
        ASSERT_TRUE(kp::ws()["okuls"].append({{"d_ad", "Kolej"}}));
        event("");
    }
    // Saves a new event and makes it current. The order matters: setEventContext works on the
    // event just saved, and openCandidates then opens the table belonging to that context. Without
    // sessions the dates and times stay empty and the grid gets its placeholder column.
    void event(const char* note, bool withSessions = true) {
        EventEntry e;
        e.name = "Deneme";
        e.note = note;
        if (withSessions) {
            e.dates[0] = day;
            e.times[0][0] = "09:30";
            e.times[0][1] = "13:00";
        }
        ASSERT_TRUE(saveEvent(true, e));
        setEventContext();
        ASSERT_TRUE(openCandidates());
    }
    // Writes past the form and its capacity check. The number is the record count plus one, so
    // records added to an empty table carry their own record number.
    static void add(const QString& name, const QDate& d, const char* time, const char* hall, const char* okul = "",
                    const char* sinif = "", const char* tel1 = "") {
        ASSERT_TRUE(candidates().append({{"adisoyadi", name}, {"sinavtar", d}, {"saat", time}, {"salon", hall},
                                         {"okul", okul}, {"sinif", sinif}, {"tel1", tel1},
                                         {"sira", candidates().reccount() + 1}}));
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) add(QStringLiteral("Aday %1").arg(i + 1), day, "09:30", "A");
    }
    // Sets what the form reads when it is built: rapor selects the page, gelyer "D" means a change
    // and "Y" a new candidate, and aktifyer is the record to change.
    static void mode(const char* rapor, const char* gelyer = "Y", int aktifyer = 0) {
        ctx().rapor = rapor;
        ctx().gelyer = gelyer;
        ctx().aktifyer = aktifyer;
    }
    // Mouse clicks need a laid-out grid, so this waits until the window is exposed. A failed
    // ASSERT leaves only this helper, not the calling test.
    static void show(RegistrationForm& f) {
        ASSERT_TRUE(f.opened());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    }
    // Columns are counted as the grid shows them: 0 is the hall, 1 the capacity and the sessions
    // follow. Rows are the visible ones, so an excluded hall shifts those below it.
    static void click(RegistrationForm& f, int row, int column) {
        QTableWidget* g = f.grid();
        QTableWidgetItem* item = g->item(row, column);
        ASSERT_NE(item, nullptr);
        const QPoint at = g->visualItemRect(item).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // The null check catches a caption that matches no button before the click would use it.
    static void press(QPushButton* b) {
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Messages shown as "wait" calls, oldest first, so last() is the most recent one. Questions
    // answered through the queue are read with lastText instead.
    QStringList waits() const { return dialogs_.texts("wait"); }
    static QString text(RegistrationForm& f, const char* box) { return f.box(QString::fromLatin1(box))->text(); }
    static void shot(QWidget& w, const char* name) { kt::saveScreenshot(w.grab(), QStringLiteral("kurum_sts_ogr_%1").arg(name)); }

    const QDate day{2016, 6, 4};
};

TEST_F(RegistrationFormTest, PagesByModeWithoutTabs) {
    struct Case {
        const char* rapor;
        Page page;
        const char* title;
    };
    const Case cases[] = {{"KAYIT", Page::Registration, "Yeni Öğrenci Kaydı"},
                          {"RAPOR", Page::Report, "Öğrenci Raporları"},
                          {"SALON", Page::Halls, "SINAV SALONU SEÇİMİ"},
                          {"OZEL", Page::Bulk, "Toplu Bilgi Atama İşlemleri"}};
    ctx().aktifacik = "Deneme sınavı";
    for (const Case& c : cases) {
        // Comes before the form is built, because the page is chosen from the context at that
        // point.
        mode(c.rapor);
        RegistrationForm f;
        show(f);
        EXPECT_EQ(f.page(), c.page);
        // The page's enum value doubles as its index in the stacked widget, so the order of the
        // two has to stay the same.
        EXPECT_EQ(f.pages()->currentIndex(), int(c.page));
        EXPECT_EQ(f.title()->text(), QString::fromUtf8(c.title));
        // The heading joins the event's name and its description with a blank: "Deneme" and
        // "Deneme sınavı".
        EXPECT_EQ(f.eventHeading()->text(), QString::fromUtf8("Deneme Deneme sınavı"));
        EXPECT_TRUE(f.findChildren<QTabBar*>().isEmpty());
        // The grid: hall, capacity and one column per session label.
        ASSERT_EQ(f.grid()->columnCount(), 4);
        // Sessions start at column 2, after hall and capacity, which is the offset sessionColumn
        // allows for.
        EXPECT_EQ(f.grid()->horizontalHeaderItem(2)->text(), "04/06/2016  09:30");
        EXPECT_EQ(f.grid()->horizontalHeaderItem(3)->text(), "04/06/2016  13:00");
        shot(f, c.rapor);
    }
}

TEST_F(RegistrationFormTest, NewRegistrationWithinTheCapacity) {
    fill(30);
    mode("KAYIT");
    RegistrationForm f;
    show(f);
    // Proposed from the 30 existing records: 30 + 1.
    EXPECT_EQ(text(f, "sira"), "31");
    EXPECT_EQ(f.grid()->item(0, 2)->text(), "30");
    // Before a cell is chosen the capacity refuses.
    f.box("adisoyadi")->insert(QString::fromUtf8("YENİ ADAY"));  // typed (keyClicks knows only ASCII)
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    // Checked first because last() on an empty list is not allowed.
    ASSERT_FALSE(waits().isEmpty());
    EXPECT_EQ(waits().last(), noRoomMessage());
    EXPECT_EQ(dialogs_.calls.last().timeout, 0);  // until a key or click
    // The full session.
    click(f, 0, RegistrationForm::sessionColumn(0));
    EXPECT_EQ(text(f, "salon"), "A");
    EXPECT_EQ(text(f, "kapasite"), "30");
    EXPECT_EQ(text(f, "dolu"), "30");
    EXPECT_EQ(text(f, "bos"), "0");
    EXPECT_EQ(text(f, "sinavtar"), "04/06/2016");
    EXPECT_EQ(text(f, "saat"), "09:30");
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    EXPECT_EQ(waits().last(), noRoomMessage());
    // A refusal writes nothing and leaves the form open with what was typed, so another cell can
    // be chosen on the same form.
    EXPECT_EQ(candidates().reccount(), 30);
    EXPECT_TRUE(f.isVisible());
    // The other session; the name is required.
    click(f, 0, RegistrationForm::sessionColumn(1));
    EXPECT_EQ(text(f, "dolu"), "0");
    EXPECT_EQ(text(f, "bos"), "30");
    // The 13:00 session has 30 free seats, so the capacity check passes and the missing name is
    // what gets reported.
    f.box("adisoyadi")->clear();
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    EXPECT_EQ(waits().last(), noNameMessage());
    // This message closes after five seconds, unlike the one about room, which waits for a key or
    // click.
    EXPECT_EQ(dialogs_.calls.last().timeout, 5);
    f.box("adisoyadi")->insert(QString::fromUtf8("YENİ ADAY"));  // typed (keyClicks knows only ASCII)
    f.combo("okul")->setCurrentIndex(f.combo("okul")->findText("Kolej"));
    QTest::keyClicks(f.box("sinif"), "8A");
    QTest::keyClicks(f.box("no"), "12345678901");
    QTest::keyClicks(f.box("tel1"), "5321112233");
    QTest::keyClicks(f.box("tel3"), "5324445566");
    f.box("veliadi")->insert(QString::fromUtf8("VELİ ADI"));
    f.combo("cins")->setCurrentIndex(f.combo("cins")->findText("KIZ"));
    // A number that is no number is refused, not stored as its leading digits.
    f.box("sira")->setText("7a");
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    EXPECT_EQ(waits().last(), QString::fromUtf8("Sayı hatalı: 7a (0 ile 99999 arasında bir sayı giriniz)"));
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(candidates().reccount(), 30);
    // keyClicks adds to what is in the box, so the refused "7a" has to go first.
    f.box("sira")->clear();
    QTest::keyClicks(f.box("sira"), "77");
    shot(f, "kayit_dolu");
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(candidates().reccount(), 31);
    kp::Table& t = candidates();
    ASSERT_TRUE(t.go(31));
    // The typed 77 is stored, not the proposed 31.
    EXPECT_EQ(t.n("sira"), 77.0);
    EXPECT_EQ(t.s("adisoyadi"), QString::fromUtf8("YENİ ADAY"));
    EXPECT_EQ(t.s("okul"), "Kolej");
    EXPECT_EQ(t.s("sinif"), "8A");
    EXPECT_EQ(t.s("no"), "12345678901");
    EXPECT_EQ(t.s("tel1"), "5321112233");
    EXPECT_EQ(t.s("tel3"), "5324445566");
    EXPECT_EQ(t.s("veliadi"), QString::fromUtf8("VELİ ADI"));
    EXPECT_EQ(t.s("cins"), "KIZ");
    EXPECT_EQ(t.d("sinavtar"), day);
    // The session comes from the last cell clicked, and it has outlived the two refused saves in
    // between.
    EXPECT_EQ(t.s("saat"), "13:00");
    EXPECT_EQ(t.s("salon"), "A");
}

TEST_F(RegistrationFormTest, TheHallNameColumnRegistersWithoutASession) {
    fill(30);
    mode("KAYIT");
    RegistrationForm f;
    show(f);
    click(f, 0, 0);
    EXPECT_EQ(text(f, "kapasite"), "30");
    // No session is chosen, so nothing is counted and both boxes show 0, although 30 candidates
    // sit in this hall at 09:30.
    EXPECT_EQ(text(f, "dolu"), "0");
    EXPECT_EQ(text(f, "bos"), "0");
    EXPECT_EQ(text(f, "sinavtar"), "");
    EXPECT_EQ(text(f, "saat"), "");
    QTest::keyClicks(f.box("adisoyadi"), "SEANSSIZ");
    // Accepted even though free shows 0: without a session the save is not measured against the
    // seats of any session. It becomes record 31, with a hall but no date.
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_TRUE(candidates().go(31));
    EXPECT_EQ(candidates().s("salon"), "A");
    EXPECT_FALSE(candidates().d("sinavtar").isValid());
}

TEST_F(RegistrationFormTest, ChangeKeepsTheOwnSeatButRefusesAFullHall) {
    fill(30);
    add("OGLEN", day, "13:00", "A", "Kolej", "8B", "5550001122");
    {
        // "D" with 5 opens record 5 for a change; the block closes this form before the context is
        // set for the next one.
        mode("KAYIT", "D", 5);
        RegistrationForm f;
        show(f);
        EXPECT_EQ(f.title()->text(), QString::fromUtf8("Aday 5 Bilgi Değişikliği"));
        EXPECT_EQ(text(f, "adisoyadi"), "Aday 5");
        EXPECT_EQ(text(f, "sira"), "5");
        EXPECT_EQ(text(f, "salon"), "A");
        EXPECT_EQ(text(f, "kapasite"), "");  // until a cell is chosen
        EXPECT_EQ(f.grid()->item(0, 2)->text(), "29");  // its own seat is not counted
        click(f, 0, RegistrationForm::sessionColumn(0));
        EXPECT_EQ(text(f, "dolu"), "29");
        // 30 seats less the 29 taken by others leave the candidate's own.
        EXPECT_EQ(text(f, "bos"), "1");
        QTest::keyClicks(f.box("tel2"), "2121234567");
        // The full session does not stop this save, since record 5 is not counted against itself.
        press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
        EXPECT_EQ(f.result(), QDialog::Accepted);
        ASSERT_TRUE(candidates().go(5));
        EXPECT_EQ(candidates().s("tel2"), "2121234567");
    }
    mode("KAYIT", "D", 31);
    RegistrationForm f;
    show(f);
    EXPECT_EQ(f.combo("okul")->currentText(), "Kolej");
    EXPECT_EQ(text(f, "saat"), "13:00");
    click(f, 0, RegistrationForm::sessionColumn(0));
    // Record 31 sits at 13:00, so leaving it out does not lower the 09:30 count: 30 of 30 are
    // taken by others and the move must fail.
    EXPECT_EQ(text(f, "bos"), "0");
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    EXPECT_EQ(waits().last(), noRoomMessage());
    EXPECT_TRUE(f.isVisible());
    // Read from the table, not from the form, to show that the refused move left the old session
    // in place.
    ASSERT_TRUE(candidates().go(31));
    EXPECT_EQ(candidates().s("saat"), "13:00");
    shot(f, "degisiklik");
}

TEST_F(RegistrationFormTest, CustomerTitleNumbersFrom1001) {
    // The special title and an event note starting with an asterisk together set up the numbering
    // from 1001; other tests use neither and get plain numbers.
    ASSERT_TRUE(setInstallationValue("sinav_ozel_baslik", "Z E T GİRİŞ BELGESİ"));
    event("*Kurum sınavı");
    for (int i = 0; i < 5; ++i) add("Aday", QDate(), "", "");
    mode("KAYIT");
    {
        RegistrationForm f;
        show(f);
        // Five records, themselves numbered 1 to 5, lead to 1000 + 5 + 1 = 1006.
        EXPECT_EQ(text(f, "sira"), "1006");
    }
    // The sixth record takes the number just proposed, so the next form has to offer 1007.
    ASSERT_TRUE(candidates().append({{"adisoyadi", "M"}, {"sira", 1006}}));
    RegistrationForm f;
    show(f);
    EXPECT_EQ(text(f, "sira"), "1007");
}

TEST_F(RegistrationFormTest, HallSelectionExcludesAndOneGeriAlRemovesEveryRow) {
    mode("SALON");
    {
        RegistrationForm f;
        show(f);
        ASSERT_EQ(f.grid()->rowCount(), 2);
        // Nothing to exclude or include until a hall has been chosen in the grid.
        EXPECT_FALSE(f.hallButton()->isEnabled());
        click(f, 0, 0);
        EXPECT_EQ(text(f, "h_salon"), "A");
        EXPECT_EQ(f.hallButton()->text(), QString::fromUtf8("SİL"));
        press(f.hallButton());  // Cancel: nothing
        EXPECT_EQ(dialogs_.lastText(), excludeQuestion("A"));
        EXPECT_EQ(kp::ws()["stssalon"].count(), 0);
        // The answer is queued before the press because the question is asked, and consumed,
        // during the click. With an empty queue it counts as cancelled, as above.
        dialogs_.answers << kp::Answer::Ok;
        press(f.hallButton());
        EXPECT_EQ(kp::ws()["stssalon"].count(), 1);
        // The caption turns to its opposite as soon as the row is written, with no new click in
        // the grid.
        EXPECT_EQ(f.hallButton()->text(), QString::fromUtf8("GERİ AL"));
        // Read from the capacity column here and from the hall column further down: the colour
        // covers more than the hall's name.
        EXPECT_EQ(f.grid()->item(0, 1)->background().color(), QColor(255, 192, 192));
        shot(f, "salon_secimi");
    }
    {
        mode("KAYIT");
        RegistrationForm f;
        show(f);
        ASSERT_EQ(f.grid()->rowCount(), 1);
        // With A excluded, B moves up to row 0, so a visible row is not the hall's index in the
        // hall table.
        EXPECT_EQ(f.grid()->item(0, 0)->text(), "B");
    }
    {
        mode("RAPOR");
        RegistrationForm f;
        show(f);
        ASSERT_EQ(f.grid()->rowCount(), 1);
    }
    ASSERT_TRUE(excludeHall("A"));  // a second row for the same pair
    mode("SALON");
    RegistrationForm f;
    show(f);
    EXPECT_EQ(f.grid()->item(0, 0)->background().color(), QColor(255, 192, 192));
    // On this page a session column chooses the hall just as the hall column does.
    click(f, 0, RegistrationForm::sessionColumn(1));
    EXPECT_EQ(f.hallButton()->text(), QString::fromUtf8("GERİ AL"));
    dialogs_.answers << kp::Answer::Ok;
    press(f.hallButton());
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("A Sınav salonu bu sınava dahil edilecek"));
    // One press removes both rows stored for this event and hall. If one were left behind, A would
    // still be excluded while the button said otherwise.
    EXPECT_EQ(kp::ws()["stssalon"].count(), 0);
    EXPECT_EQ(f.hallButton()->text(), QString::fromUtf8("SİL"));
}

TEST_F(RegistrationFormTest, ReportFiltersPrintExcelAndSms) {
    add("ZEYNEP", day, "09:30", "A", "Fen Lisesi", "8A", "5321");
    add("ÇAĞLA", day, "13:00", "B", "Fen Lisesi", "8B", "5322");
    add("ALİ", day, "09:30", "A", "Kolej", "7C", "5323");
    mode("RAPOR");
    RegistrationForm f;
    show(f);
    QString opened;
    // Replaces the opening of a child form, so the SMS step only records the name asked for and no
    // composer appears.
    f.openChild = [&](const QString& name, QWidget*) { opened = name; };
    EXPECT_EQ(f.combo("f_okul")->count(), 3);  // blank, the two schools
    // A blank entry and the classes 7C, 8A and 8B.
    EXPECT_EQ(f.combo("f_sinif")->count(), 4);
    f.combo("f_okul")->setCurrentIndex(f.combo("f_okul")->findText("Fen Lisesi"));
    // A blank entry, 8A and 8B; 7C belongs to Kolej only.
    EXPECT_EQ(f.combo("f_sinif")->count(), 3);  // narrowed to that school's classes
    // Button 3 clears the school, which has to widen the class list again, otherwise classes of
    // other schools could not be picked.
    press(f.allButton(3));
    EXPECT_EQ(f.combo("f_okul")->currentText(), "");
    EXPECT_EQ(f.combo("f_sinif")->count(), 4);

    // All filters empty: every candidate by name, "Tümü" five times.
    press(f.button(QString::fromUtf8("Gönder")));
    // On failure the recorded dialog texts are printed, since a message shown instead of the
    // report explains its absence.
    ASSERT_FALSE(kp::report::testOutputs().empty()) << dialogs_.texts().join("\n").toStdString();
    const kp::report::Output& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "sts");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    QStringList texts;
    for (const auto& t : out.texts) texts << t.text;
    const QString joined = texts.join(u'|');
    // The positions in the joined text stand in for the print order: ALİ, ÇAĞLA, ZEYNEP, with Ç
    // before Z as in the Turkish alphabet.
    EXPECT_LT(joined.indexOf(QString::fromUtf8("ALİ")), joined.indexOf(QString::fromUtf8("ÇAĞLA")));
    EXPECT_LT(joined.indexOf(QString::fromUtf8("ÇAĞLA")), joined.indexOf("ZEYNEP"));
    // One for each of the five conditions: hall, date, time, school and class.
    EXPECT_EQ(joined.count(QString::fromUtf8("Tümü")), 5);
    EXPECT_EQ(ctx().kosul1, QString::fromUtf8("Tümü"));
    QProcess pdf;
    // Only makes a picture of the first page to look at. The result is not checked, so a missing
    // pdftoppm does not fail the test.
    pdf.start("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", out.pdfPath, kt::keptFilePath("kurum_sts_liste")});
    pdf.waitForFinished();

    // A cell fills the hall, date and time filters; "Tümü" beside the date clears the time too.
    click(f, 0, RegistrationForm::sessionColumn(0));
    EXPECT_EQ(text(f, "f_salon"), "A");
    EXPECT_EQ(text(f, "f_tarih"), "04/06/2016");
    EXPECT_EQ(text(f, "f_saat"), "09:30");
    shot(f, "rapor");
    // SMS: the hand-over cursor and the kind; the composer's text for each candidate.
    f.chooseOutput(2);
    press(f.button(QString::fromUtf8("Gönder")));
    EXPECT_EQ(opened, "sms4");
    EXPECT_EQ(ctx().mesajkim, "sts");
    kp::Table& sill = kp::ws()["sill"];
    // The filters set by the cell still apply: ZEYNEP and ALİ are in A at 09:30, ÇAĞLA is not.
    EXPECT_EQ(sill.count(), 2);
    kp::Table* list = newMessageList();
    // The child hook opened nothing, so the messages are built here from the same "sill" list and
    // kind the form has handed over.
    ASSERT_TRUE(buildMessages(sill, "sts", *list));
    list->goTop();
    EXPECT_EQ(list->s("sms"), QString::fromUtf8("SAYIN ALİ 04/06/2016 SAAT 09:30 DE A DE SINAVINIZ VARDIR."));
    EXPECT_EQ(list->s("kendi_gsm"), "5323");
    // The conditions are renewed on each sending; this one read "Tümü" after the first report and
    // now holds the chosen date.
    EXPECT_EQ(ctx().kosul2, "04/06/2016");
    // Excel: cancelled writes nothing; a name writes the sheet.
    f.chooseOutput(1);
    // No file name is queued, so the file dialog counts as cancelled.
    press(f.button(QString::fromUtf8("Gönder")));
    dialogs_.files << path("liste.xls");
    press(f.button(QString::fromUtf8("Gönder")));
    // The name given ends in .xls, but the sheet is written as .xlsx.
    EXPECT_TRUE(QFile::exists(path("liste.xlsx")));
    // Button 1 clears the date and the time together and leaves the hall, which has button 0 to
    // itself.
    press(f.allButton(1));
    EXPECT_EQ(text(f, "f_tarih"), "");
    EXPECT_EQ(text(f, "f_saat"), "");
    EXPECT_EQ(text(f, "f_salon"), "A");
    press(f.allButton(0));
    EXPECT_EQ(f.filter().hall, "");
    EXPECT_FALSE(f.filter().date.isValid());
}

TEST_F(RegistrationFormTest, TheCurrentCellChosenAgainAfterTumu) {
    add("ZEYNEP", day, "09:30", "A");
    mode("RAPOR");
    RegistrationForm f;
    show(f);
    click(f, 0, RegistrationForm::sessionColumn(0));
    // Clearing the filters does not move the grid's current cell. Qt reports no change when the
    // current cell is clicked again, so the form has to react to the click itself for the filters
    // to be filled a second time.
    press(f.allButton(0));
    press(f.allButton(1));
    ASSERT_EQ(f.filter().hall, "");
    // The same cell, still the grid's current one, fills the filters again.
    click(f, 0, RegistrationForm::sessionColumn(0));
    EXPECT_EQ(text(f, "f_salon"), "A");
    EXPECT_EQ(text(f, "f_tarih"), "04/06/2016");
    EXPECT_EQ(text(f, "f_saat"), "09:30");
}

TEST_F(RegistrationFormTest, BulkCertificatesOfTheFilteredCandidates) {
    add("ZEYNEP", day, "09:30", "A", "Fen Lisesi", "8A");
    add("ÇAĞLA", day, "13:00", "B", "Fen Lisesi", "8B");
    add("ALİ", day, "09:30", "A", "Kolej", "7C");
    ctx().sin_ifade = standardTitle();
    mode("RAPOR");
    RegistrationForm f;
    show(f);
    click(f, 0, RegistrationForm::sessionColumn(0));
    // The choice's index does not follow the layout numbers: the first choice prints "sts3" and
    // the second "sts2", so the pairs are spelled out.
    const std::pair<int, const char*> kinds[] = {{0, "sts3"}, {1, "sts2"}, {2, "sts5"}, {3, "sts4"}, {4, "sts_0"}};
    for (const auto& [which, layout] : kinds) {
        f.chooseCertificate(which);
        // Emptied before each press so that the size of 1 below proves a single report for both
        // candidates, not one for each.
        kp::report::testOutputs().clear();
        press(f.button(QString::fromUtf8("Önizle ve Yazdır")));
        ASSERT_EQ(kp::report::testOutputs().size(), 1u) << layout;
        const kp::report::Output& out = kp::report::testOutputs().back();
        EXPECT_EQ(out.layout, layout);
        EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
        QString joined;
        for (const auto& t : out.texts) joined += t.text + u'|';
        EXPECT_TRUE(joined.contains(QString::fromUtf8("ALİ"))) << layout;
        EXPECT_TRUE(joined.contains("ZEYNEP")) << layout;
        // The chosen cell is hall A at 09:30, so ÇAĞLA in B at 13:00 has to be missing from the
        // certificates.
        EXPECT_FALSE(joined.contains(QString::fromUtf8("ÇAĞLA"))) << layout;  // another hall
        EXPECT_LT(joined.indexOf(QString::fromUtf8("ALİ")), joined.indexOf("ZEYNEP")) << layout;
        if (which == 3) {
            QProcess pdf;
            pdf.start("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", out.pdfPath, kt::keptFilePath("kurum_sts_ogr_belge4")});
            pdf.waitForFinished();
        }
    }
    // Printing certificates sets the report conditions too: the hall from the cell and "Tümü" for
    // the school left open.
    EXPECT_EQ(ctx().kosul1, "A");
    EXPECT_EQ(ctx().kosul4, QString::fromUtf8("Tümü"));
}

// An empty candidate list: "Sil" without the delete right still says why nothing happens.
TEST_F(RegistrationFormTest, AnEmptyCandidateListStillGivesTheRightsMessage) {
    ASSERT_TRUE(openCandidateList());
    CandidateListForm list;
    list.show();
    ASSERT_EQ(list.grid()->model()->rowCount(), 0);
    ctx().superyetki = false;
    ctx().hyetki.fill(2);
    // Earlier dialogs are dropped so that the text read below can only come from this press.
    dialogs_.calls.clear();
    press(list.button(QString::fromUtf8("Sil")));
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
}

TEST_F(RegistrationFormTest, OpenedFromTheCandidateList) {
    add("ZEYNEP", day, "09:30", "A", "Kolej", "8A");
    add("ALİ", day, "13:00", "B", "Kolej", "7C");
    ASSERT_TRUE(openCandidateList());
    CandidateListForm list;
    list.show();
    QStringList seen;
    // Stands in for the list's own opening of the form: the whole work on the form happens inside
    // this call, and the list carries on when it returns.
    list.openChild = [&](const QString& name, QWidget* parent) {
        ASSERT_EQ(name, "sts_ogr");
        RegistrationForm f(parent);
        show(f);
        seen << f.title()->text();
        if (f.isNew()) {
            // Two records exist, so the proposed number is 3.
            EXPECT_EQ(text(f, "sira"), "3");
            // Row 1 is hall B and the second session is 13:00, where ALİ already has one of the 2
            // seats.
            click(f, 1, RegistrationForm::sessionColumn(1));
            EXPECT_EQ(text(f, "dolu"), "1");
            EXPECT_EQ(text(f, "bos"), "1");
            QTest::keyClicks(f.box("adisoyadi"), "CAN");
        } else {
            EXPECT_EQ(text(f, "adisoyadi"), QString::fromUtf8("ALİ"));
            QTest::keyClicks(f.box("tel1"), "5550");
        }
        press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
        EXPECT_EQ(f.result(), QDialog::Accepted);
    };
    // Row 1 is record 2, ALİ; the change works on the list's current row, so it is set before the
    // button is pressed.
    list.grid()->setCurrentIndex(list.grid()->model()->index(1, 1));
    press(list.button(QString::fromUtf8("Değişiklik")));
    press(list.button(QString::fromUtf8("Yeni Öğrenci Kaydı")));
    EXPECT_EQ(seen, (QStringList{QString::fromUtf8("ALİ Bilgi Değişikliği"), QString::fromUtf8("Yeni Öğrenci Kaydı")}));
    // The list has taken in the new record by itself once the form was closed.
    ASSERT_EQ(list.grid()->model()->rowCount(), 3);
    ASSERT_TRUE(candidates().go(2));
    EXPECT_EQ(candidates().s("tel1"), "5550");
    ASSERT_TRUE(candidates().go(3));
    EXPECT_EQ(candidates().s("adisoyadi"), "CAN");
    EXPECT_EQ(candidates().s("salon"), "B");
    EXPECT_EQ(candidates().s("saat"), "13:00");
    kp::Table& grid = kp::ws()["tarsaat"];
    ASSERT_TRUE(grid.go(2));
    // CAN is now the second candidate in B at 13:00, but saving did not count again; the grid
    // stays at 1 until the next count.
    EXPECT_EQ(grid.n("SNV2"), 1.0);  // as counted when the form last opened
}

TEST_F(RegistrationFormTest, FooterLinesLoadAndSave) {
    {
        // The block closes this handle before the form reads the same settings. Entries 111, 112
        // and 113 hold the three footer lines in order.
        auto s = SettingsTable::open();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s.value().setA(111, "Sınavda kimlik gereklidir"));
    }
    mode("RAPOR");
    RegistrationForm f;
    show(f);
    EXPECT_EQ(text(f, "altbilgi1"), QString::fromUtf8("Sınavda kimlik gereklidir"));
    QTest::keyClicks(f.box("altbilgi3"), "Kalem getiriniz");
    press(f.button("kaydet"));
    auto s = SettingsTable::open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s.value().a(113).trimmed(), "Kalem getiriniz");
    // Saving writes the lines that were not touched back unchanged.
    EXPECT_EQ(s.value().a(111).trimmed(), QString::fromUtf8("Sınavda kimlik gereklidir"));
    // "Düzenle" stores the lines too and opens the printed certificate's layout in the designer.
    f.box("altbilgi2")->setText("Saat 9'da kapanir");
    kp::report::testOutputs().clear();
    press(f.button(QString::fromUtf8("Düzenle")));
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    EXPECT_EQ(kp::report::testOutputs()[0].layout, "sts_0");
    // The kind separates opening the layout in the designer from printing it, as the layout name
    // alone is the same for both.
    EXPECT_EQ(kp::report::testOutputs()[0].kind, "design");
    EXPECT_EQ(s.value().a(112).trimmed(), "Saat 9'da kapanir");
    // Without the right to save neither is done.
    ctx().superyetki = false;
    // With the value 1 the right covers looking but not saving, so "Düzenle" must neither store
    // the cleared line nor open the designer.
    ctx().hyetki.fill(1);
    kp::report::testOutputs().clear();
    f.box("altbilgi2")->clear();
    press(f.button(QString::fromUtf8("Düzenle")));
    EXPECT_TRUE(kp::report::testOutputs().empty());
    // The box is empty, yet the stored line still has its text: the refusal comes before the
    // write.
    EXPECT_EQ(s.value().a(112).trimmed(), "Saat 9'da kapanir");
}

TEST_F(RegistrationFormTest, BulkSchoolAndSeatNumbers) {
    add("A1", day, "09:30", "A", "Eski");
    add("A2", day, "09:30", "A", "Eski");
    add("B1", day, "09:30", "B", "Eski");
    mode("OZEL");
    RegistrationForm f;
    show(f);
    click(f, 0, 2);  // no effect on this page
    QTest::keyClicks(f.box("b_okul"), "Yeni Okul");
    press(f.button(QString::fromUtf8("Tüm Kayıtlara uygula")));  // Cancel
    EXPECT_EQ(dialogs_.lastText(), schoolForAllQuestion("Yeni Okul"));
    ASSERT_TRUE(candidates().go(1));
    // With no answer queued the question counts as cancelled, so the school stays as it was.
    EXPECT_EQ(candidates().s("okul"), "Eski");
    dialogs_.answers << kp::Answer::Ok;
    press(f.button(QString::fromUtf8("Tüm Kayıtlara uygula")));
    for (candidates().goTop(); !candidates().eof(); candidates().skip()) EXPECT_EQ(candidates().s("okul"), "Yeni Okul");
    dialogs_.answers << kp::Answer::Ok;
    press(f.button(QString::fromUtf8("Sınav Salonu Sıra No oluştur")));
    EXPECT_EQ(dialogs_.lastText(), seatNumbersQuestion());
    // After the numbering the table stands on its first record again.
    EXPECT_EQ(candidates().recno(), 1);
    QStringList seats;
    for (candidates().goTop(); !candidates().eof(); candidates().skip()) seats << candidates().c("okulkod").left(4);
    // Numbering starts anew in each hall, so A1 and A2 get 1 and 2 and B1 gets 1. The number is
    // right-aligned in four characters, which is why c is used to keep the blanks.
    EXPECT_EQ(seats, (QStringList{"   1", "   2", "   1"}));
}

TEST_F(RegistrationFormTest, PlaceholderSessionAndEmptyHallTable) {
    event("", false);
    mode("KAYIT");
    {
        RegistrationForm f;
        show(f);
        // Hall, capacity and one placeholder column, since the event has no session.
        ASSERT_EQ(f.grid()->columnCount(), 3);
        EXPECT_EQ(f.grid()->horizontalHeaderItem(2)->text(), "  /  /      00:00");
        click(f, 0, 2);
        // The placeholder gives a time but no date, and the record is stored in just that way.
        EXPECT_EQ(text(f, "saat"), "00:00");
        EXPECT_EQ(text(f, "sinavtar"), "");
        QTest::keyClicks(f.box("adisoyadi"), "ADAY");
        press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
        EXPECT_EQ(f.result(), QDialog::Accepted);
        ASSERT_TRUE(candidates().go(1));
        EXPECT_EQ(candidates().s("saat"), "00:00");
    }
    kp::Table& halls = kp::ws()["s_salon"];
    // The candidate saved above stays, so the refusal below is checked against a count of 1, not
    // 0.
    for (halls.goTop(); !halls.eof(); halls.skip()) ASSERT_TRUE(halls.deleteRecord());
    RegistrationForm f;
    show(f);
    EXPECT_EQ(f.grid()->rowCount(), 0);
    QTest::keyClicks(f.box("adisoyadi"), "ADAY");
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    EXPECT_EQ(waits().last(), noRoomMessage());
    EXPECT_EQ(candidates().reccount(), 1);
}

TEST_F(RegistrationFormTest, RightsAndTheFormName) {
    // Makes the form known by its name, which openForm needs.
    registerSeatingPlugin();
    ctx().superyetki = false;
    ctx().hyetki.fill(0);
    mode("KAYIT");
    // True although access is refused: the name was recognised and the call dealt with, and the
    // message alone tells that the form did not open.
    EXPECT_TRUE(openForm("sts_ogr", nullptr));
    EXPECT_EQ(waits().last(), QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));
    // Rights are numbered from 1 but the array starts at 0, hence the minus one.
    ctx().hyetki[RightExams - 1] = 1;  // looking only: saving is refused
    fill(1);
    RegistrationForm f;
    show(f);
    // A session with room, together with a name, leaves the missing right as the only reason for
    // the refusal.
    click(f, 0, RegistrationForm::sessionColumn(1));
    QTest::keyClicks(f.box("adisoyadi"), "ADAY");
    press(f.button(QString::fromUtf8("Değişiklikleri kaydet")));
    EXPECT_EQ(waits().last(), QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(candidates().reccount(), 1);
}

}  // namespace
