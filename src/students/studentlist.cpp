/*
 * Repaints the whole register when the sorted column changes, so the highlight leaves the old
 * column and appears on the new.
 */
#include "students/studentlist.h"

namespace kc::students {

void StudentListModel::setSortColumn(int column) {
    sortColumn_ = column;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant StudentListModel::background(int, int column) const {
    return column == sortColumn_ ? QVariant(QColor(255, 255, 128)) : QVariant();
}

}  // namespace kc::students
