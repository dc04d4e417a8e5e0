// The control classes: the change-marking text box, the close button, and the run-time controls
// that hand their clicks to the owning form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

#include "common/fixture.h"
#include "core/context.h"
#include "core/controls.h"

using namespace kc;

namespace {

// Builds the controls in memory and drives them with synthetic Qt events and clicks, then reads
// back text, colours, visibility and what the owner recorded. Each test starts from a reset
// context, since some labels are read from it. Controls made by class name get only a name and a
// parent form, and their clicks travel back through that parent.
class Controls : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        resetContext();
    }
    // Sent straight to the widget, so no window has to be shown or active. sendEvent returns after
    // the handlers have run, which lets the event live on the stack.
    static void focusIn(QWidget* w) {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
    static void focusOut(QWidget* w) {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
};

// Parent and click receiver in one object; it keeps the reported names in order, so a test sees
// both which control reported and how often.
class OwnerForm : public QWidget, public xclick::XClickOwner {
public:
    void butonbas(const QString& name) override { pressed << name; }
    void kutu(const QString& name) override { boxes << name; }
    QStringList pressed, boxes;
};

}  // namespace

TEST_F(Controls, Metin2TurnsGreenOnlyAfterAChange) {
    QWidget form;
    auto* box = static_cast<xclick::metin2*>(xclick::create(QStringLiteral("metin2"), QStringLiteral("t1"), &form));
    ASSERT_NE(box, nullptr);
    box->setText(QStringLiteral("150"));
    const QColor before = box->palette().color(QPalette::Base);

    // The text set above came before the focus arrived, so it must not count: only a difference
    // between focus in and focus out marks the box.
    focusIn(box);
    focusOut(box);  // tabbed through without a change
    EXPECT_FALSE(box->changed());
    EXPECT_EQ(box->palette().color(QPalette::Base), before);

    focusIn(box);
    box->setText(QStringLiteral("175"));
    focusOut(box);
    EXPECT_TRUE(box->changed());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0, 255, 128));
}

TEST_F(Controls, KapatClosesOnlyItsOwnForm) {
    QDialog outer;
    outer.show();
    // Declared after its parent so that it is destroyed first and leaves outer's child list; the
    // other way round, outer would delete a stack object.
    QDialog inner(&outer);
    auto* close = new vok::kapat(&inner);
    inner.show();
    EXPECT_EQ(close->toolTip(), QStringLiteral("Kapat"));
    EXPECT_EQ(close->statusTip(), QStringLiteral("Kapat"));
    close->click();
    EXPECT_FALSE(inner.isVisible());
    EXPECT_TRUE(outer.isVisible());
}

TEST_F(Controls, RunTimeControlsReportToTheirForm) {
    OwnerForm form;
    auto* b = xclick::create(QStringLiteral("buton"), QStringLiteral("but1"), &form);
    auto* k = xclick::create(QStringLiteral("OYUNKARE"), QStringLiteral("kare3"), &form);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(k, nullptr);
    // The form is never shown, so isVisible() would be false here; isHidden() tells whether the
    // control would appear together with its form.
    EXPECT_FALSE(b->isHidden());
    static_cast<QPushButton*>(b)->click();
    EXPECT_EQ(form.pressed, QStringList{QStringLiteral("but1")});

    k->resize(20, 20);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, k->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, k->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, k->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(k, &press);
    QApplication::sendEvent(k, &release);
    // Qt delivers a quick second press as a double-click event, so a control that counted only
    // plain presses would report once here, not twice.
    QApplication::sendEvent(k, &twice);
    EXPECT_EQ(form.boxes, (QStringList{QStringLiteral("kare3"), QStringLiteral("kare3")}));

    for (const char* cls : {"metin1", "kombo", "isaretkutu"}) {
        QWidget* w = xclick::create(QString::fromLatin1(cls), QStringLiteral("x"), &form);
        ASSERT_NE(w, nullptr) << cls;
        EXPECT_FALSE(w->isHidden()) << cls;
    }
    auto* combo = static_cast<QComboBox*>(xclick::create(QStringLiteral("kombo"), QStringLiteral("t4"), &form));
    EXPECT_FALSE(combo->isEditable());
    // An unknown class name yields null, so callers have to check the result.
    EXPECT_EQ(xclick::create(QStringLiteral("yok"), QStringLiteral("x"), &form), nullptr);
}

TEST_F(Controls, VokClassesCarryTheirSettings) {
    vok::vokgrid grid;
    QStandardItemModel model(3, 2);
    // The header has no sections until a model is set, and the resize mode of section 0 can only
    // be asked once there is one.
    grid.setModel(&model);
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 17);
    EXPECT_EQ(grid.horizontalHeader()->height(), 25);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    vok::vokkutu box;
    ASSERT_NE(box.container4(), nullptr);
    EXPECT_EQ(box.container4()->objectName(), QStringLiteral("Container4"));
    EXPECT_EQ(box.lineWidth(), 2);
    EXPECT_EQ(box.container4()->lineWidth(), 2);

    // The number counts from 1: 2 picks the second entry, and ".siniflar" is appended to it.
    // Without a list, as below, the entries come from the context.
    vok::seviyesec level(QStringList{u"Lise 1. Sınıflar"_qs, u"Lise 2. Sınıflar"_qs}, 2);
    EXPECT_EQ(level.text(), QStringLiteral("Lise 2. Sınıflar.siniflar"));
    ctx()._siniflar.items = {QStringLiteral("9-A")};
    EXPECT_EQ(vok::seviyesec(1).text(), QStringLiteral("9-A.siniflar"));
    EXPECT_EQ(vok::degis().text(), QStringLiteral("xxxx"));
    EXPECT_TRUE(vok::yeni().text().isEmpty());
}
