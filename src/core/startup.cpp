#include "core/startup.h"

namespace kc {

int runProgram() { return 0; }

}  // namespace kc
