// The survey list: file codes, the survey's own tables, changes and deletions, the participation
// count, and the list and header editor driven by events.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/year_fixture.h"
#include "definitions/cardlayout.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "surveys/plugin.h"
#include "surveys/surveylist.h"
#include "surveys/surveys.h"

using namespace kc;
using namespace kc::surveys;

namespace {

// Decodes a literal as UTF-8, so letters such as ş or İ become whole characters and compare equal
// to the text the tables and widgets give back.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Each test starts with the survey list open in the year folder, the clock at 1 December 2016 and
// the exam right at its delete level. The clock matters because a survey's code is built from
// today and its row: the first one saved gets 11220161, which the tests write out in table names
// and paths.
class Surveys : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 12, 1), QTime(10, 0));
        // The levels are stored from index 0 while the right's number counts from 1, hence the
        // minus one. Tests on refusals lower this value afterwards.
        ctx().hyetki[RightExams - 1] = LevelDelete;
        ASSERT_TRUE(openSurveyList());
    }
    // The code, the fourth member, stays empty, since a new survey gets its code while it is
    // saved. The default date differs from the fixture's clock, so a code built from the wrong one
    // of the two would show.
    static SurveyHeader header(const char* name, const QDate& date = QDate(2016, 11, 28), const char* note = "") {
        return {date, u8(name), u8(note), {}};
    }
    // Appends a respondent into the survey's answers table on disk.
    void addRespondent(const QString& code, const char* name, bool deleted = false) {
        // Opens the file through a handle of its own, outside the workspace. The tests close the
        // workspace's answers table before they call this. A failed ASSERT here leaves only the
        // helper, not the test that called it.
        auto t = kp::Table::open(path(tablePath(answersTableName(code).toLower(), YearFolder)));
        ASSERT_TRUE(t.ok());
        ASSERT_TRUE(t.value()->append({{"isim", u8(name)}, {"ogno", "101"}}));
        // The deletion applies to the current row, which is the one just appended.
        if (deleted) {
            ASSERT_TRUE(t.value()->deleteRecord());
        }
        t.value()->close();
    }
    // What the test does inside the editor while it is open. Set it before a click that opens the
    // editor: the openChild callback calls it, and calling an empty std::function throws.
    std::function<void(SurveyEditorForm&)> act_;
    // Names of the forms the list asked to open, in order; the tests replace openChild to fill it.
    QStringList opened_;
};

TEST_F(Surveys, FileCodes) {
    struct Case { QDate date; int recno; const char* code; };
    // Day, month, year and row are joined without padding: 1, 12, 2016 and 5 give 11220165, while
    // 9, 5, 2016 and 3 give 9520163. The length therefore varies with the date and the row.
    const Case cases[] = {{QDate(2016, 12, 1), 5, "11220165"},
                          {QDate(2016, 5, 9), 3, "9520163"},
                          {QDate(2013, 12, 21), 12, "2112201312"},
                          {QDate(2017, 1, 10), 101, "1012017101"}};
    for (const Case& c : cases) EXPECT_EQ(fileCode(c.date, c.recno), c.code) << c.code;
    // Blanks around the code must not reach the table name, as it also becomes a file name.
    EXPECT_EQ(answersTableName(" 11220165 "), "a1o_11220165");
    EXPECT_EQ(questionTableName("11220165"), "a1k_11220165");
}

TEST_F(Surveys, NewSurveysGetTheirCodeFromTodayAndTheRowAndChangesKeepIt) {
    // Four rows go in first so that the next survey lands on row 5 and the row's share of the code
    // can be told from the day's.
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(saveSurvey(true, header("Eski")));
    setNow(QDate(2016, 12, 1));
    ASSERT_TRUE(saveSurvey(true, header("Veli memnuniyeti", QDate(2016, 11, 28), "Ekim dönemi")));
    kp::Table& t = surveyList();
    // Saving leaves the new row current. The later save with false depends on this, because it
    // changes whichever row is current.
    EXPECT_EQ(t.recno(), 5);
    EXPECT_EQ(t.s("anketdosya"), "11220165");  // stored today, not on the survey's date
    EXPECT_EQ(t.d("tarih"), QDate(2016, 11, 28));
    EXPECT_EQ(t.s("ankettur1"), u8("Veli memnuniyeti"));
    EXPECT_EQ(t.s("ankettur2"), u8("Ekim dönemi"));

    // A change writes date, name and description, never the code.
    setNow(QDate(2017, 2, 3));
    // Built again from the new clock, the code would be 3220175. The answers and question tables
    // are named after the code, so a changed code would no longer lead to them.
    ASSERT_TRUE(saveSurvey(false, header("Öğrenci memnuniyeti", QDate(2017, 2, 1), "Şubat")));
    EXPECT_EQ(t.recno(), 5);
    EXPECT_EQ(t.s("anketdosya"), "11220165");
    EXPECT_EQ(t.d("tarih"), QDate(2017, 2, 1));
    EXPECT_EQ(t.s("ankettur1"), u8("Öğrenci memnuniyeti"));
    EXPECT_EQ(t.reccount(), 5);

    // A missing date is refused and writes nothing, new or not.
    const kp::Status bad = saveSurvey(true, header("Tarihsiz", QDate()));
    // An invalid QDate stands for the missing date. The row count and the name checked below show
    // that neither an empty row nor a half-made change is left behind.
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.message(), u8("Anket Tarihi hatalı; tarihi gg/aa/yyyy biçiminde giriniz."));
    EXPECT_FALSE(saveSurvey(false, header("Tarihsiz", QDate())));
    EXPECT_EQ(t.reccount(), 5);
    EXPECT_EQ(t.s("ankettur1"), u8("Öğrenci memnuniyeti"));

    // The context the survey screen reads.
    setSurveyContext();
    // The values come from the current row of the list, still row 5 after the refused saves.
    EXPECT_EQ(ctx().aktifsinyer, 5);
    EXPECT_EQ(ctx().aktifdosya, "11220165");
    EXPECT_EQ(ctx().aktifsinav, u8("Öğrenci memnuniyeti"));
    EXPECT_EQ(ctx().aktiftar, QDate(2017, 2, 1));
    EXPECT_EQ(ctx().aktifacik, u8("Şubat"));
}

TEST_F(Surveys, OpeningCreatesTheTablesOnceAndFindsThemAgain) {
    ASSERT_TRUE(saveSurvey(true, header("Deneme")));
    // Read back from the current row, because saveSurvey returns only a status.
    const QString code = currentSurvey().code;
    ASSERT_EQ(code, "11220161");
    ASSERT_TRUE(openSurveyTables(code));
    EXPECT_EQ(ctx().aktifdosya, code);
    // sele1 and sele2 hold the workspace names of the answers and question tables; later code
    // reaches both tables through them.
    EXPECT_EQ(ctx().sele1, "a1o_" + code);
    EXPECT_EQ(ctx().sele2, "a1k_" + code);
    kp::Table& answers = kp::ws()[ctx().sele1];
    kp::Table& questions = kp::ws()[ctx().sele2];
    EXPECT_EQ(answers.reccount(), 0);
    // The answers start empty, but the question table is filled on creation with 200 rows,
    // numbered in soruno like their record numbers and with no topic yet.
    ASSERT_EQ(questions.reccount(), 200);
    EXPECT_EQ(questions.recno(), 1);
    for (questions.goTop(); !questions.eof(); questions.skip()) {
        // n() gives a number that is rounded before it is compared with the integer record number.
        EXPECT_EQ(qRound(questions.n("soruno")), questions.recno());
        EXPECT_TRUE(questions.s("bolum1").isEmpty());
    }
    // Both in the year folder, read back from the files.
    const QStringList lines = kt::runPython(
        "a=dbf.Table(sys.argv[1]);a.open();k=dbf.Table(sys.argv[2]);k.open()\n"
        "print(len(a),len(k),k[0].soruno,k[199].soruno,repr(k[0].bolum1.strip()))",
        {path("2014/a1o_" + code + ".dbf"), path("2014/a1k_" + code + ".dbf")});
    ASSERT_EQ(lines.size(), 1);
    // The Python reader counts from 0, so k[0] is question 1 and k[199] is question 200. Reading
    // with another library checks the files themselves, not just what the workspace holds.
    EXPECT_EQ(lines[0], "0 200 1 200 ''");

    // What the screen wrote is found again on the next opening.
    questions.go(3);
    ASSERT_TRUE(questions.replace("bolum1", u8("Ders çalışma")));
    ASSERT_TRUE(answers.append({{"isim", u8("AYŞE")}}));
    // Both tables are closed so that the next opening has to go back to the files. Otherwise the
    // rows could come from tables that were still open.
    kp::ws().close(ctx().sele1);
    kp::ws().close(ctx().sele2);
    ASSERT_TRUE(openSurveyTables(code));
    EXPECT_EQ(kp::ws()[ctx().sele1].reccount(), 1);
    EXPECT_EQ(kp::ws()[ctx().sele2].reccount(), 200);
    EXPECT_EQ(kp::ws()[ctx().sele2].recno(), 1);
    kp::ws()[ctx().sele2].go(3);
    EXPECT_EQ(kp::ws()[ctx().sele2].s("bolum1"), u8("Ders çalışma"));

    // A code of three characters or fewer opens nothing.
    ctx().sele1 = "onceki";
    // The blanks do not count: five characters are passed, three remain. The marker in sele1 shows
    // that a refused code leaves the context as it was.
    EXPECT_FALSE(openSurveyTables(" 123 "));
    EXPECT_EQ(ctx().sele1, "onceki");
    EXPECT_FALSE(kp::Table::exists(path("2014/a1o_123.dbf")));
}

TEST_F(Surveys, DeletingHidesTheSurveyAndKeepsItsTables) {
    // Two surveys, so that a row remains for the list to move to after the deletion.
    ASSERT_TRUE(saveSurvey(true, header("Birinci")));
    ASSERT_TRUE(saveSurvey(true, header("İkinci", QDate(2016, 10, 3))));
    const QString code = currentSurvey().code;
    ASSERT_TRUE(openSurveyTables(code));
    kp::ws().close(ctx().sele1);
    kp::ws().close(ctx().sele2);
    // Goes in before the deletion, so the count at the end shows that the answers outlive the
    // survey's row.
    addRespondent(code, "AYŞE");
    EXPECT_EQ(deleteQuestion(currentSurvey()), u8("İkinci 03/10/2016 silinecek,\n\n Emin misiniz ?"));
    ASSERT_TRUE(deleteCurrentSurvey());
    // count() leaves the deleted row out, and the current row is now the remaining survey.
    EXPECT_EQ(surveyList().count(), 1);
    EXPECT_EQ(currentSurvey().name, u8("Birinci"));
    EXPECT_TRUE(kp::Table::exists(path("2014/a1o_" + code + ".dbf")));
    EXPECT_TRUE(kp::Table::exists(path("2014/a1k_" + code + ".dbf")));
    EXPECT_EQ(respondentCount(code), 1);
}

TEST_F(Surveys, ParticipationCountsTheRespondentsNotDeleted) {
    ASSERT_TRUE(saveSurvey(true, header("Deneme")));
    const QString code = currentSurvey().code;
    EXPECT_EQ(respondentCount(code), 0);  // no table yet: none, and nothing is created
    EXPECT_FALSE(kp::Table::exists(path("2014/a1o_" + code + ".dbf")));
    ASSERT_TRUE(openSurveyTables(code));
    kp::ws().close(ctx().sele1);
    addRespondent(code, "AYŞE");
    // Appended and then marked as deleted, so of the three respondents only two count.
    addRespondent(code, "ALİ", true);
    addRespondent(code, "CAN");
    EXPECT_EQ(respondentCount(code), 2);
    kp::ws().select("a_n_k_e_t");
    ASSERT_TRUE(storeParticipation());
    EXPECT_EQ(qRound(surveyList().n("katilim")), 2);
    // An empty code names no table and counts as nobody.
    EXPECT_EQ(respondentCount(""), 0);
}

TEST_F(Surveys, ListAndEditorDrivenByEvents) {
    SurveyListForm list;
    list.show();
    EXPECT_EQ(list.windowTitle(), u8("Anket Değerlendirme"));
    // Takes the place of the real forms and runs inside the mouse click. When mouseClick returns,
    // the child has closed and the list has already taken up its result. Names not handled here,
    // such as hazir_kart, are only recorded.
    list.openChild = [this](const QString& name, QWidget* parent) {
        opened_ << name;
        // sele1 is used without opening anything, which works only because the list opens both
        // tables before it asks for this form.
        if (name == QLatin1String("anket2")) {
            // The survey screen imports two respondents.
            ASSERT_TRUE(kp::ws()[ctx().sele1].append({{"isim", u8("AYŞE")}}));
            ASSERT_TRUE(kp::ws()[ctx().sele1].append({{"isim", u8("CAN")}}));
            return;
        }
        if (name != QLatin1String("yenianket")) return;
        SurveyEditorForm f(parent);
        f.show();
        f.activateWindow();
        // Key events and focus need an active window, so the editor waits for it before act_ runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        act_(f);
    };

    // "Yeni Anket tanımla": today in the date box, the others empty.
    act_ = [](SurveyEditorForm& f) {
        EXPECT_EQ(f.heading()->text(), u8("Yeni Anket Taımlama"));
        EXPECT_EQ(f.dateBox()->text(), "01/12/2016");
        EXPECT_TRUE(f.nameBox()->text().isEmpty());
        EXPECT_TRUE(f.codeBox()->text().isEmpty());
        QTest::keyClicks(f.nameBox(), "Veli anketi");
        f.noteBox()->setText(u8("Güz dönemi"));
        kt::saveScreenshot(f.grab(), "anket0_yenianket");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    };
    QTest::mouseClick(list.newButton(), Qt::LeftButton);
    // The list leaves "Y" in gelen for a new survey and "D" for a change.
    EXPECT_EQ(ctx().gelen, "Y");
    ASSERT_EQ(list.grid()->rowCount(), 1);
    EXPECT_EQ(list.grid()->item(0, 1)->text(), "01/12/2016");
    EXPECT_EQ(list.grid()->item(0, 2)->text(), u8("Veli anketi"));
    EXPECT_EQ(list.grid()->item(0, 3)->text(), u8("Güz dönemi"));
    EXPECT_EQ(list.grid()->item(0, 4)->text(), "0");
    EXPECT_EQ(ctx().aktifdosya, "11220161");
    EXPECT_EQ(ctx().aktifsinav, u8("Veli anketi"));

    // "Git": both tables, then the survey screen; the list counts what it left.
    QTest::mouseClick(list.goButton(0), Qt::LeftButton);
    EXPECT_EQ(opened_.last(), "anket2");
    EXPECT_EQ(ctx().sele1, "a1o_11220161");
    EXPECT_EQ(kp::ws()[ctx().sele2].reccount(), 200);
    // The list counts again after the child returns, and the same number is stored in katilim.
    EXPECT_EQ(list.grid()->item(0, 4)->text(), "2");
    EXPECT_EQ(qRound(surveyList().n("katilim")), 2);

    // "Anket Bilgi Değişiklik": the row's values, the code shown only.
    setNow(QDate(2017, 1, 5));
    act_ = [](SurveyEditorForm& f) {
        EXPECT_EQ(f.heading()->text(), u8("Veli anketi İşlemler"));
        EXPECT_EQ(f.codeBox()->text(), "11220161");
        EXPECT_TRUE(f.codeBox()->isReadOnly());
        f.dateBox()->setText("02/01/2017");
        f.nameBox()->setText(u8("Veli anketi 2"));
        kt::saveScreenshot(f.grab(), "anket0_yenianket_d");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    };
    QTest::mouseClick(list.changeButton(), Qt::LeftButton);
    EXPECT_EQ(ctx().gelen, "D");
    // The clock has moved to 5 January 2017, so a code built again would be 5120171.
    EXPECT_EQ(surveyList().s("anketdosya"), "11220161");
    EXPECT_EQ(list.grid()->item(0, 1)->text(), "02/01/2017");
    EXPECT_EQ(list.grid()->item(0, 2)->text(), u8("Veli anketi 2"));
    EXPECT_EQ(ctx().aktiftar, QDate(2017, 1, 2));

    // A bad date: the message, the editor stays open and nothing changes.
    act_ = [this](SurveyEditorForm& f) {
        // Neither the day nor the month exists. The editor is left without being accepted, and the
        // row keeps the date of the previous change.
        f.dateBox()->setText("32/13/2017");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), u8("Tarih hatalı: 32/13/2017 (gün/ay/yıl olarak giriniz)"));
        EXPECT_NE(f.result(), QDialog::Accepted);
    };
    QTest::mouseClick(list.changeButton(), Qt::LeftButton);
    EXPECT_EQ(surveyList().d("tarih"), QDate(2017, 1, 2));

    // The close image stores nothing.
    act_ = [](SurveyEditorForm& f) {
        f.nameBox()->setText(u8("Başka ad"));
        QTest::mouseClick(f.findChild<QToolButton*>("kapat"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    };
    QTest::mouseClick(list.changeButton(), Qt::LeftButton);
    EXPECT_EQ(surveyList().s("ankettur1"), u8("Veli anketi 2"));

    // "Genel konu havuzu": the card editor on the topic pool: topic (at least two characters) and
    // points.
    QTest::mouseClick(list.poolButton(), Qt::LeftButton);
    EXPECT_EQ(opened_.last(), "hazir_kart");
    EXPECT_EQ(ctx().kart_dosya, "anket");
    const auto card = cardLayout(ctx().kart_dosya, ctx().kurumturu);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, "Anket ....");
    ASSERT_EQ(card->fields.size(), 2);
    EXPECT_EQ(card->fields[0].field, "anketdeger");
    EXPECT_EQ(card->fields[0].caption, "Anket ....");
    EXPECT_EQ(card->fields[0].rule, CardRule::AtLeastTwo);
    EXPECT_EQ(card->fields[1].field, "puan");
    EXPECT_EQ(card->fields[1].caption, u8("Puanı"));

    kt::saveScreenshot(list.grab(), "anket0_list");

    // "Anket Sil" asks; the tables stay.
    dialogs_.answers = {kp::Answer::Cancel};
    // The answer is queued before the click, because the question is asked and answered inside it.
    // Cancel leaves the row in the list; the Ok below removes it.
    QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), u8("Veli anketi 2 02/01/2017 silinecek,\n\n Emin misiniz ?"));
    EXPECT_EQ(list.grid()->rowCount(), 1);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(list.grid()->rowCount(), 0);
    EXPECT_TRUE(kp::Table::exists(path("2014/a1o_11220161.dbf")));
    EXPECT_TRUE(ctx().aktifdosya.isEmpty());

    // Without a row nothing opens.
    opened_.clear();
    QTest::mouseClick(list.changeButton(), Qt::LeftButton);
    QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(opened_.isEmpty());
}

// The editor's date is read by the shared rule: a day that does not exist or a year of two digits
// is refused with the shared message, the focus goes back to the box with what was typed, and the
// list's table stays byte for byte. A name or description longer than its field is refused, not cut.
TEST_F(Surveys, EditorStoresTheDateAsTypedOrRefusesIt) {
    ASSERT_TRUE(saveSurvey(true, header("Veli anketi", QDate(2016, 11, 28))));
    // Gives the list's file as it is on disk, or nothing if it cannot be read. The check for empty
    // content below keeps two failed reads from passing as equal.
    const auto bytes = [] {
        QFile f(surveyList().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    // Has to be set before the editor is built, which then works on the current row instead of a
    // new one.
    ctx().gelen = "D";
    SurveyEditorForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const char* typed : {"29/02/2017", "31/04/2017", "01/02/17", "00/00/0000"}) {
        SCOPED_TRACE(typed);
        // The focus is moved away first, so finding it in the date box afterwards proves that the
        // refusal put it there.
        f.nameBox()->setFocus();
        f.dateBox()->setText(u8(typed));
        // Read back from the box, so the message is compared with what the box really shows.
        const QString shown = f.dateBox()->text();
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), u8("Tarih hatalı: %1 (gün/ay/yıl olarak giriniz)").arg(kp::trim(shown)));
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.dateBox()->text(), shown);
        EXPECT_TRUE(f.dateBox()->hasFocus());
        EXPECT_EQ(bytes(), before);
    }
    // 2016 is a leap year, so the day refused for 2017 is accepted here.
    f.dateBox()->setText("29/02/2016");
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(surveyList().d("tarih"), QDate(2016, 2, 29));

    const QString longName = u8("Öğrenci ve veli memnuniyeti anketi");  // 34 letters, the field takes 30
    for (bool isNew : {true, false}) {
        const kp::Status s = saveSurvey(isNew, {QDate(2016, 3, 1), longName, {}, {}});
        EXPECT_FALSE(s);
        EXPECT_TRUE(s.message().startsWith(u8("Metin çok uzun: Öğrenci")));
        EXPECT_TRUE(s.message().endsWith(u8("(en çok 30 harf yazılabilir)")));
        // Here the name fits and the description is too long, so the refusal can only come from
        // the description.
        const kp::Status n = saveSurvey(isNew, {QDate(2016, 3, 1), u8("Ad"), longName, {}});
        EXPECT_FALSE(n);
    }
    EXPECT_EQ(surveyList().reccount(), 1);
    EXPECT_EQ(surveyList().s("ankettur1"), u8("Veli anketi"));
}

TEST_F(Surveys, GitWithoutACodeOpensNothing) {
    // Appended directly, since saveSurvey would give the row a longer code. Three characters are
    // too few for openSurveyTables, so the click creates no file.
    ASSERT_TRUE(surveyList().append({{"tarih", QDate(2016, 1, 1)}, {"ankettur1", "Eski"}, {"anketdosya", "123"}}));
    SurveyListForm list;
    list.show();
    list.openChild = [this](const QString& name, QWidget*) { opened_ << name; };
    QTest::mouseClick(list.goButton(0), Qt::LeftButton);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_FALSE(kp::Table::exists(path("2014/a1o_123.dbf")));
}

TEST_F(Surveys, SavingAndDeletingNeedTheExamRight) {
    ASSERT_TRUE(saveSurvey(true, header("Deneme")));
    // Lowered only after the survey is saved, as saving needs the right too.
    ctx().hyetki[RightExams - 1] = LevelLook;
    SurveyListForm list;
    list.show();
    list.openChild = [this](const QString& name, QWidget* parent) {
        opened_ << name;
        if (name != QLatin1String("yenianket")) return;
        SurveyEditorForm f(parent);
        f.show();
        f.nameBox()->setText("Yeni");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        // The right is checked on saving: the editor still opens and takes input, and the row
        // count stays at 1.
        EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    };
    QTest::mouseClick(list.newButton(), Qt::LeftButton);
    EXPECT_EQ(surveyList().reccount(), 1);
    // With an Ok ready, the row cannot have survived because of a cancelled question.
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_EQ(surveyList().count(), 1);
    // Level 2 saves and does not delete.
    ctx().hyetki[RightExams - 1] = LevelSave;
    QTest::mouseClick(list.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(surveyList().count(), 1);
}

TEST_F(Surveys, MenuItemOpensTheListWithoutARight) {
    registerSurveysPlugin();
    EXPECT_TRUE(formReady("anket0"));
    EXPECT_TRUE(formReady("yenianket"));
    const MenuEntry* e = findMenuEntry("160000");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->target, "anket0");
    EXPECT_EQ(e->guard.right, 0);
    bool ran = false;
    // Replaces the real form with one that only notes the call, so the menu run opens no window.
    registerForm("anket0", [&ran](QWidget*) { ran = true; });
    // With every level at 0, the entry can run only because its guard names no right.
    ctx().hyetki.fill(0);
    EXPECT_EQ(menuRun("160000", nullptr), MenuRun::Ran);
    EXPECT_TRUE(ran);
    // The stub holds a reference to the local variable ran, so it must not stay registered after
    // this test.
    unregisterForm("anket0");
    unregisterForm("yenianket");
}

}  // namespace
