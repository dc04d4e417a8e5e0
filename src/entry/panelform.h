#pragma once
// The entry/exit panel (parmakizi): today's day table, filled from the fingerprint terminal's day
// file (read at second 30 of every minute) or from the card reader's box, matched to the
// register's students, and texted to the parents at second 0 of every minute while
// "SMS gönderimi Açık" is ticked. The day is derived again at every tick: after midnight the
// panel goes on with the new day's file and table.
#include <QDateTime>
#include <QDialog>
#include <vector>

#include "entry/daytable.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace kp {
class Timer;
}

namespace kc {
class TableGridModel;
}

namespace kc::entry {

class PanelForm : public QDialog {
    Q_OBJECT
public:
    explicit PanelForm(QWidget* parent = nullptr);

    kp::Timer* timer() const { return timer_; }
    const EntryDay& day() const { return day_; }
    kp::Table* dayTable() const { return table_; }
    QTableView* list() const { return list_; }
    QStringList notes() const;
    bool readerReady() const { return ready_; }
    // One tick of the 1 s timer (what the timer runs).
    void tick();

protected:
    void done(int result) override;  // refused while a request is under way
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void buildScreen();
    void openDay(const QDate& date);
    void refreshList(int recno = 0);
    void showRow();  // the detail boxes of the current row
    void showTemplates();
    void importNow();
    void sendNow();
    void note(const QString& text);
    void note(const QStringList& texts);
    bool canEdit() const;
    // The card reader's box.
    void makeReady();
    void setReady(bool ready);
    void readCard();
    void editTemplate(int row);
    void absentees();

    Device device_ = Device::Fingerprint;
    EntryDay day_;
    kp::Table* table_ = nullptr;
    std::vector<PoolStudent> pool_;
    Templates templates_;
    int judged_ = 0;              // the last terminal line looked at
    QDateTime lastImportMinute_;  // the minute of the last import
    QString lastProblem_;         // the file's last problem, noted once
    bool busy_ = false;           // a send is under way
    bool ready_ = false;
    bool filling_ = false;

    kp::Timer* timer_ = nullptr;
    kc::TableGridModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLineEdit* clock_ = nullptr;
    QLineEdit* sirano_ = nullptr;
    QLineEdit* tarih_ = nullptr;
    QLineEdit* saat_ = nullptr;
    QLineEdit* no_ = nullptr;
    QLineEdit* ad_ = nullptr;
    QLineEdit* sinif_ = nullptr;
    QComboBox* eylem_ = nullptr;
    QPlainTextEdit* mesaj_ = nullptr;
    QCheckBox* withhold_ = nullptr;
    QPlainTextEdit* entryText_ = nullptr;
    QPlainTextEdit* exitText_ = nullptr;
    QComboBox* mode_ = nullptr;
    QCheckBox* sending_ = nullptr;
    QLabel* leftCaption_ = nullptr;
    QLineEdit* left_ = nullptr;
    QLabel* leftUnit_ = nullptr;
    QFrame* reader_ = nullptr;
    QLineEdit* cardBox_ = nullptr;
    QLabel* readerState_ = nullptr;
    QLabel* lastCard_ = nullptr;
    QListWidget* notes_ = nullptr;
};

}  // namespace kc::entry
