/*
 * Shows the reminder rows in a grid and the selected row in value boxes below it, which are edited
 * in place. The current record of reminderRows() is the shared state: selecting a grid row moves
 * it, and the boxes, stores and deletions then work on that record. A value is stored when its box
 * loses the focus or when an entry is picked from the list of used values that opens beside it.
 * Column titles are edited separately, between two presses of one button.
 */
#include "reminders/reminderform.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "core/formkit.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc {

namespace {
constexpr int kBoxTop = 352;
constexpr int kRowStep = 28;
const char* const kTitleFlat = "background-color: rgb(235, 235, 235);";
const char* const kTitleEditing = "background-color: rgb(255, 255, 0);";
int valueWidth(int column) { return column <= 6 ? 30 : 40; }
}  // namespace

ReminderForm::ReminderForm(QWidget* parent) : QDialog(parent) {
    setObjectName("hat");
    setWindowTitle(QStringLiteral("Hatırlatmalar"));
    setFixedSize(1000, 700);
    QLabel* heading = placeLabel(QStringLiteral("ÖĞRENCİ TANIMLARI"), this, 12, 8, 600, 26);
    heading->setStyleSheet("font-size: 15pt; font-weight: bold;");
    closePictureButton(this, 956, 6);

    kp::Table& rows = reminderRows();
    QStringList headers;
    // The grid gets one column for each table field, in field order, so fieldIndex() doubles as
    // the grid column everywhere below.
    for (const kp::FieldDef& f : rows.fields()) headers << f.name.toLower();
    grid_ = listGrid(this, "grid", int(headers.size()), headers);
    grid_->setGeometry(12, 40, 976, 300);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // Changes of the current cell while fillGrid() runs are ignored; they would move the table
        // record in the middle of the fill.
        if (filling_ || row < 0) return;
        bool ok = false;
        const int recno = grid_->item(row, 0)->data(Qt::UserRole).toInt(&ok);
        if (ok) reminderRows().go(recno);
        fillValues();
    });

    for (int n = 1; n <= kReminderColumns; ++n) {
        const int y = kBoxTop + (n - 1) * kRowStep;
        QLineEdit* t = textBox(this, "baslik", 12, y, 220, 30);
        t->setObjectName(QStringLiteral("baslik%1").arg(n));
        t->setReadOnly(true);
        t->setStyleSheet(kTitleFlat);
        titles_[n - 1] = t;
        QLineEdit* v = textBox(this, "deger", 238, y, 300, valueWidth(n));
        v->setObjectName(QStringLiteral("bilgi%1").arg(n));
        v->installEventFilter(this);
        connect(v, &QLineEdit::textEdited, this, [this, n](const QString& text) {
            // textEdited fires for the user's typing only, not for setText(), so fillValues() and
            // pick() do not mark the value as typed.
            typed_ = true;
            if (listFor_ != n) return;
            list_->clear();
            list_->addItems(usedValues(n, text));
            if (list_->count()) list_->setCurrentRow(0);
        });
        values_[n - 1] = v;
    }

    const QStringList extra = {QStringLiteral("Kayıt Giriş Tarihi"), QStringLiteral("HatırlatmaTarihi"),
                               QStringLiteral("HatırlatmaSaati"),    QStringLiteral("Tamamlanma Tarihi"),
                               QStringLiteral("Miktar - 1"),         QStringLiteral("Miktar - 2")};
    for (int i = 0; i < 6; ++i) {
        const int y = kBoxTop + i * kRowStep;
        captionLabel(extra[i], this, 790, y, 120);
        extras_[i] = displayBox(this, "ek", 914, y, 74);
        extras_[i]->setObjectName(QStringLiteral("ek%1").arg(i + 1));
    }

    list_ = new QListWidget(this);
    list_->setObjectName("sill");
    list_->hide();
    list_->installEventFilter(this);
    // One click may also count as an activation and call pick() twice. Once the value is stored,
    // the second call finds it equal to remembered_ and stores nothing.
    connect(list_, &QListWidget::itemClicked, this, [this] { pick(); });
    connect(list_, &QListWidget::itemActivated, this, [this] { pick(); });

    const int by = 620;
    new_ = formButton(QStringLiteral("Yeni Kayıt"), this, "yenikayit", 12, by, 130, 40);
    change_ = formButton(QStringLiteral("Değişiklik"), this, "degisiklik", 150, by, 130, 40);
    delete_ = formButton(QStringLiteral("Sil"), this, "sil", 288, by, 130, 40);
    archive_ = formButton(QStringLiteral("Arşive Gönder"), this, "arsiv", 426, by, 130, 40);
    titlesBtn_ = formButton(QStringLiteral("Başlıkları Değiştir"), this, "basliklar", 600, by, 180, 40);
    cancel_ = formButton(QStringLiteral("İptal"), this, "iptal", 788, by, 130, 40);
    cancel_->hide();
    connect(new_, &QPushButton::clicked, this, [this] { addRow(); });
    // Values have no edit mode of their own: focusing a box opens its list, and leaving it stores
    // the text.
    connect(change_, &QPushButton::clicked, this, [this] { values_[0]->setFocus(); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteRow(); });
    connect(archive_, &QPushButton::clicked, this, [] {
        kp::dialogs().wait(QStringLiteral("Hatırlatmalar için arşiv tanımlı değil."), 3);
    });
    connect(titlesBtn_, &QPushButton::clicked, this, [this] { toggleTitles(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelTitles(); });

    buildUsedValueLists();
    showTitles(readTitles());
    reminderRows().goTop();
    fillGrid();
}

void ReminderForm::showTitles(const ReminderTitles& t) {
    for (int n = 1; n <= kReminderColumns; ++n) {
        titles_[n - 1]->setText(t[n - 1]);
        grid_->horizontalHeaderItem(reminderRows().fieldIndex(QStringLiteral("bilgi%1").arg(n)))->setText(t[n - 1]);
    }
}

// The record number is kept on the first cell of each row, where the selection handler looks it
// up. The value boxes are filled once at the end, for the record that is then current.
void ReminderForm::fillGrid() {
    kp::Table& t = reminderRows();
    filling_ = true;
    fillGridFromTable(grid_, t, 0, [&](int r) {
        for (int f = 0; f < t.fieldCount(); ++f) {
            const kp::FieldDef& fd = t.field(f);
            QString text = fd.type == 'D' ? kp::dmy(t.d(fd.name)) : kp::trim(t.c(fd.name));
            auto* item = new QTableWidgetItem(text);
            if (f == 0) item->setData(Qt::UserRole, t.recno());
            grid_->setItem(r, f, item);
        }
    });
    filling_ = false;
    fillValues();
}

void ReminderForm::fillValues() {
    list_->hide();
    // With 0 the list belongs to no box, so pick() does nothing until a box is entered again.
    listFor_ = 0;
    kp::Table& t = reminderRows();
    const bool has = !t.eof() && grid_->rowCount() > 0;
    for (int n = 1; n <= kReminderColumns; ++n)
        values_[n - 1]->setText(has ? kp::trim(t.c(QStringLiteral("bilgi%1").arg(n))) : QString());
    // Dates and amounts are shown only; the screen writes the dates when a row is made.
    const QStringList fields = {"tarih_1", "tarih_2", QString(), "tarih_3", "mik1", "mik2"};
    // Entries match the captions by position; the third has no field and stays blank. Names
    // starting with t are read as dates, the two mik fields as text.
    for (int i = 0; i < 6; ++i) {
        QString text;
        if (has && !fields[i].isEmpty())
            text = fields[i].startsWith(u't') ? kp::dmy(t.d(fields[i])) : kp::trim(t.c(fields[i]));
        extras_[i]->setText(text);
    }
}

// Focus events are only observed here. They go on to the base class, so the boxes and the list
// still handle them as usual.
bool ReminderForm::eventFilter(QObject* o, QEvent* e) {
    if (o == list_ && e->type() == QEvent::FocusOut) {
        list_->hide();
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        for (int n = 1; n <= kReminderColumns; ++n) {
            if (o != values_[n - 1]) continue;
            if (e->type() == QEvent::FocusIn) enterValue(n);
            else leaveValue(n);
        }
    }
    return QDialog::eventFilter(o, e);
}

void ReminderForm::mousePressEvent(QMouseEvent* e) {
    list_->hide();
    QDialog::mousePressEvent(e);
}

// remembered_ is the text that leaveValue() and pick() compare with, so an unchanged value causes
// no write.
void ReminderForm::enterValue(int column) {
    if (listFor_ == column && list_->isVisible()) return;  // back from the list box
    remembered_ = kp::trim(values_[column - 1]->text());
    typed_ = false;
    listFor_ = column;
    list_->clear();
    list_->addItems(usedValues(column));
    if (list_->count()) list_->setCurrentRow(0);
    const QRect box = values_[column - 1]->geometry();
    // The list is 200 high and is held at least 30 pixels above the lower edge. In the form of
    // 700, a box at 352 gets its list at 352, while one at 492 gets it at 470.
    list_->setGeometry(box.right() + 6, std::min(box.top(), height() - 230), 240, 200);
    list_->show();
    list_->raise();
}

void ReminderForm::leaveValue(int column) {
    // Going over to the list box to pick is not leaving: the picked value is stored instead.
    if (QApplication::focusWidget() == list_) return;
    const QString text = kp::trim(values_[column - 1]->text());
    if (text != remembered_) {
        // There are three outcomes: an error is reported, false changes nothing on the screen, and
        // true updates remembered_ and the grid cell.
        kp::Result<bool> stored = storeReminderValue(column, text);
        if (!stored) kp::dialogs().wait(stored.message());
        else if (*stored) {
            // gecicidosya() is called only for typed text that is not empty; a picked value came
            // from the list already.
            remembered_ = text;
            if (!text.isEmpty() && typed_) gecicidosya(QStringLiteral("hatirla1"), QStringLiteral("bilgi%1").arg(column),
                                                       QStringLiteral("sil%1").arg(column));
            // Without a current row item() returns null, and the grid is left alone.
            if (QTableWidgetItem* it = grid_->item(grid_->currentRow(), reminderRows().fieldIndex(QStringLiteral("bilgi%1").arg(column))))
                it->setText(text);
        }
    }
    if (typed_ && focusWidget() != list_) list_->hide();
    typed_ = false;
}

// Needs a box that owns the list and a current entry. typed_ is cleared so that leaving the box
// later does not treat the picked text as typed.
void ReminderForm::pick() {
    const int column = listFor_;
    if (column < 1 || !list_->currentItem()) return;
    const QString text = list_->currentItem()->text();
    values_[column - 1]->setText(text);
    typed_ = false;
    if (text != remembered_) {
        kp::Result<bool> stored = storeReminderValue(column, text);
        if (!stored) kp::dialogs().wait(stored.message());
        else if (*stored) {
            remembered_ = text;
            if (QTableWidgetItem* it = grid_->item(grid_->currentRow(), reminderRows().fieldIndex(QStringLiteral("bilgi%1").arg(column))))
                it->setText(text);
        }
    }
    // The list is hidden last because giving the focus back to the box runs enterValue(), which
    // can open it again.
    values_[column - 1]->setFocus();
    list_->hide();
}

void ReminderForm::addRow() {
    list_->hide();
    kp::Result<bool> added = newReminderRow();
    if (!added) kp::dialogs().wait(added.message());
    else if (*added) fillGrid();
    grid_->setFocus();
    fillValues();
}

// Switches only the look and the read-only state. Loading, saving or restoring the texts is up to
// the callers.
void ReminderForm::setTitleEditing(bool on) {
    editingTitles_ = on;
    titlesBtn_->setText(on ? QStringLiteral("Başlıkları Kaydet") : QStringLiteral("Başlıkları Değiştir"));
    cancel_->setVisible(on);
    for (QLineEdit* t : titles_) {
        t->setReadOnly(!on);
        t->setStyleSheet(on ? kTitleEditing : kTitleFlat);
    }
    if (on) titles_[0]->setFocus();
}

void ReminderForm::toggleTitles() {
    if (!editingTitles_) {
        setTitleEditing(true);
        return;
    }
    ReminderTitles t;
    for (int n = 0; n < kReminderColumns; ++n) t[n] = kp::trim(titles_[n]->text());
    // If saving fails, the boxes stay in edit mode with the typed titles, so the user can correct
    // them or cancel.
    if (kp::Status s = saveTitles(t); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    showTitles(t);
    setTitleEditing(false);
}

// The typed titles are dropped by reading the stored ones again.
void ReminderForm::cancelTitles() {
    buildUsedValueLists();
    showTitles(readTitles());
    setTitleEditing(false);
}

// An empty grid or a table at its end leaves nothing to delete. No is the preselected answer to
// the question.
void ReminderForm::deleteRow() {
    kp::Table& t = reminderRows();
    if (t.eof() || grid_->rowCount() == 0) return;
    if (kp::dialogs().message(QStringLiteral("Seçili hatırlatma silinsin mi?"), kp::Buttons::YesNo, QString(),
                              kp::Icon::Question, kp::Answer::No) != kp::Answer::Yes)
        return;
    if (kp::Status s = t.deleteRecord(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    // Steps off the deleted record to the next one. After the last record this reaches the end,
    // and goBottom() goes back to the last row there is.
    t.skip();
    if (t.eof()) t.goBottom();
    // The deleted row may have been the only one with some value, so the lists are built again.
    buildUsedValueLists();
    fillGrid();
}

void runReminders(QWidget* parent) {
    // The reminders have to be open before the form is built, because its constructor already
    // reads reminderRows(). The result of opening is passed on to execWhenOpened().
    execWhenOpened<ReminderForm>(openReminders(), parent);
}

}  // namespace kc
