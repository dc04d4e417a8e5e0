// The survey layouts: the report cards anket4 over the answers table and the general list
// anket_l1 over sil2, rendered to PDF and read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/programenv.h"
#include "core/year_fixture.h"
#include "exams/reports/statefuncs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/variables.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Prints layouts from the same prepared state: header texts in the context, topics in the program
// variables and two respondents in the answers table. The checks read the text of the finished
// PDF, so they cover the whole way from table to page.
class SurveyPrint : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        kp::report::setTestMode(true);
        statefuncs::registerStateFunctions();
        // The variables are shared, so values left by an earlier test must go before the topics
        // are set.
        kp::vars().clear();
        Context& c = ctx();
        c.ak_kurum = u8("ÇAĞDAŞ EĞİTİM KURSU");
        c.aktiftar = QDate(2016, 11, 28);
        c.aktifsinav = u8("Veli memnuniyeti");
        c.aktifacik = u8("Güz dönemi");
        // The topic list the survey screen leaves: three topics.
        kp::vars().dimension("konuhavuz", 15, 2);
        const char* topics[3] = {"Ders çalışma alışkanlığı", "Okul ortamı", "Rehberlik"};
        const int counts[3] = {12, 8, 5};
        // All 15 places are filled, the unused 12 with an empty name and 0, so each element has a
        // value whichever one a layout reads.
        for (int k = 1; k <= 15; ++k) {
            kp::vars().setElement("konuhavuz", k, 1, kp::Value(k <= 3 ? u8(topics[k - 1]) : QString()));
            kp::vars().setElement("konuhavuz", k, 2, kp::Value(k <= 3 ? counts[k - 1] : 0));
        }
        kp::vars().set("maxkonu", kp::Value(3));
        ASSERT_TRUE(dosyaac("a1o_11220161", YearFolder));
        kp::Table& t = kp::ws()["a1o_11220161"];
        struct Row { const char* isim; const char* sinif; const char* okul2; int p1, p2, p3; };
        // The percentages make the respondents easy to tell apart in the text; 125 also shows that
        // a value above 100 is printed as it is.
        const Row rows[] = {{"ŞULE İNCE", "9-A", "ATATÜRK LİSESİ", 75, 50, 125},
                            {"ALİ ÖZTÜRK", "10-B", "CUMHURİYET ANADOLU LİSESİ", 25, 100, 0}};
        for (const Row& r : rows)
            ASSERT_TRUE(t.append({{"isim", u8(r.isim)}, {"sinif", u8(r.sinif)}, {"okul2", u8(r.okul2)}, {"ogno", "101"},
                                  {"testp1", r.p1}, {"testp2", r.p2}, {"testp3", r.p3}}));
        t.goTop();
    }
    // Tables are closed before the base class finishes with the year folder, and test mode is
    // switched off for the tests that follow.
    void TearDown() override {
        kp::ws().closeAll();
        kp::report::setTestMode(false);
        YearFolderTest::TearDown();
    }
    // Renders the shipped layout over `alias` into a PDF; gives its text. A picture of every page
    // is kept for looking at (kt::keptFilePath).
    QString print(const char* layout, const QString& alias, int* pages) {
        ProgramEnv env;
        kp::report::ReportRun run(QStringLiteral("yazici\\") + QString::fromLatin1(layout));
        run.setTable(alias).setGlobals(&env).setProgramFolder(kt::sourcePath("data"));
        const QString pdf = path(QString::fromLatin1(layout) + ".pdf");
        // Cleared so that the check below sees only dialogs raised while rendering.
        dialogs_.calls.clear();
        EXPECT_TRUE(run.toPdf(pdf).ok()) << layout;
        EXPECT_TRUE(run.errors().isEmpty()) << layout << ": " << run.errors().join(u'\n').toStdString();
        EXPECT_TRUE(dialogs_.calls.isEmpty()) << dialogs_.lastText().toStdString();
        *pages = run.pageCount();
        // The pictures are only for looking at; the result of this command is not checked.
        QProcess::execute("pdftoppm", {"-png", "-r", "70", pdf, kt::keptFilePath(QStringLiteral("anket0_%1").arg(QString::fromLatin1(layout)))});
        QProcess p;
        // -layout keeps the text in its place on the page, and the final dash sends it to standard
        // output, where it is read after at most 30 seconds.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(SurveyPrint, ReportCardsOnePagePerRespondent) {
    int pages = 0;
    const QString text = print("anket4", "a1o_11220161", &pages);
    EXPECT_EQ(pages, 2);
    for (const char* s : {"ANKET SONUÇ KARNESİ", "ÇAĞDAŞ EĞİTİM KURSU", "28/11/2016", "Veli memnuniyeti", "Güz dönemi",
                          "ŞULE İNCE", "ATATÜRK LİSESİ", "9-A", "ALİ ÖZTÜRK", "10-B", "Ders çalışma alışkanlığı",
                          "Okul ortamı", "Rehberlik", "%75", "%125", "%100", "Konulara göre yüzdeler"})
        EXPECT_TRUE(text.contains(u8(s))) << s << "\n" << text.toStdString();
    // Places without a topic print nothing.
    EXPECT_FALSE(text.contains("4.")) << text.toStdString();
}

TEST_F(SurveyPrint, ReportCardWithoutTopics) {
    // Undoes the topics from SetUp but keeps the respondents. Their rows still hold 75, so its
    // absence from the text shows that the percentages depend on the topics.
    for (int k = 1; k <= 15; ++k) {
        kp::vars().setElement("konuhavuz", k, 1, kp::Value(QString()));
        kp::vars().setElement("konuhavuz", k, 2, kp::Value(0));
    }
    kp::vars().set("maxkonu", kp::Value(0));
    int pages = 0;
    const QString text = print("anket4", "a1o_11220161", &pages);
    // There is still one page per respondent, with the notice in place of the topics.
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(text.contains(u8("Bu ankette konuya atanmış soru yok."))) << text.toStdString();
    EXPECT_FALSE(text.contains("%75"));
}

TEST_F(SurveyPrint, GeneralListWithTopicHeadings) {
    // sil2: every field of the respondents, by name.
    kp::Table& t = kp::ws()["a1o_11220161"];
    auto sil2 = kp::Table::cursor(t.fields());
    // Copied in reverse, so the order in print shows that the list follows sil2 and not the
    // answers table.
    for (int rec : {2, 1}) {
        t.go(rec);
        // A new row has to exist before gatherFrom can fill it from the current row of the answers
        // table, which go() has chosen.
        ASSERT_TRUE(sil2->append());
        ASSERT_TRUE(sil2->gatherFrom(t));
    }
    sil2->goTop();
    // The report finds its table by this name in the workspace.
    kp::ws().put("sil2", sil2);
    int pages = 0;
    const QString text = print("anket_l1", "sil2", &pages);
    EXPECT_EQ(pages, 1);
    for (const char* s : {"ANKET GENEL LİSTESİ", "Veli memnuniyeti", "ALİ ÖZTÜRK", "ŞULE İNCE", "CUMHURİYET",
                          "ortamı", "Rehberlik", "125", "Katılımcı sayısı", "Ortalama"})
        EXPECT_TRUE(text.contains(u8(s))) << s << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(u8("ALİ ÖZTÜRK")), text.indexOf(u8("ŞULE İNCE")));
    // The exact average is 62.5. Topics 1 and 2 average 50 and 75, which also occur as single
    // values, so only topic 3 proves that an average is printed.
    EXPECT_TRUE(text.contains("63")) << text.toStdString();  // (125 + 0) / 2 rounded, topic 3
}

}  // namespace
