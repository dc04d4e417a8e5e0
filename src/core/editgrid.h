#pragma once
// A list grid whose cells are typed into: each edit is read as its field takes it (kp::readTyped:
// a date that does not exist, letters in a number, a number or a text too wide for the field are
// refused with the shared message) and written to the table's row at once; a refused edit writes
// nothing. Tick columns show an N(1) field as a tick box: ticked is 1, cleared 0.
#include <QSet>
#include <QStyledItemDelegate>

#include "core/tablegrid.h"
#include "platform/result.h"

namespace kp { struct FieldDef; }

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

// Writes the text typed into a cell to `field` of the current row of `t` as the field takes it
// (kp::readTyped): what the field cannot hold is refused with the shared message and nothing is
// written.
kp::Status writeTypedCell(kp::Table& t, const QString& field, const QString& text);

// Cell editors bound to their field (as kc::bindToField binds a box); an edit the model refuses
// opens the cell again with the typed text in it, after the model's message. Installed on a view
// of a list model (TableGridModel) by useFieldEditors.
class FieldCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPersistentModelIndex pendingIndex_;
    mutable QString pendingText_;
    mutable bool reading_ = false;  // a typed text is being read (its refusal may be on screen)
};

// Gives `view` (over a TableGridModel) field-bound cell editors.
void useFieldEditors(QAbstractItemView* view);

// Opens cell `index` of `view` for editing again once the editor now closing has gone (a refused
// edit: the delegate puts the typed text back in).
void editCellAgain(QAbstractItemView* view, const QModelIndex& index);

}  // namespace kc
