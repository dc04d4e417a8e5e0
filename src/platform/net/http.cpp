/*
 * Speaks HTTP/1.1 directly over a TCP or TLS socket. run() builds the request bytes, writes them
 * once the connection is up and gathers the answer in a buffer while a local event loop turns.
 * parse() keeps no state: it reads the whole buffer afresh at each arrival to see whether the
 * answer is complete, and once more at the end for the result. The socket and timer handlers only
 * fill the buffer and set flags, and the order in which run() tests those flags afterwards decides
 * the outcome. The reply's text functions then turn the raw body into text.
 */
#include "platform/net/http.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

#include "platform/text.h"

namespace kp::net {

namespace {

// What came back so far, parsed once the connection ends or the answer is complete.
struct Parsed {
    bool complete = false;  // status line, headers and the whole body are there
    bool broken = false;    // not an HTTP answer
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Joins the chunks of a chunked body. For "4\r\nWiki\r\n0\r\n\r\n" the size line gives 4, the data
// starts at 3, and the chunk is taken once 3 + 4 + 2 = 9 bytes are there; the size 0 then sets
// `complete`. If a size line or chunk is still unfinished, what was joined so far is returned with
// `complete` false.
QByteArray dechunk(const QByteArray& in, bool* complete) {
    QByteArray out;
    qsizetype pos = 0;
    *complete = false;
    while (true) {
        const qsizetype eol = in.indexOf("\r\n", pos);
        if (eol < 0) return out;
        bool ok = false;
        // The size is hexadecimal and may be followed by extensions after a ';', which are
        // dropped: "1a;x=1" is 26.
        const qsizetype size = in.mid(pos, eol - pos).split(';').value(0).trimmed().toLongLong(&ok, 16);
        if (!ok) return out;
        pos = eol + 2;
        if (size == 0) {
            *complete = true;
            return out;
        }
        if (in.size() < pos + size + 2) return out;
        out += in.mid(pos, size);
        pos += size + 2;
    }
}

// `closed`: the other side has ended the connection (no more bytes will come).
Parsed parse(const QByteArray& buf, bool closed) {
    Parsed p;
    const qsizetype headEnd = buf.indexOf("\r\n\r\n");
    // With fewer than five bytes only those are compared, so "HT" may still become an answer while
    // "XY" is already broken.
    if (!buf.isEmpty() && !buf.startsWith(QByteArray("HTTP/").left(std::min<qsizetype>(5, buf.size())))) {
        p.broken = true;
        return p;
    }
    if (headEnd < 0) {
        // Unfinished headers are only an error once no more bytes can come.
        p.broken = closed;
        return p;
    }
    const QList<QByteArray> lines = buf.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    bool ok = false;
    p.status = first.value(1).toInt(&ok);
    if (!ok || p.status < 100 || p.status > 999) {
        p.broken = true;
        return p;
    }
    // -1 means no Content-Length was given, which differs from a length of 0, an empty body that
    // is complete at once.
    qsizetype length = -1;
    bool chunked = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") length = value.toLongLong();
        else if (name == "transfer-encoding") chunked = value.toLower().contains("chunked");
        else if (name == "content-type") p.contentType = value;
    }
    const QByteArray rest = buf.mid(headEnd + 4);
    // Chunked coding takes precedence over a length. With a length of 10, 7 bytes are incomplete
    // and 12 are cut to 10. With neither, only the end of the connection marks the end of the
    // body.
    if (chunked) {
        p.body = dechunk(rest, &p.complete);
    } else if (length >= 0) {
        p.body = rest.left(length);
        p.complete = rest.size() >= length;
    } else {
        p.body = rest;
        p.complete = closed;
    }
    if (closed && !p.complete) p.broken = true;  // cut off in the middle
    return p;
}

QString socketFailure(QAbstractSocket::SocketError e, bool anyBytes, const QString& qtText) {
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("Sunucu bağlantıyı kabul etmedi");
    case QAbstractSocket::RemoteHostClosedError:
        return anyBytes ? QStringLiteral("Sunucunun yanıtı eksik kaldı")
                        : QStringLiteral("Sunucu yanıt vermeden kapattı");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("Sunucu bulunamadı");
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QStringLiteral("Güvenli bağlantı kurulamadı (%1)").arg(qtText);
    default:
        return QStringLiteral("Bağlantı hatası (%1)").arg(qtText);
    }
}

}  // namespace

HttpReply run(const HttpRequest& request, const CancelCheck& cancelled) {
    HttpReply out;
    const QUrl& url = request.url;
    const bool https = url.scheme() == u"https";
    // Refused before any socket is made; the outcome stays at its default, Failed.
    if (!url.isValid() || url.host().isEmpty() || (!https && url.scheme() != u"http")) {
        out.error = QStringLiteral("Geçersiz adres");
        return out;
    }
    const quint16 port = quint16(url.port(https ? 443 : 80));
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += "?" + url.query(QUrl::FullyEncoded).toLatin1();
    // Any method other than exactly "POST" is sent as a GET, without the body.
    const bool post = request.method == "POST";
    QByteArray head = (post ? QByteArray("POST ") : QByteArray("GET ")) + target + " HTTP/1.1\r\n";
    head += "Host: " + url.host(QUrl::FullyEncoded).toLatin1();
    // The port is named only when the address itself names one, not when the scheme's default is
    // used.
    if (url.port() > 0) head += ":" + QByteArray::number(url.port());
    head += "\r\nConnection: close\r\nAccept: */*\r\n";
    if (post) {
        // An empty contentType leaves the header out altogether.
        if (!request.contentType.isEmpty()) head += "Content-Type: " + request.contentType + "\r\n";
        head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    }
    head += "\r\n";
    const QByteArray wire = head + (post ? request.body : QByteArray());

    // One connection per request, closed by the answer: a request is written once and never
    // sent again on its own.
    std::unique_ptr<QTcpSocket> sock;
    if (https) {
        auto* ssl = new QSslSocket;
        sock.reset(ssl);
        ssl->setProxy(QNetworkProxy::NoProxy);
        ssl->connectToHostEncrypted(url.host(), port);
        // Waits for `encrypted` rather than `connected`, so nothing of the request is written
        // before the TLS handshake has succeeded.
        QObject::connect(ssl, &QSslSocket::encrypted, ssl, [ssl, wire] { ssl->write(wire); });
    } else {
        sock = std::make_unique<QTcpSocket>();
        sock->setProxy(QNetworkProxy::NoProxy);
        QTcpSocket* s = sock.get();
        QObject::connect(s, &QTcpSocket::connected, s, [s, wire] { s->write(wire); });
        sock->connectToHost(url.host(), port);
    }

    // Each handler sets its flag or text before it quits the loop, and the `while` below tests
    // them, so exec() returning for another reason simply starts again.
    QEventLoop loop;
    QByteArray buf;
    bool timedOut = false, wasCancelled = false, closed = false, done = false;
    QString failure;
    QTcpSocket* s = sock.get();
    QObject::connect(s, &QTcpSocket::readyRead, &loop, [&] {
        buf += s->readAll();
        // Passed as not closed, so an answer with neither a length nor chunks goes on until the
        // disconnect.
        if (parse(buf, false).complete) {
            done = true;
            loop.quit();
        }
    });
    QObject::connect(s, &QTcpSocket::disconnected, &loop, [&] {
        buf += s->readAll();
        closed = true;
        loop.quit();
    });
    QObject::connect(s, &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        buf += s->readAll();
        // The other side closing is a normal end of an answer, so it is not a failure here;
        // whether the answer is whole is left to parse(). Of other errors the first one is kept.
        if (e == QAbstractSocket::RemoteHostClosedError) closed = true;
        else if (failure.isEmpty()) failure = socketFailure(e, !buf.isEmpty(), s->errorString());
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancelled && cancelled()) {
            wasCancelled = true;
            loop.quit();
        }
    });
    // A limit of zero or less becomes 1 ms.
    limit.start(std::max(1, request.timeoutMs));
    poll.start(50);
    while (!done && !closed && !timedOut && !wasCancelled && failure.isEmpty()) loop.exec(QEventLoop::AllEvents);
    limit.stop();
    poll.stop();
    // The handlers are detached first, so signals raised by abort() no longer reach them.
    s->disconnect();
    s->abort();

    // Parsed as closed however the wait ended, so a body without a length counts as complete even
    // after a timeout. The timeout, cancel and failure tests must therefore come before the use of
    // `p`, or a partial body would pass as an answer. `done` overrides all three: an answer that
    // was already whole is kept.
    const Parsed p = parse(buf, true);
    if (timedOut && !done) {
        out.outcome = HttpReply::Outcome::TimedOut;
        // At most three significant digits: 30000 ms shows as 30 and 1500 ms as 1.5.
        out.error = QStringLiteral("Sunucu %1 sn içinde yanıt vermedi")
                        .arg(QString::number(request.timeoutMs / 1000.0, 'g', 3));
    } else if (wasCancelled && !done) {
        out.outcome = HttpReply::Outcome::Cancelled;
        out.error = QStringLiteral("Gönderim iptal edildi");
    } else if (!failure.isEmpty() && !done) {
        out.error = failure;
    } else if (buf.isEmpty()) {
        out.error = QStringLiteral("Sunucu yanıt vermeden kapattı");
    } else if (p.broken || !p.complete) {
        out.error = QStringLiteral("Sunucunun yanıtı anlaşılamadı");
    } else {
        out.outcome = HttpReply::Outcome::Answered;
        out.status = p.status;
        out.contentType = p.contentType;
        out.body = p.body;
        // An answer outside 2xx is still Answered, with its status and body filled in: a 404 gives
        // both a body and an error text, and ok() is false.
        if (!out.ok()) out.error = QStringLiteral("Sunucu hatası: HTTP %1").arg(out.status);
    }
    return out;
}

QString HttpReply::text() const {
    static const QRegularExpression charsetRe(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9_.:-]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto m = charsetRe.match(QString::fromLatin1(contentType));
    const QString cs = m.hasMatch() ? m.captured(1).toLower() : QString();
    if (cs == u"utf-8" || cs == u"utf8") return QString::fromUtf8(body);
    if (cs == u"iso-8859-1" || cs == u"latin1") return QString::fromLatin1(body);
    if (cs.isEmpty()) {
        // Stateless makes a sequence cut off at the end of the body count as an error instead of
        // waiting for more input. A lone byte 0xFD is not valid UTF-8, so such a body is read as
        // code page 1254, where it is "ı".
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString s = utf8.decode(body);
        if (!utf8.hasError()) return s;
    }
    return kp::fromCp1254(body);  // windows-1254, iso-8859-9 and anything unknown
}

QString HttpReply::pageText() const {
    QString t = text();
    static const QRegularExpression htmlRe(QStringLiteral("<\\s*(html|body|p|div|br|span|h\\d)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A tag found anywhere is enough, whatever the content type says: "OK<br>12" is treated as
    // HTML and gives "OK 12".
    if (contentType.toLower().contains("text/html") || htmlRe.match(t).hasMatch()) {
        QTextDocument doc;
        doc.setHtml(t);
        t = doc.toPlainText();
    }
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    t.replace(spaces, QStringLiteral(" "));
    return t.trimmed();
}

QString maskedUrl(const QUrl& url, const QStringList& secretKeys) {
    QUrl u(url);
    if (!u.password().isEmpty()) u.setPassword(QStringLiteral("*****"));
    QUrlQuery q(u);
    // Items are read and put back in encoded form, so the other values keep their encoding. The
    // keys are compared encoded too, ignoring case: "PASS" turns "user=a&pass=b" into
    // "user=a&pass=*****", and a repeated key is masked each time.
    QList<QPair<QString, QString>> items = q.queryItems(QUrl::FullyEncoded);
    for (auto& [k, v] : items)
        if (secretKeys.contains(k, Qt::CaseInsensitive)) v = QStringLiteral("*****");
    q.setQueryItems(items);
    u.setQuery(q);
    return u.toString(QUrl::FullyEncoded);
}

}  // namespace kp::net
