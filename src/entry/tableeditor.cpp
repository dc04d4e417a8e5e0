#include "entry/tableeditor.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "core/formkit.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::entry {

namespace {

void restore(kp::Table* t, int recno) {
    if (t->go(recno)) return;
    t->goBottom();
    t->skip();
}

// The table's rows with every cell editable. A number is stored only when the text reads as one.
class EditableModel : public TableGridModel {
public:
    using TableGridModel::TableGridModel;

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return TableGridModel::flags(i) | Qt::ItemIsEditable;
    }
    // Cells are read from the row itself, so a change shows at once.
    QVariant data(const QModelIndex& i, int role) const override {
        kp::Table* t = table();
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || !t || !i.isValid())
            return TableGridModel::data(i, role);
        const int keep = t->recno();
        QString text;
        if (t->go(recordAt(i.row()))) text = kp::trim(t->c(t->field(i.column()).name));
        restore(t, keep);
        return text;
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        kp::Table* t = table();
        if (role != Qt::EditRole || !t || !i.isValid()) return false;
        if (!yetkiKontrol(RightStudents, LevelSave)) return false;
        const int record = recordAt(i.row());
        const kp::FieldDef& f = t->field(i.column());
        const QString text = v.toString();
        kp::Value value(text);
        if (f.type == 'N') {
            bool ok = false;
            const double n = kp::trim(text).isEmpty() ? 0 : kp::trim(text).toDouble(&ok);
            if (!ok && !kp::trim(text).isEmpty()) {
                kp::dialogs().wait(QStringLiteral("%1 alanına bir sayı giriniz").arg(f.name.toLower()), 3);
                return false;
            }
            value = kp::Value(n);
        } else if (f.type != 'C') {
            return false;  // the day tables have text and number fields only
        }
        const int keep = t->recno();
        kp::Status st;
        if (t->go(record)) st = t->replace(f.name, value);
        restore(t, keep);
        if (!st) {
            kp::dialogs().wait(st.message(), 0);
            return false;
        }
        emit dataChanged(i, i);
        return true;
    }
};

}  // namespace

TableEditor::TableEditor(kp::Table& table, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName("tablo");
    setWindowTitle(title);
    resize(980, 600);
    grid_ = new QTableView(this);
    grid_->setObjectName("liste");
    auto* model = new EditableModel(grid_);
    model->bind(&table);
    grid_->setModel(model);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid_);
}

}  // namespace kc::entry
