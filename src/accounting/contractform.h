#pragma once
// The contract text editor `sozlesme`: the free text a special registration form (types 10 to 20)
// prints, kept in the memo of its table mplan<type>.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kc::accounting {

class ContractEditor : public QDialog {
    Q_OBJECT
public:
    ContractEditor(int type, QWidget* parent = nullptr);
    bool opened() const { return opened_; }
    QPlainTextEdit* textBox() const { return text_; }
    QPushButton* saveButton() const { return save_; }
    // "Kaydet": writes the text back and closes; refused without the right to save.
    void save();

private:
    int type_;
    bool opened_ = false;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* save_ = nullptr;
};

// Opens the editor on the contract of `type` and runs it.
void runContractEditor(int type, QWidget* parent);

}  // namespace kc::accounting
