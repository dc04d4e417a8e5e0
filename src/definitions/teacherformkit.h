#pragma once
// Small pieces the teacher and topic forms share: captioned buttons and text boxes placed at fixed
// positions (the help picture is helpButton of formparts.h).
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace kc::defkit {

QPushButton* button(const QString& text, QWidget* parent, const char* name, int x, int y, int w,
                    int h = 30);
QLineEdit* edit(QWidget* parent, const char* name, int maxLength, int x, int y, int w);

}  // namespace kc::defkit
