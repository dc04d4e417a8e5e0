#pragma once
// Surveys: the survey list of the year (a_n_k_e_t), the file code that names each survey's own
// tables, opening those tables, the context the survey screen and its layouts read, and the
// writes of the survey header editor. No widgets; the forms are in surveylist.h.
//
// A survey's own tables live in the year folder and are opened (and, when missing, created)
// through the catalogue: the answers table a1o_<code> (one row per respondent) and the question
// table a1k_<code> (200 rows numbered 1 to 200). The topic pool `anket` of the data folder is
// shared by every year and survey.
#include <QDate>
#include <QString>

#include "platform/result.h"

namespace kp { class Table; }

namespace kc::surveys {

inline constexpr int kSurveySheets = 51;  // ak_sinav of the survey answer sheets
inline constexpr int kMinimumCode = 4;    // a code of three characters or fewer opens nothing

// Opening the list: the shared student pool OGRENCI2 of every student of the year (for the
// survey screen's matching and its student picker), then the topic pool `anket` (data folder) and
// the survey list `a_n_k_e_t` (year folder) through the catalogue; the list is left selected on
// its first row.
kp::Status openSurveyList();
kp::Table& surveyList();

// The file code of a survey stored on `stored` as row `recno`: the day, the month, the four-digit
// year and the record number, each without leading zeros or blanks, joined ("11220165" for
// 1/12/2016, row 5).
QString fileCode(const QDate& stored, int recno);
QString answersTableName(const QString& code);    // "a1o_" + code
QString questionTableName(const QString& code);   // "a1k_" + code

struct SurveyHeader {
    QDate date;      // tarih
    QString name;    // ankettur1
    QString note;    // ankettur2
    QString code;    // anketdosya, trimmed
};
// The current row of the list (empty at EOF).
SurveyHeader currentSurvey();
bool hasCode(const SurveyHeader& s);

// aktifsinyer, aktifdosya, aktifsinav, aktiftar and aktifacik from the current row (cleared at
// EOF).
void setSurveyContext();

// "Kaydet" of the editor. A new survey is appended and given its file code from today's date and
// its record number; then, new or not, the date, name and description are stored. The code of an
// existing survey never changes. A missing or impossible date is refused with a message and
// nothing is written. The list is left on the saved row.
kp::Status saveSurvey(bool isNew, const SurveyHeader& entry);

// "Anket Sil": the question, and the deletion of the current row (its tables stay on disk).
QString deleteQuestion(const SurveyHeader& s);
kp::Status deleteCurrentSurvey();

// "Git": sets aktifdosya, sele1 and sele2 and opens both tables of the survey through the
// catalogue (creating them when missing), the question table on its first row. A code of three
// characters or fewer is refused (nothing is opened).
kp::Status openSurveyTables(const QString& code);

// The respondents of a survey: the rows of its answers table that are not deleted, read from the
// file (0 while the table does not exist; nothing is created; -1 when the file cannot be read
// now, as while another PC holds it for maintenance).
int respondentCount(const QString& code);
// Stores the respondent count into katilim of the current row when it differs (kept within the
// field's four digits); an unknown count leaves it.
kp::Status storeParticipation();

}  // namespace kc::surveys
