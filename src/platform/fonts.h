#pragma once
// The fonts the report layouts name (the DejaVu families), shipped with the program so that a
// layout prints the same on every machine. The build copies them from the system's DejaVu fonts
// into `fonts/` of the build folder and installs them into `share/kurum/fonts`.
#include <QStringList>

namespace kp {

// Where the program's fonts are looked for, beside the program: "fonts", "../fonts" (the build
// folder) and "../share/kurum/fonts" (an installation).
QStringList programFontFolders();
// Registers every .ttf of the first of those folders that holds any, once per process; the
// number of font files registered (0 when none was found).
int loadProgramFonts();

}  // namespace kp
