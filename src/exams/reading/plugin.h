#pragma once
// Exam definitions and optical-form reading: the exam-type model, the exam tables, the answer keys
// and the report-layout functions of exams.
namespace kc {
void registerExamReadingPlugin();
}
