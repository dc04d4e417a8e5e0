// Tying result rows to the registered students.
#include <gtest/gtest.h>

#include "exams/scoring/matching.h"

namespace {

using namespace kc::scoring;

// Runs matchRows over small registers and sheets and checks what both sides look like afterwards.
// A matched row takes over the student's data, such as name, class, telephone and school, and gets
// i set; a student no sheet was tied to gets girmedi. The criterion, the exam type and
// idThenNumber in MatchOptions decide how a student is looked up. Since rows and pool are both
// changed in place, data used for a second run has to be reset first.
PoolStudent student(const char* name, const char* no, const char* id = "", const char* okul = "  1",
                    const char* sinif = "12-A") {
    PoolStudent s;
    s.adisoyadi = name;
    s.no = no;
    s.ogkimno = id;
    s.okul = okul;
    s.sinif = sinif;
    s.ogrtel2 = "053212345678";
    s.gelokul2 = "ATATÜRK ANADOLU LİSESİ VE ÇEVRESİ";
    s.puandip = 82.5;
    return s;
}

// The default branch "7" and class "05" differ from the register's "  1" and "12-A", so a check
// can tell whose value ended up in the row.
SheetRow sheet(const char* name, const char* no = "", const char* id = "", const char* okul = "7") {
    SheetRow r;
    r.isim = name;
    r.ogno = no;
    r.kimlikno = id;
    r.okul = okul;
    r.sinif = "05";
    return r;
}

TEST(Matching, TextRules) {
    EXPECT_EQ(alignBranch("7"), "  7");
    EXPECT_EQ(alignBranch(" 12 "), " 12");
    // A branch that is too long keeps its last three characters.
    EXPECT_EQ(alignBranch("1234"), "234");
    EXPECT_EQ(rotatedName("YILMAZ AHMET CAN"), "AHMET CAN YILMAZ");
    EXPECT_EQ(rotatedName("TEKKELİME"), "");
    // Three characters of branch, two blanks, then the class cut or padded to eight: 13 in all.
    EXPECT_EQ(branchClassKey("  1", "12-A-SAYISAL"), "  1  12-A-SAY");
    EXPECT_EQ(criterionFromSetting(2), Criterion::IdNumber);
    EXPECT_EQ(criterionFromSetting(3), Criterion::StudentNumber);
    for (int v : {0, 1, 4, 5, -3}) EXPECT_EQ(criterionFromSetting(v), Criterion::Name) << v;
}

TEST(Matching, ByNameWithRotatedSecondPassAndNamesakes) {
    std::vector<PoolStudent> pool{student("AHMET CAN YILMAZ", "101"), student("ZEYNEP KAYA", "102"),
                                  student("ZEYNEP KAYA", "103"), student("AL ER", "104"),
                                  student("MEHMET ÖZ", "105")};
    std::vector<SheetRow> rows{sheet("YILMAZ AHMET CAN"), sheet("ZEYNEP KAYA"), sheet("ZEYNEP KAYA  "),
                               sheet("AL ER"), sheet("KİMSE YOK")};
    MatchOptions o;
    o.photoNaming = 2;
    // The result counts sheets, not students: rows 0, 1 and 2 match, two of them to the same
    // student.
    EXPECT_EQ(matchRows(rows, pool, o), 3);
    EXPECT_TRUE(rows[0].i);
    EXPECT_EQ(rows[0].isim, "AHMET CAN YILMAZ");
    EXPECT_EQ(rows[0].ogno, "101");
    EXPECT_EQ(rows[0].kolej, "  1  12-A    ");
    // The register's number has 12 digits; the row takes the first 11.
    EXPECT_EQ(rows[0].telefon2, "05321234567");
    EXPECT_EQ(rows[0].resimyer, "fotograflar\\101.jpg");
    EXPECT_EQ(rows[0].gelokul2, "");  // school copied only by number
    EXPECT_DOUBLE_EQ(rows[0].oobp, 82.5);
    // Namesakes: both sheets go to the first in name order; the other stays without a result.
    EXPECT_EQ(rows[1].ogno, "102");
    EXPECT_EQ(rows[2].ogno, "102");
    EXPECT_FALSE(pool[1].girmedi);
    EXPECT_TRUE(pool[2].girmedi);
    // Five characters or fewer are never looked up by name.
    EXPECT_FALSE(rows[3].i);
    // A sheet with this very name exists, yet the student counts as absent because the sheet was
    // never tied to him.
    EXPECT_TRUE(pool[3].girmedi);
    // An unmatched one-digit branch is right-aligned; the class stays the sheet's.
    EXPECT_FALSE(rows[4].i);
    EXPECT_EQ(rows[4].okul, "  7");
    EXPECT_EQ(rows[4].kolej, "  7  05      ");
    for (const SheetRow& r : rows) EXPECT_EQ(r.kat5, 5);
    EXPECT_TRUE(pool[4].girmedi);
}

TEST(Matching, ByNumberCases) {
    struct Case {
        const char* what;
        Criterion criterion;
        int examType;
        SheetRow row;
        bool matched;
        const char* ogno;  // afterwards
    };
    const std::vector<Case> cases{
        {"student number", Criterion::StudentNumber, 0, sheet("X", "204"), true, "204"},
        {"leading blanks in the register", Criterion::StudentNumber, 0, sheet("X", "77"), false, "77"},
        {"one character is too short", Criterion::StudentNumber, 0, sheet("X", "9"), false, "9"},
        {"type 21: last eight digits", Criterion::StudentNumber, 21, sheet("X", "9912345678"), true, "9912345678"},
        {"identity number", Criterion::IdNumber, 0, sheet("X", "", "11111111110"), true, "204"},
        {"type 21 by identity number", Criterion::IdNumber, 21, sheet("X", "55", "22222222220"), true, "55"},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh pool, as matchRows writes to it. Number "9" is in the register,
        // so that case fails by its length and not for want of a student. For type 21,
        // "9912345678" is looked up as "12345678", and the row keeps its own number.
        std::vector<PoolStudent> pool{student("AYŞE DEMİR", "204", "11111111110"), student("CAN SU", "   77"),
                                      student("EMRE TAŞ", "12345678", "22222222220"),
                                      student("NUR ÇAM", "9", "33333333330")};
        std::vector<SheetRow> rows{c.row};
        rows[0].gelokul2 = "";
        MatchOptions o;
        o.criterion = c.criterion;
        o.examType = c.examType;
        matchRows(rows, pool, o);
        EXPECT_EQ(rows[0].i, c.matched) << c.what;
        EXPECT_EQ(rows[0].ogno, c.ogno) << c.what;
        if (c.matched) {
            // The register's school name is longer; the row gets its first 25 characters.
            EXPECT_EQ(rows[0].gelokul2, "ATATÜRK ANADOLU LİSESİ VE") << c.what;
        }
    }
}

TEST(Matching, SchoolMarkedWithStarIsKeptAndSheetClassIsKept) {
    std::vector<PoolStudent> pool{student("AYŞE DEMİR", "204", "", "  1", "MEZUN")};
    std::vector<SheetRow> rows{sheet("X", "204")};
    rows[0].gelokul2 = "*ELLE YAZILDI";
    rows[0].sinif = "12";
    MatchOptions o;
    o.criterion = Criterion::StudentNumber;
    matchRows(rows, pool, o);
    EXPECT_EQ(rows[0].gelokul2, "*ELLE YAZILDI");
    EXPECT_EQ(rows[0].sinif, "MEZUN");
    // The sheet's own class is not lost when the register's replaces it: it moves to alan.
    EXPECT_EQ(rows[0].alan, "12");
    // KPSS sheets keep their field number in the class for every later calculation.
    for (int type : {22, 23, 24}) {
        // The run before this loop left "MEZUN" here, so the class is put back before each type.
        rows[0].sinif = "12";
        o.examType = type;
        matchRows(rows, pool, o);
        EXPECT_TRUE(rows[0].i) << type;
        EXPECT_EQ(rows[0].sinif, "12") << type;
    }
}

TEST(Matching, IdentityThenNumberIgnoresTheName) {
    std::vector<PoolStudent> pool{student("AYŞE DEMİR", "204", "11111111110"), student("CAN SUCU", "305")};
    // The third sheet has the full name of a registered student but neither number, so a fall-back
    // to names would show up as a third match.
    std::vector<SheetRow> rows{sheet("AYŞE DEMİR", "", "11111111110"), sheet("KİMSE", "305"),
                               sheet("CAN SUCU", "")};
    MatchOptions o;
    o.idThenNumber = true;
    EXPECT_EQ(matchRows(rows, pool, o), 2);
    EXPECT_TRUE(rows[0].i);
    EXPECT_TRUE(rows[1].i);
    EXPECT_EQ(rows[1].isim, "CAN SUCU");
    EXPECT_FALSE(rows[2].i);
}

}  // namespace
