#pragma once
// The SMS history (sms_rapor, and sil of the student records): every row of `mesaj34`, oldest
// first, with every field; the report kind shows the rows of one kind of message.
#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QTableView;

namespace kp {
class Table;
}

namespace kc {
class TableGridModel;

class SmsHistoryForm : public QDialog {
    Q_OBJECT
public:
    explicit SmsHistoryForm(QWidget* parent = nullptr);
    ~SmsHistoryForm() override;

private:
    void showKind();

    std::shared_ptr<kp::Table> own_;
    kp::Table* history_ = nullptr;
    TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* count_ = nullptr;
};

}  // namespace kc
