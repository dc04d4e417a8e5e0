#pragma once

namespace kc {

// The quiz competition: the competition list "bilgi0" of the menu, which opens the rest.
void registerQuizPlugin();

}  // namespace kc
