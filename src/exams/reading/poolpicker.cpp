/*
 * Lets one student be picked from the ogrenci2 table, with the table's own cursor as the single
 * record of who is current. The constructor puts the cursor on the best match for the global
 * degisen; list clicks, type-ahead and the search button then move that same cursor, and
 * showCurrent brings the list back in line after the last two. choose reads the current record
 * into globals. Construction may stop early, so opened() has to be tested before exec().
 */
#include "exams/reading/poolpicker.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/context.h"
#include "core/formkit.h"
#include "core/programenv.h"
#include "core/typeahead.h"
#include "exams/reading/poolsearch.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kPool = QStringLiteral("ogrenci2");
QString global(const char* name) { return getGlobal(QLatin1String(name)).value_or(kp::Value()).toText(); }
}  // namespace

PoolListModel::PoolListModel(QObject* parent)
    : TableGridModel(parent, {{u8("no"), u8("No")},
                              {u8("adisoyadi"), u8("Adı Soyadı")},
                              {u8("okul"), u8("Okul")},
                              {u8("bolum"), u8("Bölüm")},
                              {u8("sinif"), u8("Sınıf")}}) {
    setRowColour([](const kp::Table& t) { return t.l(u8("girmedi")) ? QColor(140, 250, 250) : QColor(Qt::white); });
}

// Limits the row colour set in the constructor to column 1, the name; the other columns return an
// empty value and keep the view's default background.
QVariant PoolListModel::background(int row, int column) const {
    return column == 1 ? TableGridModel::background(row, column) : QVariant();
}

PoolPicker::PoolPicker(QWidget* parent) : QDialog(parent) {
    kp::Table* pool = kp::ws().get(kPool);
    // Without the pool table the widget pointers stay null and opened_ stays false, and ogrencisec
    // then does not run the dialog.
    if (!pool) return;
    opened_ = true;
    setFixedSize(640, 520);
    setObjectName("ogrencisec");
    const QString degisen = global("degisen");
    setWindowTitle(global("degisenno") + u' ' + degisen);
    kp::ws().select(kPool);
    // Filter and order are set before the opening seek, because poolOpeningRow looks for its
    // prefixes in name order.
    pool->setFilter({});
    pool->setOrder(u8("adisoyadix"));
    poolOpeningRow(*pool, degisen);

    model_ = new PoolListModel(this);
    list_ = new QTableView(this);
    list_->setObjectName("liste");
    list_->setGeometry(10, 10, 620, 420);
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(18);
    list_->horizontalHeader()->setFixedHeight(22);
    list_->installEventFilter(this);
    // The record found by the seek is noted before bind and gone back to afterwards, so the
    // opening row does not depend on where bind leaves the cursor.
    const int here = pool->eof() ? 0 : pool->recno();
    model_->bind(pool);
    if (here > 0) pool->go(here);
    list_->setColumnWidth(0, 80);
    list_->setColumnWidth(1, 240);
    list_->setColumnWidth(2, 70);
    list_->setColumnWidth(3, 70);
    list_->horizontalHeader()->setStretchLastSection(true);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (moving_) return;
        if (const int rec = model_->recordAt(i.row()); rec > 0) this->pool().go(rec);
    });
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (const int rec = model_->recordAt(i.row()); rec > 0) this->pool().go(rec);
        choose();
    });

    ara_ = displayBox(this, "ara", 10, 442, 150);
    search_ = textBox(this, "arama", 170, 442, 200, 25);
    searchButton_ = formButton(u8("Ara"), this, "ara_dugme", 376, 440, 70, 28);
    choose_ = formButton(u8("SEÇ    "), this, "sec", 500, 470, 130, 40);
    choose_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(searchButton_, &QPushButton::clicked, this, &PoolPicker::search);
    connect(search_, &QLineEdit::returnPressed, this, &PoolPicker::search);
    connect(choose_, &QPushButton::clicked, this, &PoolPicker::choose);
    showCurrent();
    list_->setFocus();
}

kp::Table& PoolPicker::pool() const { return kp::ws()[kPool]; }

// Moves the list to the cursor's record. moving_ is raised meanwhile, so the row change this
// causes does not move the cursor again through the currentRowChanged handler.
void PoolPicker::showCurrent() {
    moving_ = true;
    showCurrentRecord(list_, *model_, 1, false, QAbstractItemView::PositionAtCenter);
    moving_ = false;
}

void PoolPicker::search() {
    switch (poolSearch(pool(), search_->text())) {
    case PoolSearch::OnlyThisOne: kp::dialogs().wait(poolNoOtherText()); break;
    case PoolSearch::NotFound: kp::dialogs().wait(poolNotFoundText()); break;
    default: break;
    }
    showCurrent();
    list_->setFocus();
}

void PoolPicker::choose() {
    kp::Table& t = pool();
    // At end of file there is no student to hand over, so the globals keep their values and the
    // dialog stays open.
    if (t.eof()) return;
    setGlobal(u8("istenen"), kp::Value(t.c(u8("adisoyadi"))));
    setGlobal(u8("degisenno"), kp::Value(t.c(u8("no"))));
    accept();
}

bool PoolPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter is kept out of the type-ahead and passed on to the list's own handling.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
        const TypeAhead r = typeAheadPress(k, ctx().ara, pool());
        if (r == TypeAhead::NotMine) return false;
        // An ignored key is swallowed here, while one that is not the type-ahead's still reaches
        // the list.
        if (r == TypeAhead::Ignored) return true;
        ara_->setText(ctx().ara);
        showCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ogrencisec(QWidget* parent) {
    PoolPicker p(parent);
    if (p.opened()) p.exec();
}

}  // namespace kc
