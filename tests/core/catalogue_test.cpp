// The table catalogue: every table's schema, seed rows and tags, and the opening rules.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "common/fixture.h"
#include "core/other_pc.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/users.h"
#include "platform/text.h"
#include "platform/workspace.h"

using kt::OtherPc;

namespace {

// ---- the expected layouts, written as the table descriptions give them ---------------------
//
// "1 no C10; 35-37 bbucret1 .. bbucret3 N4; 11 dogtar D": position (or a run of positions), name
// (or the first and last name of a run), type. The positions are checked too.

struct Field {
    // Kept in lower case: the tests lower-case the table's own field name before comparing, but
    // never this one.
    QString name;
    // One of C, N, D, L or M, since the patterns in expectFields accept no other letter.
    char type;
    // Zero when the text gives no width, as for D, L and M. The tests therefore compare widths for
    // C and N fields only.
    int width;
    int decimals;
};

// Turns a layout text into one Field per table column. Each part is tried first as a single field,
// then as a run, which is expanded. Problems are recorded as non-fatal failures, because the fatal
// ASSERT macros cannot be used in a function that returns a value. Parsing goes on after a
// failure, so callers must still compare sizes before they index.
std::vector<Field> expectFields(const QString& text) {
    // For "31 oobp N6.2" the captures are 31, oobp, N, 6 and 2. The last two may be empty, as in
    // "11 dogtar D".
    static const QRegularExpression one(QStringLiteral(R"(^(\d+)\s+(\w+)\s+([CNDLM])(\d*)(?:\.(\d+))?$)"));
    static const QRegularExpression run(
        QStringLiteral(R"(^(\d+)-(\d+)\s+(\w+)\s*\.\.\s*(\w+)\s+([CNDLM])(\d*)(?:\.(\d+))?$)"));
    // Splits a name around its only group of digits: "masa1cev" gives masa, 1 and cev. A name with
    // two groups, such as sof1tel1, does not match and so cannot be the end of a run.
    static const QRegularExpression numbered(QStringLiteral(R"(^(\D*)(\d+)(\D*)$)"));
    std::vector<Field> out;
    // Empty parts are skipped, so an empty text gives no fields.
    for (QString part : text.split(u';', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (auto m = one.match(part); m.hasMatch()) {
            // The stated position must be the one right after the fields read so far, which
            // catches a gap, a repeat or a misnumbered part in the text itself. After 30 fields
            // only 31 is accepted.
            EXPECT_EQ(m.captured(1).toInt(), int(out.size()) + 1) << part.toStdString();
            // An empty capture converts to 0, so "N10" becomes width 10 with 0 decimals and "D"
            // becomes 0 and 0.
            out.push_back({m.captured(2), m.captured(3).at(0).toLatin1(), m.captured(4).toInt(),
                           m.captured(5).toInt()});
            continue;
        }
        auto m = run.match(part);
        if (!m.hasMatch()) {
            // Neither form matched. The part adds no field, so the position check of the next part
            // normally fails as well.
            ADD_FAILURE() << "unreadable: " << part.toStdString();
            continue;
        }
        const int from = m.captured(1).toInt(), to = m.captured(2).toInt();
        // Only the first position of a run is checked here. The last one follows from the
        // comparison of the two spans further down.
        EXPECT_EQ(from, int(out.size()) + 1) << part.toStdString();
        auto a = numbered.match(m.captured(3)), b = numbered.match(m.captured(4));
        // Both ends must share the text before and after the number, since the names in between
        // are built from the first end alone.
        EXPECT_TRUE(a.hasMatch() && b.hasMatch() && a.captured(1) == b.captured(1) &&
                    a.captured(3) == b.captured(3))
            << part.toStdString();
        const int n0 = a.captured(2).toInt(), n1 = b.captured(2).toInt();
        // The names must span as many steps as the positions. For "19-43 info0 .. info24" both
        // differences are 24, which makes 25 fields.
        EXPECT_EQ(n1 - n0, to - from) << part.toStdString();
        // Counts over the numbers in the names, not over the positions, so a run may start at 0 as
        // info0 does. All fields of a run get the same type, width and decimals.
        for (int n = n0; n <= n1; ++n)
            out.push_back({a.captured(1) + QString::number(n) + a.captured(3),
                           m.captured(5).at(0).toLatin1(), m.captured(6).toInt(), m.captured(7).toInt()});
    }
    return out;
}

// Shared by ogrenci, ogrenci_aday and ogrenci_iptal, so a change here changes what is expected of
// all three tables.
const char* kStudent =
    "1 no C10; 2 adisoyadi C25; 3 okul C3; 4 sinif C12; 5 bolum C3; 6 seviye N2; 7 ogkimno C11; 8 ograd C20; 9 ogrsoy C15; 10 cins C5; 11 dogtar D; 12 dogyer C15; 13 nufil C15; 14 nufilce C15; 15 nufmah C15; 16 nufcilt C8; 17 nufsayfa C8; 18 nufsira C8; 19 vertar D; 20 veryer C15; 21 ogrkan C10; 22 gelokul C30; 23 gelokul2 C30; 24 ogradr1 C45; 25 ogradr2 C45; 26 ogradr3 C30; 27 ogrpk C8; 28 ogrtel1 C15; 29 ogrtel2 C15; 30 ogrmail C30; 31 oobp N6.2; 32 kayittar D; 33 bbmax1 N2; 34 bbmax2 N2; 35-37 bbucret1 .. bbucret3 N4; 38 bbvar N2; 39 anne_id C15; 40 anneadi C20; 41 annetc C11; 42 annetel1 C15; 43 annetel2 C15; 44 annemail C30; 45 annemes C30; 46 annedy C20; 47 annedt D; 48 anneegt C15; 49 babaadi C20; 50 babatc C11; 51 babatel1 C15; 52 babatel2 C15; 53 babamail C30; 54 babames C30; 55 babady C20; 56 babadt D; 57 babaegt C15; 58 veliadi C20; 59 veliadr1 C45; 60 veliadr2 C45; 61 veliadr3 C30; 62 velipk C8; 63 velitc C11; 64 velitel1 C15; 65 velitel2 C15; 66 velimail C30; 67 velimes C30; 68 velidy C20; 69 velidt D; 70 veliegt C15; 71 veliid C10; 72 veliyakin C12; 73 evliler N1; 74 annesag N1; 75 babasag N1; 76 anneoz N1; 77 babaoz N1; 78 resimyer C20; 79 girmedi L; 80 asinif N2; 81 tutac C15; 82 evrak C10; 83 servis C40; 84 servisplk C12; 85 aciklama M; 86 referans C25; 87 rehber_id C15; 88 danisman C25; 89-93 kulup1 .. kulup5 C25; 94 gelokulno N5; 95 gelokulsin C8; 96 id16 C15; 97 kayitalan C25; 98 puandip N7.3; 99 puansbs N7.3; 100 goster N1; 101-104 hax1 .. hax4 C25; 105 bursoran N3; 106 ulke C20; 107 yurtblok C5; 108 yurtkat C5; 109 yurtoda C5; 110 kayittur C15; 111 aytar D";
// Expected of both v_ogrenci and r_ogrenci, and of longer names that begin with either.
const char* kInterview =
    "1 aciklama M; 2 bilgi C75; 3 tarih D; 4 gorus C25; 5 yakin C10; 6 telefon C15; 7 diger1 C20; 8 diger2 C10; 9 diger3 C5; 10 adisoyadi C25; 11 id16 C15";
const char* kBus =
    "1 aracno N5; 2 plaka C12; 3 sofor1 C25; 4 sof1tel1 C15; 5 sof1tel2 C15; 6 sofor2 C25; 7 sof2tel1 C15; 8 sof2tel2 C15; 9 marka C25; 10 kapasite C3; 11 hostes C25; 12 hostel1 C15; 13 hostel2 C15; 14-22 guz1 .. guz9 C40; 23 id16 C15";
const char* kColumnMap = "1 harf C2; 2 alanbaslik C20; 3 alanadi C11; 4 jyer N2; 5 id16 C15";
// The bilgi fields are split into several parts because a run has a single width: bilgi10 and
// bilgi11 are C40 while their neighbours are C30.
const char* kBranch =
    "1 d_kod C3; 2 d_ad C50; 3-11 bilgi1 .. bilgi9 C30; 12 bilgi10 C40; 13 bilgi11 C40; 14-16 bilgi12 .. bilgi14 C30; 17 id16 C15";
// Differs from kBranch only in the widths of the first two fields: d_kod is C6 instead of C3, and
// d_ad is C40 instead of C50.
const char* kOutsideSchool =
    "1 d_kod C6; 2 d_ad C40; 3-11 bilgi1 .. bilgi9 C30; 12 bilgi10 C40; 13 bilgi11 C40; 14-16 bilgi12 .. bilgi14 C30; 17 id16 C15";
const char* kClass =
    "1 sinifadi C12; 2 seviye N2; 3 bolum C3; 4 d_kod C3; 5 s_bastar D; 6 s_bittar D; 7 s_bassaat C6; 8 s_bitsaat C6; 9-15 s_gun1 .. s_gun7 N1; 16 s_ogretmen C25; 17 id16 C15; 18 s_toplam N4; 19 s_derslik C20; 20 s_sinav D; 21 sin_alan1 C20; 22 sin_alan2 C20";
const char* kTeacher =
    "1 adisoyadi C25; 2 brans C15; 3 gorev C20; 4 ogkimno C11; 5 ograd C25; 6 ogrsoy C15; 7 cins C5; 8 dogtar D; 9 dogyer C15; 10 nufil C15; 11 nufilce C15; 12 nufmah C15; 13 nufcilt C8; 14 nufsayfa C8; 15 nufsira C8; 16 vertar D; 17 veryer C15; 18 ogrkan C10; 19 gelokul C35; 20 gelokul2 C35; 21-23 ogradr1 .. ogradr3 C30; 24-26 ogrtel1 .. ogrtel3 C15; 27 anneadi C15; 28 babaadi C15; 29 resimyer C50; 30 girmedi L; 31 ogrmail C33; 32 tutac C15; 33-38 brans1 .. brans6 N2; 39 girsinif C15; 40-42 ucret1 .. ucret3 N4; 43 renk N1; 44 id16 C15";
const char* kTopics = "1 derskod C2; 2 konukod C6; 3 konuadi C180; 4 dersadi C20; 5 id16 C15";
// Serves two tables, calismayer and s_salon.
const char* kRoom = "1 yeradi C15; 2 kapasite N3; 3 id16 C15; 4-13 otur1 .. otur10 C20";
const char* kRoute = "1 guzsemt C15; 2 guzmah C25; 3 id16 C15";
const char* kLibLookup = "1 kutup C25; 2 kutkod C5; 3 acik C30; 4 rez1 C20; 5 rez2 C20; 6 rez3 N5; 7 rez4 N5; 8 id16 C15";
// Differs from kLibLookup only in the first field, where kutup is C5 instead of C25.
const char* kShelf = "1 kutup C5; 2 kutkod C5; 3 acik C30; 4 rez1 C20; 5 rez2 C20; 6 rez3 N5; 7 rez4 N5; 8 id16 C15";
const char* kBell = "1-3 zilprog1 .. zilprog3 C5; 4 calsure N5; 5 sesdosya C240; 6 id16 C15; 7-13 gun1 .. gun7 N1";
const char* kSessions =
    "1 derstar D; 2 ogretmen C25; 3 ogrenci C25; 4 saat1 N2; 5 saat2 C5; 6 ders C20; 7 mekan C20; 8 sonuc L; 9 aciklama C25; 10 sinif C12; 11 seviye N2; 12 ogno C10; 13 konukod C6; 14 konu C30; 15 rehber C20; 16 dersgun C9; 17 derskod C2; 18 gorevtar D; 19 ogr_id C15; 20 ogt_id C15; 21 derstur N1; 22 ucret1 N4; 23 ucret2 N4; 24-26 rezerv1 .. rezerv3 C10; 27 smsid1 C40; 28 smsid2 C25; 29 id16 C15";
const char* kTimetable =
    "1 ogretmen C25; 2 ogrenci C25; 3 saat1 N2; 4 saat2 C5; 5 ders C20; 6 mekan C20; 7 aciklama C25; 8 sinif C12; 9 ogr_id C15; 10 ogt_id C15; 11-13 rezerv1 .. rezerv3 C10; 14 id16 C15";
const char* kHomework =
    "1 odevtar D; 2 ogno C10; 3 sinif C12; 4 ogrenci C25; 5 ogretmen C25; 6 ders C20; 7 konu C120; 8 kont_tar D; 9 kont_puan C10; 10 smsid1 C40; 11 smsid2 C40; 12 secim N1; 13 smsno1 C12; 14 smsno2 C15; 15 konukod C6; 16 soruadet N4; 17 derskod C2; 18 yasak N1; 19 sure_gun N3; 20 kont_hoca C25; 21 kont_acik C75; 22 kont_soru N4; 23 aciklama C120; 24 rezerv1 C10; 25 rezerv2 C20; 26 rezerv3 C30; 27 odevtur C15; 28 okul C3; 29 id16 C15";
const char* kLessonAttendance =
    "1 no C10; 2 adisoyadi C25; 3 okul C3; 4 sinif C12; 5 derstar D; 6 id16 C15; 7-26 dv1 .. dv20 C2; 27-46 da1 .. da20 C22; 47 smsid1 C40; 48 smsid2 C35";
// The dv_ fields are written one by one because their widths differ: 2, 10 and 40.
const char* kDailyAttendance =
    "1 no C10; 2 adisoyadi C25; 3 okul C3; 4 sinif C12; 5 derstar D; 6 id16 C15; 7 dv_1 C2; 8 dv_2 C10; 9 dv_3 C40; 10 smsid1 C40; 11 smsid2 C35; 12 smstel C15; 13 rez1 C30; 14 rez2 C30; 15 rez3 N5; 16 rez4 N5; 17 rez5 C30";
// The width of 8 for renkz and renky is just enough for 16711680, the largest value the seed rows
// put there.
const char* kTicker =
    "1 sirano N3; 2 ay_aktif N1; 3 altyazi C250; 4 renkz N8; 5 renky N8; 6 boyut N2; 7 yazitipi C30; 8 aydegisti N1";
const char* kAccounts =
    "1 no C10; 2 ogrenci C25; 3 okul C3; 4 sinif C12; 5 toplam N5; 6 odenen N5; 7 kalan N6; 8 kayittar D; 9 carino C11; 10 tutac C15; 11 veli_id C15; 12 aciklama1 C30; 13 aciklama2 C30; 14 yakinlik C9; 15 veliadi C20; 16 evtel C15; 17 ogrcep C15; 18 velicep C15; 19-43 info0 .. info24 C60; 44 id16 C15";
const char* kPayments =
    "1 odemetar D; 2 odemetur C10; 3 miktar N8.2; 4 odeyen C20; 5 taksit C9; 6 vadetar D; 7 borctur C10; 8 belgeno C10; 9 veliadi C20; 10 no C10; 11 ogrenci C25; 12 okul C3; 13 sinif C12; 14 odemealan C20; 15 aciklama1 C30; 16 aciklama2 C30; 17 tarsaat C15; 18 tutac C15; 19 islemno N1; 20 id16 C15";
const char* kExtraFees = "1 tarih D; 2 miktar N8.2; 3 aciklama C50; 4 ogrenci C25; 5 tutac C15";
const char* kInvoice =
    "1 tarih D; 2 tutar N7.2; 3 f_no C10; 4 toplam N7.2; 5 miktar N2; 6 kdvoran N2; 7 urunkodu C30; 8 ogrenci C25; 9 f_borclu C55; 10-12 f_adres1 .. f_adres3 C55; 13 f_tc C11; 14 id16 C15; 15 f_evtel C20; 16 f_istel C20; 17 f_ceptel C20; 18 fatkim C10; 19 kdv N7.2; 20 f_okul C3; 21 f_vd C20; 22 f_vn C20; 23 f_x1 C30; 24 f_x2 C20; 25 f_x3 C10";
const char* kCustomer =
    "1 fatkim C10; 2 f_borclu C45; 3-5 f_adres1 .. f_adres3 C45; 6 f_tc C11; 7 f_evtel C20; 8 f_istel C20; 9 f_ceptel C20; 10 f_vd C20; 11 f_vn C20; 12 f_okul C3; 13 f_sinif C10; 14 f_ogrenci C25; 15 id16 C15; 16 f_x1 C30; 17 f_x2 C20; 18 f_x3 C10; 19 fatura_id C20; 20 aciklama1 C40; 21 aciklama2 C40; 22 fsonno C15; 23 fsontar D; 24 fsontut N8.2";
// Only the first 23 fields of the fatura7 layout. customerInvoices() appends the rest and starts
// at position 24, so a field added here means moving that start as well.
const char* kCustomerInvoiceHead =
    "1 f_no C15; 2 tarih D; 3 saat C8; 4 fatkim C10; 5 f_borclu C55; 6-8 f_adres1 .. f_adres3 C55; 9 f_tc C11; 10 f_evtel C15; 11 f_istel C15; 12 f_ceptel C15; 13 f_vd C20; 14 f_vn C20; 15 f_okul C3; 16 f_sinif C10; 17 f_ogrenci C25; 18 f_x1 C30; 19 f_x2 C20; 20 f_x3 C10; 21 kdvdahil N1; 22 aciklama1 C40; 23 aciklama2 C40";
// Shared by ggider and ggelir, which also have the same descending tag on tarih.
const char* kExpense =
    "1 tarih D; 2 gider1 C50; 3 gider2 C50; 4 miktar N10.2; 5 odenen N10.2; 6 kalan N10.2; 7 odemetar D; 8 vadetar D; 9 fatura C10; 10 firma C50; 11 id16 C15; 12 aciklama C50; 13 ana_id C12; 14 alt_id C12; 15 hd1 C12";
const char* kHeadings = "1 gidgel1 C50; 2 gidgel2 C50; 3 ggkim N1; 4 id16 C15";
const char* kContract = "1 aciklama M; 2 planadi C20; 3 id16 C15";
const char* kSupport =
    "1-3 secim1 .. secim3 N1; 4 ogkimno C11; 5 adisoyadi C25; 6 seviye N2; 7 sinif C12; 8-10 mik1 .. mik3 N4; 11 toplam N4; 12-14 tarih1 .. tarih3 D; 15 no C10; 16-18 rez1 .. rez3 C30; 19-21 rez4 .. rez6 N5; 22 rez7 N2; 23 rez8 C10; 24 id16 C15";
const char* kRemedial = "1 tarih D; 2 progadi C25; 3 aciklama C25; 4 dosya C15; 5-34 snv1 .. snv30 C15; 35 id16 C15";
const char* kSurveys =
    "1 secim C1; 2 tarih D; 3 ankettur1 C30; 4 ankettur2 C30; 5 anketdosya C20; 6 katilim N4; 7 id16 C15";
const char* kSurveyAnswers =
    "1 isim C25; 2 sinif C10; 3 ogno C10; 4 okul C3; 5 okul2 C25; 6 kimlikno C11; 7 telefon C15; 8 telefon2 C15; 9 testcev1 C200; 10-29 testp1 .. testp20 N3; 30 ca C1; 31 bolum C3; 32 secim C1; 33 tarih D; 34 ankettur1 C30; 35 ankettur2 C30; 36 anketdosya C20; 37 i L; 38 resimyer C50; 39 id16 C15";
const char* kSurveyTopics = "1 soruno N3; 2 bolum1 C30; 3 id16 C15";
const char* kHalls = "1 sinavadi C15; 2 salonadi C20; 3 id16 C15";
const char* kCandidates =
    "1 sira N5; 2 adisoyadi C25; 3 okul C40; 4 sinif C12; 5 sinavtar D; 6 saat C5; 7 salon C20; 8-10 tel1 .. tel3 C15; 11 veliadi C20; 12 okulkod C8; 13 cins C5; 14 email C40; 15 rezerv1 C20; 16 rezerv2 C20; 17 rezerv3 C25; 18 renk N1; 19 isaret N1; 20 no C11; 21 tc C11; 22 id16 C15";
const char* kSmsHistory =
    "1 m_tarih D; 2 m_saat C5; 3 m_telefon C15; 4 gonderilen C25; 5 mesajtur C20; 6 websonuc C40; 7 m_mesaj1 C250; 8 m_mesaj2 C250; 9 id16 C15; 10 kime C10; 11 m_baslik C11; 12 mmm1 C25; 13 mmm2 C20; 14 mmm3 C20";
const char* kEntryTemplates =
    "1 mesajtur C20; 2 mesajmetin C225; 3 mesajaktif N1; 4 kacdakika N3; 5 saat C5; 6 rezerv C10; 7 rezerv2 C10; 8 rezerv3 C10";
const char* kBirthday = "1 dogkim C10; 2 dogmesaj C160";
const char* kDrafts = "1 mesajadi C20; 2 mesajno N3; 3 mesajne C250; 4 id16 C15";
const char* kLog =
    "1 sira N4; 2 saat C8; 3 islem C20; 4 aciklama C120; 5 kart C25; 6 kayit C40; 7 kullanici C25; 8 deger1 C30; 9 deger2 C30; 10-12 telno1 .. telno3 C12; 13-15 websonuc1 .. websonuc3 C50; 16-18 rezerv1 .. rezerv3 C10; 19 id16 C15; 20 islemno N3";
const char* kBooks =
    "1 kkod C5; 2 kitap C30; 3 kitaptur C25; 4 raf C5; 5 yayinevi C25; 6 yazar C25; 7 konu C30; 8 acik C30; 9 yaykod C5; 10 turkod C5; 11 isbn C15; 12 yazkod C5; 13 basimyil C12; 14 baski N2; 15 altar D; 16 ciktar D; 17 fiyat N6.2; 18 sayfa N4; 19 adet N4; 20 aktif L; 21 id16 C15";
const char* kLoans =
    "1 adisoyadi C25; 2 altar D; 3 vertar1 D; 4 vertar2 D; 5 telefon C15; 6 acik C30; 7 no C10; 8 okul C3; 9 sinif C12; 10 kkod C5; 11 kitap C30; 12 id16 C15";
const char* kQuiz =
    "1 tarih D; 2 yarisma C20; 3 puanturu N1; 4 masaadet N1; 5 cevapadet N1; 6 soruadet N2; 7-14 grup1 .. grup8 C15; 15 g1puan N4; 16 g2puan N4; 17 g3puan N4; 18 g4puan N4; 19 g5puan N4; 20 g6puan N4; 21 g7puan N4; 22 g8puan N4; 23 yarismatur N1; 24 fonmuzik C80; 25 gong C80; 26 karabuk C40; 27 id16 C15";
// The last run, masa1cev to masa8cev, has its number inside the name. expectFields keeps the text
// after the digits and puts it back on each expanded name.
const char* kQuestions =
    "1 soruno N2; 2 kategori C20; 3 sorupuan N3; 4 sorusure N3; 5 sinavtur N1; 6 soru M; 7 sorukod C19; 8 ceva C120; 9 cevb C120; 10 cevc C120; 11 cevd C120; 12 ceve C120; 13 dogrucevap N1; 14 linkmemo N1; 15 s_font C20; 16 s_boyut N2; 17 s_b L; 18 s_u L; 19 s_ry N8; 20 s_rz N8; 21 c_font C20; 22 c_boyut N2; 23 c_b L; 24 c_u L; 25 c_ry N8; 26 c_rz N8; 27-34 ogrenci1 .. ogrenci8 N3; 35-42 masa1cev .. masa8cev C1; 43 id16 C15";
const char* kMental =
    "1 basla C1; 2 seviye C10; 3 basamak N1; 4 saniye N4.1; 5 adet N2; 6 sonuc N7; 7 cevap N6; 8 tarih D; 9 saat C10; 10 sil C1; 11 durum C10; 12 kullanici C30; 13-32 sy1 .. sy20 N5";
const char* kReminderTitles = "1-10 bilgi0 .. bilgi9 C30; 11 id16 C15";
const char* kReminders =
    "1-3 tarih_1 .. tarih_3 D; 4-9 bilgi1 .. bilgi6 C30; 10-12 bilgi7 .. bilgi9 C40; 13-15 mik1 .. mik3 N3; 16 tarih_5 D; 17 id16 C15";
const char* kHelp = "1 yardimadi C60; 2 yardimlar M; 3 y_no N4; 4 id16 C15";

// Layouts whose field lists the descriptions give as a rule rather than a table.
QString readerLayouts() {
    QString s = "1 seciliform L; 2 formadi C15; 3 form_uzun N3; 4 txt_sistem N2";
    // The fixed part above takes positions 1 to 4, so the first group starts at 5.
    int pos = 5;
    // Each turn adds three fields: i = 1 fills positions 5 to 7 and i = 22 fills 68 to 70. That
    // gives 4 + 22 * 3 = 70 fields, the count stated in entries().
    for (int i = 1; i <= 22; ++i, pos += 3)
        s += QStringLiteral("; %1 txt_a%4 C10; %2 txt_b%4 C15; %3 txt_uz%4 N3").arg(pos).arg(pos + 1).arg(pos + 2).arg(i);
    return s;
}
// Builds the sts_sinav layout: 4 fixed fields, then 5 days of 2 + 5 * 2 = 12 fields, then 2
// closing ones, 66 in all.
QString examEvents() {
    QString s = "1 sinavadi C15; 2 seviye N2; 3 katilim N5; 4 aciklama C40";
    int pos = 5;
    for (int day = 1; day <= 5; ++day) {
        // The marker %2 stands twice, so one arg(day) numbers both fields. Day 1 puts tarih1 at
        // position 5 and toplam1 at 6, and day 2 starts at 17.
        s += QStringLiteral("; %1 tarih%2 D; %3 toplam%2 N4").arg(pos).arg(day).arg(pos + 1);
        pos += 2;
        // The names join day and slot, so day 2, slot 3 gives ts23 and ad23. The position advances
        // by two each turn because each slot adds a pair.
        for (int slot = 1; slot <= 5; ++slot, pos += 2)
            s += QStringLiteral("; %1 ts%2%3 C5; %4 ad%2%3 N4").arg(pos).arg(day).arg(slot).arg(pos + 1);
    }
    // After five days pos is 5 + 5 * 12 = 65, so dosya comes at 65 and id16 at 66.
    return s + QStringLiteral("; %1 dosya C15; %2 id16 C15").arg(pos).arg(pos + 1);
}
// Builds the fatura7 layout: the 23 fields of the head, five invoice lines of eight fields each,
// and two closing fields, which makes 65.
QString customerInvoices() {
    QString s = kCustomerInvoiceHead;
    int pos = 24;
    for (int line = 1; line <= 5; ++line) {
        // The order of these eight texts is the order of the columns in the table. Each holds one
        // marker, for the line number.
        const char* eight[] = {"cins%1 C25", "miktar%1 N7", "fiyat%1 N8.2", "tutar%1 N8.2",
                               "kdvoran%1 N2", "kdvtutar%1 N6.2", "toplam%1 N8.2", "urunkodu%1 C5"};
        for (const char* f : eight) s += QStringLiteral("; %1 ").arg(pos++) + QString(f).arg(line);
    }
    return s + QStringLiteral("; %1 id16 C15; %2 fatura_id C20").arg(pos).arg(pos + 1);
}

// A seed value to check: row, field, and the trimmed text ("*" any non-blank text, "^x" begins
// with x).
struct SeedCheck {
    // A record number counted from 1, not a place in tag order.
    int row;
    const char* field;
    // An empty text is a check too: the field must be blank in that row.
    QString value;
};

// What is expected of one catalogue table right after its first open.
// EveryTableIsCreatedWithItsLayoutSeedRowsAndTags walks through these entries in the order in
// which entries() lists them.
struct Entry {
    const char* name;  // as a caller passes it
    // The folder mode given to dosyaac and tablePath. With the context made in SetUp, 1 leads to
    // 2014, 2 to 2014/sin9, 5 to varlodata, 6 to serbestform and 7 to logs.
    int mode;
    QString fields;
    // The exact record count after creation, with blank rows included. A table can have rows here
    // and no seed checks, as sinif does.
    int rows;
    const char* tags;  // "nox: no; adsoyadx: adisoyadi" ("desc" after a descending key)
    std::vector<SeedCheck> seeds;
    // Compared with the number of fields parsed from the text, so a field dropped from both the
    // layout text and the catalogue is still noticed. An entry that leaves the count at 0 fails,
    // since its layout is not empty.
    int fieldCount = 0;  // the count the description states
};

// Starts with a space because it is appended to salutations that end in a comma, such as "DEGERLI
// VELIMIZ,". All four dogumgunu seed rows end in it.
const QString kBirthdayText =
    " DOGUM GÜNÜNÜZÜ KUTLAR, SAGLIK, MUTLULUK VE HUZUR DOLU NICE YILLAR DILERIZ.";

// Checks a selection of the 500 settings rows. The blank ones, such as 3, 112 and the last row
// 500, show that neighbouring texts did not slip into a wrong row or field.
std::vector<SeedCheck> settingsSeeds() {
    std::vector<SeedCheck> s = {
        {1, "sabit_a", "KURUM ADI"}, {2, "sabit_a", "AKTİF ŞUBE"}, {5, "sabit_a", "AKTİF YIL"},
        {8, "sabit_a", "Zil veya program"},
        {10, "sabit_a", "Fotoğraflar dizinindeki Öğrenci foto türü"},
        {11, "sabit_a", "sbs puan sistemi 500-700"},
        {13, "sabit_a", "YETKİLİ KULLANICI haftalık tablo yazıcı türü ?"},
        {14, "sabit_a", "İzin belgeleri Butonu Görünsün mü ?"},
        {15, "sabit_a", "LCD ekran film dosya yeri"},
        {16, "sabit_a", "Dokunmatik Ekrandan çıkış şifresi ?"},
        {17, "sabit_a", "Dokunmatik Ekrandan kullanılacak yazıcı türü ?"},
        {18, "sabit_a", "Kioskta Öğrenci etüt silme yapabilsin mi ?"},
        {19, "sabit_a", "Kioskta Öğrenci konu seçmeden etüt alabilsin mi ?"},
        {20, "sabit_a", "Kiosktan Öğretmen birebir alabilsin mi ?"},
        {21, "sabit_a", "Öğretmenin çalışabileceği max öğrenci"},
        {22, "sabit_a", "En son kaç gün sonrasına birebir alınabilir"},
        {23, "sabit_a", "Kaç gün ceza uygulanacak"},
        {24, "sabit_a", "kURUM tÜRÜ"},
        {25, "sabit_a", "Sıradaki Öğrenci No"},
        {26, "sabit_a", "Kiosk öğretmen fişi"},
        {27, "sabit_a", "Kioskta öğretmen birebir alabilsin mi"},
        {30, "sabit_a", "KARNE ALTBİLGİ 1"}, {31, "sabit_a", "KARNE ALTBİLGİ 2"},
        {32, "sabit_a", "KARNE ALTBİLGİ 3"}, {33, "sabit_a", "KARNE ALTBİLGİ 4"},
        {41, "sabit_a", "Sıradaki sENET No"}, {42, "sabit_a", "SENET SAYIN"},
        {43, "sabit_a", "SENET MAHKEME VE SENET TÜRÜ"}, {45, "sabit_a", "KAYIT FORMU TÜRÜ"},
        {46, "sabit_a", "KAYIT FORMU BAŞLIK 1"}, {47, "sabit_a", "KAYIT FORMU BAŞLIK 2"},
        {52, "sabit_a", "Havuzdan al kriteri"}, {53, "sabit_a", "Hesaplama Şekli"},
        {101, "sabit_a", "1 no lu sınav son çıkılan sınıf"},
        {1, "sabit_d", "*"}, {2, "sabit_d", "*"},
        // A new settings table starts in the current school year: 21/12/2013 lies in 2013-2014.
        {5, "sabit_n", "2014"},
        {102, "sabit_n", "8"}, {103, "sabit_n", "12"}, {111, "sabit_a", "*"},
        {3, "sabit_a", ""}, {8, "sabit_d", ""}, {112, "sabit_a", ""}, {500, "sabit_a", ""}};
    return s;
}

// The full list of expected tables. An entry reads: name, folder mode, layout text, record count,
// tags, seed checks, field count. A new catalogue table needs an entry here to get its layout and
// seed rows tested.
std::vector<Entry> entries() {
    // Asked from the program instead of being written out, so the expected d_ad of the dershane
    // row follows a change of the address.
    const QString web = kc::makerWebAddress();
    std::vector<Entry> e = {
        {"sabitler", 5, "1 sabit_a C50; 2 sabit_d C60; 3 sabit_n N10", 500, "", settingsSeeds(), 3},
        {"ogrenci", 1, kStudent, 1, "nox: no; adsoyadx: adisoyadi", {{1, "adisoyadi", ""}}, 111},
        {"ogrenci_aday", 1, kStudent, 1, "nox: no; adsoyadx: adisoyadi", {}, 111},
        {"ogrenci_iptal", 1, kStudent, 1, "nox: no; adsoyadx: adisoyadi", {}, 111},
        {"v_ogrenci", 1, kInterview, 0, "bax: adisoyadi", {}, 11},
        {"r_ogrenci", 1, kInterview, 0, "bax: adisoyadi", {}, 11},
        {"araba", 1, kBus, 0, "arabax: aracno", {}, 23},
        {"excelw", 5, kColumnMap, 0, "", {}, 5},
        {"smsgrup", 5, "1 grupadi C25", 6, "",
         // The first name is longer than its field (27 characters in 25) and is stored cut.
         {{1, "grupadi", "YGS-LYS sınavına girecekl"}, {2, "grupadi", "SBS sınavına girecekler"},
          {3, "grupadi", "Servis kayıtlı öğrenci"}, {4, "grupadi", "Yemekhane kayıtlı öğrenci"},
          {5, "grupadi", "Etüt Öğrencisi"}, {6, "grupadi", ".................."}}, 1},
        {"dershane", 5, kBranch, 1, "", {{1, "d_kod", "001"}, {1, "d_ad", web}}, 17},
        {"okuls", 5, kOutsideSchool, 0, "", {}, 17},
        {"sinif", 1, kClass, 1, "sinx: d_kod + sinifadi", {}, 22},
        {"ogretmen", 1, kTeacher, 1, "adsoyadx: adisoyadi; bransx: brans", {}, 44},
        {"konular", 5, kTopics, 1, "konukodx: derskod + konukod", {}, 5},
        {"calismayer", 5, kRoom, 1, "", {}, 13},
        {"s_salon", 5, kRoom, 1, "", {}, 13},
        {"guzergah", 5, kRoute, 0, "guzergahx: guzsemt + guzmah", {}, 3},
        {"kulup", 5, "1 kulupadi C25; 2 id16 C15", 0, "", {}, 2},
        {"banka", 5, "1 bankaadi C30; 2 id16 C15", 11, "",
         {{1, "bankaadi", "AKBANK"}, {2, "bankaadi", "DENİZBANK"}, {3, "bankaadi", "FİNANSBANK"},
          {4, "bankaadi", "GARANTİ BANKASI"}, {5, "bankaadi", "HALK BANKASI"}, {6, "bankaadi", "HSBC"},
          {7, "bankaadi", "İŞ BANKASI"}, {8, "bankaadi", "ŞEKERBANK"}, {9, "bankaadi", "VAKIFBANK"},
          {10, "bankaadi", "YAPI KREDİ"}, {11, "bankaadi", "ZİRAAT BANKASI"}}, 2},
        {"evrak", 5, "1 evrakadi C30; 2 id16 C15", 5, "",
         {{1, "evrakadi", "Kimlik Belgesi"}, {2, "evrakadi", "Diploma"}, {3, "evrakadi", "Fotoğraf"},
          {4, "evrakadi", "Sabıka Belgesi"}, {5, "evrakadi", "İkamegah Belgesi"}}, 2},
        {"anket", 5, "1 anketdeger C25; 2 puan N3; 3 id16 C15", 0, "", {}, 3},
        {"kitaptur", 5, kLibLookup, 0, "kutupx: kutup", {}, 8},
        {"yayinevi", 5, kLibLookup, 0, "kutupx: kutup", {}, 8},
        {"yazar", 5, kLibLookup, 0, "kutupx: kutup", {}, 8},
        {"raf", 5, kShelf, 0, "kutupx: kutup", {}, 8},
        {"bolum", 1, "1 bolumadi C3", 5, "",
         {{1, "bolumadi", "SAY"}, {2, "bolumadi", "SÖZ"}, {3, "bolumadi", "EA"}, {4, "bolumadi", "DİL"},
          {5, "bolumadi", "MES"}}, 1},
        {"zil", 5, kBell, 65, "",
         {{1, "gun6", "2"}, {1, "gun7", "2"}, {2, "zilprog1", "08:00"}, {2, "zilprog2", "08:15"},
          {5, "zilprog1", "09:00"}, {5, "zilprog2", "09:15"}, {35, "zilprog1", "19:00"},
          {35, "zilprog2", "19:15"}, {2, "zilprog3", ""}, {3, "zilprog1", ""}, {38, "zilprog1", ""},
          {65, "zilprog1", ""}}, 13},
        {"txt_dosya", 5, readerLayouts(), 0, "", {}, 70},
        {"birebir", 1, kSessions, 0, "derstarx: derstar; ogrencix: ogrenci", {}, 29},
        {"birebir_s", 1, kTimetable, 0, "", {}, 14},
        {"odev5", 1, kHomework, 0, "ogrencix: ogrenci", {}, 29},
        {"devam5", 1, kLessonAttendance, 0, "adsoyadx: adisoyadi", {}, 48},
        {"devam7", 1, kDailyAttendance, 0, "", {}, 17},
        {"altyazi2", 5, kTicker, 100, "",
         {{1, "sirano", "1"}, {1, "ay_aktif", "1"}, {1, "aydegisti", "1"},
          {1, "altyazi", "Günün etütleri ve zil saatleri bu ekranda gösterilir."},
          {2, "altyazi", "Bu yazıları Altyazı girişleri bölümünden değiştirebilirsiniz."},
          {1, "renky", ""}, {1, "renkz", ""},
          {2, "ay_aktif", "1"}, {2, "aydegisti", "1"},
          {3, "altyazi", "ÇIKIŞ İÇİN ESC TUŞUNA BASINIZ VEYA BOŞ BİR YERE TIKLAYINIZ"},
          {3, "renky", "65535"}, {3, "renkz", "16711680"}, {3, "ay_aktif", "1"},
          {4, "altyazi", ""}, {57, "sirano", "57"}, {100, "sirano", "100"}}, 8},
        {"muhogrenci2", 1, kAccounts, 0, "ogrencix: ogrenci", {}, 44},
        {"muhodeme2", 1, kPayments, 0, "", {}, 20},
        {"ucretekle", 1, kExtraFees, 0, "", {}, 5},
        {"fatura", 1, kInvoice, 0, "", {}, 25},
        {"fatura6", 5, kCustomer, 0, "", {}, 24},
        {"fatura7", 5, customerInvoices(), 0, "", {}, 65},
        {"ggider", 1, kExpense, 0, "giderx: tarih desc", {}, 15},
        {"ggelir", 1, kExpense, 0, "giderx: tarih desc", {}, 15},
        {"gidergelir", 5, kHeadings, 0, "", {}, 4},
        {"mplan12", 5, kContract, 1, "", {}, 3},
        {"tesvik", 1, kSupport, 0, "tesvikx: adisoyadi", {}, 24},
        {"ekders0", 2, kRemedial, 0, "", {}, 35},
        {"a_n_k_e_t", 1, kSurveys, 0, "", {}, 7},
        {"a1o_ank_5_3_1230", 1, kSurveyAnswers, 0, "", {}, 39},
        {"a1k_ank_5_3_1230", 1, kSurveyTopics, 200, "",
         {{1, "soruno", "1"}, {2, "soruno", "2"}, {200, "soruno", "200"}, {1, "bolum1", ""}}, 3},
        {"sts_sinav", 1, examEvents(), 0, "", {}, 66},
        {"stssalon", 1, kHalls, 0, "", {}, 3},
        {"STS__5_3_1230", 1, kCandidates, 0, "", {}, 22},
        {"mesaj34", 1, kSmsHistory, 0, "", {}, 14},
        {"mesajsabit", 5, kEntryTemplates, 3, "",
         {{1, "mesajtur", "GİRİŞ MESAJI"},
          {1, "mesajmetin", "SAYIN VELIMIZ, OGRENCIMIZ *** OKULUMUZA SAAT +++ ITIBARI ILE GIRIS YAPMISTIR. BILGILERINIZE."},
          {2, "mesajtur", "ÇIKIŞ MESAJI"},
          {2, "mesajmetin", "SAYIN VELIMIZ, OGRENCIMIZ *** OKULUMUZDAN SAAT +++ ITIBARI ILE CIKIS YAPMISTIR. BILGILERINIZE."},
          {3, "mesajtur", "GELMEDİ MESAJI"},
          {3, "mesajmetin", "SAYIN VELIMIZ, OGRENCIMIZ *** OKULA GELMEMISTIR. BILGILERINIZE."},
          {1, "mesajaktif", ""}, {1, "saat", ""}}, 8},
        {"dogumgunu", 5, kBirthday, 4, "",
         {{1, "dogkim", "ÖĞRENCİ"}, {1, "dogmesaj", "DEGERLI ÖGRENCIMIZ," + kBirthdayText},
          {2, "dogkim", "ANNE"}, {2, "dogmesaj", "DEGERLI VELIMIZ," + kBirthdayText},
          {3, "dogkim", "BABA"}, {3, "dogmesaj", "DEGERLI VELIMIZ," + kBirthdayText},
          {4, "dogkim", "ÖĞRETMEN"}, {4, "dogmesaj", "DEGERLI ÖGRETMENIMIZ," + kBirthdayText}}, 2},
        {"mesaj", 5, kDrafts, 0, "", {}, 4},
        {"log_05_03_2014", 7, kLog, 0, "logx: saat desc", {}, 20},
        {"kitap", 5, kBooks, 1, "kitapkodx: kkod; kitapadx: kitap", {}, 21},
        {"kitaphar", 5, kLoans, 0, "kitapx: kitap", {}, 12},
        {"yarisma", 6, kQuiz, 0, "", {}, 27},
        {"BY_05032014_ODUL_KUPA", 6, kQuestions, 0, "", {}, 43},
        {"ment1", 5, kMental, 0, "", {}, 32},
        {"hatirla0", 5, kReminderTitles, 0, "", {}, 11},
        {"hatirla1", 1, kReminders, 0, "", {}, 17},
        {"yardim", 5, kHelp, 150, "", {{1, "yardimadi", ""}, {150, "yardimadi", ""}}, 4},
    };
    return e;
}

struct ExpectTag {
    QString name, key;
    bool desc;
};
// Reads a tag list such as "giderx: tarih desc" into name giderx, key tarih and descending true.
// An empty text gives no tags, which is how entries() marks a table without any. The order of the
// list is kept, because the last tag matters for the current order.
std::vector<ExpectTag> expectTags(const QString& text) {
    std::vector<ExpectTag> out;
    for (QString part : text.split(u';', Qt::SkipEmptyParts)) {
        const int colon = part.indexOf(u':');
        QString key = part.mid(colon + 1).trimmed();
        const bool desc = key.endsWith(QStringLiteral(" desc"));
        // Cuts five characters, the blank and the four letters, so only the key expression is
        // left.
        if (desc) key.chop(5);
        out.push_back({part.left(colon).trimmed(), key.trimmed(), desc});
    }
    return out;
}

// Makes keys comparable whatever their spacing and case: "d_kod + sinifadi" becomes
// "d_kod+sinifadi". The parameter is a copy, because remove() changes the string in place.
QString normKey(QString k) { return k.remove(u' ').toLower(); }

// Gives each test a program folder with the subfolders the catalogue expects, and a context set to
// year 2014 and class 9. The literal paths in the tests, such as 2014/ogrenci.dbf, depend on these
// values.
class CatalogueTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The context is reached through kc::ctx() and is not owned by a test. Without the reset,
        // a year changed by one test could carry over into the next.
        kc::resetContext();
        kc::ctx().ak_yil = 2014;
        kc::ctx().ak_sinif = 9;
        QDir d(folder());
        // The folders must be there before any open, since dosyaac reports a missing folder and
        // does not make it. A failed assertion in SetUp keeps the test body from running.
        for (const char* f : {"varlodata", "logs", "serbestform", "2014", "2014/sin9"})
            ASSERT_TRUE(d.mkpath(f));
    }
    // Character fields are padded with blanks to their width. Trimming lets the tests compare with
    // plain texts and with "" for a blank field.
    QString text(kp::Table* t, const QString& field) { return kp::trim(t->c(field)); }
};

// Every catalogue table, created by its first open, against its description: fields in order
// with types, widths and decimals, the rows written at creation, and the index tags.
TEST_F(CatalogueTest, EveryTableIsCreatedWithItsLayoutSeedRowsAndTags) {
    for (const Entry& e : entries()) {
        SCOPED_TRACE(e.name);
        const std::vector<Field> want = expectFields(e.fields);
        // Tests the description before the table: a mistyped layout text shows up here and not as
        // a puzzling mismatch further down.
        EXPECT_EQ(int(want.size()), e.fieldCount);
        // The alias is the lower-case form of the name, so "BY_05032014_ODUL_KUPA" is looked up as
        // by_05032014_odul_kupa.
        const QString alias = QString(e.name).toLower();

        // The file does not exist yet, so this open also creates it, with its rows and tags. A
        // failure ends the whole test, and the entries after it are not looked at.
        ASSERT_TRUE(kc::dosyaac(e.name, e.mode).ok());
        EXPECT_EQ(kp::ws().selectedAlias(), alias);
        kp::Table* t = kp::ws().get(alias);
        ASSERT_NE(t, nullptr);
        // tablePath gives a path relative to the program folder, so this check relies on that
        // folder being the current directory.
        EXPECT_TRUE(QFile::exists(kc::tablePath(e.name, e.mode)));

        // The layout of the file, and the one the catalogue reports for file maintenance.
        const auto reported = kc::catalogueSchema(e.name);
        // The schema is optional and is dereferenced just below, so a missing one must stop the
        // test here.
        ASSERT_TRUE(reported.has_value());
        // Runs the same comparison on both layouts, first the one read from the open table and
        // then the one reported by the catalogue, so the two cannot drift apart unnoticed.
        for (const kp::Schema* s : {&t->fields(), &*reported}) {
            // Must be fatal, because the loop below indexes the schema with the positions of the
            // expected list.
            ASSERT_EQ(int(s->size()), int(want.size()));
            for (size_t i = 0; i < want.size(); ++i) {
                const kp::FieldDef& f = (*s)[i];
                SCOPED_TRACE(want[i].name.toStdString());
                EXPECT_EQ(f.name.toLower(), want[i].name);
                EXPECT_EQ(f.type, want[i].type);
                if (want[i].type == 'C' || want[i].type == 'N') {
                    EXPECT_EQ(f.width, want[i].width);
                    EXPECT_EQ(f.decimals, want[i].decimals);
                }
            }
        }

        // Checked before the seeds, so a wrong number of rows is reported as such even if a later
        // go() fails and ends the test.
        EXPECT_EQ(t->reccount(), e.rows);
        for (const SeedCheck& c : e.seeds) {
            SCOPED_TRACE(QStringLiteral("row %1 %2").arg(c.row).arg(c.field).toStdString());
            // Moves the table to the record that the next line reads. Going on after a failed move
            // would compare the fields of some other record.
            ASSERT_TRUE(t->go(c.row));
            const QString got = text(t, c.field);
            if (c.value == "*")
                EXPECT_FALSE(got.isEmpty());
            else
                EXPECT_EQ(got.toStdString(), c.value.toStdString());
        }

        const auto tags = expectTags(e.tags);
        // Compares the tags in order, not as a set, and must be fatal because the loop indexes
        // both lists.
        ASSERT_EQ(t->tags().size(), tags.size());
        for (size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(t->tags()[i].name, tags[i].name);
            EXPECT_EQ(normKey(t->tags()[i].key), normKey(tags[i].key));
            EXPECT_EQ(t->tags()[i].descending, tags[i].desc);
        }
        // The tags of the sessions, homework, attendance and accounts serve lookups only (a week by
        // date, a student's history rows): record order stays current.
        const bool lookupOnly = QStringList{"birebir", "odev5", "devam5"}.contains(alias) || alias.startsWith("muhogrenci2");
        // After a creation the last tag of the list is the current order: kitap has kitapkodx and
        // kitapadx and ends up ordered by kitapadx. A table without tags, or one whose tags only
        // serve lookups, reports an empty order.
        EXPECT_EQ(t->order(), tags.empty() || lookupOnly ? QString() : tags.back().name);
        // catalogueTags answers from the name alone, without the open table, and must agree with
        // what was built.
        EXPECT_EQ(kc::catalogueTags(e.name).size(), tags.size());
        kp::ws().close(alias);
    }
}

// The settings table's administrator row carries the factory-default credential, so the first
// start on an empty folder needs no login.
TEST_F(CatalogueTest, NewSettingsTableHoldsTheFirstStartAccount) {
    ASSERT_TRUE(kc::dosyaac("sabitler", 5).ok());
    kp::Table* t = kp::ws().get("sabitler");
    ASSERT_TRUE(t->go(61));
    // Decoding takes the row number together with both texts, and the texts are passed exactly as
    // stored, without trimming.
    const kc::Account admin = kc::decodeAccount(61, t->c("sabit_a"), t->c("sabit_d"));
    EXPECT_TRUE(kc::isFirstStartAccount(admin));
    // Only the first 20 characters of the address are expected in the name.
    EXPECT_EQ(kp::trim(admin.fullName), kc::makerWebAddress().left(20));
}

// Row 5 of a new settings table: the calendar year in which the school year of today ends.
TEST_F(CatalogueTest, NewSettingsTableStartsInTheCurrentSchoolYear) {
    // The cases on either side of the change of school year matter most: 31/08/2014 still gives
    // 2014, while 01/09/2014 gives 2015. A date from January to August keeps its own calendar
    // year.
    const struct {
        QDate today;
        int year;
    } cases[] = {{QDate(2013, 12, 21), 2014}, {QDate(2014, 6, 15), 2014}, {QDate(2014, 8, 31), 2014},
                 {QDate(2014, 9, 1), 2015},   {QDate(2026, 1, 2), 2026}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString("dd/MM/yyyy").toStdString());
        // The table of the case before is still open. It has to be closed before its files are
        // removed, or the next open would find the alias in use and create nothing.
        kp::ws().closeAll();
        // Row 5 is filled only when the table is created, so an old file would keep the old year.
        // A file that is not there is no problem, since the result of remove() is not looked at.
        for (const char* ext : {".dbf", ".fpt", ".cdx"}) QFile::remove(path(QString("varlodata/sabitler") + ext));
        // Has to come before the open, because the creation reads the date.
        setNow(c.today);
        ASSERT_TRUE(kc::dosyaac("sabitler", 5).ok());
        kp::Table* t = kp::ws().get("sabitler");
        ASSERT_TRUE(t->go(5));
        EXPECT_EQ(int(t->n("sabit_n")), c.year);
    }
}

// Which entry a name reaches: exact tests take only the name itself, prefix tests any name that
// begins with the text; the first matching entry decides.
TEST_F(CatalogueTest, NameTestsChooseTheFirstMatchingEntry) {
    // Layout and tags are looked up separately. "ogrenci2" has no layout but gets two tags, while
    // "v_ogrenci2" has a layout and no tags. "mesajsabit2" must reach kEntryTemplates and not
    // kDrafts, although it also begins with "mesaj".
    const struct {
        const char* name;
        const char* layout;  // nullptr: not created by the catalogue
        int tagCount;
    } cases[] = {
        {"ogrenci2", nullptr, 2},       {"sinif2", nullptr, 0},         {"ogretmen2", nullptr, 2},
        {"snvtur", nullptr, 0},         {"OGRENCI_ADAY_2013", kStudent, 2},
        {"r_ogrenci2", kInterview, 1},  {"v_ogrenci2", kInterview, 0},  {"mesaj", kDrafts, 0},
        {"mesaj34_eski", kSmsHistory, 0}, {"mesajsabit2", kEntryTemplates, 0},
        {"ggelir2", kExpense, 0},       {"ggider2", nullptr, 0},        {"yazar2", kLibLookup, 0},
        {"kitaptur2", kLibLookup, 1},   {"raf2", nullptr, 0},           {"tesvik2", kSupport, 0},
        {"mplan17", kContract, 0},      {"log_31_12_2013", kLog, 1},    {"bankalar", "1 bankaadi C30; 2 id16 C15", 0},
        {"sabitler_eski", "1 sabit_a C50; 2 sabit_d C60; 3 sabit_n N10", 0},
        {"kitap2", nullptr, 0},         {"konular2", nullptr, 0},       {"arabalar", kBus, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto schema = kc::catalogueSchema(c.name);
        // Checked before the branch on the layout, because a name that cannot be created may still
        // have tags.
        EXPECT_EQ(kc::catalogueTags(c.name).size(), size_t(c.tagCount));
        if (!c.layout) {
            EXPECT_FALSE(schema.has_value());
            continue;
        }
        ASSERT_TRUE(schema.has_value());
        const auto want = expectFields(c.layout);
        ASSERT_EQ(schema->size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ((*schema)[i].name.toLower(), want[i].name);
            EXPECT_EQ((*schema)[i].type, want[i].type);
            // Decimals are not compared here. The test over all tables covers them for the same
            // layouts.
            if (want[i].type == 'C' || want[i].type == 'N') {
                EXPECT_EQ((*schema)[i].width, want[i].width);
            }
        }
    }
}

// Only the path is worked out, and no table is opened. The year and class folders come from the
// context made in SetUp, and modes 0 and 3 stand for those without a folder, which give an empty
// path.
TEST_F(CatalogueTest, PathsFollowTheFolderModeInLowerCase) {
    const struct {
        const char* name;
        int mode;
        const char* path;
    } cases[] = {
        {"ogrenci", 1, "2014/ogrenci.dbf"},
        {"EKDERS0", 2, "2014/sin9/ekders0.dbf"},
        {"DERSHANE", 5, "varlodata/dershane.dbf"},
        {"yarisma", 6, "serbestform/yarisma.dbf"},
        {"log_05_03_2014", 7, "logs/log_05_03_2014.dbf"},
        // Plain ASCII lower case: the capital I of a name is "i", never the Turkish dotless one.
        {"BY_05032014_KIRMIZI_TAKIM", 6, "serbestform/by_05032014_kirmizi_takim.dbf"},
        {"ogrenci", 3, ""},
        {"ogrenci", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kc::tablePath(c.name, c.mode), QString(c.path)) << c.name;
}

TEST_F(CatalogueTest, FirstOpenOfTheStudentTableCreatesItWithItsMessageAndTags) {
    ASSERT_TRUE(kc::dosyaac("ogrenci", 1).ok());
    // The message shows the path with the separators of the platform, so the expected text is
    // converted in the same way.
    const QString message = QDir::toNativeSeparators("2014/ogrenci.dbf") + " oluşturuluyor...";
    // Fatal, because the first call is read right after it. It also shows that the creation brings
    // up no second message.
    ASSERT_EQ(dialogs_.calls.size(), 1);
    EXPECT_EQ(dialogs_.calls[0].kind, "wait");
    EXPECT_EQ(dialogs_.calls[0].text, message);
    EXPECT_EQ(dialogs_.calls[0].timeout, 1);
    EXPECT_TRUE(dialogs_.calls[0].noWait);  // the creation goes on while it shows
    EXPECT_TRUE(QFile::exists(path("2014/ogrenci.dbf")));

    kp::Table* t = kp::ws().get("ogrenci");
    EXPECT_EQ(t->reccount(), 1);
    // Right after a creation the last tag built is current. The reopening below shows that this
    // does not last.
    EXPECT_EQ(t->order(), "adsoyadx");
    EXPECT_TRUE(t->hasTagFile());

    // Opened again with its tags present: no message, no re-indexing, no current order.
    kp::ws().closeAll();
    ASSERT_TRUE(kc::dosyaac("ogrenci", 1).ok());
    // Still the one call from the creation, so the second open showed nothing.
    EXPECT_EQ(dialogs_.calls.size(), 1);
    t = kp::ws().get("ogrenci");
    // An ordinary open leaves the table in record order, even though both tags are there. Code
    // that needs an order has to set it.
    EXPECT_EQ(t->order(), "");
    EXPECT_EQ(t->tags().size(), 2u);
    EXPECT_EQ(t->reccount(), 1);
}

// A session table whose tag list was made before its name tag existed gets the missing lookup
// tag at its next open and stays in record order; a table with ordering tags is never re-indexed.
TEST_F(CatalogueTest, TagListWithoutANewLookupTagGetsItAndKeepsItsOrder) {
    ASSERT_TRUE(kc::dosyaac("birebir", 1).ok());
    kp::Table* t = kp::ws().get("birebir");
    // A real row, so that the tag added later is built over data and the record count can show
    // that nothing was lost.
    ASSERT_TRUE(t->append({{"ogrenci", kp::Value("ALİ")}, {"derstar", kp::Value(QDate(2014, 3, 3))}}).ok());
    // Together with the next statement this leaves a list holding derstarx alone, without
    // ogrencix.
    t->dropTags();
    ASSERT_TRUE(t->addTag({"derstarx", "derstar"}).ok());  // the list as an older version wrote it
    // Closing makes the next dosyaac read the tag list from disk instead of selecting the table
    // that is already open.
    kp::ws().closeAll();
    ASSERT_TRUE(kc::dosyaac("birebir", 1).ok());
    t = kp::ws().get("birebir");
    ASSERT_EQ(t->tags().size(), 2u);
    // The missing tag is added after the existing one, which keeps its place.
    EXPECT_EQ(t->tags()[1].name, "ogrencix");
    EXPECT_EQ(t->order(), "");
    EXPECT_EQ(t->reccount(), 1);
    kp::ws().closeAll();
    // Opens the file directly and not through dosyaac, which would add a missing tag again and
    // hide that it had not been saved.
    auto reopened = kp::Table::open(kc::tablePath("birebir", 1));
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.value()->tags().size(), 2u);  // written to the list

    ASSERT_TRUE(kc::dosyaac("ogrenci", 1).ok());
    // The counterpart: ogrenci is left with nox alone. Its tags set the order, so the next open
    // must leave the list at one tag although the catalogue knows two.
    kp::ws().get("ogrenci")->dropTags();
    ASSERT_TRUE(kp::ws().get("ogrenci")->addTag({"nox", "no"}).ok());
    kp::ws().closeAll();
    ASSERT_TRUE(kc::dosyaac("ogrenci", 1).ok());
    EXPECT_EQ(kp::ws().get("ogrenci")->tags().size(), 1u);
}

TEST_F(CatalogueTest, UpperCaseNameOpensTheLowerCaseAlias) {
    ASSERT_TRUE(kc::dosyaac("DERSHANE", 5).ok());
    EXPECT_EQ(kp::ws().selectedAlias(), "dershane");
    EXPECT_NE(kp::ws().get("dershane"), nullptr);
    EXPECT_TRUE(QFile::exists(path("varlodata/dershane.dbf")));
    // Tells the two spellings apart only on a file system that distinguishes case.
    EXPECT_FALSE(QFile::exists(path("varlodata/DERSHANE.dbf")));
    // The same table under either spelling.
    ASSERT_TRUE(kc::dosyaac("dershane", 5).ok());
    // The second open must find the existing alias. A second entry would mean that the same file
    // is open twice.
    EXPECT_EQ(kp::ws().aliases(), QStringList{"dershane"});
}

TEST_F(CatalogueTest, MissingTagFileIsRebuiltWithTheRowsUnchanged) {
    ASSERT_TRUE(kc::dosyaac("sinif", 1).ok());
    kp::Table* t = kp::ws().get("sinif");
    // The creation has already written one blank row, so this becomes record 2 and the next one
    // record 3.
    ASSERT_TRUE(t->append({{"sinifadi", "9-A"}, {"d_kod", "002"}, {"seviye", 9}}).ok());
    ASSERT_TRUE(t->append({{"sinifadi", "10-B"}, {"d_kod", "001"}}).ok());
    kp::ws().closeAll();

    // Everything beside the table itself (its tag file) goes, as file maintenance does.
    QDir dir(path("2014"));
    // The pattern takes whatever shares the table's base name, and the table itself is left out by
    // the test below.
    for (const QString& f : dir.entryList({"sinif.*"}, QDir::Files))
        if (f != "sinif.dbf") {
            ASSERT_TRUE(dir.remove(f));
        }
    // Drops the message from the first creation, so an empty list further down speaks for the
    // second open alone.
    dialogs_.calls.clear();

    ASSERT_TRUE(kc::dosyaac("sinif", 1).ok());
    t = kp::ws().get("sinif");
    EXPECT_TRUE(dialogs_.calls.isEmpty());  // not created again
    ASSERT_EQ(t->tags().size(), 1u);
    EXPECT_EQ(t->tags()[0].name, "sinx");
    // After a rebuild the last tag is current, just as after a creation and unlike an ordinary
    // reopening.
    EXPECT_EQ(t->order(), "sinx");
    EXPECT_EQ(t->reccount(), 3);
    // Back to record order before the rows are checked by their record numbers.
    t->setOrder("");
    ASSERT_TRUE(t->go(2));
    EXPECT_EQ(text(t, "sinifadi"), "9-A");
    EXPECT_EQ(text(t, "d_kod"), "002");
    EXPECT_EQ(int(t->n("seviye")), 9);
    // In tag order the blank branch code of the first row comes first, then 001, then 002.
    t->setOrder("sinx");
    t->goTop();
    // The key is d_kod followed by sinifadi. The order is therefore the blank record 1, then "001"
    // with 10-B in record 3, then "002" with 9-A in record 2.
    EXPECT_EQ(t->recno(), 1);
    t->skip();
    EXPECT_EQ(text(t, "sinifadi"), "10-B");
}

TEST_F(CatalogueTest, TableOpenUnderTheAliasFromAnotherFolderIsUsed) {
    // SetUp makes only the 2014 folder, and a table cannot be created in a folder that is not
    // there.
    ASSERT_TRUE(QDir(folder()).mkpath("2013"));
    ASSERT_TRUE(kc::dosyaac("ogrenci", 1).ok());  // 2014/ogrenci.dbf exists from here on
    kp::ws().closeAll();

    // From here on mode 1 points to the 2013 folder, so the next open creates a second ogrenci
    // table there.
    kc::ctx().ak_yil = 2013;
    ASSERT_TRUE(kc::dosyaac("ogrenci", 1).ok());
    kp::Table* from2013 = kp::ws().get("ogrenci");
    // Selects another table on purpose. Otherwise the later check that ogrenci is selected would
    // pass even if dosyaac did nothing.
    ASSERT_TRUE(kc::dosyaac("bolum", 1).ok());
    EXPECT_EQ(kp::ws().selectedAlias(), "bolum");

    kc::ctx().ak_yil = 2014;
    // The path would now be 2014/ogrenci.dbf, but an alias that is already open wins: the table is
    // only selected. Code that changes the year has to close such tables first if it wants those
    // of the new year.
    ASSERT_TRUE(kc::dosyaac("ogrenci", 1).ok());
    EXPECT_EQ(kp::ws().selectedAlias(), "ogrenci");
    // Compares the pointers, since both files have the same layout and row count and could not be
    // told apart by content.
    EXPECT_EQ(kp::ws().get("ogrenci"), from2013);
    EXPECT_TRUE(from2013->path().contains("2013"));

    // Likewise a cursor a form put under a name the catalogue cannot create: used as it is.
    kp::Table* cursor = kp::ws().put("ogrenci2", kp::Table::cursorLike(*from2013, {"no", "adisoyadi"}));
    ASSERT_TRUE(kc::dosyaac("bolum", 1).ok());
    ASSERT_TRUE(kc::dosyaac("OGRENCI2", 1).ok());
    EXPECT_EQ(kp::ws().selected(), cursor);
    // The catalogue has two tags for the name ogrenci2, but it must not add them to a cursor that
    // is already in place.
    EXPECT_TRUE(cursor->tags().empty());
    EXPECT_FALSE(QFile::exists(path("2014/ogrenci2.dbf")));
}

// Another program on the same folder: opens a table shared ("open"), or holds it exclusively
// until its input closes ("hold").

// Creating a table must not switch this PC to exclusive opening: the first PC of the day creates
// the day's log, and the other PCs must still reach every table.
TEST_F(CatalogueTest, TablesStaySharedAfterACreation) {
    // Created first and then closed, so that the later open finds an existing file and follows the
    // creation of the log.
    ASSERT_TRUE(kc::dosyaac("ogretmen", 1).ok());
    kp::ws().closeAll();

    ASSERT_TRUE(kc::dosyaac("log_21_12_2013", 7).ok());  // created now
    // One message for each of the two creations, which shows that the log was really made just
    // now.
    ASSERT_EQ(dialogs_.texts("wait").size(), 2);
    ASSERT_TRUE(kc::dosyaac("ogretmen", 1).ok());          // opened after the creation
    // Checks the default for later opens as well as the two tables, since a creation that left the
    // default exclusive would only show at the next open.
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Shared);
    EXPECT_EQ(kp::ws().get("log_21_12_2013")->mode(), kp::OpenMode::Shared);
    EXPECT_EQ(kp::ws().get("ogretmen")->mode(), kp::OpenMode::Shared);
    // The modes above are what this process believes. This attempt from the other PC's side shows
    // that no exclusive hold is left on the file.
    EXPECT_TRUE(OtherPc::canOpen(path("logs/log_21_12_2013.dbf")));
    EXPECT_TRUE(OtherPc::canOpen(path("2014/ogretmen.dbf")));
}

TEST_F(CatalogueTest, FailuresComeBackAsMessagesNamingTheFile) {
    // A name no entry knows: nothing is created.
    kp::Status s = kc::dosyaac("ogrenci2", 1);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QDir::toNativeSeparators("2014/ogrenci2.dbf"))) << s.message().toStdString();
    EXPECT_FALSE(QFile::exists(path("2014/ogrenci2.dbf")));
    // The failure comes before the creation message, so the user does not see a creation announced
    // that never happens.
    EXPECT_TRUE(dialogs_.calls.isEmpty());
    EXPECT_TRUE(kp::ws().aliases().isEmpty());

    // A name that would leave its folder.
    for (const char* name : {"../ogrenci", "by_x/../../sabitler", "..\\logs\\log_1", "c:log_1", ".log_1"}) {
        // The names try a parent folder, a path inside a name, backslashes, a drive letter and a
        // leading dot. Each is refused as a name, before any path is made from it.
        s = kc::dosyaac(name, 1);
        EXPECT_FALSE(s.ok()) << name;
        EXPECT_TRUE(s.message().contains("geçerli bir tablo adı değil")) << s.message().toStdString();
    }
    EXPECT_TRUE(QDir(folder()).entryList({"*.dbf"}, QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs_.calls.isEmpty());

    // An expected table that is not there and has no creation entry.
    s = kc::dosyaac("snvtur", 5);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains("snvtur.dbf"));

    // A missing folder is reported, not made.
    kc::ctx().ak_yil = 2015;
    s = kc::dosyaac("ogrenci", 1);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains("2015")) << s.message().toStdString();
    EXPECT_FALSE(QDir(path("2015")).exists());
    // Puts the year back for the steps that follow.
    kc::ctx().ak_yil = 2014;

    // A damaged file: the message names it and the file stays as it was.
    QFile bad(path("varlodata/banka.dbf"));
    // The 11 bytes written here are fewer than the 32 that a dBASE file header starts with, so the
    // file cannot be read as a table.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a table");
    bad.close();
    s = kc::dosyaac("banka", 5);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains("banka")) << s.message().toStdString();
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    // The file exists, so it must not be treated as missing and replaced by a new table. The
    // unchanged bytes prove that.
    EXPECT_EQ(bad.readAll(), QByteArray("not a table"));
    // A failed open must not leave the alias behind, or the next dosyaac would take it for an open
    // table.
    EXPECT_FALSE(kp::ws().isOpen("banka"));

    // A table another PC holds exclusively.
    ASSERT_TRUE(kc::dosyaac("kulup", 5).ok());
    kp::ws().closeAll();
    OtherPc other;
    // Must succeed before the next open, otherwise a failure there would say nothing about the
    // exclusive hold.
    ASSERT_TRUE(other.hold(path("varlodata/kulup.dbf")));
    s = kc::dosyaac("kulup", 5);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains("kulup")) << s.message().toStdString();
}

TEST_F(CatalogueTest, TopicsAreTakenOverFromTheShippedTopicTable) {
    // Without the shipped table: one blank row.
    ASSERT_TRUE(kc::dosyaac("konular", 5).ok());
    EXPECT_EQ(kp::ws().get("konular")->reccount(), 1);
    // The table has to be gone before the second part, because rows are taken over only when
    // konular is created.
    kp::ws().closeAll();
    for (const QString& f : QDir(path("varlodata")).entryList({"konular.*"}, QDir::Files))
        QFile::remove(path("varlodata/" + f));

    // With it: its rows, field by field by name (a field of its own is left out).
    {
        // Made directly through kp::Table. Its konuadi comes before konukod, the reverse of
        // kTopics, so a copy by position instead of by name would mix the two up. The field eski
        // has no counterpart.
        auto src = kp::Table::create("varlodata/konularxx.dbf",
                                     {{"derskod", 'C', 2, 0}, {"konuadi", 'C', 180, 0},
                                      {"konukod", 'C', 6, 0}, {"eski", 'C', 5, 0}});
        ASSERT_TRUE(src.ok());
        kp::Table& x = *src.value();
        ASSERT_TRUE(x.append({{"derskod", "09"}, {"konukod", "000001"}, {"konuadi", "Kümeler"}, {"eski", "x"}}).ok());
        ASSERT_TRUE(x.append({{"derskod", "09"}, {"konukod", "000002"}, {"konuadi", "Fonksiyonlar"}}).ok());
        // Subject 02 is added last, so tag order and record order differ and the checks below can
        // tell them apart.
        ASSERT_TRUE(x.append({{"derskod", "02"}, {"konukod", "000001"}, {"konuadi", "Sözcükte Anlam"}}).ok());
        // Closed before dosyaac has to read the file as its source.
        x.close();
    }
    ASSERT_TRUE(kc::dosyaac("konular", 5).ok());
    kp::Table* t = kp::ws().get("konular");
    // Exactly the three source rows: the blank row of an ordinary creation is not added.
    EXPECT_EQ(t->reccount(), 3);
    EXPECT_EQ(t->order(), "konukodx");
    t->goTop();  // in topic order: subject 02 first
    EXPECT_EQ(text(t, "konuadi"), "Sözcükte Anlam");
    // In record order the rows stand as they did in the source, so record 2 is the second topic of
    // subject 09.
    t->setOrder("");
    ASSERT_TRUE(t->go(2));
    EXPECT_EQ(text(t, "derskod"), "09");
    EXPECT_EQ(text(t, "konukod"), "000002");
    EXPECT_EQ(text(t, "konuadi"), "Fonksiyonlar");
}

// A created table read by python3-dbf: the layout of its description, memo fields included.
TEST_F(CatalogueTest, CreatedTablesReadInPythonDbf) {
    // The four tables cover the cases that matter for the file format: memo fields in the first
    // two, decimals in ogrenci and ment1, and a table with many rows in zil.
    const struct {
        const char* name;
        int mode;
        QString fields;
        int rows;
    } cases[] = {{"ogrenci", 1, kStudent, 1}, {"BY_05032014_ODUL_KUPA", 6, kQuestions, 0},
                 {"ment1", 5, kMental, 0}, {"zil", 5, kBell, 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kc::dosyaac(c.name, c.mode).ok());
        // The files are closed here before another program reads them.
        kp::ws().closeAll();
        const QString file = path(kc::tablePath(c.name, c.mode));
        QProcess py;
        // With -c the script text is not part of the arguments it sees, so the file is
        // sys.argv[1]. The script prints the record count, then one line per field with name,
        // type, width and decimals.
        py.start("/usr/bin/python3",
                 {"-c",
                  "import sys, dbf\n"
                  "t = dbf.Table(sys.argv[1], codepage='cp1254')\n"
                  "t.open(dbf.READ_ONLY)\n"
                  "print(len(t))\n"
                  "for n in t.field_names:\n"
                  "    ft, w, d = t.field_info(n)[:3]\n"
                  "    print(n.lower(), chr(ft) if isinstance(ft, int) else ft, w, d)\n",
                  file});
        // Gives false when the interpreter does not start or is not done within 30 seconds.
        ASSERT_TRUE(py.waitForFinished(30000));
        // Python ends with a non-zero code when the dbf module is missing or the file cannot be
        // opened, and its error text then goes into the failure message.
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const auto want = expectFields(c.fields);
        // One line for the record count and one per field. Fatal, since the lines are indexed
        // below.
        ASSERT_EQ(lines.size(), int(want.size()) + 1);
        EXPECT_EQ(lines[0].toInt(), c.rows);
        for (size_t i = 0; i < want.size(); ++i) {
            // Field i stands on line i + 1, after the count. A field name holds no blank, so the
            // split gives exactly four parts.
            const QStringList p = lines[int(i) + 1].split(' ');
            ASSERT_EQ(p.size(), 4);
            EXPECT_EQ(p[0], want[i].name);
            EXPECT_EQ(p[1], QString(QChar(want[i].type)));
            // For D, L and M the reader prints widths of its own, which the layout texts do not
            // state.
            if (want[i].type == 'C' || want[i].type == 'N') {
                EXPECT_EQ(p[2].toInt(), want[i].width) << want[i].name.toStdString();
                EXPECT_EQ(p[3].toInt(), want[i].decimals) << want[i].name.toStdString();
            }
        }
    }
}

}  // namespace
