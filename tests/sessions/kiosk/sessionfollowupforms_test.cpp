// The session follow-up forms driven with real clicks and keys: the fee account with its payment
// editor, the statistics with their result form, the session SMS selection and the deletion form.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../booking/booking_fixture.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/report/report.h"
#include "sessions/kiosk/plugin.h"
#include "sessions/kiosk/sessionaccountforms.h"
#include "sessions/kiosk/sessionfollowupforms.h"

using namespace kc::kiosk;

namespace {

// Drives the follow-up windows the way a user would, with mouse clicks and typed keys, and checks
// the boxes, the tables and the files behind them. The forms read the chosen person, the fee and
// the rights from the shared context, so a test fills that before it builds or uses a form. A
// click that opens a modal window does not return until the window closes, so the handler for it
// must be set up before the click. Messages are read back from the fixture's dialogs, and answers
// or file names are queued there in advance.
QString u8(const char* s) { return QString::fromUtf8(s); }

class SessionFormsTest : public kt::BookingTest {
protected:
    // Every right is set to level 3, so a test is stopped by a missing right only where it lowers
    // the level itself. Reports run in test mode, which records each output for the tests to
    // inspect.
    void SetUp() override {
        BookingTest::SetUp();
        kc::registerKioskPlugin();
        ASSERT_TRUE(kc::installLayouts().ok());
        kp::report::setTestMode(true);
        kc::ctx().hyetki.fill(3);
    }
    kp::Table& s() { return table("birebir"); }
    // The assertion leaves only this helper: a button that was not found is reported as a failure
    // and the calling test goes on.
    static void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Runs `act` on the next modal window that opens (then closes it unless `act` did).
    static void onModal(const QWidget* owner, std::function<void(QWidget*)> act) {
        auto* t = new QTimer;
        // With an interval of zero the timer fires whenever an event loop runs, including the
        // modal window's own loop. That is how the handler gets its turn while the click is still
        // waiting.
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, [t, owner, act] {
            QWidget* w = QApplication::activeModalWidget();
            // The owner may be the active modal window itself, so it is passed over and the timer
            // keeps waiting for the next one.
            if (!w || w == owner) return;
            // Stopped before the handler runs, because a handler may start another event loop and
            // the timer would then call it a second time.
            t->stop();
            t->deleteLater();
            act(w);
            // A window the handler left open is closed here, otherwise the click that opened it
            // would never return.
            if (w->isVisible()) w->close();
        });
        t->start();
    }
};

TEST_F(SessionFormsTest, StudentAccountFeesPaymentsAndTheirEditor) {
    session("Ayşe Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(true)}});
    session("Ayşe Hoca", "Ali Veli", 2, 1, {{"sonuc", kp::Value(true)}, {"ucret1", kp::Value(150)}});
    session("Ayşe Hoca", "Ali Veli", 3, 1, {{"sonuc", kp::Value(true)}});
    kc::Context& c = kc::ctx();
    c.islem = QStringLiteral("ogrenci");
    c.aktifogr = QStringLiteral("Ali Veli");
    c.aktifno = QStringLiteral("101");
    c.aktifsinif = QStringLiteral("10-A");
    // The fee for sessions without one. Two of the three take it, which gives 100 + 150 + 100 =
    // 350.
    c._bbucret1 = kp::Decimal::fromInt(100);
    AccountForm f;
    f.show();
    ASSERT_EQ(f.sessions()->rowCount(), 3);
    EXPECT_EQ(f.owedBox()->text(), QStringLiteral("350"));
    EXPECT_FALSE(f.changeButton()->isEnabled());  // no payment to change yet
    // The newest session (fee 100) is shown: 100 -> 120 raises the debt and the rest by 20.
    f.feeBox()->selectAll();
    QTest::keyClicks(f.feeBox(), QStringLiteral("120"));
    click(f.button(QStringLiteral("Kaydet")));
    // 350 - 100 + 120 = 370. With no payment yet, the rest equals the debt.
    EXPECT_EQ(f.owedBox()->text(), QStringLiteral("370"));
    EXPECT_EQ(f.leftBox()->text(), QStringLiteral("370"));
    // The difference is now zero, so a second save must not raise the debt by another 20.
    click(f.button(QStringLiteral("Kaydet")));  // again without a change
    EXPECT_EQ(f.owedBox()->text(), QStringLiteral("370"));
    // A new payment with the untouched defaults, then one of 400 typed in the editor.
    onModal(&f, [](QWidget* w) { click(w->findChild<QPushButton*>(QStringLiteral("kaydet"))); });
    click(f.button(u8("Yeni Ödeme Ekle")));
    ASSERT_EQ(f.payments()->rowCount(), 1);
    EXPECT_EQ(f.payments()->item(0, 1)->text(), QStringLiteral("*"));
    EXPECT_EQ(f.payments()->item(0, 4)->text(), u8("NAKİT"));
    EXPECT_TRUE(f.changeButton()->isEnabled());
    onModal(&f, [](QWidget* w) {
        // The cast also proves that the window that opened is the payment editor and not a
        // message.
        auto* e = qobject_cast<PaymentEditor*>(w);
        ASSERT_NE(e, nullptr);
        e->amountBox()->selectAll();
        QTest::keyClicks(e->amountBox(), QStringLiteral("400"));
        QTest::keyClicks(e->payerBox(), QStringLiteral("Hasan Veli"));
        kt::saveScreenshot(e->grab(), "i44_aaaa");
        click(w->findChild<QPushButton*>(QStringLiteral("kaydet")));
    });
    click(f.button(u8("Yeni Ödeme Ekle")));
    ASSERT_EQ(f.payments()->rowCount(), 2);
    EXPECT_EQ(f.payments()->item(0, 1)->text(), QStringLiteral("Hasan Veli*"));
    EXPECT_EQ(f.paidBox()->text(), QStringLiteral("400"));
    // 370 owed less 400 paid: an overpaid account shows a negative rest.
    EXPECT_EQ(f.leftBox()->text(), QStringLiteral("-30"));
    kt::saveScreenshot(f.grab(), "i44_birebirmuh");
    // Changing the payment keeps one "*".
    f.payments()->setCurrentCell(0, 0);
    onModal(&f, [](QWidget* w) { click(w->findChild<QPushButton*>(QStringLiteral("kaydet"))); });
    click(f.changeButton());
    EXPECT_EQ(f.payments()->item(0, 1)->text(), QStringLiteral("Hasan Veli*"));
}

// A fee that is no fee the session's field can hold is refused before the session is written:
// not stored as 0, the debt unchanged, the box keeps it and has the focus.
TEST_F(SessionFormsTest, AFeeThatIsNoFeeIsRefusedAndTheSessionKept) {
    // The session already has its fee, so the 100 in the context is not applied and the debt
    // starts at 150.
    session("Ayşe Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(true)}, {"ucret1", kp::Value(150)}});
    kc::Context& c = kc::ctx();
    c.islem = QStringLiteral("ogrenci");
    c.aktifogr = QStringLiteral("Ali Veli");
    c._bbucret1 = kp::Decimal::fromInt(100);
    AccountForm f;
    f.show();
    f.activateWindow();
    // A widget has the focus only while its window is active, so the focus checks below need this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(f.sessions()->rowCount(), 1);
    ASSERT_TRUE(f.feeBox()->isEnabled());
    // Reads the whole table file, so a write to any field or record shows up and not only one to
    // the fee.
    const auto bytes = [&] {
        QFile file(s().path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Read after the form has opened, because opening an account may itself write fees.
    const QByteArray before = bytes();
    f.feeBox()->setFocus();
    f.feeBox()->clear();
    // Typed keys pass through the box's input filter, which drops the sign and the letter and
    // keeps the 2.
    QTest::keyClicks(f.feeBox(), QStringLiteral("-2x"));
    EXPECT_EQ(f.feeBox()->text(), QStringLiteral("2"));  // no sign, no letter
    // Setting the text goes around the key filter, so the check made on saving is what has to
    // refuse these: a trailing letter, a bare sign, a negative number and one above 9999.
    for (const char* typed : {"1x", "+", "-5", "12345"}) {
        SCOPED_TRACE(typed);
        f.feeBox()->setText(QString::fromUtf8(typed));  // as a paste would bring it
        click(f.button(QStringLiteral("Kaydet")));
        EXPECT_EQ(dialogs_.lastText(), u8("Sayı hatalı: %1 (0 ile 9999 arasında bir sayı giriniz)").arg(typed));
        EXPECT_EQ(f.feeBox()->text(), QString::fromUtf8(typed));
        EXPECT_TRUE(f.feeBox()->hasFocus());
        EXPECT_EQ(f.owedBox()->text(), QStringLiteral("150"));
        EXPECT_EQ(bytes(), before);
    }
    // Zero is inside the allowed range, so it is saved as a real fee and the debt falls from 150
    // to 0.
    f.feeBox()->setText(QStringLiteral("0"));
    click(f.button(QStringLiteral("Kaydet")));
    EXPECT_EQ(f.owedBox()->text(), QStringLiteral("0"));
    // A separate Python process reads the value back, which proves that the 0 has reached the file
    // and is not just in this program's memory.
    EXPECT_EQ(kt::runPython("t=dbf.Table(sys.argv[1]); t.open()\nprint(int(t[0].ucret1))", {s().path()}),
              QStringList({"0"}));
}

// The payment editor refuses what the payment row cannot hold, before anything is written: an
// amount of five digits is not cut to four, a day that does not exist is not stored as no date.
TEST_F(SessionFormsTest, PaymentEditorRefusesWhatTheRowCannotHold) {
    kc::Context& c = kc::ctx();
    c.islem = QStringLiteral("ogrenci");
    c.aktifogr = QStringLiteral("Ali Veli");
    kp::Table& t = kp::ws()[QStringLiteral("birebir")];
    const auto bytes = [&] {
        QFile file(t.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    PaymentEditor e(AccountKind::Student, nullptr);
    e.show();
    // The window is made active so that the focus check after the refused amount can hold.
    QApplication::setActiveWindow(&e);
    e.amountBox()->selectAll();
    // The x is filtered out and the box is full after four digits, so the 5 is lost as well.
    QTest::keyClicks(e.amountBox(), QStringLiteral("1234x5"));
    EXPECT_EQ(e.amountBox()->text(), QStringLiteral("1234"));  // the fifth digit does not fit
    e.amountBox()->setText(QStringLiteral("12345"));  // as a paste would bring it
    click(e.findChild<QPushButton*>(QStringLiteral("kaydet")));
    EXPECT_TRUE(e.isVisible());
    // Unlike a session fee, a payment may be negative. Both limits, -999 and 9999, take four
    // characters.
    EXPECT_EQ(dialogs_.lastText(), u8("Sayı hatalı: 12345 (-999 ile 9999 arasında bir sayı giriniz)"));
    EXPECT_EQ(e.amountBox()->text(), QStringLiteral("12345"));
    EXPECT_TRUE(e.amountBox()->hasFocus());
    // The amount is made valid first, so the date is the only thing left to refuse.
    e.amountBox()->setText(QStringLiteral("500"));
    e.findChild<QLineEdit*>(QStringLiteral("tarih"))->setText(QStringLiteral("31/02/2026"));
    click(e.findChild<QPushButton*>(QStringLiteral("kaydet")));
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(dialogs_.lastText(), u8("Tarih hatalı: 31/02/2026 (gün/ay/yıl olarak giriniz)"));
    EXPECT_EQ(bytes(), before);
    e.findChild<QLineEdit*>(QStringLiteral("tarih"))->setText(QStringLiteral("28/02/2026"));
    click(e.findChild<QPushButton*>(QStringLiteral("kaydet")));
    // The editor was opened with show() and not run as a modal dialog, so its outcome is read from
    // result().
    EXPECT_EQ(e.result(), QDialog::Accepted);
    // The new payment was appended and is therefore the last record.
    t.goBottom();
    EXPECT_EQ(t.n(QStringLiteral("ucret2")), 500);
    EXPECT_EQ(t.d(QStringLiteral("derstar")), QDate(2026, 2, 28));
}

TEST_F(SessionFormsTest, PickerRefusesWithoutAChoiceAndTypeAheadChooses) {
    student(QStringLiteral("Ali Veli"));
    student(QStringLiteral("Can Er"), {{"sinif", kp::Value("11-B")}});
    PersonPicker p(AccountKind::Student);
    p.show();
    click(p.openButton());
    EXPECT_EQ(dialogs_.lastText(), u8("Öğrenci Seçimi Yapılmadı"));
    // This search text lives in the shared context, so it is emptied before the typing starts.
    kc::ctx().ara.clear();
    // Capitals find the name whatever its case, and choosing the person also puts the class into
    // the context.
    QTest::keyClicks(p.people(), QStringLiteral("CAN"));
    EXPECT_EQ(p.chosenName()->text(), QStringLiteral("Can Er"));
    EXPECT_EQ(kc::ctx().aktifsinif, QStringLiteral("11-B"));
    kt::saveScreenshot(p.grab(), "i44_aogrencisec");
}

TEST_F(SessionFormsTest, StatisticsResultPrintsAndExportsOneClass) {
    session("Ayşe Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(true)}, {"sinif", kp::Value("10-A")}});
    session("Ayşe Hoca", "Can Er", 1, 1, {{"sonuc", kp::Value(true)}, {"sinif", kp::Value("11-B")}});
    StatsForm f;
    f.show();
    ASSERT_EQ(f.criteria()->rowCount(), 4);  // three and one month column
    onModal(&f, [this](QWidget* w) {
        auto* r = qobject_cast<StatsResultForm*>(w);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->grid()->model()->rowCount(), 2);
        kt::saveScreenshot(r->grab(), "i44_istatistik2");
        // The first press prints, as no other option has been chosen yet, and both classes are
        // still in the result.
        click(r->findChild<QPushButton*>(QStringLiteral("gonder")));
        ASSERT_FALSE(kp::report::testOutputs().empty());
        EXPECT_EQ(kp::report::testOutputs().back().layout, QStringLiteral("istatistik"));
        EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty())
            << kp::report::testOutputs().back().errors.join(u'\n').toStdString();
        // QFile::copy does not overwrite, so a file kept from an earlier run has to go first.
        QFile::remove(kt::keptFilePath(QStringLiteral("i44_istatistik.pdf")));
        QFile::copy(kp::report::testOutputs().back().pdfPath, kt::keptFilePath(QStringLiteral("i44_istatistik.pdf")));
        r->classBox()->setCurrentIndex(r->classBox()->findText(QStringLiteral("11-B")));
        click(r->excelOption());
        // The file name is queued before the press that asks for it. It ends in .xls, but the
        // workbook is read back below as .xlsx.
        dialogs_.files << path(QStringLiteral("ist.xls"));
        click(r->findChild<QPushButton*>(QStringLiteral("gonder")));
    });
    click(f.reportButton(StatReport::StudentHeld));
    // Prints the number of rows below the heading and the third cell of the first of them. Only
    // Can is in 11-B, so the line is "1 Can Er".
    const QStringList rows = kt::runPython("ws=openpyxl.load_workbook(sys.argv[1]).active\nrows=list(ws.iter_rows(values_only=True))\n"
                                           "print(len(rows) - 1, rows[1][2])",
                                           {path(QStringLiteral("ist.xlsx"))}, QStringLiteral("openpyxl"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], QStringLiteral("1 Can Er"));
    kt::saveScreenshot(f.grab(), "i44_istatistik");
}

TEST_F(SessionFormsTest, SmsSelectionRefusesThePastAndHandsTheBatchOver) {
    session("Ayşe Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(true)}});   // Monday 14/03 (today 13/03)
    session("KAPALI", "Ali Veli", 1, 2, {{"sonuc", kp::Value(true)}});
    bool composer = false;
    // Registers a small function under the composer's form name, so the test sees that the
    // composer is called and what it is handed. The batch waits in the work area "sill" with one
    // row, since the closed slot is left out.
    kc::registerForm(QStringLiteral("sms4"), [&composer](QWidget*) {
        composer = true;
        EXPECT_EQ(kc::ctx().mesajkim, QStringLiteral("ogrenci"));
        EXPECT_EQ(kp::ws()[QStringLiteral("sill")].count(), 1);
    });
    SessionSmsForm f;
    f.show();
    EXPECT_EQ(f.grid()->model()->rowCount(), 1);
    kt::saveScreenshot(f.grab(), "i44_birebirsms");
    click(f.button(u8("SMS gönder")));
    EXPECT_TRUE(composer);
    // One day before the fixture's today, 13/03. The flag is reset as well, so that a second call
    // of the composer would be noticed.
    kc::ctx().ilktar = QDate(2016, 3, 12);
    composer = false;
    click(f.button(u8("SMS gönder")));
    EXPECT_FALSE(composer);
    EXPECT_TRUE(dialogs_.lastText().startsWith(u8("Bulunduğumuz günden öncesi")));
    // The registered function refers to a local variable of this test, so it must be gone before
    // the test returns.
    kc::unregisterForm(QStringLiteral("sms4"));
}

TEST_F(SessionFormsTest, DeletionAsksAndNeedsTheDeleteLevel) {
    session("Ayşe Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(true)}});
    session("Ayşe Hoca", "Can Er", 1, 2);
    timetable("Ayşe Hoca", "10-A", 3);
    SessionDeleteForm f;
    f.show();
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    EXPECT_EQ(f.detail("ogrenci")->text(), QStringLiteral("Ali Veli"));
    f.teacherBox()->setCurrentIndex(f.teacherBox()->findText(QStringLiteral("Ayşe Hoca")));
    // Qt sends activated() only for a choice made by the user and not for setCurrentIndex(), so
    // the signal is emitted by hand to make the form react.
    emit f.teacherBox()->activated(f.teacherBox()->currentIndex());
    EXPECT_EQ(f.teacherButton()->text(), u8("Ayşe Hoca Öğretmene ait tüm etütleri sil"));
    kt::saveScreenshot(f.grab(), "i44_kayitsil");
    // Cancel leaves everything; without level 3 nothing is asked.
    dialogs_.answers << kp::Answer::Cancel;
    click(f.teacherButton());
    EXPECT_EQ(s().count(), 2);
    // The rights are numbered from one and the array from zero, hence the - 1.
    kc::ctx().hyetki[kc::RightSessions - 1] = kc::LevelSave;
    click(f.teacherButton());
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    kc::ctx().hyetki[kc::RightSessions - 1] = kc::LevelDelete;
    // This button deletes just the session shown, so one of the two rows remains for the
    // teacher-wide deletion.
    click(f.findChild<QPushButton*>(QStringLiteral("sil")));
    EXPECT_EQ(f.grid()->model()->rowCount(), 1);
    // Once confirmed, the deletion takes the remaining session and also the teacher's timetable
    // row.
    dialogs_.answers << kp::Answer::Ok;
    click(f.teacherButton());
    EXPECT_EQ(f.grid()->model()->rowCount(), 0);
    EXPECT_EQ(table("birebir_s").count(), 0);
    // An empty list: "Sil" without the delete level still says why nothing happens.
    kc::ctx().hyetki[kc::RightSessions - 1] = kc::LevelSave;
    // The same message was shown earlier in this test, so the record of calls is cleared to make
    // sure the text checked comes from this press.
    dialogs_.calls.clear();
    click(f.findChild<QPushButton*>(QStringLiteral("sil")));
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

}  // namespace
