// The activity log: the day's table name, the number format, what each writer writes and where.
#include <QFile>

#include "core/activitylog.h"
#include "core/users_fixture.h"
#include "platform/text.h"

namespace {

// Fixture for the writers of the activity log. They take the user from ctx().mf_adsoy and the
// table from ctx().logdosya, so both are set before a test writes. The tests then open the day's
// table through log() and read the rows back. The date and time come from the clock of the base
// fixture, which stands on 21 December 2013 until setNow() moves it.
class LogTest : public kt::AccountsTest {
protected:
    void SetUp() override {
        kt::AccountsTest::SetUp();
        kc::ctx().mf_adsoy = kp::padRight("Ayse Kaya", 20);
        kc::ctx().logdosya = kc::todayLogName();
    }
    // Opens the table that logdosya names at the moment of the call, so a test that changes the
    // name gets the other table from then on. EXPECT is used because the function returns a
    // reference and an ASSERT can't leave it.
    kp::Table& log() {
        EXPECT_TRUE(kc::dosyaac(kc::ctx().logdosya, kc::LogFolder));
        return kp::ws()[kc::ctx().logdosya];
    }
};

TEST(LogName, DayAndMonthZeroPadded) {
    EXPECT_EQ(kc::logName(QDate(2016, 3, 5)), "log_05_03_2016");
    EXPECT_EQ(kc::logName(QDate(2013, 12, 21)), "log_21_12_2013");
}

// The amount is rounded to a whole number, halves upwards: 950.50 becomes 951 and 950.49 becomes
// 950. It then fills ten places from the right, so 980 has seven blanks in front. An amount that
// was never set gives 0 and not a blank.
TEST(LogDeger, WholeNumberRightAlignedInTen) {
    EXPECT_EQ(kc::logDeger(kp::Decimal::parse("950.50")), "       951");
    EXPECT_EQ(kc::logDeger(kp::Decimal::parse("980")), "       980");
    EXPECT_EQ(kc::logDeger(kp::Decimal::parse("950.49")), "       950");
    EXPECT_EQ(kc::logDeger(kp::Decimal()), "         0");
}

TEST_F(LogTest, FeeChangeWritesOldAndNewTotals) {
    setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
    // SetUp has already stored a name for the earlier date, and moving the clock doesn't change
    // it. Without this line the row would go into the table of 21 December.
    kc::ctx().logdosya = kc::todayLogName();
    auto r = kc::logUcretDegisikligi("Mehmet Demir", kp::Decimal::parse("950.50"), kp::Decimal::parse("980"));
    ASSERT_TRUE(r) << r.message().toStdString();
    // The result says two things: whether the call succeeded, and in its value whether a row was
    // written.
    EXPECT_TRUE(r.value());
    EXPECT_TRUE(QFile::exists(path("logs/log_05_03_2016.dbf")));
    kp::Table& t = log();
    ASSERT_EQ(t.reccount(), 1);
    t.goTop();
    EXPECT_EQ(t.s("saat"), "14:07:09");
    EXPECT_EQ(t.s("kart"), QString::fromUtf8("ÖĞRENCİ"));
    EXPECT_EQ(t.s("islem"), QString::fromUtf8("Ücret Değişikliği"));
    EXPECT_EQ(t.s("kayit"), "Mehmet Demir");
    EXPECT_EQ(t.s("aciklama"), QString::fromUtf8("Toplam Ücret Değişikliği yapıldı >> Mehmet Demir"));
    // c() gives the field with its blanks, so the right alignment can be checked; the first ten
    // places hold the number.
    EXPECT_EQ(t.c("deger1").left(10), "       951");
    EXPECT_EQ(t.c("deger2").left(10), "       980");
    EXPECT_EQ(t.s("kullanici"), "Ayse Kaya");
    EXPECT_TRUE(t.s("telno1").isEmpty());

    // The same total again writes nothing.
    r = kc::logUcretDegisikligi("Mehmet Demir", kp::Decimal::parse("980.00"), kp::Decimal::parse("980"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.value());
    EXPECT_EQ(log().reccount(), 1);
}

TEST_F(LogTest, WritersRows) {
    struct Case {
        std::function<kp::Status()> write;
        const char* kart;
        const char* islem;
        const char* kayit;
        const char* aciklama;
        const char* deger1;
    };
    // The cases share one table and run in order. Some results don't follow directly from the
    // arguments: blanks around a first name are dropped, exam type 14 leaves out the class that
    // type 3 shows, and a deleted payment logs 0 whatever amount is passed, here 300.
    const Case cases[] = {
        {[] { return kc::logOgrenciYeniKayit("  Ali ", "Veli"); }, "ÖĞRENCİ", "Yeni Kayıt", "Ali Veli", "Ali Veli", ""},
        {[] { return kc::logOgrenciGuncelleme("Ali", "Veli"); }, "ÖĞRENCİ", "Bilgi Güncelleme", "Ali Veli", "Ali Veli", ""},
        {[] { return kc::logOgrenciArsiv("Ali Veli"); }, "ÖĞRENCİ", "Öğrenci Silme", "Ali Veli",
         "silinenler-arşiv bölümüne gönderildi >> Ali Veli", ""},
        {[] { return kc::logOgrenciSilBorcDuruyor("Ali Veli"); }, "ÖĞRENCİ", "Öğrenci Silme", "Ali Veli",
         "silindi, muhasebe borcu duruyor >> Ali Veli", ""},
        {[] { return kc::logOgrenciTamamenSil("Ali Veli"); }, "ÖĞRENCİ", "Öğrenci Silme", "Ali Veli",
         "kaydı tamamen silindi >> Ali Veli", ""},
        {[] { return kc::logOgretmenYeni("Can Er", "FİZİK"); }, "ÖĞRETMEN", "Yeni Öğretmen Kaydı", "Can Er",
         "Can Er  FİZİK", ""},
        {[] { return kc::logOgretmenDegisiklik("Can Er", "FİZİK"); }, "ÖĞRETMEN", "Öğretmen BilgiDeğiş",
         "Can Er", "Can Er  FİZİK", ""},
        {[] { return kc::logSinavYeni(kc::sinavListeBasligi(3, "YGS", "Lise 4. Sınıflar"), "DENEME 1"); },
         "SINAV", "Yeni Sınav Tanımla", "DENEME 1", "YGS   Lise 4. Sınıflar >> DENEME 1", ""},
        {[] { return kc::logSinavDegisiklik(kc::sinavListeBasligi(14, "LYS - 1", "Lise 4. Sınıflar"), "D2"); },
         "SINAV", "SınavBilgiDeğişiklik", "D2", "LYS - 1 >> D2", ""},
        {[] { return kc::logTahsilat(kc::Tahsilat::Yeni, "Ali Veli", kp::Decimal::parse("250.4")); },
         "ÖĞRENCİ", "Yeni Tahsilat", "Ali Veli", "Ödeme Tahsilatı yapıldı >> Ali Veli", "       250"},
        {[] { return kc::logTahsilat(kc::Tahsilat::Degisiklik, "Ali Veli", kp::Decimal::parse("300")); },
         "ÖĞRENCİ", "Tahsilat Değişiklik", "Ali Veli", "Tahsilat Değişikliği yapıldı >> Ali Veli", "       300"},
        {[] { return kc::logTahsilat(kc::Tahsilat::Silme, "Ali Veli", kp::Decimal::parse("300")); },
         "ÖĞRENCİ", "Tahsilat Silme", "Ali Veli", "Tahsilat Silme İşlemi yapıldı >> Ali Veli", "         0"},
        {[] { return kc::logGeriYukle("yedek_01_02_2014__10_30"); }, "YEDEK", "Yedekten Geri Yükle",
         "yedek_01_02_2014__10_30", "Yedekten Geri Yükleme İşlemi Yapıldı >>yedek_01_02_2014__10_30", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.write()) << c.islem;
        kp::Table& t = log();
        // Each writer must add exactly one row, and at the end, since row n is read next. gtest
        // evaluates the argument once, so ++n counts correctly inside the macro.
        ASSERT_EQ(t.reccount(), ++n);
        ASSERT_TRUE(t.go(n));
        EXPECT_EQ(t.s("kart"), QString::fromUtf8(c.kart)) << c.islem;
        EXPECT_EQ(t.s("islem"), QString::fromUtf8(c.islem));
        EXPECT_EQ(t.s("kayit"), QString::fromUtf8(c.kayit)) << c.islem;
        EXPECT_EQ(t.s("aciklama"), QString::fromUtf8(c.aciklama)) << c.islem;
        // s() drops the blanks at the end but keeps those in front. The expected text is trimmed
        // in the same way, so the alignment of "       250" is still compared.
        EXPECT_EQ(t.s("deger1"), kp::rtrim(QString::fromUtf8(c.deger1))) << c.islem;
        EXPECT_EQ(t.s("kullanici"), "Ayse Kaya");
    }
}

TEST_F(LogTest, BackupRowPadsTheFolderToForty) {
    ASSERT_TRUE(kc::logYedek(2014, "yedek_21_12_2013__09_05"));
    kp::Table& t = log();
    t.goTop();
    EXPECT_EQ(t.s("aciklama"), QString::fromUtf8("2014 Yedekleme işlemi Yapıldı >>yedek_21_12_2013__09_05"));
    // The text before the folder name is 32 characters long and the name is padded from 23 to 40,
    // which makes the 72 characters compared here. s() above doesn't show the padding, because it
    // cuts blanks at the end.
    EXPECT_EQ(t.c("aciklama").left(72),
              QString::fromUtf8("2014 Yedekleme işlemi Yapıldı >>") + kp::padRight("yedek_21_12_2013__09_05", 40));
}

TEST_F(LogTest, TwoSavesInOneSecondAndTheCallersTableSelectedAgain) {
    ASSERT_TRUE(kc::dosyaac("sabitler", kc::DataFolder));
    ASSERT_TRUE(kc::logOgrenciYeniKayit("A", "B"));
    ASSERT_TRUE(kc::logOgrenciYeniKayit("C", "D"));
    // A writer has to select the caller's table again, or the caller's next field access would
    // land in the log. This is checked before log() is called, as that opens a table itself.
    EXPECT_EQ(kp::ws().selectedAlias(), "sabitler");
    kp::Table& t = log();
    ASSERT_EQ(t.reccount(), 2);
    t.go(1);
    const QString first = t.s("saat");
    t.go(2);
    // Equal times in both rows show that saat is no key: the second save adds a row and doesn't
    // replace the first.
    EXPECT_EQ(t.s("saat"), first);
}

TEST_F(LogTest, LongTextsAreCutAndTheRowGoesToTheTableOfLogdosya) {
    // A form open past midnight still writes into the day the menu last named.
    kc::ctx().logdosya = "log_20_12_2013";
    // Over-long texts don't make the write fail. They are cut to the field widths, 60 letters to
    // 40 and 200 to 120.
    ASSERT_TRUE(kc::logYaz("ÖĞRENCİ", "Yeni Kayıt", QString(60, u'x'), QString(200, u'y')));
    EXPECT_TRUE(QFile::exists(path("logs/log_20_12_2013.dbf")));
    EXPECT_FALSE(QFile::exists(path("logs/log_21_12_2013.dbf")));
    kp::Table& t = kp::ws()["log_20_12_2013"];
    t.goTop();
    EXPECT_EQ(t.s("kayit"), QString(40, u'x'));
    EXPECT_EQ(t.s("aciklama"), QString(120, u'y'));
    // Without a name from the menu the row goes to today's table.
    kc::ctx().logdosya.clear();
    ASSERT_TRUE(kc::logOgrenciYeniKayit("A", "B"));
    EXPECT_TRUE(QFile::exists(path("logs/log_21_12_2013.dbf")));
}

}  // namespace
