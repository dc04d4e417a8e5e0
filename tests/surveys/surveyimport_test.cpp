// Survey answer sheets through the optical-reader import: the reader layouts kept for type 51,
// the default one created when there is none, and an import into the survey's answers table.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "core/rights.h"
#include "core/year_fixture.h"
#include "exams/reading/opticalreader.h"
#include "exams/reading/readerforms.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "surveys/surveys.h"

using namespace kc;
using namespace kc::surveys;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class SurveyImport : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 12, 1));
        ctx().hyetki[RightExams - 1] = LevelSave;
        // What the last exam left in the test globals: three tests.
        Context& c = ctx();
        c.maxtest = 3;
        for (int t = 1; t <= 3; ++t) {
            c.r_dersler(t, 6) = QStringLiteral("DERS-%1").arg(t);
            c.r_ssdbf(t, 6) = 40;
        }
    }
    void TearDown() override {
        kp::ws().closeAll();
        YearFolderTest::TearDown();
    }
    // The globals the survey screen sets before it opens the import.
    static void surveyImportGlobals() {
        Context& c = ctx();
        c.ak_sinav = kSurveySheets;
        c.maxtest = 1;
        c.cevapanahtar = false;
        c.r_dersler(1, 6) = QStringLiteral("Cevaplar");
        c.r_ssdbf(1, 6) = 200;
        c.sinsinbaslik = u8("28/11/2016 Veli memnuniyeti");
    }
    kp::Table& layouts() { return kp::ws()["txt_dosya"]; }
    static QString marks(const QString& pattern) { return pattern.repeated(200 / int(pattern.size())); }
    // A reader file: name 20, number 5, 200 marks, CRLF, code page 1254.
    QString readerFile() {
        const char* names[3] = {"ŞULE İNCE", "ığdır oğuz", "ALİ"};
        const char* patterns[3] = {"ABCDE", "E", "1 3 *"};
        QString text;
        for (int i = 0; i < 3; ++i)
            text += kp::padRight(u8(names[i]), 20) + kp::padRight(QString::number(101 + i), 5) + marks(u8(patterns[i])) + "\r\n";
        QFile f(path("anket.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kp::toCp1254(text));
        return path("anket.txt");
    }
};

TEST_F(SurveyImport, DefaultReaderLayoutOfSurveySheets) {
    // An exam type has its own default layout already.
    ctx().ak_sinav = 4;
    ASSERT_TRUE(dosyaac("txt_dosya", DataFolder));
    ASSERT_TRUE(yenioptikform(4));
    const int examLayout = layouts().recno();

    // Survey sheets without a layout of their own: the default one is made, whatever exam the
    // test globals last described.
    ctx().ak_sinav = kSurveySheets;
    auto rec = readerLayoutInUse();
    ASSERT_TRUE(rec);
    EXPECT_NE(rec.value(), examLayout);
    kp::Table& t = layouts();
    ASSERT_TRUE(t.go(rec.value()));
    const ReaderLayout l = readReaderLayout(t);
    EXPECT_EQ(l.type, 51);
    EXPECT_TRUE(l.isDefault);
    struct Slot { int n; const char* code; int width; };
    for (const Slot& s : {Slot{1, "isim", 20}, Slot{2, "ogno", 5}, Slot{3, "sinif", 0}, Slot{9, "testcev1", 200},
                          Slot{10, "", 0}, Slot{11, "", 0}}) {
        EXPECT_EQ(kp::trim(l.entries[size_t(s.n - 1)].code), s.code) << s.n;
        EXPECT_EQ(l.entries[size_t(s.n - 1)].width, s.width) << s.n;
    }
    EXPECT_EQ(kp::trim(l.entries[8].caption), "Cevaplar");
    const ReaderColumns cols = readerColumns(l, kSurveySheets);
    EXPECT_EQ(cols.lineWidth, 225);

    // The next opening finds it; the exam type keeps its own default.
    const int rows = t.reccount();
    auto again = readerLayoutInUse();
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), rec.value());
    EXPECT_EQ(t.reccount(), rows);
    EXPECT_EQ(defaultReaderLayout(t, 4), examLayout);
    EXPECT_EQ(readerLayoutsOf(t, kSurveySheets), std::vector<int>{rec.value()});

    // The layout list offers the survey layouts only.
    ReaderLayoutList list(rec.value());
    EXPECT_EQ(list.grid()->rowCount(), 1);
}

TEST_F(SurveyImport, SheetsGoIntoTheAnswersTableByFieldName) {
    ASSERT_TRUE(openSurveyList());
    ASSERT_TRUE(saveSurvey(true, {QDate(2016, 11, 28), u8("Veli memnuniyeti"), {}, {}}));
    ASSERT_TRUE(openSurveyTables(currentSurvey().code));
    ASSERT_EQ(ctx().sele1, "a1o_11220161");
    setSurveyContext();
    surveyImportGlobals();

    ReaderImportForm f;
    f.show();
    dialogs_.files << readerFile();
    QTest::mouseClick(f.findChild<QPushButton*>("dosyasec"), Qt::LeftButton);
    ASSERT_EQ(f.preview().rows.size(), 3u);
    EXPECT_EQ(f.grid()->model()->headerData(3, Qt::Horizontal).toString(), "Cevaplar");
    kt::saveScreenshot(f.grab(), "anket0_txtdosya0");
    QTest::mouseClick(f.findChild<QPushButton*>("tumu"), Qt::LeftButton);
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(f.findChild<QPushButton*>("aktar"), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), u8("3 satır aktarıldı."));
    EXPECT_EQ(f.result(), QDialog::Accepted);

    kp::Table& answers = kp::ws()[ctx().sele1];
    ASSERT_EQ(answers.reccount(), 3);
    struct Want { const char* isim; const char* ogno; const char* pattern; };
    const Want want[] = {{"ŞULE İNCE", "101", "ABCDE"}, {"ığdır oğuz", "102", "E"}, {"ALİ", "103", "1 3 *"}};
    answers.goTop();
    for (const Want& w : want) {
        EXPECT_EQ(answers.s("isim"), u8(w.isim));
        EXPECT_EQ(answers.s("ogno"), w.ogno);
        EXPECT_EQ(answers.c("testcev1"), marks(u8(w.pattern)));
        answers.skip();
    }
    // Nothing of the exam tables: the survey's question table still has its 200 rows.
    EXPECT_EQ(kp::ws()[ctx().sele2].reccount(), 200);
    EXPECT_EQ(respondentCount("11220161"), 3);
}

}  // namespace
