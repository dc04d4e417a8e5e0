#pragma once
// The SMS composer (sms4): the messages of the hand-over cursor `sill` for the kind in
// `mesajkim`, their numbers, the prefix and suffix of the kind, a preview, and the send through
// the provider's client (or an Excel file of the queue). A send runs with a progress bar and an
// "İptal" button while the form stays on screen; the form cannot be closed meanwhile.
//
// Other subsystems open it through kc::openForm("sms4", parent) after building `sill` and
// setting mesajkim (and baslik); smsComposer is the same for code that includes this header.
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kp {
class Table;
}

namespace kc {

class SmsComposerForm : public QDialog {
    Q_OBJECT
public:
    explicit SmsComposerForm(QWidget* parent = nullptr);

    void reject() override;  // not while a send runs

private:
    void fillGrid();
    void showPreview();
    void saveAffixBox(bool suffix);
    void send();
    void setBusy(bool busy);
    bool confirmed();

    QString kind_;
    int sabityer_ = 0;
    kp::Table* list_ = nullptr;
    QList<int> rows_;  // record numbers of the grid's rows
    bool busy_ = false;
    bool cancel_ = false;

    QLineEdit* heading_;
    QTableWidget* grid_;
    QPlainTextEdit* preview_;
    QLineEdit* length_;
    QLineEdit* prefix_;
    QLineEdit* suffix_;
    QLineEdit* title_;
    QCheckBox* own_;
    QCheckBox* parent_;
    QCheckBox* mother_;
    QCheckBox* father_;
    QCheckBox* excel_;
    QRadioButton* all_;
    QRadioButton* current_;
    QPushButton* send_;
    QProgressBar* progress_;
    QPushButton* cancelButton_;
};

// Opens the composer modally on `sill` and mesajkim.
void smsComposer(QWidget* parent);

}  // namespace kc
