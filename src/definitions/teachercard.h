#pragma once
// The teacher card `tekogret`: adds a teacher to `ogretmen` (gelen "Y") or changes the current
// one (gelen "D"): name, subjects, class levels, fees and photo. The caller leaves `ogretmen` open,
// selected and positioned.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace kp {
class Table;
}

namespace kc {

class TeacherCardForm : public QDialog {
    Q_OBJECT
public:
    explicit TeacherCardForm(QWidget* parent = nullptr);

    QLineEdit* firstNameBox() const { return ad_; }
    QLineEdit* surnameBox() const { return soyad_; }
    QLineEdit* subjectText(int i) const { return texts_.at(i - 1); }  // 1..3
    QComboBox* subjectList(int i) const { return lists_.at(i - 1); }  // 1..5
    QCheckBox* levelBox(int n) const { return levels_.at(n - 1); }    // 1..12
    QRadioButton* groupButton(int i) const { return groups_.at(i); }  // 0 Tümü, 1 İlköğretim, 2 Lise
    QSpinBox* feeBox(int i) const { return fees_.at(i - 1); }         // 1..3
    QLabel* photoArea() const { return photo_; }
    QLabel* heading() const { return heading_; }
    QPushButton* saveButton() const { return save_; }
    QToolButton* closeButton() const { return close_; }
    bool isNew() const { return isNew_; }

    void save();
    // The photo chosen through the file dialog (what a double click on the picture area asks for).
    void choosePhoto();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillFromRow(kp::Table& t);
    void showPhoto(const QString& path);
    kp::Table* table() const;

    bool isNew_ = true;
    QString newPhoto_;  // new mode: the picture chosen, copied in when the card is saved
    QLabel* heading_ = nullptr;
    QLineEdit* ad_ = nullptr;
    QLineEdit* soyad_ = nullptr;
    std::array<QLineEdit*, 3> texts_{};
    std::array<QComboBox*, 5> lists_{};
    std::array<QCheckBox*, 12> levels_{};
    std::array<QRadioButton*, 3> groups_{};
    std::array<QSpinBox*, 3> fees_{};
    QLabel* photo_ = nullptr;
    QPushButton* save_ = nullptr;
    QToolButton* close_ = nullptr;
};

// Opens the card modally with the mode in gelen.
void tekogret(QWidget* parent = nullptr);

}  // namespace kc
