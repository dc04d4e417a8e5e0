#pragma once
// The lists of the selector and the action form: a table model over a table or cursor showing
// chosen fields under their captions, optionally with a tick column on a numeric field (1 ticked),
// ticked rows pale cyan; and a view that reports a tick toggled by a click on the tick column or
// the space bar. Reading a cell never moves the table's current row.
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QTableView>
#include <functional>
#include <vector>

#include "core/formkit.h"
#include "platform/query.h"

namespace kp {
class Table;
}

namespace kc::students {

// Selection lists: ticked rows (red 128, green 255, blue 255), others white.
inline QColor tickedColour() { return QColor(128, 255, 255); }
using kc::colourFromNumber;

struct ListColumn {
    QString caption;
    QString field;
    int width = 80;
};

class CursorListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `tickField` names the tick column's field (the first column) or is empty for none.
    CursorListModel(QList<ListColumn> columns, QString tickField, QObject* parent = nullptr);

    // Lists the visible rows of `t` (in its current order) that `shown` passes.
    void bind(kp::Table* t, kp::query::Pred shown = {});
    kp::Table* table() const { return table_; }
    const QList<ListColumn>& columns() const { return columns_; }
    // The row background; by default pale cyan for a ticked row, white otherwise.
    void setRowColour(std::function<QColor(const kp::Table&)> colour) { colour_ = std::move(colour); }
    // Cells read again (after the rows changed underneath).
    void refresh();

    int recordAt(int row) const;  // 0 when out of range
    int rowOf(int record) const;  // -1 when not listed
    bool ticked(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    template <class F>
    auto onRecord(int record, F f) const;

    QList<ListColumn> columns_;
    QString tick_;
    kp::Table* table_ = nullptr;
    std::vector<int> records_;
    std::function<QColor(const kp::Table&)> colour_;
};

class TickListView : public QTableView {
    Q_OBJECT
public:
    explicit TickListView(QWidget* parent = nullptr);
    // Sets the model and the column widths of its columns.
    void setListModel(CursorListModel* m);
    CursorListModel* listModel() const { return model_; }
    int currentRecord() const;

signals:
    // A click on the tick column, or the space bar, on the row of `record`.
    void toggled(int record);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CursorListModel* model_ = nullptr;
};

// Keeps the table of the view's model on the row the view's cursor is on, then calls `after`.
void followCurrentRow(TickListView* view, std::function<void()> after = {});

}  // namespace kc::students
