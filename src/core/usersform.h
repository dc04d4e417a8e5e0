#pragma once
// The account editor kullanicilar2: the account named by the mf_ globals (mf_yer the row), with
// its user-name, password and rights panels. The caller has the cursor kullanicilar open.
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kc {

class AccountEditor : public QDialog {
    Q_OBJECT
public:
    explicit AccountEditor(QWidget* parent = nullptr);

    // "Onayla" of the three panels.
    void confirmUserName();
    void confirmPassword();
    void confirmLevels();
    // A level button of rights row `right` (1..10): level 0..3. Only for the administrator.
    void pressLevel(int right, int level);

    QLabel* heading() const { return heading_; }
    QLineEdit* currentUser() const { return current_; }
    QLineEdit* fullName() const { return fullName_; }
    QLineEdit* newUser() const { return user1_; }
    QLineEdit* newUserAgain() const { return user2_; }
    QLineEdit* newPassword() const { return pass1_; }
    QLineEdit* newPasswordAgain() const { return pass2_; }
    QCheckBox* showCharacters() const { return show_; }
    QTableWidget* rightsGrid() const { return grid_; }
    QPushButton* levelsOk() const { return levelsOk_; }
    QFrame* userPanel() const { return userPanel_; }
    QFrame* passwordPanel() const { return passPanel_; }
    QFrame* rightsPanel() const { return rightsPanel_; }
    QString levels() const { return levels_; }

    static QColor changedColour();    // RGB(248,198,253)
    static QColor confirmedColour();  // RGB(236,233,216)

private:
    void refreshHeading();
    void paintGrid();
    void setPanelColour(QFrame* panel, const QColor& c);
    int cursorRow() const { return mfYer_ - 60; }

    QLabel* heading_ = nullptr;
    QLineEdit* current_ = nullptr;
    QFrame* userPanel_ = nullptr;
    QFrame* passPanel_ = nullptr;
    QFrame* rightsPanel_ = nullptr;
    QLineEdit* fullName_ = nullptr;
    QLineEdit* user1_ = nullptr;
    QLineEdit* user2_ = nullptr;
    QLineEdit* pass1_ = nullptr;
    QLineEdit* pass2_ = nullptr;
    QCheckBox* show_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* levelsOk_ = nullptr;
    QString levels_;
    int mfYer_ = 0;
};

}  // namespace kc
