#pragma once
// etiket: address and name labels for the registered students of the register's class filter,
// five contents, two label stocks.
#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kc::students {

class CursorListModel;
class TickListView;

class LabelsForm : public QDialog {
    Q_OBJECT
public:
    explicit LabelsForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    QRadioButton* contentOption(int n) const { return contents_.at(size_t(n - 1)); }  // 1..5
    QRadioButton* stockOption(int n) const { return stocks_.at(size_t(n - 1)); }      // 1..2
    TickListView* labelList() const { return list_; }
    QPushButton* allButton() const { return all_; }
    QPushButton* noneButton() const { return none_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* designButton() const { return design_; }

private:
    void choose(int content);
    void fillList(int content);
    int stock() const;

    bool opened_ = false;
    std::array<QRadioButton*, 5> contents_{};
    std::array<QRadioButton*, 2> stocks_{};
    TickListView* list_ = nullptr;
    CursorListModel* model_ = nullptr;
    int content_ = 0;
    QPushButton *all_ = nullptr, *none_ = nullptr, *print_ = nullptr, *design_ = nullptr;
    QToolButton *help_ = nullptr, *close_ = nullptr;
};

// Opens the form modally (the register's "Etiket İşlemleri").
void etiket(QWidget* parent);

}  // namespace kc::students
