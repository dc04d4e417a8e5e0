#pragma once
// Reusable control classes. `vok`: styled controls that forms place when they are built (the
// action button `yeni`, the close button `kapat`, a grid, a framed container, the class-level
// button). `xclick`: plain controls a form creates at run time by class name; they hand their
// clicks to the owning form through XClickOwner.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

namespace kc::vok {

// Action button of the exam forms: no caption or picture of its own, a hand pointer.
class yeni : public QPushButton {
    Q_OBJECT
public:
    explicit yeni(QWidget* parent = nullptr);
};

// Close button: picture ozl/kapat.bmp (the caption "Kapat" when the picture is missing), tooltip
// and status text "Kapat"; a click closes the window (form) that holds it, and only that one.
class kapat : public QPushButton {
    Q_OBJECT
public:
    explicit kapat(QWidget* parent = nullptr);
};

class degis : public QPushButton {
    Q_OBJECT
public:
    explicit degis(QWidget* parent = nullptr);  // caption "xxxx", nothing else
};

// Grid: no header or row sizing by the user, header height 25, row height 17, whole rows
// selected, no cell selection.
class vokgrid : public QTableView {
    Q_OBJECT
public:
    explicit vokgrid(QWidget* parent = nullptr);
};

// Container with a border of 2 holding one inner container "Container4", also with a border of 2.
class vokkutu : public QFrame {
    Q_OBJECT
public:
    explicit vokkutu(QWidget* parent = nullptr);
    QFrame* container4() const { return inner_; }

private:
    QFrame* inner_;
};

// Class-level button: picture ozl/wznext.bmp beside its caption, which is the class-level name
// at `ozseviye` in `siniflar` (1-based) followed by ".siniflar". A click does nothing.
class seviyesec : public QPushButton {
    Q_OBJECT
public:
    seviyesec(const QStringList& siniflar, int ozseviye, QWidget* parent = nullptr);
    // The same over the global class-name list _siniflar.
    explicit seviyesec(int ozseviye, QWidget* parent = nullptr);
};

}  // namespace kc::vok

namespace kc::xclick {

// A form that creates `buton` or `oyunkare` controls implements this; the controls find it among
// their parent widgets.
class XClickOwner {
public:
    virtual ~XClickOwner() = default;
    virtual void butonbas(const QString& controlName) { (void)controlName; }
    virtual void kutu(const QString& controlName) { (void)controlName; }
};

class buton : public QPushButton {
    Q_OBJECT
public:
    explicit buton(QWidget* parent = nullptr);  // a click calls the owner's butonbas(name)
};

class metin1 : public QLineEdit {  // plain caption box
    Q_OBJECT
public:
    explicit metin1(QWidget* parent = nullptr);
};

// Text box that shows it was changed: on getting the focus it keeps its value in the global
// `ilk`; on losing it, a value different from `ilk` turns its background green RGB(0,255,128).
class metin2 : public QLineEdit {
    Q_OBJECT
public:
    explicit metin2(QWidget* parent = nullptr);
    bool changed() const { return changed_; }
    static QColor changedColour() { return QColor(0, 255, 128); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool changed_ = false;
};

class kombo : public QComboBox {  // drop-down list over a value list
    Q_OBJECT
public:
    explicit kombo(QWidget* parent = nullptr);
};

class oyunkare : public QLabel {  // a click or double click calls the owner's kutu(name)
    Q_OBJECT
public:
    explicit oyunkare(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class isaretkutu : public QCheckBox {  // no caption
    Q_OBJECT
public:
    explicit isaretkutu(QWidget* parent = nullptr);
};

// Creates a control of class `className` ("buton", "metin1", "metin2", "kombo", "oyunkare",
// "isaretkutu") named `name` in `parent`, visible; nullptr for an unknown class.
QWidget* create(const QString& className, const QString& name, QWidget* parent);

}  // namespace kc::xclick
