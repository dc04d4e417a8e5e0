// Branches and classes: the class card, the branch filter, deleting, the level box and the push
// of levels and streams to the students.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/datepicker.h"
#include "core/fieldbox.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/year_fixture.h"
#include "definitions/cardeditor.h"
#include "definitions/classes.h"
#include "definitions/classesform.h"
#include "definitions/plugin.h"
#include "definitions/typing.h"
#include "exams/reports/picklists.h"
#include "platform/table.h"
#include "platform/variables.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

// Drives the class form the way a user does, with mouse clicks and typed keys, and then reads the
// class and student tables to see what was stored. A test starts with two branches, one blank
// class row and two teachers; a test that needs students opens their table itself. Messages and
// questions land in dialogs_, where answers can also be queued before a click. Form and tests
// share the workspace's tables, so filters and the current row set by one are seen by the other.
class Classes : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        // Full rights are the default here, so that a refused click cannot be mistaken for a fault
        // in storing. The test of rights switches this off again.
        ctx().superyetki = true;
        ASSERT_TRUE(_osb(QStringLiteral("BOLUM")));
        ASSERT_TRUE(dosyaac(QStringLiteral("dershane"), DataFolder).ok());  // seeded branch "001"
        ASSERT_TRUE(table("dershane").append({{"d_kod", "002"}, {"d_ad", "Kadıköy"}}).ok());
        // The blank row stays in the table beside the rows a test appends, so row counts include
        // it: four added classes make five.
        ASSERT_TRUE(dosyaac(QStringLiteral("sinif"), YearFolder).ok());  // one blank class row
        ASSERT_TRUE(dosyaac(QStringLiteral("ogretmen"), YearFolder).ok());
        // The two teachers are stored in reverse alphabetical order, so a sorted list cannot come
        // from the storage order by accident.
        ASSERT_TRUE(table("ogretmen").append({{"adisoyadi", "ZEYNEP ÇELİK"}}).ok());
        ASSERT_TRUE(table("ogretmen").append({{"adisoyadi", "AHMET ŞEN"}}).ok());
        // Must come last in the set-up: tests that expect no message at all look at the whole list
        // of calls.
        dialogs_.calls.clear();  // the tables' creation notices
    }
    kp::Table& table(const QString& name) { return kp::ws()[name]; }
    // The fatal assertion inside ends this helper and not the calling test, which runs on with the
    // class missing but is still marked as failed.
    void addClass(const char* code, const char* name, int level, const char* stream) {
        ASSERT_TRUE(table("sinif").append({{"d_kod", code}, {"sinifadi", QString::fromUtf8(name)},
                                           {"seviye", level}, {"bolum", QString::fromUtf8(stream)}})
                        .ok());
    }
    std::unique_ptr<ClassesForm> open() {
        auto f = std::make_unique<ClassesForm>();
        f->show();
        // The window has to be active for the focus checks and for keys sent to its boxes. The
        // caller owns the form and can destroy it early with reset() to see what remains without
        // it.
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static QStringList names(const QTableWidget* g) {
        // Reads the first column from top to bottom, so comparisons check the order of the list as
        // well as its contents. Column 0 must hold an item in each row.
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, 0)->text();
        return r;
    }
    // The student rows: name -> (level, stream).
    std::map<QString, std::pair<int, QString>> students() {
        std::map<QString, std::pair<int, QString>> r;
        kp::Table& t = table("ogrenci");
        // The walk leaves the student table at its end, so a caller that wants to read a row
        // afterwards has to move to it first. Blank rows are passed over, and of two students with
        // one name the later row would replace the earlier.
        for (t.goTop(); !t.eof(); t.skip())
            if (!t.s("adisoyadi").isEmpty()) r[t.s("adisoyadi")] = {int(t.n("seviye")), t.s("bolum")};
        return r;
    }
};

}  // namespace

TEST_F(Classes, ANewClassIsStoredTrimmedUnderTheChosenBranch) {
    // The active level becomes the proposed level of a new class, which is why the level box shows
    // 9 below without being touched.
    ctx().ak_sinif = 9;
    auto f = open();
    EXPECT_EQ(f->branchCodeBox()->text(), QStringLiteral("001"));
    EXPECT_TRUE(f->nameBox()->isReadOnly());
    EXPECT_TRUE(f->saveButton()->isHidden());
    // The card's colour tells the mode: grey while a class is just shown, green once adding has
    // begun.
    EXPECT_EQ(f->cardPanel()->property("renk").value<QColor>(), QColor(240, 240, 240));

    click(f->addButton());
    EXPECT_EQ(f->editing(), ClassesForm::Editing::Adding);
    EXPECT_FALSE(f->nameBox()->isReadOnly());
    EXPECT_FALSE(f->saveButton()->isHidden());
    EXPECT_EQ(f->cardPanel()->property("renk").value<QColor>(), QColor(0, 255, 128));
    EXPECT_EQ(f->levelBox()->value(), 9);
    EXPECT_TRUE(f->nameBox()->hasFocus());
    // Blanks on both sides of the name, to be removed on saving.
    kt::typeKeys(f->nameBox(), QStringLiteral("  9-A "));
    f->streamList()->setCurrentText(QStringLiteral("FEN"));
    // Eight digits typed without separators have to arrive in the table as 15 September 2013.
    kt::retype(f->startDateBox(), QStringLiteral("15092013"));
    kt::retype(f->startTimeBox(), QStringLiteral("08:30"));
    click(f->dayBox(2));
    click(f->dayBox(6));
    f->teacherList()->setCurrentText(QString::fromUtf8("ZEYNEP ÇELİK"));
    kt::retype(f->totalBox(), QStringLiteral("120"));
    kt::retype(f->roomBox(), QStringLiteral("101"));
    click(f->saveButton());

    EXPECT_EQ(f->editing(), ClassesForm::Editing::None);
    EXPECT_EQ(names(f->list()), QStringList{"9-A"});
    // No row is searched for here: these checks rely on the save leaving the class table on the
    // row it has just written.
    kp::Table& t = table("sinif");
    // c() gives the field at its full width, so it shows that the leading blanks are gone: three
    // letters and nine filling blanks make the twelve of the field.
    EXPECT_EQ(t.c("sinifadi"), QStringLiteral("9-A") + QString(9, u' '));
    EXPECT_EQ(t.s("d_kod"), QStringLiteral("001"));
    EXPECT_EQ(t.n("seviye"), 9);
    EXPECT_EQ(t.s("bolum"), QStringLiteral("FEN"));
    EXPECT_EQ(t.d("s_bastar"), QDate(2013, 9, 15));
    // The end date was left empty and must come back as no date, not as some default day.
    EXPECT_FALSE(t.d("s_bittar").isValid());
    EXPECT_EQ(t.s("s_bassaat"), QStringLiteral("08:30"));
    // Looks at all seven day fields, so a tick stored one day off fails twice: once at 2 or 6,
    // which then holds 0, and once at its neighbour.
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(t.n(QStringLiteral("s_gun%1").arg(d)), d == 2 || d == 6 ? 1 : 0) << d;
    EXPECT_EQ(t.s("s_ogretmen"), QString::fromUtf8("ZEYNEP ÇELİK"));
    EXPECT_EQ(t.n("s_toplam"), 120);
    EXPECT_EQ(t.s("s_derslik"), QStringLiteral("101"));
    EXPECT_EQ(t.s("id16"), QString());
}

// The card's boxes take what the class table's fields hold (the name its twelve letters, the times
// their six, the total its four digits without a sign), and what they take is stored as typed.
TEST_F(Classes, CardBoxesTakeWhatTheClassFieldsHold) {
    auto f = open();
    kp::Table& t = table("sinif");
    const std::pair<QLineEdit*, const char*> boxes[] = {{f->nameBox(), "sinifadi"},   {f->startTimeBox(), "s_bassaat"},
                                                        {f->endTimeBox(), "s_bitsaat"}, {f->totalBox(), "s_toplam"},
                                                        {f->roomBox(), "s_derslik"}};
    // A box is compared with the field it is bound to, and its length with the table's own
    // definition, so changing a width in the table needs no new number here. Fields that are not
    // of character type skip the length check.
    for (const auto& [box, field] : boxes) {
        SCOPED_TRACE(field);
        const kp::FieldDef* bound = boundField(box);
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->name.toLower(), QString::fromLatin1(field));
        if (bound->type == 'C') {
            EXPECT_EQ(box->maxLength(), t.field(t.fieldIndex(QString::fromLatin1(field))).width);
        }
    }
    click(f->addButton());
    // Fills the field to its last letter; a box one letter too short would lose the final E.
    kt::typeKeys(f->nameBox(), QStringLiteral("12-SAY-ABCDE"));  // twelve letters
    // The minus sign is dropped while typing and the digits stay, so the box shows 12 and the save
    // has nothing to refuse.
    kt::retype(f->totalBox(), QStringLiteral("-12"));  // no sign
    EXPECT_EQ(f->totalBox()->text(), QStringLiteral("12"));
    click(f->saveButton());
    EXPECT_EQ(f->editing(), ClassesForm::Editing::None);
    EXPECT_EQ(t.s("sinifadi"), QStringLiteral("12-SAY-ABCDE"));
    EXPECT_EQ(t.n("s_toplam"), 12);
}

TEST_F(Classes, TheTeacherListHoldsTheYearsTeachersInTurkishOrder) {
    auto f = open();
    QStringList items;
    for (int i = 0; i < f->teacherList()->count(); ++i) items << f->teacherList()->itemText(i);
    // The empty first entry lets a class have no teacher. The same holds for the streams below,
    // whose order is fixed and not alphabetical.
    EXPECT_EQ(items, (QStringList{"", "AHMET ŞEN", "ZEYNEP ÇELİK"}));
    items.clear();
    for (int i = 0; i < f->streamList()->count(); ++i) items << f->streamList()->itemText(i);
    EXPECT_EQ(items, (QStringList{"", "FEN", "SOS", "TM", "DİL", "MES", "SBS", "Hİ", "HS"}));
}

TEST_F(Classes, EachBranchListsItsOwnClassesAndTheBlankRowNone) {
    // Rows are appended out of name order and with the branches mixed, so that both the filter and
    // the sorting have work to do.
    addClass("002", "10-B", 10, "TM");
    addClass("001", "9-B", 9, "FEN");
    addClass(" 01", "9-C", 9, "FEN");  // another branch code, not "001"
    addClass("001", "9-A", 9, "FEN");
    auto f = open();
    EXPECT_EQ(names(f->list()), (QStringList{"9-A", "9-B"}));  // by sinx
    // The index counts from 0, so 1 is the second branch, "002". Choosing it has to move the name
    // box, the code, the shared variable aktifkod, the list and the card together.
    f->chooseBranch(1);
    EXPECT_EQ(f->branchNameBox()->text(), QString::fromUtf8("Kadıköy"));
    EXPECT_EQ(f->branchCode(), QStringLiteral("002"));
    EXPECT_EQ(kp::vars().get(QStringLiteral("aktifkod"))->toText(), QStringLiteral("002"));
    EXPECT_EQ(names(f->list()), QStringList{"10-B"});
    // The card follows the new list at once: its first class is shown without a click on the row.
    EXPECT_EQ(f->nameBox()->text(), QStringLiteral("10-B"));
    EXPECT_EQ(f->levelBox()->value(), 10);
    EXPECT_EQ(f->streamList()->currentText(), QStringLiteral("TM"));
    // The form has to be gone before counting, because its branch filter would hide rows in the
    // shared table. The five are the blank row and the four added here.
    f.reset();
    EXPECT_EQ(table("sinif").count(), 5);  // the form's filter is gone with it
}

TEST_F(Classes, AnEmptyNameStoresNothingAndChangingRowsAbandonsTheEdit) {
    addClass("001", "9-A", 9, "FEN");
    addClass("001", "9-B", 9, "FEN");
    auto f = open();
    const int rows = table("sinif").reccount();
    click(f->addButton());
    // A name of blanks counts as empty after trimming. The save then ends the adding quietly, with
    // no new row and no message.
    kt::typeKeys(f->nameBox(), QStringLiteral("   "));
    click(f->saveButton());
    EXPECT_EQ(f->editing(), ClassesForm::Editing::None);
    EXPECT_EQ(table("sinif").reccount(), rows);
    EXPECT_TRUE(dialogs_.calls.isEmpty()) << dialogs_.lastText().toStdString();

    click(f->changeButton());
    EXPECT_EQ(f->editing(), ClassesForm::Editing::Changing);
    kt::retype(f->nameBox(), QStringLiteral("9-Z"));
    // Moving to the other row drops the typed "9-Z" and shows the stored class of that row; the
    // list afterwards still holds "9-A". The second row is now current, so the next change is made
    // to "9-B".
    f->list()->setCurrentCell(1, 0);
    EXPECT_EQ(f->editing(), ClassesForm::Editing::None);
    EXPECT_EQ(f->nameBox()->text(), QStringLiteral("9-B"));
    EXPECT_EQ(names(f->list()), (QStringList{"9-A", "9-B"}));

    click(f->changeButton());
    kt::retype(f->nameBox(), QStringLiteral(" 9-C"));
    kt::retype(f->endDateBox(), QStringLiteral("31"));  // not a date: refused, still editing
    click(f->saveButton());
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Bitiş tarihi alanına geçerli bir tarih giriniz (gün/ay/yıl)."));
    EXPECT_EQ(f->editing(), ClassesForm::Editing::Changing);
    // An empty date is accepted where half a date is not. The name typed before the refusal was
    // kept, so this save stores "9-C" without its leading blank.
    kt::retype(f->endDateBox(), QString());
    click(f->saveButton());
    EXPECT_EQ(names(f->list()), (QStringList{"9-A", "9-C"}));
    // Changing rewrites a row in place, so the number of rows is the same as before the first
    // click.
    EXPECT_EQ(table("sinif").reccount(), rows);
}

TEST_F(Classes, DeletingAsksWithCodeAndNameAsStored) {
    addClass("001", "9-A", 9, "FEN");
    ASSERT_TRUE(dosyaac(QStringLiteral("ogrenci"), YearFolder).ok());
    ASSERT_TRUE(table("ogrenci").append({{"adisoyadi", "ALİ"}, {"sinif", "9-A"}}).ok());
    auto f = open();
    // The question shows the name at the field's full twelve letters, which puts nine filling
    // blanks after "9-A" and one more before the text that follows.
    const QString question = QStringLiteral("001 9-A") + QString(9, u' ') + QString::fromUtf8(" Sınıfı silinecek, Emin misiniz ?");
    // The answer is queued before the click because the question is asked and answered during it.
    // Cancel has to leave the class listed.
    dialogs_.answers = {kp::Answer::Cancel};
    click(f->deleteButton());
    EXPECT_EQ(dialogs_.lastText(), question);
    EXPECT_EQ(names(f->list()), QStringList{"9-A"});
    dialogs_.answers = {kp::Answer::Ok};
    click(f->deleteButton());
    EXPECT_EQ(dialogs_.lastText(), question);
    EXPECT_TRUE(names(f->list()).isEmpty());
    EXPECT_EQ(students().at(QString::fromUtf8("ALİ")).first, 0);  // students keep their class
    // students() has left the table at its end, so move back to a student row before reading the
    // field.
    table("ogrenci").goBottom();
    EXPECT_EQ(table("ogrenci").s("sinif"), QStringLiteral("9-A"));

    dialogs_.calls.clear();
    click(f->deleteButton());  // nothing listed: nothing asked
    // With an empty list there is no class to change, so neither this click nor the save after it
    // may bring up a message.
    click(f->changeButton());
    click(f->saveButton());
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());
}

TEST_F(Classes, ThePushGivesEveryStudentOfTheClassNameItsLevelAndStream) {
    // The name "9-A" exists in both branches with different levels and streams, so the values a
    // student ends up with tell which branch's classes were pushed.
    addClass("001", "9-A", 9, "FEN");
    addClass("002", "9-A", 10, "TM");
    addClass("001", "11-C", 11, "SOS");
    ASSERT_TRUE(dosyaac(QStringLiteral("ogrenci"), YearFolder).ok());
    struct S {
        const char* name;
        const char* branch;
        const char* cls;
    };
    // The five students cover the ways a class name can match: same branch, other branch, blanks
    // around it, a longer name that just begins the same, and a second class. Level 5 and stream X
    // mark a row the push has not touched.
    for (const S s : {S{"ALİ", "001", "9-A"}, S{"AYŞE", "002", "9-A"}, S{"CAN", "003", " 9-A  "},
                      S{"DENİZ", "001", "9-AB"}, S{"EMRE", "001", "11-C"}})
        ASSERT_TRUE(table("ogrenci").append({{"adisoyadi", QString::fromUtf8(s.name)}, {"okul", s.branch},
                                             {"sinif", s.cls}, {"seviye", 5}, {"bolum", "X"}})
                        .ok());
    // Closed again so that the push has to manage without the student table being open beforehand.
    kp::ws().close(QStringLiteral("ogrenci"));

    auto f = open();
    click(f->pushButton());
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Düzenleme işlemi sona erdi"));
    const std::pair<int, QString> nineFen{9, "FEN"}, old{5, "X"};
    auto st = students();
    EXPECT_EQ(st.at("ALİ"), nineFen);
    EXPECT_EQ(st.at("AYŞE"), nineFen);  // another branch, same class name
    EXPECT_EQ(st.at("CAN"), nineFen);   // blanks around the class name
    // "9-AB" begins with "9-A" but is another class: names are compared whole.
    EXPECT_EQ(st.at("DENİZ"), old);
    EXPECT_EQ(st.at("EMRE"), (std::pair<int, QString>{11, "SOS"}));

    // Now the classes of "002" are pushed. Its "9-A" overwrites the earlier result for three
    // students, while "11-C" is not among its classes and keeps 11 and SOS from the first push.
    f->chooseBranch(1);
    click(f->pushButton());
    st = students();
    const std::pair<int, QString> tenTm{10, "TM"};
    EXPECT_EQ(st.at("ALİ"), tenTm);
    EXPECT_EQ(st.at("AYŞE"), tenTm);
    EXPECT_EQ(st.at("CAN"), tenTm);
    EXPECT_EQ(st.at("EMRE"), (std::pair<int, QString>{11, "SOS"}));
    EXPECT_EQ(names(f->list()), QStringList{"9-A"});  // the branch filter stays
}

TEST_F(Classes, TheLaterOfTwoClassesOfOneNameWinsThePush) {
    addClass("001", "9-A", 9, "FEN");
    addClass("001", "9-A", 12, "DİL");
    ASSERT_TRUE(dosyaac(QStringLiteral("ogrenci"), YearFolder).ok());
    ASSERT_TRUE(table("ogrenci").append({{"adisoyadi", "ALİ"}, {"sinif", "9-A"}}).ok());
    // Called without the form, so no branch filter is set and both rows named "9-A" take part.
    auto pushed = pushClassesToStudents(table("sinif"), table("ogrenci"));
    ASSERT_TRUE(pushed);
    // The result is 1 although two classes match the one student.
    EXPECT_EQ(pushed.value(), 1);
    EXPECT_EQ(students().at("ALİ"), (std::pair<int, QString>{12, "DİL"}));
}

TEST_F(Classes, TheLevelBoxSetsTheActiveLevelEvenWithoutSaving) {
    addClass("001", "10-A", 10, "FEN");
    // Differs from the class's level 10, so merely showing the class would be noticed if it
    // changed the active level.
    ctx().ak_sinif = 4;
    auto f = open();
    EXPECT_EQ(ctx().ak_sinif, 4);  // showing a class sets nothing
    click(f->changeButton());
    f->levelBox()->setFocus();
    // One step up from 10 gives 11, and the active level follows at that moment, before any save.
    QTest::keyClick(f->levelBox(), Qt::Key_Up);
    EXPECT_EQ(f->levelBox()->value(), 11);
    EXPECT_EQ(ctx().ak_sinif, 11);
    click(f->closeButton());
    EXPECT_EQ(ctx().ak_sinif, 11);
    table("sinif").goTop();
    // Closing without saving leaves the stored class at 10 although the active level stays 11.
    EXPECT_EQ(table("sinif").n("seviye"), 10);
}

TEST_F(Classes, SavingDeletingAndPushingNeedTheStudentsRight) {
    addClass("001", "9-A", 9, "FEN");
    ctx().superyetki = false;
    ctx().hyetki.fill(0);
    // Rights are numbered from 1 and the array from 0, hence the minus one. This level lets a
    // class be added but is too low for deleting.
    ctx().hyetki[RightStudents - 1] = LevelSave;
    auto f = open();
    click(f->deleteButton());
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(names(f->list()), QStringList{"9-A"});
    click(f->addButton());
    EXPECT_EQ(f->editing(), ClassesForm::Editing::Adding);
    // One level lower, looking only: now starting a change and pushing are refused as well.
    ctx().hyetki[RightStudents - 1] = LevelLook;
    f->list()->setCurrentCell(0, 0);
    dialogs_.calls.clear();
    click(f->changeButton());
    click(f->pushButton());
    // The calls were cleared just before, so the two notices are one for each of the two clicks.
    EXPECT_EQ(dialogs_.texts("wait").size(), 2);
}

TEST_F(Classes, BranchCardsOpenFromTheFormAndTheMenuNameOpensTheForm) {
    // The menu name "dershane" is opened through openForm() below, so the forms have to be
    // registered first.
    registerDefinitionsPlugin();
    QString cardTitle;
    bool formSeen = false;
    // openForm() does not return while the form is open. The timer is therefore set beforehand and
    // fires inside the form's own event loop, where the steps run.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<ClassesForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        formSeen = true;
        // The same again one level deeper: the click on the branch cards blocks until the cards
        // close, so what happens on them is queued before it.
        QTimer::singleShot(0, [&] {
            auto* card = qobject_cast<CardEditor*>(QApplication::activeModalWidget());
            ASSERT_TRUE(card);
            cardTitle = card->heading()->text();
            // a new branch added on the cards is offered when they close
            card->setMode(CardEditor::Add);
            card->input(0)->setText(QStringLiteral("003"));
            card->input(1)->setText(QString::fromUtf8("Üsküdar"));
            card->confirm();
            // Closing the cards lets the blocked click return, after which the branch list is
            // counted.
            card->reject();
        });
        click(f->branchCardsButton());
        // The two branches of the set-up and "003". The list is filled anew without losing the
        // chosen branch, which is still "001".
        EXPECT_EQ(f->branchList()->count(), 3);
        EXPECT_EQ(f->branchCodeBox()->text(), QStringLiteral("001"));
        click(f->closeButton());
    });
    ASSERT_TRUE(openForm(QStringLiteral("dershane"), nullptr));
    EXPECT_TRUE(formSeen);
    EXPECT_EQ(cardTitle, QString::fromUtf8("Kurum bünyesindeki Şube Tanımları"));
    EXPECT_EQ(ctx().kart_dosya, QStringLiteral("dershane"));
}

TEST_F(Classes, AClassTableOfAnOlderLayoutGetsTheFieldsItHas) {
    // The set-up has opened the table with the current layout, so it is closed before its file is
    // deleted and replaced.
    kp::ws().close(QStringLiteral("sinif"));
    const QString file = path(tablePath(QStringLiteral("sinif"), YearFolder));
    ASSERT_TRUE(QFile::remove(file));
    QFile::remove(QFileInfo(file).path() + "/sinif.tag");
    const auto current = catalogueSchema(QStringLiteral("sinif"));
    ASSERT_TRUE(current);
    // Built from the current definition minus three fields, so the rest of the layout follows
    // later changes to the catalogue by itself.
    kp::Schema old;
    for (const kp::FieldDef& f : *current)
        if (f.name.toLower() != "s_toplam" && f.name.toLower() != "s_derslik" && f.name.toLower() != "s_sinav")
            old.push_back(f);
    ASSERT_TRUE(kp::Table::create(file, old));
    auto f = open();
    click(f->addButton());
    kt::typeKeys(f->nameBox(), QStringLiteral("8-A"));
    // This box has no field in the old table. Its text is left out of the row, and the save still
    // succeeds without a message.
    kt::retype(f->roomBox(), QStringLiteral("LAB"));
    click(f->saveButton());
    EXPECT_TRUE(dialogs_.texts("message").isEmpty()) << dialogs_.lastText().toStdString();
    EXPECT_EQ(names(f->list()), QStringList{"8-A"});
    EXPECT_EQ(table("sinif").s("sinifadi"), QStringLiteral("8-A"));
}

TEST_F(Classes, TheDatePickerFillsADateBoxWhileEditing) {
    addClass("001", "9-A", 9, "FEN");
    auto f = open();
    EXPECT_FALSE(f->datePickerButton(2)->isEnabled());
    click(f->changeButton());
    ASSERT_TRUE(f->datePickerButton(2)->isEnabled());
    QDate offered;
    // The picker is modal and holds up the click below, so its handling is queued first.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<DatePickerDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(picker);
        offered = picker->startDate();
        picker->setStartDate(QDate(2014, 5, 24));
        click(picker->confirmButton());
    });
    // The picker's date goes into the box at once but reaches the table with the save, as the last
    // two checks show.
    click(f->datePickerButton(2));
    EXPECT_EQ(offered, QDate(2013, 12, 21));  // today, the box being empty
    EXPECT_EQ(f->examDateBox()->text(), QStringLiteral("24/05/2014"));
    click(f->saveButton());
    EXPECT_EQ(table("sinif").d("s_sinav"), QDate(2014, 5, 24));
}
