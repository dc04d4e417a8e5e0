#include "students/studentlist.h"

#include <QColor>

#include "platform/table.h"
#include "platform/text.h"

namespace kc::students {

StudentListModel::StudentListModel(QObject* parent) : QAbstractTableModel(parent) {}

void StudentListModel::bind(kp::Table* t) {
    beginResetModel();
    table_ = t;
    records_.clear();
    rowOfRecord_.clear();
    cache_.clear();
    if (t) {
        const int here = t->eof() ? 0 : t->recno();
        records_.reserve(size_t(t->reccount()));
        for (t->goTop(); !t->eof(); t->skip()) {
            rowOfRecord_.insert(t->recno(), int(records_.size()));
            records_.push_back(t->recno());
        }
        if (here > 0) t->go(here);
    }
    endResetModel();
}

int StudentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(records_.size());
}

int StudentListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : table_->fieldCount();
}

const QStringList& StudentListModel::cells(int record) const {
    if (QStringList* c = cache_.object(record)) return *c;
    auto* c = new QStringList;
    kp::Table& t = *table_;
    const int here = t.eof() ? 0 : t.recno();
    if (t.go(record)) {
        for (int i = 0; i < t.fieldCount(); ++i) {
            const kp::FieldDef& f = t.field(i);
            if (f.type == 'M') *c << QString();
            else if (f.type == 'D') *c << kp::dmy(t.d(f.name));
            else if (f.type == 'L') *c << (t.l(f.name) ? QStringLiteral("E") : QStringLiteral("H"));
            else *c << kp::rtrim(t.c(f.name));
        }
    }
    if (here == 0 || !t.go(here)) {
        t.goBottom();
        t.skip();
    }
    cache_.insert(record, c);
    return *c;
}

QVariant StudentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !table_ || index.row() >= int(records_.size())) return {};
    if (role == Qt::DisplayRole) return cells(records_[size_t(index.row())]).value(index.column());
    if (role == Qt::BackgroundRole && index.column() == sortColumn_) return QColor(255, 255, 128);
    if (role == Qt::TextAlignmentRole && table_->field(index.column()).type == 'N')
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant StudentListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || !table_) return {};
    if (o == Qt::Vertical) return section + 1;
    return section < table_->fieldCount() ? table_->field(section).name.toLower() : QVariant();
}

int StudentListModel::recordAt(int row) const {
    return row >= 0 && row < int(records_.size()) ? records_[size_t(row)] : 0;
}

int StudentListModel::rowOf(int record) const { return rowOfRecord_.value(record, -1); }

void StudentListModel::setSortColumn(int column) {
    sortColumn_ = column;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int StudentListModel::column(const QString& field) const { return table_ ? table_->fieldIndex(field) : -1; }

}  // namespace kc::students
