#pragma once
// The maintenance form bakim2: the work list of the full maintenance (student checks, packing
// every table, dropping index files) and the buttons that rebuild the student tables to the
// current layout, fill session subjects, trim old sessions and pad topic codes. Opening it closes
// every table and switches to exclusive opening; closing it runs the re-initialisation aktif.
#include <QColor>
#include <QDialog>
#include <QList>
#include <array>

#include "core/maintenance.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace kc {

class MaintenanceForm : public QDialog {
    Q_OBJECT
public:
    explicit MaintenanceForm(QWidget* parent = nullptr);

    QLabel* warning() const { return warning_; }
    QTableWidget* grid() const { return grid_; }  // the work list bakim
    const QList<MaintenanceStep>& steps() const { return steps_; }
    QPushButton* startButton() const { return start_; }  // "DOSYA BAKIMINI BAŞLAT !!"
    // 1 ogrenci, 2 ogrenci_iptal, 3 ogrenci_aday
    QPushButton* rebuildButton(int i) const { return rebuild_.at(i - 1); }
    QPushButton* assignButton() const { return assign_; }
    QPushButton* trimButton() const { return trim_; }
    QPushButton* topicButton() const { return topics_; }
    QPushButton* webButton() const { return web_; }
    QToolButton* helpButton() const { return help_; }
    QToolButton* closeButton() const { return close_; }

    static QColor doneColour() { return QColor(255, 250, 120); }

    void startMaintenance();
    void rebuild(const QString& table);
    void assignSubjects();
    void trimSessions();
    void padTopics();

protected:
    void done(int r) override;

private:
    void paintRow(int row);

    QList<MaintenanceStep> steps_;
    QLabel* warning_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* start_ = nullptr;
    std::array<QPushButton*, 3> rebuild_{};
    QPushButton* assign_ = nullptr;
    QPushButton* trim_ = nullptr;
    QPushButton* topics_ = nullptr;
    QPushButton* web_ = nullptr;
    QToolButton* help_ = nullptr;
    QToolButton* close_ = nullptr;
};

// The menu's opener: administrator only; runs the form modally.
void bakim2(QWidget* parent);

}  // namespace kc
