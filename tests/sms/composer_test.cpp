// The composer's rules: messages per kind, numbers from the register, recipients, prefixes.
#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/settings.h"
#include "sms/composer.h"
#include "sms_fixture.h"

namespace {

using kc::ctx;

// The tests follow the path of a message: a "sill" table as a screen would leave it, then
// buildMessages(), fillPhones() and one of the two queue builders. The helpers cover the first
// three steps.
class ComposerTest : public kt::SmsGatewayTest {
protected:
    // Makes an empty cursor from a field list and puts it into the workspace as "sill". Every call
    // uses that same name, so a test finishes with one table before it asks for the next.
    kp::Table* sill(const QString& fields) {
        return kp::ws().put(QStringLiteral("sill"), kp::Table::cursor(kc::catalogue::parseFields(fields)));
    }
    // Class and number are the same for every student. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void student(const QString& name, const QString& own, const QString& parent, const QString& mother = {},
                 const QString& father = {}) {
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        ASSERT_TRUE(kp::ws()["ogrenci"].append({{"adisoyadi", name}, {"ogrtel2", own}, {"velitel2", parent},
                                                 {"annetel2", mother}, {"babatel2", father},
                                                 {"sinif", QStringLiteral("12-A")}, {"no", QStringLiteral("101")}}));
    }
    // The order matters: fillPhones() works on the rows that buildMessages() has made. The list is
    // left on its first row so that a caller can read fields at once.
    kp::Table* build(kp::Table* s, const QString& kind) {
        kp::Table* list = kc::newMessageList();
        EXPECT_TRUE(kc::buildMessages(*s, kind, *list));
        EXPECT_TRUE(kc::fillPhones(*list, kind));
        list->goTop();
        return list;
    }
    // Reads one field of every visible row and leaves the table at its end, so call goTop() before
    // reading single fields again.
    QStringList column(kp::Table& t, const char* field) {
        QStringList out;
        for (t.goTop(); !t.eof(); t.skip()) out << t.s(QString::fromLatin1(field));
        return out;
    }
    // "number/role" of every visible queue row.
    QStringList queued(kp::Table& q) {
        QStringList out;
        for (q.goTop(); !q.eof(); q.skip()) out << q.s("m_telefon") + "/" + q.s("kime");
        return out;
    }
};

TEST_F(ComposerTest, SessionsOfOnePersonGroupIntoMessagesOfSix) {
    kp::Table* s = sill("adisoyadi C25; ogrenci C25; ogretmen C25; ders C20; derstar D; saat2 C5");
    // Seven sessions, 5 to 11 January: six fill the first message and the one of the 11th starts a
    // second. Only the first has a subject, and the blank after the teacher's name must not reach
    // the text.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(s->append({{"adisoyadi", "Ali Can"}, {"ogrenci", "Ali Can"}, {"ogretmen", "Ayşe Hoca "},
                               {"ders", i == 0 ? "Matematik" : ""}, {"derstar", QDate(2014, 1, 5 + i)}, {"saat2", "14:00"}}));
    ASSERT_TRUE(s->append({{"adisoyadi", "Berk Er"}, {"ogrenci", "Berk Er"}, {"ogretmen", "Ayşe Hoca"},
                           {"derstar", QDate(2014, 2, 1)}, {"saat2", "09:30"}}));
    // Ali Can again, but after Berk Er. Only neighbouring rows are grouped, so this becomes a
    // fourth message and does not join his second one, which still has room.
    ASSERT_TRUE(s->append({{"adisoyadi", "Ali Can"}, {"ogrenci", "Ali Can"}, {"ogretmen", "Ayşe Hoca"},
                           {"saat2", "10:00"}}));
    kp::Table* list = build(s, "ogrenci");
    EXPECT_EQ(column(*list, "adisoyadi"), QStringList({"Ali Can", "Ali Can", "Berk Er", "Ali Can"}));
    const QStringList sms = column(*list, "sms");
    EXPECT_TRUE(sms[0].startsWith(" (05OCA-14:00 Ayşe Hoca Matematik) (06OCA-14:00 Ayşe Hoca)")) << sms[0].toStdString();
    // Each session opens one bracket, so this counts the sessions in the message.
    EXPECT_EQ(sms[0].count('('), 6);
    EXPECT_EQ(sms[1], " (11OCA-14:00 Ayşe Hoca)");
    EXPECT_EQ(sms[2], " (01ŞUB-09:30 Ayşe Hoca)");
    EXPECT_EQ(sms[3], " (-10:00 Ayşe Hoca)");  // no date: no day and month
    // To teachers: the person is the teacher, the item names the student.
    kp::Table* t = sill("adisoyadi C25; ogrenci C25; ogretmen C25; ders C20; derstar D; saat2 C5");
    // The name column holds just the word "ogretmen"; the recipient must come from the teacher
    // column. The subject is given but does not appear in a teacher's text.
    ASSERT_TRUE(t->append({{"adisoyadi", "ogretmen"}, {"ogrenci", "Ali Can"}, {"ogretmen", "Ayşe Hoca"},
                           {"ders", "Fizik"}, {"derstar", QDate(2014, 4, 9)}, {"saat2", "08:00"}}));
    kp::Table* tl = build(t, "ogretmen");
    EXPECT_EQ(column(*tl, "adisoyadi"), QStringList{"Ayşe Hoca"});
    EXPECT_EQ(column(*tl, "sms"), QStringList{" (09NİS-08:00 Ali Can)"});
}

TEST_F(ComposerTest, TextsOfTheOtherKinds) {
    kp::Table* m = sill("ogrenci C25; kalan N6");
    // The amount is written without decimals, so 1249.5 becomes 1250.
    ASSERT_TRUE(m->append({{"ogrenci", "Ali Can "}, {"kalan", 1249.5}}));
    EXPECT_EQ(column(*build(m, "muhasebe"), "sms"),
              QStringList{"Ögrencimiz Ali Can in  1250 TL gecikmis ödemesi bulunmaktadir."});
    ctx().aktiftar = QDate(2014, 3, 2);
    // The trailing blanks must be gone in the sentence, where one blank separates the name from
    // the next word.
    ctx().aktifsinav = QStringLiteral("DENEME-3    ");
    kp::Table* g = sill("secim N1; adisoyadi C25; no C10; sinif C12");
    ASSERT_TRUE(g->append({{"secim", 1}, {"adisoyadi", "Ali Can"}}));
    // Not ticked in secim, so this student gets no message, neither for "girmedi" nor for
    // "PARMAK".
    ASSERT_TRUE(g->append({{"secim", 0}, {"adisoyadi", "Berk Er"}}));
    EXPECT_EQ(column(*build(g, "girmedi"), "sms"),
              QStringList{"Ögrencimiz Ali Can 02.03.2014 tarihli DENEME-3 Sinavina katilmamistir."});
    EXPECT_EQ(column(*build(g, "PARMAK"), "sms"), QStringList{"Ali Can"});
    kp::Table* st = sill("adisoyadi C25; tel1 C15; tel3 C15; sinif C12; sinavtar D; saat C5; salon C15");
    ASSERT_TRUE(st->append({{"adisoyadi", "Ali Can"}, {"tel1", "0532 111"}, {"tel3", "x"}, {"sinavtar", QDate(2014, 5, 4)},
                            {"saat", "10:00"}, {"salon", "A1 "}}));
    kp::Table* sl = build(st, "sts");
    // This kind writes the date with slashes, while "girmedi" above uses dots.
    EXPECT_EQ(sl->s("sms"), "SAYIN Ali Can 04/05/2014 SAAT 10:00 DE A1 DE SINAVINIZ VARDIR.");
    EXPECT_EQ(sl->s("kendi_gsm"), "0532 111");  // as the caller gave it, no register
    EXPECT_EQ(sl->s("veli_gsm"), "x");
    kp::Table* u = sill("adisoyadi C25; sms C250");
    ASSERT_TRUE(u->append({{"adisoyadi", "Ali Can"}, {"sms", "merhaba"}}));
    // An unknown kind is no error: build() still expects success, and the list is simply empty
    // even though the row has a ready text.
    EXPECT_EQ(build(u, "bilinmeyen")->reccount(), 0);
}

TEST_F(ComposerTest, NumbersFromTheRegisterAndTheRecipients) {
    // Own, parent's and father's numbers are spelled differently but are the same once normalised
    // to 5321234567; the duplicate checks below rely on that.
    student("Ali Can", "0532 123 45 67", "05321234567", "0505 000 00 00", "5321234567");
    student("Ali Can", "0555 999 99 99", "");  // the first of a name wins
    student("Berk Er", "0312 111 22 33", "0533 111 22 33");
    kp::Table* s = sill("adisoyadi C25; sms C250; dbfyer N5");
    ASSERT_TRUE(s->append({{"adisoyadi", "Ali Can"}, {"sms", "Merhaba"}}));
    ASSERT_TRUE(s->append({{"adisoyadi", "Berk Er"}, {"sms", "Selam"}}));
    ASSERT_TRUE(s->append({{"adisoyadi", "Yok Kişi"}, {"sms", "Kimse"}}));
    kp::Table* list = build(s, "genel");
    // Three outcomes: a mobile number, the error text for a number that is not mobile (0312...),
    // and empty for a person not in the register. For that person the relatives get "   -" and the
    // class ".".
    EXPECT_EQ(column(*list, "kendi_gsm"), QStringList({"5321234567", "hatalı tel", ""}));
    EXPECT_EQ(column(*list, "veli_gsm"), QStringList({"5321234567", "5331112233", "   -"}));
    EXPECT_EQ(column(*list, "anne_gsm"), QStringList({"5050000000", "", "   -"}));
    EXPECT_EQ(column(*list, "sinif"), QStringList({"12-A", "12-A", "."}));

    // Own and parent ticked: the parent's number equal to the own one is queued once.
    kc::Recipients ticks;
    auto q = kc::buildPostQueue(*list, "genel", ticks, "Sayın", "Kurum");
    ASSERT_TRUE(q);
    // The error text is queued like a number, so the bad entry stays visible in the queue. Empty
    // fields and "   -" are not queued, which leaves nothing for the third person.
    EXPECT_EQ(queued(*q.value()), QStringList({"5321234567/KENDISI", "hatalı tel/KENDISI", "5331112233/VELI"}));
    q.value()->goTop();
    // Opening text, body and closing text are joined with one blank between them.
    EXPECT_EQ(q.value()->s("m_mesaj1"), "Sayın Merhaba Kurum");
    EXPECT_EQ(q.value()->s("mesajtur"), "ÖZEL MESAJ");
    EXPECT_EQ(q.value()->s("gonderilen"), "Ali Can");
    // Mother cleared, father set: the father's number equals the own one and is not queued again.
    ticks.father = true;
    ticks.parent = false;
    q = kc::buildPostQueue(*list, "genel", ticks, "", "");
    EXPECT_EQ(queued(*q.value()), QStringList({"5321234567/KENDISI", "hatalı tel/KENDISI"}));
    // Only the mother: a cleared tick blocks nothing.
    q = kc::buildPostQueue(*list, "genel", {false, false, true, false}, "", "");
    // Ali Can's mother alone: Berk Er's mother has no number, and the third person has only the
    // dash.
    EXPECT_EQ(queued(*q.value()), QStringList({"5050000000/ANNE"}));
    // The GET queue holds the body alone.
    auto g = kc::buildGetQueue(*list, kc::Recipients{});
    ASSERT_TRUE(g);
    g.value()->goTop();
    EXPECT_EQ(g.value()->s("m_mes"), "Merhaba");
    // The same three recipients as in the POST queue with the default ticks.
    EXPECT_EQ(queued(*g.value()).size(), 3);
}

TEST_F(ComposerTest, ACallersOwnNumberIsKeptWhenItIsOne) {
    student("Ali Can", "0532 123 45 67", "");
    kp::Table* s = sill("adisoyadi C25; sms C250; sms2 C200; kendi_gsm C15");
    // Four rows of one student, differing only in the number supplied. The first is a mobile
    // number and is kept; the empty one, the error text and the too short "9999998" are each
    // replaced by the register's 5321234567.
    ASSERT_TRUE(s->append({{"adisoyadi", "Ali Can"}, {"kendi_gsm", "5441112233"}}));
    ASSERT_TRUE(s->append({{"adisoyadi", "Ali Can"}, {"kendi_gsm", ""}}));
    ASSERT_TRUE(s->append({{"adisoyadi", "Ali Can"}, {"kendi_gsm", "hatalı tel"}}));
    ASSERT_TRUE(s->append({{"adisoyadi", "Ali Can"}, {"kendi_gsm", "9999998"}}));
    EXPECT_EQ(column(*build(s, "sinav"), "kendi_gsm"),
              QStringList({"5441112233", "5321234567", "5321234567", "5321234567"}));
}

TEST_F(ComposerTest, PrefixRowsLabelsAndTheStoredAffix) {
    // Kind, settings row of its opening text, and batch label. Row 0 means the kind has none.
    // Names match exactly: "devam7" is known, "devamx" is not. An empty label does not mean an
    // unknown kind, since "sts" has row 136 and no label.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"genel", 120, "ÖZEL MESAJ"},       {"muhasebe", 122, "GECİKMİŞ ÖDEME"}, {"devam", 124, "DEVAMSIZLIK"},
        {"devam7", 124, "DEVAMSIZLIK"},     {"dev16", 124, "DEVAMSIZLIK"},       {"ogrenci", 126, "BİREBİR-ÖĞRENCİ"},
        {"ogretmen", 126, "BİREBİR-ÖĞRETMEN"}, {"odev1", 128, "ÖDEV BİLGİSİ"},  {"odev2", 128, "ÖDEV BİLGİSİ"},
        {"sinav", 132, "SINAV SONUCU"},     {"girmedi", 134, "SINAVA GİRMEYEN"}, {"sts", 136, ""},
        {"PARMAK", 138, ""},                {"parmak", 138, ""},                 {"*", 0, ""},
        {"devamx", 0, ""},
    };
    for (const auto& [kind, row, label] : cases) {
        EXPECT_EQ(kc::prefixRow(kind), row) << kind;
        EXPECT_EQ(kc::batchLabel(kind), QString::fromUtf8(label)) << kind;
    }
    // Blanks are trimmed before the text is cut to 100 characters. Cut first, the two leading
    // blanks would count and only 98 letters would be left.
    ASSERT_TRUE(kc::saveAffix(120, "  " + QString(120, u'ş') + "  "));
    EXPECT_EQ(kc::storedAffix(120), QString(100, u'ş'));
    // The row after an opening text holds a text of its own, so saving 121 is separate from 120.
    ASSERT_TRUE(kc::saveAffix(121, "Kurum"));
    EXPECT_EQ(kc::storedAffix(121), "Kurum");
    // The parts are trimmed, then joined with a blank after the first and before the last, but
    // none between the two in the middle. An empty last part still leaves its blank, hence the one
    // at the end.
    EXPECT_EQ(kc::previewText(" A ", "b ", " c", ""), "A bc ");
}

}  // namespace
