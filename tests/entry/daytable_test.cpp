// The entry control's rules: templates, terminal lines, import, matching, the send tick and the
// absentee list, without a window.
#include <QFile>

#include "entry/entry_fixture.h"
#include "entry/terminal.h"
#include "platform/net/localserver.h"

using namespace kc::entry;
using kp::net::ScriptedAnswer;

namespace kt {
namespace {

// Follows an entry record from a line of the terminal's text file to a sent message, using real
// day tables and a scripted server. A line is checked, matched against a pool of persons and
// stored as a row with its action and message text; the send tick then posts today's pending rows
// and writes the outcome back into them. The mesajbilgi column ties the steps together: empty
// means pending, and other values keep a row from being sent. The open day table is shared through
// the workspace, so tests that need a fresh one close it and delete its file first.
const QString kSeededEntry = QStringLiteral(
    "SAYIN VELIMIZ, OGRENCIMIZ *** OKULUMUZA SAAT +++ ITIBARI ILE GIRIS YAPMISTIR. BILGILERINIZE.");

// The first *** becomes the name and the first +++ the time, both trimmed; later markers stay as
// typed. An action with trailing spaces still counts. The 300 character template is cut to 254,
// the width of the MESAJ field.
TEST(EntryTemplates, MarkersReplacedOnceEach) {
    const QString exit = QStringLiteral("CIKTI *** +++");
    struct Case {
        QString action, tpl, expected;
    } cases[] = {
        {"GIRIS", kSeededEntry,
         "SAYIN VELIMIZ, OGRENCIMIZ Ali Can OKULUMUZA SAAT 08:15:02 ITIBARI ILE GIRIS YAPMISTIR. BILGILERINIZE."},
        {"GIRIS", "*** ve *** saat +++ / +++", "Ali Can ve *** saat 08:15:02 / +++"},
        {"GIRIS", "  isimsiz saat +++  ", "isimsiz saat 08:15:02"},
        {"GIRIS", "*** saatsiz", "Ali Can saatsiz"},
        {"CIKIS", kSeededEntry, "CIKTI Ali Can 08:15:02"},
        {"GIRIS   ", QString(300, u'x'), QString(254, u'x')},
    };
    // The fourth argument is the entry template and the fifth the exit template. For CIKIS the two
    // differ, so the expected text proves that the exit one is used.
    for (const Case& c : cases)
        EXPECT_EQ(pmesaj(c.action, QStringLiteral("  Ali Can   "), QStringLiteral("08:15:02  "), c.tpl,
                         c.action.startsWith(u"CIKIS") ? exit : c.tpl),
                  c.expected)
            << c.tpl.toStdString();
}

// A line has fixed columns: terminal 6, person 6, date 11 and time 8, 31 characters in all.
// Numbers may be padded with blanks, the date may stand at either end of its field, and blanks or
// a carriage return after the time are ignored. One character more or less is refused, because
// every later column would shift.
TEST(EntryTerminal, LineProblems) {
    const QDate day(2026, 12, 29);
    struct Case {
        const char* line;
        const char* problem;
    } cases[] = {
        {"0000010001232026-12-29 08:15:02", ""},
        {"     1   123 2026-12-2908:15:02  \r", ""},
        {"000001000123 2026-12-29 08:15:02", "fazla uzun satır"},
        {"0000010001232026-12-29 08:15:0", "eksik satır"},
        {"", "eksik satır"},
        {"0000010001232026-12-29 08:15:02000002", "fazla uzun satır"},
        {"00x0010001232026-12-29 08:15:02", "terminal numarası okunamadı"},
        {"000001      2026-12-29 08:15:02", "kişi numarası okunamadı"},
        {"000001 001232026-12-29 08:15:02", ""},
        {"0000010001232026-13-29 08:15:02", "tarih okunamadı"},
        {"00000100012326-12-29   08:15:02", "tarih okunamadı"},
        {"0000010001232026-12-28 08:15:02", "başka günün kaydı (2026-12-28)"},
        {"0000010001232026-12-29 08:75:02", "saat okunamadı"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminalLineProblem(QString::fromLatin1(c.line), day), QString::fromUtf8(c.problem)) << c.line;
    TerminalLine r;
    // The optional third argument receives the fields. The terminal becomes a number, the person
    // keeps its leading zeros, and the date keeps the blank of its 11 character field, so code
    // that compares dates has to trim.
    ASSERT_TRUE(terminalLineProblem(QStringLiteral("     2000123 2026-12-2908:15:02"), day, &r).isEmpty());
    EXPECT_EQ(r.terminal, 2);
    EXPECT_EQ(r.person, "000123");
    EXPECT_EQ(r.date, " 2026-12-29");
    EXPECT_EQ(r.time, "08:15:02");
}

class EntryDayTest : public EntryTest {};

TEST_F(EntryDayTest, DayNamesAndTable) {
    // The alias, the table and the text file all carry the date as day, month, year: 9 May 2016
    // gives 09052016.
    const EntryDay d = entryDay(QDate(2016, 5, 9));
    EXPECT_EQ(d.alias, "p09052016");
    EXPECT_EQ(d.tablePath, "pi/p09052016.dbf");
    EXPECT_EQ(d.filePath, "pi/prog/transfer/09052016.txt");
    kp::Table* t = openDay(QDate(2016, 5, 9));
    ASSERT_TRUE(t);
    EXPECT_TRUE(QFile::exists(path("pi/p09052016.dbf")));
    EXPECT_EQ(kc::ctx().pdosyas, "p09052016");
    QStringList names;
    // Names and widths are joined into one string, so a change in the order, name or width of a
    // field fails the test.
    for (const kp::FieldDef& f : t->fields()) names << f.name.toLower() + QString::number(f.width);
    EXPECT_EQ(names.join(u' '), "sirano4 saat10 adisoyadi25 eylem15 sinif12 no15 mesajbilgi25 telno15 mesajid30 "
                                "yakinlik10 tarih11 mesaj254");
}

TEST_F(EntryDayTest, TerminalFileSkipsBadLinesAndWaitsForAHalfWrittenOne) {
    const QDate day(2026, 12, 29);
    // Five lines: a good one, a short one, one of the day before, a good one, and a last one cut
    // off in the date without a line end. The first four are judged; the fifth is neither taken
    // nor noted, so that a later read can take it when it is complete.
    writeTerminal(day, line(1, "000123", "2026-12-29", "08:00:01") + "\r\n" + "bozuk\r\n" +
                           line(1, "000124", "2026-12-28", "08:00:02") + "\r\n" +
                           line(1, "000124", "2026-12-29", "08:00:03") + "\r\n" + "000001000130 2026-12-");
    TerminalFile f = readTerminalFile(entryDay(day).filePath, day, 0);
    EXPECT_TRUE(f.problem.isEmpty());
    ASSERT_EQ(f.lines.size(), 2);
    EXPECT_EQ(f.lines[0].number, 1);
    EXPECT_EQ(f.lines[1].number, 4);
    EXPECT_EQ(f.notes, QStringList({QStringLiteral("Satır 2 alınmadı: eksik satır"),
                                    QStringLiteral("Satır 3 alınmadı: başka günün kaydı (2026-12-28)")}));
    EXPECT_EQ(f.judged, 4);  // line 5 is still being written
    // An empty file just yields no lines. A missing file, tested last, is reported as a problem.
    writeTerminal(day, QByteArray());
    f = readTerminalFile(entryDay(day).filePath, day, 0);
    EXPECT_TRUE(f.lines.isEmpty());
    // A whole last line without its line end is taken.
    writeTerminal(day, line(1, "000123", "2026-12-29", "08:00:01"));
    f = readTerminalFile(entryDay(day).filePath, day, 0);
    EXPECT_EQ(f.lines.size(), 1);
    QFile::remove(entryDay(day).filePath);
    f = readTerminalFile(entryDay(day).filePath, day, 0);
    EXPECT_EQ(f.problem, "Terminal dosyası bulunamadı: pi/prog/transfer/29122026.txt");
}

// A file of garbage: a few lines noted one by one, the rest counted in one note; lines past the
// last one asked for are counted, not read.
TEST_F(EntryDayTest, NotesOfAGarbledFileAreBounded) {
    const QDate day(2026, 12, 29);
    QByteArray text;
    for (int i = 0; i < 500; ++i) text += "bozuk\r\n";
    for (int i = 0; i < 30; ++i) text += line(1, "000123", "2026-12-29", "08:00:01") + "\r\n";
    writeTerminal(day, text);
    TerminalFile f = readTerminalFile(entryDay(day).filePath, day, 0, 520);
    ASSERT_EQ(f.notes.size(), kMaxLineNotes + 1);
    EXPECT_EQ(f.notes.first(), QStringLiteral("Satır 1 alınmadı: eksik satır"));
    // The 500 bad lines less those noted one by one leave 480, so 20 notes are written in full
    // before the summary.
    EXPECT_EQ(f.notes.last(), QString::fromUtf8("480 satır daha alınmadı (okunamayan veya başka güne ait)"));
    EXPECT_EQ(f.lines.size(), 20);
    EXPECT_EQ(f.beyond, 10);
    EXPECT_EQ(f.judged, 530);
}

TEST_F(EntryDayTest, ImportTakesOnlyNewTerminalLinesWhateverElseTheTableHolds) {
    const QDate day(2026, 12, 29);
    QByteArray file;
    for (int i = 1; i <= 12; ++i)
        file += line(1, i == 11 ? "000123" : i == 12 ? "000000" : "000200", "2026-12-29",
                     QStringLiteral("08:%1:00").arg(i, 2, 10, QChar(u'0'))) +
                "\r\n";
    // A line is 31 characters plus carriage return and line feed, 33 bytes, so this writes the
    // first ten lines.
    writeTerminal(day, file.left(10 * 33));
    kp::Table* t = openDay(day);
    ASSERT_TRUE(t);
    auto pool = buildPool(Device::Fingerprint);
    ASSERT_TRUE(pool);
    ImportResult r = importTerminal(*t, entryDay(day), *pool, templates_, EntryMode::Giris, 0);
    EXPECT_EQ(r.added, 10);
    // Card readings and card-test rows come in between.
    ASSERT_TRUE(recordCard(*t, *pool, templates_, EntryMode::Giris, "4456", kp::clock().now()));
    ASSERT_TRUE(t->append({{"tarih", "29/12/2026"}, {"mesajbilgi", "x"}}));
    writeTerminal(day, file);
    r = importTerminal(*t, entryDay(day), *pool, templates_, EntryMode::Giris, r.judged);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(t->reccount(), 14);
    ASSERT_TRUE(t->go(13));
    EXPECT_EQ(t->n("sirano"), 11);
    EXPECT_EQ(kp::trim(t->c("adisoyadi")), "Ali Can");  // 000123 is number 123, first in name order
    EXPECT_EQ(kp::trim(t->c("telno")), "05321234567");
    EXPECT_EQ(kp::trim(t->c("sinif")), "9-A");
    EXPECT_EQ(kp::trim(t->c("MESAJ")),
              "SAYIN VELIMIZ, OGRENCIMIZ Ali Can OKULUMUZA SAAT 08:11:00 ITIBARI ILE GIRIS YAPMISTIR. BILGILERINIZE.");
    ASSERT_TRUE(t->go(14));
    EXPECT_EQ(t->n("sirano"), 12);
    EXPECT_EQ(kp::trim(t->c("adisoyadi")), "");  // 000000 never matches
    EXPECT_EQ(kp::trim(t->c("no")), "000000");
    // The same file again changes nothing, also from a fresh panel (judged 0).
    r = importTerminal(*t, entryDay(day), *pool, templates_, EntryMode::Giris, 0);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(t->reccount(), 14);
}

TEST_F(EntryDayTest, ActionsByMode) {
    const QDate day(2026, 12, 29);
    QByteArray file;
    const char* persons[] = {"000123", "000124", "000123", "000123", "000124"};
    // The terminals alternate 1, 2, 1, 2, 1, and the persons are chosen so that device mode and
    // alternating mode give different results.
    for (int i = 0; i < 5; ++i) file += line(1 + i % 2, persons[i], "2026-12-29", "09:00:0" + QString::number(i)) + "\n";
    writeTerminal(day, file);
    auto pool = buildPool(Device::Fingerprint);
    ASSERT_TRUE(pool);
    struct Case {
        EntryMode mode;
        const char* actions;
    } cases[] = {
        {EntryMode::Giris, "GIRIS GIRIS GIRIS GIRIS GIRIS"},
        {EntryMode::Cikis, "CIKIS CIKIS CIKIS CIKIS CIKIS"},
        {EntryMode::Cihaz, "GIRIS CIKIS GIRIS CIKIS GIRIS"},
        {EntryMode::Sirali, "GIRIS GIRIS CIKIS GIRIS CIKIS"},
    };
    for (const Case& c : cases) {
        // Each mode needs an empty table, since lines already imported are not added again. The
        // table is closed before its file is removed.
        kp::ws().close(entryDay(day).alias);
        QFile::remove(path("pi/p29122026.dbf"));
        kp::Table* t = openDay(day);
        ASSERT_TRUE(t);
        importTerminal(*t, entryDay(day), *pool, templates_, c.mode, 0);
        EXPECT_EQ(column(*t, "eylem").join(u' '), c.actions) << int(c.mode);
    }
    // Card readings: "CİHAZ" and "SIRALI" enter, "ÇIKIŞ" leaves.
    kp::Table* t = openDay(day);
    auto cards = buildPool(Device::Card);
    ASSERT_TRUE(cards);
    // Sirali is tried twice in a row on purpose: a card reading does not alternate as a terminal
    // line does, so both are entries.
    for (EntryMode m : {EntryMode::Cihaz, EntryMode::Sirali, EntryMode::Sirali, EntryMode::Cikis}) {
        // The result is the record number of the new row. Blanks around the number and leading
        // zeros do not matter, so " 4455 " finds card 0004455.
        kp::Result<int> at = recordCard(*t, *cards, templates_, m, " 4455 ", kp::clock().now());
        ASSERT_TRUE(at);
        ASSERT_TRUE(t->go(at.value()));
        EXPECT_EQ(kp::trim(t->c("eylem")), m == EntryMode::Cikis ? "CIKIS" : "GIRIS");
        EXPECT_EQ(kp::trim(t->c("adisoyadi")), "Ali Can");  // card 0004455
        EXPECT_EQ(t->n("sirano"), at.value());
        EXPECT_EQ(kp::trim(t->c("tarih")), "2026-12-29");
        EXPECT_EQ(kp::trim(t->c("saat")), "08:20:00");
    }
    const int rows = t->reccount();
    // Input without a usable number is not an error: the call succeeds with 0 and writes no row.
    for (const char* nothing : {"", "  ", "abc", "0000"}) EXPECT_EQ(recordCard(*t, *cards, templates_, EntryMode::Giris, nothing, kp::clock().now()).value(), 0);
    EXPECT_EQ(t->reccount(), rows);
}

// Blanks and a leading 0 are dropped, then ten digits from 5050000000 to 5590000000 are accepted,
// both ends included. Anything else gives an empty string. numberKey takes the digits at the start
// without leading zeros, so "000000" and "x123" give no key.
TEST(EntryNumbers, ParentMobileFollowsTheSharedRule) {
    struct Case {
        const char* telno;
        const char* mobile;
    } cases[] = {
        {"5321234567", "5321234567"}, {"05321234567", "5321234567"}, {"0532 123 45 67", "5321234567"},
        {"5050000000", "5050000000"}, {"5590000000", "5590000000"}, {"5049999999", ""},
        {"5590000001", ""},           {"", ""},                     {"0000", ""},
        {"2121234567", ""},           {"532123456", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(parentMobile(c.telno), c.mobile) << c.telno;
    EXPECT_EQ(numberKey("  000123abc"), "123");
    EXPECT_EQ(numberKey("000000"), "");
    EXPECT_EQ(numberKey("x123"), "");
}

// Rows of the day table for the send tick: today's pending rows, yesterday's, withheld, bad phone.
class EntrySendTest : public EntryTest {
protected:
    kp::Table* fill() {
        kp::Table* t = openDay(QDate(2026, 12, 29));
        // The message text carries the row's own record number, so the posted body shows which
        // rows were taken.
        auto add = [&](const char* date, const char* name, const char* phone, const char* state, const char* action) {
            ASSERT_TRUE(t->append({{"tarih", date}, {"adisoyadi", name}, {"telno", phone}, {"mesajbilgi", state},
                                   {"eylem", action}, {"MESAJ", QStringLiteral("mesaj %1").arg(t->reccount() + 1)}}));
        };
        add("2026-12-29 ", "Ali Can", "05321234567", "", "GIRIS");   // 1 sent
        add("2026-12-28", "Berk Er", "5331112233", "", "GIRIS");     // 2 before midnight
        add(" 2026-12-29", "Cem Ak", "5331112233", "", "CIKIS");     // 3 sent
        add("2026-12-29", "Zeki Su", "533 111", "", "GIRIS");        // 4 bad phone
        add("2026-12-29", "", "", "", "GIRIS");                      // 5 unmatched: bad phone
        add("2026-12-29", "Ali Can", "05321234567", "IPTAL EDILDI", "GIRIS");  // 6 withheld
        add("2026-11-29", "Ali Can", "05321234567", "", "GIRIS");    // 7 a month ago, same day
        return t;
    }
};

TEST_F(EntrySendTest, OnePostWithTodaysPendingRowsAndTheAnswerInTheirRows) {
    kp::Table* t = fill();
    server_.queue(ScriptedAnswer::text("OK 77"));
    // The pointer is parked on a row that is not sent, to show that the tick puts it back after
    // walking the table.
    t->go(2);
    kp::Result<SendTickResult> r = sendTick(*t, entryDay(QDate(2026, 12, 29)), QDate(2026, 12, 29), [](kp::Table& q, const QString& kind) { return kc::sendQueue(q, kind); });
    ASSERT_TRUE(r) << r.message().toStdString();
    // These are record numbers. Rows 1 and 3 qualify although their dates have a blank on
    // different sides; rows 2 and 7 are of other days, the latter with the same day number in
    // another month.
    EXPECT_EQ(r->queued, QList<int>({1, 3}));
    EXPECT_EQ(r->badPhone, 2);
    EXPECT_EQ(t->recno(), 2);
    ASSERT_EQ(server_.requests().size(), 1);
    const QString body = QString::fromUtf8(server_.requests()[0].body);
    EXPECT_TRUE(body.contains("<MESAJ>mesaj 1</MESAJ> <NO>5321234567</NO>"));
    EXPECT_TRUE(body.contains("<MESAJ>mesaj 3</MESAJ> <NO>5331112233</NO>"));
    // Both messages travel in one request, and its single answer is written into both rows.
    EXPECT_EQ(body.count("<YOLLA>"), 2);
    // Rows of other days keep their empty state, the two of today without a usable number are
    // marked, and the withheld row is left as it was.
    EXPECT_EQ(column(*t, "mesajbilgi"),
              QStringList({kSent, "", kSent, kBadPhone, kBadPhone, kWithheld, ""}));
    EXPECT_EQ(column(*t, "mesajid"), QStringList({"OK 77", "", "OK 77", "", "", "", ""}));
    EXPECT_EQ(historyAnswers(), QStringList({"OK 77", "OK 77"}));
    // The day table as another program reads it.
    const QStringList rows = kt::runPython(
        "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)\n"
        "for r in t: print('|'.join([r.tarih.strip(), r.adisoyadi.strip(), r.mesajbilgi.strip(), r.mesajid.strip()]))",
        {path("pi/p29122026.dbf")});
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], "2026-12-29|Ali Can|GÖNDERME İŞLEMİ YAPILDI|OK 77");
    EXPECT_EQ(rows[3], "2026-12-29|Zeki Su|HATALI TELEFON NO|");
    // Nothing is pending any more: the next tick sends nothing.
    server_.clearRequests();
    r = sendTick(*t, entryDay(QDate(2026, 12, 29)), QDate(2026, 12, 29), [](kp::Table& q, const QString& kind) { return kc::sendQueue(q, kind); });
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->queued.isEmpty());
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(EntrySendTest, AFailedAnswerIsItsOwnStateAndNeverSentTwice) {
    // A server error, a dropped connection and an answer 20 seconds late are all failures of the
    // same kind to the day table.
    for (auto answer : {ScriptedAnswer::text("Hata", 500), ScriptedAnswer::closed(), ScriptedAnswer::delayed("OK 1", 20000)}) {
        kp::ws().close("p29122026");
        QFile::remove(path("pi/p29122026.dbf"));
        kp::Table* t = fill();
        t->go(1);
        // Plants an old answer in row 1, so the check below can tell whether a failure replaces
        // it.
        ASSERT_TRUE(t->replace("mesajid", "OK 66"));  // sent before and made pending again
        server_.clearRequests();
        server_.queue(answer);
        kp::Result<SendTickResult> r = sendTick(*t, entryDay(QDate(2026, 12, 29)), QDate(2026, 12, 29), [](kp::Table& q, const QString& kind) { return kc::sendQueue(q, kind); });
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->outcome.error.isEmpty());
        EXPECT_EQ(column(*t, "mesajbilgi"),
                  QStringList({kSendFailed, "", kSendFailed, kBadPhone, kBadPhone, kWithheld, ""}));
        // The failure stands where an answer would: no earlier answer stays beside it.
        const QString failed = r->outcome.answer.left(30);
        EXPECT_TRUE(failed.startsWith("HATA: ")) << failed.toStdString();
        EXPECT_EQ(column(*t, "mesajid"), QStringList({failed, "", failed, "", "", "", ""}));
        r = sendTick(*t, entryDay(QDate(2026, 12, 29)), QDate(2026, 12, 29), [](kp::Table& q, const QString& kind) { return kc::sendQueue(q, kind); });
        // Still one request after the second tick. A failed answer does not prove that the post
        // did not arrive, so the rows get a state of their own and are not pending again.
        EXPECT_EQ(server_.requests().size(), 1);
    }
}

TEST_F(EntrySendTest, OperatorRowControls) {
    kp::Table* t = fill();
    t->go(1);
    ASSERT_TRUE(setWithheld(*t, true));
    EXPECT_EQ(kp::trim(t->c("mesajbilgi")), kWithheld);
    ASSERT_TRUE(setWithheld(*t, false));
    EXPECT_EQ(kp::trim(t->c("mesajbilgi")), "");
    t->go(4);
    ASSERT_TRUE(t->replace("mesajbilgi", kBadPhone));
    // The call succeeds without changing anything, so a row marked for its phone number keeps that
    // mark.
    ASSERT_TRUE(setWithheld(*t, true));  // only a pending row is withheld
    EXPECT_EQ(kp::trim(t->c("mesajbilgi")), kBadPhone);
    // Clearing the state is what makes a row pending again, whatever state it had.
    ASSERT_TRUE(sendAgain(*t));
    EXPECT_EQ(kp::trim(t->c("mesajbilgi")), "");
    // The seeded rows have no time, and setRowAction builds the message anew from the row's name
    // and time with the template of the new action.
    ASSERT_TRUE(t->replace("saat", "08:15:02"));
    ASSERT_TRUE(setRowAction(*t, "CIKIS", templates_));
    EXPECT_EQ(kp::trim(t->c("eylem")), "CIKIS");
    EXPECT_EQ(kp::trim(t->c("MESAJ")),
              "SAYIN VELIMIZ, OGRENCIMIZ Zeki Su OKULUMUZDAN SAAT 08:15:02 ITIBARI ILE CIKIS YAPMISTIR. BILGILERINIZE.");
}

TEST_F(EntrySendTest, AbsenteesAreThoseOnNoRowOfToday) {
    kp::Table* t = fill();
    auto pool = buildPool(Device::Fingerprint);
    ASSERT_TRUE(pool);
    // The seeded rows carry just a name and a phone to tell persons by. Cem Ak's row of today has
    // the same phone as Berk Er's, yet Berk Er is listed as absent, so the phone alone does not
    // make a person present.
    ASSERT_TRUE(buildAbsentees(*t, *pool, QDate(2026, 12, 29)));
    kp::Table& sill = kp::ws()["sill"];
    // Ali Can, Cem Ak, Zeki Su came today; Berk Er only yesterday; the unmatched row makes nobody present.
    EXPECT_EQ(column(sill, "adisoyadi"), QStringList({"Berk Er"}));
    EXPECT_EQ(column(sill, "secim"), QStringList({"1"}));
    EXPECT_EQ(column(sill, "no"), QStringList({"124"}));
    EXPECT_EQ(column(sill, "sinif"), QStringList({"9-A"}));
}

}  // namespace
}  // namespace kt
