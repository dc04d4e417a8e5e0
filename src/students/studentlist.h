#pragma once
// The register's list: every field of the student table as a column in schema order, the sorted
// column painted.
#include "core/tablegrid.h"

namespace kc::students {

class StudentListModel : public TableGridModel {
    Q_OBJECT
public:
    explicit StudentListModel(QObject* parent = nullptr) : TableGridModel(parent) {}
    // The column painted pale yellow (the one the list is sorted on); -1 none.
    void setSortColumn(int column);

protected:
    QVariant background(int row, int column) const override;

private:
    int sortColumn_ = -1;
};

}  // namespace kc::students
