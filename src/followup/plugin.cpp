#include "followup/plugin.h"

#include "core/menuforms.h"
#include "followup/dailyattendanceform.h"
#include "followup/homeworkcheckform.h"
#include "followup/homeworkgradesform.h"
#include "followup/homeworkreportform.h"
#include "followup/lessonattendanceform.h"

namespace kc {

void registerFollowupPlugin() {
    // 040200 "Ödev Kontrol ve Düzenleme", 040300 "Ödev Raporları ve SMS", 040400 "Ödev Tanimlamalari".
    registerForm(QStringLiteral("odev2"), [](QWidget* parent) { followup::openHomeworkCheck(parent); });
    registerForm(QStringLiteral("odev3"), [](QWidget* parent) { followup::openHomeworkReport(parent); });
    registerForm(QStringLiteral("odev4"), [](QWidget* parent) { followup::openHomeworkGrades(parent); });
    // 050100 "Günlük Devamsızlık İşlemleri".
    registerForm(QStringLiteral("dev16"), [](QWidget* parent) { followup::openDailyAttendance(parent); });
    // 050200 "Ders Bazında Devamsızlık".
    registerForm(QStringLiteral("birebird"), [](QWidget* parent) { followup::openLessonAttendance(parent); });
}

}  // namespace kc
