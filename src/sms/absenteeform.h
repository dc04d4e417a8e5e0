#pragma once
// The absentee list (sms_girmedi): the opener's `sill`, ticked by hand, all, none or by class;
// printed with the layout girmeyen or handed to the composer with the opener's kind.
#include <QDialog>

class QComboBox;
class QTableWidget;

namespace kp {
class Table;
}

namespace kc {

class AbsenteeForm : public QDialog {
    Q_OBJECT
public:
    explicit AbsenteeForm(QWidget* parent = nullptr);

private:
    void fill();  // the grid from `sill`, ticks and colours
    void ticked(int row, bool on);
    void print();
    void sendSms();

    kp::Table* list_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QComboBox* classes_ = nullptr;
    bool filling_ = false;
};

}  // namespace kc
