/*
 * Shows table rows through a Qt model that stores only record numbers and reads each cell from the
 * table when asked. bind collects the records, and onRecord visits one of them for data and then
 * restores the table's position. TickListView turns a click or the space bar into toggled with a
 * record number. It writes nothing itself: the receiver changes the field and then calls refresh.
 */
#include "students/ticklist.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/table.h"
#include "platform/text.h"

namespace kc::students {

CursorListModel::CursorListModel(QList<ListColumn> columns, QString tickField, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), tick_(std::move(tickField)) {}

// Runs f with the table on the given record, then returns to where it stood, so painting does not
// disturb code that walks the same table. f is told whether the record was reached, and its result
// is taken before the table moves back.
template <class F>
auto CursorListModel::onRecord(int record, F f) const {
    kp::Table& t = *table_;
    const int here = t.eof() ? 0 : t.recno();
    const bool there = t.go(record);
    auto result = f(t, there);
    // Here 0 means the table stood past its last row. That position has no record to go to, so it
    // is recreated by stepping one beyond the bottom.
    if (here == 0 || !t.go(here)) {
        t.goBottom();
        t.skip();
    }
    return result;
}

void CursorListModel::bind(kp::Table* t, kp::query::Pred shown) {
    beginResetModel();
    table_ = t;
    // The list is a snapshot: a row that later starts or stops passing the predicate is not added
    // or removed until the next bind.
    records_.clear();
    if (t)
        kp::query::forEachRow(*t, [&](kp::Table& r) {
            if (!shown || shown(r)) records_.push_back(r.recno());
        });
    endResetModel();
}

// Announces every cell as changed but keeps the records, so selection and scroll position survive,
// unlike after bind.
void CursorListModel::refresh() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int CursorListModel::recordAt(int row) const {
    return row >= 0 && row < int(records_.size()) ? records_[size_t(row)] : 0;
}

int CursorListModel::rowOf(int record) const {
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i] == record) return int(i);
    return -1;
}

bool CursorListModel::ticked(int row) const {
    const int rec = recordAt(row);
    if (!rec || tick_.isEmpty()) return false;
    return onRecord(rec, [this](kp::Table& t, bool there) { return there && t.n(tick_) == 1; });
}

int CursorListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(records_.size());
}

int CursorListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant CursorListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !table_ || index.row() >= int(records_.size())) return {};
    const int rec = records_[size_t(index.row())];
    const ListColumn& c = columns_.at(index.column());
    // The tick column is always the first one, and exists only when a tick field was named.
    const bool tickColumn = !tick_.isEmpty() && index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
        // No text here, so the cell shows just its check box.
        if (tickColumn) return {};
        return onRecord(rec, [&](kp::Table& t, bool there) -> QVariant {
            // A record that cannot be reached, or a field the table lacks, shows as blank.
            if (!there || !t.hasField(c.field)) return QString();
            const kp::FieldDef& f = t.field(t.fieldIndex(c.field));
            if (f.type == 'D') return kp::dmy(t.d(c.field));
            if (f.type == 'L') return t.l(c.field) ? QStringLiteral(".T.") : QStringLiteral(".F.");
            // Long memos are cut to 60 characters for the cell.
            if (f.type == 'M') return t.memo(c.field).left(60);
            if (f.type == 'N') return kp::trim(t.c(c.field));
            return kp::rtrim(t.c(c.field));
        });
    case Qt::CheckStateRole:
        if (!tickColumn) return {};
        return ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        return onRecord(rec, [&](kp::Table& t, bool there) -> QVariant {
            if (!there) return QColor(Qt::white);
            // A colour function replaces the tick colouring entirely; it is not combined with it.
            if (colour_) return colour_(t);
            return !tick_.isEmpty() && t.n(tick_) == 1 ? tickedColour() : QColor(Qt::white);
        });
    case Qt::TextAlignmentRole:
        return onRecord(rec, [&](kp::Table& t, bool) -> QVariant {
            if (t.hasField(c.field) && t.field(t.fieldIndex(c.field)).type == 'N')
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        });
    default:
        return {};
    }
}

QVariant CursorListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal || section >= columns_.size()) return {};
    return columns_.at(section).caption;
}

TickListView::TickListView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->hide();
    horizontalHeader()->setFixedHeight(25);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
}

void TickListView::setListModel(CursorListModel* m) {
    model_ = m;
    // Replaces the view's selection model, so connections to it belong after this call.
    setModel(m);
    for (int i = 0; i < m->columns().size(); ++i) setColumnWidth(i, m->columns().at(i).width);
    // The last column fills the remaining space, whatever width it was given above.
    horizontalHeader()->setStretchLastSection(true);
}

int TickListView::currentRecord() const { return model_ ? model_->recordAt(currentIndex().row()) : 0; }

void TickListView::mousePressEvent(QMouseEvent* e) {
    // The base class goes first so that the clicked row is already current when toggled is
    // emitted.
    QTableView::mousePressEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    if (model_ && i.isValid() && i.column() == 0 && e->button() == Qt::LeftButton && model_->recordAt(i.row()))
        emit toggled(model_->recordAt(i.row()));
}

void TickListView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && model_ && currentRecord()) {
        emit toggled(currentRecord());
        // The space bar ends here and does not reach the base view; without a current record it is
        // passed on.
        return;
    }
    QTableView::keyPressEvent(e);
}

void followCurrentRow(TickListView* view, std::function<void()> after) {
    // Call this after setListModel, since it connects to the selection model the view has at that
    // moment. The view is the context object, so the connection ends with it.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [view, after = std::move(after)](const QModelIndex& now) {
                         CursorListModel* m = view->listModel();
                         if (kp::Table* t = m ? m->table() : nullptr; t && now.isValid()) t->go(m->recordAt(now.row()));
                         // Runs even when no row is current and the table has not been moved.
                         if (after) after();
                     });
}

}  // namespace kc::students
