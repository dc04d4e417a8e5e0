// The school bus: vehicles saved and deleted, the students' lists, the SMS hand-over and the
// picker's choices.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/context.h"
#include "core/menuforms.h"
#include "students/bus.h"
#include "students/busform.h"
#include "print_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Answer;
using kp::Value;

namespace {

// The four students cover the states of servisplk that the lists tell apart: vehicle 3, vehicle 7,
// a stored 0 and a blank field. The last two both mean no vehicle.
class BusTest : public kt::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        ctx().hyetki.fill(3);
        ASSERT_TRUE(dosyaac("guzergah", DataFolder).ok());
        ASSERT_TRUE(table("guzergah").append({{"guzsemt", Value("KADIKÖY")}, {"guzmah", Value("MODA")}}).ok());
        ASSERT_TRUE(dosyaac("araba", YearFolder).ok());
        vehicle(3, "34 ABC 12", "HASAN ŞOFÖR");
        vehicle(7, "34 XY 77", "MEHMET SÜRÜCÜ");
        // The vehicle number is stored as text, right-aligned in ten characters, so 3 is nine
        // spaces and the digit.
        addStudent("ALİ VELİ", {{"sinif", Value("9-A")}, {"servisplk", Value("         3")}, {"servis", Value(route())}});
        addStudent("AYŞE GÜL", {{"sinif", Value("9-A")}, {"servisplk", Value("         7")}});
        addStudent("CAN SU", {{"sinif", Value("9-B")}, {"servisplk", Value("         0")}});
        addStudent("DENİZ AY", {{"sinif", Value("9-B")}});
    }
    // A route is one string of fixed columns, 15 characters for the district and 25 for the
    // quarter, 40 in all. The tests compare it untrimmed, so the padding is part of the expected
    // value.
    static QString route() { return kp::padRight("KADIKÖY", 15) + kp::padRight("MODA", 25); }
    // Only guz1 receives a route. The other route slots stay empty, which the picker test relies
    // on when it clicks guz2.
    void vehicle(int n, const char* plate, const char* driver) {
        ASSERT_TRUE(table("araba").append({{"aracno", Value(n)}, {"plaka", Value(plate)},
                                           {"sofor1", Value(QString::fromUtf8(driver))}, {"guz1", Value(route())}})
                        .ok());
    }
    // Takes adsoyad and falls back to adisoyadi when that is empty, so the same helper can read
    // lists that keep the name in either field. It leaves the table at its end.
    QStringList names(const char* alias) {
        QStringList out;
        kp::Table& t = table(QString::fromLatin1(alias));
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c("adsoyad").isEmpty() ? t.c("adisoyadi") : t.c("adsoyad"));
        return out;
    }
    // Makes the vehicle the current row of araba, which the Selected list and deleteVehicle work
    // from. An unknown number leaves the table at its end without failing the test.
    void onVehicle(int n) {
        kp::Table& a = table("araba");
        for (a.goTop(); !a.eof() && int(a.n("aracno")) != n; a.skip()) {}
    }
};

}  // namespace

TEST_F(BusTest, ListsFollowTheVehicleNumbers) {
    ASSERT_TRUE(openBus().ok());
    EXPECT_EQ(busRoutes(), QStringList({route()}));
    // Students without a vehicle come first, then the others by vehicle number, 3 before 7. The
    // SMS test counts on this order.
    EXPECT_EQ(names("sils"), QStringList({"CAN SU", "DENİZ AY", "ALİ VELİ", "AYŞE GÜL"}));
    ASSERT_TRUE(buildBusList(BusList::Registered).ok());
    EXPECT_EQ(names("SIL2"), QStringList({"ALİ VELİ", "AYŞE GÜL"}));
    onVehicle(7);
    ASSERT_TRUE(buildBusList(BusList::Selected).ok());
    EXPECT_EQ(names("SIL2"), QStringList({QStringLiteral("AYŞE GÜL")}));
    // Printing builds its own list: SIL2 still held the selected vehicle's student, and now holds
    // the unregistered ones without a separate buildBusList.
    ASSERT_TRUE(printBusList(BusList::Unregistered).ok());
    EXPECT_EQ(names("SIL2"), QStringList({"CAN SU", QStringLiteral("DENİZ AY")}));
    EXPECT_EQ(lastOutput().layout, "servis2");
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("SERVİSE KAYITLI OLMAYAN ÖĞRENCİLER")));
    onVehicle(3);
    ASSERT_TRUE(printBusList(BusList::Selected).ok());
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("Şoför: HASAN ŞOFÖR")));
    ASSERT_TRUE(printVehicles().ok());
    EXPECT_EQ(lastOutput().layout, "servis1");
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("MEHMET SÜRÜCÜ")));

    // A deleted vehicle's students stay registered.
    onVehicle(7);
    // The answer is queued before the call, because deleteVehicle asks its question while it runs.
    dialogs_.answers << Answer::Ok;
    EXPECT_TRUE(deleteVehicle());
    EXPECT_EQ(dialogs_.texts("message").last(),
              QStringLiteral("    7 Nolu 34 XY 77    plakalı araç tamamen silinecek, emin misiniz?"));
    ASSERT_TRUE(openBus().ok());
    ASSERT_TRUE(buildBusList(BusList::Registered).ok());
    // AYŞE GÜL still carries number 7 although vehicle 7 is gone. Being registered therefore
    // depends on the student's own number, not on finding a vehicle for it.
    EXPECT_EQ(names("SIL2"), QStringList({"ALİ VELİ", QStringLiteral("AYŞE GÜL")}));
    ASSERT_TRUE(buildBusList(BusList::Unregistered).ok());
    EXPECT_FALSE(names("SIL2").contains(QStringLiteral("AYŞE GÜL")));
}

TEST_F(BusTest, VehicleCardSavesOnlyANumberAboveZero) {
    ASSERT_TRUE(openBus().ok());
    const int before = table("araba").reccount();
    EXPECT_FALSE(saveVehicle(true, {{"aracno", "0"}, {"plaka", "06 A 1"}}));
    EXPECT_FALSE(saveVehicle(true, {{"aracno", ""}}));
    EXPECT_EQ(table("araba").reccount(), before);
    EXPECT_TRUE(saveVehicle(true, {{"aracno", "12"}, {"plaka", "06 A 1"}, {"guz2", route()}}));
    // The table is read without moving first, so this also shows that a save leaves araba on the
    // new row.
    EXPECT_EQ(table("araba").n("aracno"), 12);
    EXPECT_EQ(table("araba").c("guz2"), route());
    // Through the card: "0" stays open and writes nothing.
    ctx().islem = "Y";
    VehicleCard card(true);
    // Only the plate is typed; the vehicle number keeps the value the card started with, and the
    // click on save must be turned down.
    card.findChild<QLineEdit*>("plaka")->setText("35 K 9");
    QTest::mouseClick(card.findChild<QPushButton*>("kaydet"), Qt::LeftButton);
    EXPECT_EQ(card.result(), 0);
    // The one added row is vehicle 12, saved directly above; the card added none.
    EXPECT_EQ(table("araba").reccount(), before + 1);
    kt::saveScreenshot(card.grab(), "kurum_servisyeni");
}

TEST_F(BusTest, SmsTakesTheTickedStudents) {
    ASSERT_TRUE(openBus().ok());
    ASSERT_TRUE(buildBusSms().ok());
    // With nobody ticked the build still succeeds and gives an empty table.
    EXPECT_EQ(table("maden").count(), 0);
    kp::Table& s = table("sils");
    s.goTop();
    // Two steps from the top of CAN SU, DENİZ AY, ALİ VELİ lead to ALİ VELİ. The tick is then set
    // by record number, not by position in the list.
    s.skip(2);
    tickBusStudent(s.recno(), true);  // ALİ VELİ
    ASSERT_TRUE(buildBusSms().ok());
    kp::Table& m = table("maden");
    ASSERT_EQ(m.count(), 1);
    m.goTop();
    EXPECT_EQ(kp::trim(m.c("adisoyadi")), QStringLiteral("ALİ VELİ"));
    // The group is the student's vehicle number, here without its padding, and sira numbers the
    // rows from 1.
    EXPECT_EQ(kp::trim(m.c("grup")), "3");
    EXPECT_EQ(m.n("sira"), 1);
    EXPECT_EQ(ctx().rapor, "SMS");
}

TEST_F(BusTest, FormsAndPicker) {
    int actions = 0;
    registerForm(QStringLiteral("arapor"), [&](QWidget*) { ++actions; });
    {
        BusForm form;
        ASSERT_TRUE(form.opened());
        form.show();
        QTest::mouseClick(form.findChild<QPushButton*>("sms"), Qt::LeftButton);
        EXPECT_EQ(actions, 1);
        kt::saveScreenshot(form.grab(), "kurum_servis");
    }
    unregisterForm(QStringLiteral("arapor"));
    // The picker takes its start values from these two fields and writes the choice back to them.
    // The "x" is there so that a route cleared by the click can be told from one never touched.
    ctx().aserno = 7;
    ctx().aguzergah = "x";
    {
        BusPicker picker;
        ASSERT_TRUE(picker.opened());
        kt::saveScreenshot(picker.grab(), "kurum_sersec");
        EXPECT_EQ(picker.findChild<QLineEdit*>("plaka")->text(), "34 XY 77");
        QTest::mouseClick(picker.findChild<QPushButton*>("guz2"), Qt::LeftButton);  // an empty slot
        EXPECT_EQ(ctx().aserno, 7);
        // An empty slot still counts as a choice: vehicle 7 is kept and the route "x" gives way to
        // a blank.
        EXPECT_EQ(ctx().aguzergah.trimmed(), "");
    }
    {
        BusPicker picker;
        QTest::mouseClick(picker.findChild<QPushButton*>("guz1"), Qt::LeftButton);
        EXPECT_EQ(ctx().aguzergah, route());
        BusPicker none;
        QTest::mouseClick(none.findChild<QPushButton*>("kullanmiyor"), Qt::LeftButton);
        // Choosing no bus clears both fields, the number to 0 and the route to an empty string.
        EXPECT_EQ(ctx().aserno, 0);
        EXPECT_EQ(ctx().aguzergah, "");
    }
}
