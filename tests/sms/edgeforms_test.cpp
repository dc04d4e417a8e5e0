// Free SMS, birthday greetings, the history and the absentee list offscreen: typed and clicked
// with real events, sends through the stand-in gateway on 127.0.0.1, the print of the absentees.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "platform/fieldinput.h"
#include "platform/report/report.h"
#include "platform/text.h"
#include "sms/absenteeform.h"
#include "sms/absentees.h"
#include "sms/birthdays.h"
#include "sms/birthdayform.h"
#include "sms/composerform.h"
#include "sms/freesmsform.h"
#include "sms/historyform.h"
#include "sms/plugin.h"
#include "sms_fixture.h"

namespace {

using kc::ctx;
using kp::net::ScriptedAnswer;

// Shared ground for the tests of free SMS, greetings, history and absentees. It adds no records,
// so each test or derived fixture fills the tables it needs and sets ctx() before it builds its
// form.
class EdgeForms : public kt::SmsGatewayTest {
protected:
    void SetUp() override {
        // Registration runs before the base SetUp so that the recorder is put in place last. In
        // the other order the plugin's own browse window could take over and viewed_ would miss
        // its entries.
        kc::registerSmsPlugin();  // the forms by name; the browse window stays the recorder
        SmsGatewayTest::SetUp();
    }
    // No history table yet counts as 0 rows, so a test can ask after a refused send.
    int historyRows() {
        kp::Table* h = kp::ws().get("mesaj34");
        return h ? h->count() : 0;
    }
    // Reads the model and not the painted view, so rows scrolled out of sight work too. A row
    // outside the model gives an empty string, which is why the tests check rowCount() first.
    QString cell(QTableView* v, int row, int col) { return v->model()->index(row, col).data().toString(); }
    // The body of every <NO> element of a queue request, in order.
    static QStringList numbersIn(const QByteArray& body) {
        QStringList out;
        // The 4 is the length of "<NO>". For "<NO>5321234567</NO>" at 0 the end tag stands at 14,
        // and 14 - 0 - 4 leaves the ten digits. The end tag itself never matches, because of its
        // slash.
        for (qsizetype at = body.indexOf("<NO>"); at >= 0; at = body.indexOf("<NO>", at + 4))
            out << QString::fromUtf8(body.mid(at + 4, body.indexOf("</NO>", at) - at - 4));
        return out;
    }
};

TEST_F(EdgeForms, FreeSmsSendsTheTypedTextToTheNumbersThatPass) {
    kc::FreeSmsForm f;
    f.show();
    // Building the form sets the message kind to "*"; no opener has to do it.
    EXPECT_EQ(ctx().mesajkim, "*");
    EXPECT_EQ(child<QLineEdit>(f, "aktifbaslik")->text(), "KURUM");
    // The button of the other gateway is not created at all, so a search by name gives null and
    // not a hidden widget.
    EXPECT_EQ(f.findChild<QPushButton*>("gonder_get"), nullptr);

    // No text: refused before anything is asked.
    click(f, "gonder");
    // The refusal arrives as another kind of dialog call than the confirmation, which is recorded
    // under "message"; the next line shows that no question was put.
    EXPECT_EQ(dialogs_.lastText(), "Mesaj metni girilmedi");
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());

    auto* message = child<QPlainTextEdit>(f, "mesaj");
    // Blanks around the text do not count: "Yarin okul tatil." is 17 characters without the two in
    // front and the one behind.
    QTest::keyClicks(message, "  Yarin okul tatil. ");
    EXPECT_EQ(child<QLineEdit>(f, "karakter")->text(), "17");
    auto* numbers = child<QPlainTextEdit>(f, "numaralar");
    numbers->setFocus();
    // Four lines, two of which pass. 0532 123 45 67 and (0505) 111-22-33 come down to ten digits
    // once the 0 and the signs are dropped; 905321234567 has twelve digits and 123456789 has nine,
    // and both are left out.
    QTest::keyClicks(numbers, "0532 123 45 67");
    QTest::keyClick(numbers, Qt::Key_Return);
    QTest::keyClicks(numbers, "905321234567");
    QTest::keyClick(numbers, Qt::Key_Return);
    QTest::keyClicks(numbers, "(0505) 111-22-33");
    QTest::keyClick(numbers, Qt::Key_Return);
    QTest::keyClicks(numbers, "123456789");  // the last line, no line end

    dialogs_.answers = {kp::Answer::Cancel};
    click(f, "gonder");
    EXPECT_TRUE(server_.requests().isEmpty());
    dialogs_.answers = {kp::Answer::Ok};
    server_.queue(ScriptedAnswer::text("OK 4411"));
    click(f, "gonder");
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(server_.requests()[0].path, "/e1/services/api.php");
    EXPECT_EQ(numbersIn(server_.requests()[0].body), (QStringList{"5321234567", "5051112233"}));
    ASSERT_EQ(historyRows(), 2);
    kp::Table& h = kp::ws()["mesaj34"];
    h.goTop();
    EXPECT_EQ(h.s("mesajtur"), "Serbest Mesaj");
    EXPECT_EQ(h.s("websonuc"), "OK 4411");
    // One entry with the two rows sent; the cancelled attempt opened no view.
    EXPECT_EQ(viewed_, QList<int>{2});
    picture(f, "tel1");
}

// A message longer than the queue's field keeps is refused before anything is asked or sent, not
// sent cut: 250 characters through the POST gateway, 254 (trimmed) through the GET gateway.
TEST_F(EdgeForms, FreeSmsRefusesAMessageLongerThanTheQueueKeeps) {
    for (const int provider : {1, 4}) {
        SCOPED_TRACE(provider);
        ctx().smspanel = provider;
        const int width = provider == 4 ? 254 : 250;
        kc::FreeSmsForm f;
        f.show();
        // hasFocus() is true just in an active window, so the form has to be active before the
        // focus check at the end of the round can mean anything.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        auto* message = child<QPlainTextEdit>(f, "mesaj");
        message->setFocus();
        // One character over the width, 251 or 255, is the shortest text that must be refused.
        QTest::keyClicks(message, QString(width + 1, u'a'));
        QTest::keyClicks(child<QPlainTextEdit>(f, "numaralar"), "5321234567");
        // The second round must not be judged by calls recorded in the first.
        dialogs_.calls.clear();
        // Ok stands ready, so a question asked here would lead to a send and show up in the
        // requests.
        dialogs_.answers = {kp::Answer::Ok};
        click(f, provider == 4 ? "gonder_get" : "gonder");
        EXPECT_TRUE(dialogs_.texts("message").isEmpty());  // not asked to confirm
        // The expected wording comes from the same function with the same text and width, so the
        // test holds the limit and not a copy of the sentence.
        EXPECT_EQ(dialogs_.lastText(), kp::textRefusal(QString(width + 1, u'a'), width));
        EXPECT_TRUE(server_.requests().isEmpty());
        // The text stays whole and keeps the focus, ready to be shortened by the user.
        EXPECT_EQ(message->toPlainText(), QString(width + 1, u'a'));
        EXPECT_TRUE(message->hasFocus());
        EXPECT_EQ(historyRows(), 0);
    }
}

TEST_F(EdgeForms, FreeSmsThroughTheGetGatewayWantsTwoCharacters) {
    ctx().smspanel = 4;
    kc::FreeSmsForm f;
    f.show();
    EXPECT_EQ(f.findChild<QPushButton*>("gonder"), nullptr);
    // One character is too few on this path, while the POST path sends it, as a later test shows.
    QTest::keyClicks(child<QPlainTextEdit>(f, "mesaj"), "A");
    QTest::keyClicks(child<QPlainTextEdit>(f, "numaralar"), "5321234567");
    click(f, "gonder_get");
    EXPECT_EQ(dialogs_.lastText(), "Mesaj girişi yapılmadı");
    EXPECT_TRUE(server_.requests().isEmpty());

    // The box now holds "AB ". Trimmed, that is exactly the two characters the path asks for.
    QTest::keyClicks(child<QPlainTextEdit>(f, "mesaj"), "B ");
    server_.queue(ScriptedAnswer::text("<html><body>00 1234</body></html>"));
    click(f, "gonder_get");
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_TRUE(server_.requests()[0].query.contains("AB")) << server_.requests()[0].query.toStdString();
    ASSERT_EQ(historyRows(), 1);
    kp::Table& h = kp::ws()["mesaj34"];
    h.goTop();
    // The GET path files its rows as "Özel Mesaj", the POST path as "Serbest Mesaj". Code that
    // picks history rows by kind has to know both.
    EXPECT_EQ(h.s("mesajtur"), "Özel Mesaj");
}

TEST_F(EdgeForms, FreeSmsThroughTheGetGatewayTellsAFailure) {
    ctx().smspanel = 4;
    kc::FreeSmsForm f;
    f.show();
    QTest::keyClicks(child<QPlainTextEdit>(f, "mesaj"), "Yarin ders yok");
    QTest::keyClicks(child<QPlainTextEdit>(f, "numaralar"), "5321234567");
    // The body is readable HTML, but the status decides: the reported reason is the HTTP code and
    // not the text of the page.
    server_.queue(ScriptedAnswer::text("<html><body>Internal Server Error</body></html>", 500));
    click(f, "gonder_get");
    ASSERT_EQ(server_.requests().size(), 1);
    // Here contains() is asked for a whole entry, so the complete sentence must match.
    EXPECT_TRUE(dialogs_.texts("wait").contains("SMS gönderilemedi: Sunucu hatası: HTTP 500"))
        << dialogs_.texts("wait").join("|").toStdString();
    kp::Table& h = kp::ws()["mesaj34"];
    h.goTop();
    // The history keeps the same reason as the dialog, with "HATA: " in front in place of an
    // answer.
    EXPECT_EQ(h.s("websonuc"), "HATA: Sunucu hatası: HTTP 500");
}

TEST_F(EdgeForms, FreeSmsPostSendsOneCharacterAndProvider5HasNoButton) {
    {
        kc::FreeSmsForm f;
        QTest::keyClicks(child<QPlainTextEdit>(f, "mesaj"), "A");
        QTest::keyClicks(child<QPlainTextEdit>(f, "numaralar"), "5321234567");
        dialogs_.answers = {kp::Answer::Ok};
        server_.queue(ScriptedAnswer::text("OK 1"));
        click(f, "gonder");
        EXPECT_EQ(server_.requests().size(), 1);
    }
    {
        // No number passes: the question is still asked, and nothing is sent.
        kc::FreeSmsForm f;
        QTest::keyClicks(child<QPlainTextEdit>(f, "mesaj"), "Merhaba");
        // Twelve digits, so the list of recipients ends up empty although the box is not.
        QTest::keyClicks(child<QPlainTextEdit>(f, "numaralar"), "905321234567");
        dialogs_.answers = {kp::Answer::Ok};
        click(f, "gonder");
        // Both counts run on from the block above, since nothing is cleared in between: two
        // questions, one per click, but still the one request of the first form.
        EXPECT_EQ(dialogs_.texts("message").size(), 2);
        EXPECT_EQ(server_.requests().size(), 1);
    }
    ctx().smspanel = 5;
    // For this provider the form is built without buttons; the composer creates its send button
    // and hides it.
    kc::FreeSmsForm f;
    EXPECT_TRUE(f.findChildren<QPushButton*>().isEmpty());
}

// Four birthdays around 28 February 2015: Veli Can and Nur Su on the day, Ali Can on 29 February
// and Ayşe Can on 5 March. That makes three rows for today and four in the full list.
class BirthdayScreen : public EdgeForms {
protected:
    void SetUp() override {
        EdgeForms::SetUp();
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        kp::Table& o = kp::ws()["ogrenci"];
        ASSERT_TRUE(o.append({{"adisoyadi", "Ali Can"}, {"sinif", "12-A"}, {"no", "101"},
                              {"dogtar", QDate(2000, 2, 29)}, {"ogrtel2", "5321234567"},
                              {"anneadi", "Ayşe Can"}, {"annedt", QDate(1975, 3, 5)}, {"annetel2", "5051112233"},
                              {"babaadi", "Veli Can"}, {"babadt", QDate(1970, 2, 28)}, {"babatel2", "5331112233"}}));
        // Eda has no birth date and gets no row of her own. Her mother has a birthday but an empty
        // number, which makes the row that is listed and counted but cannot be sent.
        ASSERT_TRUE(o.append({{"adisoyadi", "Eda Su"}, {"sinif", "11-B"}, {"no", "7"},
                              {"anneadi", "Nur Su"}, {"annedt", QDate(1980, 2, 28)}, {"annetel2", ""}}));
        // The day is fixed before a form is built, because the form lists today's birthdays as it
        // opens.
        setNow(QDate(2015, 2, 28));  // a common year
        // The position decides the group: pupil, mother, father, teacher. Index 0 below is
        // therefore the pupils' greeting.
        ASSERT_TRUE(kc::saveGreetings({"Öğrenci kutlaması", "Anne kutlaması", "Baba kutlaması", "Öğretmen"}));
    }
};

TEST_F(BirthdayScreen, TodayIncludesThe29FebruaryChildInACommonYearAndEveryRowShowsTheAnswer) {
    kc::BirthdayForm f;
    f.show();
    // The month name from aylar() is trimmed before it goes into the heading, so padding in it
    // would not show between the words.
    EXPECT_EQ(child<QLabel>(f, "baslik")->text(), "28 " + kp::trim(ctx().aylar(2)) + " Doğum Günü SMS işlemleri");
    auto* grid = child<QTableView>(f, "liste");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell(grid, 0, 1), "Veli Can");
    EXPECT_EQ(cell(grid, 1, 1), "Nur Su");
    EXPECT_EQ(cell(grid, 2, 1), "Ali Can");
    // The row keeps the true date of birth, 29 February, although it is listed on the 28th.
    EXPECT_EQ(cell(grid, 2, 0), kp::dmy(QDate(2000, 2, 29)));
    EXPECT_EQ(grid->model()->headerData(7, Qt::Horizontal).toString(), "SMS Sonuç");
    EXPECT_EQ(child<QLineEdit>(f, "sayi_ogrenci")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(f, "sayi_anne")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(f, "sayi_baba")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(f, "sayi_ogretmen")->text(), "0");
    // The greeting is locked until duzenle opens it for editing.
    EXPECT_TRUE(child<QPlainTextEdit>(f, "mesaj_ogrenci")->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(f, "iptal")->isVisible());
    picture(f, "sms_ozel");

    dialogs_.answers = {kp::Answer::Ok};
    server_.queue(ScriptedAnswer::text("OK 5151"));
    click(f, "smsgonder");
    ASSERT_EQ(server_.requests().size(), 1);
    const QByteArray body = server_.requests()[0].body;
    // The father comes before the pupil, in the order of the rows.
    EXPECT_EQ(numbersIn(body), (QStringList{"5331112233", "5321234567"}));  // Nur Su has no phone
    // Each recipient gets the greeting of the own group, with Turkish letters folded as in the
    // composer.
    EXPECT_TRUE(body.contains("<MESAJ>Baba kutlamasi</MESAJ>")) << body.toStdString();
    // Column 7 takes the gateway's answer. Both numbers went out in one request, so both rows
    // carry the same text, and the row without a phone stays empty.
    EXPECT_EQ(cell(grid, 0, 7), "OK 5151");
    EXPECT_EQ(cell(grid, 1, 7), "");
    EXPECT_EQ(cell(grid, 2, 7), "OK 5151");
}

TEST_F(BirthdayScreen, AFailedResendReplacesTheEarlierAnswer) {
    kc::BirthdayForm f;
    f.show();
    auto* grid = child<QTableView>(f, "liste");
    // One Ok for each of the two clicks; each send asks its own question.
    dialogs_.answers = {kp::Answer::Ok, kp::Answer::Ok};
    server_.queue(ScriptedAnswer::text("OK 5151"));
    click(f, "smsgonder");
    // An assert, because the rest proves a replacement and needs an earlier answer in the cell.
    ASSERT_EQ(cell(grid, 0, 7), "OK 5151");
    server_.queue(ScriptedAnswer::text("Hata", 500));
    click(f, "smsgonder");
    ASSERT_EQ(server_.requests().size(), 2);
    EXPECT_TRUE(dialogs_.texts("wait").contains("SMS gönderilemedi: Sunucu hatası: HTTP 500"));
    EXPECT_EQ(cell(grid, 0, 7), "HATA: Sunucu hatası: HTTP 500");
    EXPECT_EQ(cell(grid, 1, 7), "");  // not sent (no phone): nothing to say
    EXPECT_EQ(cell(grid, 2, 7), "HATA: Sunucu hatası: HTTP 500");
}

TEST_F(BirthdayScreen, AllRowsClearedGroupAndSavedGreetings) {
    kc::BirthdayForm f;
    f.show();
    auto* grid = child<QTableView>(f, "liste");
    // Switches the list from today's birthdays to all of them, which adds Ayşe Can.
    QTest::mouseClick(child<QRadioButton>(f, "tumliste"), Qt::LeftButton);
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(cell(grid, 3, 1), "Ayşe Can");  // 5 March last
    EXPECT_EQ(child<QLineEdit>(f, "sayi_anne")->text(), "1");  // the counters stay today's

    // Editing: the button turns into "Kaydet", "İptal" brings back the stored text.
    auto* box = child<QPlainTextEdit>(f, "mesaj_ogrenci");
    // One button does both jobs: the first click unlocks the box, the next one, while it reads
    // "Kaydet", stores the text and locks it again.
    click(f, "duzenle");
    EXPECT_EQ(child<QPushButton>(f, "duzenle")->text(), "Kaydet");
    EXPECT_TRUE(child<QPushButton>(f, "iptal")->isVisible());
    box->setFocus();
    QTest::keyClicks(box, " YENI");
    click(f, "iptal");
    EXPECT_EQ(box->toPlainText(), "Öğrenci kutlaması");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(child<QPushButton>(f, "duzenle")->text(), "SMS metnini düzenle");
    click(f, "duzenle");
    // The cursor goes to the end first, otherwise " 2015" would land wherever it stands after the
    // text was restored.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, " 2015");
    click(f, "duzenle");
    // Checks what was stored and not the box, which would show the typed text without a save as
    // well.
    EXPECT_EQ((*kc::storedGreetings())[0], "Öğrenci kutlaması 2015");
    EXPECT_TRUE(box->isReadOnly());
    // The greetings as another program reads the table.
    const QStringList stored = kt::runPython(
        "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)\n"
        "for r in t: print(r.dogkim.strip() + '|' + r.dogmesaj.strip())",
        {kp::ws()["dogumgunu"].path()});
    EXPECT_EQ(stored, (QStringList{"ÖĞRENCİ|Öğrenci kutlaması 2015", "ANNE|Anne kutlaması", "BABA|Baba kutlaması",
                                   "ÖĞRETMEN|Öğretmen"}));

    // Mothers cleared: their box and counter hide and no mother is sent to.
    auto* mothers = child<QCheckBox>(f, "anne");
    // The click goes near the left edge at half height, where the tick box sits; the middle of a
    // wide check box may miss it.
    QTest::mouseClick(mothers, Qt::LeftButton, {}, QPoint(8, mothers->height() / 2));
    EXPECT_FALSE(child<QPlainTextEdit>(f, "mesaj_anne")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(f, "sayi_anne")->isVisible());
    dialogs_.answers = {kp::Answer::Ok};
    server_.queue(ScriptedAnswer::text("OK 9"));
    click(f, "smsgonder");
    ASSERT_EQ(server_.requests().size(), 1);
    // Ayşe Can has a number and is in the full list, so her absence here comes from the cleared
    // tick. Nur Su would be missing anyway, for want of a phone.
    EXPECT_EQ(numbersIn(server_.requests()[0].body), (QStringList{"5331112233", "5321234567"}));
    EXPECT_TRUE(server_.requests()[0].body.contains("<MESAJ>Ogrenci kutlamasi 2015</MESAJ>"));
    EXPECT_EQ(cell(grid, 3, 7), "");  // the mother's row was not sent
    picture(f, "sms_ozel_tum");
}

TEST_F(EdgeForms, HistoryOfTenThousandRowsListsAndFiltersByKind) {
    {
        // Built before mesaj34 is opened by the test: the form must come up with an empty list and
        // not depend on earlier sends.
        kc::SmsHistoryForm empty;  // a new year: no SMS sent yet
        EXPECT_EQ(child<QTableView>(empty, "liste")->model()->rowCount(), 0);
    }
    ASSERT_TRUE(kc::dosyaac("mesaj34", kc::YearFolder));
    kp::Table& h = kp::ws()["mesaj34"];
    // Every fourth row is a free message, 2500 of 10000. The dates repeat every 200 rows, so rows
    // 0 and 200 share 1 September. The number is built in 64 bits because 5320000000 does not fit
    // into 32.
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(h.append({{"m_tarih", QDate(2014, 9, 1).addDays(i % 200)},
                              {"m_saat", "10:15"},
                              {"m_telefon", QString::number(5320000000LL + i)},
                              {"gonderilen", QStringLiteral("Öğrenci %1").arg(i)},
                              {"mesajtur", i % 4 == 0 ? "Serbest Mesaj" : "DEVAMSIZLIK"},
                              {"websonuc", "OK"}}));
    kc::SmsHistoryForm f;
    f.show();
    auto* grid = child<QTableView>(f, "liste");
    ASSERT_EQ(grid->model()->rowCount(), 10000);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "M_tarih");
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "Gonderilen");
    EXPECT_EQ(cell(grid, 0, 3), "Öğrenci 0");  // oldest first
    EXPECT_EQ(cell(grid, 9999, 3), "Öğrenci 9999");
    // An offscreen window may not be the active one, and hasFocus() is then false; focusWidget()
    // still names the widget that would take the keys.
    EXPECT_TRUE(grid->hasFocus() || f.focusWidget() == grid);
    auto* kind = child<QComboBox>(f, "raportur");
    kind->setFocus();
    // The arrow is pressed as often as the entry's index, which reaches it as long as the box
    // starts on its first entry.
    for (int i = 0; i < kind->findText("Serbest Mesajlar"); ++i) QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(kind->currentText(), "Serbest Mesajlar");
    EXPECT_EQ(grid->model()->rowCount(), 2500);
    EXPECT_EQ(child<QLineEdit>(f, "kayitsayisi")->text(), "2500");
    // Rows 0 and 4 follow each other after filtering, although row 200 has an earlier date than
    // row 4. The list therefore keeps the order of the records and does not sort by date.
    EXPECT_EQ(cell(grid, 1, 3), "Öğrenci 4");
    // The senders' table is not filtered by the list.
    EXPECT_EQ(h.count(), 10000);
    picture(f, "sms_rapor");
    // Home goes to the first kind, which lifts the filter and brings back all rows.
    QTest::keyClick(kind, Qt::Key_Home);
    EXPECT_EQ(grid->model()->rowCount(), 10000);
}

TEST_F(EdgeForms, StudentRecordsHistoryIsTheSameFormInAWindowOfItsOwn) {
    ASSERT_TRUE(kc::formReady("sil"));
    ASSERT_TRUE(kc::formReady("sms_rapor"));
    ASSERT_TRUE(kc::openForm("sil", nullptr));  // modeless: returns at once
    // openForm() tells just whether it worked, so the window is looked up among the top-level
    // widgets. Hidden ones are passed over, as a form that was closed may still exist.
    QList<kc::SmsHistoryForm*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<kc::SmsHistoryForm*>(w); h && h->isVisible()) open << h;
    ASSERT_EQ(open.size(), 1);
    EXPECT_FALSE(open[0]->isModal());
    EXPECT_FALSE(open[0]->windowFlags() & Qt::FramelessWindowHint);  // a window with its title bar
    EXPECT_EQ(open[0]->windowTitle(), "SMS RAPORLARI");
    // The guarded pointer is taken before the close, as it turns null by itself when the form is
    // destroyed.
    QPointer<kc::SmsHistoryForm> gone = open[0];
    open[0]->close();
    // The form deletes itself through a deferred delete, which waits for an event loop that the
    // test does not run. Sending those events by hand makes the deletion happen here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// Four absentees, all ticked, in a sill list that carries its own secim column. The form and the
// composer share that table: ticks set in one are what the other sends.
class AbsenteeScreen : public EdgeForms {
protected:
    void SetUp() override {
        EdgeForms::SetUp();
        // The print in the first test needs the "girmeyen" layout, so the layouts are installed
        // before a form is opened.
        ASSERT_TRUE(kc::installLayouts().ok());
        ctx().ak_kurum = kp::padRight(QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU"), 60);
        sill_ = kp::ws().put("sill", kp::Table::cursor(kc::catalogue::parseFields(
                                         "secim N1; adisoyadi C25; no C10; sinif C12; okul C3")));
        // The classes are chosen for the comparison: "9-A" with trailing blanks must count as 9-A,
        // while "9-AB" starts the same and must not.
        const char* rows[][3] = {{"Ali Can", "101", "9-A   "}, {"Can Er", "103", "9-A"}, {"Eda Su", "102", "10-B"},
                                 {"Nur Ak", "104", "9-AB"}};
        for (auto& r : rows)
            ASSERT_TRUE(sill_->append({{"secim", 1}, {"adisoyadi", r[0]}, {"no", r[1]}, {"sinif", r[2]}, {"okul", "001"}}));
        ctx().mesajkim = "girmedi";
        ctx().aktifsinav = "1. DENEME SINAVI";
        ctx().aktiftar = QDate(2014, 11, 15);
    }
    // Walks the whole table and leaves it at its end, so a caller that needs a current record has
    // to position it again. The names come in table order.
    QStringList ticked() {
        QStringList out;
        for (sill_->goTop(); !sill_->eof(); sill_->skip())
            if (sill_->n("secim") == 1) out << sill_->s("adisoyadi");
        return out;
    }
    // Borrowed from the workspace, which keeps the table; putting another table under "sill" would
    // leave this pointer behind.
    kp::Table* sill_ = nullptr;
};

TEST_F(AbsenteeScreen, ClassChoiceTicksThatClassPrintsAndHandsTheKindOn) {
    kc::AbsenteeForm f;
    f.show();
    auto* grid = child<QTableWidget>(f, "liste");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(0, 3)->text(), "9-A");
    auto* classes = child<QComboBox>(f, "sinif");
    // No class is chosen at first, so the first Down reaches index 0. The classes are sorted as
    // text, which puts 10-B before 9-A.
    EXPECT_EQ(classes->currentIndex(), -1);
    classes->setFocus();
    QTest::keyClick(classes, Qt::Key_Down);  // 10-B
    QTest::keyClick(classes, Qt::Key_Down);  // 9-A
    EXPECT_EQ(classes->currentText(), "9-A");
    // All four were ticked before, so choosing a class also clears the others and does not merely
    // add to the ticks.
    EXPECT_EQ(ticked(), (QStringList{"Ali Can", "Can Er"}));
    EXPECT_EQ(grid->item(2, 0)->checkState(), Qt::Unchecked);
    // Rows that will not be sent are greyed; the colour has to follow the tick in both directions,
    // as the click below shows.
    EXPECT_EQ(grid->item(2, 1)->foreground().color(), QColor(170, 170, 170));
    EXPECT_EQ(grid->item(0, 1)->foreground().color(), QColor(Qt::black));

    // A click on a row's tick box.
    const QRect r = grid->visualItemRect(grid->item(3, 0));
    // Ten pixels in from the left of the cell is the tick box; a click in the middle of the cell
    // would select the row without changing the tick.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    // A single tick comes on top of the class choice and does not reset it.
    EXPECT_EQ(ticked(), (QStringList{"Ali Can", "Can Er", "Nur Ak"}));
    EXPECT_EQ(grid->item(3, 1)->foreground().color(), QColor(Qt::black));
    picture(f, "sms_girmedi");

    click(f, "yazdir");
    // back() on an empty list is undefined, so the test must stop here if nothing was printed.
    ASSERT_FALSE(kp::report::testOutputs().empty());
    const kp::report::Output& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout.toLower(), "girmeyen");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    QStringList printed;
    for (const auto& t : out.texts) printed << t.text;
    EXPECT_TRUE(printed.contains("Ali Can"));
    EXPECT_TRUE(printed.contains("Nur Ak"));
    EXPECT_FALSE(printed.contains("Eda Su"));
    // The subtitle joins the exam name and its date, both taken from ctx().
    EXPECT_TRUE(printed.contains("1. DENEME SINAVI - " + kp::dmy(QDate(2014, 11, 15)))) << printed.join("|").toStdString();
    const QString shots = qEnvironmentVariable("KURUM_SCREENSHOTS");
    // The page image is made just when the variable names a folder. Its outcome is not checked, so
    // a machine without pdftoppm still passes.
    if (!shots.isEmpty())
        QProcess::execute("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", out.pdfPath, shots + "/girmeyen"});

    // "SMS gönder": the composer gets the ticked list with the opener's kind.
    QString kindSeen, headingSeen;
    QStringList namesSeen;
    // Takes the place of the composer under its name. The values are noted at the moment it opens,
    // since ctx() and the ticks can change once the click has returned.
    kc::registerForm("sms4", [&](QWidget*) {
        kindSeen = ctx().mesajkim;
        headingSeen = ctx().baslik;
        namesSeen = ticked();
    });
    click(f, "smsgonder");
    EXPECT_EQ(kindSeen, "girmedi");
    EXPECT_EQ(headingSeen, "Gelmeyen Öğrenciler");
    EXPECT_EQ(namesSeen, (QStringList{"Ali Can", "Can Er", "Nur Ak"}));
    EXPECT_EQ(grid->rowCount(), 4);

    click(f, "tumu");
    EXPECT_EQ(ticked().size(), 4);
    click(f, "hicbiri");
    EXPECT_TRUE(ticked().isEmpty());
    // Giving up the class choice ticks everyone again, even after hicbiri had cleared the list,
    // and leaves the class box empty.
    click(f, "sinifyok");
    EXPECT_EQ(ticked().size(), 4);
    EXPECT_EQ(classes->currentIndex(), -1);
}

TEST_F(AbsenteeScreen, TheComposerSendsOnlyTheTickedAbsentees) {
    ctx().mesajkim = "PARMAK";
    kc::AbsenteeForm f;
    f.show();
    click(f, "hicbiri");
    // The tick is set straight in the table, past the grid, so the send has to go by the table.
    // Just Eda Su is in 10-B.
    ASSERT_TRUE(kc::tickClass(*sill_, "10-B"));
    // The checks inside the lambda run only if the button opens the form; this flag makes the test
    // fail when it does not.
    bool composed = false;
    kc::registerForm("sms4", [&](QWidget* parent) {
        // A real composer this time, built on the list as the absentee form hands it over: one
        // ticked row out of four gives one message.
        kc::SmsComposerForm c(parent);
        composed = true;
        EXPECT_EQ(child<QTableWidget>(c, "mesajlar")->rowCount(), 1);
        EXPECT_EQ(child<QLineEdit>(c, "baslik")->text(), "Gelmeyen Öğrenciler");
    });
    click(f, "smsgonder");
    EXPECT_TRUE(composed);
    // The kind set by the opener survives the whole way, so PARMAK is not turned into "girmedi".
    EXPECT_EQ(ctx().mesajkim, "PARMAK");
}

}  // namespace
