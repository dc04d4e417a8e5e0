#include "common/fixture.h"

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

}  // namespace kt
