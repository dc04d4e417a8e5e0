#pragma once
// Rules of the action form's lists and documents (no widgets) over the persons handed over in
// `maden`: the plain and detailed attendance lists, the session lists of students or teachers,
// the ID cards with their photo search, and the exam-paper name sheets. Nothing here writes a
// table; each list is a cursor of its own, previewed from its first row.
#include <QDate>
#include <QString>
#include <functional>

#include "platform/result.h"

namespace kc::students {

// The layouts these lists print.
inline constexpr const char* kAttendanceListLayout = "yazici\\DEVIKITARIHb";
inline constexpr const char* kDetailedAttendanceLayout = "yazici\\dev2014ara";
inline constexpr const char* kSessionListLayout = "yazici\\BBRAPOR2B";
inline constexpr const char* kExamPaperLayout = "yazici\\yazili";
// " Öğrenci kimlik kartı " and its three variants, 1..4.
QString idCardLayout(int variant);
// The ID-card header logo the layouts show ("ozl/kimlik.jpg").
QString idCardLogo();

// ---- attendance lists (devam5 opened through the catalogue when it is not open) ----

// Hears the name of each handed-over person while a list matches it ("" at the end).
using Progress = std::function<void(const QString&)>;

// `SILL`: the devam5 rows of the handed-over students dated within [from, to] (an invalid bound
// is open) that hold a counting cell, by name and date, with `mazeret` (three characters per
// hour: the code and two blanks, or "." and two blanks) and `bul`. Returns the number of rows.
kp::Result<int> buildAttendanceList(const QDate& from, const QDate& to, const Progress& progress = {});
// `sil2`: the same rows with dx1 .. dx20 holding the word of each counting cell.
kp::Result<int> buildDetailedAttendanceList(const QDate& from, const QDate& to, const Progress& progress = {});
// Build and preview.
kp::Status printAttendanceList(const QDate& from, const QDate& to, const Progress& progress = {});
kp::Status printDetailedAttendanceList(const QDate& from, const QDate& to, const Progress& progress = {});

// ---- session lists ----

// `sill`: the birebir rows within the range of the handed-over persons (students or teachers, as
// degisken1 says), by person and date; student rows get `resimyer`, the photo of the student.
// Sets ilktar, sontar and baslik. Returns the number of rows.
kp::Result<int> buildSessionList(const QDate& from, const QDate& to);
kp::Status printSessionList(const QDate& from, const QDate& to);

// ---- ID cards ----

// The photo of a handed-over student (the current row of `maden`): by number or identity number
// as settings row 10 says, then by full name, then by tutac; "" when none exists.
QString idCardPhoto();
// Fills a_resimyer of every maden row.
void findIdCardPhotos();
// `maden8`: two rows per maden row, a front (no, ograd, ogrsoy, sinif, a_resimyer and the rest)
// and a back whose only field is ogkimno "zubel".
kp::Status buildDoubleSidedCards();
// Prints card `variant` (1..4) after the photo search; variant 4 double-sided over maden8.
kp::Status printIdCards(int variant, bool doubleSided);
// Opens the "(Özel)" card in the layout editor over the same cursor and globals.
kp::Status designIdCards(bool doubleSided);
// Copies `picked` over the logo; a path of 3 characters or fewer does nothing.
kp::Status setIdCardLogo(const QString& picked);

// ---- exam papers ----

// degisken3 := `examDate`, preview over maden.
kp::Status printExamPapers(const QString& examDate);

}  // namespace kc::students
