// The multi-exam screens driven offscreen: the hub's type and level choice, ticks and sheets; the
// student reports' lists, type-ahead, modes and outputs; the topic report screen; the remedial
// programme list, its editor and hub, which leave the exam list's pool as it was.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "exams/reports/multiexam.h"
#include "exams/reports/multiexam_fixture.h"
#include "exams/reports/multiexamforms.h"
#include "exams/reports/multireports.h"
#include "exams/reports/plugin.h"
#include "exams/reports/remedial.h"
#include "exams/reports/remedialforms.h"
#include "exams/reports/topicreportsform.h"
#include "platform/report/report.h"
#include "platform/text.h"

namespace {

using kc::ctx;
namespace mx = kc::multiexam;

class MultiExamForms : public kt::MultiExamTest {
protected:
    void SetUp() override {
        MultiExamTest::SetUp();
        kc::registerExamReportsPlugin();
        mx::registerMultiExamFunctions();
        ASSERT_TRUE(kc::installLayouts());
        ctx().ak_kurum = QString::fromUtf8("GÜNEŞ DERSHANESİ");
        kp::report::testOutputs().clear();
    }
    void TearDown() override {
        for (const char* f : {"vokrapor0", "vokrapor1", "vokrapor3", "ekders0", "ekders", "yeniprog"}) kc::unregisterForm(f);
        MultiExamTest::TearDown();
    }
    void shot(QWidget& w, const char* name) {
        w.resize(w.size());
        ASSERT_TRUE(kt::saveScreenshot(w.grab(), QStringLiteral("i33_%1").arg(name)));
    }
    // The hub on type 5, level 12.
    std::unique_ptr<kc::MultiExamHub> hub() {
        auto h = std::make_unique<kc::MultiExamHub>(false);
        h->typeBox()->setCurrentIndex(4);
        h->levelBox()->setCurrentIndex(11);
        return h;
    }
    // Runs `fn` on the next modal dialog once it is shown.
    void onModal(std::function<void(QWidget*)> fn) {
        QTimer::singleShot(0, [fn] {
            QWidget* w = QApplication::activeModalWidget();
            if (w) fn(w);
        });
    }
    // The layouts printed so far; each one's PDF kept (kt::keptFilePath) to look at.
    QStringList layouts() {
        QStringList l;
        for (const auto& o : kp::report::testOutputs()) {
            l << o.layout;
            QFile::remove(kt::keptFilePath("i33_" + o.layout + ".pdf"));
            QFile::copy(o.pdfPath, kt::keptFilePath("i33_" + o.layout + ".pdf"));
        }
        return l;
    }
};

TEST_F(MultiExamForms, HubChoosesTypeAndLevelAndWritesTheSheets) {
    kc::MultiExamHub h(false);
    EXPECT_EQ(ctx().ak_sinav, 1);
    EXPECT_EQ(ctx().ak_sinif, 8);
    EXPECT_FALSE(h.button("tekders")->isVisibleTo(&h));
    h.typeBox()->setCurrentIndex(4);
    h.levelBox()->setCurrentIndex(11);
    EXPECT_EQ(ctx().ak_sinav, 5);
    EXPECT_EQ(ctx().ak_sinif, 12);
    EXPECT_TRUE(h.button("tekders")->isVisibleTo(&h));
    EXPECT_TRUE(h.outputs()->isVisibleTo(&h));
    ASSERT_EQ(h.grid()->model()->rowCount(), 2);
    EXPECT_EQ(h.grid()->model()->index(0, 1).data().toString().trimmed(), QString::fromUtf8("NİSAN \"A\""));
    h.show();
    shot(h, "vokrapor0");

    // Unticking through the grid writes the exam list.
    ASSERT_TRUE(h.grid()->model()->setData(h.grid()->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    list().goTop();
    EXPECT_EQ(list().n("secim"), 0);
    h.tickAll(1);
    list().goTop();
    EXPECT_EQ(list().n("secim"), 1);

    // A cancelled dialog merges nothing; a name gets the sheet.
    dialogs_.files = QStringList{QString()};
    h.button("excel")->click();
    EXPECT_FALSE(kp::ws().get(mx::kMerged));
    dialogs_.files = QStringList{path("tumliste.xls")};
    h.button("excel")->click();
    EXPECT_TRUE(QFile::exists(path("tumliste.xlsx")));
    dialogs_.files = QStringList{path("tek.xls")};
    h.button("tekders")->click();
    EXPECT_TRUE(QFile::exists(path("tek.xlsx")));

    // A type without a definition hides the outputs.
    h.typeBox()->setCurrentIndex(5);
    EXPECT_FALSE(h.outputs()->isVisibleTo(&h));
    EXPECT_FALSE(h.button("tekders")->isVisibleTo(&h));
}

TEST_F(MultiExamForms, StudentReportsListsModesAndOutputs) {
    auto h = hub();
    ASSERT_TRUE(mx::mergeTicked().ok());
    {
        kc::MultiExamReports r(u"n"_qs, h.get());
        r.show();
        EXPECT_EQ(r.poolList()->model()->rowCount(), 3);
        // Type-ahead seeks the pool; the arrow takes the student over.
        r.poolList()->setFocus();
        QTest::keyClicks(r.poolList(), "ZEY");
        EXPECT_EQ(kp::trim(r.pool().c("adisoyadi")), QString::fromUtf8("ZEYNEP ÖZ"));
        QTest::mouseClick(r.button("sec"), Qt::LeftButton);
        EXPECT_EQ(r.chosenList()->model()->rowCount(), 1);
        EXPECT_EQ(r.poolList()->model()->rowCount(), 2);
        // Neither tick: the message and nothing built.
        r.tick("anatest")->setChecked(false);
        r.button("grafik")->click();
        EXPECT_EQ(dialogs_.lastText(), u"Test veya ders seçimi yapmalısınız"_qs);
        EXPECT_TRUE(layouts().isEmpty());
        r.tick("anatest")->setChecked(true);
        r.button("grafik")->click();
        EXPECT_EQ(layouts(), QStringList{u"tumsnv2k"_qs});
        shot(r, "vokrapor1_n");
        // A class entry narrows the pool.
        r.classBox()->setCurrentIndex(2);
        r.chooseClass(2);
        EXPECT_EQ(r.poolList()->model()->rowCount(), 1);
    }
    for (const char* mode : {"k", "o", "t", "i"}) {
        kc::MultiExamReports r(QString::fromLatin1(mode), h.get());
        r.show();
        r.chooseAll();
        EXPECT_EQ(r.chosen().count(), 3) << mode;
        if (QString(mode) == "k") r.button("karne")->click();
        if (QString(mode) == "o") {
            r.tick("testort")->setChecked(true);
            EXPECT_EQ(r.orderBox()->count(), 3);
            r.button("goster")->click();
        }
        if (QString(mode) == "t") r.button("grafik")->click();
        if (QString(mode) == "i") {
            dialogs_.files = QStringList{path("internet.csv")};
            r.button("internet")->click();
            EXPECT_TRUE(QFile::exists(path("internet.csv")));
        }
        shot(r, (std::string("vokrapor1_") + mode).c_str());
    }
    EXPECT_EQ(layouts(), (QStringList{u"tumsnv2k"_qs, u"karnetum2"_qs, u"tum_ort_oks"_qs, u"tumsnv2kt"_qs}));
    for (const auto& o : kp::report::testOutputs()) {
        EXPECT_TRUE(o.errors.isEmpty()) << o.layout.toStdString() << ": " << o.errors.join(u"; ").toStdString();
        EXPECT_GT(o.pages, 0) << o.layout.toStdString();
    }
}

TEST_F(MultiExamForms, BatchCardsGiveNamesakesACardEach) {
    // A second ZEYNEP ÖZ of another class: each receives the rows of the name on a card of her own.
    ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", "44"}, {"adisoyadi", QString::fromUtf8("ZEYNEP ÖZ")}, {"okul", "01"},
                                            {"sinif", "12-C"}, {"seviye", 12}}));
    auto h = hub();
    ASSERT_TRUE(mx::mergeTicked().ok());
    kc::MultiExamReports r(u"k"_qs, h.get());
    r.show();
    r.chooseAll();
    EXPECT_EQ(r.chosen().count(), 4);
    r.button("karne")->click();
    ASSERT_EQ(layouts(), QStringList{u"karnetum2"_qs});
    const auto& out = kp::report::testOutputs().front();
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join(u"; ").toStdString();
    // AHMET's card and one for each ZEYNEP; ÇAĞLA has no merged rows.
    EXPECT_EQ(out.pages, 3);
}

// Every element of the student reports' layouts stands within the printable width of the page.
TEST_F(MultiExamForms, StudentReportLayoutsFitTheirPages) {
    for (const char* name : {"karnetum2", "tum_ort_oks", "tum_ort_oss", "tumsnv2k", "tumsnv2kt"}) {
        const kp::report::Layout lay = kp::report::parseLayout(kc::shippedLayoutText(QString::fromLatin1(name)), QString::fromLatin1(name));
        ASSERT_TRUE(lay.problems.isEmpty()) << name;
        std::vector<const kp::report::Band*> bands{&lay.title, &lay.pageHeader, &lay.detail, &lay.pageFooter, &lay.summary};
        for (const auto& g : lay.groups) bands.insert(bands.end(), {&g.header, &g.footer});
        for (const kp::report::Band* b : bands)
            for (const kp::report::Element& e : b->elements)
                EXPECT_LE(e.x + e.w, lay.printableWidth() + 1e-9)
                    << kp::report::elementPlace(lay, *b, e).toStdString() << " ends at " << e.x + e.w;
    }
}

TEST_F(MultiExamForms, TypeAheadSeeksNamesInTheChosenListToo) {
    auto h = hub();
    ASSERT_TRUE(mx::mergeTicked().ok());
    kc::MultiExamReports r(u"k"_qs, h.get());
    r.show();
    r.chooseAll();
    ASSERT_EQ(r.chosen().count(), 3);
    r.chosenList()->setFocus();
    // Typed text ("<" a backspace), the name it lands on, the search text left.
    const struct { const char* typed; const char* name; const char* ara; } cases[] = {
        {"ZEY", "ZEYNEP ÖZ", "ZEY"},
        {"<<<", "AHMET YILMAZ", ""},  // three backspaces: an empty text finds the first row
        {"ÇA", "ÇAĞLA DEMİR", "ÇA"},
        {"X", "AHMET YILMAZ", ""},  // a miss: the first row, the text cleared
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        if (typed.startsWith(u'<'))
            for (int k = 0; k < typed.size(); ++k) QTest::keyClick(r.chosenList(), Qt::Key_Backspace);
        else
            QTest::keyClicks(r.chosenList(), typed);
        EXPECT_EQ(kp::trim(r.chosen().c("adisoyadi")).toStdString(), std::string(c.name)) << c.typed;
        EXPECT_EQ(r.findChild<QLineEdit*>("ara")->text().toStdString(), std::string(c.ara)) << c.typed;
        EXPECT_EQ(r.chosen().order(), u"vokyer"_qs);
    }
    // The list stays in the pool's order, and the arrow takes out the row sought.
    QTest::keyClicks(r.chosenList(), "ZE");
    r.drop();
    EXPECT_EQ(r.chosen().count(), 2);
    QStringList left;
    for (r.chosen().goTop(); !r.chosen().eof(); r.chosen().skip()) left << kp::trim(r.chosen().c("adisoyadi"));
    EXPECT_EQ(left, (QStringList{u"AHMET YILMAZ"_qs, u"ÇAĞLA DEMİR"_qs}));
}

TEST_F(MultiExamForms, TopicReportScreen) {
    auto h = hub();
    // Sets and equations on the first eight questions of both exams.
    for (list().goTop(); !list().eof(); list().skip()) {
        kc::publishCurrentExam(list());
        ASSERT_TRUE(kc::dosyalariac());
        kp::Table& map = kp::ws()[ctx().sele2];
        for (int q = 1; q <= 8; ++q) {
            ASSERT_TRUE(map.go(q));
            ASSERT_TRUE(map.replace("konu_ana", q <= 4 ? u"KÜMELER"_qs : u"DENKLEMLER"_qs));
        }
        kp::Table& results = kp::ws()[ctx().sele1];
        for (results.goTop(); !results.eof(); results.skip()) ASSERT_TRUE(results.replace("testcev1", u"AAABBBCC"_qs));
        kp::ws().select(ctx()._sinav);
    }
    ASSERT_TRUE(mx::listTicked().ok());
    kc::TopicReportsForm f(h.get());
    f.show();
    EXPECT_EQ(f.topicGrid()->model()->rowCount(), 2);
    EXPECT_EQ(f.studentGrid()->model()->rowCount(), 3);
    f.lower()->setValue(10);
    for (const char* b : {"A0", "B1", "C0", "D2", "E0", "F0"}) {
        auto* button = f.findChild<QPushButton*>(b);
        ASSERT_TRUE(button) << b;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(layouts(), (QStringList{u"rapor_konuogrenci"_qs, u"rapor_konusinif"_qs, u"rapor2a"_qs, u"rapor2c"_qs, u"rapor2a"_qs,
                                      u"rapor2c"_qs}));
    for (const auto& o : kp::report::testOutputs())
        EXPECT_TRUE(o.errors.isEmpty()) << o.layout.toStdString() << ": " << o.errors.join(u"; ").toStdString();
    EXPECT_EQ(kc::getGlobal("aralik1")->toNumber(), 10);
    shot(f, "vokrapor3");
    // The class list narrows the students to the classes beginning with its text.
    f.filterStudents(u"12-A"_qs);
    EXPECT_EQ(f.studentGrid()->model()->rowCount(), 2);
}

TEST_F(MultiExamForms, ProgrammeListWorksOnTheCurrentLevelsTable) {
    ASSERT_TRUE(QDir().mkpath(path("2014/sin11")));
    // Level, programmes added on it, rows the list then shows.
    const struct { int level; const char* adds; int rows; } steps[] = {
        {12, "A12", 1},
        {11, "", 0},     // a level without a table: created, empty
        {11, "B11", 1},
        {12, "C12", 2},  // back on level 12: its own two
    };
    for (const auto& st : steps) {
        ctx().ak_sinif = st.level;
        kc::RemedialListForm l;
        ASSERT_TRUE(l.opened());
        EXPECT_TRUE(l.table().path().contains(QString("sin%1").arg(st.level))) << l.table().path().toStdString();
        if (*st.adds) {
            ASSERT_TRUE(kc::remedial::saveProgram(l.table(), true, {QString::fromLatin1(st.adds), QDate(2014, 5, 3), QString()},
                                                  QDateTime(QDate(2014, 5, 3), QTime(14, 7, 9))));
        }
        EXPECT_EQ(l.table().reccount(), st.rows) << st.level << " " << st.adds;
    }
    EXPECT_TRUE(QFile::exists(path("2014/sin11/ekders0.dbf")));
}

// The editor's note box takes what the programme's note field holds: a note typed past it is kept
// as far as the box took it and stored exactly so (the box took forty letters, the field keeps 25).
TEST_F(MultiExamForms, ProgrammeEditorStoresTheNoteAsTheBoxShowsIt) {
    kc::RemedialListForm l;
    ASSERT_TRUE(l.opened());
    ASSERT_TRUE(kc::remedial::saveProgram(l.table(), true, {u"FİZİK"_qs, QDate(2014, 5, 3), u"not"_qs},
                                          QDateTime(QDate(2014, 5, 3), QTime(14, 7, 9))));
    ctx().gelen = u"D"_qs;
    kc::RemedialEditor e(&l);
    e.show();
    e.noteBox()->clear();
    QTest::keyClicks(e.noteBox(), "Birinci donem tekrar programi, tum subeler");
    e.findChild<QPushButton*>("kaydet")->click();
    EXPECT_FALSE(e.isVisible());
    l.table().goTop();
    EXPECT_EQ(e.noteBox()->text().size(), 25);
    EXPECT_EQ(l.table().s("aciklama"), e.noteBox()->text());
}

// Without the right, an empty programme list still says why nothing happens.
TEST_F(MultiExamForms, AnEmptyProgrammeListStillGivesTheRightsMessage) {
    kc::RemedialListForm l;
    ASSERT_TRUE(l.opened());
    ASSERT_EQ(l.table().reccount(), 0);
    struct Case {
        int level;
        const char* button;
    } cases[] = {{1, "degistir"}, {2, "sil"}};
    for (const Case& c : cases) {
        ctx().hyetki.fill(c.level);
        dialogs_.calls.clear();
        QTest::mouseClick(l.button(c.button), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji()) << c.button;
    }
}

TEST_F(MultiExamForms, ProgrammeEditorRefusesAnUnreadableDate) {
    kc::RemedialListForm l;
    ASSERT_TRUE(l.opened());
    const QDateTime made(QDate(2014, 5, 3), QTime(14, 7, 9));
    ASSERT_TRUE(kc::remedial::saveProgram(l.table(), true, {u"FİZİK"_qs, QDate(2014, 5, 3), u"not"_qs}, made));
    // Date typed in a change, whether the editor saves and closes, the date then stored.
    const struct { const char* typed; bool saved; QDate stored; } cases[] = {
        {"31/02/2014", false, QDate(2014, 5, 3)},
        {"1a/05/2014", false, QDate(2014, 5, 3)},
        {"04/05/2014", true, QDate(2014, 5, 4)},
        {"", true, QDate()},  // no date at all: a blank date
    };
    for (const auto& c : cases) {
        dialogs_.calls.clear();
        ctx().gelen = u"D"_qs;
        kc::RemedialEditor e(&l);
        e.show();
        e.dateBox()->selectAll();
        e.dateBox()->del();
        QTest::keyClicks(e.dateBox(), QString::fromLatin1(c.typed).remove(u'/'));
        e.findChild<QPushButton*>("kaydet")->click();
        EXPECT_EQ(e.isVisible(), !c.saved) << c.typed;
        EXPECT_EQ(dialogs_.texts("wait").isEmpty(), c.saved) << c.typed;
        if (!c.saved) {
            EXPECT_TRUE(dialogs_.lastText().startsWith(u"Tarih hatalı: "_qs)) << dialogs_.lastText().toStdString();
        }
        l.table().goTop();
        EXPECT_EQ(l.table().d("tarih"), c.stored) << c.typed;
        EXPECT_EQ(l.table().s("progadi"), u"FİZİK"_qs);
        EXPECT_EQ(l.table().reccount(), 1);
    }
}

TEST_F(MultiExamForms, RemedialProgrammesLeaveTheExamListsPool) {
    setNow(QDate(2014, 5, 3), QTime(14, 7, 9));
    kp::Table& own = kp::ws()["ogrenci2"];
    const int students = own.reccount();
    kc::RemedialListForm l;
    ASSERT_TRUE(l.opened());
    l.show();
    // An empty name: the message, and no programme.
    onModal([](QWidget* w) { w->findChild<QPushButton*>("kaydet")->click(); });
    l.button("yeni")->click();
    EXPECT_EQ(dialogs_.lastText(), u"Program Adını boş geçemezsiniz !"_qs);
    EXPECT_EQ(l.table().reccount(), 0);
    onModal([](QWidget* w) {
        auto* e = static_cast<kc::RemedialEditor*>(w);
        EXPECT_EQ(e->nameBox()->maxLength(), 10);
        EXPECT_EQ(e->dateBox()->text(), u"03/05/2014"_qs);
        QTest::keyClicks(e->nameBox(), "MATEMATIK1X");
        e->findChild<QPushButton*>("kaydet")->click();
    });
    l.button("yeni")->click();
    ASSERT_EQ(l.table().reccount(), 1);
    l.table().goTop();
    EXPECT_EQ(l.table().s("dosya"), u"prog_35_0709"_qs);
    EXPECT_EQ(l.table().s("progadi"), u"MATEMATIK1"_qs);
    shot(l, "ekders0");

    // "  Git" opens the hub over the screening exams; its cards open the student reports.
    bool sawReports = false;
    onModal([this, &sawReports](QWidget* hubForm) {
        EXPECT_EQ(hubForm->objectName(), u"ekders"_qs);
        shot(*hubForm, "ekders");
        QTimer::singleShot(0, [&sawReports] {
            QWidget* r = QApplication::activeModalWidget();
            sawReports = r && r->objectName() == u"vokrapor1"_qs;
            if (r) static_cast<QDialog*>(r)->accept();
        });
        hubForm->findChild<QPushButton*>("karneler")->click();
        static_cast<QDialog*>(hubForm)->accept();
    });
    l.grid()->indexWidget(l.grid()->model()->index(0, 0))->findChild<QPushButton*>();
    static_cast<QPushButton*>(l.grid()->indexWidget(l.grid()->model()->index(0, 0)))->click();
    EXPECT_TRUE(sawReports);
    EXPECT_EQ(ctx().ak_sinav, 5);
    EXPECT_TRUE(kp::ws().get(mx::kMerged));
    // The exam list's pool is the one it built, beside the merge's own.
    EXPECT_EQ(&kp::ws()["ogrenci2"], &own);
    EXPECT_EQ(own.reccount(), students);
    EXPECT_TRUE(own.hasField("girmedi"));
    EXPECT_FALSE(kp::ws()[mx::kPool].hasField("girmedi"));

    // Deleting asks first.
    dialogs_.answers = {kp::Answer::Ok};
    l.button("sil")->click();
    EXPECT_TRUE(dialogs_.texts("message").last().startsWith(u"MATEMATIK1"_qs));
    EXPECT_EQ(l.grid()->model()->rowCount(), 0);
}

}  // namespace
