#pragma once
// "Ödev Tanimlamalari" (odev4): the five homework grade names of settings rows 141 to 145.
#include <QDialog>
#include <array>

#include "platform/result.h"

class QLineEdit;
class QPushButton;

namespace kc::followup {

// Writes the five names into sabit_a of rows 141..145 and into odevderece(1..5) as stored.
kp::Status saveGradeNames(const std::array<QString, 5>& names);

class HomeworkGradesForm : public QDialog {
    Q_OBJECT
public:
    explicit HomeworkGradesForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }
    void save();  // "Kaydet"
    QLineEdit* nameBox(int grade) const { return boxes_.at(size_t(grade - 1)); }  // 1..5
    QPushButton* saveButton() const { return save_; }

private:
    bool opened_ = false;
    std::array<QLineEdit*, 5> boxes_{};
    QPushButton* save_ = nullptr;
};

void openHomeworkGrades(QWidget* parent);

}  // namespace kc::followup
