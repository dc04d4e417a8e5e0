#pragma once
// The card test panel (usbkart): every keystroke typed into its box is written as a row of its
// own into the day table of pdosyas (today's when it is not open), then the box is emptied. Such
// rows carry no student, no action and a message state, so they are never texted or reported.
#include <QDialog>

class QLineEdit;

namespace kp {
class Table;
}

namespace kc::entry {

class CardTestForm : public QDialog {
    Q_OBJECT
public:
    explicit CardTestForm(QWidget* parent = nullptr);
    QLineEdit* box() const { return box_; }

private:
    void typed(const QString& text);

    kp::Table* day_ = nullptr;
    QLineEdit* box_ = nullptr;
};

}  // namespace kc::entry
