#pragma once

namespace kc {

// Exam seating: the exam-event list "sts_0" of the menu, which opens the rest.
void registerSeatingPlugin();

}  // namespace kc
