// The stand-in SMS gateway for trying the program by hand (see README, "Trying SMS without a
// gateway"). Listens on 127.0.0.1 only and answers every request the same way:
//
//   sms_gateway_tool [--port N] [--answer TEXT] [--status N] [--delay MS] [--close]
//
// TEXT may hold "{n}", replaced by the number of the request (default "OK {n}"). Every request is
// printed with its method, path and query and its body, passwords shown as "*****".
#include <QCoreApplication>
#include <QStringList>
#include <QUrl>
#include <cstdio>

#include "platform/net/http.h"
#include "platform/net/localserver.h"
#include "sms/gateway.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const QString& name, const QString& fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const quint16 port = quint16(option("--port", "0").toUInt());
    const QString answer = option("--answer", "OK {n}");
    const int status = option("--status", "200").toInt();
    const int delay = option("--delay", "0").toInt();
    const bool close = args.contains("--close");

    kp::net::LocalHttpServer server;
    if (!server.listen(port)) {
        std::fprintf(stderr, "127.0.0.1:%u dinlenemiyor\n", unsigned(port));
        return 1;
    }
    int n = 0;
    server.setDefault([&](const kp::net::ServedRequest&) {
        if (close) return kp::net::ScriptedAnswer::closed();
        kp::net::ScriptedAnswer a = kp::net::ScriptedAnswer::text(
            QString(answer).replace("{n}", QString::number(n)).toUtf8(), status);
        a.delayMs = delay;
        return a;
    });
    server.onRequest([&](const kp::net::ServedRequest& r) {
        ++n;
        const QUrl u(server.baseUrl() + QString::fromLatin1(r.path) +
                     (r.query.isEmpty() ? QString() : "?" + QString::fromLatin1(r.query)));
        std::printf("#%d %s %s\n", n, r.method.constData(),
                    qPrintable(kp::net::maskedUrl(u, {QStringLiteral("pass")})));
        if (!r.body.isEmpty()) std::printf("%s\n", qPrintable(kc::maskedBody(QString::fromUtf8(r.body))));
        std::fflush(stdout);
    });
    std::printf("SMS deneme sunucusu: %s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
