// Rules of the register's card pages: the history cursors, documents, kiosk codes, the
// state-support amounts and marking every listed student.
#include <gtest/gtest.h>

#include <map>

#include "core/kioskcode.h"
#include "core/procs.h"
#include "students/pages.h"
#include "students_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// An instalment slot: date, document number, amount and paid amount in their columns.
QString slot(const char* date, const char* doc, int amount, int paid) {
    // Fixed columns of 10, 10, 5 and 5 characters. An empty document number still takes its ten
    // places; otherwise the amounts would slide into the wrong columns.
    return kp::padRight(QString::fromLatin1(date), 10) + kp::padRight(QString::fromLatin1(doc), 10) +
           kp::str(amount, 5) + kp::str(paid, 5);
}

// Base of the tests that call the page rules directly, without a form. They append rows to the
// source tables, let `buildHistory` or `buildHistoryOf` fill the `l_` lists, and compare what
// these hold.
class PagesTest : public kt::StudentsTest {
protected:
    // Opens a table of the school year and hands back the workspace's own object. EXPECT is used
    // because a function returning a reference cannot hold a fatal assertion.
    kp::Table& open(const char* name) {
        EXPECT_TRUE(dosyaac(QString::fromLatin1(name), YearFolder).ok());
        return kp::ws()[QString::fromLatin1(name)];
    }
    // One field from top to bottom in the list's current order, so a comparison checks order as
    // well as content. The cursor is left past the end.
    QStringList column(const char* alias, const char* field) {
        QStringList out;
        kp::Table& t = kp::ws()[QString::fromLatin1(alias)];
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c(QString::fromLatin1(field)));
        return out;
    }
};

}  // namespace

TEST_F(PagesTest, InstalmentRowsOfAnAccount) {
    kp::Table& muh = open("muhogrenci2");
    // The sums agree: slots 2 and 3 are worth 500 + 1000 = 1500, of which 500 + 200 = 700 is paid.
    // `info0` is the down payment.
    ASSERT_TRUE(muh.append({{"ogrenci", Value("ALİ VELİ")}, {"toplam", Value(1500)}, {"odenen", Value(700)},
                            {"info0", Value(QString())},
                            {"info1", Value(QString())},
                            {"info2", Value(slot("15/01/2014", "B-12", 500, 500))},
                            {"info3", Value(slot("15/02/2014", "", 1000, 200))}})
                    .ok());
    ASSERT_TRUE(muh.append({{"ogrenci", Value("CAN SU")}, {"toplam", Value(300)},
                            {"info0", Value(slot("01/10/2013", "", 300, 0))}})
                    .ok());
    ASSERT_TRUE(buildHistory().ok());
    kp::Table& l = kp::ws()["l_muh"];
    ASSERT_TRUE(l.seek("ALİ VELİ"));
    // No down payment, slot 1 empty: 2.taksit (fully paid) and 3.taksit.
    EXPECT_EQ(kp::trim(l.c("taksit")), "2.taksit");
    EXPECT_EQ(l.d("vadetar"), QDate(2014, 1, 15));
    EXPECT_EQ(kp::trim(l.c("belgeno")), "B-12");
    // `kalan` is what is left of this instalment, 500 - 500 = 0; `tkalan` is what is left of the
    // account, 1500 - 700 = 800.
    EXPECT_EQ(l.n("kalan"), 0);
    EXPECT_EQ(l.n("tkalan"), 800);
    l.skip();
    EXPECT_EQ(kp::trim(l.c("taksit")), "3.taksit");
    // 1000 - 200 = 800, equal to the account's rest because the other instalment is fully paid.
    EXPECT_EQ(l.n("kalan"), 800);
    l.skip();
    EXPECT_EQ(kp::trim(l.c("taksit")), QStringLiteral("Peşinat"));
    EXPECT_EQ(kp::trim(l.c("adisoyadi")), "CAN SU");
    // Two rows for ALİ VELİ and one for CAN SU; empty slots make no row.
    EXPECT_EQ(l.reccount(), 3);
    // `instalmentsOf` reads the account's current row, so the cursor goes back to ALİ VELİ first.
    muh.go(1);
    const auto rows = instalmentsOf(muh);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].paid());
    EXPECT_FALSE(rows[1].paid());
}

TEST_F(PagesTest, SessionHomeworkAndAttendanceHistories) {
    kp::Table& b = open("birebir");
    // The assertion sits in a lambda that returns void, so a failure leaves the lambda and the
    // test goes on.
    auto session = [&](const char* teacher, const char* student, QDate d, int hour) {
        ASSERT_TRUE(b.append({{"ogretmen", Value(teacher)}, {"ogrenci", Value(student)}, {"derstar", Value(d)},
                              {"saat1", Value(hour)}, {"ders", Value("MAT")}})
                        .ok());
    };
    session("AHMET HOCA", "ALİ VELİ", QDate(2013, 12, 2), 3);
    session("AHMET HOCA", "ALİ VELİ", QDate(2013, 11, 30), 2);
    session("AHMET HOCA", "ALİ VELİ", QDate(2013, 12, 2), 7);
    // The word KAPALI marks a closed slot, here in the teacher's field and in the next row at the
    // start of the student's. Neither may reach the list.
    session("KAPALI", "ALİ VELİ", QDate(2013, 12, 3), 1);
    session("AHMET HOCA", "KAPALI SAAT", QDate(2013, 12, 3), 2);
    kp::Table& o = open("odev5");
    ASSERT_TRUE(o.append({{"ogrenci", Value("ALİ VELİ")}, {"odevtar", Value(QDate(2013, 10, 1))}, {"konu", Value("Eski")}}).ok());
    ASSERT_TRUE(o.append({{"ogrenci", Value("ALİ VELİ")}, {"odevtar", Value(QDate(2013, 12, 1))}, {"konu", Value("Yeni")}}).ok());
    kp::Table& d = open("devam5");
    // One attendance record covers a whole day, with a `dv` field for each lesson hour and the
    // explanation in the `da` field of the same number. `dv20` is given before `dv7` to show that
    // the list goes by hour, not by the order of filling.
    ASSERT_TRUE(d.append({{"adisoyadi", Value("ALİ VELİ")}, {"no", Value("12")}, {"sinif", Value("9-A")},
                          {"derstar", Value(QDate(2013, 12, 9))}, {"dv1", Value("D2")}, {"da1", Value("hasta")},
                          {"dv4", Value("G1")}, {"dv5", Value("X2")}, {"dv20", Value("H2")}, {"dv7", Value("I1")}})
                    .ok());
    ASSERT_TRUE(buildHistory().ok());
    // Closed slots left out; by date, within a date the later hour first.
    EXPECT_EQ(column("l_birebir", "saat1"), QStringList({"2", "7", "3"}));
    // Homework runs the other way from the sessions' dates: the newest comes first.
    EXPECT_EQ(column("l_odev", "konu"), QStringList({"Yeni", "Eski"}));
    // The letter of the code picks the word: D2, G1, I1 and H2 give the four texts. X2 in hour 5
    // matches none of them and makes no row.
    EXPECT_EQ(column("l_devam", "devtur"),
              QStringList({QStringLiteral("Devamsız"), QStringLiteral("Geç"), QStringLiteral("İzinli"), QStringLiteral("Hazırlıksız")}));
    EXPECT_EQ(column("l_devam", "saat"), QStringList({"1", "4", "7", "20"}));
    EXPECT_EQ(column("l_devam", "aciklama").first(), "hasta");
}

TEST_F(PagesTest, DocumentBoxesAndFlags) {
    kp::Table& evrak = kp::ws()["evrak"];  // five names shipped
    std::array<bool, 10> ticks{};
    ticks[1] = true;
    // Tick index 1 becomes the second of ten characters; the next check reads such a text back.
    EXPECT_EQ(documentFlags(ticks), "0100000000");
    EXPECT_EQ(documentTicks("0100000001"), (std::array<bool, 10>{false, true, false, false, false, false, false, false, false, true}));
    // Record 3 belongs to `boxes[2]`, since records count from 1 and boxes from 0.
    evrak.go(3);
    ASSERT_TRUE(evrak.replace("evrakadi", Value("")).ok());
    const auto boxes = documentBoxes(evrak);
    EXPECT_EQ(boxes[0].caption, "Kimlik Belgesi");
    EXPECT_FALSE(boxes[2].enabled);
    // Index 5 lies past the five shipped names. It has no caption either, but stays enabled,
    // unlike the box whose name was blanked.
    EXPECT_TRUE(boxes[5].caption.isEmpty());
    EXPECT_TRUE(boxes[5].enabled);
}

TEST_F(PagesTest, KioskCodes) {
    // The exit password shares the kiosk's number space, so no student may take it.
    ctx().cikissifre = 627391;
    const int ali = addStudent("ALİ VELİ");
    addStudent("CAN SU", {{"ogrpk", Value("555555")}, {"sinif", Value("10-A")}});
    kp::Table& teachers = open("ogretmen");
    teachers.goTop();
    // The teacher is written into record 1, which the last two checks name as the row to leave
    // out.
    ASSERT_TRUE(teachers.replace({{"adisoyadi", Value("AHMET HOCA")}, {"gorev", Value("444444")}}).ok());
    kp::Table& t = table();
    // The register lists 9-A only: CAN SU is hidden and still holds his code.
    t.setFilter(classFilter("9-A"));
    // The clash search has to look into other tables and past the filter. Selecting the table and
    // row here lets the loop check that both are put back.
    kp::ws().select("ogrenci");
    t.go(ali);
    struct Case {
        const char* typed;
        const char* refusal;  // part of it; "" stored
    } cases[] = {
        {"099999", "Giriş kodu 6 adet rakamdan oluşmalıdır."},
        {"1000000", "Giriş kodu 6 adet rakamdan oluşmalıdır."},
        {"", "Giriş kodu 6 adet rakamdan oluşmalıdır."},
        // Six digits and nothing else: not the number read out of the front of the text.
        {"123456a", "Giriş kodu 6 adet rakamdan oluşmalıdır."},
        {"123456,7", "Giriş kodu 6 adet rakamdan oluşmalıdır."},
        {"1e5", "Giriş kodu 6 adet rakamdan oluşmalıdır."},
        {"555555", "CAN SU"},
        {"444444", "AHMET HOCA"},
        {"627391", "çıkış şifresidir"},
        {"100000", ""},
        {"999999", ""},
    };
    // The refused codes come before the two stored ones. 100000 and 999999 are the lowest and
    // highest codes accepted, and the last one stays with ALİ VELİ for the checks after the loop.
    for (const Case& c : cases) {
        const kp::Status st = setStudentKioskCode(t, QString::fromUtf8(c.typed));
        // Checked after refusals and after stores alike, since the caller's selected table and row
        // must survive both.
        EXPECT_EQ(kp::ws().selectedAlias(), "ogrenci");
        EXPECT_EQ(t.recno(), ali);
        if (*c.refusal) {
            EXPECT_FALSE(st.ok()) << c.typed;
            EXPECT_TRUE(st.message().contains(QString::fromUtf8(c.refusal))) << st.message().toStdString();
        } else {
            EXPECT_TRUE(st.ok()) << c.typed;
            EXPECT_EQ(kp::trim(t.c("ogrpk")), QString::fromUtf8(c.typed));
        }
    }
    // The own code is no clash; the teachers' rule is the same one.
    EXPECT_TRUE(setStudentKioskCode(t, "999999").ok());
    // For teacher record 1 the student's code is a clash, while 444444 is that teacher's own and
    // gives no refusal.
    EXPECT_TRUE(kioskCodeRefusal("999999", {"ogretmen", 1}).contains("ALİ VELİ"));
    EXPECT_TRUE(kioskCodeRefusal("444444", {"ogretmen", 1}).isEmpty());
}

TEST_F(PagesTest, StateSupportAmounts) {
    // `goster` is the support mark and `seviye` the class level; the three texts are the November,
    // February and June amounts.
    struct Case {
        int goster, seviye;
        const char* nov;
        const char* feb;
        const char* jun;
    } cases[] = {
        {1, 0, "938", "938", "804"},        {1, 3, "1127", "1127", "966"},
        {1, 9, "1312.50", "1312.50", "1125"}, {1, 13, "0", "0", "0"},
        {0, 9, "0", "0", "0"},              {2, 3, "0", "0", "0"},
        {1, 4, "1127", "1127", "966"},      {1, 5, "1312.50", "1312.50", "1125"},
    };
    // Only mark 1 pays; 0 and 2 give zeros. Levels 3 and 4 share one rate, 5 and 9 another, level
    // 0 has its own and 13 gets nothing.
    for (const Case& c : cases) {
        const auto a = supportAmounts(c.goster, c.seviye);
        // Comparing the texts also checks the format: 1312.50 keeps two decimals, while 1125 shows
        // none.
        EXPECT_EQ(QStringList({supportText(a[0]), supportText(a[1]), supportText(a[2])}),
                  QStringList({c.nov, c.feb, c.jun}))
            << c.goster << " " << c.seviye;
    }
}

TEST_F(PagesTest, MarkAllActsOnTheListedRowsOfTheTableInUse) {
    addStudent("ALİ VELİ", {{"sinif", Value("9-A")}});
    addStudent("CAN SU", {{"sinif", Value("10-A")}});
    kp::Table& iptal = table("ogrenci_iptal");
    iptal.goTop();
    // With it gone, the student added next is the single row that can be marked.
    ASSERT_TRUE(iptal.deleteRecord().ok());  // the blank row the table was created with
    addStudent("ESKİ BİR", {{"sinif", Value("9-A")}}, "ogrenci_iptal");
    auto r = markAllSupport(iptal, {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), 1);
    kp::Table& t = table();
    // Marking the withdrawn table must leave the registered students alone.
    EXPECT_EQ(kp::query::count(t, [](const kp::Table& x) { return x.n("goster") == 1; }), 0);
    // The filter lets ALİ VELİ through and keeps CAN SU of 10-A out, so one row is marked.
    r = markAllSupport(t, classFilter("9-A"));
    EXPECT_EQ(r.value(), 1);
    EXPECT_EQ(kp::query::count(t, [](const kp::Table& x) { return x.n("goster") == 1; }), 1);
}

// One student's history list, read through his name in its source table, holds exactly his rows
// of the whole list in the whole list's order (closed slots and deleted rows left out as there);
// so does a source table without the name tag, read whole. No name: an empty list.
TEST_F(PagesTest, OneStudentsHistoryIsHisPartOfTheWholeList) {
    // The third name begins with the whole of the first, so a search that compares just the
    // beginning would mix the two students.
    const QStringList students = {QStringLiteral("ALİ VELİ"), QStringLiteral("CAN SU"), QStringLiteral("ALİ VELİOĞLU")};
    kp::Table& muh = open("muhogrenci2");
    kp::Table& b = open("birebir");
    kp::Table& o = open("odev5");
    kp::Table& d = open("devam5");
    for (int i = 0; i < 30; ++i) {
        // 7 leaves 1 when divided by 3, so the index equals i % 3 and the names take turns, ten
        // rows for each student.
        const QString who = students[(i * 7) % 3];
        ASSERT_TRUE(muh.append({{"ogrenci", Value(who)}, {"toplam", Value(900 + i)},
                                {"info0", Value(slot("01/10/2013", "", 100 + i, i % 3 == 0 ? 100 + i : 0))},
                                {"info2", Value(slot("15/01/2014", "B-7", 200, 50))}}).ok());
        // Rows 0, 9, 18 and 27 are closed and row 12 is deleted below. These five belong to ALİ
        // VELİ, so five of his ten sessions remain.
        ASSERT_TRUE(b.append({{"ogretmen", Value(i % 9 == 0 ? "KAPALI" : "AHMET HOCA")}, {"ogrenci", Value(who)},
                              {"derstar", Value(QDate(2013, 12, 1 + i % 5))}, {"saat1", Value(1 + i % 8)},
                              {"ders", Value("MAT")}}).ok());
        if (i == 12) {
            // Acts on the row just appended, which is the current one.
            ASSERT_TRUE(b.deleteRecord().ok());
        }
        ASSERT_TRUE(o.append({{"ogrenci", Value(who)}, {"odevtar", Value(QDate(2013, 10, 1 + i % 9))},
                              {"konu", Value(QStringLiteral("Konu %1").arg(i))}}).ok());
        // Two filled hours in a record give two list rows, so their order within a day is compared
        // too.
        ASSERT_TRUE(d.append({{"adisoyadi", Value(who)}, {"derstar", Value(QDate(2013, 12, 9 + i % 4))},
                              {"dv1", Value(i % 2 ? "D2" : "G1")}, {"dv3", Value("I1")}}).ok());
    }
    auto rowsOfList = [](const char* alias, const QString& who, bool onlyHis) {
        kp::Table& l = kp::ws()[QString::fromLatin1(alias)];
        QStringList out;
        for (l.goTop(); !l.eof(); l.skip()) {
            if (onlyHis && kp::trim(l.c("adisoyadi")) != who) continue;
            QString row;
            // Fields are joined with a bar, so a difference in one field makes the row differ.
            for (int f = 0; f < l.fieldCount(); ++f) row += l.c(f) + u'|';
            out << row;
        }
        return out;
    };
    ASSERT_TRUE(buildHistory().ok());
    std::map<std::string, QStringList> whole;
    // Must be gathered before the loop below, because `buildHistoryOf` refills the lists under
    // these same aliases.
    for (const char* alias : {"l_muh", "l_birebir", "l_odev", "l_devam"})
        for (const QString& who : students) whole[std::string(alias) + who.toStdString()] = rowsOfList(alias, who, true);
    // The tags are dropped at the start of the second round, so the tag search runs first and the
    // plain scan after it.
    for (bool withTags : {true, false}) {
        if (!withTags)
            for (const char* t : {"muhogrenci2", "birebir", "odev5", "devam5"}) kp::ws()[QString::fromLatin1(t)].dropTags();
        for (const char* alias : {"l_muh", "l_birebir", "l_odev", "l_devam"}) {
            for (const QString& who : students) {
                SCOPED_TRACE(std::string(alias) + " " + who.toStdString() + (withTags ? " tag" : " scan"));
                ASSERT_TRUE(buildHistoryOf(QString::fromLatin1(alias), who).ok());
                // No name filter this time: a stranger's row in the list has to show up as a
                // difference.
                const QStringList his = rowsOfList(alias, who, false);
                // Two empty lists would also be equal, so the list must hold something before it
                // is compared.
                EXPECT_FALSE(his.isEmpty());
                EXPECT_EQ(his, whole[std::string(alias) + who.toStdString()]);
            }
            ASSERT_TRUE(buildHistoryOf(QString::fromLatin1(alias), QString()).ok());
            EXPECT_EQ(kp::ws()[QString::fromLatin1(alias)].reccount(), 0) << alias;
        }
    }
}
