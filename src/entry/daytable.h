#pragma once
// The entry control's day: the day table pi/pDDMMYYYY.dbf of one calendar day (one row per
// reading), the person pool it is matched against, and the panel's work on it: importing the
// terminal's day file, card readings, the send tick and the absentee list.
//
// Day-table fields: sirano N4 (terminal rows: the day file's line number; card rows: the record
// number), saat C10 HH:MM:SS, adisoyadi C25, eylem C15 "GIRIS"/"CIKIS", sinif C12, no C15 (person
// or card number), mesajbilgi C25 (message state), telno C15 (parent mobile), mesajid C30 (the
// gateway's answer), yakinlik C10 (where the row came from: "CIHAZ <n>" for terminal n, "KART"
// for the card reader, empty for other rows), tarih C11 (terminal: the file's date columns as
// read; card: YYYY-MM-DD), MESAJ C254 (the parent's message).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"
#include "sms/gateway.h"

namespace kc::entry {

// ---- message states (mesajbilgi) ----
extern const QString kPending;     // "" : not yet handed to the sender
extern const QString kSent;        // "GÖNDERME İŞLEMİ YAPILDI"
extern const QString kBadPhone;    // "HATALI TELEFON NO"
extern const QString kWithheld;    // "IPTAL EDILDI"
extern const QString kSendFailed;  // "GÖNDERİLEMEDİ": the gateway did not take the batch

// ---- the day ----

struct EntryDay {
    QDate date;
    QString alias;      // "p29122026"
    QString tablePath;  // "pi/p29122026.dbf"
    QString filePath;   // "pi/prog/transfer/29122026.txt"
};
EntryDay entryDay(const QDate& date);

kp::Schema dayTableSchema();
// Creates the folder pi and the day table when missing and opens it under its alias (which
// becomes pdosyas); the table is left in record order.
kp::Result<kp::Table*> openDayTable(const EntryDay& day);

// ---- device and modes ----

enum class Device { Fingerprint, Card };  // kartparmak "PARMAK" / "KART"
Device deviceOf(const QString& kartparmak);
// "AKTİF DURUM": 1 "GİRİŞ", 2 "ÇIKIŞ", 3 "CİHAZ" (terminal 1 enters), 4 "SIRALI" (alternating).
enum class EntryMode { Giris = 1, Cikis = 2, Cihaz = 3, Sirali = 4 };
QStringList entryModeNames();

// ---- the person pool ----

struct PoolStudent {
    QString no;         // fingerprint: student number; card: card number (resimyer)
    QString adisoyadi;  // as stored
    QString sinif;
    QString okul;
    QString ogrtel2;
    QString velitel2;
    QString key;  // numberKey(no), worked out once
};
// The students of the year's `ogrenci` that have a name, in name order (students of the same
// name in record order).
kp::Result<std::vector<PoolStudent>> buildPool(Device device);

// A number as the terminal and the card reader give it, read from its leading digits after
// leading blanks, without leading zeros ("000123" and "123" both give "123"; "" for zero or none).
QString numberKey(const QString& text);
// The first pool student (in name order) whose number equals `person` as a number; nullptr when
// none, and always for a number worth zero.
const PoolStudent* matchPerson(const std::vector<PoolStudent>& pool, const QString& person);

struct Templates {
    QString entry;  // row 1 of mesajsabit
    QString exit;   // row 2
};

// Matches the current row of the day table: name, parent mobile and class, and the message
// composed from the template of its action. A row that matches no one is left as it is.
kp::Status matchRow(kp::Table& day, const std::vector<PoolStudent>& pool, const Templates& t);

// ---- terminal import ----

struct ImportResult {
    int added = 0;
    QString problem;    // the file's own problem ("" when it was read)
    QStringList notes;  // the lines skipped
    int judged = 0;     // the last line looked at; hand it back as `judged` next time
};
// The highest line number of the terminal rows of the day table (0 when there is none).
int lastTerminalLine(kp::Table& day);
// Takes in the day file's lines after the last terminal line of the day table (and after
// `judged`, the lines an earlier import of this panel already skipped), deciding each action by
// `mode`, matching the new rows and retrying the pending rows that matched no one. The day
// table's record pointer is kept.
ImportResult importTerminal(kp::Table& day, const EntryDay& d, const std::vector<PoolStudent>& pool,
                            const Templates& t, EntryMode mode, int judged);
// The last line of the day file `filePath` that an import of this program run looked at (0
// none): a panel opened again goes on after it, without judging the skipped lines again.
int judgedLines(const QString& filePath);
void keepJudgedLines(const QString& filePath, int judged);

// ---- card reading ----

// Records a card reading of `text` (trimmed; nothing when it is not a number above zero) at
// `now`: action "CIKIS" in mode "ÇIKIŞ", otherwise "GIRIS"; matched against the pool's card
// numbers. The new row is current; its record number comes back (0 when nothing was recorded).
kp::Result<int> recordCard(kp::Table& day, const std::vector<PoolStudent>& pool, const Templates& t,
                           EntryMode mode, const QString& text, const QDateTime& now);

// ---- the send tick ----

// The parent mobile of a row as the shared number rule reads it: ten digits 5050000000 to
// 5590000000 (a leading zero falls away), "" when it is not a mobile number.
QString parentMobile(const QString& telno);

struct SendTickResult {
    QList<int> queued;   // the rows handed to the sender
    int badPhone = 0;    // rows marked "HATALI TELEFON NO"
    SendOutcome outcome;  // the sender's answer (nothing sent when `queued` is empty)
};
// Sends the panel's queue with its kind (sendQueue).
using Sender = std::function<SendOutcome(kp::Table& queue, const QString& kind)>;
// The send tick: every pending row of `today` (its trimmed date equal to today's YYYY-MM-DD) is
// either queued in the panel's own send queue (not the workspace's `_mesaj34`, which a composer
// opened from the panel may be filling), its state set to "GÖNDERME İŞLEMİ YAPILDI" before the
// request so that it is never queued twice, or marked "HATALI TELEFON NO". A non-empty queue goes
// to `send` with the kind "PARMAK" (the sender writes the answer into mesajid); when the gateway
// did not take it, the queued rows get the state "GÖNDERİLEMEDİ". The record pointer is kept.
kp::Result<SendTickResult> sendTick(kp::Table& day, const EntryDay& d, const QDate& today, const Sender& send);

// ---- rows the operator changes ----

// The action drop-down: stores `action` and composes the message again.
kp::Status setRowAction(kp::Table& day, const QString& action, const Templates& t);
// "Mesaj gönderilmesin": withholds a pending row (on) or makes a withheld row pending (off).
kp::Status setWithheld(kp::Table& day, bool on);
// "Mesaj tekrar gönderilsin": makes the current row pending, whatever its state.
kp::Status sendAgain(kp::Table& day);

// ---- absentees ----

// Builds `sill` (secim N1 ticked, adisoyadi C25, no C10, sinif C12, okul C3) of the pool's
// students whose name stands on no row of `today` in the day table, in name order.
kp::Status buildAbsentees(kp::Table& day, const std::vector<PoolStudent>& pool, const QDate& today);

}  // namespace kc::entry
