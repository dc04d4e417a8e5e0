// Archive, delete for good, restore, next-season transfer and copy of a student row, and the
// guidance notes and parent interviews.
#include <gtest/gtest.h>

#include "core/activitylog.h"
#include "core/rights.h"
#include "students/notes.h"
#include "students/transfers.h"
#include "students_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Answer;
using kp::Value;

namespace {

// Gives each test rights at level 3, empty withdrawn and candidate tables and both accounting
// tables open, so a test only adds its rows, queues the answers and lowers a right when it needs a
// refusal.
class TransfersTest : public kt::StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        // The tests for refusals lower one entry to 2 or 1 after this, so a refusal there comes
        // from that entry alone.
        ctx().hyetki.fill(3);
        // deleteRecord works on the current row, so goTop has to come first. ASSERT stops the
        // setup if the row cannot be removed.
        for (const char* t : {"ogrenci_iptal", "ogrenci_aday"}) {
            kp::Table& x = table(QString::fromLatin1(t));
            x.goTop();
            ASSERT_TRUE(x.deleteRecord().ok());  // the blank row the table was created with
        }
        // account() and live() reach these two tables through the workspace by alias, so they have
        // to be open before a test body runs.
        ASSERT_TRUE(dosyaac("muhogrenci2", YearFolder).ok());
        ASSERT_TRUE(dosyaac("muhodeme2", YearFolder).ok());
    }
    // Makes `alias` the table in use on `recno`.
    kp::Table& use(const QString& alias, int recno) {
        // The alias in the context, the selected work area and the table handed to the call under
        // test are kept in agreement. The returned reference stands on `recno`, and that row is
        // the one moved or copied.
        ctx().ogrdosya = alias;
        kp::ws().select(alias);
        kp::Table& t = table(alias);
        t.go(recno);
        return t;
    }
    // Adds one account and one payment of the paid amount, tied to the student by name only. The
    // open debt is toplam minus odenen: 500 and 200 leave 300, while 500 and 500 leave none. A
    // second call for the same name adds a second account.
    void account(const char* name, int toplam, int odenen) {
        kp::Table& m = kp::ws()["muhogrenci2"];
        ASSERT_TRUE(m.append({{"ogrenci", Value(name)}, {"toplam", Value(toplam)}, {"odenen", Value(odenen)}}).ok());
        kp::Table& p = kp::ws()["muhodeme2"];
        ASSERT_TRUE(p.append({{"ogrenci", Value(name)}, {"miktar", Value(odenen)}}).ok());
    }
    // The whole trimmed name has to match, so "ALİ VELİ." is not counted as "ALİ VELİ". Aliases
    // and field names are plain ASCII, but the name is read as UTF-8 because its Turkish letters
    // would not survive a Latin-1 reading.
    int live(const char* alias, const char* field, const char* name) {
        return kp::query::count(kp::ws()[QString::fromLatin1(alias)],
                                [&](const kp::Table& r) { return kp::trim(r.c(QString::fromLatin1(field))) == QString::fromUtf8(name); });
    }
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a reference.
    kp::Table& log() {
        EXPECT_TRUE(dosyaac(todayLogName(), LogFolder).ok());
        return kp::ws()[todayLogName()];
    }
    // Creates the 2015 folders first, then an empty student table in them with the catalogue's own
    // field layout. The table is closed again, so only the file on disk is left for the transfer
    // to find.
    void makeNextYear() {
        ASSERT_TRUE(makeYearFolders(2015).ok());
        auto t = kp::Table::create(path("2015/ogrenci.dbf"), *catalogueSchema("ogrenci"));
        ASSERT_TRUE(t.ok());
        t.value()->close();
    }
};

}  // namespace

TEST_F(TransfersTest, ArchiveMovesTheRowWithTodayAndALogRow) {
    const int ali = addStudent("ALİ VELİ", {{"sinif", Value("9-A")}, {"aciklama", Value("uzun not")}});
    account("ALİ VELİ", 1000, 200);
    kp::Table& t = use("ogrenci", ali);
    // Answers are queued before the call that asks for them. The No has to leave the row current
    // and in place, since the second archiveStudent works on the same `t` without another use().
    dialogs_.answers << Answer::No;
    EXPECT_EQ(archiveStudent(t), Transfer::Declined);
    EXPECT_EQ(live("ogrenci", "adisoyadi", "ALİ VELİ"), 1);
    dialogs_.answers << Answer::Yes;
    EXPECT_EQ(archiveStudent(t), Transfer::Done);
    EXPECT_EQ(live("ogrenci", "adisoyadi", "ALİ VELİ"), 0);
    kp::Table& iptal = table("ogrenci_iptal");
    ASSERT_TRUE(iptal.seek("ALİ VELİ"));
    // aytar was not given to addStudent, so this date is written by the move itself, from the
    // test's today.
    EXPECT_EQ(iptal.d("aytar"), QDate(2013, 12, 21));
    // The memo text has to arrive too, not just the fixed-width fields.
    EXPECT_EQ(iptal.memo("aciklama"), "uzun not");
    EXPECT_EQ(kp::trim(iptal.c("sinif")), "9-A");
    EXPECT_EQ(live("muhogrenci2", "ogrenci", "ALİ VELİ"), 1);  // the account stays
    kp::Table& l = log();
    // The first log row already belongs to the completed move, so the declined try put no row
    // ahead of it.
    l.goTop();
    EXPECT_EQ(kp::trim(l.c("kart")), QStringLiteral("ÖĞRENCİ"));
    EXPECT_EQ(kp::trim(l.c("islem")), QStringLiteral("Öğrenci Silme"));
    EXPECT_EQ(kp::trim(l.c("kayit")), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(kp::trim(l.c("aciklama")), QStringLiteral("silinenler-arşiv bölümüne gönderildi >> ALİ VELİ"));
    EXPECT_EQ(kp::trim(l.c("kullanici")), QStringLiteral("Yönetici"));
    EXPECT_TRUE(kp::trim(l.c("deger1")).isEmpty());
}

TEST_F(TransfersTest, DeleteForGoodWithAndWithoutDebt) {
    // Both rows go straight into the withdrawn table. The record numbers returned here are what
    // use() needs later, and they stay valid after the other row is deleted.
    const int paid = addStudent("CAN SU", {}, "ogrenci_iptal");
    const int owing = addStudent("DENİZ AY", {}, "ogrenci_iptal");
    // Two settled accounts for one name: 500 - 500 and 100 - 100 leave nothing open. The later
    // counts of 0 show that every account and payment of the name is removed, not just the first
    // found.
    account("CAN SU", 500, 500);
    account("CAN SU", 100, 100);
    // 500 - 200 leaves 300 open, which brings the second question.
    account("DENİZ AY", 500, 200);
    // Fully paid: accounts and payments go with the row.
    dialogs_.answers << Answer::Yes;
    EXPECT_EQ(deleteForGood(use("ogrenci_iptal", paid)), Transfer::Done);
    EXPECT_EQ(live("ogrenci_iptal", "adisoyadi", "CAN SU"), 0);
    EXPECT_EQ(live("muhogrenci2", "ogrenci", "CAN SU"), 0);
    EXPECT_EQ(live("muhodeme2", "ogrenci", "CAN SU"), 0);
    // An open debt: the second question; No keeps everything, Yes removes the row only.
    dialogs_.answers << Answer::Yes << Answer::No;
    EXPECT_EQ(deleteForGood(use("ogrenci_iptal", owing)), Transfer::Declined);
    EXPECT_EQ(live("ogrenci_iptal", "adisoyadi", "DENİZ AY"), 1);
    dialogs_.answers << Answer::Yes << Answer::Yes;
    // The declined try left the row where it was, so the same record number serves again.
    EXPECT_EQ(deleteForGood(use("ogrenci_iptal", owing)), Transfer::Done);
    EXPECT_EQ(dialogs_.texts("message").last(),
              QStringLiteral("Öğrencinin muhasebe borçları kalacak, yalnızca ismi silinecek, Devam edilsin mi"));
    EXPECT_EQ(live("ogrenci_iptal", "adisoyadi", "DENİZ AY"), 0);
    EXPECT_EQ(live("muhogrenci2", "ogrenci", "DENİZ AY"), 1);
    EXPECT_EQ(live("muhodeme2", "ogrenci", "DENİZ AY"), 1);
    kp::Table& l = log();
    QStringList said;
    // The texts are collected and looked up with contains, so the check does not depend on which
    // log row comes first.
    for (l.goTop(); !l.eof(); l.skip()) said << kp::trim(l.c("aciklama"));
    EXPECT_TRUE(said.contains(QStringLiteral("kaydı tamamen silindi >> CAN SU")));
    EXPECT_TRUE(said.contains(QStringLiteral("silindi, muhasebe borcu duruyor >> DENİZ AY")));
}

// Accounts are found by name alone, so those of a withdrawn student cannot be told from those of a
// registered student with the same name. The whole deletion is refused, and the row, the account
// and the payment all stay.
TEST_F(TransfersTest, DeleteForGoodRefusesANamesakesAccounts) {
    const int old = addStudent("ALİ VELİ", {}, "ogrenci_iptal");
    addStudent("ALİ VELİ", {{"sinif", Value("10-A")}});  // a registered namesake, not listed
    // The namesake is in 10-A, so this filter hides him from the list. The refusal has to come all
    // the same, which means the search for namesakes may not depend on the rows in view.
    table().setFilter(classFilter("9-A"));
    // 800 of 800 is paid, so an open debt cannot be what stops the deletion.
    account("ALİ VELİ", 800, 800);
    dialogs_.answers << Answer::Yes;
    EXPECT_EQ(deleteForGood(use("ogrenci_iptal", old)), Transfer::Refused);
    EXPECT_EQ(dialogs_.lastText(), namesakeText("ogrenci"));
    EXPECT_EQ(live("ogrenci_iptal", "adisoyadi", "ALİ VELİ"), 1);
    EXPECT_EQ(live("muhogrenci2", "ogrenci", "ALİ VELİ"), 1);
    EXPECT_EQ(live("muhodeme2", "ogrenci", "ALİ VELİ"), 1);
    // Without the accounting delete right the accounts stay too.
    table().setFilter({});
    // With the filter gone the namesake can be reached and deleted, which leaves the accounting
    // right as the only ground for the next refusal.
    table().goTop();
    ASSERT_TRUE(table().deleteRecord().ok());
    // The rights constants count from 1 and the array from 0, hence the - 1. Level 2 does not
    // allow the accounts to be deleted, while level 3 did in the test before.
    ctx().hyetki[RightAccounting - 1] = 2;
    dialogs_.answers << Answer::Yes;
    EXPECT_EQ(deleteForGood(use("ogrenci_iptal", old)), Transfer::Refused);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    // The refusal covers the whole step: the row is not removed on its own while its accounts
    // stay.
    EXPECT_EQ(live("ogrenci_iptal", "adisoyadi", "ALİ VELİ"), 1);
    EXPECT_EQ(live("muhogrenci2", "ogrenci", "ALİ VELİ"), 1);
}

// Two moves into the registered table with different kiosk codes. 333333 is free and travels with
// the candidate; 222222 is already held by a registered student, so the withdrawn student arrives
// without it. A code has one holder, but a name may occur twice.
TEST_F(TransfersTest, BringCandidateAndWithdrawnToTheRegistered) {
    addStudent("ALİ VELİ", {{"ogrpk", Value("222222")}});
    const int cand = addStudent("ALİ VELİ", {{"sinif", Value("9-B")}, {"ogrpk", Value("333333")}}, "ogrenci_aday");
    const int back = addStudent("ESKİ BİR", {{"aytar", Value(QDate(2013, 6, 1))}, {"ogrpk", Value("222222")}}, "ogrenci_iptal");
    dialogs_.answers << Answer::Cancel;
    EXPECT_EQ(bringToRegistered(use("ogrenci_aday", cand)), Transfer::Declined);
    // Both answers are queued at once for the two moves that follow.
    dialogs_.answers << Answer::Yes << Answer::Yes;
    EXPECT_EQ(bringToRegistered(use("ogrenci_aday", cand)), Transfer::Done);
    EXPECT_EQ(bringToRegistered(use("ogrenci_iptal", back)), Transfer::Done);
    // A registered namesake does not block this move, unlike sendToNextSeason, which refuses a
    // name already in the target table.
    EXPECT_EQ(live("ogrenci", "adisoyadi", "ALİ VELİ"), 2);  // two registered rows of the name
    EXPECT_EQ(live("ogrenci_aday", "adisoyadi", "ALİ VELİ"), 0);
    ASSERT_TRUE(table().seek("ESKİ BİR"));
    // The withdrawal date of June comes back with the row and is not replaced by today's.
    EXPECT_EQ(table().d("aytar"), QDate(2013, 6, 1));
    // His old code is ALİ VELİ's now: it stays behind, and the user is told.
    EXPECT_TRUE(kp::trim(table().c("ogrpk")).isEmpty());
    // The notice starts with the fixed text and goes on to name the student who holds the code, so
    // the user can see where it is.
    EXPECT_TRUE(dialogs_.lastText().startsWith(kioskCodeDroppedText()));
    EXPECT_TRUE(dialogs_.lastText().contains(QStringLiteral("ALİ VELİ")));
    // Without an index order the rows follow their record numbers. The candidate was appended
    // before the withdrawn student, so he is one row above the bottom.
    table().setOrder("");
    table().goBottom();
    table().skip(-1);
    EXPECT_EQ(kp::trim(table().c("ogrpk")), "333333");  // the candidate's free code came along
}

// Takes the call through its outcomes in turn: no table for 2015, a cancelled question, a
// completed transfer, a name already present, and a transfer from the withdrawn table. The file is
// then read back twice, once by our own table class and once by Python.
TEST_F(TransfersTest, NextSeason) {
    const int ali = addStudent("ALİ VELİ", {{"sinif", Value("9-A")}, {"no", Value("12")}, {"kayittur", Value("YENİ KAYIT")},
                                            {"aciklama", Value(QStringLiteral("Servis: Şişli"))}});
    const int old = addStudent("ESKİ BİR", {{"kayittur", Value("YENİ KAYIT")}}, "ogrenci_iptal");
    EXPECT_EQ(sendToNextSeason(use("ogrenci", ali)), Transfer::Refused);
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("      2015 Sezonu oluşturulmamış"));
    makeNextYear();
    dialogs_.answers << Answer::Cancel;
    EXPECT_EQ(sendToNextSeason(use("ogrenci", ali)), Transfer::Declined);
    // The question shows the name at its full width of 25, so the 8 characters of ALİ VELİ are
    // followed by 17 blanks. The closing message below uses the trimmed name.
    EXPECT_EQ(dialogs_.texts("message").last(),
              kp::padRight(QStringLiteral("ALİ VELİ"), 25) +
                  QStringLiteral(" isimli öğrenciyi sonraki sezona eklemek istediğinizden emin misiniz ?"));
    // One batch of answers covers the next three calls, including the one refused for a name that
    // is already there.
    dialogs_.answers << Answer::Ok << Answer::Ok << Answer::Ok;
    EXPECT_EQ(sendToNextSeason(use("ogrenci", ali)), Transfer::Done);
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("ALİ VELİ21/12/2013 KAYIT YENİLEME  İŞLEMİ TAMAMLANDI."));
    EXPECT_EQ(sendToNextSeason(use("ogrenci", ali)), Transfer::Refused);
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("2015/ogrenci.dbf dosyasında ALİ VELİ isimli öğrenci zaten var"));
    EXPECT_EQ(sendToNextSeason(use("ogrenci_iptal", old)), Transfer::Done);
    // The transfer has to close its work alias and select the caller's table again; the selection
    // checked next is the one use() made for the withdrawn student.
    EXPECT_FALSE(kp::ws().isOpen("ogrenci_g"));
    EXPECT_EQ(kp::ws().selectedAlias(), "ogrenci_iptal");
    EXPECT_EQ(live("ogrenci", "adisoyadi", "ALİ VELİ"), 1);  // the current year keeps its row
    auto next = kp::Table::open(path("2015/ogrenci.dbf"));
    ASSERT_TRUE(next.ok());
    kp::Table& n = *next.value();
    n.goTop();
    EXPECT_EQ(kp::trim(n.c("adisoyadi")), QStringLiteral("ALİ VELİ"));
    // The date and the kind of registration are rewritten for the new season, YENİ KAYIT becoming
    // KAYIT YENİLEME, while class and number are carried over as they were.
    EXPECT_EQ(n.d("kayittar"), QDate(2013, 12, 21));
    EXPECT_EQ(kp::trim(n.c("kayittur")), QStringLiteral("KAYIT YENİLEME"));
    EXPECT_EQ(kp::trim(n.c("sinif")), "9-A");
    EXPECT_EQ(kp::trim(n.c("no")), "12");
    n.skip();
    EXPECT_EQ(kp::trim(n.c("adisoyadi")), QStringLiteral("ESKİ BİR"));
    EXPECT_EQ(kp::trim(n.c("kayittur")), QStringLiteral("KAYIT YENİLEME"));
    // Four calls found the 2015 table in place and two of them were completed. Two rows mean that
    // the cancelled and the refused call appended nothing.
    EXPECT_EQ(n.reccount(), 2);
    // Closed before the other process opens the same file.
    next.value()->close();
    // Another program reads the next year's table as we wrote it.
    const QStringList rows = kt::runPython(QStringLiteral(R"PY(
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
for r in t:
    print('|'.join([r.adisoyadi.rstrip(), r.kayittur.rstrip(), str(r.kayittar), r.aciklama.rstrip()]))
)PY"), {path("2015/ogrenci.dbf")});
    // The Turkish letters of the memo have to come out right as well. The second row ends in a
    // bare bar because ESKİ BİR has no memo text.
    EXPECT_EQ(rows, QStringList({QStringLiteral("ALİ VELİ|KAYIT YENİLEME|2013-12-21|Servis: Şişli"),
                                 QStringLiteral("ESKİ BİR|KAYIT YENİLEME|2013-12-21|")}));
}

TEST_F(TransfersTest, CopyMarksTheNameWithADot) {
    // The kiosk code is set so that its absence from the copy means something.
    const int ali = addStudent("ALİ VELİ", {{"sinif", Value("9-A")}, {"ogrpk", Value("444444")}});
    const QString longName = QStringLiteral("ABDURRAHMAN KARAMUSTAFAO");  // 24 + the dot = 25
    const QString full = QStringLiteral("ABDÜLKADİR KARAMUSTAFAOĞL");      // 25 already
    ASSERT_EQ(full.size(), 25);
    const int l1 = addStudent(longName);
    const int l2 = addStudent(full);
    // One Yes for each of the three copies below.
    dialogs_.answers << Answer::Yes << Answer::Yes << Answer::Yes;
    kp::Table& t = use("ogrenci", ali);
    // After the copy the table stands on the new row, so the checks that follow read the copy
    // through the same `t`.
    EXPECT_EQ(copyStudent(t), Transfer::Done);
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), QStringLiteral("ALİ VELİ."));
    // The surname field follows the changed name, so the dot appears there too.
    EXPECT_EQ(kp::trim(t.c("ogrsoy")), QStringLiteral("VELİ."));
    EXPECT_EQ(kp::trim(t.c("sinif")), "9-A");
    EXPECT_TRUE(kp::trim(t.c("ogrpk")).isEmpty());  // one kiosk code, one student
    EXPECT_EQ(copyStudent(use("ogrenci", l1)), Transfer::Done);
    // Compared without trimming: 24 characters and the dot fill all 25 places, so no padding is
    // left.
    EXPECT_EQ(t.c("adisoyadi"), longName + u'.');
    EXPECT_EQ(copyStudent(use("ogrenci", l2)), Transfer::Done);
    EXPECT_EQ(t.c("adisoyadi"), full);  // the dot falls outside the field
    // The 26th character is lost, so the copy's name equals the original's and both rows are
    // counted.
    EXPECT_EQ(live("ogrenci", "adisoyadi", "ABDÜLKADİR KARAMUSTAFAOĞL"), 2);
}

TEST_F(TransfersTest, LookOnlyUsersMoveNothing) {
    const int ali = addStudent("ALİ VELİ");
    // Level 2 is too low to archive, and level 1 is too low to copy.
    ctx().hyetki[RightStudents - 1] = 2;
    EXPECT_EQ(archiveStudent(use("ogrenci", ali)), Transfer::Refused);
    ctx().hyetki[RightStudents - 1] = 1;
    EXPECT_EQ(copyStudent(use("ogrenci", ali)), Transfer::Refused);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_EQ(live("ogrenci", "adisoyadi", "ALİ VELİ"), 1);
    EXPECT_EQ(live("ogrenci_iptal", "adisoyadi", "ALİ VELİ"), 0);
}

// No current row: a user without the right is told so all the same, before the empty row counts.
TEST_F(TransfersTest, WithoutARowTheRightsMessageStillComes) {
    ctx().hyetki[RightStudents - 1] = 1;
    kp::Table& t = table();
    t.goBottom();
    // One skip past the last row gives the end-of-table state in which no row is current.
    t.skip();
    ASSERT_TRUE(t.eof());
    // The five operations share one signature, so a plain function pointer can run them all
    // through the same check.
    for (Transfer (*move)(kp::Table&) : {archiveStudent, deleteForGood, bringToRegistered, sendToNextSeason, copyStudent}) {
        // Clearing the recorded calls keeps a message from the previous round from passing for
        // this one.
        dialogs_.calls.clear();
        EXPECT_EQ(move(t), Transfer::Refused);
        EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    }
}

// ---------------------------------------------------------------- notes and interviews

TEST_F(TransfersTest, NotesAndInterviews) {
    // saveNote is given no student; the name in the context is what ends up in the note's
    // adisoyadi.
    ctx().a_ogrenci = QStringLiteral("ALİ VELİ");
    ASSERT_TRUE(dosyaac("v_ogrenci", YearFolder).ok());
    ASSERT_TRUE(dosyaac("r_ogrenci", YearFolder).ok());
    const Note talk{QDate(2013, 12, 20), QStringLiteral("Ayşe Veli"), QStringLiteral("Anne"), QStringLiteral("Derslere ilgili.")};
    // The second argument is true for a new note and false for a change to the current row.
    EXPECT_EQ(saveNote(NoteKind::Interview, true, talk), NoteSave::Saved);
    kp::Table& v = kp::ws()["v_ogrenci"];
    // The summary is one field with its lines parted by carriage returns: date, person padded to
    // 25, relation. Only the right end is trimmed, since the padding inside is part of the
    // expected text.
    EXPECT_EQ(kp::rtrim(v.c("bilgi")), QStringLiteral("20/12/2013\r") + kp::padRight(QStringLiteral("Ayşe Veli"), 25) + QStringLiteral("\rAnne"));
    EXPECT_EQ(kp::trim(v.c("adisoyadi")), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(v.memo("aciklama"), QStringLiteral("Derslere ilgili."));
    // A guidance note changed: no relation, two lines.
    const Note note{QDate(2013, 12, 21), QStringLiteral("Rehber Öğretmen"), QStringLiteral("Anne"), QStringLiteral("Görüşüldü")};
    EXPECT_EQ(saveNote(NoteKind::Guidance, true, note), NoteSave::Saved);
    kp::Table& r = kp::ws()["r_ogrenci"];
    // The record number is kept so that the check after the change reads this very row.
    const int rec = r.recno();
    EXPECT_EQ(saveNote(NoteKind::Guidance, false, {QDate(2013, 12, 22), QStringLiteral("Müdür"), QStringLiteral("Baba"), QStringLiteral("Yeni")}),
              NoteSave::Saved);
    r.go(rec);
    EXPECT_TRUE(kp::trim(r.c("yakin")).isEmpty());
    // The relation "Baba" was passed in, yet a guidance note keeps date and person only: two parts
    // where the interview has three.
    EXPECT_EQ(kp::rtrim(r.c("bilgi")).split(u'\r').size(), 2);
    EXPECT_EQ(r.memo("aciklama"), "Yeni");
    EXPECT_EQ(r.d("tarih"), QDate(2013, 12, 22));
    // An empty text: the message and nothing written.
    const int rows = r.reccount();
    // A text of two blanks counts as empty, so trimming comes before the test.
    EXPECT_EQ(saveNote(NoteKind::Guidance, true, {QDate(2013, 12, 22), QStringLiteral("X"), {}, QStringLiteral("  ")}),
              NoteSave::Refused);
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Açıklama bölümünü boş geçemezsiniz !"));
    EXPECT_EQ(r.reccount(), rows);
    // Change with no current row writes nothing.
    r.goBottom();
    r.skip();
    // The call still reports Saved. The unchanged row count shows that a change without a row does
    // not turn into an append.
    EXPECT_EQ(saveNote(NoteKind::Guidance, false, note), NoteSave::Saved);
    EXPECT_EQ(r.reccount(), rows);
}
