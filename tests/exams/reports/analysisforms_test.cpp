// The analysis screens over hand-over cursors: what they show, what they hand to their layouts,
// and every layout rendered (PDF pages to PNG under /tmp/i32b for a look).
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "core/layouts.h"
#include "core/programenv.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reports/analysisforms.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;
using kp::Value;

class AnalysisFormTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        ASSERT_TRUE(kc::installLayouts());
        ctx().hyetki.fill(3);
        kc::Context& c = ctx();
        c.ak_kurum = QString::fromUtf8("GÜNEŞ DERSHANESİ");
        c.sinsinbaslik = QString::fromUtf8("TARAMA SINAVLARI   Lise 1. Sınıflar");
        c.aktifsinav = QString::fromUtf8("EKİM DENEME");
        c.aktiftar = QDate(2014, 10, 18);
        c.aktifacik = QString::fromUtf8("1. dönem");
        kp::report::testOutputs().clear();
    }
    // An exam of two tests (TÜRKÇE 4 questions, MATEMATİK 3) with the question map under
    // ctx().sele2 and the sheets in sinav1.
    void exam(const std::vector<std::vector<QString>>& sheets) {
        kc::Context& c = ctx();
        c.maxtest = 2;
        c.r_ssdbf(1, 6) = 4;
        c.r_ssdbf(2, 6) = 3;
        c.r_dersler(1, 6) = QString::fromUtf8("TÜRKÇE");
        c.r_dersler(2, 6) = QString::fromUtf8("MATEMATİK");
        c.tumcevapa = "ABCDEAY";
        c.tumcevapb = "DCBAAE-";
        auto map = kp::Table::cursor({{"testno", 'N', 2}, {"dersno", 'N', 1}, {"a_kit", 'N', 3}, {"b_kit", 'N', 3},
                                      {"konu_ana", 'C', 180}, {"ders_ad", 'C', 12}, {"a_cev", 'C', 1}, {"b_cev", 'C', 1}});
        const int bkit[] = {4, 3, 2, 1, 2, 1, 0};
        const char* topics[] = {"Sözcükte anlam", "Cümlede anlam", "Paragraf", "Yazım kuralları", "Sayılar", "Kümeler", "Fonksiyonlar"};
        for (int x = 0; x < 7; ++x)
            ASSERT_TRUE(map->append({{"testno", Value(x < 4 ? 1 : 2)}, {"a_kit", Value(x < 4 ? x + 1 : x - 3)}, {"b_kit", Value(bkit[x])},
                                     {"konu_ana", Value(QString::fromUtf8(topics[x]))}}));
        kp::ws().put(QStringLiteral("konu_x"), map);
        c.sele2 = QStringLiteral("konu_x");
        auto s1 = kp::Table::cursor({{"isim", 'C', 25}, {"ogno", 'C', 10}, {"okul", 'C', 5}, {"bolum", 'C', 5}, {"sinif", 'C', 12},
                                     {"ca", 'C', 1}, {"testcev1", 'C', 4}, {"testcev2", 'C', 3}});
        for (const auto& s : sheets)
            ASSERT_TRUE(s1->append({{"isim", Value(s[0])}, {"okul", Value(s[1])}, {"sinif", Value(s[2])}, {"ca", Value(s[3])},
                                    {"testcev1", Value(s[4])}, {"testcev2", Value(s[5])}}));
        kp::ws().put(QStringLiteral("sinav1"), s1);
        kp::Variables& v = kp::vars();
        const std::pair<const char*, QStringList> lists[] = {{"l_okul", {"Tümü", "001", "002"}}, {"l_bolum", {"Tümü"}},
                                                              {"l_sinif", {"Tümü", "9-A", "9-B"}}};
        for (const auto& [name, list] : lists) {
            v.dimension(name, int(list.size()));
            for (int i = 0; i < list.size(); ++i) v.setElement(name, i + 1, Value(list[i]));
        }
    }
    static void press(QWidget& f, const char* name) {
        auto* b = f.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A radio button is pressed on its indicator (its centre may lie beyond the caption).
    static void pick(QWidget& f, const char* name) {
        auto* r = f.findChild<QRadioButton*>(name);
        ASSERT_NE(r, nullptr) << name;
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
    }
    static QStringList texts(const kp::report::Output& o) {
        QStringList out;
        for (const auto& t : o.texts) out << t.text;
        return out;
    }
    static void look(const kp::report::Output& o, const QString& name) {
        QDir().mkpath("/tmp/i32b");
        const QString pdf = "/tmp/i32b/" + name + ".pdf";
        QFile::remove(pdf);
        QFile::copy(o.pdfPath, pdf);
        QProcess::execute("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", pdf, "/tmp/i32b/" + name});
    }
    static void shot(QWidget& w, const QString& name) {
        QDir().mkpath("/tmp/i32b");
        w.grab().save("/tmp/i32b/" + name + ".png");
    }
    static QString cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
};

TEST_F(AnalysisFormTest, ItemAnalysisCountsTheChosenBookletAndListsTheStudents) {
    exam({{"AYŞE KAYA", "001", "9-A", "A", "ABCd", "EB "},
          {"BORA TAN", "001", "9-B", "B", "DCBA", "AEC"},
          {"CEM ÖZ", "002", "9-A", "C", "ABDD", "E"}});
    kc::ItemAnalysisForm f;
    f.resize(1024, 740);
    f.show();
    auto* grid = f.findChild<QTableWidget*>("grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 0) << "empty until göster";
    EXPECT_EQ(f.findChild<QRadioButton*>("test2")->text(), QString::fromUtf8("MATEMATİK"));
    // Booklet C, counted against booklet A's key.
    f.findChild<QComboBox*>("kitap")->setCurrentIndex(2);
    press(f, "goster");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(cell(grid, 2, 1), "C");
    EXPECT_EQ(cell(grid, 2, 6), "1") << "CEM marked D";
    EXPECT_EQ(cell(grid, 2, 10), "1");
    EXPECT_EQ(cell(grid, 3, 11), "100.00");
    EXPECT_EQ(cell(grid, 0, 12), QString::fromUtf8("Sözcükte anlam"));
    EXPECT_EQ(f.findChild<QLineEdit*>("toplam1")->text(), "1");
    EXPECT_EQ(f.findChild<QLabel*>("soru")->text(), QString::fromUtf8("TÜRKÇE  1. soru"));
    pick(f, "test2");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cell(grid, 1, 8), "1") << "his short answers leave question 2 blank";
    EXPECT_EQ(cell(grid, 2, 11), "0.00") << "the cancelled question";
    // Booklet A: the lower-case "d" of AYŞE is blank in the counts but right in the list.
    pick(f, "test1");
    f.findChild<QComboBox*>("kitap")->setCurrentIndex(0);
    press(f, "goster");
    grid->setCurrentCell(3, 0);
    EXPECT_EQ(cell(grid, 3, 8), "1");
    EXPECT_EQ(cell(grid, 3, 9), "0");
    EXPECT_EQ(f.findChild<QLineEdit*>("toplam4")->text(), "1");
    shot(f, "analizoz");
    f.findChild<QComboBox*>("listeturu")->setCurrentIndex(1);
    press(f, "ogrenciler");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& list = kp::report::testOutputs().back();
    EXPECT_EQ(list.layout, "analizog");
    EXPECT_TRUE(list.errors.isEmpty()) << list.errors.join("\n").toStdString();
    const QStringList printed = texts(list);
    for (const char* s : {"AYŞE KAYA", "Doğru işaretleyen Öğrenciler", "TÜRKÇE  4. soru", "Cevap: D", "MADDE ANALİZİ"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(s))) << s << "\n" << printed.join("|").toStdString();
    EXPECT_FALSE(printed.contains(QString::fromUtf8("BORA TAN")));
    look(list, "analizog");
    // The whole analysis, with the letters and with the topics.
    press(f, "yazdir");
    f.findChild<QComboBox*>("yazturu")->setCurrentIndex(1);
    press(f, "yazdir");
    ASSERT_EQ(kp::report::testOutputs().size(), 3u);
    const auto& letters = kp::report::testOutputs()[1];
    const auto& withTopics = kp::report::testOutputs()[2];
    EXPECT_EQ(letters.layout, "analizkonu");
    EXPECT_TRUE(letters.errors.isEmpty()) << letters.errors.join("\n").toStdString();
    EXPECT_TRUE(texts(letters).contains(QString::fromUtf8("      A       B       C       D       E      Boş")));
    EXPECT_TRUE(texts(letters).contains(QString::fromUtf8("MATEMATİK"))) << "every test is printed";
    EXPECT_FALSE(texts(letters).contains(QString::fromUtf8("Paragraf")));
    EXPECT_TRUE(texts(withTopics).contains(QString::fromUtf8("Paragraf")));
    EXPECT_TRUE(texts(withTopics).contains(QString::fromUtf8("   K O N U L A R")));
    look(letters, "analizkonu");
    look(withTopics, "analizkonu_konular");
    EXPECT_EQ(grid->rowCount(), 4) << "the chosen test is shown again";
}

TEST_F(AnalysisFormTest, ItemAnalysisListsNobodyForACancelledQuestion) {
    exam({{"AYŞE KAYA", "001", "9-A", "A", "ABCD", "EBA"}});
    kc::ItemAnalysisForm f;
    press(f, "ogrenciler");
    EXPECT_TRUE(kp::report::testOutputs().empty()) << "an empty grid lists nobody";
    press(f, "goster");
    pick(f, "test2");
    f.findChild<QTableWidget*>("grid")->setCurrentCell(2, 0);
    press(f, "ogrenciler");
    EXPECT_TRUE(kp::report::testOutputs().empty());
    f.findChild<QTableWidget*>("grid")->setCurrentCell(0, 0);
    press(f, "ogrenciler");
    EXPECT_EQ(kp::report::testOutputs().size(), 1u);
}

}  // namespace
