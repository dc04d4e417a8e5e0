#pragma once
// Exam scoring and question topics: the procedures of the scoring library that layouts call.
namespace kc {
void registerExamScoringPlugin();
}
