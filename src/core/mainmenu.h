#pragma once
// The main menu aaa: 26 program tiles, eight quick-access icons, the tile carousel, two cascading
// sub-menu panels, the clock, the logo, the school-year change and today's activity log with its
// detail panel. Whenever it becomes active it closes every table and reopens today's log.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <memory>

#include "core/menu.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace kp {
class Timer;
}

namespace kc {

// The main menu: runs until the user leaves the program.
void runMainMenu(QWidget* parent);

class FirstStartCheckLater;
class MenuTile;
class MenuPanel;
class CarouselSlot;

class MainMenu : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTiles = 26;  // maxmenu
    static constexpr int kSlots = 7;

    explicit MainMenu(QWidget* parent = nullptr);
    ~MainMenu() override;

    // ---- what the user does ----
    void clickTile(int tile);               // tiles 1..26, icons 81..88
    void enterPanelRow(int level, int row);  // the pointer enters row 1..10 of panel 2 or 3
    void clickPanelRow(int level, int row);  // a click on row 1..10 of panel 2 or 3
    void clickSlot(int slot);                // carousel slot 1..7
    void wheelSlot(int slot, int steps);     // steps > 0: toward the user (next tile first)
    void carouselForward();
    void carouselBack();
    void hidePanels();                       // "ANA MENÜ", the log grid
    void confirmYear();                      // "Onayla" of the school year
    void changeLogo();                       // "Logo değiştir "
    // The table reset: close everything, reopen today's log, bind the grid.
    void activate();

    // ---- what the form shows ----
    static QString tileCaption(int tile);  // tummenu
    int activeTile() const { return aktif1_; }
    int activeRow2() const { return aktif2_; }
    int activeRow3() const { return aktif3_; }
    int carouselStart() const { return baslanokta_; }
    int slotTile(int slot) const;
    bool panelVisible(int level) const;
    QStringList panelRows(int level) const;  // ten texts, "" for empty rows
    QRect panelGeometry(int level) const;
    QRect tileGeometry(int tile) const;
    int selectionRow(int level) const;  // 0: bar hidden
    MenuTile* tile(int tile) const;
    bool tileActive(int tile) const;  // carries the green border of the active tile

    QSpinBox* yearSpin() const { return kyil_; }
    QLineEdit* seasonBox() const { return season_; }
    QPushButton* yearOk() const { return onay_; }
    QLabel* clockLabel() const { return clock_; }
    QLabel* dateLabel() const { return date_; }
    QLabel* institutionLabel() const { return kurum_; }
    QLabel* logo() const { return logo_; }
    QTableWidget* logGrid() const { return grid_; }
    // The standing warning while the administrator keeps the factory-default credential.
    // It needs the hash of the administrator's password when the start has not made it for the
    // password stored now: the menu shows meanwhile, and the warning comes with the answer.
    QLabel* adminWarning() const { return adminWarning_; }
    // Until that hash is made; its answer then waits in the event queue.
    void waitForAdminWarningCheck();
    QLineEdit* detail(const QString& caption) const;  // "İşlem", "Kayıt", ... of the detail panel

    // Escape closes the open panels and never the program: only the close picture ends it.
    void reject() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void buildHeader();
    void buildTiles();
    void buildCarousel();
    void buildIcons();
    void buildYear();
    void buildLog();
    // Fills a panel; returns how many of its entries the user's rights hide.
    int fillPanel(int level, int gg, int ss);
    void rebuildPanels();  // after a user change: the open panels as the new user sees them
    void showUser();       // the user's name, and the panels when the user has changed
    void placePanel2(int tile);
    void placePanel3();
    void refreshCarousel();
    void moveCarousel(int by);
    void markTile(int tile, bool hover);
    MenuRun runCode(const QString& code);
    void refuse();
    void showDetail(int row);
    void loadLogo(const QString& path);
    void tick();
    void showAdminWarning();  // the warning, or its check begun; for the administrator only

    int aktif1_ = 9, aktif2_ = 0, aktif3_ = 0;
    int baslanokta_ = 17;
    int pasif_[2] = {0, 0};
    int hoverSlot_ = 0;
    bool running_ = false;
    QString xmenu_ = ".";
    bool enter_ = false;
    QString userKey_;  // the user the panels were filled for

    std::array<MenuTile*, 27> tiles_{};
    std::array<MenuTile*, 8> icons_{};
    std::array<CarouselSlot*, kSlots> slots_{};
    MenuPanel* panel2_ = nullptr;
    MenuPanel* panel3_ = nullptr;
    QLabel* kurum_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* anaMenu_ = nullptr;
    QLabel* user_ = nullptr;
    QLabel* adminWarning_ = nullptr;
    std::unique_ptr<FirstStartCheckLater> adminCheck_;  // the warning's hash under way
    QString adminCheckAwaited_;  // the stored password whose answer the warning waits for
    QLabel* logo_ = nullptr;
    QPushButton* logoButton_ = nullptr;
    QToolButton* close_ = nullptr;
    QSpinBox* kyil_ = nullptr;
    QLineEdit* season_ = nullptr;
    QPushButton* onay_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QFrame* detailPanel_ = nullptr;
    QList<QPair<QString, QLineEdit*>> details_;
    QList<QStringList> logRows_;  // the fields of each grid row
    QString today_;               // date shown by "Tarih /Saat", fixed when the form opens
    kp::Timer* timer_ = nullptr;
};

}  // namespace kc
