#pragma once
// Registers the teacher and topic forms with the menu: the teacher list "ogretmen1", the teacher
// card "tekogret", the subject and topic form "dersler" and the topic editor "dersyenikonu".
namespace kc {
void registerTeacherForms();
}
