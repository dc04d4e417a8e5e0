/*
 * Answers rights questions from the context of the logged-in user: levels come from yetkiDerece(),
 * the administrator from superyetki, and the two Kontrol functions add the refusal message.
 */
#include "core/rights.h"

#include "core/context.h"
#include "platform/dialogs.h"

namespace kc {

QString rightName(int right) {
    static const char* names[10] = {
        "Öğrenci Kayıtları", "Öğretmen Kayıtları", "Muhasebe Kayıtları", "Sınavlar", "Birebirler",
        "Devamsızlıklar", "Genel Öğrenci Raporları", "Genel Muhasebe Raporları",
        "Genel Sınav Raporları", "Birebir Tanımlamaları"};
    if (right < 1 || right > 10) return {};
    return QString::fromUtf8(names[right - 1]);
}

int yetkiDerece(int right) {
    // Checked before the administrator flag, so an unknown right gives 0 even to the
    // administrator.
    if (right < 1 || right > 10) return 0;
    if (ctx().superyetki) return 3;
    const int v = ctx().hyetki[right - 1];
    // A stored level outside 0..3, say 7, counts as 0.
    return (v >= 0 && v <= 3) ? v : 0;
}

bool yetkiVar(int right, int level) { return yetkiDerece(right) >= level; }

bool yonetici() { return ctx().superyetki; }

QString yetkiYokMesaji() { return QString::fromUtf8("İşlem yetkiniz dahilinde değildir"); }

bool yetkiKontrol(int right, int level) {
    if (yetkiVar(right, level)) return true;
    kp::dialogs().wait(yetkiYokMesaji());
    return false;
}

bool yoneticiKontrol() {
    if (yonetici()) return true;
    kp::dialogs().wait(yetkiYokMesaji());
    return false;
}

}  // namespace kc
