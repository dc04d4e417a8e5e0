// HTTP requests against the scripted server on 127.0.0.1.
#include <QElapsedTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "platform/net/http.h"
#include "platform/net/localserver.h"

namespace {

using kp::net::HttpReply;
using kp::net::HttpRequest;
using kp::net::ScriptedAnswer;

// Each test gets a fresh fixture from gtest, and so a server of its own. The ASSERT in SetUp keeps
// the test body from running when the server could not listen.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.listen()); }
    HttpRequest post(const QByteArray& body, const QString& path = QStringLiteral("/p")) {
        HttpRequest r;
        r.method = "POST";
        r.url = QUrl(server_.baseUrl() + path);
        r.body = body;
        r.contentType = "text/xml; charset=utf-8";
        r.timeoutMs = 2000;
        return r;
    }
    kp::net::LocalHttpServer server_;
};

TEST_F(HttpTest, PostReachesTheServerByteForByteAndTheAnswerComesBack) {
    // The leading blank, the double blank, the markup and the non-ASCII letters would each show a
    // body that was trimmed, escaped again or recoded on its way.
    const QByteArray body = " <a>Şü &amp; x</a>  tail";
    server_.queue(ScriptedAnswer::text("OK 4711"));
    const HttpReply r = kp::net::run(post(body, QStringLiteral("/services/api.php?islem=sms")));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text(), "OK 4711");
    ASSERT_EQ(server_.requests().size(), 1);
    const auto& s = server_.requests()[0];
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.path, "/services/api.php");
    EXPECT_EQ(s.query, "islem=sms");
    EXPECT_EQ(s.body, body);
}

TEST_F(HttpTest, GetCarriesItsQueryAsEncoded) {
    QUrl u(server_.baseUrl() + "/");
    QUrlQuery q;
    // The value is encoded before it enters the query, so the blanks, the "&" and the "=" inside
    // it travel as escapes. "a & b=c" must arrive as a%20%26%20b%3Dc, neither decoded nor encoded
    // twice.
    q.addQueryItem("mesaj", QString(QUrl::toPercentEncoding("a & b=c")));
    u.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    HttpRequest r;
    r.url = u;
    ASSERT_TRUE(kp::net::run(r).ok());
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(server_.requests()[0].method, "GET");
    EXPECT_EQ(server_.requests()[0].query, "mesaj=a%20%26%20b%3Dc");
}

// Every way the other side can fail comes back as a failure with a text, never as an answer.
TEST_F(HttpTest, FailuresAreReportedNotAnswered) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        HttpReply::Outcome outcome;
        int status;
    };
    // An HTTP 500 is still an answer, so its outcome is Answered with the real status, yet ok() is
    // false. The other three cases end without a status and report 0.
    const Case cases[] = {
        {"500", ScriptedAnswer::text("OK but broken", 500), HttpReply::Outcome::Answered, 500},
        {"closed", ScriptedAnswer::closed(), HttpReply::Outcome::Failed, 0},
        {"garbage", ScriptedAnswer::garbage("\x01\x02 not http at all\r\n\r\n"), HttpReply::Outcome::Failed, 0},
        {"slow", ScriptedAnswer::delayed("OK 1", 20000), HttpReply::Outcome::TimedOut, 0},
    };
    for (const Case& c : cases) {
        server_.clearRequests();
        server_.queue(c.answer);
        HttpRequest req = post("x");
        // The 400 ms limit is far below the 20000 ms delay of the slow case, so that wait has to
        // end by timeout to stay within the 10000 ms allowed below.
        req.timeoutMs = 400;
        QElapsedTimer t;
        t.start();
        const HttpReply r = kp::net::run(req);
        EXPECT_LT(t.elapsed(), 10000) << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_FALSE(r.error.isEmpty()) << c.name;
        EXPECT_EQ(server_.requests().size(), 1) << c.name << ": a request is sent once, never again by itself";
    }
    // Nobody listening (a port that was free a moment ago).
    quint16 port = 0;
    {
        // The inner block ends this server's life, so nobody holds the port number read from it
        // when the request goes out.
        kp::net::LocalHttpServer gone;
        ASSERT_TRUE(gone.listen());
        port = gone.port();
    }
    HttpRequest req;
    req.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    const HttpReply down = kp::net::run(req);
    EXPECT_EQ(down.outcome, HttpReply::Outcome::Failed);
    EXPECT_FALSE(down.error.isEmpty());
    // Not an address at all: nothing is tried.
    req.url = QUrl(QStringLiteral("ftp://127.0.0.1/"));
    EXPECT_EQ(kp::net::run(req).outcome, HttpReply::Outcome::Failed);
}

// https to a server that speaks plain HTTP: no answer is ever taken from it.
TEST_F(HttpTest, SecureRequestToAPlainServerFails) {
    HttpRequest req = post("secret");
    req.url = QUrl(QStringLiteral("https://127.0.0.1:%1/p").arg(server_.port()));
    req.timeoutMs = 800;
    QElapsedTimer t;
    t.start();
    const HttpReply r = kp::net::run(req);
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.outcome, HttpReply::Outcome::Answered);
    for (const auto& s : server_.requests()) EXPECT_FALSE(s.body.contains("secret"));
}

TEST_F(HttpTest, CancelEndsTheWait) {
    server_.queue(ScriptedAnswer::delayed("late", 20000));
    int polls = 0;
    QElapsedTimer t;
    t.start();
    // The callback is asked repeatedly while the request waits. It answers false for polls 1 to 3
    // and true at the fourth, which must come before the 2000 ms of post() would turn the outcome
    // into TimedOut.
    const HttpReply r = kp::net::run(post("x"), [&] { return ++polls > 3; });
    EXPECT_EQ(r.outcome, HttpReply::Outcome::Cancelled);
    EXPECT_LT(t.elapsed(), 10000);
}

TEST(HttpReplyText, CharsetsAndPages) {
    HttpReply r;
    r.body = QString::fromUtf8("Şifre hatalı").toUtf8();
    EXPECT_EQ(r.text(), QString::fromUtf8("Şifre hatalı"));
    // 0xDE opens a two-byte UTF-8 sequence, but 0x69 cannot continue it. With no charset given,
    // such bytes are read as code page 1254.
    r.body = QByteArray("\xDE\x69\x66re", 5);  // code page 1254 "Şifre"
    EXPECT_EQ(r.text(), QString::fromUtf8("Şifre"));
    r.contentType = "text/html; charset=utf-8";
    // pageText() leaves out the title and the style sheet, turns &nbsp; into a blank and folds the
    // blanks and line breaks between paragraphs, which gives "OK 12 son".
    r.body = "<html><head><title>x</title><style>p{}</style></head><body><p>OK&nbsp;12</p>\n<p>  son</p></body></html>";
    EXPECT_EQ(r.pageText(), "OK 12 son");
    r.contentType = "text/plain";
    r.body = "  OK 99\n";
    EXPECT_EQ(r.pageText(), "OK 99");
}

TEST(HttpMask, SecretsNeverShow) {
    // The value of pass holds an escaped "&" (%26), so it ends at "&mesaj" and not at the escape.
    const QUrl u(QStringLiteral("https://gw.example/?islem=1&user=ali&pass=abc%26123&mesaj=x"));
    const QString m = kp::net::maskedUrl(u, {QStringLiteral("pass")});
    EXPECT_FALSE(m.contains("abc")) << m.toStdString();
    EXPECT_TRUE(m.contains("pass=*****")) << m.toStdString();
    EXPECT_TRUE(m.contains("user=ali"));
    // A password in the user part of the address is hidden even with an empty list of names.
    EXPECT_FALSE(kp::net::maskedUrl(QUrl("http://u:gizli@h/"), {}).contains("gizli"));
}

}  // namespace
