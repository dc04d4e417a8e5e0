#pragma once
// The register's card of fifteen pages about the current student: it shows the row of the table
// in use, stores the few fields the pages edit in place, lists the student's instalments,
// sessions, attendance, notes, interviews and homework, and holds the buttons that move or copy
// the student. The register tells it when the current row changed (fill) and rebinds its list
// when the card moved a row (listMoved).
#include <QHash>
#include <QSet>
#include <QTabWidget>
#include <array>
#include <map>
#include <vector>

#include "platform/value.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace kp {
class Table;
}

namespace kc {
class TableGridModel;
}

namespace kc::students {

class StudentPages : public QTabWidget {
    Q_OBJECT
public:
    enum Page { General, Parents, Sms, Printer, Instalments, Note, Documents, Sessions, Attendance,
                Guidance, Interviews, Homework, School, Exams, Operations };

    explicit StudentPages(QWidget* parent = nullptr);

    // Fills the active page from the current row of the table in use (after a row change).
    void fill();
    // Stores what page 6 holds for the row it was filled from (before the row changes).
    void commitNote();

    // Controls, by the field they show or their caption.
    QLineEdit* box(const QString& field) const;
    QCheckBox* tick(const QString& field) const;
    QComboBox* club(int n) const;  // 1..3
    QCheckBox* documentBox(int n) const;  // 1..10
    QLineEdit* kioskBox() const { return kiosk_; }
    QCheckBox* showCodeBox() const { return showCode_; }
    QSpinBox* spin(const QString& field) const;
    QPlainTextEdit* noteBox() const { return note_; }
    QTableView* grid(const QString& alias) const;
    QPushButton* button(const QString& caption) const;
    QRadioButton* supportYes() const { return supportYes_; }
    QRadioButton* supportNo() const { return supportNo_; }
    QLineEdit* amount(int n) const { return amounts_[size_t(n)]; }  // 0 November .. 2 June
    QWidget* leavingPanel() const { return leaving_; }

signals:
    void rowChangeWanted();  // a page became active
    void listMoved();        // a row was archived, deleted, moved or copied

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kp::Table& table() const;
    QWidget* page(const QString& caption);
    QLineEdit* addBox(QWidget* p, const QString& field, int x, int y, int w, bool readOnly = true);
    QPushButton* addButton(QWidget* p, const QString& caption, int x, int y, int w, int h = 26);
    QTableView* addGrid(QWidget* p, const QString& alias, const std::vector<std::pair<QString, QString>>& columns,
                        int x, int y, int w, int h);
    void buildGeneral();
    void buildParents();
    void buildInstalments();
    void buildNote();
    void buildDocuments();
    void buildSessions();
    void buildAttendance();
    void buildNotes(bool interviews);
    void buildHomework();
    void buildSchool();
    void buildOperations();

    void fillBoxes(const std::vector<QString>& fields);
    void fillGrid(const QString& alias);
    void readDocumentCaptions();
    void store(const std::vector<std::pair<QString, kp::Value>>& values);
    void write(const QString& field, const QString& text);
    void saveKioskCode();
    void openNote(bool interviews, bool newNote);
    void deleteNote(bool interviews);
    void markAll();
    void transfer(int which);

    bool filling_ = false;
    bool editable_ = false;
    int noteRecno_ = 0;
    QString noteAlias_;
    QSet<QString> built_;  // the history lists made while this register is open
    QHash<QString, QString> builtFor_;  // and the student each was made for
    std::map<QString, QLineEdit*> boxes_;
    std::map<QString, QCheckBox*> ticks_;
    std::map<QString, QSpinBox*> spins_;
    std::map<QString, QTableView*> grids_;
    std::map<QString, TableGridModel*> models_;
    std::array<QComboBox*, 3> clubs_{};
    std::array<QCheckBox*, 10> documents_{};
    std::array<QLineEdit*, 3> amounts_{};
    QLineEdit* kiosk_ = nullptr;
    QCheckBox* showCode_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QWidget* leaving_ = nullptr;
    QRadioButton* supportYes_ = nullptr;
    QRadioButton* supportNo_ = nullptr;
    QLineEdit* level_ = nullptr;
    QLineEdit* ilktar_ = nullptr;
    QLineEdit* sontar_ = nullptr;
};

}  // namespace kc::students
