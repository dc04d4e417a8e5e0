/*
 * Shows the message history in a grid, filtered by the kind picked in the drop-down. The
 * constructor opens a second handle on the file of `mesaj34` and builds one column per field;
 * showKind then filters that handle, binds the model to it again and updates the count. If the
 * table cannot be opened, the form still appears, with an empty grid.
 */
#include "sms/historyform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "core/catalogue.h"
#include "core/formkit.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "sms/formparts.h"
#include "sms/smshistory.h"
#include "core/tablegrid.h"

namespace kc {

SmsHistoryForm::SmsHistoryForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    frameSmsForm(this, "sms_rapor", QStringLiteral("SMS RAPORLARI"), 1000, 680);
    if (kp::Status st = dosyaac(QStringLiteral("mesaj34"), YearFolder); !st) kp::dialogs().wait(st.message(), 0);
    // A handle of its own: the kind's filter never reaches the senders' `mesaj34`, and the list of
    // the student records may stay open beside this one.
    if (kp::Table* h = kp::ws().get(QStringLiteral("mesaj34")); h && !h->path().isEmpty()) {
        kp::Result<std::shared_ptr<kp::Table>> own = kp::Table::open(h->path(), kp::OpenMode::Shared);
        if (own) own_ = *own;
        else kp::dialogs().wait(own.message(), 0);
    }
    // Borrowed from own_, which keeps the table open for as long as the form lives; null when
    // opening failed.
    history_ = own_.get();

    QLabel* head = placeLabel(QStringLiteral("SMS RAPORLARI"), this, 16, 10, 400, 30);
    head->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    closePictureButton(this, 956, 8);

    captionLabel(QStringLiteral("Rapor türü"), this, 420, 14, 90);
    kind_ = new QComboBox(this);
    kind_->setObjectName("raportur");
    kind_->setGeometry(520, 14, 240, 24);
    // Filled before the signal is connected below: addItems already changes the current index, and
    // showKind needs model_, which does not exist yet here.
    kind_->addItems(historyKinds());
    captionLabel(QStringLiteral("Kayıt"), this, 770, 14, 60);
    count_ = displayBox(this, "kayitsayisi", 840, 14, 90);
    count_->setAlignment(Qt::AlignRight);

    std::vector<TableGridModel::Column> columns;
    if (history_)
        for (const kp::FieldDef& f : history_->fields()) columns.push_back({f.name, historyHeader(f.name)});
    model_ = new TableGridModel(this, std::move(columns));
    grid_ = new QTableView(this);
    grid_->setObjectName("liste");
    grid_->setModel(model_);
    listGridLook(grid_, 19);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setGeometry(16, 50, 968, 612);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { showKind(); });
    showKind();
    const int widths[] = {86, 50, 100, 170, 130, 170};
    // The test on columnCount covers a history that did not open, where the model has no columns.
    for (int i = 0; i < 6 && i < model_->columnCount(); ++i) grid_->setColumnWidth(i, widths[i]);
    grid_->setFocus();
}

SmsHistoryForm::~SmsHistoryForm() = default;

void SmsHistoryForm::showKind() {
    if (!history_) return;
    // The filter is set before the model is bound, so the row count shown afterwards is that of
    // the chosen kind, not of the whole history.
    history_->setFilter(historyFilter(kind_->currentText()));
    history_->goTop();
    model_->bind(history_);
    count_->setText(QString::number(model_->rowCount()));
}

}  // namespace kc
