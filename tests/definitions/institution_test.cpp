// Institution settings: the phone slots of row 93, student numbering, photo naming, the
// institution name and type, and the three panels saved apart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/helpviewer.h"
#include "core/menuforms.h"
#include "core/settings.h"
#include "core/year_fixture.h"
#include "definitions/cardeditor.h"
#include "definitions/formparts.h"
#include "definitions/institution.h"
#include "definitions/institutionform.h"
#include "definitions/plugin.h"
#include "definitions/typing.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

// Drives the settings form with clicks and keys and compares three places: the rows of the
// settings table, the values in the program's context, and the colour and save button of the panel
// concerned. The table is opened once in the set-up and stays open beside the form, so a test can
// prepare rows before opening the form and read them after saving.
class Institution : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        // Gives the institution type a known starting value, so that the later change to KURS is
        // visible.
        ctx().kurumturu = QStringLiteral("DERSHANE");
        auto s = SettingsTable::open();
        ASSERT_TRUE(s);
        // The optional is filled here, after opening has succeeded. If the assertion above fails,
        // the test body does not run, so s() is not called on an empty one.
        settings_.emplace(s.value());
    }
    SettingsTable& s() { return *settings_; }
    static QColor colour(QFrame* p) { return p->property("renk").value<QColor>(); }
    // The user clicks into the box, retypes it and leaves it with Tab.
    static void edit(QLineEdit* e, const QString& text) {
        // Leaving the box is part of the edit: the panel's state is checked after the Tab, not
        // after the typing.
        QTest::mouseClick(e, Qt::LeftButton);
        kt::retype(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static std::unique_ptr<InstitutionForm> open() {
        auto f = std::make_unique<InstitutionForm>();
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    std::optional<SettingsTable> settings_;
};

}  // namespace

TEST_F(Institution, PhoneSlotsAreTrimmedAndFilledToFifteenCharacters) {
    const QString eighteen = QStringLiteral("0212 555 44 33 123");
    // The first number has 14 characters once trimmed and gets one filling blank; the second has
    // 18 and loses its last three; the missing third becomes 15 blanks. That makes 3 x 15 = 45.
    const QString row = phoneSlots(QStringLiteral("   0212 555 11 22"), eighteen, QString());
    ASSERT_EQ(row.size(), 45);
    EXPECT_EQ(row.mid(0, 15), QStringLiteral("0212 555 11 22 "));
    EXPECT_EQ(row.mid(15, 15), eighteen.left(15));  // slot 2 begins at character 16
    EXPECT_EQ(row.mid(30), QString(15, u' '));
    // Empty numbers keep their full width, so the third still begins at position 30.
    EXPECT_EQ(phoneSlots(QString(), QString(), QStringLiteral("fax")).indexOf(QStringLiteral("fax")), 30);
    const auto back = splitPhoneSlots(row);
    EXPECT_EQ(back[0], QStringLiteral("0212 555 11 22"));
    // The cut leaves "0212 555 44 33 " with a blank at the end, which splitting removes again.
    EXPECT_EQ(back[1], kp::rtrim(eighteen.left(15)));
    EXPECT_EQ(back[2], QString());
}

TEST_F(Institution, NumberingReadsAutomaticWhenTheRowBeginsWithAuto) {
    struct Case {
        const char* row;
        bool automatic;
    };
    // Blanks before the word and characters after it are accepted, but small letters are not, and
    // an empty row means manual.
    for (const Case c : {Case{"AUTO", true}, Case{"  AUTO12", true}, Case{"MANUEL", false}, Case{"", false},
                         Case{"auto", false}, Case{"OTOMATİK", false}}) {
        EXPECT_EQ(automaticNumbering(QString::fromUtf8(c.row)), c.automatic) << c.row;
        ASSERT_TRUE(s().setD(25, QString::fromUtf8(c.row)));
        // A new form for each row, opened after the row is written, so that the form's options are
        // checked against the same rule as the function.
        auto f = open();
        EXPECT_EQ(f->automaticOption()->isChecked(), c.automatic) << c.row;
        EXPECT_EQ(f->manualOption()->isChecked(), !c.automatic) << c.row;
    }
}

TEST_F(Institution, AutomaticStoresAutoAndTheNumberManualKeepsTheNumber) {
    auto f = open();
    EXPECT_FALSE(f->saveNumberingButton()->isEnabled());
    QTest::mouseClick(f->automaticOption(), Qt::LeftButton);
    EXPECT_EQ(colour(f->numberingPanel()), changedRed());
    // Nine digits are typed and the box takes eight, so the final 9 is lost.
    kt::retype(f->nextNumberBox(), QStringLiteral("123456789"));
    EXPECT_EQ(f->nextNumberBox()->text(), QStringLiteral("12345678"));
    QTest::mouseClick(f->saveNumberingButton(), Qt::LeftButton);
    // Row 25 keeps two values side by side: the word as text and the next number as a whole
    // number.
    EXPECT_EQ(s().text(25), QStringLiteral("AUTO"));
    EXPECT_EQ(s().whole(25), 12345678);
    EXPECT_EQ(colour(f->numberingPanel()), paleBlue());
    EXPECT_FALSE(f->saveNumberingButton()->isEnabled());

    QTest::mouseClick(f->manualOption(), Qt::LeftButton);
    kt::retype(f->nextNumberBox(), QStringLiteral("5"));
    // Saving as manual replaces the word and leaves the number alone. The 5 does not reach the
    // row, so going back to automatic later continues from 12345678.
    QTest::mouseClick(f->saveNumberingButton(), Qt::LeftButton);
    EXPECT_EQ(s().text(25), QStringLiteral("MANUEL"));
    EXPECT_EQ(s().whole(25), 12345678);
    // The second form can know the number from the stored row alone, because the first is
    // destroyed here.
    f.reset();

    auto g = open();
    EXPECT_TRUE(g->manualOption()->isChecked());
    EXPECT_EQ(g->nextNumberBox()->text(), QStringLiteral("12345678"));
    QTest::mouseClick(g->automaticOption(), Qt::LeftButton);
    EXPECT_EQ(g->nextNumberBox()->text(), QStringLiteral("12345678"));
}

TEST_F(Institution, ABoxRestoredBeforeLeavingItLeavesThePanelUnchanged) {
    // Written before the form opens, so the box starts with a text to which it can be restored.
    ASSERT_TRUE(s().setD(90, QStringLiteral("Atatürk Cad. No 5")));
    auto f = open();
    QLineEdit* address = f->box(InstitutionForm::Address1);
    EXPECT_EQ(address->text(), QString::fromUtf8("Atatürk Cad. No 5"));
    QTest::mouseClick(address, Qt::LeftButton);
    kt::typeKeys(address, QStringLiteral("X"));
    // The text is again what it was before the box is left, so the panel stays pale blue and its
    // button disabled: the contents count, not the keystrokes.
    QTest::keyClick(address, Qt::Key_Backspace);
    QTest::keyClick(address, Qt::Key_Tab);
    EXPECT_EQ(colour(f->institutionPanel()), paleBlue());
    EXPECT_FALSE(f->saveInstitutionButton()->isEnabled());

    edit(address, QString::fromUtf8("İnönü Cad. No 7"));
    EXPECT_EQ(colour(f->institutionPanel()), changedRed());
    EXPECT_TRUE(f->saveInstitutionButton()->isEnabled());
    // the other panels stay as they were and are not written
    EXPECT_EQ(colour(f->numberingPanel()), paleBlue());
    // Makes a second panel changed as well. Saving the institution panel must then neither write
    // row 25 nor clear the other panel's red.
    QTest::mouseClick(f->automaticOption(), Qt::LeftButton);
    QTest::mouseClick(f->saveInstitutionButton(), Qt::LeftButton);
    EXPECT_EQ(s().text(90), QString::fromUtf8("İnönü Cad. No 7"));
    EXPECT_EQ(s().text(25), QString());
    EXPECT_EQ(colour(f->institutionPanel()), paleBlue());
    EXPECT_EQ(colour(f->numberingPanel()), changedRed());
}

TEST_F(Institution, TheInstitutionPanelWritesItsRowsAndTheNameRow) {
    auto f = open();
    EXPECT_EQ(f->typeList()->currentText(), QStringLiteral("DERSHANE"));  // empty row 24
    edit(f->box(InstitutionForm::Name), QString::fromUtf8("Işık Eğitim Kurumları"));
    edit(f->box(InstitutionForm::Phone1), QStringLiteral("  0212 555 11 22"));
    edit(f->box(InstitutionForm::Phone2), QStringLiteral("0212 555 44 33 123"));
    edit(f->box(InstitutionForm::Web), QStringLiteral("www.isik.k12.tr"));
    edit(f->box(InstitutionForm::Twitter), QStringLiteral("@isik"));
    // Eighteen characters have no room in the fifteen of the slot: refused, nothing written.
    const QString row1 = s().text(1);
    // One phone number that is too long stops the whole panel: the name, though valid, is not
    // written either. The typed text stays, and the focus goes to the box that needs correcting.
    QTest::mouseClick(f->saveInstitutionButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Metin çok uzun: 0212 555 44 33 123 (en çok 15 harf yazılabilir)"));
    EXPECT_EQ(s().text(1), row1);
    EXPECT_EQ(f->box(InstitutionForm::Phone2)->text(), QStringLiteral("0212 555 44 33 123"));
    EXPECT_TRUE(f->box(InstitutionForm::Phone2)->hasFocus());
    edit(f->box(InstitutionForm::Phone2), QStringLiteral("0212 555 44 33"));
    QTest::mouseClick(f->saveInstitutionButton(), Qt::LeftButton);
    EXPECT_EQ(s().text(1), QString::fromUtf8("Işık Eğitim Kurumları"));
    // The context holds the name filled with blanks to 60 characters, while the text read from the
    // row comes without them.
    EXPECT_EQ(ctx().ak_kurum, kp::padRight(QString::fromUtf8("Işık Eğitim Kurumları"), 60));
    EXPECT_TRUE(ctx().ekran_baslik.startsWith(QString::fromUtf8("Işık Eğitim Kurumları")));
    // Both numbers have 14 characters, so one blank fills each slot; the empty third adds 15 more.
    EXPECT_EQ(s().d(93).left(45), QStringLiteral("0212 555 11 22 0212 555 44 33 ") + QString(15, u' '));
    EXPECT_EQ(s().text(92), QStringLiteral("www.isik.k12.tr"));
    EXPECT_EQ(s().text(99), QStringLiteral("@isik"));
    EXPECT_EQ(s().text(24), QStringLiteral("DERSHANE"));

    // A name of blanks is refused like an empty one. The old name stays in row 1 and the panel
    // remains open for saving.
    edit(f->box(InstitutionForm::Name), QStringLiteral("   "));
    QTest::mouseClick(f->saveInstitutionButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Kurum adı boş bırakılamaz."));
    EXPECT_EQ(s().text(1), QString::fromUtf8("Işık Eğitim Kurumları"));
    EXPECT_TRUE(f->saveInstitutionButton()->isEnabled());
}

TEST_F(Institution, SavingKursGivesTheBranchCardsTheCourseLayoutAtOnce) {
    registerDefinitionsPlugin();
    auto f = open();
    f->typeList()->setFocus();
    // The End key goes to the last entry of the list, so this relies on KURS standing last.
    QTest::keyClick(f->typeList(), Qt::Key_End);
    EXPECT_EQ(f->typeList()->currentText(), QStringLiteral("KURS"));
    EXPECT_TRUE(f->saveInstitutionButton()->isEnabled());
    QTest::mouseClick(f->saveInstitutionButton(), Qt::LeftButton);
    EXPECT_EQ(s().text(24), QStringLiteral("KURS"));
    // The context changes with the save, which is why the cards opened below already have the
    // course layout without a restart.
    EXPECT_EQ(ctx().kurumturu, QStringLiteral("KURS"));
    f.reset();

    // Tells the general card form which table to show when it is opened by the name "hazir_kart".
    ctx().kart_dosya = QStringLiteral("dershane");
    QStringList headers;
    QString title;
    // Queued before openForm(), which waits until the cards are closed. Title and headings are
    // copied out because the editor is no longer there to ask afterwards.
    QTimer::singleShot(0, [&] {
        auto* card = qobject_cast<CardEditor*>(QApplication::activeModalWidget());
        ASSERT_TRUE(card);
        title = card->heading()->text();
        for (int i = 0; i < card->list()->columnCount(); ++i) headers << card->list()->horizontalHeaderItem(i)->text();
        card->reject();
    });
    ASSERT_TRUE(openForm(QStringLiteral("hazir_kart"), nullptr));
    EXPECT_EQ(title, QString::fromUtf8("Kurs / Program Tanımları"));
    EXPECT_EQ(headers, (QStringList{"Kod", "Kurs Adı", "Kısaltma(6harf)"}));
}

TEST_F(Institution, TheFullScholarshipSwitchIsOffUntilTickedAndSavedWithItsPanel) {
    EXPECT_FALSE(switchOn(s(), kFullScholarshipRow));  // a new settings table: off
    auto f = open();
    EXPECT_FALSE(f->scholarshipBox()->isChecked());
    QTest::mouseClick(f->scholarshipBox(), Qt::LeftButton);
    EXPECT_TRUE(f->saveNumberingButton()->isEnabled());
    // The switch has no button of its own and is written by the numbering panel, as the word EVET.
    QTest::mouseClick(f->saveNumberingButton(), Qt::LeftButton);
    EXPECT_EQ(s().text(kFullScholarshipRow), QStringLiteral("EVET"));
    EXPECT_FALSE(switchOn(s(), kDormitoryCertificateRow));  // the other switch stays off
    f.reset();
    auto g = open();
    EXPECT_TRUE(g->scholarshipBox()->isChecked());
    EXPECT_TRUE(g->scholarshipBox()->isVisible());
    EXPECT_TRUE(g->saveNumberingButton()->isVisible());
}

TEST_F(Institution, PhotoNamingChoiceIsStoredAndUsedAtOnce) {
    auto f = open();
    EXPECT_TRUE(f->photoOption(1)->isChecked());
    EXPECT_EQ(f->photoOption(1)->text(), QString::fromUtf8("\"Fotoğraflar\" dizinindeki öğrenci Adı Soyadı"));
    EXPECT_EQ(f->photoOption(2)->text(), QString::fromUtf8("\"Fotograflar\" dizinindeki \"Öğrenci numaraları.JPG\""));
    EXPECT_EQ(f->photoOption(3)->text(), QString::fromUtf8("\"Fotograflar\" dizinindeki \"TC kimlik No.JPG\""));
    QTest::mouseClick(f->photoOption(3), Qt::LeftButton);
    EXPECT_EQ(colour(f->photoPanel()), changedRed());
    QTest::mouseClick(f->savePhotoButton(), Qt::LeftButton);
    EXPECT_EQ(s().whole(10), 3);
    // The context is updated together with row 10, so the new choice counts without reopening
    // anything.
    EXPECT_EQ(ctx()._resimno, 3);
    EXPECT_EQ(colour(f->photoPanel()), paleBlue());
    f.reset();
    // The form takes its choice from the context on opening, and a number without an option falls
    // back to the first.
    ctx()._resimno = 7;  // outside 1..3: option 1
    EXPECT_TRUE(open()->photoOption(1)->isChecked());
}

TEST_F(Institution, TheExamSwitchesAreOffUntilSavedOnAndTheirPanelSavesOnlyThem) {
    EXPECT_FALSE(switchOn(s(), kQuestionPointsRow));  // a blank row is off
    // This overload is given no settings table, so both ways of asking are covered.
    EXPECT_FALSE(switchOn(kIdThenNumberRow));
    auto f = open();
    EXPECT_FALSE(f->questionPointsBox()->isChecked());
    EXPECT_FALSE(f->idThenNumberBox()->isChecked());
    EXPECT_FALSE(f->saveExamButton()->isEnabled());
    QTest::mouseClick(f->idThenNumberBox(), Qt::LeftButton);
    EXPECT_EQ(colour(f->examPanel()), changedRed());
    EXPECT_EQ(colour(f->photoPanel()), paleBlue());
    QTest::mouseClick(f->saveExamButton(), Qt::LeftButton);
    EXPECT_EQ(s().text(kIdThenNumberRow), "EVET");
    // Saving the panel writes both switches: the one left unticked changes from a blank row to
    // HAYIR, which also reads as off.
    EXPECT_EQ(s().text(kQuestionPointsRow), "HAYIR");
    EXPECT_EQ(s().whole(10), 0);  // other panels untouched
    EXPECT_EQ(colour(f->examPanel()), paleBlue());
    kt::saveScreenshot(f->grab(), "tanimlar_sinav");
    f.reset();
    // Opened anew, so the ticks come from the stored rows and not from the boxes clicked before.
    f = open();
    EXPECT_TRUE(f->idThenNumberBox()->isChecked());
    EXPECT_FALSE(f->questionPointsBox()->isChecked());
    EXPECT_TRUE(switchOn(kIdThenNumberRow));
}

TEST_F(Institution, OnlyTheAdministratorSavesTheInstitutionsSettings) {
    ctx().superyetki = false;
    // Raises all the single rights to 3, to show that they do not stand in for superyetki here.
    ctx().hyetki.fill(3);
    auto f = open();
    QTest::mouseClick(f->photoOption(2), Qt::LeftButton);
    QTest::mouseClick(f->savePhotoButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(s().whole(10), 0);
    // A refused save leaves the panel marked as changed, and row 10 stays at 0.
    EXPECT_EQ(colour(f->photoPanel()), changedRed());
}

TEST_F(Institution, TheHelpTopicsOfTheDefinitionFormsAreShipped) {
    auto topics = shippedHelpTopics();
    ASSERT_TRUE(topics);
    QList<int> numbers;
    // Collects the numbers alone, so titles and texts can be rewritten freely while the two topics
    // opened by the help icons must remain.
    for (const HelpTopic& t : topics.value()) numbers << t.number;
    EXPECT_TRUE(numbers.contains(65));   // the card editor's help icon
    EXPECT_TRUE(numbers.contains(111));  // the institution settings' help icon
}
