/*
 * Puts the import rules on one dialog and holds no import logic itself. The constructor opens the
 * tables, binds one list to the column map and one to the field catalogue, and connects the
 * buttons; assigning and clearing act on the current rows of those tables. Reading a sheet swaps
 * in a new preview and rebuilds its list, and importing appends that preview, opens the form
 * bakim2 and closes this one. If the tables cannot be opened the widgets are never created, so
 * callers must ask opened() before using the form.
 */
#include "students/excelimportform.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "students/excelimport.h"
#include "students/ticklist.h"

namespace kc::students {

ExcelImportForm::ExcelImportForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("excel2"));
    setWindowTitle(QStringLiteral("EXCEL dosyasından Öğrenci Aktarımı"));
    setFixedSize(1000, 700);

    // Has to come before the models below, which bind to the tables this call puts in the
    // workspace.
    kp::Status st = openImport();
    opened_ = bool(st);
    // Leaves the list and button pointers null. excel2 sees this through opened() and does not run
    // the dialog, so the user gets just this message.
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }

    mapModel_ = new CursorListModel({{QStringLiteral("Excel Kolonu"), QStringLiteral("harf"), 90},
                                     {QStringLiteral("Seçili Alan Başlığı"), QStringLiteral("alanbaslik"), 170}},
                                    {}, this);
    map_ = new TickListView(this);
    map_->setObjectName(QStringLiteral("kolonlar"));
    map_->setGeometry(16, 16, 290, 300);
    map_->setListModel(mapModel_);
    mapModel_->bind(kp::ws().get(QStringLiteral("excelw")));
    // assignColumn and clearColumn take no row argument and use the table's current row, so the
    // list's selection has to be carried over to the table.
    followCurrentRow(map_);

    assign_ = new QToolButton(this);
    assign_->setObjectName(QStringLiteral("ata"));
    assign_->setArrowType(Qt::LeftArrow);
    assign_->setToolTip(QStringLiteral("Alanı kolona ata"));
    assign_->setGeometry(316, 110, 40, 40);
    clear_ = new QToolButton(this);
    clear_->setObjectName(QStringLiteral("kaldir"));
    clear_->setArrowType(Qt::RightArrow);
    clear_->setToolTip(QStringLiteral("Kolonun alanını kaldır"));
    clear_->setGeometry(316, 170, 40, 40);

    fieldModel_ = new CursorListModel({{QStringLiteral("Tüm Alanlar"), QStringLiteral("alanbaslik"), 170},
                                       {QStringLiteral(" "), QStringLiteral("isaret"), 30}},
                                      {}, this);
    fields_ = new TickListView(this);
    fields_->setObjectName(QStringLiteral("alanlar"));
    fields_->setGeometry(366, 16, 230, 300);
    fields_->setListModel(fieldModel_);
    fieldModel_->bind(kp::ws().get(QStringLiteral("alanlar")));
    followCurrentRow(fields_);

    // One assignment changes both sides, the caption in the map and the mark in the catalogue, so
    // both lists are refreshed. A refused one changes nothing on screen.
    connect(assign_, &QToolButton::clicked, this, [this] {
        if (assignColumn()) {
            mapModel_->refresh();
            fieldModel_->refresh();
        }
    });
    connect(clear_, &QToolButton::clicked, this, [this] {
        if (clearColumn()) {
            mapModel_->refresh();
            fieldModel_->refresh();
            // clearColumn has moved the catalogue to the freed field, so focus goes to that list,
            // ready for another choice.
            fields_->setFocus();
        }
    });

    auto* heading = new QLabel(QStringLiteral("İşleme başlamadan önce EXCEL dosyanız hakkında dikkat etmeniz gerekenler:"), this);
    heading->setWordWrap(true);
    heading->setGeometry(612, 16, 370, 40);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    auto* points = new QLabel(
        QStringLiteral("1) Excel dosyanızda tüm sayfayı seçip biçimleri temizle komutuyla renk, yazı tipi ve "
                       "kenarlık gibi tüm biçimlendirmeleri kaldırınız.\n\n"
                       "2) Excel Dosyasını kaydederken kayıt türünü  Microsoft Excel 5.0/95 Çalışma kitabı şeklinde seçiniz."),
        this);
    points->setWordWrap(true);
    points->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    points->setGeometry(612, 62, 370, 130);
    points->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));

    read_ = formButton(QStringLiteral("Excel dosyasından al ve bilgileri kontrol et"), this, "oku", 612, 200, 370, 34);
    delete_ = formButton(QStringLiteral("Mevcut Öğrenci bilgilerinin tamamını sil !"), this, "tumunusil", 612, 244, 370, 30);
    close_ = closePictureButton(this, 950, 282);
    skipped_ = new QLabel(this);
    skipped_->setObjectName(QStringLiteral("atlananlar"));
    skipped_->setGeometry(16, 322, 966, 22);

    // An empty starter model: bindPreview replaces it and deletes it at the end of the
    // constructor.
    previewModel_ = new CursorListModel({}, {}, this);
    preview_ = new TickListView(this);
    preview_->setObjectName(QStringLiteral("onizleme"));
    preview_->setGeometry(16, 348, 966, 290);
    preview_->setListModel(previewModel_);
    import_ = formButton(QStringLiteral("Yukarıdaki Bilgiler doğru ise programa aktarımını gerçekleştir"), this, "aktar",
                         16, 648, 966, 36);
    QFont bf = import_->font();
    bf.setBold(true);
    import_->setFont(bf);
    connect(read_, &QPushButton::clicked, this, &ExcelImportForm::readSheet);
    connect(import_, &QPushButton::clicked, this, &ExcelImportForm::runImport);
    connect(delete_, &QPushButton::clicked, this, &ExcelImportForm::deleteAll);
    (void)buildPreview();
    // Shows the columns of the stored map before a sheet has been read, on the empty cursor just
    // built.
    bindPreview();
}

// Must run after each change of the aktarim cursor, because its columns follow the map and the
// model in use is bound to the earlier cursor. A fresh model is built rather than the old one
// altered.
void ExcelImportForm::bindPreview() {
    kp::Table* p = kp::ws().get(QStringLiteral("aktarim"));
    // Eight pixels per character, kept between 60 and 160: a field of width 5 gets 60, width 15
    // gets 120 and width 25 gets 160. The field name serves as heading.
    QList<ListColumn> cols;
    if (p)
        for (int i = 0; i < p->fieldCount(); ++i)
            cols.push_back({p->field(i).name, p->field(i).name, std::max(60, std::min(160, p->field(i).width * 8))});
    auto* m = new CursorListModel(cols, {}, this);
    preview_->setListModel(m);
    m->bind(p);
    // Deleted only after the view has the new model, so the view never points at a destroyed one.
    // The member is then updated for the next round.
    delete previewModel_;
    previewModel_ = m;
}

// Uses the column map as it stands at this moment; a column assigned afterwards needs another read
// to take effect.
void ExcelImportForm::readSheet() {
    const QString path = kp::dialogs().openFile(QStringLiteral("Veri al"), QString(),
                                                QStringLiteral("Excel (*.xls *.xlsx)"));
    // An empty path means the choice was cancelled; preview and skip text stay as they are.
    if (path.isEmpty()) return;
    auto read = readImportSheet(path);
    // On failure the earlier preview, its list and the skip text all stay, since the rules replace
    // the cursor only on success.
    if (!read) {
        kp::dialogs().message(read.status().message() + QStringLiteral("\nHiçbir kayıt alınmadı."), kp::Buttons::Ok,
                              QString(), kp::Icon::Warning);
        return;
    }
    // When nothing was skipped the text is empty, which also clears the note of an earlier read.
    skipped_->setText(skipsText(read.value()));
    bindPreview();
    preview_->setFocus();
}

void ExcelImportForm::runImport() {
    // The form opens with the look level alone, so the save level is asked for here, before
    // anything is written.
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    auto done = importPreview();
    // The form stays open after an error, with preview and map still in place.
    if (!done) {
        kp::dialogs().message(done.status().message(), kp::Buttons::Ok, QString(), kp::Icon::Error);
        return;
    }
    kp::dialogs().message(importMessage(done.value()));
    // Opened before accept because this dialog is its parent. The message just shown asks for the
    // file maintenance as the next step.
    openForm(QStringLiteral("bakim2"), this);
    accept();
}

// Needs no rights test or question of its own, as deleteAllStudents does both and shows its own
// errors. The preview is not touched, so a sheet already read can still be imported afterwards.
void ExcelImportForm::deleteAll() {
    if (deleteAllStudents()) {
        mapModel_->refresh();
    }
}

// Looking is enough to open the form; saving and deleting ask for their own levels later. The
// dialog lives on the stack, so it is gone when exec returns.
void excel2(QWidget* parent) {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    ExcelImportForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::students
