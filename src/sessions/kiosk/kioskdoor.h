#pragma once
// The kiosk's front door, without widgets: the start program "giris" (tables, settings, the
// teacher list) and the state of the identification screen (the six code boxes, the card code,
// the person shown and the attempts of students and teachers).
#include <QString>
#include <array>

#include "platform/result.h"
#include "sessions/booking/bookingsettings.h"

namespace kc::kiosk {

// ---- the start program ----

// The exit code the kiosk needs (row 16, read afresh), 0 while none is set.
int storedExitCode();
QString exitCodeMissingText();      // told to whoever may set it, before the settings form opens
QString exitCodeMissingNoRightText();  // told to everybody else; the kiosk does not open

// Closes every table, opens the kiosk's tables through the catalogue (mesaj34, birebir_s,
// birebir, ogretmen, ogrenci, sinif of the year folder; konular, sabitler, calismayer of the
// data folder), takes settings row 21 into ogretmenmax and builds the teacher list. A table that
// cannot be opened stops it with its message.
kp::Status prepareKiosk();

// The teacher list `ogretmen_sanal`: a writable copy of every teacher with a name, with the orders
// adsoyadx (name) and bransx (subject), bransx in force. Never written back.
inline const QString kTeacherList = QStringLiteral("ogretmen_sanal");
kp::Status buildTeacherList();

// ---- the identification screen ----

class Door {
public:
    enum class Shown { Nobody, Student, Teacher };
    enum class Outcome {
        Nothing,     // nothing happened (fewer than 14 card characters)
        Incomplete,  // "geçersiz kod"; the digits stay
        Student,     // a student is shown
        Teacher,     // a teacher is shown
        NoStudent,   // reset, then "girilen kodda öğrenci bulunamadı"
        NoTeacher,   // reset, then "girilen kodda öğretmen bulunamadı"
        Exit,        // the exit code: the kiosk ends
    };
    static QString invalidCodeText();  // "geçersiz kod"
    static QString noStudentText();
    static QString noTeacherText();
    static constexpr int kMessageSeconds = 2;

    // Opening the screen: reads the kiosk's settings rows into the kiosk context, opens konular
    // and ogrenci; nobody is identified.
    Door();
    const booking::KioskSettings& settings() const { return settings_; }

    // The reset (screen shown or active again, before a failed search's message): empty boxes,
    // box 1 marked, the student table without filter, card code empty, nobody shown.
    void reset();
    // "temizle": the same without touching the student table.
    void clear();

    // A digit button: fills box kodsira, then moves on (a seventh digit replaces the sixth).
    void digit(int d);
    // A touch of code box 1..6: it becomes the box the next digit fills.
    void touchBox(int box);
    // The card box's text changed: the card code becomes its first 14 characters, trimmed; with
    // 14 characters a student attempt runs at once.
    Outcome cardTyped(const QString& boxText);

    Outcome studentAttempt();  // "ÖĞRENCİ GİRİŞ"
    Outcome teacherAttempt();  // "ÖĞRETMEN GİRİŞ"

    int kodsira() const { return kodsira_; }
    bool filled(int box) const { return digits_[size_t(box - 1)] >= 0; }
    QString code() const;  // the six digits, "" while a box is empty
    QString cardCode() const { return kartkod_; }
    Shown shown() const { return shown_; }

    // The person shown.
    QString name() const { return name_; }
    QString second() const { return second_; }  // the student's number or the teacher's subject
    QString sinif() const { return sinif_; }
    QString photo() const { return photo_; }    // an existing picture file, or ""

    // "BİREBİR ETÜT" / "İZİN BELGELERİ": the kiosk context from the current student row (for a
    // teacher aktifogr_yer becomes 0). `limit` restricts the student table to that row (slips).
    void handOver(bool limit);

private:
    Outcome studentSearch(bool card);
    void showStudent();
    void showTeacher();
    void hidePerson();

    booking::KioskSettings settings_;
    std::array<int, 6> digits_{};
    int kodsira_ = 1;
    QString kartkod_;
    Shown shown_ = Shown::Nobody;
    QString name_, second_, sinif_, photo_;
};

}  // namespace kc::kiosk
