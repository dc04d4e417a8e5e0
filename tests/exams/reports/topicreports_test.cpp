// The topic-student-class reports over two ticked exams: the tallies of every sheet, the lists of
// the screen and the reports A to F with inclusive range bounds; and the remedial programmes.
#include "exams/reports/multiexam.h"
#include "exams/reports/multiexam_fixture.h"
#include "exams/reports/remedial.h"
#include "exams/reports/topicreports.h"
#include "platform/text.h"

namespace {

using kc::ctx;
using kp::Value;
namespace tr = kc::topicreports;
namespace mx = kc::multiexam;

// Marks the sheets of two exams, tallies them once per test and compares what the lists and
// reports make of those tallies. A tally is one sheet's right, wrong and blank count for one
// topic; the reports take the tallies with a range and a mode, and return a table that is
// flattened to text for comparison. Mode 1 leaves out rows outside the range, mode 2 keeps them
// and marks them. The remedial programme tests at the end stand apart and work on a small table of
// their own.
std::string J(const QStringList& l) { return l.join(u" / ").toStdString(); }

// Joins the named fields of every row in the table's current order, so a comparison checks the
// order as well as the content. The table is left on its first row.
QStringList rows(kp::Table& t, const QStringList& fields) {
    QStringList out;
    for (t.goTop(); !t.eof(); t.skip()) {
        QStringList r;
        for (const QString& f : fields) r << kp::trim(t.c(f));
        out << r.join(u'|');
    }
    t.goTop();
    return out;
}

class TopicReports : public kt::MultiExamTest {
protected:
    void SetUp() override {
        MultiExamTest::SetUp();
        // Questions 1-4 are on sets, 5-8 on equations; the others have no topic.
        answers(u"5_11_0101"_qs, {{u"ZEYNEP ÖZ"_qs, u"AAABCC  "_qs}, {u"AHMET YILMAZ"_qs, u"AAAAAAAA"_qs}});
        answers(u"5_14_0202"_qs, {{u"ZEYNEP ÖZ"_qs, u"BBAABBBB"_qs}, {u"YABANCI KİŞİ"_qs, u"        "_qs}});
        // The ticked exams are listed before they are tallied. A failed ASSERT in SetUp keeps the
        // test body from running on empty tallies.
        ASSERT_TRUE(mx::listTicked().ok());
        auto t = tr::tallyTickedExams();
        ASSERT_TRUE(t.ok()) << t.message().toStdString();
        tallies = t.value();
    }
    // Opens one exam by its file stem, gives its first eight questions a topic and writes the
    // marks of the named students. A failed ASSERT in here leaves this helper, not the SetUp that
    // called it.
    void answers(const QString& stem, const std::vector<std::pair<QString, QString>>& marks) {
        kp::Table& l = list();
        // The empty body is intended: the loop just stops on the row of the wanted exam, which is
        // then published as the current one for dosyalariac to open.
        for (l.goTop(); !l.eof() && kp::trim(l.c("dosya")) != stem; l.skip()) {
        }
        kc::publishCurrentExam(l);
        ASSERT_TRUE(kc::dosyalariac());
        kp::Table& map = kp::ws()[ctx().sele2];
        for (int q = 1; q <= 8; ++q) {
            ASSERT_TRUE(map.go(q));
            // The topic is written to the question map of this exam, so both exams need it set for
            // their counts to be added under one topic.
            ASSERT_TRUE(map.replace("konu_ana", q <= 4 ? u"KÜMELER"_qs : u"DENKLEMLER"_qs));
        }
        kp::Table& results = kp::ws()[ctx().sele1];
        for (const auto& [name, m] : marks) {
            for (results.goTop(); !results.eof() && kp::trim(results.c("isim")) != name; results.skip()) {
            }
            // Without this stop a misspelt name would run past the last row, and the marks would
            // have no row to go to.
            ASSERT_FALSE(results.eof());
            ASSERT_TRUE(results.replace("testcev1", m));
        }
        // Back to the exam list, since opening the exam's files works with other areas.
        kp::ws().select(ctx()._sinav);
    }
    // Both bounds are part of the range.
    tr::Range range(double lo, double hi, int mode) { return {lo, hi, mode}; }
    std::vector<tr::Tally> tallies;
};

TEST_F(TopicReports, TalliesOfEverySheetNewestExamFirst) {
    QStringList got;
    for (const tr::Tally& t : tallies)
        got << QString("%1|%2|%3|%4|%5/%6/%7").arg(t.wsinav, t.isim, t.konu, t.sinif).arg(t.dogru).arg(t.yanlis).arg(t.bos);
    EXPECT_EQ(J(got), J({u"01/04/2014 NİSAN \"A\"|ZEYNEP ÖZ|DENKLEMLER|12-A-SAYIS|4/0/0"_qs,
                         u"01/04/2014 NİSAN \"A\"|ZEYNEP ÖZ|KÜMELER|12-A-SAYIS|2/2/0"_qs,
                         u"01/04/2014 NİSAN \"A\"|YABANCI KİŞİ|DENKLEMLER|12-Z|0/0/4"_qs,
                         u"01/04/2014 NİSAN \"A\"|YABANCI KİŞİ|KÜMELER|12-Z|0/0/4"_qs,
                         u"01/03/2014 MART|ZEYNEP ÖZ|DENKLEMLER|12-A|0/2/2"_qs, u"01/03/2014 MART|ZEYNEP ÖZ|KÜMELER|12-A|3/1/0"_qs,
                         u"01/03/2014 MART|AHMET YILMAZ|DENKLEMLER|12-AB|4/0/0"_qs,
                         u"01/03/2014 MART|AHMET YILMAZ|KÜMELER|12-AB|4/0/0"_qs}));
    EXPECT_EQ(tallies.front().wtest, u"DERS"_qs);
    EXPECT_EQ(ctx().aktifdosya, u"5_11_0101"_qs) << "the oldest ticked exam is the last one processed";

    kp::TablePtr names = tr::names(tallies);
    // One row per student over both exams. The class is that of the register: ZEYNEP is 12-A here
    // although one of the sheets says 12-A-SAYIS.
    EXPECT_EQ(J(rows(*names, {"isim", "sinif", "no"})),
              J({u"AHMET YILMAZ|12-AB|7"_qs, u"YABANCI KİŞİ|?|?"_qs, u"ZEYNEP ÖZ|12-A|12"_qs}));
    EXPECT_EQ(tr::classes(*names)->count(), 3);
    EXPECT_EQ(J(rows(*tr::topics(tallies), {"wt", "wtest", "konu"})), J({u"1|DERS|DENKLEMLER"_qs, u"1|DERS|KÜMELER"_qs}));
    // No questions at all gives 0 instead of a division by zero.
    EXPECT_EQ(tr::success(0, 0, 0), 0.0);
    EXPECT_EQ(tr::success(2, 1, 0), 66.67);
}

TEST_F(TopicReports, StudentsAndClassesOfATopic) {
    // A: the counts of both exams added per student; unknown names get "?".
    auto a = tr::topicStudents(tallies, u"DERS"_qs, u"KÜMELER"_qs, range(0, 100, 2), tr::Order::Success);
    ASSERT_TRUE(a.ok());
    // ZEYNEP has 2 + 3 right and 2 + 1 wrong, so 5 / 8 = 62.50. Order by success puts the highest
    // first.
    EXPECT_EQ(J(rows(*a.value(), {"isim", "dogru", "yanlis", "bos", "basari", "sinif", "no", "renk"})),
              J({u"AHMET YILMAZ|4|0|0|100.00|12-AB|7|0"_qs, u"ZEYNEP ÖZ|5|3|0|62.50|12-A|12|0"_qs,
                 u"YABANCI KİŞİ|0|0|4|0.00|?|?|0"_qs}));
    // Inclusive bounds: 62.5 and 0 are inside [0, 62.5].
    auto kept = tr::topicStudents(tallies, u"DERS"_qs, u"KÜMELER"_qs, range(0, 62.5, 1), tr::Order::Name);
    EXPECT_EQ(J(rows(*kept.value(), {"isim"})), J({u"YABANCI KİŞİ"_qs, u"ZEYNEP ÖZ"_qs}));
    auto marked = tr::topicStudents(tallies, u"DERS"_qs, u"KÜMELER"_qs, range(100, 100, 2), tr::Order::Number);
    // The numbers sort by value, 7 before 12, with "?" ahead of both. Only AHMET's 100 lies in the
    // range, so the others get renk 1.
    EXPECT_EQ(J(rows(*marked.value(), {"no", "renk"})), J({u"?|1"_qs, u"7|0"_qs, u"12|1"_qs}));

    // B: one row per register class, "?" for the unknown names.
    auto b = tr::topicClasses(tallies, u"DERS"_qs, u"KÜMELER"_qs, range(50, 100, 2), tr::Order::Name);
    ASSERT_TRUE(b.ok());
    QStringList got = rows(*b.value(), {"sinif", "OGSAYI", "dogru", "basari", "renk"});
    // Sorted as joined text, so the report's own order is not checked here. 12-AB comes before
    // 12-A because the bar after 12-A sorts behind the letter B.
    got.sort();
    EXPECT_EQ(J(got), J({u"12-AB|1|4|100.00|0"_qs, u"12-A|1|5|62.50|0"_qs, u"?|1|0|0.00|1"_qs}));
    auto bs = tr::topicClasses(tallies, u"DERS"_qs, u"KÜMELER"_qs, range(0, 70, 1), tr::Order::Success);
    EXPECT_EQ(J(rows(*bs.value(), {"sinif"})), J({u"12-A"_qs, u"?"_qs}));
}

TEST_F(TopicReports, StudentAndClassTables) {
    // C: one line per exam and topic, topics in order, newest exam first within a topic.
    auto c = tr::studentDetail(tallies, u"ZEYNEP ÖZ"_qs, range(50, 75, 2));
    ASSERT_TRUE(c.ok());
    // 50 and 75 lie exactly on the bounds and stay unmarked; 100 and 0 lie outside and get renk 1.
    EXPECT_EQ(J(rows(*c.value(), {"konu", "wsinav", "basari", "renk", "sinif", "no"})),
              J({u"DENKLEMLER|01/04/2014 NİSAN \"A\"|100.00|1|12-A|12"_qs, u"DENKLEMLER|01/03/2014 MART|0.00|1|12-A|12"_qs,
                 u"KÜMELER|01/04/2014 NİSAN \"A\"|50.00|0|12-A|12"_qs, u"KÜMELER|01/03/2014 MART|75.00|0|12-A|12"_qs}));
    // D: summed over the exams; a blank sub-test takes the test's name.
    auto d = tr::studentSummary(tallies, u"ZEYNEP ÖZ"_qs, range(60, 100, 2));
    ASSERT_TRUE(d.ok());
    // Here aralikta tells whether the row is in range, the reverse sense of renk. Equations add up
    // to 4 right, 2 wrong and 2 blank, so 4 / 8 = 50 falls below 60.
    EXPECT_EQ(J(rows(*d.value(), {"wders", "konu", "dogru", "yanlis", "bos", "basari", "aralikta"})),
              J({u"DERS|DENKLEMLER|4|2|2|50.00|.F."_qs, u"DERS|KÜMELER|5|3|0|62.50|.T."_qs}));
    auto d1 = tr::studentSummary(tallies, u"ZEYNEP ÖZ"_qs, range(60, 100, 1));
    EXPECT_EQ(J(rows(*d1.value(), {"konu", "aralikta"})), J({u"KÜMELER|.T."_qs}));
    // A range of 0 to 0 still keeps the rows whose success is exactly 0.
    auto unknown = tr::studentSummary(tallies, u"YABANCI KİŞİ"_qs, range(0, 0, 1));
    EXPECT_EQ(J(rows(*unknown.value(), {"sinif", "no", "basari"})), J({u"?|?|0.00"_qs, u"?|?|0.00"_qs}));

    // E and F select by the class written on the sheets.
    auto e = tr::classDetail(tallies, u"12-A"_qs, range(0, 100, 2));
    ASSERT_TRUE(e.ok());
    // ZEYNEP's April sheet carries 12-A-SAYIS and is left out, as is AHMET's 12-AB: the class must
    // match in full, not just at its start. The class itself stands in the name column, and the
    // number stays empty.
    EXPECT_EQ(J(rows(*e.value(), {"isim", "konu", "wsinav", "dogru", "no"})),
              J({u"12-A|DENKLEMLER|01/03/2014 MART|0|"_qs, u"12-A|KÜMELER|01/03/2014 MART|3|"_qs}));
    // The lower bound above the upper: mode 1 keeps nothing, mode 2 marks every row.
    EXPECT_EQ(tr::classDetail(tallies, u"12-A"_qs, range(80, 20, 1)).value()->count(), 0);
    EXPECT_EQ(J(rows(*tr::classDetail(tallies, u"12-A"_qs, range(80, 20, 2)).value(), {"renk"})), J({u"1"_qs, u"1"_qs}));
    auto f = tr::classSummary(tallies, u"12-AB"_qs, range(0, 100, 1));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.value()->field(f.value()->fieldIndex("no")).width, 1);
    EXPECT_EQ(J(rows(*f.value(), {"isim", "wders", "konu", "basari", "aralikta"})),
              J({u"12-AB|DERS|DENKLEMLER|100.00|.T."_qs, u"12-AB|DERS|KÜMELER|100.00|.T."_qs}));
}

TEST(RemedialProgram, CodeAndSaving) {
    using kc::remedial::programCode;
    // Day 3 and month 5 without leading zeros, then minute 07 and second 09; the hour is not in
    // the code.
    EXPECT_EQ(programCode(QDateTime(QDate(2014, 5, 3), QTime(14, 7, 9))), u"prog_35_0709"_qs);
    // Day and month run together: 1 November and 11 January give one code.
    EXPECT_EQ(programCode(QDateTime(QDate(2014, 11, 1), QTime(8, 7, 9))), programCode(QDateTime(QDate(2015, 1, 11), QTime(9, 7, 9))));

    kp::TablePtr t = kp::Table::cursor({{"tarih", 'D', 8, 0}, {"progadi", 'C', 25, 0}, {"aciklama", 'C', 25, 0}, {"dosya", 'C', 15, 0}});
    const QDateTime now(QDate(2014, 5, 3), QTime(14, 7, 9));
    kp::Status s = kc::remedial::saveProgram(*t, true, {u"  "_qs, QDate(2014, 5, 3), u"x"_qs}, now);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), u"Program Adını boş geçemezsiniz !"_qs);
    EXPECT_EQ(t->reccount(), 0);
    // A name or note wider than its 25 characters is refused, not cut.
    for (const kc::remedial::Program& wide : {kc::remedial::Program{u"MATEMATİK"_qs, QDate(2014, 5, 3), QString(30, u'n')},
                                              kc::remedial::Program{QString(26, u'M'), QDate(2014, 5, 3), u"x"_qs}}) {
        s = kc::remedial::saveProgram(*t, true, wide, now);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.message().endsWith(u"(en çok 25 harf yazılabilir)"_qs)) << s.message().toStdString();
        EXPECT_EQ(t->reccount(), 0);
    }
    // Exactly 25 characters are still accepted.
    ASSERT_TRUE(kc::remedial::saveProgram(*t, true, {u"MATEMATİK"_qs, QDate(2014, 5, 3), QString(25, u'n')}, now));
    EXPECT_EQ(t->s("dosya"), u"prog_35_0709"_qs);
    EXPECT_EQ(t->s("aciklama").size(), 25);
    // A change keeps the code; a new programme of the same name is another row.
    ASSERT_TRUE(kc::remedial::saveProgram(*t, false, {u"FİZİK"_qs, QDate(2014, 5, 4), u"y"_qs}, now.addSecs(65)));
    EXPECT_EQ(t->s("dosya"), u"prog_35_0709"_qs);
    EXPECT_EQ(t->s("progadi"), u"FİZİK"_qs);
    ASSERT_TRUE(kc::remedial::saveProgram(*t, true, {u"FİZİK"_qs, QDate(2014, 5, 4), u"y"_qs}, now.addSecs(65)));
    EXPECT_EQ(t->reccount(), 2);
    EXPECT_EQ(t->s("dosya"), u"prog_35_0814"_qs);
    // The name is padded with blanks ahead of the date, and the date is written with the day
    // first.
    EXPECT_EQ(kc::remedial::deleteQuestion(u"FİZİK"_qs, QDate(2014, 5, 4)),
              u"FİZİK                     04/05/2014 silinecek,\n\n Emin misiniz ?"_qs);
}

}  // namespace
