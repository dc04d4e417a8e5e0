#include "sms/smshistory.h"

#include <vector>

#include "platform/text.h"

namespace kc {

namespace {

struct Kind {
    const char* name;
    std::vector<const char*> labels;  // upper-case, ASCII-folded beginnings of `mesajtur`
};

// Labels as the senders store them: the composer's batch labels, the free SMS ("Serbest Mesaj",
// "Özel Mesaj" on the GET path) and the birthday greetings.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k = {
        {"Tüm Liste", {}},
        {"Deneme Sınav Sonuçları", {"SINAV SONUC"}},
        {"Devamsızlıklar", {"DEVAMSIZLIK"}},
        {"Ödevlendirme", {"ODEV"}},
        {"Gecikmiş Ödemeler", {"GECIKMIS ODEME"}},
        {"Birebirler", {"BIREBIR"}},
        {"Özel Mesajlar", {"OZEL MESAJ", "DOGUMGUNU"}},
        {"Serbest Mesajlar", {"SERBEST MESAJ"}},
        {"Sınava girmeyen Öğrenciler", {"SINAVA GIRMEYEN"}},
    };
    return k;
}

}  // namespace

QStringList historyKinds() {
    QStringList out;
    for (const Kind& k : kinds()) out << QString::fromUtf8(k.name);
    return out;
}

std::function<bool(const kp::Table&)> historyFilter(const QString& kind) {
    for (const Kind& k : kinds()) {
        if (QString::fromUtf8(k.name) != kind || k.labels.empty()) continue;
        QStringList labels;
        for (const char* l : k.labels) labels << QString::fromLatin1(l);
        return [labels](const kp::Table& t) {
            const QString v = kp::asciiFold(kp::trUpper(kp::trim(t.c(QStringLiteral("mesajtur")))));
            for (const QString& l : labels)
                if (v.startsWith(l)) return true;
            return false;
        };
    }
    return {};
}

QString historyHeader(const QString& field) {
    if (field.isEmpty()) return field;
    return kp::trUpper(field.left(1)) + field.mid(1).toLower();
}

}  // namespace kc
