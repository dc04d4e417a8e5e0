// The bulk assignment of sex, club and adviser: the value list and its counts, saving one student,
// the filter, and the printed list.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/context.h"
#include "students/bulkassign.h"
#include "students/bulkassignform.h"
#include "print_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// The three students are chosen so that the club list meets each kind of entry: a club that the
// club table also holds (SATRANÇ), a club only a student still holds (ESKİ KULÜP), and no club at
// all. TİYATRO is the opposite case, in the club table but held by nobody.
class BulkAssignTest : public kt::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        ctx().hyetki.fill(3);
        addStudent("ALİ VELİ", {{"sinif", Value("9-A")}, {"cins", Value("ERKEK")}, {"kulup1", Value("SATRANÇ")}});
        addStudent("AYŞE GÜL", {{"sinif", Value("9-A")}, {"cins", Value("KIZ")}, {"kulup1", Value("ESKİ KULÜP")}});
        addStudent("CAN SU", {{"sinif", Value("9-B")}, {"cins", Value("E")}});
        ASSERT_TRUE(dosyaac("kulup", DataFolder).ok());
        kp::Table& k = table("kulup");
        for (const char* c : {"SATRANÇ", "TİYATRO"}) ASSERT_TRUE(k.append({{"kulupadi", Value(QString::fromUtf8(c))}}).ok());
    }
    // The value list as "value=count" lines.
    QStringList counts() {
        QStringList out;
        // The loop runs the value list to its end, so the record number is noted first and
        // restored afterwards. Reading the counts between two saves then leaves the list on the
        // row where it stood.
        kp::Table& v = table("secilecek");
        const int at = v.recno();
        for (v.goTop(); !v.eof(); v.skip()) out << kp::trim(v.c("alan1")) + u'=' + QString::number(int(v.n("adet")));
        v.go(at);
        return out;
    }
    // Puts the student list on the named row. The tests call this before each save they expect to
    // get past the choice check. The ASSERT leaves only this helper, not the calling test, so
    // after a failed search the test still runs on.
    void onStudent(const QString& name) {
        kp::Table& l = table("ogrenciler");
        for (l.goTop(); !l.eof() && kp::trim(l.c("adisoyadi")) != name; l.skip()) {}
        ASSERT_FALSE(l.eof());
    }
    // Reads the field from the student table itself rather than from the list on screen, which
    // shows that the save reached the stored record. A name that is not found gives "?", so it
    // can't pass for a cleared field, which gives an empty string.
    QString stored(const QString& name, const char* field) {
        kp::Table& o = table();
        for (o.goTop(); !o.eof(); o.skip())
            if (kp::trim(o.c("adisoyadi")) == name) return kp::trim(o.c(field));
        return "?";
    }
};

}  // namespace

TEST_F(BulkAssignTest, ValueListsCountWhatStudentsHold) {
    ctx().k_a_r_t = "cins";
    ASSERT_TRUE(openAssign().ok());
    EXPECT_EQ(ctx().baslik1, QStringLiteral("CİNSİYETLER"));
    EXPECT_EQ(ctx().baslik2, QStringLiteral("Cinsiyeti"));
    // "E" only begins "ERKEK": it is listed as a value of its own and takes nothing from ERKEK.
    EXPECT_EQ(counts(), QStringList({"E=1", "ERKEK=1", "KIZ=1"}));
    ctx().k_a_r_t = "kulup";
    ASSERT_TRUE(openAssign().ok());
    EXPECT_EQ(assignField(), "kulup1");
    // CAN SU has no club and counts under the empty entry, which sorts first. ESKİ KULÜP comes
    // from AYŞE GÜL's record alone, and TİYATRO from the club table alone, with 0.
    EXPECT_EQ(counts(), QStringList({QStringLiteral("=1"), QStringLiteral("ESKİ KULÜP=1"), QStringLiteral("SATRANÇ=1"),
                                     QStringLiteral("TİYATRO=0")}));
    EXPECT_EQ(table("ogrenciler").count(), 3);
}

TEST_F(BulkAssignTest, SavingMovesTheCountsByOne) {
    ctx().k_a_r_t = "kulup";
    ASSERT_TRUE(openAssign().ok());
    // The "." stands for nothing chosen, on the student's side as well as the value's. It must
    // stay distinct from the empty string, which is a real choice further down and clears the
    // field.
    EXPECT_EQ(saveAssign(".", "TİYATRO"), AssignOutcome::NoChoice);
    EXPECT_EQ(saveAssign("ALİ VELİ", "."), AssignOutcome::NoChoice);
    EXPECT_EQ(dialogs_.texts("wait").last(), QStringLiteral("Seçim yapılmadan kayıt işlemi tamamlanamaz"));
    onStudent(QStringLiteral("AYŞE GÜL"));
    EXPECT_EQ(saveAssign(QStringLiteral("AYŞE GÜL"), QStringLiteral("TİYATRO")), AssignOutcome::Saved);
    EXPECT_EQ(stored(QStringLiteral("AYŞE GÜL"), "kulup1"), QStringLiteral("TİYATRO"));
    // AYŞE GÜL's move takes ESKİ KULÜP from 1 to 0 and TİYATRO from 0 to 1. The entry that fell to
    // 0 stays in the list, and the counts still add up to the three students.
    EXPECT_EQ(counts(), QStringList({QStringLiteral("=1"), QStringLiteral("ESKİ KULÜP=0"), QStringLiteral("SATRANÇ=1"),
                                     QStringLiteral("TİYATRO=1")}));
    // The same value again changes nothing.
    onStudent(QStringLiteral("AYŞE GÜL"));
    EXPECT_EQ(saveAssign(QStringLiteral("AYŞE GÜL"), QStringLiteral("TİYATRO")), AssignOutcome::Unchanged);
    EXPECT_EQ(counts()[3], QStringLiteral("TİYATRO=1"));
    // The empty entry clears the field.
    onStudent(QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(saveAssign(QStringLiteral("ALİ VELİ"), QString()), AssignOutcome::Saved);
    EXPECT_EQ(stored(QStringLiteral("ALİ VELİ"), "kulup1"), QString());
    // ALİ VELİ leaves SATRANÇ (1 to 0) and joins CAN SU under the empty entry (1 to 2).
    EXPECT_EQ(counts(), QStringList({QStringLiteral("=2"), QStringLiteral("ESKİ KULÜP=0"), QStringLiteral("SATRANÇ=0"),
                                     QStringLiteral("TİYATRO=1")}));
    // A filtered student who takes another value leaves the list.
    filterAssign(QStringLiteral("TİYATRO"));
    EXPECT_EQ(table("ogrenciler").count(), 1);
    onStudent(QStringLiteral("AYŞE GÜL"));
    EXPECT_EQ(saveAssign(QStringLiteral("AYŞE GÜL"), QStringLiteral("SATRANÇ")), AssignOutcome::Saved);
    // The count falls from 1 to 0 with no new call to filterAssign: the filter stays in force and
    // the saved row no longer meets it.
    EXPECT_EQ(table("ogrenciler").count(), 0);
    filterAssign(std::nullopt);
    EXPECT_EQ(table("ogrenciler").count(), 3);
}

TEST_F(BulkAssignTest, FormAssignsAndPrints) {
    ctx().k_a_r_t = "kulup";
    BulkAssignForm form;
    ASSERT_TRUE(form.opened());
    // Nothing has been selected yet, so this first click has to end in the same message as a save
    // with "." above.
    auto* save = form.findChild<QPushButton*>("kaydet");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(dialogs_.texts("wait").last(), QStringLiteral("Seçim yapılmadan kayıt işlemi tamamlanamaz"));
    auto* students = form.findChild<QTableView*>("ogrenciler");
    auto* values = form.findChild<QTableView*>("degerler");
    students->setCurrentIndex(students->model()->index(1, 0));  // name order: AYŞE GÜL
    // Row 3 is the fourth entry of the sorted list: empty, ESKİ KULÜP, SATRANÇ, TİYATRO. A change
    // to the fixture's clubs shifts these row numbers.
    values->setCurrentIndex(values->model()->index(3, 0));      // TİYATRO
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("AYŞE GÜL"), "kulup1"), QStringLiteral("TİYATRO"));
    // Column 1 holds the count, which went from 0 to 1 in the open form's own model.
    EXPECT_EQ(values->model()->index(3, 1).data().toString().trimmed(), "1");
    kt::saveScreenshot(form.grab(), "kurum_danisman");
    QTest::mouseClick(form.findChild<QPushButton*>("yazdir"), Qt::LeftButton);
    EXPECT_EQ(lastOutput().layout, "danismanyaz");
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("TİYATRO")));
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("EĞİTİCİ KULÜPLER")));
}
