/*
 * Shows the backups of a folder and drives a restore from the selected one. fill() loads entries_
 * in step with the grid rows, so the current row index is the key by which showCurrent() and
 * start() reach an entry. start() asks for a plan, puts its questions to the user, hands plan and
 * scope to restoreBackup() and shows what was copied. Exclusive work begins in the constructor and
 * aktif() follows in done(), so the two bracket the life of the dialog.
 */
#include "core/restoreform.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menupictures.h"
#include "core/rights.h"
#include "core/startup.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

const QString kProgramFolderText = QStringLiteral("Programın kurulu olduğu klasör ");

void showFailure(const QString& text) { showWarning(QStringLiteral("Yedekten geri yükleme"), text); }

}  // namespace

RestoreForm::RestoreForm(QWidget* parent) : QDialog(parent) {
    beginExclusiveWork();

    setObjectName("yedekle2");
    setWindowTitle(QStringLiteral("YEDEKTEN GERİ ALMA İŞLEMLERİ"));
    setFixedSize(900, 600);

    auto* title = placeLabel(QStringLiteral("YEDEKTEN GERİ ALMA İŞLEMLERİ"), this, 16, 10, 500, 26);
    title->setObjectName("baslik");
    title->setStyleSheet("font-size: 15px; font-weight: bold;");
    close_ = closePictureButton(this, 860, 6);

    grid_ = listGrid(this, "hhh", 3, {QStringLiteral("Yedeklenmiş Kalsörler"), QStringLiteral("Tarih"), QStringLiteral("saat")});
    grid_->setGeometry(10, 44, 420, 440);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setColumnWidth(0, 240);
    grid_->setColumnWidth(1, 80);
    grid_->setColumnWidth(2, 70);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { showCurrent(); });

    searchLabel_ = placeLabel(kProgramFolderText, this, 10, 490, 320);
    searchLabel_->setObjectName("arananyer");
    search_ = new QPushButton(QStringLiteral("Yedek ara"), this);
    search_->setObjectName("yedekara");
    search_->setGeometry(340, 488, 90, 26);
    connect(search_, &QPushButton::clicked, this, &RestoreForm::searchFolder);

    placeLabel(QStringLiteral("Yedek klasörü :"), this, 440, 44, 100);
    name_ = displayBox(this, "yedekadi", 540, 44, 250);
    date_ = displayBox(this, "yedektarih", 540, 70, 100);
    time_ = displayBox(this, "yedeksaat", 650, 70, 80);
    start_ = new QPushButton(QStringLiteral("Yedekten Geri Yükleme işlemini başlat"), this);
    start_->setObjectName("baslat");
    start_->setGeometry(540, 100, 300, 40);
    connect(start_, &QPushButton::clicked, this, &RestoreForm::start);
    // Fifteen boxes 25 pixels apart, the last at y = 150 + 14 * 25 = 500, above the two boxes at
    // 560 that stay hidden until a restore has finished.
    for (int i = 0; i < 15; ++i) lines_[size_t(i)] = displayBox(this, "sonuc", 440, 150 + i * 25, 450);
    path_ = displayBox(this, "yedekyol", 10, 560, 500);
    done_ = displayBox(this, "bitti", 520, 560, 300);
    path_->hide();
    done_->hide();

    fill();
}

void RestoreForm::fill() {
    // entries_ is replaced before the row count changes, because a change of the current cell
    // calls showCurrent(), which reads entries_.
    entries_ = listBackups(searchDir_);
    grid_->setRowCount(int(entries_.size()));
    for (int i = 0; i < entries_.size(); ++i) {
        const BackupEntry& e = entries_[i];
        // Only the cell is cut to 40 characters; start() takes the full name from entries_.
        grid_->setItem(i, 0, new QTableWidgetItem(e.name.left(40)));
        grid_->setItem(i, 1, new QTableWidgetItem(kp::dmy(e.date)));
        grid_->setItem(i, 2, new QTableWidgetItem(e.time));
    }
    if (!entries_.isEmpty()) grid_->setCurrentCell(0, 0);
    // Needed besides the signal: when cell (0, 0) is already current, or the list stays empty, no
    // change is signalled and the boxes would keep the old entry.
    showCurrent();
}

void RestoreForm::showCurrent() {
    const int row = grid_->currentRow();
    const bool has = row >= 0 && row < entries_.size();
    name_->setText(has ? entries_[row].name : QString());
    date_->setText(has ? kp::dmy(entries_[row].date) : QString());
    time_->setText(has ? entries_[row].time : QString());
}

void RestoreForm::searchFolder() {
    const QString dir = kp::dialogs().folder(QStringLiteral("Yedeklerin bulunduğu klasörü seçiniz"),
                                             searchDir_.isEmpty() ? QDir::currentPath() : searchDir_);
    if (dir.isEmpty()) return;
    searchDir_ = dir;
    searchLabel_->setText(QDir::toNativeSeparators(dir));
    fill();
}

void RestoreForm::start() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= entries_.size()) return;
    const QString name = entries_[row].name;
    // Without a chosen folder the path is the bare entry name, relative to the working directory.
    const QString path = searchDir_.isEmpty() ? name : QDir(searchDir_).filePath(name);
    if (path.size() <= 5) return;
    const int year = ctx().ak_yil;
    auto plan = planRestore(path, year);
    if (!plan) {
        showFailure(plan.message());
        return;
    }
    // The live data are replaced: only after a clear yes.
    if (kp::dialogs().message(plan->question, kp::Buttons::YesNo, QStringLiteral("Yedekten geri yükleme"),
                              kp::Icon::Question, kp::Answer::No) != kp::Answer::Yes)
        return;
    // A backup of another school year: its year, or the data folder alone, after a second question.
    RestoreScope scope = RestoreScope::Everything;
    // With plan->year above 0 there are three answers: Yes restores everything, No the data folder
    // alone, Cancel stops. Otherwise Yes itself means the data folder alone and any other answer
    // stops. The default button is the one that stops.
    if (!plan->otherYearQuestion.isEmpty()) {
        const bool yearOffered = plan->year > 0;
        const kp::Answer a = kp::dialogs().message(plan->otherYearQuestion,
                                                   yearOffered ? kp::Buttons::YesNoCancel : kp::Buttons::YesNo,
                                                   QStringLiteral("Yedekten geri yükleme"), kp::Icon::Question,
                                                   yearOffered ? kp::Answer::Cancel : kp::Answer::No);
        if (yearOffered ? a == kp::Answer::Cancel : a != kp::Answer::Yes) return;
        if (!yearOffered || a == kp::Answer::No) scope = RestoreScope::DataFolderOnly;
    }
    auto r = restoreBackup(plan.value(), scope);
    if (!r) {
        showFailure(r.message());
        return;
    }
    for (int i = 0; i < 15; ++i) {
        // value(i) gives an empty CopyLine beyond the end of the list, so unused boxes are
        // cleared, also of text from an earlier restore in the same dialog.
        const CopyLine line = r->lines.value(i);
        lines_[size_t(i)]->setText(line.path.isEmpty() ? QString()
                                                       : QStringLiteral("%1  %2 dosya geri yüklendi").arg(line.path).arg(line.files));
    }
    path_->setText(QDir::toNativeSeparators(path));
    done_->setText(QStringLiteral("Yedekten geri alma İşlemi sona erdi"));
    path_->show();
    done_->show();
    // The copy is finished by now, so a failed record is reported but the completion text stays.
    // The status is held until closeAll() has run, so the message does not keep tables open while
    // it waits.
    const kp::Status recorded = recordRestore(name);
    kp::ws().closeAll();
    if (!recorded) showFailure(recorded.message());
}

// accept(), reject() and the window's close button end up here, so aktif() runs whichever of them
// is used. Its failure is shown, and the form still closes.
void RestoreForm::done(int r) {
    if (const kp::Status st = aktif(); !st) showFailure(st.message());
    QDialog::done(r);
}

void yedekle2(QWidget* parent) {
    // Checked first because constructing the form already begins exclusive work.
    if (!yoneticiKontrol()) return;
    RestoreForm f(parent);
    f.exec();
}

}  // namespace kc
