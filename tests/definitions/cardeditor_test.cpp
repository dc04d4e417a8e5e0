// The definition-card editor: layouts of every lookup table, the acceptance rule, widths, the
// record stamp, deleting, document types in use, and the seat map of rooms and halls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/menuforms.h"
#include "core/other_pc.h"
#include "core/procs.h"
#include "core/rights.h"
#include "core/year_fixture.h"
#include "definitions/cardeditor.h"
#include "definitions/plugin.h"
#include "definitions/typing.h"
#include "platform/table.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

// Each test gets a fresh year folder, a user with superyetki set, the institution type DERSHANE
// and a random source with a fixed seed. Tests drive a real, shown CardEditor with mouse clicks,
// then compare its widgets with the table the form was built on. Dialogs are answered from
// dialogs_.answers, which must be filled before the click that raises the question, and are
// recorded for checking afterwards.
class Cards : public kt::YearFolderTest {
protected:
    // The base SetUp has to run first because it resets the context; values set before it would be
    // lost.
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        ctx().kurumturu = QStringLiteral("DERSHANE");
        // The fixture object is new for each test, so the sequence starts again from seed 7 and
        // does not depend on which tests ran before.
        setRandomSource(&random_);
    }
    void TearDown() override {
        // The global source points at a member of this fixture, so it is taken back before the
        // fixture is destroyed and the pointer would dangle.
        setRandomSource(nullptr);
        YearFolderTest::TearDown();
    }
    // Opens `name` through the catalogue as the editor does and builds the form on it, shown.
    std::unique_ptr<CardEditor> open(const QString& name) {
        auto layout = cardLayout(name, ctx().kurumturu);
        // EXPECT and not ASSERT, because ASSERT_ macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(layout.has_value()) << name.toStdString();
        // The table is opened before the form, which is constructed on the workspace's entry for
        // it.
        EXPECT_TRUE(dosyaac(name, DataFolder).ok());
        auto f = std::make_unique<CardEditor>(*layout, kp::ws()[name]);
        f->show();
        return f;
    }
    kp::Table& table(const QString& name) { return kp::ws()[name]; }
    // Presses a mode button and "Onayla" with the mouse.
    static void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void type(QLineEdit* e, const QString& text) { kt::retype(e, text); }
    // Reads one column from top to bottom in list order. Every cell of that column needs an item,
    // since item() returns null for a cell that was never filled.
    QStringList column(const QTableWidget* g, int c) {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, c)->text();
        return r;
    }

    SeededRandom random_{7};
};

}  // namespace

TEST_F(Cards, EveryLayoutShowsTheTablesFirstFieldsInTheirOrder) {
    ASSERT_EQ(cardTables().size(), 13);
    for (const QString& kurs : {QStringLiteral("DERSHANE"), QStringLiteral("KURS")}) {
        for (const QString& name : cardTables()) {
            const auto layout = cardLayout(name, kurs);
            ASSERT_TRUE(layout) << name.toStdString();
            const auto schema = catalogueSchema(name);
            ASSERT_TRUE(schema) << name.toStdString();
            // A table may have more fields than its card shows, but not fewer; this also keeps the
            // index into the schema below within range.
            ASSERT_GE(schema->size(), size_t(layout->fields.size()));
            for (int i = 0; i < layout->fields.size(); ++i) {
                const kp::FieldDef& f = (*schema)[size_t(i)];
                // Layouts name their fields in lower case, so the schema's name is lowered before
                // comparing. Position matters as well: field i of the card must be field i of the
                // table.
                EXPECT_EQ(f.name.toLower(), layout->fields[i].field) << name.toStdString() << " " << i;
                EXPECT_EQ(f.type, layout->fields[i].type) << name.toStdString() << " " << i;
            }
            // Only the two room tables carry a seat map, whatever the institution type.
            EXPECT_EQ(layout->seats, name == "calismayer" || name == "s_salon") << name.toStdString();
        }
    }
    // A table that is not a lookup table has no card layout, and the result is empty rather than a
    // default card.
    EXPECT_FALSE(cardLayout(QStringLiteral("ogrenci"), QStringLiteral("DERSHANE")));
}

TEST_F(Cards, CourseInstitutionsGetTheThreeColumnCourseCardForBranchesAndSchools) {
    ctx().kurumturu = QStringLiteral("KURS");
    for (const QString& name : {QStringLiteral("dershane"), QStringLiteral("okuls")}) {
        auto f = open(name);
        EXPECT_EQ(f->heading()->text(), QString::fromUtf8("Kurs / Program Tanımları"));
        // Fatal on a mismatch, because the header items of columns 1 and 2 are dereferenced next.
        ASSERT_EQ(f->list()->columnCount(), 3);
        EXPECT_EQ(f->list()->horizontalHeaderItem(1)->text(), QString::fromUtf8("Kurs Adı"));
        EXPECT_EQ(f->list()->horizontalHeaderItem(2)->text(), QString::fromUtf8("Kısaltma(6harf)"));
        EXPECT_EQ(f->input(0)->maxLength(), 3);
        // The form goes before its table is closed, as it was built on that table. Closing also
        // lets the next pass start with nothing open.
        f.reset();
        kp::ws().closeAll();
    }
    // With another institution type the same table gets its own card: ten columns and a code of up
    // to six characters instead of three.
    ctx().kurumturu = QStringLiteral("OKUL");
    auto f = open(QStringLiteral("okuls"));
    EXPECT_EQ(f->heading()->text(), QString::fromUtf8("Okul Tanımları"));
    EXPECT_EQ(f->list()->columnCount(), 10);
    EXPECT_EQ(f->input(0)->maxLength(), 6);
    EXPECT_EQ(f->label(1)->text(), QString::fromUtf8("Okul Adı"));
}

TEST_F(Cards, ANameOfOneCharacterIsRefusedWithItsCaptionTwoAreStored) {
    auto f = open(QStringLiteral("kulup"));
    const int before = table("kulup").count();
    press(f->modeButton(CardEditor::Add));
    ASSERT_EQ(f->mode(), CardEditor::Add);
    // "  A  " is five characters long but still refused: blanks around the name do not count
    // towards the two that are needed.
    for (const char* bad : {"A", "  A  ", ""}) {
        type(f->input(0), QString::fromUtf8(bad));
        press(f->confirmButton());
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Kulüp adı alanında eksik veya hatalı veri girişi yaptınız"));
        // A refusal leaves the editor in Add, which is why the loop can type the next value
        // without pressing the mode button again.
        EXPECT_EQ(f->mode(), CardEditor::Add);
        EXPECT_EQ(table("kulup").count(), before);
    }
    type(f->input(0), QStringLiteral("AB"));
    press(f->confirmButton());
    EXPECT_EQ(f->mode(), CardEditor::View);
    EXPECT_EQ(table("kulup").count(), before + 1);
    // After storing, the table stands on the new record, so it can be read without searching.
    EXPECT_EQ(table("kulup").s("kulupadi"), QStringLiteral("AB"));
    EXPECT_TRUE(f->input(0)->isReadOnly());
    EXPECT_EQ(f->input(0)->text(), QStringLiteral("AB"));
}

TEST_F(Cards, EnterInABoxKeepsTheModeAndWhatWasTyped) {
    auto f = open(QStringLiteral("kulup"));
    press(f->modeButton(CardEditor::Add));
    type(f->input(0), QStringLiteral("SATRANÇ"));
    // Qt dialogs can pass Return in a line edit on to a default button. Here the key must neither
    // confirm, nor change the mode, nor close the form.
    QTest::keyClick(f->input(0), Qt::Key_Return);
    EXPECT_EQ(f->mode(), CardEditor::Add);
    EXPECT_EQ(f->input(0)->text(), QStringLiteral("SATRANÇ"));
    EXPECT_TRUE(f->isVisible());
    press(f->confirmButton());
    EXPECT_EQ(table("kulup").s("kulupadi"), QStringLiteral("SATRANÇ"));
}

TEST_F(Cards, ABranchCodeOfOneCharacterIsRefusedInfoFieldsAcceptAnything) {
    auto f = open(QStringLiteral("dershane"));
    press(f->modeButton(CardEditor::Add));
    type(f->input(0), QStringLiteral("7"));
    type(f->input(1), QString::fromUtf8("Merkez Şube"));
    press(f->confirmButton());
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Kod alanında eksik veya hatalı veri girişi yaptınız"));
    // Only the code is typed again. The name entered before the refusal must still be in its box,
    // and the check of d_ad below proves it was kept.
    type(f->input(0), QStringLiteral("07"));
    press(f->confirmButton());
    EXPECT_EQ(f->mode(), CardEditor::View);
    EXPECT_EQ(table("dershane").s("d_kod"), QStringLiteral("07"));
    EXPECT_EQ(table("dershane").s("d_ad"), QString::fromUtf8("Merkez Şube"));
    // bilgi1 was never filled in, and the record was accepted all the same.
    EXPECT_EQ(table("dershane").s("bilgi1"), QString());
}

TEST_F(Cards, ARoomNameOf18CharactersIsStoredAsItsFirst15) {
    auto f = open(QStringLiteral("calismayer"));
    EXPECT_EQ(f->input(0)->maxLength(), 20);
    press(f->modeButton(CardEditor::Add));
    type(f->input(0), QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    // All 18 characters fit the box, which allows 20, so the cut to 15 happens when the record is
    // stored and not while typing.
    EXPECT_EQ(f->input(0)->text().size(), 18);
    press(f->confirmButton());
    EXPECT_EQ(table("calismayer").c("yeradi"), QStringLiteral("ABCDEFGHIJKLMNO"));
    // The box is refreshed from the table after storing, so the user sees the shortened name.
    EXPECT_EQ(f->input(0)->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
}

TEST_F(Cards, SurveyPointsTakeThreeDigitsAndAreZeroWhenLeftEmpty) {
    auto f = open(QStringLiteral("anket"));
    press(f->modeButton(CardEditor::Add));
    EXPECT_EQ(f->input(1)->text(), QStringLiteral("0"));
    type(f->input(0), QString::fromUtf8("Rehberlik"));
    type(f->input(1), QStringLiteral("12345"));
    // The box takes three characters, so typing 12345 leaves 123 and the last two digits are
    // dropped.
    EXPECT_EQ(f->input(1)->text(), QStringLiteral("123"));
    press(f->confirmButton());
    EXPECT_EQ(table("anket").n("puan"), 123);
    press(f->modeButton(CardEditor::Add));
    type(f->input(0), QString::fromUtf8("Motivasyon"));
    // An emptied points box is not an input error: the record is accepted and 0 is stored.
    type(f->input(1), QString());
    press(f->confirmButton());
    EXPECT_EQ(table("anket").s("anketdeger"), QString::fromUtf8("Motivasyon"));
    EXPECT_EQ(table("anket").n("puan"), 0);
}

TEST_F(Cards, AddingStampsTheRowChangingKeepsTheStamp) {
    // The clock is fixed because the stamp contains the time of adding.
    setNow(QDate(2016, 3, 5), QTime(9, 30));
    auto f = open(QStringLiteral("banka"));
    press(f->modeButton(CardEditor::Add));
    type(f->input(0), QString::fromUtf8("KATILIM BANKASI"));
    press(f->confirmButton());
    const QString stamp = table("banka").c("id16");
    // Day and month are each padded with a blank to two places, followed by a two-digit year: 5
    // March 2016, 09:30 gives " 5", " 3", "16", then "_09:30". Only this beginning is compared.
    EXPECT_TRUE(stamp.startsWith(QStringLiteral(" 5 316_09:30"))) << stamp.toStdString();
    EXPECT_EQ(f->stampBox()->text(), table("banka").s("id16"));
    EXPECT_EQ(f->list()->item(f->list()->currentRow(), 0)->text(), QString::fromUtf8("KATILIM BANKASI"));

    // The clock moves on a month so that a stamp renewed by the change would differ from the first
    // one and fail the last check.
    setNow(QDate(2016, 4, 6), QTime(10, 0));
    press(f->modeButton(CardEditor::Change));
    // Change starts from the values of the row just added, which is still the selected one.
    EXPECT_EQ(f->input(0)->text(), QString::fromUtf8("KATILIM BANKASI"));
    type(f->input(0), QString::fromUtf8("KATILIM BANKASI A.Ş."));
    press(f->confirmButton());
    EXPECT_EQ(table("banka").s("bankaadi"), QString::fromUtf8("KATILIM BANKASI A.Ş."));
    EXPECT_EQ(table("banka").c("id16"), stamp);
}

TEST_F(Cards, ChangeWritesTheRowSelectedWhenConfirmingAddKeepsWhatWasTyped) {
    auto f = open(QStringLiteral("banka"));  // eleven seeded banks
    press(f->modeButton(CardEditor::Change));
    type(f->input(0), QStringLiteral("XX"));
    f->list()->setCurrentCell(2, 0);  // another row: its values replace what was typed
    EXPECT_EQ(f->input(0)->text(), QStringLiteral("FİNANSBANK"));
    type(f->input(0), QStringLiteral("FİNANS"));
    press(f->confirmButton());
    // Row 0 still reads AKBANK, so the "XX" typed before the selection moved was never written;
    // only row 2, selected when confirming, was changed.
    EXPECT_EQ(column(f->list(), 0).mid(0, 3), (QStringList{"AKBANK", "DENİZBANK", "FİNANS"}));

    press(f->modeButton(CardEditor::Add));
    type(f->input(0), QStringLiteral("YENİ BANKA"));
    // In Add mode moving the selection must not load the row into the boxes, or the new record
    // would be lost while typing.
    f->list()->setCurrentCell(0, 0);
    EXPECT_EQ(f->input(0)->text(), QStringLiteral("YENİ BANKA"));
    press(f->confirmButton());
    // The new bank is the last row although row 0 was selected on confirming: adding appends and
    // does not overwrite the selected record.
    EXPECT_EQ(column(f->list(), 0).last(), QStringLiteral("YENİ BANKA"));
}

TEST_F(Cards, DeletingABankAsksWithItsStoredNameCancelKeepsIt) {
    auto f = open(QStringLiteral("banka"));
    const int before = table("banka").count();
    press(f->modeButton(CardEditor::Delete));
    EXPECT_TRUE(f->input(0)->isReadOnly());
    dialogs_.answers = {kp::Answer::Cancel};
    press(f->confirmButton());
    // The question quotes the name with its padding: AKBANK has 6 characters, and 24 blanks fill
    // it up to 30.
    const QString question = QStringLiteral("AKBANK") + QString(24, u' ') + QString::fromUtf8(" kayıt silinecek, Emin misiniz");
    EXPECT_EQ(dialogs_.lastText(), question);
    // Cancelling ends the delete mode too, so the second attempt has to press the Delete button
    // again.
    EXPECT_EQ(f->mode(), CardEditor::View);
    EXPECT_EQ(table("banka").count(), before);

    press(f->modeButton(CardEditor::Delete));
    dialogs_.answers = {kp::Answer::Ok};
    press(f->confirmButton());
    EXPECT_EQ(dialogs_.lastText(), question);
    EXPECT_EQ(table("banka").count(), before - 1);
    EXPECT_EQ(f->list()->rowCount(), before - 1);
    // The row after the deleted one moves up to the top of the list.
    EXPECT_EQ(f->list()->item(0, 0)->text(), QStringLiteral("DENİZBANK"));
    EXPECT_EQ(f->mode(), CardEditor::View);
}

TEST_F(Cards, ModesSetHeadingColourAndBoxes) {
    auto f = open(QStringLiteral("s_salon"));
    struct Case {
        CardEditor::Mode mode;
        const char* heading;
        QColor colour;
        bool readOnly, seats;
    };
    // The modes are entered one after another without confirming, so each button must also work
    // from a different mode. The seat panel shows only in View, which comes last and so has to
    // bring it back.
    const Case cases[] = {
        {CardEditor::Add, "Yeni Kayıt Ekleme İşlemi", QColor(210, 255, 210), false, false},
        {CardEditor::Change, "Kayıt Bilgi Değişikliği", QColor(255, 255, 187), false, false},
        {CardEditor::Delete, "Kayıt Silme İşlemi", QColor(255, 128, 64), true, false},
        {CardEditor::View, "Kayıt bilgileri", QColor(196, 214, 255), true, true},
    };
    for (const Case& c : cases) {
        press(f->modeButton(c.mode));
        EXPECT_EQ(f->panelHeading()->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(f->panel()->property("renk").value<QColor>(), c.colour);
        EXPECT_EQ(f->input(0)->isReadOnly(), c.readOnly);
        EXPECT_EQ(f->seatPanel()->isVisible(), c.seats);
    }
    EXPECT_EQ(f->heading()->text(), QString::fromUtf8("Sınav Salonları"));
    EXPECT_EQ(f->label(0)->text(), QString::fromUtf8("Sınav Salonu"));
}

TEST_F(Cards, TickingBox21OfAnEmptyRoomStoresTheMapAtOnce) {
    auto f = open(QStringLiteral("calismayer"));  // the catalogue seeds one blank room
    ASSERT_EQ(f->list()->rowCount(), 1);
    // Boxes are numbered from 1, with 20 to a row. Box 21 is (21 - 1) / 20 = 1 full row further
    // on, so it is the first place of otur2.
    QTest::mouseClick(f->seatBox(21), Qt::LeftButton);
    kp::Table& t = table("calismayer");
    t.goTop();
    EXPECT_EQ(t.c("otur2"), QStringLiteral("1") + QString(19, u'0'));
    // One tick writes the complete map: the nine rows that were not touched are stored as zeros.
    for (int r : {1, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(t.c(QStringLiteral("otur%1").arg(r)), QString(20, u'0')) << r;
    EXPECT_EQ(t.n("kapasite"), 1);
    EXPECT_EQ(f->capacityBox()->text(), QStringLiteral("1"));
    // Seats are stored by the click itself, with no mode button and no confirmation.
    EXPECT_EQ(f->mode(), CardEditor::View);

    // Box 200 is the last place of the last row, otur10. Together with unticking 21 the capacity
    // goes from 1 to 2 and back to 1.
    QTest::mouseClick(f->seatBox(200), Qt::LeftButton);
    QTest::mouseClick(f->seatBox(21), Qt::LeftButton);
    t.goTop();
    EXPECT_EQ(t.c("otur2"), QString(20, u'0'));
    EXPECT_EQ(t.c("otur10"), QString(19, u'0') + u'1');
    EXPECT_EQ(t.n("kapasite"), 1);
}

TEST_F(Cards, ShowingARoomSetsItsBoxesWithoutStoringBlanksCountAsNoSeat) {
    ASSERT_TRUE(dosyaac(QStringLiteral("calismayer"), DataFolder).ok());
    kp::Table& t = table("calismayer");
    // The stored capacity of 7 deliberately disagrees with the two seats in "1 1", to tell a
    // stored value from a counted one.
    ASSERT_TRUE(t.append({{"yeradi", "LAB"}, {"otur1", "1 1"}, {"kapasite", 7}}).ok());
    auto f = open(QStringLiteral("calismayer"));
    // The seeded blank room is row 0, so LAB is row 1.
    f->list()->setCurrentCell(1, 0);
    EXPECT_TRUE(f->seatBox(1)->isChecked());
    EXPECT_FALSE(f->seatBox(2)->isChecked());
    EXPECT_TRUE(f->seatBox(3)->isChecked());
    EXPECT_EQ(f->capacityBox()->text(), QStringLiteral("7"));  // shown as stored until a tick
    EXPECT_EQ(t.s("otur1"), QStringLiteral("1 1"));
    QTest::mouseClick(f->seatBox(4), Qt::LeftButton);
    // The tick turns "1 1" into "1011" and fills up with zeros. The capacity is now counted from
    // the map, so 3 replaces the stored 7.
    EXPECT_EQ(t.c("otur1"), QStringLiteral("1011") + QString(16, u'0'));
    EXPECT_EQ(t.n("kapasite"), 3);
}

TEST_F(Cards, WithNoRowsNothingIsStoredOrDeleted) {
    ASSERT_TRUE(dosyaac(QStringLiteral("s_salon"), DataFolder).ok());
    kp::Table& t = table("s_salon");
    // Removes the seeded rows so that the editor opens on an empty list.
    for (t.goTop(); !t.eof(); t.skip()) ASSERT_TRUE(t.deleteRecord().ok());
    auto f = open(QStringLiteral("s_salon"));
    EXPECT_EQ(f->list()->rowCount(), 0);
    EXPECT_EQ(f->capacityBox()->text(), QStringLiteral("0"));
    QTest::mouseClick(f->seatBox(5), Qt::LeftButton);
    press(f->modeButton(CardEditor::Delete));
    // An Ok is ready, so if the editor did ask, the deletion would go ahead and not be stopped by
    // the answer.
    dialogs_.answers = {kp::Answer::Ok};
    press(f->confirmButton());
    press(f->modeButton(CardEditor::Change));
    type(f->input(0), QStringLiteral("SALON"));
    press(f->confirmButton());
    // Deleted records are made visible to look at the one left in the table: still blank, so
    // neither the tick on box 5 nor the Change reached it.
    t.setShowDeleted(true);
    t.goTop();
    EXPECT_EQ(t.c("otur1"), QString(20, u' '));
    EXPECT_EQ(t.s("yeradi"), QString());
    // With no row to delete, the question is not even asked.
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());
}

TEST_F(Cards, ADocumentTypeThatAStudentsFlagsUseIsNotDeleted) {
    ASSERT_TRUE(dosyaac(QStringLiteral("ogrenci"), YearFolder).ok());
    kp::Table& s = table("ogrenci");
    s.goTop();  // the seeded blank student: no flags
    // Flags go by position: the third character belongs to the third row of the document types.
    ASSERT_TRUE(s.append({{"adisoyadi", "ALİ VELİ"}, {"evrak", "0010000000"}}).ok());  // "Fotoğraf"
    auto f = open(QStringLiteral("evrak"));
    const int before = table("evrak").count();
    struct Case {
        int row;  // 0-based list row
        bool refused;
    };
    // Deleting type 2 or 3 would move the ticked flag 3 onto another name; type 4 and 5 are free.
    for (const Case c : {Case{1, true}, Case{2, true}, Case{4, false}}) {
        f->list()->setCurrentCell(c.row, 0);
        press(f->modeButton(CardEditor::Delete));
        // Forgets the dialogs of the previous pass, so that the counts below are about this
        // deletion only.
        dialogs_.calls.clear();
        dialogs_.answers = {kp::Answer::Ok};
        press(f->confirmButton());
        if (c.refused) {
            // A refusal shows a notice of kind "wait" and skips the question, which would be of
            // kind "message".
            ASSERT_EQ(dialogs_.texts("wait").size(), 1) << c.row;
            EXPECT_TRUE(dialogs_.lastText().contains(QString::fromUtf8("silinemez"))) << c.row;
            EXPECT_TRUE(dialogs_.texts("message").isEmpty());
        } else {
            EXPECT_EQ(dialogs_.texts("message").size(), 1) << c.row;
        }
    }
    EXPECT_EQ(table("evrak").count(), before - 1);
    // Only row 4 is gone. It stood after the ticked flag 3, so the third name is still the one the
    // student's flag means.
    EXPECT_EQ(column(f->list(), 0), (QStringList{"Kimlik Belgesi", "Diploma", "Fotoğraf", "Sabıka Belgesi"}));
    EXPECT_EQ(s.c("evrak"), QStringLiteral("0010000000"));
}

TEST_F(Cards, CandidateAndWithdrawnStudentsFlagsCountTooAndTheirTablesStayClosed) {
    ASSERT_TRUE(dosyaac(QStringLiteral("ogrenci_aday"), YearFolder).ok());
    ASSERT_TRUE(table("ogrenci_aday").append({{"adisoyadi", "ADAY"}, {"evrak", "1"}}).ok());
    // Closed again so that the editor has to open the table itself for its check.
    kp::ws().close(QStringLiteral("ogrenci_aday"));
    auto f = open(QStringLiteral("evrak"));
    // The first document type is selected, the one the candidate's single flag "1" refers to.
    press(f->modeButton(CardEditor::Delete));
    press(f->confirmButton());
    EXPECT_TRUE(dialogs_.lastText().contains(QString::fromUtf8("1 öğrencinin")));
    // The check leaves the workspace as it found it: a table it opened is closed again.
    EXPECT_FALSE(kp::ws().isOpen(QStringLiteral("ogrenci_aday")));
    // A student table that does not exist yet must not be created merely by looking for flags.
    EXPECT_FALSE(kp::Table::exists(path(tablePath(QStringLiteral("ogrenci"), YearFolder))));
}

TEST_F(Cards, ADocumentTypeIsKeptWhileAnotherPcHoldsTheStudentTable) {
    ASSERT_TRUE(dosyaac(QStringLiteral("ogrenci"), YearFolder).ok());
    // Opening put the table on disk; it is closed here so that the other PC can take hold of it.
    kp::ws().close(QStringLiteral("ogrenci"));
    kt::OtherPc other;
    ASSERT_TRUE(other.hold(path(tablePath(QStringLiteral("ogrenci"), YearFolder))));
    auto f = open(QStringLiteral("evrak"));
    const int before = table("evrak").count();
    press(f->modeButton(CardEditor::Delete));
    dialogs_.answers = {kp::Answer::Ok};
    press(f->confirmButton());
    // If the flags cannot be read, the type counts as possibly in use: no question is asked, and
    // the notice names the table that was held.
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());
    EXPECT_TRUE(dialogs_.lastText().contains(QStringLiteral("ogrenci"))) << dialogs_.lastText().toStdString();
    EXPECT_EQ(table("evrak").count(), before);
}

TEST_F(Cards, SavingAndDeletingFollowTheRightOfTheTablesArea) {
    // Without superyetki the levels in hyetki decide. All are set to 0 and then one area is
    // raised.
    ctx().superyetki = false;
    ctx().hyetki.fill(0);
    // Rights are numbered from 1 while the array starts at 0. This level is enough to add a bank
    // but not to delete one.
    ctx().hyetki[RightAccounting - 1] = LevelSave;
    auto f = open(QStringLiteral("banka"));
    const int before = table("banka").count();
    press(f->modeButton(CardEditor::Add));
    type(f->input(0), QStringLiteral("EK BANKA"));
    press(f->confirmButton());
    EXPECT_EQ(table("banka").count(), before + 1);
    press(f->modeButton(CardEditor::Delete));
    // The Ok is queued so that only the missing right can stop the deletion.
    dialogs_.answers = {kp::Answer::Ok};
    press(f->confirmButton());
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(table("banka").count(), before + 1);
    f.reset();

    auto k = open(QStringLiteral("kulup"));  // students' right 0
    press(k->modeButton(CardEditor::Add));
    type(k->input(0), QStringLiteral("SATRANÇ"));
    press(k->confirmButton());
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(table("kulup").count(), 0);
}

TEST_F(Cards, TheMenuNameOpensTheEditorOnKartDosyaAndLeavesTheTableOnTheLastRow) {
    registerDefinitionsPlugin();
    ctx().kart_dosya = QStringLiteral("banka");
    bool seen = false;
    // openForm does not return until the modal form is closed. The zero timer fires inside that
    // form's event loop and plays the user, selecting a row and closing.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<CardEditor*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        seen = true;
        EXPECT_EQ(f->heading()->text(), QString::fromUtf8("Banka Tanımları"));
        f->list()->setCurrentCell(3, 0);
        QTest::mouseClick(f->closeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(openForm(QStringLiteral("hazir_kart"), nullptr));
    // Without this check the test could pass even if the timer's code had never reached the form.
    EXPECT_TRUE(seen);
    ASSERT_TRUE(kp::ws().isOpen(QStringLiteral("banka")));
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("banka"));
    // Row 3 of the list is the fourth bank. The table stays open, selected and on that record
    // after the form has closed, for the caller to use.
    EXPECT_EQ(table("banka").s("bankaadi"), QStringLiteral("GARANTİ BANKASI"));

    ctx().kart_dosya = QStringLiteral("yok");
    // The form name is known, so the call still returns true; the unknown table is reported in a
    // dialog that names it.
    EXPECT_TRUE(openForm(QStringLiteral("hazir_kart"), nullptr));
    EXPECT_TRUE(dialogs_.lastText().contains(QStringLiteral("yok")));
}
