/*
 * Builds the maintenance window and runs its jobs on the school year held in ctx().ak_yil. The
 * work list is computed once, in the constructor, and grid row i stands for steps_[i], which is
 * how paintRow finds what to show. The button handlers leave the table work to the functions of
 * core/maintenance.h and show the message of a failed Status through showFailure. Leaving the form
 * goes through done, where the program is initialised again.
 */
#include "core/maintenanceform.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/menupictures.h"
#include "core/rights.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

constexpr int kHelpTopic = 17;

// The parent widget owns the button, so the pointers kept in the form are never deleted by hand.
// The default height of 32 leaves a gap of 8 pixels between buttons placed 40 apart.
QPushButton* button(const QString& caption, QWidget* parent, int x, int y, int w, int h = 32) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    return b;
}

void showFailure(const QString& text) { showWarning(QStringLiteral("Dosya bakımı"), text); }

}  // namespace

MaintenanceForm::MaintenanceForm(QWidget* parent) : QDialog(parent) {
    beginExclusiveWork();

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName("bakim2");
    setFixedSize(980, 620);

    warning_ = new QLabel(QStringLiteral("DOSYA BAKIMINDAN ÖNCE TÜM KULLANICILARIN PROGRAMDAN ÇIKMIŞ OLMASI GEREKİR."), this);
    warning_->setObjectName("uyari");
    warning_->setGeometry(16, 10, 860, 26);
    warning_->setStyleSheet("color: rgb(200,0,0); font-size: 14px; font-weight: bold;");
    help_ = new QToolButton(this);
    help_->setObjectName("yardim");
    help_->setText(QStringLiteral("?"));
    help_->setToolTip(QStringLiteral("Yardım"));
    help_->setGeometry(900, 6, 32, 32);
    connect(help_, &QToolButton::clicked, this, [this] { yargit({kHelpTopic}, this); });
    close_ = closePictureButton(this, 940, 6);

    grid_ = listGrid(this, "bakim", 3, {QStringLiteral("..."), QStringLiteral("Dosya"), QStringLiteral("Açıklama")});
    grid_->setGeometry(10, 44, 660, 566);
    grid_->setColumnWidth(0, 30);
    grid_->setColumnWidth(1, 380);
    grid_->setColumnWidth(2, 220);

    const int x = 680, w = 290;
    start_ = button(QStringLiteral("DOSYA BAKIMINI BAŞLAT !!"), this, x, 44, w, 48);
    start_->setObjectName("baslat");
    start_->setStyleSheet("font-weight: bold;");
    connect(start_, &QPushButton::clicked, this, &MaintenanceForm::startMaintenance);
    const char* rebuildCaptions[] = {"Öğrenci dosyası versiyonunu yenile", "Silinmiş Öğrenci dosyası versiyonunu yenile",
                                     "Aday Öğrenci dosyası versiyonunu yenile"};
    const char* rebuildTables[] = {"ogrenci", "ogrenci_iptal", "ogrenci_aday"};
    // The captions and table names are paired by index, and rebuildButton(1) to rebuildButton(3)
    // rely on the same order. The buttons land at y 110, 150 and 190. The table name is captured
    // by value because the click comes long after this loop.
    for (int i = 0; i < 3; ++i) {
        rebuild_[size_t(i)] = button(QString::fromUtf8(rebuildCaptions[i]), this, x, 110 + i * 40, w);
        const QString table = QString::fromLatin1(rebuildTables[i]);
        connect(rebuild_[size_t(i)], &QPushButton::clicked, this, [this, table] { rebuild(table); });
    }
    assign_ = button(QStringLiteral("Birebir etüt öğretmen derslerini Ata"), this, x, 240, w);
    connect(assign_, &QPushButton::clicked, this, &MaintenanceForm::assignSubjects);
    trim_ = button(QStringLiteral("Birebir dosya versiyonunu yenile"), this, x, 280, w);
    connect(trim_, &QPushButton::clicked, this, &MaintenanceForm::trimSessions);
    topics_ = button(QStringLiteral("\"Konular\" dosya bakımı "), this, x, 320, w);
    connect(topics_, &QPushButton::clicked, this, &MaintenanceForm::padTopics);
    web_ = button(makerWebAddress(), this, x, 560, w);
    web_->setObjectName("web");
    // fromUserInput supplies a scheme when the address is written without one.
    connect(web_, &QPushButton::clicked, this, [] { (void)kp::dialogs().openWebPage(QUrl::fromUserInput(makerWebAddress()).toString()); });

    steps_ = maintenanceSteps(ctx().ak_yil);
    grid_->setRowCount(int(steps_.size()));
    for (int i = 0; i < steps_.size(); ++i) {
        auto* check = new QTableWidgetItem;
        // Enabled but not user-checkable: the tick changes only through paintRow, so it cannot
        // drift from the step's done flag.
        check->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(i, 0, check);
        grid_->setItem(i, 1, new QTableWidgetItem(steps_[i].path));
        grid_->setItem(i, 2, new QTableWidgetItem);
        paintRow(i);
    }
    if (!steps_.isEmpty()) grid_->setCurrentCell(0, 1);
}

// Needs the items of all three columns to exist already, since item() returns null for an empty
// cell; the constructor therefore fills a row before painting it.
void MaintenanceForm::paintRow(int row) {
    const MaintenanceStep& s = steps_[row];
    grid_->item(row, 0)->setCheckState(s.done ? Qt::Checked : Qt::Unchecked);
    grid_->item(row, 2)->setText(s.result);
    const QColor back = s.done ? doneColour() : QColor(Qt::white);
    for (int c = 0; c < 3; ++c) grid_->item(row, c)->setBackground(back);
}

// Can be pressed again after a stop: the index state is dropped afresh, but rows already marked
// done are passed over, so the run takes up the remaining ones.
void MaintenanceForm::startMaintenance() {
    beginExclusiveWork();
    const int year = ctx().ak_yil;
    // Damaged tables are skipped and named at the end; everything else is done.
    QStringList skipped;
    // A failure in either folder returns before the first step has begun, leaving the work list as
    // it was.
    for (const QString& dir : {kp::existingCase(QStringLiteral("varlodata")), kp::existingCase(QString::number(year))})
        if (const kp::Status st = dropIndexFiles(dir, &skipped); !st) {
            showFailure(st.message());
            return;
        }
    // Read once, so a run that passes midnight uses the same day for every step.
    const QDate today = kp::clock().today();
    for (int i = 0; i < steps_.size(); ++i) {
        if (steps_[i].done) continue;
        grid_->setCurrentCell(i, 1);
        const kp::Status st = runMaintenanceStep(steps_[i], year, today, &skipped);
        // Painted before the status is tested, so the row also shows whatever a failing step left
        // in its result.
        paintRow(i);
        if (!st) {  // the steps before stay done
            kp::ws().closeAll();
            showFailure(st.message());
            return;
        }
    }
    kp::ws().closeAll();
    QString text = QStringLiteral("DOSYA BAKIMI TAMAMLANDI");
    if (!skipped.isEmpty())
        text += QStringLiteral("\n\nŞu dosyalar bozuk olduğu için atlandı:\n%1\n\n"
                               "Bu dosyalar \"Yedekten Geri Yükle\" ile son yedekten geri alınabilir.")
                    .arg(skipped.join(u'\n'));
    kp::dialogs().message(text, kp::Buttons::Ok, QStringLiteral("Dosya bakımı"),
                          skipped.isEmpty() ? kp::Icon::Info : kp::Icon::Warning);
}

// Three outcomes: a failure shows its message and keeps the form open, a table that needed no
// rebuild keeps it open silently, and a rebuilt one closes it through accept, which leads to done
// and so to aktif.
void MaintenanceForm::rebuild(const QString& table) {
    beginExclusiveWork();
    QStringList counts;
    bool rebuilt = false;
    const kp::Status st = rebuildStudentTable(table, ctx().ak_yil, &counts, &rebuilt);
    kp::ws().closeAll();
    // The counts come before the status test, so they are seen even when the rebuild failed.
    for (const QString& n : counts) kp::dialogs().wait(n);
    if (!st) {
        showFailure(st.message());
        return;
    }
    if (rebuilt) accept();
}

// Success is silent here; only a failure brings up a message.
void MaintenanceForm::assignSubjects() {
    kp::ws().closeAll();
    const kp::Status st = assignSessionSubjects(ctx().ak_yil);
    kp::ws().closeAll();
    if (!st) showFailure(st.message());
}

// One value of today serves both the question and the trimming, so the date the user agrees to is
// the one applied. On 31 December the question names 6 March of the same year, 300 days earlier.
void MaintenanceForm::trimSessions() {
    const QDate today = kp::clock().today();
    const QString question =
        QStringLiteral("Birebir etüt dosyasından %1 tarihinden önceki etütler silinecek.\n"
                       "Silmeden önce dosyanın bir kopyası program klasörüne alınır.\nDevam edilsin mi ?")
            .arg(kp::dmy(today.addDays(-300)));
    // Only an explicit Yes goes on; No or any other answer leaves before a table is touched.
    if (kp::dialogs().message(question, kp::Buttons::YesNo, QStringLiteral("Dosya bakımı"), kp::Icon::Question,
                              kp::Answer::No) != kp::Answer::Yes)
        return;
    kp::ws().closeAll();
    QString copy;
    const kp::Status st = trimOldSessions(ctx().ak_yil, today, &copy);
    kp::ws().closeAll();
    if (!st) {
        showFailure(st.message());
        return;
    }
    kp::dialogs().wait(QStringLiteral("tamalandı"));
}

void MaintenanceForm::padTopics() {
    kp::ws().closeAll();
    const kp::Status st = padTopicCodes();
    kp::ws().closeAll();
    if (!st) {
        showFailure(st.message());
        return;
    }
    kp::dialogs().wait(QStringLiteral("tamalandı"));
}

// accept and reject both end here, so aktif runs whichever way the dialog is left. Its failure is
// reported but does not keep the form open.
void MaintenanceForm::done(int r) {
    if (const kp::Status st = aktif(); !st) showFailure(st.message());
    QDialog::done(r);
}

void bakim2(QWidget* parent) {
    // Tested before the form is constructed, because the constructor already begins exclusive
    // work; a refused user leaves the open tables undisturbed.
    if (!yoneticiKontrol()) return;
    MaintenanceForm f(parent);
    f.exec();
}

}  // namespace kc
