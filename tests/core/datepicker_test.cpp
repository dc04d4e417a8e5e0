// The shared date picker: single date and range, and what comes back in ilktar and sontar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QLocale>
#include <QTableView>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "common/fixture.h"
#include "core/context.h"
#include "core/datepicker.h"
#include "core/programenv.h"
#include "platform/variables.h"

using namespace kc;
using kp::Value;

namespace {

// Drives the date dialog through its own buttons and compares the two dates in the shared context
// before and after. The order matters: a test sets ilktar and sontar first, the dialog takes its
// starting dates from them when built, and confirming writes the boxes back, while closing does
// not. An invalid QDate stands for an empty box or an open bound. SetUp clears the context and the
// variables, so no date leaks from one test into the next.
class DatePicker : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        resetContext();
        kp::vars().clear();
    }
    void setMonday(const QDate& d) { ctx().aktifptesi = d; }
};

}  // namespace

TEST_F(DatePicker, SingleDateRequestShowsTheStartBoxOnly) {
    ctx().ilktar = QDate();
    ctx().sontar = QDate(2018, 1, 1);
    DatePickerDialog dlg(DateMode::Single);
    EXPECT_TRUE(dlg.endPanel()->isHidden());
    EXPECT_TRUE(dlg.weekPanel()->isHidden());
    EXPECT_TRUE(dlg.earliestButton()->isHidden());
    EXPECT_FALSE(dlg.startBox()->isHidden());
    EXPECT_FALSE(dlg.startDate().isValid());
    // Today fills the empty box with 21/12/2013 and Next moves it on one day, hence the 22nd
    // below.
    dlg.startTodayButton()->click();  // 21/12/2013
    dlg.startNextButton()->click();
    dlg.confirmButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ctx().ilktar, QDate(2013, 12, 22));
    // A single-date request must leave sontar alone even though the dialog is confirmed.
    EXPECT_EQ(ctx().sontar, QDate(2018, 1, 1));
}

TEST_F(DatePicker, RangeWithAnEndAfter2017KeepsItsEnd) {
    ctx().ilktar = QDate(2026, 9, 1);
    ctx().sontar = QDate(2027, 6, 30);
    DatePickerDialog dlg(DateMode::Range);
    EXPECT_FALSE(dlg.endPanel()->isHidden());
    EXPECT_EQ(dlg.endDate(), QDate(2027, 6, 30));
    dlg.endPrevButton()->click();
    dlg.confirmButton()->click();
    EXPECT_EQ(ctx().ilktar, QDate(2026, 9, 1));
    EXPECT_EQ(ctx().sontar, QDate(2027, 6, 29));
}

TEST_F(DatePicker, ThisWeekRunsFromTheShownMondayToTheNext) {
    ctx().ilktar = QDate(2016, 1, 4);
    ctx().sontar = QDate(2016, 6, 30);
    setMonday(QDate(2016, 9, 12));
    DatePickerDialog dlg(DateMode::Range);
    // Both old bounds are replaced. The end is the following Monday, 12 + 7 = 19 September, not
    // Sunday the 18th.
    dlg.thisWeekButton()->click();
    dlg.confirmButton()->click();
    EXPECT_EQ(ctx().ilktar, QDate(2016, 9, 12));
    EXPECT_EQ(ctx().sontar, QDate(2016, 9, 19));
}

TEST_F(DatePicker, WithoutAShownWeekThisWeekIsTodaysWeek) {
    // No shown Monday is set after the reset, so the week is worked out from the clock: Wednesday
    // the 14th goes back two days to the 12th, while Sunday the 18th goes forward one day to the
    // 19th.
    setNow(QDate(2016, 9, 14));  // Wednesday
    EXPECT_EQ(DatePickerDialog::weekMonday(), QDate(2016, 9, 12));
    setNow(QDate(2016, 9, 18));  // Sunday: the coming week, as the week grids show it
    EXPECT_EQ(DatePickerDialog::weekMonday(), QDate(2016, 9, 19));
}

TEST_F(DatePicker, CloseImageLeavesTheGlobalsAsTheyWere) {
    ctx().ilktar = QDate(2016, 3, 1);
    ctx().sontar = QDate(2016, 3, 31);
    DatePickerDialog dlg(DateMode::Range);
    // These clicks change only the dialog's boxes; the context would receive them on confirm,
    // which never comes here.
    dlg.startPrevButton()->click();
    dlg.latestButton()->click();
    dlg.closeButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(ctx().ilktar, QDate(2016, 3, 1));
    EXPECT_EQ(ctx().sontar, QDate(2016, 3, 31));
}

TEST_F(DatePicker, EarliestAndLatestMeanNoBound) {
    ctx().ilktar = QDate(2016, 3, 1);
    ctx().sontar = QDate(2016, 3, 31);
    DatePickerDialog dlg(DateMode::Range);
    dlg.latestButton()->click();
    dlg.earliestButton()->click();
    dlg.confirmButton()->click();
    // Confirming empty boxes stores invalid dates over the March bounds, so code reading the
    // context has to take an invalid date as unbounded.
    EXPECT_FALSE(ctx().ilktar.isValid());
    EXPECT_FALSE(ctx().sontar.isValid());
}

TEST_F(DatePicker, StepButtonsOnAnEmptyBoxStartFromToday) {
    DatePickerDialog dlg(DateMode::Range);
    EXPECT_FALSE(dlg.startDate().isValid());
    // The first step on an empty box only fills in today, in either direction: Prev gives the
    // 21st, not the 20th, and Next on the end box gives the 21st, not the 22nd. Only the second
    // Prev moves by a day.
    dlg.startPrevButton()->click();
    EXPECT_EQ(dlg.startDate(), QDate(2013, 12, 21));
    dlg.startPrevButton()->click();
    EXPECT_EQ(dlg.startDate(), QDate(2013, 12, 20));
    dlg.endNextButton()->click();
    EXPECT_EQ(dlg.endDate(), QDate(2013, 12, 21));
    dlg.endTodayButton()->click();
    EXPECT_EQ(dlg.endDate(), QDate(2013, 12, 21));
}

TEST_F(DatePicker, TarihdegistirRunsModallyAndReportsTheChoice) {
    ctx().ilktar = QDate(2016, 3, 1);
    ctx().sontar = QDate(2016, 3, 31);
    // Has to be queued before the call below, which blocks until the dialog closes; the timer
    // fires inside the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<DatePickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->setStartDate(QDate(2016, 3, 5));
        dlg->confirmButton()->click();
    });
    EXPECT_TRUE(tarihdegistir(nullptr, DateMode::Range));
    EXPECT_EQ(ctx().ilktar, QDate(2016, 3, 5));
    // The end box was not touched, so its date comes back unchanged through the confirm.
    EXPECT_EQ(ctx().sontar, QDate(2016, 3, 31));
}

// On a PC of another language (the tests run as on an English one) the drop-down calendar of
// every box shows Turkish month and day names and starts the week on Monday.
TEST_F(DatePicker, CalendarIsTurkishAndStartsOnMonday) {
    ctx().ilktar = QDate(2026, 12, 29);
    ctx().sontar = QDate(2027, 1, 15);
    DatePickerDialog dlg(DateMode::Range);
    for (QDateEdit* box : {dlg.startBox(), dlg.endBox()}) {
        // Qt returns null here unless the box has its calendar popup switched on, so the check
        // below covers that setting too.
        QCalendarWidget* cal = box->calendarWidget();
        ASSERT_NE(cal, nullptr);
        EXPECT_EQ(cal->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(cal->locale().language(), QLocale::Turkish);
        EXPECT_EQ(box->locale().language(), QLocale::Turkish);
    }
    QCalendarWidget* cal = dlg.startBox()->calendarWidget();
    cal->setSelectedDate(QDate(2026, 12, 29));
    cal->resize(320, 220);
    cal->show();
    QApplication::processEvents();
    // This name and the view's below are the object names Qt gives the inner parts of its
    // calendar; the lookups depend on them.
    auto* month = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("Aralık"));
    auto* view = cal->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    // Row 0 holds the day names, Monday first.
    const QString first = view->model()->index(0, 0).data().toString();
    // Column 6 is Sunday only while the calendar shows no week numbers, which would take up a
    // column of their own.
    const QString last = view->model()->index(0, 6).data().toString();
    // The expected names come from QLocale, where day 1 is Monday and 7 is Sunday, so the test
    // does not depend on how Qt's locale data abbreviates them.
    EXPECT_EQ(first, QLocale(QLocale::Turkish).dayName(1, QLocale::ShortFormat)) << first.toStdString();
    EXPECT_EQ(last, QLocale(QLocale::Turkish).dayName(7, QLocale::ShortFormat)) << last.toStdString();
    cal->grab().save(path(QStringLiteral("takvim.png")));  // for looking at
    // Saves a second copy only when the variable names a folder; neither save is checked, so a
    // failed write does not fail the test.
    if (const QString out = qEnvironmentVariable("LAYOUTS_PDF_OUT"); !out.isEmpty())
        cal->grab().save(QDir(out).filePath(QStringLiteral("takvim.png")));
}
