#pragma once
// What the SMS forms share on screen: the frame of the form and its buttons.
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace kc {

// A frameless fixed-size form named `name` with the SMS forms' background and border.
void frameSmsForm(QDialog* form, const char* name, const QString& title, int w, int h);
// A push button (28 points high) that Enter does not press.
QPushButton* smsButton(const QString& text, QWidget* parent, const char* name, int x, int y, int w = 90);
// "Gönderimi Onaylıyor musunuz" (OK / Cancel, title "SMS GÖNDERİMİ"): true on OK.
bool confirmSmsSend();

}  // namespace kc
