// The catalogue's entries: one compact field list per table, the seed rows written right after a
// table is created, and the index tags. Field lists read "name type; ..." with C<w>, N<w>[.<d>],
// D, L and M, and "{a..b}" in a name for a numbered run of fields.
#include "core/catalogue_entries.h"

#include <QRegularExpression>

#include "core/catalogue.h"
#include "core/users.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace kc::catalogue {
namespace {

using Row = std::vector<std::pair<QString, kp::Value>>;

// E and P differ only in the flag they hand to NameTest. The lookups in catalogue.cpp pass names
// already trimmed and lower-cased, so write the patterns in lower case.
NameTest E(const char* s) { return {true, QString::fromUtf8(s)}; }
NameTest P(const char* s) { return {false, QString::fromUtf8(s)}; }

// ---- field lists --------------------------------------------------------------------------

// Students: registered, candidates, withdrawn (one layout).
const char* kOgrenci =
    "no C10; adisoyadi C25; okul C3; sinif C12; bolum C3; seviye N2; ogkimno C11; ograd C20;"
    "ogrsoy C15; cins C5; dogtar D; dogyer C15; nufil C15; nufilce C15; nufmah C15; nufcilt C8;"
    "nufsayfa C8; nufsira C8; vertar D; veryer C15; ogrkan C10; gelokul C30; gelokul2 C30;"
    "ogradr1 C45; ogradr2 C45; ogradr3 C30; ogrpk C8; ogrtel1 C15; ogrtel2 C15; ogrmail C30;"
    "oobp N6.2; kayittar D; bbmax1 N2; bbmax2 N2; bbucret{1..3} N4; bbvar N2; anne_id C15;"
    "anneadi C20; annetc C11; annetel1 C15; annetel2 C15; annemail C30; annemes C30; annedy C20;"
    "annedt D; anneegt C15; babaadi C20; babatc C11; babatel1 C15; babatel2 C15; babamail C30;"
    "babames C30; babady C20; babadt D; babaegt C15; veliadi C20; veliadr1 C45; veliadr2 C45;"
    "veliadr3 C30; velipk C8; velitc C11; velitel1 C15; velitel2 C15; velimail C30; velimes C30;"
    "velidy C20; velidt D; veliegt C15; veliid C10; veliyakin C12; evliler N1; annesag N1;"
    "babasag N1; anneoz N1; babaoz N1; resimyer C20; girmedi L; asinif N2; tutac C15; evrak C10;"
    "servis C40; servisplk C12; aciklama M; referans C25; rehber_id C15; danisman C25;"
    "kulup{1..5} C25; gelokulno N5; gelokulsin C8; id16 C15; kayitalan C25; puandip N7.3;"
    "puansbs N7.3; goster N1; hax{1..4} C25; bursoran N3; ulke C20; yurtblok C5; yurtkat C5;"
    "yurtoda C5; kayittur C15; aytar D";

// Parent interviews and student notes (one layout).
const char* kGorusme =
    "aciklama M; bilgi C75; tarih D; gorus C25; yakin C10; telefon C15; diger1 C20; diger2 C10;"
    "diger3 C5; adisoyadi C25; id16 C15";

// Adjacent literals join with nothing between them, so each piece except the last must end in ';'.
// Without it two fields would run together and parseFields would not recognise the result.
const char* kAraba =
    "aracno N5; plaka C12; sofor1 C25; sof1tel1 C15; sof1tel2 C15; sofor2 C25; sof2tel1 C15;"
    "sof2tel2 C15; marka C25; kapasite C3; hostes C25; hostel1 C15; hostel2 C15; guz{1..9} C40;"
    "id16 C15";

const char* kExcelw = "harf C2; alanbaslik C20; alanadi C11; jyer N2; id16 C15";
const char* kSmsgrup = "grupadi C25";

// Branches and outside schools: the same fields with other widths of the code and the name.
const char* kDershane =
    "d_kod C3; d_ad C50; bilgi{1..9} C30; bilgi10 C40; bilgi11 C40; bilgi{12..14} C30; id16 C15";
// The code is C6 here but C3 in kDershane, and the branch fields okul and d_kod of other tables
// are C3 too; a six-character school code does not fit those.
const char* kOkuls =
    "d_kod C6; d_ad C40; bilgi{1..9} C30; bilgi10 C40; bilgi11 C40; bilgi{12..14} C30; id16 C15";

// The tag sinx joins d_kod and sinifadi, 3 + 12 = 15 characters, which sorts classes by branch and
// then by name. Changing either width changes the key.
const char* kSinif =
    "sinifadi C12; seviye N2; bolum C3; d_kod C3; s_bastar D; s_bittar D; s_bassaat C6;"
    "s_bitsaat C6; s_gun{1..7} N1; s_ogretmen C25; id16 C15; s_toplam N4; s_derslik C20;"
    "s_sinav D; sin_alan1 C20; sin_alan2 C20";

// brans is the text that the tag bransx sorts by; the run brans{1..6} adds six separate numeric
// fields, brans1 to brans6, beside it.
const char* kOgretmen =
    "adisoyadi C25; brans C15; gorev C20; ogkimno C11; ograd C25; ogrsoy C15; cins C5; dogtar D;"
    "dogyer C15; nufil C15; nufilce C15; nufmah C15; nufcilt C8; nufsayfa C8; nufsira C8;"
    "vertar D; veryer C15; ogrkan C10; gelokul C35; gelokul2 C35; ogradr{1..3} C30;"
    "ogrtel{1..3} C15; anneadi C15; babaadi C15; resimyer C50; girmedi L; ogrmail C33;"
    "tutac C15; brans{1..6} N2; girsinif C15; ucret{1..3} N4; renk N1; id16 C15";

// derskod and konukod form the key of the tag konukodx, 2 + 6 = 8 characters. kBirebir and kOdev5
// keep both fields with these same widths, so a change here has to be made there as well.
const char* kKonular = "derskod C2; konukod C6; konuadi C180; dersadi C20; id16 C15";

// Rooms and exam halls with their seat maps.
const char* kYer = "yeradi C15; kapasite N3; id16 C15; otur{1..10} C20";

// Both fields together are the key of guzergahx, 15 + 25 = 40 characters.
const char* kGuzergah = "guzsemt C15; guzmah C25; id16 C15";
const char* kKulup = "kulupadi C25; id16 C15";
const char* kBanka = "bankaadi C30; id16 C15";
const char* kEvrak = "evrakadi C30; id16 C15";
const char* kAnket = "anketdeger C25; puan N3; id16 C15";

// Library lookups; shelves keep a 5-character name.
const char* kKutup =
    "kutup C25; kutkod C5; acik C30; rez1 C20; rez2 C20; rez3 N5; rez4 N5; id16 C15";
// Apart from the C5 name this is kKutup field for field, and both share the tag kutupx.
const char* kRaf =
    "kutup C5; kutkod C5; acik C30; rez1 C20; rez2 C20; rez3 N5; rez4 N5; id16 C15";

// Three characters, as in the bolum fields of students, classes and survey answers. The seeded
// names are at most three long, for example "SAY" and "EA".
const char* kBolum = "bolumadi C3";

// zilprog1 to zilprog3 hold a time as five characters, "08:15"; gun1 to gun7 hold one digit each,
// which seedZil sets to a programme number for days 6 and 7.
const char* kZil = "zilprog{1..3} C5; calsure N5; sesdosya C240; id16 C15; gun{1..7} N1";

// Optical-reader layouts: four fields, then code, caption and width of slots 1 to 22.
QString txtDosyaFields() {
    // The table ends with 4 + 22 * 3 = 70 fields. Each slot's text starts with "; " because the
    // head has no separator at its end.
    QString s = QStringLiteral("seciliform L; formadi C15; form_uzun N3; txt_sistem N2");
    for (int i = 1; i <= 22; ++i)
        s += QStringLiteral("; txt_a%1 C10; txt_b%1 C15; txt_uz%1 N3").arg(i);
    return s;
}

// Sessions are looked up through the tags derstarx and ogrencix, so derstar and ogrenci must keep
// their names.
const char* kBirebir =
    "derstar D; ogretmen C25; ogrenci C25; saat1 N2; saat2 C5; ders C20; mekan C20; sonuc L;"
    "aciklama C25; sinif C12; seviye N2; ogno C10; konukod C6; konu C30; rehber C20; dersgun C9;"
    "derskod C2; gorevtar D; ogr_id C15; ogt_id C15; derstur N1; ucret1 N4; ucret2 N4;"
    "rezerv{1..3} C10; smsid1 C40; smsid2 C25; id16 C15";

// Each field here also stands in kBirebir with the same type and width; derstar is among those
// left out, so these rows carry no date. Widen a shared field in both lists.
const char* kBirebirS =
    "ogretmen C25; ogrenci C25; saat1 N2; saat2 C5; ders C20; mekan C20; aciklama C25;"
    "sinif C12; ogr_id C15; ogt_id C15; rezerv{1..3} C10; id16 C15";

const char* kOdev5 =
    "odevtar D; ogno C10; sinif C12; ogrenci C25; ogretmen C25; ders C20; konu C120; kont_tar D;"
    "kont_puan C10; smsid1 C40; smsid2 C40; secim N1; smsno1 C12; smsno2 C15; konukod C6;"
    "soruadet N4; derskod C2; yasak N1; sure_gun N3; kont_hoca C25; kont_acik C75;"
    "kont_soru N4; aciklama C120; rezerv1 C10; rezerv2 C20; rezerv3 C30; odevtur C15; okul C3;"
    "id16 C15";

// Two runs of twenty make 40 of the fields: dv7 and da7, for instance, carry the same number, the
// first two characters wide and the second 22.
const char* kDevam5 =
    "no C10; adisoyadi C25; okul C3; sinif C12; derstar D; id16 C15; dv{1..20} C2;"
    "da{1..20} C22; smsid1 C40; smsid2 C35";

// dv_1 to dv_3 are written out because their widths differ; a run gives one type and width to all
// its fields. The underscore also keeps them apart from dv1 to dv20 of kDevam5.
const char* kDevam7 =
    "no C10; adisoyadi C25; okul C3; sinif C12; derstar D; id16 C15; dv_1 C2; dv_2 C10;"
    "dv_3 C40; smsid1 C40; smsid2 C35; smstel C15; rez1 C30; rez2 C30; rez3 N5; rez4 N5;"
    "rez5 C30";

// renkz and renky are N8, just enough for the largest 24-bit colour, 16777215. The text is C250,
// under the 254 characters a DBF character field can hold.
const char* kAltyazi2 =
    "sirano N3; ay_aktif N1; altyazi C250; renkz N8; renky N8; boyut N2; yazitipi C30;"
    "aydegisti N1";

// toplam and odenen take whole amounts up to 99999; kalan is one position wider, which leaves room
// for a minus sign before five digits.
const char* kMuhogrenci2 =
    "no C10; ogrenci C25; okul C3; sinif C12; toplam N5; odenen N5; kalan N6; kayittar D;"
    "carino C11; tutac C15; veli_id C15; aciklama1 C30; aciklama2 C30; yakinlik C9;"
    "veliadi C20; evtel C15; ogrcep C15; velicep C15; info{0..24} C60; id16 C15";

// A DBF numeric width counts the decimal point and the decimals, so miktar N8.2 reaches 99999.99.
const char* kMuhodeme2 =
    "odemetar D; odemetur C10; miktar N8.2; odeyen C20; taksit C9; vadetar D; borctur C10;"
    "belgeno C10; veliadi C20; no C10; ogrenci C25; okul C3; sinif C12; odemealan C20;"
    "aciklama1 C30; aciklama2 C30; tarsaat C15; tutac C15; islemno N1; id16 C15";

const char* kUcretekle = "tarih D; miktar N8.2; aciklama C50; ogrenci C25; tutac C15";

// Amounts are N7.2 and end at 9999.99, less than the N8.2 of payments and of customer invoices.
const char* kFatura =
    "tarih D; tutar N7.2; f_no C10; toplam N7.2; miktar N2; kdvoran N2; urunkodu C30;"
    "ogrenci C25; f_borclu C55; f_adres{1..3} C55; f_tc C11; id16 C15; f_evtel C20;"
    "f_istel C20; f_ceptel C20; fatkim C10; kdv N7.2; f_okul C3; f_vd C20; f_vn C20;"
    "f_x1 C30; f_x2 C20; f_x3 C10";

// The name and address lines are C45 here but C55 in the two other invoice layouts, so a
// full-length address copied from those does not fit.
const char* kFatura6 =
    "fatkim C10; f_borclu C45; f_adres{1..3} C45; f_tc C11; f_evtel C20; f_istel C20;"
    "f_ceptel C20; f_vd C20; f_vn C20; f_okul C3; f_sinif C10; f_ogrenci C25; id16 C15;"
    "f_x1 C30; f_x2 C20; f_x3 C10; fatura_id C20; aciklama1 C40; aciklama2 C40; fsonno C15;"
    "fsontar D; fsontut N8.2";

// Customer invoices: the head, five item lines of eight fields, then the keys.
QString fatura7Fields() {
    // Head 23 fields, items 5 * 8 = 40, keys 2: 65 in all. The head ends without ';' since each
    // item line brings its own.
    QString s = QStringLiteral(
        "f_no C15; tarih D; saat C8; fatkim C10; f_borclu C55; f_adres{1..3} C55; f_tc C11;"
        "f_evtel C15; f_istel C15; f_ceptel C15; f_vd C20; f_vn C20; f_okul C3; f_sinif C10;"
        "f_ogrenci C25; f_x1 C30; f_x2 C20; f_x3 C10; kdvdahil N1; aciklama1 C40;"
        "aciklama2 C40");
    // A numbered name must stay within the ten characters of a DBF field name; the longest here,
    // such as kdvtutar5, has nine.
    for (int i = 1; i <= 5; ++i)
        s += QStringLiteral(
                 "; cins%1 C25; miktar%1 N7; fiyat%1 N8.2; tutar%1 N8.2; kdvoran%1 N2;"
                 " kdvtutar%1 N6.2; toplam%1 N8.2; urunkodu%1 C5")
                 .arg(i);
    return s + QStringLiteral("; id16 C15; fatura_id C20");
}

// Expenses and other income (one layout).
const char* kGider =
    "tarih D; gider1 C50; gider2 C50; miktar N10.2; odenen N10.2; kalan N10.2; odemetar D;"
    "vadetar D; fatura C10; firma C50; id16 C15; aciklama C50; ana_id C12; alt_id C12; hd1 C12";

const char* kGidergelir = "gidgel1 C50; gidgel2 C50; ggkim N1; id16 C15";
const char* kMplan = "aciklama M; planadi C20; id16 C15";

// The numbering rez1 to rez8 is split into four specifications because a run cannot change type
// part-way.
const char* kTesvik =
    "secim{1..3} N1; ogkimno C11; adisoyadi C25; seviye N2; sinif C12; mik{1..3} N4; toplam N4;"
    "tarih{1..3} D; no C10; rez{1..3} C30; rez{4..6} N5; rez7 N2; rez8 C10; id16 C15";

const char* kEkders0 = "tarih D; progadi C25; aciklama C25; dosya C15; snv{1..30} C15; id16 C15";

const char* kAnketler =
    "secim C1; tarih D; ankettur1 C30; ankettur2 C30; anketdosya C20; katilim N4; id16 C15";

// testcev1 is 200 characters wide and seedAnketKonu writes 200 question rows; a change to one
// limit needs the other looked at.
const char* kAnketCevap =
    "isim C25; sinif C10; ogno C10; okul C3; okul2 C25; kimlikno C11; telefon C15;"
    "telefon2 C15; testcev1 C200; testp{1..20} N3; ca C1; bolum C3; secim C1; tarih D;"
    "ankettur1 C30; ankettur2 C30; anketdosya C20; i L; resimyer C50; id16 C15";

const char* kAnketKonu = "soruno N3; bolum1 C30; id16 C15";

// Exam events: five days, each with its date, total and five time slots.
QString stsSinavFields() {
    // 4 leading fields, 5 * (2 + 5 * 2) = 60 for the days and 2 at the end make 66.
    QString s = QStringLiteral("sinavadi C15; seviye N2; katilim N5; aciklama C40");
    for (int x = 1; x <= 5; ++x) {
        s += QStringLiteral("; tarih%1 D; toplam%1 N4").arg(x);
        // Day and slot are written side by side: day 2, slot 3 gives ts23 and ad23. That stays
        // unambiguous only while both numbers have one digit.
        for (int y = 1; y <= 5; ++y) s += QStringLiteral("; ts%1%2 C5; ad%1%2 N4").arg(x).arg(y);
    }
    return s + QStringLiteral("; dosya C15; id16 C15");
}

const char* kStssalon = "sinavadi C15; salonadi C20; id16 C15";

// saat is C5 like the slot times ts11 to ts55 of the exam event, and salon is C20 like salonadi in
// kStssalon.
const char* kStsAday =
    "sira N5; adisoyadi C25; okul C40; sinif C12; sinavtar D; saat C5; salon C20;"
    "tel{1..3} C15; veliadi C20; okulkod C8; cins C5; email C40; rezerv1 C20; rezerv2 C20;"
    "rezerv3 C25; renk N1; isaret N1; no C11; tc C11; id16 C15";

const char* kMesaj34 =
    "m_tarih D; m_saat C5; m_telefon C15; gonderilen C25; mesajtur C20; websonuc C40;"
    "m_mesaj1 C250; m_mesaj2 C250; id16 C15; kime C10; m_baslik C11; mmm1 C25; mmm2 C20;"
    "mmm3 C20";

// mesajmetin is C225, which bounds the texts in seedMesajsabit.
const char* kMesajsabit =
    "mesajtur C20; mesajmetin C225; mesajaktif N1; kacdakika N3; saat C5; rezerv C10;"
    "rezerv2 C10; rezerv3 C10";

const char* kDogumgunu = "dogkim C10; dogmesaj C160";
const char* kMesaj = "mesajadi C20; mesajno N3; mesajne C250; id16 C15";

// The tag logx sorts saat downwards, newest first. As it is a C8 text key, this follows the clock
// only when hours have two digits: "09:05:00" sorts below "10:00:00", but "9:05:00" would sort
// above it.
const char* kLog =
    "sira N4; saat C8; islem C20; aciklama C120; kart C25; kayit C40; kullanici C25;"
    "deger1 C30; deger2 C30; telno{1..3} C12; websonuc{1..3} C50; rezerv{1..3} C10; id16 C15;"
    "islemno N3";

// The names taken from the lookup tables match their widths: kitaptur, yayinevi and yazar are C25
// like kutup in kKutup, raf is C5 like kutup in kRaf.
const char* kKitap =
    "kkod C5; kitap C30; kitaptur C25; raf C5; yayinevi C25; yazar C25; konu C30; acik C30;"
    "yaykod C5; turkod C5; isbn C15; yazkod C5; basimyil C12; baski N2; altar D; ciktar D;"
    "fiyat N6.2; sayfa N4; adet N4; aktif L; id16 C15";

// kkod and kitap repeat the widths of kKitap. The title is stored in the loan row itself and is
// the key of the tag kitapx.
const char* kKitaphar =
    "adisoyadi C25; altar D; vertar1 D; vertar2 D; telefon C15; acik C30; no C10; okul C3;"
    "sinif C12; kkod C5; kitap C30; id16 C15";

// Text may follow the braces: g{1..8}puan becomes g1puan to g8puan. kSoruSeti has runs of eight
// too, ogrenci and masa, so the number of groups is fixed in both layouts.
const char* kYarisma =
    "tarih D; yarisma C20; puanturu N1; masaadet N1; cevapadet N1; soruadet N2; grup{1..8} C15;"
    "g{1..8}puan N4; yarismatur N1; fonmuzik C80; gong C80; karabuk C40; id16 C15";

// The answers ceva to ceve are five separate C120 fields; s_ and c_ start two parallel sets of
// font, size, style and colour fields.
const char* kSoruSeti =
    "soruno N2; kategori C20; sorupuan N3; sorusure N3; sinavtur N1; soru M; sorukod C19;"
    "ceva C120; cevb C120; cevc C120; cevd C120; ceve C120; dogrucevap N1; linkmemo N1;"
    "s_font C20; s_boyut N2; s_b L; s_u L; s_ry N8; s_rz N8; c_font C20; c_boyut N2; c_b L;"
    "c_u L; c_ry N8; c_rz N8; ogrenci{1..8} N3; masa{1..8}cev C1; id16 C15";

const char* kMent1 =
    "basla C1; seviye C10; basamak N1; saniye N4.1; adet N2; sonuc N7; cevap N6; tarih D;"
    "saat C10; sil C1; durum C10; kullanici C30; sy{1..20} N5";

// A run may start at 0: this one gives ten fields, bilgi0 to bilgi9.
const char* kHatirla0 = "bilgi{0..9} C30; id16 C15";
const char* kHatirla1 =
    "tarih_{1..3} D; bilgi{1..6} C30; bilgi{7..9} C40; mik{1..3} N3; tarih_5 D; id16 C15";

const char* kYardim = "yardimadi C60; yardimlar M; y_no N4; id16 C15";

// ---- seed rows ----------------------------------------------------------------------------

kp::Status appendRows(kp::Table& t, const std::vector<Row>& rows) {
    // Stops at the first append that fails and returns its status. The rows before it stay in t,
    // so the caller must discard the table, as createComplete and catalogueSeed callers expect of
    // a failed seed.
    for (const Row& r : rows)
        if (kp::Status s = t.append(r); !s) return s;
    return {};
}

// The n rows name no field, so each append writes a record of blanks. With n = 1 this gives the
// nameless row that namedRow filters out.
Seeder blankRows(int n) {
    return [n](kp::Table& t) { return appendRows(t, std::vector<Row>(n)); };
}

// The lambda copies the vector of pointers, not the characters. It runs long after this call
// returns, so the texts must be string literals or live as long as the program.
Seeder textRows(const char* field, std::vector<const char*> texts) {
    return [f = QString::fromUtf8(field), texts](kp::Table& t) {
        std::vector<Row> rows;
        for (const char* s : texts) rows.push_back({{f, QString::fromUtf8(s)}});
        return appendRows(t, rows);
    };
}

// The settings table: 500 rows, the labels and defaults below, everything else blank.
kp::Status seedSettings(kp::Table& t) {
    struct Seed {
        int row;
        const char* a;
        const char* d;
    };
    static const Seed labels[] = {
        {1, "KURUM ADI", nullptr},
        {2, "AKTİF ŞUBE", nullptr},
        {5, "AKTİF YIL", nullptr},
        {8, "Zil veya program", nullptr},
        {10, "Fotoğraflar dizinindeki Öğrenci foto türü", nullptr},
        {11, "sbs puan sistemi 500-700", nullptr},
        {13, "YETKİLİ KULLANICI haftalık tablo yazıcı türü ?", nullptr},
        {14, "İzin belgeleri Butonu Görünsün mü ?", nullptr},
        {15, "LCD ekran film dosya yeri", nullptr},
        {16, "Dokunmatik Ekrandan çıkış şifresi ?", nullptr},
        {17, "Dokunmatik Ekrandan kullanılacak yazıcı türü ?", nullptr},
        {18, "Kioskta Öğrenci etüt silme yapabilsin mi ?", nullptr},
        {19, "Kioskta Öğrenci konu seçmeden etüt alabilsin mi ?", nullptr},
        {20, "Kiosktan Öğretmen birebir alabilsin mi ?", nullptr},
        {21, "Öğretmenin çalışabileceği max öğrenci", nullptr},
        {22, "En son kaç gün sonrasına birebir alınabilir", nullptr},
        {23, "Kaç gün ceza uygulanacak", nullptr},
        {24, "kURUM tÜRÜ", nullptr},
        {25, "Sıradaki Öğrenci No", nullptr},
        {26, "Kiosk öğretmen fişi", nullptr},
        {27, "Kioskta öğretmen birebir alabilsin mi", nullptr},
        {30, "KARNE ALTBİLGİ 1", nullptr},
        {31, "KARNE ALTBİLGİ 2", nullptr},
        {32, "KARNE ALTBİLGİ 3", nullptr},
        {33, "KARNE ALTBİLGİ 4", nullptr},
        {41, "Sıradaki sENET No", nullptr},
        {42, "SENET SAYIN", nullptr},
        {43, "SENET MAHKEME VE SENET TÜRÜ", nullptr},
        {45, "KAYIT FORMU TÜRÜ", nullptr},
        {46, "KAYIT FORMU BAŞLIK 1", nullptr},
        {47, "KAYIT FORMU BAŞLIK 2", nullptr},
        {52, "Havuzdan al kriteri", nullptr},
        {53, "Hesaplama Şekli", nullptr},
        {101, "1 no lu sınav son çıkılan sınıf", nullptr},
    };
    // Settings are addressed by row number, so rows without a caption must exist too; leaving one
    // out would shift those behind it.
    std::vector<Row> rows(500);
    // Table rows count from 1 and the vector from 0: the caption of row 5, "AKTİF YIL", goes to
    // rows[4]. More fields are pushed onto the same entries below, and the append at the end
    // writes them together.
    for (const Seed& s : labels) rows[s.row - 1].push_back({"sabit_a", QString::fromUtf8(s.a)});
    rows[0].push_back({"sabit_d", productTitle()});
    rows[1].push_back({"sabit_d", makerWebAddress()});
    // A new settings table starts in the current school year.
    rows[4].push_back({"sabit_n", schoolYearOf(kp::clock().today())});
    // Rows 102 and 103 get a number but no caption; row 101 above is the opposite, a caption
    // without a value.
    rows[101].push_back({"sabit_n", 8});
    rows[102].push_back({"sabit_n", 12});
    rows[110].push_back({"sabit_a", makerWebAddress()});
    // The administrator's account with the factory-default credential, so that the first start
    // on an empty folder needs no login.
    auto seed = adminSeedRow(makerWebAddress());
    // Leaves before appendRows, so a failure here writes no settings row at all.
    if (!seed) return seed.status();
    rows[60].push_back({"sabit_a", seed.value().first});
    rows[60].push_back({"sabit_d", seed.value().second});
    return appendRows(t, rows);
}

// A new branch table starts with one branch; its code "001" fills the three characters of d_kod.
kp::Status seedDershane(kp::Table& t) {
    return appendRows(t, {{{"d_kod", "001"}, {"d_ad", makerWebAddress()}}});
}

// *** and +++ are stored as plain marks: *** stands after the word for our student, +++ after the
// word for the hour. The third message, for absence, has no +++. Fields not named here, mesajaktif
// among them, stay blank.
kp::Status seedMesajsabit(kp::Table& t) {
    return appendRows(
        t, {{{"mesajtur", "GİRİŞ MESAJI"},
             {"mesajmetin", "SAYIN VELIMIZ, OGRENCIMIZ *** OKULUMUZA SAAT +++ ITIBARI ILE GIRIS "
                            "YAPMISTIR. BILGILERINIZE."}},
            {{"mesajtur", "ÇIKIŞ MESAJI"},
             {"mesajmetin", "SAYIN VELIMIZ, OGRENCIMIZ *** OKULUMUZDAN SAAT +++ ITIBARI ILE CIKIS "
                            "YAPMISTIR. BILGILERINIZE."}},
            {{"mesajtur", "GELMEDİ MESAJI"},
             {"mesajmetin", "SAYIN VELIMIZ, OGRENCIMIZ *** OKULA GELMEMISTIR. BILGILERINIZE."}}});
}

kp::Status seedDogumgunu(kp::Table& t) {
    // Begins with a blank because it is joined to a greeting that ends in a comma. The longest
    // result, for teachers, is 21 + 75 = 96 characters and fits dogmesaj C160.
    const QString text = QString::fromUtf8(
        " DOGUM GÜNÜNÜZÜ KUTLAR, SAGLIK, MUTLULUK VE HUZUR DOLU NICE YILLAR DILERIZ.");
    auto row = [&](const char* kim, const char* hitap) {
        return Row{{"dogkim", QString::fromUtf8(kim)}, {"dogmesaj", QString::fromUtf8(hitap) + text}};
    };
    return appendRows(t, {row("ÖĞRENCİ", "DEGERLI ÖGRENCIMIZ,"), row("ANNE", "DEGERLI VELIMIZ,"),
                          row("BABA", "DEGERLI VELIMIZ,"),
                          row("ÖĞRETMEN", "DEGERLI ÖGRETMENIMIZ,")});
}

// Survey question topics: one row per question 1..200.
kp::Status seedAnketKonu(kp::Table& t) {
    std::vector<Row> rows;
    // Only the number is filled in; bolum1 stays blank.
    for (int i = 1; i <= 200; ++i) rows.push_back({{"soruno", i}});
    return appendRows(t, rows);
}

// Ticker: 100 numbered lines, the first three shown. Rows 1 and 2 tell what the screens are
// for; their colours are left unset (the screens draw them white on blue).
kp::Status seedAltyazi(kp::Table& t) {
    std::vector<Row> rows;
    for (int i = 1; i <= 100; ++i) rows.push_back({{"sirano", i}});
    rows[0].insert(rows[0].end(),
                   {{"altyazi", QString::fromUtf8("Günün etütleri ve zil saatleri bu ekranda gösterilir.")},
                    {"aydegisti", 1},
                    {"ay_aktif", 1}});
    rows[1].insert(rows[1].end(),
                   {{"altyazi", QString::fromUtf8("Bu yazıları Altyazı girişleri bölümünden değiştirebilirsiniz.")},
                    {"aydegisti", 1},
                    {"ay_aktif", 1}});
    // The colours hold red in the lowest byte: 65535 = 255 + 255 * 256 is red plus green, and
    // 16711680 = 255 * 65536 is blue alone. aydegisti is left blank on this line, unlike the two
    // before it.
    rows[2].insert(rows[2].end(),
                   {{"altyazi", QString::fromUtf8(
                                    "ÇIKIŞ İÇİN ESC TUŞUNA BASINIZ VEYA BOŞ BİR YERE TIKLAYINIZ")},
                    {"renky", 65535},      // yellow text
                    {"renkz", 16711680},   // blue background
                    {"ay_aktif", 1}});
    return appendRows(t, rows);
}

// Topics: taken over from the shipped topic table when it is there, else one blank row.
kp::Status seedKonular(kp::Table& t) {
    // The source is opened directly and not through dosyaac, which would select it in the
    // workspace while another table is being created.
    const QString src = tablePath(QStringLiteral("konularxx"), DataFolder);
    if (!kp::Table::exists(src)) return appendRows(t, {Row{}});
    auto r = kp::Table::open(src, kp::OpenMode::Shared);
    // A source that exists but cannot be opened fails the creation; the blank row is used only
    // when there is no source.
    if (!r) return r.status();
    kp::Table& from = *r.value();
    for (from.goTop(); !from.eof(); from.skip()) {
        // gatherFrom fills the current row, so a new one has to be appended first.
        if (kp::Status s = t.append(); !s) return s;
        if (kp::Status s = t.gatherFrom(from); !s) return s;
    }
    from.close();
    return {};
}

// Bell table: 65 rows; Saturday and Sunday on programme 2; lesson periods 1..12 of programme 1
// at 08:00 .. 19:00 and of programme 2 at 08:15 .. 19:15 (period p in row 3p-1).
kp::Status seedZil(kp::Table& t) {
    // Periods reach row 35 at most, so rows 36 to 65 are blank.
    std::vector<Row> rows(65);
    rows[0] = {{"gun6", 2}, {"gun7", 2}};
    // Indexes count from 0: x = 1 fills rows[1], which is row 2, with 08:00 and 08:15; x = 12
    // fills rows[34], row 35, with 19:00 and 19:15. The step of three leaves the rows around each
    // period without times.
    for (int x = 1; x <= 12; ++x) {
        // Pads to two digits, so that 1 + 7 gives "08" and the time fills its five characters.
        const QString hour = QStringLiteral("%1").arg(x + 7, 2, 10, QChar(u'0'));
        rows[3 * x - 2] = {{"zilprog1", hour + ":00"}, {"zilprog2", hour + ":15"}};
    }
    return appendRows(t, rows);
}

}  // namespace

// ---- the two ordered lists ----------------------------------------------------------------

const std::vector<CreationEntry>& creationList() {
    // Built on the first call and never changed afterwards, which lets creationEntry return
    // pointers into it. The lookup takes the first entry with a matching test, so the order
    // counts: a new entry whose test also matches names of a later one takes them over. An empty
    // third member means that the table starts without rows.
    static const std::vector<CreationEntry> list = {
        /*  1 */ {{P("sabitler")}, "sabit_a C50; sabit_d C60; sabit_n N10", seedSettings},
        /*  2 */ {{P("dershane")}, kDershane, seedDershane},
        /*  3 */ {{P("okuls")}, kOkuls, {}},
        /*  4 */ {{P("mesajsabit")}, kMesajsabit, seedMesajsabit},
        /*  5 */ {{P("dogumgunu")}, kDogumgunu, seedDogumgunu},
        /*  6 */ {{P("txt_dosya")}, txtDosyaFields(), {}},
        /*  7 */ {{P("mplan")}, kMplan, blankRows(1)},
        /*  8 */ {{P("tesvik")}, kTesvik, {}},
        /*  9 */ {{P("v_ogrenci"), P("r_ogrenci")}, kGorusme, {}},
        /* 10 */ {{E("hatirla1")}, kHatirla1, {}},
        /* 11 */ {{E("hatirla0")}, kHatirla0, {}},
        /* 12 */ {{E("birebir")}, kBirebir, {}},
        /* 13 */ {{E("odev5")}, kOdev5, {}},
        /* 14 */ {{E("ekders0")}, kEkders0, {}},
        /* 15 */ {{P("log_")}, kLog, {}},
        /* 16 */ {{E("birebir_s")}, kBirebirS, {}},
        /* 17 */ {{E("ogretmen")}, kOgretmen, blankRows(1)},
        /* 18 */ {{P("ucretekle")}, kUcretekle, {}},
        /* 19 */ {{P("muhodeme2")}, kMuhodeme2, {}},
        /* 20 */ {{P("muhogrenci2")}, kMuhogrenci2, {}},
        /* 21 */ {{P("mesaj34")}, kMesaj34, {}},
        /* 22 */ {{P("by_")}, kSoruSeti, {}},
        /* 23 */ {{P("araba")}, kAraba, {}},
        /* 24 */ {{P("guzergah")}, kGuzergah, {}},
        /* 25 */ {{P("anket")}, kAnket, {}},
        /* 26 */ {{P("a_n_k_e_t")}, kAnketler, {}},
        /* 27 */ {{P("a1o_")}, kAnketCevap, {}},
        /* 28 */ {{P("a1k_")}, kAnketKonu, seedAnketKonu},
        /* 29 */ {{P("yarisma")}, kYarisma, {}},
        /* 30 */ {{P("excelw")}, kExcelw, {}},
        /* 31 */ {{E("yayinevi"), P("kitaptur"), P("yazar")}, kKutup, {}},
        /* 32 */ {{E("raf")}, kRaf, {}},
        /* 33 */ {{E("kitap")}, kKitap, blankRows(1)},
        /* 34 */ {{E("kitaphar")}, kKitaphar, {}},
        /* 35 */ {{E("gidergelir")}, kGidergelir, {}},
        /* 36 */ {{E("ggider"), P("ggelir")}, kGider, {}},
        /* 37 */ {{E("smsgrup")}, kSmsgrup,
                  textRows("grupadi", {"YGS-LYS sınavına girecekler", "SBS sınavına girecekler",
                                       "Servis kayıtlı öğrenci", "Yemekhane kayıtlı öğrenci",
                                       "Etüt Öğrencisi", ".................."})},
        /* 38 */ {{P("banka")}, kBanka,
                  textRows("bankaadi", {"AKBANK", "DENİZBANK", "FİNANSBANK", "GARANTİ BANKASI",
                                        "HALK BANKASI", "HSBC", "İŞ BANKASI", "ŞEKERBANK",
                                        "VAKIFBANK", "YAPI KREDİ", "ZİRAAT BANKASI"})},
        /* 39 */ {{E("sts_sinav")}, stsSinavFields(), {}},
        /* 40 */ {{E("stssalon")}, kStssalon, {}},
        /* 41 */ {{P("sts__")}, kStsAday, {}},
        /* 42 */ {{E("kulup")}, kKulup, {}},
        /* 43 */ {{E("devam5")}, kDevam5, {}},
        /* 44 */ {{E("devam7")}, kDevam7, {}},
        /* 45 */ {{E("ment1")}, kMent1, {}},
        /* 46 */ {{E("bolum")}, kBolum, textRows("bolumadi", {"SAY", "SÖZ", "EA", "DİL", "MES"})},
        /* 47 */ {{E("sinif")}, kSinif, blankRows(1)},
        /* 48 */ {{E("evrak")}, kEvrak,
                  textRows("evrakadi", {"Kimlik Belgesi", "Diploma", "Fotoğraf", "Sabıka Belgesi",
                                        "İkamegah Belgesi"})},
        /* 49 */ {{E("ogrenci"), P("ogrenci_aday"), P("ogrenci_iptal")}, kOgrenci, blankRows(1)},
        /* 50 */ {{E("altyazi2")}, kAltyazi2, seedAltyazi},
        /* 51 */ {{E("konular")}, kKonular, seedKonular},
        /* 52 */ {{E("calismayer"), P("s_salon")}, kYer, blankRows(1)},
        /* 53 */ {{E("yardim")}, kYardim, blankRows(150)},
        /* 54 */ {{E("zil")}, kZil, seedZil},
        /* 55 */ {{E("mesaj")}, kMesaj, {}},
        /* 56 */ {{E("fatura")}, kFatura, {}},
        /* 57 */ {{E("fatura6")}, kFatura6, {}},
        /* 58 */ {{E("fatura7")}, fatura7Fields(), {}},
    };
    return list;
}

const std::vector<IndexEntry>& indexList() {
    // desc is false unless given, so a tag sorts upwards; the log and the two expense and income
    // tables ask for the reverse.
    auto tag = [](const char* name, const char* key, bool desc = false) {
        return kp::TagDef{QString::fromUtf8(name), QString::fromUtf8(key), desc};
    };
    // dosyaac makes the last tag of a newly built set the current order, so ogretmen starts
    // ordered by brans and kitap by title. An entry that is not lookupOnly therefore needs at
    // least one tag. The trailing true marks lookupOnly: those tables keep their record order, and
    // an existing tag file still receives tags added here later. Key expressions must use field
    // names of the matching layout above.
    static const std::vector<IndexEntry> list = {
        /*  1 */ {{E("konular")}, {tag("konukodx", "derskod + konukod")}},
        /*  2 */ {{E("sinif")}, {tag("sinx", "d_kod + sinifadi")}},
        /*  3 */ {{P("log_")}, {tag("logx", "saat", true)}},
        /*  4 */ {{P("araba")}, {tag("arabax", "aracno")}},
        /*  5 */ {{P("guzergah")}, {tag("guzergahx", "guzsemt + guzmah")}},
        /*  6 */ {{P("ogretmen")}, {tag("adsoyadx", "adisoyadi"), tag("bransx", "brans")}},
        /*  7 */ {{E("tesvik")}, {tag("tesvikx", "adisoyadi")}},
        /*  8 */ {{P("ogrenci")}, {tag("nox", "no"), tag("adsoyadx", "adisoyadi")}},
        /*  9 */ {{E("kitap")}, {tag("kitapkodx", "kkod"), tag("kitapadx", "kitap")}},
        /* 10 */ {{E("kitaphar")}, {tag("kitapx", "kitap")}},
        /* 11 */ {{E("v_ogrenci"), P("r_ogrenci")}, {tag("bax", "adisoyadi")}},
        /* 12 */ {{E("yayinevi"), P("kitaptur"), E("yazar"), E("raf")}, {tag("kutupx", "kutup")}},
        /* 13 */ {{E("ggider")}, {tag("giderx", "tarih", true)}},
        /* 14 */ {{E("ggelir")}, {tag("giderx", "tarih", true)}},
        // Lookups only: a week of sessions by date, a student's history rows by his name.
        {{E("birebir")}, {tag("derstarx", "derstar"), tag("ogrencix", "ogrenci")}, true},
        {{P("muhogrenci2")}, {tag("ogrencix", "ogrenci")}, true},
        {{E("odev5")}, {tag("ogrencix", "ogrenci")}, true},
        {{E("devam5")}, {tag("adsoyadx", "adisoyadi")}, true},
    };
    return list;
}

// ---- helpers ------------------------------------------------------------------------------

kp::Schema parseFields(const QString& text) {
    // Groups 1 and 4 are the name before and after the braces, 2 and 3 the bounds, 5 the type
    // letter, 6 the width and 7 the decimals. For "g{1..8}puan N4" they are g, 1, 8, puan, N, 4
    // and nothing. Names may hold only lower-case ASCII letters, digits and '_'. Static, so the
    // pattern is compiled once.
    static const QRegularExpression fieldRe(
        QStringLiteral(R"(^\s*([a-z0-9_]*)(?:\{(\d+)\.\.(\d+)\})?([a-z0-9_]*)\s+([CNDLM])(\d*)(?:\.(\d+))?\s*$)"));
    kp::Schema schema;
    // Empty parts are skipped, so a ';' at the very end does no harm; a part of blanks only is not
    // empty and fails the match.
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const auto m = fieldRe.match(part);
        // A malformed part stops a build with assertions on. Where they are compiled out, that
        // part is left out and the others are still read.
        Q_ASSERT_X(m.hasMatch(), "parseFields", qPrintable(part));
        if (!m.hasMatch()) continue;
        kp::FieldDef f;
        f.type = m.captured(5).at(0).toLatin1();
        // Dates, logicals and memos have a fixed width, so digits written after D, L or M have no
        // effect. A date takes 8 characters, as YYYYMMDD.
        switch (f.type) {
        case 'D': f.width = 8; break;
        case 'L': f.width = 1; break;
        case 'M': f.width = 4; break;
        // Missing digits read as 0: "N5" gives width 5 without decimals, "N8.2" width 8 with 2.
        default: f.width = m.captured(6).toInt(); f.decimals = m.captured(7).toInt();
        }
        const bool run = !m.captured(2).isEmpty();
        // A field without braces gets the bounds 0 and 0, so the loop below runs once and adds no
        // number to the name. Both bounds of a run are included: {0..24} gives 25 fields.
        const int from = run ? m.captured(2).toInt() : 0, to = run ? m.captured(3).toInt() : 0;
        for (int i = from; i <= to; ++i) {
            f.name = m.captured(1) + (run ? QString::number(i) : QString()) + m.captured(4);
            // Stores a copy, so f can be renamed for the next number while type and width carry
            // over.
            schema.push_back(f);
        }
    }
    return schema;
}

int schoolYearOf(const QDate& today) {
    // A school year is named after the calendar year it ends in: 1 September 2013 gives 2014, and
    // so does 31 August 2014. Year folders such as "2014" follow the same numbering.
    return today.month() >= 9 ? today.year() + 1 : today.year();
}

}  // namespace kc::catalogue

namespace kc {

// seedSettings stores this in sabit_d, so it has to fit 60 characters.
QString productTitle() { return QString::fromUtf8("KURUM Eğitim Kurumu Yönetim Programı"); }
// Goes into sabit_a and d_ad, both C50, as well as sabit_d, so 50 characters is the limit. The
// account row 61 is built from it too.
QString makerWebAddress() { return QStringLiteral("www.kurumyazilim.com"); }

}  // namespace kc
