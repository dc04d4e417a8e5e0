#pragma once
// The window puansira ("NETLER VE PUANLAR"): one student's nets and scores in the open exam, for
// the results row the table (sele1) stands on. Opened from the results grid and the result lists.
#include <QDialog>
#include <vector>

class QLabel;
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

// Pieces the result screens share (lists, nets, result SMS, YGS import).
// The screen's title, bold and larger, named "baslik".
QLabel* screenTitle(const QString& text, QWidget* parent, int x, int y, int w);
// The exam line: date, two blanks, name, two blanks, note; named "sinav".
QLabel* examLine(QWidget* parent, int x, int y, int w);
// Whether a result screen may open: the exam right at level 1 and the results table open.
bool resultScreenMayOpen();

}  // namespace kc
