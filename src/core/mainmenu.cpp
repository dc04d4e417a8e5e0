#include "core/mainmenu.h"

namespace kc {

void runMainMenu(QWidget*) {}

}  // namespace kc
