// The exam-type definitions screen and its five editors, driven offscreen by clicks and keys:
// the list and its settings, the hand-over to the editors, panels that turn red while their values
// are unsaved, saving through the copy, rights, and the trial calculation.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "platform/fieldinput.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/rights.h"
#include "core/settings.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examlistform.h"
#include "exams/reading/examtables.h"
#include "exams/reading/examtypes.h"
#include "exams/reading/model.h"
#include "exams/reading/plugin.h"
#include "exams/reading/typedefforms.h"
#include "exams/scoring/calculator.h"
#include "exams/scoring/procedures.h"
#include "platform/table.h"
#include "platform/text.h"

namespace {

using kc::ctx;

class TypeDefFormsTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("logs")));
        kc::registerExamReadingPlugin();
        ctx().hyetki.fill(3);
        ctx().superyetki = true;
    }
    void TearDown() override {
        kc::unregisterForm("dersler");
        ExamFolderTest::TearDown();
    }
    // The editors' context as the definitions screen sets it for list row `row` at `level`.
    void choose(int row, int level) {
        ASSERT_TRUE(kc::prepareEditorContext(row, ctx().r_sinavlar(kc::editorType(row)), level));
    }
    double setting(int row) {
        auto s = kc::SettingsTable::open();
        EXPECT_TRUE(s.ok());
        return s.value().n(row);
    }
    void storeSetting(int row, double v) {
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s.value().setN(row, v));
    }
    kp::Value stored(int rec, const char* field) {
        kp::Table& t = snvtur();
        EXPECT_TRUE(t.go(rec));
        return t.value(field);
    }
    // A click where the button reacts (radio buttons and tick boxes: on their mark).
    static void click(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        const bool mark = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, mark ? QPoint(8, b->height() / 2) : QPoint());
    }
    // Types `text` into cell (row, column) of a copy grid and presses Enter.
    static void typeCell(QTableView* g, int row, int column, const QString& text) {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, column));
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, g);
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->parentWidget(), g->viewport()) << line->objectName().toStdString();
        line->selectAll();
        line->insert(text);  // Turkish letters have no key of the test keyboard
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();  // the view commits and closes its editor queued
    }
    static void setSpin(QSpinBox* s, int v) {
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, QString::number(v));
    }
    // Shown and active, as a user has it: clicks and keys reach its controls.
    static void showForm(QWidget& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void shot(QWidget& w, const char* name) {
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(kt::saveScreenshot(w.grab(), QStringLiteral("i26_%1").arg(QLatin1String(name))));
    }
};

TEST_F(TypeDefFormsTest, DefinitionsScreenListsTypesAndStoresItsSettings) {
    storeSetting(kc::kMatchingRow, 4);
    storeSetting(kc::kScoreMethodRow, 2);
    kc::TypeDefinitionsForm f;
    ASSERT_TRUE(f.opened());
    showForm(f);
    EXPECT_EQ(snvtur().reccount(), kc::kTypeTableRows);
    ASSERT_EQ(f.list()->rowCount(), 30);
    EXPECT_EQ(f.list()->item(5, 0)->text(), "KPSS (Lisans)");
    EXPECT_EQ(f.nameBox()->text(), "TEOG");
    EXPECT_TRUE(f.levelOption(1)->isChecked());
    EXPECT_EQ(f.levelOption(12)->text(), "Lise 4. Sınıflar");
    // A stored 4 shows the first option and stays stored.
    EXPECT_TRUE(f.matchingOption(1)->isChecked());
    EXPECT_TRUE(f.methodOption(2)->isChecked());
    EXPECT_EQ(setting(kc::kMatchingRow), 4);
    click(f.matchingOption(3));
    EXPECT_EQ(setting(kc::kMatchingRow), 3);
    EXPECT_EQ(ctx().havuz, 3);  // in force for the next scoring run
    click(f.methodOption(1));
    EXPECT_EQ(setting(kc::kScoreMethodRow), 1);
    // Without the exam right at level 2 nothing is stored and the stored choice is shown again.
    ctx().superyetki = false;
    ctx().hyetki[kc::RightExams - 1] = 1;
    click(f.methodOption(2));
    EXPECT_EQ(setting(kc::kScoreMethodRow), 1);
    EXPECT_TRUE(f.methodOption(1)->isChecked());
    EXPECT_EQ(dialogs_.lastText(), "İşlem yetkiniz dahilinde değildir");
    // Moving in the list shows the type's name.
    f.list()->setCurrentCell(12, 0);
    EXPECT_EQ(f.nameBox()->text(), "ÜNİVERSİTE-HUKUK FAKÜLTESİ");
    shot(f, "sinav");
}

TEST_F(TypeDefFormsTest, EditorsOpenOnTheChosenTypeAndLevel) {
    struct Seen {
        QString form;
        int type, level, aktifyer, sinifyer;
        QString name;
    };
    std::vector<Seen> seen;
    for (const QString& name : {kc::typeforms::kTests, kc::typeforms::kScoreTypes, kc::typeforms::kSubTestCounts,
                                kc::typeforms::kSubjectLinks, kc::typeforms::kCoefficients})
        kc::registerForm(name, [name, &seen](QWidget*) {
            seen.push_back({name, ctx().ak_sinav, ctx().ak_sinif, ctx().aktifyer, ctx()._sinifyer, ctx()._sinavturu});
        });
    defineUserType(11, 3, 2);
    kc::TypeDefinitionsForm f;
    ASSERT_TRUE(f.opened());
    showForm(f);
    f.list()->setCurrentCell(5, 0);
    for (int target : {1, 7, 2, 3, 4}) click(f.editorButton(target));
    ASSERT_EQ(seen.size(), 5u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.type, 22) << s.form.toStdString();
        EXPECT_EQ(s.aktifyer, 4201);
        EXPECT_EQ(s.level, 1);
        EXPECT_EQ(s.name, "KPSS (Lisans)");
    }
    EXPECT_EQ(seen[3].form, kc::typeforms::kSubjectLinks);
    seen.clear();
    f.list()->setCurrentCell(10, 0);
    click(f.levelOption(12));
    click(f.editorButton(4));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, 11);
    EXPECT_EQ(seen[0].level, 12);
    EXPECT_EQ(seen[0].aktifyer, 2001);
    EXPECT_EQ(seen[0].sinifyer, 2111);
    EXPECT_EQ(ctx()._testadet, 3);
    // The screen is as before: same row and level.
    EXPECT_EQ(f.list()->currentRow(), 10);
    EXPECT_TRUE(f.levelOption(12)->isChecked());
    // The menu entry's form name opens the screen.
    kc::registerTypeDefinitionForms();
}

TEST_F(TypeDefFormsTest, TestEditorCountAndGrid) {
    defineUserType(11, 3, 2, {20, 15, 10});
    choose(11, 1);
    kc::TestDefinitionsEditor e;
    showForm(e);
    EXPECT_EQ(e.countSpinner()->value(), 3);
    EXPECT_FALSE(e.countPanel()->changed());
    EXPECT_FALSE(e.countSave()->isEnabled());
    EXPECT_FALSE(e.countCancel()->isEnabled());
    EXPECT_EQ(e.model()->rowCount(), 3);
    setSpin(e.countSpinner(), 5);
    EXPECT_TRUE(e.countPanel()->changed());
    EXPECT_EQ(e.countPanel()->colour(), ctx().renkkirmizi);
    EXPECT_TRUE(e.countSave()->isEnabled());
    EXPECT_TRUE(e.countCancel()->isEnabled());
    // Back to the stored count: neutral again.
    setSpin(e.countSpinner(), 3);
    EXPECT_FALSE(e.countSave()->isEnabled());
    setSpin(e.countSpinner(), 5);
    click(e.countSave());
    EXPECT_EQ(stored(2001, "testadet").toNumber(), 5);
    EXPECT_EQ(e.model()->rowCount(), 5);
    EXPECT_FALSE(e.countPanel()->changed());
    // The grid: red while it differs, saved through the copy.
    EXPECT_FALSE(e.gridSave()->isEnabled());
    typeCell(e.grid(), 3, 0, "FİZİK");
    typeCell(e.grid(), 3, 1, "12");
    EXPECT_TRUE(e.gridPanel()->changed());
    EXPECT_TRUE(e.gridSave()->isEnabled());
    // Test 5 has no questions yet: refused, nothing written.
    click(e.gridSave());
    EXPECT_TRUE(dialogs_.lastText().startsWith("5. test")) << dialogs_.lastText().toStdString();
    EXPECT_EQ(kp::trim(stored(2004, "anatest").toText()), "");
    typeCell(e.grid(), 4, 1, "8");
    typeCell(e.grid(), 1, 3, "ALT");
    click(e.gridSave());
    EXPECT_FALSE(e.gridPanel()->changed());
    EXPECT_EQ(kp::trim(stored(2004, "anatest").toText()), "FİZİK");
    EXPECT_EQ(stored(2004, "soruadet").toNumber(), 12);
    EXPECT_EQ(stored(2005, "soruadet").toNumber(), 8);
    EXPECT_EQ(kp::trim(stored(2002, "alttest2").toText()), "ALT");
    // Lowering the count keeps the rows past it in the table.
    setSpin(e.countSpinner(), 2);
    click(e.countSave());
    EXPECT_EQ(e.model()->rowCount(), 2);
    EXPECT_EQ(stored(2005, "soruadet").toNumber(), 8);
    // Only the administrator defines tests.
    ctx().superyetki = false;
    setSpin(e.countSpinner(), 4);
    click(e.countSave());
    EXPECT_EQ(stored(2001, "testadet").toNumber(), 2);
    EXPECT_EQ(dialogs_.lastText(), "İşlem yetkiniz dahilinde değildir");
    shot(e, "sinav_d_t");
}

TEST_F(TypeDefFormsTest, ScoreTypesEditorPanels) {
    defineUserType(12, 2, 3);
    choose(12, 1);
    const int top = kc::typeBlockStart(12);
    kc::ScoreTypesEditor e;
    showForm(e);
    // Empty captions were stored with their defaults at opening.
    EXPECT_EQ(kp::rtrim(stored(top, "ifadeler").toText()), "OKUL");
    EXPECT_EQ(kp::rtrim(stored(top + 1, "ifadeler").toText()), "BÖLÜM");
    EXPECT_EQ(kp::rtrim(stored(top + 2, "ifadeler").toText()), "SINIF");
    EXPECT_FALSE(e.captionsPanel()->changed());
    EXPECT_EQ(e.model()->rowCount(), 3);
    EXPECT_EQ(e.countSpinner()->value(), 3);
    // Score names.
    typeCell(e.grid(), 1, 0, "SAYISAL");
    EXPECT_TRUE(e.namesPanel()->changed());
    click(e.namesPanel()->saveButton());
    EXPECT_EQ(kp::rtrim(stored(top + 1, "puanturu").toText()), "SAYISAL");
    EXPECT_FALSE(e.namesPanel()->changed());
    // Wrongs: stored 3; unticking sets 0 and turns red; saving stores 0.
    EXPECT_TRUE(e.wrongsTick()->isChecked());
    EXPECT_EQ(e.wrongsSpinner()->value(), 3);
    EXPECT_FALSE(e.wrongsPanel()->changed());
    click(e.wrongsTick());
    EXPECT_EQ(e.wrongsSpinner()->value(), 0);
    EXPECT_FALSE(e.wrongsSpinner()->isEnabled());
    EXPECT_TRUE(e.wrongsPanel()->changed());
    click(e.wrongsPanel()->saveButton());
    EXPECT_EQ(stored(top, "dogyan").toNumber(), 0);
    EXPECT_FALSE(e.wrongsPanel()->changed());
    // Ticking a stored 0 leaves the panel grey until a value is chosen.
    click(e.wrongsTick());
    EXPECT_FALSE(e.wrongsPanel()->changed());
    setSpin(e.wrongsSpinner(), 4);
    EXPECT_TRUE(e.wrongsPanel()->changed());
    click(e.wrongsPanel()->saveButton());
    EXPECT_EQ(stored(top, "dogyan").toNumber(), 4);
    EXPECT_EQ(ctx()._dogyan, 4);
    // Captions: retyping the same text stays grey, one letter more turns red.
    QLineEdit* box = e.captionBox(3);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "SINIF");
    EXPECT_FALSE(e.captionsPanel()->changed());
    QTest::keyClicks(box, "I");
    EXPECT_TRUE(e.captionsPanel()->changed());
    click(e.showTick(2));
    click(e.captionsPanel()->saveButton());
    EXPECT_EQ(kp::rtrim(stored(top + 2, "ifadeler").toText()), "SINIFI");
    EXPECT_EQ(stored(top + 1, "varyok").toNumber(), 1);
    EXPECT_EQ(ctx().ifades, "SINIFI");
    EXPECT_TRUE(ctx().varyokb);
    EXPECT_FALSE(e.captionsPanel()->changed());
    // Look-only users save nothing.
    ctx().superyetki = false;
    ctx().hyetki[kc::RightExams - 1] = 1;
    setSpin(e.wrongsSpinner(), 5);
    click(e.wrongsPanel()->saveButton());
    EXPECT_EQ(stored(top, "dogyan").toNumber(), 4);
    shot(e, "sinav_p_t");
}

TEST_F(TypeDefFormsTest, ScoreCaptionsAreReadByTheirFieldBeforeAnyRowIsWritten) {
    defineUserType(12, 2, 3);
    choose(12, 1);
    const int top = kc::typeBlockStart(12);
    kc::ScoreTypesEditor e;
    showForm(e);
    const int width = snvtur().field(snvtur().fieldIndex("ifadeler")).width;
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(e.captionBox(g)->maxLength(), width) << g;
    // The first caption changed, the third wider than the field (a box given more room than its
    // field, as no key can): refused with the shared message, the text kept, no row written.
    QLineEdit* first = e.captionBox(1);
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, "KURUM");
    QLineEdit* third = e.captionBox(3);
    third->setMaxLength(40);
    third->setFocus();
    third->selectAll();
    const QString wide = QString(width, u'S') + "I";
    QTest::keyClicks(third, wide);
    click(e.captionsPanel()->saveButton());
    EXPECT_EQ(dialogs_.lastText(), kp::textRefusal(wide, width));
    EXPECT_EQ(third->text(), wide);
    EXPECT_EQ(e.focusWidget(), third);
    EXPECT_EQ(kp::rtrim(stored(top, "ifadeler").toText()), "OKUL");
    EXPECT_EQ(kp::rtrim(stored(top + 2, "ifadeler").toText()), "SINIF");
    EXPECT_TRUE(e.captionsPanel()->changed());
    // Within the field, both are stored.
    third->setMaxLength(width);
    EXPECT_EQ(third->text(), QString(width, u'S'));
    click(e.captionsPanel()->saveButton());
    EXPECT_EQ(kp::rtrim(stored(top, "ifadeler").toText()), "KURUM");
    EXPECT_EQ(kp::rtrim(stored(top + 2, "ifadeler").toText()), QString(width, u'S'));
}

TEST_F(TypeDefFormsTest, ScoreNamesFollowTheStoredCount) {
    // Type 9 is built in with two score types; the table says three.
    ASSERT_TRUE(snvtur().go(kc::typeBlockStart(9)));
    ASSERT_TRUE(snvtur().replace("puanadet", 3));
    choose(9, 1);
    kc::ScoreTypesEditor e;
    showForm(e);
    EXPECT_EQ(e.countSpinner()->value(), 2);
    EXPECT_EQ(e.model()->rowCount(), 3);
    EXPECT_EQ(ctx()._puanadet, 3);
    typeCell(e.grid(), 2, 0, "ÜÇÜNCÜ");
    click(e.namesPanel()->saveButton());
    EXPECT_EQ(kp::rtrim(stored(kc::typeBlockStart(9) + 2, "puanturu").toText()), "ÜÇÜNCÜ");
}

// A type that ships empty is defined to the end through the editors, from its test count to its
// coefficients; before that its exam list says why it does not open, afterwards it opens and an
// exam of the type is scored.
TEST_F(TypeDefFormsTest, AnEmptyUserTypeIsDefinedThroughItsEditorsAndItsExamListOpens) {
    const int top = kc::typeBlockStart(12);
    ASSERT_EQ(stored(top, "puanadet").toNumber(), 0);
    ctx().ak_sinav = 12;
    {
        kc::ExamListForm l;
        EXPECT_FALSE(l.opened());
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Ders Tanımlı Sınavlar (Max 8 ders) sınav türü henüz tanımlanmamış: "
                                                         "testleri (\"Test - Altders \") ve puan türleri (\"Puan türleri ve "
                                                         "ifadeler\") yok. Sınav türü tanımlarından tanımlandıktan sonra sınav "
                                                         "listesi açılır."));
    }
    choose(12, 1);
    {
        kc::TestDefinitionsEditor e;
        showForm(e);
        setSpin(e.countSpinner(), 2);
        click(e.countSave());
        ASSERT_EQ(e.model()->rowCount(), 2);
        typeCell(e.grid(), 0, 0, "MATEMATİK");
        typeCell(e.grid(), 0, 1, "4");
        typeCell(e.grid(), 1, 0, "FİZİK");
        typeCell(e.grid(), 1, 1, "2");
        click(e.gridSave());
        EXPECT_FALSE(e.gridPanel()->changed());
    }
    choose(12, 1);
    {
        kc::ScoreTypesEditor e;
        showForm(e);
        EXPECT_FALSE(e.countSpinner()->isReadOnly());
        EXPECT_EQ(e.model()->rowCount(), 0);
        EXPECT_FALSE(e.countPanel()->changed());
        setSpin(e.countSpinner(), 2);
        EXPECT_TRUE(e.countPanel()->changed());
        click(e.countPanel()->saveButton());
        EXPECT_EQ(stored(top, "puanadet").toNumber(), 2);
        EXPECT_FALSE(e.countPanel()->changed());
        ASSERT_EQ(e.model()->rowCount(), 2);
        typeCell(e.grid(), 0, 0, "SAYISAL");
        typeCell(e.grid(), 1, 0, "TOPLAM");
        click(e.namesPanel()->saveButton());
        EXPECT_EQ(kp::rtrim(stored(top + 1, "puanturu").toText()), "TOPLAM");
        shot(e, "sinav_p_t_adet");
    }
    ctx().ak_sinav = 12;
    int level = 0;
    {
        kc::ExamListForm l;
        EXPECT_TRUE(l.opened());
        level = ctx().ak_sinif;
    }
    choose(12, level);
    {
        kc::CoefficientsEditor e;
        ASSERT_TRUE(e.opened());
        showForm(e);
        ASSERT_EQ(e.model()->rowCount(), 2);
        typeCell(e.grid(), 0, 1, "100");
        typeCell(e.grid(), 0, 2, "10");
        click(e.saveButton());
    }
    // An exam of the type: key ABCD / EA, one sheet with three rights in test 1.
    setType(12, level);
    ASSERT_TRUE(kc::OGRENCI2(1));
    ASSERT_TRUE(kc::sinavdosyaac());
    kp::Table& list = kp::ws()[ctx()._sinav];
    ASSERT_TRUE(list.append({{"sinavadi", kp::Value("DENEME")}, {"dosya", kp::Value("12_1_0101")}, {"test1a", kp::Value("ABCD")},
                             {"test2a", kp::Value("EA")}, {"tarih", kp::Value(QDate(2014, 3, 5))}}));
    kc::publishCurrentExam(list);
    ctx()._dogyandbf = 0;
    ASSERT_TRUE(kc::dosyalariac());
    kp::Table& results = kp::ws()[ctx().sele1];
    ASSERT_TRUE(results.append({{"isim", kp::Value("CAN ER")}, {"testcev1", kp::Value("ABCA")}, {"testcev2", kp::Value("E ")}}));
    ASSERT_TRUE(kc::FORMULYAP());
    ASSERT_TRUE(kc::scoring::calculateExam());
    ASSERT_TRUE(results.go(1));
    EXPECT_EQ(results.n("testd10"), 3);
    EXPECT_EQ(results.n("testd20"), 1);
    EXPECT_DOUBLE_EQ(results.n("puan10"), 130);
}

TEST_F(TypeDefFormsTest, SubTestCountsOfOneLevel) {
    defineUserType(19, 3, 1);
    const int top = kc::typeBlockStart(19);
    ASSERT_TRUE(snvtur().go(top));
    ASSERT_TRUE(snvtur().replace({{"alttest1", QString("ALT-A")}, {"alttest2", QString("ALT-B")}}));
    ASSERT_TRUE(snvtur().go(top + 80 + 1));
    ASSERT_TRUE(snvtur().replace("dbfss1", 7));
    choose(19, 9);
    kc::SubTestCountsEditor e;
    showForm(e);
    EXPECT_EQ(e.windowTitle(), "ZET 9-10   <   Lise 1. Sınıflar   >  Altders Soru Sayıları");
    ASSERT_EQ(e.model()->rowCount(), 3);
    const int ad1 = e.model()->column("sayi1"), ad3 = e.model()->column("sayi3");
    EXPECT_EQ(e.model()->index(1, ad1).data().toString().trimmed(), "7");
    // A sub-test without a name: dark red.
    EXPECT_EQ(e.model()->index(0, ad3).data(Qt::BackgroundRole).value<QColor>(), QColor(139, 0, 0));
    EXPECT_EQ(e.model()->index(0, ad1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(e.saveButton()->isEnabled());
    typeCell(e.grid(), 0, ad1, "12");
    typeCell(e.grid(), 0, ad3, "4");
    typeCell(e.grid(), 2, ad1, "999");  // more than a test can hold: refused
    EXPECT_TRUE(dialogs_.lastText().contains("arasında")) << dialogs_.lastText().toStdString();
    EXPECT_TRUE(e.panel()->changed());
    click(e.saveButton());
    EXPECT_EQ(stored(top + 80, "dbfss1").toNumber(), 12);
    EXPECT_EQ(stored(top + 80, "dbfss3").toNumber(), 4);
    EXPECT_EQ(stored(top + 81, "dbfss1").toNumber(), 7);
    EXPECT_EQ(stored(top + 82, "dbfss1").toNumber(), 0);
    // Other levels untouched; the model reads the counts at this level.
    EXPECT_EQ(stored(top, "dbfss1").toNumber(), 0);
    EXPECT_EQ(kc::loadExamModel(19, 9, &snvtur()).r_ssdbf(1, 1), 12);
    EXPECT_FALSE(e.panel()->changed());
    shot(e, "sinav_s_s");
}

TEST_F(TypeDefFormsTest, SubjectLinksThroughThePicker) {
    defineUserType(8, 2, 1);
    const int top = kc::typeBlockStart(8);
    ASSERT_TRUE(snvtur().go(top));
    ASSERT_TRUE(snvtur().replace("alttest1", QString("MEKANİK")));
    QString choice = "11FİZİK               ";
    kc::registerForm("dersler", [&choice](QWidget*) {
        EXPECT_EQ(ctx().ilkders, ".");
        EXPECT_FALSE(ctx().ders_suz);
        ctx().ilkders = choice;
    });
    choose(8, 10);
    kc::SubjectLinksEditor e;
    showForm(e);
    EXPECT_EQ(e.windowTitle(), "Yabancı Öğrenciler Sınavı (YÖS)   <   Lise 2. Sınıflar   >  Ders - Konu ilişkilendirmesi");
    ASSERT_EQ(e.model()->rowCount(), 2);
    EXPECT_EQ(e.nameBox(1)->text(), "DERS-1");
    EXPECT_EQ(e.nameBox(2)->text(), "MEKANİK");
    // The link cell of a sub-test without a name is grey.
    EXPECT_EQ(e.model()->index(0, e.model()->column("sayi2")).data(Qt::BackgroundRole).value<QColor>(), QColor(211, 211, 211));
    click(e.linkButton(2));
    EXPECT_EQ(e.linkButton(2)->text(), "11 FİZİK");
    EXPECT_TRUE(e.panel()->changed());
    choice = "03MATEMATİK           ";
    click(e.linkButton(1));
    // Closed without choosing: unchanged.
    choice = ".";
    click(e.linkButton(1));
    EXPECT_EQ(e.linkButton(1)->text(), "03 MATEMATİK");
    // The second row.
    e.grid()->setCurrentIndex(e.model()->index(1, 0));
    EXPECT_EQ(e.nameBox(1)->text(), "DERS-2");
    EXPECT_EQ(e.linkButton(2)->text(), "Ders seçiniz");
    click(e.saveButton());
    const int level = kc::levelBlockStart(8, 10);
    EXPECT_EQ(stored(level, "dbfkn1").toText(), QString("11 FİZİK").leftJustified(20));
    EXPECT_EQ(kp::rtrim(stored(level, "dbfkn0").toText()), "03 MATEMATİK");
    EXPECT_EQ(kp::rtrim(stored(level + 1, "dbfkn0").toText()), "");
    const kc::ExamModel m = kc::loadExamModel(8, 10, &snvtur());
    EXPECT_EQ(m.r_konuno(1, 1), 11);
    EXPECT_EQ(m.r_konuno(1, 6), 3);
    EXPECT_FALSE(e.panel()->changed());
    // Another dBase reader sees the links and the padded table.
    ASSERT_TRUE(snvtur().flush());
    const QStringList back = python("t=dbf.Table(sys.argv[1], codepage='cp1254'); t.open()\n"
                                    "r=t[int(sys.argv[2])-1]\n"
                                    "print(len(t)); print(r.dbfkn1.rstrip()); print(r.dbfkn0.rstrip())\n",
                                    {snvtur().path(), QString::number(level)});
    EXPECT_EQ(back, (QStringList{"6000", "11 FİZİK", "03 MATEMATİK"}));
    shot(e, "sinav_k_d");
}

TEST_F(TypeDefFormsTest, CoefficientsSaveCopyAndTrial) {
    defineUserType(11, 3, 2, {40});
    const int top = kc::typeBlockStart(11);
    ASSERT_TRUE(snvtur().go(top));
    ASSERT_TRUE(snvtur().replace("dogyan", 3));  // the trial keeps to four wrongs all the same
    choose(11, 1);
    kc::CoefficientsEditor e;
    ASSERT_TRUE(e.opened());
    showForm(e);
    EXPECT_EQ(e.windowTitle(), "Ders Tanımlı Sınavlar (Max 12 Ders)   <    ...    >  Puan hesaplama ve katsayılar");
    ASSERT_EQ(e.model()->rowCount(), 2);
    EXPECT_EQ(e.model()->columnCount(), 5);
    EXPECT_EQ(e.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "DERS-1");
    EXPECT_EQ(e.model()->index(0, 0).data().toString().trimmed(), "P1");
    EXPECT_EQ(e.scoreLabel(2)->text(), "P2");
    EXPECT_FALSE(e.saveButton()->isEnabled());
    typeCell(e.grid(), 0, 1, "100");
    typeCell(e.grid(), 0, 2, "3,5");
    EXPECT_TRUE(e.panel()->changed());
    EXPECT_TRUE(e.saveButton()->isEnabled());
    // The trial uses the formulas of the last save.
    setSpin(e.rights(1), 20);
    setSpin(e.wrongs(1), 8);
    EXPECT_EQ(e.netBox(1)->text(), "18.00");
    EXPECT_EQ(e.scoreBox(1)->text(), "0.000");
    click(e.saveButton());
    EXPECT_FALSE(e.panel()->changed());
    EXPECT_EQ(stored(top, "taban1").toNumber(), 100);
    EXPECT_EQ(stored(top, "katsayi1").toNumber(), 3.5);
    EXPECT_EQ(e.formulas().at(0), "100.000+3.500*ee[4,1]+0");
    setSpin(e.wrongs(1), 9);
    setSpin(e.wrongs(1), 8);
    EXPECT_EQ(e.scoreBox(1)->text(), "163.000");
    // The calculator's formula for the stored rows is the same text.
    ASSERT_TRUE(kc::r_atama());
    ASSERT_TRUE(kc::FORMULYAP());
    EXPECT_EQ(ctx().formul.value(1), "100.000+3.500*ee[4,1]+0");
    // Proportional: default 40, trial 20, 10 rights and 4 wrongs give 9 scaled to 18.
    EXPECT_FALSE(e.trialCount(1)->isVisibleTo(&e));
    click(e.proportionalTick());
    EXPECT_EQ(stored(top, "puanoran").toNumber(), 1);
    EXPECT_TRUE(e.trialCount(1)->isVisibleTo(&e));
    setSpin(e.trialCount(1), 20);
    setSpin(e.rights(1), 10);
    setSpin(e.wrongs(1), 4);
    EXPECT_EQ(e.netBox(1)->text(), "18.00");
    EXPECT_EQ(e.scoreBox(1)->text(), "163.000");
    // A trial count of 0: no net, no score, a message; no division by zero.
    dialogs_.calls.clear();
    setSpin(e.trialCount(1), 0);
    EXPECT_EQ(e.netBox(1)->text(), "");
    EXPECT_EQ(e.scoreBox(1)->text(), "");
    EXPECT_EQ(e.scoreBox(2)->text(), "");
    ASSERT_EQ(dialogs_.texts("wait").size(), 1);
    EXPECT_TRUE(dialogs_.lastText().contains("deneme soru sayısı 0")) << dialogs_.lastText().toStdString();
    setSpin(e.trialCount(1), 40);
    EXPECT_EQ(e.netBox(1)->text(), "9.00");
    // A zero count left from before is told when the switch is ticked again.
    click(e.proportionalTick());
    EXPECT_FALSE(e.trialCount(2)->isVisibleTo(&e));
    e.trialCount(2)->setValue(0);
    EXPECT_EQ(e.netBox(2)->text(), "0.00");
    dialogs_.calls.clear();
    click(e.proportionalTick());
    EXPECT_EQ(e.netBox(2)->text(), "");
    EXPECT_EQ(e.scoreBox(1)->text(), "");
    EXPECT_EQ(dialogs_.texts("wait").size(), 1);
    setSpin(e.trialCount(2), 40);
    EXPECT_EQ(e.scoreBox(1)->text(), "131.500");
    // Copy to all levels: offsets 10 .. 150, not level 1.
    typeCell(e.grid(), 1, 1, "50");
    typeCell(e.grid(), 1, 4, "2");
    click(e.copyButton());
    for (int offset = 10; offset <= 150; offset += 10) {
        EXPECT_EQ(stored(top + offset, "taban1").toNumber(), 100) << offset;
        EXPECT_EQ(stored(top + offset, "katsayi1").toNumber(), 3.5) << offset;
        EXPECT_EQ(stored(top + offset + 1, "taban1").toNumber(), 50) << offset;
        EXPECT_EQ(stored(top + offset + 1, "katsayi3").toNumber(), 2) << offset;
    }
    EXPECT_EQ(stored(top + 160, "taban1").toNumber(), 0);
    EXPECT_EQ(stored(top + 1, "taban1").toNumber(), 0);  // level 1 until its own save
    EXPECT_TRUE(e.panel()->changed());
    EXPECT_EQ(e.formulas().at(1), "50.000+2.000*ee[4,3]+0");
    // The switch is kept for the level.
    {
        kc::CoefficientsEditor again;
        EXPECT_TRUE(again.proportionalTick()->isChecked());
        EXPECT_TRUE(again.trialCount(1)->isVisibleTo(&again));
    }
    shot(e, "sinav_puan");
    // A base score that does not fit its field is refused with the field's message.
    typeCell(e.grid(), 0, 1, "12345678");
    EXPECT_TRUE(dialogs_.lastText().contains("sığmıyor")) << dialogs_.lastText().toStdString();
}

TEST_F(TypeDefFormsTest, BuiltInTypesSayTheirStructureIsFixed) {
    for (int row : {3, 11}) {
        choose(row, 9);
        kc::SubTestCountsEditor e;
        showForm(e);
        QLabel* note = e.findChild<QLabel*>("sabittur");
        EXPECT_EQ(note != nullptr && note->isVisible(), row == 3) << row;
        if (row == 3) shot(e, "sinav_s_s_sabit");
    }
}

TEST_F(TypeDefFormsTest, CoefficientsOfABuiltInTypeWithManyTests) {
    choose(10, 11);  // twelve tests of 30, six score types
    kc::CoefficientsEditor e;
    ASSERT_TRUE(e.opened());
    showForm(e);
    EXPECT_EQ(e.model()->columnCount(), 14);
    EXPECT_EQ(e.model()->rowCount(), 6);
    EXPECT_NE(e.netBox(12), nullptr);
    EXPECT_NE(e.scoreBox(6), nullptr);
    shot(e, "sinav_puan_12");
}

}  // namespace
