/*
 * Gives shared form controls their look and fixed behaviour, and passes the clicks of controls
 * created at run time to the form that holds them. create() turns a class name into a visible,
 * named child; on a click that child searches up its parents for an XClickOwner and reports its
 * object name. The text box that marks changes works through one value shared by the whole
 * program, so it relies on the order of focus events.
 */
#include "core/controls.h"
#include "platform/filecase.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/procs_globals.h"

namespace kc::vok {

yeni::yeni(QWidget* parent) : QPushButton(parent) { setCursor(Qt::PointingHandCursor); }

kapat::kapat(QWidget* parent) : QPushButton(parent) {
    const QString pic = kp::existingCase(QStringLiteral("ozl/kapat.bmp"));
    if (QFileInfo::exists(pic))
        setIcon(QIcon(pic));
    else
        setText(QStringLiteral("Kapat"));
    setToolTip(QStringLiteral("Kapat"));
    setStatusTip(QStringLiteral("Kapat"));
    // In a dialog, Enter could otherwise trigger this button and close the form while the user is
    // typing.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (QWidget* w = window()) w->close();
    });
}

degis::degis(QWidget* parent) : QPushButton(QStringLiteral("xxxx"), parent) {}

vokgrid::vokgrid(QWidget* parent) : QTableView(parent) {
    // Fixed stops only the user's dragging; code can still set column widths.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setFixedHeight(25);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowered because the style's own minimum may exceed 17 and would then limit the row height.
    verticalHeader()->setMinimumSectionSize(17);
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->hide();  // no record mark
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

vokkutu::vokkutu(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    inner_ = new QFrame(this);
    inner_->setObjectName(QStringLiteral("Container4"));
    inner_->setFrameShape(QFrame::Box);
    inner_->setLineWidth(2);
    // The layout's margins keep the inner border apart from the outer one.
    auto* l = new QVBoxLayout(this);
    l->addWidget(inner_);
}

seviyesec::seviyesec(const QStringList& siniflar, int ozseviye, QWidget* parent) : QPushButton(parent) {
    const QString pic = kp::existingCase(QStringLiteral("ozl/wznext.bmp"));
    if (QFileInfo::exists(pic)) setIcon(QIcon(pic));
    // With 12 names, 12 reads index 11, while 0 or 13 leaves only ".siniflar".
    const QString name = ozseviye >= 1 && ozseviye <= siniflar.size() ? siniflar.at(ozseviye - 1) : QString();
    setText(name + QStringLiteral(".siniflar"));
}

// Copies the names at construction, so later changes to the global list don't alter the caption.
seviyesec::seviyesec(int ozseviye, QWidget* parent)
    : seviyesec(QStringList(ctx()._siniflar.items.begin(), ctx()._siniflar.items.end()), ozseviye, parent) {}

}  // namespace kc::vok

namespace kc::xclick {

namespace {
XClickOwner* ownerOf(QWidget* w) {
    // Starts at the parent and takes the nearest owner; without one the click has no effect.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* o = dynamic_cast<XClickOwner*>(p)) return o;
    return nullptr;
}
}  // namespace

buton::buton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (XClickOwner* o = ownerOf(this)) o->butonbas(objectName());
    });
}

metin1::metin1(QWidget* parent) : QLineEdit(parent) { setFrame(false); }

metin2::metin2(QWidget* parent) : QLineEdit(parent) {}

void metin2::focusInEvent(QFocusEvent* e) {
    // One value serves all these boxes: Qt delivers the old box's focus-out before the new box's
    // focus-in, so the comparison below still sees its own text.
    setFocusValue(text());
    QLineEdit::focusInEvent(e);
}

void metin2::focusOutEvent(QFocusEvent* e) {
    if (text() != focusValue()) {
        // Nothing here resets the mark, so it stays even if the first text is typed again.
        changed_ = true;
        QPalette p = palette();
        p.setColor(QPalette::Base, changedColour());
        setPalette(p);
    }
    QLineEdit::focusOutEvent(e);
}

kombo::kombo(QWidget* parent) : QComboBox(parent) { setEditable(false); }

oyunkare::oyunkare(QWidget* parent) : QLabel(parent) {}

void oyunkare::mouseReleaseEvent(QMouseEvent* e) {
    // Dragging off the label before releasing cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        if (XClickOwner* o = ownerOf(this)) o->kutu(objectName());
    QLabel::mouseReleaseEvent(e);
}

void oyunkare::mouseDoubleClickEvent(QMouseEvent* e) {
    if (XClickOwner* o = ownerOf(this)) o->kutu(objectName());
    QLabel::mouseDoubleClickEvent(e);
}

isaretkutu::isaretkutu(QWidget* parent) : QCheckBox(parent) {}

QWidget* create(const QString& className, const QString& name, QWidget* parent) {
    // " Buton " also matches "buton".
    const QString c = className.trimmed().toLower();
    QWidget* w = nullptr;
    if (c == QLatin1String("buton")) w = new buton(parent);
    else if (c == QLatin1String("metin1")) w = new metin1(parent);
    else if (c == QLatin1String("metin2")) w = new metin2(parent);
    else if (c == QLatin1String("kombo")) w = new kombo(parent);
    else if (c == QLatin1String("oyunkare")) w = new oyunkare(parent);
    else if (c == QLatin1String("isaretkutu")) w = new isaretkutu(parent);
    if (!w) return nullptr;
    w->setObjectName(name);
    // A child added to a form already on screen stays hidden until shown.
    w->show();
    return w;
}

}  // namespace kc::xclick
