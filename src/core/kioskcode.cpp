#include "core/kioskcode.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

// The name of the first live row other than `own` whose code is `code`; "" when none.
template <class CodeOf>
QString holderOf(kp::Table& t, int own, const QString& code, CodeOf codeOf) {
    const std::vector<int> hit =
        liveRows(t, [&](const kp::Table& r) { return r.recno() != own && codeOf(r) == code; }, 1);
    if (hit.empty()) return {};
    const int keep = t.eof() ? 0 : t.recno();
    t.go(hit.front());
    QString holder = kp::trim(t.c(QStringLiteral("adisoyadi")));
    if (keep == 0 || !t.go(keep)) {
        t.goBottom();
        t.skip();
    }
    return holder.isEmpty() ? QStringLiteral("?") : holder;  // a row without a name still holds it
}

}  // namespace

QString teacherKioskCode(const kp::Table& ogretmen) {
    return kp::trim(ogretmen.c(QStringLiteral("gorev")).left(6));
}

QString kioskCodeRefusal(const QString& code, const KioskCodeOwner& owner) {
    const QString typed = kp::trim(code);
    if (typed.isEmpty()) return {};
    if (typed == QString::number(ctx().cikissifre))
        return QStringLiteral("Bu şifre dokunmatik ekranın çıkış şifresidir, başka bir şifre giriniz.");
    const QString selected = kp::ws().selectedAlias();
    auto restore = [&] {
        if (!selected.isEmpty()) kp::ws().select(selected);
    };
    struct Holders {
        const char* table;
        const char* refusal;
    };
    static const Holders holders[] = {
        {"ogretmen", "Bu şifre %1 adlı öğretmende kayıtlı, başka bir şifre giriniz."},
        {"ogrenci", "Bu şifre %1 adlı öğrencide kayıtlı, başka bir şifre giriniz."},
    };
    for (const Holders& h : holders) {
        const QString alias = QString::fromLatin1(h.table);
        // A code that cannot be checked against every holder is not taken.
        if (kp::Status st = dosyaac(alias, YearFolder); !st) {
            restore();
            return st.message();
        }
        kp::Table& t = kp::ws()[alias];
        const int own = owner.table == alias ? owner.recno : 0;
        QString holder;
        if (alias == QLatin1String("ogretmen"))
            holder = holderOf(t, own, typed, [](const kp::Table& r) { return teacherKioskCode(r); });
        else if (t.hasField(QStringLiteral("ogrpk")))
            holder = holderOf(t, own, typed, [](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("ogrpk"))); });
        if (!holder.isEmpty()) {
            restore();
            return QString::fromUtf8(h.refusal).arg(holder);
        }
    }
    restore();
    return {};
}

}  // namespace kc
