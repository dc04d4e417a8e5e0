/*
 * Builds the data the display tests run on: base set-up first, then a fake player, a blanked bell
 * programme and an open session table. The helpers write straight into the workspace tables that
 * the screens and editor read, so a test fills them before opening a form or board. They also move
 * those tables' current record, so a test must call go() again before reading a row.
 */
#pragma once
// A school year with an empty bell programme 1 on a fake clock and player, sessions written into
// `birebir`, and the ticker table: what the corridor screens and the ticker editor work on.
#include <QDate>
#include <QDateTime>
#include <QDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "sessions/kiosk/kiosk_fixture.h"
#include "platform/media/player.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kt {

class DisplayTest : public KioskTest {
protected:
    // Tuesday 3 March 2015, a day of bell programme 1.
    static QDate day() { return QDate(2015, 3, 3); }
    QDateTime at(int h, int m, int s = 0) const { return QDateTime(day(), QTime(h, m, s)); }

    void SetUp() override {
        KioskTest::SetUp();
        kp::setPlayer(&player_);
        ASSERT_TRUE(QDir().mkpath(path("logs")));
        ASSERT_TRUE(kc::dosyaac("zil", kc::DataFolder));
        kp::Table& z = zil();
        for (int r = 1; r <= z.reccount(); ++r) {
            ASSERT_TRUE(z.go(r));
            ASSERT_TRUE(z.replace("zilprog1", kp::Value(QString())));
        }
        ASSERT_TRUE(z.go(1));
        // Row 1's gun2 gives Tuesday programme 1, matching day(); a test that runs into Wednesday
        // has to set gun3 itself.
        ASSERT_TRUE(z.replace("gun2", kp::Value(1)));
        setKind(1, "ozl/giris.wav", 15);
        setKind(2, "ozl/ogretmen.wav", 15);
        setKind(3, "ozl/cikis.wav", 15);
        ASSERT_TRUE(kc::dosyaac("birebir", kc::YearFolder));
        clock_.set(at(7, 30));
        // Drops dialogs recorded during set-up, so a test counts only its own.
        dialogs_.calls.clear();
    }
    void TearDown() override {
        // Unhooked first, because player_ dies with the fixture while the global pointer would
        // live on.
        kp::setPlayer(nullptr);
        KioskTest::TearDown();
    }

    kp::Table& zil() { return kp::ws()["zil"]; }
    kp::Table& birebir() { return kp::ws()["birebir"]; }
    void setBell(int box, const QString& time) {
        // Boxes count from 0 and rows from 1: box 4, the entry bell of hour 2, is row 5.
        ASSERT_TRUE(zil().go(box + 1));
        ASSERT_TRUE(zil().replace("zilprog1", kp::Value(time)));
    }
    void setKind(int row, const QString& sound, int seconds) {
        ASSERT_TRUE(zil().go(row));
        ASSERT_TRUE(zil().replace("sesdosya", kp::Value(sound)));
        ASSERT_TRUE(zil().replace("calsure", kp::Value(seconds)));
    }
    // The start time follows from the hour: hour 2 gives "09:00". Kind 9 is a payment row, which
    // the day's list leaves out.
    void addSession(const QDate& d, int hour, const QString& student, const QString& teacher, int kind = 1,
                    const QString& room = QStringLiteral("ETÜT 1")) {
        ASSERT_TRUE(birebir().append({{"derstar", d},
                                      {"saat1", hour},
                                      {"saat2", QStringLiteral("%1:00").arg(hour + 7, 2, 10, QLatin1Char('0'))},
                                      {"ogrenci", student},
                                      {"ogretmen", teacher},
                                      {"mekan", room},
                                      {"ders", QStringLiteral("MATEMATİK")},
                                      {"konu", QStringLiteral("Türev")},
                                      {"sonuc", true},
                                      {"derstur", kind}}));
    }
    kp::Table& ticker() {
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(kc::dosyaac("altyazi2", kc::DataFolder));
        return kp::ws()["altyazi2"];
    }
    // Row r of the ticker: active with `text`, or inactive.
    void setLine(int r, bool active, const QString& text = {}, int fg = 0, int bg = 0) {
        kp::Table& t = ticker();
        ASSERT_TRUE(t.go(r));
        ASSERT_TRUE(t.replace({{"ay_aktif", active ? 1 : 0}, {"altyazi", text}, {"renky", fg}, {"renkz", bg}}));
    }
    void onlyLines(const QStringList& texts) {
        // Rewrites all 100 rows with colours 0, so a coloured setLine must come after this call.
        for (int r = 1; r <= 100; ++r) setLine(r, r <= texts.size(), r <= texts.size() ? texts[r - 1] : QString());
    }
    kp::FakePlayer player_;
};

}  // namespace kt
