#pragma once
// Birthday greetings (sms_ozel): the list of birthdays, today's or all, the four groups' greetings
// with their ticks and counters, editing the greetings, and the send.
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kp {
class Table;
}

namespace kc {
class TableGridModel;

class BirthdayForm : public QDialog {
    Q_OBJECT
public:
    explicit BirthdayForm(QWidget* parent = nullptr);

protected:
    void reject() override;  // not while a send runs

private:
    void showRows();     // today's or all, from the first row
    void loadGreetings();  // the stored texts, read-only
    void editOrSave();
    void cancelEdit();
    void send();
    void groupShown(int group);

    kp::Table* list_ = nullptr;
    TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QRadioButton* today_ = nullptr;
    std::array<QCheckBox*, 4> ticks_{};
    std::array<QPlainTextEdit*, 4> greetings_{};
    std::array<QLineEdit*, 4> counters_{};
    QPushButton* edit_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool editing_ = false;
    bool busy_ = false;
};

}  // namespace kc
