/*
 * Fills the global pick lists in the shared context from two tables and one fixed set of streams.
 * _osb picks the builder by name; the builder clears its pair of lists and fills both in one pass,
 * the _b list with "Tümü" in front. The class lists depend on ak_sinif, so they fit only the level
 * that was current when they were built.
 */
#include "exams/reports/picklists.h"

#include <QtMath>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

const QString kAll = QString::fromUtf8("Tümü");

kp::Status branches() {
    Context& c = ctx();
    c.okul_a.clear();
    c.okul_b.clear();
    c.okul_b.append(kAll);
    const QString alias = QStringLiteral("dershane");
    if (kp::Status s = dosyaac(alias, DataFolder); !s) return s;
    kp::Table& t = kp::ws()[alias];
    for (t.goTop(); !t.eof(); t.skip()) {
        // A code of up to three characters puts the name at index 4 of the entry.
        const QString entry = kp::padRight(t.c(QStringLiteral("d_kod")), 3) + u' ' +
                              kp::padRight(t.c(QStringLiteral("d_ad")), 50);
        c.okul_a.append(entry);
        c.okul_b.append(entry);
    }
    return {};
}

kp::Status classes() {
    Context& c = ctx();
    const QString blank(20, u' ');
    c.sinif_a.clear();
    c.sinif_b.clear();
    c.sinif_a.append(blank);
    c.sinif_b.append(kAll);
    c.sinif_b.append(blank);
    const QString alias = QStringLiteral("sinif");
    if (kp::Status s = dosyaac(alias, YearFolder); !s) return s;
    kp::Table& t = kp::ws()[alias];
    // The open table is shared through the workspace, so its order is remembered here and put back
    // after the loop.
    const QString order = t.order();
    t.setOrder(QString());  // table order
    for (t.goTop(); !t.eof(); t.skip()) {
        if (qRound(t.n(QStringLiteral("seviye"))) != c.ak_sinif) continue;
        const QString name = kp::padRight(t.c(QStringLiteral("sinifadi")), 12);
        c.sinif_a.append(name);
        c.sinif_b.append(name);
    }
    t.setOrder(order);
    t.goTop();
    return {};
}

void streams() {
    Context& c = ctx();
    c.bolum_a.clear();
    c.bolum_b.clear();
    c.bolum_b.append(kAll);
    for (const char* s : {"FEN", "SOS", "TM", "DİL", "MES", "SBS", "Hİ", "HS"}) {
        c.bolum_a.append(QString::fromUtf8(s));
        c.bolum_b.append(QString::fromUtf8(s));
    }
}

}  // namespace

// Blanks and case do not matter: " sinif " becomes "SINIF", because toUpper does not follow the
// PC's language.
kp::Status _osb(const QString& which) {
    // The list names are ASCII words; callers write them in capitals.
    const QString w = kp::trim(which).toUpper();
    if (w == QStringLiteral("OKUL")) return branches();
    if (w == QStringLiteral("SINIF")) return classes();
    if (w == QStringLiteral("BOLUM")) streams();
    return {};
}

}  // namespace kc
