#pragma once
// The settings rows of session booking and the kiosk (settings table `sabitler`), and the way
// their readers take them. The settings form "bb_sinirlama" writes them; the office booking grid,
// the kiosk and its booking grid read them.
#include <QString>

namespace kc {

class SettingsTable;

namespace booking {

enum SettingsRow : int {
    RowWeekTable = 13,      // sabit_d: print style of the office grid's weekly table
    RowSlipsButton = 14,    // sabit_d: "HAYIR" hides the kiosk's "İZİN BELGELERİ"
    RowExitCode = 16,       // sabit_n: the kiosk exit code, 100000..999999
    RowKioskPrinter = 17,   // sabit_d: "TERMAL YAZICI" / "LASER YAZICI"
    RowStudentDeletes = 18, // sabit_d: students may delete sessions at the kiosk
    RowNoTopic = 19,        // sabit_d: students may book without a topic
    RowTeacherBooks = 20,   // sabit_d: teachers may book at the kiosk
    RowTeacherMax = 21,     // sabit_n: students one teacher takes in one lesson hour
    RowBookingWindow = 22,  // sabit_n: -1, -2, -3 or a day count 1..99
    RowTeacherSlip = 26,    // sabit_d: "GÜNLÜK" / "HAFTALIK"
    RowStudentBooks = 27,   // sabit_d: students may book at the kiosk
    RowKioskIdle = 28,      // sabit_n: seconds after which the kiosk forgets the person shown
    RowSameGradeExempt = 29,  // sabit_d: beginning of the institution name exempt from the same-grade rule
};

// A yes/no row: "HAYIR" when its text begins with "HAYIR", "EVET" otherwise (empty included).
QString yesNoShown(const QString& stored);

// Booking window codes of row 22.
enum BookingWindow : int {
    WindowThisAndNextWeek = -1,
    WindowThisWeek = -2,
    WindowNextWeek = -3,
};
// The window the kiosk books in: -1, -2, -3, or a day count 1..99; 0, values below -3 and values
// above 99 count as 99 days.
int bookingWindowInForce(int stored);

// Idle seconds of the kiosk (row 28): 10..600 as stored, anything else (an empty row) 60.
constexpr int kDefaultKioskIdle = 60;
int kioskIdleInForce(int stored);

// The exit code in the form the kiosk compares: six characters, right-aligned; "" while the
// stored value is not a six-digit number.
QString exitCodeText(int stored);
bool validExitCode(int code);  // 100000..999999

// The settings the kiosk takes once per run, under the names of the kiosk context.
struct KioskSettings {
    bool slipsButton = true;  // row 14
    QString cikiskod;         // row 16, six characters ("" when not set)
    QString aygit;            // row 17: "L" laser printer, "T" thermal printer
    QString etutsil;          // row 18 trimmed
    QString konusart;         // row 19 trimmed
    QString etutver;          // row 20 trimmed
    int ogretmenmax = 20;     // row 21: 1..20, else 20
    int ensongun = 99;        // row 22 in force
    QString haftalik;         // row 26: its first five characters
    QString etutver2;         // row 27 trimmed
    int idleSeconds = kDefaultKioskIdle;  // row 28 in force
    QString sameGradeExempt;  // row 29 trimmed; empty (the default): no institution is exempt
};
KioskSettings readKioskSettings(const SettingsTable& s);

}  // namespace booking
}  // namespace kc
