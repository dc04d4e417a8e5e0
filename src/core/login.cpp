#include "core/login.h"

namespace kc {

bool runLogin(QWidget*) { return false; }

}  // namespace kc
