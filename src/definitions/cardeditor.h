#pragma once
// hazir_kart: the one card editor of the small lookup tables. The caller names the table in
// kart_dosya; the form takes that table's card layout (cardlayout.h) and builds its list columns
// and input boxes from it. Four modes: view, add, change, delete; rooms and exam halls also carry
// their seat map, stored at once on every tick.
#include <QDialog>
#include <QList>
#include <array>

#include "definitions/cardlayout.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace kp {
class Table;
}

namespace kc {

class CardEditor : public QDialog {
    Q_OBJECT
public:
    enum Mode { View = 1, Add = 2, Change = 3, Delete = 4 };

    // `layout` from cardLayout(); `table` the open, selected table of that name.
    CardEditor(const CardLayout& layout, kp::Table& table, QWidget* parent = nullptr);

    const CardLayout& layout() const { return layout_; }
    Mode mode() const { return mode_; }
    void setMode(Mode m);  // as the selector does
    void confirm();        // "Onayla"

    QLineEdit* heading() const { return heading_; }
    QTableWidget* list() const { return list_; }
    QPushButton* modeButton(int m) const { return modes_.at(size_t(m - 1)); }
    QLabel* panelHeading() const { return panelHeading_; }
    QFrame* panel() const { return panel_; }
    QLabel* label(int i) const { return labels_.at(i); }  // 0-based
    QLineEdit* input(int i) const { return inputs_.at(i); }
    QLineEdit* stampBox() const { return stamp_; }
    QPushButton* confirmButton() const { return confirm_; }
    QFrame* seatPanel() const { return seatPanel_; }
    QCheckBox* seatBox(int n) const { return seats_.at(size_t(n - 1)); }  // 1..200
    QLineEdit* capacityBox() const { return capacity_; }
    QToolButton* closeButton() const { return close_; }

private:
    void refreshList(int selectRec);
    void rowChanged();
    void showRow();
    void oturum();
    int selectedRec() const;

    CardLayout layout_;
    kp::Table& t_;
    Mode mode_ = View;
    QLineEdit* heading_ = nullptr;
    QTableWidget* list_ = nullptr;
    std::array<QPushButton*, 4> modes_{};
    QButtonGroup* modeGroup_ = nullptr;
    QFrame* panel_ = nullptr;
    QLabel* panelHeading_ = nullptr;
    QList<QLabel*> labels_;
    QList<QLineEdit*> inputs_;
    QLineEdit* stamp_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QFrame* seatPanel_ = nullptr;
    std::array<QCheckBox*, kSeatBoxes> seats_{};
    QLineEdit* capacity_ = nullptr;
    QToolButton* help_ = nullptr;
    QToolButton* close_ = nullptr;
};

// Opens the card editor on kart_dosya modally: the table is opened through the catalogue (data
// folder) unless the caller has it open; it stays open on the row last selected.
void hazirKart(QWidget* parent);

}  // namespace kc
