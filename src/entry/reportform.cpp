#include "entry/reportform.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "core/context.h"
#include "core/formkit.h"
#include "core/tablegrid.h"
#include "entry/reports.h"
#include "entry/tableeditor.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sms/absentees.h"
#include "students/printrun.h"

namespace kc::entry {

namespace {

const QColor kTicked(128, 255, 255);
const char* const kLists[3] = {"sil1", "sil2", "sil3"};
const char* const kValueField[3] = {"adisoyadi", "tarih", "eylem"};

kp::Table& listOf(int list) { return kp::ws()[QString::fromLatin1(kLists[list])]; }

}  // namespace

ReportForm::ReportForm(QWidget* parent) : QDialog(parent) {
    setObjectName("parrapor");
    setWindowTitle(QStringLiteral("Giriş - Çıkış Raporları"));
    setFixedSize(1000, 730);
    QLabel* head = placeLabel(windowTitle(), this, 12, 8, 600, 30);
    head->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    closePictureButton(this, 956, 6);

    kp::Result<QStringList> built = buildMovements();
    if (!built) kp::dialogs().wait(built.message(), 0);
    else if (!built->isEmpty())
        kp::dialogs().wait(QStringLiteral("Okunamayan günlük tablolar atlandı:\n") + built->join(u'\n'), 0);

    grid_ = new QTableView(this);
    grid_->setObjectName("hareketler");
    listGridLook(grid_);
    grid_->setGeometry(12, 44, 976, 300);
    model_ = new TableGridModel(grid_);
    grid_->setModel(model_);

    // The three choice lists.
    const int y = 354, h = 280;
    const int xs[3] = {12, 302, 500}, ws[3] = {280, 188, 188};
    const QStringList heads[3] = {{QStringLiteral("Seç"), QStringLiteral(".."), QStringLiteral("Sınıf")},
                                  {QStringLiteral("Seç"), QStringLiteral("..")},
                                  {QStringLiteral("Seç"), QStringLiteral("..")}};
    const char* names[3] = {"kisiler", "tarihler", "eylemler"};
    for (int l = 0; l < 3; ++l) {
        QTableWidget* g = listGrid(this, names[l], int(heads[l].size()), heads[l]);
        g->setGeometry(xs[l], y, ws[l], h);
        g->setColumnWidth(0, 36);
        if (l == 0) g->setColumnWidth(1, 170);
        g->horizontalHeader()->setStretchLastSection(true);
        choices_[l] = g;
        connect(g, &QTableWidget::itemChanged, this, [this, l](QTableWidgetItem* it) {
            if (!filling_ && it->column() == 0) ticked(l, it->row(), it->checkState() == Qt::Checked);
        });
        QPushButton* all = formButton(QStringLiteral("Tümü işaretli"), this, "", xs[l], y + h + 4, ws[l], 26);
        all->setObjectName(QStringLiteral("tumu%1").arg(l + 1));
        all->setToolTip(QStringLiteral("Tümü işaretli"));
        QPushButton* none = formButton(QStringLiteral("Tümü işaretsiz"), this, "", xs[l], y + h + 32, ws[l], 26);
        none->setObjectName(QStringLiteral("hicbiri%1").arg(l + 1));
        none->setToolTip(QStringLiteral("Tümü işaretsiz"));
        connect(all, &QPushButton::clicked, this, [this, l] { tickAllOf(l, true); });
        connect(none, &QPushButton::clicked, this, [this, l] { tickAllOf(l, false); });
        fillChoices(l);
    }
    connect(choices_[1], &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_ || row < 0 || !choices_[1]->item(row, 1)) return;
        const QString date = choices_[1]->item(row, 1)->text();
        sheetDate_->setText(date);
        fileDate_->setText(date);
    });

    // Buttons, the class sheet and the file check.
    const int x = 700, w = 288;
    connect(formButton(QStringLiteral("Ekranda göster"), this, "goster", x, y, w, 32), &QPushButton::clicked, this,
            &ReportForm::show_);
    connect(formButton(QStringLiteral("Yazıcıya gönder"), this, "yazici", x, y + 38, w, 32), &QPushButton::clicked,
            this, &ReportForm::printMovements);
    connect(formButton(QStringLiteral("Excel e gönder"), this, "excel", x, y + 76, w, 32), &QPushButton::clicked, this,
            &ReportForm::toExcel);

    auto* sheet = new QGroupBox(QStringLiteral("Sınıf Günlük Tablo"), this);
    sheet->setGeometry(x, y + 118, w, 116);
    captionLabel(QStringLiteral("Tarih"), sheet, 6, 24, 50);
    sheetDate_ = textBox(sheet, "sinif_tarih", 62, 24, 110, 11);
    captionLabel(QStringLiteral("Sınıf"), sheet, 6, 54, 50);
    classes_ = new QComboBox(sheet);
    classes_->setObjectName("sinif");
    classes_->setGeometry(62, 54, 110, 24);
    kp::query::forEachRow(kp::ws()[QStringLiteral("sil5")],
                          [&](kp::Table& r) { classes_->addItem(kp::trim(r.c(QStringLiteral("sinifadi")))); });
    classes_->setCurrentIndex(-1);
    connect(formButton(QStringLiteral("Tüm Sınıflar"), sheet, "tumsiniflar", 178, 54, 102, 26), &QPushButton::clicked,
            this, [this] { classes_->setCurrentIndex(-1); });
    connect(formButton(QStringLiteral("Sınıf Günlük Tablo"), sheet, "gunluktablo", 62, 84, 218, 26),
            &QPushButton::clicked, this, &ReportForm::printSheet);

    auto* check = new QGroupBox(QStringLiteral("Dosya Kontrolü"), this);
    check->setGeometry(x, y + 240, w, 60);
    captionLabel(QStringLiteral("Tarih"), check, 6, 24, 50);
    fileDate_ = textBox(check, "dosya_tarih", 62, 24, 110, 11);
    connect(formButton(QStringLiteral("Dosya Kontrolü"), check, "dosyakontrol", 178, 23, 102, 26), &QPushButton::clicked,
            this, &ReportForm::checkFile);

    refreshMovements();
}

void ReportForm::fillChoices(int l) {
    filling_ = true;
    QTableWidget* g = choices_[l];
    kp::Table& list = listOf(l);
    g->setRowCount(list.count());
    int row = 0;
    kp::query::forEachRow(list, [&](kp::Table& r) {
        const bool on = int(r.n(QStringLiteral("secim"))) == 1;
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        tick->setData(Qt::UserRole, r.recno());
        g->setItem(row, 0, tick);
        QStringList cells = {kp::trim(r.c(QString::fromLatin1(kValueField[l])))};
        if (l == 0) cells << kp::trim(r.c(QStringLiteral("sinif")));
        for (int c = 0; c < cells.size(); ++c) {
            auto* it = new QTableWidgetItem(cells[c]);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            g->setItem(row, c + 1, it);
        }
        for (int c = 0; c < g->columnCount(); ++c) g->item(row, c)->setBackground(on ? kTicked : QColor(Qt::white));
        ++row;
    });
    filling_ = false;
}

void ReportForm::ticked(int l, int row, bool on) {
    kp::Table& list = listOf(l);
    const int keep = list.recno();
    if (list.go(choices_[l]->item(row, 0)->data(Qt::UserRole).toInt()))
        if (kp::Status st = list.replace(QStringLiteral("secim"), on ? 1 : 0); !st) kp::dialogs().wait(st.message(), 0);
    list.go(keep);
    filling_ = true;
    for (int c = 0; c < choices_[l]->columnCount(); ++c)
        if (QTableWidgetItem* it = choices_[l]->item(row, c)) it->setBackground(on ? kTicked : QColor(Qt::white));
    filling_ = false;
}

void ReportForm::tickAllOf(int l, bool on) {
    if (kp::Status st = tickAll(listOf(l), on); !st) kp::dialogs().wait(st.message(), 0);
    fillChoices(l);
}

void ReportForm::refreshMovements() {
    model_->bind(kp::ws().get(QStringLiteral("sill")));
    const int widths[] = {90, 70, 170, 60, 80, 90, 170, 100, 110, 50, 40};
    for (int i = 0; i < int(std::size(widths)) && i < model_->columnCount(); ++i) grid_->setColumnWidth(i, widths[i]);
    if (model_->rowCount() > 0) grid_->selectRow(0);
}

void ReportForm::show_() {
    if (kp::Status st = applyChoices(); !st) kp::dialogs().wait(st.message(), 0);
    refreshMovements();
}

void ReportForm::toExcel() {
    showMarked();
    refreshMovements();
    const QString name = kp::askXlsxFile(QStringLiteral("Excel Dosya Adı"), QStringLiteral("giriscikis"));
    if (name.isEmpty()) return;
    if (kp::Status st = kp::tellXlsxWritten(kp::writeTableXlsx(name, kp::ws()[QStringLiteral("sill")]), name); !st)
        kp::dialogs().wait(st.message(), 0);
}

void ReportForm::printMovements() {
    if (kp::Status st = students::previewLayout(QStringLiteral("yazici\\giriscikis"), QStringLiteral("sill")); !st)
        kp::dialogs().wait(st.message(), 0);
    kp::ws()[QStringLiteral("sill")].goTop();
}

void ReportForm::printSheet() {
    const QString date = kp::trim(sheetDate_->text());
    const QString cls = classes_->currentIndex() < 0 ? QString() : kp::trim(classes_->currentText());
    if (kp::Status st = classSheet(date, cls); !st) {
        kp::dialogs().wait(st.message(), 3);
        return;
    }
    Context& c = ctx();
    c.degisken3 = kp::Value(date);
    c.degisken4 = kp::Value(cls);
    if (kp::Status st = students::previewLayout(QStringLiteral("yazici\\SINIFDEVAM"), QStringLiteral("sil7")); !st)
        kp::dialogs().wait(st.message(), 0);
}

void ReportForm::checkFile() {
    kp::Result<QString> file = dayTableOfDate(fileDate_->text());
    if (!file) {
        kp::dialogs().wait(file.message(), 3);
        fileDate_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString alias = QFileInfo(file.value()).completeBaseName().toLower();
    kp::Result<kp::Table*> t = kp::ws().use(kp::existingCase(file.value()), alias, kp::OpenMode::Shared);
    if (!t) {
        kp::dialogs().wait(t.message(), 0);
        return;
    }
    TableEditor view(*t.value(), file.value(), this);
    view.exec();
}

}  // namespace kc::entry
