/*
 * Shows and edits the records of one table through a form built from a CardLayout. The row
 * selected in the list moves the table to its record, and the boxes are filled from there. The
 * current mode decides whether the boxes can be edited and what confirm() does: add, change or
 * delete. Seat boxes are the exception, as each click is stored at once. hazirKart() finds the
 * layout, opens the table and runs the form.
 */
#include "definitions/cardeditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "definitions/formparts.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kc {
namespace {

constexpr int kHelpTopic = 65;

// kModes is indexed with the mode minus one, so its entries must stay in the order of the Mode
// values, which count from 1.
struct ModeLook {
    const char* caption;  // selector button
    const char* heading;  // panel heading
    QColor colour;
};
const ModeLook kModes[4] = {
    {"Kayıt bilgileri", "Kayıt bilgileri", QColor(196, 214, 255)},
    {"Yeni kayıt ekle", "Yeni Kayıt Ekleme İşlemi", QColor(210, 255, 210)},
    {"Değişiklik", "Kayıt Bilgi Değişikliği", QColor(255, 255, 187)},
    {"Sil", "Kayıt Silme İşlemi", QColor(255, 128, 64)},
};

}  // namespace

// The table must already be open. The list is filled last, when the boxes and buttons that
// rowChanged() and setMode() use exist.
CardEditor::CardEditor(const CardLayout& layout, kp::Table& table, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), layout_(layout), t_(table) {
    setObjectName("hazir_kart");
    setWindowTitle(layout_.title);
    setFixedSize(1000, 640);

    heading_ = headingBox(this, layout_.title, 10, 8, 700);
    help_ = helpButton(this, 920, 6, kHelpTopic);
    close_ = closePictureButton(this, 958, 6);

    QStringList headers;
    for (const CardField& f : layout_.fields) headers << f.caption;
    list_ = listGrid(this, "liste", int(layout_.fields.size()), headers);
    list_->setGeometry(10, 44, 470, 586);
    for (int i = 0; i < layout_.fields.size(); ++i) {
        const CardField& f = layout_.fields[i];
        // The wider of field and caption counts, up to 300 pixels. Width 20 with a 10-character
        // caption gives max(152, 86) = 152; width 50 gives 362, cut to 300.
        const int w = std::max(f.width * 7 + 12, int(f.caption.size()) * 7 + 16);
        list_->setColumnWidth(i, std::min(w, 300));
    }
    list_->horizontalHeader()->setStretchLastSection(true);
    connect(list_, &QTableWidget::currentCellChanged, this, &CardEditor::rowChanged);

    modeGroup_ = new QButtonGroup(this);
    for (int m = 0; m < 4; ++m) {
        auto* b = new QPushButton(QString::fromUtf8(kModes[m].caption), this);
        b->setObjectName(QStringLiteral("mod%1").arg(m + 1));
        b->setCheckable(true);
        b->setAutoDefault(false);  // Enter in a box must not switch the mode and drop what was typed
        b->setGeometry(490 + m * 126, 44, 122, 32);
        // The button id is the Mode value, which the idClicked handler casts back. The group is
        // exclusive, so checking one button releases the others.
        modeGroup_->addButton(b, m + 1);
        modes_[size_t(m)] = b;
    }
    // idClicked comes only from a click; the setChecked() inside setMode() does not call back into
    // it.
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int id) { setMode(Mode(id)); });

    panel_ = colourPanel(this, "kartpanel", 490, 84, 500, 546);
    panelHeading_ = new QLabel(panel_);
    panelHeading_->setObjectName("panelbaslik");
    panelHeading_->setGeometry(10, 8, 480, 26);
    panelHeading_->setAlignment(Qt::AlignCenter);
    panelHeading_->setStyleSheet("font-size: 14px; font-weight: bold;");

    // y runs down the panel, 30 pixels per field, and places whatever follows. Three fields leave
    // it at 134.
    int y = 44;
    for (int i = 0; i < layout_.fields.size(); ++i) {
        const CardField& f = layout_.fields[i];
        QLabel* l = placeLabel(f.caption, panel_, 10, y, 130);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* e = new QLineEdit(panel_);
        e->setObjectName(QStringLiteral("kutu%1").arg(i + 1));
        e->setGeometry(150, y, std::min(f.width * 8 + 16, 330), 22);
        // In an input mask "0" allows a digit without requiring it. Width 4 gives "0000": up to
        // four digits, with no sign or decimal point.
        if (f.type == 'N')
            e->setInputMask(QString(f.width, u'0'));
        else
            e->setMaxLength(f.width);
        labels_ << l;
        inputs_ << e;
        y += 30;
    }

    // Only layouts with seats get this panel, hence the test of seatPanel_ in setMode().
    if (layout_.seats) {
        seatPanel_ = new QFrame(panel_);
        seatPanel_->setObjectName("oturma");
        seatPanel_->setGeometry(10, y + 4, 480, 282);
        placeLabel(QString::fromUtf8("Oturma düzeni (her satır 20 yer)"), seatPanel_, 0, 0, 300);
        for (int r = 1; r <= kSeatRows; ++r) {
            QLabel* rl = placeLabel(QString::number(r), seatPanel_, 0, 4 + r * 22, 22, 20);
            rl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            for (int p = 1; p <= kSeatPlaces; ++p) {
                // Seats are numbered row by row from 1: with 20 places a row, row 3 place 5 is 45.
                // The array index is one less.
                const int n = (r - 1) * kSeatPlaces + p;
                auto* c = new QCheckBox(seatPanel_);
                c->setObjectName(QStringLiteral("koltuk%1").arg(n));
                c->setToolTip(QString::number(n));
                c->setGeometry(30 + (p - 1) * 22, 4 + r * 22, 20, 20);
                // clicked, not toggled: showRow() ticks the boxes with setChecked(), which must
                // not store anything.
                connect(c, &QCheckBox::clicked, this, [this] { oturum(); });
                seats_[size_t(n - 1)] = c;
            }
        }
        placeLabel(QStringLiteral("Kapasite"), seatPanel_, 300, 254, 80)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        capacity_ = displayBox(seatPanel_, "kapasite", 390, 254, 60);
        y += 292;
    }

    placeLabel(QStringLiteral("Kayıt kodu"), panel_, 10, y + 6, 130)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stamp_ = displayBox(panel_, "id16", 150, y + 6, 140);
    confirm_ = new QPushButton(QStringLiteral("Onayla"), panel_);
    confirm_->setObjectName("onayla");
    confirm_->setGeometry(150, y + 40, 140, 34);
    // Enter in a box must not trigger the confirmation.
    confirm_->setAutoDefault(false);
    connect(confirm_, &QPushButton::clicked, this, &CardEditor::confirm);

    t_.goTop();
    // 0 stands for no record, the case of an empty table.
    refreshList(t_.eof() ? 0 : t_.recno());
    setMode(View);
}

int CardEditor::selectedRec() const { return gridRecord(list_); }

// Fills the list from the table in the order it is open and selects the row of `selectRec` (the
// first row when it is not listed).
void CardEditor::refreshList(int selectRec) {
    fillRecordGrid(list_, t_, [this](const kp::Table& t) { return cardValues(t, layout_); }, selectRec);
    // Called directly because currentCellChanged is not emitted when the current cell stays the
    // same, although the record behind it may have changed.
    rowChanged();
}

// The table must move first, since showRow() reads its current record.
void CardEditor::rowChanged() {
    goGridRecord(list_, t_);
    showRow();
}

// In Add mode the input boxes are left alone, so choosing another row does not wipe what was
// typed. Seats, capacity and record code still follow the selection.
void CardEditor::showRow() {
    const bool none = selectedRec() == 0;
    if (mode_ != Add) {
        const QStringList v = none ? QStringList() : cardValues(t_, layout_);
        for (int i = 0; i < inputs_.size(); ++i) {
            const bool number = layout_.fields[i].type == 'N';
            // With no record the list is empty and each box gets its default: "0" for a number,
            // otherwise blank.
            inputs_[i]->setText(v.value(i, number ? QStringLiteral("0") : QString()));
        }
    }
    if (layout_.seats) {
        const Seats s = none ? Seats{} : readSeats(t_);
        for (int n = 1; n <= kSeatBoxes; ++n) seats_[size_t(n - 1)]->setChecked(s[size_t(n - 1)]);
        capacity_->setText(QString::number(none ? 0 : qRound(t_.n(QStringLiteral("kapasite")))));
    }
    stamp_->setText(none ? QString() : t_.s(QStringLiteral("id16")));
}

// mode_ is set before showRow(), which depends on it. Leaving Add therefore reloads the boxes from
// the selected record and drops the typed values.
void CardEditor::setMode(Mode m) {
    mode_ = m;
    modes_[size_t(m - 1)]->setChecked(true);
    list_->setFocus();
    showRow();
    const ModeLook& look = kModes[m - 1];
    panelHeading_->setText(QString::fromUtf8(look.heading));
    setPanelColour(panel_, look.colour);
    // Seat clicks are stored without confirmation, so they are offered only in View mode.
    if (seatPanel_) seatPanel_->setVisible(m == View);
    const bool editable = m == Add || m == Change;
    for (int i = 0; i < inputs_.size(); ++i) {
        inputs_[i]->setReadOnly(!editable);
        if (m == Add) inputs_[i]->setText(layout_.fields[i].type == 'N' ? QStringLiteral("0") : QString());
    }
    if (editable && !inputs_.isEmpty()) inputs_[0]->setFocus();
}

// Acts on the selected record according to the mode. Refused input leaves the mode and the typed
// values in place for correction.
void CardEditor::confirm() {
    if (mode_ == View) return;
    const int rec = selectedRec();
    if (mode_ == Delete) {
        // A layout whose right is 0 needs no permission; otherwise deleting asks for LevelDelete
        // and saving for LevelSave.
        if (rec > 0 && (layout_.right == 0 || yetkiKontrol(layout_.right, LevelDelete))) {
            t_.go(rec);
            const QString refusal = layout_.documentTypes() ? documentDeleteRefusal(t_) : QString();
            if (!refusal.isEmpty()) {
                kp::dialogs().wait(refusal);
            } else if (kp::dialogs().message(cardDeleteQuestion(t_, layout_), kp::Buttons::OkCancel,
                                             QString::fromUtf8("kayıt silme işlemi"), kp::Icon::Question,
                                             kp::Answer::Ok) == kp::Answer::Ok) {
                // Determined before the deletion, while the list still contains the record.
                const int next = recordAfterDelete(list_);
                if (kp::Status s = t_.deleteRecord(); !s)
                    showWarning(layout_.title, s.message());
                refreshList(next);
            }
        }
        // Delete mode ends after one attempt, including a refused or cancelled one.
        setMode(View);
        return;
    }

    // Add or change.
    if (layout_.right != 0 && !yetkiKontrol(layout_.right, LevelSave)) return;
    QStringList values;
    for (QLineEdit* e : inputs_) values << e->text();
    // The index of the first field that fails, negative when none does; its caption goes into the
    // refusal.
    const int failing = firstFailingField(layout_, values);
    if (failing >= 0) {
        kp::dialogs().wait(cardRefusal(layout_.fields[failing].caption));
        return;
    }
    if (mode_ == Change) {
        if (rec == 0) {
            setMode(View);
            return;
        }
        // Puts the table on the selected record before saveCard() is called for a change.
        t_.go(rec);
    }
    if (kp::Status s = saveCard(t_, layout_, values, mode_ == Add); !s) {
        showWarning(layout_.title, s.message());
        // The mode is kept after a failure. In Add the typed values remain, while in Change the
        // boxes are reloaded from the record.
        refreshList(rec);
        return;
    }
    refreshList(t_.recno());
    setMode(View);
}

// Stores the whole seat plan after each click, and does nothing when no record is selected.
void CardEditor::oturum() {
    const int rec = selectedRec();
    if (rec == 0) return;
    t_.go(rec);
    Seats s{};
    for (int n = 1; n <= kSeatBoxes; ++n) s[size_t(n - 1)] = seats_[size_t(n - 1)]->isChecked();
    if (kp::Status st = storeSeats(t_, s); !st) {
        showWarning(layout_.title, st.message());
        // Sets the boxes back to what the table holds, undoing the click on screen.
        showRow();
        return;
    }
    capacity_->setText(QString::number(seatCount(s)));
}

// The trimmed, lower-case name serves for the layout, the file and the workspace entry. The layout
// is looked up first, so an unknown name opens no table.
void hazirKart(QWidget* parent) {
    const QString name = ctx().kart_dosya.trimmed().toLower();
    const auto layout = cardLayout(name, ctx().kurumturu);
    if (!layout) {
        kp::dialogs().wait(QString::fromUtf8("Bu tanım kartı bulunamadı: %1").arg(name));
        return;
    }
    if (kp::Status s = dosyaac(name, DataFolder); !s) {
        showWarning(layout->title, s.message());
        return;
    }
    // The workspace entry is used only after dosyaac() succeeded. exec() blocks, so the layout
    // outlives the form.
    CardEditor form(*layout, kp::ws()[name], parent);
    form.exec();
}

}  // namespace kc
