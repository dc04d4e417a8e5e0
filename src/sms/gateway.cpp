#include "sms/gateway.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sms/gatewayconfig.h"

namespace kc {

namespace {

QueueViewer& viewer() {
    static QueueViewer v;
    return v;
}

const QString kNoQueue = QStringLiteral("hatalı gönderim");

QString hhmm() { return kp::clock().time().toString(QStringLiteral("HH:mm")); }

// The write-back target of a kind: the table (by alias) and its field; empty alias for none.
struct WriteBack {
    QString alias;
    QString field;
    QString open;  // table to open through the catalogue first ("" when the caller has it open)
    // The field is only shown beside its row (no list reads it as delivered): a failure replaces
    // the answer of an earlier send there.
    bool failures = false;
};

WriteBack writeBackOf(const QString& kind) {
    if (kind.startsWith(u"DOGUMGUNU")) return {QStringLiteral("sill"), QStringLiteral("smsid1"), {}, true};
    if (kind.startsWith(u"odev1")) return {QStringLiteral("odev5"), QStringLiteral("smsid1"), QStringLiteral("odev5")};
    if (kind.startsWith(u"odev2")) return {QStringLiteral("odev5"), QStringLiteral("smsid2"), QStringLiteral("odev5")};
    if (kind == u"devam") return {QStringLiteral("devam5"), QStringLiteral("smsid1"), QStringLiteral("devam5")};
    if (kind == u"devam7" || kind == u"dev16" || kind.startsWith(u"kiosk"))
        return {QStringLiteral("devam7"), QStringLiteral("smsid1"), QStringLiteral("devam7")};
    if (kind.startsWith(u"PAR")) return {ctx().pdosyas.toLower(), QStringLiteral("mesajid"), {}, true};
    return {};
}

int& sendsUnderWay() {
    static int n = 0;
    return n;
}

// Counts a send while it waits for its gateway.
struct SendingScope {
    SendingScope() { ++sendsUnderWay(); }
    ~SendingScope() { --sendsUnderWay(); }
    SendingScope(const SendingScope&) = delete;
    SendingScope& operator=(const SendingScope&) = delete;
};

bool unattended(const QString& kind) { return kind.startsWith(u"PAR") || kind.startsWith(u"kiosk"); }

kp::Status writeBack(kp::Table& queue, const QString& kind, const QString& answer) {
    const WriteBack wb = writeBackOf(kind);
    if (wb.alias.isEmpty()) return {};
    if (!wb.open.isEmpty())
        if (kp::Status st = dosyaac(wb.open, YearFolder); !st) return st;
    kp::Table* target = kp::ws().get(wb.alias);
    if (!target || !target->hasField(wb.field) || !queue.hasField(QStringLiteral("DBFYER"))) return {};
    const int count = target->reccount();
    const int keep = target->recno();
    kp::Status result;
    kp::query::forEachRow(queue, [&](kp::Table& q) {
        const int at = int(q.n(QStringLiteral("DBFYER")));
        if (!result || at < 1 || at > count || !target->go(at)) return;
        result = target->replace(wb.field, kp::Value(answer));
    });
    target->go(keep);
    return result;
}

}  // namespace

// ---- queues ----

kp::Schema sendQueueSchema(int answerWidth, int dbfWidth) {
    QString f = QStringLiteral(
                    "m_tarih D; m_saat C5; m_telefon C15; gonderilen C25; mesajtur C20; websonuc C%1;"
                    "m_mesaj1 C250; m_mesaj2 C250; kime C10; m_baslik C11; mmm1 C20; mmm2 C20; mmm3 C20")
                    .arg(answerWidth);
    if (dbfWidth > 0) f += QStringLiteral("; dbfyer N%1").arg(dbfWidth);
    return catalogue::parseFields(f);
}

kp::Table* newSendQueue(int answerWidth, int dbfWidth) {
    return kp::ws().put(QStringLiteral("_mesaj34"), kp::Table::cursor(sendQueueSchema(answerWidth, dbfWidth)));
}

kp::Schema getQueueSchema(int textWidth) {
    return catalogue::parseFields(QStringLiteral("m_tarih D; m_telefon C15; gonderilen C25; m_mes C%1; m_bas C11;"
                                                 "m_id C10; mesajtur C10; websonuc C40; m_saat C5; m_kullan C25;"
                                                 "m_ac1 C25; m_ac2 C10; m_ac3 C10")
                                      .arg(textWidth));
}

kp::Table* newGetQueue(int textWidth) {
    return kp::ws().put(QStringLiteral("xmesaj"), kp::Table::cursor(getQueueSchema(textWidth)));
}

// ---- requests ----

QString xmlEscaped(const QString& v) {
    QString out;
    out.reserve(v.size());
    for (QChar ch : v) {
        if (ch == u'&') out += QStringLiteral("&amp;");
        else if (ch == u'<') out += QStringLiteral("&lt;");
        else if (ch == u'>') out += QStringLiteral("&gt;");
        else out += ch;
    }
    return out;
}

QString queueRequestBody(const QString& user, const QString& password, const QString& title,
                         const QList<QPair<QString, QString>>& rows) {
    const QStringList pieces = {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<BILGI>"),
        QStringLiteral("<KULLANICI_ADI>") + xmlEscaped(user) + QStringLiteral("</KULLANICI_ADI>"),
        QStringLiteral("<SIFRE>") + xmlEscaped(password) + QStringLiteral("</SIFRE>"),
        QStringLiteral("<GONDERIM_TARIH></GONDERIM_TARIH>"),
        QStringLiteral("<BASLIK>") + xmlEscaped(title) + QStringLiteral("</BASLIK>"),
        QStringLiteral("</BILGI>"),
        QStringLiteral("<ISLEM>"),
    };
    QString body;
    for (const QString& p : pieces) body += u' ' + p + u' ';
    for (const auto& [text, number] : rows)
        body += QStringLiteral("<YOLLA> <MESAJ>") + xmlEscaped(text) + QStringLiteral("</MESAJ> <NO>") +
                xmlEscaped(number) + QStringLiteral("</NO></YOLLA>");
    return body;
}

QString testMessageBody(const QString& user, const QString& password, const QString& title,
                        const QString& number, const QString& text) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?><SMS><KULLANICIADI>") + xmlEscaped(user) +
           QStringLiteral("</KULLANICIADI><SIFRE>") + xmlEscaped(password) +
           QStringLiteral("</SIFRE><TIP>2</TIP><BASLIK>") + xmlEscaped(title) +
           QStringLiteral("</BASLIK><TARIH></TARIH><MESAJLAR><LISTE><NUMARA>") + xmlEscaped(number) +
           QStringLiteral("</NUMARA><MESAJ>") + xmlEscaped(text) +
           QStringLiteral("</MESAJ></LISTE></MESAJLAR></SMS>");
}

QString maskedBody(const QString& body) {
    static const QRegularExpression re(QStringLiteral("<SIFRE>.*?</SIFRE>"));
    return QString(body).replace(re, QStringLiteral("<SIFRE>*****</SIFRE>"));
}

QByteArray queueRequestBytes(const QString& body) { return body.toUtf8(); }
QByteArray testMessageBytes(const QString& body) { return kp::toCp1254(body); }

PostTarget postTarget(int provider) {
    const int entry = smsPostEntry(provider);
    PostTarget t;
    t.address = smsProviderAddress(entry);
    t.test = provider == 2;
    t.path = t.test ? QStringLiteral("/sms/") : QStringLiteral("/services/api.php?islem=sms");
    return t;
}

QUrl getRequestUrl(const QString& address, const QString& user, const QString& password,
                   const QString& text, const QString& number, const QString& title) {
    QString a = kp::trim(address);
    while (a.endsWith(u'/')) a.chop(1);
    const std::pair<const char*, QString> items[] = {
        {"islem", QStringLiteral("1")}, {"user", user},       {"pass", password},
        {"mesaj", text},                {"numaralar", number}, {"baslik", title},
    };
    QByteArray query;
    for (const auto& [key, value] : items) {
        if (!query.isEmpty()) query += '&';
        query += QByteArray(key) + '=' + QUrl::toPercentEncoding(value);
    }
    QUrl u(a + QStringLiteral("/"));
    u.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return u;
}

// ---- sending ----

QString failureAnswer(const QString& error) { return QStringLiteral("HATA: ") + error; }

SendOutcome sendQueue(kp::Table& queueTable, const QString& kind, const SendProgress& progress) {
    Context& c = ctx();
    const SendingScope sending;
    SendOutcome out;
    kp::Table* queue = &queueTable;
    // 1. Stamp and fold every row.
    QList<QPair<QString, QString>> rows;
    const QDate today = kp::clock().today();
    const QString now = hhmm();
    kp::Status st;
    kp::query::forEachRow(*queue, [&](kp::Table& q) {
        const QString m1 = kp::asciiFold(kp::trim(q.c(QStringLiteral("m_mesaj1"))));
        const QString m2 = kp::asciiFold(kp::trim(q.c(QStringLiteral("m_mesaj2"))));
        if (st)
            st = q.replace({{QStringLiteral("m_tarih"), today},
                            {QStringLiteral("m_saat"), now},
                            {QStringLiteral("m_baslik"), c.msbaslik},
                            {QStringLiteral("m_mesaj1"), m1},
                            {QStringLiteral("m_mesaj2"), m2}});
        rows.append({m1 + m2, kp::trim(q.c(QStringLiteral("m_telefon")))});
    });
    // 2. Nothing to send.
    if (rows.isEmpty()) {
        queue->goTop();
        out.answer = kNoQueue;
        return out;
    }
    // 3. The request of the provider number.
    const PostTarget target = postTarget(c.smspanel);
    kp::net::HttpRequest req;
    req.method = "POST";
    req.timeoutMs = smsTimeLimitMs();
    if (target.test) {
        const SmsTestAccount acc = smsTestAccount();
        req.body = testMessageBytes(testMessageBody(acc.user, acc.password, acc.title, acc.number,
                                                    QStringLiteral("TEST MESAJI")));
        req.contentType = "text/xml; charset=ISO-8859-9";
    } else {
        req.body = queueRequestBytes(queueRequestBody(c.mskullan, c.mssifre, c.msbaslik, rows));
        req.contentType = "text/xml; charset=utf-8";
    }
    kp::net::HttpReply reply;
    QString base = kp::trim(target.address);
    while (base.endsWith(u'/')) base.chop(1);
    if (base.isEmpty()) {
        reply.error = QStringLiteral("SMS sağlayıcısının adresi girilmemiş (SMS Ayarları, kurulum.ini sms_adres_%1)")
                          .arg(smsPostEntry(c.smspanel));
    } else {
        req.url = QUrl(base + target.path);
        reply = kp::net::run(req, progress.cancelled);
        out.sent = true;
    }
    if (progress.step) progress.step(1, 1);

    // 4. The answer into every row.
    QString stored;
    if (reply.ok()) {
        out.answer = kp::trim(reply.text());
        out.test = target.test;
        out.delivered = !target.test;
        stored = target.test ? QStringLiteral("TEST: ") + out.answer : out.answer;
    } else {
        out.error = reply.error;
        out.answer = failureAnswer(reply.error);
        stored = out.answer;
    }
    kp::query::forEachRow(*queue, [&](kp::Table& q) {
        if (st) st = q.replace(QStringLiteral("websonuc"), kp::Value(stored));
    });
    // 5. The history.
    if (st) st = dosyaac(QStringLiteral("mesaj34"), YearFolder);
    if (st) {
        // The history keeps the answer as wide as its own field holds it, not as the queue's
        // narrower field of some callers cut it.
        kp::Table& history = kp::ws()[QStringLiteral("mesaj34")];
        const int before = history.reccount();
        st = kp::query::appendFrom(history, *queue);
        for (int r = before + 1; st && r <= history.reccount(); ++r)
            if (history.go(r)) st = history.replace(QStringLiteral("websonuc"), kp::Value(stored));
    }
    // 6. The rows the messages came from: an answer of a real gateway; a failure only where the
    // answer is merely shown (so that no earlier answer stays beside a failed resend).
    if (st && (out.delivered || (!out.error.isEmpty() && writeBackOf(kind).failures)))
        st = writeBack(*queue, kind, out.answer);

    // 7. Back to the queue.
    queue->goTop();
    if (!st) {
        if (!unattended(kind)) kp::dialogs().wait(st.message(), 0);
        if (out.error.isEmpty()) out.error = st.message();
    }
    if (!unattended(kind)) {
        if (!out.error.isEmpty() && st) kp::dialogs().wait(QStringLiteral("SMS gönderilemedi: ") + out.error, 0);
        showQueue(*queue, QStringLiteral("SMS Gönderim Sonucu"));
        queue->goTop();
    }
    return out;
}

SendOutcome smsGonder(const SendProgress& progress) {
    kp::Table* queue = kp::ws().get(QStringLiteral("_mesaj34"));
    if (!queue) {
        SendOutcome out;
        out.answer = kNoQueue;
        return out;
    }
    const SendOutcome out = sendQueue(*queue, ctx().mesajkim, progress);
    kp::ws().select(QStringLiteral("_mesaj34"));
    queue->goTop();
    return out;
}

bool smsSendUnderWay() { return sendsUnderWay() > 0; }

GetOutcome msg(const SendProgress& progress) {
    Context& c = ctx();
    const SendingScope sending;
    GetOutcome out;
    kp::Table* queue = kp::ws().get(QStringLiteral("xmesaj"));
    if (queue) {
        QString base = smsProviderAddress(kSmsGetEntry);
        out.total = queue->count();
        int done = 0;
        bool stop = false;
        const int limit = smsTimeLimitMs();
        kp::query::forEachRow(*queue, [&](kp::Table& q) {
            QString error;
            QString answer;
            if (stop) {
                error = QStringLiteral("Gönderim iptal edildi");
            } else if (kp::trim(base).isEmpty()) {
                error = QStringLiteral("SMS sağlayıcı adresi girilmemiş");
            } else {
                const QString text =
                    kp::asciiFold(kp::trim(c.sms_b1 + kp::trim(q.c(QStringLiteral("m_mes"))) + c.sms_b2));
                kp::net::HttpRequest req;
                req.url = getRequestUrl(base, c.mskullan, c.mssifre, text, kp::trim(q.c(QStringLiteral("m_telefon"))),
                                        c.msbaslik);
                req.timeoutMs = limit;
                const kp::net::HttpReply r = kp::net::run(req, progress.cancelled);
                if (r.outcome == kp::net::HttpReply::Outcome::Cancelled) stop = true;
                if (r.ok()) answer = r.pageText().left(20);
                else error = r.error;
            }
            if (!error.isEmpty()) {
                answer = failureAnswer(error);
                ++out.failed;
                if (out.error.isEmpty()) out.error = error;
            }
            (void)q.replace(QStringLiteral("websonuc"), kp::Value(answer));
            if (progress.step) progress.step(++done, out.total);
        });
        queue->goTop();
    }
    if (out.failed > 0) {
        QString told = QStringLiteral("SMS gönderilemedi: ") + out.error;
        if (out.failed < out.total)
            told += QStringLiteral(" (%1 numaranın %2 tanesine)").arg(out.total).arg(out.failed);
        kp::dialogs().wait(told, 0);
    }
    kp::dialogs().wait(QStringLiteral("İşlem Sonu..."), 5);
    return out;
}

SendOutcome api() {
    const SmsTestAccount acc = smsTestAccount();
    const QString body = testMessageBody(acc.user, acc.password, QStringLiteral("TEST"), acc.number,
                                         QStringLiteral("TEST X MESAJI"));
    kp::dialogs().message(maskedBody(body), kp::Buttons::Ok, QStringLiteral("Deneme Mesajı"));
    SendOutcome out;
    QString base = kp::trim(smsProviderAddress(smsPostEntry(2)));
    while (base.endsWith(u'/')) base.chop(1);
    kp::net::HttpReply r;
    if (base.isEmpty()) {
        r.error = QStringLiteral("Deneme sunucusunun adresi girilmemiş (kurulum.ini sms_adres_2)");
    } else {
        kp::net::HttpRequest req;
        req.method = "POST";
        req.url = QUrl(base + QStringLiteral("/sms/"));
        req.body = testMessageBytes(body);
        req.contentType = "text/xml; charset=ISO-8859-9";
        req.timeoutMs = smsTimeLimitMs();
        r = kp::net::run(req);
        out.sent = true;
    }
    if (r.ok()) {
        out.test = true;
        out.answer = kp::trim(r.text());
    } else {
        out.error = r.error;
        out.answer = failureAnswer(r.error);
    }
    kp::dialogs().message(out.answer, kp::Buttons::Ok, QStringLiteral("Deneme Mesajı"));
    return out;
}

void setQueueViewer(QueueViewer v) { viewer() = std::move(v); }

void showQueue(kp::Table& queue, const QString& title) {
    if (viewer()) viewer()(queue, title);
}

}  // namespace kc
