/*
 * Keeps the current main window reachable through one file-level pointer, set on construction and
 * cleared on destruction, so captions can be changed with or without a window.
 */
#include "core/mainwindow.h"
#include "platform/filecase.h"

#include <QCloseEvent>
#include <QFile>
#include <QIcon>

#include "core/context.h"

namespace kc {
namespace {
MainWindow* gMain = nullptr;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    gMain = this;
    setWindowIcon(programIcon());
    setWindowTitle(ctx().ekran_baslik);
    // Minimise and maximise buttons, no close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
}

MainWindow::~MainWindow() {
    // A later window may have replaced this one in gMain; its pointer must survive.
    if (gMain == this) gMain = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closable_)
        event->accept();
    else
        event->ignore();
}

MainWindow* mainWindow() { return gMain; }

void setMainCaption(const QString& caption) {
    // Stored even without a window, because the constructor takes its title from here.
    ctx().ekran_baslik = caption;
    if (gMain) gMain->setWindowTitle(caption);
}

QIcon programIcon() {
    for (const QString& p : {kp::existingCase(QStringLiteral("ozl/flgturk.ico")), QStringLiteral(":/pictures/ozl/flgturk.ico")})
        if (QFile::exists(p)) return QIcon(p);
    return QIcon();
}

}  // namespace kc
