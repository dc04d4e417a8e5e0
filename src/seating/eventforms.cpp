/*
 * Shows the exam events in an editable grid with a summary of the current one, and provides the
 * editor that creates or changes an event. The current record of events() is the shared state:
 * select() moves it to a grid row, and the summary, cell edits, deletion and child dialogs then
 * work on that record. The context field gelyer must be set before the editor opens, because its
 * constructor reads the mode from it. filling_ marks changes the list makes to its own grid, so
 * that they are not taken for user input. After a child dialog closes, refresh() rebuilds grid and
 * summary from the table.
 */
#include "seating/eventforms.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "core/context.h"
#include "core/editgrid.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/menuforms.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::seating {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
// An invalid date stands for an unset one and is shown as an empty box.
QString dateText(const QDate& d) { return d.isValid() ? kp::dmy(d) : QString(); }
// The values are grid column numbers, and their order carries meaning: columns up to ColNote are
// typed, and the three button columns follow ColRegister without a gap, so ColRegister + 1 is
// ColSessions.
enum Column { ColName, ColLevel, ColNote, ColRegister, ColSessions, ColDelete };

// The field each typed column of the list writes; a level takes no sign.
QString columnField(int column) {
    switch (column) {
        case ColName: return QStringLiteral("sinavadi");
        case ColLevel: return QStringLiteral("seviye");
        case ColNote: return QStringLiteral("aciklama");
        default: return {};
    }
}
kp::InputRules columnRules(int column) { return {column != ColLevel, false}; }
}  // namespace

// Cell editors of the list bound to their field; a refused cell opens again with what was typed.
class EventCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class makes the editor; when that is a line edit in a typed column, it gets the
    // field's input rules. Other editors pass through unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        const QString field = columnField(index.column());
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !field.isEmpty())
            bindToField(e, events(), field, columnRules(index.column()));
        return w;
    }
    // Normally the editor starts with the cell's text, but by the time a refused cell reopens that
    // text is the stored value again. The kept input is used instead, once: clearing pending_
    // makes the next ordinary edit start from the cell.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (e && pending_.isValid() && pending_ == index) {
            e->setText(pendingText_);
            pending_ = QPersistentModelIndex();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // Opens `index` of `view` again, once its editor has closed, with `typed` in it.
    void reopen(QAbstractItemView* view, const QModelIndex& index, const QString& typed) {
        // Both values must be in place before the editor opens, since setEditorData() looks at
        // them as it fills it.
        pending_ = QPersistentModelIndex(index);
        pendingText_ = typed;
        editCellAgain(view, index);
    }

private:
    // Mutable because setEditorData() is const in Qt's interface yet has to use up the pending
    // cell. A persistent index follows its cell if rows move and turns invalid if the row is
    // removed.
    mutable QPersistentModelIndex pending_;
    mutable QString pendingText_;
};

// ---------------------------------------------------------------- event list

EventListForm::EventListForm(QWidget* parent) : QDialog(parent) {
    setObjectName("sts_0");
    setWindowTitle(u8("Sınav İşlemleri"));
    setFixedSize(1000, 640);
    QLabel* heading = placeLabel(u8("Sınav İşlemleri"), this, 12, 8, 600, 26);
    heading->setStyleSheet("font-size: 15pt; font-weight: bold;");
    closePictureButton(this, 956, 6);

    grid_ = listGrid(this, "sinavlar", 6, {u8("Sinavadi"), u8("Seviye"), u8("Aciklama"), QString(), QString(), QString()});
    grid_->setGeometry(12, 40, 976, 300);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->setDefaultSectionSize(26);
    cells_ = new EventCellDelegate(grid_);
    grid_->setItemDelegate(cells_);
    const int widths[6] = {150, 56, 300, 170, 150, 110};
    for (int c = 0; c < 6; ++c) grid_->setColumnWidth(c, widths[c]);
    // Moving to another cell makes its row the current event. The filling_ test also protects the
    // flag itself: it is a plain bool, and select() running inside a fill could switch it off too
    // early.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!filling_ && row >= 0) select(row);
    });
    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!filling_) cellEdited(row, column);
    });

    // The summary of the current event.
    const int sy = 352;
    // Each slot takes 110 pixels: for slot 1 the time box spans 262 to 318 and the count box 320
    // to 360, and slot 2 begins at 372.
    for (int s = 1; s <= kSlots; ++s)
        placeLabel(u8("Saat - %1").arg(s), this, 262 + (s - 1) * 110, sy, 100, 20);
    for (int d = 1; d <= kDates; ++d) {
        const int y = sy + 22 + (d - 1) * 28;
        captionLabel(u8("Tarih - %1").arg(d), this, 12, y, 70);
        dates_[size_t(d - 1)] = displayBox(this, "tarih", 88, y + 1, 100);
        totals_[size_t(d - 1)] = displayBox(this, "toplam", 194, y + 1, 50);
        for (int s = 1; s <= kSlots; ++s) {
            times_[size_t(d - 1)][size_t(s - 1)] = displayBox(this, "saat", 262 + (s - 1) * 110, y + 1, 56);
            counts_[size_t(d - 1)][size_t(s - 1)] = displayBox(this, "adet", 320 + (s - 1) * 110, y + 1, 40);
        }
    }
    const int ty = sy + 22 + kDates * 28 + 8;
    captionLabel(u8("Toplam öğrenci sayısı"), this, 12, ty, 170);
    total_ = displayBox(this, "katilim", 188, ty + 1, 60);
    captionLabel(u8("Tarih-Saat atanmış"), this, 260, ty, 150);
    dated_ = displayBox(this, "atanmis", 416, ty + 1, 60);
    captionLabel(u8("Tarih-Saat belirsiz"), this, 490, ty, 150);
    undated_ = displayBox(this, "belirsiz", 646, ty + 1, 60);

    new_ = formButton(u8("Yeni Sınav Tanımla"), this, "yeni", 12, 590, 200, 36);
    connect(new_, &QPushButton::clicked, this, [this] {
        // "Y" has to be set before the editor is constructed, or it would start in whatever mode
        // was used last.
        ctx().gelyer = QStringLiteral("Y");
        // A saved event is the current row; a cancelled editor leaves the list where it was.
        openChild(QStringLiteral("sts_y"), this);
        refresh();
    });

    // The editor is built directly, and other names go through openForm(). The member is public
    // and looked up at each click, so a replacement set after construction takes effect.
    openChild = [](const QString& name, QWidget* parent) {
        if (name == QLatin1String("sts_y")) {
            EventEditorForm f(parent);
            f.exec();
        } else {
            openForm(name, parent);
        }
    };
    refresh();
}

// The events table stays open as long as the list does. Child dialogs run modally inside it and
// can rely on the table.
EventListForm::~EventListForm() { kp::ws().close(QStringLiteral("sts_sinav")); }

// Gives null when the row or column holds no button.
QPushButton* EventListForm::rowButton(int row, int which) const {
    return qobject_cast<QPushButton*>(grid_->cellWidget(row, ColRegister + which));
}

// The work area is selected first because a child dialog may have left another one current.
void EventListForm::refresh() {
    kp::ws().select(QStringLiteral("sts_sinav"));
    fillGrid();
    fillSummary();
    grid_->setFocus();
}

void EventListForm::fillGrid() {
    kp::Table& t = events();
    filling_ = true;
    fillGridFromTable(grid_, t, ColName, [&](int r) {
        auto* name = new QTableWidgetItem(kp::trim(t.c("sinavadi")));
        // The record number travels with the name cell; select() uses it to get from a grid row
        // back to its record, so a row without it could not be selected.
        name->setData(Qt::UserRole, t.recno());
        grid_->setItem(r, ColName, name);
        grid_->setItem(r, ColLevel, new QTableWidgetItem(QString::number(int(t.n("seviye")))));
        grid_->setItem(r, ColNote, new QTableWidgetItem(kp::trim(t.c("aciklama"))));
        const char* const captions[3] = {"Sınav Kayıt işlemleri", "Seansları düzenle", "Sınav Sil"};
        for (int b = 0; b < 3; ++b) {
            auto* button = new QPushButton(u8(captions[b]));
            // Without focus the button leaves the keyboard in the grid. A click then need not
            // change the current row either, which is why the handlers call select() themselves.
            button->setFocusPolicy(Qt::NoFocus);
            grid_->setCellWidget(r, ColRegister + b, button);
            // The row number is captured by value and is valid for this fill only; adding or
            // deleting rows requires a new fill, which creates new buttons.
            connect(button, &QPushButton::clicked, this, [this, r, b] {
                if (b == 0) registration(r);
                else if (b == 1) editSessions(r);
                else remove(r);
            });
        }
    });
    filling_ = false;
}

// Moves the table to the row's record, then brings the grid's current cell along if it is
// elsewhere. The flag keeps that move from calling select() a second time. A row outside the grid
// changes nothing.
void EventListForm::select(int row) {
    if (row < 0 || row >= grid_->rowCount()) return;
    events().go(grid_->item(row, ColName)->data(Qt::UserRole).toInt());
    if (grid_->currentRow() != row) {
        filling_ = true;
        grid_->setCurrentCell(row, ColName);
        filling_ = false;
    }
    fillSummary();
}

void EventListForm::fillSummary() {
    // The context is set from the current event before anything is counted.
    setEventContext();
    const EventEntry e = currentEvent();
    const bool row = !events().eof();
    // The counts come from the event's candidate table as it is now.
    const EventCounts n = countEvent();
    // With no current record the number boxes stay blank, so "no event" looks different from an
    // event that counts 0.
    const auto number = [row](int v) { return row ? QString::number(v) : QString(); };
    for (int d = 1; d <= kDates; ++d) {
        dates_[size_t(d - 1)]->setText(dateText(e.dates[size_t(d - 1)]));
        // The total per date is the figure stored in the event, whereas the count beside each time
        // is taken from the candidates; the two may differ.
        totals_[size_t(d - 1)]->setText(number(e.totals[size_t(d - 1)]));
        for (int s = 1; s <= kSlots; ++s) {
            times_[size_t(d - 1)][size_t(s - 1)]->setText(e.times[size_t(d - 1)][size_t(s - 1)]);
            counts_[size_t(d - 1)][size_t(s - 1)]->setText(number(n.perSlot[size_t(d - 1)][size_t(s - 1)]));
        }
    }
    total_->setText(number(n.total));
    dated_->setText(number(n.dated));
    undated_->setText(number(n.undated));
}

// Handles one finished cell edit: select the record, check, write, then put the stored value back
// into the cell. Two kinds of refusal differ: a missing right or an empty name simply restores the
// old value, while input the field does not accept also reopens the editor with that input.
void EventListForm::cellEdited(int row, int column) {
    select(row);
    kp::Table& t = events();
    if (t.eof() || column > ColNote) return;
    // Copied now, because the cell is overwritten with the stored value before reopen() needs the
    // typed text.
    const QString text = grid_->item(row, column)->text();
    const QString field = columnField(column);
    kp::Status s;
    bool refused = false;
    if (!yetkiKontrol(RightExams, LevelSave)) {
        // refused with the rights message; the cell shows the stored value again below
    } else if (column == ColName && kp::trim(text).isEmpty()) {
        s = kp::Status::error(u8("Sınav Adını boş geçemezsiniz"));
    } else if (const int f = t.fieldIndex(field); f >= 0) {
        // Stored as typed, or refused with the shared message and nothing written.
        const kp::Result<kp::TypedValue> typed = kp::readTyped(t.field(f), text, columnRules(column));
        if (!typed) {
            s = typed.status();
            refused = true;
        } else {
            // Numeric fields take the parsed number, other types the parsed value.
            s = t.field(f).type == 'N' ? t.replace(field, typed.value().number) : t.replace(field, typed.value().value);
        }
    }
    if (!s) kp::dialogs().wait(s.message());
    // The cell shows what is stored; a refused one opens again with what was typed.
    filling_ = true;
    if (column == ColName) grid_->item(row, column)->setText(kp::trim(t.c("sinavadi")));
    else if (column == ColLevel) grid_->item(row, column)->setText(QString::number(int(t.n("seviye"))));
    else grid_->item(row, column)->setText(kp::trim(t.c("aciklama")));
    filling_ = false;
    fillSummary();
    // Last on purpose: everything above still touches the cell, and the editor must open over its
    // final state.
    if (refused) cells_->reopen(grid_, grid_->model()->index(row, column), text);
}

// select() also refreshes the event context, so the file name tested next belongs to this row.
// With no file name there is nothing to open.
void EventListForm::registration(int row) {
    select(row);
    if (ctx().aktifdosya.isEmpty()) return;
    setEventContext();
    openChild(QStringLiteral("sts_1"), this);
    refresh();
}

// "D" makes the editor load the current record, so the row must be selected before it opens.
void EventListForm::editSessions(int row) {
    select(row);
    if (events().eof()) return;
    ctx().gelyer = QStringLiteral("D");
    openChild(QStringLiteral("sts_y"), this);
    refresh();
}

// The record is selected before the question is built, so the name asked about and the event
// deleted are the same. The list is refreshed even when deletion fails, to show what is really
// stored.
void EventListForm::remove(int row) {
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    select(row);
    kp::Table& t = events();
    if (t.eof()) return;
    const QString ask = kp::trim(t.c("sinavadi")) + u' ' + kp::trim(t.c("aciklama")) + u8(" silinecek,\n\n Emin misiniz ?");
    if (kp::dialogs().message(ask, kp::Buttons::OkCancel) != kp::Answer::Ok) return;
    if (kp::Status s = deleteCurrentEvent(); !s) kp::dialogs().wait(s.message());
    refresh();
}

// ---------------------------------------------------------------- event editor

EventEditorForm::EventEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName("sts_y");
    setWindowTitle(u8("Sınav Tanımlama"));
    setFixedSize(860, 400);
    // Read once and kept: save() relies on the mode the editor was opened in, even if gelyer
    // changes meanwhile. Anything but "D" means a new event.
    isNew_ = ctx().gelyer != QLatin1String("D");

    captionLabel(u8("Sınav Adı"), this, 10, 16, 110);
    name_ = textBox(this, "sinavadi", 126, 16, 200, 15);
    captionLabel(u8("Sınıf Seviyesi"), this, 340, 16, 110);
    level_ = textBox(this, "seviye", 456, 16, 40, 2);
    bindToField(level_, events(), QStringLiteral("seviye"), {false, false});
    captionLabel(u8("Açıklama"), this, 10, 46, 110);
    note_ = textBox(this, "aciklama", 126, 46, 400, 40);
    bindToField(name_, events(), QStringLiteral("sinavadi"));
    bindToField(note_, events(), QStringLiteral("aciklama"));

    const int gy = 90;
    for (int s = 1; s <= kSlots; ++s) placeLabel(u8("Saat - %1").arg(s), this, 330 + (s - 1) * 104, gy, 100, 20);
    // A new event starts from empty values and counts nothing, so the record that happens to be
    // current does not leak into its boxes.
    const EventEntry e = isNew_ ? EventEntry{} : currentEvent();
    const EventCounts counts = isNew_ ? EventCounts{} : countEvent();
    for (int d = 1; d <= kDates; ++d) {
        const int y = gy + 24 + (d - 1) * 32;
        captionLabel(u8("Tarih - %1").arg(d), this, 10, y, 110);
        QLineEdit* date = dateEntryBox(this, "tarih", 126, y, 100);
        // Date boxes and the level box are watched for focus; other boxes leave the stepper where
        // it is.
        date->installEventFilter(this);
        date->setText(dateText(e.dates[size_t(d - 1)]));
        dates_[size_t(d - 1)] = date;
        QLineEdit* total = textBox(this, "toplam", 262, y, 50, 4);
        bindToField(total, events(), QStringLiteral("toplam%1").arg(d), {false, false});
        total->setText(QString::number(e.totals[size_t(d - 1)]));
        totals_[size_t(d - 1)] = total;
        for (int s = 1; s <= kSlots; ++s) {
            QLineEdit* time = textBox(this, "saat", 330 + (s - 1) * 104, y, 56, 5);
            // The field name is built from date and slot, both counted from 1: date 2 with slot 1
            // gives "ts21". The boxes for them sit one lower in the arrays, at [1][0].
            bindToField(time, events(), QStringLiteral("ts%1%2").arg(d).arg(s));
            time->setText(e.times[size_t(d - 1)][size_t(s - 1)]);
            times_[size_t(d - 1)][size_t(s - 1)] = time;
            QLabel* count = placeLabel(QString::number(counts.perSlot[size_t(d - 1)][size_t(s - 1)]), this,
                                       390 + (s - 1) * 104, y, 36, 24);
            count->setObjectName("adet");
        }
    }
    name_->setText(e.name);
    level_->setText(QString::number(e.level));
    note_->setText(e.note);
    level_->installEventFilter(this);

    // One stepper; it moves beside the level or date box that takes the focus and acts on it.
    stepper_ = new QSpinBox(this);
    stepper_->setObjectName("adim");
    // The spin box serves as a pair of arrows, not as a number: it rests at 0, so a click gives 1
    // or -1. Its text is transparent for that reason.
    stepper_->setRange(-1, 1);
    stepper_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    stepper_->setFixedSize(18, 24);
    stepper_->setStyleSheet("QSpinBox { color: transparent; }");
    // If a click took the focus, the box being stepped would lose it.
    stepper_->setFocusPolicy(Qt::NoFocus);
    connect(stepper_, &QSpinBox::valueChanged, this, [this](int v) { stepped(v); });
    // The level box is the starting target, so the stepper works before any watched box has
    // received focus.
    stepped_ = level_;
    stepper_->move(level_->geometry().right() + 2, level_->y());

    closePictureButton(this, 816, 6);
    help_ = helpPictureButton(this, 776, 6, {60});
    save_ = formButton(u8("Kaydet"), this, "kaydet", 720, 350, 120, 34);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
}

// Only notes which box was entered and moves the stepper 2 pixels to its right. The event still
// goes to the base class, so focus behaves as usual.
bool EventEditorForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(o)) {
            stepped_ = box;
            stepper_->move(box->geometry().right() + 2, box->y());
        }
    }
    return QDialog::eventFilter(o, e);
}

// Applies one step to the target: the level box is stepped as a number, any other target as a
// date. The target's text is parsed afresh at each step, so typed changes count.
void EventEditorForm::stepped(int value) {
    if (value == 0) return;
    if (stepped_ == level_) {
        level_->setText(QString::number(stepLevel(int(kp::val(level_->text())), value)));
    } else {
        const QDate d = stepDate(kp::parseDmy(kp::trim(stepped_->text())), value, kp::clock().today());
        stepped_->setText(kp::dmy(d));
    }
    // Back to 0, otherwise a second click upwards would find the value already at its maximum of 1
    // and send no signal. The blocker keeps the reset itself from being reported.
    const QSignalBlocker block(stepper_);
    stepper_->setValue(0);
}

// Boxes are read in screen order, so the first unacceptable one stops the save. The dialog closes
// with accept() only after saveEvent() succeeds; on an error it stays open with all input intact.
void EventEditorForm::save() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    // Every box is read before anything is written; a refused one keeps the editor open with
    // what was typed.
    EventEntry e;
    const auto name = takeBox(name_);
    if (!name) return;
    e.name = name->value.toText();
    const auto level = takeBox(level_);
    if (!level) return;
    e.level = level->whole();
    const auto note = takeBox(note_);
    if (!note) return;
    e.note = note->value.toText();
    for (int d = 1; d <= kDates; ++d) {
        const auto date = takeDate(dates_[size_t(d - 1)]->text(), dates_[size_t(d - 1)]);
        if (!date) return;
        e.dates[size_t(d - 1)] = *date;
        const auto total = takeBox(totals_[size_t(d - 1)]);
        if (!total) return;
        e.totals[size_t(d - 1)] = total->whole();
        for (int s = 1; s <= kSlots; ++s) {
            const auto time = takeBox(times_[size_t(d - 1)][size_t(s - 1)]);
            if (!time) return;
            e.times[size_t(d - 1)][size_t(s - 1)] = time->value.toText();
        }
    }
    if (kp::Status s = saveEvent(isNew_, e); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    accept();
}

// The table is opened while the arguments are evaluated, thus before a form can exist; the form's
// constructor already reads events().
void runEventList(QWidget* parent) {
    execWhenOpened<EventListForm>(openEvents(), parent);
}

}  // namespace kc::seating
