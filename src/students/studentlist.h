#pragma once
// The register's list: a table model over the student table in use, showing every field as a
// column in schema order, the rows the table's filter passes in its current order. It reads
// rows on demand (a few screens are kept), so 5,000 students list at once; reading never moves
// the table's current row.
#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QStringList>
#include <vector>

namespace kp {
class Table;
}

namespace kc::students {

class StudentListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StudentListModel(QObject* parent = nullptr);

    // Binds the list to `t` again: the rows that pass its filter, in its order.
    void bind(kp::Table* t);
    kp::Table* table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The record shown on `row` (0 when out of range) and the row of a record (-1 when hidden).
    int recordAt(int row) const;
    int rowOf(int record) const;
    // The column painted pale yellow (the one the list is sorted on); -1 none.
    void setSortColumn(int column);
    int column(const QString& field) const;

private:
    const QStringList& cells(int record) const;

    kp::Table* table_ = nullptr;
    std::vector<int> records_;
    QHash<int, int> rowOfRecord_;
    int sortColumn_ = -1;
    mutable QCache<int, QStringList> cache_{600};
};

}  // namespace kc::students
