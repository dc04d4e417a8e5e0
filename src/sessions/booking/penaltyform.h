#pragma once
// ceza2 "CEZA UYGULAMALARI": puts the booking grid's selected student (aktifogr_yer) under a
// booking penalty, marking the sessions of the period as not held or deleting them, and lifts
// the penalty. Dates are shown in the long form; the boxes also take typed dates.
#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kc::booking {

class PenaltyForm : public QDialog {
    Q_OBJECT
public:
    explicit PenaltyForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    // What a user does.
    void moveStart(int days);  // "<" -1 (not before a week ago), ">" +1
    void moveEnd(int days);
    void apply();              // "Ceza uygula"
    void lift();               // "Ceza iptali"

    QDate start() const { return start_; }
    QDate end() const { return end_; }
    QLineEdit* startBox() const { return startBox_; }
    QLineEdit* endBox() const { return endBox_; }
    QLineEdit* currentStartBox() const { return curStart_; }
    QLineEdit* currentEndBox() const { return curEnd_; }
    QRadioButton* markOption() const { return mark_; }
    QRadioButton* deleteOption() const { return delete_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* liftButton() const { return lift_; }
    QLabel* nameLabel() const { return name_; }

private:
    void showDates();
    void typed(QLineEdit* box, QDate& date);
    // Both boxes read before the penalty is applied; a refused one is shown and gives false.
    bool takeDates();

    bool opened_ = false;
    QString student_;
    int record_ = 0;
    QDate start_, end_;
    QString told_;  // the text last refused when its box was left
    QLabel* name_ = nullptr;
    QLineEdit *startBox_ = nullptr, *endBox_ = nullptr, *curStart_ = nullptr, *curEnd_ = nullptr;
    QRadioButton *mark_ = nullptr, *delete_ = nullptr;
    QPushButton *apply_ = nullptr, *lift_ = nullptr;
};

// Opens the penalty form modally (form "ceza2").
void openPenaltyForm(QWidget* parent);

}  // namespace kc::booking
