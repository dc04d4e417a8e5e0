/*
 * Declares a dialog that hands out its grid, list, panels and name field as pointers, while the
 * check mode and the opened flag can be read from outside but not set.
 */
#pragma once
// The accounting data check `bakim3`: the two checks, the result grid, the student list and the
// two repair panels.
#include <QDialog>
#include <QSet>
#include <memory>
#include <vector>

#include "accounting/datacheck.h"

// The header names these classes through pointers alone, so forward declarations are enough; code
// that calls anything on a returned widget has to include that widget's own header.
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace kc {
class TableGridModel;
}

namespace kc::accounting {

class DataCheckForm : public QDialog {
    Q_OBJECT
public:
    explicit DataCheckForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }
    CheckMode mode() const { return mode_; }
    QTableView* results() const { return results_; }
    QTableWidget* students() const { return students_; }
    QFrame* missingPanel() const { return missing_; }
    QFrame* doublePanel() const { return double_; }
    QLineEdit* registeredName() const { return newName_; }
    QPushButton* button(const QString& caption) const;
    int currentRecord() const;

    void checkAccounts();
    void checkPayments();
    void rename();      // "Değiştir"
    void findLikely();  // "ÖĞRENCİ ARA"
    void deleteRow();   // "Bu kaydı tamamen sil"
    void deleteDouble();  // "Sil"

private:
    void showRows(const std::vector<int>& rows);
    void rowChanged();
    kp::Table& checked() const;
    bool allowed() const;

    CheckMode mode_ = CheckMode::None;
    QStringList names_;
    QSet<int> listed_;
    // The widget pointers start null, so an accessor such as results() gives null until its widget
    // is assigned.
    TableGridModel* model_ = nullptr;
    QTableView* results_ = nullptr;
    QTableWidget* students_ = nullptr;
    QFrame *missing_ = nullptr, *double_ = nullptr;
    QLineEdit *oldName_ = nullptr, *newName_ = nullptr, *doubleName_ = nullptr;
    // Starts false, so opened() reports false until the dialog's own code says otherwise.
    bool opened_ = false;
};

void bakim3(QWidget* parent);

}  // namespace kc::accounting
