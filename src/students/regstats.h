#pragma once
// Rules of the registration reports (no widgets): the registration-date list `orapor` and the
// registration statistics `akayit` over the five seasons ending with the active school year.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/result.h"

namespace kc::students {

// A kind that begins with "KAYIT" is a renewal; every other one (also empty) a new registration.
bool isRenewal(const QString& kayittur);
// `sill`: the students of ogrenci registered from `from` (an invalid date: no lower bound, also
// undated students) to `to`, kept by the two ticks (both or neither: all), by registration date.
kp::Status buildRegistrationList(const QDate& from, const QDate& to, bool newOnes, bool renewals);
kp::Status printRegistrationList();  // yazici\orapor over sill

// The five season years ending with `lastSeason` (ak_yil), oldest first.
QList<int> seasonYears(int lastSeason);
// `sill` (month counts) and `silt` (running totals): 25 rows, donem + one column _YYYY per
// season; a season whose YYYY/ogrenci.dbf is missing counts nothing.
kp::Status buildMonthTables(int lastSeason);
// The cut-off day of season S for the comparison date `d` (its day and month in year
// d.year() - (lastSeason - S); 29 February becomes 28 February in a common year).
QDate cutOff(const QDate& d, int season, int lastSeason);
// Students of season S registered on or before the cut-off; nullopt when the table is missing.
// With `list`, also builds the cursor `sill2` (kayittar, adisoyadi by date).
std::optional<int> sameDayCount(const QDate& d, int season, int lastSeason, bool list = false);
// "Excel e gönder": the month table (totals false) or the running totals to `path`.
kp::Status exportMonthTable(const QString& path, bool totals);

}  // namespace kc::students
