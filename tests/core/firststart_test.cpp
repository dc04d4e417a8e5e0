// Start-up on a program folder that was interrupted, cut short, shared or copied from Windows:
// every start finds complete tables, and no second table or folder is made beside the one there.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "common/fixture.h"
#include "core/other_pc.h"
#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/mainwindow.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/users.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace {

using kc::StartMode;

class FirstStartTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
    }

    // Another PC running the start-up in `dir`; the exit code, or -1 when it did not end.
    static int startElsewhere(const QString& dir, QString* out = nullptr) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(kt::toolPath("first_start_tool"), {"start"});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return -1;
        if (out) *out = QString::fromUtf8(p.exitCode() == 0 ? p.readAllStandardOutput() : p.readAllStandardError()).trimmed();
        return p.exitCode();
    }
    static int rows(const QString& file) {
        auto t = kp::Table::open(file);
        if (!t) return -1;
        const int n = t.value()->reccount();
        t.value()->close();
        return n;
    }
    // Rows of today's log (the tool's clock is the real one) with this KART.
    static int logRows(const QString& file, const QString& kart) {
        auto t = kp::Table::open(file);
        if (!t) return -1;
        int n = 0;
        for (t.value()->goTop(); !t.value()->eof(); t.value()->skip())
            if (kp::trim(t.value()->c("kart")) == kart) ++n;
        t.value()->close();
        return n;
    }
    // The settings table cut down to its first `keep` rows, row 1 holding our institution's name.
    void cutSettings(int keep) {
        ASSERT_TRUE(kc::dosyaac("sabitler", kc::DataFolder));
        kp::ws().closeAll();
        auto t = kp::Table::open(path("varlodata/sabitler.dbf"), kp::OpenMode::Exclusive);
        ASSERT_TRUE(t);
        kp::Table& s = *t.value();
        if (keep >= 1) {
            ASSERT_TRUE(s.go(1));
            ASSERT_TRUE(s.replace("sabit_d", kp::Value(QString("BİZİM DERSHANE"))));
        }
        for (int r = keep + 1; r <= s.reccount(); ++r) {
            ASSERT_TRUE(s.go(r));
            ASSERT_TRUE(s.deleteRecord());
        }
        ASSERT_TRUE(s.pack());
        ASSERT_EQ(s.reccount(), keep);
        s.close();
    }
};

// A first start killed at any moment (here: at several points while each of the seeded tables is
// being made, and after 0 to 150 ms) leaves a folder the next start completes.
TEST_F(FirstStartTest, FirstStartKilledAnywhereStartsCompletelyNextTime) {
    // Every table a whole first start makes, with its rows.
    auto tables = [](const QString& dir) {
        QMap<QString, int> out;
        for (const char* sub : {"varlodata", "yazici"})
            for (const QString& f : QDir(dir + "/" + sub).entryList({"*.dbf"}, QDir::Files))
                out[QString(sub) + "/" + f] = rows(dir + "/" + sub + "/" + f);
        return out;
    };
    ASSERT_TRUE(QDir().mkpath(path("whole")));
    ASSERT_EQ(startElsewhere(path("whole")), 0);
    const auto whole = tables(path("whole"));
    ASSERT_TRUE(whole.contains("varlodata/ilceler.dbf"));

    auto startAgain = [&](const QString& dir, const std::string& what) {
        QString said;
        ASSERT_EQ(startElsewhere(dir, &said), 0) << what << ": " << said.toStdString();
        EXPECT_EQ(said, QString::number(int(StartMode::FirstStart))) << what;
        EXPECT_EQ(tables(dir), whole) << what;
    };
    int trial = 0;
    for (const char* table : {"sabitler", "yardim"})
        for (int micros : {0, 200, 500, 1000, 2000, 5000}) {
            const QString dir = path(QString("kill%1").arg(++trial));
            ASSERT_TRUE(QDir().mkpath(dir));
            QProcess p;
            p.setWorkingDirectory(dir);
            p.start(kt::toolPath("first_start_tool"), {"start-kill", table, QString::number(micros)});
            ASSERT_TRUE(p.waitForFinished(60000));
            ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << table << " " << micros;
            startAgain(dir, std::string(table) + " +" + std::to_string(micros) + " us");
        }
    for (int delay = 0; delay <= 150; delay += 25) {
        const QString dir = path(QString("kill%1").arg(++trial));
        ASSERT_TRUE(QDir().mkpath(dir));
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(kt::toolPath("first_start_tool"), {"start"});
        ASSERT_TRUE(p.waitForStarted(20000));
        QThread::msleep(delay);
        p.kill();
        p.waitForFinished(20000);
        startAgain(dir, std::to_string(delay) + " ms");
    }
}

// Five PCs starting on the same new folder at once: each finds the settings table complete, and
// every row each of them writes into the day's log is there.
TEST_F(FirstStartTest, SeveralPcsCreatingTheSameTablesAtOnceSeeThemComplete) {
    ASSERT_TRUE(kc::makeProgramFolders());
    const QString go = path("go");
    auto startAll = [&](const QStringList& args) {
        std::vector<std::unique_ptr<QProcess>> ps;
        for (int i = 0; i < 5; ++i) {
            ps.push_back(std::make_unique<QProcess>());
            ps.back()->setWorkingDirectory(folder());
            ps.back()->start(kt::toolPath("first_start_tool"), args);
            EXPECT_TRUE(ps.back()->waitForStarted(20000));
        }
        QThread::msleep(300);
        QFile f(go);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        QStringList said;
        for (auto& p : ps) {
            EXPECT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            said << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        }
        QFile::remove(go);
        return said;
    };

    for (int trial = 0; trial < 3; ++trial) {
        QFile::remove(path("varlodata/sabitler.dbf"));
        EXPECT_EQ(startAll({"create", "sabitler", "5", go}), QStringList(5, "500")) << trial;
    }
    // A short settings table found by all five at once: completed once, and every start goes on.
    QFile::remove(path("varlodata/sabitler.dbf"));
    cutSettings(244);
    kp::ws().closeAll();
    startAll({"start-after", go});
    EXPECT_EQ(rows(path("varlodata/sabitler.dbf")), kc::kSettingsRows);
    const QString log = path("logs/" + kc::logName(QDate::currentDate()) + ".dbf");
    EXPECT_EQ(logRows(log, "AYAR"), 1);
    for (int trial = 0; trial < 3; ++trial) {
        QFile::remove(log);
        startAll({"log", "20", go});
        EXPECT_EQ(rows(log), 100) << trial;
    }
}

// A settings table with fewer than its 500 rows gets the seed rows it lacks; its own rows stay.
TEST_F(FirstStartTest, ShortSettingsTableIsCompletedKeepingItsRows) {
    for (int keep : {0, 79, 244, 499}) {
        SCOPED_TRACE(keep);
        kp::ws().closeAll();
        ASSERT_TRUE(kc::makeProgramFolders());
        cutSettings(keep);
        kc::resetContext();
        dialogs_.calls.clear();

        EXPECT_EQ(kc::prepareStart(), StartMode::FirstStart) << dialogs_.texts("message").join("\n").toStdString();
        kp::ws().closeAll();
        EXPECT_EQ(rows(path("varlodata/sabitler.dbf")), kc::kSettingsRows);
        auto t = kp::Table::open(path("varlodata/sabitler.dbf"));
        ASSERT_TRUE(t);
        kp::Table& s = *t.value();
        if (keep >= 1) {
            s.go(1);
            EXPECT_EQ(kp::trim(s.c("sabit_d")), "BİZİM DERSHANE");
        }
        // Rows that were missing hold their seed (the labels, row 111 the maker's web address).
        s.go(500);
        EXPECT_EQ(kp::trim(s.c("sabit_a")), "");
        s.go(111);
        EXPECT_EQ(kp::trim(s.c("sabit_a")), kc::makerWebAddress());
        if (keep < 101) {
            s.go(101);
            EXPECT_EQ(kp::trim(s.c("sabit_a")), "1 no lu sınav son çıkılan sınıf");
        }
        s.close();
        EXPECT_EQ(logRows(path("logs/log_21_12_2013.dbf"), "AYAR"), 1);
        QFile::remove(path("logs/log_21_12_2013.dbf"));
        QFile::remove(path("varlodata/sabitler.dbf"));
    }
}

// Every file and folder below `dir` renamed to upper case, as a copy from Windows may bring them.
void upperCaseTree(const QString& dir) {
    QDir d(dir);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir()) upperCaseTree(fi.filePath());
        const QString upper = fi.fileName().toUpper();
        if (upper != fi.fileName()) {
            ASSERT_TRUE(d.rename(fi.fileName(), upper)) << fi.filePath().toStdString();
        }
    }
}

QStringList tree(const QString& dir) {
    QStringList all;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) all << QDir(dir).relativeFilePath(it.next());
    all.sort();
    return all;
}

// A program folder copied from Windows with upper-case names is the program folder: its settings,
// accounts and tables are used, and nothing is made beside them.
TEST_F(FirstStartTest, UpperCaseNamesFromWindowsAreFoundAndUsed) {
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);
    ASSERT_TRUE(kc::writeFullNameAndUser(61, "Müdür", "mudur"));
    ASSERT_TRUE(kc::writePassword(61, "Müdür", "gizli"));
    ASSERT_TRUE(kc::writeLevels(61, "Müdür", "3333333333"));
    auto settings = kc::SettingsTable::open();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->setD(1, "WINDOWS KURUMU"));
    ASSERT_TRUE(kc::dosyaac("yardim", kc::DataFolder));  // a table with a memo file
    kp::ws().closeAll();
    upperCaseTree(folder());
    ASSERT_TRUE(QFile::exists(path("VARLODATA/SABITLER.DBF")));
    ASSERT_TRUE(QFile::exists(path("VARLODATA/YARDIM.FPT")));
    ASSERT_TRUE(QDir(path("2014/SIN3")).exists());
    const QStringList before = tree(folder());

    kc::resetContext();
    dialogs_.calls.clear();
    EXPECT_EQ(kc::prepareStart(), StartMode::Login) << dialogs_.texts("message").join("\n").toStdString();
    EXPECT_EQ(kp::trim(kc::ctx().ak_kurum), "WINDOWS KURUMU");
    EXPECT_TRUE(kc::mainCaption(kc::ctx().ak_kurum, 2014).startsWith("WINDOWS KURUMU"));
    EXPECT_TRUE(kc::dosyaac("yardim", kc::DataFolder));
    EXPECT_EQ(kp::ws()["yardim"].path(), "VARLODATA/YARDIM.DBF");
    kp::ws().closeAll();
    QStringList made = tree(folder());
    made.removeIf([&before](const QString& f) { return before.contains(f); });
    EXPECT_TRUE(made.isEmpty()) << made.join(", ").toStdString();
}

// A start that fails ends the program with a failure status; a damaged or held table is named,
// with the way out.
TEST_F(FirstStartTest, FailedStartEndsWithAFailureStatusAndNamesTheWayOut) {
    ASSERT_TRUE(kc::makeProgramFolders());
    {
        QFile f(path("varlodata/sabitler.dbf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(700, 'x'));
    }
    EXPECT_EQ(kc::runProgram(), 1);
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    const QString said = dialogs_.texts("message").first();
    for (const char* part : {"sabitler.dbf", "Dosya Bakımları", "Yedekten Geri Yükle"})
        EXPECT_TRUE(said.contains(QString::fromUtf8(part))) << said.toStdString();

    // A table of the working state that another PC holds.
    ASSERT_TRUE(QFile::remove(path("varlodata/sabitler.dbf")));
    kc::resetContext();
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);
    kp::ws().closeAll();
    kt::OtherPc other;
    ASSERT_TRUE(other.hold(path("2014/ogretmen.dbf")));
    dialogs_.calls.clear();
    EXPECT_EQ(kc::runProgram(), 1);
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    const QString held = dialogs_.texts("message").first();
    for (const char* part : {"ogretmen.dbf", "kullanılıyor", "programı kapatıp", "Yedekten Geri Yükle"})
        EXPECT_TRUE(held.contains(QString::fromUtf8(part))) << held.toStdString();
}

}  // namespace
