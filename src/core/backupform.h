#pragma once
// The backup form yedekle: a full backup (kesinyer 1: the data folder and the active school year
// with its class-level folders) or a selective backup (kesinyer 3: chosen tables of the active
// year, optionally of one branch). Opening it closes every table and switches to exclusive
// opening; closing it runs the re-initialisation aktif.
#include <QDateTime>
#include <QDialog>
#include <array>

#include "core/backup.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kc {

class BackupForm : public QDialog {
    Q_OBJECT
public:
    explicit BackupForm(QWidget* parent = nullptr);

    // ---- full backup (kesinyer 1) ----
    QFrame* fullPanel() const { return fullPanel_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* timeBox() const { return time_; }
    QRadioButton* programFolderOption() const { return here_; }   // the default
    QRadioButton* chooseFolderOption() const { return choose_; }  // the folder picker asks
    QPushButton* startButton() const { return start_; }
    QLineEdit* resultLine(int i) const { return lines_.at(i - 1); }  // 1 data folder, 2 year, 3..15 levels
    QLineEdit* folderBox() const { return folder_; }
    QLineEdit* doneBox() const { return done_; }
    void startFull();

    // ---- selective backup (kesinyer 3) ----
    QFrame* selectivePanel() const { return selPanel_; }
    // 1 "Oğrenci Kayıt", 2 "Muhasebe", 3 "Veli görüşmeleri", 4 "Sınavlar", 5 "Birebirler",
    // 6 "Devamsızlık", 7 "Konular"
    QCheckBox* partBox(int i) const { return parts_.at(i - 1); }
    QLineEdit* branchBox() const { return branch_; }
    QLabel* folderNameLabel() const { return name_; }
    QPushButton* selectiveStartButton() const { return selStart_; }
    void startSelective();

    QToolButton* closeButton() const { return close_; }

protected:
    void done(int r) override;

private:
    void updateName();
    void restamp();
    SelectiveParts chosenParts() const;

    QDateTime when_;
    QFrame* fullPanel_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* time_ = nullptr;
    QRadioButton* here_ = nullptr;
    QRadioButton* choose_ = nullptr;
    QPushButton* start_ = nullptr;
    std::array<QLineEdit*, 15> lines_{};
    QLineEdit* folder_ = nullptr;
    QLineEdit* done_ = nullptr;
    QFrame* selPanel_ = nullptr;
    std::array<QCheckBox*, 7> parts_{};
    QLineEdit* branch_ = nullptr;
    QLabel* name_ = nullptr;
    QPushButton* selStart_ = nullptr;
    QToolButton* close_ = nullptr;
};

// The menu's opener: administrator only; runs the form modally.
void yedekle(QWidget* parent);

}  // namespace kc
