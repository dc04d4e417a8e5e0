/*
 * Sets the tick field of the overdue list row by row, by due date or for the whole list, and then
 * sums the ticked rows per student into a new cursor. The functions share no state but the table
 * itself: the ticks set by the first ones are what reminderHandOver() reads. Each walk over the
 * list ends back on the first row.
 */
#include "accounting/overdue.h"

#include <map>

#include "core/catalogue_entries.h"
#include "platform/text.h"

namespace kc::accounting {

namespace {

const QString kTick = QStringLiteral("secim");
const QString kDue = QStringLiteral("vadeTAR");

}  // namespace

QDate tickOverdueOnOpening(kp::Table& sil2, const QDate& today) {
    QDate earliest = today;
    bool empty = false;
    // The limit day itself counts: if today is the 15th, a row due on the 8th is ticked and one
    // due on the 9th is not.
    const QDate weekAgo = today.addDays(-7);
    for (sil2.goTop(); !sil2.eof(); sil2.skip()) {
        const QDate d = sil2.d(kDue);
        if (!d.isValid()) empty = true;
        else if (d < earliest) earliest = d;
        (void)sil2.replace(kTick, kp::Value(d.isValid() && d <= weekAgo ? 1 : 0));
    }
    sil2.goTop();
    return empty ? QDate() : earliest;
}

kp::Status tickOverdueRange(kp::Table& sil2, const QDate& from, const QDate& to) {
    for (sil2.goTop(); !sil2.eof(); sil2.skip()) {
        const QDate d = sil2.d(kDue);
        if (!d.isValid()) continue;
        // An empty upper date puts no row in the range, so every row with a due date is unticked;
        // an empty lower date just leaves that side open.
        const bool in = (!from.isValid() || d >= from) && to.isValid() && d <= to;
        if (kp::Status s = sil2.replace(kTick, kp::Value(in ? 1 : 0)); !s) return s;
    }
    sil2.goTop();
    return {};
}

kp::Status tickAllOverdue(kp::Table& sil2, bool on) {
    for (sil2.goTop(); !sil2.eof(); sil2.skip())
        if (kp::Status s = sil2.replace(kTick, kp::Value(on ? 1 : 0)); !s) return s;
    sil2.goTop();
    return {};
}

// An empty date stays empty, and a result of today or later becomes yesterday. With today the
// 10th, the 8th plus one day gives the 9th, and plus five days also gives the 9th.
QDate overdueRangeDate(const QDate& d, int days, const QDate& today) {
    if (!d.isValid()) return days > 0 ? QDate() : d;
    const QDate r = d.addDays(days);
    return r >= today ? today.addDays(-1) : r;
}

kp::Result<std::shared_ptr<kp::Table>> reminderHandOver(kp::Table& sil2) {
    struct Group {
        QString name;
        int count = 0;
        qint64 sum = 0;
    };
    std::map<QByteArray, Group> groups;
    for (sil2.goTop(); !sil2.eof(); sil2.skip()) {
        if (sil2.n(kTick) != 1) continue;
        const QString name = sil2.c(QStringLiteral("ogrenci"));
        // The collation key comes first so that the map sorts by name as the language does; the
        // exact text after it keeps apart two names that share a collation key. Trailing blanks do
        // not make a new student.
        Group& g = groups[kp::collationKey(kp::rtrim(name)) + '\0' + kp::rtrim(name).toUtf8()];
        g.name = name;
        ++g.count;
        g.sum += qint64(sil2.n(QStringLiteral("KALAN")));
    }
    sil2.goTop();
    auto sill = kp::Table::cursor(catalogue::parseFields(QStringLiteral("ogrenci C25; taksit N3; kalan N7")));
    for (const auto& [key, g] : groups)
        if (kp::Status s = sill->append({{QStringLiteral("ogrenci"), kp::Value(g.name)},
                                         {QStringLiteral("taksit"), kp::Value(g.count)},
                                         {QStringLiteral("kalan"), kp::Value(double(g.sum))}});
            !s)
            return s;
    sill->goTop();
    return sill;
}

}  // namespace kc::accounting
