#pragma once
// The overdue list `SIL2` of the collection reports: ticks on opening and by a range of due dates,
// the range boxes' day steps and the composer's hand-over `sill` (one row per ticked student).
#include <QDate>
#include <memory>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::accounting {

// Ticks every row with a due date at least seven days before `today` and unticks the others; gives
// the earliest due date of the list (the empty date when a row has none, `today` for an empty list).
QDate tickOverdueOnOpening(kp::Table& sil2, const QDate& today);
// Ticks the rows with a due date from `from` (empty: no lower bound) to `to` and unticks the other
// rows with a due date; rows without one keep their tick.
kp::Status tickOverdueRange(kp::Table& sil2, const QDate& from, const QDate& to);
// Ticks or unticks every row.
kp::Status tickAllOverdue(kp::Table& sil2, bool on);
// A range box's date after `days` steps (or as typed, with 0): never today or later.
QDate overdueRangeDate(const QDate& d, int days, const QDate& today);

// `sill` for the composer: ogrenci, taksit (ticked rows of the student), kalan (their sum), by name.
kp::Result<std::shared_ptr<kp::Table>> reminderHandOver(kp::Table& sil2);

}  // namespace kc::accounting
