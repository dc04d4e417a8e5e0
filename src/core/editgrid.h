#pragma once
// A list grid whose cells are typed into: each edit is written to the table's row at once (a value
// the field cannot hold is refused with the table's message and the cell keeps the stored value).
// Tick columns show an N(1) field as a tick box: ticked is 1, cleared 0.
#include <QSet>

#include "core/tablegrid.h"

namespace kc {

class EditGridModel : public TableGridModel {
    Q_OBJECT
public:
    // `editable`: the fields that take input (empty: every column); `ticks`: the tick-box fields.
    EditGridModel(QObject* parent, std::vector<Column> columns, QSet<QString> editable = {}, QSet<QString> ticks = {});
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void refused(const QString& message);

private:
    bool isTick(int column) const;
    QSet<QString> editable_, ticks_;
};

}  // namespace kc
