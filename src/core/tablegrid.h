#pragma once
// A read-only list model over a table or cursor of the workspace: the rows the table's filter
// passes in its current order, with chosen columns (or every field), reading rows on demand (a few
// screens are kept), so thousands of rows list at once; reading never moves the table's current
// row. Lists of every subsystem derive from it.
#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QCache>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

class QTableView;

namespace kp {
class Table;
struct FieldDef;
}

namespace kc {

class TableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
    };
    // No columns: every field in schema order, titled with its name (memos shown empty). Chosen
    // columns show memos in full and carriage returns as line breaks.
    explicit TableGridModel(QObject* parent = nullptr, std::vector<Column> columns = {});

    // Binds the list to `t` again: the rows that pass its filter, in its order.
    void bind(kp::Table* t);
    // Reads one record's cells again after a write to it, without resetting the list.
    void refreshRecord(int record);
    kp::Table* table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The record shown on `row` (0 when out of range) and the row of a record (-1 when hidden).
    int recordAt(int row) const;
    int rowOf(int record) const;
    int column(const QString& field) const;
    // The field shown in `column` (nullptr when the table lacks it or none is bound).
    const kp::FieldDef* fieldAt(int column) const;
    // A row's background from its record (the table's pointer is on it); invalid: none.
    void setRowColour(std::function<QColor(const kp::Table&)> colour) { rowColour_ = std::move(colour); }

    // The field a column shows ("" when out of range).
    QString fieldOf(int column) const;

protected:
    virtual QVariant background(int row, int column) const;

private:
    struct Cells {
        QStringList text;
        QColor colour;
    };
    const Cells& cells(int record) const;

    std::vector<Column> columns_;
    std::function<QColor(const kp::Table&)> rowColour_;
    kp::Table* table_ = nullptr;
    std::vector<int> records_;
    QHash<int, int> rowOfRecord_;
    mutable QCache<int, Cells> cache_{600};
};

// Makes every column of `view` over `model` wide enough for the longest value its field holds
// (a C25 name in capitals, every digit of a number, a date) and for its caption, at most `maxPx`;
// the list scrolls sideways where the columns are wider than the view.
void fitColumnsToFields(QTableView* view, const TableGridModel& model, int maxPx = 360);

// Shows the table's current record as the current row of `view` over `model` (the selection
// cleared when the record is not listed), at `column`; whole rows selected unless `cellOnly`.
void showCurrentRecord(QTableView* view, const TableGridModel& model, int column, bool cellOnly = false,
                       QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible);

// Puts the model's table on the record `view` shows as its current row, wherever the cursor has
// moved since; without a current row the table stays where it is. True when the table then stands
// on a record of a list that is not empty: the row a delete or change button acts on.
bool goToShownRecord(const QTableView* view, const TableGridModel& model);

}  // namespace kc
