#pragma once
// The program's global state: the active context (ak_*), the current selections (aktif*), the
// logged-in user (mf_*), rights, mode words set by callers for the forms they open, and the fixed
// reference lists. One object, reached through ctx(), with the names the rest of the program uses.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace kc {

struct Context {
    // ---- active context ----
    int ak_yil = 0;     // school year (calendar year in which it ends)
    int ak_sinif = 1;   // class level 1..12 (1 = no particular level)
    int ak_sinav = 0;   // exam type
    QString ak_kurum;   // institution name

    // ---- further globals are added below, grouped by the area that owns them ----
};

Context& ctx();
// Back to the state of a fresh start (tests).
void resetContext();

}  // namespace kc
