/*
 * Shows a window that collects exam results from Excel workbooks in an in-memory list and appends
 * that list to the open exam's results table. The form owns the list, and the grid's model works
 * on it through a raw pointer. Reading may be repeated before the transfer, since each workbook
 * adds its rows behind those already there. Nothing reaches the results table until the transfer,
 * which closes the window when it succeeds.
 */
#include "exams/reports/ygsimportform.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "exams/reading/resultsgrid.h"
#include "exams/reports/ygsimport.h"
#include "exams/reports/netsform.h"
#include "platform/dialogs.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

YgsImportForm::YgsImportForm(QWidget* parent) : QDialog(parent), list_(ygsimport::newList()) {
    setObjectName("excelygs");
    setWindowTitle(u8("Excel Dosyasından YGS puanları"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 640);
    screenTitle(u8("Excel Dosyasından YGS puanları"), this, 12, 8, 600);
    closePictureButton(this, 964, 8);
    const QStringList steps = ygsimport::instructions();
    for (int i = 0; i < steps.size(); ++i) {
        auto* l = new QLabel(steps.at(i), this);
        l->setObjectName(QStringLiteral("adim%1").arg(i + 1));
        l->setWordWrap(true);
        // Three steps start at y 44, 88 and 132, so the last ends at 172, just above the grid at
        // 182.
        l->setGeometry(12, 44 + i * 44, 976, 40);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    std::vector<TableGridModel::Column> cols;
    for (const ygsimport::Column& c : ygsimport::columns()) cols.push_back({u8(c.field), u8(c.heading)});
    model_ = new TableGridModel(this, cols);
    grid_ = new QTableView(this);
    grid_->setObjectName("liste");
    grid_->setGeometry(12, 182, 976, 390);
    listGridLook(grid_, 18);
    grid_->setModel(model_);
    model_->bind(list_.get());
    grid_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    grid_->horizontalHeader()->setFixedHeight(38);
    grid_->setColumnWidth(0, 168);
    // Column 0 is the name, 1 to 8 the counts, 9 to 14 the scores: 168 + 8 * 54 + 6 * 62 = 972,
    // within the grid's 976.
    for (int i = 1; i < 15; ++i) grid_->setColumnWidth(i, i < 9 ? 54 : 62);
    auto* read = formButton(u8("    Excel dosyasından al"), this, "al", 12, 588, 300, 36);
    auto* send = formButton(u8("    Bilgileri programa aktar"), this, "aktar", 688, 588, 300, 36);
    connect(read, &QPushButton::clicked, this, &YgsImportForm::readFile);
    connect(send, &QPushButton::clicked, this, &YgsImportForm::transfer);
}

void YgsImportForm::readFile() {
    const QString file = kp::dialogs().openFile(u8("Veri al"), QString(), u8("Excel (*.xls *.xlsx)"));
    if (file.isEmpty()) return;
    auto added = ygsimport::readWorkbook(*list_, file);
    if (!added) kp::dialogs().wait(added.message());
    // Bound again after a failed read too; rows from earlier workbooks are still in the list then.
    model_->bind(list_.get());
    list_->goTop();
    grid_->scrollToTop();
}

void YgsImportForm::transfer() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    kp::Table* results = kp::ws().get(ctx().sele1);
    if (!results) return;
    auto added = ygsimport::transfer(*results, *list_);
    if (!added) {
        // The window stays open with its list intact, so the transfer can be tried again.
        kp::dialogs().wait(added.message());
        return;
    }
    // The grid beside shows the new rows.
    if (auto* grid = qobject_cast<ResultsGrid*>(parentWidget())) grid->activated();
    // Under excelygs this also deletes the form and its list, so the same rows cannot be sent
    // twice from here.
    accept();
}

void excelygs(QWidget* parent) {
    if (!resultScreenMayOpen()) return;
    auto* f = new YgsImportForm(parent);
    // show() does not block, so the form must outlive this function and free itself on closing.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    f->raise();
    f->activateWindow();
}

}  // namespace kc
