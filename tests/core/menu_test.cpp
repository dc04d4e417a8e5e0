// The main menu and its code table: panels by rights, the table reset after every entry, the
// carousel, the year change, the menu's own actions and a screenshot of the form.
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "core/activitylog.h"
#include "core/login.h"
#include "core/usersform.h"
#include "core/mainmenu.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/users_fixture.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"

namespace {

// Catches the web links the menu opens instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& u) { urls << u; }
};

class MenuTest : public kt::AccountsTest {
protected:
    void SetUp() override {
        kt::AccountsTest::SetUp();
        kc::ctx().ak_kurum = kp::padRight("Deneme Dershanesi", 60);
        kc::ctx().superyetki = false;
        kc::ctx().hyetki = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    }
    void TearDown() override {
        for (const QString& f : fakes_) kc::unregisterForm(f);
        kt::AccountsTest::TearDown();
    }
    // A form that records how often it opened and what the workspace held meanwhile.
    int& fake(const QString& name, std::function<void()> body = {}) {
        fakes_ << name;
        int& n = opened_[name];
        n = 0;
        kc::registerForm(name, [&n, body](QWidget*) {
            ++n;
            if (body) body();
        });
        return n;
    }
    QStringList openTables() const { return kp::ws().aliases(); }
    void rights(std::array<int, 10> l) { kc::ctx().hyetki = l; }

    QStringList fakes_;
    std::map<QString, int> opened_;
};

TEST(MenuCode, ThreeTwoDigitNumbers) {
    EXPECT_EQ(kc::menuCode(1, 4, 1), "010401");
    EXPECT_EQ(kc::menuCode(26, 0, 0), "260000");
    EXPECT_EQ(kc::menuCode(6, 10, 0), "061000");
}

TEST_F(MenuTest, CaptionLookupKeepsBaslikForCodesWithoutEntry) {
    kc::ctx().baslik = ".";
    EXPECT_TRUE(kc::menuCaption("010100"));
    EXPECT_EQ(kc::ctx().baslik, QString::fromUtf8("Öğrenci Kayıtları"));
    EXPECT_FALSE(kc::menuCaption("011100"));
    EXPECT_FALSE(kc::menuCaption("120000"));  // an entry without caption
    EXPECT_EQ(kc::ctx().baslik, QString::fromUtf8("Öğrenci Kayıtları"));
    rights({});
    EXPECT_FALSE(kc::menuCaption("060300"));  // hidden by its rights test
    EXPECT_EQ(kc::ctx().baslik, QString::fromUtf8("Öğrenci Kayıtları"));
}

TEST_F(MenuTest, Tile6PanelByAccountingLevel) {
    kc::MainMenu m;
    const QString empty;
    struct Case {
        int level;
        QStringList rows;
    };
    const QStringList all = {QString::fromUtf8("Öğrenci Kayıtları"), QString::fromUtf8("Silinmiş Öğrenciler"),
                             QString::fromUtf8("Kasa İşlemleri"), QString::fromUtf8("Öğrenci Ödeme Raporları ve SMS"),
                             QString::fromUtf8("Fatura Raporları"), QString::fromUtf8("Giderler"),
                             QString::fromUtf8("Diğer Gelirler"), QString::fromUtf8("Banka Tanımları"),
                             QString::fromUtf8("Öğrenci muhasebe dosya kontrolü"), empty};
    const Case cases[] = {
        {0, {all[0], all[1], empty, empty, empty, empty, empty, all[7], all[8], empty}},
        {1, {all[0], all[1], all[2], all[3], all[4], empty, empty, all[7], all[8], empty}},
        {2, all},
    };
    for (const Case& c : cases) {
        rights({1, 0, c.level, 0, 0, 0, 0, 0, 0, 0});
        m.clickTile(6);
        EXPECT_EQ(m.panelRows(2), c.rows) << c.level;
        EXPECT_TRUE(m.panelVisible(2));
        EXPECT_FALSE(m.panelVisible(3));
        EXPECT_EQ(m.activeTile(), 6);
    }
    // An empty row opens no third-level panel and runs nothing.
    rights({1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    m.clickTile(6);
    dialogs_.calls.clear();
    m.enterPanelRow(2, 6);
    m.clickPanelRow(2, 6);
    EXPECT_FALSE(m.panelVisible(3));
    EXPECT_EQ(m.activeRow2(), 0);
    EXPECT_TRUE(dialogs_.calls.isEmpty());
    // A group row opens its third-level panel.
    m.enterPanelRow(2, 3);
    m.clickPanelRow(2, 3);
    EXPECT_TRUE(m.panelVisible(3));
    EXPECT_EQ(m.panelRows(3).mid(0, 3), (QStringList{QString::fromUtf8("Günlük Kasa İşlemleri"),
                                                    QString::fromUtf8("Aylık Kasa İşlemleri"), empty}));
    EXPECT_EQ(m.activeRow2(), 3);
}

TEST_F(MenuTest, SessionClosingHoursOpenOnlyAtLevelThree) {
    int& opened = fake("bb_musait");
    kc::MainMenu m;
    for (int level : {1, 2, 3}) {
        rights({0, 0, 0, 0, 0, 0, 0, 0, 0, level});
        dialogs_.calls.clear();
        m.clickTile(3);
        ASSERT_EQ(m.panelRows(2).at(1), QString::fromUtf8("Boş saat Kapama ve Ders Programı"));
        m.enterPanelRow(2, 2);
        m.clickPanelRow(2, 2);
        EXPECT_EQ(opened, level == 3 ? 1 : 0) << level;
        EXPECT_EQ(dialogs_.texts("wait"),
                  level == 3 ? QStringList() : QStringList{kc::yetkiYokMesaji()});
    }
    // Shown to everybody, also without the right: a click says why and opens nothing.
    rights({});
    dialogs_.calls.clear();
    m.clickTile(3);
    ASSERT_EQ(m.panelRows(2).at(1), QString::fromUtf8("Boş saat Kapama ve Ders Programı"));
    m.enterPanelRow(2, 2);
    m.clickPanelRow(2, 2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialogs_.texts("wait"), QStringList{kc::yetkiYokMesaji()});
}

TEST_F(MenuTest, OnlyTodaysLogIsOpenAfterAFormCloses) {
    fake("ogrenci1", [] {
        EXPECT_EQ(kc::ctx().ogrdosya, "ogrenci");
        kc::dosyaac("sabitler", kc::DataFolder);
        kp::ws().put("sill", kp::Table::cursor({{"ad", 'C', 10, 0}}));
    });
    kc::MainMenu m;
    EXPECT_EQ(openTables(), QStringList{"log_21_12_2013"});
    kc::dosyaac("sabitler", kc::DataFolder);
    m.clickTile(1);
    m.enterPanelRow(2, 1);
    m.clickPanelRow(2, 1);
    EXPECT_EQ(opened_["ogrenci1"], 1);
    EXPECT_EQ(openTables(), QStringList{"log_21_12_2013"});
    EXPECT_EQ(kc::ctx().baslik, QString::fromUtf8("Öğrenci Kayıtları"));
    // The same from an icon and from a form that is not built yet.
    m.clickTile(88);
    EXPECT_EQ(opened_["ogrenci1"], 2);
    EXPECT_EQ(openTables(), QStringList{"log_21_12_2013"});
    kc::dosyaac("sabitler", kc::DataFolder);
    m.clickTile(9);
    m.enterPanelRow(2, 1);
    m.clickPanelRow(2, 1);
    EXPECT_EQ(dialogs_.lastText(), kc::notReadyText());
    EXPECT_EQ(openTables(), QStringList{"log_21_12_2013"});
}

TEST_F(MenuTest, LoggingInAgainFromTheMenuReplacesTheUser) {
    setAccount(61, "Kurucu Bey", "ADMIN", "KOK1");
    setAccount(62, "Cagri Hanim", "CAGRI", "SIFRE", "1230123012");
    int edits = 0;
    QString shownMeanwhile;
    kc::MainMenu m;
    kc::LoginForm::setEditorRunner([&](QWidget*) {
        ++edits;
        shownMeanwhile = m.findChild<QLabel*>("kullanici")->text();
    });
    EXPECT_EQ(m.findChild<QLabel*>("kullanici")->text(), QString::fromUtf8("Kullanıcı: Yönetici"));
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<kc::LoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->userEdit()->setText("cagri");
        f->passwordEdit()->setText("sifre");
        f->okButton()->click();
    });
    QTimer::singleShot(3000, [] {  // never hang the test run
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    m.clickTile(10);
    m.enterPanelRow(2, 1);
    m.clickPanelRow(2, 1);
    EXPECT_EQ(kc::ctx().gelyer, "ok");
    EXPECT_EQ(kc::ctx().mf_yer, 62);
    EXPECT_EQ(kc::ctx().hyetki[2], 3);
    EXPECT_EQ(edits, 1);  // his own account
    // While his account editor was open over the menu, the menu already named him.
    EXPECT_EQ(shownMeanwhile, QString::fromUtf8("Kullanıcı: Cagri Hanim"));
    EXPECT_EQ(openTables(), QStringList{"log_21_12_2013"});
    kc::LoginForm::setEditorRunner([](QWidget* p) {
        kc::AccountEditor e(p);
        e.exec();
    });
}

TEST_F(MenuTest, NotBuiltEntryShowsTheMessageAndNothingElse) {
    kc::ctx().kart_dosya = "onceki";
    dialogs_.calls.clear();
    EXPECT_EQ(kc::menuRun("090600", nullptr), kc::MenuRun::NotReady);
    EXPECT_EQ(dialogs_.texts("wait"), QStringList{kc::notReadyText()});
    EXPECT_EQ(kc::ctx().kart_dosya, "onceki");
    // 040200 opens its tables only for a built form.
    EXPECT_EQ(kc::menuRun("040200", nullptr), kc::MenuRun::NotReady);
    EXPECT_FALSE(kp::ws().isOpen("odev5"));
}

TEST_F(MenuTest, LogNameOnFifthOfMarch) {
    setNow(QDate(2016, 3, 5), QTime(8, 0));
    kc::MainMenu m;
    EXPECT_EQ(kc::ctx().logdosya, "log_05_03_2016");
    EXPECT_TRUE(QFile::exists(path("logs/log_05_03_2016.dbf")));
    EXPECT_EQ(openTables(), QStringList{"log_05_03_2016"});
    // The day moves on while the menu stays open: the next activation switches tables, the date
    // label keeps the day the form opened.
    const QString date = m.dateLabel()->text();
    setNow(QDate(2016, 3, 6), QTime(0, 1));
    m.activate();
    EXPECT_EQ(kc::ctx().logdosya, "log_06_03_2016");
    EXPECT_EQ(m.dateLabel()->text(), date);
}

TEST_F(MenuTest, LogGridAndDetailPanel) {
    kc::ctx().mf_adsoy = "Ayse Kaya";
    kc::ctx().logdosya = kc::todayLogName();
    ASSERT_TRUE(kc::logOgrenciYeniKayit("Ali", "Veli"));
    ASSERT_TRUE(kc::logUcretDegisikligi("Ali Veli", kp::Decimal::parse("950.50"), kp::Decimal::parse("980")));
    kc::MainMenu m;
    ASSERT_EQ(m.logGrid()->rowCount(), 2);
    EXPECT_EQ(m.logGrid()->columnCount(), 4);
    EXPECT_EQ(m.logGrid()->item(0, 1)->text(), "09:05:00");
    EXPECT_EQ(m.logGrid()->item(0, 2)->text(), QString::fromUtf8("Yeni Kayıt"));
    EXPECT_EQ(m.logGrid()->currentRow(), 0);
    EXPECT_EQ(m.detail(QString::fromUtf8("Kullanıcı"))->text(), "Ayse Kaya");
    m.logGrid()->setCurrentCell(1, 0);
    EXPECT_EQ(m.detail(QString::fromUtf8("İşlem"))->text(), QString::fromUtf8("Ücret Değişikliği"));
    EXPECT_EQ(m.detail(QString::fromUtf8("Değer - 1"))->text(), "951");
    EXPECT_EQ(m.detail(QString::fromUtf8("Değer - 2"))->text(), "980");
    EXPECT_EQ(m.detail("Tarih /Saat")->text(), "21/12/2013 09:05:00");
    EXPECT_EQ(m.detail(QString::fromUtf8("Kayıt"))->text(), "Ali Veli");
}

TEST_F(MenuTest, CarouselAndWheel) {
    kc::MainMenu m;
    auto shown = [&] {
        QList<int> s;
        for (int a = 1; a <= 7; ++a) s << m.slotTile(a);
        return s;
    };
    EXPECT_EQ(shown(), (QList<int>{17, 18, 19, 20, 21, 22, 23}));
    for (int i = 0; i < 7; ++i) m.wheelSlot(3, 1);
    EXPECT_EQ(shown(), (QList<int>{24, 25, 26, 1, 2, 3, 4}));
    m.wheelSlot(1, -1);
    EXPECT_EQ(m.carouselStart(), 23);
    for (int i = 0; i < 23; ++i) m.carouselBack();
    EXPECT_EQ(m.carouselStart(), 26);
    m.carouselForward();
    EXPECT_EQ(m.carouselStart(), 1);
    // A slot acts as its tile.
    m.clickSlot(1);
    EXPECT_EQ(m.activeTile(), 1);
    EXPECT_TRUE(m.panelVisible(2));
    EXPECT_TRUE(m.tileActive(1));
    EXPECT_FALSE(m.tileActive(9));
}

// The same through real mouse events: wheel over a slot, pointer over a tile, clicks that hide
// the panels.
TEST_F(MenuTest, MouseEvents) {
    kc::MainMenu m;
    QWidget* slot = m.findChild<QWidget*>("kaydir3");
    ASSERT_NE(slot, nullptr);
    const QPointF at(10, 10);
    QWheelEvent towardUser(at, slot->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slot, &towardUser);
    EXPECT_EQ(m.carouselStart(), 18);
    QWheelEvent away(at, slot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slot, &away);
    QApplication::sendEvent(slot, &away);
    EXPECT_EQ(m.carouselStart(), 16);

    QWidget* tile3 = m.findChild<QWidget*>("menu3");
    ASSERT_NE(tile3, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, at, tile3->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tile3->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A tile acts on the click, as a button: the press alone does nothing yet.
    QApplication::sendEvent(tile3, &press);
    EXPECT_EQ(m.activeTile(), 9);
    QApplication::sendEvent(tile3, &release);
    EXPECT_EQ(m.activeTile(), 3);
    EXPECT_TRUE(m.panelVisible(2));
    // A click on the log grid hides the panels, and so does a click on "ANA MENÜ".
    QWidget* grid = m.logGrid()->viewport();
    QMouseEvent gridPress(QEvent::MouseButtonPress, at, grid->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &gridPress);
    EXPECT_FALSE(m.panelVisible(2));
    QApplication::sendEvent(tile3, &press);
    QApplication::sendEvent(tile3, &release);
    EXPECT_TRUE(m.panelVisible(2));
    QWidget* ana = m.findChild<QWidget*>("anamenu");
    ASSERT_NE(ana, nullptr);
    QMouseEvent anaPress(QEvent::MouseButtonPress, at, ana->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ana, &anaPress);
    EXPECT_FALSE(m.panelVisible(2));
    EXPECT_TRUE(m.tileActive(3));  // the active tile keeps its mark
}

TEST_F(MenuTest, EscapeClosesThePanelsNotTheProgram) {
    kc::MainMenu m;
    m.show();
    m.clickTile(1);
    ASSERT_TRUE(m.panelVisible(2));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&m, &esc);
    EXPECT_FALSE(m.panelVisible(2));
    EXPECT_TRUE(m.isVisible());
    QApplication::sendEvent(&m, &esc);
    EXPECT_TRUE(m.isVisible());
}

TEST_F(MenuTest, PanelsArePlacedByTheTilesPosition) {
    rights({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    kc::ctx().superyetki = true;
    kc::MainMenu m;
    m.clickTile(1);  // upper row: hangs down from the line
    const QRect p1 = m.panelGeometry(2);
    EXPECT_EQ(p1.left(), m.tileGeometry(1).left());
    m.clickTile(15);  // lower row: ends at the line and grows upward
    const QRect p15 = m.panelGeometry(2);
    EXPECT_EQ(p15.bottom() + 1, p1.top());
    m.clickTile(7);  // rightmost column
    EXPECT_LE(m.panelGeometry(2).right(), m.width());
    m.clickTile(6);  // a group row: the third-level panel lies right of the second
    m.enterPanelRow(2, 3);
    m.clickPanelRow(2, 3);
    EXPECT_TRUE(m.panelVisible(3));
    EXPECT_LE(m.panelGeometry(3).right(), m.width());
    EXPECT_EQ(m.panelGeometry(3).left(), m.panelGeometry(2).right() + 1);
    // Tiles without entries hide the panels; so does "ANA MENÜ".
    m.clickTile(17);
    EXPECT_FALSE(m.panelVisible(2));
    EXPECT_EQ(m.activeTile(), 17);
    m.clickTile(1);
    m.hidePanels();
    EXPECT_FALSE(m.panelVisible(2));
}

TEST_F(MenuTest, SelectorLoopReopensWhileClassesChanged) {
    int changes = 2;
    int& opened = fake("birebirrapor", [&changes] {
        EXPECT_FALSE(kc::ctx().sinifdegisti);
        if (changes-- > 0) kc::ctx().sinifdegisti = true;
    });
    EXPECT_EQ(kc::menuRun("010401", nullptr), kc::MenuRun::Ran);
    EXPECT_EQ(kc::ctx().rapor, "SINDEGIS");
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(kc::menuRun("040100", nullptr), kc::MenuRun::Ran);
    EXPECT_EQ(kc::ctx().rapor, "ODEV");
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(kc::menuRun("070100", nullptr), kc::MenuRun::Ran);
    EXPECT_EQ(kc::ctx().rapor, "SMS");
}

TEST_F(MenuTest, ContextGlobalsOfEntries) {
    for (const char* f : {"vok", "voklys", "muh0", "gider", "parmakizi", "hazir_kart", "dersler", "yedekle"}) fake(f);
    kc::ctx().superyetki = true;
    rights({3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    kc::Context& c = kc::ctx();
    kc::menuRun("020201", nullptr);
    EXPECT_EQ(c.ak_sinav, 4);
    kc::menuRun("020207", nullptr);
    EXPECT_EQ(c.ak_sinav, -1);
    kc::menuRun("060402", nullptr);
    EXPECT_EQ(c.muhislem, 2);
    EXPECT_EQ(c.ogrdosya, "ogrenci_iptal");
    kc::menuRun("060702", nullptr);
    EXPECT_EQ(c.gislem, 1);
    EXPECT_EQ(c.islem, "tanim");
    kc::menuRun("080200", nullptr);
    EXPECT_EQ(c.kartparmak, "KART");
    kc::menuRun("150200", nullptr);
    EXPECT_EQ(c.kart_dosya, "s_salon");
    kc::menuRun("090500", nullptr);
    EXPECT_EQ(c.ilkders, ".");
    EXPECT_FALSE(c.ders_suz);
    kc::menuRun("100202", nullptr);
    EXPECT_EQ(c.kesinyer, 3);
    EXPECT_EQ(c.baslik, QString::fromUtf8("Yedek Al - Seçilen dosyalar"));
}

TEST_F(MenuTest, DailySheetOnlyWithAChosenDate) {
    QDate pick;
    fake("tarihdegistir", [&pick] {
        EXPECT_FALSE(kc::ctx().ilktar.isValid());
        EXPECT_EQ(kc::ctx().sontar, QDate(2018, 1, 1));
        kc::ctx().ilktar = pick;
    });
    int& printed = fake("bbcarsaf");
    kc::menuRun("030402", nullptr);
    EXPECT_EQ(printed, 0);
    pick = QDate(2013, 12, 20);
    kc::menuRun("030402", nullptr);
    EXPECT_EQ(printed, 1);
}

TEST_F(MenuTest, HelpAndPrinter) {
    QList<int> topics;
    fake("yargit", [&topics] { topics = kc::ctx().yardim_no; });
    kc::menuRun("100700", nullptr);
    EXPECT_EQ(topics, (QList<int>{2, 3, 1, 4}));
    kc::menuRun("100900", nullptr);
    EXPECT_EQ(topics, (QList<int>{5, 1}));

    QString chosen = "Ofis Yazicisi";
    kc::setPrinterChooser([&chosen](QWidget*) { return chosen; });
    kc::menuRun("820000", nullptr);
    EXPECT_EQ(kc::ctx().akprinter, "Ofis Yazicisi");
    chosen.clear();  // cancelled
    kc::menuRun("820000", nullptr);
    EXPECT_EQ(kc::ctx().akprinter, "Ofis Yazicisi");
    kc::setPrinterChooser({});
}

// The web links open only an address the installation file gives, and only a web address
// (http or https with a host): none shipped, and a settings line can never make the shell start
// a local program or file.
TEST_F(MenuTest, WebLinksOpenOnlyAWebAddressFromTheInstallationFile) {
    UrlCatcher catcher;
    for (const char* scheme : {"https", "http", "file", "javascript"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    struct Case {
        const char* code;
        const char* key;
        const char* value;  // nullptr: not in the installation file
        const char* opened;  // nullptr: nothing opened, "Bu bölüm henüz hazır değil." instead
    };
    const Case cases[] = {
        {"100400", "web_urun", nullptr, nullptr},
        {"830000", "web_sms", nullptr, nullptr},
        {"840000", "web_bayi", "   ", nullptr},
        {"850000", "web_firma", "file:///bin/sh", nullptr},
        {"850000", "web_firma", "javascript:alert(1)", nullptr},
        {"850000", "web_firma", "http://", nullptr},
        {"850000", "web_firma", "kurum.example.org", nullptr},
        {"850000", "web_firma", " http://firma.example.org/ ", "http://firma.example.org/"},
        {"860000", "web_urun", "https://kurum.example.org/", "https://kurum.example.org/"},
        {"100400", "web_urun", "https://kurum.example.org/", "https://kurum.example.org/"},
    };
    for (const Case& c : cases) {
        if (c.value) kc::setInstallationValue(c.key, c.value);
        catcher.urls.clear();
        dialogs_.calls.clear();
        EXPECT_EQ(kc::menuRun(c.code, nullptr), c.opened ? kc::MenuRun::Ran : kc::MenuRun::NotReady)
            << c.code;
        // Pages open through the platform's shell interface, which the tests' dialogs stand in for.
        EXPECT_TRUE(catcher.urls.isEmpty()) << c.code;
        if (c.opened) {
            EXPECT_EQ(dialogs_.texts(), QStringList{QString::fromLatin1(c.opened)}) << c.code << " " << c.value;
            EXPECT_EQ(dialogs_.texts("web"), QStringList{QString::fromLatin1(c.opened)}) << c.code << " " << c.value;
        } else {
            EXPECT_TRUE(catcher.urls.isEmpty()) << c.code << " " << (c.value ? c.value : "-");
            EXPECT_EQ(dialogs_.texts(), QStringList{kc::notReadyText()}) << c.code;
        }
    }
    for (const char* scheme : {"https", "http", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST_F(MenuTest, BookExport) {
    ASSERT_TRUE(kc::dosyaac("kitap", kc::DataFolder));
    kp::Table& t = kp::ws()["kitap"];
    int books = 0;  // rows not deleted that name a book
    for (int r = 1; t.go(r); ++r)
        if (!t.deleted() && !t.c("kitap").trimmed().isEmpty()) ++books;
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.replace("kitap", kp::Value("SEFILLER")));
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.replace("kitap", kp::Value("SILINEN")));
    ASSERT_TRUE(t.deleteRecord());
    ASSERT_TRUE(t.append());  // a blank row, as a new table starts with: no book
    kp::ws().closeAll();
    // Cancelled: nothing written.
    kc::menuRun("130200", nullptr);
    EXPECT_TRUE(QDir(folder()).entryList({"*.xls*"}).isEmpty());
    dialogs_.files << path("kitaplar.xls");
    kc::menuRun("130200", nullptr);
    EXPECT_TRUE(QFile::exists(path("kitaplar.xlsx")));
    auto sheet = kp::readSheet(path("kitaplar.xlsx"));
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    EXPECT_EQ(sheet.value().rowCount(), books + 2);  // the heading, the books before and SEFILLER
}

// The save dialog proposes the name that is written: an .xlsx workbook, and only .xlsx in the
// filter; a name typed without extension gets one.
TEST_F(MenuTest, BookExportProposesTheNameItWrites) {
    struct Recording : kp::Dialogs {
        kp::ScriptedDialogs& inner;
        QString suggested, filter;
        explicit Recording(kp::ScriptedDialogs& d) : inner(d) {}
        void wait(const QString& t, int s, bool n) override { inner.wait(t, s, n); }
        void clearWait() override {}
        kp::Answer message(const QString& t, kp::Buttons b, const QString& ti, kp::Icon i,
                           kp::Answer d) override {
            return inner.message(t, b, ti, i, d);
        }
        QString openFile(const QString& c, const QString& d, const QString& f) override {
            return inner.openFile(c, d, f);
        }
        QString saveFile(const QString& c, const QString& s, const QString& f) override {
            suggested = s;
            filter = f;
            return inner.saveFile(c, s, f);
        }
        QString folder(const QString& c, const QString& d) override { return inner.folder(c, d); }
        QString input(const QString& p, const QString& t, const QString& i, bool* ok) override {
            return inner.input(p, t, i, ok);
        }
    } rec(dialogs_);
    kp::setDialogs(&rec);
    dialogs_.files << path("kitap1.xlsx") << path("liste");
    kc::menuRun("130200", nullptr);
    kc::menuRun("130200", nullptr);
    kp::setDialogs(&dialogs_);
    EXPECT_EQ(rec.suggested, "kitap1.xlsx");
    EXPECT_EQ(rec.filter, "Excel (*.xlsx)");
    EXPECT_EQ(QDir(folder()).entryList({"kitap1*", "liste*"}, QDir::Files, QDir::Name),
              (QStringList{"kitap1.xlsx", "liste.xlsx"}));
}

// Settings row 5 (the active year) as python3-dbf reads it.
QString yearRow(const QString& folder) {
    const QStringList out = kt::runPython("t=dbf.Table(sys.argv[1]); t.open(); print(t[4].sabit_n)",
                                          {folder + "/varlodata/sabitler.dbf"});
    return out.value(0);
}

TEST_F(MenuTest, YearChange) {
    kc::ctx().ak_yil = 2014;
    kc::MainMenu m;
    EXPECT_EQ(m.yearSpin()->value(), 2014);
    EXPECT_EQ(m.seasonBox()->text(), "2013");
    EXPECT_FALSE(m.yearOk()->isEnabled());
    // The year is every PC's: a user without rights sees it and is refused on "Onayla".
    const QString stored = yearRow(folder());
    rights({});
    m.yearSpin()->setValue(2012);
    dialogs_.calls.clear();
    QTest::mouseClick(m.yearOk(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.texts("wait"), QStringList{kc::yetkiYokMesaji()});
    EXPECT_EQ(kc::ctx().ak_yil, 2014);
    EXPECT_EQ(m.yearSpin()->value(), 2012);
    EXPECT_TRUE(m.yearOk()->isEnabled());
    EXPECT_FALSE(QDir(path("2012")).exists());
    EXPECT_EQ(yearRow(folder()), stored);
    kc::ctx().superyetki = true;
    // Refused: below 2008 and past next calendar year (today is 21/12/2013).
    for (int y : {2007, 2015, 2023}) {
        dialogs_.calls.clear();
        m.yearSpin()->setValue(y);
        EXPECT_TRUE(m.yearOk()->isEnabled());
        m.confirmYear();
        EXPECT_EQ(dialogs_.texts("wait"), QStringList{QString::fromUtf8("Hatalı yıl girişi!")}) << y;
        EXPECT_EQ(kc::ctx().ak_yil, 2014);
        EXPECT_TRUE(m.yearOk()->isEnabled());
        EXPECT_FALSE(QDir(path(QString::number(y))).exists());
    }
    // The arrows stop at 2004.
    m.yearSpin()->setValue(2005);
    m.yearSpin()->stepBy(-5);
    EXPECT_EQ(m.yearSpin()->value(), 2004);
    // Accepted.
    dialogs_.calls.clear();
    m.yearSpin()->setValue(2012);
    EXPECT_EQ(m.seasonBox()->text(), "2011");
    m.confirmYear();
    EXPECT_EQ(kc::ctx().ak_yil, 2012);
    for (int n = 1; n <= 14; ++n) EXPECT_TRUE(QDir(path(QString("2012/sin%1").arg(n))).exists()) << n;
    EXPECT_FALSE(m.yearOk()->isEnabled());
    EXPECT_EQ(openTables(), QStringList{"log_21_12_2013"});
    auto s = kc::SettingsTable::open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->whole(5), 2012);
    // aktif ran: it made the year's core tables.
    EXPECT_TRUE(QFile::exists(path("2012/birebir.dbf")));
}

TEST_F(MenuTest, ClockTicksEverySecond) {
    kc::MainMenu m;
    EXPECT_EQ(m.clockLabel()->text(), "09:05:00");
    clock_.advanceSeconds(61);
    kp::Timer::fireAll();
    EXPECT_EQ(m.clockLabel()->text(), "09:06:01");
}

TEST_F(MenuTest, LogoIsReplacedByTheChosenFile) {
    QImage img(130, 75, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(path("yeni.jpg"), "JPG"));
    kc::MainMenu m;
    // Only the administrator changes the institution's logo; anybody else is refused, no dialog.
    dialogs_.calls.clear();
    m.changeLogo();
    EXPECT_EQ(dialogs_.texts("wait"), QStringList{kc::yetkiYokMesaji()});
    EXPECT_TRUE(dialogs_.texts("openFile").isEmpty());
    kc::ctx().superyetki = true;
    dialogs_.files << "a.j";  // three characters: nothing changes
    m.changeLogo();
    EXPECT_FALSE(QFile::exists(path(kc::ctx().aklogoyer)));
    dialogs_.files << path("yeni.jpg");
    m.changeLogo();
    EXPECT_TRUE(QFile::exists(path(kc::ctx().aklogoyer)));
    EXPECT_EQ(m.logo()->toolTip(), "ideal bolyut : 75 X 130");
}

// A picture of the menu for the eye: tile 1 with its group row open, so both panels show.
// While the administrator keeps the factory-default credential and other accounts exist, every
// start skips the login: the menu says so until the administrator has a password of his own.
TEST_F(MenuTest, StandingWarningUntilTheAdministratorHasAPassword) {
    kc::applyFirstStart();
    {
        kc::MainMenu m;  // no other account yet
        EXPECT_TRUE(m.adminWarning()->isHidden());
    }
    setAccount(62, "Cagri Hanim", "CAGRI", "SIFRE", "1000000000");
    kc::MainMenu m;
    m.show();
    m.waitForAdminWarningCheck();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.adminWarning()->isVisible());
    EXPECT_EQ(m.adminWarning()->text(), kc::adminCredentialWarningText());
    EXPECT_EQ(openTables(), QStringList{"log_21_12_2013"});
    EXPECT_TRUE(m.grab().save(QStringLiteral(KURUM_BINARY_DIR) + "/menu_admin_warning.png"));
    // Still there each time the menu becomes active, until the password is set.
    m.activate();
    EXPECT_TRUE(m.adminWarning()->isVisible());
    // Told to anyone else it would say how to take every right: another user never sees it.
    kc::applyLogin(account(62));
    m.activate();
    EXPECT_FALSE(m.adminWarning()->isVisible());
    EXPECT_TRUE(m.adminWarning()->text().isEmpty());
    kc::applyFirstStart();
    m.activate();
    EXPECT_TRUE(m.adminWarning()->isVisible());
    ASSERT_TRUE(kc::writePassword(61, account(61).fullName, "YENI1"));
    m.activate();
    m.waitForAdminWarningCheck();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m.adminWarning()->isVisible());
    EXPECT_EQ(openTables(), QStringList{"log_21_12_2013"});
}

// The menu does not wait for the hash of the administrator's password: the warning comes when the
// answer does, and only while the menu still waits for it (the same administrator, the same
// stored password). A password the start has hashed already is answered at once.
TEST_F(MenuTest, AdministratorWarningComesWithTheAnswerOfItsCheck) {
    kc::applyFirstStart();
    setAccount(62, "Cagri Hanim", "CAGRI", "SIFRE", "1000000000");
    setAccount(61, "Kurucu", "QZ", "QZ");  // not hashed yet
    kc::MainMenu m;
    m.show();
    EXPECT_TRUE(m.adminWarning()->isHidden());
    m.waitForAdminWarningCheck();
    EXPECT_TRUE(m.adminWarning()->isHidden());  // the answer waits for the event loop
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.adminWarning()->isVisible());
    m.activate();  // known now: no second hash, no gap
    EXPECT_TRUE(m.adminWarning()->isVisible());

    // Another user logs in while the check of a new password is under way: its answer is not shown.
    setAccount(61, "Kurucu", "QZ", "QZ");
    m.activate();
    EXPECT_TRUE(m.adminWarning()->isHidden());
    kc::applyLogin(account(62));
    m.activate();
    m.waitForAdminWarningCheck();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.adminWarning()->isHidden());

    // The administrator's own password, checked late as well: no warning.
    kc::applyFirstStart();
    setAccount(61, "Kurucu", "QZ", "GIZLI1");
    m.activate();
    m.waitForAdminWarningCheck();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.adminWarning()->isHidden());

    // The start's own check answers the menu at once.
    setAccount(61, "Kurucu", "QZ", "QZ");
    ASSERT_TRUE(kc::ilkBaslangic());
    kc::MainMenu fresh;
    fresh.show();
    EXPECT_TRUE(fresh.adminWarning()->isVisible());
}

TEST_F(MenuTest, Screenshot) {
    kc::ctx().superyetki = true;
    rights({3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    kc::ctx().mf_adsoy = "Ayse Kaya";
    kc::ctx().logdosya = kc::todayLogName();
    kc::logOgrenciYeniKayit("Ali", "Veli");
    kc::logUcretDegisikligi("Ali Veli", kp::Decimal::parse("950.50"), kp::Decimal::parse("980"));
    kc::logTahsilat(kc::Tahsilat::Yeni, "Ali Veli", kp::Decimal::parse("250"));
    kc::MainMenu m;
    m.resize(1024, 768);
    m.show();
    m.clickTile(1);
    m.enterPanelRow(2, 4);
    m.clickPanelRow(2, 4);
    m.enterPanelRow(3, 2);
    const QPixmap shot = m.grab();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    const QString out = QStringLiteral(KURUM_BINARY_DIR) + "/menu_screenshot.png";
    EXPECT_TRUE(shot.save(out));
    m.hidePanels();
    EXPECT_TRUE(m.grab().save(QStringLiteral(KURUM_BINARY_DIR) + "/menu_screenshot_plain.png"));
}

}  // namespace

#include "menu_test.moc"
