// From the main menu to a registered candidate: the event list, the candidate list and the
// registration form opened by one another as modal forms, each acted on while it is on top.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "common/modal_steps.h"
#include "core/context.h"
#include "core/menu.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "seating/candidatelist.h"
#include "seating/candidates.h"
#include "seating/eventforms.h"
#include "seating/plugin.h"
#include "seating/registrationform.h"
#include "seating/seating.h"

using namespace kc;
using namespace kc::seating;

namespace {

// Walks from the menu to a stored candidate through the actual forms, then reads the record back
// from the event's own table. SetUp leaves one hall with a single seat and an event with one
// session, so the click on the first session column takes the only seat there is. The queued steps
// run while the menu call is still inside nested modal forms, so their order follows the form on
// top: down to the registration form, then back out through both lists.
class SeatingFlow : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
        registerSeatingPlugin();
        ASSERT_TRUE(openEvents());
        kp::Table& halls = kp::ws()["s_salon"];
        halls.goTop();
        ASSERT_TRUE(halls.replace({{"yeradi", "A"}, {"kapasite", 1}}));
        EventEntry e;
        e.name = "Deneme";
        e.dates[0] = QDate(2016, 6, 4);
        e.times[0][0] = "09:30";
        ASSERT_TRUE(saveEvent(true, e));
    }
};

TEST_F(SeatingFlow, MenuToARegisteredCandidate) {
    int listShows = 0;
    // Each step pairs a test for the form expected on top with the action to take on it, and
    // closing a form brings the one below back for the next step.
    std::vector<kt::ModalStep> steps{
        {kt::modalIs<EventListForm>(),
         [](QWidget* w) { QTest::mouseClick(static_cast<EventListForm*>(w)->rowButton(0, 0), Qt::LeftButton); }},
        {kt::modalIs<CandidateListForm>(),
         [&listShows](QWidget* w) {
             ++listShows;
             QTest::mouseClick(static_cast<CandidateListForm*>(w)->button(QString::fromUtf8("Yeni Öğrenci Kaydı")),
                               Qt::LeftButton);
         }},
        {kt::modalIs<RegistrationForm>(),
         [](QWidget* w) {
             auto* f = static_cast<RegistrationForm*>(w);
             QTableWidget* g = f->grid();
             QTableWidgetItem* cell = g->item(0, RegistrationForm::sessionColumn(0));
             ASSERT_NE(cell, nullptr);
             // The cell is clicked before saving because a form with no cell chosen is refused for
             // lack of room. The click goes to the viewport, whose coordinates visualItemRect
             // uses.
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(cell).center());
             QTest::keyClicks(f->box("adisoyadi"), "AYSE");
             QTest::mouseClick(f->button(QString::fromUtf8("Değişiklikleri kaydet")), Qt::LeftButton);
         }},
        {kt::modalIs<CandidateListForm>(),
         [](QWidget* w) {
             auto* list = static_cast<CandidateListForm*>(w);
             EXPECT_EQ(list->grid()->model()->rowCount(), 1);
             list->reject();
         }},
        {kt::modalIs<EventListForm>(), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }},
    };
    size_t done = 0;
    // Queued before the menu call, since the forms are driven while menuRun is running; done then
    // shows whether the sequence reached its end.
    kt::driveModals(steps, done);
    EXPECT_EQ(menuRun("150100", nullptr), MenuRun::Ran);
    EXPECT_EQ(done, steps.size());
    EXPECT_EQ(listShows, 1);

    // The candidate sits in the event's own table, in hall A at the event's session.
    ASSERT_TRUE(kp::ws().isOpen(ctx().aktifdosya.toLower()));
    kp::Table& t = kp::ws()[ctx().aktifdosya.toLower()];
    ASSERT_EQ(t.reccount(), 1);
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.s("adisoyadi"), "AYSE");
    EXPECT_EQ(t.s("salon"), "A");
    EXPECT_EQ(t.s("saat"), "09:30");
    EXPECT_EQ(t.d("sinavtar"), QDate(2016, 6, 4));
    // Nobody typed this number: the form proposed 1 for the first record.
    EXPECT_EQ(t.n("sira"), 1.0);
}

}  // namespace
