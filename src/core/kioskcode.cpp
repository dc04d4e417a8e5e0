/*
 * Collects the kiosk codes of teachers and students into a book in memory and answers from it
 * whether a code is taken. The book keeps two maps, code to holders and owner to code, and assign
 * is the one place that changes them, so they stay in step. read fills the book through assign;
 * draw asks refusal about each candidate and records the code it settles on.
 */
#include "core/kioskcode.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

const QString kOgretmen = QStringLiteral("ogretmen");
const QString kOgrenci = QStringLiteral("ogrenci");

// The highest code drawn plus one: codes are 000000 .. 999998.
constexpr int kCodeRange = 999999;
// Refused draws in a row after which the next free code is taken instead.
constexpr int kDrawsBeforeStepping = 1000;

// An exit code outside 100000 to 999999 counts as none: 4521 gives "", which matches nothing
// because refusal has already returned for an empty code.
QString exitCodeText() {
    const int exit = ctx().cikissifre;
    return exit >= 100000 && exit <= 999999 ? QString::number(exit) : QString();
}

QString sixDigits(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

}  // namespace

// The cut comes before the trim, so "12345 67" gives "12345".
QString teacherKioskCode(const kp::Table& ogretmen) {
    return kp::trim(ogretmen.c(QStringLiteral("gorev")).left(6));
}

kp::Result<KioskCodeBook> KioskCodeBook::read() {
    KioskCodeBook book;
    const QString selected = kp::ws().selectedAlias();
    auto restore = [&] {
        if (!selected.isEmpty()) kp::ws().select(selected);
    };
    for (const QString& alias : {kOgretmen, kOgrenci}) {
        if (kp::Status st = dosyaac(alias, YearFolder); !st) {
            restore();
            return st;
        }
        kp::Table& t = kp::ws()[alias];
        const bool teachers = alias == kOgretmen;
        // A student table without this field adds no codes; the teachers' codes still count.
        if (!teachers && !t.hasField(QStringLiteral("ogrpk"))) continue;
        liveRows(t, [&](const kp::Table& r) {
            const QString code = teachers ? teacherKioskCode(r) : kp::trim(r.c(QStringLiteral("ogrpk")));
            if (!code.isEmpty()) book.assign({alias, r.recno()}, code, kp::trim(r.c(QStringLiteral("adisoyadi"))));
            return false;
        });
    }
    restore();
    return book;
}

QString KioskCodeBook::refusal(const QString& code, const KioskCodeOwner& owner) const {
    const QString typed = kp::trim(code);
    if (typed.isEmpty()) return {};
    if (typed == exitCodeText())
        return QStringLiteral("Bu şifre dokunmatik ekranın çıkış şifresidir, başka bir şifre giriniz.");
    const auto it = byCode_.constFind(typed);
    if (it == byCode_.constEnd()) return {};
    // Teachers first, then students, each in record order.
    const Holder* first = nullptr;
    // Several people may hold one code, and assign changes the list's order, so the holder to name
    // is chosen by comparison. Student 1, teacher 7 and teacher 3 give teacher 3.
    for (const Holder& h : *it) {
        if (h.table == owner.table && h.recno == owner.recno) continue;
        if (!first || (h.table == kOgretmen && first->table != kOgretmen) ||
            (h.table == first->table && h.recno < first->recno))
            first = &h;
    }
    if (!first) return {};
    const QString name = first->name.isEmpty() ? QStringLiteral("?") : first->name;  // a row without a name still holds it
    return (first->table == kOgretmen ? QStringLiteral("Bu şifre %1 adlı öğretmende kayıtlı, başka bir şifre giriniz.")
                                      : QStringLiteral("Bu şifre %1 adlı öğrencide kayıtlı, başka bir şifre giriniz."))
        .arg(name);
}

// Does not ask refusal, so codes that are already double in the tables are recorded for both
// holders. The old code is released first; an empty new one then leaves the owner without a code.
void KioskCodeBook::assign(const KioskCodeOwner& owner, const QString& code, const QString& name) {
    const Key key(owner.table, owner.recno);
    const QString old = codeOf_.take(key);
    if (!old.isEmpty()) {
        QList<Holder>& holders = byCode_[old];
        holders.removeIf([&](const Holder& h) { return h.table == owner.table && h.recno == owner.recno; });
        if (holders.isEmpty()) byCode_.remove(old);
    }
    const QString c = kp::trim(code);
    if (c.isEmpty()) return;
    codeOf_.insert(key, c);
    byCode_[c].append({owner.table, owner.recno, name});
}

QString KioskCodeBook::draw(const KioskCodeOwner& owner, const QString& name, RandomSource& random) {
    int n = random.below(kCodeRange);
    // The 1000th refused draw starts the stepping. It wraps from 999998 to 0 and ends at a free
    // code or back at its start, where "" is returned and the owner keeps the old entry.
    for (int tries = 1; !refusal(sixDigits(n), owner).isEmpty(); ++tries) {
        if (tries < kDrawsBeforeStepping) {
            n = random.below(kCodeRange);
            continue;
        }
        const int start = n;
        do n = (n + 1) % kCodeRange;
        while (n != start && !refusal(sixDigits(n), owner).isEmpty());
        if (n == start) return {};  // every code is taken
        break;
    }
    const QString code = sixDigits(n);
    assign(owner, code, name);
    return code;
}

QString kioskCodeRefusal(const QString& code, const KioskCodeOwner& owner) {
    // Clearing a code needs no table, so it works even when the tables cannot be read.
    if (kp::trim(code).isEmpty()) return {};
    kp::Result<KioskCodeBook> book = KioskCodeBook::read();
    if (!book) return book.message();
    return book->refusal(code, owner);
}

}  // namespace kc
