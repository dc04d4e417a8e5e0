#pragma once
class QWidget;

namespace kc {

// The main menu: runs until the user leaves the program.
void runMainMenu(QWidget* parent);

}  // namespace kc
