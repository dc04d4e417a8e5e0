#pragma once
// The program's global state: the active context (ak_*), the current selections (aktif*), the
// logged-in user (mf_*), rights, mode words set by callers for the forms they open, and the fixed
// reference lists. One object, reached through ctx(), with the names the rest of the program uses.
//
// Adding a global:
//   1. Put the field into the section of the area that owns it (or a new, marked section at the
//      end of the struct), with the global's own name, a start value and a one-line comment.
//      Text: QString; whole numbers: int; money: kp::Decimal; dates: QDate (invalid = empty);
//      switches: bool; a global whose type changes with its caller: kp::Value.
//   2. When report layouts or evaluated texts read it by name, publish it in context.cpp
//      (publishContextGlobals: one line per field); unpublished globals live in kp::vars().
//   3. A fresh Context() is the state right after start-up has declared the globals (before the
//      settings are read); resetContext() restores it in tests.
//
// Arrays keep the 1-based numbering of the program's lists: element i of `adersler` is
// adersler(i), element (p, d) of `_derssaat` is _derssaat(p, d). Fixed lists are kc::Array1 /
// kc::Array2 (index 0 unused, out-of-range access throws); lists whose length varies are
// kc::List1. `value(i)` reads without throwing (a default value out of range). The one exception
// is `hyetki`, a std::array read 0-based (hyetki[n - 1] is right n), kept for the code that has
// used it from the start.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>

#include "platform/decimal.h"
#include "platform/value.h"

namespace kc {

// A fixed 1-based array of N elements.
template <class T, int N>
struct Array1 {
    std::array<T, N + 1> cells{};
    static constexpr int size() { return N; }
    T& operator()(int i) { return cells.at(check(i)); }
    const T& operator()(int i) const { return cells.at(check(i)); }
    T value(int i) const { return i >= 1 && i <= N ? cells[i] : T{}; }
    void fill(const T& v) { cells.fill(v); }
    bool operator==(const Array1&) const = default;

private:
    static int check(int i) {
        if (i < 1 || i > N) throw std::out_of_range("Array1 index");
        return i;
    }
};

// A fixed 1-based two-dimensional array of R rows by C columns.
template <class T, int R, int C>
struct Array2 {
    std::array<T, (R + 1) * (C + 1)> cells{};
    static constexpr int rows() { return R; }
    static constexpr int cols() { return C; }
    T& operator()(int i, int j) { return cells.at(check(i, j)); }
    const T& operator()(int i, int j) const { return cells.at(check(i, j)); }
    T value(int i, int j) const {
        return i >= 1 && i <= R && j >= 1 && j <= C ? cells[i * (C + 1) + j] : T{};
    }
    void fill(const T& v) { cells.fill(v); }

private:
    static int check(int i, int j) {
        if (i < 1 || i > R || j < 1 || j > C) throw std::out_of_range("Array2 index");
        return i * (C + 1) + j;
    }
};

// A 1-based list whose length varies (the pick lists).
template <class T>
struct List1 {
    QList<T> items;
    int size() const { return int(items.size()); }
    T& operator()(int i) {
        if (i < 1 || i > size()) throw std::out_of_range("List1 index");
        return items[i - 1];
    }
    const T& operator()(int i) const {
        if (i < 1 || i > size()) throw std::out_of_range("List1 index");
        return items[i - 1];
    }
    T value(int i) const { return i >= 1 && i <= size() ? items[i - 1] : T{}; }
    void append(const T& v) { items.append(v); }
    void clear() { items.clear(); }
};
using TextList = List1<QString>;

struct Context {
    Context();  // start values and the fixed lists

    // ================================================================================
    // Application core: start-up, settings, users, menu
    // ================================================================================

    // ---- active context ----
    int ak_yil = 0;     // school year (calendar year in which it ends), settings row 5
    int ak_sinif = 1;   // class level 1..12 (1 = no particular level); names the level folder
    int ak_sinav = 0;   // exam type (1..30, 51 survey forms, 99 merged YGS-LYS)
    QString ak_kurum;   // institution name, settings row 1 as stored (60 characters)
    QString ak_okul;    // branch caption, settings row 2 as stored (60 characters)
    QString kurumturu;  // institution type, settings row 24 trimmed ("DERSHANE", "OKUL", ...)
    QString ak_adres;   // institution address (row 90), set by the accounting card before it prints
    QString ekran_baslik;  // the main window caption as the re-initialisation last set it

    // ---- users, rights and menu ----
    // The logged-in user (account rows 61..70 of the settings table). The password itself is
    // never kept: only its salted hash lives in the account row.
    QString mf_adsoy;              // full name, written into every activity-log row
    QString mf_kullan = "*";       // user name
    QString mf_yetki;              // the ten rights digits "0".."3"
    int mf_yer = 0;                // account row 61..70 (0: nobody logged in)
    bool superyetki = false;       // the administrator (row 61) is logged in
    std::array<int, 10> hyetki{};  // rights level per right 1..10 (index 0 = right 1)
    QString gelyer;                // start mode ("zil"/"basla" from row 8) / "menu" while the menu
                                   // runs the login / "ok" after a login; editors reuse it ("Y"/"D")
    QString logdosya;              // today's activity-log table, set by the main menu
    QString baslik = ".";          // caption of the menu entry last looked up or run
    QString baslik1, baslik2;      // report heading lines
    // Hand-over values the menu code table sets just before it opens a form.
    QString ogrdosya;              // "ogrenci", "ogrenci_iptal", "ogrenci_aday"
    int muhasebevar = 0;           // accounting mode of the student register
    QString rapor;                 // student selector mode
    bool sinifdegisti = false;     // the selector changed classes (menu re-opens it)
    QString k_a_r_t;               // bulk assignment kind
    QString kart_dosya;            // table of the definition-card editor
    QString gelen;                 // editor mode: "Y" new, "D" change
    QString islem;                 // mode word of the target form
    int muhislem = 0;              // accounting program mode
    int gislem = 0;                // 1 other income, 2 expenses
    QString kartparmak = ".";      // "PARMAK" or "KART"
    QString ilkders, ilkkonu;      // subject / topic picker hand-over
    bool ders_suz = false;         // subject picker limited to sec_ders1..5
    int sec_ders1 = 0, sec_ders2 = 0, sec_ders3 = 0, sec_ders4 = 0, sec_ders5 = 0;  // adersler positions
    int kesinyer = 0;              // backup kind (1 full, 3 chosen parts) / record number
    int aktifogr_yer = 0;          // student row chosen in a week grid (0: none)
    QDate ilktar, sontar;          // date picker in/out
    QString akprinter;             // printer chosen with the printer dialog
    // ---- invoices ----
    QDate fattar;                  // invoice date of the invoice screens
    int fatadet = 1;               // monthly invoices: the "Adet" box
    int fatno = 1;                 // state-support instalment printed (1 November, 2 February, 3 June)
    QString kosuls = ".t.";        // state-support invoices: the class condition of the print
    int fatyer1 = 0, fatyer2 = 0;  // customer invoices: customer / invoice row worked on (0 none)
    QString aktif_id = ".";        // customer invoices: code of the customer worked on ("." unsaved)
    QList<int> yardim_no;          // help topics handed to the help viewer (up to 9)
    // General hand-over values whose meaning is fixed per caller and callee.
    kp::Value degisken1{false}, degisken2{false}, degisken3{false}, degisken4{false},
        degisken5{false}, degisken6{false}, degisken7{false};
    QString mudur;                 // the institution manager's name for certificates
    QString kosul1 = ".t.", kosul2 = ".t.", kosul3 = ".t.", kosul4 = ".t.", kosul5 = ".t.";
    QString kosul_seviye = ".t.";  // filter texts inserted into queries
    QString ara;                   // type-ahead search text of the lists
    QString hata1, hata2;          // scratch; the login form keeps its pre-fill flag in hata1
    TextList _siniflar;            // class-name list of the class-level button

    // ---- photos and logo ----
    int _resimno = 1;                      // photo naming: 1 full name, 2 number, 3 identity number
    QString a_resimyer;                    // photo path of the current student
    QString aklogoyer = "ozl/varlo.jpg";   // institution logo picture

    // ---- pick lists built by the re-initialisation (branches, classes of ak_sinif, streams) ----
    TextList okul_a, okul_b, sinif_a, sinif_b, bolum_a, bolum_b;

    // ---- fixed lists ----
    int ders_adet = 41;              // size of adersler
    Array1<QString, 41> adersler;    // subject names; a subject's code is its position, 2 digits
    Array1<QString, 12> aylar;       // month names, seven characters each
    Array1<QString, 30> r_sinavlar;  // exam-type names by ak_sinav
    Array1<QString, 12> r_siniflar;  // class-level names by ak_sinif

    // ---- colours (colour expressions for dynamic colour properties; renkyesil a colour number) ----
    QString renkmavi = "rgb(0,0,255)";
    QString renkgri = "rgb(211,211,211)";
    QString renkkirmizi = "rgb(255,130,130)";
    QString renksari = "rgb(255,255,0)";
    QString renkacmavi = "rgb(0,255,255)";
    QString renkbeyaz = "rgb(255,255,255)";
    QString renksiyah = "rgb(0,0,0)";
    QString renkpembe = "rgb(255,192,192)";
    QString renkportakal = "rgb(92,255,255)";
    QString renkmor = "rgb(92,92,92)";
    int renkyesil = 12778867;  // red 115, green 253, blue 194

    // ---- declared at start-up, read by nothing ----
    QString istenen1 = "*", istenen2 = "*";
    QString website = " ";
    bool sonay = true;
    QString logoyer = "ozl/varlo.jpg";
    int kullanyer = 0;
    kp::Value max_ogt{false}, aktifbrans{false}, baslik3{false}, etest{false}, _devmaz{false},
        _yol{false}, olusan{false}, eski{false}, ana{false};

    // ================================================================================
    // Institution definitions, students (subsystems 2, 3)
    // ================================================================================
    QString aktifokul, aktifbolum, aktifsinif;  // branch, stream and class filters of the register
    // Current choice of the subject and topic picker (dersler); each opening clears them and they
    // stay after it closes. The topic editor reads them.
    QString a_derskod;  // two-digit subject code
    QString a_ders;     // subject name, 20 characters
    QString a_konukod;  // topic code as stored (6 characters), "" until a topic is touched
    QString a_konu;     // topic name as stored (180 characters), "" until a topic is touched

    // ================================================================================
    // Exams: definitions, scoring, reports (subsystems 4, 5, 7)
    // ================================================================================
    // Exam-type model of the active type.
    int maxtest = 0;   // tests
    int maxders = 0;   // sub-tests
    int maxpuan = 0;   // score types
    bool curuk = false;  // the type is not defined
    int aktifyer = 0;  // first row of the type in the exam-type table
    int sinifyer = 0;  // first row of the level in the exam-type table
    int oranvar = 0;   // proportional question-count switch of the score coefficients
    // Hand-over of the exam-type definitions screen to its editors: the chosen level, the first row
    // of its block, the type's and level's captions, the model's test and score counts.
    // secsinif: the chosen level (a number) here; at the kiosk the identified student's class
    // (a text, see the kiosk run below).
    kp::Value secsinif{1};
    int _sinifyer = 0;
    QString _sinavturu, _sinifadi;
    int _testadet = 0, _puanadet = 0;
    Array2<QString, 12, 6> r_dersler;  // test and sub-test names
    Array2<int, 12, 6> r_konuno;       // topic-group numbers
    Array2<int, 12, 6> r_ssdbf;        // question counts as laid out
    Array2<int, 12, 6> r_ssgercek;     // question counts as really keyed
    Array1<QString, 12> r_puanlar;     // score-type names
    // The open exam list and the current exam.
    QString _sinav;        // exam list alias
    QString aktifdosya;    // file stem of the current exam
    QString aktifsinav;    // exam name
    QDate aktiftar;        // exam date
    QString aktifacik;     // note
    int aktifsinyer = 0;   // row number in the exam list
    QString sinsinbaslik;  // report heading
    QString dosya1, dosya2, dosya1i, sele1, sele2, sele3;  // paths and aliases of the exam's tables
    QString tumcevapa, tumcevapb, tumcevapc, tumcevapd;    // answer keys of booklets A..D
    List1<int> dizina1, dizina2;  // test and sub-test of each position of the answer string
    TextList formul;              // score formula text of each score type
    kp::Value aktiftest{false}, secimvar{false}, gecici{false};  // question-topic forms' scratch
    double _dogyan = 0;     // wrong answers cancelling one right: exam-type default
    double _dogyandbf = 0;  // ... and current exam
    QString ifadeo, ifadeb, ifades;                      // grouping captions of exam reports
    bool varyoko = false, varyokb = false, varyoks = false;  // grouping switches
    int havuz = 1;  // result matching: 2 identity number, 3 student number, otherwise by name
    bool cevapanahtar = false;  // the optical-reader import reads key sheets (true) or answer sheets
    int form_yeri = 0;          // record of the optical-reader layout in use

    // ================================================================================
    // SMS (subsystem 6)
    // ================================================================================
    int smspanel = 0;   // provider number (settings row 55)
    QString mskullan;   // gateway user name
    QString mssifre;    // gateway password, usable form: never logged or shown
    QString msbaslik;   // sender title in use ("" when shorter than 3 characters)
    QString msifre;     // the stored, scrambled SMS password (the password store's entry)
    QString mesajkim;   // message kind of an SMS batch
    QString sms_b1, sms_b2;  // text put before / after every message by the GET client
    int sabityer = 0;        // settings row of the open composer's prefix (its suffix: + 1)

    // ================================================================================
    // Bell and lesson hours (subsystem 8)
    // ================================================================================
    Array2<QString, 20, 7> _derssaat;  // start "hh:mm" of lesson hour 1..20 on weekday 1..7 ("" none)
    int _maxsaat = 5;                  // highest lesson hour with a start time, at least 5
    // The ring window: the sound file to play and the seconds left (-1 once it has closed).
    QString calanzil = ".";
    int toplamsaniye = 0;

    // ================================================================================
    // Study sessions, kiosk (subsystems 9, 10)
    // ================================================================================
    QString aktifogt, aktifogr, aktifogr_id, aktifno, aktifders;  // picked teacher/student/...
    Array1<QString, 140> kutu;   // week-grid cell texts for printing, (day - 1) * 20 + hour
    int kutucuk = 0;             // last cell handed out of kutu
    int aktif_sev = 0;           // class level picked in a week grid
    QDate aktifptesi;            // Monday of the shown week
    kp::Value aktifgun{false};   // a day inside the shown week, or a weekday number
    int sec_gun = 0, sec_saat = 0;  // selected weekday column and lesson-hour row
    bool sinifvar = false;       // whole-class booking mode
    QString kimgirdi;            // who uses the kiosk: "ogrenci" / "ogretmen"
    QString konuara;             // last topic searched
    QString secogr;              // heading name of the weekly table
    int max_hafta = 0;           // the student's sessions in the shown week
    QDate cezabasla, cezabitis;  // booking penalty of the selected student
    int ogretmenmax = 20;        // students per teacher in one lesson hour (settings row 21)
    int cikissifre = 0;          // kiosk exit code (settings row 16)
    int cezagun = 0;             // booking penalty days (settings row 23)
    int ensongun = 0;            // booking window in days
    QString aygit;               // printer kind for session slips
    int _bbmax1 = 0, _bbmax2 = 0;     // selected student's weekly limits
    kp::Decimal _bbucret1, _bbucret2;  // ... and hourly fees
    QDate _ilktar, _sontar;      // date filter of the session list
    int sirane = 1;              // session list print order: 1 date, 2 teacher, 3 student
    int matbufis = 1;            // session slips on pre-printed paper (no logo)
    QString kosulacikla;         // note condition of the last session list print
    QDate _tar1, _tar2;          // range of the students-without-sessions list
    QString xsira;               // its sort caption

    // ================================================================================
    // Homework and attendance (subsystem 11)
    // ================================================================================
    Array1<QString, 6> odevderece;  // homework grade names: rows 141..145, then "Gelmedi"
    Array1<int, 7> _mazeret;        // attendance codes shown in the attendance reports (all 1)
    kp::Value _devtur{false};       // attendance code style of the report procedures

    // ================================================================================
    // Entry control (subsystem 13)
    // ================================================================================
    QString pdosyas;  // today's entry table alias

    // ---- shared procedures ----
    QString ilk;  // value a change-marking text box (xclick::metin2) had when it got the focus

    // ================================================================================
    // Student register and card (subsystem 3)
    // ================================================================================
    int akseviye = 0;   // class level of the register's class filter (new-student default)
    QString kosul2s;    // value chosen in the register's field filter
    QString a_kulup;    // club of the current student
    TextList kulupler;  // a blank entry, then the club names of `kulup`
    int aserno = 0;     // bus picker hand-over: vehicle number ...
    QString aguzergah;  // ... and route point
    // The register's current student (kept after the register closes).
    QString a_ogrenci;  // full name, trimmed
    QString a_okul, a_sinif, a_no, a_tutac, a_evtel, a_ogrcep, a_gelokul, a_kimlik, a_mail;
    QString a_adres1, a_adres2;  // address line 1; lines 2 and 3 joined by one blank
    QDate a_kayittar, a_dt;      // registration date, birth date
    QString a_dy;                // birth place
    QString a_baba, a_btc, a_bcep, a_bposta, a_bmes;  // father: name, id, mobile, e-mail, job
    QString a_anne, a_atc, a_acep, a_aposta, a_ames;  // mother: the same
    QString a_yakin, a_vistel, a_vadr;  // guardian's relation, work phone, address
    // Set by the register's "Muhasebe" button just before the accounting card opens.
    QString a_veli, a_velicep, a_saat;
    QDate a_bastar;

    // ================================================================================
    // Student accounting (subsystem 12)
    // ================================================================================
    TextList odeme;               // payment types "Nakit" .. "Diğer" (declared by muh0)
    int ogrenci_yer = 0;          // record number of the student's account row in muhogrenci2
    kp::Decimal a_toplam;         // plan total of the account card (sum of the slot amounts)
    kp::Decimal a_odenen;         // paid total of the account card (sum of the paid columns)
    int etaksit = 0;              // instalment rows the card shows (down payment not counted)
    bool degisiklik = false;      // the plan or the payments changed: the card rereads the slots
    bool degisiklikode = false;   // the payments changed: the card rereads its payments
    kp::Decimal FATURA_OG;        // gross total of the student's invoices
    // Slot handed to the payment entry by "ÖDEME AL".
    QString a_taksit, a_belgeno, a_banka;
    kp::Decimal a_miktar;
    QDate a_vade;
    // Debtor of the documents and invoices (the card's "Öğrenci" / "Veli" choice).
    QString borclu, vkimlik, vadr1, vadr2, vadr3, evtel, ceptel, istel;

    // ================================================================================
    // Kiosk run (subsystem 10): set by the identification screen for the kiosk's booking grid
    // and slip form
    // ================================================================================
    QString secogno;             // the identified student's number (the class: secsinif)
    int ogretmenyer = 0;         // record of the identified teacher in the teacher list (0: none)
    QString _resimyer;           // photo file of the identified person
    QString cikiskod;            // exit code as six characters ("" while none is set)
    QString etutsil, konusart, etutver, etutver2;  // settings rows 18, 19, 20, 27, trimmed
    QString _HAFTALIK;           // settings row 26, first five characters

    // ================================================================================
    // Quiz competition (subsystem 17)
    // ================================================================================
    // The prepared competition (set by the competition list before the editor or the runner).
    int _soruadet = 0, _masaadet = 0, _cevapadet = 0;
    std::array<QString, 8> masa;  // masa1 .. masa8: the tables' contestants, trimmed
    QString karabuk;              // the question table's name, its alias while it is open
    QString y_adi;                // competition name
    QDate y_tarih;                // competition date
    int y_tur = 1;                // scoring type
    QString bilgidosya;           // "YARISMA\<question table>.DBF", shown by the question editor
    // Display defaults of questions and options (the program's own font family).
    QString d_font = QStringLiteral("DejaVu Sans");
    int d_boyut = 14;
    bool d_b = false, d_u = false;
    int d_ry = 0, d_rz = 16777215;

    // ================================================================================
    // Exam seating (subsystem 14)
    // ================================================================================
    // The candidate list of one exam event sets these for the forms it opens. The list's current
    // candidate (AKTIFYER) is `aktifyer`, and the number of the event's sessions is `maxtest`:
    // globals are named without regard to case, so they are those of the exam-type model.
    QString sin_ifade;     // certificate title of the open event
    TextList x_dersler;    // session labels of the open event, in session order

    // ---- further areas: add a marked section above this line ----
};

Context& ctx();
// Back to the state of a fresh start (tests).
void resetContext();

}  // namespace kc
