// The entry/exit panel on screen: imports at second 30, sends at second 0, rolls over at midnight,
// reads cards, and lets the operator change a row.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "core/rights.h"
#include "core/menuforms.h"
#include "entry/entry_fixture.h"
#include "entry/panelform.h"
#include "sms/composerform.h"
#include "platform/net/localserver.h"
#include "platform/timer.h"

using namespace kc::entry;
using kp::net::ScriptedAnswer;

namespace kt {
namespace {

class PanelFormTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        kc::ctx().hyetki[0] = 2;
    }
    void at(const QDate& d, const QTime& t, PanelForm& f) {
        setNow(d, t);
        f.timer()->fire();
    }
    void show(PanelForm& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Clicks row `row` of the day list.
    void clickRow(PanelForm& f, int row) {
        QTableView* v = f.list();
        const QRect r = v->visualRect(v->model()->index(row, 2));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(PanelFormTest, ImportsAtSecondThirtyAndSendsAtSecondZero) {
    const QDate day(2026, 12, 29);
    writeTerminal(day, line(1, "000123", "2026-12-29", "08:15:02") + "\r\n" + "0000010001242026-12-28 08:16:00\r\n" +
                           line(2, "000124", "2026-12-29", "08:16:30") + "\r\n" + line(1, "000999", "2026-12-29", "08:17:00") + "\r\n");
    kc::ctx().kartparmak = QStringLiteral("PARMAK");
    PanelForm f;
    show(f);
    EXPECT_EQ(kc::ctx().pdosyas, "p29122026");
    EXPECT_FALSE(child<QFrame>(f, "okuyucu")->isVisible());
    child<QComboBox>(f, "durum")->setCurrentIndex(2);  // "CİHAZ"
    at(day, QTime(8, 20, 29), f);
    EXPECT_EQ(f.dayTable()->reccount(), 0);
    at(day, QTime(8, 20, 30), f);
    ASSERT_EQ(f.dayTable()->reccount(), 3);
    EXPECT_EQ(column(*f.dayTable(), "sirano"), QStringList({"1", "3", "4"}));
    EXPECT_EQ(column(*f.dayTable(), "eylem"), QStringList({"GIRIS", "CIKIS", "GIRIS"}));
    EXPECT_EQ(column(*f.dayTable(), "adisoyadi"), QStringList({"Ali Can", "Berk Er", ""}));
    EXPECT_TRUE(f.notes().contains("Satır 2 alınmadı: başka günün kaydı (2026-12-28)"));
    EXPECT_EQ(child<QLineEdit>(f, "adisoyadi")->text(), "");  // the last row is current
    EXPECT_EQ(child<QLineEdit>(f, "no")->text(), "000999");
    picture(f, "parmakizi");

    // Sending: ticked with a real click, the seconds left shown, one POST at second 0.
    QCheckBox* sending = child<QCheckBox>(f, "smsacik");
    QTest::mouseClick(sending, Qt::LeftButton, {}, QPoint(8, sending->height() / 2));
    ASSERT_TRUE(sending->isChecked());
    at(day, QTime(8, 20, 45), f);
    EXPECT_EQ(child<QLineEdit>(f, "kalan")->text(), "15");
    server_.queue(ScriptedAnswer::text("OK 501"));
    // While the request is under way the panel is disabled and does not close.
    bool duringSend = false;
    server_.onRequest([&](const kp::net::ServedRequest&) {
        duringSend = !f.isEnabled();
        f.accept();
        f.reject();
        duringSend = duringSend && f.isVisible();
    });
    at(day, QTime(8, 21, 0), f);
    server_.onRequest({});
    EXPECT_TRUE(duringSend);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(QString::fromUtf8(server_.requests()[0].body).count("<YOLLA>"), 2);
    EXPECT_EQ(column(*f.dayTable(), "mesajbilgi"), QStringList({kSent, kSent, kBadPhone}));
    EXPECT_EQ(column(*f.dayTable(), "mesajid"), QStringList({"OK 501", "OK 501", ""}));
    EXPECT_TRUE(f.isEnabled());
    // The same minute again imports nothing new; a later second 30 retries nothing twice.
    at(day, QTime(8, 21, 30), f);
    EXPECT_EQ(f.dayTable()->reccount(), 3);
}

TEST_F(PanelFormTest, MidnightSwitchesFileAndTable) {
    const QDate d28(2026, 12, 28), d29(2026, 12, 29);
    setNow(d28, QTime(23, 59, 59));
    writeTerminal(d28, line(1, "000123", "2026-12-28", "23:50:00") + "\n");
    kc::ctx().kartparmak = QStringLiteral("PARMAK");
    PanelForm f;
    EXPECT_EQ(f.day().alias, "p28122026");
    child<QCheckBox>(f, "smsacik")->setChecked(true);
    at(d29, QTime(0, 0, 1), f);
    EXPECT_EQ(f.day().alias, "p29122026");
    EXPECT_EQ(f.day().filePath, "pi/prog/transfer/29122026.txt");
    EXPECT_EQ(kc::ctx().pdosyas, "p29122026");
    EXPECT_TRUE(QFile::exists(path("pi/p29122026.dbf")));
    EXPECT_FALSE(kp::ws().isOpen("p28122026"));
    // Yesterday's file is not read into today's table, nor are yesterday's readings sent.
    at(d29, QTime(0, 0, 30), f);
    EXPECT_EQ(f.dayTable()->reccount(), 0);
    writeTerminal(d29, line(1, "000124", "2026-12-29", "00:00:40") + "\n");
    at(d29, QTime(0, 1, 0), f);
    EXPECT_TRUE(server_.requests().isEmpty());
    at(d29, QTime(0, 1, 30), f);
    ASSERT_EQ(f.dayTable()->reccount(), 1);
    EXPECT_EQ(column(*f.dayTable(), "adisoyadi"), QStringList({"Berk Er"}));
    auto yesterday = kp::Table::open(path("pi/p28122026.dbf"));
    ASSERT_TRUE(yesterday);
    EXPECT_EQ(yesterday.value()->reccount(), 0);
}

TEST_F(PanelFormTest, CardReaderAndOperatorControls) {
    kc::ctx().kartparmak = QStringLiteral("KART");
    PanelForm f;
    show(f);
    QLineEdit* box = child<QLineEdit>(f, "kartgiris");
    EXPECT_TRUE(child<QFrame>(f, "okuyucu")->isVisible());
    EXPECT_TRUE(f.readerReady());
    QTest::keyClicks(box, "0004455");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(f.dayTable()->reccount(), 1);
    EXPECT_EQ(child<QLineEdit>(f, "adisoyadi")->text(), "Ali Can");
    EXPECT_EQ(child<QLabel>(f, "sonkart")->text(), "0004455");
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(f.readerReady());
    QTest::keyClicks(box, "abc");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(f.dayTable()->reccount(), 1);
    QTest::keyClicks(box, "4456");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(f.dayTable()->reccount(), 2);
    picture(f, "parmakizi_kart");

    // Clicking the list takes the reader's keystrokes away: red until the frame is clicked.
    clickRow(f, 0);
    EXPECT_FALSE(f.readerReady());
    EXPECT_EQ(child<QLineEdit>(f, "adisoyadi")->text(), "Ali Can");
    picture(f, "parmakizi_kart_devredisi");
    QTest::mouseClick(child<QFrame>(f, "okuyucu"), Qt::LeftButton, {}, QPoint(300, 70));
    EXPECT_TRUE(f.readerReady());

    // The operator's controls on row 1.
    clickRow(f, 0);
    QLineEdit* saat = child<QLineEdit>(f, "saat");
    saat->selectAll();
    QTest::keyClicks(saat, "08:15:02");
    EXPECT_FALSE(saat->styleSheet().isEmpty());
    click(f, "k");
    kp::Table* t = f.dayTable();
    t->go(1);
    EXPECT_EQ(kp::trim(t->c("saat")), "08:15:02");
    EXPECT_TRUE(saat->styleSheet().isEmpty());
    clickRow(f, 0);
    QComboBox* eylem = child<QComboBox>(f, "eylem");
    eylem->setFocus();
    QTest::keyClick(eylem, Qt::Key_Down);  // GIRIS -> CIKIS, as the user picks it
    t->go(1);
    EXPECT_EQ(kp::trim(t->c("eylem")), "CIKIS");
    EXPECT_EQ(kp::trim(t->c("mesaj")),
              "SAYIN VELIMIZ, OGRENCIMIZ Ali Can OKULUMUZDAN SAAT 08:15:02 ITIBARI ILE CIKIS YAPMISTIR. BILGILERINIZE.");
    EXPECT_TRUE(f.readerReady());
    clickRow(f, 0);
    QCheckBox* withhold = child<QCheckBox>(f, "gonderilmesin");
    ASSERT_TRUE(withhold->isVisible());
    QTest::mouseClick(withhold, Qt::LeftButton, {}, QPoint(8, withhold->height() / 2));
    t->go(1);
    EXPECT_EQ(kp::trim(t->c("mesajbilgi")), kWithheld);
    clickRow(f, 0);
    click(f, "tekrar");
    t->go(1);
    EXPECT_EQ(kp::trim(t->c("mesajbilgi")), "");
    // A look-only user changes nothing.
    kc::ctx().hyetki[0] = 1;
    clickRow(f, 0);
    QTest::mouseClick(withhold, Qt::LeftButton, {}, QPoint(8, withhold->height() / 2));
    t->go(1);
    EXPECT_EQ(kp::trim(t->c("mesajbilgi")), "");
}

// No row yet: the operator's buttons of a look-only user still say why nothing happens.
TEST_F(PanelFormTest, AnEmptyDayStillGivesTheRightsMessage) {
    PanelForm f;
    show(f);
    kc::ctx().hyetki[0] = 1;
    for (const char* button : {"k", "tekrar"}) {
        dialogs_.calls.clear();
        click(f, button);
        EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji()) << button;
    }
}

TEST_F(PanelFormTest, AbsenteeListAndTemplateEditorOpenFromThePanel) {
    kc::ctx().kartparmak = QStringLiteral("PARMAK");
    QStringList seen;
    kc::registerForm("sms_girmedi", [&](QWidget*) {
        seen << kc::ctx().mesajkim << column(kp::ws()["sill"], "adisoyadi").join(u',');
    });
    kc::registerForm("pi_mesaj", [&](QWidget*) {
        seen << kc::ctx().islem;
        ASSERT_TRUE(saveTemplate(kc::ctx().islem.toInt(), "yeni metin", true));
    });
    PanelForm f;
    ASSERT_TRUE(f.dayTable()->append({{"tarih", "2026-12-29"}, {"adisoyadi", "Cem Ak"}}));
    click(f, "gelmeyen");
    EXPECT_EQ(kc::ctx().mesajkim, "PARMAK");
    EXPECT_EQ(kc::ctx().aktiftar, QDate(2026, 12, 29));
    click(f, "cikissms");
    EXPECT_EQ(seen, QStringList({"parmak", "Ali Can,Berk Er,Zeki Su", "2"}));
    EXPECT_EQ(child<QPlainTextEdit>(f, "cikismetin")->toPlainText(), "yeni metin");
    kc::unregisterForm("sms_girmedi");
    kc::unregisterForm("pi_mesaj");
}

// A day file of 120,000 lines (the terminal's software gone wrong): the day table takes the
// 9,999 it can number, the rest is told in one note, the ticks go on (the minute's send at second
// 0), and neither a later import nor a panel opened again looks at those lines again.
TEST_F(PanelFormTest, AHugeDayFileIsToldOnceAndTheTicksGoOn) {
    const QDate day(2026, 12, 29);
    QByteArray text;
    text.reserve(120000 * 33);
    for (int i = 0; i < 120000; ++i)
        text += line(1, i % 2 ? "000123" : "000124", "2026-12-29", QTime(8, 0).addSecs(i % 1200).toString("HH:mm:ss")) + "\r\n";
    writeTerminal(day, text);
    kc::ctx().kartparmak = QStringLiteral("PARMAK");
    const QString told = QStringLiteral("Satır 10000-120000 alınmadı (110001 satır): günlük tablo en çok 9999 okuma alır");
    {
        PanelForm f;
        child<QCheckBox>(f, "smsacik")->setChecked(true);
        at(day, QTime(8, 20, 30), f);
        EXPECT_EQ(f.dayTable()->reccount(), 9999);
        EXPECT_EQ(f.notes(), QStringList{told});
        at(day, QTime(8, 20, 31), f);
        EXPECT_EQ(child<QLineEdit>(f, "saat_kutu")->text(), "08:20:31");
        server_.queue(ScriptedAnswer::text("OK 1"));
        at(day, QTime(8, 21, 0), f);
        EXPECT_EQ(server_.requests().size(), 1);
        at(day, QTime(8, 21, 30), f);
        EXPECT_EQ(f.notes(), QStringList{told});
    }
    PanelForm again;
    at(day, QTime(8, 22, 30), again);
    EXPECT_EQ(again.dayTable()->reccount(), 9999);
    EXPECT_TRUE(again.notes().isEmpty()) << again.notes().join("|").toStdString();
}

// The absentee SMS composed from the panel while the panel's second-0 send goes out meanwhile:
// the composer's batch keeps its own kind (its result window, no answer in the day table) and
// the panel's send keeps to its own queue.
TEST_F(PanelFormTest, TheComposersBatchKeepsItsKindWhileThePanelSends) {
    kc::ctx().kartparmak = QStringLiteral("PARMAK");
    const QDate day(2026, 12, 29);
    PanelForm f;
    ASSERT_TRUE(f.dayTable()->append({{"tarih", "2026-12-29"}, {"adisoyadi", "Cem Ak"}, {"telno", "5331112233"},
                                       {"eylem", "GIRIS"}, {"MESAJ", "geldi"}}));
    child<QCheckBox>(f, "smsacik")->setChecked(true);
    int composerBatches = 0;
    kc::registerForm("sms_girmedi", [&](QWidget* parent) {
        kc::SmsComposerForm composer(parent);
        composer.show();
        // The panel's minute comes while the composer is open ...
        server_.queue(ScriptedAnswer::text("OK 901"));
        at(day, QTime(8, 21, 0), f);
        ASSERT_EQ(server_.requests().size(), 1);
        // ... and while its own request is under way.
        server_.queue(ScriptedAnswer::text("Hata", 500));
        bool once = false;
        server_.onRequest([&](const kp::net::ServedRequest&) {
            if (once) return;
            once = true;
            setNow(day, QTime(8, 22, 0));
            f.timer()->fire();
        });
        const int shown = viewed_.size();
        dialogs_.answers = {kp::Answer::Ok};
        dialogs_.calls.clear();
        click(composer, "smsgonder");
        composerBatches = int(viewed_.size()) - shown;
        server_.onRequest({});
    });
    click(f, "gelmeyen");
    kc::unregisterForm("sms_girmedi");
    EXPECT_EQ(composerBatches, 1);  // the composer's result window
    EXPECT_TRUE(dialogs_.texts("wait").join("|").contains("SMS gönderilemedi")) << dialogs_.texts("wait").join("|").toStdString();
    EXPECT_EQ(column(*f.dayTable(), "mesajid"), QStringList({"OK 901"}));
    EXPECT_EQ(column(*f.dayTable(), "mesajbilgi"), QStringList({kSent}));
    EXPECT_EQ(kc::ctx().mesajkim, "PARMAK");
}

}  // namespace
}  // namespace kt
