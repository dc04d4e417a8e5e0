#pragma once
// The student register ogrenci1: the list of the student table named by ogrdosya with its class
// and field filters, sort choice, find-next and type-ahead searches, the current student's
// header and photo, the card of fifteen pages about the current student, and the buttons to the
// student card, the accounting card and the archive or delete of the student.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace kp {
class Table;
}

namespace kc::students {

class StudentListModel;
class StudentPages;

class RegisterForm : public QDialog {
    Q_OBJECT
public:
    explicit RegisterForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }  // false when the tables could not be opened

    QTableView* list() const { return list_; }
    StudentListModel* model() const { return model_; }
    QLineEdit* numberBox() const { return no_; }
    QLineEdit* branchBox() const { return okul_; }
    QLineEdit* streamBox() const { return bolum_; }
    QLineEdit* classBox() const { return sinif_; }
    QLineEdit* nameBox() const { return name_; }
    QLabel* photo() const { return photo_; }
    QComboBox* classCombo() const { return classCombo_; }
    QPushButton* classAll() const { return classAll_; }
    QComboBox* fieldChooser() const { return chooser_; }
    QComboBox* valueCombo() const { return values_; }
    QPushButton* valueAll() const { return valueAll_; }
    QRadioButton* byName() const { return byName_; }
    QRadioButton* byNumber() const { return byNumber_; }
    QLineEdit* searchBox() const { return search_; }
    QComboBox* searchField() const { return searchField_; }
    QToolButton* searchButton() const { return searchButton_; }
    QLineEdit* typeAheadBox() const { return ara_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* accountingButton() const { return accounting_; }
    StudentPages* pages() const { return pages_; }

    // The table in use (alias ogrdosya).
    kp::Table& table() const;
    // Runs the row change: header, photo, current-student globals.
    void rowChange();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void refresh();             // the list refresh: filter, bind, first row
    void rebind();              // bind again, keeping the current row
    void showCurrent();         // select the table's current row in the list
    void onRowSelected(int row);
    void chooseClassRow(int index);
    void chooserChanged(int index);
    void chooseValue(int index);
    void setOrder(bool byNumber);
    void runSearch();
    void openCard(bool newMode);
    void addPhoto();
    void accounting();
    void deleteStudent();

    bool opened_ = false;
    bool moving_ = false;  // the form itself moves the selection
    StudentListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLineEdit *no_ = nullptr, *okul_ = nullptr, *bolum_ = nullptr, *sinif_ = nullptr, *name_ = nullptr;
    QLabel* photo_ = nullptr;
    QComboBox* classCombo_ = nullptr;
    QPushButton* classAll_ = nullptr;
    QComboBox* chooser_ = nullptr;
    QComboBox* values_ = nullptr;
    QPushButton* valueAll_ = nullptr;
    QRadioButton* byName_ = nullptr;
    QRadioButton* byNumber_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* searchField_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    QLineEdit* ara_ = nullptr;
    QPushButton *new_ = nullptr, *change_ = nullptr, *delete_ = nullptr, *accounting_ = nullptr;
    StudentPages* pages_ = nullptr;
};

// Opens the register modally on the table named by ogrdosya (menu form "ogrenci1").
void ogrenci1(QWidget* parent);

}  // namespace kc::students
