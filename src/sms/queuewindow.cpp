/*
 * Copies the queue's rows as text into a grid and shows it in a modal dialog, with the table's
 * current row selected at the top. The queue is read in full before the dialog opens.
 */
#include "sms/queuewindow.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/formkit.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc {

void showQueueWindow(kp::Table& queue, const QString& title) {
    QDialog d(QApplication::activeWindow());
    d.setObjectName("smssonuc");
    d.setWindowTitle(title);
    d.resize(960, 420);
    auto* lay = new QVBoxLayout(&d);
    QStringList headers;
    for (const kp::FieldDef& f : queue.fields()) headers << f.name.toLower();
    QTableWidget* g = listGrid(&d, "sonuclar", queue.fieldCount(), headers);
    // The window opens on the table's current row (a history shows the batch just sent).
    const int current = queue.recno();
    // Stays -1 when the walk does not meet the current record, as with an empty queue; then no row
    // is selected.
    int currentRow = -1;
    kp::query::forEachRow(queue, [&](kp::Table& t) {
        const int r = g->rowCount();
        g->insertRow(r);
        if (t.recno() == current) currentRow = r;
        for (int i = 0; i < t.fieldCount(); ++i) {
            const QString& name = t.field(i).name;
            // Date fields are formatted with dmy; other types are shown as their trimmed text.
            const QString text = t.field(i).type == 'D' ? kp::dmy(t.d(name)) : t.c(name).trimmed();
            g->setItem(r, i, new QTableWidgetItem(text));
        }
    });
    g->resizeColumnsToContents();
    if (currentRow >= 0) {
        g->setCurrentCell(currentRow, 0);
        g->scrollToItem(g->item(currentRow, 0), QAbstractItemView::PositionAtTop);
    }
    lay->addWidget(g);
    d.exec();
}

}  // namespace kc
