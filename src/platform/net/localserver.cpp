/*
 * Serves HTTP requests from Qt signals: an accepted socket gathers its bytes until a whole request
 * is there, then the request is recorded, shown to the callback and answered. The answer is chosen
 * at that moment, from the script, the default function or a plain OK, while the sending may wait
 * on a timer. Nothing blocks here, so the thread that owns the server must run an event loop. Each
 * answer ends its connection.
 */
#include "platform/net/localserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kp::net {

ScriptedAnswer ScriptedAnswer::text(const QByteArray& body, int status) {
    ScriptedAnswer a;
    a.status = status;
    a.body = body;
    return a;
}

ScriptedAnswer ScriptedAnswer::closed() {
    ScriptedAnswer a;
    a.kind = Kind::Close;
    return a;
}

ScriptedAnswer ScriptedAnswer::garbage(const QByteArray& bytes) {
    ScriptedAnswer a;
    a.kind = Kind::Garbage;
    a.body = bytes;
    return a;
}

ScriptedAnswer ScriptedAnswer::delayed(const QByteArray& body, int delayMs) {
    ScriptedAnswer a = text(body);
    a.delayMs = delayMs;
    return a;
}

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            // The socket moves from the QTcpServer to this object, and is deleted once it
            // disconnects.
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { readFrom(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

LocalHttpServer::~LocalHttpServer() = default;

bool LocalHttpServer::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

quint16 LocalHttpServer::port() const { return server_->serverPort(); }

QString LocalHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void LocalHttpServer::readFrom(QTcpSocket* s) {
    // The bytes gathered so far live on the socket until the request is complete.
    QByteArray buf = s->property("buf").toByteArray() + s->readAll();
    const qsizetype headEnd = buf.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        s->setProperty("buf", buf);
        return;
    }
    const QList<QByteArray> lines = buf.left(headEnd).split('\n');
    ServedRequest r;
    qsizetype length = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (i == 0) {
            const QList<QByteArray> parts = line.split(' ');
            r.method = parts.value(0);
            const QByteArray target = parts.value(1);
            const qsizetype q = target.indexOf('?');
            r.path = q < 0 ? target : target.left(q);
            r.query = q < 0 ? QByteArray() : target.mid(q + 1);
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        r.headers.append({name, value});
        // Text that is no number converts to 0, so such a request counts as having no body.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
    }
    const QByteArray rest = buf.mid(headEnd + 4);
    // The whole buffer is kept, head included, and parsed again on the next read. With
    // Content-Length 10 and 4 body bytes here, nothing is recorded yet.
    if (rest.size() < length) {
        s->setProperty("buf", buf);
        return;
    }
    r.body = rest.left(length);
    s->setProperty("buf", rest.mid(length));
    requests_.append(r);
    if (onRequest_) onRequest_(r);
    answer(s, r);
}

void LocalHttpServer::answer(QTcpSocket* s, const ServedRequest& r) {
    ScriptedAnswer a;
    // A scripted answer is used up when its request arrives, not when it is sent, so a delayed one
    // cannot be handed out twice.
    if (!script_.isEmpty()) a = script_.takeFirst();
    else if (default_) a = default_(r);
    else a = ScriptedAnswer::text("OK");
    // The client may hang up during the delay and the socket be deleted; the guarded pointer then
    // reads null and nothing is sent.
    QPointer<QTcpSocket> sock(s);
    auto send = [sock, a] {
        if (!sock) return;
        if (a.kind == ScriptedAnswer::Kind::Close) {
            sock->abort();
            return;
        }
        if (a.kind == ScriptedAnswer::Kind::Garbage) {
            sock->write(a.body);
            sock->flush();
            sock->disconnectFromHost();
            return;
        }
        // The reason phrase only tells below 400 from the rest: 302 gives "302 OK", 404 gives "404
        // Error".
        QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status < 400 ? " OK" : " Error") + "\r\n";
        head += "Content-Type: " + a.contentType + "\r\n";
        head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        sock->write(head + a.body);
        sock->flush();
        sock->disconnectFromHost();
    };
    // With this object as the timer's context, a pending answer is dropped when the server is
    // destroyed.
    if (a.delayMs > 0) QTimer::singleShot(a.delayMs, this, send);
    else send();
}

}  // namespace kp::net
