#include "followup/plugin.h"

#include "core/menuforms.h"
#include "followup/lessonattendanceform.h"

namespace kc {

void registerFollowupPlugin() {
    // 050200 "Ders Bazında Devamsızlık".
    registerForm(QStringLiteral("birebird"), [](QWidget* parent) { followup::openLessonAttendance(parent); });
}

}  // namespace kc
