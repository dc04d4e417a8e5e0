#include "common/fixture.h"

#include <csignal>
#include <sys/resource.h>

#include <QProcess>

namespace kt {

void ProgramFolderTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    kp::setClock(&clock_);
    kp::setDialogs(&dialogs_);
    kp::Timer::setManual(true);
}

void ProgramFolderTest::TearDown() {
    kp::ws().closeAll();
    kp::setDialogs(nullptr);
    kp::setClock(nullptr);
    QDir::setCurrent(oldCwd_);
}

QString sourcePath(const QString& relative) {
    return QDir(QStringLiteral(KURUM_SOURCE_DIR)).filePath(relative);
}

QString toolPath(const QString& name) {
    QByteArray dir = qgetenv("KURUM_TEST_TOOLS");
    if (dir.isEmpty()) dir = QByteArray(KURUM_BINARY_DIR) + "/tests";
    return QDir(QString::fromLocal8Bit(dir)).filePath(name);
}

QStringList runPython(const QString& script, const QStringList& args, const QString& modules) {
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), "import " + modules}) != 0) {
        ADD_FAILURE() << "python3 " << modules.toStdString() << " yok: bash scripts/setup.sh kurar";
        return {};
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), "import " + modules + ",sys\n" + script} + args);
    p.waitForFinished(60000);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    struct rlimit lim;
    if (::getrlimit(RLIMIT_FSIZE, &lim) != 0) {
        ADD_FAILURE() << "getrlimit";
        return;
    }
    old_ = lim.rlim_cur;
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    lim.rlim_cur = rlim_t(bytes);
    set_ = ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
    if (!set_) ADD_FAILURE() << "setrlimit";
}

FileSizeLimit::~FileSizeLimit() {
    struct rlimit lim;
    if (!set_ || ::getrlimit(RLIMIT_FSIZE, &lim) != 0) return;
    lim.rlim_cur = rlim_t(old_);
    ::setrlimit(RLIMIT_FSIZE, &lim);
    ::signal(SIGXFSZ, oldHandler_);
}

}  // namespace kt
