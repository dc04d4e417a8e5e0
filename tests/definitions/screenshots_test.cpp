// Pictures of the definition forms as a school office sees them (1024x768 screen). Every form is
// built and grabbed; with KURUM_SCREENSHOTS=<folder> set the pictures are saved there as PNG files
// (see docs/definitions.md).
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTableWidget>
#include <memory>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/year_fixture.h"
#include "core/settings.h"
#include "definitions/cardeditor.h"
#include "definitions/classesform.h"
#include "exams/reports/picklists.h"
#include "definitions/institutionform.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

// Each test fills the tables first and builds the form afterwards, so that the picture shows the
// rows. Full rights and the DERSHANE kind are set before any form is built.
class Screenshots : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        ctx().kurumturu = QStringLiteral("DERSHANE");
    }
    // Grabs `w` (which must fit a 1024x768 screen) and saves it as <name>.png when asked to.
    void shoot(QWidget* w, const QString& name) {
        // Shown before it is measured, because a widget's layout is settled when it is shown.
        w->show();
        EXPECT_LE(w->width(), 1024) << name.toStdString();
        // The height limit is 28 pixels below the 768 of the screen.
        EXPECT_LE(w->height(), 740) << name.toStdString();
        const QPixmap shot = w->grab();
        // A fatal check leaves only shoot(); the calling test goes on to its next picture.
        ASSERT_FALSE(shot.isNull());
        const QString dir = qEnvironmentVariable("KURUM_SCREENSHOTS");
        // Without the variable the size and grab checks have still run; only the file is left out.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(QDir(dir).filePath(name + ".png"))) << name.toStdString();
    }
    // `name` needs a card layout for the current kurumturu, because the result of cardLayout is
    // dereferenced unchecked by any test here. The table is opened first so that the workspace can
    // hand it over.
    std::unique_ptr<CardEditor> card(const QString& name) {
        EXPECT_TRUE(dosyaac(name, DataFolder).ok());
        return std::make_unique<CardEditor>(*cardLayout(name, ctx().kurumturu), kp::ws()[name]);
    }
};

}  // namespace

TEST_F(Screenshots, CardEditor) {
    ASSERT_TRUE(dosyaac(QStringLiteral("calismayer"), DataFolder).ok());
    kp::Table& rooms = kp::ws()[QStringLiteral("calismayer")];
    // replace() writes to the current record, so the table is put on its first one before the room
    // is filled in.
    rooms.goTop();
    ASSERT_TRUE(rooms.replace({{"yeradi", "101 NOLU DERSLİK"}, {"otur1", "11111111110000000000"},
                               {"otur2", "11111111110000000000"}, {"otur3", "1111111111"}, {"kapasite", 30}})
                    .ok());
    ASSERT_TRUE(rooms.append({{"yeradi", "KÜTÜPHANE"}}).ok());
    auto rooms_ = card(QStringLiteral("calismayer"));
    shoot(rooms_.get(), QStringLiteral("hazir_kart_derslik"));

    ASSERT_TRUE(dosyaac(QStringLiteral("dershane"), DataFolder).ok());
    // The second branch is added before the editor is built, so that it is among the rows the
    // editor starts with.
    kp::ws()[QStringLiteral("dershane")].append({{"d_kod", "002"}, {"d_ad", "Kadıköy Şubesi"},
                                                 {"bilgi1", "İstanbul / Kadıköy"}});
    auto branches = card(QStringLiteral("dershane"));
    // The mode is set before the grab, so this picture shows the card in Change mode; the room
    // card above is taken in the mode it opens with.
    branches->setMode(CardEditor::Change);
    shoot(branches.get(), QStringLiteral("hazir_kart_sube"));

    auto banks = card(QStringLiteral("banka"));
    banks->setMode(CardEditor::Delete);
    shoot(banks.get(), QStringLiteral("hazir_kart_banka"));
}

TEST_F(Screenshots, InstitutionSettings) {
    auto s = SettingsTable::open();
    ASSERT_TRUE(s);
    // `t` refers into `s`, so `s` has to live as long as `t` is used.
    SettingsTable& t = s.value();
    ASSERT_TRUE(t.setD(1, QString::fromUtf8("Işık Eğitim Kurumları")));
    ASSERT_TRUE(t.setD(90, QString::fromUtf8("Atatürk Caddesi No: 12 Kat: 3")));
    ASSERT_TRUE(t.setD(91, QString::fromUtf8("Kadıköy / İSTANBUL")));
    ASSERT_TRUE(t.setD(93, QStringLiteral("0216 555 11 22 0216 555 11 23 0216 555 11 24")));
    ASSERT_TRUE(t.setD(92, QStringLiteral("www.isikegitim.com.tr")));
    ASSERT_TRUE(t.setD(25, QStringLiteral("AUTO")));
    // Number 25 gets both a text, through setD, and a figure, through setN.
    ASSERT_TRUE(t.setN(25, 1250));
    InstitutionForm f;
    shoot(&f, QStringLiteral("tanimlar"));
}

TEST_F(Screenshots, BranchesAndClasses) {
    ASSERT_TRUE(_osb(QStringLiteral("BOLUM")));
    // The name is 21 characters long, so padding to 60 adds 39 blanks.
    ctx().ak_kurum = kp::padRight(QString::fromUtf8("Işık Eğitim Kurumları"), 60);
    ASSERT_TRUE(dosyaac(QStringLiteral("dershane"), DataFolder).ok());
    kp::Table& b = kp::ws()[QStringLiteral("dershane")];
    b.goTop();
    ASSERT_TRUE(b.replace(QStringLiteral("d_ad"), QString::fromUtf8("Merkez Şube")).ok());
    ASSERT_TRUE(dosyaac(QStringLiteral("ogretmen"), YearFolder).ok());
    // The same name goes into s_ogretmen of every class below, so the classes point to a teacher
    // who exists in the table.
    ASSERT_TRUE(kp::ws()[QStringLiteral("ogretmen")].append({{"adisoyadi", "ZEYNEP ÇELİK"}}).ok());
    ASSERT_TRUE(dosyaac(QStringLiteral("sinif"), YearFolder).ok());
    kp::Table& c = kp::ws()[QStringLiteral("sinif")];
    // The level is the part of the name before the dash: "11-FEN" gives 11 and "9-A" gives 9.
    for (const char* n : {"9-A", "9-B", "10-A", "11-FEN", "12-TM"})
        ASSERT_TRUE(c.append({{"d_kod", "001"}, {"sinifadi", n}, {"seviye", QString(n).section('-', 0, 0).toInt()},
                              {"bolum", "FEN"}, {"s_bastar", QDate(2013, 9, 16)}, {"s_bittar", QDate(2014, 6, 13)},
                              {"s_bassaat", "08:30"}, {"s_bitsaat", "15:10"}, {"s_gun1", 1}, {"s_gun3", 1},
                              {"s_ogretmen", "ZEYNEP ÇELİK"}, {"s_toplam", 180}, {"s_derslik", "101 NOLU DERSLİK"}})
                        .ok());
    ClassesForm f;
    shoot(&f, QStringLiteral("dershane"));
}
