#include "core/editgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "core/fieldbox.h"
#include "platform/fieldinput.h"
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
    kp::Status s;
    if (tick) {
        s = t.replace(field, kp::Value(value.toInt() == Qt::Checked ? 1 : 0));
    } else {
        s = writeTypedCell(t, field, value.toString());
    }
    if (here > 0) t.go(here);
    if (!s) {
        emit refused(s.message());
        return false;
    }
    refreshRecord(record);
    emit dataChanged(index, index);
    return true;
}

kp::Status writeTypedCell(kp::Table& t, const QString& field, const QString& text) {
    const int i = t.fieldIndex(field);
    if (i < 0) return kp::Status::error(QString::fromUtf8("%1 alanı tabloda yok.").arg(field));
    const kp::FieldDef def = t.field(i);
    const kp::Result<kp::TypedValue> typed = kp::readTyped(def, text);
    if (!typed) return typed.status();
    return def.type == 'N' ? t.replace(field, typed.value().number) : t.replace(field, typed.value().value);
}

namespace {
const kp::FieldDef* cellField(const QModelIndex& index) {
    const auto* m = qobject_cast<const TableGridModel*>(index.model());
    return m ? m->fieldAt(index.column()) : nullptr;
}
}  // namespace

QWidget* FieldCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        if (const kp::FieldDef* f = cellField(index)) bindToField(e, *f);
    return w;
}

void FieldCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (e && pendingIndex_.isValid() && pendingIndex_ == index) {
        e->setText(pendingText_);
        pendingIndex_ = QPersistentModelIndex();
        return;
    }
    const kp::FieldDef* f = cellField(index);
    if (e && f && (f->type == 'D' || f->type == 'T')) {
        const QString text = index.data(Qt::EditRole).toString();
        QDate d;
        e->setText(kp::parseTypedDate(text, &d) ? kp::inputText(*f, kp::Value(d)) : text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

bool FieldCellDelegate::eventFilter(QObject* object, QEvent* event) {
    // The item delegate hands an editor's text to the model only when its mask or validator calls
    // it finished: a date typed in part, a blanked date or a lone sign would be dropped without a
    // word by a click elsewhere, and Enter or Tab would do nothing. Such a text is handed over as
    // any other, for the model to read it as the field takes it or refuse it with the shared
    // message (the cell then opens again with it).
    auto* e = qobject_cast<QLineEdit*>(object);
    if (e && !reading_ && !e->hasAcceptableInput()) {
        bool leaves = false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            leaves = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        } else if (event->type() == QEvent::FocusOut) {
            leaves = QApplication::focusWidget() != e;
        }
        if (leaves) {
            emit commitData(e);
            emit closeEditor(e, QAbstractItemDelegate::NoHint);
            return event->type() == QEvent::KeyPress;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void FieldCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The refusal's message may take the focus from the editor while it is read: the editor's
    // leaving then hands the same text over again, which is not read twice.
    if (reading_) return;
    const QString typed = e->text();
    reading_ = true;
    const bool stored = model->setData(index, typed, Qt::EditRole);
    reading_ = false;
    if (stored) return;
    // Refused: the cell opens again with what was typed, once the editor has closed.
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (!view) return;
    pendingIndex_ = QPersistentModelIndex(index);
    pendingText_ = typed;
    editCellAgain(view, index);
}

void editCellAgain(QAbstractItemView* view, const QModelIndex& index) {
    QPointer<QAbstractItemView> v(view);
    const QPersistentModelIndex at(index);
    QTimer::singleShot(0, view, [v, at] {
        if (!v || !at.isValid()) return;
        v->setCurrentIndex(at);
        v->setFocus(Qt::OtherFocusReason);
        v->edit(at);
    });
}

void useFieldEditors(QAbstractItemView* view) {
    if (view) view->setItemDelegate(new FieldCellDelegate(view));
}

}  // namespace kc
