// The survey screen anket2 driven by clicks and keys over a small survey.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/catalogue.h"
#include "core/findnext.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examforms.h"
#include "exams/reports/statefuncs.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"
#include "surveys/plugin.h"
#include "surveys/surveyscreen.h"

namespace {

using kc::ctx;
using kp::Value;
using kc::surveys::SurveyScreen;

QString u8(const char* s) { return QString::fromUtf8(s); }

// Each test starts from the same small survey: three respondents whose numbers belong to students
// and one whose number does not. The helpers drive the screen through real mouse and key events
// and check the result in the tables, so the signal wiring is tested along with the logic.
class SurveyScreenTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        kc::registerSurveysPlugin();
        kc::statefuncs::registerStateFunctions();
        // Level 3 allows everything the tests do. Lower levels are set inside single tests: at 2
        // deleting is refused, at 1 computing, importing and ticking the edit switch are refused
        // too.
        ctx().hyetki.fill(3);
        kc::Context& c = ctx();
        // sele1 names the respondents table and sele2 the question table. Both must be set before
        // the tables are opened, because answers(), questions() and the helpers below look the
        // tables up by these names.
        c.sele1 = "a1o_9520161";
        c.sele2 = "a1k_9520161";
        c.aktiftar = QDate(2016, 5, 9);
        c.aktifsinav = u8("MOTİVASYON ANKETİ");
        c.aktifacik = u8("9. sınıflar");
        ASSERT_TRUE(kc::dosyaac(c.sele1, kc::YearFolder));
        ASSERT_TRUE(kc::dosyaac(c.sele2, kc::YearFolder));
        ASSERT_TRUE(kc::dosyaac("anket", kc::DataFolder));
        // GELECEK gets no question below, so a test can tell the names in the pool from the topics
        // in use.
        for (const char* name : {"OKUL", "AİLE", "GELECEK"})
            ASSERT_TRUE(kp::ws()["anket"].append({{"anketdeger", Value(u8(name))}}));
        // Topics: OKUL on 1-3, AİLE on 4 and 150.
        for (int q : {1, 2, 3}) topic(q, "OKUL");
        for (int q : {4, 150}) topic(q, u8("AİLE"));
        // The students give two schools and two classes, with 9-A in both schools, so a filter on
        // the class alone and one on school and class give different rows.
        student("1001", u8("AYŞE YILMAZ"), "9-A", u8("ÇINAR LİSESİ"));
        student("1002", u8("BORA KAYA"), "9-B", u8("ÇINAR LİSESİ"));
        student("1003", u8("CEYDA EREN"), "9-A", u8("ZEYTİN LİSESİ"));
        ASSERT_TRUE(kc::OGRENCI2(0));
        // The marks count A as 1 up to E as 5, and a topic's percentage is the sum divided by four
        // times its questions. Here OKUL gets (1 + 3 + 5) / 12 = 75 and AİLE (4 + 4) / 8 = 100.
        respondent("AYSE Y", "1001", marks({{1, u'A'}, {2, u'C'}, {3, u'E'}, {4, u'D'}, {150, u'D'}}));
        respondent("BORA K", "1002", QString(200, u'E'));
        respondent("CEYDA E", "1003", QString(200, u'A'));
        // No student has number 9, so this row stays unmatched. The lower-case e scores nothing,
        // which separates it from the E on question 2.
        respondent("YABANCI", "9", marks({{1, u'e'}, {2, u'E'}}));
        kp::ws().select(c.sele1);
        // The list of printed outputs is shared by all tests in the process, and the tests count
        // its entries, so it has to start empty.
        kp::report::testOutputs().clear();
        // These layouts hold just the fields the tests read. As anket_l1 prints only the name, its
        // texts can be compared directly with the list of respondents.
        writeLayout("anket4", "field 0 0 80 6 : isim\nfield 90 0 40 6 : aanketgr(1)\n");
        writeLayout("anket_l1", "field 0 0 80 6 : isim\n");
        // Cleared last, so that checks for an empty call list see only what the test itself
        // caused.
        dialogs_.calls.clear();
    }
    // A form registered inside a test captures that test's locals by reference and must not
    // outlive it. SetUp registers the plugin again for the next test.
    void TearDown() override {
        for (const char* f : {"anket2", "txtdosya0", "ogrencisec"}) kc::unregisterForm(QString::fromLatin1(f));
        ExamFolderTest::TearDown();
    }
    kp::Table& answers() { return kp::ws()[ctx().sele1]; }
    kp::Table& questions() { return kp::ws()[ctx().sele2]; }
    // Builds an answer string of 200 blanks with the given marks set. Questions count from 1 and
    // string positions from 0, so {150, 'D'} lands at index 149; a question outside 1 to 200 is
    // not allowed.
    static QString marks(const std::vector<std::pair<int, QChar>>& m) {
        QString s(200, u' ');
        for (const auto& [q, c] : m) s[q - 1] = c;
        return s;
    }
    // Relies on record n of the question table holding question n, and checks that before writing.
    // A failed ASSERT leaves only this helper, not the calling test; the same holds for the other
    // helpers.
    void topic(int question, const QString& name) {
        kp::Table& q = questions();
        ASSERT_TRUE(q.go(question));
        ASSERT_EQ(int(q.n("soruno")), question);
        ASSERT_TRUE(q.replace("bolum1", Value(name)));
    }
    void respondent(const QString& name, const QString& no, const QString& answers) {
        ASSERT_TRUE(kp::ws()[ctx().sele1].append({{"isim", Value(name)}, {"ogno", Value(no)}, {"testcev1", Value(answers)}}));
    }
    // The origin given here is what the computation later copies to okul2 of the matching
    // respondent, and so what ends up in the school list.
    void student(const QString& no, const QString& name, const QString& sinif, const QString& origin) {
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", Value(no)}, {"adisoyadi", Value(name)}, {"sinif", Value(sinif)},
                                                 {"okul", Value("001")}, {"gelokul2", Value(origin)}, {"seviye", Value(9)}}));
    }
    // Replaces any layout of that name in the exam folder. The file is closed when f goes out of
    // scope, so it is complete before a report reads it.
    void writeLayout(const QString& name, const QString& detail) {
        ASSERT_TRUE(QDir().mkpath(path("yazici")));
        QFile f(path("yazici/" + name + ".kly"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[detail]\nheight = 8\n" + detail).toUtf8());
    }
    // The respondent record of grid row `row`, by name.
    static QString nameAt(SurveyScreen& s, int row) {
        // The column is looked up by field name because the grid shows every field of the table.
        // Trimming removes the padding, so tests can compare bare names.
        kc::surveys::RespondentModel* m = s.respondentModel();
        return kp::trim(m->index(row, m->column("isim")).data().toString());
    }
    // Reads through the model and not the table, so the result holds only the rows that pass the
    // current filter, in grid order.
    static QStringList names(SurveyScreen& s) {
        QStringList out;
        for (int r = 0; r < s.respondentModel()->rowCount(); ++r) out << nameAt(s, r);
        return out;
    }
    static void click(SurveyScreen& s, const char* caption) {
        QPushButton* b = s.button(u8(caption));
        // Stops here when no button has this caption, so the click below never gets a null widget.
        ASSERT_NE(b, nullptr) << caption;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Moves by single arrow keys, so each entry on the way is chosen in turn, not just the target.
    // Nothing is pressed when the target is already current, and a target beyond the last entry
    // would loop forever.
    static void pick(QComboBox* c, int target) {
        c->setFocus();
        while (c->currentIndex() < target) QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > target) QTest::keyClick(c, Qt::Key_Up);
    }
    // Queued editor commits and the closed editors' deletion.
    static void flush() {
        // processEvents alone does not run deferred deletions posted at this loop level, so they
        // are sent explicitly. Otherwise a later findChild for the editor could return the old,
        // closed one.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Goes through the mouse so that the panel follows the way it does for a user. The row has to
    // be visible in the viewport, as its rectangle supplies the click position.
    static void clickRow(SurveyScreen& s, int row) {
        QTableView* g = s.respondentGrid();
        const QRect r = g->visualRect(s.respondentModel()->index(row, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Finds a respondent by number and returns the table itself, positioned on that record. All
    // results therefore refer to one table: a later call moves the record under an earlier
    // reference, so read the values first. When nothing matches, the test fails and the table is
    // left at its end.
    kp::Table& row(const QString& no) {
        kp::Table& t = answers();
        for (t.goTop(); !t.eof(); t.skip())
            if (t.s("ogno") == no) return t;
        ADD_FAILURE() << no.toStdString();
        return t;
    }
};

TEST_F(SurveyScreenTest, OpensWithTheSurveyItsTopicsAndEveryRespondent) {
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    EXPECT_EQ(s.dateBox()->text(), "09/05/2016");
    EXPECT_EQ(s.surveyBox()->text(), u8("MOTİVASYON ANKETİ"));
    EXPECT_EQ(s.noteBox()->text(), u8("9. sınıflar"));
    // The number of questions is padded to two places. OKUL has questions 1 to 3 and AİLE 4 and
    // 150; a box without a topic shows just the zero count.
    EXPECT_EQ(s.topicBox(1)->text(), "OKUL( 3)");
    EXPECT_EQ(s.topicBox(2)->text(), u8("AİLE( 2)"));
    EXPECT_EQ(s.topicBox(3)->text(), "( 0)");
    // Counts topics that have a question, so GELECEK is left out here, yet it appears in the
    // drop-down entries below.
    EXPECT_EQ(kp::vars().get("maxkonu")->toNumber(), 2);
    EXPECT_EQ(s.topicEntries(), QStringList({"OKUL", u8("AİLE"), "GELECEK", ""}));
    EXPECT_EQ(s.questionModel()->rowCount(), 200);
    EXPECT_EQ(s.questionModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u8("BÖLÜM - 1"));
    EXPECT_EQ(names(s), QStringList({"AYSE Y", "BORA K", "CEYDA E", "YABANCI"}));
    EXPECT_EQ(s.respondentModel()->columnCount(), answers().fieldCount());
    EXPECT_EQ(s.nameBox()->text(), "AYSE Y");
    // Marks 1 to 4 are A, C, E and D, and question 5 is blank, hence the trailing space.
    EXPECT_TRUE(s.answersBox()->toPlainText().startsWith("ACED "));
    EXPECT_EQ(s.answersBox()->toPlainText().count(u'\n'), 4);  // 200 marks in lines of 40
    EXPECT_EQ(s.schoolChoice()->count(), 0);  // nobody matched yet
    EXPECT_EQ(s.searchBox()->toolTip(),
              u8("Bulmak istediğiniz değeri en az 3 harf yazarak \"Sonrakini bul\" butonuna tıklayınız."));
    EXPECT_EQ(s.schoolChoice()->toolTip(), u8("Sınıf"));
    for (const char* c : {"TXT - DAT Dosyadan Öğrenci Bilgilerini Al", "Hesaplamaları Yap", "Öğrenci Karneleri (Tümü)",
                          "Genel Raporlar", "Tüm Liste", "Tüm sınıf", "Excel e Gönder", "Havuzdan değiştir", "Sil",
                          "Karne", "Sonrakini bul"})
        EXPECT_NE(s.button(u8(c)), nullptr) << c;
}

TEST_F(SurveyScreenTest, ComputationMatchesScoresAndShowsTheRespondent) {
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    // Starts from another value so that the 3 below can only come from the computation.
    ctx().havuz = 1;
    click(s, "Hesaplamaları Yap");
    EXPECT_EQ(ctx().havuz, 3);
    kp::Table& a = row("1001");
    EXPECT_EQ(a.s("isim"), u8("AYŞE YILMAZ"));
    EXPECT_EQ(a.s("okul2"), u8("ÇINAR LİSESİ"));
    // The field has three states: empty before any computation, 1 for a matched respondent and 0
    // for one without a match.
    EXPECT_EQ(a.s("secim"), "1");
    EXPECT_EQ(a.n("testp1"), 75);   // A C E over 3 questions
    EXPECT_EQ(a.n("testp2"), 100);  // D on 4 and on 150, both scored
    // E on all three questions gives 15 / 12 = 125, so percentages can exceed 100 and must not be
    // capped.
    EXPECT_EQ(row("1002").n("testp1"), 125);
    // A on both AİLE questions gives (1 + 1) / 8 = 25.
    EXPECT_EQ(row("1003").n("testp2"), 25);
    kp::Table& y = row("9");
    EXPECT_EQ(y.s("isim"), "YABANCI");  // one character: not matched, scored all the same
    EXPECT_EQ(y.s("secim"), "0");
    EXPECT_EQ(y.n("testp1"), 42);  // (0 + 5) / 12
    // The grid shows everybody, the respondent panel the current row, the lists are filled.
    EXPECT_EQ(s.respondentModel()->rowCount(), 4);
    // The panel follows the current row, so the row is clicked again to be sure it shows the
    // computed record.
    clickRow(s, 0);
    EXPECT_EQ(s.nameBox()->text(), u8("AYŞE YILMAZ"));
    EXPECT_EQ(s.originBox()->text(), u8("ÇINAR LİSESİ"));
    EXPECT_EQ(s.percentBox(1)->text(), "75");
    EXPECT_EQ(s.percentBox(2)->text(), "100");
    EXPECT_EQ(s.percentBox(3)->text(), "0");
    EXPECT_EQ(s.questionGrid()->currentIndex().row(), 0);
    // The lists were built from the respondents as they stood before this matching.
    EXPECT_EQ(s.schoolChoice()->count(), 0);
    // The second run finds the schools and classes written by the first, which gives two of each.
    click(s, "Hesaplamaları Yap");
    EXPECT_EQ(s.schoolChoice()->count(), 2);
    EXPECT_EQ(s.classChoice()->count(), 2);
    s.show();
    QApplication::processEvents();
    EXPECT_TRUE(kt::saveScreenshot(s.grab(), "anket2_screen"));
}

TEST_F(SurveyScreenTest, TopicDropDownStoresThePoolNameAndTheEmptyEntryClearsIt) {
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    s.show();
    QTableView* g = s.questionGrid();
    // Model rows count from 0, so row 4 is question 5, one that SetUp left without a topic.
    const QModelIndex cell = s.questionModel()->index(4, 1);  // question 5
    g->setCurrentIndex(cell);
    g->edit(cell);
    auto* combo = g->findChild<QComboBox*>("bolumsec");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), combo->count() - 1);  // no topic yet: the empty entry
    // The entries are OKUL, AİLE, GELECEK and the empty one, so going from index 3 to 2 takes a
    // single key press and makes a single choice.
    pick(combo, 2);
    flush();
    ASSERT_TRUE(questions().go(5));
    EXPECT_EQ(questions().s("bolum1"), "GELECEK");
    // The boxes show the last build until the next computation.
    EXPECT_EQ(s.topicBox(3)->text(), "( 0)");
    click(s, "Hesaplamaları Yap");
    EXPECT_EQ(s.topicBox(3)->text(), "GELECEK( 1)");
    flush();

    const QModelIndex first = s.questionModel()->index(0, 1);
    g->setCurrentIndex(first);
    g->edit(first);
    combo = g->findChild<QComboBox*>("bolumsec");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "OKUL");
    // Stepping down with the arrow would choose AİLE on the way, so pick() is not used here.
    QTest::keyClick(combo, Qt::Key_End);  // one choice: the empty entry
    flush();
    ASSERT_TRUE(questions().go(1));
    EXPECT_EQ(questions().s("bolum1"), QString());
}

TEST_F(SurveyScreenTest, OpeningTheDropDownKeepsATopicNoLongerInThePool) {
    // Written straight to the question table and not to the pool, so the drop-down has no entry of
    // its own for this name.
    topic(7, u8("ESKİ KONU"));  // renamed in the pool since
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    s.show();
    QTableView* g = s.questionGrid();
    const QModelIndex cell = s.questionModel()->index(6, 1);  // question 7
    g->setCurrentIndex(cell);
    g->edit(cell);
    auto* combo = g->findChild<QComboBox*>("bolumsec");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), u8("ESKİ KONU"));
    // Leaving the cell without a choice commits what the drop-down shows.
    g->setCurrentIndex(s.questionModel()->index(8, 1));
    flush();
    ASSERT_TRUE(questions().go(7));
    EXPECT_EQ(questions().s("bolum1"), u8("ESKİ KONU"));
    // The old name is shown for that one cell only and must not join the entries offered for other
    // questions.
    EXPECT_EQ(s.topicEntries(), QStringList({"OKUL", u8("AİLE"), "GELECEK", ""}));
}

TEST_F(SurveyScreenTest, RespondentsAreEditableOnlyWhileEditIsTicked) {
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    kc::surveys::RespondentModel* m = s.respondentModel();
    const QModelIndex cell = m->index(0, m->column("isim"));
    EXPECT_FALSE(m->flags(cell) & Qt::ItemIsEditable);
    // The model itself refuses the write, so protection does not depend on the view honouring the
    // flags.
    EXPECT_FALSE(m->setData(cell, "X", Qt::EditRole));
    ASSERT_TRUE(answers().go(1));
    EXPECT_EQ(answers().s("isim"), "AYSE Y");
    QTest::mouseClick(s.editSwitch(), Qt::LeftButton);
    EXPECT_TRUE(s.editSwitch()->isChecked());
    EXPECT_TRUE(m->flags(cell) & Qt::ItemIsEditable);
    // The yellow background marks the edit state in the grid and has to go away again once the
    // switch is off.
    EXPECT_EQ(m->index(2, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_TRUE(m->setData(cell, "YENİ ADI", Qt::EditRole));
    ASSERT_TRUE(answers().go(1));
    EXPECT_EQ(answers().s("isim"), u8("YENİ ADI"));
    QTest::mouseClick(s.editSwitch(), Qt::LeftButton);
    EXPECT_FALSE(m->flags(cell) & Qt::ItemIsEditable);
    EXPECT_NE(m->index(2, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    // Only a user who may save can tick it.
    ctx().hyetki.fill(1);
    // The switch is off at this point, so this click tries to turn it on. It must spring back and
    // show the message.
    QTest::mouseClick(s.editSwitch(), Qt::LeftButton);
    EXPECT_FALSE(s.editSwitch()->isChecked());
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

TEST_F(SurveyScreenTest, SchoolThenClassFilterTheRespondents) {
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    // One run is not enough: it fills the schools, but the lists are built from the values before
    // it.
    click(s, "Hesaplamaları Yap");
    click(s, "Hesaplamaları Yap");  // the lists now hold the matched schools
    ASSERT_EQ(s.schoolChoice()->count(), 2);
    EXPECT_EQ(s.schoolChoice()->itemText(0), u8("ÇINAR LİSESİ"));
    EXPECT_EQ(s.classChoice()->itemText(0), "9-A");
    // Nothing is chosen at first, index -1, so one key press reaches the first school.
    pick(s.schoolChoice(), 0);
    EXPECT_EQ(s.chosenSchool(), u8("ÇINAR LİSESİ"));
    EXPECT_EQ(names(s), QStringList({u8("AYŞE YILMAZ"), "BORA KAYA"}));
    // Goes to 9-B and back to 9-A, which shows that a new class replaces the previous one and does
    // not narrow it further.
    pick(s.classChoice(), 1);
    pick(s.classChoice(), 0);
    EXPECT_EQ(names(s), QStringList({u8("AYŞE YILMAZ")}));
    // A new school clears the class.
    pick(s.schoolChoice(), 1);
    EXPECT_EQ(s.chosenClass(), QString());
    EXPECT_EQ(s.classChoice()->currentIndex(), -1);
    EXPECT_EQ(names(s), QStringList({"CEYDA EREN"}));
    // The class list is not narrowed to the chosen school, so a combination without respondents
    // can be reached. The panel must then go blank and not keep the last person.
    pick(s.classChoice(), 1);  // 9-B at ZEYTİN: nobody
    EXPECT_EQ(s.respondentModel()->rowCount(), 0);
    EXPECT_EQ(s.nameBox()->text(), QString());
    // Drops the class but keeps the school, while the button clicked after it drops both.
    click(s, "Tüm sınıf");
    EXPECT_EQ(names(s), QStringList({"CEYDA EREN"}));
    EXPECT_EQ(s.chosenSchool(), u8("ZEYTİN LİSESİ"));
    click(s, "Tüm Liste");
    EXPECT_EQ(s.respondentModel()->rowCount(), 4);
    EXPECT_EQ(s.schoolChoice()->currentIndex(), -1);
}

TEST_F(SurveyScreenTest, SearchRules) {
    // Added before the screen opens, so it is the fifth row, index 4, and the second name
    // beginning with AYSE.
    respondent("AYSE T", "2001", QString());
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    // Two letters: the message for three seconds and no search.
    s.searchBox()->setText("  ay ");
    // The length is taken without the surrounding blanks: five characters were typed, but only two
    // count.
    click(s, "Sonrakini bul");
    ASSERT_FALSE(dialogs_.calls.isEmpty());
    EXPECT_EQ(dialogs_.calls.last().text, kc::shortSearchMessage(3));
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);
    EXPECT_EQ(s.nameBox()->text(), "AYSE Y");
    // Upper-cased; from the row after the current one, round from the top.
    s.searchBox()->setText("ays");
    click(s, "Sonrakini bul");
    EXPECT_EQ(s.nameBox()->text(), "AYSE T");
    EXPECT_EQ(s.respondentGrid()->currentIndex().row(), 4);
    // On the last row the search stays there, even with an earlier match.
    click(s, "Sonrakini bul");
    EXPECT_EQ(s.nameBox()->text(), "AYSE T");
    // From row 1 the search meets row 4 before it would wrap to row 0, so the later AYSE is found.
    clickRow(s, 1);
    s.searchBox()->setText("AYSE");
    click(s, "Sonrakini bul");
    EXPECT_EQ(s.nameBox()->text(), "AYSE T");
    // From the row after the current one round the top: an earlier row is found.
    clickRow(s, 2);
    // Starting at row 2 it looks at rows 3, 4 and 0 and then finds BORA K in row 1.
    s.searchBox()->setText("BORA");
    click(s, "Sonrakini bul");
    EXPECT_EQ(s.nameBox()->text(), "BORA K");
    // One full pass without a hit: the current row stays.
    s.searchBox()->setText("ZZZ");
    click(s, "Sonrakini bul");
    EXPECT_EQ(s.nameBox()->text(), "BORA K");
    // Enter in the box searches and does not compute.
    clickRow(s, 0);
    s.searchBox()->setText("CEY");
    // In a dialog, Return can also press a default button. The secim field is still empty
    // afterwards, which shows that no computation ran.
    QTest::keyClick(s.searchBox(), Qt::Key_Return);
    EXPECT_EQ(s.nameBox()->text(), "CEYDA E");
    EXPECT_EQ(row("1001").s("secim"), QString());
}

TEST_F(SurveyScreenTest, DeleteAsksFirst) {
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    clickRow(s, 1);
    dialogs_.answers = {kp::Answer::Cancel};
    click(s, "Sil");
    // The question carries the name padded to 25 characters, so the expected text has to be padded
    // the same way.
    EXPECT_EQ(dialogs_.lastText(), kp::padRight("BORA K", 25) + u8("kayıt silinsin mi?"));
    EXPECT_EQ(s.respondentModel()->rowCount(), 4);
    dialogs_.answers = {kp::Answer::Ok};
    click(s, "Sil");
    EXPECT_EQ(names(s), QStringList({"AYSE Y", "CEYDA E", "YABANCI"}));
    // The record after the deleted one becomes current.
    EXPECT_EQ(s.nameBox()->text(), "CEYDA E");
    // Deleting needs the delete right.
    ctx().hyetki.fill(2);
    dialogs_.calls.clear();
    click(s, "Sil");
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    // Still the three rows left by the earlier deletion: the refusal removed nothing.
    EXPECT_EQ(s.respondentModel()->rowCount(), 3);
}

TEST_F(SurveyScreenTest, ChangeFromThePoolAsksAndWritesOnlyTheName) {
    // The picker hands back a padded name. The text shown in the question keeps the padding, while
    // the field is compared without it.
    QString chooses = kp::padRight(u8("CEYDA EREN"), 25);
    QString handedName, handedNumber;
    // Replaces the picker with a function that records what the screen hands over in degisen and
    // degisenno and answers through istenen. It reads chooses by reference, so changing that
    // variable later changes the answer.
    kc::registerForm(kc::examforms::kPoolPicker, [&](QWidget*) {
        handedName = kc::getGlobal("degisen")->toText();
        handedNumber = kc::getGlobal("degisenno")->toText();
        if (!chooses.isEmpty()) kc::setGlobal("istenen", Value(chooses));
    });
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    clickRow(s, 3);
    dialogs_.answers = {kp::Answer::Cancel};
    click(s, "Havuzdan değiştir");
    EXPECT_EQ(kp::trim(handedName), "YABANCI");
    EXPECT_EQ(kp::trim(handedNumber), "9");
    EXPECT_EQ(dialogs_.lastText(), "Varolan Değer : " + kp::padRight("YABANCI", 25) + "\n\nYeni Değer      : " + chooses);
    EXPECT_EQ(row("9").s("isim"), "YABANCI");
    dialogs_.answers = {kp::Answer::Ok};
    click(s, "Havuzdan değiştir");
    kp::Table& t = row("9");
    EXPECT_EQ(t.s("isim"), "CEYDA EREN");
    // Choosing a person from the pool must not take over that person's number or school; matching
    // is left to the computation.
    EXPECT_EQ(t.s("ogno"), "9");
    EXPECT_EQ(t.s("okul2"), QString());
    EXPECT_EQ(s.nameBox()->text(), "CEYDA EREN");
    // Nobody chosen: no question.
    chooses.clear();
    dialogs_.calls.clear();
    // The picker now leaves istenen alone. The name chosen in the previous round must not be used
    // again.
    click(s, "Havuzdan değiştir");
    EXPECT_TRUE(dialogs_.calls.isEmpty());
}

TEST_F(SurveyScreenTest, ImportSetsTheReaderGlobalsAndShowsTheNewRows) {
    // A copy taken while the import form is open, because that is the moment the reader needs
    // these globals.
    kc::Context seen;
    kc::registerForm("txtdosya0", [&](QWidget*) {
        seen = ctx();
        ASSERT_TRUE(kp::ws()[ctx().sele1].append({{"isim", Value("YENİ")}, {"ogno", Value("77")}}));
    });
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    click(s, "TXT - DAT Dosyadan Öğrenci Bilgilerini Al");
    EXPECT_EQ(seen.ak_sinav, 51);
    EXPECT_EQ(seen.maxtest, 1);
    EXPECT_FALSE(seen.cevapanahtar);
    EXPECT_EQ(seen.r_dersler(1, 6), "Cevaplar");
    // 200 matches the length of the answer strings that marks() builds.
    EXPECT_EQ(seen.r_ssdbf(1, 6), 200);
    EXPECT_EQ(seen.sinsinbaslik, u8("09/05/2016 MOTİVASYON ANKETİ"));
    EXPECT_EQ(seen.sele1, ctx().sele1);
    // The row was appended by the form behind the screen's back, so the grid has to reload after
    // the form closes.
    EXPECT_EQ(s.respondentModel()->rowCount(), 5);
    EXPECT_EQ(s.respondentGrid()->currentIndex().row(), 0);
    EXPECT_EQ(row("77").n("testp1"), 0);  // not scored until the computation
}

TEST_F(SurveyScreenTest, CardsListsAndTheExcelSheet) {
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    click(s, "Hesaplamaları Yap");
    click(s, "Hesaplamaları Yap");
    pick(s.schoolChoice(), 0);  // ÇINAR LİSESİ: two respondents
    click(s, "Öğrenci Karneleri (Tümü)");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& cards = kp::report::testOutputs().back();
    EXPECT_EQ(cards.layout, "anket4");
    QStringList printed;
    for (const auto& t : cards.texts) printed << t.text;
    EXPECT_TRUE(printed.contains(u8("AYŞE YILMAZ")));
    EXPECT_TRUE(printed.contains("BORA KAYA"));
    EXPECT_FALSE(printed.contains("CEYDA EREN"));
    const QString bars = printed.join('|');
    // The percentage is padded to three places: 75 gets a blank after the sign, 125 fills it.
    EXPECT_TRUE(bars.contains("% 75")) << bars.toStdString();
    EXPECT_TRUE(bars.contains("%125")) << bars.toStdString();
    EXPECT_EQ(kp::vars().rows("xxx"), 10);

    clickRow(s, 1);
    click(s, "Karne");
    ASSERT_EQ(kp::report::testOutputs().size(), 2u);
    printed.clear();
    for (const auto& t : kp::report::testOutputs().back().texts) printed << t.text;
    EXPECT_TRUE(printed.contains("BORA KAYA"));
    EXPECT_FALSE(printed.contains(u8("AYŞE YILMAZ")));
    // Printing one card limits the report to the current respondent, but the school filter and the
    // current row must be unchanged afterwards.
    EXPECT_EQ(names(s), QStringList({u8("AYŞE YILMAZ"), "BORA KAYA"}));  // the choice stays in force
    EXPECT_EQ(s.nameBox()->text(), "BORA KAYA");

    click(s, "Genel Raporlar");
    ASSERT_EQ(kp::report::testOutputs().size(), 3u);
    EXPECT_EQ(kp::report::testOutputs().back().layout, "anket_l1");
    printed.clear();
    for (const auto& t : kp::report::testOutputs().back().texts) printed << t.text;
    // Follows the filter in the grid: CEYDA EREN, from the other school, is missing.
    EXPECT_EQ(printed, QStringList({u8("AYŞE YILMAZ"), "BORA KAYA"}));
    EXPECT_EQ(kp::ws().selectedAlias(), ctx().sele1);

    // Excel: the respondents in view, every field; a cancelled dialog writes nothing.
    dialogs_.files = {QString()};
    click(s, "Excel e Gönder");
    // The name is given with the ending .xls, but the sheet is written as .xlsx.
    dialogs_.files = {path("anket.xls")};
    click(s, "Excel e Gönder");
    ASSERT_TRUE(QFile::exists(path("anket.xlsx")));
    auto sheet = kp::readSheet(path("anket.xlsx"));
    ASSERT_TRUE(sheet) << sheet.message().toStdString();
    EXPECT_EQ(sheet.value().rowCount(), 3);  // heading and two respondents
    EXPECT_EQ(sheet.value().columnCount(), answers().fieldCount());
}

TEST_F(SurveyScreenTest, ShippedCardShowsTheTopicsAndPercentagesTheScreenLeaves) {
    // The small layouts from SetUp have to go first, so that the installed ones are printed here.
    for (const char* f : {"yazici/anket4.kly", "yazici/anket_l1.kly"}) ASSERT_TRUE(QFile::remove(path(f)));
    ASSERT_TRUE(kc::installLayouts());
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    click(s, "Hesaplamaları Yap");
    clickRow(s, 0);
    click(s, "Karne");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& card = kp::report::testOutputs().back();
    EXPECT_TRUE(card.errors.isEmpty()) << card.errors.join('|').toStdString();
    EXPECT_EQ(card.pages, 1);
    QStringList printed;
    for (const auto& t : card.texts) printed << t.text;
    const QString text = printed.join('|');
    // The shipped card prints the percentage without padding, unlike the small layout, so %75 is
    // expected without a blank.
    for (const QString& want : {u8("AYŞE YILMAZ"), QString("OKUL"), u8("AİLE"), QString("%75"), QString("%100")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains("BORA KAYA"));
    // QFile::copy does not overwrite, so a file kept from an earlier run is removed first. There
    // may be none, hence the ignored result.
    QFile::remove(kt::keptFilePath("anket2_karne.pdf"));
    EXPECT_TRUE(QFile::copy(card.pdfPath, kt::keptFilePath("anket2_karne.pdf"))) << card.pdfPath.toStdString();
    click(s, "Genel Raporlar");
    ASSERT_EQ(kp::report::testOutputs().size(), 2u);
    EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty());
}

TEST_F(SurveyScreenTest, KarneWithoutRespondentsPrintsNothing) {
    kp::Table& t = answers();
    // All respondents are deleted before the screen opens, so it starts without a current record.
    for (t.goTop(); !t.eof(); t.skip()) ASSERT_TRUE(t.deleteRecord());
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    // With no respondent, the three buttons that work on the current one must do nothing: no print
    // and no question, not even a message.
    click(s, "Karne");
    click(s, "Sil");
    click(s, "Havuzdan değiştir");
    EXPECT_TRUE(kp::report::testOutputs().empty());
    EXPECT_TRUE(dialogs_.calls.isEmpty()) << dialogs_.texts().join('|').toStdString();
    // Topic counts come from the questions and do not depend on the respondents.
    EXPECT_EQ(s.topicBox(1)->text(), "OKUL( 3)");
}

TEST_F(SurveyScreenTest, MenuNameOpensTheScreenAndMissingTablesAreOpened) {
    kp::ws().close(ctx().sele1);
    kp::ws().close(ctx().sele2);
    bool shown = false;
    // openForm blocks while the dialog is open, so the checks are queued beforehand and run inside
    // the dialog's event loop. Rejecting the dialog there lets openForm return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<SurveyScreen*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        shown = true;
        EXPECT_EQ(w->respondentModel()->rowCount(), 4);
        w->reject();
    });
    EXPECT_TRUE(kc::openForm("anket2", nullptr));
    // Without this the test would pass even if the queued checks had never reached the dialog.
    EXPECT_TRUE(shown);
    // tumkonu must not stay open as a table once the screen is closed.
    EXPECT_EQ(kp::ws().get("tumkonu"), nullptr);
}

TEST_F(SurveyScreenTest, LookOnlyUsersMayNotCompute) {
    ctx().hyetki.fill(1);
    SurveyScreen s;
    ASSERT_TRUE(s.opened());
    click(s, "Hesaplamaları Yap");
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    // The score is unchanged, so the refusal comes before anything is written.
    EXPECT_EQ(row("1002").n("testp1"), 0);
    click(s, "TXT - DAT Dosyadan Öğrenci Bilgilerini Al");
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

}  // namespace
