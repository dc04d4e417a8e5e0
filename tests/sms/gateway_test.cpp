// The POST and GET gateway clients against the stand-in gateway.
#include <QElapsedTimer>
#include <QUrlQuery>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "sms/composer.h"
#include "sms/gatewayconfig.h"
#include "sms_fixture.h"

namespace {

using kp::net::ScriptedAnswer;
using kc::ctx;

class PostClientTest : public kt::SmsGatewayTest {};

TEST_F(PostClientTest, TwoRowBatchReachesTheGatewayByteForByte) {
    ctx().mesajkim = QStringLiteral("genel");
    kp::Table* q = kc::newSendQueue();
    queueRow(q, QStringLiteral("  Şükrü & <Ali>  "), QStringLiteral(" 5321234567"));
    queueRow(q, QStringLiteral("Ödev"), QStringLiteral("5051112233"));
    server_.queue(ScriptedAnswer::text("OK 12"));

    const kc::SendOutcome out = kc::smsGonder();
    EXPECT_TRUE(out.delivered);
    EXPECT_EQ(out.answer, "OK 12");
    ASSERT_EQ(server_.requests().size(), 1);
    const auto& r = server_.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/e1/services/api.php");
    EXPECT_EQ(r.query, "islem=sms");
    EXPECT_EQ(r.body,
              " <?xml version=\"1.0\"?>  <BILGI>  <KULLANICI_ADI>kurum1</KULLANICI_ADI>  <SIFRE>abc123</SIFRE> "
              " <GONDERIM_TARIH></GONDERIM_TARIH>  <BASLIK>KURUM</BASLIK>  </BILGI>  <ISLEM> "
              "<YOLLA> <MESAJ>Sukru &amp; &lt;Ali&gt;</MESAJ> <NO>5321234567</NO></YOLLA>"
              "<YOLLA> <MESAJ>Odev</MESAJ> <NO>5051112233</NO></YOLLA>");
    // The queue is stamped and folded, and the history holds both rows.
    q->goTop();
    EXPECT_EQ(q->s("m_mesaj1"), "Sukru & <Ali>");
    EXPECT_EQ(q->d("m_tarih"), QDate(2013, 12, 21));
    EXPECT_EQ(q->s("m_saat"), "09:05");
    EXPECT_EQ(q->s("m_baslik"), "KURUM");
    EXPECT_EQ(historyAnswers(), QStringList({"OK 12", "OK 12"}));
    EXPECT_EQ(viewed_, QList<int>{2});
    EXPECT_EQ(kp::ws().selectedAlias(), "_mesaj34");
    // Nothing shown or kept anywhere carries the password.
    for (const QString& t : dialogs_.texts()) EXPECT_FALSE(t.contains("abc123"));
    EXPECT_EQ(kc::maskedBody(QString::fromUtf8(r.body)).count("abc123"), 0);
}

TEST_F(PostClientTest, ProviderNumbersChooseTheirAddress) {
    ctx().mesajkim = QStringLiteral("genel");
    const std::pair<int, QByteArray> cases[] = {
        {0, "/e1/services/api.php"}, {1, "/e1/services/api.php"}, {3, "/e3/services/api.php"},
        {4, "/e3/services/api.php"}, {5, "/e3/services/api.php"}, {6, "/e7/services/api.php"},
        {7, "/e7/services/api.php"}, {2, "/e2/sms/"},
    };
    for (const auto& [provider, path] : cases) {
        server_.clearRequests();
        ctx().smspanel = provider;
        queueRow(kc::newSendQueue(), QStringLiteral("x"), QStringLiteral("5321234567"));
        kc::smsGonder();
        ASSERT_EQ(server_.requests().size(), 1) << provider;
        EXPECT_EQ(server_.requests()[0].path, path) << provider;
    }
}

TEST_F(PostClientTest, EmptyQueueSendsNothing) {
    ctx().mesajkim = QStringLiteral("genel");
    kc::newSendQueue();
    EXPECT_EQ(kc::smsGonder().answer, "hatalı gönderim");
    // Rows the caller marked deleted do not count.
    kp::Table* q = kc::newSendQueue();
    queueRow(q, QStringLiteral("x"), QStringLiteral("5321234567"));
    ASSERT_TRUE(q->deleteRecord());
    const kc::SendOutcome out = kc::smsGonder();
    EXPECT_EQ(out.answer, "hatalı gönderim");
    EXPECT_FALSE(out.sent);
    EXPECT_TRUE(server_.requests().isEmpty());
    EXPECT_FALSE(kp::ws().isOpen("mesaj34"));
    EXPECT_TRUE(viewed_.isEmpty());
    EXPECT_TRUE(dialogs_.calls.isEmpty());
}

TEST_F(PostClientTest, AnswerIsWrittenBackAtTheRowsThatAsked) {
    ASSERT_TRUE(kc::dosyaac("odev5", kc::YearFolder));
    kp::Table& odev = kp::ws()["odev5"];
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(odev.append({{"ogrenci", QStringLiteral("Öğrenci %1").arg(i + 1)}}));
    ctx().mesajkim = QStringLiteral("odev1");
    kp::Table* q = kc::newSendQueue();
    queueRow(q, QStringLiteral("a"), QStringLiteral("5321234567"), 2);
    queueRow(q, QStringLiteral("b"), QStringLiteral("5321234568"), 0);
    queueRow(q, QStringLiteral("c"), QStringLiteral("5321234569"), 9);
    const QByteArray longAnswer = "OK 4711 " + QByteArray(60, 'x');
    server_.queue(ScriptedAnswer::text(longAnswer));

    EXPECT_TRUE(kc::smsGonder().delivered);
    const QString cut = QString::fromLatin1(longAnswer.left(40));
    EXPECT_EQ(historyAnswers(), QStringList({cut, cut, cut}));
    odev.go(1);
    EXPECT_EQ(odev.s("smsid1"), "");
    odev.go(2);
    EXPECT_EQ(odev.s("smsid1"), cut);
    EXPECT_EQ(odev.s("smsid2"), "");
    odev.go(3);
    EXPECT_EQ(odev.s("smsid1"), "");
}

// Which table each kind writes back into, and which kinds get the browse window.
TEST_F(PostClientTest, KindsChooseTheirWriteBackTarget) {
    for (const char* t : {"odev5", "devam5", "devam7"}) {
        ASSERT_TRUE(kc::dosyaac(t, kc::YearFolder));
        ASSERT_TRUE(kp::ws()[t].append());
    }
    kp::Table* entry = kp::ws().put("p21122013", kp::Table::cursor(kc::catalogue::parseFields("mesajid C30")));
    ASSERT_TRUE(entry->append());
    ctx().pdosyas = QStringLiteral("p21122013");
    struct Case {
        const char* kind;
        const char* table;  // "" none
        const char* field;
        bool window;
    };
    const Case cases[] = {
        {"odev1", "odev5", "smsid1", true},     {"odev2", "odev5", "smsid2", true},
        {"devam", "devam5", "smsid1", true},    {"devam7", "devam7", "smsid1", true},
        {"dev16", "devam7", "smsid1", true},    {"kiosk", "devam7", "smsid1", false},
        {"PARMAK1", "p21122013", "mesajid", false}, {"devamx", "", "", true},
        {"*", "", "", true},                    {"sinav", "", "", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString answer = QStringLiteral("OK %1").arg(++n);
        for (const char* t : {"odev5", "devam5", "devam7", "p21122013"}) {
            kp::Table& tb = kp::ws()[t];
            tb.go(1);
            for (const char* f : {"smsid1", "smsid2", "mesajid"})
                if (tb.hasField(f)) {
                    ASSERT_TRUE(tb.replace(f, kp::Value(QString())));
                }
        }
        viewed_.clear();
        ctx().mesajkim = QString::fromLatin1(c.kind);
        queueRow(kc::newSendQueue(), QStringLiteral("x"), QStringLiteral("5321234567"), 1);
        server_.queue(ScriptedAnswer::text(answer.toLatin1()));
        kc::smsGonder();
        for (const char* t : {"odev5", "devam5", "devam7", "p21122013"}) {
            kp::Table& tb = kp::ws()[t];
            tb.go(1);
            for (const char* f : {"smsid1", "smsid2", "mesajid"}) {
                if (!tb.hasField(f)) continue;
                const bool target = QString::fromLatin1(c.table) == t && QString::fromLatin1(c.field) == f;
                EXPECT_EQ(tb.s(f), target ? answer : QString()) << c.kind << " " << t << "." << f;
            }
        }
        EXPECT_EQ(viewed_.size(), c.window ? 1 : 0) << c.kind;
    }
}

// The test path: the test message with the test account, stored as a test, written back nowhere.
TEST_F(PostClientTest, TestPathStoresATestAndWritesNothingBack) {
    ASSERT_TRUE(kc::saveSmsTestAccount({"deneme", "123456", "5059998877", "DENEMEBASL"}));
    ASSERT_TRUE(kc::dosyaac("odev5", kc::YearFolder));
    ASSERT_TRUE(kp::ws()["odev5"].append());
    ctx().smspanel = 2;
    ctx().mesajkim = QStringLiteral("odev1");
    queueRow(kc::newSendQueue(), QStringLiteral("Ödev var"), QStringLiteral("5321234567"), 1);
    server_.queue(ScriptedAnswer::text("OK 55"));
    const kc::SendOutcome out = kc::smsGonder();
    EXPECT_TRUE(out.test);
    EXPECT_FALSE(out.delivered);
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(server_.requests()[0].body,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?><SMS><KULLANICIADI>deneme</KULLANICIADI>"
              "<SIFRE>123456</SIFRE><TIP>2</TIP><BASLIK>DENEMEBASL</BASLIK><TARIH></TARIH><MESAJLAR><LISTE>"
              "<NUMARA>5059998877</NUMARA><MESAJ>TEST MESAJI</MESAJ></LISTE></MESAJLAR></SMS>");
    EXPECT_EQ(historyAnswers(), QStringList{"TEST: OK 55"});
    kp::Table& odev = kp::ws()["odev5"];
    odev.go(1);
    EXPECT_EQ(odev.s("smsid1"), "");
    // The default title of the test account is the one the test gateway has always had.
    ASSERT_TRUE(kc::setInstallationValue("sms_test_baslik", ""));
    EXPECT_EQ(kc::smsTestAccount().title, "BHZMDTCMSF");
    EXPECT_EQ(kc::smsTestAccount().password, "123456");
}

// The stand-in down, slow, answering garbage, an HTTP error or closing: back within the time
// limit, a message, a failure in the history and nothing marked sent.
TEST_F(PostClientTest, FailuresAreStoredAndNeverMarkedSent) {
    ASSERT_TRUE(kc::dosyaac("odev5", kc::YearFolder));
    ASSERT_TRUE(kp::ws()["odev5"].append());
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    quint16 freePort = 0;
    {
        kp::net::LocalHttpServer gone;
        ASSERT_TRUE(gone.listen());
        freePort = gone.port();
    }
    const Case cases[] = {
        {"slow", [&] { server_.queue(ScriptedAnswer::delayed("OK 1", 20000)); }},
        {"garbage", [&] { server_.queue(ScriptedAnswer::garbage("OK 1 but not http\r\n\r\n")); }},
        {"500", [&] { server_.queue(ScriptedAnswer::text("OK 1", 500)); }},
        {"closed", [&] { server_.queue(ScriptedAnswer::closed()); }},
        {"down",
         [&] {
             ASSERT_TRUE(kc::setInstallationValue("sms_adres_1", QStringLiteral("http://127.0.0.1:%1").arg(freePort)));
         }},
        {"no address", [&] { ASSERT_TRUE(kc::setInstallationValue("sms_adres_1", "")); }},
    };
    int rows = 0;
    for (const Case& c : cases) {
        c.arrange();
        dialogs_.calls.clear();
        ctx().mesajkim = QStringLiteral("odev1");
        queueRow(kc::newSendQueue(), QStringLiteral("x"), QStringLiteral("5321234567"), 1);
        QElapsedTimer t;
        t.start();
        const kc::SendOutcome out = kc::smsGonder();
        EXPECT_LT(t.elapsed(), 10000) << c.name;
        EXPECT_FALSE(out.delivered) << c.name;
        EXPECT_FALSE(out.error.isEmpty()) << c.name;
        EXPECT_TRUE(out.answer.startsWith("HATA: ")) << c.name;
        const QStringList h = historyAnswers();
        ASSERT_EQ(h.size(), ++rows) << c.name;
        EXPECT_TRUE(h.last().startsWith("HATA: ")) << c.name << " " << h.last().toStdString();
        EXPECT_TRUE(dialogs_.texts("wait").join("|").contains("SMS gönderilemedi")) << c.name;
        kp::Table& odev = kp::ws()["odev5"];
        odev.go(1);
        EXPECT_EQ(odev.s("smsid1"), "") << c.name;
    }
}

// The queues of free SMS, the entry panel and the kiosk hold 30 characters of the answer: the
// history keeps the reason whole all the same.
TEST_F(PostClientTest, TheHistoryKeepsAFailureWholeFromANarrowQueue) {
    ctx().mesajkim = QStringLiteral("*");
    server_.queue(ScriptedAnswer::closed());
    queueRow(kc::newSendQueue(30, 4), QStringLiteral("x"), QStringLiteral("5321234567"));
    kc::smsGonder();
    EXPECT_EQ(historyAnswers(), QStringList{"HATA: Sunucu yanıt vermeden kapattı"});
}

TEST_F(PostClientTest, CancelStopsTheWaitAndIsStoredAsNotSent) {
    ctx().mesajkim = QStringLiteral("genel");
    ASSERT_TRUE(kc::setInstallationValue(QStringLiteral("sms_zaman_siniri"), QStringLiteral("30")));
    server_.queue(ScriptedAnswer::delayed("OK 1", 20000));
    queueRow(kc::newSendQueue(), QStringLiteral("x"), QStringLiteral("5321234567"));
    int polls = 0;
    QElapsedTimer t;
    t.start();
    const kc::SendOutcome out = kc::smsGonder({{}, [&] { return ++polls > 2; }});
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_FALSE(out.delivered);
    EXPECT_EQ(historyAnswers(), QStringList{"HATA: Gönderim iptal edildi"});
}

class GetClientTest : public kt::SmsGatewayTest {};

TEST_F(GetClientTest, OneRequestPerNumberInOrder) {
    ctx().sms_b1 = QStringLiteral("Sayın veli ");
    ctx().sms_b2 = QStringLiteral(" Kurum");
    kp::Table* q = kc::newGetQueue();
    for (const char* n : {"5321111111", "5322222222", "5323333333"})
        ASSERT_TRUE(q->append({{"m_telefon", QString::fromLatin1(n)}, {"m_mes", QStringLiteral(" Ödev & sınav ")}}));
    server_.queue(ScriptedAnswer::text("<html><body><p>OK 1 bu yanit yirmi karakterden uzun</p></body></html>"));
    server_.queue(ScriptedAnswer::text("OK 2"));
    server_.queue(ScriptedAnswer::closed());
    QList<int> steps;
    kc::msg({[&](int done, int) { steps << done; }, {}});

    ASSERT_EQ(server_.requests().size(), 3);
    const char* numbers[] = {"5321111111", "5322222222", "5323333333"};
    for (int i = 0; i < 3; ++i) {
        const auto& r = server_.requests()[i];
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.path, "/e4/");
        EXPECT_EQ(r.query, QByteArray("islem=1&user=kurum1&pass=abc123&mesaj=Sayin%20veli%20Odev%20%26%20sinav%20Kurum"
                                      "&numaralar=") + numbers[i] + "&baslik=KURUM");
        const QUrlQuery qq(QString::fromLatin1(r.query));
        EXPECT_EQ(qq.queryItemValue("mesaj", QUrl::FullyDecoded), "Sayin veli Odev & sinav Kurum");
    }
    EXPECT_EQ(steps, QList<int>({1, 2, 3}));
    q->goTop();
    EXPECT_EQ(q->s("websonuc"), "OK 1 bu yanit yirmi");  // cut to twenty (the twentieth is a blank)
    q->skip();
    EXPECT_EQ(q->s("websonuc"), "OK 2");
    q->skip();
    EXPECT_TRUE(q->s("websonuc").startsWith("HATA: "));
    EXPECT_EQ(dialogs_.lastText(), "İşlem Sonu...");
    EXPECT_EQ(dialogs_.calls.last().timeout, 5);
}

// A GET batch that fails: the operator is told why, as on the POST path, and the history keeps a
// reason that still reads as one; the history is shown at the batch's own rows.
TEST_F(GetClientTest, FailuresAreToldAndKeepTheirReason) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString reason;
    } cases[] = {
        {"500", [&] { server_.queue(ScriptedAnswer::text("OK 1", 500)); server_.queue(ScriptedAnswer::text("OK 2", 500)); },
         QStringLiteral("Sunucu hatası: HTTP 500")},
        {"closed", [&] { server_.queue(ScriptedAnswer::closed()); server_.queue(ScriptedAnswer::closed()); },
         QStringLiteral("Sunucu yanıt vermeden kapattı")},
        {"slow", [&] { server_.queue(ScriptedAnswer::delayed("OK 1", 20000)); server_.queue(ScriptedAnswer::delayed("OK 2", 20000)); },
         QStringLiteral("Sunucu 0.6 sn içinde yanıt vermedi")},
        {"no address", [&] { ASSERT_TRUE(kc::setInstallationValue("sms_adres_4", "")); },
         QStringLiteral("SMS sağlayıcı adresi girilmemiş")},
    };
    int before = 0;
    int shownAt = 0;
    kc::setQueueViewer([&](kp::Table& q, const QString&) { shownAt = q.recno(); });
    for (const Case& c : cases) {
        c.arrange();
        dialogs_.calls.clear();
        kp::Table* q = kc::newGetQueue();
        for (const char* n : {"5321111111", "5322222222"})
            ASSERT_TRUE(q->append({{"m_telefon", QString::fromLatin1(n)}, {"m_mes", QStringLiteral("Ödev")}}));
        ASSERT_TRUE(kc::sendGetQueueAs(QStringLiteral("Özel Mesaj"), {}));
        EXPECT_TRUE(dialogs_.texts("wait").contains(QStringLiteral("SMS gönderilemedi: ") + c.reason))
            << c.name << " " << dialogs_.texts("wait").join("|").toStdString();
        const QStringList h = historyAnswers();
        ASSERT_EQ(h.size(), before + 2) << c.name;
        EXPECT_EQ(h.mid(before), QStringList({"HATA: " + c.reason, "HATA: " + c.reason})) << c.name;
        EXPECT_EQ(shownAt, before + 1) << c.name;
        before += 2;
    }
    // One number of two refused: told as well, with how many.
    ASSERT_TRUE(kc::setInstallationValue("sms_adres_4", server_.baseUrl() + "/e4"));
    server_.queue(ScriptedAnswer::text("OK 1"));
    server_.queue(ScriptedAnswer::text("yok", 500));
    dialogs_.calls.clear();
    kp::Table* q = kc::newGetQueue();
    for (const char* n : {"5321111111", "5322222222"})
        ASSERT_TRUE(q->append({{"m_telefon", QString::fromLatin1(n)}, {"m_mes", QStringLiteral("Ödev")}}));
    ASSERT_TRUE(kc::sendGetQueueAs(QStringLiteral("Özel Mesaj"), {}));
    EXPECT_TRUE(dialogs_.texts("wait").contains(
        QStringLiteral("SMS gönderilemedi: Sunucu hatası: HTTP 500 (2 numaranın 1 tanesine)")))
        << dialogs_.texts("wait").join("|").toStdString();
    EXPECT_EQ(historyAnswers().mid(before), QStringList({"OK 1", "HATA: Sunucu hatası: HTTP 500"}));
}

TEST_F(GetClientTest, EmptyQueueMakesNoRequest) {
    kc::newGetQueue();
    kc::msg();
    EXPECT_TRUE(server_.requests().isEmpty());
    EXPECT_EQ(dialogs_.lastText(), "İşlem Sonu...");
}

TEST_F(GetClientTest, TestSendShowsTheBodyMasked) {
    ASSERT_TRUE(kc::saveSmsTestAccount({"deneme", "654321", "5059998877", ""}));
    server_.queue(ScriptedAnswer::text("OK deneme"));
    const kc::SendOutcome out = kc::api();
    EXPECT_EQ(out.answer, "OK deneme");
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(server_.requests()[0].path, "/e2/sms/");
    EXPECT_TRUE(server_.requests()[0].body.contains("<SIFRE>654321</SIFRE><TIP>2</TIP><BASLIK>TEST</BASLIK>"));
    EXPECT_TRUE(server_.requests()[0].body.contains("<MESAJ>TEST X MESAJI</MESAJ>"));
    const QStringList shown = dialogs_.texts("message");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains("<SIFRE>*****</SIFRE>"));
    EXPECT_FALSE(shown.join("|").contains("654321"));
    EXPECT_EQ(shown[1], "OK deneme");
}

}  // namespace
