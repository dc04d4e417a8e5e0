/*
 * Shows the cash book in a dialog with a grid, a row of figure buttons and a detail panel. The
 * constructor computes rows_ once, and from then on the grid's current row serves as the index
 * into rows_, so the grid must not be sorted or reordered on its own. Details are read from the
 * workspace tables at each click, so these must stay open while the dialog lives. muhrapor3 sees
 * to that: it opens the tables, clears their filters and then runs the dialog.
 */
#include "accounting/cashbookform.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString figureText(const kp::Decimal& d) { return d.str(9, 2); }

// The returned item has no owner until setItem hands it to a table, which then deletes it.
QTableWidgetItem* cell(const QString& text, bool right) {
    auto* i = new QTableWidgetItem(text);
    if (right) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// `whole` drops the decimals, which suits a slot index; other numbers are shown with two.
QString valueText(const kp::Value& v, bool whole) {
    if (v.isDate()) return kp::dmy(v.toDate());
    if (v.isNumber()) return kp::Decimal::fromDouble(v.toNumber()).toString(whole ? 0 : 2);
    return v.toText().trimmed();
}

}  // namespace

CashBookForm::CashBookForm(bool monthly, QWidget* parent) : QDialog(parent), monthly_(monthly) {
    setWindowTitle(monthly ? QString::fromUtf8("Aylık Kasa İşlemleri") : QString::fromUtf8("Günlük Kasa İşlemleri"));
    resize(1024, 740);
    rows_ = buildCashBook(monthly);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    excel_ = new QPushButton(QStringLiteral("EXCEL"), this);
    // In a QDialog, Enter presses an auto-default button; switching that off keeps Enter from
    // starting an export or closing the form.
    excel_->setAutoDefault(false);
    const QString pic = kp::existingCase(QStringLiteral("ozl/kapat.bmp"));
    close_ = new QPushButton(this);
    if (QFileInfo::exists(pic))
        close_->setIcon(QIcon(pic));
    else
        close_->setText(QStringLiteral("Kapat"));
    close_->setToolTip(QStringLiteral("Kapat"));
    close_->setAutoDefault(false);
    bar->addWidget(excel_);
    bar->addStretch();
    bar->addWidget(close_);
    top->addLayout(bar);

    const QStringList heads = cashBookHeadings();
    book_ = new QTableWidget(int(rows_.size()), heads.size(), this);
    book_->setHorizontalHeaderLabels(heads);
    book_->horizontalHeader()->setDefaultSectionSize(63);
    book_->horizontalHeader()->setFixedHeight(96);
    book_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    QFont small = book_->horizontalHeader()->font();
    small.setPointSize(7);
    book_->horizontalHeader()->setFont(small);
    book_->setColumnWidth(0, 96);
    book_->verticalHeader()->setDefaultSectionSize(20);
    book_->verticalHeader()->hide();
    book_->setSelectionBehavior(QAbstractItemView::SelectRows);
    book_->setSelectionMode(QAbstractItemView::SingleSelection);
    book_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < int(rows_.size()); ++r) {
        const CashRow& row = rows_[size_t(r)];
        book_->setItem(r, 0, cell(row.name, false));
        // Column 0 holds the period name, so figure c sits in column c + 1: ExpenseCash, number
        // 11, goes to column 12. Cash and balance follow in 13 and 14.
        for (int c = 0; c < kCashColumns; ++c) book_->setItem(r, c + 1, cell(row.figures[size_t(c)].toString(2), true));
        book_->setItem(r, 13, cell(row.cash.toString(2), true));
        book_->setItem(r, 14, cell(row.balance.toString(2), true));
    }
    top->addWidget(book_, 3);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(8);
    // Buttons 0 to 11 show the figures and open their detail, 12 shows the period's cash and 13
    // its name. The last two have no list behind them and stay unconnected.
    for (int i = 0; i < 14; ++i) {
        auto* b = new QPushButton(this);
        b->setFont(mono);
        b->setAutoDefault(false);
        b->setMinimumWidth(10);
        figures_.push_back(b);
        buttons->addWidget(b, i == 13 ? 2 : 1);
        if (i < kCashColumns) connect(b, &QPushButton::clicked, this, [this, i] { openDetail(CashColumn(i)); });
    }
    top->addLayout(buttons);

    detail_ = new QTableWidget(this);
    detail_->verticalHeader()->hide();
    detail_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detail_->setSelectionBehavior(QAbstractItemView::SelectRows);
    detail_->hide();
    top->addWidget(detail_, 2);

    // Connected only now because showFigures writes to all fourteen buttons, which must exist
    // before the current cell can change.
    connect(book_, &QTableWidget::currentCellChanged, this, [this] { showFigures(); });
    // Works in two steps: with the detail panel open the first click only hides it, and the next
    // one closes the form.
    connect(close_, &QPushButton::clicked, this, [this] {
        if (detail_->isVisible())
            detail_->hide();
        else
            close();
    });
    connect(excel_, &QPushButton::clicked, this, &CashBookForm::exportExcel);
    if (!rows_.empty()) book_->selectRow(0);
    // Needed for an empty book, where no row gets selected and the buttons would stay blank.
    showFigures();
}

void CashBookForm::showFigures() {
    const int r = book_->currentRow();
    // Stands in when no row is current, giving zero figures and no name. It must live as long as
    // `row`, which may refer to it.
    const CashRow empty;
    const CashRow& row = r >= 0 && r < int(rows_.size()) ? rows_[size_t(r)] : empty;
    for (int i = 0; i < kCashColumns; ++i) figures_[size_t(i)]->setText(figureText(row.figures[size_t(i)]));
    figures_[12]->setText(figureText(row.cash));
    figures_[13]->setText(row.name);
}

void CashBookForm::openDetail(CashColumn column) {
    const int r = book_->currentRow();
    const QDate period = r >= 0 && r < int(rows_.size()) ? rows_[size_t(r)].date : QDate();
    // The row index decides whether to load, not the date: an invalid date is also the key of the
    // dateless period, which has a list of its own.
    const CashDetail d = r >= 0 && r < int(rows_.size()) ? cashDetail(column, period, monthly_) : CashDetail{};
    // clear() removes the header labels too, and labels can only be set on existing columns, so
    // the column count has to come before them.
    detail_->clear();
    detail_->setColumnCount(d.fields.size());
    detail_->setHorizontalHeaderLabels(d.fields);
    detail_->setRowCount(int(d.rows.size()));
    for (int i = 0; i < int(d.rows.size()); ++i)
        for (int c = 0; c < int(d.rows[size_t(i)].size()); ++c) {
            const kp::Value& v = d.rows[size_t(i)][size_t(c)];
            detail_->setItem(i, c, cell(valueText(v, d.fields[c] == QStringLiteral("taksit")), v.isNumber()));
        }
    detail_->show();
}

void CashBookForm::exportExcel() {
    const QString name = kp::askXlsxFile(QStringLiteral("Excel Dosya Adı"), QString());
    if (name.isEmpty()) return;
    kp::Sheet s;
    s.name = QStringLiteral("kasa");
    // The names match the columns written below by position. The last one, tarih, has no column in
    // the grid.
    const QStringList fields{"donem", "muh1a", "muh1b", "muh1c", "muh2a", "muh2b", "muh2c", "muh3a",
                             "muh3b", "muh3c", "muh4x", "muh4y", "muh4z", "donemkasa", "devreden", "tarih"};
    for (int c = 0; c < fields.size(); ++c) s.set(0, c, kp::Value(fields[c]));
    // Sheet row 0 holds the field names, so book row r goes to sheet row r + 1.
    for (int r = 0; r < int(rows_.size()); ++r) {
        const CashRow& row = rows_[size_t(r)];
        s.set(r + 1, 0, kp::Value(row.name));
        for (int c = 0; c < kCashColumns; ++c) s.set(r + 1, c + 1, kp::Value(row.figures[size_t(c)].toDouble()));
        s.set(r + 1, 13, kp::Value(row.cash.toDouble()));
        s.set(r + 1, 14, kp::Value(row.balance.toDouble()));
        // The dateless period leaves its tarih cell unset.
        if (row.date.isValid()) s.set(r + 1, 15, kp::Value(row.date));
    }
    if (kp::Status st = kp::tellXlsxWritten(kp::writeXlsx(name, s), name); !st)
        kp::dialogs().wait(st.message());
}

void muhrapor3(QWidget* parent) {
    // The first table that fails to open ends the call with a message, before a form is built on
    // an incomplete set.
    for (const auto& [name, folder] : {std::pair{"muhogrenci2", int(YearFolder)}, {"muhodeme2", int(YearFolder)},
                                       {"ggider", int(YearFolder)}, {"ggelir", int(YearFolder)}})
        if (kp::Status s = dosyaac(QString::fromLatin1(name), folder); !s) {
            kp::dialogs().message(s.message(), kp::Buttons::Ok, QStringLiteral("Kasa"), kp::Icon::Warning);
            return;
        }
    // A filter left on one of these tables would hide rows from the sums and from the detail
    // lists. This has to happen before the form is constructed, as its constructor reads the
    // tables.
    for (const char* t : {"muhogrenci2", "muhodeme2", "ggider", "ggelir"}) kp::ws()[QString::fromLatin1(t)].setFilter({});
    // "AY" selects the monthly book; any other value gives the daily one.
    CashBookForm f(ctx().islem == QStringLiteral("AY"), parent);
    f.exec();
}

}  // namespace kc::accounting
