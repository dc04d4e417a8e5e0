#pragma once
class QWidget;

namespace kc {

// The bell screen: a modal form that returns when it is closed. Opened alone by a bell-only start
// (settings row 8 beginning with "zil") and from the main menu.
void runBellScreen(QWidget* parent);

}  // namespace kc
