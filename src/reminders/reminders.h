#pragma once
// The reminders notes table: rows of nine user-titled text columns (hatirla1, year folder) under
// the titles kept in row 1 of hatirla0 (data folder), and the lists of values already used.
#include <QString>
#include <QStringList>
#include <array>

#include "platform/result.h"

namespace kp { class Table; }

namespace kc {

constexpr int kReminderColumns = 9;
using ReminderTitles = std::array<QString, kReminderColumns>;

// Opens both tables through the catalogue; a titles table without a row gets one blank row.
kp::Status openReminders();
kp::Table& reminderRows();    // hatirla1
kp::Table& reminderTitles();  // hatirla0

// Builds cursor `cursorName` of the distinct values of `field` of `table` (the empty one included),
// as field alanadi, indexed on it under a tag named after the field.
void gecicidosya(const QString& table, const QString& field, const QString& cursorName);
// sil1 .. sil9 from bilgi1 .. bilgi9 of hatirla1.
void buildUsedValueLists();
// The values of sil<column> in their order that begin with `typed` trimmed (all when empty).
QStringList usedValues(int column, const QString& typed = QString());

// The nine titles of row 1 of hatirla0 (trimmed); writing them stores row 1.
ReminderTitles readTitles();
kp::Status saveTitles(const ReminderTitles& titles);

// Stores `text` trimmed into bilgi<column> of the current row; nothing when there is no current row.
// Gives whether something was written.
kp::Result<bool> storeReminderValue(int column, const QString& text);

// "Yeni Kayıt": a row dated today is appended when the table has no row or the current row's first
// column is filled; gives whether one was appended.
kp::Result<bool> newReminderRow();

}  // namespace kc
