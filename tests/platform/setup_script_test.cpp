// scripts/setup.sh, run against stand-in system commands in a folder of its own as the whole PATH:
// a user who is not root, with or without sudo, with packages missing or all there.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/fixture.h"

namespace {

struct ScriptRun {
    int code = -1;
    QString out;  // standard output and error together
};

class SetupScript : public ::testing::Test {
protected:
    // Puts a fake system in bin_ before each test. The id stub prints 1000 whatever it is asked,
    // so the script sees a user who is not root, while grep and dirname are links to the real
    // programs. sudo and dpkg-query are left out here: each test adds the ones its case needs, and
    // a missing sudo is itself one of the cases.
    void SetUp() override {
        ASSERT_TRUE(bin_.isValid());
        tool("id", "echo 1000");
        // The stub installs nothing and appends its arguments as one line to "calls" beside
        // itself. It finds that folder with dirname, which is why dirname has to be on the PATH
        // too.
        tool("apt-get", "echo \"apt-get $*\" >> \"$(dirname \"$0\")/calls\"");
        ASSERT_TRUE(QFile::link(QStringLiteral("/bin/grep"), bin_.filePath(QStringLiteral("grep"))));
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/dirname"), bin_.filePath(QStringLiteral("dirname"))));
    }

    // A second call with the same name replaces the stub, since WriteOnly truncates. The file is
    // closed before it is made executable, so the script never starts a half-written one.
    void tool(const char* name, const char* body) {
        QFile f(bin_.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\n") + body + "\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // dpkg-query reports every package installed except `missing`.
    void packagesMissing(const char* missing) {
        // The stub compares only its third argument, so the script has to pass the package name in
        // that position. With an empty `missing` no named package matches, and all of them count
        // as installed.
        tool("dpkg-query", QByteArray("[ \"$3\" = \"").append(missing).append("\" ] && exit 1; printf 'install ok installed'").constData());
    }

    ScriptRun run() {
        QProcess p;
        // The environment starts empty and gets only PATH, so nothing from the developer's
        // machine, such as a real sudo, can be picked up by name.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), bin_.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/bin/bash"), {kt::sourcePath(QStringLiteral("scripts/setup.sh"))});
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }
    // No "calls" file means apt-get was never run, and that reads as an empty string.
    QString aptCalls() const {
        QFile f(bin_.filePath(QStringLiteral("calls")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir bin_;
};

}  // namespace

TEST_F(SetupScript, WithoutSudoItAsksForRootAndInstallsNothing) {
    packagesMissing("python3-dbf");
    const ScriptRun r = run();
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("root olarak çalıştırın: apt-get install python3-dbf"))) << r.out.toStdString();
    EXPECT_TRUE(aptCalls().isEmpty());
}

TEST_F(SetupScript, WithSudoItInstallsWhatIsMissing) {
    packagesMissing("python3-openpyxl");
    // This sudo simply runs its arguments, so apt-get still resolves to the recording stub.
    tool("sudo", "\"$@\"");
    const ScriptRun r = run();
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(aptCalls().contains(QStringLiteral("python3-openpyxl"))) << aptCalls().toStdString();
}

TEST_F(SetupScript, AllThereIsQuiet) {
    packagesMissing("");
    const ScriptRun r = run();
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(aptCalls().isEmpty());
}
