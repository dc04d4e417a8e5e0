#pragma once
// The teacher list `ogretmen1` ("ÖĞRETMEN TANIMLARI"): the teachers of the school year with their
// contact and identity data on two pages, edited in place; new and changed teachers through the
// teacher card, deletion, the printed list and the spreadsheet export.
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace kp {
class Table;
}

namespace kc {

class TeacherListForm : public QDialog {
    Q_OBJECT
public:
    // Expects `ogretmen` open (teacherList() opens it through the catalogue).
    explicit TeacherListForm(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QTabWidget* pages() const { return pages_; }
    QCheckBox* editBox() const { return editBox_; }
    // The box of a field shown on the pages ("ogrtel2", "gorev", "cins", "dogtar", ...).
    QWidget* fieldBox(const QString& field) const;
    QPushButton* newButton() const { return new_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* exportButton() const { return export_; }
    QToolButton* navButton(int i) const { return nav_.at(i); }  // 0 first, 1 previous, 2 next, 3 last

    // Shows the grid again from the table in its order, on the table's current row.
    void reload();
    void orderBy(const QString& tag);
    void openCard(const QString& mode);  // "Y" / "D"
    void deleteCurrent();
    void exportToSheet();

private:
    struct Bound {
        QString field;
        QWidget* box = nullptr;
        int page = 0;         // 0 "Genel", 1 "Nüfus"
        bool editable = true;
    };
    kp::Table* table() const;
    void fillFields();
    void setEditing(bool on);
    void writeField(const Bound& b);
    void rowChosen(int row);
    void go(int where);
    QLineEdit* addLine(QWidget* page, int pageNo, const QString& field, int x, int y, int w,
                       bool editable = true);
    QComboBox* addCombo(QWidget* page, int pageNo, const QString& field, const QStringList& items,
                        int x, int y, int w);

    QList<Bound> bound_;
    QList<int> recnos_;  // grid row -> record number
    bool filling_ = false;
    QTableWidget* grid_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QCheckBox* editBox_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* export_ = nullptr;
    QList<QToolButton*> nav_;
};

// Opens `ogretmen` of the year folder and the list (modal). A table that cannot be opened gives
// its message and no form.
void teacherList(QWidget* parent = nullptr);

}  // namespace kc
