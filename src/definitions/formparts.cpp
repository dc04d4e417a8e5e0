/*
 * Builds the widgets the definition forms share and ties a list grid to a table by record number.
 * fillRecordGrid stores each row's record number in its items, and gridRecord, recordAfterDelete
 * and goGridRecord read it back from there, so a form can go from the selected row to its table
 * record. Record 0 stands for no row throughout. The grid must be filled before these readers are
 * used.
 */
#include "definitions/formparts.h"

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

#include "core/formkit.h"
#include "core/helpviewer.h"
#include "platform/table.h"

namespace kc {

QToolButton* helpButton(QDialog* form, int x, int y, int topic) {
    auto* b = new QToolButton(form);
    b->setObjectName("yardim");
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Yardım"));
    b->setGeometry(x, y, 32, 32);
    QObject::connect(b, &QToolButton::clicked, form, [form, topic] { yargit({topic}, form); });
    return b;
}

QLineEdit* headingBox(QWidget* parent, const QString& text, int x, int y, int w) {
    QLineEdit* e = displayBox(parent, "baslik", x, y, w);
    e->setText(text);
    e->setFixedHeight(28);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet("font-size: 15px; font-weight: bold; background: rgb(240,240,240);");
    return e;
}

QFrame* colourPanel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::StyledPanel);
    p->setGeometry(x, y, w, h);
    return p;
}

void setPanelColour(QFrame* panel, const QColor& c) {
    panel->setProperty("renk", c);
    // The selector names the panel, so the object name must be set before the colour; colourPanel
    // does that. paleBlue gives rgb(196,214,255).
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: rgb(%2,%3,%4); }")
                             .arg(panel->objectName())
                             .arg(c.red())
                             .arg(c.green())
                             .arg(c.blue()));
}

void fillRecordGrid(QTableWidget* grid, kp::Table& t, const std::function<QStringList(const kp::Table&)>& cells,
                    int selectRec) {
    // Signals stay blocked until the function returns, so a form that shows the selected record
    // must refresh itself afterwards.
    const QSignalBlocker quiet(grid);
    grid->setRowCount(0);
    int select = -1;
    for (t.goTop(); !t.eof(); t.skip()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        const QStringList v = cells(t);
        for (int c = 0; c < v.size(); ++c) {
            auto* item = new QTableWidgetItem(v[c]);
            // gridRecord reads column 0 alone, so cells must return at least one text. Only rows
            // are added here; the columns must already exist.
            item->setData(Qt::UserRole, t.recno());
            grid->setItem(row, c, item);
        }
        if (t.recno() == selectRec) select = row;
    }
    if (select < 0 && grid->rowCount() > 0) select = 0;
    if (select >= 0) grid->setCurrentCell(select, 0);
}

namespace {
int recordOfRow(const QTableWidget* grid, int row) {
    const QTableWidgetItem* item = row >= 0 ? grid->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}
}  // namespace

int gridRecord(const QTableWidget* grid) { return recordOfRow(grid, grid->currentRow()); }

// Call this while the grid still lists the row to be deleted. With records 4, 9, 12 and 9 current
// the answer is 12; with 12 current there is no next row, so it is 9. A lone row gives 0.
int recordAfterDelete(const QTableWidget* grid) {
    const int row = grid->currentRow();
    const int next = recordOfRow(grid, row + 1);
    return next ? next : recordOfRow(grid, row - 1);
}

void goGridRecord(const QTableWidget* grid, kp::Table& t) {
    if (const int rec = gridRecord(grid); rec > 0) {
        t.go(rec);
    } else {
        // Skipping from the last record puts the table past its end.
        t.goBottom();
        t.skip();
    }
}

}  // namespace kc
