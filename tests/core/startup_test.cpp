// Start-up: folders, the settings table and its repairs, the working state, the start modes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/mainwindow.h"
#include "core/context.h"
#include "core/helpviewer.h"
#include "core/programenv.h"
#include "core/settings.h"
#include "core/sms_store_fixture.h"
#include "core/smspassword.h"
#include "core/startup.h"
#include "core/users.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;
using kc::StartMode;

// Runs prepareStart and aktif on a program folder of its own and checks what they leave behind:
// folders and files, the tables open in kp::ws(), the globals in ctx() and the messages recorded
// in dialogs_. Most tests about stored settings let one start create the tables, close the
// workspace, change the table or file directly and start again. The workspace, the context and the
// recorded messages are shared by the starts within a test, so a test closes or clears them where
// an earlier start would blur the result. Expected years and dates rest on the fixture's clock
// standing at 21/12/2013.
class StartupTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
    }

    // Writes one field of a settings row (the table is opened on its own, as another PC would).
    void setRow(int row, const char* field, const kp::Value& v) {
        auto t = kp::Table::open(path("varlodata/sabitler.dbf"));
        // An ASSERT in a helper leaves just the helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(t) << t.message().toStdString();
        ASSERT_TRUE(t.value()->go(row));
        ASSERT_TRUE(t.value()->replace(QString::fromLatin1(field), v));
        t.value()->close();
    }
    kp::Value rowValue(int row, const char* field) {
        auto t = kp::Table::open(path("varlodata/sabitler.dbf"));
        // An unopened table or a missing row gives an empty Value; the comparison is left to the
        // caller.
        if (!t || !t.value()->go(row)) return kp::Value();
        kp::Value v = t.value()->value(QString::fromLatin1(field));
        t.value()->close();
        return v;
    }
    QStringList openAliases() {
        QStringList a = kp::ws().aliases();
        // Sorted because list comparison depends on order and kAktifTables is written
        // alphabetically.
        a.sort();
        return a;
    }
};

// The tables core itself leaves open (the pick lists of the working state add their branch and
// class tables, see tests/app).
const QStringList kAktifTables = {"birebir", "birebir_s", "odev5", "ogretmen", "sabitler"};

TEST_F(StartupTest, EmptyFolderGetsItsFoldersTablesAndWorkingState) {
    // 21/12/2013: the school year 2013/14 is 2014.
    EXPECT_EQ(kc::prepareStart(), StartMode::FirstStart);

    for (const char* f : {"logs", "varlodata", "serbestform", "fotograflar"})
        EXPECT_TRUE(QDir(path(f)).exists()) << f;
    // Fourteen class folders, sin1 to sin14; the check for sin15 below pins the upper end.
    for (int level = 1; level <= 14; ++level)
        EXPECT_TRUE(QDir(path(QStringLiteral("2014/sin%1").arg(level))).exists()) << level;
    EXPECT_FALSE(QDir(path("2014/sin15")).exists());
    EXPECT_EQ(ctx().ak_yil, 2014);

    // Exactly the tables of the working state are open.
    EXPECT_EQ(openAliases(), kAktifTables);

    // The settings table, read by the real peer.
    QProcess py;
    // The Python library counts records from 0, so t[4] is row 5, the one that holds the school
    // year in sabit_n.
    py.start("/usr/bin/python3",
             {"-c", "import dbf,sys; t=dbf.Table(sys.argv[1]); t.open(); print(len(t)); "
                    "print(int(t[4].sabit_n))",
              path("varlodata/sabitler.dbf")});
    // Also false when the interpreter could not be started, so a machine without it fails here and
    // not at the comparison.
    ASSERT_TRUE(py.waitForFinished(30000));
    // Each print ends with a newline; skipping empty parts drops the blank piece after the last
    // one.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"500", "2014"}))
        << py.readAllStandardError().toStdString();

    // Globals read from the new settings table.
    EXPECT_EQ(ctx().ak_kurum, kp::padRight(kc::productTitle(), 60));
    EXPECT_EQ(ctx().kurumturu, "DERSHANE");
    EXPECT_EQ(ctx().gelyer, "ok");
    EXPECT_EQ(ctx().cikissifre, 0);  // none set: the kiosk asks for one
    EXPECT_EQ(ctx().ogretmenmax, 20);
    // Trimmed because grade 3 comes from a settings row, number 143 in the repair cases below.
    EXPECT_EQ(ctx().odevderece(3).trimmed(), "Orta");
    EXPECT_EQ(ctx().odevderece(6), "Gelmedi");

    // Caption, backup reminder (row 50 is empty), shipped pictures and the SMS password store.
    EXPECT_EQ(ctx().ekran_baslik,
              kp::padRight(kc::productTitle(), 60) + "      2013 - 2014   Ver Mayıs-c");
    // The reminder is built from the stored field, and an empty row 50 reads as 60 blanks, so the
    // expected text is made from the same 60 blanks.
    EXPECT_TRUE(dialogs_.texts("wait").contains(kc::backupReminderText(QString(60, u' '))));
    for (const char* f : {"ozl/varlo.jpg", "ozl/flgturk.ico", "ozl2/kapat2.gif", "ozl3/1.png",
                          "ozl4/anamenu3.png", "ozl/acik.gif", "ozl/grafik/g25.png"})
        EXPECT_TRUE(QFile::exists(path(f))) << f;
    EXPECT_TRUE(QFile(path("ozl/varlo.jpg")).permissions() & QFile::WriteOwner);
    EXPECT_TRUE(QFile::exists(path("varlodata/smsparola.dat")));

    // The shipped help texts are written here, once (the help viewer only reads them).
    auto shipped = kc::shippedHelpTopics();
    ASSERT_TRUE(shipped);
    auto help = kp::Table::open(path("varlodata/yardim.dbf"), kp::OpenMode::Shared);
    ASSERT_TRUE(help) << help.message().toStdString();
    for (const kc::HelpTopic& t : shipped.value()) {
        // A topic's number is also its record number in the help table.
        ASSERT_TRUE(help.value()->go(t.number)) << t.number;
        EXPECT_EQ(help.value()->memo("yardimlar"), t.text) << t.number;
    }
    help.value()->close();
}

// Sets up what aktif has to undo: two extra tables open, exclusive as the default mode, and
// another year in the context. Afterwards the extra tables are closed, the mode is shared again
// and the tables and caption follow the new year.
TEST_F(StartupTest, AktifReopensOnlyTheWorkingTablesAndRebuildsTheCaption) {
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);
    ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
    ASSERT_TRUE(kc::dosyaac("zil", kc::DataFolder));
    kp::ws().setDefaultMode(kp::OpenMode::Exclusive);
    // Changed in the context alone, while row 5 still says 2014; the results below show that aktif
    // goes by ctx().
    ctx().ak_yil = 2013;
    // The start above made the folders for 2014, so 2013 gets its own before aktif opens tables
    // there.
    ASSERT_TRUE(kc::makeYearFolders(2013));

    ASSERT_TRUE(kc::aktif());
    EXPECT_EQ(openAliases(), kAktifTables);
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Shared);
    EXPECT_EQ(kp::ws()["odev5"].mode(), kp::OpenMode::Shared);
    EXPECT_TRUE(QFile::exists(path("2013/ogretmen.dbf")));
    // A school year is named by the year it ends in, so 2013 shows as 2012 - 2013.
    EXPECT_TRUE(ctx().ekran_baslik.endsWith("      2012 - 2013   Ver Mayıs-c"));
}

// The settings rows read at start-up: what each stored value gives in force, and what the row
// holds afterwards.
TEST_F(StartupTest, SettingsRowsAreRepairedAsTheRulesSay) {
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);  // creates the settings table
    kp::ws().closeAll();

    // One stored value and its two results: storedAfter is what the row holds after the start,
    // inForce what the global reads. They can differ. Rows 5, 21 and 23 have a bad number
    // overwritten (2015 becomes 2014 in both), while rows 10, 16 and 52 keep it and only the
    // global falls back: row 10 still holds 4, but _resimno is 1.
    struct Case {
        int row;
        const char* field;
        kp::Value stored;
        kp::Value storedAfter;
        // A function rather than a value, because the global has to be read after the case's own
        // start.
        std::function<QString()> global;
        QString inForce;
    };
    // These readers turn each global into text, so that numbers and strings fit the one inForce
    // column.
    auto year = [] { return QString::number(ctx().ak_yil); };
    auto naming = [] { return QString::number(ctx()._resimno); };
    auto exitCode = [] { return QString::number(ctx().cikissifre); };
    auto teacherMax = [] { return QString::number(ctx().ogretmenmax); };
    auto penalty = [] { return QString::number(ctx().cezagun); };
    auto pool = [] { return QString::number(ctx().havuz); };
    auto startMode = [] { return ctx().gelyer; };
    auto grade3 = [] { return kp::trim(ctx().odevderece(3)); };
    auto kind = [] { return ctx().kurumturu; };
    const QString blank;
    // Today is 21/12/2013: the current school year is 2014, the last year accepted 2014.
    const std::vector<Case> cases = {
        {5, "sabit_n", 2007, 2014, year, "2014"},
        {5, "sabit_n", 2008, 2008, year, "2008"},
        {5, "sabit_n", 2011, 2011, year, "2011"},
        {5, "sabit_n", 2014, 2014, year, "2014"},
        {5, "sabit_n", 2015, 2014, year, "2014"},
        {5, "sabit_n", 2023, 2014, year, "2014"},
        {5, "sabit_n", 0, 2014, year, "2014"},
        {21, "sabit_n", 0, 20, teacherMax, "20"},
        {21, "sabit_n", 21, 20, teacherMax, "20"},
        {21, "sabit_n", 1, 1, teacherMax, "1"},
        {21, "sabit_n", 20, 20, teacherMax, "20"},
        {23, "sabit_n", -1, 0, penalty, "0"},
        {23, "sabit_n", 100, 0, penalty, "0"},
        {23, "sabit_n", 0, 0, penalty, "0"},
        {23, "sabit_n", 99, 99, penalty, "99"},
        {16, "sabit_n", 99999, 99999, exitCode, "0"},
        {16, "sabit_n", 1000000, 1000000, exitCode, "0"},
        {16, "sabit_n", 0, 0, exitCode, "0"},
        {16, "sabit_n", 100000, 100000, exitCode, "100000"},
        {16, "sabit_n", 999999, 999999, exitCode, "999999"},
        {10, "sabit_n", 0, 0, naming, "1"},
        {10, "sabit_n", 4, 4, naming, "1"},
        {10, "sabit_n", 3, 3, naming, "3"},
        {52, "sabit_n", 1, 1, pool, "1"},
        {52, "sabit_n", 5, 5, pool, "1"},
        {52, "sabit_n", 0, 0, pool, "1"},
        {52, "sabit_n", 2, 2, pool, "2"},
        {52, "sabit_n", 4, 4, pool, "4"},
        {8, "sabit_d", "zil", "zil", startMode, "zil"},
        {8, "sabit_d", "zil2", "zil2", startMode, "zil"},
        {8, "sabit_d", "  zil", "zil", startMode, "zil"},
        {8, "sabit_d", "basla", "basla", startMode, "ok"},
        {8, "sabit_d", "", "", startMode, "ok"},
        {143, "sabit_a", "", "Orta", grade3, "Orta"},
        {143, "sabit_a", "Vasat", "Vasat", grade3, "Vasat"},
        {24, "sabit_d", "", "DERSHANE", kind, "DERSHANE"},
        {24, "sabit_d", "OKUL", "OKUL", kind, "OKUL"},
    };
    // The cases run one after another on the same table, so a row keeps what its last case left
    // there. Row 8 ends empty, which takes the later cases out of the bell-only start.
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.row) + " = " + c.stored.toText().toStdString();
        setRow(c.row, c.field, c.stored);
        const StartMode mode = kc::prepareStart();
        // Not compared with FirstStart, since the "zil" cases of row 8 start in bell mode.
        EXPECT_NE(mode, StartMode::Exit) << label;
        EXPECT_EQ(c.global(), c.inForce) << label;
        // Read through a second handle while the start's own tables are still open.
        const kp::Value after = rowValue(c.row, c.field);
        if (c.storedAfter.isNumber()) {
            EXPECT_EQ(after.toNumber(), c.storedAfter.toNumber()) << label;
        } else {
            // Trimmed because a character field comes back padded to its width.
            EXPECT_EQ(kp::trim(after.toText()), c.storedAfter.toText()) << label;
        }
        // The folders must belong to the year in force, not the stored one: a stored 2023 has to
        // give 2014/sin14.
        if (c.row == 5) {
            EXPECT_TRUE(QDir(path(c.inForce + "/sin14")).exists()) << label;
        }
        kp::ws().closeAll();
    }
}

// The school year changes on 1 September and carries the number of the year it ends in: 31/8/2013
// is still 2013, the next day is 2014.
TEST_F(StartupTest, SchoolYearRule) {
    EXPECT_EQ(kc::currentSchoolYear(QDate(2013, 8, 31)), 2013);
    EXPECT_EQ(kc::currentSchoolYear(QDate(2013, 9, 1)), 2014);
    EXPECT_EQ(kc::currentSchoolYear(QDate(2031, 1, 10)), 2031);
    // The highest year accepted follows the calendar year plus one, not the school year plus one.
    // January 2031 accepts 2032, while December 2013, already school year 2014, refuses 2015 in
    // the repair cases above.
    EXPECT_TRUE(kc::validSchoolYear(2032, QDate(2031, 1, 10)));
    EXPECT_FALSE(kc::validSchoolYear(2033, QDate(2031, 1, 10)));
    EXPECT_FALSE(kc::validSchoolYear(2007, QDate(2031, 1, 10)));
}

TEST_F(StartupTest, BackupReminderAfterTwoDays) {
    const QDate today = clock_.now().date();  // 21/12/2013
    // The limit lies between two and three days: a backup of 19/12 is still quiet on 21/12, one of
    // 18/12 is due.
    EXPECT_FALSE(kc::backupReminderDue(kp::dmy(today.addDays(-2)), today));
    EXPECT_TRUE(kc::backupReminderDue(kp::dmy(today.addDays(-3)), today));
    EXPECT_FALSE(kc::backupReminderDue(kp::dmy(today), today));
    // An empty field, or text that is no date, counts as no backup at all and is due.
    EXPECT_TRUE(kc::backupReminderDue("", today));
    EXPECT_TRUE(kc::backupReminderDue("yedek yok", today));
    // The date goes in padded to 60 characters, as the field holds it; the message has four blanks
    // after the date, not the field's fifty.
    EXPECT_EQ(kc::backupReminderText(kp::padRight("18/12/2013", 60)),
              "Son yedek alma tarihiniz 18/12/2013    Lütfen Servis - Yedekleme işlemleri - Yedek "
              "Al (Tüm dosyalar) menüsünü günlük yedek alınız ");

    // In the working state: a backup two days old shows nothing.
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);
    kp::ws().closeAll();
    setRow(50, "sabit_d", kp::dmy(today.addDays(-2)));
    // The first start showed a reminder because row 50 was empty; without this clear the loop
    // below would find that one.
    dialogs_.calls.clear();
    // Called with every table closed: aktif opens what it needs itself.
    ASSERT_TRUE(kc::aktif());
    for (const QString& t : dialogs_.texts("wait")) EXPECT_FALSE(t.startsWith("Son yedek")) << t.toStdString();
    kp::ws().closeAll();
    setRow(50, "sabit_d", kp::dmy(today.addDays(-3)));
    ASSERT_TRUE(kc::aktif());
    // No clear is needed here, as the last message shown must be the new reminder.
    EXPECT_TRUE(dialogs_.lastText().startsWith("Son yedek alma tarihiniz 18/12/2013"));
}

TEST_F(StartupTest, StartModes) {
    // A new folder: the administrator still has the factory-default credential.
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);
    EXPECT_TRUE(ctx().superyetki);
    EXPECT_EQ(ctx().hyetki, (std::array<int, 10>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_TRUE(ctx().mf_adsoy.isEmpty());
    kp::ws().closeAll();

    // Bell-only start: nobody logs in, and nobody is there to touch the backup reminder: it is
    // shown without waiting, so the bell screen comes up with no input.
    setRow(8, "sabit_d", "zil");
    setRow(50, "sabit_d", "01/01/2013");
    dialogs_.calls.clear();
    ASSERT_EQ(kc::prepareStart(), StartMode::Bell);
    {
        bool seen = false;
        for (const auto& call : dialogs_.calls) {
            // Other messages of the start are passed over; seen makes sure that the loop did meet
            // a reminder, as it would otherwise pass with none.
            if (call.kind != "wait" || !call.text.startsWith("Son yedek")) continue;
            seen = true;
            EXPECT_TRUE(call.noWait);
            EXPECT_GT(call.timeout, 0);
        }
        EXPECT_TRUE(seen);
    }
    setRow(50, "sabit_d", "");
    // The context is not reset between these starts, so the bell start itself has to take away the
    // rights the first start gave.
    EXPECT_FALSE(ctx().superyetki);
    EXPECT_EQ(ctx().hyetki, (std::array<int, 10>{}));
    EXPECT_TRUE(ctx().mf_adsoy.isEmpty());
    kp::ws().closeAll();
    setRow(8, "sabit_d", "basla");

    // Only the exact factory-default credential is a first start; a user name or a password
    // merely beginning with it asks for a login.
    auto admin = [&](const QString& user, const QString& password) {
        auto t = kp::Table::open(path("varlodata/sabitler.dbf"));
        ASSERT_TRUE(t);
        ASSERT_TRUE(t.value()->go(61));
        // The current fields are read first because the encode functions replace their own part in
        // place and leave the rest, such as the levels, as it is.
        QString a = t.value()->c("sabit_a"), d = t.value()->c("sabit_d");
        kc::encodeUserName(a, user);
        ASSERT_TRUE(kc::encodePassword(d, password));
        ASSERT_TRUE(t.value()->replace({{"sabit_a", a}, {"sabit_d", d}}));
        t.value()->close();
    };
    // The same text serves as user name and password; each of the next two cases lengthens one of
    // them by a character.
    const QString cred = kc::fabrikaKimlik();
    admin(cred + "X", cred);
    EXPECT_EQ(kc::prepareStart(), StartMode::Login);
    kp::ws().closeAll();
    admin(cred, cred + "1");
    EXPECT_EQ(kc::prepareStart(), StartMode::Login);
    EXPECT_FALSE(ctx().superyetki);
    kp::ws().closeAll();
    admin(cred, cred);
    EXPECT_EQ(kc::prepareStart(), StartMode::FirstStart);
    // That start verified the credential salted afresh and left it in the seed's form, which the
    // next start knows without a hash; still a first start.
    kp::ws().closeAll();
    {
        auto t = kp::Table::open(path("varlodata/sabitler.dbf"));
        ASSERT_TRUE(t);
        ASSERT_TRUE(t.value()->go(61));
        const kc::Account a = kc::decodeAccount(61, t.value()->c("sabit_a"), t.value()->c("sabit_d"));
        t.value()->close();
        // Drops the answer remembered from the start's own hash, so that the answer below can come
        // from the stored field alone.
        kc::forgetFirstStartAnswers();
        // The answer is optional: no value would mean that a hash is still needed, and fails here
        // too.
        EXPECT_EQ(kc::knownFirstStartAccount(a), true);
        EXPECT_TRUE(a.passwordMatches(cred));
    }
    EXPECT_EQ(kc::prepareStart(), StartMode::FirstStart);
}

// A store in the older seal is rewritten by the first start that reads it; when the new key
// cannot be written the start says so, keeps the old entry and goes on with the password.
TEST_F(StartupTest, OldSmsSealIsRewrittenOnceAtStart) {
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);  // makes the folders and tables
    kp::ws().closeAll();
    auto writeStore = [&](const QString& entry) {
        QFile f(path("varlodata/smsparola.dat"));
        // WriteOnly empties the file first, so the entry becomes its whole content; the file is
        // closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(entry.toLatin1() + "\n");
    };
    auto store = [&] {
        QFile f(path("varlodata/smsparola.dat"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : QString();
    };

    // This also writes the old key into kurulum.ini, so it has to come before the start that opens
    // the seal.
    const QString old = kt::oldSmsSeal("Eski77");
    writeStore(old);
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);
    kp::ws().closeAll();
    // The first character tells the form of the seal: 1 for the older one, 2 for the current one.
    EXPECT_TRUE(store().startsWith(u'2'));
    // The context holds the sealed text as stored, not the password; unscrambleSmsPassword opens
    // it when needed.
    EXPECT_EQ(ctx().msifre, store());
    EXPECT_EQ(kc::unscrambleSmsPassword(ctx().msifre), "Eski77");

    // A read-only installation file: no new key can be kept.
    ASSERT_TRUE(QFile::remove(path("kurulum.ini")));
    const QString old2 = kt::oldSmsSeal("Eski88");
    writeStore(old2);
    ASSERT_TRUE(QFile::setPermissions(path("kurulum.ini"), QFileDevice::ReadOwner));
    ASSERT_EQ(kc::prepareStart(), StartMode::FirstStart);
    kp::ws().closeAll();
    bool said = false;
    // The message has to name the file that could not be written.
    for (const auto& call : dialogs_.calls) said = said || (call.kind == "wait" && call.text.contains("kurulum.ini"));
    EXPECT_TRUE(said);
    // The entry stays byte for byte: rewriting it without a stored key would leave a password
    // nobody could open.
    EXPECT_EQ(store(), old2);
    EXPECT_EQ(ctx().msifre, old2);
    EXPECT_EQ(kc::unscrambleSmsPassword(ctx().msifre), "Eski88");
}

TEST_F(StartupTest, DamagedSettingsTableStopsWithItsNameAndWritesNothing) {
    ASSERT_TRUE(QDir().mkpath(path("varlodata")));
    QByteArray junk(700, 'x');
    junk[0] = 0x30;
    {
        QFile f(path("varlodata/sabitler.dbf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }

    EXPECT_EQ(kc::prepareStart(), StartMode::Exit);
    // An ASSERT, because first() below needs a list that is not empty.
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    EXPECT_TRUE(dialogs_.texts("message").first().contains("sabitler.dbf"))
        << dialogs_.texts("message").first().toStdString();

    QFile f(path("varlodata/sabitler.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
    // The start stops at the settings table, before any other table is created beside it.
    EXPECT_EQ(QDir(path("varlodata")).entryList(QDir::Files), QStringList({"sabitler.dbf"}));
    EXPECT_FALSE(QDir(path("2014")).exists());
    EXPECT_TRUE(kp::ws().aliases().isEmpty());
}

TEST_F(StartupTest, MainWindowClosesOnlyWhenTheProgramEnds) {
    // No start runs in this test, so the pictures are installed by hand before the window is
    // built.
    kc::installPictures();
    kc::MainWindow w;
    EXPECT_EQ(kc::mainWindow(), &w);
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    w.show();
    // A close request is refused until setClosable(true); the same call further down then hides
    // the window.
    w.close();
    EXPECT_TRUE(w.isVisible());
    // Takes no window: the caption reaches w through the registered main window.
    kc::setMainCaption("KURUM");
    EXPECT_EQ(w.windowTitle(), "KURUM");
    w.setClosable(true);
    w.close();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(StartupTest, FixedListsAndGlobalsByName) {
    const kc::Context& c = ctx();
    // The lists count from 1, as the checks below show.
    EXPECT_EQ(c.adersler.size(), c.ders_adet);
    EXPECT_EQ(c.adersler(1), "HAYAT BİLG.");
    // Places 3 and 9 hold the same text, so a lookup by text could not tell them apart.
    EXPECT_EQ(c.adersler(9), c.adersler(3));
    EXPECT_EQ(c.adersler(20), "İNGİLİZCE");
    EXPECT_EQ(c.adersler(22), "DİĞER-1");
    // The numbered entries run from place 22 to 41: place minus 21 gives the number, 41 - 21 = 20.
    EXPECT_EQ(c.adersler(41), "DİĞER-20");
    // Month names are padded with blanks to seven characters.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(c.aylar(m).size(), 7) << m;
    EXPECT_EQ(c.aylar(2), " ŞUBAT ");
    EXPECT_EQ(c.r_sinavlar(6), c.r_sinavlar(20));
    EXPECT_EQ(c.r_sinavlar(30), "ZET-11");
    EXPECT_EQ(c.r_siniflar(1), " ... ");
    EXPECT_EQ(c.r_siniflar(8), "İlköğretim 8. Sınıflar");
    EXPECT_EQ(c.r_siniflar(12), "Lise 4. Sınıflar");
    EXPECT_EQ(c._mazeret(7), 1);
    // Three colour bytes in one number, lowest first: 115, 253 and 194 give 12778867.
    EXPECT_EQ(c.renkyesil, 115 + 253 * 256 + 194 * 65536);
    // Calling the list with an index outside it throws, while value() gives an empty string, here
    // for 42, one past the last entry.
    EXPECT_THROW((void)c.adersler(0), std::out_of_range);
    EXPECT_EQ(c.adersler.value(42), QString());

    ctx().ak_yil = 2016;
    // Names are found whatever their case: AK_YIL reads ak_yil.
    EXPECT_EQ(kc::getGlobal("AK_YIL")->toNumber(), 2016);
    EXPECT_EQ(kc::getArrayElement("adersler", 2, 0)->toText(), "TÜRKÇE");
    // Setting by name changes the context field itself, not a copy.
    kc::setGlobal("_resimno", kp::Value(2));
    EXPECT_EQ(ctx()._resimno, 2);
    EXPECT_FALSE(kc::getGlobal("mssifre").has_value());
}

}  // namespace
