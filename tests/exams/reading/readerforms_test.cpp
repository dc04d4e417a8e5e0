// The reader import, its layout list and the answer-key editors, driven offscreen.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "platform/fieldinput.h"
#include "core/catalogue.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examtables.h"
#include "exams/reading/readerforms.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"

namespace {

using kc::ctx;

// Drives the reader import, the layout list and the key editors against real tables in the
// fixture's exam folder. A test first calls openExam(), because the forms take the exam, its
// tables and their mode from ctx(). It then queues file names and answers in dialogs_ before the
// click that asks for them, and afterwards checks both the widgets and the table rows. The tables
// are shared through kp::ws(), so a reference taken in the test sees what the form wrote.
class ReaderFormsTest : public kt::ExamFolderTest {
protected:
    // The base set-up runs first, then the rights are cut down to one. Rights are numbered from 1
    // and hyetki is indexed from 0, hence the minus one; with the others at 0, a form that asked
    // for a different right would be refused here.
    void SetUp() override {
        ExamFolderTest::SetUp();
        kc::registerReaderForms();
        ctx().hyetki.fill(0);
        ctx().hyetki[kc::RightExams - 1] = kc::LevelSave;
    }
    void TearDown() override {
        // Other tests of this program find these forms not built.
        for (const QString& name : {kc::examforms::kImport, QStringLiteral("txtdosya0"), kc::examforms::kKeys,
                                    kc::examforms::kKeys21})
            kc::unregisterForm(name);
        ExamFolderTest::TearDown();
    }
    // The order matters. The exam list is opened for the type and level set first, its row is
    // appended, and the active exam is set in ctx() before dosyalariac() opens that exam's tables.
    // The closing goTop() leaves the list on the exam's row, which is where the tests read and
    // write the keys. A failed ASSERT leaves only this helper, not the calling test.
    void openExam(int type, int level, const QString& stem) {
        setType(type, level);
        ASSERT_TRUE(kc::sinavdosyaac());
        ASSERT_TRUE(kp::ws()[ctx()._sinav].append({{"sinavadi", "1. Deneme"}, {"dosya", stem}, {"tarih", QDate(2014, 3, 9)}}));
        ctx().aktifdosya = stem;
        ctx().aktifsinav = "1. Deneme";
        ctx().aktiftar = QDate(2014, 3, 9);
        ctx().aktifacik = "Cumartesi";
        ctx().sinsinbaslik = "LYS - 1 / Lise 4. Sınıflar";
        ASSERT_TRUE(kc::dosyalariac());
        kp::ws()[ctx()._sinav].goTop();
    }
    // Writes three records of fixed width: 20 for the name, 5 for the number, 50 letters for the
    // first test and 30 for the second, 105 characters in all. The text is stored in code page
    // 1254, where each Turkish letter is one byte, so the columns have the same positions in bytes
    // as in characters.
    QString readerFile() {
        QString text;
        const char* names[3] = {"ŞULE İNCE", "ığdır oğuz", "AYŞE"};
        for (int i = 0; i < 3; ++i)
            text += kp::padRight(QString::fromUtf8(names[i]), 20) + kp::padRight(QString::number(100 + i), 5) +
                    QString("ABCDE").repeated(10) + QString("EDCBA").repeated(6) + "\r\n";
        QFile f(path("okuyucu.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kp::toCp1254(text));
        return path("okuyucu.txt");
    }
    // Finds a widget by object name. gtest's ASSERT macros need a void function, so a missing
    // widget is recorded with EXPECT and null is returned to the caller.
    template <class T>
    T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    void shoot(QWidget* w, const char* name) {
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(kt::saveScreenshot(w->grab(), QStringLiteral("i23_%1").arg(name)));
    }
    void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }
};

// Follows an import from file choice to appended rows. Three lines are read, all are ticked and
// the third is unticked again, so two rows are appended and the closing message counts one as left
// out. The first try is cancelled, to show that nothing reaches the table before the confirmation.
TEST_F(ReaderFormsTest, ImportPreviewsTicksAndAppendsAfterTheQuestion) {
    openExam(14, 12, "14_1_1");
    ctx().cevapanahtar = false;
    kc::ReaderImportForm f;
    dialogs_.files << readerFile();
    click(&f, "dosyasec");
    ASSERT_EQ(f.preview().rows.size(), 3u);
    EXPECT_EQ(f.grid()->model()->rowCount(), 3);
    EXPECT_EQ(f.grid()->model()->headerData(1, Qt::Horizontal).toString(), "Adı soyadı");
    EXPECT_EQ(f.grid()->model()->data(f.grid()->model()->index(0, 1)).toString(), kp::padRight("ŞULE İNCE", 20));
    EXPECT_EQ(child<QLabel>(&f, "ozet")->text(), "3 satır okundu (form uzunluğu 105 karakter).");
    shoot(&f, "import");

    click(&f, "tumu");
    // preview() gives the form's own rows, so this change is what the transfer sees, just as if
    // the tick had been removed in the grid.
    f.preview().rows[2].secim = false;
    dialogs_.answers << kp::Answer::Cancel;
    click(&f, "aktar");
    kp::Table& results = kp::ws()[ctx().sele1];
    EXPECT_EQ(results.reccount(), 0);  // not confirmed
    EXPECT_TRUE(dialogs_.lastText().startsWith("2 satır sonuç tablosuna eklenecek."));
    dialogs_.answers << kp::Answer::Ok;
    click(&f, "aktar");
    EXPECT_EQ(results.reccount(), 2);
    EXPECT_EQ(dialogs_.lastText(), "2 satır aktarıldı.\n1 satır işaretli olmadığı için aktarılmadı.");
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The class values the transfer panel offers are the named classes: the blank row a new class
// table starts with is no class to hand to the readings.
TEST_F(ReaderFormsTest, TheClassChoiceOffersOnlyNamedClasses) {
    openExam(14, 12, "14_1_1");
    ASSERT_TRUE(kc::dosyaac("sinif", kc::YearFolder));
    kp::Table& s = kp::ws()["sinif"];
    ASSERT_GE(s.reccount(), 1);  // the blank row the year's class table is created with
    ASSERT_TRUE(s.append({{"sinifadi", "12-A"}, {"d_kod", "001"}, {"seviye", 12}}));
    kc::ReaderImportForm f;
    auto* field = child<QComboBox>(&f, "alansec");
    auto* value = child<QComboBox>(&f, "deger");
    field->setCurrentIndex(3);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex(), so
    // the signal is sent by hand to make the form fill the value list.
    emit field->activated(3);
    QStringList offered;
    for (int i = 0; i < value->count(); ++i) offered << value->itemText(i);
    EXPECT_EQ(offered, QStringList{"12-A"});
}

TEST_F(ReaderFormsTest, EditorPanelMovesSlotsWithTheArrows) {
    openExam(14, 12, "14_1_1");
    ctx().cevapanahtar = false;
    kc::ReaderImportForm f;
    f.show();
    // The click goes near the left edge, onto the tick box itself. A click in the middle of a wide
    // check box can fall beyond its caption, where it does not toggle.
    QTest::mouseClick(child<QCheckBox>(&f, "ayarlar"), Qt::LeftButton, {}, QPoint(8, 11));
    ASSERT_TRUE(child<QWidget>(&f, "ayarpanel")->isVisible());
    QTest::mouseClick(child<QLabel>(&f, "slot8"), Qt::LeftButton);
    EXPECT_EQ(f.selectedSlot(), 8);
    // Seven moves bring the slot from 8 to 1. The eighth shows that the first place is the limit:
    // the slot neither wraps nor is lost. The name slot that stood first is pushed to place 2.
    for (int i = 0; i < 8; ++i) click(&f, "sola");
    EXPECT_EQ(f.selectedSlot(), 1);
    EXPECT_EQ(child<QLabel>(&f, "slot1")->text(), "Kitapçık");
    EXPECT_EQ(child<QLabel>(&f, "slot2")->text(), "Adı soyadı");
    kp::Table& layouts = kp::ws()["txt_dosya"];
    layouts.go(1);
    // The move is already in the layout table, with no save step in between: its first field now
    // names the booklet column.
    EXPECT_EQ(kp::rtrim(layouts.c("txt_a1")), "ca");
    shoot(&f, "import_editor");

    // The list works on the same layout table as the import form. A new layout becomes the ticked
    // one and the tick leaves the old row, so one layout is in use at a time.
    kc::ReaderLayoutList list(1, &f);
    EXPECT_EQ(list.grid()->rowCount(), 1);
    list.newLayout();
    EXPECT_EQ(list.grid()->rowCount(), 2);
    EXPECT_EQ(list.grid()->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(list.grid()->item(0, 0)->checkState(), Qt::Unchecked);
    shoot(&list, "layout_list");

    // The name box is bound to the layout's name field: keys past its width do nothing, and a
    // name wider than the field (a box given more room, as no key can) is refused and not written.
    const int width = layouts.field(layouts.fieldIndex("formadi")).width;
    QLineEdit* name = child<QLineEdit>(&list, "adi");
    EXPECT_EQ(name->maxLength(), width);
    list.show();
    QTest::mouseClick(child<QCheckBox>(&list, "degistir"), Qt::LeftButton, {}, QPoint(8, 11));
    ASSERT_FALSE(name->isReadOnly());
    name->setFocus();
    name->selectAll();
    // Four keys more than fit are typed, and the box drops them. The focus has not left the box
    // when the table is read below, so the name is written while it is typed.
    QTest::keyClicks(name, QString(width + 4, u'O'));
    EXPECT_EQ(name->text(), QString(width, u'O'));
    const int row = list.currentRecno();
    // Field reads come from the current record, so the table is put back on the list's row before
    // each check.
    ASSERT_TRUE(layouts.go(row));
    EXPECT_EQ(kp::rtrim(layouts.c("formadi")), QString(width, u'O'));
    // Raising the limit lets one more letter in than the field can hold, which needs a field
    // narrower than 30. end(false) puts the cursor after the text without selecting it; with a
    // selection, the next key would replace the name instead of lengthening it.
    name->setMaxLength(30);
    name->end(false);
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(dialogs_.lastText(), kp::textRefusal(QString(width, u'O') + "x", width));
    EXPECT_EQ(name->text(), QString(width, u'O') + "x");
    // A refused name keeps the focus and stays in the box for correction, while the record still
    // holds the last name that fitted.
    EXPECT_EQ(list.focusWidget(), name);
    ASSERT_TRUE(layouts.go(row));
    EXPECT_EQ(kp::rtrim(layouts.c("formadi")), QString(width, u'O'));

    // A user who may only look is told so when he ticks "Değiştir"; the name stays read-only.
    QCheckBox* rename = child<QCheckBox>(&list, "degistir");
    // This click takes the tick away again, so that the next one is a fresh attempt under the
    // lowered right.
    QTest::mouseClick(rename, Qt::LeftButton, {}, QPoint(8, 11));
    ASSERT_TRUE(name->isReadOnly());
    ctx().superyetki = false;
    ctx().hyetki[kc::RightExams - 1] = 1;
    // Without this, lastText() could still return the earlier refusal of the long name.
    dialogs_.calls.clear();
    QTest::mouseClick(rename, Qt::LeftButton, {}, QPoint(8, 11));
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_FALSE(rename->isChecked());
    EXPECT_TRUE(name->isReadOnly());
}

// In key mode, a line of the file is an answer key and not a student's result. The chosen line is
// split as the layout says, 50 letters for the first test and 30 for the second, and the booklet
// button stores both parts in the exam's own row. Only the fields of booklet C may change, so
// test1a has to stay blank.
TEST_F(ReaderFormsTest, KeyModeStoresOneBooklet) {
    openExam(14, 12, "14_1_1");
    ctx().cevapanahtar = true;
    kc::ReaderImportForm f;
    ASSERT_TRUE(f.keyMode());
    dialogs_.files << readerFile();
    click(&f, "dosyasec");
    // Index 1 is the second line of the file; the boxes for the keys follow the grid's current
    // row.
    f.grid()->setCurrentIndex(f.grid()->model()->index(1, 1));
    EXPECT_EQ(child<QLineEdit>(&f, "cevap2")->text(), QString("EDCBA").repeated(6));
    shoot(&f, "import_keys");
    dialogs_.answers << kp::Answer::Ok;
    click(&f, "kitapcikC");
    kp::Table& list = kp::ws()[ctx()._sinav];
    EXPECT_EQ(list.c("test1c"), QString("ABCDE").repeated(10));
    EXPECT_EQ(list.c("test2c"), QString("EDCBA").repeated(6));
    EXPECT_EQ(kp::rtrim(list.c("test1a")), "");
}

// The editor has no save step in this test: a key is written when the focus leaves its box, which
// is what the Tab keys are for. The switch to booklet C must leave booklet A's stored key alone,
// and the print is checked through the texts the report produced.
TEST_F(ReaderFormsTest, KeyEditorStoresOnLeavingAndPrints) {
    openExam(14, 12, "14_1_1");
    ASSERT_TRUE(kc::installLayouts());
    kc::KeyEditorForm f;
    f.show();
    f.activateWindow();
    // Focus events reach only the active window. Without the wait, Tab might not take the focus
    // from the box, and the key would not be stored.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QLineEdit* a1 = f.keyBox(0, 1);
    a1->setFocus();
    QTest::keyClicks(a1, "ABCDEABCDEABCDEABCDE");
    QTest::keyClick(a1, Qt::Key_Tab);
    kp::Table& list = kp::ws()[ctx()._sinav];
    EXPECT_EQ(kp::rtrim(list.c("test1a")), "ABCDEABCDEABCDEABCDE");
    ASSERT_TRUE(list.replace("test2b", QString("E").repeated(30)));
    f.showBooklets(false);
    shoot(&f, "key_editor");
    QTest::mouseClick(child<QRadioButton>(&f, "cd"), Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_EQ(f.findChild<QScrollArea*>("ustblok")->widget()->findChildren<QLabel*>().first()->text(), "C kitapçığı");
    // The same coordinates now lead to another field: keyBox(0, 1) wrote test1a before the switch
    // and writes test1c after it, so the box is fetched again.
    QLineEdit* c1 = f.keyBox(0, 1);
    EXPECT_EQ(c1->text(), "");
    c1->setFocus();
    QTest::keyClicks(c1, "EEE");
    QTest::keyClick(c1, Qt::Key_Tab);
    EXPECT_EQ(kp::rtrim(list.c("test1c")), "EEE");
    EXPECT_EQ(kp::rtrim(list.c("test1a")), "ABCDEABCDEABCDEABCDE");
    // Type 14 has no field keys, so the button is absent; type 22 in the next test has it.
    EXPECT_EQ(f.findChild<QPushButton*>("oabt"), nullptr);

    // The outputs are collected in a list shared by the whole program, so it is emptied before the
    // count of one means anything.
    kp::report::testOutputs().clear();
    click(&f, "yazdir");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "anahtar");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    QStringList texts;
    for (const auto& t : out.texts) texts << t.text;
    EXPECT_TRUE(texts.contains("CEVAP ANAHTARI"));
    EXPECT_TRUE(texts.join('\n').contains("A  kitapçığı"));
    EXPECT_TRUE(texts.contains("09/03/2014  1. Deneme  Cumartesi"));
    // QFile::copy does not overwrite, so a file kept from an earlier run would make it fail.
    QFile::remove(kt::keptFilePath("i23_anahtar.pdf"));
    EXPECT_TRUE(QFile::copy(out.pdfPath, kt::keptFilePath("i23_anahtar.pdf")));
}

// The field keys grid reads what is typed into a cell as its field takes it: a field number that
// is no number (it was stored as its leading digits) or a key longer than the field's 60 letters
// (it was cut) is refused with the shared message, the cell opens again with the text and the
// table stays byte for byte.
TEST_F(ReaderFormsTest, FieldKeyCellsAreStoredAsTypedOrRefused) {
    openExam(22, 12, "22_1_1");
    kc::KeyEditorForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    click(&f, "oabt");
    auto* grid = f.findChild<QTableWidget*>("kpss");
    ASSERT_NE(grid, nullptr);
    kp::Table& keys = kp::ws()[ctx().sele3.toLower()];
    // Reads the table's file directly from disk, so the comparison notices a change in any field
    // or in the header, not only in the cell that was typed.
    const auto bytes = [&keys] {
        QFile file(keys.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // A view's editor is a child of its viewport, and a closed one may linger hidden until it is
    // deleted, so only a visible one counts as open.
    const auto openEditor = [grid] {
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return static_cast<QLineEdit*>(nullptr);
    };
    // Opens the editor of a cell in the first row, types over its text and commits with Return.
    // The short wait lets the view's queued commit run before the caller looks at the result.
    const auto type = [&](int column, const QString& text) {
        grid->setCurrentCell(0, column);
        grid->editItem(grid->item(0, column));
        QLineEdit* e = openEditor();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        QTest::qWait(20);
    };
    const QByteArray before = bytes();
    const QString wide = QString("ABCDE").repeated(13);  // 65 letters
    struct Case { int column; QString typed; QString refusal; };
    // The second refusal is compared by its opening words only, since startsWith() leaves the rest
    // of the message open.
    for (const Case& c : {Case{0, "7x", QString::fromUtf8("Sayı hatalı: 7x (0 ile 99 arasında bir sayı giriniz)")},
                          Case{1, wide, QString::fromUtf8("Metin çok uzun: ")}}) {
        SCOPED_TRACE(c.typed.toStdString());
        type(c.column, c.typed);
        EXPECT_TRUE(dialogs_.lastText().startsWith(c.refusal)) << dialogs_.lastText().toStdString();
        // The cell opens again once the refusal has been taken in (through the event loop).
        QLineEdit* again = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (again = openEditor()) != nullptr; }, 5000));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->text(), c.typed);
        // Escape abandons the reopened editor, so the refused text is not offered to the field
        // again.
        QTest::keyClick(again, Qt::Key_Escape);
        QTest::qWait(20);
        EXPECT_EQ(bytes(), before);
    }
    // Twelve times five is 60 letters, exactly the field's width: the longest key that is taken,
    // against the 65 refused above.
    type(1, QString("ABCDE").repeated(12));
    keys.go(1);
    EXPECT_EQ(keys.s("kpsscev"), QString("ABCDE").repeated(12));
}

// One key of 200 letters is shown in two boxes of 100. Closing the form discards what was typed,
// and only the save button writes. The save replaces the whole field: with 100 and 50 letters in
// the boxes, places 151 to 200 become blank and keep none of the old X letters.
TEST_F(ReaderFormsTest, LongKeyEditorSavesTwoHundred) {
    openExam(21, 12, "21_1_1");
    kp::Table& list = kp::ws()[ctx()._sinav];
    ASSERT_TRUE(list.replace("test1a", QString(200, 'X')));
    {
        kc::LongKeyEditorForm f;
        EXPECT_EQ(f.box(0, 1)->text(), QString(100, 'X'));
        f.box(0, 1)->clear();
        QTest::keyClicks(f.box(0, 1), "A");
        f.close();  // discarded
    }
    EXPECT_EQ(list.c("test1a"), QString(200, 'X'));
    kc::LongKeyEditorForm f;
    f.box(0, 0)->setText(QString("ABCDE").repeated(20));
    f.box(0, 1)->setText(QString("EDCBA").repeated(10));
    shoot(&f, "long_key");
    click(&f, "kaydet");
    const QString key = list.c("test1a");
    EXPECT_EQ(key.size(), 200);
    EXPECT_EQ(key.left(150), QString("ABCDE").repeated(20) + QString("EDCBA").repeated(10));
    EXPECT_EQ(key.mid(150), QString(50, ' '));
}

// The names are written out as literals, so registering one of these forms under another name
// fails here.
TEST_F(ReaderFormsTest, FormsAreRegisteredByName) {
    for (const char* name : {"txtdosya0", "optikoku", "anahtar", "anahtar_u"}) EXPECT_TRUE(kc::formReady(name)) << name;
}

}  // namespace
