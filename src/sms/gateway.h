#pragma once
// The SMS gateway clients: smsGonder sends a whole send queue `_mesaj34` in one POST, msg sends
// the GET queue `xmesaj` one request per number, api sends the test message by hand. Every
// request has the time limit of gatewayconfig.h and can be cancelled; the window that started it
// keeps working meanwhile. The password is never logged or shown: texts that carry a request show
// it as "*****".
//
// What is stored: the gateway's answer (a 2xx answer's text) in every row, in the history
// `mesaj34` and, for the kinds that have one, in the row each message came from (DBFYER). A
// failure (no address, time limit, refused or closed connection, an HTTP error, an answer that is
// not HTTP, a cancel) goes into the history as "HATA: <text>"; it is written back only where the
// answer is merely shown beside its row (the birthday list, the entry panel's day table), never
// where a list would read it as delivered. The test path (provider 2) stores "TEST: <answer>" and writes
// nothing back.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/net/http.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// ---- queues ----

// The send queue's fields: those of the history plus DBFYER; `answerWidth` 40 (30 in the queues
// of free SMS, the entry panel and the kiosk), `dbfWidth` 5 (4 in the birthday, entry-panel and
// kiosk queues; 0: no DBFYER field).
kp::Schema sendQueueSchema(int answerWidth = 40, int dbfWidth = 5);
// A new empty send queue under the alias "_mesaj34" (replacing one left open).
kp::Table* newSendQueue(int answerWidth = 40, int dbfWidth = 5);
// The GET queue's fields, `textWidth` 160 (254 in the free-SMS queue).
kp::Schema getQueueSchema(int textWidth = 160);
kp::Table* newGetQueue(int textWidth = 160);  // alias "xmesaj"

// ---- requests ----

// The XML-escaped value (& < >).
QString xmlEscaped(const QString& v);
// The queue request's body: one line, pieces as the gateways read it. `rows`: (text, number).
QString queueRequestBody(const QString& user, const QString& password, const QString& title,
                         const QList<QPair<QString, QString>>& rows);
// The test message (test gateway): one line, declared as ISO-8859-9.
QString testMessageBody(const QString& user, const QString& password, const QString& title,
                        const QString& number, const QString& text);
// The text with every password element's content (<SIFRE>..</SIFRE>) shown as "*****".
QString maskedBody(const QString& body);
// The bytes sent: the queue request in UTF-8 (its declaration names no encoding), the test
// message in code page 1254 (Turkish letters as ISO-8859-9 has them).
QByteArray queueRequestBytes(const QString& body);
QByteArray testMessageBytes(const QString& body);

// The address and path a provider number's POST goes to; `test` for provider 2.
struct PostTarget {
    QString address;  // "" when the list entry has none
    QString path;     // "/services/api.php?islem=sms" or "/sms/"
    bool test = false;
};
PostTarget postTarget(int provider);

// The GET request's address for one message ("" when the GET gateway has no address).
QUrl getRequestUrl(const QString& address, const QString& user, const QString& password,
                   const QString& text, const QString& number, const QString& title);

// ---- sending ----

struct SendProgress {
    std::function<void(int done, int total)> step;  // after each request
    kp::net::CancelCheck cancelled;
};

struct SendOutcome {
    bool sent = false;       // a request was made
    bool delivered = false;  // a 2xx answer of a real (not test) path
    bool test = false;       // the test path answered
    QString answer;          // the answer text, "hatalı gönderim" for an empty queue
    QString error;           // the failure text ("" when the gateway answered)
};

// The label every failure is stored with: "HATA: " and the failure text.
QString failureAnswer(const QString& error);

// smsGonder: sends the queue `_mesaj34` for the kind in mesajkim (see the header comment). A
// failure is shown in a wait window unless the kind runs without an operator (beginning with
// "PAR" or "kiosk"), which also gets no browse window of the queue. Leaves the queue selected at
// its top.
SendOutcome smsGonder(const SendProgress& progress = {});
// smsGonder on a queue the caller holds, with the kind the caller fixed when it made the batch:
// a form opened from the entry panel keeps its kind and its queue whatever the panel sends
// meanwhile. The workspace's selection is left alone.
SendOutcome sendQueue(kp::Table& queue, const QString& kind, const SendProgress& progress = {});
// Whether a send (smsGonder, sendQueue, msg) is waiting for its gateway; the entry panel leaves
// its minute's send for the next minute meanwhile.
bool smsSendUnderWay();

// msg: sends every row of `xmesaj` as one GET request, in order, storing the answer page's text
// (its first twenty characters) or "HATA: <text>" in websonuc; rows left after a cancel get
// "HATA: Gönderim iptal edildi". A failure is told in a wait window ("SMS gönderilemedi: <text>",
// with how many numbers it hit when not all), then "İşlem Sonu..." shows for five seconds. The
// caller appends the queue to mesaj34.
struct GetOutcome {
    int total = 0;   // rows of the queue
    int failed = 0;  // rows stored with "HATA: ..."
    QString error;   // the first failure's text ("" none)
};
GetOutcome msg(const SendProgress& progress = {});

// api: posts the test message "TEST X MESAJI" titled "TEST" with the test account to the test
// gateway, after showing its body (password masked); shows the answer. Returns the outcome.
SendOutcome api();

// The browse window of a sent queue; the forms layer installs the window (tests a recorder).
using QueueViewer = std::function<void(kp::Table& queue, const QString& title)>;
void setQueueViewer(QueueViewer viewer);
void showQueue(kp::Table& queue, const QString& title);

}  // namespace kc
