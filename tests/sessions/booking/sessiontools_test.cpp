// The office's session tools over the session tables: the session list's bounds, prints and
// exports (the text file byte for byte), the penalised students, the students without sessions,
// the teachers' day table and the daily sheet; the session list form driven with clicks.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "booking_fixture.h"
#include "core/layouts.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "sessions/booking/prints.h"
#include "sessions/booking/sessiontools.h"
#include "sessions/booking/sessiontoolsforms.h"

using namespace kc::booking;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Shortcuts to the two tables these tests move between: session() adds its rows to the one behind
// s(), while the list bounds, prints and export are read through list().
class SessionToolsTest : public kt::BookingTest {
protected:
    kp::Table& s() { return table("birebir"); }
    kp::Table& list() { return table("silbirebir"); }
    // Walks the table in whatever order and filter it has at the moment, so the result checks
    // sequence as well as content. The values are trimmed before comparison. The table is left at
    // its end, so a caller that reads fields afterwards must call goTop() first.
    QStringList names(kp::Table& t, const char* field = "ogrenci") {
        QStringList out;
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c(QString::fromLatin1(field)));
        return out;
    }
};

// Three rows serve all the filters below: two on 14/03/2016 at hours 2 and 1, added in that order
// so that sorting shows, and one from 2011 in another class that only an open lower bound lets in.
TEST_F(SessionToolsTest, ListBoundsPrintsAndExports) {
    session("Ayşe Hoca", "Ali Veli", 1, 2, {{"sonuc", kp::Value(true)}, {"sinif", kp::Value("10-A")}, {"aciklama", kp::Value("ÖDEV")},
                                            {"saat2", kp::Value("09:40")}, {"ogno", kp::Value("101")}, {"ders", kp::Value("MATEMATİK")}});
    session("Mehmet Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(false)}, {"sinif", kp::Value("10-A")}, {"aciklama", kp::Value("SINAV ÖDEV")}});
    ASSERT_TRUE(s().append({{"derstar", kp::Value(QDate(2011, 5, 2))}, {"ogretmen", kp::Value("Ayşe Hoca")},
                            {"ogrenci", kp::Value("Can \"Er\"")}, {"saat1", kp::Value(3)}, {"sinif", kp::Value("11-B")},
                            {"derstur", kp::Value(1)}, {"sonuc", kp::Value(true)}})
                    .ok());
    // Must run before the first use of list(): the expectations from here on read the sessions
    // through that table, not through s().
    ASSERT_TRUE(prepareSessionList(s(), 0, QString()).ok());
    EXPECT_EQ(openingRange(list()), std::make_pair(QDate(2011, 5, 2), day(1)));
    // A start in 2011 bounds nothing below.
    ListFilter f;
    f.bounds = listBounds(QDate(2011, 6, 1), day(7));
    EXPECT_FALSE(f.bounds.from.isValid());
    // The 2011 row is dated 2 May, before the 1 June asked for, and is still counted. That gives 3
    // rows; a bound taken literally would give 2.
    auto rows = listPrintRows(list(), f, 1);
    EXPECT_EQ(rows.value()->count(), 3);
    f.bounds = listBounds(QDate(2016, 1, 1), day(7));
    // By student: the earlier hour first within the day; the note begins with the text.
    EXPECT_EQ(names(*listPrintRows(list(), f, 3).value(), "ogretmen"), (QStringList{"Mehmet Hoca", "Ayşe Hoca"}));
    f.note = QStringLiteral("ÖD");
    // "ÖDEV" begins with "ÖD" and passes. "SINAV ÖDEV" only contains it further on and does not,
    // so 1 of the 2 rows in range is left.
    EXPECT_EQ(listPrintRows(list(), f, 1).value()->count(), 1);
    f.note.clear();
    // With both boxes off neither value of sonuc is accepted, so the lists come out empty instead
    // of falling back to all rows.
    f.held = f.notHeld = false;
    EXPECT_EQ(listPrintRows(list(), f, 1).value()->count(), 0);
    EXPECT_EQ(teacherListRows(list(), f).value()->count(), 0);
    // The filters combine: the only 11-B session is held but dates from 2011, outside the bounds,
    // so nothing is left.
    f.held = true;
    f.cls = QStringLiteral("11-B");
    EXPECT_EQ(listPrintRows(list(), f, 1).value()->count(), 0);
    // The text file: the rows within the bounds whatever the other filters, byte for byte.
    list().setFilter([b = f.bounds](const kp::Table& r) { return b.contains(r.d(QStringLiteral("derstar"))); });
    // Both sessions share a date, and hour 1 was added after hour 2. The expected text has hour 1
    // first, so this order has to sort by hour within the day. The class filter of f is still 11-B
    // here, yet both 10-A rows are exported.
    list().setOrder(QStringLiteral("bbtarih"));
    const QByteArray text = kp::delimitedText(list(), exportFields());
    const QByteArray expected = QString::fromUtf8(
                                    "20160314;1;\"\";\"\";\"10-A\";\"Ali Veli\";\"Mehmet Hoca\";\"\";\"\";F\r\n"
                                    "20160314;2;\"09:40\";\"101\";\"10-A\";\"Ali Veli\";\"Ayşe Hoca\";\"MATEMATİK\";\"\";T\r\n")
                                    .toLocal8Bit();
    // Where the local 8-bit encoding is UTF-8, the expected text holds two bytes for ş and for İ,
    // the only letters in it outside ASCII. They are swapped for their single Windows-1254 bytes,
    // FE and DD. A new non-ASCII letter in the exported rows needs its own replacement here.
    QByteArray expected1254 = expected;
    expected1254.replace(QByteArray("\xC5\x9F"), QByteArray("\xFE")).replace(QByteArray("\xC4\xB0"), QByteArray("\xDD"));
    EXPECT_EQ(text, expected1254);
}

TEST_F(SessionToolsTest, PenalisedStudentsAndStudentsWithoutSessions) {
    student(QStringLiteral("Ali Veli"), {{"anne_id", kp::Value(QStringLiteral("12/03/2016    7"))}});
    // This name begins with the whole of "Ali Veli", who gets a session below. The student must
    // still be listed as having none, which fails if names are matched by prefix.
    student(QStringLiteral("Ali Velioğlu"), {{"no", kp::Value("005")}});
    student(QStringLiteral("Can Er"), {{"no", kp::Value("004")}, {"sinif", kp::Value("9-A")}});
    student(QStringLiteral("Deniz Ak"));
    auto pen = penalisedStudents(table("ogrenci"), true);
    ASSERT_EQ(pen.value()->count(), 1);
    pen.value()->goTop();
    // The penalty text holds an end date and a number of days: 12/03/2016 less 7 days gives the
    // start, 05/03/2016.
    EXPECT_EQ(pen.value()->d("ceza1"), QDate(2016, 3, 5));
    EXPECT_EQ(pen.value()->d("ceza2"), QDate(2016, 3, 12));
    session("Ayşe Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(false)}});                    // a session not held counts
    ASSERT_TRUE(s().append({{"derstar", kp::Value(day(2))}, {"ogrenci", kp::Value("Deniz Ak")}, {"ogretmen", kp::Value("x*")},
                            {"derstur", kp::Value(9)}})
                    .ok());                                                                     // a payment does not
    session("Ayşe Hoca", "Can Er", 1, 1, {{"derstar", kp::Value(QDate(2015, 1, 1))}});        // before the range
    auto without = studentsWithoutSessions(table("ogrenci"), s(), day(1), day(7), WithoutOrder::Name);
    EXPECT_EQ(names(*without.value(), "adisoyadi"), (QStringList{"Ali Velioğlu", "Can Er", "Deniz Ak"}));
    // Invalid dates leave the range open, so the 2015 session now counts and Can Er drops off the
    // list.
    without = studentsWithoutSessions(table("ogrenci"), s(), QDate(), QDate(), WithoutOrder::Number);
    EXPECT_EQ(names(*without.value(), "adisoyadi"), (QStringList{"Ali Velioğlu", "Deniz Ak"}));
    EXPECT_EQ(raisedEnd(day(3), day(1)), day(3));
    EXPECT_EQ(withoutOrderCaption(WithoutOrder::Class), u8("Sıralama kriteri : Sınıf"));
}

// The booking grid leaves its class filter on the shared student table, the session list its
// filter on the session table: both lists read every row of the year all the same.
TEST_F(SessionToolsTest, ListsOfTheYearIgnoreTheFiltersOfTheGrids) {
    student(QStringLiteral("Ali Veli"), {{"anne_id", kp::Value(QStringLiteral("12/03/2016    7"))}});
    student(QStringLiteral("Can Er"), {{"sinif", kp::Value("9-A")}, {"anne_id", kp::Value(QStringLiteral("12/03/2016    2"))}});
    student(QStringLiteral("Deniz Ak"), {{"sinif", kp::Value("9-A")}});
    session("Ayşe Hoca", "Deniz Ak", 1, 1);
    kp::Table& o = table("ogrenci");
    o.setFilter([](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("sinif"))) == QStringLiteral("12-C"); });
    s().setFilter([](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("ogrenci"))) == QStringLiteral("Kimse"); });
    // Record 2 is hidden by the filter just set. Standing on it gives the position check at the
    // end something to detect if a list moves the shared table.
    o.go(2);
    auto without = studentsWithoutSessions(o, s(), day(1), day(7), WithoutOrder::Name);
    ASSERT_TRUE(without);
    // Each filter would spoil this in its own way: the one on students would empty the list, and
    // the one on sessions would hide Deniz Ak's session and add her to it.
    EXPECT_EQ(names(*without.value(), "adisoyadi"), (QStringList{"Ali Veli", "Can Er"}));
    auto pen = penalisedStudents(o, true);
    ASSERT_TRUE(pen);
    EXPECT_EQ(names(*pen.value(), "adisoyadi"), (QStringList{"Ali Veli", "Can Er"}));
    EXPECT_EQ(o.recno(), 2);  // the grid's student stays current
    EXPECT_EQ(o.count(), 0);  // and its filter stays
}

TEST_F(SessionToolsTest, DailySheetOfAllTeachers) {
    // Sunday 20/03/2016: timetable cells 121..140.
    const QDate sunday = day(7);
    // Each day has 20 cells, so Sunday's hour is the cell number less 120: 121, 123 and 124 land
    // in as1, as3 and as4.
    timetable("Ayşe Hoca", "10-A", 121);
    timetable("Ayşe Hoca", "X", 123);
    timetable("X", "9-B", 124);
    timetable("Mehmet Hoca", "11-A", 101);  // Saturday: not on the sheet
    // Falls in hour 1, where cell 121 already has a class lesson. One field cannot show both, so
    // the teacher gets a second row. The blanks around the class must be gone in the printed "Ali
    // Veli 10-A".
    ASSERT_TRUE(s().append({{"derstar", kp::Value(sunday)}, {"ogretmen", kp::Value("Ayşe Hoca")}, {"ogrenci", kp::Value("Ali Veli")},
                            {"sinif", kp::Value(" 10-A ")}, {"saat1", kp::Value(1)}, {"derstur", kp::Value(1)}})
                    .ok());
    // A closed slot of the student, not a teacher's session: no row named KAPALI may appear on the
    // sheet.
    ASSERT_TRUE(s().append({{"derstar", kp::Value(sunday)}, {"ogretmen", kp::Value("KAPALI")}, {"ogrenci", kp::Value("Ali Veli")},
                            {"saat1", kp::Value(2)}})
                    .ok());
    auto sheet = dailySheet(s(), table("birebir_s"), sunday);
    ASSERT_TRUE(sheet);
    kp::Table& t = *sheet.value();
    EXPECT_EQ(names(t, "adsoyad"), (QStringList{"Ayşe Hoca", "Ayşe Hoca", "X"}));
    // names() has left the table at its end, so the row checks have to start again from the top.
    t.goTop();
    EXPECT_EQ(t.s("adsoyad2"), QStringLiteral("Ayşe Hoca"));
    EXPECT_EQ(kp::trim(t.c("as1")), u8("10-A (Sınıf Dersi)"));
    EXPECT_EQ(kp::trim(t.c("as3")), QStringLiteral("X"));
    t.skip();
    EXPECT_TRUE(kp::trim(t.c("adsoyad2")).isEmpty());  // the clash row carries no name
    EXPECT_EQ(t.s("as1"), QStringLiteral("Ali Veli 10-A"));
    t.skip();
    EXPECT_EQ(kp::trim(t.c("as4")), u8("9-B (Sınıf Dersi)"));
    // The four timetable entries made above are still the only ones, although the sheet has a
    // clash row of its own.
    EXPECT_EQ(table("birebir_s").count(), 4);  // nothing written
}

TEST_F(SessionToolsTest, SessionListFormOrdersPrintsAndWritesTheTextFile) {
    // Layouts and test mode have to be in place before the first print button is clicked, as the
    // checks read each print back from testOutputs().
    ASSERT_TRUE(kc::installLayouts().ok());
    kp::report::setTestMode(true);
    registerSessionToolForms();
    session("Ayşe Hoca", "Can Er", 1, 2, {{"sonuc", kp::Value(true)}});
    session("Mehmet Hoca", "Ali Veli", 2, 1, {{"sonuc", kp::Value(false)}});
    ASSERT_TRUE(prepareSessionList(s(), 0, QString()).ok());
    SessionListForm f;
    f.show();
    ASSERT_EQ(f.grid()->model()->rowCount(), 2);
    EXPECT_EQ(f.grid()->model()->index(0, 2).data().toString().trimmed(), QStringLiteral("Ali Veli"));  // newest first
    // A click on "Öğretmen" orders by teacher and sets the print order.
    QHeaderView* h = f.grid()->horizontalHeader();
    // The click goes to the header's viewport, which is the widget that receives the mouse in a Qt
    // scroll area. Five pixels past the left edge of section 1 keeps it inside the teacher column
    // wherever that column starts.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(kc::ctx().sirane, 2);
    EXPECT_EQ(f.grid()->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("Ayşe Hoca"));
    QTest::mouseClick(f.button(u8("Öğretmen - Öğrenci Etüt listesi")), Qt::LeftButton);
    ASSERT_FALSE(kp::report::testOutputs().empty());
    // The layout follows from the header click: print order 2 selects bbrapor2b. Without that
    // click this expectation would not hold.
    EXPECT_EQ(kp::report::testOutputs().back().layout.toLower(), QStringLiteral("bbrapor2b"));
    for (const char* caption : {"Öğretmenler için Etüt listesi", "Birebir fişi  (Tüm kayıtlar)", "Cezlı Öğrenciler Listesi"}) {
        QTest::mouseClick(f.button(u8(caption)), Qt::LeftButton);
        EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty())
            << caption << ": " << kp::report::testOutputs().back().errors.join(u'\n').toStdString();
    }
    kt::saveScreenshot(f.grab(), "i43_birebir");
    QFile::remove(kt::keptFilePath(QStringLiteral("i43_bbRAPOR2_yeni.pdf")));
    // The file name is queued before the click, because the export asks for it while the click is
    // being handled.
    dialogs_.files << path(QStringLiteral("internet.csv"));
    QTest::mouseClick(f.button(u8("İnternet için CSV dosya oluştur")), Qt::LeftButton);
    QFile csv(path(QStringLiteral("internet.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Two sessions give exactly two line ends, so the file has no heading line and the last row is
    // terminated too.
    EXPECT_EQ(csv.readAll().count("\r\n"), 2);
}

}  // namespace
