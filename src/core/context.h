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

    // ---- users, rights and menu ----
    // The logged-in user (account rows 61..70 of the settings table). The password itself is
    // never kept: only its salted hash lives in the account row.
    QString mf_adsoy;              // full name, written into every activity-log row
    QString mf_kullan = "*";       // user name
    QString mf_yetki;              // the ten rights digits "0".."3"
    int mf_yer = 0;                // account row 61..70 (0: nobody logged in)
    bool superyetki = false;       // the administrator (row 61) is logged in
    std::array<int, 10> hyetki{};  // rights level per right 1..10 (index 0 = right 1)
    QString gelyer;                // start mode / "menu" while the menu runs the login / "ok"
    QString logdosya;              // today's activity-log table, set by the main menu
    QString baslik = ".";          // caption of the menu entry last looked up or run
    // Hand-over values the menu code table sets just before it opens a form.
    QString ogrdosya;              // "ogrenci", "ogrenci_iptal", "ogrenci_aday"
    QString rapor;                 // student selector mode
    bool sinifdegisti = false;     // the selector changed classes (menu re-opens it)
    QString k_a_r_t;               // bulk assignment kind
    QString kart_dosya;            // table of the definition-card editor
    QString islem;                 // mode word of the target form
    int muhislem = 0;              // accounting program mode
    int gislem = 0;                // 1 other income, 2 expenses
    QString kartparmak = ".";      // "PARMAK" or "KART"
    QString ilkders, ilkkonu;      // subject / topic picker hand-over
    bool ders_suz = false;         // subject picker limited to sec_ders1..5
    int kesinyer = 0;              // backup kind (1 full, 3 chosen parts)
    int aktifogr_yer = 0;          // student row chosen in a week grid (0: none)
    QDate ilktar, sontar;          // date picker in/out
    QString akprinter;             // printer chosen with the printer dialog
    QList<int> yardim_no;          // help topics handed to the help viewer
};

Context& ctx();
// Back to the state of a fresh start (tests).
void resetContext();

}  // namespace kc
