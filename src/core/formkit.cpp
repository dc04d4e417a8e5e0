/*
 * Supplies the small builders from which forms are put together: labels, boxes, buttons and list
 * grids with a common look, placed by fixed coordinates or left to a layout. The widgets are
 * created with the form or panel as parent, which therefore owns and deletes them. Beside these
 * stand a routine that fills a grid from a table while keeping the table's position, a warning box
 * and the switch to exclusive table use.
 */
#include "core/formkit.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/helpviewer.h"
#include "core/menupictures.h"
#include "platform/filecase.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/dialogs.h"
#include "platform/workspace.h"

namespace kc {

QLabel* placeLabel(const QString& text, QWidget* parent, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

// The height of 24 equals that of textBox, so a caption and a box given the same y line up.
QLabel* captionLabel(const QString& text, QWidget* parent, int x, int y, int w) {
    QLabel* l = placeLabel(text, parent, x, y, w, 24);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, int x, int y, int w, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, w, 24);
    e->setMaxLength(maxLength);
    return e;
}

QPushButton* formButton(const QString& text, QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    b->setAutoDefault(false);
    return b;
}

// The length of 10 is that of the mask, two slashes included. The mask admits digits only but does
// not check that the date exists.
QLineEdit* dateEntryBox(QWidget* parent, const char* name, int x, int y, int w) {
    QLineEdit* e = textBox(parent, name, x, y, w, 10);
    e->setInputMask(QStringLiteral("99/99/9999"));
    return e;
}

void turkishCalendar(QDateEdit* box) {
    const QLocale& tr = kp::turkishLocale();
    box->setLocale(tr);
    // Without the popup there is no calendar to set up, so callers turn the popup on before
    // calling this.
    if (!box->calendarPopup()) return;
    if (QCalendarWidget* c = box->calendarWidget()) {
        c->setLocale(tr);
        c->setFirstDayOfWeek(Qt::Monday);
    }
}

QLineEdit* displayBox(QWidget* parent, const char* name, int x, int y, int w) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setGeometry(x, y, w, 22);
    return e;
}

// Closes the form with accept(), so exec() returns Accepted; kapatButton rejects instead. Both
// buttons carry the object name "kapat", so the choice between them matters where the caller looks
// at the result.
QToolButton* closePictureButton(QDialog* form, int x, int y) {
    auto* b = new QToolButton(form);
    b->setObjectName("kapat");
    b->setIcon(QIcon(closePicture(28)));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(true);
    b->setToolTip(QStringLiteral("Kapat"));
    b->setGeometry(x, y, 32, 32);
    QObject::connect(b, &QToolButton::clicked, form, &QDialog::accept);
    return b;
}

QToolButton* helpPictureButton(QWidget* form, int x, int y, const std::vector<int>& topics) {
    auto* b = new QToolButton(form);
    b->setObjectName(QStringLiteral("yardim"));
    b->setToolTip(QStringLiteral("Yardım"));
    b->setAutoRaise(true);
    // The picture is looked up when the button is made; if the file is absent, a question mark
    // takes its place.
    if (const QString pic = kp::existingCase(QStringLiteral("ozl/help_book_3d.png")); QFileInfo::exists(pic)) {
        b->setIcon(QIcon(pic));
        b->setIconSize(QSize(28, 28));
    } else {
        b->setText(QStringLiteral("?"));
    }
    b->setGeometry(x, y, 32, 32);
    // The topics are captured by copy, as the caller's vector may be gone by the time of a click.
    // With form as the context object, the connection ends when the form does.
    QObject::connect(b, &QToolButton::clicked, form, [form, topics] { yargit(topics, form); });
    return b;
}

QToolButton* kapatButton(QDialog* form) {
    auto* b = new QToolButton(form);
    b->setObjectName(QStringLiteral("kapat"));
    b->setToolTip(QStringLiteral("Kapat"));
    if (const QString pic = kp::existingCase(QStringLiteral("ozl/kapat.bmp")); QFileInfo::exists(pic))
        b->setIcon(QIcon(pic));
    else
        b->setText(QStringLiteral("X"));
    // Rejecting lets a caller such as the date picker tell closing from confirming.
    QObject::connect(b, &QToolButton::clicked, form, &QDialog::reject);
    return b;
}

void listGridLook(QTableView* g, int rowHeight) {
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(rowHeight);
    g->horizontalHeader()->setFixedHeight(25);
}

// Fills one grid row per record and returns the row made current, or -1 for an empty table.
// fillRow must leave the table on its record, since both the comparison with current and the skip
// rely on it. With records 4, 7 and 9 and the table on 7, the result is row 1; if the current
// record is not among those walked, it is row 0.
int fillGridFromTable(QTableWidget* grid, kp::Table& t, int column, const std::function<void(int row)>& fillRow) {
    const int current = t.recno();
    grid->setRowCount(0);
    int currentRow = -1;
    for (t.goTop(); !t.eof(); t.skip()) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        fillRow(r);
        if (t.recno() == current) currentRow = r;
    }
    // The loop ends past the last record, so the table is moved back before setCurrentCell, whose
    // signals may reach code that reads the current record.
    if (!t.go(current)) t.goTop();
    if (currentRow < 0 && grid->rowCount()) currentRow = 0;
    if (currentRow >= 0) grid->setCurrentCell(currentRow, column);
    return currentRow;
}

QTableWidget* listGrid(QWidget* parent, const char* name, int columns, const QStringList& headers) {
    auto* g = new QTableWidget(0, columns, parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    listGridLook(g);
    return g;
}

void showWarning(const QString& title, const QString& text) {
    kp::dialogs().message(text, kp::Buttons::Ok, title, kp::Icon::Warning);
}

void beginExclusiveWork() {
    kp::ws().closeAll();
    // Nothing here sets the mode back, so it also applies to tables opened after the exclusive
    // work, until other code changes it.
    kp::ws().setDefaultMode(kp::OpenMode::Exclusive);
}

}  // namespace kc
