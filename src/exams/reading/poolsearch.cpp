/*
 * Moves the pool's cursor to a student by name, first by the longest prefix that seek accepts,
 * later by a wrapping substring walk. The caller must have set the name order beforehand, and a
 * fruitless lookup ends on the first row.
 */
#include "exams/reading/poolsearch.h"

#include "platform/table.h"
#include "platform/text.h"

namespace kc {

int poolOpeningRow(kp::Table& pool, const QString& name) {
    for (int n = 8; n >= 1; --n) {
        const QString prefix = name.left(n);
        if (prefix.size() < n) continue;  // a shorter name has no prefix of n characters
        if (pool.seek(prefix)) return n;
    }
    pool.goTop();
    return 0;
}

namespace {

// The text at positions 1 .. 22 - L of the name (the first 21 characters hold every start).
bool holds(const kp::Table& row, const QString& text) {
    const int L = int(text.size());
    const QString name = row.c(QStringLiteral("adisoyadi"));
    // For a 3-letter text the starts run from 0 to 18; a text of 22 characters or more has no
    // start and matches nothing.
    for (int start = 0; start < 22 - L && start + L <= name.size(); ++start)
        if (QStringView(name).mid(start, L) == text) return true;
    return false;
}

}  // namespace

PoolSearch poolSearch(kp::Table& pool, const QString& typed) {
    const QString text = kp::trUpper(kp::trim(typed));
    if (text.isEmpty() || pool.count() <= 1) return PoolSearch::Skipped;
    if (pool.eof()) pool.goTop();
    const int start = pool.recno();
    const int rows = pool.count();
    // With five rows and the start on the third, the rows are tested in the order 4, 5, 1, 2, 3.
    for (int i = 0; i < rows; ++i) {
        pool.skip();
        if (pool.eof()) pool.goTop();
        if (holds(pool, text)) return pool.recno() == start ? PoolSearch::OnlyThisOne : PoolSearch::Found;
    }
    pool.goTop();
    return PoolSearch::NotFound;
}

QString poolNoOtherText() { return QString::fromUtf8("başka kayıt bulunamadı"); }
QString poolNotFoundText() { return QString::fromUtf8("kayıt bulunamadı"); }

}  // namespace kc
