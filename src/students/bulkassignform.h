#pragma once
// The bulk assignment form danisman: the student list, the value list with its counts, the
// filter list, the name and value boxes, "Kaydet" and "Yazdır".
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kc::students {

class CursorListModel;
class TickListView;

class BulkAssignForm : public QDialog {
    Q_OBJECT
public:
    explicit BulkAssignForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

private:
    void fillFilter();
    void showStudent();
    void save();

    bool opened_ = false;
    TickListView *students_ = nullptr, *values_ = nullptr;
    CursorListModel *studentModel_ = nullptr, *valueModel_ = nullptr;
    QComboBox* filter_ = nullptr;
    QCheckBox* all_ = nullptr;
    QLineEdit *name_ = nullptr, *value_ = nullptr, *before_ = nullptr;
    QPushButton *save_ = nullptr, *print_ = nullptr;
};

// Menu form "danisman" (codes 010402, 010801, 010900; the attribute in k_a_r_t).
void danisman(QWidget* parent);

}  // namespace kc::students
