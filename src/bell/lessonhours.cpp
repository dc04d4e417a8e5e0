/*
 * Copies the start times of each weekday's programme from the bell table into the shared Context,
 * one weekday after another.
 */
#include "bell/lessonhours.h"

#include <QtMath>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

kp::Status DERS_SAAT_ATA() {
    const QString alias = QStringLiteral("zil");
    if (!kp::ws().isOpen(alias))
        if (kp::Status s = dosyaac(alias, DataFolder); !s) return s;
    kp::ws().select(alias);
    kp::Table& zil = kp::ws()[alias];

    Context& c = ctx();
    c._maxsaat = 0;
    for (int d = 1; d <= 7; ++d) {
        int programme = 1;
        // Without row 1 every weekday uses programme 1 and nothing is written back.
        if (zil.go(1)) {
            const QString field = QStringLiteral("gun%1").arg(d);
            programme = qRound(zil.n(field));
            if (programme < 1 || programme > 3) {
                programme = 1;
                if (kp::Status s = zil.replace(field, kp::Value(1)); !s) return s;
            }
        }
        const QString timeField = QStringLiteral("zilprog%1").arg(programme);
        for (int p = 1; p <= 20; ++p) {
            // A missing row stores an empty text, so no time from an earlier call is left behind.
            const QString t = zil.go(3 * p - 1) ? kp::trim(zil.c(timeField)) : QString();
            c._derssaat(p, d) = t;
            if (!t.isEmpty() && p > c._maxsaat) c._maxsaat = p;
        }
    }
    // Gaps do not count: times for hours 1 and 7 alone give 7.
    if (c._maxsaat < 5) c._maxsaat = 5;
    return {};
}

}  // namespace kc
