#pragma once
// The login form kullanicisor and, for the administrator, the account list. Opened by the
// start-up (gelyer "basla") and by menu 100100 (gelyer "menu").
#include <QDialog>
#include <QList>
#include <functional>

#include "core/users.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class QFrame;

namespace kc {

// The login form: true after a successful login (the user's globals and rights are then set).
bool runLogin(QWidget* parent);

class LoginForm : public QDialog {
    Q_OBJECT
public:
    explicit LoginForm(QWidget* parent = nullptr);

    // "Onayla" of the login panel.
    void confirm();
    // "Değiştir" of row `index` (0..9) of the account list.
    void editAccount(int index);
    bool loggedIn() const { return loggedIn_; }

    QLineEdit* userEdit() const { return user_; }
    QLineEdit* passwordEdit() const { return pass_; }
    QLabel* messageLine() const { return message_; }
    QPushButton* okButton() const { return ok_; }
    QFrame* loginPanel() const { return loginPanel_; }
    QLabel* title() const { return title_; }
    QTableWidget* accountList() const { return list_; }
    const QList<Account>& accounts() const { return accounts_; }

    // Opens the account editor on the account the mf_ globals name (replaced in tests).
    static void setEditorRunner(std::function<void(QWidget*)> runner);
    // Called after every successful login, before the account list or editor opens: a screen that
    // stays open behind the form (the main menu) shows the new user at once. Empty: nothing.
    static void setLoginListener(std::function<void()> listener);

private:
    void loadAccounts();
    void fillList();
    void showAccountList();
    QLabel* title_ = nullptr;
    QFrame* loginPanel_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* pass_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTableWidget* list_ = nullptr;
    QList<Account> accounts_;
    bool loggedIn_ = false;
};

}  // namespace kc
