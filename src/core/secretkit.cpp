/*
 * Runs sodium_init once and remembers its result, failure included.
 */
#include "core/secretkit.h"

#include <sodium.h>

namespace kc {

bool sodiumReady() {
    // sodium_init returns 1 when already initialised, hence >= 0 for success.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace kc
