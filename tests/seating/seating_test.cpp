// Exam events: candidate-table names, sessions and their labels, the certificate title, the
// context of the current event, the steppers, and the event list and editor driven by events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/rights.h"
#include "core/menuforms.h"
#include "core/procs_globals.h"
#include "core/catalogue.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "seating/candidates.h"
#include "seating/eventforms.h"
#include "seating/plugin.h"
#include "seating/seating.h"

using namespace kc;
using namespace kc::seating;

namespace {

class Seating : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
        ctx().hyetki[RightExams - 1] = LevelDelete;
        ASSERT_TRUE(openEvents());
    }
    static EventEntry event(const char* name) {
        EventEntry e;
        e.name = name;
        return e;
    }
    std::function<void(EventEditorForm&)> act_;
    QStringList opened_;
};

TEST_F(Seating, CandidateTableNames) {
    EXPECT_EQ(candidateTableName(QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9))), "STS__53_0709");
    EXPECT_EQ(candidateTableName(QDateTime(QDate(2016, 12, 21), QTime(10, 30, 5))), "STS__2112_3005");
    // 1 December and 11 February at the same minutes and seconds would share a table: the
    // second event gets the next last digit.
    setNow(QDate(2016, 12, 1), QTime(9, 15, 20));
    ASSERT_TRUE(saveEvent(true, event("Deneme 1")));
    EXPECT_EQ(events().s("dosya"), "STS__112_1520");
    setNow(QDate(2017, 2, 11), QTime(16, 15, 20));
    ASSERT_TRUE(saveEvent(true, event("Deneme 2")));
    EXPECT_EQ(events().s("dosya"), "STS__112_1521");
    // A deleted event still holds its table on disk.
    ASSERT_TRUE(deleteCurrentEvent());
    ASSERT_TRUE(saveEvent(true, event("Deneme 3")));
    EXPECT_EQ(events().s("dosya"), "STS__112_1522");
}

TEST_F(Seating, SessionsAndLabels) {
    EventEntry e = event("Deneme");
    e.dates[0] = QDate(2000, 6, 1);  // year 2000: no session whatever its times
    e.times[0][0] = "09:00";
    e.dates[1] = QDate(2016, 6, 4);
    e.times[1][0] = "09:30";
    e.times[1][2] = "13:00";  // an empty slot leaves no gap
    e.dates[3] = QDate(2016, 6, 5);
    e.times[3][4] = "10:00";
    e.times[2][0] = "11:00";  // a time without a date
    ASSERT_TRUE(saveEvent(true, e));
    const std::vector<Session> s = sessions(events());
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].label, "04/06/2016  09:30");
    EXPECT_EQ(s[1].label, "04/06/2016  13:00");
    EXPECT_EQ(s[2].label, "05/06/2016  10:00");
    // Without any session: the placeholder.
    ASSERT_TRUE(saveEvent(true, event("Bos")));
    const std::vector<Session> none = sessions(events());
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].label, "  /  /      00:00");
    EXPECT_TRUE(isPlaceholder(none[0]));
}

TEST_F(Seating, TitleAndContext) {
    struct Case { const char* note; const char* custom; const char* title; };
    const Case cases[] = {{"", "", "SINAV GİRİŞ BELGESİ"},
                          {"Deneme", "", "SINAV GİRİŞ BELGESİ"},
                          {"*Kurum", "", "SINAV GİRİŞ BELGESİ"},  // neutral while no customer title is set
                          {"*Kurum", "ÖZEL GİRİŞ BELGESİ", "ÖZEL GİRİŞ BELGESİ"},
                          {"+DENEME SINAVI BELGESI", "", "DENEME SINAVI BELGESI         "}};
    for (const Case& c : cases)
        EXPECT_EQ(certificateTitle(QString::fromUtf8(c.note), QString::fromUtf8(c.custom)), QString::fromUtf8(c.title)) << c.note;
    EXPECT_EQ(eventNote("  Deneme ", 9), "Deneme         9.SINIFLAR");
    EXPECT_EQ(eventNote("Deneme", 0), "Deneme");
    EventEntry e = event(" TYT ");
    e.level = 12;
    e.note = "Genel";
    ASSERT_TRUE(saveEvent(true, e));
    setEventContext();
    EXPECT_EQ(ctx().aktifsinav, "TYT");
    EXPECT_EQ(ctx().aktifdosya, "STS__53_0709");
    EXPECT_EQ(ctx().aktifacik, "Genel        12.SINIFLAR");
    EXPECT_EQ(ctx().aktifsinyer, 1);
    EXPECT_EQ(saveEvent(true, event("  ")).message(), QString::fromUtf8("Sınav Adını boş geçemezsiniz"));
    EXPECT_EQ(events().count(), 1);
}

TEST_F(Seating, Steppers) {
    EXPECT_EQ(stepLevel(11, 1), 12);
    EXPECT_EQ(stepLevel(12, 1), 0);
    EXPECT_EQ(stepLevel(0, -1), 0);
    EXPECT_EQ(stepLevel(5, -1), 4);
    const QDate today(2016, 3, 5);
    EXPECT_EQ(stepDate(QDate(), 1, today), QDate(2016, 3, 6));
    EXPECT_EQ(stepDate(QDate(2010, 12, 31), -1, today), QDate(2016, 3, 4));
    EXPECT_EQ(stepDate(QDate(2021, 1, 1), 1, today), QDate(2016, 3, 6));
    EXPECT_EQ(stepDate(QDate(2020, 12, 31), 1, today), QDate(2021, 1, 1));
}

TEST_F(Seating, EventListAndEditor) {
    EventListForm list;
    list.show();
    list.openChild = [this](const QString& name, QWidget* parent) {
        opened_ << name;
        if (name != QLatin1String("sts_y")) return;
        EventEditorForm f(parent);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        act_(f);
    };
    act_ = [this](EventEditorForm& f) {
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sınav Adını boş geçemezsiniz"));
        QTest::keyClicks(f.nameBox(), "Deneme");
        // The stepper acts on the box that took the focus last.
        f.dateBox(1)->setFocus();
        f.stepper()->stepUp();
        EXPECT_EQ(f.dateBox(1)->text(), "06/03/2016");
        EXPECT_EQ(f.stepper()->value(), 0);
        f.stepper()->stepUp();
        EXPECT_EQ(f.dateBox(1)->text(), "07/03/2016");
        f.levelBox()->setFocus();
        f.levelBox()->setText("12");
        f.stepper()->stepUp();
        EXPECT_EQ(f.levelBox()->text(), "0");
        QTest::keyClicks(f.timeBox(1, 1), "09:30");
        QTest::keyClicks(f.timeBox(1, 3), "13:00");
        f.resize(860, 400);
        kt::saveScreenshot(f.grab(), "seating_sts_y");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    };
    QTest::mouseClick(list.newButton(), Qt::LeftButton);
    ASSERT_EQ(list.grid()->rowCount(), 1);
    EXPECT_EQ(events().s("dosya"), "STS__53_0709");
    EXPECT_EQ(list.dateBox(1)->text(), "07/03/2016");
    EXPECT_EQ(list.timeBox(1, 3)->text(), "13:00");
    EXPECT_EQ(ctx().aktifdosya, "STS__53_0709");

    // Edited in place.
    list.grid()->item(0, 2)->setText("Genel deneme");
    EXPECT_EQ(events().s("aciklama"), "Genel deneme");
    list.resize(1000, 640);
    kt::saveScreenshot(list.grab(), "seating_sts_0");

    // "Sınav Kayıt işlemleri" opens the candidate list on the event's context.
    QTest::mouseClick(list.rowButton(0, 0), Qt::LeftButton);
    EXPECT_EQ(opened_.last(), "sts_1");
    EXPECT_EQ(ctx().aktifacik, "Genel deneme");

    // "Sınav Sil" asks; the candidate table stays.
    dialogs_.answers = {kp::Answer::Cancel};
    QTest::mouseClick(list.rowButton(0, 2), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Deneme Genel deneme silinecek,\n\n Emin misiniz ?"));
    EXPECT_EQ(list.grid()->rowCount(), 1);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(list.rowButton(0, 2), Qt::LeftButton);
    EXPECT_EQ(list.grid()->rowCount(), 0);
}

// The summary counts what the event's candidate table holds now; the table is not created for it.
TEST_F(Seating, SummaryCountsTheCandidateTable) {
    EventEntry e = event("Deneme");
    e.dates[0] = QDate(2016, 6, 4);
    e.times[0][0] = "09:30";
    e.times[0][1] = "13:00";
    e.dates[1] = QDate(2016, 6, 4);  // the same session again: the first slot counts it
    e.times[1][0] = "09:30";
    ASSERT_TRUE(saveEvent(true, e));
    const QString file = events().s("dosya");
    EXPECT_EQ(countEvent().total, 0);
    EXPECT_FALSE(kp::Table::exists(tablePath(file, YearFolder)));

    setEventContext();
    ASSERT_TRUE(openCandidates());
    struct Row { const char* name; QDate date; const char* time; };
    const Row rows[] = {{"A", QDate(2016, 6, 4), "09:30"}, {"B", QDate(2016, 6, 4), "13:00"},
                        {"C", QDate(2016, 6, 4), ""},      {"D", QDate(), "09:30"},
                        {"E", QDate(2016, 6, 5), "10:00"},  // a date and time of no session
                        {"F", QDate(2016, 6, 4), "09:30"}};
    for (const Row& r : rows)
        ASSERT_TRUE(candidates().append({{"adisoyadi", r.name}, {"sinavtar", r.date}, {"saat", r.time}}));
    ASSERT_TRUE(candidates().deleteRecord());  // F
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open in the workspace" : "read from disk");
        if (!open) kp::ws().close(ctx().aktifdosya);
        const EventCounts n = countEvent();
        EXPECT_EQ(n.total, 5);
        EXPECT_EQ(n.dated, 3);
        EXPECT_EQ(n.undated, 2);
        EXPECT_EQ(n.perSlot[0][0], 1);
        EXPECT_EQ(n.perSlot[0][1], 1);
        EXPECT_EQ(n.perSlot[1][0], 0);
    }

    EventListForm list;
    list.show();
    EXPECT_EQ(list.totalBox()->text(), "5");
    EXPECT_EQ(list.datedBox()->text(), "3");
    EXPECT_EQ(list.undatedBox()->text(), "2");
    EXPECT_EQ(list.countBox(1, 1)->text(), "1");
    EXPECT_EQ(list.countBox(1, 3)->text(), "0");
    kt::saveScreenshot(list.grab(), "seating_sts_0_counts");
}

// An unreadable date is refused and keeps the editor open; an emptied box stores no date. An
// emptied name in the list is refused and the list shows the stored name.
TEST_F(Seating, EditorAndListRefuseWhatTheyCannotStore) {
    EventEntry e = event("Deneme");
    e.dates[0] = QDate(2016, 6, 4);
    ASSERT_TRUE(saveEvent(true, e));
    ctx().gelyer = "D";
    {
        EventEditorForm f;
        f.show();
        f.dateBox(1)->setText("31/02/2016");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/02/2016 (gün/ay/yıl olarak giriniz)"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.dateBox(1)->text(), "31/02/2016");
        EXPECT_EQ(events().d("tarih1"), QDate(2016, 6, 4));
        f.dateBox(1)->clear();
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(events().d("tarih1").isValid());

        // The help picture opens topic 60.
        QTimer::singleShot(0, [] { if (QWidget* w = QApplication::activeModalWidget()) w->close(); });
        QTest::mouseClick(f.helpButton(), Qt::LeftButton);
        EXPECT_EQ(helpTopics()[0], 60);
    }

    EventListForm list;
    list.show();
    list.grid()->item(0, 0)->setText("");
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sınav Adını boş geçemezsiniz"));
    EXPECT_EQ(events().s("sinavadi"), "Deneme");
    EXPECT_EQ(list.grid()->item(0, 0)->text(), "Deneme");
    list.grid()->item(0, 1)->setText("9");
    EXPECT_EQ(events().n("seviye"), 9);
    list.grid()->item(0, 1)->setText("on");
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sayı hatalı: on (0 ile 99 arasında bir sayı giriniz)"));
    EXPECT_EQ(events().n("seviye"), 9);
    EXPECT_EQ(list.grid()->item(0, 1)->text(), "9");

    // "Yeni Sınav Tanımla" closed without saving leaves the current row; a saved one is shown.
    ASSERT_TRUE(saveEvent(true, event("Ikinci")));
    list.refresh();
    list.grid()->setCurrentCell(0, 0);
    list.openChild = [](const QString&, QWidget*) {};
    QTest::mouseClick(list.newButton(), Qt::LeftButton);
    EXPECT_EQ(list.grid()->currentRow(), 0);
    EXPECT_EQ(ctx().aktifsinav, "Deneme");
    list.openChild = [](const QString&, QWidget*) { ASSERT_TRUE(saveEvent(true, EventEntry{"Yeni"})); };
    QTest::mouseClick(list.newButton(), Qt::LeftButton);
    ASSERT_EQ(list.grid()->rowCount(), 3);
    EXPECT_EQ(list.grid()->currentRow(), 2);
    EXPECT_EQ(ctx().aktifsinav, "Yeni");
}

// A cell of the list that its field cannot hold (a level past two digits or negative, a name or
// note longer than its field) is refused with the shared message: nothing is stored, the table
// file stays byte for byte, and the cell opens again with what was typed.
TEST_F(Seating, ListCellsRefuseWhatTheFieldCannotHold) {
    EventEntry e = event("Deneme");
    e.level = 9;
    e.note = "Genel";
    ASSERT_TRUE(saveEvent(true, e));
    EventListForm list;
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    const auto bytes = [] {
        QFile f(events().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    struct Case { int column; const char* typed; const char* message; };
    const Case cases[] = {
        {1, "150", "Sayı hatalı: 150 (0 ile 99 arasında bir sayı giriniz)"},
        {1, "-5", "Sayı hatalı: -5 (0 ile 99 arasında bir sayı giriniz)"},
        {1, "9x", "Sayı hatalı: 9x (0 ile 99 arasında bir sayı giriniz)"},
        {0, "Çok uzun sınav adı", "Metin çok uzun: Çok uzun sınav adı (en çok 15 harf yazılabilir)"},
        {2, "Bu açıklama kırk harften uzun olduğu için saklanamaz", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        list.grid()->item(0, c.column)->setText(QString::fromUtf8(c.typed));
        if (c.message) EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8(c.message));
        else EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8("Metin çok uzun: ")));
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(events().n("seviye"), 9);
        EXPECT_EQ(events().s("sinavadi"), "Deneme");
        EXPECT_EQ(events().s("aciklama"), "Genel");
        // The cell opens again with the typed text; Escape leaves the stored value shown.
        QTest::qWait(10);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed).left(editor->maxLength()));
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    EXPECT_EQ(list.grid()->item(0, 0)->text(), "Deneme");
    EXPECT_EQ(list.grid()->item(0, 1)->text(), "9");
    // What fits is stored as typed.
    list.grid()->item(0, 1)->setText("99");
    EXPECT_EQ(events().n("seviye"), 99);
    list.grid()->item(0, 0)->setText(QString::fromUtf8("Tam onbeş harf."));
    EXPECT_EQ(events().s("sinavadi"), QString::fromUtf8("Tam onbeş harf."));
}

TEST_F(Seating, RightsGuardSavingAndDeleting) {
    ASSERT_TRUE(saveEvent(true, event("Deneme")));
    EventListForm list;
    list.show();
    // Level 1 looks: the list's cells, the editor's "Kaydet" and "Sınav Sil" store nothing.
    ctx().hyetki[RightExams - 1] = LevelLook;
    list.grid()->item(0, 0)->setText("Yeni ad");
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_EQ(events().s("sinavadi"), "Deneme");
    EXPECT_EQ(list.grid()->item(0, 0)->text(), "Deneme");
    ctx().gelyer = "Y";
    {
        EventEditorForm f;
        f.show();
        QTest::keyClicks(f.nameBox(), "Ikinci");
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_EQ(events().reccount(), 1);
    }
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(list.rowButton(0, 2), Qt::LeftButton);
    EXPECT_EQ(events().count(), 1);
    // Level 2 saves but does not delete.
    ctx().hyetki[RightExams - 1] = LevelSave;
    list.grid()->item(0, 0)->setText("Yeni ad");
    EXPECT_EQ(events().s("sinavadi"), "Yeni ad");
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(list.rowButton(0, 2), Qt::LeftButton);
    EXPECT_EQ(events().count(), 1);
    ctx().hyetki[RightExams - 1] = LevelDelete;
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(list.rowButton(0, 2), Qt::LeftButton);
    EXPECT_EQ(events().count(), 0);
}

// Every box of the event editor is bound to the event's field it is written to, and takes its width.
TEST_F(Seating, EditorBoxesAreBoundToTheEventFields) {
    ctx().gelyer = "Y";
    EventEditorForm f;
    std::vector<std::pair<QLineEdit*, QString>> boxes = {
        {f.nameBox(), "sinavadi"}, {f.levelBox(), "seviye"}, {f.noteBox(), "aciklama"}};
    for (int d = 1; d <= 5; ++d) {
        boxes.emplace_back(f.totalBox(d), QStringLiteral("toplam%1").arg(d));
        for (int s = 1; s <= 5; ++s) boxes.emplace_back(f.timeBox(d, s), QStringLiteral("ts%1%2").arg(d).arg(s));
    }
    for (const auto& [box, field] : boxes) {
        SCOPED_TRACE(field.toStdString());
        const kp::FieldDef* bound = boundField(box);
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->name.toLower(), field);
        if (bound->type == 'C') {
            EXPECT_EQ(box->maxLength(), bound->width);
        }
    }
}

TEST_F(Seating, MenuNameIsRegistered) {
    registerSeatingPlugin();
    EXPECT_TRUE(formReady("sts_0"));
}

}  // namespace
