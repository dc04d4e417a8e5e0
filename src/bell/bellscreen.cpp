#include "bell/bellscreen.h"

#include "platform/dialogs.h"

namespace kc {

void runBellScreen(QWidget*) { kp::dialogs().wait(QString::fromUtf8("Bu bölüm henüz hazır değil.")); }

}  // namespace kc
