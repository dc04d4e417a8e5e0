#pragma once
// The restore form yedekle2: lists the backup entries (yedek_*) of the program folder or of a
// chosen folder and copies a full backup back over the data folder and the active year, after
// asking. Opening it closes every table and switches to exclusive opening; closing it runs the
// re-initialisation aktif.
#include <QDialog>
#include <QList>
#include <array>

#include "core/backup.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace kc {

class RestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit RestoreForm(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }  // the restore list hhh
    const QList<BackupEntry>& entries() const { return entries_; }
    QLabel* searchLabel() const { return searchLabel_; }
    QPushButton* searchButton() const { return search_; }  // "Yedek ara"
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* timeBox() const { return time_; }
    QPushButton* startButton() const { return start_; }
    QLineEdit* resultLine(int i) const { return lines_.at(i - 1); }  // 1 data folder, 2 year, 3..15 levels
    QLineEdit* pathBox() const { return path_; }
    QLineEdit* doneBox() const { return done_; }
    QToolButton* closeButton() const { return close_; }

    void searchFolder();  // "Yedek ara"
    void start();         // "Yedekten Geri Yükleme işlemini başlat"

protected:
    void done(int r) override;

private:
    void fill();
    void showCurrent();

    QString searchDir_;  // empty: the program folder
    QList<BackupEntry> entries_;
    QTableWidget* grid_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    QPushButton* search_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* time_ = nullptr;
    QPushButton* start_ = nullptr;
    std::array<QLineEdit*, 15> lines_{};
    QLineEdit* path_ = nullptr;
    QLineEdit* done_ = nullptr;
    QToolButton* close_ = nullptr;
};

// The menu's opener: administrator only; runs the form modally.
void yedekle2(QWidget* parent);

}  // namespace kc
