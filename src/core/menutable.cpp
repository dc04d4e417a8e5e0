// The menu code table: one line per menu code. To put a built form behind an entry, register the
// form by its name in menuforms.cpp; the line here stays as it is. See docs/menu.md.
#include <QDate>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <map>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/procs.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/text.h"
#include "platform/dialogs.h"
#include "platform/sheet/sheet.h"
#include "platform/workspace.h"

namespace kc {
namespace {

using Sets = std::function<void(Context&)>;

// ---- guards ----
const MenuGuard kOpen{};
// The values of MenuGuard stand in the order right, show level, open right, open level,
// administrator only, other right, as menuShown and menuOpens read them. With open right 0
// menuOpens adds no test of its own, so whoever sees the entry may also open it.
MenuGuard R(int right, int level = LevelLook) { return MenuGuard{right, level, 0, 0, false}; }
// Shown and opened with either of two rights at level 1.
MenuGuard either(int right, int orRight) { return MenuGuard{right, LevelLook, 0, 0, false, orRight}; }
// Shown at `right` >= `showLevel`, opens only at `openRight` >= `openLevel`.
MenuGuard R(int right, int showLevel, int openRight, int openLevel) {
    // A `right` of 0 switches the show test off: R(0, 0, RightAccounting, LevelSave) shows the
    // entry to everybody, and only a click is checked.
    return MenuGuard{right, showLevel, openRight, openLevel, false};
}
// Both rights are 0, so only the administrator test in menuShown decides, for showing and for
// opening alike.
const MenuGuard kAdmin{0, 0, 0, 0, true};

// ---- entry builders ----
MenuEntry none(const char* code, const char* caption = nullptr) {
    // The base of the other builders. The caption may be null and then stays empty, which has a
    // meaning of its own: menuCaption refuses such an entry, menuHidden never reports it, and
    // menuRun leaves the current title alone.
    MenuEntry e;
    e.code = code;
    e.caption = caption ? QString::fromUtf8(caption) : QString();
    return e;
}
// A heading for the rows below it. Running it only puts its caption in the title; menuRun then
// returns Nothing. Its guard covers this line alone, and the rows under it carry their own.
MenuEntry group(const char* code, const char* caption, MenuGuard g = kOpen) {
    MenuEntry e = none(code, caption);
    e.guard = g;
    e.action = MenuAction::Group;
    return e;
}
// `target` is the name given to registerForm, and `sets` fills the shared Context just before the
// form opens. That is how one form serves several entries: what it should show goes through the
// Context, not through an argument.
MenuEntry form(const char* code, const char* caption, const char* target, MenuGuard g = kOpen,
               Sets sets = {}) {
    MenuEntry e = none(code, caption);
    e.guard = g;
    e.sets = std::move(sets);
    e.action = MenuAction::Form;
    e.target = target;
    return e;
}
// For the actions that need more than opening one form. What `target` means depends on the action:
// a form name for SelectorLoop, TablesThenForm and Help, the key of an address for WebLink. It
// stays empty for actions that use none.
MenuEntry special(const char* code, const char* caption, MenuAction a, MenuGuard g = kOpen,
                  Sets sets = {}, const char* target = "") {
    MenuEntry e = none(code, caption);
    e.guard = g;
    e.sets = std::move(sets);
    e.action = a;
    e.target = target;
    return e;
}
// All help entries open the same form; only the topic list differs. menuRun hands it over in
// yardim_no in the order written here, so {2, 3, 1, 4} and {1, 2, 3, 4} are different entries.
MenuEntry help(const char* code, const char* caption, QList<int> topics) {
    MenuEntry e = special(code, caption, MenuAction::Help, kOpen, {}, "yargit");
    e.topics = std::move(topics);
    return e;
}
// Every exam type uses the one form "vok", told apart only by the number put in ak_sinav. The
// number is captured by value because the lambda lives on in the table long after this call.
MenuEntry exam(const char* code, const char* caption, int type) {
    return form(code, caption, "vok", R(RightExams), [type](Context& c) { c.ak_sinav = type; });
}
// The definition-card editor on one lookup table.
MenuEntry card(const char* code, const char* caption, const char* table, MenuGuard g = kOpen) {
    // Copied into a QString that the lambda owns, so the entry does not depend on how long the
    // caller's pointer stays valid.
    const QString t = table;
    return form(code, caption, "hazir_kart", g, [t](Context& c) { c.kart_dosya = t; });
}
// The student selector opened once in mode `mode`.
MenuEntry selector(const char* code, const char* caption, const char* mode, MenuGuard g = kOpen) {
    const QString m = mode;
    // The flag is cleared so that none is left over from an earlier run. This is a plain Form
    // entry: menuRun opens it a single time and does not look at the flag afterwards, unlike
    // SelectorLoop.
    return form(code, caption, "birebirrapor", g, [m](Context& c) {
        c.rapor = m;
        c.sinifdegisti = false;
    });
}
// The same student form works on different tables: "ogrenci", "ogrenci_iptal" or "ogrenci_aday",
// chosen by this setter before the form opens.
Sets ogrdosya(const char* table) {
    const QString t = table;
    return [t](Context& c) { c.ogrdosya = t; };
}

// Called once, from menuTable. The guards named first are shorthand for the lines below, so
// changing one of them changes every entry that uses it.
std::vector<MenuEntry> buildTable() {
    const MenuGuard students = R(RightStudents);
    const MenuGuard studentReports = R(RightStudentReports);
    const MenuGuard sessions = R(RightSessions);
    const MenuGuard attendance = R(RightAttendance);
    // Accounting: the cash book, collection and invoice reports are shown from right 3 at level 1
    // and open with the accounting-reports right; expenses and other income need right 3 at 2.
    const MenuGuard accReports = R(RightAccounting, LevelLook, RightAccountReports, LevelLook);
    const MenuGuard accLook = R(RightAccounting, LevelLook);
    const MenuGuard accSave = R(RightAccounting, LevelSave);
    const MenuGuard exams = R(RightExams);
    // The student selector on its own (homework, SMS): the students right or the student reports.
    const MenuGuard selectorRight = either(RightStudents, RightStudentReports);
    // Tile 6 is accounting: the register in accounting mode is shown with the students right and
    // opens with right 3 at 1; the bank cards and the accounting file check are shown to everybody
    // but open only with right 3 (at 1 and at 2).
    const MenuGuard accStudents = R(RightStudents, LevelLook, RightAccounting, LevelLook);
    const MenuGuard accOpenLook = R(0, 0, RightAccounting, LevelLook);
    const MenuGuard accOpenSave = R(0, 0, RightAccounting, LevelSave);

    // A code is three two-digit parts, as menuCode builds them: 010401 is tile 1, row 4, sub-row
    // 1. Guards are not inherited: the group 010400 is open to everybody, while 010401 below it
    // asks for the students right. A new line therefore needs its own guard, or it is open.
    std::vector<MenuEntry> t = {
        // ---- tile 1 "Öğrenci İşlemleri" ----
        none("010000", "ÖĞRENCİ KAYIT"),
        form("010100", "Öğrenci Kayıtları", "ogrenci1", students, ogrdosya("ogrenci")),
        form("010200", "Silinmiş / Ayrılmış Öğrenciler", "ogrenci1", students, ogrdosya("ogrenci_iptal")),
        form("010300", "Aday Öğrenciler", "ogrenci1", students, ogrdosya("ogrenci_aday")),
        group("010400", "Toplu Bilgi Girişi"),
        special("010401", "Toplu Sınıf Değişikliği", MenuAction::SelectorLoop, students,
                [](Context& c) { c.rapor = "SINDEGIS"; }, "birebirrapor"),
        form("010402", "Öğrenci Cinsiyet Ataması", "danisman", students,
             [](Context& c) { c.k_a_r_t = "cins"; }),
        none("010403", "Kayıt Durumu Ataması"),
        none("010404", "Kan Grubu Ataması"),
        none("010405", "    "),
        none("010406", "Kulup Ataması"),
        none("010407", "Sınıf Ataması"),
        none("010408", "Okuduğu Okul Ataması"),
        group("010500", "Öğrenci Raporları"),
        form("010501", "Genel Öğrenci Raporları (Excel)", "arapor", studentReports,
             [](Context& c) { c.rapor = "EXCEL"; }),
        form("010502", "Kayıt tarihi Raporları", "orapor", studentReports),
        selector("010503", "Öğrenci Belgeleri", "BELGE", studentReports),
        form("010600", "EXCEL dosyasından Öğrenci Aktarımı", "excel2", students),
        group("010700", "Öğrenci Servis Araçları"),
        form("010701", "Servis - Öğrenci işlemleri", "servis", students),
        card("010702", "Servis - Güzergah tanımları", "guzergah"),
        group("010800", "Eğitsel Kulüpler"),
        form("010801", "Eğitsel Kulübe Öğrenci ataması", "danisman", students,
             [](Context& c) { c.k_a_r_t = "kulup"; }),
        card("010802", "Eğitsel Kulüp Tanımları", "kulup"),
        form("010900", "Danışman Öğretmen ataması", "danisman", students,
             [](Context& c) { c.k_a_r_t = "danisman"; }),
        form("011000", "Kayıt İstatistikleri", "akayit", studentReports),

        // ---- tile 2 "Deneme Sınavları" ----
        none("020000", "SINAVLAR"),
        exam("020100", "İlköğretim (TEOG) Sınavları", 1),
        group("020200", "Lise - Deneme Sınavları", exams),
        exam("020201", "YGS yeni sistem ", 4),
        exam("020202", "LYS - 1", 14),
        exam("020203", "LYS - 2", 15),
        exam("020204", "LYS - 3", 16),
        exam("020205", "LYS - 4", 17),
        exam("020206", "LYS - 5", 18),
        form("020207", "LYS - Birleştirilmiş sonuçlar", "voklys", exams,
             [](Context& c) { c.ak_sinav = -1; }),
        exam("020300", "Tarama Sınavları (Max 100 soru)", 5),
        group("020400", "Ders Tanımlı Sınavlar", exams),
        exam("020401", "Ders Tanımlı Sınavlar (Max 12 ders)", 11),
        exam("020402", "Ders Tanımlı Sınavlar (Max 8 ders)", 12),
        exam("020403", "Alan Sınavları - Matematik", 25),
        exam("020404", "Alan Sınavları - Türkçe EA", 26),
        exam("020405", "Alan Sınavları - Türkçe SAY", 27),
        exam("020406", "Alan Sınavları - Fen", 28),
        exam("020407", "Alan Sınavları - Sosyal", 29),
        group("020500", "Diğer Sınavlar", exams),
        exam("020501", "SBS - Eski Sistem", 2),
        exam("020502", "YGS Klasik Sistem (4 test)", 3),
        exam("020503", "YGS ders tanımlı (12 ders)", 10),
        exam("020504", "Dikey Geçiş Sınavları", 7),
        group("020600", "KPSS", exams),
        exam("020601", "KPSS - Lisans (2015)", 23),
        exam("020602", "KPSS - Lisans (Yeni)", 22),
        exam("020603", "KPSS - Ön Lisans", 9),
        exam("020604", "KPSS - A GRUBU", 24),
        exam("020700", "Yabancı Öğrenciler Sınavı (YÖS)", 8),
        group("020800", "Üniversite Özel Sınavları", exams),
        exam("020801", "Hukuk Fakültesi", 13),
        exam("020802", "Tıp Fakültesi", 21),
        form("020900", "Genel Sınav Raporları", "vokrapor0", R(RightExamReports)),
        form("021000", "Puan Hesaplama ve Katsayılar", "sinav", exams),

        // ---- tile 3 "Birebir Etüt İşlemleri" ----
        form("030100", "Birebir Etüt İşlemleri", "birebir4", sessions,
             [](Context& c) { c.aktifogr_yer = 0; }),
        // Shown to everybody; below right 10 at level 3 a click says why.
        form("030200", "Boş saat Kapama ve Ders Programı", "bb_musait",
             R(0, 0, RightSessionSetup, LevelDelete)),
        form("030300", "Dokunmatik Ekran (Kiosk)", "giris", sessions,
             [](Context& c) { c.aktifogr_yer = 0; }),
        group("030400", "Toplu Etüt Raporları"),
        selector("030401", "Öğrenci Etüt Raporları", "ETUT", studentReports),
        special("030402", "Günlük çarşaf tablo", MenuAction::DailySheet, sessions,
                [](Context& c) {
                    // The start date is emptied on purpose: runDailySheet reads it after the date
                    // form has closed, and an invalid date there means that no sheet is opened.
                    // Without this a date left from an earlier run would count as chosen.
                    c.ilktar = QDate();
                    c.sontar = QDate(2018, 1, 1);
                }),
        form("030500", "Etüt İstatistikleri", "istatistik", sessions),
        form("030600", "Birebir Etüt SMS İşlemleri", "birebirsms", sessions),
        form("030700", "Etüt Tanımları ve Öğrenci Şifreleri", "bb_sinirlama", R(RightSessionSetup)),
        group("030800", "LCD Monitör Görüntüsü", sessions),
        form("030801", "Monitör Görüntüsü - 1 (1024x768)", "tamekran", sessions),
        form("030802", "Monitör Görüntüsü - 2 (1024x768)", "tamekran2", sessions),
        form("030803", "Monitör Görüntüsü - 3 (1024x768)", "tamekran3", sessions),
        form("030804", "Altyazı girişleri", "altyazi", sessions),
        form("030900", "Etüt Silme İşlemleri", "kayitsil", sessions),
        group("031000", "Etüt MUHASEBE", sessions),
        form("031001", "Öğrenci Etüt Muhasebe", "aogrencisec", sessions,
             [](Context& c) { c.islem = "ogrenci"; }),
        form("031002", "Öğretmen Etüt Muhasebe", "aogretmensec", sessions,
             [](Context& c) { c.islem = "ogretmen"; }),

        // ---- tile 4 "Ödev Takip İşlemleri" ----
        special("040100", "Ödevlendirme İşlemleri", MenuAction::SelectorLoop, selectorRight,
                [](Context& c) { c.rapor = "ODEV"; }, "birebirrapor"),
        [] {
            // Built in a lambda called on the spot, because special() has no parameter for the
            // table list and the entry has to be complete inside the initializer.
            MenuEntry e = special("040200", "Ödev Kontrol ve Düzenleme", MenuAction::TablesThenForm,
                                  kOpen, {}, "odev2");
            // menuRun opens these in the given order, from the year folder, and opens the form
            // only when both have succeeded.
            e.tables = {"ogretmen", "odev5"};
            return e;
        }(),
        [] {
            MenuEntry e = special("040300", "Ödev Raporları ve SMS", MenuAction::TablesThenForm,
                                  kOpen, {}, "odev3");
            e.tables = {"ogretmen", "odev5"};
            return e;
        }(),
        form("040400", "Ödev Tanimlamalari", "odev4"),

        // ---- tile 5 "Devamsızlık İşlemleri" ----
        form("050100", "Günlük Devamsızlık İşlemleri", "dev16", attendance),
        form("050200", "Ders Bazında Devamsızlık", "birebird", attendance),
        selector("050300", "Devamsızlık Raporları", "DEVAM", attendance),

        // ---- tile 6 "Muhasebe İşlemleri" ----
        form("060100", "Öğrenci Kayıtları", "ogrenci1", accStudents, ogrdosya("ogrenci")),
        form("060200", "Silinmiş Öğrenciler", "ogrenci1", accStudents, ogrdosya("ogrenci_iptal")),
        group("060300", "Kasa İşlemleri", accLook),
        form("060301", "Günlük Kasa İşlemleri", "muhrapor3", accReports,
             [](Context& c) { c.islem = "GUN"; }),
        form("060302", "Aylık Kasa İşlemleri", "muhrapor3", accReports,
             [](Context& c) { c.islem = "AY"; }),
        group("060400", "Öğrenci Ödeme Raporları ve SMS", accLook),
        form("060401", "Kayıtlı Öğrenciler", "muh0", accReports, [](Context& c) {
            // Both payment reports use form "muh0" with the same mode; only the student table
            // differs, registered here and deleted in the next entry.
            c.muhislem = 2;
            c.ogrdosya = "ogrenci";
        }),
        form("060402", "Silinmiş Öğrenciler", "muh0", accReports, [](Context& c) {
            c.muhislem = 2;
            c.ogrdosya = "ogrenci_iptal";
        }),
        form("060500", "Fatura Raporları", "fatrapor", accReports),
        group("060600", "Giderler", accSave),
        form("060601", "Gider İşlemleri", "gider", accSave, [](Context& c) {
            // Four entries share the form "gider". gislem tells expenses (2) from other income
            // (1), and islem tells the entries themselves (\"hareket\") from their definitions
            // (\"tanim\"). Both have to be set each time, since the Context keeps the values of
            // the last entry used.
            c.gislem = 2;
            c.islem = "hareket";
        }),
        form("060602", "Gider Tanımları", "gider", accSave, [](Context& c) {
            c.gislem = 2;
            c.islem = "tanim";
        }),
        group("060700", "Diğer Gelirler", accSave),
        form("060701", "Diğer Gelir İşlemleri", "gider", accSave, [](Context& c) {
            c.gislem = 1;
            c.islem = "hareket";
        }),
        form("060702", "Diğer Gelir Tanımları", "gider", accSave, [](Context& c) {
            c.gislem = 1;
            c.islem = "tanim";
        }),
        card("060800", "Banka Tanımları", "banka", accOpenLook),
        form("060900", "Öğrenci muhasebe dosya kontrolü", "bakim3", accOpenSave),

        // ---- tile 7 "SMS Programı" ----
        selector("070100", "Kayıtlı Öğrencilere SMS gönder", "SMS", selectorRight),
        form("070200", "Serbest SMS gönder", "tel1"),
        form("070300", "Doğum Günleri SMS ", "sms_ozel"),
        form("070400", "SMS Ayarları", "sms_ayar"),
        form("070500", "SMS Raporları", "sms_rapor"),

        // ---- tile 8 "Parmak izi ve Kartlı geçiş" ----
        none("080000", "PARMAKİZİ VE KARTLI GEÇİŞ"),
        form("080100", "Parmakizi Kontrol Paneli", "parmakizi", students,
             [](Context& c) { c.kartparmak = "PARMAK"; }),
        form("080200", "USB Kart Okuyucu Kontrol Paneli", "parmakizi", students,
             [](Context& c) { c.kartparmak = "KART"; }),
        form("080300", "Giriş - Çkış Raporları", "parrapor", studentReports),

        // ---- tile 9 "Genel Tanımlamalar" ----
        form("090100", "Genel Kurum Tanımları", "tanimlar"),
        form("090200", "Şube ve Sınıf Tanımları", "dershane"),
        form("090300", "Ders Saatleri", "zil4"),
        form("090400", "Öğretmen Tanımları", "ogretmen1", R(RightTeachers)),
        form("090500", "Ders ve Konu Tanımları", "dersler", kOpen, [](Context& c) {
            c.ilkkonu = ".";
            c.ilkders = ".";
            c.ders_suz = false;
        }),
        card("090600", "Derslik ve Sınav Salonları", "calismayer"),
        card("090700", "Diğer Çevre Okul / Dershaneler", "okuls"),
        card("090800", "Öğrenci Evrak Tanımları", "evrak"),

        // ---- tile 10 "Servis İşlemleri" ----
        form("100100", "Kullanıcılar ve Yetkilendirme", "kullanicisor", kOpen,
             [](Context& c) { c.gelyer = "menu"; }),
        group("100200", "Yedekleme İşlemleri", kAdmin),
        form("100201", "Yedek Al - Tüm dosyalar", "yedekle", kAdmin, [](Context& c) { c.kesinyer = 1; }),
        form("100202", "Yedek Al - Seçilen dosyalar", "yedekle", kAdmin, [](Context& c) { c.kesinyer = 3; }),
        form("100203", "Yedekten Geri Yükle", "yedekle2", kAdmin),
        form("100300", "Dosya Bakımları", "bakim2", kAdmin),
        special("100400", "Web Sitesine bağlan", MenuAction::WebLink, kOpen, {}, "urun"),
        help("100600", "Program Hakkında", {1, 2, 3, 4}),
        help("100700", "Kurulum sonrası ilk yapılacaklar", {2, 3, 1, 4}),
        help("100800", "Ağ ve Terminal kurulumu", {4, 2, 1, 3}),
        help("100900", "Versiyon Yenileme", {5, 1}),

        // ---- tiles with an own code ----
        form("110000", "Zil Programı", "zil0"),
        form("120000", nullptr, "bilgi0"),

        // ---- tile 13 "Kütüphane Programı" ----
        form("130100", "Kitaplar ve kitap hareketleri", "kitapp"),
        special("130200", "Kitap Raporları", MenuAction::BookExport),
        card("130300", "Kitap Türü tanımları", "kitaptur"),
        card("130400", "Raf tanımları", "raf"),
        card("130500", "Yayınevi tanımları", "yayinevi"),
        card("130600", "Yazar tanımları", "yazar"),

        // ---- tile 14 "Mental Aritmatik" ----
        form("140100", "Bilgisayarın ürettiği sayılar", "mental"),
        form("140200", "Manual girişli sayılar", "mental"),

        // ---- tile 15 "Sınav Organizasyonu" ----
        form("150100", "Sınav İşlemleri", "sts_0"),
        card("150200", "Sınav Salonu tanımları", "s_salon"),
        card("150300", "Okul tanımları", "okuls"),

        form("160000", "Anket Programı", "anket0"),
        form("180000", "Fatura Programı", "a_fatura", accLook),
        form("190000", "Hatırlatmalar", "hat"),
        selector("220000", "Sınav Kağıdı İsim Yazdır", "YAZILI", studentReports),
        form("250000", "Yoklama Fişi Yazdır", "yoklamafis", studentReports),
        form("260000", "PDF cevap anahtarı dönüştür", "pdf_anahtar"),

        // ---- quick-access icons ----
        form("810000", "Yedek alma işlemi", "yedekle", kAdmin, [](Context& c) { c.kesinyer = 1; }),
        special("820000", "Aktif yazıcı değiştir", MenuAction::Printer),
        special("830000", nullptr, MenuAction::WebLink, kOpen, {}, "sms"),
        special("840000", nullptr, MenuAction::WebLink, kOpen, {}, "bayi"),
        special("850000", nullptr, MenuAction::WebLink, kOpen, {}, "firma"),
        special("860000", nullptr, MenuAction::WebLink, kOpen, {}, "urun"),
        form("870000", "Şube ve Sınıf Tanımları", "dershane"),
        form("880000", "Öğrenci Kayıtları", "ogrenci1", students, ogrdosya("ogrenci")),
    };
    return t;
}

// Holds the function that asks for a printer. It returns a reference to a static, so
// setPrinterChooser can replace the function and choosePrinter uses the replacement. The default
// is created on the first call.
std::function<QString(QWidget*)>& printerChooser() {
    static std::function<QString(QWidget*)> f = [](QWidget* parent) -> QString {
        // Nothing is printed: the object only receives the dialog's choice so that its name can be
        // read. A cancelled dialog gives an empty name, which choosePrinter takes as no change.
        QPrinter printer;
        QPrintDialog dlg(&printer, parent);
        if (dlg.exec() != QDialog::Accepted) return {};
        return printer.printerName();
    };
    return f;
}

// Asks for the date in one form and then shows the sheet for it in another; the two share the date
// through ilktar in the Context. False means that a form is not built. Leaving the date form
// without a date still returns true.
bool runDailySheet(QWidget* parent) {
    if (!formReady("tarihdegistir") || !formReady("bbcarsaf")) {
        showNotReady();
        return false;
    }
    openForm("tarihdegistir", parent);
    // Read only after openForm has returned, which relies on the date form being modal: the chosen
    // date has to be in the Context by now. menuRun has emptied it beforehand through the entry's
    // setter.
    const QDate d = ctx().ilktar;
    if (d.isValid() && d.year() > 1900) openForm("bbcarsaf", parent);
    return true;
}

// Opens the book table, asks for a file name and writes the rows to a workbook. The result is
// false only when the table cannot be opened or found; a cancelled dialog returns true, and so
// does a failed write after its message. menuRun does not use the result.
bool runBookExport(QWidget*) {
    // The table comes from the data folder, not from the year folder that the TablesThenForm
    // entries use. It is opened first, so a table that fails to open is reported before the user
    // is asked for a name.
    kp::Status st = dosyaac("kitap", DataFolder);
    if (!st) {
        kp::dialogs().wait(st.message());
        return false;
    }
    // The workbook is written in the current Excel format: the dialog proposes and filters that,
    // so the name chosen is the name written (one typed without extension gets ".xlsx").
    const QString name = kp::askXlsxFile(QString::fromUtf8("excel dosya adı"), "kitap1.xlsx");
    if (name.isEmpty()) return true;  // cancelled: nothing is written
    kp::Table* t = kp::ws().get("kitap");
    if (!t) return false;
    // Every book: rows not deleted that name one (the blank row a new table starts with is no
    // book, whether or not the library screen has been open since the start).
    t->setFilter([](const kp::Table& r) { return namedRow(r, QStringLiteral("kitap")); });
    st = kp::tellXlsxWritten(kp::writeTableXlsx(name, *t), name);
    if (!st) kp::dialogs().wait(st.message());
    return true;
}

}  // namespace

// Built on the first call and constant from then on. The reference matters: findMenuEntry keeps
// pointers to the entries, which stay valid only because this one vector is neither copied nor
// changed.
const std::vector<MenuEntry>& menuTable() {
    static const std::vector<MenuEntry> t = buildTable();
    return t;
}

// Looks the code up in an index built on the first call. Spaces around the code are ignored, so "
// 010100 " finds the student register; an unknown code gives nullptr, which the callers have to
// test. The pointer stays good until the program ends.
const MenuEntry* findMenuEntry(const QString& code) {
    static const std::map<QString, const MenuEntry*> index = [] {
        std::map<QString, const MenuEntry*> m;
        // If a code stood in the table twice, the later line would win.
        for (const MenuEntry& e : menuTable()) m[e.code] = &e;
        return m;
    }();
    auto it = index.find(code.trimmed());
    return it == index.end() ? nullptr : it->second;
}

QString menuCode(int gg, int ss, int tt) {
    // Puts a zero in front and keeps the last two characters: 4 becomes "04", and 12 becomes "012"
    // and then "12". So menuCode(1, 4, 2) gives "010402". Parts must lie between 0 and 99, as 100
    // would shrink to "00".
    auto two = [](int n) { return ("0" + QString::number(n)).right(2); };
    return two(gg) + two(ss) + two(tt);
}

// Decides whether the user may see the entry. The administrator test comes first and cannot be
// replaced by a right. After that either right is enough, both measured at the same show level;
// orRight counts only when `right` is set, because a `right` of 0 already shows the entry to
// everybody.
bool menuShown(const MenuEntry& e) {
    if (e.guard.adminOnly && !yonetici()) return false;
    if (e.guard.right && !yetkiVar(e.guard.right, e.guard.showLevel) &&
        !(e.guard.orRight && yetkiVar(e.guard.orRight, e.guard.showLevel)))
        return false;
    return true;
}

// Not the plain opposite of menuShown: an unknown code and an entry without a caption both give
// false, so true means that a captioned entry exists and the user's rights keep it from view.
bool menuHidden(const QString& code) {
    const MenuEntry* e = findMenuEntry(code);
    return e && !e->caption.isEmpty() && !menuShown(*e);
}

// Opening asks for everything that showing asks for, plus the open right if there is one. For the
// cash book 060301 the accounting right shows the line, and the account reports right is needed as
// well to open it.
bool menuOpens(const MenuEntry& e) {
    if (!menuShown(e)) return false;
    if (e.guard.openRight && !yetkiVar(e.guard.openRight, e.guard.openLevel)) return false;
    return true;
}

// Puts the caption of the entry in the shared title. On false the title keeps its old text, so the
// caller has to look at the result before relying on it.
bool menuCaption(const QString& code) {
    const MenuEntry* e = findMenuEntry(code);
    if (!e || e->caption.isEmpty() || !menuShown(*e)) return false;
    ctx().baslik = e->caption;
    return true;
}

// Runs one entry, in an order that matters: find it, test the rights, test that its forms are
// built, fill the Context, then act. Each early return comes before the setter, so a refused or
// unbuilt entry cannot leave a mode or table name behind for the next form. The result tells the
// caller which of these ends was reached.
MenuRun menuRun(const QString& code, QWidget* parent) {
    const MenuEntry* e = findMenuEntry(code);
    if (!e) return MenuRun::NoEntry;
    if (!menuShown(*e)) {
        // Reached all the same (a tile or an icon, which are always on the form, or a panel row
        // left from the user before): never silent.
        kp::dialogs().wait(yetkiYokMesaji());
        return MenuRun::Refused;
    }
    // The title is set before the open right and the forms are checked, so an entry that is
    // refused or not ready from here on still leaves its caption as the title.
    if (!e->caption.isEmpty()) ctx().baslik = e->caption;
    if (!menuOpens(*e)) {
        kp::dialogs().wait(yetkiYokMesaji());
        return MenuRun::Refused;
    }
    // A form that is not built: the message and nothing else (no globals set, no tables opened).
    const bool needsForm = e->action == MenuAction::Form || e->action == MenuAction::SelectorLoop ||
                           e->action == MenuAction::TablesThenForm || e->action == MenuAction::Help;
    // openForm would give the same message itself, but only after the setter had run and the
    // tables were opened; testing here keeps those steps from happening.
    if (needsForm && !formReady(e->target)) {
        showNotReady();
        return MenuRun::NotReady;
    }
    // The daily sheet needs two forms and names none as its target, so it has its own test. Both
    // must be built before the user is asked for a date.
    if (e->action == MenuAction::DailySheet && (!formReady("tarihdegistir") || !formReady("bbcarsaf"))) {
        showNotReady();
        return MenuRun::NotReady;
    }
    // Has to come before the switch: the forms opened there take their mode from the Context. A
    // Form entry without a setter opens with whatever mode values the Context holds at that
    // moment.
    if (e->sets) e->sets(ctx());

    switch (e->action) {
    case MenuAction::None:
    case MenuAction::Group:
        return MenuRun::Nothing;
    case MenuAction::Form:
        openForm(e->target, parent);
        return MenuRun::Ran;
    case MenuAction::SelectorLoop:
        // The selector is opened again as long as it comes back with sinifdegisti set. The flag is
        // cleared before each round, since a value left standing would reopen the form without
        // end. What the setter put in `rapor` is not set again between rounds.
        do {
            ctx().sinifdegisti = false;
            openForm(e->target, parent);
        } while (ctx().sinifdegisti);
        return MenuRun::Ran;
    case MenuAction::TablesThenForm:
        for (const QString& t : e->tables) {
            // The first table that fails ends the run with its message, and the form is not
            // opened; the result is then Nothing, not NotReady.
            kp::Status st = dosyaac(t, YearFolder);
            if (!st) {
                kp::dialogs().wait(st.message());
                return MenuRun::Nothing;
            }
        }
        openForm(e->target, parent);
        return MenuRun::Ran;
    case MenuAction::DailySheet:
        // The result is dropped because both forms were already checked above; Ran is therefore
        // also returned when the user left the date form without a date.
        runDailySheet(parent);
        return MenuRun::Ran;
    case MenuAction::BookExport:
        runBookExport(parent);
        return MenuRun::Ran;
    case MenuAction::Printer:
        choosePrinter(parent);
        return MenuRun::Ran;
    case MenuAction::WebLink: {
        // Only a web address from the installation file; without one the entry is not ready.
        const QString address = webAddress(e->target);
        if (!webAddressOk(address)) {
            showNotReady();
            return MenuRun::NotReady;
        }
        (void)kp::dialogs().openWebPage(address);
        return MenuRun::Ran;
    }
    case MenuAction::Help:
        // Set before the form opens, because openForm may not return until the form has closed.
        ctx().yardim_no = e->topics;
        openForm(e->target, parent);
        return MenuRun::Ran;
    }
    return MenuRun::Nothing;
}

// Replaces the print dialog, for example with a function that returns a name without showing a
// window. It should return an empty name for no choice. An empty std::function must not be passed:
// choosePrinter calls it without a test, and the call would throw.
void setPrinterChooser(std::function<QString(QWidget*)> chooser) { printerChooser() = std::move(chooser); }

void choosePrinter(QWidget* parent) {
    const QString p = printerChooser()(parent);
    // A cancelled choice leaves the printer chosen earlier in place.
    if (!p.isEmpty()) ctx().akprinter = p;
}

// Surrounding blanks are cut off, so a value of spaces only counts as empty. Whether the text may
// be used as an address is not decided here; menuRun asks webAddressOk before it opens the page.
QString webAddress(const QString& key) {
    return kp::trim(installationValue("web_" + key));
}

}  // namespace kc
