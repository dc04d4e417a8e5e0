#pragma once
// Small pieces the teacher and topic forms share: captioned buttons and text boxes placed at fixed
// positions (the help picture is helpButton of formparts.h).
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;
class QWidget;

namespace kc::defkit {

QPushButton* button(const QString& text, QWidget* parent, const char* name, int x, int y, int w,
                    int h = 30);
// The form's heading at the top left, also its window title.
QLabel* formTitle(QDialog* form, const QString& text, int fontPx = 16);
// The close picture at (x, y) that leaves the form without saving (reject()).
QToolButton* closeWithoutSaving(QDialog* form, int x, int y);
QLineEdit* edit(QWidget* parent, const char* name, int maxLength, int x, int y, int w);

}  // namespace kc::defkit
