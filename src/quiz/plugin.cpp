#include "quiz/plugin.h"

namespace kc {

void registerQuizPlugin() {}

}  // namespace kc
