#pragma once
// The institution's general settings (settings rows 1, 10, 24, 25, 90-94, 98, 99): identity and
// contact lines, student numbering, photo naming. Read and written here; the form tanimlar
// (institutionform.h) shows them in three panels saved apart.
#include <QString>
#include <QStringList>
#include <array>

#include "platform/result.h"

namespace kc {

class SettingsTable;

// The institution types, in the order of the list.
QStringList institutionTypes();  // "DERSHANE", "OKUL", "ÜNİVERSİTE", "KURS"

// Row 93: three slots of 15 characters (phone 1, phone 2, fax). Each value is trimmed, then
// blank-filled or cut to exactly 15 characters.
constexpr int kPhoneSlot = 15;
QString phoneSlots(const QString& phone1, const QString& phone2, const QString& fax);
std::array<QString, 3> splitPhoneSlots(const QString& row93);  // trailing blanks off

// Row 25: automatic numbering when the trimmed text begins with "AUTO".
bool automaticNumbering(const QString& row25);

struct InstitutionValues {
    QString name;  // row 1, the institution name
    QString type;  // row 24
    QString address1, address2, web;  // rows 90, 91, 92
    QString phone1, phone2, fax;      // row 93
    QString facebook, twitter;        // rows 98, 99
};
// Row 24 empty reads as "DERSHANE".
InstitutionValues readInstitution(const SettingsTable& s);
// Writes rows 1, 24, 90-93, 98, 99 and keeps kurumturu (trimmed type), ak_kurum and the main
// window caption in step.
kp::Status saveInstitution(SettingsTable& s, const InstitutionValues& v);
// Row 25: automatic writes "AUTO" and the next number; manual writes "MANUEL" and keeps the number.
kp::Status saveNumbering(SettingsTable& s, bool automatic, int nextNumber);
// Row 10 and _resimno: 1 full name, 2 student number, 3 national identity number.
kp::Status savePhotoNaming(SettingsTable& s, int choice);

}  // namespace kc

namespace kc {

// Switches of the institution kept as "EVET" / "HAYIR" in `sabit_d`; anything but "EVET" (a
// blank or missing row included) is off.
bool switchOn(const SettingsTable& s, int row);
bool switchOn(int row);  // from the settings table; off when it cannot be opened
kp::Status saveSwitch(SettingsTable& s, int row, bool on);

// Row 94: the register's "Yurt belgesi" button.
constexpr int kDormitoryCertificateRow = 94;
bool dormitoryCertificateShown(const SettingsTable& s);
kp::Status saveDormitoryCertificate(SettingsTable& s, bool shown);

// Row 95: screening exams (type 5) are marked by the points of each question: the results grid
// opens the per-question points screen instead of the question-topic map and the calculator
// scores by those points.
constexpr int kQuestionPointsRow = 95;
// Row 96: the calculator matches results by national identity number, then by student number,
// whatever the matching criterion of the exams says.
constexpr int kIdThenNumberRow = 96;
// Row 97: the account card's "%100 burslu" button (full scholarship).
constexpr int kFullScholarshipRow = 97;

}  // namespace kc
