#include "core/editgrid.h"

#include "platform/table.h"
#include "platform/text.h"

namespace kc {

namespace {
QSet<QString> lower(const QSet<QString>& s) {
    QSet<QString> out;
    for (const QString& f : s) out.insert(f.toLower());
    return out;
}
}  // namespace

EditGridModel::EditGridModel(QObject* parent, std::vector<Column> columns, QSet<QString> editable, QSet<QString> ticks)
    : TableGridModel(parent, std::move(columns)), editable_(lower(editable)), ticks_(lower(ticks)) {}

bool EditGridModel::isTick(int column) const { return ticks_.contains(fieldOf(column).toLower()); }

Qt::ItemFlags EditGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = TableGridModel::flags(index);
    if (!index.isValid()) return f;
    const QString field = fieldOf(index.column()).toLower();
    if (!editable_.isEmpty() && !editable_.contains(field) && !ticks_.contains(field)) return f;
    return isTick(index.column()) ? f | Qt::ItemIsUserCheckable : f | Qt::ItemIsEditable;
}

QVariant EditGridModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && isTick(index.column())) {
        if (role == Qt::DisplayRole) return QString();
        if (role == Qt::CheckStateRole)
            return kp::val(TableGridModel::data(index, Qt::DisplayRole).toString()) == 1 ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::EditRole) return kp::trim(TableGridModel::data(index, Qt::DisplayRole).toString());
    return TableGridModel::data(index, role);
}

bool EditGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!table() || !index.isValid()) return false;
    const bool tick = isTick(index.column());
    if (tick ? role != Qt::CheckStateRole : role != Qt::EditRole) return false;
    kp::Table& t = *table();
    const int record = recordAt(index.row());
    const int here = t.eof() ? 0 : t.recno();
    if (!t.go(record)) return false;
    const QString field = fieldOf(index.column());
    const int i = t.fieldIndex(field);
    if (i < 0) return false;
    kp::Value v;
    if (tick) {
        v = kp::Value(value.toInt() == Qt::Checked ? 1 : 0);
    } else {
        const QString text = value.toString();
        const char type = t.field(i).type;
        v = type == 'D' ? kp::Value(kp::parseDmy(text)) : type == 'N' ? kp::Value(kp::val(text.trimmed().replace(u',', u'.'))) : kp::Value(text);
    }
    const kp::Status s = t.replace(field, v);
    if (here > 0) t.go(here);
    if (!s) {
        emit refused(s.message());
        return false;
    }
    refreshRecord(record);
    emit dataChanged(index, index);
    return true;
}

}  // namespace kc
