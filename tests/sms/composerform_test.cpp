// The composer offscreen: sends through the stand-in, the Excel queue file, the GET path, a send
// that is cancelled while the form stays usable, a picture.
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/menuforms.h"
#include <QRegularExpression>
#include "sms/composer.h"
#include "sms/composerform.h"
#include "sms/plugin.h"
#include "sms_fixture.h"

namespace {

using kc::ctx;
using kp::net::ScriptedAnswer;

// Every test here starts from two pupils in ogrenci and two messages in sill, joined by adisoyadi.
// The tests script dialogs_ and server_ first, click smsgonder, and then read the requests, the
// dialog texts and the mesaj34 history the send left behind.
class ComposerFormTest : public kt::SmsGatewayTest {
protected:
    void SetUp() override {
        SmsGatewayTest::SetUp();
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        kp::Table& o = kp::ws()["ogrenci"];
        // Two different numbers make Ali two recipients. They are typed with a leading 0 and
        // blanks, while the tests expect ten digits: "0532 123 45 67" becomes 5321234567.
        ASSERT_TRUE(o.append({{"adisoyadi", "Ali Can"}, {"ogrtel2", "0532 123 45 67"}, {"velitel2", "0533 765 43 21"},
                              {"sinif", "12-A"}, {"no", "101"}}));
        // Pupil and parent share one number, which must count once. With Ali's two this gives the
        // three recipients that the tests below expect in requests, history and queue file.
        ASSERT_TRUE(o.append({{"adisoyadi", "Şule Öztürk"}, {"ogrtel2", "0505 111 22 33"}, {"velitel2", "0505 111 22 33"},
                              {"sinif", "11-B"}, {"no", "102"}}));
        kp::Table* s = kp::ws().put("sill", kp::Table::cursor(kc::catalogue::parseFields("adisoyadi C25; sms C250")));
        ASSERT_TRUE(s->append({{"adisoyadi", "Ali Can"}, {"sms", "Sayın Ali Can, yarın deneme sınavı var."}}));
        ASSERT_TRUE(s->append({{"adisoyadi", "Şule Öztürk"}, {"sms", "Sayın Şule Öztürk, yarın deneme sınavı var."}}));
        ctx().mesajkim = QStringLiteral("genel");
        ctx().baslik = QStringLiteral("GENEL SMS İŞLEMLERİ");
        // 120 fills the onek box and 121 the sonek box. The form puts one blank between prefix,
        // message and suffix.
        ASSERT_TRUE(kc::saveAffix(120, "KURUM:"));
        ASSERT_TRUE(kc::saveAffix(121, "Bilgilerinize."));
    }
    // The history table may not be open before a first send, and get() then gives null. Counting
    // that as 0 lets a test ask for the rows after a cancelled or skipped send.
    int historyRows() {
        kp::Table* h = kp::ws().get("mesaj34");
        return h ? h->count() : 0;
    }
};

TEST_F(ComposerFormTest, SendsTheTickedRecipientsThroughThePostClient) {
    kc::SmsComposerForm f;
    f.show();
    QTableWidget* grid = child<QTableWidget>(f, "mesajlar");
    ASSERT_EQ(grid->rowCount(), 2);
    // Column 1 already shows the number in its sending form, without the 0 and the blanks of the
    // pupil record.
    EXPECT_EQ(grid->item(0, 1)->text(), "5321234567");
    EXPECT_EQ(child<QLineEdit>(f, "baslik")->text(), "GENEL SMS İŞLEMLERİ");
    EXPECT_EQ(child<QPlainTextEdit>(f, "onizleme")->toPlainText(), "KURUM: Sayın Ali Can, yarın deneme sınavı var. Bilgilerinize.");
    // The length covers the affixes too: 6 for "KURUM:", a blank, 39 for the message, a blank and
    // 14 for "Bilgilerinize." make 61.
    EXPECT_EQ(child<QLineEdit>(f, "uzunluk")->text(), "61");
    // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and not
    // to the table widget itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
    EXPECT_TRUE(child<QPlainTextEdit>(f, "onizleme")->toPlainText().contains("Şule"));

    // Cancelled confirmation: nothing happens.
    dialogs_.answers = {kp::Answer::Cancel};
    click(f, "smsgonder");
    EXPECT_TRUE(server_.requests().isEmpty());
    dialogs_.answers = {kp::Answer::Ok};
    // The answer is queued before the click because the click returns when the send is over; the
    // request can be checked right after it.
    server_.queue(ScriptedAnswer::text("OK 900"));
    click(f, "smsgonder");
    ASSERT_EQ(server_.requests().size(), 1);
    const QByteArray body = server_.requests()[0].body;
    // Ali: own and parent; Şule: her parent has her own number, so one row.
    EXPECT_EQ(body.count("<YOLLA>"), 3);
    // The message goes out with its Turkish letters folded to plain ones (Şule Öztürk becomes Sule
    // Ozturk), though the preview keeps them.
    EXPECT_TRUE(body.contains("<MESAJ>KURUM: Sayin Sule Ozturk, yarin deneme sinavi var. Bilgilerinize.</MESAJ> <NO>5051112233</NO>"));
    EXPECT_EQ(historyRows(), 3);
    // The history view was opened once, with the three new rows; the cancelled attempt added no
    // entry.
    EXPECT_EQ(viewed_, QList<int>{3});
    // The history as another program reads the table.
    const QStringList history = kt::runPython(
        "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)\n"
        "for r in t: print('|'.join([r.m_telefon.strip(), r.kime.strip(), r.websonuc.strip(), r.mesajtur.strip(),"
        " r.m_baslik.strip(), str(r.m_tarih), r.m_mesaj1.strip()[:12]]))",
        {path("2014/mesaj34.dbf")});
    // The shared number is filed under KENDISI, not VELI. One gateway answer covers the whole
    // request, so "OK 900" stands in all three rows. The last column is the first 12 characters of
    // the folded text.
    EXPECT_EQ(history, QStringList({"5321234567|KENDISI|OK 900|ÖZEL MESAJ|KURUM|2013-12-21|KURUM: Sayin",
                                    "5337654321|VELI|OK 900|ÖZEL MESAJ|KURUM|2013-12-21|KURUM: Sayin",
                                    "5051112233|KENDISI|OK 900|ÖZEL MESAJ|KURUM|2013-12-21|KURUM: Sayin"}));
    EXPECT_TRUE(dialogs_.texts("message").contains("Gönderimi Onaylıyor musunuz"));
    EXPECT_EQ(grid->rowCount(), 2);
    // The click above had made row 1 current; after the send the grid stands on its first row
    // again.
    EXPECT_EQ(grid->currentRow(), 0);
}

TEST_F(ComposerFormTest, ExcelTickWritesTheQueueAndSendsNothing) {
    kc::SmsComposerForm f;
    f.show();
    // The point lies near the left edge, on the tick box. The centre of a wide check box can fall
    // beyond its label and toggle nothing, which is why the state is asserted next.
    QTest::mouseClick(child<QCheckBox>(f, "excel"), Qt::LeftButton, {}, QPoint(6, 12));
    ASSERT_TRUE(child<QCheckBox>(f, "excel")->isChecked());
    // The name handed over ends in .xls, but the file read back below is kuyruk.xlsx: the form
    // writes the newer format under the matching ending.
    dialogs_.files = {path("kuyruk.xls")};
    click(f, "smsgonder");
    EXPECT_TRUE(server_.requests().isEmpty());
    EXPECT_TRUE(dialogs_.texts("message").isEmpty()) << "no question is asked";
    // The file as a spreadsheet program reads it: the header and three recipients.
    const QStringList rows = kt::runPython(
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r))",
        {path("kuyruk.xlsx")}, "openpyxl");
    ASSERT_EQ(rows.size(), 4) << rows.join("\n").toStdString();
    const QStringList header = rows[0].split('|');
    EXPECT_TRUE(header.contains("m_telefon", Qt::CaseInsensitive)) << rows[0].toStdString();
    EXPECT_TRUE(header.contains("dbfyer", Qt::CaseInsensitive)) << rows[0].toStdString();
    // The column is found by its heading in either case, so the check does not depend on the order
    // of the columns.
    const int tel = int(header.indexOf(QRegularExpression("m_telefon", QRegularExpression::CaseInsensitiveOption)));
    EXPECT_EQ(rows[1].split('|').value(tel), "5321234567");
    EXPECT_EQ(rows[3].split('|').value(tel), "5051112233");
    // Writing the queue file is not a send, so the history gets no rows.
    EXPECT_EQ(historyRows(), 0);
    // An empty name writes nothing.
    dialogs_.files = {QString()};
    click(f, "smsgonder");
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(ComposerFormTest, GetPathSendsEveryNumberAndKeepsTheHistory) {
    // The provider is set before the form is built, and the form then shows the controls that suit
    // it.
    ctx().smspanel = 4;
    kc::SmsComposerForm f;
    f.show();
    EXPECT_FALSE(child<QWidget>(f, "tumkayitlar")->isVisible());
    dialogs_.answers = {kp::Answer::Ok};
    click(f, "smsgonder");
    // This path makes one request per number, where the POST path puts all three into one body. No
    // answer is queued, yet "OK" is expected in the history below.
    ASSERT_EQ(server_.requests().size(), 3);
    EXPECT_TRUE(server_.requests()[0].query.contains("mesaj=KURUM%3A%20Sayin%20Ali%20Can"));
    EXPECT_TRUE(server_.requests()[0].query.contains("numaralar=5321234567"));
    EXPECT_TRUE(server_.requests()[1].query.contains("numaralar=5337654321"));
    EXPECT_EQ(historyRows(), 3);
    kp::Table& h = kp::ws()["mesaj34"];
    h.goTop();
    EXPECT_EQ(h.s("websonuc"), "OK");
    EXPECT_EQ(h.s("mesajtur"), "ÖZEL MESAJ");
    EXPECT_EQ(h.s("m_mesaj1"), "");  // the GET history holds no text
}

TEST_F(ComposerFormTest, ProviderFiveOffersNoSend) {
    ctx().smspanel = 5;
    kc::SmsComposerForm f;
    f.show();
    EXPECT_FALSE(child<QPushButton>(f, "smsgonder")->isVisible());
}

TEST_F(ComposerFormTest, EmptyListPreviewsTheAffixesAndSendsNothing) {
    kp::ws().put("sill", kp::Table::cursor(kc::catalogue::parseFields("adisoyadi C25; sms C250")));
    kc::SmsComposerForm f;
    f.show();
    // Two blanks remain in the middle: the prefix and the suffix each keep their separating blank
    // around an empty message.
    EXPECT_EQ(child<QPlainTextEdit>(f, "onizleme")->toPlainText(), "KURUM:  Bilgilerinize.");
    // A confirmation would be answered with Ok, so the missing request comes from the empty list
    // and not from a cancel.
    dialogs_.answers = {kp::Answer::Ok};
    click(f, "smsgonder");
    EXPECT_TRUE(server_.requests().isEmpty());
}

// The heading a list hands over is gone when the composer closes: the next list does
// not print them as its subtitle.
TEST_F(ComposerFormTest, HandedOverHeadingIsClearedWhenTheComposerCloses) {
    ctx().baslik = QString::fromUtf8("GECİKMİŞ ÖDEMELER");
    ctx().mesajkim = QStringLiteral("muhasebe");
    QString shownHeading;
    // smsComposer() blocks until its window closes, so the look inside must be scheduled
    // beforehand. The timer fires in the dialog's own event loop, notes the heading and presses
    // Escape, which lets the call return.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        if (auto* h = w->findChild<QLineEdit*>("baslik")) shownHeading = h->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    kc::smsComposer(nullptr);
    EXPECT_EQ(shownHeading, QString::fromUtf8("GECİKMİŞ ÖDEMELER"));
    // The cleared heading is a single dot, not an empty string.
    EXPECT_EQ(ctx().baslik, ".");
}

// A slow gateway: the form shows the progress bar and the cancel while it waits, the cancel is a
// real click, and nothing is marked sent.
TEST_F(ComposerFormTest, SlowGatewayCanBeCancelledWhileTheFormWorks) {
    // The limit is raised well above the fixture's 0.6 s so that the cancel ends this send, not
    // the timeout.
    ASSERT_TRUE(kc::setInstallationValue("sms_zaman_siniri", "30"));
    server_.queue(ScriptedAnswer::delayed("OK 1", 20000));
    kc::SmsComposerForm f;
    f.show();
    bool sawProgress = false, closeRefused = false;
    // The click on smsgonder does not return while the send waits, so the checks run from a timer
    // 300 ms into it. Escape is tried before iptal because the refusal to close holds during a
    // send.
    QTimer::singleShot(300, &f, [&] {
        sawProgress = child<QProgressBar>(f, "ilerleme")->isVisible() && !child<QPushButton>(f, "smsgonder")->isEnabled();
        QTest::keyClick(&f, Qt::Key_Escape);  // the form does not close while a send runs
        closeRefused = f.isVisible();
        click(f, "iptal");
    });
    dialogs_.answers = {kp::Answer::Ok};
    QElapsedTimer t;
    t.start();
    click(f, "smsgonder");
    // Far below both the 20 s answer and the 30 s limit, so neither of them can have ended the
    // wait.
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(closeRefused);
    EXPECT_FALSE(child<QProgressBar>(f, "ilerleme")->isVisible());
    EXPECT_TRUE(child<QPushButton>(f, "smsgonder")->isEnabled());
    kp::Table& h = kp::ws()["mesaj34"];
    for (h.goTop(); !h.eof(); h.skip()) EXPECT_TRUE(h.s("websonuc").startsWith("HATA"));
    // The texts are joined first because QStringList::contains() compares whole entries, and
    // "iptal" is just part of one.
    EXPECT_TRUE(dialogs_.texts("wait").join("|").contains("iptal"));
}

// The stand-in slow (past the 0.6 s limit of the fixture), answering garbage or gone: the form
// comes back within the limit with a message and nothing is marked sent.
TEST_F(ComposerFormTest, GatewayTroubleComesBackWithAMessage) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"slow", [&] { server_.queue(ScriptedAnswer::delayed("OK 1", 20000)); }},
        {"garbage", [&] { server_.queue(ScriptedAnswer::garbage("\x07\x08")); }},
        {"down", [&] { ASSERT_TRUE(kc::setInstallationValue("sms_adres_1", "http://127.0.0.1:1")); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Without this, the failure text of an earlier case would satisfy the check of the next
        // one.
        dialogs_.calls.clear();
        kc::SmsComposerForm f;
        f.show();
        dialogs_.answers = {kp::Answer::Ok};
        QElapsedTimer t;
        t.start();
        click(f, "smsgonder");
        EXPECT_LT(t.elapsed(), 10000) << c.name;
        EXPECT_TRUE(dialogs_.texts("wait").join("|").contains("SMS gönderilemedi")) << c.name;
        kp::Table& h = kp::ws()["mesaj34"];
        // The history is not emptied between the cases, so the loop also covers rows of the
        // earlier ones.
        for (h.goTop(); !h.eof(); h.skip()) EXPECT_TRUE(h.s("websonuc").startsWith("HATA")) << c.name;
    }
}

TEST_F(ComposerFormTest, OtherSubsystemsOpenItByName) {
    kc::registerSmsPlugin();
    EXPECT_TRUE(kc::formReady("sms4"));
    EXPECT_TRUE(kc::formReady("sms_ayar"));
}

// The composer as the office sees it before sending: every message with its numbers in full,
// the preview, the affixes and the send controls, none cut or covered by another.
TEST_F(ComposerFormTest, Picture) {
    kc::SmsComposerForm f;
    // picture() leaves the form on screen; the visibility checks below rely on it, as show() is
    // not called here.
    picture(f, "sms4");
    QTableWidget* grid = child<QTableWidget>(f, "mesajlar");
    ASSERT_EQ(grid->rowCount(), 2);
    const QFontMetrics fm(grid->font());
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            // An assert, because the lines below dereference the item.
            ASSERT_NE(grid->item(r, c), nullptr);
            EXPECT_FALSE(grid->isColumnHidden(c));
            const QRect cell = grid->visualItemRect(grid->item(r, c));
            EXPECT_LE(fm.horizontalAdvance(grid->item(r, c)->text()), cell.width()) << "cut";
            EXPECT_LE(cell.right(), grid->viewport()->width()) << "beyond the grid's edge";
        }
    // The grid shows the message as stored, without affixes and with its Turkish letters.
    EXPECT_EQ(grid->item(1, 7)->text(), "Sayın Şule Öztürk, yarın deneme sınavı var.");
    EXPECT_EQ(child<QLineEdit>(f, "onek")->text(), "KURUM:");
    EXPECT_EQ(child<QLineEdit>(f, "sonek")->text(), "Bilgilerinize.");
    EXPECT_FALSE(child<QPlainTextEdit>(f, "onizleme")->toPlainText().isEmpty());
    for (const char* name : {"mesajlar", "onizleme", "uzunluk", "onek", "sonek", "onekkaydet", "sonekkaydet", "gonderenbaslik",
                             "ogrenci", "veli", "anne", "baba", "excel", "tumkayitlar", "seciliKayit", "smsgonder"})
        EXPECT_TRUE(child<QWidget>(f, name)->isVisible()) << name;
    // Own number and parent are ticked from the start, which is why the send tests reach three
    // recipients without touching these boxes.
    EXPECT_TRUE(child<QCheckBox>(f, "ogrenci")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "veli")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(f, "anne")->isChecked());
    // The progress of a send shows only while it runs.
    EXPECT_FALSE(child<QWidget>(f, "ilerleme")->isVisible());
    EXPECT_FALSE(child<QWidget>(f, "iptal")->isVisible());
}

}  // namespace
