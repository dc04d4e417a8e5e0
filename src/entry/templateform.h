#pragma once
// The entry-SMS template editor (pi_mesaj): the template row named by `islem` (1 entry, 2 exit),
// its text and its flag; "Kaydet" stores both and closes, the close picture closes without
// storing.
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace kc::entry {

class TemplateForm : public QDialog {
    Q_OBJECT
public:
    explicit TemplateForm(QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return text_; }
    QComboBox* flagBox() const { return flag_; }

private:
    void save();

    int row_ = 1;
    QLabel* title1_ = nullptr;
    QLabel* title2_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QComboBox* flag_ = nullptr;
};

}  // namespace kc::entry
