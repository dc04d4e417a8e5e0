#pragma once
// HTTP requests to outside services. A request runs on Qt's network stack while a local event
// loop keeps the window that started it painting and answering its "İptal" button; it ends when
// the answer is complete, the time limit passes, the caller cancels it or the connection fails.
// Redirects are not followed (a request never carries its body to a host it was not sent to), no
// proxy is used and nothing is sent twice: one connection per request, never re-sent by itself.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace kp::net {

struct HttpRequest {
    QByteArray method = "GET";  // "GET" or "POST"
    QUrl url;
    QByteArray body;         // POST only
    QByteArray contentType;  // POST: the Content-Type header ("" leaves it to Qt's default)
    int timeoutMs = 30000;   // the whole exchange, from sending to the last byte of the answer
};

struct HttpReply {
    enum class Outcome { Answered, TimedOut, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    int status = 0;           // HTTP status of an answer
    QByteArray contentType;   // of an answer
    QByteArray body;          // of an answer (also of a non-2xx one)
    QString error;            // Turkish text for anything but a 2xx answer

    // A 2xx answer arrived.
    bool ok() const { return outcome == Outcome::Answered && status >= 200 && status < 300; }
    // The answer's text: the charset the answer names, otherwise UTF-8 when the bytes are valid
    // UTF-8, otherwise code page 1254.
    QString text() const;
    // The text a browser would show of the answer: an HTML page's visible body text (tags,
    // scripts and styles dropped, entities decoded, runs of white space as one blank), a plain
    // answer as it is; trimmed.
    QString pageText() const;
};

// Called about every 50 ms while the request runs; returning true cancels it.
using CancelCheck = std::function<bool()>;

// Runs the request to its end (see above). Never throws; every failure comes back as an outcome
// with its text.
HttpReply run(const HttpRequest& request, const CancelCheck& cancelled = {});

// The address as it may be shown or logged: the query's values of the named keys (and a user
// password in the address) replaced by "*****".
QString maskedUrl(const QUrl& url, const QStringList& secretKeys);

}  // namespace kp::net
