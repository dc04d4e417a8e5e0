// The corridor screens and the ticker editor as forms: opened offscreen on a fake clock, player and
// video player, driven by their timers and by real clicks and keys, with a picture of each.
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QWindow>
#include <cmath>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/menuforms.h"
#include "core/startup.h"
#include "core/settings.h"
#include "platform/media/video.h"
#include "platform/timer.h"
#include "sessions/kiosk/corridorscreen.h"
#include "sessions/kiosk/display_fixture.h"
#include "sessions/kiosk/plugin.h"
#include "sessions/kiosk/tickereditorform.h"

namespace {

using kc::CorridorScreen;

class DisplayForms : public kt::DisplayTest {
protected:
    void SetUp() override {
        kt::DisplayTest::SetUp();
        kp::setVideoPlayer(&video_);
        kc::ctx().ak_kurum = QString::fromUtf8("ÖRNEK ETÜT MERKEZİ").leftJustified(60);
    }
    void TearDown() override {
        kp::setVideoPlayer(nullptr);
        kt::DisplayTest::TearDown();
    }
    static void clickRow(QTableWidget* list, int row) {
        const QRect r = list->visualRect(list->model()->index(row, 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    kp::FakeVideoPlayer video_;
};

TEST_F(DisplayForms, EditorKeepsEveryChangeAndFlagsItOnClose) {
    kp::Table& t = ticker();
    ASSERT_TRUE(t.go(1));
    ASSERT_TRUE(t.replace("aydegisti", kp::Value(0)));
    kc::TickerEditorForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    ASSERT_EQ(f.list()->rowCount(), 100);
    EXPECT_EQ(f.list()->item(2, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(f.list()->item(3, 1)->checkState(), Qt::Unchecked);
    // Row 1 is current: its unset colours are stored as white on blue, the flag stays down.
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.n("renky"), 16777215);
    EXPECT_EQ(t.n("renkz"), 16711680);
    EXPECT_EQ(t.n("aydegisti"), 0);
    EXPECT_EQ(f.textBox()->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_FALSE(f.editor().changed());

    // Row 5: typed text is stored when another row is clicked; the count follows the text.
    clickRow(f.list(), 4);
    EXPECT_EQ(f.charsLeftLabel()->text(), "250");
    f.textBox()->setFocus();
    QTest::keyClicks(f.textBox(), QStringLiteral("Yarin deneme sinavi"));
    EXPECT_EQ(f.charsLeftLabel()->text(), QString::number(250 - 19));
    for (int i = 0; i < 7; ++i) f.previewTimer()->fire();
    EXPECT_TRUE(f.previewBox()->text().startsWith(QString(49, u' ') + "Yar"));
    QTest::mouseClick(f.activeBox(), Qt::LeftButton, {}, QPoint(8, 12));
    dialogs_.colours << QColor(0, 128, 0);
    QTest::mouseClick(f.backColourButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastColourShown, QColor(0, 0, 255));
    clickRow(f.list(), 6);
    ASSERT_TRUE(t.go(5));
    EXPECT_EQ(t.s("altyazi"), "Yarin deneme sinavi");
    EXPECT_EQ(t.n("ay_aktif"), 1);
    EXPECT_EQ(t.n("renkz"), 128 * 256);
    EXPECT_EQ(f.list()->item(4, 2)->text(), "Yarin deneme sinavi");
    EXPECT_EQ(f.list()->item(4, 1)->checkState(), Qt::Checked);

    // A video path longer than the settings row holds is refused with a message.
    dialogs_.files << "/srv/okul/tanitim/" + QString(50, u'v') + ".mpg";
    QTest::mouseClick(f.videoButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.texts("message").last().contains(QStringLiteral("en fazla 60 karakter")));
    EXPECT_TRUE(f.videoBox()->text().isEmpty());
    dialogs_.files << "video/tanitim.mpg";
    QTest::mouseClick(f.videoButton(), Qt::LeftButton);
    EXPECT_EQ(f.videoBox()->text(), "video/tanitim.mpg");

    f.resize(1024, 740);
    QTest::qWait(20);
    picture(f, "altyazi");
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.n("aydegisti"), 0);
    QTest::mouseClick(f.findChild<QToolButton*>("kapat"), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.n("aydegisti"), 1);
}

TEST_F(DisplayForms, ScreenOneShowsTheDayRingsAndCloses) {
    setBell(0, "07:50");
    setBell(1, "08:00");
    setBell(2, "08:05");
    setBell(3, "08:40");
    setBell(4, "08:50");
    setKind(1, "ozl/giris.wav", 2);
    for (int h = 1; h <= 4; ++h) addSession(day(), h, QStringLiteral("ÖĞRENCİ %1").arg(h), "AYŞE KAYA");
    addSession(day(), 2, "KAPALI", "AYŞE KAYA");
    onlyLines({QString::fromUtf8("Yarın veli toplantısı var."), QString::fromUtf8("Kütüphane 18:00'e kadar açık.")});
    setLine(3, true, QString::fromUtf8("ÇIKIŞ İÇİN ESC TUŞUNA BASINIZ VEYA BOŞ BİR YERE TIKLAYINIZ"), 65535, 16711680);
    clock_.set(at(8, 0, 40));
    CorridorScreen s(CorridorScreen::Variant::Bells);
    ASSERT_TRUE(s.opened());
    EXPECT_EQ(s.dayBox()->text(), "SALI");
    EXPECT_EQ(s.dateBox()->text(), "03/03/2015");
    EXPECT_EQ(s.list()->rowCount(), 4);
    EXPECT_EQ(s.list()->item(1, 0)->background().color(), QColor(0, 0, 105));
    EXPECT_EQ(s.bellBox(1)->palette().color(QPalette::Window), QColor(0, 234, 0));
    EXPECT_EQ(s.bellBox(2)->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(s.bellBox(2)->text(), "08:05");
    EXPECT_TRUE(player_.played.isEmpty());
    for (int i = 0; i < 100; ++i) s.tickerTimer()->fire();
    EXPECT_EQ(s.tickerBox()->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(s.tickerBox()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    s.listTimer()->fire();
    EXPECT_EQ(s.list()->currentRow(), 1);
    s.show();
    QTest::qWait(20);
    picture(s, "tamekran");

    clock_.set(at(8, 5, 0));
    s.clockTimer()->fire();
    EXPECT_EQ(player_.played, QStringList{"ozl/ogretmen.wav"});
    EXPECT_TRUE(s.ringPanel()->isVisible());
    kt::saveScreenshot(s.grab(), "kurum_tamekran_zil");
    for (int i = 1; i <= 16; ++i) {
        clock_.set(at(8, 5, i));
        s.clockTimer()->fire();
    }
    EXPECT_FALSE(s.ringPanel()->isVisible());
    EXPECT_EQ(s.bellBox(3)->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(s.clockBox()->text(), "08:05:16");

    // A click on a bell box is no click on an empty part; Esc closes.
    QTest::mouseClick(s.bellBox(3), Qt::LeftButton);
    EXPECT_TRUE(s.isVisible());
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(DisplayForms, ScreenTwoPlaysTheVideoAndRingsTheHiddenAssemblyBell) {
    ASSERT_TRUE(QDir().mkpath(path("video")));
    {
        QFile f(path("video/tanitim.mpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really a film");
    }
    {
        auto settings = kc::SettingsTable::open();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(settings->setD(15, "video/tanitim.mpg"));
    }
    setBell(0, "07:45");
    setBell(1, "08:00");
    setKind(1, "ozl/giris.wav", 1);
    addSession(day(), 1, "ALİ VELİ", "AYŞE KAYA");
    onlyLines({});
    CorridorScreen s(CorridorScreen::Variant::Video);
    ASSERT_TRUE(s.opened());
    ASSERT_EQ(video_.opened.size(), 1);
    EXPECT_TRUE(video_.opened[0].endsWith("video/tanitim.mpg"));
    EXPECT_FALSE(s.bellBox(0)->isVisibleTo(&s));
    EXPECT_EQ(s.list()->columnCount(), 6);
    EXPECT_EQ(s.list()->horizontalHeaderItem(2)->text(), "Ders");
    EXPECT_EQ(s.list()->item(0, 5)->text(), QString::fromUtf8("Türev"));
    // No active line: the institution's name scrolls, white on red.
    s.tickerTimer()->fire();
    EXPECT_TRUE(s.tickerBox()->text().startsWith(QString::fromUtf8("RNEK ETÜT")));
    EXPECT_EQ(s.tickerBox()->palette().color(QPalette::Window), QColor(255, 0, 0));
    s.show();
    QTest::qWait(20);
    picture(s, "tamekran2");
    clock_.set(at(7, 45, 0));
    s.clockTimer()->fire();
    EXPECT_EQ(player_.played, QStringList{"ozl/giris.wav"});
    // A click on the ticker closes the screen.
    QTest::mouseClick(s.tickerBox(), Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
}

// How well a box reads on its screen: the contrast (1 .. 21) between the pixels its text
// changes and what lies under them, the screen drawn with and without the box.
double readability(QWidget& screen, QLabel* box) {
    const QRect r(box->mapTo(&screen, QPoint(0, 0)), box->size());
    const QImage with = screen.grab(r).toImage();
    box->hide();
    const QImage without = screen.grab(r).toImage();
    box->show();
    auto lum = [](QRgb c) {
        auto lin = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
    };
    // The text's own colour: the pixels that differ most from the background under them.
    double best = 1.0;
    int counted = 0;
    std::vector<double> ratios;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const double a = lum(with.pixel(x, y)), b = lum(without.pixel(x, y));
            if (std::abs(a - b) < 0.01) continue;
            ratios.push_back((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
            ++counted;
        }
    if (counted == 0) return best;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() * 9 / 10];  // the strokes' core, not their anti-aliased edges
}

// With the shipped backgrounds: screen 1's light picture carries dark day, date and clock, the
// blue one of screen 2 light ones; every one of them reads well.
TEST_F(DisplayForms, DayDateAndClockReadOnTheirBackground) {
    kc::installPictures();
    clock_.set(at(8, 0, 40));
    for (auto v : {CorridorScreen::Variant::Bells, CorridorScreen::Variant::Video, CorridorScreen::Variant::Board}) {
        CorridorScreen s(v);
        ASSERT_TRUE(s.opened());
        s.resize(1024, 768);
        s.show();
        QTest::qWait(20);
        for (QLabel* box : {s.dayBox(), s.dateBox(), s.clockBox()})
            EXPECT_GE(readability(s, box), 4.5) << int(v) << " " << box->objectName().toStdString();
        s.grab().save(path(QStringLiteral("tamekran_%1.png").arg(int(v))));
    }
}

// The video is a window of its own inside the screen (as Qt's video widget is): the bell panel
// shows over it only as a window itself, stacked above the video's.
TEST_F(DisplayForms, TheBellPanelShowsAboveThePlayingVideo) {
    kc::installPictures();
    ASSERT_TRUE(QDir().mkpath(path("video")));
    {
        QFile f(path("video/tanitim.mpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really a film");
        auto settings = kc::SettingsTable::open();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(settings->setD(15, "video/tanitim.mpg"));
    }
    setBell(1, "08:00");
    setKind(1, "ozl/giris.wav", 5);
    clock_.set(at(7, 59, 59));
    CorridorScreen s(CorridorScreen::Variant::Video);
    ASSERT_TRUE(s.opened());
    s.resize(1024, 768);
    s.show();
    QTest::qWait(20);
    QWidget* video = s.videoElement();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->testAttribute(Qt::WA_NativeWindow) || video->findChild<QWidget*>() != nullptr);
    clock_.set(at(8, 0, 0));
    s.clockTimer()->fire();
    QFrame* panel = s.ringPanel();
    ASSERT_TRUE(panel->isVisible());
    const QRect panelAt(panel->mapTo(&s, QPoint(0, 0)), panel->size());
    const QRect videoAt(video->mapTo(&s, QPoint(0, 0)), video->size());
    ASSERT_TRUE(panelAt.intersects(videoAt));  // the case that matters: they overlap
    // Drawn into the screen's own window, a widget lies under any native window beside it.
    EXPECT_TRUE(panel->testAttribute(Qt::WA_NativeWindow));
    EXPECT_TRUE(panel->windowHandle() && panel->windowHandle()->isVisible());
    const QObjectList order = panel->parentWidget()->children();
    EXPECT_GT(order.indexOf(panel), order.indexOf(video));  // raised above it
    s.grab().save(path("tamekran2_zil.png"));
}

TEST_F(DisplayForms, ScreenThreeTakesTheChangeFlag) {
    addSession(day(), 1, "ALİ VELİ", "AYŞE KAYA");
    addSession(day(), 9, "CAN ER", "MEHMET SU", 1, "LAB");
    addSession(day(), 3, "EDA SU", "AYŞE KAYA", 9);
    onlyLines({QStringLiteral("eski satir")});
    kp::Table& t = ticker();
    ASSERT_TRUE(t.go(1));
    ASSERT_TRUE(t.replace("aydegisti", kp::Value(0)));
    CorridorScreen s(CorridorScreen::Variant::Board);
    ASSERT_TRUE(s.opened());
    EXPECT_EQ(s.list()->rowCount(), 2);
    EXPECT_EQ(s.list()->item(1, 2)->text(), "LAB");
    s.show();
    QTest::qWait(20);
    picture(s, "tamekran3");

    // The editor changes the lines and raises the flag: taken within 61 ticks, starting at line 1.
    ASSERT_TRUE(t.go(1));
    ASSERT_TRUE(t.replace({{"altyazi", "yeni satir"}, {"aydegisti", 1}}));
    for (int i = 0; i < 61; ++i) s.tickerTimer()->fire();
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.n("aydegisti"), 0);
    EXPECT_EQ(s.ticker().reads(), 2);
    for (int i = 0; i < 65; ++i) s.tickerTimer()->fire();
    EXPECT_TRUE(s.tickerBox()->text().contains("yeni")) << s.tickerBox()->text().toStdString();
    // All day long the whole day is listed: there is no bell.
    clock_.set(at(18, 0));
    for (int i = 0; i < 121; ++i) s.listTimer()->fire();
    EXPECT_EQ(s.list()->rowCount(), 2);
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(1000, 60));
    EXPECT_FALSE(s.isVisible());
}

TEST_F(DisplayForms, MenuNamesOpenTheForms) {
    kc::registerKioskPlugin();
    for (const char* name : {"tamekran", "tamekran2", "tamekran3", "altyazi"})
        EXPECT_TRUE(kc::formReady(QString::fromLatin1(name))) << name;
}

}  // namespace
