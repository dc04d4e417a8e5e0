// The rules of homework follow-up: grading and check dates, the checking filter and the report
// criteria, the next-match search, the report list and the three parent messages with the
// write-through of the gateway's answer.
#include "followup/homework.h"

#include "homework_fixture.h"

namespace kt {
namespace {

using namespace kc::followup;
using kp::Value;

// Passed in explicitly, so the expected dates count from this constant: a step of +1 on an empty
// check date gives 22/12, a step of -1 gives 20/12.
const QDate kToday(2013, 12, 21);

TEST_F(HomeworkTest, GradingFillsAnEmptyCheckDateAndChecker) {
    struct Case {
        const char* name;
        QDate checkedOn;
        QString checker, oldGrade, grade;
        QString wantGrade;
        QDate wantDate;
        QString wantChecker;
    };
    const QDate earlier(2013, 12, 18);
    // The checker wanted for a row that had none is the homework's own teacher, here the default
    // "Ali Öz" of Homework. Date and checker are filled separately: with "Veli Kaya" already
    // entered and no date, only the date changes. Values already there are kept, and an empty
    // grade goes through the same filling.
    const std::vector<Case> cases = {
        {"unchecked row", {}, {}, {}, "Orta", "Orta", kToday, QString::fromUtf8("Ali Öz")},
        {"checked row: only the grade", earlier, "Veli Kaya", "Orta", QString::fromUtf8("İyi"),
         QString::fromUtf8("İyi"), earlier, "Veli Kaya"},
        {"empty grade still fills", {}, {}, "Orta", {}, {}, kToday, QString::fromUtf8("Ali Öz")},
        {"checker kept, date filled", {}, "Veli Kaya", {}, "Gelmedi", "Gelmedi", kToday, "Veli Kaya"},
        {"long name cut to ten", earlier, "Veli Kaya", {}, QString::fromUtf8("Çok iyi yapılmış"),
         QString::fromUtf8("Çok iyi ya"), earlier, "Veli Kaya"},
    };
    for (const Case& c : cases) {
        // A new row for each case keeps the cases apart. The append leaves that row current, and
        // applyGrade works on the current record, so nothing may move odev5 between the two calls.
        const int rec = addHomework({"Ayşe Yılmaz"}, {{"kont_tar", Value(c.checkedOn)},
                                                       {"kont_hoca", Value(c.checker)},
                                                       {"kont_puan", Value(c.oldGrade)}});
        ASSERT_TRUE(applyGrade(odev5(), c.grade, kToday).ok()) << c.name;
        // field() goes to rec first, which is why the two checks below can read the current row
        // directly. A null wantGrade compares equal to the empty text left by rtrim.
        EXPECT_EQ(kp::rtrim(field(rec, "kont_puan")), c.wantGrade) << c.name;
        EXPECT_EQ(odev5().d("kont_tar"), c.wantDate) << c.name;
        EXPECT_EQ(kp::trim(odev5().c("kont_hoca")), c.wantChecker) << c.name;
    }
}

TEST_F(HomeworkTest, CheckDateButtons) {
    const int rec = addHomework({"Ayşe Yılmaz"}, {{"kont_puan", Value("Orta")}});
    ASSERT_TRUE(stepCheckDate(odev5(), 1, kToday).ok());  // empty: tomorrow
    EXPECT_EQ(odev5().d("kont_tar"), QDate(2013, 12, 22));
    // Once a date is there the step counts from that date and no longer from today: 22/12 becomes
    // 23/12.
    ASSERT_TRUE(stepCheckDate(odev5(), 1, kToday).ok());
    EXPECT_EQ(odev5().d("kont_tar"), QDate(2013, 12, 23));
    ASSERT_TRUE(setCheckDate(odev5(), {}).ok());  // "x": unchecked, the grade stays
    EXPECT_TRUE(isUnchecked(odev5()));
    EXPECT_FALSE(isChecked(odev5()));
    EXPECT_EQ(kp::trim(field(rec, "kont_puan")), "Orta");
    // Clearing the date above brings back the empty case, so the count starts from kToday again:
    // 21 - 1 = 20.
    ASSERT_TRUE(stepCheckDate(odev5(), -1, kToday).ok());  // empty: yesterday
    EXPECT_EQ(odev5().d("kont_tar"), QDate(2013, 12, 20));
    // The due date comes from odevtar and sure_gun alone; the check date of 20/12 already in the
    // row plays no part.
    ASSERT_TRUE(setCheckDate(odev5(), dueDate(odev5())).ok());  // "<<": given 16/12 + 7 days
    EXPECT_EQ(odev5().d("kont_tar"), QDate(2013, 12, 23));
    odev5().goBottom();
    odev5().skip();  // an empty list changes nothing
    // With the cursor past the last row there is no record to write to. Both calls must still
    // report success, so a caller needs no end-of-file test of its own.
    EXPECT_TRUE(applyGrade(odev5(), "Orta", kToday).ok());
    EXPECT_TRUE(stepCheckDate(odev5(), 1, kToday).ok());
}

TEST_F(HomeworkTest, CheckFilterAsPredicate) {
    // 1 checked, 2 unchecked, 3 checked in 1999 (neither), 4 another class, 5 no student name.
    addHomework({"Ayşe Yılmaz"}, {{"kont_tar", Value(QDate(2013, 12, 18))}});
    addHomework({"Ayşe Yılmaz"});
    // A filled date this old counts as neither checked nor unchecked, so the row is seen only when
    // both ticks are on. "Both ticks" therefore means no test of the date at all, not the sum of
    // the two single ticks.
    addHomework({"Can Demir"}, {{"kont_tar", Value(QDate(1999, 1, 1))}});
    addHomework({"Can Demir", "Ali Öz", "FİZİK", {}, {}, QDate(2013, 12, 16), 7, "10-B"});
    addHomework({""});
    struct Case {
        const char* name;
        CheckFilter filter;
        std::vector<int> rows;
    };
    // The defaults leave student and class open, so a case that names only the two ticks tests the
    // check date alone.
    auto f = [](bool checked, bool unchecked, bool byStudent = false, QString student = {},
                QString sinif = allClasses()) {
        CheckFilter c;
        c.checked = checked;
        c.unchecked = unchecked;
        c.byStudent = byStudent;
        c.student = student;
        c.sinif = sinif;
        return c;
    };
    // The row lists are literal record numbers: the rows above must be added in this order,
    // starting at record 1. A ticked but empty student name matches the row without a name (5)
    // instead of letting all rows through, while a name without its tick is ignored.
    const std::vector<Case> cases = {
        {"both ticks", f(true, true), {1, 2, 3, 4, 5}},
        {"neither tick", f(false, false), {}},
        {"checked only", f(true, false), {1}},
        {"unchecked only", f(false, true), {2, 4, 5}},
        {"student", f(true, true, true, "Can Demir"), {3, 4}},
        {"student not trimmed in the box", f(true, true, true, "  Can Demir "), {3, 4}},
        {"empty student name", f(true, true, true, ""), {5}},
        {"student not ticked", f(true, true, false, "Can Demir"), {1, 2, 3, 4, 5}},
        {"class", f(true, true, false, {}, "10-B"), {4}},
        {"class and unchecked", f(false, true, false, {}, "9-A"), {2, 5}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        kp::Table& t = odev5();
        // The filter is set before goTop so that the walk starts on the first row that passes.
        // With neither tick on, the table is at its end at once and got stays empty.
        t.setFilter([&](const kp::Table& r) { return c.filter.passes(r); });
        for (t.goTop(); !t.eof(); t.skip()) got.push_back(t.recno());
        EXPECT_EQ(got, c.rows) << c.name;
    }
    // The predicate refers to a Case that lives only in this test, so it is taken off the table
    // before the cases go out of scope.
    odev5().setFilter({});
}

TEST_F(HomeworkTest, ClassListIsDistinctInTurkishOrderThenAll) {
    EXPECT_EQ(classList(odev5()), QStringList({QString::fromUtf8("Tümü")}));  // a new year
    for (const char* s : {"DAL", "ÇAĞ", "CAN", "DAL", ""})
        addHomework({"Ayşe Yılmaz", "Ali Öz", "FİZİK", {}, {}, QDate(2013, 12, 16), 7, QString::fromUtf8(s)});
    // "DAL" was added twice and is listed once, and the blank class is dropped. Ç sorts between C
    // and D; by plain character codes "ÇAĞ" would come after "DAL". The entry for all classes is
    // put last and is not sorted in.
    EXPECT_EQ(classList(odev5()),
              QStringList({"CAN", QString::fromUtf8("ÇAĞ"), "DAL", QString::fromUtf8("Tümü")}));
}

TEST_F(HomeworkTest, NextMatchSearchIsTurkishCaseBlindAndWraps) {
    for (const char* n : {"Ayşe Yılmaz", "Can Demir", "ayşegül kaya", "İsmail Işık", "Zeki Su"})
        addHomework({QString::fromUtf8(n)});
    struct Case {
        const char* name;
        int from;
        const char* text;
        FindResult result;
        int at;
    };
    const std::vector<Case> cases = {
        {"two characters", 1, "ay", FindResult::TooShort, 1},
        {"next row down, any case", 1, "AYŞE", FindResult::Found, 3},
        {"wraps to the top", 3, "ayşe", FindResult::Found, 1},
        {"dotted capital i", 1, "ismail", FindResult::Found, 4},
        {"dotless i", 1, "ışık", FindResult::Found, 4},
        {"anywhere in the name", 1, "  demir ", FindResult::Found, 2},
        {"the start row is the only match", 2, "demir", FindResult::Found, 2},
        {"nowhere: back on the start", 2, "xyzw", FindResult::NotFound, 2},
        {"on the last row it stays", 5, "ayşe", FindResult::NotFound, 5},
    };
    for (const Case& c : cases) {
        // The current record is both the input and the result of the search: it gives the start
        // row, and it is left on the match or put back on the start.
        ASSERT_TRUE(odev5().go(c.from));
        EXPECT_EQ(findNextStudent(odev5(), QString::fromUtf8(c.text)), c.result) << c.name;
        EXPECT_EQ(odev5().recno(), c.at) << c.name;
    }
    // Only the rows of the view are searched.
    odev5().setFilter([](const kp::Table& r) { return r.recno() != 3; });
    ASSERT_TRUE(odev5().go(2));
    EXPECT_EQ(findNextStudent(odev5(), QString::fromUtf8("ayşegül")), FindResult::NotFound);
    EXPECT_EQ(odev5().recno(), 2);
    odev5().setFilter({});
}

TEST_F(HomeworkTest, ReportCriteria) {
    // 1 given 10/12, due 17/12, checked 18/12 by Veli Kaya, graded "Çok iyi ya" (cut).
    addHomework({"Ayşe Yılmaz", "Ali Öz", "MATEMATİK", {}, {}, QDate(2013, 12, 10), 7},
                {{"kont_tar", Value(QDate(2013, 12, 18))}, {"kont_hoca", Value("Veli Kaya")},
                 {"kont_puan", Value(QString::fromUtf8("Çok iyi ya"))}});
    // 2 given 15/12, due 25/12, unchecked, another teacher, subject and class.
    addHomework({"Can Demir", "Veli Kaya", "FİZİK", {}, {}, QDate(2013, 12, 15), 10, "10-B"});
    struct Case {
        const char* name;
        ReportCriteria c;
        std::vector<int> rows;
    };
    // Each case starts from default criteria and sets only what it tests, so a missing row can be
    // traced to that one setting. The default kind of date is the day the homework was given.
    auto crit = [](auto set) {
        ReportCriteria c;
        set(c);
        return c;
    };
    // An empty check date behaves as earlier than any bound: row 2 fails a "from" and passes a
    // "to". Bounds are inclusive, as row 2, due 15 + 10 = 25/12, passes a "to" of 25/12. The grade
    // is padded to 50 characters and the class has a trailing blank, so neither may be compared as
    // it stands.
    const std::vector<Case> cases = {
        {"nothing set", {}, {1, 2}},
        {"given from", crit([](auto& c) { c.from = QDate(2013, 12, 12); }), {2}},
        {"given to", crit([](auto& c) { c.to = QDate(2013, 12, 12); }), {1}},
        {"due between", crit([](auto& c) { c.dateKind = DateKind::Due; c.from = QDate(2013, 12, 20); c.to = QDate(2013, 12, 25); }), {2}},
        {"checked from: unchecked fails", crit([](auto& c) { c.dateKind = DateKind::Checked; c.from = QDate(2013, 1, 1); }), {1}},
        {"checked to: unchecked passes", crit([](auto& c) { c.dateKind = DateKind::Checked; c.to = QDate(2013, 12, 17); }), {2}},
        {"teacher", crit([](auto& c) { c.teacher = "Veli Kaya"; }), {2}},
        {"subject", crit([](auto& c) { c.subject = QString::fromUtf8("MATEMATİK"); }), {1}},
        {"checker", crit([](auto& c) { c.checker = "Veli Kaya"; }), {1}},
        {"grade over its first ten characters", crit([](auto& c) { c.grade = kp::padRight(QString::fromUtf8("Çok iyi yapılmış"), 50); }), {1}},
        {"another grade", crit([](auto& c) { c.grade = "Orta"; }), {}},
        {"class", crit([](auto& c) { c.sinif = "10-B "; }), {2}},
        {"all classes", crit([](auto& c) { c.sinif = QString::fromUtf8("Tümü"); }), {1, 2}},
    };
    for (const Case& c : cases) {
        // The list is built anew for each case, so rows of the case before must not linger in
        // sil2. No match at all, as for "Orta", is still a success with an empty list.
        ASSERT_TRUE(buildReportList(odev5(), c.c).ok()) << c.name;
        std::vector<int> got;
        for (const QString& v : column("sil2", "dbfyer")) got.push_back(v.toInt());
        EXPECT_EQ(got, c.rows) << c.name;
    }
}

TEST_F(HomeworkTest, ReportListKeepsEveryFieldAndTheRecordNumber) {
    addHomework({"Ayşe Yılmaz"});
    const int gone = addHomework({"Silinen Öğrenci"});
    // Deletes the row just appended, which is still current. Its number is not given out again, so
    // the next homework is record gone + 1.
    ASSERT_TRUE(odev5().deleteRecord().ok());
    addHomework({"Can Demir", "Ali Öz", "FİZİK", QString::fromUtf8("Kuvvet"), "Test 3"});
    odev5().setFilter([](const kp::Table& r) { return r.recno() == 1; });  // a filter left on: removed
    ASSERT_TRUE(buildReportList(odev5(), {}).ok());
    kp::Table& sil2 = table("sil2");
    // The one extra field is dbfyer, the number of the row in odev5 that each list row came from.
    EXPECT_EQ(sil2.fieldCount(), odev5().fieldCount() + 1);
    EXPECT_EQ(column("sil2", "ogrenci"), QStringList({QString::fromUtf8("Ayşe Yılmaz"), "Can Demir"}));
    // The second list row carries 3, not 2: dbfyer is the record number in odev5, not the position
    // in the list. Later writes to odev5 find their row by it.
    EXPECT_EQ(column("sil2", "dbfyer"), QStringList({"1", QString::number(gone + 1)}));
    EXPECT_EQ(column("sil2", "konu").last(), "Kuvvet");
    EXPECT_EQ(kp::ws().selectedAlias(), "sil2");
}

// ---- messages ----

class HomeworkMessages : public HomeworkTest {
protected:
    // The messages are built from sil2, not from odev5, so call this after the rows and answers of
    // a test are in place and again after any change to them.
    kp::Table& list() {
        EXPECT_TRUE(buildReportList(odev5(), {}).ok());
        return table("sil2");
    }
};

TEST_F(HomeworkMessages, DetailedNoticeOnePerHomework) {
    // The trailing blanks of subject and topic must not reach the message text.
    const int a = addHomework({"Ayşe Yılmaz", "Ali Öz", "MATEMATİK ", QString::fromUtf8("Üslü sayılar ")});
    const int b = addHomework({"Ayşe Yılmaz", "Ali Öz", "FİZİK", {}, {}, QDate(2013, 12, 20), 3});
    addHomework({"Can Demir"}, {{"secim", Value(1)}});          // left out
    addHomework({"Can Demir"}, {{"smsid1", Value("ok 12345")}}); // notified
    addHomework({"Ali"});                                        // three characters
    // Only an answer that begins with OK, in either case, counts as notified. An error text leaves
    // the row due for sending, so this one is offered again.
    const int e = addHomework({"Can Demir"}, {{"smsid1", Value("HATA: zaman")}});
    auto batch = buildDetailedNotice(list());
    ASSERT_TRUE(batch.ok());
    EXPECT_EQ(batch.value().size(), 3);
    // Both dates of Ayşe come to 23/12: 16 + 7 and 20 + 3. Without a topic the word "konulu" is
    // dropped too, and the two blanks around the gap stay.
    EXPECT_EQ(column("sill", "sms"),
              QStringList({QString::fromUtf8("Ogrencimiz Ayşe Yılmaz in 23/12/2013 tarihinde bitirmesi gereken MATEMATİK "
                                             "dersinden Üslü sayılar konulu ödevi vardır."),
                           QString::fromUtf8("Ogrencimiz Ayşe Yılmaz in 23/12/2013 tarihinde bitirmesi gereken FİZİK "
                                             "dersinden  ödevi vardır."),
                           QString::fromUtf8("Ogrencimiz Can Demir in 23/12/2013 tarihinde bitirmesi gereken MATEMATİK "
                                             "dersinden  ödevi vardır.")}));
    EXPECT_EQ(column("sill", "dbfyer"), QStringList({QString::number(a), QString::number(b), QString::number(e)}));
    EXPECT_EQ(column("sill", "adisoyadi"), QStringList({QString::fromUtf8("Ayşe Yılmaz"), QString::fromUtf8("Ayşe Yılmaz"), "Can Demir"}));
    EXPECT_EQ(kp::ws().selectedAlias(), "sill");
}

TEST_F(HomeworkMessages, GradeMessageForGradedRowsOnly) {
    addHomework({"Ayşe Yılmaz"});  // not graded
    const int b = addHomework({"Ayşe Yılmaz", "Ali Öz", "FİZİK", "Kuvvet"}, {{"kont_puan", Value("Orta")}});
    // The grade message keeps its answer in smsid2, so an OK in smsid1 from the homework notice
    // does not hold this row back; the OK in smsid2 of the next row does.
    const int c = addHomework({"Can Demir"}, {{"kont_puan", Value("Gelmedi")}, {"smsid1", Value("OK 1")}});
    addHomework({"Can Demir"}, {{"kont_puan", Value("Orta")}, {"smsid2", Value("OK 9")}});
    auto batch = buildGradeMessages(list());
    ASSERT_TRUE(batch.ok());
    const QStringList sms = column("sill", "sms");
    ASSERT_EQ(sms.size(), 2);
    EXPECT_EQ(sms.at(0), QString::fromUtf8("Ogrencimiz Ayşe Yılmaz in 23/12/2013 tarihli FİZİK dersi Kuvvet konulu "
                                           "ödev değerlendirme sonucu: Orta"));
    EXPECT_TRUE(sms.at(1).endsWith(QString::fromUtf8("dersi  ödev değerlendirme sonucu: Gelmedi")));
    EXPECT_EQ(column("sill", "dbfyer"), QStringList({QString::number(b), QString::number(c)}));
}

TEST_F(HomeworkMessages, GroupedNoticeOnePerStudentSplitAt250) {
    const QString longNote = QString(110, u'x');
    // Zeki's rows come first in the table; the notice goes by name.
    const int z1 = addHomework({"Zeki Su", "Ali Öz", "FİZİK", "Konu", "Test 1"});
    const int a1 = addHomework({"Ayşe Yılmaz", "Ali Öz", "FİZİK", "Konu", longNote});
    // Due 20 + 1 = 21/12, earlier than Zeki's first homework, yet listed after it: the items of a
    // student do not go by due date.
    const int z2 = addHomework({"Zeki Su", "Ali Öz", "KİMYA", {}, "Test 2", QDate(2013, 12, 20), 1});
    const int a2 = addHomework({"Ayşe Yılmaz", "Ali Öz", "KİMYA", {}, longNote});
    const int a3 = addHomework({"Ayşe Yılmaz", "Ali Öz", "TARİH", {}, "Kısa"});
    addHomework({"Ayşe Yılmaz"}, {{"smsid1", Value("OK 7")}});  // notified
    auto batch = buildGroupedNotice(list());
    ASSERT_TRUE(batch.ok());
    // An item is due date, subject, two blanks and the note. The topic "Konu" is not part of it.
    const QString item = QStringLiteral("23/12/2013 FİZİK  ") + longNote;  // 128 characters
    const QString head = QString::fromUtf8("Ogrencimiz Ayşe Yılmaz in Ödev bilgisi:");
    const QStringList sms = column("sill", "sms");
    ASSERT_EQ(sms.size(), 3);
    // 39 + 1 + 128 = 168; a second item of 128 would pass 250: a new message for Ayşe.
    EXPECT_EQ(sms.at(0), head + u' ' + QString::fromUtf8("23/12/2013 FİZİK  ") + longNote);
    // The short third item still fits: 168 + 1 + 22 = 191 characters.
    EXPECT_EQ(sms.at(1), head + u' ' + QString::fromUtf8("23/12/2013 KİMYA  ") + longNote +
                             QString::fromUtf8(" 23/12/2013 TARİH  Kısa"));
    EXPECT_EQ(sms.at(2), QString::fromUtf8("Ogrencimiz Zeki Su in Ödev bilgisi: 23/12/2013 FİZİK  Test 1 "
                                           "21/12/2013 KİMYA  Test 2"));
    for (const QString& s : sms) EXPECT_LE(s.size(), 250) << s.toStdString();
    // A message that covers several rows carries the number of the last one: a3 for {a2, a3} and
    // z2 for {z1, z2}. The full set is kept only in the batch's covered lists.
    EXPECT_EQ(column("sill", "dbfyer"), QStringList({QString::number(a1), QString::number(a3), QString::number(z2)}));
    const std::vector<std::vector<int>> covered = {{a1}, {a2, a3}, {z1, z2}};
    EXPECT_EQ(batch.value().covered, covered);
}

TEST_F(HomeworkMessages, GroupedSplitBoundaryCountsTheJoiningBlank) {
    // Header 35 ("Ogrencimiz Zeki Su in Ödev bilgisi:"), items of 18 + note characters.
    struct Case {
        int secondNote;
        int messages;
    };
    // The second item brings the text to 142 + 1 + 18 + 89 = 250, which still fits; one more
    // character makes 251 and splits it. If the joining blank were not counted, 90 would wrongly
    // pass as 250.
    for (const Case& c : {Case{89, 1}, Case{90, 2}}) {
        // The rows of the first round have no answer and would be sent again, so the table is
        // emptied before the second round.
        for (odev5().goTop(); !odev5().eof(); odev5().skip()) ASSERT_TRUE(odev5().deleteRecord().ok());
        addHomework({"Zeki Su", "Ali Öz", "FİZİK", {}, QString(88, u'a')});  // 35 + 1 + 106 = 142
        addHomework({"Zeki Su", "Ali Öz", "FİZİK", {}, QString(c.secondNote, u'b')});
        auto batch = buildGroupedNotice(list());
        ASSERT_TRUE(batch.ok());
        EXPECT_EQ(batch.value().size(), c.messages) << c.secondNote;
        for (const QString& s : column("sill", "sms")) EXPECT_LE(s.size(), 250);
    }
}

TEST_F(HomeworkMessages, GatewayAnswerReachesEveryRowAMessageCovers) {
    const int a1 = addHomework({"Ayşe Yılmaz", "Ali Öz", "FİZİK", {}, QString(110, u'x')});
    const int a2 = addHomework({"Ayşe Yılmaz", "Ali Öz", "KİMYA", {}, QString(110, u'y')});
    const int a3 = addHomework({"Ayşe Yılmaz", "Ali Öz", "TARİH", {}, "Kısa"});
    const int z1 = addHomework({"Zeki Su"});
    auto batch = buildGroupedNotice(list());
    ASSERT_TRUE(batch.ok());
    ASSERT_EQ(batch.value().size(), 3);
    // Must be taken before the first answer is written: it is the earlier state of smsid1 that
    // spreadAnswers is given along with the batch.
    const QStringList before = answersOf(odev5(), "smsid1", batch.value());
    // The sender writes its answer into the row of each message's dbfyer; Zeki's message was not
    // answered (a failed send writes nothing).
    kp::Table& sill = table("sill");
    for (sill.goTop(); !sill.eof(); sill.skip()) {
        if (kp::trim(sill.c("adisoyadi")) == "Zeki Su") continue;
        // Moving odev5 does not disturb the walk through sill, as each table has its own current
        // record. The second message points to a3, so a2 gets nothing in this loop.
        ASSERT_TRUE(odev5().go(int(sill.n("dbfyer"))));
        ASSERT_TRUE(odev5().replace("smsid1", Value("OK 4711")).ok());
    }
    // Carries the answer from a3 to a2 through the covered lists. Zeki's row had no new answer, so
    // it must stay empty and remain due.
    ASSERT_TRUE(spreadAnswers(odev5(), "smsid1", batch.value(), before).ok());
    for (int rec : {a1, a2, a3}) EXPECT_EQ(kp::trim(field(rec, "smsid1")), "OK 4711") << rec;
    EXPECT_TRUE(kp::trim(field(z1, "smsid1")).isEmpty());
    // The next list offers Zeki alone.
    ASSERT_TRUE(buildGroupedNotice(list()).ok());
    // list() copied odev5 again, so the three rows now marked OK drop out, including a2, which
    // would be sent twice if the answer had not been spread.
    EXPECT_EQ(column("sill", "adisoyadi"), QStringList({"Zeki Su"}));
}

}  // namespace
}  // namespace kt
