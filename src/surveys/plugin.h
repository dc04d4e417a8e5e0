#pragma once

namespace kc {

// Surveys: the survey list "anket0" of the menu and its header editor "yenianket".
void registerSurveysPlugin();

}  // namespace kc
