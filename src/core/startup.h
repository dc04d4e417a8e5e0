#pragma once
// Start-up and shutdown, and the re-initialisation of the working state.
#include <QDate>
#include <QString>

#include "platform/result.h"

namespace kc {

// The program's only entry (aa): prepares the program folder (the working folder), reads the
// settings, chooses the start mode, runs the outermost form until it closes and ends. Returns the
// exit code: 0, or 1 when the start-up failed.
int runProgram();

enum class StartMode {
    Bell,        // settings row 8 begins with "zil": the bell screen alone, nobody logs in
    FirstStart,  // the administrator still has the factory-default credential: the main menu at
                 // once, as administrator with every right at level 3
    Login,       // the login form, then the main menu after a successful login
    Exit,        // start-up failed (its message has been shown): the program ends
};

// Everything of the start-up before the first form opens, in order: environment, the folders
// logs, varlodata, serbestform and fotograflar, the globals, the settings table (read and
// repaired; the year folder with sin1..sin14 made as soon as the year is known), the SMS password
// store, the shipped pictures and place names, and aktif, with the steps the subsystems registered
// at each point (core/starthooks.h: the SMS account, the lesson start times, the pick lists).
// Returns the start mode; for a first start the administrator's globals are already set. A
// failure (a damaged settings table, a folder that cannot be made, ...) shows its message and
// gives Exit (a table that is damaged or held by another PC is named, with the way out: file
// maintenance or a restore); a damaged settings table stops it before anything is written into a table.
StartMode prepareStart();

// aktif: closes every table, switches back to shared opening, opens the settings table, rebuilds
// the branch, class and stream pick lists (the WorkingState steps), sets the main window caption, shows the backup
// reminder when it is due and opens the year's tables odev5, birebir, birebir_s and ogretmen
// (created when missing). Afterwards exactly these tables are open: sabitler, dershane, sinif,
// odev5, birebir, birebir_s, ogretmen. Stops at the first table that cannot be opened.
kp::Status aktif();

// The folders of the program folder. makeYearFolders makes <year> and <year>/sin1 .. sin14.
kp::Status makeProgramFolders();
kp::Status makeYearFolders(int year);
// Copies the shipped pictures (ozl, ozl2, ozl3, ozl4) into the program folder where missing.
void installPictures();

// The main window caption: the institution name as stored (60 characters), the year before the
// school year right-aligned in ten characters, " - ", the school year and "   Ver Mayıs-c".
QString mainCaption(const QString& kurum, int year);

// The backup reminder after the last full backup named in settings row 50 (day/month/year):
// due when the row holds no date or today is three days or more after it.
bool backupReminderDue(const QString& row50, const QDate& today);
QString backupReminderText(const QString& row50);

}  // namespace kc
