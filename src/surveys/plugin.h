#pragma once

namespace kc {

// Surveys: the survey list "anket0" of the menu, its header editor "yenianket" and the survey
// screen "anket2" it opens.
void registerSurveysPlugin();

}  // namespace kc
