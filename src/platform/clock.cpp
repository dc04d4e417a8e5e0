/*
 * Keeps the current clock as a borrowed pointer, never null.
 */
#include "platform/clock.h"

namespace kp {
namespace {
SystemClock gSystemClock;
Clock* gClock = &gSystemClock;
}  // namespace

Clock& clock() { return *gClock; }
void setClock(Clock* c) { gClock = c ? c : &gSystemClock; }

}  // namespace kp
