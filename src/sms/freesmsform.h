#pragma once
// Free SMS (tel1): the message, the numbers one per line, the sender title, the provider's send
// button.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kc {

class FreeSmsForm : public QDialog {
    Q_OBJECT
public:
    explicit FreeSmsForm(QWidget* parent = nullptr);

protected:
    void reject() override;  // not while a send runs

private:
    void sendPost();
    void sendGet();

    QPlainTextEdit* message_ = nullptr;
    QLineEdit* counter_ = nullptr;
    QPlainTextEdit* numbers_ = nullptr;
    bool busy_ = false;
};

}  // namespace kc
