#include "sms/freesms.h"

#include "platform/text.h"
#include "sms/account.h"
#include "sms/gateway.h"

namespace kc {

QStringList freeSmsNumbers(const QString& text) {
    QStringList out;
    // Every character but the line feed that ends a line is ignored (a carriage return too).
    for (const QString& line : kp::trim(text).split(u'\n'))
        if (const QString n = mobileDigits(line, 5000000000ULL, 5999999999ULL); !n.isEmpty()) out << n;
    return out;
}

kp::Result<kp::Table*> buildFreePostQueue(const QString& message, const QString& numbersText) {
    kp::Table* q = newSendQueue(30, 0);
    for (const QString& n : freeSmsNumbers(numbersText)) {
        if (kp::Status st = q->append({{QStringLiteral("m_telefon"), n},
                                       {QStringLiteral("m_mesaj1"), message},
                                       {QStringLiteral("mesajtur"), QStringLiteral("Serbest Mesaj")}});
            !st)
            return st;
    }
    q->goTop();
    return q;
}

kp::Result<kp::Table*> buildFreeGetQueue(const QString& message, const QString& numbersText) {
    kp::Table* q = newGetQueue(254);
    const QString text = kp::trim(message);
    for (const QString& n : freeSmsNumbers(numbersText)) {
        if (kp::Status st = q->append({{QStringLiteral("m_telefon"), n}, {QStringLiteral("m_mes"), text}}); !st)
            return st;
    }
    q->goTop();
    return q;
}

}  // namespace kc
