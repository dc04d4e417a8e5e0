/*
 * Mirrors one teacher's and one class's rows of a weekly table in two cell arrays, and turns
 * clicks and menu actions into row writes. Choosing a teacher or class scans the table and fills
 * that side's array; later edits write the table and patch the touched cells. The arrays are
 * linked by colour: cyan means the chosen teacher teaches the chosen class there, so a change on
 * one side must update the other. Cells remember record numbers, which freeing uses to find their
 * rows again. Backup, restore and reset work on the table alone, so an open editor needs refresh()
 * after a restore or reset.
 */
#include "sessions/booking/timetable.h"

#include <QFile>

#include "core/context.h"
#include "core/procs.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"
#include "sessions/booking/rules.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kX = QStringLiteral("X");
const QString kTeacher = QStringLiteral("ogretmen"), kClass = QStringLiteral("sinif"), kCell = QStringLiteral("rezerv1"),
              kSubject = QStringLiteral("ders");

// Cells count from 1 while the arrays count from 0. Callers index with n - 1 after this test, so 0
// and kCells + 1 must both be refused here.
bool validN(int n) { return n >= 1 && n <= kCells; }

// The subject is deliberately left out of the test: freeRows may leave it behind in a row it
// frees, and such a row must still count as free.
bool freeRow(const kp::Table& t) {
    return kp::trim(t.c(kTeacher)).isEmpty() && kp::trim(t.c(kClass)).isEmpty() && kp::trim(t.c(kCell)).isEmpty();
}

// The separator goes only between entries, so a cell with one lesson shows "10-A" and a cell with
// two shows "10-A   9-B".
void addLine(QString& text, const QString& line, const QString& sep) { text = text.isEmpty() ? line : text + sep + line; }

}  // namespace

QString timetableCellName(int n) { return QStringLiteral("Command") + QString::number(n); }

// Cells run down a day before moving to the next one. With 20 hours a day, cell 20 gives 19 / 20 +
// 1 = 1 and cell 23 gives 22 / 20 + 1 = 2.
int weekdayOfCell(int n) { return validN(n) ? (n - 1) / kHours + 1 : 0; }

QStringList teacherSubjects(const QString& brans, const QString& ogrtel3, const QString& tutac) {
    QStringList out;
    for (const QString& s : {brans, ogrtel3, tutac})
        if (!kp::trim(s).isEmpty()) out << kp::trim(s);
    // The list is never empty, so a caller can select entry 0 without checking.
    if (out.isEmpty()) out << QString();
    return out;
}

kp::Result<int> writeFreeTimetableRow(kp::Table& t, const std::vector<std::pair<QString, kp::Value>>& values) {
    TableLock lock(t);
    if (!lock.status()) return lock.status();
    // Looked for under the lock: a row another PC has just filled is no longer free here.
    int free = 0;
    // The scan keeps running after a hit, and the `!free` test keeps the first record found. The
    // table is therefore positioned on that record explicitly before replacing.
    kp::query::forEachRow(t, [&](kp::Table& r) {
        if (!free && freeRow(r)) free = r.recno();
    });
    if (free) {
        if (!t.go(free)) return kp::Status::error(u8("Program kaydı bulunamadı."));
        if (kp::Status s = t.replace(values); !s) return s;
    } else if (kp::Status s = t.append(values); !s) {
        return s;
    }
    // Both branches end on the written row, so its record number can be stored in the cell and
    // used later to free it.
    return t.recno();
}

// ---- the editor ----

void TimetableEditor::chooseTeacher(const QString& name) {
    teacher_ = kp::trim(name);
    // A blank name only hides the grid and returns before any repaint.
    if (teacher_.isEmpty()) {
        teacherShown_ = false;
        return;
    }
    teacherShown_ = true;
    teacherCells_.fill(TimetableCell{});
    // Cyan in the class grid belonged to the previous teacher. It drops to grey first, and
    // paintTeacher then turns cyan again just the cells shared with the new one.
    for (TimetableCell& c : classCells_)
        if (c.colour == TimetableColour::Cyan) c.colour = TimetableColour::Grey;
    paintTeacher();
}

void TimetableEditor::chooseClass(const QString& name) {
    class_ = kp::trim(name);
    classShown_ = true;
    paintClass();
}

// Choosing the same names again rebuilds the cells from the table, which also renews the record
// numbers they hold. The teacher comes last and sets the cyan links in both grids.
void TimetableEditor::refresh() {
    t_.refresh();
    if (classShown_) chooseClass(class_);
    if (teacherShown_) chooseTeacher(teacher_);
}

// Adds to the cells instead of replacing them, because a teacher may have several classes in one
// cell. The caller must empty the target cells first, or texts and record numbers would appear
// twice. When rows of one cell differ in kind, the colour comes from the last row read.
void TimetableEditor::paintTeacher(int onlyCell) {
    kp::query::forEachRow(t_, [&](kp::Table& r) {
        if (kp::trim(r.c(kTeacher)) != teacher_) return;
        const int n = timetableCell(r.c(kCell));
        if (!validN(n) || (onlyCell && n != onlyCell)) return;
        TimetableCell& c = teacherCells_[size_t(n - 1)];
        const QString cls = kp::trim(r.c(kClass));
        if (cls == kX) {
            c.colour = TimetableColour::Red;
        } else if (!class_.isEmpty() && cls == class_) {
            c.colour = TimetableColour::Cyan;
            classCells_[size_t(n - 1)].colour = TimetableColour::Cyan;
        } else {
            c.colour = TimetableColour::Grey;
        }
        c.rows.push_back(r.recno());
        addLine(c.text, cls, QStringLiteral("   "));
        addLine(c.hover, cls + u' ' + kp::trim(r.c(kSubject)), QStringLiteral("\r"));
    });
}

// Unlike the teacher side, a class cell holds one row: if two rows name the same class and cell,
// the later record replaces the earlier in text, hover and rows.
void TimetableEditor::paintClass() {
    classCells_.fill(TimetableCell{});
    for (TimetableCell& c : teacherCells_)
        if (c.colour == TimetableColour::Cyan) c.colour = TimetableColour::Grey;
    kp::query::forEachRow(t_, [&](kp::Table& r) {
        if (kp::trim(r.c(kClass)) != class_) return;
        const int n = timetableCell(r.c(kCell));
        if (!validN(n)) return;
        TimetableCell& c = classCells_[size_t(n - 1)];
        const QString who = kp::trim(r.c(kTeacher));
        if (who == kX) {
            c.colour = TimetableColour::Red;
        } else if (!teacher_.isEmpty() && who == teacher_) {
            c.colour = TimetableColour::Cyan;
            teacherCells_[size_t(n - 1)].colour = TimetableColour::Cyan;
        } else {
            c.colour = TimetableColour::Grey;
        }
        c.rows = {r.recno()};
        c.text = who;
        c.hover = who + u' ' + kp::trim(r.c(kSubject));
    });
}

void TimetableEditor::select(Grid g, int n) {
    current_ = n;
    active_ = g;
}

kp::Status TimetableEditor::click(Grid g, int n) {
    // This check guards select(), so current_ stays within 1..kCells, and store() can index with
    // it without a check of its own.
    if (!validN(n) || !shown(g)) return {};
    select(g, n);
    if (mode_ != OpenClose) return {};
    const TimetableCell& c = cell(g, n);
    // Only the closing mark is tested here; a cell with any other text falls through both
    // conditions and keeps its lesson.
    if (c.text.startsWith(kX)) {
        dbftag_ = c.rows;
        return toggle(u8("AÇIK"));
    }
    if (c.text.isEmpty()) return toggle(QStringLiteral("KAPALI"));
    return {};
}

MenuState TimetableEditor::rightClick(Grid g, int n) {
    MenuState m;
    if (mode_ != RightClick || !validN(n) || !shown(g)) return m;
    m.popup = true;
    // A lesson can be stored only where the class has nothing yet and the teacher is not closed. A
    // teacher cell that already shows another class does not block it, so one teacher can hold two
    // classes in the same hour.
    m.secmenu = classCells_[size_t(n - 1)].text.isEmpty() && !kp::trim(teacherCells_[size_t(n - 1)].text).startsWith(kX);
    m.silmenu = true;
    select(g, n);
    // The first item names the other side of the lesson: the class when the teacher's grid was
    // clicked, the teacher when the class's grid was.
    m.kaydedilen = g == TeacherGrid ? class_ : teacher_;
    const TimetableCell& c = cell(g, n);
    m.ackapa = c.text.startsWith(kX) ? u8("AÇIK") : c.text.isEmpty() ? QStringLiteral("KAPALI") : QString();
    dbftag_ = c.rows;
    if (kp::trim(c.text).isEmpty()) m.silmenu = false;
    return m;
}

kp::Status TimetableEditor::store() {
    QString refusal;
    if (teacher_.isEmpty()) refusal = u8("Öğretmen seçimi yapılmadı");
    // The class test runs second and overwrites the text, so with both choices blank the user is
    // told about the class.
    if (class_.isEmpty()) refusal = u8("Sınıf seçimi yapılmadı");
    if (!refusal.isEmpty()) return kp::Status::error(refusal);
    const int n = current_;
    auto rec = writeFreeTimetableRow(t_, {{kTeacher, kp::Value(teacher_)},
                                          {kClass, kp::Value(class_)},
                                          {kCell, kp::Value(timetableCellName(n))},
                                          {kSubject, kp::Value(subject_)}});
    if (!rec) return rec.status();
    TimetableCell& c = classCells_[size_t(n - 1)];
    c.text = teacher_;
    c.rows = {rec.value()};
    c.hover = teacher_ + u' ' + kp::trim(subject_);
    c.colour = TimetableColour::Cyan;
    // The teacher cell is emptied and read again from the table because it may hold other classes
    // too. Its entries follow record order: if 9-B is in record 40 and 10-A was just written to
    // free record 12, the cell reads "10-A   9-B".
    teacherCells_[size_t(n - 1)] = TimetableCell{};
    paintTeacher(n);
    return {};
}

// The record numbers were read at painting time, so each is checked again under the lock, and one
// that no longer fits is skipped without an error. For rows {12, 40} of cell 23, if record 40 now
// names cell 51, only record 12 is blanked.
kp::Status TimetableEditor::freeRows(const std::vector<int>& rows, int n, bool keepSubject) {
    TableLock lock(t_);
    if (!lock.status()) return lock.status();
    for (int rec : rows) {
        // A row another PC has meanwhile given to another cell is not this cell's any more.
        if (!t_.go(rec) || t_.deleted() || timetableCell(t_.c(kCell)) != n) continue;
        std::vector<std::pair<QString, kp::Value>> blank = {
            {kTeacher, kp::Value(QString())}, {kClass, kp::Value(QString())}, {kCell, kp::Value(QString())}};
        if (!keepSubject) blank.push_back({kSubject, kp::Value(QString())});
        if (kp::Status s = t_.replace(blank); !s) return s;
    }
    return {};
}

kp::Status TimetableEditor::remove() {
    const int n = current_;
    if (!validN(n)) return {};
    TimetableCell& classCell = classCells_[size_t(n - 1)];
    TimetableCell& teacherCell = teacherCells_[size_t(n - 1)];
    if (active_ == ClassGrid) {
        if (kp::Status s = freeRows(classCell.rows, n, false); !s) return s;
        // Cyan means the freed row was also shown on the teacher's side. That cell is painted
        // again after the row is freed, so the teacher's other classes in the same hour stay
        // visible.
        if (classCell.colour == TimetableColour::Cyan) {
            teacherCell = TimetableCell{};
            paintTeacher(n);
        }
        classCell = TimetableCell{};
        return {};
    }
    if (classCell.colour == TimetableColour::Cyan) classCell = TimetableCell{};
    if (kp::Status s = freeRows(teacherCell.rows, n, true); !s) return s;
    teacherCell = TimetableCell{};
    return {};
}

// A closure is an ordinary row with "X" in place of the other party: teacher and "X" as class, or
// "X" as teacher and the class. Just the clicked grid's cell is patched.
kp::Status TimetableEditor::closeCell(Grid g, int n) {
    const bool teacher = g == TeacherGrid;
    if (teacher ? teacher_.isEmpty() : class_.isEmpty()) return {};
    auto rec = writeFreeTimetableRow(t_, {{kTeacher, kp::Value(teacher ? teacher_ : kX)},
                                          {kClass, kp::Value(teacher ? kX : class_)},
                                          {kCell, kp::Value(timetableCellName(n))},
                                          {kSubject, kp::Value(QString())}});
    if (!rec) return rec.status();
    TimetableCell& c = grid(g)[size_t(n - 1)];
    c.colour = TimetableColour::Red;
    c.text = kX;
    c.hover = kX;
    c.rows = {rec.value()};
    return {};
}

// The text names the state wanted, not the present one: "KAPALI" on an empty cell closes it,
// "AÇIK" on a closed cell opens it. Any other text, such as the blank one offered for a lesson,
// changes nothing.
kp::Status TimetableEditor::toggle(const QString& ackapa) {
    const int n = current_;
    if (!validN(n)) return {};
    if (ackapa == u"KAPALI") return closeCell(active_, n);
    if (ackapa != u8("AÇIK")) return {};
    TimetableCell& c = grid(active_)[size_t(n - 1)];
    if (c.rows.empty()) return {};
    if (kp::Status s = freeRows({c.rows.front()}, n, true); !s) return s;
    c = TimetableCell{};
    return {};
}

QStringList TimetableEditor::hovers(Grid g) const {
    QStringList out;
    for (const TimetableCell& c : grid(g)) out << c.hover;
    return out;
}

kp::Status printTimetable(const TimetableEditor& e, TimetableEditor::Grid g, const PrintOutput& out) {
    // The layout runs over a table, so a cursor with a single appended row makes it print once;
    // the real content travels through `_xx` and the kutu slots.
    kp::Table* sill = kp::ws().put(QStringLiteral("sill"), kp::Table::cursor({{QStringLiteral("x"), 'C', 1}}));
    if (kp::Status s = sill->append(); !s) return s;
    kp::vars().set(QStringLiteral("_xx"), kp::Value(g == TimetableEditor::TeacherGrid ? e.teacher() : e.className()));
    Context& c = ctx();
    const QStringList h = e.hovers(g);
    // The slots count from 1 and the hover list from 0, so cell 1 takes entry 0.
    for (int n = 1; n <= kCells; ++n) c.kutu(n) = h.at(n - 1);
    c.kutucuk = 0;
    return runLayout(QStringLiteral("bbtabloh"), QStringLiteral("sill"), false, out);
}

// ---- the whole timetable ----

QString defaultBackupName() { return QStringLiteral("dersyedek/") + dosyayap() + QStringLiteral(".drs"); }

kp::Status backupTimetable(kp::Table& timetable, const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path))
        return kp::Status::error(u8("%1 dosyasının yerine yazılamadı.").arg(path));
    auto copy = kp::query::copyTo(timetable, path);
    if (!copy) return copy.status();
    copy.value()->close();
    return {};
}

kp::Status restoreTimetable(kp::Table& timetable, const QString& path) {
    const QString refused = u8("Seçilen dosya bir ders programı yedeği değil: %1").arg(path);
    auto opened = kp::Table::open(path);
    if (!opened) return kp::Status::error(refused + QStringLiteral(" (") + opened.status().message() + u')');
    kp::Table& from = *opened.value();
    for (const QString& f : {kTeacher, kClass, kCell})
        if (!from.hasField(f)) return kp::Status::error(refused);
    // The backup is read in full before the timetable in use is touched.
    std::vector<std::vector<std::pair<QString, kp::Value>>> rows;
    kp::query::forEachRow(from, [&](kp::Table& r) {
        std::vector<std::pair<QString, kp::Value>> values;
        // Columns the current table does not have are dropped, so a backup with extra fields can
        // still be appended.
        for (const auto& [name, v] : kp::query::rowValues(r))
            if (timetable.hasField(name)) values.emplace_back(name, v);
        rows.push_back(std::move(values));
    });
    from.close();

    TableLock lock(timetable);
    if (!lock.status()) return lock.status();
    std::vector<int> marked;
    kp::Status st;
    kp::query::forEachRow(timetable, [&](kp::Table& r) {
        if (!st) return;
        if (st = r.deleteRecord(); st) marked.push_back(r.recno());
    });
    // Taken after the marking and before the first append, this count separates old records from
    // new ones. If the marking itself failed, nothing was appended and the first rollback loop has
    // no records to visit.
    const int before = timetable.reccount();
    if (st)
        for (const auto& values : rows)
            if (st = timetable.append(values); !st) break;
    if (st) return {};
    // Back to the timetable as it was: the new rows marked deleted, the old ones recalled.
    timetable.setShowDeleted(true);
    // With 300 records before and a failure after 12 appends, records 301 to 312 are marked
    // deleted here, and the next loop recalls the old ones listed in `marked`.
    for (int rec = before + 1; rec <= timetable.reccount(); ++rec)
        if (timetable.go(rec) && !timetable.deleted()) (void)timetable.deleteRecord();
    for (int rec : marked)
        if (timetable.go(rec)) (void)timetable.recall();
    timetable.setShowDeleted(false);
    return st;
}

kp::Status resetTimetable(kp::Table& timetable) {
    TableLock lock(timetable);
    if (!lock.status()) return lock.status();
    kp::Status st;
    kp::query::forEachRow(timetable, [&](kp::Table& r) {
        // After the first failure the remaining rows are passed over, and that first error is the
        // one returned.
        if (st) st = r.deleteRecord();
    });
    return st;
}

QString resetTitle() { return u8("Program sıfırlama"); }

QString resetQuestion() {
    return u8("Bütün öğretmen ve sınıfların programı sıfırlanacak\n"
              "Bu işlem öncesi mevcut ders programını yedek almanız tavsiye olunur\n"
              "Emin misiniz?");
}

}  // namespace kc::booking
