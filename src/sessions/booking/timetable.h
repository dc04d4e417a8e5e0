#pragma once
// The weekly timetable editor's rules (no widgets): the part of the week that repeats every week,
// kept as rows of `birebir_s`: standing class lessons (teacher, class, cell, subject), teacher
// closures (class "X") and class closures (teacher "X"). The editor shows the chosen teacher's
// rows and the chosen class's rows in two week grids of 140 cells named "Command" + N.
//
//     TimetableEditor e(kp::ws()["birebir_s"]);
//     e.chooseTeacher("AYŞE KARA");  e.chooseClass("10-A");  e.setSubject("MATEMATİK");
//     e.click(TimetableEditor::TeacherGrid, 23);            // open/close mode: closes cell 23
//     MenuState m = e.rightClick(TimetableEditor::ClassGrid, 23);   // menu_musait
//     e.store();                                            // islemler("kaydet")
//
// Every write takes the first free row (teacher, class and cell blank) in record order, looked
// for under the table's lock, so two PCs never write the same free row; a new row is appended
// only when none is free.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/result.h"
#include "platform/value.h"
#include "sessions/booking/prints.h"
#include "sessions/booking/week.h"

namespace kp {
class Table;
}

namespace kc::booking {

// "Command" + N.
QString timetableCellName(int n);
// The weekday of cell N: 1 for 1..20, .., 7 for 121..140 (0 outside).
int weekdayOfCell(int n);

// The subject list of a teacher: brans, ogrtel3 and tutac, each one not blank, trimmed, in this
// order; one blank entry when all three are blank.
QStringList teacherSubjects(const QString& brans, const QString& ogrtel3, const QString& tutac);

// Writes `values` into the first free timetable row (teacher, class and cell name blank) in
// record order, or appends a row when none is free, under the table's lock. Gives the record.
kp::Result<int> writeFreeTimetableRow(kp::Table& timetable, const std::vector<std::pair<QString, kp::Value>>& values);

enum class TimetableColour { White, Red, Cyan, Grey };

struct TimetableCell {
    QString text, hover;
    TimetableColour colour = TimetableColour::White;
    std::vector<int> rows;  // records of the timetable rows the cell shows
};

// The enabling and texts of the cell menu menu_musait.
struct MenuState {
    bool popup = false;     // false in open/close mode: no menu
    QString kaydedilen;     // the first item's text
    QString ackapa;         // the third item's text: "AÇIK", "KAPALI" or ""
    bool secmenu = false, silmenu = false, acmenu = true;
};

class TimetableEditor {
public:
    enum Grid { TeacherGrid = 1, ClassGrid = 2 };
    enum Mode { OpenClose = 1, RightClick = 2 };

    explicit TimetableEditor(kp::Table& timetable) : t_(timetable) {}

    // The chosen teacher (a blank name hides the teacher grid) and class; both repaint.
    void chooseTeacher(const QString& name);
    void chooseClass(const QString& name);
    void setSubject(const QString& subject) { subject_ = subject; }
    // Reads the table again into both grids shown (class grid first), after a restore or reset.
    void refresh();

    void setMode(Mode m) { mode_ = m; }
    Mode mode() const { return mode_; }

    // secildi: the cell becomes current in both grids; in open/close mode an empty cell is
    // closed and a cell showing "X" opened (a lesson is left alone).
    kp::Status click(Grid g, int n);
    // sagtusbas: nothing in open/close mode; otherwise selects the cell and gives the menu.
    MenuState rightClick(Grid g, int n);
    // islemler("kaydet"): a standing lesson of the chosen teacher and class in the current cell.
    // A refusal ("Öğretmen seçimi yapılmadı" / "Sınıf seçimi yapılmadı") comes back as an error.
    kp::Status store();
    // islemler("sil"): the cell's rows are freed (class grid: its row; teacher grid: all of them).
    kp::Status remove();
    // islemler("kapat") with the menu's `ackapa`: "KAPALI" closes the cell every week, "AÇIK"
    // opens it, "" does nothing.
    kp::Status toggle(const QString& ackapa);

    const TimetableCell& cell(Grid g, int n) const { return grid(g).at(size_t(n - 1)); }
    bool shown(Grid g) const { return g == TeacherGrid ? teacherShown_ : classShown_; }
    int current() const { return current_; }
    Grid activeGrid() const { return active_; }
    const QString& teacher() const { return teacher_; }
    const QString& className() const { return class_; }
    const QString& subject() const { return subject_; }
    // The hover texts of a grid, for printing (kutu).
    QStringList hovers(Grid g) const;

private:
    using Cells = std::array<TimetableCell, kCells>;
    Cells& grid(Grid g) { return g == TeacherGrid ? teacherCells_ : classCells_; }
    const Cells& grid(Grid g) const { return g == TeacherGrid ? teacherCells_ : classCells_; }
    void paintTeacher(int onlyCell = 0);  // ogretmenkutu; 0 every cell
    void paintClass();
    void select(Grid g, int n);
    kp::Status closeCell(Grid g, int n);
    kp::Status freeRows(const std::vector<int>& rows, int n, bool keepSubject);

    kp::Table& t_;
    QString teacher_, class_, subject_;
    Mode mode_ = OpenClose;
    Cells teacherCells_{}, classCells_{};
    bool teacherShown_ = false, classShown_ = false;
    int current_ = 1;
    Grid active_ = TeacherGrid;
    std::vector<int> dbftag_;
};

// yazdir: the one-row cursor `sill` (field `x`), `_xx` the chosen teacher or class, `kutu` the
// grid's hover texts, `kutucuk` 0; then the layout `bbtabloh`.
kp::Status printTimetable(const TimetableEditor& e, TimetableEditor::Grid g, const PrintOutput& out = {});

// ---- the whole timetable ----

// "dersyedek/" + dosyayap() + ".drs": the backup's proposed name.
QString defaultBackupName();
// A new table file `path` (replaced when it is there) with the fields of `birebir_s` and its rows
// that are not marked deleted, free rows included.
kp::Status backupTimetable(kp::Table& timetable, const QString& path);
// Every row marked deleted, then every row of the backup `path` appended. A file that is not a
// timetable backup (no ogretmen, sinif and rezerv1 fields, unreadable) is refused and the
// timetable stays as it was; so does a failure half way (the rows are recalled).
kp::Status restoreTimetable(kp::Table& timetable, const QString& path);
// Every row marked deleted.
kp::Status resetTimetable(kp::Table& timetable);
// The reset question: three lines; title "Program sıfırlama".
QString resetQuestion();
QString resetTitle();

}  // namespace kc::booking
