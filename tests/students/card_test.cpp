// Student card rules: saving new and changed students with their refusals, the carry-over into
// the accounting and session tables, the next number, the repairs at opening, change marking,
// mirroring and the photo copy.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/activitylog.h"
#include "core/procs.h"
#include "core/rights.h"
#include "core/other_pc.h"
#include "students/card.h"
#include "students_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// Gives the card tests a user allowed to save and a random source with a fixed seed, so that
// repeated runs draw the same numbers.
class Card : public kt::StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        // Level 2 is enough to save a student; SavingNeedsTheSaveRight lowers it to 1 and is
        // refused.
        ctx().hyetki.fill(2);
        random_ = std::make_unique<SeededRandom>(7);
        setRandomSource(random_.get());
    }
    void TearDown() override {
        // The random source is handed over as a bare pointer while the fixture owns the object. It
        // has to be withdrawn here, before the fixture is destroyed, or the next test could draw
        // from a deleted object.
        setRandomSource(nullptr);
        StudentsTest::TearDown();
    }
    // The default card is made anew at each call, so it picks up the class, branch and level that
    // ctx() holds at that moment. Tests must set those first. Only the two name parts are filled
    // in; the full name is put together by saveStudent.
    static CardValues typed(const QString& first, const QString& last, CardValues v = newCard()) {
        v.insert("ograd", Value(first));
        v.insert("ogrsoy", Value(last));
        return v;
    }
    // Today's log rows: islem and KULLANICI of each.
    QStringList logRows() {
        QStringList out;
        // If the log table is not open the list is empty, so a log that was never opened and a log
        // without rows look the same to the tests. The middle part of each row is KAYIT, the
        // student's name.
        kp::Table* l = kp::ws().get(todayLogName());
        if (!l) return out;
        for (l->goTop(); !l->eof(); l->skip())
            out << kp::trim(l->c("islem")) + "|" + kp::trim(l->c("KAYIT")) + "|" + kp::trim(l->c("KULLANICI"));
        return out;
    }
    std::unique_ptr<SeededRandom> random_;
};

}  // namespace

TEST_F(Card, NewStudentGetsItsStampTheUserAndALogRow) {
    ctx().aktifsinif = "9-A";
    ctx().aktifbolum = "SAY";
    ctx().akseviye = 9;
    // The spaces around the first name must not reach the record: both ograd and the joined full
    // name are expected without them.
    CardValues v = typed(" Zeynep ", "Kaya");
    v.insert("ogrtel2", Value("5321112233"));
    kp::Table& t = table();
    const SaveResult r = saveStudent(t, true, v);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.message.toStdString();
    EXPECT_EQ(kp::trim(t.c("adisoyadi")), "Zeynep Kaya");
    EXPECT_EQ(kp::trim(t.c("ograd")), "Zeynep");
    EXPECT_EQ(kp::trim(t.c("okul")), "001");  // aktifokul was empty
    EXPECT_EQ(kp::trim(t.c("gelokul")), "MERKEZ");
    EXPECT_EQ(kp::trim(t.c("sinif")), "9-A");
    EXPECT_EQ(t.n("seviye"), 9);
    EXPECT_EQ(t.d("kayittar"), QDate(2013, 12, 21));
    EXPECT_EQ(kp::trim(t.c("kayittur")), QStringLiteral("YENİ KAYIT"));
    // Compared untrimmed because the padding matters: the 0 stands in the tenth place, as in the
    // bus lists, where it means no vehicle.
    EXPECT_EQ(t.c("servisplk"), "         0  ");
    EXPECT_EQ(kp::trim(t.c("kulup4")), QStringLiteral("Yönetici"));
    // The stamp begins with the same day as kayittar, 21 December 2013 written as 211213, followed
    // by the time 09:05. Only this beginning is compared, not what follows it.
    EXPECT_TRUE(t.c("id16").startsWith("211213_09:05")) << t.c("id16").toStdString();
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("Yeni Kayıt|Zeynep Kaya|Yönetici")}));
    // The school number filled in for the student is also left behind as the active school.
    EXPECT_EQ(ctx().aktifokul, "001");
}

TEST_F(Card, RefusalsWriteNothing) {
    addStudent("Zeynep Kaya");
    addStudent("Ali Can", {}, "ogrenci_iptal");
    kp::Table& t = table();
    const int rows = t.reccount();
    struct Case {
        const char* first;
        const char* last;
        QString message;  // empty: saved
    } cases[] = {
        {"", "Kaya", emptyNameText()},
        {"Zeynep", " ", emptyNameText()},
        {"Zeynep ", " Kaya", duplicateText()},
        {"ZEYNEP", "KAYA", {}},  // another letter case is another name
        {"Ali", "Can", {}},      // a withdrawn student does not block a new registered one
    };
    for (const Case& c : cases) {
        // Earlier messages are dropped so that the list compared below holds this case's message
        // and nothing else. A second message for the same refusal would fail the test too.
        dialogs_.calls.clear();
        const SaveResult r = saveStudent(t, true, typed(QString::fromUtf8(c.first), QString::fromUtf8(c.last)));
        if (c.message.isEmpty()) {
            EXPECT_EQ(r.outcome, SaveOutcome::Saved) << c.first;
        } else {
            EXPECT_EQ(r.outcome, SaveOutcome::Refused) << c.first;
            EXPECT_EQ(dialogs_.texts("wait"), QStringList{c.message});
        }
    }
    // Of the five attempts the two with an empty message are saved, which gives two more rows and
    // two log rows. The three refusals add neither.
    EXPECT_EQ(t.reccount(), rows + 2);
    EXPECT_EQ(logRows().size(), 2);
}

TEST_F(Card, SavingNeedsTheSaveRight) {
    ctx().hyetki.fill(1);
    const SaveResult r = saveStudent(table(), true, typed("Zeynep", "Kaya"));
    EXPECT_EQ(r.outcome, SaveOutcome::Refused);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(Card, ChangeKeepsItsOwnNameAndLogsEvenWithoutChanges) {
    addStudent("Zeynep Kaya", {{"no", Value("7")}});
    kp::Table& t = table();
    t.goTop();
    // The card is saved exactly as loaded. The search for duplicates has to pass over the
    // student's own record, or an existing student could never be saved under his own name.
    const SaveResult r = saveStudent(t, false, loadCard(t));
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.message.toStdString();
    // A save without any changed box still writes its log row, under a different text than a new
    // registration.
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("Bilgi Güncelleme|Zeynep Kaya|Yönetici")}));
    EXPECT_EQ(kp::trim(t.c("no")), "7");
}

TEST_F(Card, LongNamesAreCutAsStored) {
    kp::Table& t = table();
    ASSERT_EQ(saveStudent(t, true, typed("Abdurrahmangazi Mehmet", "Karamanoğulları")).outcome, SaveOutcome::Saved);
    // The typed first name has 22 characters and the field keeps 20, so "Mehmet" loses its last
    // two letters.
    EXPECT_EQ(kp::rtrim(t.c("ograd")), "Abdurrahmangazi Mehm");
    // The full name is joined from the typed parts and then cut at 25 characters. That is why it
    // has the whole "Mehmet", which ograd has lost: 22 letters, a space and "Ka".
    EXPECT_EQ(t.c("adisoyadi"), "Abdurrahmangazi Mehmet Ka");
    // The same long name again is a duplicate of the stored, cut one.
    EXPECT_EQ(saveStudent(t, true, typed("Abdurrahmangazi Mehmet", "Karamanoğulları")).outcome,
              SaveOutcome::Refused);
}

// Adds one row for each of two students to six tables that repeat a student's name. Zeynep Kaya is
// the one being changed; Ali Can's rows are the control and must stay as they are in every test.
class CarryOver : public Card {
protected:
    void SetUp() override {
        Card::SetUp();
        rec_ = addStudent("Zeynep Kaya", {{"okul", Value("001")}, {"sinif", Value("9-A")}, {"seviye", Value(9)}});
        addStudent("Ali Can", {{"sinif", Value("9-A")}});
        for (const char* table : {"muhogrenci2", "muhodeme2", "birebir", "odev5", "devam5", "r_ogrenci"})
            ASSERT_TRUE(dosyaac(table, YearFolder).ok()) << table;
        // These names run parallel to the table list in the loops around them: the first four
        // tables keep the student under ogrenci, the last two under adisoyadi. A table added to
        // the lists needs its field at the same position here.
        const char* nameField[] = {"ogrenci", "ogrenci", "ogrenci", "ogrenci", "adisoyadi", "adisoyadi"};
        int i = 0;
        for (const char* table : {"muhogrenci2", "muhodeme2", "birebir", "odev5", "devam5", "r_ogrenci"}) {
            kp::Table& t = kp::ws()[table];
            const QString f = QString::fromLatin1(nameField[i++]);
            for (const char* who : {"Zeynep Kaya", "Ali Can"}) {
                kt::Fields row = {{f, Value(who)}};
                // Not every table has a class or school column. The birebir rows get no school and
                // the r_ogrenci rows neither, which is why their expected texts are shorter.
                if (t.hasField("sinif")) row.push_back({"sinif", Value("9-A")});
                if (t.hasField("okul")) row.push_back({"okul", Value("001")});
                ASSERT_TRUE(t.append(row).ok());
            }
        }
        // Makes the register the selected table again and puts it on Zeynep's record, since a
        // change is saved to the record the table stands on.
        kp::ws().select("ogrenci");
        table().go(rec_);
    }
    QStringList rows(const char* table, const char* nameField) {
        QStringList out;
        kp::Table& t = kp::ws()[table];
        // Without an index order the rows come in the order they were appended. Zeynep therefore
        // stays first even when her new name would sort elsewhere.
        t.setOrder("");
        for (t.goTop(); !t.eof(); t.skip()) {
            QString r = kp::trim(t.c(nameField));
            if (t.hasField("sinif")) r += "/" + kp::trim(t.c("sinif"));
            if (t.hasField("okul")) r += "/" + kp::trim(t.c("okul"));
            out << r;
        }
        return out;
    }
    int rec_ = 0;
};

TEST_F(CarryOver, RenameAndClassChangeReachAccountsAndSessionsOnly) {
    CardValues v = loadCard(table());
    v.insert("ograd", Value("Zeynep"));
    v.insert("ogrsoy", Value("Yıldız"));
    v.insert("sinif", Value("10-A"));
    v.insert("okul", Value("002"));
    // No opened values are passed here, so this save runs without a comparison against what the
    // card showed at first. The stale card test covers that comparison.
    ASSERT_EQ(saveStudent(table(), false, v).outcome, SaveOutcome::Saved);
    const QStringList moved = {QStringLiteral("Zeynep Yıldız/10-A/002"), "Ali Can/9-A/001"};
    EXPECT_EQ(rows("muhogrenci2", "ogrenci"), moved);
    EXPECT_EQ(rows("muhodeme2", "ogrenci"), moved);
    // In birebir only the name is carried over; the class stays 9-A although the student moved to
    // 10-A.
    EXPECT_EQ(rows("birebir", "ogrenci"), (QStringList{QStringLiteral("Zeynep Yıldız/9-A"), "Ali Can/9-A"}));
    // odev5, and below it devam5 and r_ogrenci, keep the old name and class: a change of the card
    // does not reach them.
    EXPECT_EQ(rows("odev5", "ogrenci"), (QStringList{"Zeynep Kaya/9-A/001", "Ali Can/9-A/001"}));
    EXPECT_EQ(rows("devam5", "adisoyadi"), (QStringList{"Zeynep Kaya/9-A/001", "Ali Can/9-A/001"}));
    EXPECT_EQ(rows("r_ogrenci", "adisoyadi"), (QStringList{"Zeynep Kaya", "Ali Can"}));
    EXPECT_EQ(kp::trim(table().c("adisoyadi")), QStringLiteral("Zeynep Yıldız"));
}

// Another PC renames the student while this PC has the card open. A save of another box keeps
// the rename and its fee rows; a save that changed the name too is refused and writes nothing.
TEST_F(CarryOver, AStaleCardNeverUndoesAnotherPcsRename) {
    // Taken before the other PC writes, so these values still show the surname Kaya when this PC
    // saves later.
    const CardValues opened = loadCard(table());
    // The rename runs in a process of its own, which opens the files separately as another PC
    // would. An ASSERT inside the lambda ends only the lambda, so the check of the fee rows after
    // the call is what stops the test if the rename failed.
    const auto renameOnOtherPc = [this] {
        QProcess pc;
        pc.start(kt::toolPath("card_other_pc_tool"), {folder(), "Zeynep Kaya", "Zeynep", QStringLiteral("Yıldız")});
        ASSERT_TRUE(pc.waitForFinished(30000));
        ASSERT_EQ(pc.readAllStandardOutput().trimmed(), "ok") << pc.readAllStandardError().toStdString();
    };
    renameOnOtherPc();
    const QStringList renamed = {QStringLiteral("Zeynep Yıldız/9-A/001"), "Ali Can/9-A/001"};
    ASSERT_EQ(rows("muhogrenci2", "ogrenci"), renamed);

    CardValues phone = opened;
    phone.insert("ogrtel1", Value("3125550000"));
    phone.insert("sinif", Value("10-A"));
    // The card still says Kaya, but so does opened, so the surname does not count as changed here
    // and the stored Yıldız is kept. Only the phone and the class differ from opened and are
    // written. Without opened, the old surname would look like an entry made by the user.
    ASSERT_EQ(saveStudent(table(), false, phone, &opened).outcome, SaveOutcome::Saved);
    table().go(rec_);
    EXPECT_EQ(kp::trim(table().c("adisoyadi")), QStringLiteral("Zeynep Yıldız"));
    EXPECT_EQ(kp::trim(table().c("ogrsoy")), QStringLiteral("Yıldız"));
    EXPECT_EQ(kp::trim(table().c("ogrtel1")), "3125550000");
    // The class change follows the stored name.
    EXPECT_EQ(rows("muhogrenci2", "ogrenci"), (QStringList{QStringLiteral("Zeynep Yıldız/10-A/001"), "Ali Can/9-A/001"}));
    EXPECT_EQ(rows("muhodeme2", "ogrenci"), (QStringList{QStringLiteral("Zeynep Yıldız/10-A/001"), "Ali Can/9-A/001"}));
    EXPECT_EQ(rows("birebir", "ogrenci"), (QStringList{QStringLiteral("Zeynep Yıldız/9-A"), "Ali Can/9-A"}));

    CardValues rename = opened;
    // Now three surnames meet: Kaya when the card was opened, Yıldız in the table and Demir typed
    // here. Neither change may silently win, so the save is refused.
    rename.insert("ogrsoy", Value("Demir"));
    rename.insert("ogrtel2", Value("5325550000"));
    dialogs_.calls.clear();
    const SaveResult r = saveStudent(table(), false, rename, &opened);
    EXPECT_EQ(r.outcome, SaveOutcome::Refused);
    // The message names the surname box alone. The phone is no conflict, since only this PC
    // changed it, yet it is not written either: a refusal covers the whole card.
    EXPECT_EQ(r.message, staleCardText({"ogrsoy"}));
    EXPECT_EQ(dialogs_.texts("wait"), QStringList{r.message});
    table().go(rec_);
    EXPECT_EQ(kp::trim(table().c("adisoyadi")), QStringLiteral("Zeynep Yıldız"));
    EXPECT_TRUE(kp::trim(table().c("ogrtel2")).isEmpty());
    // The class 10-A comes from the phone save above; the refused save has left the fee rows as
    // that one made them.
    EXPECT_EQ(rows("muhogrenci2", "ogrenci"), (QStringList{QStringLiteral("Zeynep Yıldız/10-A/001"), "Ali Can/9-A/001"}));
    EXPECT_EQ(rows("muhodeme2", "ogrenci"), (QStringList{QStringLiteral("Zeynep Yıldız/10-A/001"), "Ali Can/9-A/001"}));
}

TEST_F(CarryOver, OnlyTheNumberChangedTouchesNothingElse) {
    CardValues v = loadCard(table());
    v.insert("no", Value("99"));
    ASSERT_EQ(saveStudent(table(), false, v).outcome, SaveOutcome::Saved);
    // Name, class and school are as before, so the account and session rows have nothing to take
    // over.
    EXPECT_EQ(rows("muhogrenci2", "ogrenci"), (QStringList{"Zeynep Kaya/9-A/001", "Ali Can/9-A/001"}));
    EXPECT_EQ(rows("birebir", "ogrenci"), (QStringList{"Zeynep Kaya/9-A", "Ali Can/9-A"}));
}

// A rename onto a student of any of the year's three tables would merge that student's accounts
// and sessions into this one's: refused, nothing written.
TEST_F(CarryOver, RenameOntoAStudentOfAnyTableIsRefused) {
    addStudent("Eda Su", {}, "ogrenci_iptal");
    addStudent("Can Ak", {}, "ogrenci_aday");
    // The register is selected again after students were added to the other two tables, so that
    // the check of the selected table further down has a known starting point.
    kp::ws().select("ogrenci");
    struct Case {
        const char* first;
        const char* last;
        QString message;
    } cases[] = {
        {"Ali", "Can", duplicateText()},
        {"Eda", "Su", renameClashText("ogrenci_iptal")},
        {"Can", "Ak", renameClashText("ogrenci_aday")},
    };
    for (const Case& c : cases) {
        table().go(rec_);
        // Each case loads a fresh card, so the name typed in one case is not carried into the
        // next.
        CardValues v = loadCard(table());
        v.insert("ograd", Value(c.first));
        v.insert("ogrsoy", Value(c.last));
        dialogs_.calls.clear();
        EXPECT_EQ(saveStudent(table(), false, v).outcome, SaveOutcome::Refused) << c.first;
        EXPECT_EQ(dialogs_.texts("wait"), QStringList{c.message});
    }
    // The loop compares the message with renameClashText itself and would accept any wording. The
    // text the user reads is fixed here once.
    EXPECT_EQ(renameClashText("ogrenci_iptal"),
              QStringLiteral("BU İSİMLE SİLİNMİŞ / AYRILMIŞ ÖĞRENCİLER ARASINDA ÖĞRENCİ VAR, FARKLI BİR İSİM VEREREK KAYDEDİNİZ."));
    EXPECT_EQ(rows("muhogrenci2", "ogrenci"), (QStringList{"Zeynep Kaya/9-A/001", "Ali Can/9-A/001"}));
    // The search for the name covers other tables as well, but a refusal has to leave the same
    // table selected and on the same record, because the caller goes on working from there.
    EXPECT_EQ(kp::ws().selectedAlias(), "ogrenci");
    EXPECT_EQ(table().recno(), rec_);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(Card, NextNumberOfTheLevel) {
    addStudent("A B", {{"no", Value("12")}, {"seviye", Value(9)}});
    addStudent("C D", {{"no", Value("7")}, {"seviye", Value(9)}});
    addStudent("E F", {{"no", Value("105")}, {"seviye", Value(9)}});
    addStudent("G H", {{"no", Value("300")}, {"seviye", Value(10)}});
    addStudent("I J", {{"no", Value("abc")}, {"seviye", Value(11)}});
    // The deleted student has the highest number of level 9. Were he counted, the next number
    // would be 901.
    const int deleted = addStudent("K L", {{"no", Value("900")}, {"seviye", Value(9)}});
    table().go(deleted);
    ASSERT_TRUE(table().deleteRecord().ok());
    chooseClass("10-A", "SAY", 10);  // the register's filter does not hide students from the count
    table().setFilter(registerFilter().combined());
    // The numbers 12, 7 and 105 are compared as numbers: the highest is 105, so the next is 106.
    // Compared as text, "7" would be the highest and the result 8, a number that may soon be
    // taken.
    EXPECT_EQ(nextNumber(table(), 9), 106);
    // A level without students starts at 1.
    EXPECT_EQ(nextNumber(table(), 12), 1);
    EXPECT_EQ(nextNumber(table(), 11), 1);  // no digits: 0
    // Level 0 means all levels together, so the 300 of level 10 counts and the next number is 301.
    EXPECT_EQ(nextNumber(table(), 0), 301);
}

TEST_F(Card, ChangeCardRepairsSplitTheNameAndFillTheKind) {
    kp::Table& t = table();
    struct Case {
        const char* full;
        const char* first;
        const char* last;
    } cases[] = {{"Ali Rıza Kaya", "Ali Rıza", "Kaya"}, {"Alican", "", ""}, {"Al", "", ""}};
    for (const Case& c : cases) {
        // Only the full name is filled in, so the name parts and the kind of registration are
        // blank and need repair. The new row stays current, and repairOnOpen works on it.
        ASSERT_TRUE(t.append({{"adisoyadi", Value(QString::fromUtf8(c.full))}}).ok());
        ASSERT_TRUE(repairOnOpen(t).ok());
        // The split is at the last space: "Ali Rıza Kaya" gives "Ali Rıza" and "Kaya". A name
        // without a space can't be split, and both parts stay blank instead of being guessed. The
        // kind of registration is filled in either way.
        EXPECT_EQ(kp::trim(t.c("ograd")), QString::fromUtf8(c.first));
        EXPECT_EQ(kp::trim(t.c("ogrsoy")), QString::fromUtf8(c.last));
        EXPECT_EQ(kp::trim(t.c("kayittur")), QStringLiteral("YENİ KAYIT"));
    }
}

TEST_F(Card, ChangeMarking) {
    struct Case {
        bool newMode;
        Value stored, shown;
        Mark mark;
    } cases[] = {
        {true, Value("ANKARA"), Value("ANKARA"), Mark::Typed},
        {false, Value("ANKARA    "), Value("ANKARA"), Mark::Same},
        {false, Value("ANKARA"), Value("ANK"), Mark::Same},  // the stored text begins with it
        {false, Value("ANKARA"), Value(""), Mark::Same},
        {false, Value("ANKARA"), Value("ANKARAX"), Mark::Changed},
        {false, Value("ANKARA"), Value("ankara"), Mark::Changed},
        {false, Value(QDate(2000, 1, 2)), Value(QDate(2000, 1, 2)), Mark::Same},
        {false, Value(QDate(2000, 1, 2)), Value(QDate()), Mark::Changed},
        {false, Value(0), Value(1), Mark::Changed},
    };
    // On a change card, text counts as the same while the stored text begins with what is shown,
    // so "ANK" and even an empty box are not marked against "ANKARA". A longer text or another
    // letter case is marked. This leniency is for text only: an emptied date is a change. On a new
    // card the mark is Typed even when both values agree.
    for (const Case& c : cases)
        EXPECT_EQ(markOf(c.newMode, c.stored, c.shown), c.mark) << c.shown.toText().toStdString();
    EXPECT_EQ(markColour(Mark::Typed), QColor(0, 0, 160));
    EXPECT_EQ(markColour(Mark::Changed), QColor(255, 0, 0));
}

TEST_F(Card, RelationsMirrorAndList) {
    // Surrounding spaces are ignored and the result is in small letters, but the entry itself is
    // not matched in every letter case: "ANNE" is recognised while "anne" gives nothing.
    EXPECT_EQ(mirroredParent(" Baba "), "baba");
    EXPECT_EQ(mirroredParent("ANNE"), "anne");
    EXPECT_EQ(mirroredParent("anne"), "");
    EXPECT_EQ(mirroredParent(QStringLiteral("Diğer")), "");
    EXPECT_EQ(relationList("Baba"), (QStringList{"Baba", "Anne", QStringLiteral("Diğer")}));
    // An entry that begins with one of the three fixed relations adds no line of its own, while an
    // unknown one such as "Dede" is put at the end, so the stored value can still be chosen.
    EXPECT_EQ(relationList(QStringLiteral("Diğer (amca)")), (QStringList{"Baba", "Anne", QStringLiteral("Diğer")}));
    EXPECT_EQ(relationList("Dede"), (QStringList{"Baba", "Anne", QStringLiteral("Diğer"), "Dede"}));
}

TEST_F(Card, PhotoStaysInTheFolderAndNeverReplacesAnotherStudentsPhoto) {
    const QString picture = path("resim.gif");
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("GIF89a-new");
    f.close();
    // A file that can't be opened gives empty content, so a photo that was not written fails the
    // comparison instead of stopping the test.
    auto content = [&](const QString& rel) {
        QFile g(path(rel));
        return g.open(QIODevice::ReadOnly) ? g.readAll() : QByteArray();
    };
    // A name with path characters stays a file name inside the folder.
    addStudent("../../Ali Veli");
    EXPECT_TRUE(saveStudentPhoto(picture, "../../Ali Veli", true).ok());
    const QFileInfo saved(path(photoPath("../../Ali Veli")));
    EXPECT_EQ(content(photoPath("../../Ali Veli")), "GIF89a-new");
    // The path characters in the name must not lead out of the folder: the directory of the saved
    // file has to be fotograflar itself.
    EXPECT_EQ(saved.absolutePath(), QFileInfo(path("fotograflar")).absoluteFilePath());

    // Another student whose name gives the same file name keeps his photo.
    addStudent("Ali/Can");
    // The next steps only mean something if both names really lead to the same file, so this is
    // checked first. The slash becomes an underscore, which the other name already has.
    ASSERT_EQ(photoPath("Ali/Can"), photoPath("Ali_Can"));
    addStudent("Ali_Can", {}, "ogrenci_aday");
    // Refused although no photo exists yet under that name: what counts is that another student,
    // here one from a different table, would share the file.
    const kp::Status s = saveStudentPhoto(picture, "Ali_Can", true);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("başka bir öğrencinin")));
    EXPECT_FALSE(QFileInfo::exists(path(photoPath("Ali_Can"))));

    // A student just saved does not take over a photo that already carries his name.
    QFile old(path("fotograflar/Eda Su.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The last argument tells whether the student was already on record. With false, an existing
    // file of that name may belong to somebody else and is kept; with true, as below, it is his
    // own and is replaced.
    EXPECT_FALSE(saveStudentPhoto(picture, "Eda Su", false).ok());
    EXPECT_EQ(content("fotograflar/Eda Su.jpg"), "old");
    // His own photo is replaced.
    EXPECT_TRUE(saveStudentPhoto(picture, "Eda Su", true).ok());
    // The bytes of the picture are copied as they are: a GIF ends up unconverted under the .jpg
    // name.
    EXPECT_EQ(content("fotograflar/Eda Su.jpg"), "GIF89a-new");
}

TEST_F(Card, NewCardAfterTuemuHasNoClassAndCandidatesGoToTheirTable) {
    chooseClass("9-A", "SAY", 9);
    // Clearing the class must also empty the branch and the level, or a new card would still
    // inherit the values of the class chosen just before.
    clearClass();
    const CardValues v = newCard();
    EXPECT_EQ(v.value("sinif").toText(), "");
    EXPECT_EQ(v.value("bolum").toText(), "");
    EXPECT_EQ(v.value("seviye").toNumber(), 0);

    ctx().ogrdosya = "ogrenci_aday";
    kp::ws().select("ogrenci_aday");
    // The student goes into the table passed in, here the candidates', and must not appear in the
    // register as well. That table also stays the selected one.
    ASSERT_EQ(saveStudent(table("ogrenci_aday"), true, typed("Zeynep", "Kaya")).outcome, SaveOutcome::Saved);
    EXPECT_TRUE(shown("ogrenci_aday").contains("Zeynep Kaya"));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(kp::ws().selectedAlias(), "ogrenci_aday");
}

// A carry-over table that another PC holds: the change is refused before anything is written.
TEST_F(CarryOver, HeldCarryOverTableLeavesTheStudentAsHeWas) {
    // The fixture has this table open already. It is closed first so that the other PC can hold it
    // and the save has to open it again, which then fails.
    kp::ws().close("muhodeme2");
    kt::OtherPc other;
    ASSERT_TRUE(other.hold(path("2014/muhodeme2.dbf")));
    kp::ws().select("ogrenci");
    table().go(rec_);
    CardValues v = loadCard(table());
    v.insert("ogrsoy", Value(QStringLiteral("Yıldız")));
    const SaveResult r = saveStudent(table(), false, v);
    // Failed, not Refused: the entries were acceptable, but a table could not be had. The message
    // names that table.
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    EXPECT_TRUE(r.message.contains("muhodeme2")) << r.message.toStdString();
    table().go(rec_);
    EXPECT_EQ(kp::trim(table().c("adisoyadi")), "Zeynep Kaya");
    // muhogrenci2 was free, yet its row keeps the old name. Had it been renamed before muhodeme2
    // turned out to be held, the student's account rows would be split between two names.
    EXPECT_EQ(rows("muhogrenci2", "ogrenci"), (QStringList{"Zeynep Kaya/9-A/001", "Ali Can/9-A/001"}));
    EXPECT_TRUE(logRows().isEmpty());
}
