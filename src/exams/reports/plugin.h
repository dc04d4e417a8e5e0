#pragma once

namespace kc {

// Registers the exam reports subsystem: the branch, class and stream pick lists of the working state.
void registerExamReportsPlugin();

}  // namespace kc
