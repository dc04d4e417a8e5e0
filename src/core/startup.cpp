#include "core/startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/helpviewer.h"
#include "core/layouts.h"
#include "core/login.h"
#include "core/mainmenu.h"
#include "core/mainwindow.h"
#include "core/menuforms.h"
#include "core/procs.h"
#include "core/reportprocs.h"
#include "core/settings.h"
#include "core/smspassword.h"
#include "core/starthooks.h"
#include "core/users.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

// The shipped pictures are compiled in from data/pictures/pictures.qrc.
static void initPictureResource() { Q_INIT_RESOURCE(pictures); }

namespace kc {
namespace {

const QString kResourceRoot = QStringLiteral(":/pictures");

kp::Status makeFolder(const QString& pathIn) {
    // A folder copied from Windows ("VARLODATA", "2014/SIN3") is the folder: no second one beside it.
    const QString path = kp::existingCase(pathIn);
    if (QFileInfo(path).isDir() || QDir().mkpath(path)) return {};
    return kp::Status::error(
        QString::fromUtf8("%1 klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(path)));
}

void showFailure(const kp::Status& s) {
    kp::dialogs().message(s.message(), kp::Buttons::Ok, QString::fromUtf8("Program başlatılamadı"),
                          kp::Icon::Error);
}

// The main menu, after the steps the subsystems run before it; false when a step failed.
bool openMainMenu(QWidget* window) {
    if (kp::Status s = runStartSteps(StartPoint::BeforeMenu); !s) {
        showFailure(s);
        return false;
    }
    runMainMenu(window);
    return true;
}

// A table the start-up needs could not be opened (the message names its file): what to do follows.
void showTableFailure(const kp::Status& s) {
    if (!s.message().contains(QLatin1String(".dbf"), Qt::CaseInsensitive)) return showFailure(s);
    showFailure(kp::Status::error(
        s.message() +
        QString::fromUtf8("\n\nBaşka bir bilgisayar bu dosyayı kullanıyorsa orada programı kapatıp yeniden "
                          "deneyin. Dosya bozuksa \"Dosya Bakımları\" ile onarın ya da \"Yedekten Geri "
                          "Yükle\" ile son yedeği geri yükleyin.")));
}

}  // namespace

kp::Status makeProgramFolders() {
    for (const char* f : {"logs", "varlodata", "serbestform", "fotograflar"})
        if (kp::Status s = makeFolder(QString::fromLatin1(f)); !s) return s;
    return {};
}

kp::Status makeYearFolders(int year) {
    const QString y = QString::number(year);
    if (kp::Status s = makeFolder(y); !s) return s;
    for (int level = 1; level <= 14; ++level)
        if (kp::Status s = makeFolder(y + QStringLiteral("/sin") + QString::number(level)); !s) return s;
    return {};
}

void installPictures() {
    initPictureResource();
    QDirIterator it(kResourceRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString res = it.next();
        const QString target = kp::existingCase(res.mid(kResourceRoot.size() + 1));
        if (QFileInfo::exists(target)) continue;
        QDir().mkpath(QFileInfo(target).path());
        // A missing picture only leaves its element empty, so a failed copy is not an error.
        if (QFile::copy(res, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::WriteGroup | QFile::ReadOther);
    }
}

QString mainCaption(const QString& kurum, int year) {
    return kp::padRight(kurum, 60) + kp::str(year - 1, 10) + QStringLiteral(" - ") +
           QString::number(year) + QString::fromUtf8("   Ver Mayıs-c");
}

namespace {
constexpr int kUnattendedReminderSeconds = 60;
}  // namespace

bool backupReminderDue(const QString& row50, const QDate& today) {
    const QDate last = kp::parseDmy(kp::trim(row50));
    return !last.isValid() || last.daysTo(today) > 2;
}

QString backupReminderText(const QString& row50) {
    return QString::fromUtf8("Son yedek alma tarihiniz ") + row50.left(12) +
           QString::fromUtf8("  Lütfen Servis - Yedekleme işlemleri - Yedek Al (Tüm dosyalar) "
                             "menüsünü günlük yedek alınız ");
}

kp::Status aktif() {
    kp::ws().closeAll();
    kp::ws().setDefaultMode(kp::OpenMode::Shared);

    auto settings = SettingsTable::open();
    if (!settings) return settings.status();
    const QString row50 = settings.value().d(50);

    // The pick lists and whatever else the subsystems rebuild with the working state.
    if (kp::Status s = runStartSteps(StartPoint::WorkingState); !s) return s;

    const Context& c = ctx();
    setMainCaption(mainCaption(c.ak_kurum, c.ak_yil));

    // The bell PC starts with nobody in front of it: there the reminder stays up a while and the
    // start goes on, since the bell screen has to be up to ring.
    if (backupReminderDue(row50, kp::clock().today())) {
        if (c.gelyer == QStringLiteral("zil"))
            kp::dialogs().wait(backupReminderText(row50), kUnattendedReminderSeconds, true);
        else
            kp::dialogs().wait(backupReminderText(row50));
    }

    for (const char* table : {"odev5", "birebir", "birebir_s", "ogretmen"})
        if (kp::Status s = dosyaac(QString::fromLatin1(table), YearFolder); !s) return s;
    return {};
}

StartMode prepareStart() {
    // 1. Environment: nothing open, tables opened shared.
    kp::ws().closeAll();
    kp::ws().setDefaultMode(kp::OpenMode::Shared);

    // 2. Folders.
    if (kp::Status s = makeProgramFolders(); !s) {
        showFailure(s);
        return StartMode::Exit;
    }

    // Each start makes its own first-start check.
    forgetFirstStartAnswers();

    // 3. The globals with their start values and the fixed lists (ak_sinif 1, filters ".t.",
    //    rights 0, the logo path, the colours, ...).
    resetContext();
    kp::vars().clear();

    // 4. The settings table (created with its seed when missing; one with fewer than its 500
    //    rows gets the seed rows it lacks). A damaged file stops here, before anything has been
    //    written.
    if (auto completed = completeSettingsTable(); !completed) {
        showTableFailure(completed.status());
        return StartMode::Exit;
    }
    auto opened = SettingsTable::open();
    if (!opened) {
        showTableFailure(opened.status());
        return StartMode::Exit;
    }
    ctx().ak_kurum = kp::padRight(opened.value().d(1), 60);
    ctx().ak_okul = kp::padRight(opened.value().d(2), 60);
    // The first-start test's password hash is made meanwhile (answered at the start mode below).
    FirstStartCheck firstStart;

    // 5. The SMS password store, then the steps of the subsystems (the SMS account).
    if (auto entry = loadSmsPasswordStore(); !entry) {
        showFailure(entry.status());
        return StartMode::Exit;
    }
    // A password in the older seal is sealed again once; when that cannot be written the old
    // entry stays readable, and the start goes on after saying so.
    if (kp::Status s = resealOldSmsPassword(); !s) kp::dialogs().wait(s.message());
    if (kp::Status s = runStartSteps(StartPoint::SettingsOpened); !s) {
        showFailure(s);
        return StartMode::Exit;
    }

    // 6. The settings rows, repaired; the year folder as soon as the year is known.
    auto settings = SettingsTable::open();
    if (!settings) {
        showTableFailure(settings.status());
        return StartMode::Exit;
    }
    if (kp::Status s = readStartSettings(settings.value(), kp::clock().today(), makeYearFolders); !s) {
        showFailure(s);
        return StartMode::Exit;
    }

    // Shipped data the program folder needs: pictures and the place-name table. Neither stops
    // the start: a missing picture leaves its element empty, a missing place name reads as " ".
    installPictures();
    (void)installLayouts();  // the report layouts and the tables of the yazici folder
    (void)shipIlceler();
    (void)shipYardim();  // the help texts (a failure leaves the help as it was)
    // The procedures report layouts call by name.
    registerReportProcedures();
    registerSharedProcedures();

    // 8. The steps of the subsystems once the settings are read (the lesson start times).
    if (kp::Status s = runStartSteps(StartPoint::SettingsRead); !s) {
        showFailure(s);
        return StartMode::Exit;
    }

    // 9.-10. All tables closed, shared opening, the working state.
    kp::ws().closeAll();
    ctx()._dogyan = 0;
    ctx()._dogyandbf = 0;
    kp::ws().setDefaultMode(kp::OpenMode::Shared);
    if (kp::Status s = aktif(); !s) {
        showTableFailure(s);
        return StartMode::Exit;
    }

    // 12. The start mode.
    if (ctx().gelyer == QStringLiteral("zil")) return StartMode::Bell;
    if (firstStart.answer()) {
        // Written in the seed's form, the next start needs no hash; when it cannot be written,
        // the next start hashes again and nothing else differs.
        (void)keepShippedCredentialAsSeed();
        applyFirstStart();
        return StartMode::FirstStart;
    }
    return StartMode::Login;
}

int runProgram() {
    initPictureResource();
    MainWindow window;
    // Without a window manager (a kiosk PC) maximising does nothing: take the screen ourselves.
    if (auto* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();

    bool started = true;
    switch (prepareStart()) {
    case StartMode::Bell:
        // The bell screen alone: the form "zil0", which the bell subsystem registers.
        if (kp::Status s = runStartSteps(StartPoint::BellStart); !s) {
            showFailure(s);
            started = false;
        } else {
            (void)openForm(QStringLiteral("zil0"), &window);
        }
        break;
    case StartMode::FirstStart:
        started = openMainMenu(&window);
        break;
    case StartMode::Login:
        // The login form tells its outcome in gelyer: "ok" after a successful login.
        (void)runLogin(&window);
        if (ctx().gelyer == QStringLiteral("ok")) started = openMainMenu(&window);
        break;
    case StartMode::Exit:
        started = false;
        break;
    }

    // Shutdown: the window may close again; every table and variable is released.
    window.setClosable(true);
    kp::ws().closeAll();
    kp::vars().clear();
    window.close();
    // A start that failed ends with a failure status (its message has been shown).
    return started ? 0 : 1;
}

}  // namespace kc
