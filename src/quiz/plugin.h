#pragma once

namespace kc {

// The quiz competition's start-up needs nothing; its screens are registered here as they come.
void registerQuizPlugin();

}  // namespace kc
