/*
 * Works on the tick column `secim` of a list cursor: one shared pass sets it row by row from a
 * rule, and a filtered copy takes the ticked rows out. Walking the list moves its record pointer,
 * so a function that does so notes recno first and goes back at the end, which leaves the caller
 * on the same row.
 */
#include "sms/absentees.h"

#include <algorithm>

#include "platform/query.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

bool ticked(const kp::Table& t) { return int(t.n(QStringLiteral("secim"))) == 1; }

template <class F>
kp::Status eachRow(kp::Table& list, F set) {
    kp::Status st;
    const int keep = list.recno();
    // st is tested before each step, so the first failed write ends the pass; rows already written
    // keep their new tick.
    for (list.goTop(); st && !list.eof(); list.skip()) st = list.replace(QStringLiteral("secim"), set(list) ? 1 : 0);
    list.go(keep);
    return st;
}

}  // namespace

QStringList absenteeClasses(kp::Table& list) {
    QStringList out;
    const int keep = list.recno();
    for (list.goTop(); !list.eof(); list.skip()) {
        const QString c = kp::trim(list.c(QStringLiteral("sinif")));
        if (!out.contains(c)) out << c;
    }
    list.go(keep);
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return kp::trCompare(a, b) < 0; });
    return out;
}

kp::Status tickAll(kp::Table& list, bool on) {
    return eachRow(list, [on](const kp::Table&) { return on; });
}

kp::Status tickClass(kp::Table& list, const QString& cls) {
    const QString want = kp::trim(cls);
    return eachRow(list, [&want](const kp::Table& t) { return kp::trim(t.c(QStringLiteral("sinif"))) == want; });
}

kp::Result<kp::Table*> tickedRows(kp::Table& list, const QString& alias) {
    kp::Table* out = kp::ws().put(alias, kp::Table::cursorLike(list));
    const int keep = list.recno();
    kp::Status st = kp::query::appendFrom(*out, list, [](const kp::Table& t) { return ticked(t); });
    // The pointer goes back before the status is tested, so a failed copy also leaves the list on
    // its row.
    list.go(keep);
    if (!st) return st;
    out->goTop();
    return out;
}

}  // namespace kc
