#pragma once
// tanimlar: the institution's general settings in four panels, each with its own "Kaydet": the
// institution's identity and contacts, the student numbering, the evaluation switches of exams,
// the naming of photo files. A
// change in a panel turns it red and enables its button; saving one panel never writes another.
#include <QDialog>
#include <QHash>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kc {

class InstitutionForm : public QDialog {
    Q_OBJECT
public:
    explicit InstitutionForm(QWidget* parent = nullptr);

    enum Box { Name, Address1, Address2, Web, Phone1, Phone2, Fax, Facebook, Twitter, BoxCount };
    QLineEdit* box(Box b) const { return boxes_.at(size_t(b)); }
    QComboBox* typeList() const { return type_; }
    QRadioButton* manualOption() const { return manual_; }
    QRadioButton* automaticOption() const { return automatic_; }
    QLineEdit* nextNumberBox() const { return next_; }
    QCheckBox* dormitoryBox() const { return dormitory_; }
    QCheckBox* questionPointsBox() const { return questionPoints_; }
    QCheckBox* idThenNumberBox() const { return idThenNumber_; }
    QFrame* examPanel() const { return examPanel_; }
    QPushButton* saveExamButton() const { return examSave_; }
    QCheckBox* scholarshipBox() const { return scholarship_; }
    QRadioButton* photoOption(int n) const { return photo_.at(size_t(n - 1)); }  // 1..3
    QFrame* institutionPanel() const { return instPanel_; }
    QFrame* numberingPanel() const { return numPanel_; }
    QFrame* photoPanel() const { return photoPanel_; }
    QPushButton* saveInstitutionButton() const { return instSave_; }
    QPushButton* saveNumberingButton() const { return numSave_; }
    QPushButton* savePhotoButton() const { return photoSave_; }
    QToolButton* closeButton() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markChanged(QFrame* panel, QPushButton* save, bool changed);
    void saveInstitutionPanel();
    void saveNumberingPanel();
    void saveExamPanel();
    void savePhotoPanel();

    std::array<QLineEdit*, BoxCount> boxes_{};
    QHash<QObject*, QString> remembered_;  // trimmed value of a box when it got the focus
    QComboBox* type_ = nullptr;
    int typeIndex_ = 0;
    QRadioButton *manual_ = nullptr, *automatic_ = nullptr;
    QLineEdit* next_ = nullptr;
    QCheckBox* dormitory_ = nullptr;
    QCheckBox *questionPoints_ = nullptr, *idThenNumber_ = nullptr;
    QFrame* examPanel_ = nullptr;
    QPushButton* examSave_ = nullptr;
    QCheckBox* scholarship_ = nullptr;
    std::array<QRadioButton*, 3> photo_{};
    QFrame *instPanel_ = nullptr, *numPanel_ = nullptr, *photoPanel_ = nullptr;
    QPushButton *instSave_ = nullptr, *numSave_ = nullptr, *photoSave_ = nullptr;
    QToolButton *help_ = nullptr, *close_ = nullptr;
};

// Opens the form modally (menu 090100).
void tanimlar(QWidget* parent);

}  // namespace kc
