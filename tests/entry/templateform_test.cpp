// The template editor: opens on the row named by islem, stores text and flag with "Kaydet",
// stores nothing when closed otherwise.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "entry/entry_fixture.h"
#include "entry/templateform.h"

using namespace kc::entry;

namespace kt {
namespace {

// Drives the template form on a real template table. The global islem picks the row the form opens
// on and hyetki[0] holds the right to save, so both are set before a form is constructed. One test
// runs three forms in turn on the same table: the first saves, the second reads the saved values
// back and is closed, and the third is refused the save.
class TemplateFormTest : public EntryTest {};

TEST_F(TemplateFormTest, KaydetStoresTextAndFlagOfTheRowAndClosingStoresNothing) {
    kc::ctx().hyetki[0] = 2;
    kc::ctx().islem = QStringLiteral("2");
    {
        TemplateForm f;
        EXPECT_EQ(child<QLabel>(f, "baslik1")->text(), "ÇIKIŞ MESAJI");
        EXPECT_EQ(f.flagBox()->currentText(), "KULLANILMIYOR");
        picture(f, "pi_mesaj");
        f.textBox()->setFocus();
        f.textBox()->selectAll();
        QTest::keyClicks(f.textBox(), "GULE GULE *** +++");
        f.flagBox()->setCurrentIndex(1);
        click(f, "kaydet");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    auto t = readTemplate(kExitTemplateRow);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "GULE GULE *** +++");
    EXPECT_TRUE(t->active);
    // The table is left on record 2, the row that islem "2" names.
    EXPECT_EQ(kp::ws()["mesajsabit"].recno(), 2);
    {
        TemplateForm f;
        EXPECT_EQ(f.textBox()->toPlainText(), "GULE GULE *** +++");
        EXPECT_EQ(f.flagBox()->currentText(), "AKTİF");
        // The box cuts long text even when it is set from code: of 300 characters 225 remain. This
        // edit and the flag change below must not reach the table.
        f.textBox()->setPlainText(QString(300, u'a'));
        EXPECT_EQ(f.textBox()->toPlainText().size(), 225);
        f.flagBox()->setCurrentIndex(0);
        QTest::mouseClick(child<QToolButton>(f, "kapat"), Qt::LeftButton);
    }
    t = readTemplate(kExitTemplateRow);
    EXPECT_EQ(t->text, "GULE GULE *** +++");
    EXPECT_TRUE(t->active);
    // The entry row is untouched, and a look-only user cannot save.
    EXPECT_FALSE(readTemplate(kEntryTemplateRow)->active);
    kc::ctx().hyetki[0] = 1;
    kc::ctx().islem = QStringLiteral("1");
    TemplateForm f;
    f.textBox()->setPlainText(QStringLiteral("yeni"));
    click(f, "kaydet");
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(readTemplate(kEntryTemplateRow)->text.startsWith(u"SAYIN VELIMIZ"));
}

}  // namespace
}  // namespace kt
