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

namespace {

constexpr int kPostAnswerWidth = 30, kGetTextWidth = 254;

kp::FieldDef fieldOf(const kp::Schema& schema, const QString& name) {
    for (const kp::FieldDef& f : schema)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f;
    return {name, 'C', 254, 0};
}

}  // namespace

kp::FieldDef freePostMessageField() { return fieldOf(sendQueueSchema(kPostAnswerWidth, 0), QStringLiteral("m_mesaj1")); }
kp::FieldDef freeGetMessageField() { return fieldOf(getQueueSchema(kGetTextWidth), QStringLiteral("m_mes")); }

kp::Result<kp::Table*> buildFreePostQueue(const QString& message, const QString& numbersText) {
    kp::Table* q = newSendQueue(kPostAnswerWidth, 0);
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
    kp::Table* q = newGetQueue(kGetTextWidth);
    const QString text = kp::trim(message);
    for (const QString& n : freeSmsNumbers(numbersText)) {
        if (kp::Status st = q->append({{QStringLiteral("m_telefon"), n}, {QStringLiteral("m_mes"), text}}); !st)
            return st;
    }
    q->goTop();
    return q;
}

}  // namespace kc
