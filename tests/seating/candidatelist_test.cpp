// The candidate list of an exam event: opening (registration numbers, sessions, the hall grid),
// renumbering, the find-next search, the counts by school and class, and the form driven by
// events (details, in-place editing, the buttons that lead to the other forms, deleting).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "core/context.h"
#include "core/layouts.h"
#include "core/year_fixture.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "seating/candidatelist.h"
#include "seating/candidates.h"
#include "seating/seating.h"
#include "students/bulk.h"

using namespace kc;
using namespace kc::seating;

namespace {

// Saves an exam event, opens its candidate list and checks the tables this builds, then the form
// laid over them. The order is makeEvent, openCandidateList, rows added by add or fill, and
// usually the form last, so that it starts on existing rows. State is shared through ctx(), the
// workspace tables and the current record of candidates(), which is why many steps first move to a
// row. Dialogs take their answers from dialogs_.answers, queued beforehand, and are recorded in
// dialogs_.calls.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Base of the candidate list tests: a fixed clock, full rights and the events opened, with helpers
// that create an event and its candidates.
class CandidateList : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
        // Full rights let the form edit and delete. One test lowers them to false and 1 to see
        // both refused, then sets them back for its remaining steps.
        ctx().superyetki = true;
        ctx().hyetki.fill(3);
        ASSERT_TRUE(openEvents());
    }
    // Creates the event and makes it the current one. With sessions it yields three: 09:30 and
    // 13:00 on 4 June 2016 and 11:00 on 6 June 2016. Without them, dates and times stay unset.
    void makeEvent(bool withSessions) {
        EventEntry e;
        e.name = "Deneme";
        e.note = "Genel";
        if (withSessions) {
            e.dates[0] = QDate(2016, 6, 4);
            e.times[0][0] = "09:30";
            // Time slot 1 of this day is left empty on purpose: a gap between two times must not
            // produce a session.
            e.times[0][2] = "13:00";
            e.dates[1] = QDate(2000, 6, 5);  // no session, whatever its times
            e.times[1][0] = "10:00";
            e.dates[2] = QDate(2016, 6, 6);
            e.times[2][1] = "11:00";
        }
        ASSERT_TRUE(saveEvent(true, e));
        // Comes after the save, so that the event taken up as current is already stored.
        setEventContext();
    }
    // The number is stored as given, and 0 is allowed: it stands for a candidate not yet numbered.
    // A failed assertion ends only this helper, not the test that calls it.
    static void add(const char* name, const char* school, const char* cls, int sira) {
        ASSERT_TRUE(candidates().append({{"adisoyadi", u8(name)}, {"okul", u8(school)}, {"sinif", cls}, {"sira", sira}}));
    }
    // Five candidates on whom the expected counts and searches rest: three from ATATÜRK and two
    // from CUMHURİYET, two in 8-A and three in 8-B, with "ALİ" in the first and fourth names. In
    // an empty table their numbers equal their record numbers.
    void fill() {
        add("ALİ YILMAZ", "ATATÜRK ORTAOKULU", "8-A", 1);
        add("AYŞE KAYA", "CUMHURİYET ORTAOKULU", "8-B", 2);
        add("CAN DEMİR", "ATATÜRK ORTAOKULU", "8-B", 3);
        add("DERYA ALİ", "ATATÜRK ORTAOKULU", "8-A", 4);
        add("EMRE KOÇ", "CUMHURİYET ORTAOKULU", "8-B", 5);
        // Leaves the first record current; callers that write or open a form straight afterwards
        // depend on it.
        candidates().goTop();
    }
    // What the form asked to open, noted by the openChild handlers instead of showing another
    // form.
    QStringList opened_;
};

TEST_F(CandidateList, OpeningGivesNumbersSessionsAndTheHallGrid) {
    makeEvent(true);
    ASSERT_TRUE(openCandidateList());
    // No candidate exists yet, so there is no current record number.
    EXPECT_EQ(ctx().aktifyer, 0);
    EXPECT_EQ(ctx().sin_ifade, u8("SINAV GİRİŞ BELGESİ"));
    EXPECT_EQ(ctx().maxtest, 3);
    ASSERT_EQ(ctx().x_dersler.size(), 3);
    // A session reads as day/month/year, two blanks and the time, in order of day and then of
    // slot.
    EXPECT_EQ(ctx().x_dersler(1), "04/06/2016  09:30");
    EXPECT_EQ(ctx().x_dersler(2), "04/06/2016  13:00");
    EXPECT_EQ(ctx().x_dersler(3), "06/06/2016  11:00");
    kp::Table& grid = kp::ws()["tarsaat"];
    QStringList fields;
    for (const kp::FieldDef& f : grid.fields()) fields << f.name.toUpper();
    // One SNV column per session stands between the capacity and YOK, so three sessions give SNV1
    // to SNV3.
    EXPECT_EQ(fields, (QStringList{"YERADI", "KAPASITE", "SNV1", "SNV2", "SNV3", "YOK"}));
    // The hall table still holds only its first blank row, which is no hall.
    EXPECT_EQ(grid.count(), 0);

    // Candidates stored with sira 0 show their record number once the list opens again.
    add("ALİ", "", "", 5);
    add("VELİ", "", "", 0);
    add("AYŞE", "", "", 0);
    // The second opening does the numbering: the 5 stays, and the zeros in records 2 and 3 become
    // 2 and 3.
    ASSERT_TRUE(openCandidateList());
    kp::Table& t = candidates();
    QList<int> numbers;
    for (t.goTop(); !t.eof(); t.skip()) numbers << int(t.n("sira"));
    EXPECT_EQ(numbers, (QList<int>{5, 2, 3}));
    // The candidate table ends up selected although the opening also builds tarsaat. The name is
    // lowered because the alias is reported in lower case.
    EXPECT_EQ(kp::ws().selectedAlias(), ctx().aktifdosya.toLower());
}

TEST_F(CandidateList, AnEventWithoutSessionsGetsThePlaceholderColumn) {
    // The halls are prepared before the list is opened, since the opening copies them into the
    // grid.
    kp::Table& halls = kp::ws()["s_salon"];
    halls.goTop();
    // Fills the blank row the hall table starts with, so "A" is its first record and "B" the
    // second.
    ASSERT_TRUE(halls.replace({{"yeradi", "A"}, {"kapasite", 30}}));
    ASSERT_TRUE(halls.append({{"yeradi", "B"}, {"kapasite", 20}}));
    // Acts on the row just appended, so "B" is deleted and "A" remains.
    ASSERT_TRUE(halls.deleteRecord());  // deleted halls are not taken
    makeEvent(false);
    ASSERT_TRUE(openCandidateList());
    EXPECT_EQ(ctx().maxtest, 1);
    ASSERT_EQ(ctx().x_dersler.size(), 1);
    // An empty date keeps its full width of ten characters, followed by the two blanks and 00:00,
    // so the text has the same layout as a real session.
    EXPECT_EQ(ctx().x_dersler(1), "  /  /      00:00");
    kp::Table& grid = kp::ws()["tarsaat"];
    EXPECT_TRUE(grid.hasField("SNV1"));
    EXPECT_FALSE(grid.hasField("SNV2"));
    ASSERT_EQ(grid.count(), 1);
    grid.goTop();
    EXPECT_EQ(grid.s("yeradi"), "A");
    EXPECT_EQ(grid.n("kapasite"), 30);
    // The session and YOK columns of a new grid row start at 0.
    EXPECT_EQ(grid.n("SNV1"), 0);
    EXPECT_EQ(grid.n("YOK"), 0);
}

TEST_F(CandidateList, CountsBySchoolByClassAndByBoth) {
    makeEvent(true);
    ASSERT_TRUE(openCandidateList());
    fill();
    // Record 2 is AYŞE KAYA, so CUMHURİYET falls from 2 to 1 and 8-B from 3 to 2 in the counts
    // below.
    candidates().go(2);
    ASSERT_TRUE(candidates().deleteRecord());  // deleted candidates are not counted
    struct Case {
        CountBy by;
        QStringList rows;
    };
    // Every grouping adds up to the four remaining candidates, for example 3 + 1 by school and 2 +
    // 1 + 1 by school and class.
    const Case cases[] = {
        {CountBy::School, {u8("ATATÜRK ORTAOKULU|3"), u8("CUMHURİYET ORTAOKULU|1")}},
        {CountBy::Class, {"8-A|2", "8-B|2"}},
        {CountBy::SchoolAndClass, {u8("ATATÜRK ORTAOKULU|8-A|2"), u8("ATATÜRK ORTAOKULU|8-B|1"), u8("CUMHURİYET ORTAOKULU|8-B|1")}},
    };
    for (const Case& c : cases) {
        auto r = candidateCounts(c.by);
        ASSERT_TRUE(r.ok());
        kp::Table& t = *r.value();
        QStringList rows;
        for (t.goTop(); !t.eof(); t.skip()) {
            QStringList cells;
            // The result has only the columns of its grouping. Asking for each field lets one loop
            // read all three shapes, as in "8-A|2" or "ATATÜRK ORTAOKULU|8-A|2".
            if (t.hasField("okul")) cells << t.s("okul");
            if (t.hasField("sinif")) cells << t.s("sinif");
            cells << QString::number(int(t.n("ogrencisayi")));
            rows << cells.join('|');
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(CandidateList, RenumberingAndSearchInTheForm) {
    makeEvent(true);
    ASSERT_TRUE(openCandidateList());
    fill();
    CandidateListForm f;
    f.show();
    QTableView* grid = f.grid();
    ASSERT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(f.heading()->text(), "Deneme Genel");

    // Deleting two candidates and renumbering by a double click on "Sıra".
    auto removeRow = [&](int row) {
        grid->setCurrentIndex(grid->model()->index(row, 1));
        // The answer must be queued before the click, because the question is asked while the
        // click is being handled.
        dialogs_.answers << kp::Answer::Ok;
        QTest::mouseClick(f.button(u8("Sil")), Qt::LeftButton);
    };
    // Takes out AYŞE KAYA. The rows below move up, which is why the next call names row 2 for a
    // candidate who began on row 3.
    removeRow(1);
    EXPECT_EQ(dialogs_.texts("message").last(), u8("8-B  AYŞE KAYA silinecek emin misiniz ?"));
    removeRow(2);  // DERYA ALİ now on row 2
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // First the refusal: after Cancel the last row must still show its old number 5.
    dialogs_.answers << kp::Answer::Cancel;
    f.askRenumber();
    EXPECT_EQ(dialogs_.texts("message").last(), u8("SIRA NUMARALARI 1 DEN BAŞLAYARAK TEKRAR DÜZENLENSİN Mİ?"));
    EXPECT_EQ(grid->model()->index(2, 0).data().toString().trimmed(), "5");
    QHeaderView* header = grid->horizontalHeader();
    // A point ten pixels inside the first header section, in the coordinates of the header's
    // viewport, where the mouse events are sent.
    const QPoint sira(header->sectionViewportPosition(0) + 10, header->height() / 2);
    // A single Ok is queued for the click and the double click together.
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sira);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, sira);
    QStringList numbers;
    for (int r = 0; r < 3; ++r) numbers << grid->model()->index(r, 0).data().toString().trimmed();
    // ALİ, CAN and EMRE carried 1, 3 and 5; renumbering closes the gaps in list order.
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(f.detail("adisoyadi")->text(), u8("ALİ YILMAZ"));

    // The search: too short; from the last row nothing moves, even though an earlier row matches.
    QTest::keyClicks(f.searchBox(), "al");
    // Two letters are refused with a message that has a timeout of 3.
    QTest::mouseClick(f.button(u8("Sonrakini bul")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), u8("Aramak istediğiniz ifadeyi en az 3 harfli girmelisiniz"));
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);
    // Blanks around the text and its lower case do not matter to the search.
    f.searchBox()->setText(u8(" ali "));
    grid->setCurrentIndex(grid->model()->index(2, 1));
    QTest::mouseClick(f.button(u8("Sonrakini bul")), Qt::LeftButton);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(f.detail("adisoyadi")->text(), u8("EMRE KOÇ"));
    // From the first row the next match is found; from the second it wraps round to the first.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    f.searchBox()->setText(u8("yılmaz"));
    // Return in the search box starts the same search as the button.
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 0);  // a full pass ends on the starting row
    f.searchBox()->setText(u8("CAN"));
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    f.searchBox()->setText(u8("ALİ"));
    // The search starts below row 1, where EMRE KOÇ does not match, and goes on from the top to
    // ALİ YILMAZ. DERYA ALİ is already deleted.
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(f.detail("adisoyadi")->text(), u8("ALİ YILMAZ"));
    // After a search the focus is on the grid rather than in the search box.
    EXPECT_EQ(f.focusWidget(), grid);
}

TEST_F(CandidateList, DetailsEditingButtonsAndCounts) {
    // In test mode report output is collected in testOutputs, where layout, kind and page count
    // can be checked.
    kp::report::setTestMode(true);
    ASSERT_TRUE(installLayouts().ok());
    makeEvent(true);
    ASSERT_TRUE(openCandidateList());
    {
        // The inner block ends this form before the candidates are added, so the later form is the
        // first to see rows.
        CandidateListForm empty;
        empty.openChild = [this](const QString& name, QWidget*) { opened_ << name; };
        // An empty list: no details, "Değişiklik" does nothing, certificates print nothing.
        EXPECT_EQ(empty.detail("adisoyadi")->text(), "");
        QTest::mouseClick(empty.button(u8("Değişiklik")), Qt::LeftButton);
        QTest::mouseClick(empty.button(u8("Belge türü - 1")), Qt::LeftButton);
        EXPECT_TRUE(opened_.isEmpty());
        EXPECT_TRUE(kp::report::testOutputs().empty());
        EXPECT_EQ(ctx().aktifyer, 0);
    }
    fill();
    // Record 3, CAN DEMİR, gets a value in every detail field, so that each box of the form has
    // something to show.
    ASSERT_TRUE(candidates().go(3));
    ASSERT_TRUE(candidates().replace({{"no", "12345678901"}, {"tel1", "0532 000 00 00"}, {"tel2", "0370 000 00 00"},
                                      {"veliadi", u8("HASAN DEMİR")}, {"tel3", "0533 000 00 00"}, {"cins", "ERKEK"},
                                      {"email", "can@example.com"}, {"sinavtar", QDate(2016, 6, 4)}, {"saat", "09:30"},
                                      {"salon", "A"}}));
    // Back to the first record, so the new form starts there and aktifyer is 1.
    candidates().goTop();
    CandidateListForm f;
    f.show();
    // Notes rapor and gelyer as they stand at the moment of the call, so a button has to set them
    // before it opens the form. "Değişiklik" gives "sts_ogr:KAYIT:D".
    f.openChild = [this](const QString& name, QWidget*) { opened_ << name + ":" + ctx().rapor + ":" + ctx().gelyer; };
    QStringList counted;
    // Takes the counts in place of the browse window. The first field is the grouping column
    // whichever grouping is chosen, so the same handler notes "8-A=2" as well as schools.
    f.showResult = [&](kp::Table& r, const QString& title) {
        EXPECT_EQ(title, u8("Öğrenci Sayıları"));
        for (r.goTop(); !r.eof(); r.skip()) counted << r.s(r.field(0).name) + "=" + QString::number(int(r.n("ogrencisayi")));
    };
    QTableView* grid = f.grid();
    EXPECT_EQ(ctx().aktifyer, 1);
    // Grid rows count from 0 and records from 1: row 2 is record 3, and aktifyer follows the
    // grid's current row.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    EXPECT_EQ(ctx().aktifyer, 3);
    const std::pair<const char*, const char*> shown[] = {
        {"adisoyadi", "CAN DEMİR"}, {"okul", "ATATÜRK ORTAOKULU"}, {"sinif", "8-B"}, {"no", "12345678901"},
        {"tel2", "0370 000 00 00"}, {"tel1", "0532 000 00 00"}, {"veliadi", "HASAN DEMİR"}, {"tel3", "0533 000 00 00"},
        {"cins", "ERKEK"}, {"email", "can@example.com"}, {"sinavtar", "04/06/2016"}, {"saat", "09:30"}, {"salon", "A"}};
    for (const auto& [field, text] : shown) EXPECT_EQ(f.detail(field)->text(), u8(text)) << field;
    QStringList headers;
    for (int c = 0; c < grid->model()->columnCount(); ++c) headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{u8("Sıra"), u8("Adı Soyadı"), u8("Okulu"), u8("Sınıfı"), u8("Sınav Tarihi"), u8("Saati"),
                                    u8("Sınav Salonu")}));

    // The buttons that lead to the registration form's pages and the distribution screen.
    QTest::mouseClick(f.button(u8("Değişiklik")), Qt::LeftButton);
    EXPECT_EQ(opened_.last(), "sts_ogr:KAYIT:D");
    EXPECT_EQ(ctx().aktifyer, 3);
    QTest::mouseClick(f.button(u8("Yeni Öğrenci Kaydı")), Qt::LeftButton);
    EXPECT_EQ(opened_.last(), "sts_ogr:KAYIT:Y");
    // Chooses CAN DEMİR again after the button for a new registration, so the next buttons start
    // from a known row.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    for (const auto& [caption, rapor] : {std::pair{"Sınav Raporları", "RAPOR"}, std::pair{"Bu sınavda kullanılacak salonları düzenle", "SALON"},
                                         std::pair{"Özel İşlemler", "OZEL"}}) {
        QTest::mouseClick(f.button(u8(caption)), Qt::LeftButton);
        EXPECT_EQ(opened_.last(), "sts_ogr:" + QString::fromLatin1(rapor) + ":Y") << caption;
    }
    QTest::mouseClick(f.button(u8("Salon - Seans dağıtımı yap")), Qt::LeftButton);
    // Only the form name is compared here; the handler appends rapor and gelyer to it.
    EXPECT_TRUE(opened_.last().startsWith("sts_dagit"));
    // Cleared first, so that the true found afterwards can only come from the click.
    ctx().sinifdegisti = false;
    QTest::mouseClick(f.button(u8("Kayıtlı Öğrenci Listesinden al")), Qt::LeftButton);
    EXPECT_TRUE(opened_.last().startsWith("birebirrapor:STS"));
    EXPECT_TRUE(ctx().sinifdegisti);

    // A single certificate of the current candidate.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    for (const auto& [caption, layout] : {std::pair{"Belge türü - 1", "sts3"}, std::pair{"Belge türü - 2", "sts2"},
                                          std::pair{"Belge türü - 3", "sts5"}, std::pair{"Belge türü - 4 (A5)", "sts4"},
                                          std::pair{"Matbu Belge", "sts_0"}, std::pair{"Termal Yazıcı", "sts_termal"},
                                          std::pair{"Düzenle", "sts_0"}}) {
        QTest::mouseClick(f.button(u8(caption)), Qt::LeftButton);
        ASSERT_FALSE(kp::report::testOutputs().empty());
        // Outputs pile up over the loop, so the last one belongs to the button just clicked.
        const auto& o = kp::report::testOutputs().back();
        EXPECT_EQ(o.layout, layout) << caption;
        // "Matbu Belge" and "Düzenle" use the same layout, sts_0, and differ only in kind: the
        // first previews it, the second opens it for design.
        EXPECT_EQ(o.kind, u8(caption) == u8("Düzenle") ? "design" : "preview") << caption;
        EXPECT_EQ(o.pages, 1) << caption;
    }
    EXPECT_EQ(ctx().aktifyer, 3);

    // "değişiklik": the cells take input, straight into the table, on a pale green list.
    const QModelIndex school = grid->model()->index(2, 2);
    EXPECT_FALSE(grid->model()->flags(school).testFlag(Qt::ItemIsEditable));
    QTest::mouseClick(f.editTick(), Qt::LeftButton);
    ASSERT_TRUE(f.editTick()->isChecked());
    EXPECT_TRUE(grid->model()->flags(school).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(grid->styleSheet().contains("204, 255, 204"));
    kt::saveScreenshot(f.grab(), "seating_sts_1_edit");
    // Writes through the model as a cell editor would. The table and the detail box must both show
    // the new school without a separate save.
    ASSERT_TRUE(grid->model()->setData(school, u8("YENİ OKUL")));
    ASSERT_TRUE(candidates().go(3));
    EXPECT_EQ(candidates().s("okul"), u8("YENİ OKUL"));
    EXPECT_EQ(f.detail("okul")->text(), u8("YENİ OKUL"));
    QTest::mouseClick(f.editTick(), Qt::LeftButton);
    EXPECT_FALSE(grid->model()->flags(school).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(grid->styleSheet().isEmpty());

    // A user who may only look cannot tick it, nor delete.
    ctx().superyetki = false;
    ctx().hyetki.fill(1);
    // The click is refused with a message and the tick stays off, so the cells remain closed to
    // input.
    QTest::mouseClick(f.editTick(), Qt::LeftButton);
    EXPECT_FALSE(f.editTick()->isChecked());
    EXPECT_EQ(dialogs_.lastText(), u8("İşlem yetkiniz dahilinde değildir"));
    // The row count before the click is the proof that nothing was deleted, as no message is
    // checked for this button.
    const int rows = grid->model()->rowCount();
    QTest::mouseClick(f.button(u8("Sil")), Qt::LeftButton);
    EXPECT_EQ(grid->model()->rowCount(), rows);
    ctx().superyetki = true;
    ctx().hyetki.fill(3);

    // "Öğrenci Sayıları" by the chosen grouping.
    QTest::mouseClick(f.button(u8("Öğrenci Sayıları")), Qt::LeftButton);
    // CAN DEMİR now belongs to YENİ OKUL, so ATATÜRK has dropped from 3 to 2. With no choice made
    // yet, the grouping is by school.
    EXPECT_EQ(counted, (QStringList{u8("ATATÜRK ORTAOKULU=2"), u8("CUMHURİYET ORTAOKULU=2"), u8("YENİ OKUL=1")}));
    // The handler only appends, so the earlier lines have to go before the next count.
    counted.clear();
    // Choice 1 groups by class and choice 2, used further down, by school and class.
    f.chooseCount(1);
    QTest::mouseClick(f.button(u8("Öğrenci Sayıları")), Qt::LeftButton);
    EXPECT_EQ(counted, (QStringList{"8-A=2", "8-B=3"}));

    f.resize(1010, 680);
    kt::saveScreenshot(f.grab(), "seating_sts_1");

    // The program's own browse window of the counts, one row per school and class.
    CandidateListForm g;
    g.show();
    g.chooseCount(2);
    // Stays at -1 if the window never appears, which sets that case apart from a window with no
    // rows.
    int listed = -1;
    QStringList captions;
    QTimer closer;
    // The click below does not return while the modal window is open, so the window must be read
    // and closed from this timer, which runs inside its event loop.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // The timer may fire before the window is there; such calls do nothing and wait for the
        // next one.
        if (!w || w == &g) return;
        auto* view = w->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        listed = view->model()->rowCount();
        for (int c = 0; c < view->model()->columnCount(); ++c)
            captions << view->model()->headerData(c, Qt::Horizontal).toString().toLower();
        kt::saveScreenshot(w->grab(), "seating_sts_1_counts");
        w->close();
    });
    // With an interval of 0 the timer fires whenever the event loop has nothing else to do.
    closer.start(0);
    QTest::mouseClick(g.button(u8("Öğrenci Sayıları")), Qt::LeftButton);
    closer.stop();
    // The groups are ATATÜRK 8-A, CUMHURİYET 8-B and YENİ OKUL 8-B.
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(captions, (QStringList{"okul", "sinif", "ogrencisayi"}));
}

TEST_F(CandidateList, TypedDatesAndNumbersThatCannotBeReadKeepTheStoredValue) {
    makeEvent(true);
    ASSERT_TRUE(openCandidateList());
    fill();
    // Writes to record 1, where fill() left the table; it is also row 0 of the grid, which the
    // cases edit.
    ASSERT_TRUE(candidates().replace("sinavtar", QDate(2016, 6, 4)));
    CandidateListForm f;
    f.show();
    QTest::mouseClick(f.editTick(), Qt::LeftButton);
    ASSERT_TRUE(f.editTick()->isChecked());
    QAbstractItemModel* m = f.grid()->model();
    // One typed text for a cell of the first row: whether the model takes it, and what the cell
    // holds afterwards.
    struct Case {
        int column;
        const char* typed;
        bool taken;
        const char* stored;  // the cell afterwards
    };
    // The cases build on one another. The two bad dates leave 04/06/2016 standing, "5.6.2016"
    // replaces it, and the blank mask then empties it. In column 0 the word "on" is refused and
    // "12" is taken.
    const Case cases[] = {
        {4, "31/02/2016", false, "04/06/2016"}, {4, "yarın", false, "04/06/2016"}, {4, "5.6.2016", true, "05/06/2016"},
        {4, "  /  /", true, "/  /"},            {0, "on", false, "1"},             {0, "12", true, "12"},
    };
    for (const Case& c : cases) {
        // Counting the dialogs before each case ties a message to that case: a refused text must
        // bring one, an accepted text none.
        const int before = int(dialogs_.calls.size());
        EXPECT_EQ(m->setData(m->index(0, c.column), u8(c.typed)), c.taken) << c.typed;
        EXPECT_EQ(m->index(0, c.column).data(Qt::EditRole).toString(), u8(c.stored)) << c.typed;
        EXPECT_EQ(int(dialogs_.calls.size()) > before, !c.taken) << c.typed;
        if (!c.taken) {
            EXPECT_TRUE(dialogs_.lastText().contains(u8("hatalı")) || dialogs_.lastText().contains(u8("sayı"))) << c.typed;
        }
    }
    ASSERT_TRUE(candidates().go(1));
    EXPECT_FALSE(candidates().d("sinavtar").isValid());  // emptied on purpose
    EXPECT_EQ(candidates().n("sira"), 12);
}

TEST_F(CandidateList, StudentsTakenFromTheRegisterAreAppendedAndNumberedOn) {
    makeEvent(true);
    ASSERT_TRUE(openCandidateList());
    add("ESKİ ADAY", "", "", 4);
    // Makes the last row current, so that it is the one deleted.
    candidates().goBottom();
    ASSERT_TRUE(candidates().deleteRecord());  // a deleted last row still counts for the number
    // The selector's action page hands the ticked students over in `maden`.
    kp::Table* maden = kp::ws().put("maden", kp::Table::cursor({{"no", 'C', 6, 0}, {"adisoyadi", 'C', 25, 0},
                                                               {"gelokul2", 'C', 40, 0}, {"sinif", 'C', 12, 0},
                                                               {"ogrtel2", 'C', 15, 0}, {"ogrtel1", 'C', 15, 0},
                                                               {"velitel2", 'C', 15, 0}, {"veliadi", 'C', 20, 0},
                                                               {"cins", 'C', 5, 0}}));
    // The fields are named differently in the two tables: gelokul2 becomes okul, ogrtel2 becomes
    // tel1, ogrtel1 becomes tel2 and velitel2 becomes tel3.
    ASSERT_TRUE(maden->append({{"no", "12"}, {"adisoyadi", u8("ALİ YILMAZ")}, {"gelokul2", u8("ATATÜRK ORTAOKULU")}, {"sinif", "8-A"},
                               {"ogrtel2", "0532"}, {"ogrtel1", "0370"}, {"velitel2", "0533"}, {"veliadi", u8("VELİ YILMAZ")},
                               {"cins", "ERKEK"}}));
    ASSERT_TRUE(maden->append({{"no", "12"}, {"adisoyadi", u8("ALİ YILMAZ")}}));  // the same student twice
    kp::Table* target = students::candidateTable();
    ASSERT_NE(target, nullptr);
    // Both calls must give the same table object, or the students would be added somewhere the
    // list does not show.
    EXPECT_EQ(target, &candidates());
    ASSERT_TRUE(students::addCandidates(*target));
    CandidateListForm f;
    // The deleted candidate is not listed, and the student handed over twice is kept twice.
    ASSERT_EQ(f.grid()->model()->rowCount(), 2);
    // The deleted row had number 4, so the new ones go on with 5 and 6.
    EXPECT_EQ(f.grid()->model()->index(0, 0).data().toString().trimmed(), "5");
    EXPECT_EQ(f.grid()->model()->index(1, 0).data().toString().trimmed(), "6");
    kp::Table& t = candidates();
    t.goTop();
    EXPECT_EQ(t.s("okul"), u8("ATATÜRK ORTAOKULU"));
    EXPECT_EQ(t.s("tel1"), "0532");
    EXPECT_EQ(t.s("tel2"), "0370");
    EXPECT_EQ(t.s("tel3"), "0533");
    EXPECT_EQ(t.s("no"), "12");
    // Exam date and hall stay empty for a student taken over from the register.
    EXPECT_FALSE(t.d("sinavtar").isValid());
    EXPECT_EQ(t.s("salon"), "");
}

}  // namespace
