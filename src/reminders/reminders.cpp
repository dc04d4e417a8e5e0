/*
 * Keeps the reminder rows and their nine column titles in two workspace tables, and offers the
 * values already used in a column for picking again. openReminders has to succeed first, because
 * the other functions look the tables up by alias. The used values are a snapshot:
 * buildUsedValueLists copies them into cursors, usedValues reads those, and a value stored later
 * shows up after the next build. Storing works on the row that is current in hatirla1, so the
 * caller must have positioned the table.
 */
#include "reminders/reminders.h"

#include <set>

#include "core/catalogue.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {
QString bilgi(int column) { return QStringLiteral("bilgi%1").arg(column); }
QString sil(int column) { return QStringLiteral("sil%1").arg(column); }
}  // namespace

kp::Table& reminderRows() { return kp::ws()[QStringLiteral("hatirla1")]; }
kp::Table& reminderTitles() { return kp::ws()[QStringLiteral("hatirla0")]; }

kp::Status openReminders() {
    if (kp::Status s = dosyaac(QStringLiteral("hatirla0"), DataFolder); !s) return s;
    if (kp::Status s = dosyaac(QStringLiteral("hatirla1"), YearFolder); !s) return s;
    kp::Table& t = reminderTitles();
    t.goTop();
    if (t.eof()) {
        if (kp::Status s = t.append(); !s) return s;
    }
    reminderRows().goTop();
    return {};
}

void gecicidosya(const QString& table, const QString& field, const QString& cursorName) {
    kp::Table& src = kp::ws()[table];
    // Fallback width, kept when the table has no such field.
    int width = 30;
    if (int i = src.fieldIndex(field); i >= 0) width = src.field(i).width;
    std::set<QString> seen;
    kp::TablePtr cur = kp::Table::cursor({{QStringLiteral("alanadi"), 'C', width}});
    const int keep = src.recno();
    for (src.goTop(); !src.eof(); src.skip()) {
        const QString v = src.c(field);
        // insert reports whether the value is new, so "a", "b", "a" gives two rows.
        if (seen.insert(v).second) cur->append({{QStringLiteral("alanadi"), v}});
    }
    // The walk ends past the last row. If the old position cannot be reached again, stepping past
    // the last row leaves the table at its end.
    if (!src.go(keep)) {
        src.goBottom();
        src.skip();
    }
    cur->addTag({field.toLower(), QStringLiteral("alanadi")});
    cur->goTop();
    // Noted before the cursor is put and selected again after it, so the caller's selected table
    // stays the same.
    const QString selected = kp::ws().selectedAlias();
    kp::ws().put(cursorName, cur);
    kp::ws().select(selected);
}

void buildUsedValueLists() {
    for (int n = 1; n <= kReminderColumns; ++n) gecicidosya(QStringLiteral("hatirla1"), bilgi(n), sil(n));
}

QStringList usedValues(int column, const QString& typed) {
    QStringList out;
    kp::Table& cur = kp::ws()[sil(column)];
    const QString start = kp::trim(typed);
    for (cur.goTop(); !cur.eof(); cur.skip()) {
        const QString v = cur.s(QStringLiteral("alanadi"));
        // The comparison is case-sensitive: "ab" does not offer "Abc".
        if (start.isEmpty() || v.startsWith(start)) out.append(v);
    }
    return out;
}

ReminderTitles readTitles() {
    ReminderTitles titles;
    kp::Table& t = reminderTitles();
    t.goTop();
    for (int n = 1; n <= kReminderColumns; ++n) titles[n - 1] = t.eof() ? QString() : kp::trim(t.c(bilgi(n)));
    return titles;
}

kp::Status saveTitles(const ReminderTitles& titles) {
    kp::Table& t = reminderTitles();
    t.goTop();
    if (t.eof()) {
        if (kp::Status s = t.append(); !s) return s;
    }
    std::vector<std::pair<QString, kp::Value>> v;
    for (int n = 1; n <= kReminderColumns; ++n) v.push_back({bilgi(n), kp::trim(titles[n - 1])});
    return t.replace(v);
}

kp::Result<bool> storeReminderValue(int column, const QString& text) {
    kp::Table& t = reminderRows();
    // Having no current row gives false rather than an error, so a caller can tell it from a
    // failed write.
    if (t.eof() || t.bof() || t.reccount() == 0) return false;
    if (kp::Status s = t.replace(bilgi(column), kp::trim(text)); !s) return s;
    return true;
}

kp::Result<bool> newReminderRow() {
    kp::Table& t = reminderRows();
    const bool empty = t.count() == 0;
    // A current row whose first column is still blank blocks the append, which keeps repeated
    // presses from piling up blank rows.
    if (!empty && !t.eof() && kp::trim(t.c(QStringLiteral("bilgi1"))).isEmpty()) return false;
    if (!empty && t.eof()) {
        // No current row while rows exist: the last one decides, as the grid shows it current.
        t.goBottom();
        if (kp::trim(t.c(QStringLiteral("bilgi1"))).isEmpty()) return false;
    }
    const QDate today = kp::clock().today();
    if (kp::Status s = t.append({{QStringLiteral("tarih_1"), today}, {QStringLiteral("tarih_5"), today}}); !s)
        return s;
    return true;
}

}  // namespace kc
