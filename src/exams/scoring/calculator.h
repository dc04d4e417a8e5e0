#pragma once
// The score calculator over the open exam: reads the results table (sele1), the unpacked keys
// and the student pool (ogrenci2) once, matches, joins split sheets, counts, scores and ranks
// every row, and only then writes the rows back, so that a failure while computing leaves the
// results table as it was.
#include <QString>
#include <functional>

#include "platform/result.h"

namespace kc::scoring {

// Called when a step (1..8) is done, with its progress counter and its total (0 when the step
// has none).
using StepReport = std::function<void(int step, int done, int total)>;

// Whether a number written with `decimals` decimals (rounded half away from zero) takes at most
// `width` characters, the sign included: what a number field of that size holds.
bool fitsNumber(double v, int width, int decimals);

// Whether the exam keeps the real YGS rights, wrongs and scores typed in or imported (its name
// begins with "YGS-2014" or "YGS-2016"): the calculation then computes none of them, and only
// such an exam offers them for typing.
bool keepsTypedYgsValues(const QString& examName);

// Runs the whole calculation for every exam family.
kp::Status calculateExam(const StepReport& report = {});

}  // namespace kc::scoring
