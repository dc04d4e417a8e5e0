#pragma once
// The entry/exit reports (parrapor): every reading of every day table pi/p*.dbf in the movements
// cursor `sill`, narrowed by the ticked persons (`sil1`), dates (`sil2`) and actions (`sil3`), and
// the class day sheet `sil7` of the students (`ogrenci2`) with their last entry and exit time of
// one day. Nothing is written back to the day tables.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::entry {

// The day tables in pi/ (their file names as on disk, in name order).
QStringList dayTableFiles();

// Builds sill (tarih C11, saat C10, adisoyadi C25, eylem C15, sinif C12, no C10, mesajbilgi C25,
// telno C15, mesajid C30, sirano N4, secim N1) from every day table, without the readings that
// matched no student, every row shown; the choice lists sil1 (secim, adisoyadi, sinif: distinct
// pairs), sil2 (secim, tarih: distinct dates, newest first), sil3 (secim, eylem), all unticked;
// the class list sil5 (sinifadi, ascending); and the student list ogrenci2 (no, adisoyadi, sinif,
// _giris C8, _cikis C8) in name order. A day table that cannot be read is left out and named in
// the result.
kp::Result<QStringList> buildMovements();

// "Ekranda göster": a movement is shown (secim 1) when its person, date and action are ticked;
// sill then lists the shown rows only.
kp::Status applyChoices();
// sill lists the shown rows only (the Excel export's rows); every row again with `all`.
void showMarked(bool all = false);

// "Sınıf Günlük Tablo": the last entry and exit time of each student on `date` (compared with
// the trimmed date text of the movements that sill lists now), of the class `sinif` (all
// classes when empty), into sil7 ordered by class and student number. "tarih seçimi yapılmadı"
// for an empty date.
kp::Status classSheet(const QString& date, const QString& sinif);

// "Dosya Kontrolü": the day table of the typed date (YYYY-MM-DD as the dates list gives it, or a
// day/month/year date by the shared rule, its year of four digits), as a path relative to the
// program folder; the message to show otherwise (the shared date refusal, "Bu alan boş
// bırakılamaz." for a blank box, or "<file> dosya bulunamadı").
kp::Result<QString> dayTableOfDate(const QString& typed);

}  // namespace kc::entry
