// The bulk work of the action form: the name merge and the SMS hand-over, drafts, the Excel field
// report with its fee columns, the class change, homework and exam candidates.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "core/layouts.h"
#include "core/programenv.h"
#include "platform/report/report.h"
#include "students/bulk.h"
#include "selection_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// Tests the work behind the action form without opening the form: plain functions that read the
// handed-over students from maden and write to workspace tables. Several steps depend on an
// earlier one: openFieldReport must open the catalogue before columns or rows are built,
// openHomework must run before saveHomework, and a candidate table must be open before it is asked
// for. The tests read results through the shared tables, whose current row and filter are part of
// the state, so they position a table before looking at a field. The field report is also written
// to a workbook and read back by a separate program.
class Bulk : public kt::SelectionTest {
protected:
    // The record of a student in the student table.
    int recOf(const QString& name) {
        // The search moves the student table and leaves it on the row found, so callers position
        // it again before reading. 0 means there is no such student.
        kp::Table& o = table();
        for (o.goTop(); !o.eof(); o.skip())
            if (kp::trim(o.c("adisoyadi")) == name) return o.recno();
        return 0;
    }
};

}  // namespace

// The name is passed with trailing blanks, as it comes from a fixed-width field, and must be
// trimmed. Blanks on both sides of the placeholder shrink to one, so a text that begins with it
// gets a leading blank. A second placeholder stays as it is, and a text without any comes back
// untouched, trailing blanks included.
TEST(NameMerge, FirstPlaceholderTakesTheNameWithSingleBlanks) {
    const struct {
        const char* text;
        const char* merged;
    } cases[] = {{"Sayın <<ad>> toplantıya bekleniyor", "Sayın ALİ VELİ toplantıya bekleniyor"},
                 {"Sayın   <<ad>>    toplantıya", "Sayın ALİ VELİ toplantıya"},
                 {"<<ad>> yarın sınav var", " ALİ VELİ yarın sınav var"},
                 {"X <<ad>> Y <<ad>> Z", "X ALİ VELİ Y <<ad>> Z"},
                 {"   <<ad>> Y", " ALİ VELİ Y"},
                 {"Yarın okul yok  ", "Yarın okul yok  "}};
    for (const auto& c : cases)
        EXPECT_EQ(mergeName(QString::fromUtf8(c.text), QStringLiteral("ALİ VELİ   ")), QString::fromUtf8(c.merged)) << c.text;
    // Length is measured after trimming: "  abc  " has seven characters but counts as three, and
    // four is the least that will do.
    EXPECT_FALSE(smsTextUsable("  abc  "));
    EXPECT_TRUE(smsTextUsable("abcd"));
}

TEST_F(Bulk, SmsHandOverHasOneRowPerPersonInOrder) {
    // EMRE is named first, yet the rows below start with ALİ: the order of this call is not the
    // order of the list.
    handOver({QStringLiteral("EMRE TAŞ"), QStringLiteral("ALİ VELİ")});
    EXPECT_TRUE(buildSmsCursor("Merhaba <<ad>> nasılsın"));
    kp::Table& s = cur("sill");
    ASSERT_EQ(s.count(), 2);
    QStringList fields;
    for (const auto& f : s.fields()) fields << f.name.toLower() + QString::number(f.width);
    // Field names and widths are fixed together, because the composer takes this cursor over as it
    // is.
    EXPECT_EQ(fields, QStringList({"adisoyadi25", "sinif16", "kendisi10", "velisi10", "sms252"}));
    s.goTop();
    EXPECT_EQ(s.s("sms"), QStringLiteral("Merhaba ALİ VELİ nasılsın"));
    // Branch code, a blank and the class name share one field: 7 characters here, padded to 16.
    EXPECT_EQ(s.c("sinif"), QStringLiteral("001 9-A         "));
    EXPECT_TRUE(s.s("kendisi").isEmpty());
    s.skip();
    EXPECT_EQ(s.s("sms"), QStringLiteral("Merhaba EMRE TAŞ nasılsın"));
    // Three characters: the rows are there, no message.
    EXPECT_FALSE(buildSmsCursor(" ab "));
    EXPECT_EQ(cur("sill").count(), 2);
    cur("sill").goTop();
    EXPECT_TRUE(cur("sill").s("sms").isEmpty());
    // Building the cursor must not change the selected table, or the caller would go on working in
    // the wrong one.
    EXPECT_EQ(kp::ws().selectedAlias(), "maden");
}

TEST_F(Bulk, NothingHandedOverGivesAnEmptySmsList) {
    handOver({});
    // The result speaks of the text and not of the rows: a usable message gives true even with
    // nobody to send it to.
    EXPECT_TRUE(buildSmsCursor("Merhaba <<ad>>"));
    EXPECT_EQ(cur("sill").count(), 0);
}

TEST_F(Bulk, DraftsAreNamedByTheMomentAndNumberedZero) {
    ASSERT_TRUE(saveDraft("Veli toplantısı cuma").ok());
    kp::Table& m = cur("mesaj");
    // The draft's name is the program's date and time down to the second.
    EXPECT_EQ(m.s("mesajadi"), "21/12/2013 09:05:00");
    EXPECT_EQ(m.n("mesajno"), 0);
    EXPECT_EQ(m.s("mesajne"), QStringLiteral("Veli toplantısı cuma"));
}

TEST_F(Bulk, FieldReportColumnsAndFeesFollowTheTicksAndTheRights) {
    ASSERT_TRUE(installLayouts().ok());
    table().go(ali);
    // Longer than the 250 characters the report column can hold, so the cut can be checked below.
    ASSERT_TRUE(table().replace("aciklama", Value(QString(300, u'n'))).ok());
    ASSERT_TRUE(dosyaac("muhogrenci2", YearFolder).ok());
    // The balance is not stored here; the report has to work it out as 5000 - 1250 = 3750.
    ASSERT_TRUE(kp::ws()["muhogrenci2"].append({{"ogrenci", Value(QStringLiteral("ALİ VELİ"))}, {"toplam", Value(5000)},
                                                {"odenen", Value(1250)}}).ok());
    ASSERT_TRUE(openFieldReport().ok());
    kp::Table& cat = cur("yaztumu");
    // The shipped ticks (no, sinif, ogrtel2, veliadi, velitel2) plus okul, the notes and the fees;
    // row 3 (sinif) made to name no field of the student table and row 4 naming the full name
    // again are left out.
    for (int row : {kNotesRow, kFeesRow, 2}) {
        cat.go(row);
        ASSERT_TRUE(cat.replace("secim", Value(1)).ok());
    }
    cat.go(3);
    ASSERT_TRUE(cat.replace({{"secim", Value(1)}, {"alanadi", Value("yokboyle")}}).ok());
    cat.go(4);
    ASSERT_TRUE(cat.replace({{"secim", Value(1)}, {"alanadi", Value("ADISOYADI")}}).ok());
    // The kiosk code is not offered as a tick; ticked in the file all the same, it is left out.
    int kioskRow = 0;
    for (cat.goTop(); !cat.eof(); cat.skip()) EXPECT_NE(kp::trim(cat.c("alanadi")), "ogrpk");
    // Visits the records by number, which reaches the row that the walk with goTop and skip does
    // not show.
    for (int r = 1; r <= cat.reccount(); ++r)
        if (cat.go(r) && kp::trim(cat.c("alanadi")) == "ogrpk") kioskRow = r;
    ASSERT_GT(kioskRow, 0);  // still in the catalogue, at its number
    ASSERT_TRUE(cat.go(kioskRow) && cat.replace("secim", Value(1)).ok());
    // The name comes first without being ticked, and the three fee columns all come from the
    // single fees row.
    EXPECT_EQ(fieldReportColumns(), QStringList({"adisoyadi", "no", "okul", "ogrtel2", "veliadi", "velitel2",
                                                 "ACIKLAMA1", "TOPLAM", "ODENEN", "KALAN"}));
    // The nameless row of the table is nobody: it is in neither list.
    EXPECT_EQ(names("maden"), QStringList({QStringLiteral("ALİ VELİ"), "BURAK SU", QStringLiteral("ÇAĞLA ÖZ"),
                                           QStringLiteral("DENİZ AK"), QStringLiteral("EMRE TAŞ")}));
    EXPECT_EQ(names("maden", "sira").last(), "5");

    // In these cases fees appear only when both rights are above 0; with either of them missing
    // the columns stay but hold zeros.
    const struct {
        int students, accounting;
        double total, paid, left;
    } rights[] = {{1, 1, 5000, 1250, 3750}, {3, 2, 5000, 1250, 3750}, {1, 0, 0, 0, 0}, {0, 3, 0, 0, 0}};
    for (const auto& r : rights) {
        // All rights are cleared first, so the two set next are the only ones that can have an
        // effect.
        ctx().hyetki.fill(0);
        ctx().hyetki[0] = r.students;
        ctx().hyetki[2] = r.accounting;
        ASSERT_TRUE(buildFieldReport().ok());
        kp::Table& s = cur("sill");
        EXPECT_EQ(s.count(), 5);  // every named row of the table, in table order
        s.goTop();
        EXPECT_EQ(s.s("adisoyadi"), QStringLiteral("ALİ VELİ"));
        EXPECT_EQ(s.n("toplam"), r.total) << r.students << r.accounting;
        EXPECT_EQ(s.n("odenen"), r.paid);
        EXPECT_EQ(s.n("kalan"), r.left);
        // 300 characters were stored and 250 arrive.
        EXPECT_EQ(s.s("aciklama1"), QString(250, u'n'));
        s.skip();
        EXPECT_EQ(s.n("toplam"), 0);  // no fee account
    }

    // The workbook, read by another reader.
    ctx().hyetki.fill(1);
    const QString file = path("rapor.xls");
    // The last round above left zeros in the fee columns, yet 5000 is expected in the workbook, so
    // the writing has to build the rows again under the present rights.
    ASSERT_TRUE(writeFieldReport(file).ok());
    const char* script = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [[c.value for c in r] for r in ws.iter_rows()]
print(json.dumps(rows, ensure_ascii=False, default=str))
)";
    QProcess p;
    // Needs Python with openpyxl at this path. The file read is rapor.xlsx, although rapor.xls was
    // asked for.
    p.start("/usr/bin/python3", {"-c", QString::fromUtf8(script), path("rapor.xlsx")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Python's error output is added to a failure, which tells a missing module from an unreadable
    // workbook.
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 6);  // the header and the five named students
    QStringList header;
    for (const auto& v : rows[0].toArray()) header << v.toString();
    EXPECT_EQ(header.join(","), QStringList({"adisoyadi", "no", "okul", "ogrtel2", "veliadi", "velitel2", "ACIKLAMA1",
                                   "TOPLAM", "ODENEN", "KALAN"}).join(","));
    const QJsonArray first = rows[1].toArray();
    EXPECT_EQ(first[0].toString(), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(first[7].toDouble(), 5000);
    EXPECT_EQ(first[9].toDouble(), 3750) << QJsonDocument(first).toJson().toStdString();
}

TEST_F(Bulk, FieldCatalogueTicksStayAndRowFiftyEightIsTheRegistrationType) {
    ASSERT_TRUE(installLayouts().ok());
    ASSERT_TRUE(openFieldReport().ok());
    kp::Table& cat = cur("yaztumu");
    cat.go(kKindRow);
    // Heading, field name and tick are all changed. Reopening must bring back the first two and
    // keep the tick, which is the user's own choice.
    ASSERT_TRUE(cat.replace({{"alanbaslik", Value("Başka")}, {"alanadi", Value("no")}, {"secim", Value(1)}}).ok());
    kp::ws().close("yaztumu");
    ASSERT_TRUE(openFieldReport().ok());
    kp::Table& again = cur("yaztumu");
    again.go(kKindRow);
    EXPECT_EQ(again.s("alanbaslik"), QStringLiteral("Kayıt Türü"));
    EXPECT_EQ(again.s("alanadi"), "asinif");
    EXPECT_EQ(again.n("secim"), 1);
    // A catalogue cut short is refused with a message.
    kp::ws().close("yaztumu");
    {
        // Removing records for good needs the table exclusively, hence the close in the workspace
        // just before.
        auto t = kp::Table::open(path(yaztumuPath()), kp::OpenMode::Exclusive);
        ASSERT_TRUE(t.ok());
        t.value()->go(57);
        for (int r = 57; r <= t.value()->reccount(); ++r) {
            t.value()->go(r);
            ASSERT_TRUE(t.value()->deleteRecord().ok());
        }
        // Deleting merely marks the records. After packing 56 remain, so row 58 can no longer be
        // reached.
        ASSERT_TRUE(t.value()->pack().ok());
        t.value()->close();
    }
    const kp::Status st = openFieldReport();
    EXPECT_FALSE(st.ok());
    EXPECT_TRUE(st.message().contains("58")) << st.message().toStdString();
}

TEST_F(Bulk, ClassChangeWritesTheFourFieldsOfTheChosenClass) {
    // Record numbers are noted so the same students can be found again after the change.
    const int burak = recOf("BURAK SU"), cagla = recOf(QStringLiteral("ÇAĞLA ÖZ"));
    handOver({QStringLiteral("ALİ VELİ"), "BURAK SU"});
    ASSERT_TRUE(dosyaac("sinif", YearFolder).ok());
    kp::Table& s = kp::ws()["sinif"];
    s.setOrder("");
    s.go(4);  // 10-A of branch 001
    // The class name enters the question with the padding of its field, which explains the run of
    // blanks.
    EXPECT_EQ(classChangeQuestion(s.c("sinifadi")),
              QStringLiteral("Listedeki tüm öğrencilerin sınıfı 10-A         olarak değiştirilecek, emin misiniz?"));
    // The class to write is the current row of the table passed in, so the position set above is
    // what chooses 10-A.
    ASSERT_TRUE(changeClasses(s).ok());
    kp::Table& o = table();
    for (int rec : {ali, burak}) {
        o.go(rec);
        EXPECT_EQ(o.s("okul"), "001");
        EXPECT_EQ(o.s("sinif"), "10-A");
        EXPECT_EQ(o.s("bolum"), "SAY");
        EXPECT_EQ(o.n("seviye"), 10);
    }
    o.go(cagla);
    EXPECT_EQ(o.s("sinif"), "9-A");  // not handed over
    // A class row without a name (the blank seed row) is refused: nobody's class is wiped.
    ASSERT_TRUE(s.append({{"d_kod", Value("001")}}).ok());
    EXPECT_FALSE(changeClasses(s).ok());
    for (int rec : {ali, burak}) {
        o.go(rec);
        EXPECT_EQ(o.s("sinif"), "10-A");
        EXPECT_EQ(o.s("okul"), "001");
        EXPECT_EQ(o.n("seviye"), 10);
        EXPECT_EQ(o.s("bolum"), "SAY");
    }
}

TEST_F(Bulk, HomeworkChecksKeepTheLastFailingMessage) {
    const QDate today(2013, 12, 21);
    // The limits lie at 100 days back, at least 1 day of duration and 4 letters of teacher name
    // after trimming; future dates pass. When several checks fail, duration wins over teacher and
    // teacher over date, as in the row with 101, "ABC" and 0.
    const struct {
        int daysBack;
        const char* teacher;
        int days;
        const char* message;
    } cases[] = {{100, "AYŞE DEMİR", 1, ""},
                 {101, "AYŞE DEMİR", 1, "Ödev tarihi hatalı!"},
                 {0, "AYŞE DEMİR", 0, "Ödev süresi hatalı!"},
                 {0, " ABC ", 5, "Öğretmen Adı hatalı!"},
                 {0, "", 5, "Öğretmen Adı hatalı!"},
                 {101, "ABC", 5, "Öğretmen Adı hatalı!"},
                 {101, "ABC", 0, "Ödev süresi hatalı!"},
                 {-30, "ABCD", 99, ""}};
    for (const auto& c : cases) {
        Homework h;
        h.date = today.addDays(-c.daysBack);
        h.teacher = QString::fromUtf8(c.teacher);
        h.days = c.days;
        EXPECT_EQ(homeworkRefusal(h), QString::fromUtf8(c.message)) << c.daysBack << " " << c.teacher << " " << c.days;
    }
    // With teacher and duration in order, the date that was never set is what gets refused.
    Homework empty;
    empty.teacher = "AYSE";
    empty.days = 1;
    EXPECT_EQ(homeworkRefusal(empty), QStringLiteral("Ödev tarihi hatalı!"));
    // Subjects are trimmed and blank ones skipped; if none is left, a single empty entry is
    // returned instead of an empty list.
    EXPECT_EQ(teacherSubjects(" MATEMATİK ", "", "GEOMETRİ"), QStringList({QStringLiteral("MATEMATİK"), QStringLiteral("GEOMETRİ")}));
    EXPECT_EQ(teacherSubjects("", " ", ""), QStringList({""}));
}

TEST_F(Bulk, HomeworkGivesOneRowPerStudentAndListsOnlyNewRows) {
    ASSERT_TRUE(dosyaac("odev5", YearFolder).ok());
    // Stored before the form's work begins, with its mark at 0, to show that older homework stays
    // out of the list and the print.
    ASSERT_TRUE(kp::ws()["odev5"].append({{"ogrenci", Value("ESKİ ÖDEV")}, {"secim", Value(0)}}).ok());
    handOver({QStringLiteral("ALİ VELİ"), "BURAK SU"});
    ASSERT_TRUE(openHomework().ok());
    EXPECT_EQ(cur("odev5").count(), 0);
    EXPECT_EQ(cur("silo").fieldCount(), 4);
    Homework h;
    h.date = QDate(2013, 12, 20);
    h.teacher = QStringLiteral("AYŞE DEMİR");
    h.subject = QStringLiteral("MATEMATİK");
    h.topic = QStringLiteral("Üslü sayılar");
    // Five characters more than the field takes; 75 remain in the saved row.
    h.note = QString(80, u'a');
    h.days = 7;
    h.questions = 40;
    Homework refused = h;
    refused.days = 0;
    EXPECT_EQ(saveHomework(refused).message(), QStringLiteral("Ödev süresi hatalı!"));
    // A refused homework must not leave rows for some of the students.
    EXPECT_EQ(cur("odev5").count(), 0);
    ASSERT_TRUE(saveHomework(h).ok());
    // Saving the same homework again is allowed and adds a second set of rows.
    ASSERT_TRUE(saveHomework(h).ok());
    EXPECT_EQ(names("odev5", "ogrenci"),
              QStringList({QStringLiteral("ALİ VELİ"), "BURAK SU", QStringLiteral("ALİ VELİ"), "BURAK SU"}));
    kp::Table& o = cur("odev5");
    o.goTop();
    EXPECT_EQ(o.d("odevtar"), QDate(2013, 12, 20));
    EXPECT_EQ(o.s("ogretmen"), QStringLiteral("AYŞE DEMİR"));
    EXPECT_EQ(o.s("sinif"), "9-A");
    EXPECT_EQ(o.s("ogno"), "12");
    EXPECT_EQ(o.s("okul"), "001");
    EXPECT_EQ(o.s("ders"), QStringLiteral("MATEMATİK"));
    EXPECT_EQ(o.s("konu"), QStringLiteral("Üslü sayılar"));
    EXPECT_EQ(o.s("aciklama").size(), 75);
    EXPECT_EQ(o.n("sure_gun"), 7);
    EXPECT_EQ(o.n("soruadet"), 40);
    EXPECT_TRUE(o.s("id16").isEmpty());
    // The print shows the rows added while the form is open, not the one that was there.
    ASSERT_TRUE(installLayouts().ok());
    kp::report::ReportRun run("yazici\\odevrapor1");
    // The run is given a pointer to this object, so it has to live until the rendering is done.
    const kc::ProgramEnv globals;
    run.setTable("odev5").setGlobals(&globals);
    ASSERT_TRUE(run.render().ok());
    EXPECT_TRUE(run.errors().isEmpty()) << run.errors().join("; ").toStdString();
    const QString page = kp::report::pageText(run.document(), 1);
    // One line for each of the two saves.
    EXPECT_EQ(page.count(QStringLiteral("ALİ VELİ")), 2) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Üslü sayılar")));
    EXPECT_FALSE(page.contains(QStringLiteral("ESKİ ÖDEV")));
    // Lifting the filter brings the older row back into view; its secim has gone from 0 to 1,
    // which is how it was told from the new ones.
    o.setFilter({});
    o.goTop();
    EXPECT_EQ(o.n("secim"), 1);  // the row that was there is marked
}

TEST_F(Bulk, CandidatesAreNumberedOnFromTheLastRow) {
    // Written in capitals while the table is fetched in lower case; both must lead to the same
    // open table.
    ctx().aktifdosya = "STS__12_3_4512";
    ASSERT_TRUE(dosyaac(ctx().aktifdosya, YearFolder).ok());
    kp::Table& c = kp::ws()["sts__12_3_4512"];
    ASSERT_TRUE(c.append({{"sira", Value(99)}, {"adisoyadi", Value(QStringLiteral("ALİ VELİ"))}}).ok());
    // The last row has a smaller number than the first. The next number is 41 and not 100, because
    // the last row counts and not the highest number.
    ASSERT_TRUE(c.append({{"sira", Value(40)}, {"adisoyadi", Value("SON SATIR")}}).ok());
    handOver({QStringLiteral("ALİ VELİ"), "BURAK SU"});
    kp::Table* t = candidateTable();
    ASSERT_EQ(t, &c);
    EXPECT_EQ(alreadyCandidates(*t), 1);
    EXPECT_EQ(nextCandidateNumber(*t), 41);
    ASSERT_TRUE(addCandidates(*t).ok());
    EXPECT_EQ(names("sts__12_3_4512", "sira"), QStringList({"99", "40", "41", "42"}));
    c.go(3);
    EXPECT_EQ(c.s("adisoyadi"), QStringLiteral("ALİ VELİ"));  // a second time, as the list allows
    EXPECT_EQ(c.s("no"), "12");
    // The candidate row holds the school's name, whereas the homework row holds the branch code.
    EXPECT_EQ(c.s("okul"), QStringLiteral("ATATÜRK LİSESİ"));
    EXPECT_EQ(c.s("tel1"), "5321112233");
    EXPECT_EQ(c.s("tel2"), "2124440000");
    EXPECT_EQ(c.s("tel3"), "5334445566");
    EXPECT_EQ(c.s("veliadi"), QStringLiteral("HASAN VELİ"));
    EXPECT_EQ(c.s("cins"), "ERKEK");
    EXPECT_FALSE(c.d("sinavtar").isValid());
    // The last row deleted still gives the number.
    c.go(4);
    ASSERT_TRUE(c.deleteRecord().ok());
    // Row 42 is marked deleted but still there, so its number is not given out again.
    EXPECT_EQ(nextCandidateNumber(c), 43);
    // Anything but an open candidate table is refused.
    ctx().aktifdosya = "ogrenci";
    EXPECT_EQ(candidateTable(), nullptr);
    ctx().aktifdosya = "sts__yok";
    EXPECT_EQ(candidateTable(), nullptr);
}
