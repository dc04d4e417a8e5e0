#pragma once
// The booking rules (no widgets): the refusals of a selected cell, the checks of a save in their
// order, and the write of a session, which checks the slot again against the table under one
// lock of the session table so that two PCs cannot both take the last place of a slot. The
// office booking grid and the kiosk both book through these.
//
//     CellCheck cc = checkCell(week, d, h);                  // at the selection
//     SaveCheck sc = checkSave(week, request, limits);       // at "Kaydet"
//     if (!sc.refused() && (!sc.askPastDate || userSaysYes))
//         BookResult r = writeSession(birebir, week, d, h, fields, limits);
#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "platform/decimal.h"
#include "platform/result.h"
#include "platform/value.h"
#include "sessions/booking/week.h"

namespace kp {
class Table;
}

namespace kc::booking {

// ---- the selected cell (secildi) ----

struct CellCheck {
    QString hata1 = QStringLiteral(".");  // the student's own sessions and penalty
    QString hata2 = QStringLiteral(".");  // closed cells
    bool change = false;     // the pair has a session there: the save changes it ("Değiştir")
    QString classNote;       // not empty: the note becomes this (a standing class lesson of the teacher)
};
CellCheck checkCell(const BookingWeek& w, int day, int hour);

// ---- the save ----

struct Limits {
    int bbmax1 = 0;       // the student's most sessions a week (0: no limits)
    int bbmax2 = 0;       // ... with one teacher and in one subject
    int ogretmenmax = 0;  // students of one teacher in one lesson hour (settings row 21)
    QDate today;
    QDate lastDate;       // the last bookable date (today + ensongun)
};

// What the save reads of the panel.
struct SaveRequest {
    QString hata = QStringLiteral(".");  // the refusal in force (kept from the last press)
    QString hata1 = QStringLiteral("."), hata2 = QStringLiteral(".");
    int day = 0, hour = 0;  // the selected cell (sec_gun, sec_saat); 0 none
    QDate date;             // the date box
    int panelHour = 0;      // the hour box
    QString subjectName;    // the subject name box
    // The week of `date` as the table holds it (weekAround), for a date typed outside the week
    // shown: the limits are counted on the week the session goes into.
    const BookingWeek* dateWeek = nullptr;
};

struct SaveCheck {
    QString refusal = QStringLiteral(".");  // the refusal in force after the checks ("." none)
    bool askPastDate = false;  // no refusal, and the date is past: the question must be asked
    bool refused() const { return refusal != u"."; }
};
// Steps 1 to 6 of the single save in their order, each refusal replacing the one before. The
// limits and the capacity are those of the cell the session goes into: the selected one for a
// change, the one of the date and hour boxes for a new session (writeSession checks the same).
SaveCheck checkSave(const BookingWeek& w, const SaveRequest& r, const Limits& l);
// The persons of `w` in the week of `date`, painted from the session table as the grid paints it.
BookingWeek weekAround(kp::Table& birebir, const BookingWeek& w, const QDate& date);
// The refusal of the weekly limits and the teacher's capacity for a session in cell (day, hour)
// ("." none). The session being changed there is left out of every count.
QString limitRefusal(const BookingWeek& w, int day, int hour, const QString& subjectName, const Limits& l);

// Texts of the past-date question.
QString pastDateTitle();     // "tarih uyarısı"
QString pastDateQuestion();  // "Geçmiş tarihe birebir verilyorsunuz, devam edilsin mi ?"
QString pastDateCancelled(); // "Geçmiş tarihli kayıt iptal edildi"

// ---- writing ----

struct SessionFields {
    QDate date;  // a new session's date and hour (a change keeps the row's own)
    int hour = 0;
    QString start;  // saat2
    QString subjectCode, subjectName, topicCode, topicName, room, note;
    QString className, number;  // the student's sinif and no
    int level = 0;              // seviye
    kp::Decimal fee;            // ucret1
    int kind = 1;               // derstur
};

struct BookResult {
    kp::Status status;  // a table that could not be locked or written
    QString refusal;    // the slot is no longer free: the message; the week was painted again
    int record = 0;     // the session row written
    bool ok() const { return status.ok() && refusal.isEmpty(); }
};

// Holds the whole-table lock of a table for a scope (kp::Table::lockFile).
class TableLock {
public:
    explicit TableLock(kp::Table& t);
    ~TableLock();
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
    const kp::Status& status() const { return status_; }

private:
    kp::Table& t_;
    kp::Status status_;
};

// The fields a booking writes besides teacher, student, date and hour.
std::vector<std::pair<QString, kp::Value>> sessionValues(const SessionFields& f);

// Writes the session of cell (day, hour) of the week shown: a change of the pair's session there
// (teacher, student, date and hour stay), or a new row at fields.date / fields.hour. Under one
// lock of `birebir` it reads the week of the target cell from the table again and checks that
// the cell is still free for the pair, and the limits (and `moreChecks`, when given: a refusal
// text or empty), before it writes. Success: the row is drawn into both grids and marked pair.
// Refused: nothing is written and `w` is painted again from the table; the refusal says that
// another PC booked meanwhile only when the week as `w` showed it would have let the session in.
BookResult writeSession(kp::Table& birebir, BookingWeek& w, int day, int hour, const SessionFields& f,
                        const Limits& l, const std::function<QString(const BookingWeek& fresh)>& moreChecks = {});

// ---- settings ----

// The weekly-table print style `aygit` from settings row 13: "TER..." "T", "TAM..." "S",
// "YAR..." "Y", anything else (a blank row too) "L".
QString printStyleCode(const QString& row13);

// ---- the student table ----

// varsarenkli: `bbvar` 0 for every student the table shows (its filter applies), 1 for those who
// have rows in `rows`, found by full name on the tag `adsoyadx`; rows are written only where the
// flag changes. The table is left on its first row.
kp::Status updateWeekFlags(kp::Table& ogrenci, const std::vector<SessionRow>& rows);

// ---- panel values ----

// The subject, topic, room and note of session `record` (a click on a teacher cell with a row).
struct PanelValues {
    QString subjectCode, subjectName, topicCode, topicName, room, note;
};
PanelValues sessionPanel(kp::Table& birebir, int record);
// The topic name of a typed subject and topic code: the first row of `konular` (ordered on
// `konukodx`) whose derskod + konukod begins with the code padded with zeros (2 and 4 places,
// "xx" when blank); "" when none.
QString topicNameFor(kp::Table& konular, const QString& subjectCode, const QString& topicCode);
// The search for the other teachers who teach the panel's topic in the week shown ("Seçilen
// konuyu anlatacak diğer öğretmenleri bul"): the hits are the rows of the week (derstur below 9)
// whose `konu` is the topic's first 30 characters, by teacher, date and hour, one per teacher,
// date and hour; each search gives the next hit not shown yet, and after the last the first again.
struct TopicHit {
    QString teacher;  // trimmed
    int day = 0, hour = 0;
};
class TopicSearch {
public:
    // The same trimmed topic as the last search goes on in its hit list; another builds a new
    // one from the week. nullptr when the list is empty.
    const TopicHit* next(kp::Table& birebir, const QDate& monday, const QString& topicName);
    const QString& konuara() const { return konuara_; }

private:
    QString konuara_ = QStringLiteral(".");
    std::vector<TopicHit> hits_;
    std::vector<bool> shown_;
};

// The chosen teacher from a row of the teacher list: aktifogt (trimmed name), aktifders (brans),
// sec_ders1..5 (BRANS1..5) and ders_suz (any of them set).
void takeTeacher(const kp::Table& teacher);

// Whether a teacher whose `girsinif` is this takes students of class level `level`: every teacher
// for a level outside 2..12, otherwise those with "1" at position `level`.
bool teachesLevel(const QString& girsinif, int level);

// A subject number 1..41 as its code and name (soldasifir and adersler); both "" otherwise.
struct Subject {
    QString code, name;
};
Subject subjectOf(int number);

}  // namespace kc::booking
