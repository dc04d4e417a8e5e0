#pragma once
// How the shared procedures, the date picker and the help viewer read and write the program's
// globals: one small layer over kc::ctx(), so the procedures themselves stay independent of how
// each global is typed.
#include <QDate>
#include <QString>
#include <array>

namespace kc {

int photoNaming();                    // _resimno: 1 full name, 2 number, 3 identity number
QString handOver1();                  // degisken1 as text
void setCurrentPhoto(const QString&); // a_resimyer
void setWeekdayGlobals(int number, const QString& name);  // aktifgun, gunlerdenne

int activeExamType();                 // ak_sinav
int testCount();                      // maxtest
QString testName(int test);           // r_dersler(test, 6)
int testQuestions(int test);          // r_ssdbf(test, 6)

int poolMatching();                   // havuz
QString levelCondition();             // kosul_seviye

QDate dateFrom();                     // ilktar
QDate dateTo();                       // sontar
void setDateRange(const QDate& from, const QDate& to);
QDate shownMonday();                  // aktifptesi (invalid when nothing set it)

std::array<int, 9> helpTopics();      // yardim_no
void setHelpTopics(const std::array<int, 9>& topics);

QString focusValue();                 // ilk (kept by the metin2 text boxes)
void setFocusValue(const QString& v);

}  // namespace kc
