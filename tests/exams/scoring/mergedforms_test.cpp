// The merged exam list, its definition dialog and picker, and the merged results screen, driven
// by clicks and keys.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "exams/reading/examforms.h"
#include "exams/reading/manualentry.h"
#include "exams/reading/plugin.h"
#include "exams/scoring/merged_fixture.h"
#include "exams/scoring/mergedlistform.h"
#include "exams/scoring/mergedresults.h"
#include "exams/scoring/mergedrun.h"
#include "exams/scoring/plugin.h"
#include "exams/scoring/procedures.h"
#include "platform/report/report.h"
#include "platform/variables.h"

namespace {

using kc::ctx;

class MergedFormsTest : public kt::MergedExamTest {
protected:
    // The class filter's entry of `name` (its values are kept as stored, blank-padded).
    static int classIndex(const kc::MergedResults& r, const char* name) {
        for (int i = 0; i < r.filter(2)->count(); ++i)
            if (r.filter(2)->itemText(i).trimmed() == name) return i;
        return -1;
    }
    void SetUp() override {
        MergedExamTest::SetUp();
        kc::registerExamReadingPlugin();
        kc::registerExamScoringPlugin();
        kp::report::setTestMode(true, path("rapor_cikti"));
        ASSERT_TRUE(kc::installLayouts().ok());
        kc::registerScoringProcedures();
    }
    // Keeps the PDF of the last preview (kt::keptFilePath) to look at.
    static void keepPdf(const char* name) {
        ASSERT_FALSE(kp::report::testOutputs().empty());
        const QString target = kt::keptFilePath(QString("kurum_%1.pdf").arg(name));
        QFile::remove(target);
        QFile::copy(kp::report::testOutputs().back().pdfPath, target);
    }
    // Clicks the first push button of the active modal dialog whose name is `name`.
    static void clickInModal(const char* name) {
        QTimer::singleShot(0, [name] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_TRUE(modal);
            auto* b = modal->findChild<QPushButton*>(name);
            ASSERT_TRUE(b) << name;
            QTest::mouseClick(b, Qt::LeftButton);
        });
    }
    // Two sources (LYS-2 and YGS) and a merged exam naming them, published as ">> GİT" does.
    void mergedExam() {
        sourceTable("15_1_1", 3, {{"AYŞE KAYA", "12-A", true, 90.0, 0, 4, 10, 2, 5, 0},
                                  {"BORA ER", "", true, 0.0, 0, 3, 0, 0, 0, 0},
                                  {"CEM SU", "12-B", true, 60.0, 10, 0, 10, 0, 10, 0}});
        sourceTable("4_1_1", 4, {{"AYŞE KAYA", "12-A", true, 90.0, 30, 4, 20, 0, 10, 2, 15, 1}});
        examList(15, "15_1_1", {"ABCDEABCDE", "ABCDE", "ABC"});
        kc::merged::Definition d;
        d.name = "BİRLEŞİK-1";
        d.date = QDate(2016, 3, 6);
        d.sources[0] = {"YGS-1", "4_1_1", QDate(2016, 3, 1), 1};
        d.sources[2] = {"LYS2-1", "15_1_1", QDate(2016, 3, 2), 3};
        d.nets = {10, 10, 10, 10};
        ASSERT_TRUE(kc::merged::saveDefinition(list(), true, d, QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9))));
        list().goTop();
        kc::merged::publishCurrentMergedExam(list());
        kc::merged::publishMergedExam(list());
    }
};

TEST_F(MergedFormsTest, TheListOpensOnLevel12AndEachLevelGetsItsOwnList) {
    EXPECT_TRUE(kc::formReady("voklys"));  // menu code 020207
    ctx().ak_sinif = 9;
    kc::MergedListForm form;
    ASSERT_TRUE(form.opened());
    EXPECT_EQ(ctx().ak_sinav, 99);
    EXPECT_EQ(ctx().ak_sinif, 12);
    EXPECT_TRUE(form.levelOption(12)->isChecked());
    EXPECT_EQ(form.levelHeading()->text(), ctx().r_siniflar.value(12));
    EXPECT_TRUE(QFile::exists(path("2014/sin12/s_i_n_a_v_97.dbf")));
    QTest::mouseClick(form.levelOption(10), Qt::LeftButton);
    EXPECT_EQ(ctx().ak_sinif, 10);
    EXPECT_TRUE(QFile::exists(path("2014/sin10/s_i_n_a_v_97.dbf")));
    EXPECT_EQ(form.model()->rowCount(), 0);
    // An empty list: change, delete and go do nothing.
    QTest::mouseClick(form.changeButton(), Qt::LeftButton);
    QTest::mouseClick(form.deleteButton(), Qt::LeftButton);
    QTest::mouseClick(form.goButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.calls.isEmpty());
    form.resize(1000, 640);
    EXPECT_TRUE(kt::saveScreenshot(form.grab(), "kurum_voklys_bos"));
}

TEST_F(MergedFormsTest, TheRightsMessageComesFirstAndDeleteActsOnTheShownRow) {
    kc::MergedListForm form;
    ASSERT_TRUE(form.opened());
    // Without the right, an empty list or a cursor past the end still says why nothing happens.
    struct Case {
        int level;
        QPushButton* button;
        bool rows;
    } cases[] = {{2, form.deleteButton(), false}, {1, form.changeButton(), false},
                 {2, form.deleteButton(), true},  {1, form.changeButton(), true}};
    for (const Case& c : cases) {
        if (c.rows && list().reccount() == 0) {
            mergedExam();
            QTest::mouseClick(form.levelOption(12), Qt::LeftButton);  // listed again
        }
        if (c.rows) {
            list().goBottom();
            list().skip();
        }
        ctx().hyetki.fill(c.level);
        dialogs_.calls.clear();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji()) << c.level << " " << c.rows;
    }
    ASSERT_EQ(form.model()->rowCount(), 1);
    ctx().hyetki.fill(3);
    form.list()->setCurrentIndex(form.model()->index(0, 1));
    list().goBottom();
    list().skip();
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(form.deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8("BİRLEŞİK-1"))) << dialogs_.lastText().toStdString();
    EXPECT_EQ(form.model()->rowCount(), 0);
}

TEST_F(MergedFormsTest, ANewMergedExamIsDefinedWithAPickedSourceAndListedWithItsDetail) {
    examList(15, "15_53_0202", {"ABC"}, "LYS2-MART12", 41);
    examList(3, "3_9_9", {"A"}, "YGS-ESKİ", 7);
    kc::MergedListForm form;
    ASSERT_TRUE(form.opened());
    // "Yeni   sınav tanımla" opens the definition; this test drives it with clicks inside.
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<kc::MergedDefinition*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->heading()->text(), QString::fromUtf8("Yeni Sınav Kaydı"));
        EXPECT_EQ(d->nameBox()->text(), QString(10, u' '));
        QTest::mouseClick(d->saveButton(), Qt::LeftButton);  // a blank name is refused
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sınav Adını boş geçemezsiniz !"));
        EXPECT_TRUE(d->isVisible());
        // No LYS-1 list in this level's folder.
        QTest::mouseClick(d->chooseButton(14), Qt::LeftButton);
        EXPECT_TRUE(dialogs_.lastText().endsWith(QString::fromUtf8(" Seçili sınav türüne ait herhangi bir sınav bulunamadı")));
        // LYS-2: the picker's " Seç" on its only row.
        clickInModal("sec0");
        QTest::mouseClick(d->chooseButton(15), Qt::LeftButton);
        EXPECT_EQ(d->sourceBox(2, 0)->text(), "LYS2-MART12");
        EXPECT_EQ(d->sourceBox(2, 1)->text(), "01/03/2016");
        EXPECT_EQ(d->sourceBox(2, 2)->text(), "15_53_0202");
        // YGS (E): the picker closed by its icon changes nothing.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QTest::mouseClick(d->chooseButton(3), Qt::LeftButton);
        EXPECT_EQ(d->sourceBox(0, 2)->text(), "");
        auto* picker = new kc::MergedPicker(d);  // the look of the picker
        picker->resize(640, 440);
        EXPECT_TRUE(kt::saveScreenshot(picker->grab(), "kurum_lyssec"));
        delete picker;
        d->nameBox()->setText("BİRLEŞİK-1");
        d->netBox(1)->setValue(12);
        EXPECT_TRUE(kt::saveScreenshot(d->grab(), "kurum_yenisnvlys"));
        QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(form.newButton(), Qt::LeftButton);
    ASSERT_EQ(form.model()->rowCount(), 1);
    kp::Table& t = list();
    EXPECT_EQ(t.s("dosya"), "99_2112_0005");  // 21/12/2013 09:05:00
    EXPECT_EQ(t.s("lys2"), "LYS2-MART1");     // 12 characters stored as 10
    EXPECT_EQ(int(t.n("katilim2")), 41);
    EXPECT_EQ(t.c("r2"), "        12");
    EXPECT_EQ(form.nameBox()->text(), QString::fromUtf8("BİRLEŞİK-1"));
    EXPECT_EQ(form.sourcePanel()->item(0, 2)->text(), "LYS2-MART1");
    EXPECT_EQ(form.sourcePanel()->item(2, 2)->text(), "41");
    EXPECT_EQ(ctx().aktifdosya, "99_2112_0005");
    EXPECT_TRUE(kt::saveScreenshot(form.grab(), "kurum_voklys"));

    // "Sınav Sil": the stored name (ten characters), a blank, the date, " silinecek,".
    dialogs_.answers << kp::Answer::Cancel;
    QTest::mouseClick(form.deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8("BİRLEŞİK-1 21/12/2013 silinecek,")))
        << dialogs_.lastText().toStdString();
    EXPECT_EQ(form.model()->rowCount(), 1);
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(form.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(form.model()->rowCount(), 0);
}

TEST_F(MergedFormsTest, TheResultsScreenMergesScoresFiltersAndHandsOver) {
    mergedExam();
    kc::MergedResults r;
    ASSERT_TRUE(r.opened());
    EXPECT_EQ(r.model()->rowCount(), 0);
    EXPECT_EQ(r.filter(0)->count(), 1);  // "Tümü" only
    QTest::mouseClick(r.button(QString::fromUtf8("SMS Gönder")), Qt::LeftButton);  // an empty table: nothing
    EXPECT_TRUE(dialogs_.calls.isEmpty());

    QTest::mouseClick(r.button(QString::fromUtf8("Öğrencileri bul ve puanları hesapla")), Qt::LeftButton);
    ASSERT_EQ(r.model()->rowCount(), 3);
    EXPECT_EQ(r.counter(2)->text(), "3");
    EXPECT_EQ(r.counter(6)->text(), "1");
    EXPECT_EQ(r.counter(1)->text(), "0");
    EXPECT_EQ(int(list().n("ss21")), 10);
    // The merge does not fill the branch: "Tümü" and one empty entry.
    ASSERT_EQ(r.filter(0)->count(), 2);
    EXPECT_TRUE(r.filter(0)->itemText(1).trimmed().isEmpty());
    EXPECT_EQ(r.filter(2)->count(), 4);  // Tümü, 12-A, 12-B, x

    // The first row in name order: AYŞE KAYA, 0 physics rights and 4 wrongs.
    kp::Table& t = r.table();
    EXPECT_EQ(t.s("isim"), QString::fromUtf8("AYŞE KAYA"));
    EXPECT_EQ(r.netsCaption()->text(), QString::fromUtf8("AYŞE KAYA Netler"));
    EXPECT_EQ(r.scoresCaption()->text(), QString::fromUtf8("12-A    AYŞE KAYA Puanlar"));
    EXPECT_EQ(r.netPanel(2)->item(0, 4)->text(), "-1.00");
    EXPECT_EQ(r.netPanel(2)->item(3, 3)->text(), "6");  // TOPLAM wrongs
    EXPECT_EQ(r.netPanel(2)->item(0, 1)->text(), "10");  // valid questions of LYS-2 physics
    EXPECT_EQ(r.netPanel(1)->item(0, 1)->text(), "");     // no LYS-1 exam
    EXPECT_EQ(r.netPanel(0)->item(0, 4)->text(), "29.00");
    EXPECT_EQ(r.diplomaBox()->text(), "90.00");
    EXPECT_FALSE(r.scorePanel(1)->item(0, 1)->text().isEmpty());
    EXPECT_TRUE(kt::saveScreenshot(r.grab(), "kurum_birlesiksonuc"));

    // Type-ahead on the name order.
    r.grid()->setFocus();
    QTest::keyClicks(r.grid(), "CE");
    EXPECT_EQ(r.typeAheadBox()->text(), "CE");
    EXPECT_EQ(t.s("isim"), "CEM SU");

    // The class filter renumbers the rows it lets through.
    r.chooseFilter(2, classIndex(r, "12-B"));
    EXPECT_EQ(r.model()->rowCount(), 1);
    EXPECT_EQ(int(t.n("sira")), 1);
    EXPECT_EQ(kc::getGlobal("hangisinif")->toText(), "12-B");

    // The lists: the name choice Z to A, filters applied; then every row for "Tümü".
    r.chooseFilter(2, 0);
    r.listOrder()->setCurrentIndex(11);
    QTest::mouseClick(r.button(QString::fromUtf8("Puan Raporları")), Qt::LeftButton);
    EXPECT_EQ(ctx().baslik, QString::fromUtf8("ISIM SIRALI LİSTE"));
    kp::Table& sinav1 = kp::ws()["sinav1"];
    ASSERT_EQ(sinav1.count(), 3);
    sinav1.goTop();
    EXPECT_EQ(sinav1.s("isim"), "CEM SU");
    ASSERT_FALSE(kp::report::testOutputs().empty());
    EXPECT_EQ(kp::report::testOutputs().back().layout.toLower(), "list_ygs_lys");
    EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty()) << kp::report::testOutputs().back().errors.join("\n").toStdString();
    keepPdf("List_ygs_lys");
    // MF-1: only rows with an MF-1 score; the rank list sets puanturu.
    r.listOrder()->setCurrentIndex(0);
    QTest::mouseClick(r.button(QString::fromUtf8("Sıralama Raporları")), Qt::LeftButton);
    EXPECT_EQ(kc::getGlobal("puanturu")->toText(), "MF");
    EXPECT_EQ(kp::ws()["sinav1"].count(), 2);  // BORA ER has no LYS-2 rights
    EXPECT_EQ(kp::report::testOutputs().back().layout.toLower(), "list_ygs_lys_sira");
    EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty()) << kp::report::testOutputs().back().errors.join("\n").toStdString();
    keepPdf("List_ygs_lys_sira");
    QTest::mouseClick(r.button(QString::fromUtf8("Genel Raporlar")), Qt::LeftButton);
    EXPECT_EQ(kp::report::testOutputs().back().layout.toLower(), "karne_birlesik2");
    EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty()) << kp::report::testOutputs().back().errors.join("\n").toStdString();
    keepPdf("karne_birlesik2");

    // The Excel export: every field a column, read back by a real reader.
    QTest::mouseClick(r.excelTick(), Qt::LeftButton);
    dialogs_.files << path("mf1.xls");
    QTest::mouseClick(r.button(QString::fromUtf8("Puan Raporları")), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(path("mf1.xlsx")));
    const QStringList out = kt::runPython(
        "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active\n"
        "print(ws.max_column); print(ws.max_row); print(ws.cell(1, 2).value); print(ws.cell(2, 2).value)",
        {path("mf1.xlsx")}, "openpyxl");
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[0].toInt(), t.fieldCount());
    EXPECT_EQ(out[1], "3");
    EXPECT_EQ(out[2].toLower(), "isim");
    dialogs_.files << QString();  // cancelled: nothing written
    QTest::mouseClick(r.button(QString::fromUtf8("Sıralama Raporları")), Qt::LeftButton);

    // The report cards: rows with an MF-1, TM-1, TS-1 or DİL-1 score, by name. The form itself is
    // the exam reports' (registered by their tests run before in this process): taken out here, so
    // that the button shows what it hands over and no form waits for a user.
    kc::unregisterForm(kc::examforms::kReportCards);
    QTest::mouseClick(r.button(QString::fromUtf8("Karneler")), Qt::LeftButton);
    EXPECT_EQ(kp::ws()["sinav1"].count(), 2);  // BORA ER has none
    EXPECT_EQ(dialogs_.lastText(), kc::notReadyText());
    // The report-card layout over the same hand-over.
    kp::report::ReportRun card("yazici\\karne_birlesik");
    const kc::ProgramEnv globals;
    card.setTable("sinav1").setGlobals(&globals);
    ASSERT_TRUE(card.toPdf(kt::keptFilePath("kurum_karne_birlesik.pdf")));
    EXPECT_TRUE(card.errors().isEmpty()) << card.errors().join("\n").toStdString();
    EXPECT_EQ(card.pageCount(), 1);  // two half-page cards on one page
}

TEST_F(MergedFormsTest, ResultSmsOfEveryRowOrTheCurrentRowGoesToTheComposer) {
    mergedExam();
    QStringList sent;
    QString kind;
    kc::registerForm("sms4", [&sent, &kind](QWidget*) {
        kind = ctx().mesajkim;
        kp::Table& sill = kp::ws()["sill"];
        for (sill.goTop(); !sill.eof(); sill.skip()) sent << sill.s("adisoyadi") + "|" + sill.s("sms");
    });
    kc::MergedResults r;
    ASSERT_TRUE(r.opened());
    QTest::mouseClick(r.button(QString::fromUtf8("Öğrencileri bul ve puanları hesapla")), Qt::LeftButton);
    r.chooseFilter(2, classIndex(r, "12-B"));
    QTest::mouseClick(r.smsChoice(2), Qt::LeftButton);
    QTest::mouseClick(r.button(QString::fromUtf8("SMS Gönder")), Qt::LeftButton);
    EXPECT_EQ(kind, "sinav");
    // Every class, whatever the filter; only the FEN students' MF messages.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].startsWith(QString::fromUtf8("AYŞE KAYA|AYŞE KAYA 06/03/2016 BİRLEŞİK-1 MF1puan:")));
    EXPECT_TRUE(sent[0].contains("FIZnet:-1.00 KIMnet: 9.50 BIYnet: 5.00")) << sent[0].toStdString();
    EXPECT_EQ(r.model()->rowCount(), 3);  // the table is left unfiltered
    sent.clear();
    kp::Table& t = r.table();
    t.goTop();
    t.skip();
    r.rowChange();
    QTest::mouseClick(r.button(QString::fromUtf8("Öğrenci sonuçlarını SMS gönder")), Qt::LeftButton);
    EXPECT_TRUE(sent.isEmpty());  // BORA ER has no MF, TM or TS score
}

TEST_F(MergedFormsTest, ARowTypedInIsKeptAndDeletedAfterTheQuestion) {
    mergedExam();
    kc::MergedResults r;
    ASSERT_TRUE(r.opened());
    // On an empty table the delete question is asked with a blank name; OK changes nothing.
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(r.button(QString::fromUtf8("Öğrenci Sil")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString(25, u' ') + QString::fromUtf8("kayıt silinsin mi?"));
    QTimer::singleShot(0, [] {
        auto* e = qobject_cast<kc::ManualEntry*>(QApplication::activeModalWidget());
        ASSERT_TRUE(e);
        ASSERT_TRUE(e->box("isim"));
        EXPECT_FALSE(e->box("kimlikno"));  // the merged table has no such field
        e->box("isim")->setText("DENİZ AK");
        e->box("okul")->setText("001");
        QTest::mouseClick(e->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(r.button(QString::fromUtf8("Yeni kayıt ekle")), Qt::LeftButton);
    ASSERT_EQ(r.model()->rowCount(), 1);
    EXPECT_EQ(r.table().s("okul"), "001");
    // A run keeps the typed branch and adds the sources' students.
    QTest::mouseClick(r.button(QString::fromUtf8("Öğrencileri bul ve puanları hesapla")), Qt::LeftButton);
    EXPECT_EQ(r.model()->rowCount(), 4);
    EXPECT_EQ(r.filter(0)->count(), 3);  // Tümü, blank, 001
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(r.button(QString::fromUtf8("Öğrenci Sil")), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8("AYŞE KAYA")));
    EXPECT_EQ(r.model()->rowCount(), 3);
}

TEST_F(MergedFormsTest, AChangeShowsTheStoredExamAndKeepsItsStem) {
    mergedExam();
    kc::MergedListForm form;
    ASSERT_TRUE(form.opened());
    ASSERT_EQ(form.model()->rowCount(), 1);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<kc::MergedDefinition*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->heading()->text(), QString::fromUtf8("Sınav bilgi değişikliği"));
        EXPECT_EQ(d->nameBox()->text(), QString::fromUtf8("BİRLEŞİK-1"));
        EXPECT_EQ(d->dateBox()->date(), QDate(2016, 3, 6));
        EXPECT_EQ(d->sourceBox(0, 2)->text(), "4_1_1");
        EXPECT_EQ(d->sourceBox(2, 0)->text(), "LYS2-1");
        EXPECT_EQ(d->netBox(3)->value(), 10);
        d->sourceBox(5, 2)->setText("18_1_1");  // typed in
        d->netBox(0)->setValue(7);
        QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(form.changeButton(), Qt::LeftButton);
    kp::Table& t = list();
    EXPECT_EQ(t.s("dosya"), "99_53_0907");
    EXPECT_EQ(t.s("tutac5"), "18_1_1");
    EXPECT_EQ(t.c("r1"), "         7");
    EXPECT_EQ(form.model()->rowCount(), 1);
}

TEST_F(MergedFormsTest, GoOpensTheResultsOfTheCurrentMergedExamAndClosesItsTableAfterwards) {
    mergedExam();
    kp::vars().clear();
    kc::MergedListForm form;
    ASSERT_TRUE(form.opened());
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* r = qobject_cast<kc::MergedResults*>(QApplication::activeModalWidget());
        ASSERT_TRUE(r);
        shown = true;
        EXPECT_EQ(kp::vars().element("aktiflys", 6, 2)->toText(), "4_1_1");
        EXPECT_EQ(kp::vars().element("aktiflys", 2, 1)->toText(), "LYS2-1");
        EXPECT_DOUBLE_EQ(kp::vars().get("tnetv")->toNumber(), 10);
        QTest::keyClick(r, Qt::Key_Escape);
    });
    QTest::mouseClick(form.goButton(), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(kp::ws().get("lys_99_53_0907"));
    EXPECT_TRUE(QFile::exists(path("2014/sin12/lys_99_53_0907.dbf")));
}

TEST_F(MergedFormsTest, ARunWithAFilterChosenScoresEveryRowAndShowsAllAfterwards) {
    mergedExam();
    kc::MergedResults r;
    ASSERT_TRUE(r.opened());
    QTest::mouseClick(r.button(QString::fromUtf8("Öğrencileri bul ve puanları hesapla")), Qt::LeftButton);
    r.chooseFilter(2, classIndex(r, "12-B"));
    ASSERT_EQ(r.model()->rowCount(), 1);
    QTest::mouseClick(r.tick(2), Qt::LeftButton);  // LYS-2 unticked: its fields stay
    QTest::mouseClick(r.button(QString::fromUtf8("Öğrencileri bul ve puanları hesapla")), Qt::LeftButton);
    EXPECT_EQ(r.model()->rowCount(), 3);
    EXPECT_EQ(r.filter(2)->currentIndex(), 0);
    EXPECT_EQ(kc::getGlobal("hangisinif")->toText(), QString::fromUtf8("Tümü"));
    kp::Table& t = r.table();
    t.goTop();
    EXPECT_EQ(t.s("lys2"), "LYS2-1");
    EXPECT_GT(t.n("mf1"), 0);
}

}  // namespace
