#pragma once
// The score calculator over the open exam: reads the results table (sele1), the unpacked keys
// and the student pool (ogrenci2) once, matches, counts, scores and ranks every row, and only
// then writes the rows back, so that a failure while computing leaves the results table as it was.
#include <functional>

#include "platform/result.h"

namespace kc::scoring {

// Called after each step (1..8) with the step number.
using StepReport = std::function<void(int step)>;

// Runs the whole calculation for the exam types scored by the general count.
kp::Status calculateExam(const StepReport& report = {});

}  // namespace kc::scoring
