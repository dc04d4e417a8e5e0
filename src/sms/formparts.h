#pragma once
// What the SMS forms share on screen: the frame of the form and its buttons.
#include <QString>
#include <functional>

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
// Runs `send` with message kind `kind`, the form disabled and `busy` set meanwhile (so that the
// form's close refuses while a request is under way).
void sendFromForm(QWidget* form, bool& busy, const QString& kind, const std::function<void()>& send);

}  // namespace kc
