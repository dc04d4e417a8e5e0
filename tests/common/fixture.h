#pragma once
// A fresh temporary program folder as the working folder, a fixed clock, scripted dialogs and
// timers in manual mode. The default clock is 21/12/2013 09:05:00.
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "platform/workspace.h"

namespace kt {

// At the end of every test, each report it printed (preview, print, PDF, designer) must have run
// without problems (see expectReportsClean()); a test of a faulty layout says so first with
// allowReportProblems().
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every report printed since the test began ran without problems: no unknown field or
    // variable ("Bilinmeyen alan veya değişken"), no bad element, no "Raporda sorunlar var" box.
    void expectReportsClean() const;
    void allowReportProblems() { reportProblemsAllowed_ = true; }

    // Absolute path of a file in the program folder.
    QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }
    QString folder() const { return dir_.path(); }
    void setNow(const QDate& d, const QTime& t = QTime(9, 5)) { clock_.set(QDateTime(d, t)); }

    kp::FixedClock clock_{QDateTime(QDate(2013, 12, 21), QTime(9, 5))};
    kp::ScriptedDialogs dialogs_;

private:
    QTemporaryDir dir_;
    QString oldCwd_;
    bool reportProblemsAllowed_ = false;
};

// The problems of the reports printed since the test began (kp::report::testProblems()), one
// line each naming the layout: empty when every report ran clean.
QStringList reportProblems();

// What a picture of a form would be looked at for, asserted: the form is shown with controls in
// it; every control lies within its parent, no two controls side by side overlap (a check box,
// radio button or one-line label counted as far as its text goes) and captions of buttons and
// one-line labels are not cut.
void expectTidyForm(QWidget& form);

// Files kept for looking at (pictures of forms, printed pages), never shared between tests (ctest
// runs them in parallel): in the folder KURUM_SCREENSHOTS names, when set, as
// <suite>.<test>_<file>; else in the test's own folder (the working folder of a
// ProgramFolderTest), or as that per-test name in the system's temporary folder.
QString keptFilePath(const QString& file);
// A picture as <name>.png there: the path, and whether it was written.
QString screenshotPath(const QString& name);
bool saveScreenshot(const QPixmap& picture, const QString& name);
bool saveScreenshot(const QImage& picture, const QString& name);

// Source tree and tool locations for tests that need files or helper programs.
QString sourcePath(const QString& relative);
QString toolPath(const QString& name);  // a *_tool program built beside the tests

// Runs a python3 script (after "import <modules>,sys") with `args` and gives its output lines;
// a missing module or a failing script is a test failure naming the package to install.
QStringList runPython(const QString& script, const QStringList& args, const QString& modules = QStringLiteral("dbf"));

// While it lives, files of this process cannot grow past `bytes` (writes past it fail as on a
// full disk, without the signal that would end the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long old_ = 0;  // the limit before (RLIM_INFINITY as a rule)
    bool set_ = false;
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace kt
