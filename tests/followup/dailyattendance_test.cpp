// Daily attendance: the status codes, the day-row key, finding a student by number, the day's
// messages, and the form "dev16" driven with real key presses and clicks, its SMS going through
// the real composer and sender to the stand-in gateway.
#include "followup/dailyattendanceform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/menuforms.h"
#include "core/tablegrid.h"
#include "core/pool.h"
#include "core/rights.h"
#include "followup/dailyattendance.h"
#include "followup/plugin.h"
#include "followup_fixture.h"
#include "sms/plugin.h"
#include "sms/sms_fixture.h"

namespace kt {
namespace {

using kc::followup::AttendanceDay;
using kc::followup::DailyAttendanceForm;

TEST(DayStatusCodes, EveryAcceptedCharacterAndNothingElse) {
    const struct {
        const char* typed;
        int code;  // 0: not a code
        const char* word;
    } cases[] = {{"1", 1, "DEVAMSIZ"}, {"d", 1, "DEVAMSIZ"}, {"D", 1, "DEVAMSIZ"}, {"2", 2, "GEÇ"},
                 {"g", 2, "GEÇ"},      {"G", 2, "GEÇ"},      {"3", 3, "RAPORLU"},  {"r", 3, "RAPORLU"},
                 {"R", 3, "RAPORLU"},  {"4", 4, "IZINLI"},   {"i", 4, "IZINLI"},   {"I", 4, "IZINLI"},
                 {"ı", 4, "IZINLI"},   {"İ", 4, "IZINLI"},   {"5", 0, ""},         {"x", 0, ""},
                 {"ğ", 0, ""},         {"", 0, ""},          {"12", 0, ""},        {" ", 0, ""}};
    for (const auto& c : cases) {
        // The conversion from UTF-8 matters for "ı", "İ" and "ğ": they take two bytes in the
        // source but are one character in the QString, and a code is exactly one character long.
        const auto s = kc::followup::typedStatus(QString::fromUtf8(c.typed));
        EXPECT_EQ(s ? s->code : 0, c.code) << c.typed;
        if (s) {
            EXPECT_EQ(s->word, QString::fromUtf8(c.word)) << c.typed;
        }
    }
    // Code 5 with ".." is a known status although typing "5" is refused above. It is reached
    // through the status list instead.
    EXPECT_EQ(kc::followup::statusOfCode(5).word, "..");
    // The entries stand in the order of the codes 1 to 5, so the position in the list is the code
    // less one. They are spelled for display, while the stored words are in capitals.
    EXPECT_EQ(kc::followup::statusEntries(), QStringList({"Devamsız", "Geç", "Raporlu", "İzinli", ".."}));
}

TEST(DayMessages, TheFourPhrasesExactlyWithTheDayAfterThem) {
    const QDate day(2013, 12, 20);
    using kc::followup::dayMessage;
    // The name is passed with trailing blanks, as a fixed-width field delivers it, and must appear
    // without them. The date follows the full stop directly as dd/MM/yyyy.
    EXPECT_EQ(dayMessage("Ali Can   ", 1, day), "SAYIN VELIMIZ, ÖGRENCIMIZ Ali Can OKULA GELMEMISTIR. BILGILERINIZE.20/12/2013");
    EXPECT_EQ(dayMessage("Ali Can", 2, day), "SAYIN VELIMIZ, ÖGRENCIMIZ Ali Can DERSE GEÇ KALMIŞTIR. BILGILERINIZE.20/12/2013");
    EXPECT_EQ(dayMessage("Ali Can", 3, day),
              "SAYIN VELIMIZ, ÖGRENCIMIZ Ali Can RAPORLU OLMASI NEDENIYLE OKULDA BULUNMAMAKTADIR. BILGILERINIZE.20/12/2013");
    EXPECT_EQ(dayMessage("Ali Can", 4, day),
              "SAYIN VELIMIZ, ÖGRENCIMIZ Ali Can IZINLI OLMASI NEDENIYLE OKULDA BULUNMAMAKTADIR. BILGILERINIZE.20/12/2013");
    // A cleared status has no phrase, and the empty result means there is nothing to send.
    EXPECT_EQ(dayMessage("Ali Can", 5, day), "");
}

TEST(DayKeys, TheStampWhenSetElseTheNumber) {
    using kc::followup::dayKey;
    // Only the outer blanks are removed. The two blanks inside the stamp are part of it and have
    // to survive, or the key would no longer match the one stored in the row.
    EXPECT_EQ(dayKey(" 5 316_09:30  7", "101"), "5 316_09:30  7");
    EXPECT_EQ(dayKey("   ", " 101"), "101");
    // Without stamp and number the key is empty. An empty key identifies nobody, as the kiosk test
    // shows with a row whose stamp is blank.
    EXPECT_EQ(dayKey("", ""), "");
}

class DailyTest : public FollowupTest {
protected:
    void SetUp() override {
        FollowupTest::SetUp();
        // The clock is fixed so that the form opens on 20/12/2013, the day the tests expect in the
        // rows and messages.
        setNow(QDate(2013, 12, 20), QTime(10, 0));
        ali_ = addStudent("Ali Can", "101", "9-A", {{"id16", kp::Value(" 5 316_09:30  7")}});
        addStudent("Banu Er", "0202", "10-B");  // no stamp: keyed by the number
        addStudent("Cem Ok", "303", "9-A");     // no stamp either
        // The "*" at the start is deliberate: in smsid1 it marks a row kept out of the SMS, but
        // here it is ordinary stamp text and must be used as the key.
        addStudent("Deniz Ak", "44", "11-C", {{"id16", kp::Value("*özel")}});
    }
    static kp::Table& days() {
        // The table is opened on each call, so the helper can be used before a form exists as well
        // as after.
        EXPECT_TRUE(kc::dosyaac("devam7", kc::YearFolder));
        return table("devam7");
    }
    // The live devam7 rows as "no|dv_1|dv_2|id16|date".
    static QStringList dayRows() {
        QStringList out;
        kp::Table& d = days();
        // The loop leaves the table at its end. A test that wants to read a field afterwards has
        // to position it again with goTop() or go().
        for (d.goTop(); !d.eof(); d.skip())
            out << kp::trim(d.c("no")) + "|" + kp::trim(d.c("dv_1")) + "|" + kp::trim(d.c("dv_2")) + "|" +
                       kp::trim(d.c("id16")) + "|" + d.d("derstar").toString("dd.MM");
        return out;
    }
    static int addDayRow(const Fields& f) {
        kp::Table& d = days();
        EXPECT_TRUE(d.append(f).ok());
        // The record number lets a test return to this row after the form or another helper has
        // moved the pointer.
        return d.recno();
    }
    // Types a number and a code as the office does: number, Tab, code, Tab.
    static void typeEntry(DailyAttendanceForm& f, const QString& number, const QString& code) {
        f.numberBox()->setFocus();
        typeText(f.numberBox(), number);
        // Leaving the number box looks the student up and should move on to the code box. This is
        // checked here because the second Tab, the one that leaves the code box, is what stores
        // the entry.
        QTest::keyClick(f.numberBox(), Qt::Key_Tab);
        EXPECT_TRUE(f.codeBox()->hasFocus());
        typeText(f.codeBox(), code);
        QTest::keyClick(f.codeBox(), Qt::Key_Tab);
    }
    static void selectRow(DailyAttendanceForm& f, int row) {
        QTableView* v = f.list();
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the view around it.
        const QRect r = v->visualRect(f.model()->index(row, 2));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    static std::unique_ptr<DailyAttendanceForm> open() {
        auto f = std::make_unique<DailyAttendanceForm>();
        EXPECT_TRUE(f->opened());
        f->show();
        // The focus checks need an active window. activate() then does what a return to the form
        // does, which includes taking over a day left in ctx().ilktar.
        QApplication::setActiveWindow(f.get());
        f->activate();
        return f;
    }
    int ali_ = 0;
};

TEST_F(DailyTest, TypedStatusesWriteOneRowPerStudentAndDayAndOverwriteIt) {
    auto f = open();
    EXPECT_EQ(f->dateBox()->text(), "20/12/2013");
    EXPECT_EQ(f->codeBox()->text(), "1");
    EXPECT_TRUE(f->numberBox()->hasFocus());

    typeEntry(*f, "101", "g");
    EXPECT_EQ(dayRows(), QStringList({"101|2|GEÇ|5 316_09:30  7|20.12"}));
    kp::Table& d = days();
    // dayRows() has run to the end of the table, so the pointer goes back to the row just written
    // before its fields are read.
    d.goTop();
    EXPECT_EQ(d.s("adisoyadi"), "Ali Can");
    EXPECT_EQ(d.s("sinif"), "9-A");
    // The boxes are reset and the number box has the focus again.
    EXPECT_EQ(f->numberBox()->text(), "");
    EXPECT_EQ(f->nameBox()->text(), "");
    EXPECT_EQ(f->codeBox()->text(), "1");
    EXPECT_TRUE(f->numberBox()->hasFocus());
    ASSERT_EQ(f->model()->rowCount(), 1);
    EXPECT_EQ(f->model()->data(f->model()->index(0, 4), Qt::DisplayRole).toString(), "GEÇ");
    EXPECT_EQ(f->model()->data(f->model()->index(0, 7), Qt::DisplayRole).toString().trimmed(), "1");

    // The same student again: the status is overwritten, for every spelling of "excused".
    for (const char* c : {"ı", "İ", "i", "I", "4"}) {
        typeEntry(*f, "101", QString::fromUtf8(c));
        // A single entry in the list proves that the row was overwritten, since an append would
        // show a second one for the same day.
        EXPECT_EQ(dayRows(), QStringList({"101|4|IZINLI|5 316_09:30  7|20.12"})) << c;
    }
    typeEntry(*f, "101", "d");
    EXPECT_EQ(dayRows(), QStringList({"101|1|DEVAMSIZ|5 316_09:30  7|20.12"}));

    // Two students without a stamp each keep a row of their own (keyed by the number); leading
    // zeros of the typed number do not matter; a stamp beginning with "*" is a stamp.
    typeEntry(*f, "202", "r");
    // "000303" finds student 303 and "202" finds the student stored as "0202". The later "0202"
    // reaches that same row, so its status ends as DEVAMSIZ and the row keeps its place as the
    // second one.
    typeEntry(*f, "000303", "G");
    typeEntry(*f, "44", "2");
    typeEntry(*f, "0202", "D");
    EXPECT_EQ(dayRows(), QStringList({"101|1|DEVAMSIZ|5 316_09:30  7|20.12", "0202|1|DEVAMSIZ|0202|20.12",
                                      "303|2|GEÇ|303|20.12", "44|2|GEÇ|*özel|20.12"}));
    EXPECT_EQ(f->model()->rowCount(), 4);

    // Nothing is written for 0, for a number nobody has, for text without digits, or for a
    // character that is not a code; the boxes are reset all the same.
    for (const auto& [no, code] : std::vector<std::pair<const char*, const char*>>{
             {"0", "1"}, {"000", "1"}, {"999", "1"}, {"abc", "1"}, {"101", "x"}, {"101", "5"}}) {
        // In the last two pairs the student exists and only the code is wrong, so the number
        // lookup succeeds and it is the code check that stops the entry.
        typeEntry(*f, no, code);
        EXPECT_EQ(f->nameBox()->text(), "") << no;
        EXPECT_EQ(f->codeBox()->text(), "1") << no;
    }
    EXPECT_EQ(dayRows().size(), 4);
    // The refused codes for 101 also leave the earlier status as it was.
    EXPECT_EQ(dayRows().first(), "101|1|DEVAMSIZ|5 316_09:30  7|20.12");
}

TEST_F(DailyTest, TheNumberBoxShowsTheStudentFoundWhenLeft) {
    auto f = open();
    // The form is filled step by step here and not through typeEntry(), because the name and class
    // must be seen between the two Tabs, before storing resets the boxes.
    typeText(f->numberBox(), "00101");
    QTest::keyClick(f->numberBox(), Qt::Key_Tab);
    EXPECT_EQ(f->nameBox()->text(), "Ali Can");
    EXPECT_EQ(f->classBox()->text(), "9-A");
    EXPECT_TRUE(f->codeBox()->hasFocus());
    QTest::keyClick(f->codeBox(), Qt::Key_Tab);  // the preset "1"
    EXPECT_EQ(dayRows(), QStringList({"101|1|DEVAMSIZ|5 316_09:30  7|20.12"}));

    // "..." lists the pool for looking numbers up, in name order.
    int listed = 0;
    QString first;
    // The call is queued before the click because the pool window is modal and the click does not
    // return until it closes. The queued function runs in that window's event loop, reads the list
    // and closes it.
    QTimer::singleShot(0, f.get(), [&] {
        QWidget* w = QApplication::activeModalWidget();
        // An ASSERT inside this function leaves only the function, not the test. The counts
        // checked after the click would then still have their starting values and fail too.
        ASSERT_TRUE(w && w->objectName() == "ogrenci2");
        auto* v = w->findChild<QTableView*>();
        ASSERT_TRUE(v);
        listed = v->model()->rowCount();
        first = v->model()->index(0, 1).data().toString();
        w->close();
    });
    QTest::mouseClick(f->findChild<QPushButton*>("havuz"), Qt::LeftButton);
    EXPECT_EQ(listed, 4);
    EXPECT_EQ(first.trimmed(), "Ali Can");
}

TEST_F(DailyTest, KioskRowsAreListedAndTheStudentTypedAgainTakesTheirRow) {
    // The kiosk stored the student's name in id16 instead of the stamp. Typing 101 must still find
    // this row and overwrite its status, while id16 stays as the kiosk wrote it.
    addDayRow({{"no", kp::Value("101")}, {"adisoyadi", kp::Value("Ali Can")}, {"sinif", kp::Value("9-A")},
               {"derstar", kp::Value(QDate(2013, 12, 20))}, {"id16", kp::Value("Ali Can")}, {"dv_1", kp::Value("2")},
               {"dv_2", kp::Value("GEÇ")}, {"dv_3", kp::Value("Kiosk -08:41:12")}});
    // This row lies one day earlier. It must not be listed and must come through the entries below
    // unchanged.
    addDayRow({{"no", kp::Value("303")}, {"derstar", kp::Value(QDate(2013, 12, 19))}, {"dv_1", kp::Value("1")}});
    // A row whose stamp is empty belongs to nobody: typing a student without stamp never takes it.
    addDayRow({{"no", kp::Value("0202")}, {"derstar", kp::Value(QDate(2013, 12, 20))}, {"dv_1", kp::Value("3")},
               {"dv_2", kp::Value("RAPORLU")}});
    auto f = open();
    ASSERT_EQ(f->model()->rowCount(), 2);  // the day's rows only
    EXPECT_EQ(f->model()->data(f->model()->index(0, 5), Qt::DisplayRole).toString().trimmed(), "Kiosk -08:41:12");
    typeEntry(*f, "101", "1");
    typeEntry(*f, "202", "4");
    // Student 0202 gets a new row with the number as its key, next to the blank-stamped RAPORLU
    // row that carries the same number. An equal number is therefore not enough to take over a
    // row.
    EXPECT_EQ(dayRows(), QStringList({"101|1|DEVAMSIZ|Ali Can|20.12", "303|1|||19.12",
                                      "0202|3|RAPORLU||20.12", "0202|4|IZINLI|0202|20.12"}));
    // The two rows of the day plus the new one for 0202 make three. Student 101 added none.
    EXPECT_EQ(f->model()->rowCount(), 3);
}

TEST_F(DailyTest, TheDetailPanelChangesTheStatusAndKeepsARowOutOfTheSms) {
    const int a = addDayRow({{"no", kp::Value("101")}, {"adisoyadi", kp::Value("Ali Can")}, {"sinif", kp::Value("9-A")},
                             {"derstar", kp::Value(QDate(2013, 12, 20))}, {"id16", kp::Value(" 5 316_09:30  7")},
                             {"dv_1", kp::Value("2")}, {"dv_2", kp::Value("GEÇ")}});
    // The second row already has an answer from the gateway in smsid1, the same field that holds
    // the "*" mark. Setting the mark here would overwrite the answer.
    const int b = addDayRow({{"no", kp::Value("303")}, {"adisoyadi", kp::Value("Cem Ok")},
                             {"derstar", kp::Value(QDate(2013, 12, 20))}, {"id16", kp::Value("303")},
                             {"dv_1", kp::Value("1")}, {"dv_2", kp::Value("DEVAMSIZ")}, {"smsid1", kp::Value("Ok 55")}});
    auto f = open();
    selectRow(*f, 0);
    EXPECT_EQ(f->detailName()->text(), "Ali Can");
    EXPECT_EQ(f->detailNumber()->text(), "101");
    // The stored "2" selects the matching entry, so the panel shows the row's status before
    // anything is changed.
    EXPECT_EQ(f->statusList()->currentText(), "Geç");

    // ".." clears the row; "Devamsız" gives "1" again.
    f->statusList()->setFocus();
    QTest::keyClick(f->statusList(), Qt::Key_End);
    kp::Table& d = days();
    // The form writes the row while this handle may stand elsewhere, so it is positioned again
    // before each check.
    d.go(a);
    // Clearing does not delete the row. It stores code 5 with "..", for which no message is built.
    EXPECT_EQ(d.s("dv_1") + "|" + d.s("dv_2"), "5|..");
    QTest::keyClick(f->statusList(), Qt::Key_Home);
    d.go(a);
    EXPECT_EQ(d.s("dv_1") + "|" + d.s("dv_2"), "1|DEVAMSIZ");

    QTest::mouseClick(f->noMessageBox(), Qt::LeftButton);
    d.go(a);
    EXPECT_EQ(d.s("smsid1"), "*");
    // The second click takes the mark away again and leaves smsid1 blank, so the row can be sent
    // once more.
    QTest::mouseClick(f->noMessageBox(), Qt::LeftButton);
    d.go(a);
    EXPECT_EQ(d.s("smsid1"), "");

    // An answered row keeps its answer whatever the box does.
    selectRow(*f, 1);
    EXPECT_EQ(f->detailName()->text(), "Cem Ok");
    QTest::mouseClick(f->noMessageBox(), Qt::LeftButton);
    d.go(b);
    EXPECT_EQ(d.s("smsid1"), "Ok 55");
}

TEST_F(DailyTest, AnotherDayStoresNewRowsOnThatDay) {
    // The same student already has a row on the 20th with the same key, so the entry on the 18th
    // shows that the day is part of what identifies a row.
    addDayRow({{"no", kp::Value("303")}, {"derstar", kp::Value(QDate(2013, 12, 20))}, {"id16", kp::Value("303")},
               {"dv_1", kp::Value("1")}});
    auto f = open();
    EXPECT_EQ(f->model()->rowCount(), 1);
    kc::ctx().ilktar = QDate(2013, 12, 18);  // what the date picker hands back
    // The form picks up the chosen day when it is activated again, and its list is then filled for
    // that day.
    f->activate();
    EXPECT_EQ(f->dateBox()->text(), "18/12/2013");
    EXPECT_EQ(f->model()->rowCount(), 0);
    typeEntry(*f, "303", "2");
    EXPECT_EQ(dayRows(), QStringList({"303|1||303|20.12", "303|2|GEÇ|303|18.12"}));
    kt::saveScreenshot(f->grab(), "kurum_dev16");
}

TEST_F(DailyTest, TheDaysMessagesLeaveOutMarkedAnsweredAndClearedRows) {
    const QDate day(2013, 12, 20);
    // Left out are the mark "*", answers beginning with OK in capitals or small letters, and code
    // 5. An empty answer, one with "HATA:" and one with "TEST:" still count as not sent, so three
    // of the seven rows remain.
    const struct {
        const char* name;
        const char* code;
        const char* answer;
    } rows[] = {{"Ali Can", "1", ""},          {"Banu Er", "2", "*"},     {"Cem Ok", "3", "OK 1"},
                {"Deniz Ak", "4", "ok 2"},     {"Ece Su", "4", "HATA: zaman aşımı"}, {"Fikret Ay", "5", ""},
                {"Gül Ta", "2", "TEST: x"}};
    for (const auto& r : rows)
        addDayRow({{"adisoyadi", kp::Value(QString::fromUtf8(r.name))}, {"derstar", kp::Value(day)},
                   {"id16", kp::Value(QString::fromUtf8(r.name))}, {"dv_1", kp::Value(r.code)},
                   {"smsid1", kp::Value(QString::fromUtf8(r.answer))}});
    // The day is loaded without a form, so the choice of rows is tested apart from the screen.
    // buildSms() works on the rows that load() has read.
    AttendanceDay d;
    ASSERT_TRUE(d.load(day).ok());
    const auto n = d.buildSms();
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(n.value(), 3);
    kp::Table& sill = table("sill");
    QStringList got;
    for (sill.goTop(); !sill.eof(); sill.skip())
        got << kp::trim(sill.c("adisoyadi")) + "|" + QString::number(int(sill.n("dbfyer"))) + "|" + kp::trim(sill.c("sms"));
    EXPECT_EQ(got, QStringList({"Ali Can|1|SAYIN VELIMIZ, ÖGRENCIMIZ Ali Can OKULA GELMEMISTIR. BILGILERINIZE.20/12/2013",
                                "Ece Su|5|SAYIN VELIMIZ, ÖGRENCIMIZ Ece Su IZINLI OLMASI NEDENIYLE OKULDA BULUNMAMAKTADIR. BILGILERINIZE.20/12/2013",
                                "Gül Ta|7|SAYIN VELIMIZ, ÖGRENCIMIZ Gül Ta DERSE GEÇ KALMIŞTIR. BILGILERINIZE.20/12/2013"}));
}

TEST_F(DailyTest, LookingIsAllowedWritingNeedsTheAttendanceRightToSave) {
    addDayRow({{"no", kp::Value("303")}, {"derstar", kp::Value(QDate(2013, 12, 20))}, {"id16", kp::Value("303")},
               {"dv_1", kp::Value("1")}, {"dv_2", kp::Value("DEVAMSIZ")}});
    kc::ctx().superyetki = false;
    kc::ctx().hyetki.fill(0);
    // Rights are numbered from 1 but stored from index 0, hence the - 1. The general flag is off
    // and the other rights are 0, so the look level for attendance alone decides what follows.
    kc::ctx().hyetki[kc::RightAttendance - 1] = kc::LevelLook;
    auto f = open();
    EXPECT_EQ(f->model()->rowCount(), 1);
    // The student and the code are both valid, so the right is the only reason left for the
    // refusal.
    typeEntry(*f, "101", "2");
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    selectRow(*f, 0);
    f->statusList()->setFocus();
    QTest::keyClick(f->statusList(), Qt::Key_End);
    // End would select "..", so "Devamsız" shows that the list was set back to the stored status
    // and does not display a change that was not saved.
    EXPECT_EQ(f->statusList()->currentText(), "Devamsız");
    QTest::mouseClick(f->noMessageBox(), Qt::LeftButton);
    // Neither the typed entry nor the status list has changed the table: there is no second row
    // and the old one is as it was.
    EXPECT_EQ(dayRows(), QStringList({"303|1|DEVAMSIZ|303|20.12"}));
    kp::Table& d = days();
    d.goTop();
    EXPECT_EQ(d.s("smsid1"), "");
}

TEST_F(DailyTest, MenuEntryOpensTheForm) {
    kc::registerFollowupPlugin();
    // The check covers the name under which the menu finds the form. The form itself is not
    // opened.
    EXPECT_TRUE(kc::formReady("dev16"));
}

// The day's SMS through the real composer and sender, against the stand-in gateway.
class DailySmsTest : public SmsGatewayTest {
protected:
    void SetUp() override {
        SmsGatewayTest::SetUp();
        kc::ctx().superyetki = true;
        openAttendanceTables();
        setNow(QDate(2013, 12, 20), QTime(10, 0));
        // The student has a phone number and so has the parent. The two differ, so the request
        // body can show which one was used.
        FollowupTest::addStudent("Ayşe Yılmaz", "1203", "9-A",
                                 {{"ogrtel2", kp::Value("5321112233")}, {"velitel2", kp::Value("5334445566")}});
        kc::registerSmsPlugin();
        // The queue viewer is replaced by one that does nothing, so no further window opens while
        // a message is being sent.
        kc::setQueueViewer([](kp::Table&, const QString&) {});
    }
    void sendFrom(DailyAttendanceForm& f) {
        // This has to be queued before the click: the composer is modal, so the click returns only
        // after the function has pressed its send button and closed it.
        QTimer::singleShot(0, &f, [this] {
            QWidget* composer = QApplication::activeModalWidget();
            ASSERT_TRUE(composer && composer->objectName() == "sms4");
            // The answer is laid ready before the button is pressed, because the dialog asks
            // during the click.
            dialogs_.answers = {kp::Answer::Ok};
            if (auto* send = composer->findChild<QPushButton*>("smsgonder")) QTest::mouseClick(send, Qt::LeftButton);
            composer->close();
        });
        QTest::mouseClick(f.findChild<QPushButton*>("smsgonder"), Qt::LeftButton);
    }
};

TEST_F(DailySmsTest, TheAnswerLandsInTheRowAndAnAnsweredRowIsNotSentAgain) {
    server_.setDefault([](const kp::net::ServedRequest&) { return kp::net::ScriptedAnswer::text("OK 4455"); });
    DailyAttendanceForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    QApplication::setActiveWindow(&f);
    f.activate();
    typeText(f.numberBox(), "1203");
    QTest::keyClick(f.numberBox(), Qt::Key_Tab);
    typeText(f.codeBox(), "g");
    QTest::keyClick(f.codeBox(), Qt::Key_Tab);
    EXPECT_EQ(f.model()->rowCount(), 1);
    sendFrom(f);
    EXPECT_EQ(kp::ws()["sill"].count(), 1);
    // mesajkim names the table the messages came from, which is where the gateway's answer is
    // expected below.
    EXPECT_EQ(kc::ctx().mesajkim, "devam7");
    ASSERT_EQ(server_.requests().size(), 1) << dialogs_.texts("wait").join("|").toStdString()
                                            << dialogs_.texts("message").join("|").toStdString();
    const QString body = QString::fromUtf8(server_.requests().front().body);
    // The text leaves with Turkish letters reduced to plain ones, so "GEÇ KALMIŞTIR" is sent as
    // "GEC KALMISTIR" and the name changes in the same way.
    EXPECT_TRUE(body.contains("Ayse Yilmaz DERSE GEC KALMISTIR. BILGILERINIZE.20/12/2013")) << body.toStdString();
    EXPECT_TRUE(body.contains("5334445566"));
    kp::Table& d = kp::ws()["devam7"];
    d.goTop();
    // The gateway's answer is stored word for word in smsid1. Its leading "OK" is what keeps the
    // row out of the next send.
    EXPECT_EQ(d.s("smsid1"), "OK 4455");

    // Listed again (another day and back): the answered row is not offered again.
    kc::ctx().ilktar = QDate(2013, 12, 19);
    f.activate();
    kc::ctx().ilktar = QDate(2013, 12, 20);
    f.activate();
    // The recorded requests are cleared so that the last check sees only what the second attempt
    // sends.
    server_.clearRequests();
    sendFrom(f);
    EXPECT_EQ(kp::ws()["sill"].count(), 0);
    EXPECT_TRUE(server_.requests().isEmpty());
}

}  // namespace
}  // namespace kt
