// The penalty form, offscreen, driven by clicks and typing: the dates and their buttons, the
// questions, applying with either option under the rights, lifting, and a picture.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "platform/fieldinput.h"
#include "sessions/booking/penaltyform.h"

using namespace kc::booking;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class PenaltyFormTest : public kt::BookingTest {
protected:
    void SetUp() override {
        BookingTest::SetUp();
        kc::ctx().hyetki.fill(2);
        ela_ = student("Ela Er", {{"anne_id", kp::Value("12/03/2016    7")}});
        kc::ctx().aktifogr_yer = ela_;
    }
    QString anneId() {
        table("ogrenci").go(ela_);
        return table("ogrenci").s("anne_id");
    }
    int ela_ = 0;
};

QPushButton* button(QWidget& f, const char* name) { return f.findChild<QPushButton*>(QString::fromUtf8(name)); }

}  // namespace

TEST_F(PenaltyFormTest, ShowsTheStoredPenaltyAndMovesTheNewDates) {
    PenaltyForm f;
    ASSERT_TRUE(f.opened());
    EXPECT_EQ(f.nameLabel()->text(), u"Ela Er"_qs);
    EXPECT_EQ(f.currentStartBox()->text(), u8("5 Mart 2016 Cumartesi"));
    EXPECT_EQ(f.currentEndBox()->text(), u8("12 Mart 2016 Cumartesi"));
    EXPECT_EQ(kc::ctx().cezabasla, QDate(2016, 3, 5));
    EXPECT_EQ(f.startBox()->text(), u8("13 Mart 2016 Pazar"));  // today
    EXPECT_EQ(f.endBox()->text(), u8("20 Mart 2016 Pazar"));    // today + 7
    EXPECT_TRUE(f.markOption()->isChecked());
    f.show();
    // "<" of the start stops a week before today.
    for (int i = 0; i < 10; ++i) QTest::mouseClick(button(f, "baslageri"), Qt::LeftButton);
    EXPECT_EQ(f.start(), QDate(2016, 3, 6));
    QTest::mouseClick(button(f, "baslaileri"), Qt::LeftButton);
    EXPECT_EQ(f.start(), QDate(2016, 3, 7));
    QTest::mouseClick(button(f, "bitisgeri"), Qt::LeftButton);
    EXPECT_EQ(f.end(), QDate(2016, 3, 19));
    // A typed date, in either form; text that is no date (a year of two digits, a day that does
    // not exist) is refused with the shared message and stays in the box, the last date kept.
    struct Typed {
        const char* text;
        QDate end;
        bool refused;
    } const typed[] = {{"18/03/2016", QDate(2016, 3, 18), false}, {"22 Mart 2016", QDate(2016, 3, 22), false},
                       {"yarin", QDate(2016, 3, 22), true},        {"23/03/16", QDate(2016, 3, 22), true},
                       {"31/04/2016", QDate(2016, 3, 22), true}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        dialogs_.calls.clear();
        f.endBox()->setFocus();
        f.endBox()->selectAll();
        QTest::keyClicks(f.endBox(), u8(t.text));
        QTest::keyClick(f.endBox(), Qt::Key_Return);
        EXPECT_EQ(f.end(), t.end);
        EXPECT_EQ(f.endBox()->text(), t.refused ? u8(t.text) : kp::longDate(t.end));
        EXPECT_EQ(dialogs_.texts(), t.refused ? QStringList({kp::dateRefusal(u8(t.text))}) : QStringList());
    }
    f.endBox()->setText(kp::longDate(f.end()));
    EXPECT_TRUE(kt::saveScreenshot(f.grab(), "kurum_ceza2"));
}

TEST_F(PenaltyFormTest, AppliesAfterTheQuestionUnderTheRightsOfItsOption) {
    const int inside = session("Ali Kaya", "Ela Er", 2, 3);   // Tuesday 15/03
    const int outside = session("Ali Kaya", "Ela Er", 7, 3);  // Sunday 20/03
    PenaltyForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    QTest::mouseClick(button(f, "bitisgeri"), Qt::LeftButton);
    QTest::mouseClick(button(f, "bitisgeri"), Qt::LeftButton);  // 13/03 .. 18/03
    QTest::mouseClick(f.deleteOption(), Qt::LeftButton);
    ASSERT_TRUE(f.deleteOption()->isChecked());

    // Deleting sessions needs the delete level.
    QTest::mouseClick(f.applyButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), u8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(anneId(), u"12/03/2016    7"_qs);

    kc::ctx().hyetki.fill(3);
    dialogs_.answers = {kp::Answer::Cancel};
    QTest::mouseClick(f.applyButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), u8("Ela Er İÇİN    13 Mart 2016 Pazar - 18 Mart 2016 Cuma TARIHLERI ARASINDAKİ TÜM "
                                      "ETÜTLERİ SİLİNECEK VE ETÜT CEZASI UYGULANACAK,\n\nEMİN MİSİNİZ ?"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(anneId(), u"12/03/2016    7"_qs);

    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(f.applyButton(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(anneId(), u"18/03/2016    5"_qs);
    EXPECT_EQ(kc::ctx().cezabasla, QDate(2016, 3, 13));
    EXPECT_EQ(kc::ctx().cezabitis, QDate(2016, 3, 18));
    kp::Table& b = table("birebir");
    b.go(inside);
    EXPECT_TRUE(b.deleted());
    b.go(outside);
    EXPECT_FALSE(b.deleted());
}

// A box left holding no date is told once; "Ceza uygula" then asks nothing and writes nothing
// (the penalty and the sessions stay), whichever box it is in, and the box keeps its text.
TEST_F(PenaltyFormTest, ADateThatIsNoneIsRefusedBeforeThePenaltyIsApplied) {
    const int inside = session("Ali Kaya", "Ela Er", 2, 3);
    kc::ctx().hyetki.fill(3);
    PenaltyForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (QLineEdit* box : {f.startBox(), f.endBox()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString kept = box->text();
        dialogs_.calls.clear();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "15/03/16");
        dialogs_.answers = {kp::Answer::Ok};
        QTest::mouseClick(f.applyButton(), Qt::LeftButton);  // leaving the box tells it
        EXPECT_EQ(dialogs_.texts(), QStringList({kp::dateRefusal("15/03/16")}));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(box->text(), u"15/03/16"_qs);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(anneId(), u"12/03/2016    7"_qs);
        // Set straight into the box (as a paste would be left unread) it is refused by the button.
        box->setText(QStringLiteral("31/02/2016"));
        dialogs_.calls.clear();
        QTest::mouseClick(f.applyButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs_.texts(), QStringList({kp::dateRefusal("31/02/2016")}));
        EXPECT_EQ(anneId(), u"12/03/2016    7"_qs);
        box->setText(kept);
    }
    table("birebir").go(inside);
    EXPECT_FALSE(table("birebir").deleted());
}

TEST_F(PenaltyFormTest, MarkingNeedsTheSaveLevelAndLiftingEmptiesTheField) {
    const int inside = session("Ali Kaya", "Ela Er", 2, 3, {{"sonuc", kp::Value(true)}});
    {
        PenaltyForm f;
        f.show();
        dialogs_.answers = {kp::Answer::Ok};
        QTest::mouseClick(f.applyButton(), Qt::LeftButton);
        EXPECT_TRUE(dialogs_.lastText().contains(u8(" TARIHLERI ARASINDA ETÜT CEZASI UYGULANACAK,")));
        EXPECT_EQ(anneId(), u"20/03/2016    7"_qs);
        table("birebir").go(inside);
        EXPECT_FALSE(table("birebir").l("sonuc"));
    }
    PenaltyForm f;
    f.show();
    EXPECT_EQ(f.currentStartBox()->text(), u8("13 Mart 2016 Pazar"));
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(f.liftButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), u8("Ela Er İÇİN    13 Mart 2016 Pazar - 20 Mart 2016 Pazar TARIHLERI ARASINDAKİ "
                                      "ETÜT CEZASI KALDIRILACAK,\n\nEMİN MİSİNİZ ?"));
    EXPECT_EQ(anneId(), QString());
    EXPECT_FALSE(kc::ctx().cezabasla.isValid());
    table("birebir").go(inside);
    EXPECT_FALSE(table("birebir").l("sonuc"));  // lifting leaves the sessions as they are

    // Without the save level nothing is lifted.
    ASSERT_TRUE(table("ogrenci").go(ela_));
    ASSERT_TRUE(table("ogrenci").replace("anne_id", kp::Value("20/03/2016    7")).ok());
    kc::ctx().hyetki.fill(1);
    PenaltyForm g;
    g.show();
    QTest::mouseClick(g.liftButton(), Qt::LeftButton);
    EXPECT_EQ(anneId(), u"20/03/2016    7"_qs);
}
