#pragma once
// The window puansira ("NETLER VE PUANLAR"): one student's nets and scores in the open exam, for
// the results row the table (sele1) stands on. Opened from the results grid and the result lists.
#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kc {

class NetsForm : public QDialog {
    Q_OBJECT
public:
    explicit NetsForm(QWidget* parent = nullptr);
    QTableWidget* list() const { return list_; }
    QLineEdit* scoreBox(int p) const { return scores_.at(size_t(p - 1)); }  // 1..10
    QPushButton* saveButton() const { return save_; }
    void save();

private:
    QTableWidget* list_ = nullptr;
    std::vector<QLineEdit*> scores_;
    QPushButton* save_ = nullptr;
    int record_ = 0;
};

void puansira(QWidget* parent);

}  // namespace kc
