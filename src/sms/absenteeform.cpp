#include "sms/absenteeform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sms/absentees.h"
#include "sms/formparts.h"
#include "students/printrun.h"

namespace kc {

namespace {

const QString kPrintAlias = QStringLiteral("girmeyen");

}  // namespace

AbsenteeForm::AbsenteeForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    frameSmsForm(this, "sms_girmedi", QStringLiteral("SINAVAGİRMEYEN ÖĞRENCİLER"), 760, 600);
    list_ = kp::ws().get(QStringLiteral("sill"));

    QLabel* head = placeLabel(QStringLiteral("SINAVAGİRMEYEN ÖĞRENCİLER"), this, 16, 10, 600, 30);
    head->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    closePictureButton(this, 716, 8);

    grid_ = new QTableWidget(this);
    grid_->setObjectName("liste");
    grid_->setColumnCount(4);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Seçim"), QStringLiteral("Öğrenci Adı Soyadı"),
                                      QStringLiteral("No"), QStringLiteral("Sınıfı")});
    listGridLook(grid_, 20);
    grid_->setGeometry(16, 50, 540, 530);
    grid_->setColumnWidth(0, 50);
    grid_->setColumnWidth(1, 260);
    grid_->setColumnWidth(2, 80);
    grid_->horizontalHeader()->setStretchLastSection(true);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!filling_ && it->column() == 0) ticked(it->row(), it->checkState() == Qt::Checked);
    });

    const int x = 572, w = 172;
    connect(smsButton(QStringLiteral("Tümü işaretli"), this, "tumu", x, 50, w), &QPushButton::clicked, this, [this] {
        if (list_) tickAll(*list_, true);
        fill();
    });
    connect(smsButton(QStringLiteral("Tümü işaretsiz"), this, "hicbiri", x, 86, w), &QPushButton::clicked, this,
            [this] {
                if (list_) tickAll(*list_, false);
                fill();
            });
    placeLabel(QStringLiteral("Sınıf"), this, x, 130, w, 20);
    classes_ = new QComboBox(this);
    classes_->setObjectName("sinif");
    classes_->setGeometry(x, 152, w, 24);
    if (list_) classes_->addItems(absenteeClasses(*list_));
    classes_->setCurrentIndex(-1);
    connect(classes_, &QComboBox::activated, this, [this](int i) {
        if (list_ && i >= 0) tickClass(*list_, classes_->itemText(i));
        fill();
    });
    connect(smsButton(QStringLiteral("Sınıf Seçimi Yok"), this, "sinifyok", x, 184, w), &QPushButton::clicked, this,
            [this] {
                classes_->setCurrentIndex(-1);
                if (list_) tickAll(*list_, true);
                fill();
            });
    connect(smsButton(QStringLiteral("Yazdır"), this, "yazdir", x, 480, w), &QPushButton::clicked, this,
            &AbsenteeForm::print);
    connect(smsButton(QStringLiteral("SMS gönder"), this, "smsgonder", x, 516, w), &QPushButton::clicked, this,
            &AbsenteeForm::sendSms);

    if (list_) list_->goTop();
    fill();
    grid_->setFocus();
}

void AbsenteeForm::fill() {
    filling_ = true;
    grid_->setRowCount(0);
    if (list_) {
        const int keep = list_->recno();
        int row = 0;
        grid_->setRowCount(list_->count());
        for (list_->goTop(); !list_->eof() && row < grid_->rowCount(); list_->skip(), ++row) {
            const bool on = int(list_->n(QStringLiteral("secim"))) == 1;
            const QColor ink = on ? QColor(Qt::black) : QColor(170, 170, 170);
            auto* tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            tick->setData(Qt::UserRole, list_->recno());
            grid_->setItem(row, 0, tick);
            const QString cells[] = {kp::trim(list_->c(QStringLiteral("adisoyadi"))),
                                     kp::trim(list_->c(QStringLiteral("no"))),
                                     kp::trim(list_->c(QStringLiteral("sinif")))};
            for (int c = 0; c < 3; ++c) {
                auto* it = new QTableWidgetItem(cells[c]);
                it->setFlags(Qt::ItemIsEnabled);
                it->setForeground(ink);
                grid_->setItem(row, c + 1, it);
            }
        }
        list_->go(keep);
    }
    filling_ = false;
}

void AbsenteeForm::ticked(int row, bool on) {
    if (!list_) return;
    const int record = grid_->item(row, 0)->data(Qt::UserRole).toInt();
    const int keep = list_->recno();
    if (list_->go(record))
        if (kp::Status st = list_->replace(QStringLiteral("secim"), on ? 1 : 0); !st) kp::dialogs().wait(st.message(), 0);
    list_->go(keep);
    // Only the row's ink changes here: the item that reported the click stays in place.
    filling_ = true;
    const QColor ink = on ? QColor(Qt::black) : QColor(170, 170, 170);
    for (int c = 1; c < 4; ++c)
        if (QTableWidgetItem* it = grid_->item(row, c)) it->setForeground(ink);
    filling_ = false;
}

void AbsenteeForm::print() {
    if (!list_) return;
    kp::Result<kp::Table*> rows = tickedRows(*list_, kPrintAlias);
    if (!rows) {
        kp::dialogs().wait(rows.message(), 0);
        return;
    }
    students::previewLayout(QStringLiteral("yazici\\girmeyen"), kPrintAlias);
    kp::ws().close(kPrintAlias);
}

void AbsenteeForm::sendSms() {
    ctx().baslik = QStringLiteral("Gelmeyen Öğrenciler");
    // The composer reads `sill` and the kind the opener left in mesajkim.
    openForm(QStringLiteral("sms4"), this);
    fill();
}

}  // namespace kc
