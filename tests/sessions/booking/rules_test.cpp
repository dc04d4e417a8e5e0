// The booking rules: cell refusals, the save checks in their order, the write and its second look
// at the table under the lock.
#include <QProcess>
#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "sessions/booking/rules.h"

using namespace kc::booking;
using kt::BookingTest;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

Limits limits(int bbmax1, int bbmax2, int ogretmenmax) {
    Limits l;
    l.bbmax1 = bbmax1;
    l.bbmax2 = bbmax2;
    l.ogretmenmax = ogretmenmax;
    l.today = QDate(2016, 3, 13);
    l.lastDate = l.today.addDays(99);
    return l;
}

// The panel after a selection of cell (d, h) of the week of 14/03/2016.
SaveRequest request(const BookingWeek& w, int d, int h, const QString& subject = QStringLiteral("MATEMATİK")) {
    const CellCheck cc = checkCell(w, d, h);
    SaveRequest r;
    r.hata1 = cc.hata1;
    r.hata2 = cc.hata2;
    r.day = d;
    r.hour = h;
    r.date = w.dateOf(d);
    r.panelHour = h;
    r.subjectName = subject;
    return r;
}

SessionFields fields(const QDate& date, int hour, const QString& subject = QStringLiteral("MATEMATİK")) {
    SessionFields f;
    f.date = date;
    f.hour = hour;
    f.start = QStringLiteral("10:00");
    f.subjectCode = QStringLiteral("03");
    f.subjectName = subject;
    f.room = QStringLiteral("ETÜT 1");
    f.note = QStringLiteral("  not  ");
    f.className = QStringLiteral("10-A");
    f.number = QStringLiteral("101");
    f.level = 10;
    f.fee = kp::Decimal::fromInt(25);
    return f;
}

}  // namespace

TEST_F(BookingTest, CellRefusalsInTheirOrder) {
    session("Oya Can", "Ela Er", 1, 1);                                   // the student is busy
    session("Oya Can", "Ela Er", 2, 1);                                   // busy, and a penalty day
    session("Ali Kaya", "KAPALI", 2, 1, {{"derstur", kp::Value(0)}});     // ... and the teacher closed
    timetable("Ali Kaya", "X", cellNumber(3, 1));                         // closed for good
    timetable("Ali Kaya", "9-B", cellNumber(3, 2));                       // a class lesson
    session("Ali Kaya", "KAPALI", 3, 3, {{"derstur", kp::Value(0)}});     // closed this week
    session("KAPALI", "Ela Er", 3, 4, {{"derstur", kp::Value(0)}});       // the student's closed slot
    session("Ali Kaya", "Can Ak", 3, 5);                                  // the teacher teaches another
    session("Ali Kaya", "Ela Er", 3, 6);                                  // the pair: a change
    const BookingWeek w = week("Ali Kaya", "Ela Er", penaltyWindow(QStringLiteral("15/03/2016    0")));
    const QString busy = u8("Öğrencinin zaten dersi var, kayıt yapılamaz");
    const QString penalty = u8("Öğrencinin cezası nedeniyle işlem yapılamaz");
    struct Case {
        int d, h;
        QString hata1, hata2, note;
        bool change;
    } cases[] = {
        {1, 1, busy, ".", "", false},
        {2, 1, penalty, u8("Öğretmenin ders saati bu hafta için müsait değil"), "", false},
        {3, 1, ".", u8("Öğretmenin ders saati birebir için müsait değil"), "", false},
        {3, 2, ".", ".", u8("9-B          SınıfDer"), false},
        {3, 3, ".", u8("Öğretmenin ders saati bu hafta için müsait değil"), "", false},
        {3, 4, ".", u8("Öğrencinin ders saati bu hafta için müsait değil"), "", false},
        {3, 5, ".", ".", "", false},
        {3, 6, ".", ".", "", true},
        {4, 1, ".", ".", "", false},
    };
    for (const Case& c : cases) {
        const CellCheck cc = checkCell(w, c.d, c.h);
        EXPECT_EQ(cc.hata1, c.hata1) << c.d << "/" << c.h;
        EXPECT_EQ(cc.hata2, c.hata2) << c.d << "/" << c.h;
        EXPECT_EQ(cc.classNote, c.note) << c.d << "/" << c.h;
        EXPECT_EQ(cc.change, c.change) << c.d << "/" << c.h;
    }
}

TEST_F(BookingTest, SaveChecksAndTheirMessages) {
    for (int h = 1; h <= 3; ++h) session("Oya Can", "Ela Er", 1, h, {{"ders", kp::Value(u8("MATEMATİK"))}});
    const BookingWeek w = week("Ali Kaya", "Ela Er");
    const BookingWeek nobody = week("Ali Kaya", "");
    const QString weekLimit = u8("Bir haftada alabileceğiniz en fazla ders sayısı :  3");
    struct Case {
        const char* what;
        const BookingWeek* week;
        Limits limits;
        int d, h;
        QDate date;
        QString expected;
        bool ask;
    } cases[] = {
        {"three of three a week", &w, limits(3, 0, 20), 2, 1, {}, weekLimit, false},
        {"four allowed", &w, limits(4, 0, 20), 2, 1, {}, ".", false},
        {"per teacher limit only with bbmax1", &w, limits(0, 2, 20), 2, 1, {}, ".", false},
        {"per subject", &w, limits(9, 3, 20), 2, 1, {}, u8("MATEMATİK Dersinden alabileceğiniz en fazla etüt sayısı :  3"), false},
        {"last date", &w, limits(0, 0, 20), 2, 1, QDate(2016, 3, 13).addDays(100), u8("Etüt alabileceğiniz en son tarih : 20/06/2016"), false},
        {"last date itself", &w, limits(0, 0, 20), 2, 1, QDate(2016, 3, 13).addDays(99), ".", false},
        {"past date asks", &w, limits(0, 0, 20), 2, 1, QDate(2016, 3, 1), ".", true},
        {"no student", &nobody, limits(0, 0, 20), 2, 1, {}, u8("Öğrenci Seçimi Yapılmadı"), false},
        {"busy cell", &w, limits(0, 0, 20), 1, 1, {}, u8("Öğrencinin zaten dersi var, kayıt yapılamaz"), false},
    };
    for (const Case& c : cases) {
        SaveRequest r = request(*c.week, c.d, c.h);
        if (c.date.isValid()) r.date = c.date;
        const SaveCheck sc = checkSave(*c.week, r, c.limits);
        EXPECT_EQ(sc.refusal, c.expected) << c.what;
        EXPECT_EQ(sc.askPastDate, c.ask) << c.what;
    }
    SaveRequest noHour = request(w, 2, 1);
    noHour.panelHour = 0;
    EXPECT_EQ(checkSave(w, noHour, limits(0, 0, 20)).refusal, u8("Saat seçimi yapılmadı"));
    noHour.panelHour = 21;  // typed over the box: no lesson hour either
    EXPECT_EQ(checkSave(w, noHour, limits(0, 0, 20)).refusal, u8("Saat seçimi yapılmadı"));
    SaveRequest sticky = request(w, 2, 1);
    sticky.hata = pastDateCancelled();  // a second press after Cancel: refused again, not asked
    const SaveCheck again = checkSave(w, sticky, limits(0, 0, 20));
    EXPECT_EQ(again.refusal, pastDateCancelled());
    EXPECT_FALSE(again.askPastDate);
}

TEST_F(BookingTest, TheSessionBeingChangedIsNotCountedAgainstTheLimits) {
    for (int h = 1; h <= 3; ++h) session("Ali Kaya", "Ela Er", 1, h);
    BookingWeek w = week("Ali Kaya", "Ela Er");
    // A change of one of the three sessions with a limit of 3, and with a teacher maximum of 1.
    EXPECT_EQ(checkSave(w, request(w, 1, 2), limits(3, 3, 1)).refusal, ".");
    // A new one is refused by both: the capacity (tested last) wins in its own cell ...
    session("Ali Kaya", "Can Ak", 2, 1);
    w = week("Ali Kaya", "Ela Er");
    EXPECT_EQ(checkSave(w, request(w, 2, 1), limits(3, 0, 1)).refusal,
              u8("Öğretmenin aynı anda çalışabileceği maksimum öğrenci sayısı :   1"));
    // ... the limits in another.
    EXPECT_EQ(checkSave(w, request(w, 2, 2), limits(3, 0, 1)).refusal,
              u8("Bir haftada alabileceğiniz en fazla ders sayısı :  3"));
    EXPECT_EQ(checkSave(w, request(w, 2, 2), limits(9, 3, 1)).refusal,
              u8("Ali Kaya - Öğretmenden alabileceğiniz en fazla ders sayısı :  3"));
}

TEST_F(BookingTest, APassingSaveAppendsTheRowAndMarksThePair) {
    session("Oya Can", "Can Ak", 2, 4);
    session("Ali Kaya", "Can Ak", 2, 4);
    session("Ali Kaya", "Ece Su", 2, 4);
    BookingWeek w = week("Ali Kaya", "Ela Er");
    const BookResult r = writeSession(table("birebir"), w, 2, 4, fields(day(2), 4), limits(0, 0, 20));
    ASSERT_TRUE(r.ok()) << r.status.message().toStdString() << r.refusal.toStdString();
    kp::Table& b = table("birebir");
    ASSERT_TRUE(b.go(r.record));
    EXPECT_EQ(b.s("ogretmen"), u"Ali Kaya"_qs);
    EXPECT_EQ(b.s("ogrenci"), u"Ela Er"_qs);
    EXPECT_EQ(b.d("derstar"), day(2));
    EXPECT_EQ(b.n("saat1"), 4);
    EXPECT_EQ(b.s("saat2"), u"10:00"_qs);
    EXPECT_EQ(b.n("derstur"), 1);
    EXPECT_EQ(b.n("ucret1"), 25);
    EXPECT_TRUE(b.l("sonuc"));
    EXPECT_EQ(b.s("aciklama"), u"not"_qs);
    EXPECT_EQ(b.s("sinif"), u"10-A"_qs);
    EXPECT_EQ(b.n("seviye"), 10);
    EXPECT_EQ(w.teacherGrid().at(2, 4).count, 3);
    EXPECT_EQ(w.teacherGrid().at(2, 4).state, CellState::Pair);
    EXPECT_EQ(w.studentGrid().at(2, 4).state, CellState::Pair);
    EXPECT_EQ(w.studentGrid().at(2, 4).subject, u8("MATEMATİK"));
    EXPECT_EQ(w.pairRecord(2, 4), r.record);

    // The same cell saved again changes this row: teacher, student, date and hour stay (and the
    // row itself does not count against the teacher's three places).
    SessionFields f = fields(day(5), 9, QStringLiteral("FİZİK"));
    f.fee = kp::Decimal::fromInt(40);
    const BookResult again = writeSession(b, w, 2, 4, f, limits(0, 0, 3));
    ASSERT_TRUE(again.ok()) << again.refusal.toStdString();
    EXPECT_EQ(again.record, r.record);
    EXPECT_EQ(b.reccount(), 4);
    b.go(r.record);
    EXPECT_EQ(b.d("derstar"), day(2));
    EXPECT_EQ(b.n("saat1"), 4);
    EXPECT_EQ(b.s("ders"), u8("FİZİK"));
    EXPECT_EQ(b.n("ucret1"), 40);
}

TEST_F(BookingTest, TheLastPlaceGoesToOnePcOnly) {
    // Both PCs painted the week while the teacher's hour was free; the first one books it.
    BookingWeek first = week("Ali Kaya", "Ela Er");
    BookingWeek second = week("Ali Kaya", "Can Ak");
    ASSERT_EQ(checkSave(second, request(second, 3, 2), limits(0, 0, 1)).refusal, ".");
    ASSERT_TRUE(writeSession(table("birebir"), first, 3, 2, fields(day(3), 2), limits(0, 0, 1)).ok());
    const BookResult lost = writeSession(table("birebir"), second, 3, 2, fields(day(3), 2), limits(0, 0, 1));
    EXPECT_TRUE(lost.status.ok());
    EXPECT_TRUE(lost.refusal.contains(u8("başka bir bilgisayardan")));
    EXPECT_TRUE(lost.refusal.endsWith(u8("Öğretmenin aynı anda çalışabileceği maksimum öğrenci sayısı :   1")));
    EXPECT_EQ(table("birebir").reccount(), 1);
    EXPECT_EQ(second.teacherGrid().at(3, 2).count, 1);  // its grid shows the other booking now

    // A change of a row deleted meanwhile elsewhere writes nothing.
    kp::Table& b = table("birebir");
    b.go(1);
    ASSERT_TRUE(b.deleteRecord().ok());
    const BookResult gone = writeSession(b, first, 3, 2, fields(day(3), 2), limits(0, 0, 1));
    EXPECT_FALSE(gone.refusal.isEmpty());
    EXPECT_EQ(b.reccount(), 1);
    EXPECT_EQ(first.pairRecord(3, 2), 0);
}

TEST_F(BookingTest, BothChecksCountTheWeekTheSessionGoesInto) {
    // One session a week: the week shown has its one, the next week none, the week after its one.
    session("Oya Can", "Ela Er", 1, 1);
    session("Oya Can", "Ela Er", 16, 1);
    kp::Table& b = table("birebir");
    const Limits one = limits(1, 0, 20);
    const QString limit = u8("Bir haftada alabileceğiniz en fazla ders sayısı :  1");
    struct Case {
        const char* what;
        int typedDay;  // the date typed over the box: 1..7 the week shown, 8.. the next ones
        int typedHour;
        Limits limits;
        QString first, underLock;  // the refusals of the first check and of the write ("." none)
    } cases[] = {
        {"the week shown is full", 2, 4, one, limit, limit},
        {"the week after is full", 17, 4, one, limit, limit},
        {"an hour typed over where the student is busy", 1, 1, limits(0, 0, 20), ".",
         u8("Öğrencinin zaten dersi var, kayıt yapılamaz")},
        {"the next week is free", 9, 4, one, ".", "."},
    };
    for (const Case& c : cases) {
        BookingWeek w = week("Ali Kaya", "Ela Er");
        SaveRequest r = request(w, 2, 4);
        r.date = day(c.typedDay);
        r.panelHour = c.typedHour;
        const BookingWeek other = weekAround(b, w, r.date);
        if (!w.inWeek(r.date)) r.dateWeek = &other;
        EXPECT_EQ(checkSave(w, r, c.limits).refusal, c.first) << c.what;
        // Nobody else writes meanwhile: a refusal under the lock says its reason, not another PC.
        const int before = b.reccount();
        const BookResult written = writeSession(b, w, 2, 4, fields(r.date, c.typedHour), c.limits);
        EXPECT_TRUE(written.status.ok()) << c.what;
        EXPECT_EQ(written.refusal.isEmpty() ? QStringLiteral(".") : written.refusal, c.underLock) << c.what;
        EXPECT_EQ(b.reccount(), before + (c.underLock == u"." ? 1 : 0)) << c.what;
    }
}

TEST(BookingPanel, SubjectsByNumber) {
    kc::resetContext();
    EXPECT_EQ(subjectOf(3).code, u"03"_qs);
    EXPECT_EQ(subjectOf(3).name, kc::ctx().adersler(3));
    EXPECT_TRUE(subjectOf(0).code.isEmpty());
    EXPECT_TRUE(subjectOf(42).name.isEmpty());
}

TEST_F(BookingTest, PanelTakesTheTeachersSessionAndTopicsByTypedCode) {
    const int rec = session("Ali Kaya", "Can Ak", 1, 1,
                            {{"derskod", kp::Value("03")}, {"ders", kp::Value("FİZİK")}, {"konukod", kp::Value("0012")},
                             {"konu", kp::Value("Kuvvet")}, {"mekan", kp::Value("ETÜT 2")}, {"aciklama", kp::Value("x")}});
    const PanelValues p = sessionPanel(table("birebir"), rec);
    EXPECT_EQ(p.subjectCode, u"03"_qs);
    EXPECT_EQ(p.subjectName, u8("FİZİK"));
    EXPECT_EQ(p.topicName, u"Kuvvet"_qs);
    EXPECT_EQ(p.room, u8("ETÜT 2"));
    ASSERT_TRUE(kc::dosyaac("konular", kc::DataFolder).ok());
    kp::Table& k = table("konular");
    ASSERT_TRUE(k.append({{"derskod", kp::Value("03")}, {"konukod", kp::Value("0012")}, {"konuadi", kp::Value("Kuvvet")}}).ok());
    EXPECT_EQ(topicNameFor(k, "3", "12"), u"Kuvvet"_qs);
    EXPECT_EQ(topicNameFor(k, "3", "13"), QString());
    EXPECT_EQ(topicNameFor(k, "", "12"), QString());
}

// Two processes book the same slot of a teacher with a teacher maximum of 1 at once: each has
// checked the slot free on its painted grid, then both write as fast as they can.
TEST_F(BookingTest, TwoProcessesBookingTheLastPlaceAtOnceOneSucceeds) {
    for (int round = 0; round < 5; ++round) {
        kp::Table& b = table("birebir");
        for (b.goTop(); !b.eof(); b.skip()) ASSERT_TRUE(b.deleteRecord().ok());
        QProcess pcs[2];
        const char* students[2] = {"Can Ak", "Ela Er"};
        for (int i = 0; i < 2; ++i) {
            pcs[i].start(kt::toolPath("booking_race_tool"), {folder(), "Ali Kaya", students[i]});
            ASSERT_TRUE(pcs[i].waitForReadyRead(20000));
            ASSERT_EQ(pcs[i].readLine().trimmed(), "ready");
        }
        for (QProcess& p : pcs) {
            p.write("go\n");
            ASSERT_TRUE(p.waitForBytesWritten(5000));
        }
        int ok = 0, refused = 0;
        for (QProcess& p : pcs) {
            ASSERT_TRUE(p.waitForFinished(20000));
            const QByteArray out = p.readAll().trimmed();
            ok += out == "ok";
            refused += out == "refused";
        }
        EXPECT_EQ(ok, 1) << round;
        EXPECT_EQ(refused, 1) << round;
        EXPECT_EQ(kc::booking::loadWeek(b, monday()).size(), 1u) << round;
    }
}

TEST_F(BookingTest, TopicSearchGoesThroughTheTeachersOfTheTopicInTurn) {
    auto topic = [](const char* t) { return kt::Fields{{"konu", kp::Value(QString::fromUtf8(t))}}; };
    session("Oya Can", "Can Ak", 2, 3, topic("Kuvvet"));
    session("Oya Can", "Ece Su", 2, 3, topic("Kuvvet"));  // the same teacher, date and hour: one hit
    session("Ali Kaya", "Ela Er", 4, 1, topic("Kuvvet"));
    session("Ali Kaya", "Ela Er", 4, 2, topic("Kuvvet Ve"));
    session("Ali Kaya", "Ela Er", 5, 5, {{"konu", kp::Value("Kuvvet")}, {"derstur", kp::Value(9)}});
    TopicSearch s;
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        const TopicHit* h = s.next(table("birebir"), monday(), QStringLiteral("Kuvvet"));
        ASSERT_NE(h, nullptr);
        seen << QStringLiteral("%1 %2/%3").arg(h->teacher).arg(h->day).arg(h->hour);
    }
    EXPECT_EQ(seen, QStringList({"Ali Kaya 4/1", "Oya Can 2/3", "Ali Kaya 4/1", "Oya Can 2/3", "Ali Kaya 4/1"}));
    EXPECT_EQ(s.next(table("birebir"), monday(), QStringLiteral("Yok")), nullptr);
    EXPECT_EQ(s.konuara(), u"Yok"_qs);
    EXPECT_EQ(s.next(table("birebir"), monday(), QStringLiteral("Yok")), nullptr);
}
