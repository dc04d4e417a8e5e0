/*
 * Declares two modal report dialogs that load their data while being constructed. Construction can
 * therefore fail without an exception, and whoever creates one has to ask opened() before exec, as
 * the two menu functions do.
 */
#pragma once
// The registration-date list form orapor and the registration statistics form akayit.
#include <QDate>
#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kc::students {

class CursorListModel;
class TickListView;

class RegistrationListForm : public QDialog {
    Q_OBJECT
public:
    explicit RegistrationListForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

private:
    void showDates();
    bool eventFilter(QObject* o, QEvent* e) override;
    bool opened_ = false;
    QLineEdit *from_ = nullptr, *to_ = nullptr;
    QCheckBox *newOnes_ = nullptr, *renewals_ = nullptr;
};

class RegistrationStatsForm : public QDialog {
    Q_OBJECT
public:
    explicit RegistrationStatsForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

private:
    void setDate(const QDate& d);
    void count(int season, bool list);
    bool opened_ = false;
    // Newest season year, copied from the context at construction, so buttons, boxes and counts
    // keep using the same five seasons.
    int last_ = 0;
    QDate date_;
    QLineEdit* dateBox_ = nullptr;
    // One box per season, oldest first, parallel to seasonYears(last_).
    QList<QLineEdit*> counts_;
    QRadioButton* months_ = nullptr;
};

void orapor(QWidget* parent);  // menu code 010502
void akayit(QWidget* parent);  // menu code 011000

}  // namespace kc::students
