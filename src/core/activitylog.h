#pragma once
// The activity log: one table per calendar day, logs/log_DD_MM_YYYY, to which the forms that
// register, change, archive and delete students, register and change teachers, define and change
// exams, change fees, take payments and back up or restore data append one row per action. Each
// row carries the logged-in user's full name (mf_adsoy). Writing never asks and shows nothing.
#include <QDate>
#include <QString>
#include <optional>

#include "platform/decimal.h"
#include "platform/result.h"

namespace kc {

// "log_05_03_2016" for 5 March 2016.
QString logName(const QDate& day);
// Today's log name (kp::clock()).
QString todayLogName();
// The name rows are written to: logdosya as the main menu set it, today's name when it is unset.
QString currentLogName();

// A number as the log keeps it: rounded half away from zero to a whole number, right-aligned in
// ten characters (950.50 gives "       951").
QString logDeger(const kp::Decimal& v);

struct LogRow {
    QString kart;       // "ÖĞRENCİ", "ÖĞRETMEN", "SINAV", "YEDEK"
    QString islem;      // the action
    QString kayit;      // the record
    QString aciklama;   // description
    QString deger1, deger2;
};

// Appends one row to the table named by logdosya (opened shared through the catalogue in folder
// mode 7, created when missing, also while the caller works exclusively) with the current time and mf_adsoy, then selects the caller's table again.
// Texts longer than a field are cut at its width.
kp::Status logYaz(const LogRow& row);
kp::Status logYaz(const QString& kart, const QString& islem, const QString& kayit,
                  const QString& aciklama, const QString& deger1 = {}, const QString& deger2 = {});

// ---- the rows of every writer ----

// Student card: a new student saved / a student's changes saved.
kp::Status logOgrenciYeniKayit(const QString& adi, const QString& soyadi);
kp::Status logOgrenciGuncelleme(const QString& adi, const QString& soyadi);
// Student register: moved to the withdrawn students / deleted while the fee account keeps an open
// balance / deleted with the fee account and payments.
kp::Status logOgrenciArsiv(const QString& name);
kp::Status logOgrenciSilBorcDuruyor(const QString& name);
kp::Status logOgrenciTamamenSil(const QString& name);
// Teacher card: new teacher / changes. `firstSubject` as typed on the card.
kp::Status logOgretmenYeni(const QString& name, const QString& firstSubject);
kp::Status logOgretmenDegisiklik(const QString& name, const QString& firstSubject);
// Exam definition: new exam / name, date or note changed. `listTitle` from sinavListeBasligi.
kp::Status logSinavYeni(const QString& listTitle, const QString& examName);
kp::Status logSinavDegisiklik(const QString& listTitle, const QString& examName);
// The exam list's title: the type's name, three blanks and the level's name for types 1..5,
// the type's name alone for the others.
QString sinavListeBasligi(int examType, const QString& typeName, const QString& levelName);
// Fee plan: writes a row only when the total changed (compared exactly). `name` is a_ogrenci.
// Returns whether a row was written (or the failure).
kp::Result<bool> logUcretDegisikligi(const QString& name, const kp::Decimal& oldTotal,
                                     const kp::Decimal& newTotal);
// Payment: a new one / changed to a non-zero amount / changed to 0 (deleted).
enum class Tahsilat { Yeni, Degisiklik, Silme };
kp::Status logTahsilat(Tahsilat kind, const QString& name, const kp::Decimal& amount);
// Full backup finished (schoolYear four digits) / restore finished.
kp::Status logYedek(int schoolYear, const QString& folder);
kp::Status logGeriYukle(const QString& folder);

}  // namespace kc
