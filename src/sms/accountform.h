#pragma once
// "SMS Ayarları" (sms_ayar): the provider, the account's user name and password, the three
// sender titles and the active one, and the test account of the test gateway. Every "Kaydet"
// writes at once; a box whose text differs from the value in use is yellow.
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kc {

class SmsAyarForm : public QDialog {
    Q_OBJECT
public:
    explicit SmsAyarForm(QWidget* parent = nullptr);

private:
    void showTitles();     // aktifbaslik
    void showAddress();    // the chosen entry's address and its warning
    void colourBoxes();
    void saveUser();
    void savePassword();
    void saveTitle(int n);
    void saveTestAccount();

    QComboBox* panel_;
    QLineEdit* address_;
    QLabel* warning_;
    QLineEdit* user_;
    QLineEdit* password_;
    QLabel* passwordProblem_;
    QLineEdit* titles_[3];
    QButtonGroup* titleChoice_;
    QLineEdit* active_;
    QLineEdit* testUser_;
    QLineEdit* testPassword_;
    QLineEdit* testNumber_;
    QLineEdit* testTitle_;
};

}  // namespace kc
