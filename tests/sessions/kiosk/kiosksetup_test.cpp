// Kiosk and booking settings: the code rule when codes are drawn, the settings rows, the limits
// for all students, the prints and the export, and the form driven by clicks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTest>

#include "core/kioskcode.h"
#include "core/layouts.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "platform/report/report.h"
#include "sessions/booking/bookingsettings.h"
#include "sessions/kiosk/kiosk_fixture.h"
#include "sessions/kiosk/kiosksetup.h"
#include "sessions/kiosk/kiosksetupform.h"

using namespace kc;

namespace {

// Drives the setup form through its widgets' object names, with the kiosk tables, settings rows
// and scripted dialogs taken from the base fixture. The exit code in force at the start of these
// tests is 555000; none of them sets it first.
class KioskSetup : public kt::KioskTest {
protected:
    // The name is the object name and T must be the widget's own type or a base of it. The search
    // also goes through nested panels, so a test need not know where in the form a box sits.
    template <class T>
    T* child(QWidget& f, const char* name) {
        T* w = f.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(QWidget& f, const char* name) { QTest::mouseClick(child<QAbstractButton>(f, name), Qt::LeftButton); }
    // Works as a person would: focus, select all, Backspace, then one key at a time, so whatever
    // the box refuses from the keyboard is refused here too. setText would go past that. An empty
    // text just clears the box.
    void type(QWidget& f, const char* name, const QString& text) {
        auto* box = child<QLineEdit>(f, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
};

// ---- the one code rule, when codes are drawn ----

TEST_F(KioskSetup, DrawnCodesNeverRepeatNorTakeATeachersCodeOrTheExitCode) {
    // The two characters after the sixth do not belong to the code: 000007 is what the draw must
    // avoid.
    addTeacher("Öğretmen Bir", "000007xx");
    const int a = addStudent("Ali Can", "000009");
    const int b = addStudent("Banu Er");
    const int c = addStudent("Cem Ak");
    // Forced collisions: the exit code, a teacher's code, another student's, then 42 twice.
    kt::ScriptedRandom random({555000, 7, 9, 42, 555000, 7, 9, 42, 43});
    auto n = kiosk::drawKioskCodes(false, random);
    ASSERT_TRUE(n) << n.message().toStdString();
    // The first list traced: Ali Can is passed over and uses no number. For Banu Er 555000, 7 and
    // 9 are refused and 42 is taken. For Cem Ak the same three are refused, then 42 because Banu
    // has just received it, and 43 is taken. The draw must therefore count the codes it hands out
    // on the way.
    EXPECT_EQ(*n, 2);  // Ali Can keeps his six-character code
    EXPECT_EQ(codeOf(a), "000009");
    EXPECT_EQ(codeOf(b), "000042");  // leading zeros kept
    EXPECT_EQ(codeOf(c), "000043");

    // Drawn again for everybody: the old codes still count while their owners wait their turn.
    kt::ScriptedRandom again({42, 43, 7, 555000, 9, 43, 42, 100});
    // With true everybody is drawn for, those with a good code included, so the count becomes 3.
    n = kiosk::drawKioskCodes(true, again);
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 3);
    QSet<QString> codes;
    for (int r : {a, b, c}) {
        const QString code = codeOf(r);
        EXPECT_EQ(code.size(), 6) << code.toStdString();
        EXPECT_NE(code, "000007");
        EXPECT_NE(code, "555000");
        codes.insert(code);
    }
    // The second list traced to its end: Ali uses up 42, 43, 7, 555000 and takes 9. Banu is
    // refused 43, still Cem's, and takes 42, her own. Cem takes 100. If old codes were released at
    // the start, Ali would take 42 at once.
    EXPECT_EQ(codes.size(), 3);
    // Name order: Ali Can first; 42 and 43 are still Banu's and Cem's, 7 the teacher's, 555000 the
    // exit code, and 9 his own code, which does not count against him.
    EXPECT_EQ(codeOf(a), "000009");
}

TEST_F(KioskSetup, AStuckRandomSourceStillEndsWithAFreeCode) {
    addStudent("Ali Can", "000005");
    const int b = addStudent("Banu Er");
    // Gives 5 for every request, which is Ali's code. A draw that only tried again would never
    // return, so it has to leave the random source at some point and look for a free number
    // itself; here that is the next one up, 000006.
    struct Stuck final : RandomSource {
        int below(int) override { return 5; }
    } stuck;
    auto n = kiosk::drawKioskCodes(false, stuck);
    ASSERT_TRUE(n);
    EXPECT_EQ(codeOf(b), "000006");
}

TEST_F(KioskSetup, TheBookRefusesAsTheCardsDo) {
    const int t = addTeacher("Ayşe Öz", "123456");
    const int s = addStudent("Ali Can", "654321");
    auto book = KioskCodeBook::read();
    ASSERT_TRUE(book);
    // The second argument says for whom the code is meant, as kind and record number. That
    // person's own code does not count against them: 654321 is refused to the teacher because Ali
    // Can holds it, but not to Ali Can. The refusal names the holder. With no person given, nobody
    // is exempt.
    EXPECT_TRUE(book->refusal("123456", {"ogrenci", s}).contains("Ayşe Öz"));
    EXPECT_TRUE(book->refusal("654321", {"ogretmen", t}).contains("Ali Can"));
    EXPECT_TRUE(book->refusal("555000", {}).contains("çıkış şifresi"));
    EXPECT_EQ(book->refusal("654321", {"ogrenci", s}), "");
    EXPECT_EQ(book->refusal("", {}), "");
    // The free function must give the same answer as the book without the caller reading one
    // first.
    EXPECT_EQ(kioskCodeRefusal("123456", {"ogretmen", t}), "");
}

TEST_F(KioskSetup, CodesAreDrawnForNamedStudentsWithoutASixCharacterCode) {
    students().goTop();
    const int blank = students().recno();  // the table's blank first row
    const int five = addStudent("Ali Can", "12345");
    const int zero = addStudent("Banu Er", "012345");
    const int none = addStudent("Cem Ak");
    auto n = kiosk::drawKioskCodes(false, randomSource());
    ASSERT_TRUE(n);
    // The two are the five-character code and the missing one. The row without a name gets
    // nothing, and 012345 is kept because the length of the text counts, not the size of the
    // number. The real random source is used here, so new codes can only be checked by their
    // length.
    EXPECT_EQ(*n, 2);
    EXPECT_EQ(codeOf(five).size(), 6);
    EXPECT_NE(codeOf(five), "12345");
    EXPECT_EQ(codeOf(zero), "012345");
    EXPECT_EQ(codeOf(none).size(), 6);
    EXPECT_EQ(codeOf(blank), "");
}

// ---- settings rows ----

TEST_F(KioskSetup, ExitCodeIsStoredOnlyAsASixDigitNumberNobodyHolds) {
    addStudent("Ali Can", "222222");
    struct Case {
        int typed;
        bool stored;
        const char* message;
    };
    // The limits are 100000 and 999999, both included. The exit code is kept as a number, so
    // unlike a student's code it cannot begin with a zero. 222222 has the right length and is
    // refused for its holder, whose name must be in the message.
    const Case cases[] = {
        {99999, false, "6 rakamlı"},
        {0, false, "6 rakamlı"},  // an empty box
        {1000000, false, "6 rakamlı"},
        {222222, false, "Ali Can"},
        {100000, true, ""},
        {999999, true, ""},
    };
    for (const Case& c : cases) {
        const int before = ctx().cikissifre;
        const int rowBefore = rowN(16);
        const kp::Status st = kiosk::storeExitCode(c.typed);
        EXPECT_EQ(bool(st), c.stored) << c.typed;
        EXPECT_TRUE(st.message().contains(QString::fromUtf8(c.message))) << c.typed << st.message().toStdString();
        // The value in the context and row 16 move together: a refused number leaves both as they
        // were, an accepted one changes both.
        EXPECT_EQ(ctx().cikissifre, c.stored ? c.typed : before) << c.typed;
        EXPECT_EQ(rowN(16), c.stored ? c.typed : rowBefore) << c.typed;
    }
}

TEST_F(KioskSetup, BookingWindowOpensAndStoresAsTheCodesSay) {
    struct Shown {
        int stored, option, days;
    };
    // A positive number is the fourth option with that many days, shown as 99 at most, so 150
    // gives 99. The numbers -1 to -3 are the first three options, and 0 or an unknown negative
    // such as -5 opens as the first. Showing is not the same as applying: 0 is shown as option 1,
    // while the kiosk takes it as 99 days.
    for (const Shown& s : {Shown{150, 4, 99}, Shown{-5, 1, 0}, Shown{0, 1, 0}, Shown{-1, 1, 0}, Shown{-2, 2, 0},
                           Shown{-3, 3, 0}, Shown{12, 4, 12}}) {
        const kiosk::WindowChoice w = kiosk::windowShown(s.stored);
        EXPECT_EQ(w.option, s.option) << s.stored;
        EXPECT_EQ(w.days, s.days) << s.stored;
    }
    struct Stored {
        int option, days, stored, shownDays;
    };
    // Options 1 to 3 are stored as the negative of their number and drop the days: option 1 with 5
    // days gives -1 and 0 days. Option 4 stores the days, and a number outside its range, 0 or 100
    // here, becomes 10 instead of being refused. The returned days are those the box has to show
    // afterwards.
    for (const Stored& s : {Stored{4, 0, 10, 10}, Stored{4, 100, 10, 10}, Stored{4, 7, 7, 7}, Stored{1, 5, -1, 0},
                            Stored{2, 0, -2, 0}, Stored{3, 0, -3, 0}}) {
        auto w = kiosk::storeWindow({s.option, s.days});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->days, s.shownDays);
        EXPECT_EQ(rowN(22), s.stored) << s.option << " " << s.days;
    }
    // What the kiosk makes of them.
    for (auto [stored, inForce] : {std::pair{0, 99}, {-4, 99}, {150, 99}, {-3, -3}, {1, 1}, {99, 99}})
        EXPECT_EQ(booking::bookingWindowInForce(stored), inForce) << stored;
}

TEST_F(KioskSetup, TeacherMaximumIsStoredAsTypedAndTakenAsTwentyOutsideOneToTwenty) {
    for (auto [typed, inForce] : {std::pair{0, 20}, {21, 20}, {1, 1}, {20, 20}, {7, 7}}) {
        // Row and context may differ: 21 stays 21 in the row while 20 is in force. Code that needs
        // the limit must take it from the context, not from the row.
        ASSERT_TRUE(kiosk::storeTeacherMax(typed));
        EXPECT_EQ(rowN(21), typed);
        EXPECT_EQ(ctx().ogretmenmax, inForce);
    }
}

TEST_F(KioskSetup, QuestionRowsOpenByTheirRules) {
    struct Case {
        int row;
        const char* stored;
        const char* shown;
    };
    // The rows do not compare alike. HAYIRX still counts as HAYIR in row 18, but LASER alone is
    // not enough in row 17 and falls back to TERMAL YAZICI. Blanks in front do not matter in row
    // 13.
    const Case cases[] = {
        {13, "", "AYRINTILI TABLO"}, {13, "  TAM SAYFA TABLO", "TAM SAYFA TABLO"},
        {14, "", "EVET"},            {14, "HAYIR", "HAYIR"},
        {18, "HAYIRX", "HAYIR"},     {27, "evet", "EVET"},
        {17, "", "TERMAL YAZICI"},   {17, "LASER YAZICI", "LASER YAZICI"},
        {17, "LASER", "TERMAL YAZICI"}, {26, "HAFTALIK", "HAFTALIK"},
        {26, "", "GÜNLÜK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kiosk::questionShown(c.row, QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown))
            << c.row << " " << c.stored;
}

TEST_F(KioskSetup, LimitsGoToEveryStudentWhateverTheListShows) {
    const int a = addStudent("Ali Can");
    const int b = addStudent("Banu Er");
    // The filter hides Banu Er while the limits are written. A write that walked only the visible
    // records would leave her at 0.
    students().setFilter([](const kp::Table& t) { return kp::trim(t.c("adisoyadi")) == "Ali Can"; });
    ASSERT_TRUE(kiosk::applyLimitToAll("bbmax1", 4));
    ASSERT_TRUE(kiosk::applyLimitToAll("bbmax2", 2));
    // Taken off before the check, which has to reach both records.
    students().setFilter({});
    for (int r : {a, b}) {
        students().go(r);
        EXPECT_EQ(students().n("bbmax1"), 4);
        EXPECT_EQ(students().n("bbmax2"), 2);
    }
}

// ---- prints and export ----

TEST_F(KioskSetup, PrintsCoverTheChosenClassOrEverybodyInNameOrder) {
    ASSERT_TRUE(installLayouts());
    kp::report::setTestMode(true);
    // Added in an order that is neither by name nor by number, so the order on the page can only
    // come from sorting.
    addStudent("Zeynep Ak", "111111", "9-A", "12");
    addStudent("Ahmet Su", "012222", "9-B", "7");
    addStudent("Can Öz", "333333", "9-A", "3");

    ASSERT_TRUE(kiosk::printKioskCodes("dokunekran", ""));
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    QString page = kp::report::pageText(kp::report::testOutputs()[0].document, 1);
    EXPECT_TRUE(page.contains("DOKUNMATİK EKRAN GİRİŞ ŞİFRELERİ")) << page.toStdString();
    EXPECT_LT(page.indexOf("Ahmet Su"), page.indexOf("Can Öz"));
    EXPECT_LT(page.indexOf("Can Öz"), page.indexOf("Zeynep Ak"));
    EXPECT_TRUE(page.contains("012222"));
    EXPECT_EQ(students().count(), 4);  // the limit is gone (the blank row included)

    ASSERT_TRUE(kiosk::printKioskCodes("dokunekran2", "9-A"));
    // The outputs of test mode pile up: the second print is entry 1 and the first stays at entry
    // 0, which the copies below rely on.
    ASSERT_EQ(kp::report::testOutputs().size(), 2u);
    page = kp::report::pageText(kp::report::testOutputs()[1].document, 1);
    EXPECT_TRUE(page.contains("Zeynep Ak"));
    EXPECT_TRUE(page.contains("333333"));
    EXPECT_FALSE(page.contains("Ahmet Su"));
    EXPECT_TRUE(kp::report::testOutputs()[1].errors.isEmpty()) << kp::report::testOutputs()[1].errors.join("\n").toStdString();
    EXPECT_EQ(students().count(), 4);
    // QFile::copy does not overwrite, so the file of an earlier run has to go first.
    QFile::remove(kt::keptFilePath("kurum_dokunekran2.pdf"));
    QFile::copy(kp::report::testOutputs()[1].pdfPath, kt::keptFilePath("kurum_dokunekran2.pdf"));
    QFile::remove(kt::keptFilePath("kurum_dokunekran.pdf"));
    QFile::copy(kp::report::testOutputs()[0].pdfPath, kt::keptFilePath("kurum_dokunekran.pdf"));
}

TEST_F(KioskSetup, ExportHasTheFourColumnsOfEveryStudentInNameOrder) {
    addStudent("Zeynep Ak", "111111", "9-A", "12");
    addStudent("Ahmet Su", "012222", "9-B", "7");
    auto file = kiosk::exportKioskCodes(path("birebir.xls"));
    ASSERT_TRUE(file) << file.message().toStdString();
    // The file is written as xlsx even when xls is asked for. Callers must go on with the returned
    // path, not with the one they passed.
    EXPECT_TRUE(file->endsWith("birebir.xlsx"));
    const QStringList lines = kt::runPython(
        "import openpyxl\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r))",
        {*file}, "openpyxl");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "no|sinif|adisoyadi|ogrpk");
    // The zero in 012222 survives only if the code is written as text; a number cell would come
    // back as 12222.
    EXPECT_TRUE(lines.contains("7|9-B|Ahmet Su|012222")) << lines.join("\n").toStdString();
    EXPECT_LT(lines.indexOf("7|9-B|Ahmet Su|012222"), lines.indexOf("12|9-A|Zeynep Ak|111111"));
}

// ---- the form ----

TEST_F(KioskSetup, FormQuestionPanelTurnsPinkUntilSaved) {
    KioskSetupForm f;
    f.show();
    EXPECT_FALSE(f.saveButton()->isEnabled());
    EXPECT_EQ(f.questionPanel()->palette().color(QPalette::Window), QColor(235, 235, 235));
    QComboBox* printer = child<QComboBox>(f, "soru17");
    // Any change of a question enables the save button and colours the panel; saving takes both
    // back.
    printer->setCurrentText("LASER YAZICI");
    EXPECT_TRUE(f.saveButton()->isEnabled());
    EXPECT_EQ(f.questionPanel()->palette().color(QPalette::Window), QColor(255, 128, 255));
    click(f, "kaydet");
    EXPECT_FALSE(f.saveButton()->isEnabled());
    EXPECT_EQ(f.questionPanel()->palette().color(QPalette::Window), QColor(235, 235, 235));
    EXPECT_EQ(kp::trim(rowD(17)), "LASER YAZICI");
    // Only row 17 was changed, yet after saving, the untouched questions must also hold in their
    // rows what their boxes show.
    EXPECT_EQ(kp::trim(rowD(13)), "AYRINTILI TABLO");
    EXPECT_EQ(kp::trim(rowD(14)), "EVET");
}

TEST_F(KioskSetup, FormDayBoxAndExitCodeByClicks) {
    // Stored before the form is built, because the form reads its rows when it opens.
    setRowN(22, 150);
    addStudent("Zeynep Akgündüz", "111111", "12-A", "1203");
    addStudent("Ahmet Şimşek", "012222", "9-B", "907");
    KioskSetupForm f;
    f.show();
    EXPECT_TRUE(child<QRadioButton>(f, "secenek4")->isChecked());
    EXPECT_EQ(f.dayBox()->text(), "99");
    // Another option hides and empties the box; the fourth shows it empty.
    QTest::mouseClick(child<QRadioButton>(f, "secenek2"), Qt::LeftButton, {}, QPoint(6, 11));
    EXPECT_FALSE(f.dayBox()->isVisible());
    // The point aims at the round mark itself. Without it the click goes to the middle of the
    // widget, which can lie beside the mark and its text, where a radio button does not react.
    QTest::mouseClick(child<QRadioButton>(f, "secenek4"), Qt::LeftButton, {}, QPoint(6, 11));
    EXPECT_TRUE(f.dayBox()->isVisible());
    EXPECT_EQ(f.dayBox()->text(), "");
    // The empty box counts as no valid number of days, so 10 is stored and also written back into
    // the box.
    click(f, "tarihuygula");
    EXPECT_EQ(f.dayBox()->text(), "10");
    EXPECT_EQ(rowN(22), 10);

    // The exit code: masked, shown while ticked, refused with the message when five digits.
    EXPECT_EQ(f.exitBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.exitBox()->text(), "555000");
    QTest::mouseClick(child<QCheckBox>(f, "goster"), Qt::LeftButton, {}, QPoint(6, 11));
    EXPECT_EQ(f.exitBox()->echoMode(), QLineEdit::Normal);
    type(f, "cikissifre", "99999");
    click(f, "cikisuygula");
    EXPECT_TRUE(dialogs_.lastText().contains("6 rakamlı bir sayı olmalıdır")) << dialogs_.lastText().toStdString();
    EXPECT_EQ(ctx().cikissifre, 555000);
    type(f, "cikissifre", "100000");
    click(f, "cikisuygula");
    EXPECT_EQ(ctx().cikissifre, 100000);

    // The same-grade exemption: empty (off) until a name beginning is stored; emptied it is off again.
    EXPECT_EQ(f.sameGradeBox()->text(), "");
    type(f, "sinifmuaf", " VUNE ");
    click(f, "sinifmuafuygula");
    EXPECT_EQ(rowD(29).trimmed(), "VUNE");
    {
        // Read back the way the booking side reads it: the blanks typed around the name must not
        // reach the comparison there.
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s);
        EXPECT_EQ(kc::booking::readKioskSettings(*s).sameGradeExempt, "VUNE");
    }
    type(f, "sinifmuaf", "");
    click(f, "sinifmuafuygula");
    EXPECT_EQ(rowD(29).trimmed(), "");
    picture(f, "bb_sinirlama");
}

// A number box holding no number (pasted: the keys would not be taken) is refused with the
// shared message before the question and before anything is written: the students keep their
// limits byte for byte, the settings their rows. The exit code is never repeated in a message.
TEST_F(KioskSetup, FormNumberBoxesHoldingNoNumberWriteNothing) {
    addStudent("Ali Can");
    addStudent("Oya Su");
    ASSERT_TRUE(students().replace("bbmax1", kp::Value(4)));
    KioskSetupForm f;
    f.show();
    f.activateWindow();
    // A widget has the focus only in an active window, so the hasFocus checks below need this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    type(f, "haftalik", "-7x");
    EXPECT_EQ(child<QLineEdit>(f, "haftalik")->text(), "7");
    // Compares the table's file itself, so a write to any field or record shows, not only one to
    // the limits.
    const auto bytes = [this] {
        QFile file(students().path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = bytes();
    const int teacherMax = rowN(21), idle = rowN(28), exitCode = ctx().cikissifre;
    struct Case {
        const char* box;
        const char* button;
        const char* typed;
        int highest;
    };
    // Each text is set directly because the keys would not produce it. The last number is the
    // upper limit named in the message; for the teacher maximum that is 99, although only 1 to 20
    // take effect.
    const Case cases[] = {{"haftalik", "haftalikuygula", "5x", 99}, {"brans", "bransuygula", "+", 9},
                          {"ogretmenmax", "ogretmenuygula", "1-", 99}, {"bekleme", "beklemeuygula", "6o", 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = child<QLineEdit>(f, c.box);
        box->setText(QString::fromUtf8(c.typed));
        dialogs_.calls.clear();
        // An Ok lies ready on purpose: if the question came before the number check, it would be
        // answered and the limits written, and both the list of texts and the file would differ.
        dialogs_.answers = {kp::Answer::Ok};
        click(f, c.button);
        EXPECT_EQ(dialogs_.texts(), QStringList({QStringLiteral("Sayı hatalı: %1 (0 ile %2 arasında bir sayı giriniz)")
                                                     .arg(QString::fromUtf8(c.typed))
                                                     .arg(c.highest)}));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(bytes(), stored);
    }
    EXPECT_EQ(rowN(21), teacherMax);
    EXPECT_EQ(rowN(28), idle);
    child<QLineEdit>(f, "cikissifre")->setText("12345x");
    click(f, "cikisuygula");
    EXPECT_EQ(dialogs_.lastText(), kc::kiosk::exitCodeLengthText());
    EXPECT_EQ(ctx().cikissifre, exitCode);
}

TEST_F(KioskSetup, FormWritesNeedTheSessionSetupRight) {
    const int a = addStudent("Ali Can");
    ctx().superyetki = false;
    ctx().hyetki.fill(0);
    // Rights are numbered from 1 and the array from 0, hence the minus one. Looking is allowed at
    // this level, so the form opens, but each write has to be refused.
    ctx().hyetki[RightSessionSetup - 1] = LevelLook;
    KioskSetupForm f;
    f.show();
    type(f, "haftalik", "5");
    dialogs_.answers = {kp::Answer::Ok};
    click(f, "haftalikuygula");
    click(f, "sifreyok");
    type(f, "cikissifre", "123456");
    click(f, "cikisuygula");
    // One refusal for each of the three clicks: the weekly limit, the drawing of codes and the
    // exit code.
    EXPECT_EQ(dialogs_.texts("wait").count(yetkiYokMesaji()), 3);
    students().go(a);
    EXPECT_EQ(students().n("bbmax1"), 0);
    EXPECT_EQ(kp::trim(students().c("ogrpk")), "");
    EXPECT_EQ(ctx().cikissifre, 555000);

    // With right 10 at level 2 the same clicks write, after the question.
    ctx().hyetki[RightSessionSetup - 1] = LevelSave;
    // Used in this order, one for each question: the first click on the limit is cancelled, the
    // second confirmed. The box still holds the 5 typed above.
    dialogs_.answers = {kp::Answer::Cancel, kp::Answer::Ok};
    click(f, "haftalikuygula");  // cancelled
    students().go(a);
    EXPECT_EQ(students().n("bbmax1"), 0);
    click(f, "haftalikuygula");
    students().go(a);
    EXPECT_EQ(students().n("bbmax1"), 5);
    click(f, "sifreyok");
    EXPECT_EQ(codeOf(a).size(), 6);
    // The open list must show the new code without being reopened. The record number is turned
    // into a list row first, since the two need not agree.
    EXPECT_EQ(f.model()->data(f.model()->index(f.model()->rowOf(a), 3), Qt::DisplayRole).toString().trimmed(), codeOf(a));
}

}  // namespace
