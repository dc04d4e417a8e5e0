/*
 * Builds and runs the modal backup dialog, which holds a full-backup panel and a selective-backup
 * panel in the same place and shows one of them. Construction first switches the program to
 * exclusive table work, and closing the dialog runs aktif, so the two ends belong together. Each
 * start button takes a fresh time stamp into when_, hands it to the backup function and reports
 * the outcome on the form or in a message. The full path also records the finished backup and then
 * closes the workspace tables again. The selective path previews its folder name live from the
 * same stamp, parts and branch code that the backup gets.
 */
#include "core/backupform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "core/backup.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/menupictures.h"
#include "core/rights.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

void showFailure(const QString& text) { showWarning(QStringLiteral("Yedekleme"), text); }

}  // namespace

// Both panels are built whichever one is shown, so the accessors in the header return real widgets
// in both modes. Qt's parent ownership deletes them with the form.
BackupForm::BackupForm(QWidget* parent) : QDialog(parent) {
    // Backups copy table files: nothing of ours stays open, and what opens meanwhile is exclusive.
    beginExclusiveWork();

    setObjectName("yedekle");
    setWindowTitle(QStringLiteral("YEDEK ALMA İŞLEMLERİ"));
    setFixedSize(760, 560);
    // First stamp, for the boxes and the name preview; restamp replaces it at each start.
    when_ = kp::clock().now();

    auto* title = placeLabel(QStringLiteral("YEDEK ALMA İŞLEMLERİ"), this, 16, 10, 500, 26);
    title->setObjectName("baslik");
    title->setStyleSheet("font-size: 15px; font-weight: bold;");
    close_ = closePictureButton(this, 720, 6);

    // ---- full backup ----
    fullPanel_ = new QFrame(this);
    fullPanel_->setObjectName("tumyedek");
    fullPanel_->setFrameShape(QFrame::StyledPanel);
    fullPanel_->setGeometry(10, 44, 740, 506);
    placeLabel(QStringLiteral("Tarih"), fullPanel_, 10, 10, 50);
    date_ = displayBox(fullPanel_, "tarih", 60, 10, 100);
    date_->setText(kp::dmy(when_.date()));
    placeLabel(QStringLiteral("Saat"), fullPanel_, 180, 10, 40);
    time_ = displayBox(fullPanel_, "saat", 220, 10, 70);
    time_->setText(when_.time().toString(QStringLiteral("hh:mm")));
    here_ = new QRadioButton(QStringLiteral("Yedekleme işlemi programın kurulu olduğu klasöre yapılacak"), fullPanel_);
    here_->setGeometry(10, 40, 500, 22);
    here_->setChecked(true);
    choose_ = new QRadioButton(QStringLiteral("Yedeklemenin yapılacağı yeri ben belirleyeceğim"), fullPanel_);
    choose_->setGeometry(10, 62, 500, 22);
    auto* group = new QButtonGroup(fullPanel_);
    group->addButton(here_);
    group->addButton(choose_);
    start_ = new QPushButton(QStringLiteral("Yedekleme işlemini başlat"), fullPanel_);
    start_->setObjectName("baslat");
    start_->setGeometry(520, 40, 210, 44);
    connect(start_, &QPushButton::clicked, this, &BackupForm::startFull);
    for (int i = 0; i < 15; ++i) lines_[size_t(i)] = displayBox(fullPanel_, "sonuc", 10, 94 + i * 25, 720);
    folder_ = displayBox(fullPanel_, "yedekklasor", 10, 474, 460);
    done_ = displayBox(fullPanel_, "bitti", 480, 474, 250);
    folder_->hide();
    done_->hide();

    // ---- selective backup ----
    selPanel_ = new QFrame(this);
    selPanel_->setObjectName("ozelyedek");
    selPanel_->setFrameShape(QFrame::StyledPanel);
    selPanel_->setGeometry(10, 44, 740, 506);
    placeLabel(QStringLiteral("Özel Yedekleme İşlemi"), selPanel_, 10, 10, 400)->setStyleSheet("font-weight: bold;");
    const char* captions[] = {"Oğrenci Kayıt", "Muhasebe", "Veli görüşmeleri", "Sınavlar",
                              "Birebirler", "Devamsızlık", "Konular"};
    // The position in captions is the contract with chosenParts: box 3, "Sınavlar", must meet the
    // flag sinavlar at index 3 there. Reordering one list alone would back up the wrong tables.
    for (int i = 0; i < 7; ++i) {
        auto* b = new QCheckBox(QString::fromUtf8(captions[i]), selPanel_);
        b->setGeometry(20, 44 + i * 28, 250, 24);
        connect(b, &QCheckBox::toggled, this, &BackupForm::updateName);
        parts_[size_t(i)] = b;
    }
    placeLabel(QStringLiteral("Şube Kodu"), selPanel_, 300, 44, 80);
    branch_ = new QLineEdit(selPanel_);
    branch_->setObjectName("subekodu");
    branch_->setMaxLength(3);
    branch_->setGeometry(380, 44, 60, 24);
    // letters and digits only: the code becomes part of the folder name
    branch_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]{0,3}"), QRegularExpression::UseUnicodePropertiesOption), branch_));
    // The preview follows each edit of the code; until a box or the code first changes, name_
    // shows the ".." it was created with.
    connect(branch_, &QLineEdit::textChanged, this, &BackupForm::updateName);
    auto* note = placeLabel(QStringLiteral("Şube kodu boş bırakılırsa tüm şubelerin yedeği alınır."), selPanel_, 300, 74, 420, 40);
    note->setWordWrap(true);
    name_ = placeLabel(QStringLiteral(".."), selPanel_, 20, 260, 700);
    name_->setObjectName("klasoradi");
    selStart_ = new QPushButton(QStringLiteral("Yedekleme işlemini başlat"), selPanel_);
    selStart_->setObjectName("ozelbaslat");
    selStart_->setGeometry(20, 300, 240, 44);
    connect(selStart_, &QPushButton::clicked, this, &BackupForm::startSelective);

    // Any kesinyer other than 3 gives the full backup.
    const bool selective = ctx().kesinyer == 3;
    fullPanel_->setVisible(!selective);
    selPanel_->setVisible(selective);
}

// With here_ chosen, target stays empty and goes to fullBackup that way. With choose_, an empty
// answer from the picker ends the method before the stamp changes or anything is copied.
void BackupForm::startFull() {
    QString target;
    if (choose_->isChecked()) {
        target = kp::dialogs().folder(QStringLiteral("Yedeklemenin yapılacağı klasörü seçiniz"), QDir::currentPath());
        if (target.isEmpty()) return;
    }
    // Read once, so the backup and its record name the same school year.
    const int year = ctx().ak_yil;
    restamp();
    auto r = fullBackup(target, when_, year);
    if (!r) {
        showFailure(r.message());
        return;
    }
    // Past the end of the list, value(i) yields a default CopyLine, whose empty path blanks the
    // box; a run with fewer lines thus leaves no text from an earlier one.
    for (int i = 0; i < 15; ++i) {
        const CopyLine line = r->lines.value(i);
        lines_[size_t(i)]->setText(line.path.isEmpty() ? QString()
                                                       : QStringLiteral("%1  %2 dosya yedeklendi").arg(line.path).arg(line.files));
    }
    folder_->setText(r->folder);
    done_->setText(QStringLiteral("Yedekleme İşlemi sona erdi"));
    folder_->show();
    done_->show();
    // The copy is already finished here, so a failure to record it is reported but the result
    // lines stay on the form.
    const kp::Status recorded = recordFullBackup(r.value(), year, kp::clock().today());
    kp::ws().closeAll();  // the log and the settings table must not stay held by us
    // Shown after closeAll, so that no table is held while the message waits for the user.
    if (!recorded) showFailure(recorded.message());
}

// The folder name comes from the date and time boxes; they show the moment of the press, so a
// form left open does not give a later backup an earlier one's name (and replace it).
void BackupForm::restamp() {
    when_ = kp::clock().now();
    date_->setText(kp::dmy(when_.date()));
    time_->setText(when_.time().toString(QStringLiteral("hh:mm")));
}

// Walks the flags through pointers in the order of the captions in the constructor.
SelectiveParts BackupForm::chosenParts() const {
    SelectiveParts p;
    bool* flags[] = {&p.ogrenci, &p.muhasebe, &p.veli, &p.sinavlar, &p.birebir, &p.devam, &p.konular};
    for (int i = 0; i < 7; ++i) *flags[i] = parts_[size_t(i)]->isChecked();
    return p;
}

void BackupForm::updateName() { name_->setText(selectiveFolderName(when_, chosenParts(), branch_->text())); }

// The stamp and the label are renewed before the parts are checked, so the name on the form
// matches the arguments passed to selectiveBackup. With no part ticked, letters() is empty and
// nothing is copied.
void BackupForm::startSelective() {
    const SelectiveParts p = chosenParts();
    restamp();
    updateName();
    if (p.letters().isEmpty()) {
        kp::dialogs().wait(QStringLiteral("Yedeklenecek bölüm seçilmedi."), 5);
        return;
    }
    auto r = selectiveBackup(when_, ctx().ak_yil, p, branch_->text());
    if (!r) {
        showFailure(r.message());
        return;
    }
    kp::dialogs().wait(QStringLiteral("yedekleme işlemi sona erdi"), 5);
}

// Qt routes accept, reject and the window's close button through done, so the re-initialisation
// runs whichever way the dialog ends. A failure of aktif is shown but does not keep the form open.
void BackupForm::done(int r) {
    if (const kp::Status st = aktif(); !st) showFailure(st.message());
    QDialog::done(r);
}

// The right is checked before the form exists, because its constructor already switches to
// exclusive work.
void yedekle(QWidget* parent) {
    if (!yoneticiKontrol()) return;
    BackupForm f(parent);
    f.exec();
}

}  // namespace kc
