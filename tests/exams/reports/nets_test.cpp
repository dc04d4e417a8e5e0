// One student's nets and scores: the rows per test and sub-test, the sub-test net rule, the typed
// YGS scores offered exactly where the score calculation keeps them, and the window itself.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/menuforms.h"
#include "exams/reading/examforms.h"
#include "exams/reading/results.h"
#include "exams/reports/lists_fixture.h"
#include "exams/reports/nets.h"
#include "exams/reports/netsform.h"
#include "exams/scoring/calculator.h"
#include "platform/text.h"

namespace {

using kc::ctx;
using kp::Value;

class NetsTest : public kt::ResultReportsTest {
protected:
    kp::Table& ygs(const QString& name) {
        return exam(3, name, {{{"isim", Value("AYŞE KARA")}, {"sinif", Value("12-A")}, {"ogno", Value("1207")},
                               {"testd10", Value(30)}, {"testy10", Value(8)}, {"testnet1", Value(28.0)},
                               {"testd11", Value(30)}, {"testy11", Value(8)},
                               {"testd30", Value(25)}, {"testy30", Value(12)}, {"testnet3", Value(22.0)},
                               {"testd31", Value(10)}, {"testy31", Value(6)}, {"testd32", Value(7)}, {"testy32", Value(2)},
                               {"testd33", Value(5)}, {"testy33", Value(3)}, {"testd34", Value(3)}, {"testy34", Value(1)},
                               {"puan10", Value(301.25)}, {"puan60", Value(288.5)}, {"sira10", Value(4)}}});
    }
};

TEST_F(NetsTest, SubTestNetFollowsTheWrongsRule) {
    EXPECT_DOUBLE_EQ(kc::nets::subTestNet(10, 6, 4), 8.50);
    EXPECT_DOUBLE_EQ(kc::nets::subTestNet(10, 6, 0), 10.00);
    EXPECT_DOUBLE_EQ(kc::nets::subTestNet(10, 5, 3), 8.33);
}

TEST_F(NetsTest, EachTestIsFollowedByItsNamedSubTests) {
    kp::Table& t = ygs("NİSAN DENEME");
    const std::vector<kc::nets::NetRow> rows = kc::nets::netRows(t);
    QStringList names;
    for (const auto& r : rows) names << (r.test ? "*" : "") + r.ders;
    EXPECT_EQ(names.join(','), QString::fromUtf8("*TÜRKÇE,TÜRKÇE,*MATEMATİK,MATEMATİK,GEOMETRİ,*SOSYAL BİLG,TARİH,COĞRAFYA,"
                                                 "FELSEFE,DİN KÜLT,*FEN BİLG,FİZİK,KİMYA,BİYOLOJİ"));
    const auto& tarih = rows.at(6);
    EXPECT_EQ(tarih.soru, 15);
    EXPECT_EQ(tarih.dogru, 10);
    EXPECT_EQ(tarih.yanlis, 6);
    EXPECT_DOUBLE_EQ(tarih.net, 8.50);  // four wrongs cancel one right
    EXPECT_DOUBLE_EQ(rows.at(5).net, 22.0);  // the test keeps its stored net
    ctx()._dogyan = 0;
    EXPECT_DOUBLE_EQ(kc::nets::netRows(t).at(6).net, 10.00);
    EXPECT_EQ(kc::nets::studentLine(t), QString::fromUtf8("AYŞE KARA   12-A            1207"));
}

// Typed scores are offered only where the calculation keeps them, so "Hesapla" never overwrites
// what was typed (an exam named YGS-2010 is scored from its nets and shows its scores only).
TEST_F(NetsTest, TypedScoresAreOfferedExactlyWhereScoringKeepsThem) {
    struct Case {
        const char* name;
        bool kept;
    };
    for (const Case& k : {Case{"YGS-2014", true}, Case{"YGS-2016 NİSAN", true}, Case{"YGS-2014/1", true},
                          Case{"YGS-2010", false}, Case{"YGS-2010 MART", false}, Case{"YGS 2014", false},
                          Case{"DENEME YGS-2014", false}}) {
        const QString name = QString::fromUtf8(k.name);
        EXPECT_EQ(kc::scoring::keepsTypedYgsValues(name), k.kept) << k.name;
        EXPECT_EQ(kc::nets::typedScoresOffered(name), k.kept) << k.name;
        EXPECT_EQ(kc::ygsEntryVariant(3, name), k.kept) << k.name;
    }
}

TEST_F(NetsTest, WindowShowsTheRowAndSavesTypedScoresOnlyIntoIt) {
    kp::Table& t = ygs("YGS-2014 NİSAN");
    ASSERT_TRUE(t.append({{"isim", Value("ZEKİ ÇINAR")}}));
    t.goTop();
    ctx().sinsinbaslik = QString::fromUtf8("YGS   12. Sınıf");
    kc::NetsForm f;
    auto* list = f.list();
    ASSERT_EQ(list->rowCount(), 14);
    EXPECT_EQ(list->item(6, 4)->text(), "8.50");
    EXPECT_EQ(list->item(5, 0)->background().color(), QColor(255, 255, 160));
    EXPECT_EQ(list->item(6, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(f.findChild<QLabel*>("xisim")->text(), QString::fromUtf8("AYŞE KARA   12-A            1207"));
    EXPECT_EQ(f.scoreBox(1)->text(), "301.250");
    EXPECT_TRUE(f.scoreBox(6)->isVisibleTo(&f));
    EXPECT_FALSE(f.scoreBox(7)->isVisibleTo(&f));
    ASSERT_TRUE(f.saveButton()->isVisibleTo(&f));
    shot(f, "puansira");
    // A score that is no number is refused before any is written (it was stored as its leading
    // digits), the focus back on its box.
    t.goTop();
    const double kept = t.n("puan20");
    f.scoreBox(2)->clear();
    QTest::keyClicks(f.scoreBox(2), "312,75");
    f.scoreBox(3)->setText("31a");
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8("Sayı hatalı: 31a ("))) << dialogs_.lastText().toStdString();
    t.goTop();
    EXPECT_DOUBLE_EQ(t.n("puan20"), kept);
    f.scoreBox(3)->setText("0");
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    t.goTop();
    EXPECT_DOUBLE_EQ(t.n("puan20"), 312.75);
    EXPECT_DOUBLE_EQ(t.n("puan10"), 301.25);
    EXPECT_DOUBLE_EQ(t.n("sira10"), 4);  // rankings stay as they were
    t.skip();
    EXPECT_DOUBLE_EQ(t.n("puan20"), 0);
}

TEST_F(NetsTest, OtherExamsOnlyShowTheScores) {
    ygs("YGS-2010 MART");
    kc::NetsForm f;
    EXPECT_FALSE(f.saveButton()->isVisibleTo(&f));
    EXPECT_TRUE(f.scoreBox(1)->isReadOnly());
    // The results grid's button reaches the window through the form registry.
    EXPECT_TRUE(kc::formReady(kc::examforms::kNetsAndScores));
}

}  // namespace
