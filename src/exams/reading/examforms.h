#pragma once
// The forms of the exam screens, by the names they are opened with (kc::openForm). The screens
// of later parts register under these names; until then their buttons say they are not ready.
#include <QString>

class QWidget;

namespace kc::examforms {

inline const QString kExamList = QStringLiteral("vok");         // exam list of ak_sinav
inline const QString kExamDialog = QStringLiteral("yenisnv");   // new exam / exam change
inline const QString kResultsGrid = QStringLiteral("optik");    // results grid of aktifdosya
inline const QString kManualEntry = QStringLiteral("manuald2"); // one result row by hand
inline const QString kPoolPicker = QStringLiteral("ogrencisec");
// Later screens the exam list and the results grid open.
inline const QString kKeys = QStringLiteral("anahtar");          // answer keys
inline const QString kKeys21 = QStringLiteral("anahtar_u");      // answer keys of 200 questions
inline const QString kTopicMap = QStringLiteral("vok_konu");     // question-topic map
inline const QString kTopicPoints = QStringLiteral("vok_konu2"); // per-question points
inline const QString kTopicLaw = QStringLiteral("vok_konu13");   // law-faculty groups
inline const QString kTopic21 = QStringLiteral("vokkonu21");     // medical-faculty topic blocks
inline const QString kImport = QStringLiteral("optikoku");       // optical-reader import
inline const QString kScoring = QStringLiteral("hesapla");       // score calculator
inline const QString kRemedial = QStringLiteral("ekders0");      // remedial-programme list
inline const QString kResultLists = QStringLiteral("liste123");
inline const QString kTopicScores21 = QStringLiteral("karneanaliz3");
inline const QString kReportCards = QStringLiteral("karne");
inline const QString kItemAnalysis = QStringLiteral("analizoz");
inline const QString kGroupComparison = QStringLiteral("analizs");
inline const QString kTopicChart = QStringLiteral("karneanaliz2");
inline const QString kClassAnalysis = QStringLiteral("analiz2");
inline const QString kAbsentees = QStringLiteral("sms_girmedi");
inline const QString kClassGraphs = QStringLiteral("dersgrafik");
inline const QString kNetsAndScores = QStringLiteral("puansira");
inline const QString kExcelYgs = QStringLiteral("excelygs");
inline const QString kPracticalMarks = QStringLiteral("pratik2");
inline const QString kResultSms = QStringLiteral("sms2");

}  // namespace kc::examforms
