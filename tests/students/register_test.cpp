// Student register rules: the tables and hand-over cursors it opens, the class and field filters,
// find-next, type-ahead and the current-student globals.
#include <gtest/gtest.h>

#include <QFile>

#include "core/programenv.h"
#include "platform/dialogs.h"
#include "platform/expr/expr.h"
#include "students/pages.h"
#include "students/register.h"
#include "students_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

class Register : public kt::StudentsTest {
protected:
    // Choosing or clearing a value does not by itself refilter the table in these tests. The
    // combined predicate has to be set again after each change, or the rows shown would still
    // follow the earlier choice.
    void apply() { table().setFilter(registerFilter().combined()); }
};

}  // namespace

// The fixture has already opened the register when the body starts, so these checks read the state
// that opening leaves behind.
TEST_F(Register, OpeningBuildsTheHandOverCursorsAndResetsTheFilters) {
    kp::Table& sube = kp::ws()["sil_okul"];
    QStringList entries;
    // Each entry is the branch code, a blank and the branch name in one text. The same text comes
    // back as the chosen value of the branch filter, which has to take the code out of it.
    for (sube.goTop(); !sube.eof(); sube.skip()) entries << kp::rtrim(sube.c("sube"));
    EXPECT_EQ(entries, (QStringList{"001 MERKEZ", QStringLiteral("002 ŞİŞLİ")}));
    kp::Table& sinif = kp::ws()["sil_sinif"];
    QStringList classes;
    for (sinif.goTop(); !sinif.eof(); sinif.skip()) classes << kp::trim(sinif.c("sinifadi"));
    EXPECT_EQ(classes, (QStringList{"10-A", "9-A", "9-AB", "9-B"}));  // by branch, then name
    EXPECT_EQ(kp::rtrim(ctx().mudur), QStringLiteral("Ayşe Müdür"));
    EXPECT_EQ(ctx().kulupler.size(), 1);  // the blank entry
    // ".t." is the condition that passes every row, which here stands for no class filter.
    EXPECT_EQ(ctx().kosul1, ".t.");
    // After opening, no class is eight blanks, whereas clearClass leaves an empty text. Code that
    // asks whether a class is chosen has to expect both.
    EXPECT_EQ(ctx().aktifsinif, "        ");
    // The other tables are opened as well, so the selection has to be put back on the register, in
    // name order.
    EXPECT_EQ(kp::ws().selectedAlias(), "ogrenci");
    EXPECT_EQ(table().order(), "adsoyadx");
    for (const char* t : {"ogrenci_iptal", "ogrenci_aday", "muhogrenci2", "muhodeme2", "birebir", "banka"})
        EXPECT_TRUE(kp::ws().isOpen(t)) << t;
}

// As a first start leaves the register: its blank seed row, then the named students. The register
// opens on the first named student, and nothing chosen on the first page goes into the blank row.
TEST_F(Register, OpensOnTheFirstNamedStudentAndWritesNothingIntoTheBlankRow) {
    kp::Table& t = table();
    // The seed row is record 1 and is marked deleted here, so deleted rows have to be visible
    // before go() can reach it and recall() can bring it back.
    t.setShowDeleted(true);
    ASSERT_TRUE(t.go(1));
    ASSERT_TRUE(t.recall().ok());
    t.setShowDeleted(false);
    addStudent("Zeynep Kaya");
    addStudent("Ali Can");
    // Opened a second time, now that the named students exist, so that the choice of the first row
    // is made afresh. "Ali Can" is record 3 but comes first by name.
    ASSERT_TRUE(openRegister().ok());
    ASSERT_FALSE(t.eof());
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), "Ali Can");
    ASSERT_TRUE(t.go(1));
    // The write reports success although it leaves the nameless row as it was, so callers cannot
    // tell from the status that nothing was stored.
    ASSERT_TRUE(writeInPlace(t, {{"kulup1", Value(QStringLiteral("SATRANÇ"))}}).ok());
    EXPECT_TRUE(kp::trim(t.c("kulup1")).isEmpty());
    // The same write on a named row does go through, so it is the empty name that held back the
    // first one.
    ASSERT_TRUE(t.go(3));
    ASSERT_TRUE(writeInPlace(t, {{"kulup1", Value(QStringLiteral("SATRANÇ"))}}).ok());
    EXPECT_EQ(kp::trim(t.c("kulup1")), QStringLiteral("SATRANÇ"));
}

TEST_F(Register, ClassFilterIsAPrefixAndEachTuemuClearsItsOwnFilterOnly) {
    addStudent("ALİ VELİ", {{"sinif", Value("9-A")}, {"okul", Value("001")}});
    addStudent("CAN SU", {{"sinif", Value("9-AB")}, {"okul", Value("002")}});
    addStudent("EDA SU", {{"sinif", Value("9-B")}, {"okul", Value("001")}});
    addStudent("FİLİZ AK", {{"sinif", Value("10-A")}, {"okul", Value("001")}});

    // The trailing blanks of a padded class name are cut off before it is used as a prefix.
    // Otherwise "9-A  " would not match 9-AB, and aktifsinif would not be "9-A".
    chooseClass("9-A  ", "SAY", 9);
    apply();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("ALİ VELİ"), "CAN SU"}));
    EXPECT_EQ(ctx().aktifsinif, "9-A");
    EXPECT_EQ(ctx().akseviye, 9);

    // Choice 1 is the branch, and the code "001" is taken from the front of the entry. Both
    // filters now hold together: CAN SU passes the class but is in branch 002.
    chooseFieldValue(1, "001 MERKEZ");
    apply();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("ALİ VELİ")}));
    EXPECT_EQ(ctx().aktifokul, "001");

    clearClass();  // the branch filter stays
    apply();
    // Without the class, all three students of branch 001 are shown, whatever their class.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("ALİ VELİ"), "EDA SU", QStringLiteral("FİLİZ AK")}));
    EXPECT_EQ(ctx().aktifsinif, "");
    EXPECT_EQ(ctx().akseviye, 0);

    chooseClass("9-A", "SAY", 9);
    // The class is chosen again while the branch filter still holds. Clearing the field filter
    // then brings back CAN SU of branch 002.
    clearField();  // the class filter stays
    apply();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("ALİ VELİ"), "CAN SU"}));
    EXPECT_EQ(ctx().kosul2, ".t.");
}

TEST_F(Register, FieldFilterChoices) {
    addStudent("ALİ VELİ", {{"bursoran", Value(25)}, {"seviye", Value(9)}, {"cins", Value("ERKEK")}});
    addStudent("CAN SU", {{"bursoran", Value(50)}, {"seviye", Value(10)}, {"cins", Value("KIZ")}});
    addStudent("EDA SU", {{"bursoran", Value(0)}, {"seviye", Value(9)}, {"cins", Value("KIZ")}});
    struct Case {
        int choice;
        const char* value;
        QStringList names;
    } cases[] = {
        {kBursChoice, "999", {QStringLiteral("ALİ VELİ"), "CAN SU"}},
        {kBursChoice, "25", {QStringLiteral("ALİ VELİ")}},
        {kBursChoice, "0", {"EDA SU"}},
        {2, "9", {QStringLiteral("ALİ VELİ"), "EDA SU"}},
        {10, "KIZ", {"CAN SU", "EDA SU"}},
        {10, "KI", {}},  // exact, not a prefix
        {4, "x", {QStringLiteral("ALİ VELİ"), "CAN SU", "EDA SU"}},  // no filter of its own
    };
    for (const Case& c : cases) {
        // Cleared before each case so that no earlier choice shows through. This counts most for
        // choice 4, which sets no filter and has to show all three students.
        clearField();
        chooseFieldValue(c.choice, QString::fromUtf8(c.value));
        apply();
        EXPECT_EQ(shown(), c.names) << c.choice << " " << c.value;
    }
}

TEST_F(Register, ValueListsComeFromTheWholeTable) {
    addStudent("ALİ VELİ", {{"bursoran", Value(25)}, {"sinif", Value("9-A")}, {"ulke", Value("TÜRKİYE")}});
    addStudent("CAN SU", {{"bursoran", Value(50)}, {"sinif", Value("10-A")}, {"ulke", Value("ALMANYA")}});
    addStudent("EDA SU", {{"bursoran", Value(25)}, {"sinif", Value("10-A")}, {"ulke", Value("TÜRKİYE")}});
    // The filter leaves one of the three students in view, so a list read through it would lack 50
    // and ALMANYA.
    chooseClass("9-A", "SAY", 9);
    apply();
    // The rate 25 appears once although two students have it, and 999 is added at the end as the
    // entry for any scholarship.
    EXPECT_EQ(fieldValues(table(), kBursChoice).value(), (QStringList{"25", "50", "999"}));
    EXPECT_EQ(fieldValues(table(), 9).value(), (QStringList{"ALMANYA", QStringLiteral("TÜRKİYE")}));
    // No student here was given a branch, yet both are offered: these entries come from the
    // branches and not from the students' rows.
    EXPECT_EQ(fieldValues(table(), 1).value(), (QStringList{"001 MERKEZ", QStringLiteral("002 ŞİŞLİ")}));
    // A choice without a value list gives no result at all, which callers have to tell apart from
    // an empty list.
    EXPECT_FALSE(fieldValues(table(), 5).has_value());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("ALİ VELİ")}));  // the filter is back in force
}

// The condition texts left for other forms name the globals that hold the chosen values, so a
// value full of quotes and operators stays a value; they pass the same rows as the predicates.
TEST_F(Register, ConditionTextsPassTheSameRowsAsThePredicates) {
    // Pasted into a condition, this value would end the quoted text early and add a part that is
    // true for every row. As a class it matches no student, so the text and the predicate both
    // have to pass nobody.
    const QString odd = QStringLiteral("9-A\") .OR. .T. .OR. (\"");
    // The stored country and the value chosen for choice 9 are cut to the same 20 characters, so
    // that this student can match.
    addStudent("ALİ VELİ", {{"sinif", Value("9-A")}, {"ulke", Value(odd.left(20))}, {"bursoran", Value(10)}});
    addStudent("CAN SU", {{"sinif", Value("9-AB")}, {"ulke", Value("ALMANYA")}, {"okul", Value("002")}});
    addStudent("EDA SU", {{"sinif", Value("10-A")}, {"seviye", Value(10)}});
    struct Case {
        int choice;  // 0: the class filter
        QString value;
    } cases[] = {{0, "9-A"}, {0, odd}, {9, odd.left(20)}, {9, "ALMANYA"}, {1, "002 ŞİŞLİ"},
                 {2, "10"}, {kBursChoice, "999"}, {kBursChoice, "10"}};
    for (const Case& c : cases) {
        // With both filters cleared first, the combined predicate holds just the case's own choice
        // and can be compared with the one text that belongs to it.
        clearClass();
        clearField();
        if (c.choice == 0) chooseClass(c.value, "", 0);
        else chooseFieldValue(c.choice, c.value);
        const Pred p = registerFilter().combined();
        const QString text = c.choice == 0 ? ctx().kosul1 : ctx().kosul2;
        EXPECT_FALSE(text.contains(c.value)) << text.toStdString();
        kp::Table& t = table();
        // The filter is taken off so that the comparison also covers rows the condition should
        // turn down, not just those it passes.
        t.setFilter({});
        for (t.goTop(); !t.eof(); t.skip()) {
            auto v = kp::evaluate(text, ProgramEnv(&t));
            // Checked before the value is read, as a condition that fails to evaluate has no value
            // to compare.
            ASSERT_TRUE(v.ok()) << text.toStdString() << ": " << v.message().toStdString();
            EXPECT_EQ(v->toBool(), p(t)) << text.toStdString() << " on " << kp::trim(t.c("adisoyadi")).toStdString();
        }
    }
}

TEST_F(Register, FindNextNeedsThreeLettersWrapsAndUpperCasesTurkish) {
    addStudent("ALİ VELİ", {{"ogradr1", Value("Gül Sok.")}, {"ogradr2", Value(QStringLiteral("İnönü Mah."))}});
    addStudent("CAN SU", {{"ogradr1", Value("Atatürk Cad.")}});
    addStudent("EDA SU", {{"ogradr1", Value(QStringLiteral("İSTİKLAL CAD."))}, {"ogrtel2", Value("5321112233")}});
    kp::Table& t = table();

    t.goTop();
    // The blanks around the text do not count, so " su " has two letters. The message is shown for
    // three seconds and the search does not begin.
    EXPECT_EQ(findNext(t, "ADI SOYADI", " su "), FindResult::TooShort);
    EXPECT_EQ(dialogs_.lastText(), shortSearchText());
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), QStringLiteral("ALİ VELİ"));  // nothing moved

    // From the last row the search goes on at the first.
    t.goBottom();
    // The search text is upper-cased the Turkish way, so "i" becomes "İ" and "inönü" finds "İnönü
    // Mah.". That stands in the second address line, so the address search covers more than the
    // first.
    EXPECT_EQ(findNext(t, "ADRES", "inönü"), FindResult::Found);
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(findNext(t, "ADRES", "istiklal"), FindResult::Found);
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), "EDA SU");
    // The search starts after the current row. EDA SU has "CAD." herself, but from her the search
    // goes on to ALİ VELİ, who has no match, and stops at CAN SU.
    EXPECT_EQ(findNext(t, "ADRES", "cad."), FindResult::Found);  // wraps to CAN SU
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), "CAN SU");
    // The text may stand anywhere in the field: 111 is found inside 5321112233, in the second
    // telephone field.
    EXPECT_EQ(findNext(t, "TELEFON", "111"), FindResult::Found);
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), "EDA SU");
    // A failed search goes through the whole table and still has to end on the row it began from.
    EXPECT_EQ(findNext(t, "ADI SOYADI", "yok yok"), FindResult::NotFound);
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), "EDA SU");
}

TEST_F(Register, TypeAheadAccumulatesBacksOffAndClearsOnAMiss) {
    addStudent("ALİ VELİ");
    addStudent("ALTAN SU");
    addStudent("CAN SU");
    kp::Table& t = table();
    // The text typed so far. typeAheadKey changes it by one key, and typeAheadSeek looks for it
    // and empties it when nobody matches.
    QString ara;
    struct Step {
        int code;
        const char* text;
        bool taken;
        const char* ara;
        const char* row;  // the current row after the seek
    } steps[] = {
        {'A', "a", true, "a", "ALİ VELİ"},
        {'L', "l", true, "al", "ALİ VELİ"},
        {'T', "t", true, "alt", "ALTAN SU"},
        {127, "", true, "al", "ALİ VELİ"},
        {'I', "i", true, "ali", "ALİ VELİ"},  // "i" finds "İ"
        {32, " ", true, "ali ", "ALİ VELİ"},
        {'5', "5", false, "ali ", "ALİ VELİ"},  // digits are not taken
        {'X', "x", true, "", "ALİ VELİ"},       // a miss: cleared, first row
        {'C', "c", true, "c", "CAN SU"},
    };
    for (const Step& s : steps) {
        const bool taken = typeAheadKey(ara, s.code, QString::fromUtf8(s.text));
        EXPECT_EQ(taken, s.taken) << s.text;
        // A key that is not taken leaves the text alone, so no search is made and the row stays
        // where it is.
        if (taken) typeAheadSeek(t, ara);
        EXPECT_EQ(ara, QString::fromUtf8(s.ara));
        EXPECT_EQ(kp::trim(t.c("adisoyadi")), QString::fromUtf8(s.row)) << s.ara;
    }
}

TEST_F(Register, CurrentStudentGlobalsAndPhoto) {
    // The number has leading blanks, as a right-aligned field would hold it, while the picture
    // file is called 12.jpg: the lookup has to trim.
    addStudent("ALİ VELİ", {{"no", Value("  12")},
                            {"ogkimno", Value("12345678901")},
                            {"ogradr1", Value("Gül Sok.")},
                            {"ogradr2", Value("No 3")},
                            {"ogradr3", Value("ANKARA")},
                            {"veliadr1", Value("A")},
                            {"veliadr3", Value("C")},
                            {"kayittar", Value(QDate(2013, 9, 2))}});
    kp::Table& t = table();
    t.goTop();
    QFile f(path("fotograflar/ALİ VELİ.jpg"));
    // An empty file is enough, because the lookup only needs the picture to exist.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (int naming : {1, 2, 3}) {  // no photo by number or id: the one by name
        ctx()._resimno = naming;
        publishCurrentStudent(t);
        EXPECT_EQ(ctx().a_resimyer, QStringLiteral("fotograflar/ALİ VELİ.jpg")) << naming;
    }
    QFile g(path("fotograflar/12.jpg"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.close();
    // The same setting fell back to the picture by name a moment ago. Now that 12.jpg exists, the
    // number wins. The path is worked out when the student is published, so that call has to be
    // repeated.
    ctx()._resimno = 2;
    publishCurrentStudent(t);
    EXPECT_EQ(ctx().a_resimyer, "fotograflar/12.jpg");
    EXPECT_EQ(ctx().a_ogrenci, QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(ctx().a_adres1, QStringLiteral("Gül Sok."));
    // The second and third address lines are joined by one blank. The guardian's three lines are
    // joined the same way with the empty second one kept, hence the two blanks in "A  C".
    EXPECT_EQ(ctx().a_adres2, "No 3 ANKARA");
    EXPECT_EQ(ctx().a_vadr, "A  C");
    EXPECT_EQ(ctx().a_kayittar, QDate(2013, 9, 2));
    EXPECT_EQ(getGlobal("a_ogrenci")->toText(), QStringLiteral("ALİ VELİ"));  // layouts read it
}
