/*
 * Checks the income and expense headings: seeding them from existing movements, changing them
 * through Categories, and editing them in the CategoryEditor tree. Headings live in gidergelir,
 * where ggkim tells the kinds apart: 1 goes with the movements in ggelir, 2 with those in ggider.
 * Movements hold the names of their headings as text, so a rename has to reach them, while a
 * removal leaves them as they are. The first fixture opens the three tables and offers helpers to
 * add and list rows; the second adds a few expense headings for the editor tests.
 */
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "accounting/expensecats.h"
#include "accounting/expensecatsform.h"
#include "accounting/plugin.h"
#include "accounting_fixture.h"
#include "core/catalogue.h"
#include "core/menuforms.h"

using namespace kc::accounting;

namespace {

class ExpenseCategoriesTest : public kt::AccountingTest {
protected:
    void SetUp() override {
        AccountingTest::SetUp();
        // The movement tables belong to the year folder and the headings to the data folder. They
        // stay open under their names, which the helpers use to reach them.
        for (const char* t : {"ggider", "ggelir"})
            ASSERT_TRUE(kc::dosyaac(QString::fromLatin1(t), kc::YearFolder).ok());
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("gidergelir"), kc::DataFolder).ok());
    }
    // Adds a movement with a main heading and a sub-heading. Either may be empty, which the
    // seeding test relies on.
    void move(const char* table, const QString& a, const QString& b) {
        ASSERT_TRUE(kp::ws()[QString::fromLatin1(table)]
                        .append({{"tarih", kp::Value(QDate(2013, 11, 2))}, {"gider1", kp::Value(a)},
                                 {"gider2", kp::Value(b)}, {"miktar", kp::Value(10)}})
                        .ok());
    }
    kp::Table& cats() { return kp::ws()["gidergelir"]; }
    // Rows of gidergelir as "kind:main/sub" in table order.
    QStringList rows() {
        // Walks the table and leaves it at its end, so a caller that needs a record must position
        // it again.
        QStringList out;
        for (cats().goTop(); !cats().eof(); cats().skip())
            out << QStringLiteral("%1:%2/%3").arg(int(cats().n("ggkim"))).arg(cats().s("gidgel1"), cats().s("gidgel2"));
        return out;
    }
    QStringList headings(const char* table, const char* field) {
        QStringList out;
        kp::Table& m = kp::ws()[QString::fromLatin1(table)];
        for (m.goTop(); !m.eof(); m.skip()) out << m.s(QString::fromLatin1(field));
        // Sorted, so that the expected lists do not depend on the order in which the movements
        // were stored.
        out.sort();
        return out;
    }
};

TEST_F(ExpenseCategoriesTest, SeedsBothKindsOnceAndNeverAnEmptiedTable) {
    // The movements include a main heading without a sub-heading, a repeated pair, and a
    // sub-heading without a main one. The pair must give one row, and "Yetim" none.
    move("ggider", QStringLiteral("Kira"), QString());
    move("ggider", QStringLiteral("Elektrik"), QStringLiteral("Merkez"));
    move("ggider", QStringLiteral("Elektrik"), QStringLiteral("Merkez"));
    move("ggider", QStringLiteral("Elektrik"), QStringLiteral("Şube"));
    move("ggider", QString(), QStringLiteral("Yetim"));
    move("ggelir", QStringLiteral("Kantin"), QStringLiteral("Çay"));
    kc::ctx().gislem = 1;
    ASSERT_TRUE(openMovementKind(1).ok());
    // Expected order: for kind 2 the main headings by name, then their sub-headings, and after
    // that the same for kind 1. A main heading is a row of its own with "zubel" in the sub-heading
    // field. Both kinds are seeded, although kind 1 alone was opened.
    const QStringList seeded{"2:Elektrik/zubel", "2:Kira/zubel",    "2:Elektrik/Merkez",
                             QString::fromUtf8("2:Elektrik/Şube"), "1:Kantin/zubel", QString::fromUtf8("1:Kantin/Çay")};
    EXPECT_EQ(rows(), seeded);
    // Opening a kind also selects its movement table, here ggelir for kind 1.
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("ggelir"));
    ASSERT_TRUE(openMovementKind(2).ok());
    EXPECT_EQ(rows(), seeded);  // a second opening adds nothing
    // After a deletion the loop goes back to the top instead of skipping, so it ends once no row
    // is left to stand on.
    for (cats().goTop(); !cats().eof(); cats().goTop()) ASSERT_TRUE(cats().deleteRecord().ok());
    // The movements are still there, so seeding again would bring back headings the user had
    // deleted. The table must stay empty.
    ASSERT_TRUE(openMovementKind(2).ok());
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(ExpenseCategoriesTest, NoMovementsLeaveTheTableEmpty) {
    ASSERT_TRUE(openMovementKind(2).ok());
    EXPECT_EQ(cats().reccount(), 0);
}

TEST_F(ExpenseCategoriesTest, DuplicatesAndRenamesWithinOneKind) {
    // Two objects work on the same table, one for each kind, to show that a change through one
    // does not touch the other.
    Categories exp(2), inc(1);
    // The blanks around the name are cut before storing, which is why the plain "Kira" on the next
    // line already exists.
    EXPECT_EQ(exp.addMain(QStringLiteral("  Kira ")), Change::Done);
    EXPECT_EQ(exp.addMain(QStringLiteral("Kira")), Change::Exists);
    EXPECT_EQ(inc.addMain(QStringLiteral("Kira")), Change::Done);  // the other kind is independent
    EXPECT_EQ(exp.addMain(QStringLiteral("Kiralar")), Change::Done);  // no prefix match
    EXPECT_EQ(exp.addSub(QStringLiteral("Kira"), QStringLiteral("Merkez")), Change::Done);
    EXPECT_EQ(exp.addSub(QStringLiteral("Kira"), QStringLiteral("Merkez")), Change::Exists);
    EXPECT_EQ(exp.addSub(QStringLiteral("Kira"), QStringLiteral("Şube")), Change::Done);
    // A rename onto a name already in use is refused, for a sub-heading under the same main
    // heading as well as for a main heading.
    EXPECT_EQ(exp.renameSub(QStringLiteral("Kira"), QStringLiteral("Şube"), QStringLiteral("Merkez")), Change::Exists);
    EXPECT_EQ(exp.renameMain(QStringLiteral("Kira"), QStringLiteral("Kiralar")), Change::Exists);
    EXPECT_EQ(exp.addMain(QString(60, u'x')), Change::Done);
    // The name of 60 characters is found by its first 50, so longer names are cut to 50 when
    // stored.
    EXPECT_TRUE(exp.hasMain(QString(50, u'x')));

    move("ggider", QStringLiteral("Kira"), QStringLiteral("Merkez"));
    move("ggider", QStringLiteral("Kira"), QStringLiteral("Şube"));
    move("ggelir", QStringLiteral("Kira"), QStringLiteral("Merkez"));
    EXPECT_EQ(exp.renameMain(QStringLiteral("Kira"), QStringLiteral("Bina")), Change::Done);
    // The main heading is already called Bina at this point, so the sub-heading has to be looked
    // up under the new name.
    EXPECT_EQ(exp.renameSub(QStringLiteral("Bina"), QStringLiteral("Merkez"), QStringLiteral("Ana bina")), Change::Done);
    EXPECT_EQ(headings("ggider", "gider1"), (QStringList{"Bina", "Bina"}));
    EXPECT_EQ(headings("ggider", "gider2"), (QStringList{"Ana bina", QString::fromUtf8("Şube")}));
    EXPECT_EQ(headings("ggelir", "gider1"), QStringList{"Kira"});  // other kind untouched
    const auto h = exp.headings();
    // Bina, Kiralar and the long name are left. ASSERT is used because h[0] is read next.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].name, QStringLiteral("Bina"));
    EXPECT_EQ(h[0].subs, (QStringList{"Ana bina", QString::fromUtf8("Şube")}));

    EXPECT_EQ(exp.remove(QStringLiteral("Bina"), QStringLiteral("Ana bina")), Change::Done);
    EXPECT_EQ(exp.headings()[0].subs, QStringList{QString::fromUtf8("Şube")});
    // An empty sub-heading means the main heading itself. Of the three main headings two stay, and
    // the one of the other kind is not touched.
    EXPECT_EQ(exp.remove(QStringLiteral("Bina"), QString()), Change::Done);
    EXPECT_EQ(exp.headings().size(), 2u);
    EXPECT_EQ(inc.headings().size(), 1u);
    EXPECT_EQ(headings("ggider", "gider1"), (QStringList{"Bina", "Bina"}));  // movements keep the name
}

// Kira comes before Elektrik because the tree shows them in the order they were added, so items 0
// and 1 in the tests rely on this sequence.
class CategoryEditorTest : public ExpenseCategoriesTest {
protected:
    void SetUp() override {
        ExpenseCategoriesTest::SetUp();
        // The editor gets no kind as an argument; it is set in the context before the editor is
        // built.
        kc::ctx().gislem = 2;
        Categories c(2);
        c.addMain(QStringLiteral("Kira"));
        c.addSub(QStringLiteral("Kira"), QStringLiteral("Merkez"));
        c.addMain(QStringLiteral("Elektrik"));
        move("ggider", QStringLiteral("Kira"), QStringLiteral("Merkez"));
    }
    // Enters a name in the panel and confirms it. The panel must have been opened by one of the
    // buttons before.
    void type(CategoryEditor& e, const QString& text) {
        e.input()->setText(text);
        QTest::mouseClick(e.confirmButton(), Qt::LeftButton);
    }
    void click(QTreeWidgetItem* item, CategoryEditor& e) {
        // A tree widget takes mouse events on its viewport, and visualItemRect() is in viewport
        // coordinates. The item must be in view, so the editor needs a size large enough to show
        // it.
        QTest::mouseClick(e.tree()->viewport(), Qt::LeftButton, {}, e.tree()->visualItemRect(item).center());
    }
};

TEST_F(CategoryEditorTest, TreeButtonsAndPanel) {
    CategoryEditor e;
    e.resize(1024, 768);
    e.show();
    ASSERT_EQ(e.tree()->topLevelItemCount(), 2);
    EXPECT_EQ(e.tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Merkez"));
    EXPECT_FALSE(e.panel()->isVisible());
    // Nothing is selected yet, so renaming has no target: a message comes up and the panel stays
    // closed.
    QTest::mouseClick(e.renameButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("İLK OLARAK ANA BAŞLIK SEÇİMİ YAPINIZ"));
    EXPECT_FALSE(e.panel()->isVisible());

    QTest::mouseClick(e.newMainButton(), Qt::LeftButton);
    EXPECT_EQ(e.titleLine()->text(), QString::fromUtf8("Yeni Ana Başlık Tanımla"));
    type(e, QStringLiteral("Kira"));
    // A name that exists closes the panel again, with a message that carries its own timeout.
    EXPECT_EQ(dialogs_.calls.last().text, QString::fromUtf8("Kira Bu kayıt zaten var"));
    EXPECT_EQ(dialogs_.calls.last().timeout, 9);
    EXPECT_FALSE(e.panel()->isVisible());
    QTest::mouseClick(e.newMainButton(), Qt::LeftButton);
    type(e, QStringLiteral("Yemek"));
    EXPECT_EQ(e.tree()->topLevelItemCount(), 3);
    // The new main heading becomes the current one, which lets the sub-heading below be added
    // without a click in the tree.
    EXPECT_EQ(e.currentMain(), QStringLiteral("Yemek"));
    EXPECT_EQ(e.tree()->topLevelItem(2)->foreground(0).color(), QColor(0, 0, 255));
    // a sub-heading right after, without a click
    QTest::mouseClick(e.newSubButton(), Qt::LeftButton);
    EXPECT_EQ(e.titleLine()->text(), QString::fromUtf8("Yemek Alt Başlıkları"));
    type(e, QStringLiteral("Öğle"));
    EXPECT_EQ(e.tree()->topLevelItem(2)->child(0)->text(0), QString::fromUtf8("Öğle"));
    EXPECT_EQ(e.currentSub(), QString::fromUtf8("Öğle"));

    // rename a sub-heading by a click on the tree: the movements follow
    click(e.tree()->topLevelItem(0)->child(0), e);
    EXPECT_EQ(e.currentMain(), QStringLiteral("Kira"));
    EXPECT_EQ(e.currentSub(), QStringLiteral("Merkez"));
    QTest::mouseClick(e.renameButton(), Qt::LeftButton);
    EXPECT_EQ(e.titleLine()->text(), QString::fromUtf8("Kira - Merkez İsim Değişikliği"));
    // The panel opens with the current name filled in, ready to be changed.
    EXPECT_EQ(e.input()->text(), QStringLiteral("Merkez"));
    type(e, QStringLiteral("Bina"));
    EXPECT_EQ(e.tree()->topLevelItem(0)->child(0)->foreground(0).color(), QColor(255, 0, 0));
    // The one movement was under Kira and Merkez, and its sub-heading now has the new name.
    EXPECT_EQ(headings("ggider", "gider2"), QStringList{"Bina"});
    // rename a main heading onto another one
    click(e.tree()->topLevelItem(1), e);
    QTest::mouseClick(e.renameButton(), Qt::LeftButton);
    type(e, QStringLiteral("Kira"));
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("BU KAYIT ZATEN VAR"));
    // empty input keeps the panel open
    QTest::mouseClick(e.renameButton(), Qt::LeftButton);
    // Blanks count as empty input, so nothing is changed and the panel waits for a name.
    type(e, QStringLiteral("   "));
    EXPECT_TRUE(e.panel()->isVisible());

    QWidget* w = &e;
    kt::saveScreenshot(w->grab(), "i48_categories");

    // delete, cancelled then confirmed
    click(e.tree()->topLevelItem(0), e);
    QTest::mouseClick(e.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(e.titleLine()->text(), QString::fromUtf8("KiraAna başlık Silme İşlemi"));
    // The answers are used up in order: the first confirmation is cancelled, the second one
    // accepted.
    dialogs_.answers = {kp::Answer::Cancel, kp::Answer::Ok};
    QTest::mouseClick(e.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Kira   kaydını silmek istediğinizden emin misiniz?"));
    // Cancelling keeps all three headings but closes the panel.
    EXPECT_EQ(e.tree()->topLevelItemCount(), 3);
    EXPECT_FALSE(e.panel()->isVisible());
    // The editor is still in its delete mode, so a click on a heading opens the panel again
    // without the delete button, this time with another title.
    click(e.tree()->topLevelItem(0), e);
    EXPECT_EQ(e.titleLine()->text(), QString::fromUtf8("Kira Silme işlemi"));
    QTest::mouseClick(e.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(e.tree()->topLevelItemCount(), 2);
    // The selected heading is gone, so there must be no current one that a later rename or new
    // sub-heading could refer to.
    EXPECT_TRUE(e.currentMain().isEmpty());
    // Read through a new object, so the table is checked and not just the tree.
    EXPECT_EQ(Categories(2).headings().size(), 2u);
    EXPECT_EQ(headings("ggider", "gider1"), QStringList{"Kira"});
}

TEST_F(CategoryEditorTest, EntryProgramOpensByMode) {
    kc::registerAccountingPlugin();
    kc::ctx().islem = QStringLiteral("hareket");
    QString opened;
    // openForm() blocks while its modal window is open. The timer fires inside that event loop,
    // notes the title and closes the window, so that the call returns.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = w->windowTitle();
            w->close();
        }
    });
    kc::openForm(QStringLiteral("gider"), nullptr);
    // The mode "hareket" together with kind 2 from the fixture opens the expense movements.
    EXPECT_EQ(opened, QString::fromUtf8("Gider  Hareketleri"));
    kc::ctx().islem = QStringLiteral("xyz");
    // No timer is waiting here, so a modal window opened by mistake would hold up the test.
    kc::openForm(QStringLiteral("gider"), nullptr);  // opens nothing
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("ggider"));
}

}  // namespace
