#pragma once
// The student records' forms, registered with the menu by their menu form names.
namespace kc {
void registerStudentsPlugin();
}
