#include "sms/freesms.h"

#include "platform/text.h"
#include "sms/gateway.h"

namespace kc {

QStringList freeSmsNumbers(const QString& text) {
    QStringList out;
    QString digits;
    const QString all = kp::trim(text) + u'\n';
    for (const QChar ch : all) {
        if (ch >= u'0' && ch <= u'9') {
            digits += ch;
        } else if (ch == u'\n' || ch == u'\r') {
            // The value test on the text itself: leading zeros off, then exactly ten digits
            // starting with 5 (a long run of digits never overflows a number).
            if (digits.size() > 9) {
                qsizetype lead = 0;
                while (lead < digits.size() && digits[lead] == u'0') ++lead;
                const QString v = digits.mid(lead);
                if (v.size() == 10 && v[0] == u'5') out << v;
            }
            digits.clear();
        }
    }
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
