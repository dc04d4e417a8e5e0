// The multi-exam merge and the student reports over it: the merged rows and their stamps, the
// pool beside the exam list's own, the two sheets, the chosen students' rows, the averages, the
// chart rows and the internet file.
#include <QFile>
#include <QFileInfo>

#include "exams/reports/multiexam.h"
#include "exams/reports/multiexam_fixture.h"
#include "exams/reports/multireports.h"
#include "platform/chart.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/variables.h"

namespace {

using kc::ctx;
using kp::Value;
namespace mx = kc::multiexam;

// Rows compared as one text, so that a failure shows them.
std::string J(const QStringList& l) { return l.join(u" / ").toStdString(); }

class MultiExam : public kt::MultiExamTest {
protected:
    kp::Table& merged() { return kp::ws()[mx::kMerged]; }
    kp::Table& pool() { return kp::ws()[mx::kPool]; }
    // Every row of a table as "field=value" texts of the named fields.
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
    // Chooses the named students into a fresh chosen list.
    kp::TablePtr choose(const QStringList& names) {
        kp::TablePtr chosen = mx::emptyChosenList();
        for (const QString& name : names) {
            EXPECT_TRUE(pool().seek(name));
            EXPECT_TRUE(mx::chooseStudent(pool(), *chosen));
        }
        return chosen;
    }
};

TEST_F(MultiExam, TwoTickedExamsGiveRowsPerSheetNewestFirst) {
    auto m = mx::mergeTicked();
    ASSERT_TRUE(m.ok()) << m.message().toStdString();
    EXPECT_EQ(m->exams, 2);
    EXPECT_EQ(m->rows, 4);
    // The newer exam is number 1, each row with its own exam's question count; the class cut to 10.
    EXPECT_EQ(J(rows(merged(), {"sinav_sira", "sinavadi", "isim", "sinif", "ssayi10", "testd10"})), J({u"1|NİSAN \"A\"|ZEYNEP ÖZ|12-A-SAYIS|30|25"_qs, u"1|NİSAN \"A\"|YABANCI KİŞİ|12-Z|30|5"_qs,
                           u"2|MART|ZEYNEP ÖZ|12-A|100|20"_qs, u"2|MART|AHMET YILMAZ|12-AB|100|30"_qs}));
    merged().goTop();
    EXPECT_EQ(merged().d("tarih"), QDate(2014, 4, 1));
    EXPECT_EQ(kp::trim(merged().c("resimyer")).size(), 30);
    EXPECT_EQ(J(rows(kp::ws()[mx::kExams], {"sinavadi", "katilim"})), J({u"NİSAN \"A\"|2"_qs, u"MART|2"_qs}));
    EXPECT_EQ(ctx().aktifdosya, u"5_11_0101"_qs) << "the last merged exam";

    // The merge tables belong to this run, not to the program folder.
    EXPECT_FALSE(QFile::exists(path("tumsinav.dbf")));
    EXPECT_TRUE(QFileInfo(merged().path()).absolutePath() == QFileInfo(mx::scratchFolder()).absoluteFilePath());
    EXPECT_FALSE(mx::scratchFolder().startsWith(folder()));

    // The pool of the merge: level 12 takes the students above 11, in name order, numbered.
    EXPECT_EQ(J(rows(pool(), {"vokyer", "adisoyadi", "kolej"})), J({u"1|AHMET YILMAZ|(01 ) 12-AB"_qs, u"2|ÇAĞLA DEMİR|(02 ) 12-A"_qs, u"3|ZEYNEP ÖZ|(01 ) 12-A"_qs}));
    EXPECT_EQ(m->pool.classes, (QStringList{u"Tüm Liste"_qs, u"(01 ) 12-A"_qs, u"(01 ) 12-AB"_qs, u"(02 ) 12-A"_qs}));
    EXPECT_EQ(kp::vars().element("siniflar", 4)->toText(), u"(02 ) 12-A"_qs);
    // The exam list's pool is the one the exam list built.
    kp::Table& own = kp::ws()["ogrenci2"];
    EXPECT_TRUE(own.hasField("girmedi"));
    EXPECT_EQ(own.count(), 3);

    // Unticked exams and short codes take no part; a merge again replaces the table.
    list().goTop();
    ASSERT_TRUE(list().replace("secim", 0));
    list().skip();
    ASSERT_TRUE(list().replace("dosya", "5_1"));
    m = mx::mergeTicked();
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m->exams, 0);
    EXPECT_EQ(merged().reccount(), 0);
}

TEST_F(MultiExam, LevelsOfThePool) {
    EXPECT_TRUE(mx::levelPasses(12, 13));
    EXPECT_FALSE(mx::levelPasses(12, 11));
    EXPECT_TRUE(mx::levelPasses(1, 1));
    EXPECT_FALSE(mx::levelPasses(1, 8));
    EXPECT_FALSE(mx::levelPasses(8, 9));
    ctx().ak_sinif = 7;
    auto p = mx::buildPool(true);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->classes, (QStringList{u"Tüm Liste"_qs, u"Tüm"_qs}));
    // Level 0 takes the students without a level, and the blank row the register is created with
    // (no level either) is nobody: the pool has no one.
    ctx().ak_sinif = 0;
    p = mx::buildPool(true);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->classes, (QStringList{u"Tüm Liste"_qs, u"Tüm"_qs}));
    EXPECT_EQ(pool().count(), 0);
}

TEST_F(MultiExam, AllRowsSheetByNameThenScore) {
    ASSERT_TRUE(mx::mergeTicked().ok());
    const QString file = path("tumliste.xls");
    ASSERT_TRUE(mx::exportMerged(file));
    auto sheet = kp::readSheet(kp::xlsxName(file));
    ASSERT_TRUE(sheet.ok()) << sheet.message().toStdString();
    ASSERT_EQ(sheet->rowCount(), 5);
    EXPECT_EQ(sheet->cell(0, 0).toText(), u"TARIH"_qs);
    EXPECT_EQ(sheet->rows[0].size(), merged().fields().size());
    QStringList order;
    for (int r = 1; r < 5; ++r) order << sheet->cell(r, 6).toText() + u' ' + kp::numText(sheet->cell(r, merged().fieldIndex("puan10")).toNumber());
    EXPECT_EQ(order, (QStringList{u"AHMET YILMAZ 320"_qs, u"YABANCI KİŞİ 90"_qs, u"ZEYNEP ÖZ 250.5"_qs, u"ZEYNEP ÖZ 300"_qs}));
}

TEST_F(MultiExam, SingleSubjectSheet) {
    ASSERT_TRUE(mx::mergeTicked().ok());
    auto sheet = mx::singleSubjectSheet();
    ASSERT_TRUE(sheet.ok());
    ASSERT_TRUE(sheet.value());
    kp::Table& t = *sheet.value();
    EXPECT_EQ(t.fieldCount(), 3 + 2 * 3 + 1);
    // The heading row, then the students in the order they first appear; puan = rights x 5.
    EXPECT_EQ(J(rows(t, {"sinif", "ogno", "isim", "dogru1", "yanlis1", "puan1", "dogru2", "puan2"})), J({u"OKULU|NUMARASI|ADI SOYADI|||NİSAN \"A\"||MART"_qs, u"12-A-SAYIS||ZEYNEP ÖZ|25|2|125|20|100"_qs,
                           u"12-Z||YABANCI KİŞİ|5|5|25||"_qs, u"12-AB||AHMET YILMAZ||||30|150"_qs}));
    t.go(2);
    EXPECT_EQ(t.c("puan1"), u"  125     "_qs) << "right-aligned in five characters";

    const QString file = path("tek.xls");
    ASSERT_TRUE(mx::writeSingleSubjectSheet(file, t));
    auto read = kp::readSheet(kp::xlsxName(file));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->cell(0, 0).toText(), u"SINIF"_qs);
    EXPECT_EQ(read->cell(1, 0).toText(), u"OKULU"_qs);

    // Nothing merged: no sheet.
    list().goTop();
    for (list().goTop(); !list().eof(); list().skip()) ASSERT_TRUE(list().replace("secim", 0));
    ASSERT_TRUE(mx::mergeTicked().ok());
    auto none = mx::singleSubjectSheet();
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value());
}

TEST_F(MultiExam, ChosenStudentsAndTheirRows) {
    ASSERT_TRUE(mx::mergeTicked().ok());
    kp::TablePtr chosen = mx::emptyChosenList();
    // A class entry that begins another class's text takes both; chosen ones stay once.
    ASSERT_TRUE(pool().seek(u"ZEYNEP"_qs));
    ASSERT_TRUE(mx::chooseStudent(pool(), *chosen));
    ASSERT_TRUE(mx::chooseAll(pool(), *chosen, u"(01 ) 12-A"_qs));
    EXPECT_EQ(J(rows(*chosen, {"vokyer", "adisoyadi"})), J({u"1|AHMET YILMAZ"_qs, u"3|ZEYNEP ÖZ"_qs}));
    EXPECT_EQ(pool().count(), 1) << "chosen students leave the pool list";
    chosen->goTop();
    ASSERT_TRUE(mx::dropStudent(pool(), *chosen));
    EXPECT_EQ(pool().count(), 2);
    ASSERT_TRUE(mx::chooseAll(pool(), *chosen, u"Tüm Liste"_qs));
    EXPECT_EQ(chosen->count(), 3);
    ASSERT_TRUE(mx::clearChosen(pool(), *chosen));
    EXPECT_EQ(chosen->count(), 0);
    EXPECT_EQ(pool().count(), 3);

    chosen = choose({u"ZEYNEP ÖZ"_qs, u"AHMET YILMAZ"_qs});
    ASSERT_TRUE(mx::buildChosenRows(*chosen));
    kp::Table& o = kp::ws()[mx::kChosen];
    // Student after student in the chosen list's (name) order, each with the register's class.
    EXPECT_EQ(J(rows(o, {"isim", "sinif", "sinavadi"})), J({u"AHMET YILMAZ|12-AB|MART"_qs, u"ZEYNEP ÖZ|12-A|NİSAN \"A\""_qs, u"ZEYNEP ÖZ|12-A|MART"_qs}));
    EXPECT_FALSE(o.hasField("sinav_sira"));
    EXPECT_FALSE(o.hasField("bolum"));
    EXPECT_EQ(o.fieldIndex("kat_5") + 1, o.fieldIndex("kat_3"));
}

TEST_F(MultiExam, InternetFileByteForByte) {
    ASSERT_TRUE(mx::mergeTicked().ok());
    kp::TablePtr chosen = choose({u"ZEYNEP ÖZ"_qs});
    ASSERT_TRUE(mx::buildChosenRows(*chosen));
    const QString file = path("internet.csv");
    ASSERT_TRUE(mx::writeInternetFile(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray photo = "fotograflar/" + QByteArray(18, 'x');
    const QByteArray expected =
        "20140401;\"N\xDDSAN \"\"A\"\"\";\"\";\"12-A\";\"\";\"ZEYNEP \xD6Z\";\"\";30;25;2;0.00;300.000;0;0;0;0;\"" + photo +
        "\";\"\";\"\";\"\";\"\";\"\";0;F\r\n"
        "20140301;\"MART\";\"\";\"12-A\";\"\";\"ZEYNEP \xD6Z\";\"\";100;20;8;0.00;250.500;0;0;0;0;\"\";\"\";\"\";\"\";\"\";\"\";0;F\r\n";
    EXPECT_EQ(f.readAll(), expected);
}

TEST_F(MultiExam, AveragesAndTheirOrder) {
    ASSERT_TRUE(mx::mergeTicked().ok());
    kp::TablePtr chosen = choose({u"ZEYNEP ÖZ"_qs, u"AHMET YILMAZ"_qs});
    ASSERT_TRUE(mx::buildChosenRows(*chosen));
    mx::AverageChoice all{true, true, true};
    EXPECT_EQ(mx::orderingList(all), (QStringList{u"İsim sıralı liste"_qs, u"Test net DERS"_qs, u"PUANI"_qs}));
    EXPECT_EQ(mx::orderingList({false, false, false}), QStringList{u"İsim sıralı liste"_qs});

    auto byName = mx::buildAverages({true, false, false}, 1);
    ASSERT_TRUE(byName.ok());
    EXPECT_EQ(byName->count, 1);
    EXPECT_EQ(byName->caption, u"İsim sıralı liste"_qs);
    EXPECT_EQ(J(rows(*byName->table, {"isim", "sinadet", "ort_1"})), J({u"AHMET YILMAZ|1|320.000"_qs, u"ZEYNEP ÖZ|2|275.250"_qs}));
    auto byScore = mx::buildAverages({true, false, false}, 2);
    ASSERT_TRUE(byScore.ok());
    EXPECT_EQ(byScore->caption, u"PUANI Sıralı Liste"_qs);
    EXPECT_EQ(J(rows(*byScore->table, {"isim"})), J({u"AHMET YILMAZ"_qs, u"ZEYNEP ÖZ"_qs}));
    // An entry past the rebuilt list falls back to the name order.
    auto fallback = mx::buildAverages({false, false, false}, 5);
    ASSERT_TRUE(fallback.ok());
    EXPECT_EQ(fallback->count, 0);
    EXPECT_EQ(fallback->table->fieldCount(), 5);
    EXPECT_EQ(mx::averagesLayout(9), u"tum_ort_oks"_qs);
    EXPECT_EQ(mx::averagesLayout(10), u"tum_ort_oss"_qs);
}

TEST_F(MultiExam, AveragesByValueHighestFirstWithNegativeNets) {
    ASSERT_TRUE(mx::mergeTicked().ok());
    kp::TablePtr chosen = choose({u"ZEYNEP ÖZ"_qs, u"AHMET YILMAZ"_qs});
    // Test nets of AHMET's one sheet and of ZEYNEP's two sheets (newer first), and who leads.
    const struct { double ahmet, zeynep1, zeynep2; const char* first; } cases[] = {
        {-2.5, 1.0, -0.5, "ZEYNEP ÖZ"},   // -2.5 against 0.25
        {-2.5, -0.5, -0.5, "ZEYNEP ÖZ"},  // -2.5 against -0.5
        {-0.25, -3.0, -1.0, "AHMET YILMAZ"},
        {12.0, 3.0, 5.0, "AHMET YILMAZ"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(mx::buildChosenRows(*chosen));
        kp::Table& o = kp::ws()[mx::kChosen];
        int zeynep = 0;
        for (o.goTop(); !o.eof(); o.skip())
            ASSERT_TRUE(o.replace("testnet1", kp::trim(o.c("isim")).startsWith(u"AHMET"_qs) ? c.ahmet
                                              : zeynep++ == 0                           ? c.zeynep1
                                                                                        : c.zeynep2));
        auto a = mx::buildAverages({false, true, false}, 2);
        ASSERT_TRUE(a.ok());
        EXPECT_EQ(a->caption, u"Test net DERS Sıralı Liste"_qs);
        a->table->goTop();
        EXPECT_EQ(kp::trim(a->table->c("isim")).toStdString(), std::string(c.first)) << c.ahmet << " " << c.zeynep1 << " " << c.zeynep2;
        EXPECT_EQ(a->table->count(), 2);
    }
}

TEST_F(MultiExam, ChartRows) {
    ASSERT_TRUE(mx::mergeTicked().ok());
    kp::TablePtr chosen = choose({u"ZEYNEP ÖZ"_qs});
    ASSERT_TRUE(mx::buildChosenRows(*chosen));
    ctx()._dogyan = 4;
    auto g = mx::buildChartRows(true, false);
    ASSERT_TRUE(g.ok());
    // 25 - 2/4 = 24.5 of 30: 81.67 %, bar 41; 20 - 8/4 = 18 of 100.
    EXPECT_EQ(J(rows(*g.value(), {"gsinav", "gdersno", "gders", "gsoru", "gnet", "gbasari", "gbasari2"})), J({u"NİSAN \"A\"|1|DERS|30|24.50|81.67|41"_qs, u"MART|1|DERS|100|18.00|18.00|9"_qs}));
    EXPECT_EQ(mx::noChartChoiceText(), u"Test veya ders seçimi yapmalısınız"_qs);
    auto one = mx::buildChartRows(false, false, 1);
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one.value()->count(), 2);
    EXPECT_EQ(mx::testList()->count(), 1);
}

TEST_F(MultiExam, ChartsKeepTwoExamsOfOneName) {
    ASSERT_TRUE(mx::mergeTicked().ok());
    kp::TablePtr chosen = choose({u"ZEYNEP ÖZ"_qs});
    ASSERT_TRUE(mx::buildChosenRows(*chosen));
    kp::Table& o = kp::ws()[mx::kChosen];
    ctx()._dogyan = 0;
    // Exam names as given: two exams of one name are told apart by their dates.
    const struct { const char *newer, *older, *newerText, *olderText; } cases[] = {
        {"NİSAN", "MART", "NİSAN", "MART"},
        {"DENEME", "DENEME", "DENEME 01/04/2014", "DENEME 01/03/2014"},
    };
    for (const auto& c : cases) {
        o.goTop();
        ASSERT_TRUE(o.replace("sinavadi", QString::fromUtf8(c.newer)));
        o.skip();
        ASSERT_TRUE(o.replace("sinavadi", QString::fromUtf8(c.older)));
        const QString newer = QString::fromUtf8(c.newerText), older = QString::fromUtf8(c.olderText);
        // One test over the exams: a bar per exam (25 of 30, 20 of 100).
        auto one = mx::buildChartRows(false, false, 1);
        ASSERT_TRUE(one.ok());
        mx::prepareCharts(*one.value(), true);
        kp::chart::Data d = kp::chart::parse(mx::chartText(u"ZEYNEP ÖZ"_qs));
        EXPECT_EQ(d.categories, (QStringList{newer, older})) << c.newer;
        ASSERT_EQ(d.series.size(), 1u);
        EXPECT_EQ(d.series[0].values, (std::vector<double>{83.33, 20.0})) << c.newer;
        // The tests of every exam: a series per exam.
        auto all = mx::buildChartRows(true, false);
        ASSERT_TRUE(all.ok());
        mx::prepareCharts(*all.value(), false);
        d = kp::chart::parse(mx::chartText(u"ZEYNEP ÖZ"_qs));
        EXPECT_EQ(d.categories, QStringList{u"DERS"_qs});
        ASSERT_EQ(d.series.size(), 2u) << c.newer;
        EXPECT_EQ(d.series[0].name, newer);
        EXPECT_EQ(d.series[0].values, std::vector<double>{83.33});
        EXPECT_EQ(d.series[1].name, older);
        EXPECT_EQ(d.series[1].values, std::vector<double>{20.0});
    }
}

}  // namespace
