// The student card form driven by keys and clicks: new-mode defaults, mirroring between a parent
// and the guardian, change marking, the next number, the class choice and saving.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTest>

#include "common/modal_steps.h"
#include "core/menuforms.h"
#include "students/busform.h"
#include "students/card.h"
#include "students/cardform.h"
#include "students/plugin.h"
#include "students_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// Shared fixture of the card tests. The context (`gelen` and the register's choices) and the
// table's current record are set before a StudentCard is constructed, because the card fills its
// boxes from them at that moment.
class CardFormTest : public kt::StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        ctx().hyetki.fill(2);
    }
    // Opens a change card on the student `name`.
    void onStudent(const QString& name) {
        // "D" makes the next card a change card and "Y" a new one; the two headings checked in the
        // tests below show which mode came up.
        ctx().gelen = "D";
        kp::Table& t = table();
        // The body is empty on purpose: the loop is run for its stopping place. On a match it
        // leaves the table's current record on that student, which is the record the change card
        // then opens. Names are trimmed because table fields are padded with blanks.
        for (t.goTop(); !t.eof() && kp::trim(t.c("adisoyadi")) != name; t.skip()) {
        }
        // A fatal assertion in a helper leaves the helper alone, so a missing name is reported
        // here while the calling test still runs on.
        ASSERT_FALSE(t.eof());
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Moves the choice by arrow keys as a user would, so the items passed on the way are chosen
    // one after another and the card reacts to each. `target` must be an index in the list: the
    // keys stop at the ends, so a value such as the -1 of a failed findText would never be reached
    // and the loop would not end.
    static void pick(QComboBox* c, int target) {
        c->setFocus();
        if (c->currentIndex() < 0) QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() < target) QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > target) QTest::keyClick(c, Qt::Key_Up);
    }
};

}  // namespace

TEST_F(CardFormTest, NewCardStartsFromTheRegistersChoices) {
    ctx().gelen = "Y";
    ctx().aktifokul = "002";
    ctx().aktifsinif = "9-B";
    ctx().aktifbolum = "EA";
    ctx().akseviye = 9;
    StudentCard card;
    EXPECT_EQ(card.heading()->text(), QStringLiteral("Yeni Öğrenci Kaydı"));
    // The box shows the school's code with its name, although the context holds the bare code
    // "002".
    EXPECT_EQ(card.combo("okul")->currentText(), QStringLiteral("002 ŞİŞLİ"));
    EXPECT_EQ(card.combo("sinif")->currentText(), "9-B");
    EXPECT_EQ(card.edit("bolum")->text(), "EA");
    EXPECT_EQ(card.edit("seviye")->text(), "9");
    EXPECT_EQ(card.edit("kayittar")->text(), "21/12/2013");
    EXPECT_EQ(card.combo("kayittur")->currentText(), QStringLiteral("YENİ KAYIT"));
    EXPECT_EQ(card.combo("veliyakin")->currentText(), "Baba");
    // Blue is the text colour on a new card. On a change card an untouched box is black and a
    // differing one red.
    EXPECT_EQ(card.textColour("ogrtel1"), QColor(0, 0, 160));
}

TEST_F(CardFormTest, GuardianMirrorsTheParentWhoIsTheGuardian) {
    ctx().gelen = "Y";
    StudentCard card;
    // show() rather than exec(): the card is on screen, but no nested event loop holds the test,
    // so keys and clicks can be sent from here.
    card.show();
    // A new card starts with "Baba" as the guardian, so what is typed for the father appears in
    // the guardian's box at once.
    QTest::keyClicks(card.edit("babatel2"), "5321");
    EXPECT_EQ(card.edit("velitel2")->text(), "5321");
    QTest::keyClicks(card.edit("velitel2"), "99");
    // The mirroring runs both ways: "99" typed after the mirrored "5321" in the guardian's box
    // gives "532199" in the father's as well.
    EXPECT_EQ(card.edit("babatel2")->text(), "532199");
    QTest::keyClicks(card.edit("annetel2"), "5550");
    EXPECT_EQ(card.edit("velitel2")->text(), "532199");  // the mother is not the guardian
    click(card.tick("babasag"));
    EXPECT_TRUE(card.tick("babasag")->isChecked());
    // A tick box on a new card takes the same blue as the text boxes, not the red of a change.
    EXPECT_EQ(card.textColour("babasag"), QColor(0, 0, 160));
    // Choosing "Anne" gives the guardian the mother's boxes.
    kt::typeText(card.edit("anneadi"), QStringLiteral("Ayşe Kaya"));
    pick(card.combo("veliyakin"), 1);
    EXPECT_EQ(card.combo("veliyakin")->currentText(), "Anne");
    EXPECT_EQ(card.edit("veliadi")->text(), QStringLiteral("Ayşe Kaya"));
    // The mother's "5550", typed while the father was still the guardian, now replaces the
    // "532199" that had been mirrored from him.
    EXPECT_EQ(card.edit("velitel2")->text(), "5550");
}

TEST_F(CardFormTest, ChangeCardMarksWhatDiffersAndSaves) {
    addStudent("Zeynep Kaya", {{"ogrtel1", Value("3121112233")}, {"veliyakin", Value("Dede")},
                               {"ogradr1", Value("Gül Sok.")}, {"sinif", Value("9-A")}, {"seviye", Value(9)},
                               {"no", Value("12")}});
    // Ali Can is there for the next number: he holds 40 in level 10, the level Zeynep moves to
    // below.
    addStudent("Ali Can", {{"no", Value("40")}, {"seviye", Value(10)}});
    // Moves back to Zeynep, since the card opens whichever record is current and Ali Can was added
    // after her.
    onStudent("Zeynep Kaya");
    StudentCard card;
    card.show();
    EXPECT_EQ(card.heading()->text(), QStringLiteral("Öğrenci Bilgi Değişiklik"));
    EXPECT_EQ(card.combo("veliyakin")->count(), 4);  // Baba, Anne, Diğer and the stored "Dede"
    EXPECT_EQ(card.textColour("ogrtel1"), QColor(0, 0, 0));
    QLineEdit* tel = card.edit("ogrtel1");
    tel->clear();
    QTest::keyClicks(tel, "312");  // the stored number begins with it
    EXPECT_EQ(card.textColour("ogrtel1"), QColor(0, 0, 0));
    QTest::keyClicks(tel, "9");
    // The stored number is 3121112233. "312" is a beginning of it and stays black; "3129" departs
    // at the fourth digit and turns red. Typing a number again therefore does not flash red on the
    // way.
    EXPECT_EQ(card.textColour("ogrtel1"), QColor(255, 0, 0));
    // Copies the student's own address into the guardian's boxes. The record was given no guardian
    // address, so the copied text counts as a change and is red.
    click(card.addressButton());
    EXPECT_EQ(card.edit("veliadr1")->text(), QStringLiteral("Gül Sok."));
    EXPECT_EQ(card.textColour("veliadr1"), QColor(255, 0, 0));

    // The next number of level 10, then the class 10-A with its stream and level.
    pick(card.combo("sinif"), card.combo("sinif")->findText("10-A"));
    // Level and stream follow from the chosen class. The level box must be up to date before the
    // next number is asked for.
    EXPECT_EQ(card.edit("seviye")->text(), "10");
    EXPECT_EQ(card.edit("bolum")->text(), "SAY");
    click(card.nextNumberButton());
    // One more than Ali Can's 40. The level in the box counts, not the stored one: in level 9 the
    // student's own 12 would have led to another number.
    EXPECT_EQ(card.edit("no")->text(), "41");

    click(card.saveButton());
    EXPECT_EQ(card.result(), QDialog::Accepted);
    kp::Table& t = table();
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), "Zeynep Kaya");
    EXPECT_EQ(kp::trim(t.c("no")), "41");
    EXPECT_EQ(kp::trim(t.c("sinif")), "10-A");
    EXPECT_EQ(kp::trim(t.c("ogrtel1")), "3129");
    EXPECT_EQ(kp::trim(t.c("veliadr1")), QStringLiteral("Gül Sok."));
    // The relation was not touched, so "Dede" must survive the save even though it is not one of
    // the three standard choices.
    EXPECT_EQ(kp::trim(t.c("veliyakin")), "Dede");
}

TEST_F(CardFormTest, OtherRelationBringsBackTheStoredGuardian) {
    addStudent("Zeynep Kaya", {{"veliyakin", Value("Dede")}, {"veliadi", Value("Hasan Kaya")},
                               {"babaadi", Value("Mehmet Kaya")}});
    onStudent("Zeynep Kaya");
    StudentCard card;
    card.show();
    // The father's name replaces the stored guardian in the box. The record still holds "Hasan
    // Kaya", since nothing has been saved.
    pick(card.combo("veliyakin"), 0);  // Baba
    EXPECT_EQ(card.edit("veliadi")->text(), "Mehmet Kaya");
    EXPECT_EQ(card.textColour("veliyakin"), QColor(255, 0, 0));
    // The keys pass through "Anne" on the way from 0 to 2, so the guardian's box has been filled
    // from both parents by then. The name that returns must come from the stored record, not from
    // what the box held last.
    pick(card.combo("veliyakin"), 2);  // Diğer
    EXPECT_EQ(card.edit("veliadi")->text(), "Hasan Kaya");
}

TEST_F(CardFormTest, EmptyNameKeepsTheCardOpen) {
    ctx().gelen = "Y";
    StudentCard card;
    card.show();
    QTest::keyClicks(card.edit("ograd"), "Zeynep");
    // A QDialog closes on Escape by default; the card must not, or a half-filled form would be
    // lost by one key.
    QTest::keyClick(card.edit("ograd"), Qt::Key_Escape);
    EXPECT_TRUE(card.isVisible());
    click(card.saveButton());
    // The surname was never typed. The save ends with the message and adds no row, which the empty
    // list below confirms.
    EXPECT_NE(card.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs_.lastText(), emptyNameText());
    EXPECT_TRUE(shown().isEmpty());
}

// Every box takes what its field holds: the address box no more letters than the field keeps, a
// date that does not exist is refused with the shared message before anything is written (the
// table byte for byte as it was), and the typed text stays in the box.
TEST_F(CardFormTest, BoxesTakeWhatTheirFieldsHoldAndImpossibleDatesAreRefused) {
    // A known birth date is stored so that each refused save can be checked against it, whichever
    // date box was at fault.
    addStudent("Zeynep Kaya", {{"dogtar", Value(QDate(2008, 5, 1))}});
    onStudent("Zeynep Kaya");
    kp::Table& t = table();
    // The limit is read from the table itself, so the test follows the field if its width changes.
    const int width = t.field(t.fieldIndex("ogradr1")).width;
    const auto bytes = [&] {
        QFile f(t.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Each date box gets a card of its own, so that one impossible date is the sole reason for the
    // refusal.
    for (const char* field : {"dogtar", "kayittar", "vertar", "babadt", "annedt", "velidt"}) {
        StudentCard card;
        card.show();
        QLineEdit* address = card.edit("ogradr1");
        address->clear();
        // Twenty letters more than fit are typed and the surplus must be dropped. This also leaves
        // a valid change waiting on the card, which the refused save must not write either.
        QTest::keyClicks(address, QString(width + 20, u'a'));
        EXPECT_EQ(address->text().size(), width);
        // Taken after the typing and just before the click, so a difference can come from the save
        // alone.
        const QByteArray before = bytes();
        QLineEdit* date = card.edit(field);
        ASSERT_NE(date, nullptr) << field;
        date->clear();
        // Digits alone are typed and the box supplies the slashes. April has 30 days, so
        // 31/04/2026 has the right form but is no date.
        QTest::keyClicks(date, "31042026");
        click(card.saveButton());
        EXPECT_NE(card.result(), QDialog::Accepted) << field;
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/04/2026 (gün/ay/yıl olarak giriniz)")) << field;
        EXPECT_EQ(date->text(), "31/04/2026");
        EXPECT_EQ(bytes(), before) << field;
        t.refresh();
        EXPECT_EQ(t.d("dogtar"), QDate(2008, 5, 1));
    }
    // A day that exists is stored.
    StudentCard card;
    card.show();
    card.edit("dogtar")->clear();
    // 2008 is a leap year, so 29 February exists. The check must know the calendar and not just
    // limit day and month.
    QTest::keyClicks(card.edit("dogtar"), "29022008");
    click(card.saveButton());
    EXPECT_EQ(card.result(), QDialog::Accepted);
    EXPECT_EQ(t.d("dogtar"), QDate(2008, 2, 29));
}

// The bus button opens the program's bus picker on the card's vehicle; the route chosen there
// fills the card's boxes, and "Öğrenci Servis Kullanmıyor" empties them.
TEST_F(CardFormTest, BusButtonFillsTheCardFromThePicker) {
    registerStudentsPlugin();
    ASSERT_TRUE(dosyaac("araba", YearFolder).ok());
    ASSERT_TRUE(table("araba").append({{"aracno", Value(7)}, {"plaka", Value("34 XY 77")}, {"guz1", Value("KADIKÖY")}}).ok());
    // The second vehicle is the one wanted. With 7 stored first, a picker that simply opened on
    // the first row would show the wrong plate.
    ASSERT_TRUE(table("araba")
                    .append({{"aracno", Value(12)}, {"plaka", Value("06 A 1")}, {"guz1", Value("BEŞİKTAŞ")},
                             {"guz2", Value("ORTAKÖY")}})
                    .ok());
    ctx().gelen = "Y";
    StudentCard card;
    card.show();
    QTest::keyClicks(card.edit("servisplk"), "12");
    QString shownPlate;
    // One step for each opening of the picker. A step runs while the modal picker is open inside
    // the button's click, and what it sees is carried out through `shownPlate`, because the picker
    // is closed when the click returns.
    std::vector<kt::ModalStep> steps{
        {kt::modalIs<BusPicker>(),
         [&](QWidget* w) {
             shownPlate = w->findChild<QLineEdit*>("plaka")->text();
             QTest::mouseClick(w->findChild<QPushButton*>("guz2"), Qt::LeftButton);
         }},
        {kt::modalIs<BusPicker>(),
         [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("kullanmiyor"), Qt::LeftButton); }}};
    size_t done = 0;
    // Must come before the click: the click does not return until the picker closes, so nothing
    // after it could operate the picker.
    kt::driveModals(steps, done);
    click(card.busButton());
    EXPECT_EQ(done, 1u);
    EXPECT_EQ(shownPlate, "06 A 1");
    EXPECT_EQ(card.edit("servisplk")->text().trimmed(), "12");
    // The route button "guz2" was pressed, so its ORTAKÖY arrives and not the BEŞİKTAŞ of "guz1".
    // The texts are trimmed since the boxes may hold padded values.
    EXPECT_EQ(card.edit("servis")->text().trimmed(), QStringLiteral("ORTAKÖY"));
    EXPECT_FALSE(dialogs_.texts().contains(notReadyText()));
    click(card.busButton());
    EXPECT_EQ(done, 2u);
    // Not using the bus leaves vehicle number 0, while the route becomes empty.
    EXPECT_EQ(card.edit("servisplk")->text().trimmed(), "0");
    EXPECT_EQ(card.edit("servis")->text().trimmed(), "");
}

TEST_F(CardFormTest, PhotoOfANewStudentIsCopiedWhenHeIsSaved) {
    addStudent("Ali Can");
    QFile pic(path("resim.jpg"));
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    // These bytes are no real picture, so the copy must work on the file and not on a decoded
    // image.
    pic.write("jpeg");
    pic.close();
    ctx().gelen = "Y";
    StudentCard card;
    card.show();
    // Queues the answer of the file dialog, which the double click on the photo asks for; it has
    // to be there first.
    dialogs_.files << path("resim.jpg");
    QTest::mouseDClick(card.photo(), Qt::LeftButton);
    // The copy is named after the student, and no name has been typed yet, so choosing a picture
    // must not write anything.
    EXPECT_FALSE(QFile::exists(path("fotograflar/Zeynep Kaya.jpg")));
    QTest::keyClicks(card.edit("ograd"), "Zeynep");
    QTest::keyClicks(card.edit("ogrsoy"), "Kaya");
    click(card.saveButton());
    EXPECT_TRUE(QFile::exists(path("fotograflar/Zeynep Kaya.jpg")));
}

TEST_F(CardFormTest, Screenshot) {
    addStudent(QStringLiteral("Zeynep Yılmaz"),
               {{"no", Value("1024")}, {"okul", Value("001")}, {"sinif", Value("9-A")}, {"seviye", Value(9)},
                {"bolum", Value("SAY")}, {"ogrtel1", Value("3124445566")}, {"ogrtel2", Value("5321112233")},
                {"ogradr1", Value(QStringLiteral("Gül Sok. No: 3"))}, {"ogradr2", Value(QStringLiteral("Kızılay"))},
                {"ogradr3", Value(QStringLiteral("ANKARA"))}, {"kayittar", Value(QDate(2013, 9, 2))},
                {"kayittur", Value(QStringLiteral("YENİ KAYIT"))}, {"bursoran", Value(25)},
                {"ulke", Value(QStringLiteral("TÜRKİYE"))}, {"ogkimno", Value("12345678901")},
                {"dogyer", Value(QStringLiteral("ÇANKAYA"))}, {"dogtar", Value(QDate(1998, 4, 23))},
                {"cins", Value("KIZ")}, {"ogrkan", Value("A RH +")}, {"babaadi", Value(QStringLiteral("Mehmet Yılmaz"))},
                {"babatel2", Value("5334445566")}, {"anneadi", Value(QStringLiteral("Ayşe Yılmaz"))},
                {"veliyakin", Value("Baba")}, {"veliadi", Value(QStringLiteral("Mehmet Yılmaz"))},
                {"velitel2", Value("5334445566")}, {"servisplk", Value("         3")},
                {"servis", Value(QStringLiteral("KIZILAY Meşrutiyet Cad."))}});
    onStudent(QStringLiteral("Zeynep Yılmaz"));
    StudentCard card;
    card.show();
    QTest::keyClicks(card.edit("ogrmail"), "zeynep@ornek.com");
    const QImage shot = card.grab().toImage();
    // The card has a fixed design size. A grabbed image is counted in device pixels, so this holds
    // at a scale factor of 1.
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    kt::saveScreenshot(shot, "kurum_tekog");
}

namespace {

// A change card open here while another PC saves the same student through its own card (a helper
// program on the same folder): the rename and its fee rows of the other PC, and this card's save
// driven by keys and clicks.
class CardFormOtherPcTest : public CardFormTest {
protected:
    void SetUp() override {
        CardFormTest::SetUp();
        // The record number is kept because the other PC changes the name, after which the row can
        // no longer be found by "Zeynep Kaya".
        rec_ = addStudent("Zeynep Kaya", {{"okul", Value("001")}, {"sinif", Value("9-A")}, {"seviye", Value(9)},
                                          {"ogrtel1", Value("3121112233")}});
        addStudent("Ali Can", {{"okul", Value("001")}, {"sinif", Value("9-A")}});
        for (const char* fees : {"muhogrenci2", "muhodeme2", "birebir"}) {
            ASSERT_TRUE(dosyaac(fees, YearFolder).ok()) << fees;
            kp::Table& t = kp::ws()[fees];
            // Ali Can gets fee rows too, so a rename or class change that reached beyond the one
            // student would show.
            for (const char* who : {"Zeynep Kaya", "Ali Can"}) {
                kt::Fields row = {{"ogrenci", Value(who)}, {"sinif", Value("9-A")}};
                // Not each of these tables has the school column, so the row is built to fit the
                // table.
                if (t.hasField("okul")) row.push_back({"okul", Value("001")});
                ASSERT_TRUE(t.append(row).ok());
            }
        }
        // Makes the student table the selected one again after the work on the fee tables, before
        // the student is looked up and the card opened.
        kp::ws().select("ogrenci");
        onStudent("Zeynep Kaya");
    }
    // The other PC renames Zeynep Kaya to Zeynep Yıldız, with the boxes `more` (box=value).
    void renameOnOtherPc(const QStringList& more = {}) {
        QProcess pc;
        pc.start(kt::toolPath("card_other_pc_tool"),
                 QStringList{folder(), "Zeynep Kaya", "Zeynep", QStringLiteral("Yıldız")} + more);
        ASSERT_TRUE(pc.waitForFinished(30000));
        ASSERT_EQ(pc.readAllStandardOutput().trimmed(), "ok") << pc.readAllStandardError().toStdString();
    }
    // Rows of the fee tables as another program reads them: table|name|class.
    QStringList feeRows() {
        QStringList files;
        for (const char* fees : {"muhogrenci2", "muhodeme2", "birebir"}) files << path(QString("2014/%1.dbf").arg(fees));
        return kt::runPython(QStringLiteral(R"PY(
for p in sys.argv[1:]:
    t = dbf.Table(p)
    t.open(dbf.READ_ONLY)
    for r in t:
        if not dbf.is_deleted(r):
            print('|'.join([p.rsplit('/', 1)[1], r.ogrenci.strip(), r.sinif.strip()]))
    t.close()
)PY"),
                             files);
    }
    // The student's row as another program reads it: name|first|last|ogrtel1|ogrtel2|class.
    QStringList studentRow() {
        return kt::runPython(QStringLiteral(R"PY(
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
r = t[int(sys.argv[2]) - 1]
print('|'.join(x.strip() for x in [r.adisoyadi, r.ograd, r.ogrsoy, r.ogrtel1, r.ogrtel2, r.sinif]))
)PY"),
                             {path("2014/ogrenci.dbf"), QString::number(rec_)});
    }
    // Types over what the box holds, as a user who selects it all first.
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        kt::typeText(box, text);
    }
    // The order matters: tableBytes returns its contents in the same order, and the comparison
    // pairs the two by index.
    static QStringList tableFiles() { return {"ogrenci", "muhogrenci2", "muhodeme2", "birebir"}; }
    QList<QByteArray> tableBytes() {
        QList<QByteArray> out;
        for (const QString& name : tableFiles()) {
            QFile f(path("2014/" + name + ".dbf"));
            out << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return out;
    }
    int rec_ = 0;
};

}  // namespace

// Another box than the other PC's: saved over the row as it is now, the rename and its fee rows
// kept; the class change follows the stored name into the fee rows.
TEST_F(CardFormOtherPcTest, AnotherBoxIsSavedAndTheOtherPcsRenameStays) {
    StudentCard card;
    card.show();
    // Comes after the card was opened, so the card still holds the old name when it saves.
    renameOnOtherPc();
    retype(card.edit("ogrtel2"), "5325550000");
    pick(card.combo("sinif"), card.combo("sinif")->findText("10-A"));
    click(card.saveButton());
    EXPECT_EQ(card.result(), QDialog::Accepted) << dialogs_.lastText().toStdString();
    // The row is a merge: name from the other PC, second phone and class from this card, first
    // phone as it was.
    EXPECT_EQ(studentRow(), QStringList{QStringLiteral("Zeynep Yıldız|Zeynep|Yıldız|3121112233|5325550000|10-A")});
    // The fee rows already carry the new name, so looking for the card's old "Zeynep Kaya" would
    // find none. The class moves to 10-A in two tables; "birebir" keeps 9-A, and so do Ali Can's
    // rows.
    EXPECT_EQ(feeRows(), (QStringList{QStringLiteral("muhogrenci2.dbf|Zeynep Yıldız|10-A"), "muhogrenci2.dbf|Ali Can|9-A",
                                      QStringLiteral("muhodeme2.dbf|Zeynep Yıldız|10-A"), "muhodeme2.dbf|Ali Can|9-A",
                                      QStringLiteral("birebir.dbf|Zeynep Yıldız|9-A"), "birebir.dbf|Ali Can|9-A"}));
}

// A box the other PC changed too, or the name it changed: the card says so, stays open with what
// was typed, and writes nothing.
TEST_F(CardFormOtherPcTest, TheSameBoxIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* box;
        // The first box clashes through the extra value given to the other PC, the second through
        // the rename itself.
        const char* typed;
    } cases[] = {{"ogrtel1", "3129998877"}, {"ogrsoy", "Demir"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        StudentCard card;
        card.show();
        renameOnOtherPc({"ogrtel1=3124445566"});
        const QList<QByteArray> before = tableBytes();
        const QStringList fees = feeRows();
        // This box was changed here alone and would be accepted by itself. It must not be written
        // when another box is refused: the save is all or nothing.
        retype(card.edit("ogrtel2"), "5325550000");
        retype(card.edit(c.box), c.typed);
        // Drops earlier messages, so the list compared below holds those of this save.
        dialogs_.calls.clear();
        click(card.saveButton());
        EXPECT_NE(card.result(), QDialog::Accepted);
        EXPECT_TRUE(card.isVisible());
        // Exactly one message, naming just the box changed on both sides. In the "ogrtel1" case
        // the surname also changed elsewhere, but it was not edited here and is not listed.
        EXPECT_EQ(dialogs_.texts("wait"), QStringList{staleCardText({c.box})});
        EXPECT_EQ(card.edit(c.box)->text(), c.typed);
        const QList<QByteArray> after = tableBytes();
        for (int i = 0; i < tableFiles().size(); ++i) EXPECT_EQ(after[i], before[i]) << tableFiles()[i].toStdString();
        EXPECT_EQ(studentRow(), QStringList{QStringLiteral("Zeynep Yıldız|Zeynep|Yıldız|3124445566||9-A")});
        EXPECT_EQ(feeRows(), fees);
        // The next case starts from the student as he was.
        card.reject();
        // Puts back the values the other PC changed. The first name "Zeynep" stayed the same in
        // the rename and needs no reset.
        table().go(rec_);
        ASSERT_TRUE(table().replace({{"adisoyadi", Value("Zeynep Kaya")}, {"ogrsoy", Value("Kaya")},
                                     {"ogrtel1", Value("3121112233")}})
                        .ok());
        // The fee rows go back to the old name too, or the next rename would start with rows that
        // no longer match the student.
        for (const char* t : {"muhogrenci2", "muhodeme2", "birebir"}) {
            kp::Table& f = kp::ws()[t];
            for (f.goTop(); !f.eof(); f.skip()) {
                if (kp::trim(f.c("ogrenci")) == QStringLiteral("Zeynep Yıldız")) {
                    ASSERT_TRUE(f.replace({{"ogrenci", Value("Zeynep Kaya")}}).ok());
                }
            }
        }
        // The loop above moved through other tables. The next card opens the current record, so
        // the student table and her row must be current again.
        kp::ws().select("ogrenci");
        table().go(rec_);
    }
}
