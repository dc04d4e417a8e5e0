#pragma once
class QWidget;

namespace kc {

// The login form: true after a successful login (the user's globals and rights are then set).
bool runLogin(QWidget* parent);

}  // namespace kc
