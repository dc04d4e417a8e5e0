#pragma once
// A small HTTP/1.1 server on 127.0.0.1 that answers from a script: for trying a client against a
// stand-in of an outside service, by hand or from tests. It listens only on the loopback address,
// on a free port unless one is given, records every request it reads (method, path, query, raw
// body) and answers each with the next scripted answer, or with the default answer once the
// script is used up. It runs on the thread's event loop, so a client waiting in a local event loop
// on the same thread is served.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace kp::net {

struct ServedRequest {
    QByteArray method;
    QByteArray path;   // without the query
    QByteArray query;  // after "?", still percent-encoded
    QByteArray body;   // exactly the bytes sent
    QList<QPair<QByteArray, QByteArray>> headers;
};

struct ScriptedAnswer {
    enum class Kind {
        Http,     // a complete HTTP answer with `status` and `body`
        Close,    // the connection is closed without a byte of answer
        Garbage,  // `body` is written as it is (not HTTP) and the connection closed
    };
    Kind kind = Kind::Http;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    int delayMs = 0;  // waited before answering

    static ScriptedAnswer text(const QByteArray& body, int status = 200);
    static ScriptedAnswer closed();
    static ScriptedAnswer garbage(const QByteArray& bytes);
    static ScriptedAnswer delayed(const QByteArray& body, int delayMs);
};

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    // Listens on 127.0.0.1:port (0: a free port). False when the port cannot be taken.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const;  // "http://127.0.0.1:<port>"

    void queue(const ScriptedAnswer& a) { script_.append(a); }
    // The answer once the script is used up (200 "OK" by default); it may look at the request.
    void setDefault(std::function<ScriptedAnswer(const ServedRequest&)> f) { default_ = std::move(f); }

    const QList<ServedRequest>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // Called after each request has been recorded (the by-hand program prints it).
    void onRequest(std::function<void(const ServedRequest&)> f) { onRequest_ = std::move(f); }

private:
    void readFrom(QTcpSocket* s);
    void answer(QTcpSocket* s, const ServedRequest& r);

    QTcpServer* server_;
    QList<ScriptedAnswer> script_;
    std::function<ScriptedAnswer(const ServedRequest&)> default_;
    std::function<void(const ServedRequest&)> onRequest_;
    QList<ServedRequest> requests_;
};

}  // namespace kp::net
