#pragma once
// Exam seating: the exam events of the year (sts_sinav), the name of each event's candidate
// table, the sessions of an event and their labels, the certificate title, the context of the
// current event and the steppers of the event editor.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

#include "platform/result.h"

namespace kp { class Table; }

namespace kc::seating {

constexpr int kDates = 5;
constexpr int kSlots = 5;

// The hall table s_salon (data folder) and sts_sinav (year folder) through the catalogue.
kp::Status openEvents();
kp::Table& events();

// "STS__" + day and month without leading zeros + "_" + minutes and seconds (two digits each).
QString candidateTableName(const QDateTime& at);
// The name for a new event: while another event already uses it, its last digit is counted on
// (9 wraps to 0), so two events never share a candidate table.
QString newCandidateTableName(const QDateTime& at);

struct Session {
    QDate date;
    QString time;   // as stored, five characters
    QString label;  // "dd/mm/yyyy  hh:mm"
};
// "dd/mm/yyyy" (ten blanks-and-slashes "  /  /    " for no date), two blanks, the time in five.
QString sessionLabel(const QDate& date, const QString& time);
// The sessions of the current event row: dates whose year is after 2000, times not empty, in
// date and slot order. An event without any gets the single placeholder "  /  /      00:00".
std::vector<Session> sessions(const kp::Table& event);
bool isPlaceholder(const Session& s);

// From the first character of the description: "+" the thirty characters after it; "*" the
// customer title of the installation (setting "sinav_ozel_baslik"; while it is empty the
// standard title); otherwise "SINAV GİRİŞ BELGESİ".
QString certificateTitle(const QString& aciklama, const QString& customerTitle);
QString standardTitle();
// The trimmed description, and for a level above 0 the level right-aligned in ten and ".SINIFLAR".
QString eventNote(const QString& aciklama, int seviye);
// aktifdosya, aktifsinav, aktifacik and aktifsinyer from the current event row (cleared at EOF).
void setEventContext();

// The editor's stepper: the level by one (outside 0..12 it becomes 0); a date by one day, after
// a date outside 2011..2020 (an empty one included) was first set to today.
int stepLevel(int level, int step);
QDate stepDate(const QDate& date, int step, const QDate& today);

struct EventEntry {
    QString name;  // sinavadi
    int level = 0;
    QString note;  // aciklama
    std::array<QDate, kDates> dates{};
    std::array<int, kDates> totals{};
    std::array<std::array<QString, kSlots>, kDates> times{};
    std::array<std::array<int, kSlots>, kDates> counts{};  // ad<d><s> as stored; the forms show countEvent()
};
EventEntry currentEvent();
// "Kaydet": refused with "Sınav Adını boş geçemezsiniz"; a new event is appended with its
// candidate-table name. The counts ad<d><s> are not written.
kp::Status saveEvent(bool isNew, const EventEntry& e);
kp::Status deleteCurrentEvent();

// A date typed into a day/month/year box: the empty date for a box without digits; a text that
// is no date is refused with "Tarih hatalı: <text> (gün/ay/yıl olarak giriniz)".
kp::Result<QDate> typedDate(const QString& text);

// What the candidate table of the current event holds (deleted rows excepted): all candidates;
// per date and slot those whose date and time are that slot's (the first such slot, real sessions
// only); those with both a date and a time, and the rest. All 0 while the table does not exist or
// cannot be read; the table is neither created nor moved.
struct EventCounts {
    int total = 0;
    std::array<std::array<int, kSlots>, kDates> perSlot{};
    int dated = 0;
    int undated = 0;
};
EventCounts countEvent();

}  // namespace kc::seating
