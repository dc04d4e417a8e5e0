// A program folder as a first start leaves it (every table with the seed rows it is created with),
// then two teachers and six students entered as the office enters them: every list, count, print
// and choice the program offers for them says two and six.
#include <QAbstractItemModel>
#include <QPushButton>
#include <QComboBox>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "app/plugins.h"
#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/layouts.h"
#include "core/pool.h"
#include "core/startup.h"
#include "definitions/classes.h"
#include "definitions/teacherlist.h"
#include "definitions/teachers.h"
#include "exams/reports/multiexam.h"
#include "followup/homeworkparts.h"
#include "followup/lessonattendanceform.h"
#include "library/bookforms.h"
#include "library/library.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "seating/candidates.h"
#include "sessions/booking/bookingform.h"
#include "sessions/booking/sessiontools.h"
#include "sessions/booking/timetableform.h"
#include "sessions/kiosk/kioskdoor.h"
#include "sessions/kiosk/kioskgridform.h"
#include "sessions/kiosk/sessionaccountforms.h"
#include "students/card.h"
#include "students/printpage.h"
#include "students/printouts.h"
#include "students/register.h"
#include "students/registerform.h"
#include "students/pagesform.h"

namespace {

using kc::ctx;

QString u8(const char* s) { return QString::fromUtf8(s); }

const QStringList kTeachers = {u8("Ahmet Yılmaz"), u8("Şule Çağ")};
const QStringList kStudents = {u8("Ali Can"),   u8("Ayşe Kara"), u8("Burak Su"),
                               u8("Çağla Öz"), u8("Deniz Ak"),  u8("Elif Er")};

class FirstStartListsTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        kc::registerPlugins();
        kp::report::setTestMode(true);
        kp::report::testOutputs().clear();
    }
    void TearDown() override {
        kp::report::setTestMode(false);
        kt::ProgramFolderTest::TearDown();
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static int rows(QAbstractItemView* v) { return v && v->model() ? v->model()->rowCount() : -1; }
    // The texts a choice box offers, blanks left out (a box may start with an empty "none" line).
    static QStringList offered(QComboBox* box) {
        QStringList out;
        for (int i = 0; box && i < box->count(); ++i)
            if (!kp::trim(box->itemText(i)).isEmpty()) out << kp::trim(box->itemText(i));
        return out;
    }
    // Whether a box holds a blank line besides its first (the "none" line some boxes start with).
    static bool blankBeyondFirst(QComboBox* box) {
        for (int i = 1; box && i < box->count(); ++i)
            if (kp::trim(box->itemText(i)).isEmpty()) return true;
        return false;
    }
    // The number after `caption` on the first page of the last print, -1 when it is not there.
    static int printedCount(const QString& caption) {
        const auto& outs = kp::report::testOutputs();
        if (outs.empty()) return -1;
        const QString page = kp::report::pageText(outs.back().document, 1);
        const auto m = QRegularExpression(QRegularExpression::escape(caption) + QStringLiteral("\\s*(\\d+)")).match(page);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The first start, then the office's entries: one class, two teachers, six students.
    void firstStartWithTwoTeachersAndSixStudents() {
        ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);
        ASSERT_TRUE(kc::installLayouts().ok());
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("sinif"), kc::YearFolder).ok());
        kc::ClassCard cls;
        cls.name = QStringLiteral("9-A");
        cls.level = 9;
        ASSERT_TRUE(kc::writeClass(kp::ws()[QStringLiteral("sinif")], cls, QStringLiteral("001"), true).ok());

        ASSERT_TRUE(kc::dosyaac(QStringLiteral("ogretmen"), kc::YearFolder).ok());
        for (const QString& name : kTeachers) {
            const kc::NameSplit n = kc::splitFullName(name);
            kc::TeacherCard card;
            card.ograd = n.ograd;
            card.ogrsoy = n.ogrsoy;
            card.brans = u8("MATEMATİK");
            card.levels = kc::levelGroup(0);
            ASSERT_TRUE(kc::saveTeacher(kp::ws()[QStringLiteral("ogretmen")], card, true).ok()) << name.toStdString();
        }

        ASSERT_TRUE(kc::students::openRegister().ok());
        ctx().aktifsinif = QStringLiteral("9-A");
        ctx().akseviye = 9;
        kp::Table& o = kp::ws()[QStringLiteral("ogrenci")];
        for (int i = 0; i < kStudents.size(); ++i) {
            const kc::NameSplit n = kc::splitFullName(kStudents[i]);
            kc::students::CardValues v = kc::students::newCard();
            v.insert(QStringLiteral("ograd"), kp::Value(kp::trim(n.ograd)));
            v.insert(QStringLiteral("ogrsoy"), kp::Value(n.ogrsoy));
            v.insert(QStringLiteral("no"), kp::Value(QString::number(101 + i)));
            v.insert(QStringLiteral("cins"), kp::Value(i % 2 ? u8("KIZ") : u8("ERKEK")));
            const auto r = kc::students::saveStudent(o, true, v);
            ASSERT_EQ(r.outcome, kc::students::SaveOutcome::Saved) << r.message.toStdString();
        }
        kp::ws().closeAll();
    }
};

TEST_F(FirstStartListsTest, EveryListAndCountSaysTwoTeachersAndSixStudents) {
    firstStartWithTwoTeachersAndSixStudents();
    if (HasFatalFailure()) return;
    // The tables hold the seed rows besides what the office entered: the test is about them.
    {
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("ogrenci"), kc::YearFolder).ok());
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("ogretmen"), kc::YearFolder).ok());
        ASSERT_EQ(kp::ws()[QStringLiteral("ogrenci")].reccount(), 7);
        ASSERT_EQ(kp::ws()[QStringLiteral("ogretmen")].reccount(), 3);
        kp::ws().closeAll();
    }

    // ---- definitions: the teacher list and its print ----
    {
        SCOPED_TRACE("teacher list");
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("ogretmen"), kc::YearFolder).ok());
        kc::TeacherListForm list;
        list.show();
        EXPECT_EQ(list.grid()->rowCount(), 2);
        EXPECT_TRUE(kt::saveScreenshot(list.grab(), QStringLiteral("firststart_ogretmenler")));
        click(list.printButton());
        EXPECT_EQ(printedCount(u8("Öğretmen sayısı:")), 2);
        EXPECT_EQ(kc::teacherNames(kp::ws()[QStringLiteral("ogretmen")]).size(), 2);
        kp::ws().closeAll();
    }

    // ---- the register: its list, the class list, address and photo lists, the counts ----
    {
        SCOPED_TRACE("register");
        ctx().ogrdosya = QStringLiteral("ogrenci");  // as menu entry 010100 "Öğrenci Kayıtları" sets it
        kc::students::RegisterForm r;
        ASSERT_TRUE(r.opened());
        r.show();
        EXPECT_EQ(rows(r.list()), 6);
        EXPECT_TRUE(kt::saveScreenshot(r.grab(), QStringLiteral("firststart_ogrenci1")));
        EXPECT_EQ(kp::trim(kp::ws()[QStringLiteral("ogrenci")].c("adisoyadi")), kStudents[0]);
        r.pages()->setCurrentIndex(kc::students::StudentPages::Printer);
        auto* page = r.pages()->findChild<kc::students::PrintPage*>();
        ASSERT_TRUE(page);
        using P = kc::students::PrintPage;
        const std::pair<P::Button, const char*> lists[] = {
            {P::NameList, "Öğrenci sayısı:"}, {P::AddressList, "Öğrenci sayısı:"}, {P::PhotoList1, "Öğrenci sayısı:"}};
        for (const auto& [button, caption] : lists) {
            kp::report::testOutputs().clear();
            click(page->button(button));
            EXPECT_EQ(printedCount(u8(caption)), 6) << button;
        }
        click(page->button(P::CountSex));
        int total = 0, unknown = 0;
        kp::Table& s = kp::ws()[QStringLiteral("sayilar")];
        for (s.goTop(); !s.eof(); s.skip())
            if (s.s("sira") == "4") total += int(s.n("toplam")), unknown += int(s.n("bos"));
        EXPECT_EQ(total, 6);
        EXPECT_EQ(unknown, 0);  // no "Belirsiz" for the blank row
        r.close();
        kp::ws().closeAll();
    }

    // ---- study sessions: the booking form, the timetable, the session accounts, the kiosk ----
    {
        SCOPED_TRACE("booking form");
        kc::booking::BookingForm f;
        ASSERT_TRUE(f.opened());
        EXPECT_EQ(rows(f.teacherList()), 2);
        EXPECT_EQ(rows(f.studentList()), 6);
        EXPECT_TRUE(kt::saveScreenshot(f.grab(), QStringLiteral("firststart_birebir4")));
        EXPECT_EQ(offered(f.classBox()), QStringList{QStringLiteral("9-A")});
        EXPECT_FALSE(blankBeyondFirst(f.classBox()));
        f.roomBox()->showPopup();
        f.roomBox()->hidePopup();
        EXPECT_TRUE(offered(f.roomBox()).isEmpty());  // the room table holds only its blank row
        f.close();
        kp::ws().closeAll();
    }
    {
        SCOPED_TRACE("students without sessions");
        for (const char* t : {"ogrenci", "birebir"}) ASSERT_TRUE(kc::dosyaac(QString::fromLatin1(t), kc::YearFolder).ok());
        auto without = kc::booking::studentsWithoutSessions(kp::ws()[QStringLiteral("ogrenci")], kp::ws()[QStringLiteral("birebir")],
                                                            {}, {}, kc::booking::WithoutOrder::Name);
        ASSERT_TRUE(without.ok());
        EXPECT_EQ(without.value()->count(), 6);
        kp::ws().closeAll();
    }
    {
        SCOPED_TRACE("timetable");
        kc::booking::TimetableForm f;
        ASSERT_TRUE(f.opened());
        EXPECT_EQ(offered(f.teacherList()).size(), 2);
        EXPECT_FALSE(blankBeyondFirst(f.teacherList()));
        EXPECT_EQ(offered(f.classList()), QStringList{QStringLiteral("9-A")});
        f.close();
        kp::ws().closeAll();
    }
    for (auto kind : {kc::kiosk::AccountKind::Student, kc::kiosk::AccountKind::Teacher}) {
        SCOPED_TRACE(kind == kc::kiosk::AccountKind::Student ? "session accounts of students" : "of teachers");
        kc::kiosk::PersonPicker p(kind);
        EXPECT_EQ(rows(p.people()), kind == kc::kiosk::AccountKind::Student ? 6 : 2);
        if (kind == kc::kiosk::AccountKind::Student) {
            ASSERT_TRUE(p.classes());
            for (int r = 0; r < p.classes()->rowCount(); ++r)
                EXPECT_FALSE(kp::trim(p.classes()->item(r, 0)->text()).isEmpty()) << r;
        }
        p.close();
        kp::ws().closeAll();
    }
    for (const char* who : {"ogrenci", "ogretmen"}) {
        SCOPED_TRACE(std::string("kiosk grid, visit of ") + who);
        ASSERT_TRUE(kc::kiosk::prepareKiosk().ok());
        ctx().kimgirdi = QString::fromLatin1(who);
        kp::Table& list = kp::ws()[kc::kiosk::kTeacherList];
        list.goTop();
        ctx().ogretmenyer = list.recno();
        ctx().aktifogr_yer = 2;
        kc::kiosk::KioskGridForm f;
        ASSERT_TRUE(f.opened());
        // A student chooses among the teachers, a teacher among the students.
        EXPECT_EQ(rows(f.personList()), QByteArray(who) == "ogrenci" ? 2 : 6);
        f.close();
        kp::ws().closeAll();
    }

    // ---- follow-up: lesson attendance, the homework teacher choice ----
    {
        SCOPED_TRACE("lesson attendance");
        kc::followup::LessonAttendanceForm f;
        ASSERT_TRUE(f.opened());
        EXPECT_EQ(rows(f.list()), 6);
        EXPECT_TRUE(kt::saveScreenshot(f.grab(), QStringLiteral("firststart_birebird")));
        f.close();
        kp::ws().closeAll();
    }
    {
        SCOPED_TRACE("homework teacher choice");
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("ogretmen"), kc::YearFolder).ok());
        QWidget host;
        QComboBox* box = kc::followup::teacherCombo(&host, "ogretmen", 0, 0, 200, false);
        EXPECT_EQ(offered(box).size(), 2);
        EXPECT_FALSE(blankBeyondFirst(box));
        kp::ws().closeAll();
    }

    // ---- exams and daily attendance: the student pools ----
    {
        SCOPED_TRACE("student pools");
        ASSERT_TRUE(kc::OGRENCI2(0).ok());  // the exam list's, the calculator's and daily attendance's
        EXPECT_EQ(kp::ws()[QStringLiteral("ogrenci2")].count(), 6);
        ctx().ak_sinif = 9;
        auto pool = kc::multiexam::buildPool(true);
        ASSERT_TRUE(pool.ok());
        EXPECT_EQ(kp::ws()[kc::multiexam::kPool].count(), 6);
        EXPECT_EQ(pool.value().classes, (QStringList{u8("Tüm Liste"), kp::trim(kc::multiexam::classText("001", "9-A"))}));
        kp::ws().closeAll();
    }

    // ---- seating: the exam halls (the hall table holds only its blank row) ----
    {
        SCOPED_TRACE("seating halls");
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("s_salon"), kc::DataFolder).ok());
        EXPECT_TRUE(kc::seating::readHalls(1).empty());
        kp::ws().closeAll();
    }

    // ---- library: the book list (only the blank book row), the readers ----
    {
        SCOPED_TRACE("library");
        ASSERT_TRUE(kc::library::openLibrary().ok());
        EXPECT_EQ(kc::library::studentReaders().size(), 6u);
        kc::library::BookListForm f;
        EXPECT_EQ(f.bookGrid()->rowCount(), 0);
        f.close();
        kp::ws().closeAll();
    }
}

}  // namespace
