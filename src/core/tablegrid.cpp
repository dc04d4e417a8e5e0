/*
 * Presents a kp::Table as a Qt table model, with helpers that keep a view and the table's current
 * record in step. bind() lists the record numbers once; cell texts are read later, a whole record
 * at a time, when the view first asks for them, and are then cached. Reading moves the table's own
 * record pointer, so bind() and cells() put it back afterwards. Records added or removed later
 * show up only after another bind(), while a changed record needs just refreshRecord().
 */
#include "core/tablegrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "platform/table.h"
#include "platform/text.h"

namespace kc {

// Empty `columns` stands for every field of the table, with the lower-case field names as
// captions.
TableGridModel::TableGridModel(QObject* parent, std::vector<Column> columns)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void TableGridModel::bind(kp::Table* t) {
    beginResetModel();
    table_ = t;
    records_.clear();
    rowOfRecord_.clear();
    cache_.clear();
    if (t) {
        // 0 stands for "past the end", where there is no record to return to.
        const int here = t->eof() ? 0 : t->recno();
        records_.reserve(size_t(t->reccount()));
        // Rows follow the order in which skip() visits the records, so a row is not a record
        // number: visiting 7, 3, 9 gives rows 0, 1, 2, and rowOf(3) is 1.
        for (t->goTop(); !t->eof(); t->skip()) {
            rowOfRecord_.insert(t->recno(), int(records_.size()));
            records_.push_back(t->recno());
        }
        // Skipping on from the last record restores the past-the-end position; it also serves when
        // the former record cannot be reached.
        if (here == 0 || !t->go(here)) {
            t->goBottom();
            t->skip();
        }
    }
    endResetModel();
}

void TableGridModel::refreshRecord(int record) {
    // The cached cells must go before dataChanged, or the view would be handed the old texts
    // again.
    cache_.remove(record);
    if (const int row = rowOf(record); row >= 0 && columnCount() > 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TableGridModel::rowCount(const QModelIndex& parent) const {
    // The model is flat, so a valid parent has no rows below it.
    return parent.isValid() ? 0 : int(records_.size());
}

int TableGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_) return 0;
    return columns_.empty() ? table_->fieldCount() : int(columns_.size());
}

const kp::FieldDef* TableGridModel::fieldAt(int column) const {
    if (!table_) return nullptr;
    const int i = table_->fieldIndex(fieldOf(column));
    return i < 0 ? nullptr : &table_->field(i);
}

QString TableGridModel::fieldOf(int column) const {
    if (!table_ || column < 0) return {};
    if (columns_.empty()) return column < table_->fieldCount() ? table_->field(column).name : QString();
    return column < int(columns_.size()) ? columns_[size_t(column)].field : QString();
}

// Fills the cache for one record on first use. Although const, it moves the table's pointer while
// reading and restores it before returning.
const TableGridModel::Cells& TableGridModel::cells(int record) const {
    if (Cells* c = cache_.object(record)) return *c;
    auto* c = new Cells;
    kp::Table& t = *table_;
    const int here = t.eof() ? 0 : t.recno();
    if (t.go(record)) {
        for (int col = 0; col < columnCount(); ++col) {
            const int i = t.fieldIndex(fieldOf(col));
            if (i < 0) {
                // An unknown field still adds an empty text, since data() finds a text by its
                // column number.
                c->text << QString();
                continue;
            }
            const kp::FieldDef& f = t.field(i);
            // Memo texts are read only for explicitly chosen columns; when all fields are shown,
            // the cell stays blank.
            if (f.type == 'M') c->text << (columns_.empty() ? QString() : t.memo(f.name));
            else if (f.type == 'D') c->text << kp::dmy(t.d(f.name));
            else if (f.type == 'L') c->text << (t.l(f.name) ? QStringLiteral("E") : QStringLiteral("H"));
            else if (f.type == 'N') c->text << kp::trim(t.c(f.name));
            else c->text << kp::rtrim(t.c(f.name));
            if (!columns_.empty()) c->text.last().replace(u'\r', u'\n');
        }
        // The callback gets the table itself, so it has to run while the pointer still stands on
        // `record`.
        if (rowColour_) c->colour = rowColour_(t);
    }
    if (here == 0 || !t.go(here)) {
        t.goBottom();
        t.skip();
    }
    cache_.insert(record, c);
    // The cache owns this object and may delete it at a later insert, remove or clear, so use the
    // reference at once and do not keep it.
    return *c;
}

QVariant TableGridModel::background(int row, int) const {
    const QColor c = cells(records_[size_t(row)]).colour;
    return c.isValid() ? QVariant(c) : QVariant();
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !table_ || index.row() >= int(records_.size())) return {};
    if (role == Qt::DisplayRole) return cells(records_[size_t(index.row())]).text.value(index.column());
    if (role == Qt::BackgroundRole) return background(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int i = table_->fieldIndex(fieldOf(index.column()));
        if (i >= 0 && table_->field(i).type == 'N') return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant TableGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || !table_) return {};
    // Rows are numbered by position from 1, not by record number.
    if (o == Qt::Vertical) return section + 1;
    if (!columns_.empty()) return section < int(columns_.size()) ? columns_[size_t(section)].caption : QVariant();
    return section < table_->fieldCount() ? table_->field(section).name.toLower() : QVariant();
}

// Gives 0 for a row outside the list, which goToShownRecord takes as "no record".
int TableGridModel::recordAt(int row) const {
    return row >= 0 && row < int(records_.size()) ? records_[size_t(row)] : 0;
}

int TableGridModel::rowOf(int record) const { return rowOfRecord_.value(record, -1); }

int TableGridModel::column(const QString& field) const {
    for (int c = 0; c < columnCount(); ++c)
        if (fieldOf(c).compare(field, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void showCurrentRecord(QTableView* view, const TableGridModel& model, int column, bool cellOnly,
                       QAbstractItemView::ScrollHint hint) {
    kp::Table* t = model.table();
    const int row = !t || t->eof() ? -1 : model.rowOf(t->recno());
    // Past the end, or on a record that has no row, nothing may stay marked; clear() drops the
    // current index as well as the selection.
    if (row < 0) {
        view->selectionModel()->clear();
        return;
    }
    const QModelIndex i = model.index(row, column);
    view->selectionModel()->setCurrentIndex(
        i, cellOnly ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(i, hint);
}

bool goToShownRecord(const QTableView* view, const TableGridModel& model) {
    kp::Table* t = model.table();
    if (!t) return false;
    const QModelIndex shown = view->currentIndex();
    // Without a current row the table stays where it is, and the result then depends on that
    // position.
    if (const int record = shown.isValid() ? model.recordAt(shown.row()) : 0; record > 0) t->go(record);
    return !t->eof() && model.rowCount() > 0;
}

// Sizes each column from its field's type and declared width, not from the data, so no record is
// read.
void fitColumnsToFields(QTableView* view, const TableGridModel& model, int maxPx) {
    const kp::Table* t = model.table();
    if (!t) return;
    const QFontMetrics fm(view->font());
    const QFontMetrics hm(view->horizontalHeader()->font());
    // A name as typed in capitals, letter for letter.
    const double letter = fm.horizontalAdvance(QStringLiteral("MEHMET ŞÜKRÜ GÜMÜŞOĞLU")) / 22.0;
    const int digit = fm.horizontalAdvance(u'0');
    for (int c = 0; c < model.columnCount(); ++c) {
        const int i = t->fieldIndex(model.fieldOf(c));
        // A column whose field the table lacks keeps its present width.
        if (i < 0) continue;
        const kp::FieldDef& f = t->field(i);
        int text = 0;
        switch (f.type) {
        case 'C': text = int(letter * f.width + 0.5); break;
        case 'N': case 'F': text = digit * (f.width + 1); break;
        case 'D': text = fm.horizontalAdvance(QStringLiteral("88/88/8888")); break;
        case 'L': text = fm.horizontalAdvance(QStringLiteral("Hayır")); break;
        default: text = int(letter * 20); break;
        }
        const int caption = hm.horizontalAdvance(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        // The wider of text and caption gets 12 pixels more, but maxPx has the last word: text 56
        // and caption 40 give 68, or 60 when maxPx is 60.
        view->setColumnWidth(c, std::min(maxPx, std::max(text, caption) + 12));
    }
}

}  // namespace kc
