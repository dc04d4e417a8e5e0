#include "core/context.h"

namespace kc {
namespace {
Context gContext;
}

Context& ctx() { return gContext; }
void resetContext() { gContext = Context(); }

}  // namespace kc
