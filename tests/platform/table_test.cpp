/*
 * Checks the kp Table class from the outside: tests build tables with create() or cursor(), change
 * them by append, replace, delete and pack, and compare what comes back with fixed texts or with a
 * slower reference path. That reference is often a second table handled row by row, a fresh open
 * of the same file, or a sort done in the test itself. Several tests also read or rewrite the .dbf
 * and .fpt bytes directly. A table's current row, order, filter and deleted-row setting carry over
 * from one step to the next, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include <QFile>
#include <QFileInfo>

#include "common/fixture.h"
#include "platform/table.h"
#include "platform/table_rows.h"
#include "platform/text.h"

using namespace kp;

namespace {

// The field order is part of the contract: the bulk tests address fields by position, 0 adisoyadi,
// 1 no, 2 tutar, 3 adet, 4 tarih, 5 aktif, 6 notlar. Inserting a field anywhere but at the end
// shifts those numbers. The memo field is what gives a table made from this schema its .fpt file.
Schema personSchema() {
    return {{"adisoyadi", 'C', 25}, {"no", 'C', 10}, {"tutar", 'N', 10, 2}, {"adet", 'N', 3},
            {"tarih", 'D'},         {"aktif", 'L'},  {"notlar", 'M'}};
}

class TableTest : public kt::ProgramFolderTest {
protected:
    // Returns null when create() fails, after recording the message. It uses EXPECT and not ASSERT
    // because ASSERT returns from the function without a value, which a function returning
    // TablePtr cannot do; stopping the test is therefore up to the caller. create() refuses a name
    // already on disk, so a test that reuses a name must remove the files first.
    TablePtr make(const QString& name = QStringLiteral("kisi.dbf"), OpenMode m = OpenMode::Exclusive) {
        auto r = Table::create(path(name), personSchema(), m);
        EXPECT_TRUE(r.ok()) << r.message().toStdString();
        return r.ok() ? r.value() : nullptr;
    }
};

}  // namespace

TEST_F(TableTest, CreateAppendReadBack) {
    auto t = make();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->reccount(), 0);
    EXPECT_TRUE(t->eof());
    ASSERT_TRUE(t->append({{"adisoyadi", u"Şule Öztürk"_qs}, {"tutar", 950.5}, {"tarih", QDate(2013, 12, 21)},
                           {"aktif", true}, {"notlar", u"ilk görüşme: İyi"_qs}}));
    // Field names match whatever their case, and fields left out stay blank. The second row relies
    // on this below: its date reads as invalid, its logical as false and its memo as an empty
    // string.
    ASSERT_TRUE(t->append({{"ADISOYADI", "Ali"}, {"no", "12"}}));
    t->close();

    auto r = Table::open(path("kisi.dbf"));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    auto& u = *r.value();
    EXPECT_EQ(u.reccount(), 2);
    EXPECT_EQ(u.recno(), 1);
    // c() gives the field at its full width, blanks included, while s() gives the text without the
    // trailing blanks. For the number 950.5 in N10.2 the full text is four blanks and 950.50.
    EXPECT_EQ(u.c("adisoyadi"), padRight(u"Şule Öztürk"_qs, 25));
    EXPECT_EQ(u.s("AdiSoyadi"), u"Şule Öztürk"_qs);
    EXPECT_EQ(u.c("tutar"), u"    950.50"_qs);
    EXPECT_EQ(u.dec("tutar"), Decimal::parse("950.5"));
    EXPECT_EQ(u.d("tarih"), QDate(2013, 12, 21));
    EXPECT_TRUE(u.l("aktif"));
    EXPECT_EQ(u.memo("notlar"), u"ilk görüşme: İyi"_qs);
    u.skip();
    EXPECT_EQ(u.s("adisoyadi"), u"Ali"_qs);
    EXPECT_FALSE(u.d("tarih").isValid());
    EXPECT_FALSE(u.l("aktif"));
    EXPECT_EQ(u.memo("notlar"), QString());
    u.skip();
    EXPECT_TRUE(u.eof());
    // EOF lies one past the last record, so two rows give record number 3.
    EXPECT_EQ(u.recno(), 3);
}

// Numbers are rounded by their decimal text and not by their binary value. The double written
// 2.675 is really a little below it, so rounding the binary value would give 2.67, yet 2.68 is
// stored. Halves go away from zero on both sides, and -0.001 becomes 0.00 with no minus sign.
TEST_F(TableTest, NumbersRoundHalfAwayAndTooWideIsRefused) {
    auto t = make();
    ASSERT_TRUE(t->append());
    struct Case { double in; const char* stored; };
    for (auto c : {Case{2.675, "      2.68"}, Case{-2.675, "     -2.68"}, Case{0.005, "      0.01"},
                   Case{1234567.89, "1234567.89"}, Case{-0.001, "      0.00"}}) {
        ASSERT_TRUE(t->replace("tutar", c.in));
        EXPECT_EQ(t->c("tutar"), QString::fromLatin1(c.stored)) << c.in;
    }
    // At two decimals this is 12345678.90, eleven characters for a field of ten. The refusal must
    // name the field, the value and the file, and leave the 0.00 of the last loop step in place.
    Status s = t->replace("tutar", 12345678.9);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains("TUTAR")) << s.message().toStdString();
    EXPECT_TRUE(s.message().contains("12345678.9")) << s.message().toStdString();
    EXPECT_TRUE(s.message().contains(path("kisi.dbf"))) << s.message().toStdString();
    EXPECT_EQ(t->c("tutar"), u"      0.00"_qs);  // unchanged
    // 1000 needs four digits where N3 has three; 999 below is the largest whole number that fits.
    s = t->replace("adet", 1000);
    EXPECT_EQ(s.message().toStdString(),
              (path("kisi.dbf") + u": ADET alanına 1000 değeri sığmıyor (N3.0)."_qs).toStdString());
    EXPECT_TRUE(t->replace("adet", 999).ok());
    EXPECT_FALSE(t->replace("adet", "abc").ok());
    EXPECT_TRUE(t->replace("tutar", Decimal::parse("0.125")).ok());
    EXPECT_EQ(t->c("tutar"), u"      0.13"_qs);
}

// A number is stored as Decimal::fromDouble gives it, right-aligned at the field's decimals, or
// refused when wider than the field: halves, negatives, tiny and large values, every width.
TEST_F(TableTest, NumbersAreStoredAsTheirDecimalText) {
    // The five widths and decimals make the same value pass in one field and fail in another:
    // 99999.5 rounds to 100000 in n50, six characters for five, but fits n102 as 99999.50.
    auto r = Table::create(path("sayi.dbf"), {{"n50", 'N', 5}, {"n102", 'N', 10, 2}, {"n123", 'N', 12, 3},
                                              {"n204", 'N', 20, 4}, {"n61", 'N', 6, 1}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    Table& t = *r.value();
    ASSERT_TRUE(t.append());
    std::vector<double> values = {0, -0.0, 0.5, -0.5, 1.5, 2.675, -2.675, 0.00005, -0.00005, 0.00004999, 1e-300,
                                  -1e-300, 0.125, 99999.5, -9999.95, 123456.7891, 8.99e14, -8.99e14, 9.5e14,
                                  1.0 / 3, -2.0 / 3, 1e-5, 12.34565, 4503599627370495.5};
    // The seed is fixed, so a failing value turns up again on the next run. Each value is a signed
    // 32-bit whole number scaled by a power of two from -30 to 9, which keeps it below about
    // 1.1e12 and so on the Decimal side of the limit tested below.
    std::mt19937 rng(5);
    for (int i = 0; i < 400; ++i)
        values.push_back(std::ldexp(double(int64_t(rng()) - 2147483648LL), int(rng() % 40) - 30));
    for (double v : values) {
        for (int f = 0; f < t.fieldCount(); ++f) {
            const FieldDef& fd = t.field(f);
            // Taken before the write, because a refused value must leave the field as the previous
            // value left it.
            const QString before = t.c(f);
            const QString want = Decimal::fromDouble(v).toString(fd.decimals);
            const Status s = t.replace(fd.name, v);
            // 9.5e14 and 4503599627370495.5 from the list come here, while 8.99e14 still takes the
            // Decimal path. Past the limit a refusal is accepted as it is, and only a stored value
            // has its text compared.
            if (std::fabs(v) >= 9.0e14) {  // past what a Decimal holds: STR()'s text
                if (s.ok()) {
                    EXPECT_EQ(t.c(f), str(v, fd.width, fd.decimals)) << v << " " << fd.name.toStdString();
                }
                continue;
            }
            // The width is judged after rounding to the field's decimals, with the sign and the
            // point counted in.
            if (want.size() > fd.width) {
                EXPECT_FALSE(s.ok()) << v << " " << fd.name.toStdString();
                EXPECT_EQ(t.c(f), before);
            } else {
                ASSERT_TRUE(s.ok()) << v << " " << fd.name.toStdString() << ": " << s.message().toStdString();
                EXPECT_EQ(t.c(f), want.rightJustified(fd.width, u' ')) << v << " " << fd.name.toStdString();
            }
        }
    }
}

TEST_F(TableTest, CharactersCutAndBlankFilled) {
    auto t = make();
    // Text that is too long is cut to the field's width and the append succeeds, unlike a number,
    // which is refused. A later shorter value must blank the rest, so nothing of 1234567890 shows
    // behind ab.
    ASSERT_TRUE(t->append({{"no", u"12345678901234"_qs}}));
    EXPECT_EQ(t->c("no"), u"1234567890"_qs);
    ASSERT_TRUE(t->replace("no", "ab"));
    EXPECT_EQ(t->c("no"), u"ab        "_qs);
    EXPECT_FALSE(t->replace("yok", "x").ok());
}

// reccount() counts the records in the table, deleted or not, while count() counts the rows that
// navigation can see. With records 2 and 4 of four deleted they give 4 and 2, and goBottom() stops
// on record 3.
TEST_F(TableTest, DeletedRowsHiddenUntilShownAndPackRenumbers) {
    auto t = make();
    for (const char* n : {"a", "b", "c", "d"}) ASSERT_TRUE(t->append({{"no", n}}));
    t->go(2);
    ASSERT_TRUE(t->deleteRecord());
    t->go(4);
    ASSERT_TRUE(t->deleteRecord());
    QStringList seen;
    for (t->goTop(); !t->eof(); t->skip()) seen << t->s("no");
    EXPECT_EQ(seen, QStringList({"a", "c"}));
    EXPECT_EQ(t->count(), 2);
    EXPECT_EQ(t->reccount(), 4);
    t->goBottom();
    EXPECT_EQ(t->recno(), 3);
    // With deleted rows shown they can be visited and recalled; recall() acts on the current row,
    // so go(2) has to come first.
    t->setShowDeleted(true);
    EXPECT_EQ(t->count(), 4);
    t->go(2);
    EXPECT_TRUE(t->deleted());
    ASSERT_TRUE(t->recall());
    t->setShowDeleted(false);
    EXPECT_EQ(t->count(), 3);
    // Only record 4 is still marked by now, so pack removes that one and c stays record 3. zap()
    // then empties the table and leaves the pointer at EOF.
    ASSERT_TRUE(t->pack());
    EXPECT_EQ(t->reccount(), 3);
    t->go(3);
    EXPECT_EQ(t->s("no"), u"c"_qs);
    ASSERT_TRUE(t->zap());
    EXPECT_EQ(t->reccount(), 0);
    EXPECT_TRUE(t->eof());
}

// A tag of some thousands of rows whose new rows and changed keys crowd into one part of the
// order (where the order is kept in pieces that split) stays the order a fresh build gives, and
// seeks find their rows in it, ascending and descending.
TEST_F(TableTest, TagOrderOfManyRowsCrowdingOnePlaceMatchesAFreshBuild) {
    auto t = make();
    // Both tags are added while the table is empty, so each append below has to place its key in
    // an existing order instead of being covered by one build at the end. The third value in the
    // next tag makes it descending.
    ASSERT_TRUE(t->addTag({"adsoyadx", "adisoyadi"}));
    ASSERT_TRUE(t->addTag({"adetx", "STR(adet,3) + adisoyadi", true}));
    auto name = [](int i) { return QStringLiteral("K%1").arg(i, 5, 10, QChar(u'0')); };
    // Only even numbers are used, K00000 to K05998, which leaves a gap at K01001 for the next 3000
    // keys to crowd into.
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(t->append({{"adisoyadi", name(i * 2)}, {"adet", i % 7}}));
    t->setOrder("adsoyadx");
    t->goTop();
    for (int i = 0; i < 3000; ++i)  // all between K01000 and K01002, one at a time, each met by a move
        ASSERT_TRUE(t->append({{"adisoyadi", QStringLiteral("K01001 %1").arg(i, 4, 10, QChar(u'0'))}, {"adet", i % 5}}));
    // A small generator with a fixed start, so the run is the same each time; unsigned arithmetic
    // wraps by definition. The value of r is carried on into the second round of changes further
    // down.
    unsigned r = 17;
    for (int k = 0; k < 2000; ++k) {
        r = r * 1103515245u + 12345u;
        ASSERT_TRUE(t->go(1 + int(r % 6000)));
        // The changes take turns: a key moved into the crowded place, a key moved anywhere in the
        // range, and a change of adet alone. Name changes move the row in both tags, since adetx
        // has adisoyadi in its expression; a change of adet concerns only adetx.
        if (k % 3 == 0) ASSERT_TRUE(t->replace("adisoyadi", QStringLiteral("K01001 Y%1").arg(k)));
        else if (k % 3 == 1) ASSERT_TRUE(t->replace("adisoyadi", name(int(r % 6000))));
        else ASSERT_TRUE(t->replace("adet", int(r % 9)));
        // A skip now and then uses the order between changes, so the position after a changed key
        // is exercised too.
        if (k % 50 == 0) t->skip();
    }
    const QString file = path("kisi.dbf");
    t->close();
    auto fresh = Table::open(file);
    ASSERT_TRUE(fresh.ok());
    auto again = Table::open(file);  // built from the file, then changed the same way below
    ASSERT_TRUE(again.ok());
    // Selects the tag and walks it from the top, returning record numbers. It leaves the table at
    // EOF with that tag selected, so callers must set the order and position again if they need
    // another.
    auto orderOf = [](Table& x, const char* tag) {
        x.setOrder(tag);
        std::vector<int> recs;
        for (x.goTop(); !x.eof(); x.skip()) recs.push_back(x.recno());
        return recs;
    };
    // The changed table's order against the order of the same rows sorted by key and record.
    for (const char* tag : {"adsoyadx", "adetx"}) {
        const std::vector<int> recs = orderOf(*fresh.value(), tag);
        ASSERT_EQ(recs.size(), 6000u) << tag;
        std::vector<std::pair<QString, int>> keyed;
        // Moving by record number in the middle of the work is fine because the walk is already
        // finished. The key is put together here from the field values, without asking the tag, so
        // a tag whose expression is worked out wrongly shows up as well.
        for (int rec : recs) {
            fresh.value()->go(rec);
            const QString key = QString(tag) == "adetx" ? str(fresh.value()->n("adet"), 3) + fresh.value()->c("adisoyadi")
                                                        : fresh.value()->c("adisoyadi");
            keyed.push_back({key, rec});
        }
        for (size_t i = 1; i < keyed.size(); ++i) {
            const bool desc = QString(tag) == "adetx";
            const auto& a = keyed[i - 1];
            const auto& b = keyed[i];
            // Keys compare by their Turkish upper case. Rows with equal keys follow their record
            // numbers, ascending in an ascending tag and descending in a descending one, so a
            // descending order is the exact reverse of the ascending one.
            const int c = trUpper(a.first).compare(trUpper(b.first));
            EXPECT_TRUE(desc ? (c > 0 || (c == 0 && a.second > b.second)) : (c < 0 || (c == 0 && a.second < b.second)))
                << tag << " at " << i << ": " << a.first.toStdString() << " / " << b.first.toStdString();
        }
    }
    // Changes made after the build, one at a time, keep it in step with a build from scratch.
    Table& a = *again.value();
    a.setOrder("adsoyadx");
    a.goTop();
    // Odd steps append and even steps change, so 750 rows are added to the 6000. The changed
    // record stays within the first 6000, which means the appended keys are not touched again and
    // the seeks at the end can count on them.
    for (int k = 0; k < 1500; ++k) {
        r = r * 1103515245u + 12345u;
        if (k % 2) {
            ASSERT_TRUE(a.append({{"adisoyadi", QStringLiteral("K01001 Z%1").arg(k)}, {"adet", k % 4}}));
        } else {
            ASSERT_TRUE(a.go(1 + int(r % 6000)));
            // The digit is 0, 1 or 2, so the key lands in the crowd or directly beside it, for
            // example K01002 W40.
            ASSERT_TRUE(a.replace("adisoyadi", QStringLiteral("K0100%1 W%2").arg(r % 3).arg(k)));
        }
        a.skip();
    }
    // The changed table is still open here, so its rows must already be visible to a second open
    // of the file for the two orders to agree.
    auto rebuilt = Table::open(file);
    ASSERT_TRUE(rebuilt.ok());
    for (const char* tag : {"adsoyadx", "adetx"}) EXPECT_EQ(orderOf(a, tag), orderOf(*rebuilt.value(), tag)) << tag;
    a.setOrder("adsoyadx");
    // The last step, 1499, is odd and so an append: the last record is 6750 with the key K01001
    // Z1499, which no other row has.
    const int lastRec = a.reccount();
    ASSERT_TRUE(a.go(lastRec));
    const QString last = a.s("adisoyadi");
    // With true as second argument the whole key must match; the next seek gives only a prefix and
    // may stop on any row that starts with it. The last one misses because a digit follows Z in
    // these keys and not a second Z.
    EXPECT_TRUE(a.seek(last, true));
    EXPECT_EQ(a.recno(), lastRec);
    EXPECT_TRUE(a.seek("K01001 Z"));
    EXPECT_TRUE(a.s("adisoyadi").startsWith("K01001 Z"));
    EXPECT_FALSE(a.seek("K01001 ZZ"));
}

TEST_F(TableTest, TagsOrderTurkishAndSeek) {
    auto t = make();
    const QStringList names = {u"Zeynep"_qs, u"Ümit"_qs, u"Ceren"_qs, u"İsmail"_qs, u"Irmak"_qs, u"Çağla"_qs,
                               u"Ömer"_qs, u"Ilgaz"_qs, u"Şule"_qs, u"Selin"_qs, u"Oya"_qs, u"Umut"_qs};
    for (auto& n : names) ASSERT_TRUE(t->append({{"adisoyadi", n}}));
    ASSERT_TRUE(t->addTag({"adsoyadx", "adisoyadi"}));
    // Adding a tag also makes it the current order, which is why the walk below needs no
    // setOrder().
    EXPECT_TRUE(t->hasTagFile());
    QStringList seen;
    for (t->goTop(); !t->eof(); t->skip()) seen << t->s("adisoyadi");
    EXPECT_EQ(seen, (QStringList{u"Ceren"_qs, u"Çağla"_qs, u"Ilgaz"_qs, u"Irmak"_qs, u"İsmail"_qs, u"Oya"_qs,
                                 u"Ömer"_qs, u"Selin"_qs, u"Şule"_qs, u"Umut"_qs, u"Ümit"_qs, u"Zeynep"_qs}));
    // The upper case of i is İ in Turkish. Plain upper-casing would turn ism into ISM and miss
    // İsmail.
    EXPECT_TRUE(t->seek(u"ism"_qs));  // case-insensitive prefix
    EXPECT_EQ(t->s("adisoyadi"), u"İsmail"_qs);
    // As an exact key İs matches nothing, although İsmail begins with it, and a plain miss leaves
    // the pointer at EOF.
    EXPECT_FALSE(t->seek(u"İs"_qs, true));
    EXPECT_TRUE(t->eof());
    // Sez falls between Selin and Şule. The seek still answers false, but with near set the
    // pointer rests on Şule, and the replace below relies on being there.
    EXPECT_FALSE(t->seek(u"Se"_qs.append(u'z'), false, true));  // near: next in order
    EXPECT_EQ(t->s("adisoyadi"), u"Şule"_qs);
    ASSERT_TRUE(t->replace("adisoyadi", u"Aaa"_qs));  // kept current
    t->goTop();
    EXPECT_EQ(t->s("adisoyadi"), u"Aaa"_qs);

    t->close();
    auto r = Table::open(path("kisi.dbf"));
    ASSERT_TRUE(r.ok());
    // The tag is stored with the table but the choice of order is not: after an open the tag
    // exists and no order is selected until setOrder() names it, in any case.
    EXPECT_EQ(r.value()->order(), QString());
    ASSERT_EQ(r.value()->tags().size(), 1u);
    ASSERT_TRUE(r.value()->setOrder("ADSOYADX"));
    r.value()->goBottom();
    EXPECT_EQ(r.value()->s("adisoyadi"), u"Zeynep"_qs);
    r.value()->dropTags();
    EXPECT_FALSE(r.value()->hasTagFile());
}

// Right-aligned text alone would not sort these. In six characters -5 is " -5.00" and -10 is
// "-10.00"; a blank sorts before a minus sign, so -5 would come before -10, and 0 before -0.25.
// The values are all whole quarters, exact in binary, so comparing them with == is sound.
TEST(TableTags, NumberKeysOrderByValueAcrossSigns) {
    // nets of an exam list: negative values must sort below zero, the largest magnitude lowest
    const std::vector<double> values = {0, 3, -0.5, -5, 12.5, -10, 7.25, -0.25};
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (bool desc : {false, true}) {
        auto t = Table::cursor({{"puan", 'N', 6, 2}});
        for (double v : values) ASSERT_TRUE(t->append({{"puan", v}}));
        ASSERT_TRUE(t->addTag({"puanx", "puan", desc}));
        std::vector<double> seen;
        for (t->goTop(); !t->eof(); t->skip()) seen.push_back(t->n("puan"));
        std::vector<double> want = sorted;
        if (desc) std::reverse(want.begin(), want.end());
        EXPECT_EQ(seen, want) << (desc ? "descending" : "ascending");
        // a non-negative value is still found by its right-aligned text
        t->setOrder("puanx");
        // The search text must have the field's own width and decimals, here " 12.50".
        EXPECT_TRUE(t->seek(kp::str(12.5, 6, 2)));
        EXPECT_DOUBLE_EQ(t->n("puan"), 12.5);
    }
}

// A cursor is driven by the same calls as a file table. It differs in taking field names longer
// than ten characters, and in close() leaving its rows and tags usable.
TEST_F(TableTest, CursorHasTheSameInterface) {
    auto c = Table::cursor({{"ad", 'C', 10}, {"puan", 'N', 6, 2}});
    EXPECT_TRUE(c->isCursor());
    EXPECT_TRUE(c->eof());
    ASSERT_TRUE(c->append({{"ad", "b"}, {"puan", 2}}));
    ASSERT_TRUE(c->append({{"ad", "a"}, {"puan", 1}}));
    ASSERT_TRUE(c->addTag({"adx", "ad", true}));
    c->goTop();
    EXPECT_EQ(c->s("ad"), u"b"_qs);
    auto wide = Table::cursor({{"sinifbasarisi", 'N', 5}});  // cursors take long field names
    EXPECT_TRUE(wide->hasField("SinifBasarisi"));
    c->close();  // harmless
    EXPECT_EQ(c->reccount(), 2);
    EXPECT_TRUE(c->hasTagFile());
}

TEST_F(TableTest, CreateRefusesAnExistingTableAndBadSchemas) {
    // The pointer is dropped at once; only the files on disk matter for the second create().
    ASSERT_TRUE(make());
    auto again = Table::create(path("kisi.dbf"), personSchema());
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.message().contains(u"zaten var"_qs));
    // Each schema has one thing wrong. adisoyadi12 is eleven characters long, ad and AD are the
    // same name because case is ignored, and N3.2 has no room for a digit, a point and two
    // decimals, which take four characters.
    struct Case { const char* what; Schema schema; };
    for (const Case& c : {Case{"long name", {{"adisoyadi12", 'C', 5}}}, Case{"bad name", {{"ad-soyad", 'C', 5}}},
                          Case{"twice", {{"ad", 'C', 5}, {"AD", 'N', 3}}}, Case{"wide C", {{"ad", 'C', 255}}},
                          Case{"wide N", {{"n", 'N', 21}}}, Case{"decimals", {{"n", 'N', 3, 2}}},
                          Case{"type", {{"t", 'Q', 8}}}, Case{"none", {}}}) {
        auto r = Table::create(path("bad.dbf"), c.schema);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_FALSE(Table::exists(path("bad.dbf"))) << c.what;
    }
    // The folder holds just the first table's two files, so a refused create() leaves nothing half
    // made behind.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), (QStringList{"kisi.dbf", "kisi.fpt"}));
}

TEST_F(TableTest, FilterAndNavigationEdges) {
    auto t = make();
    for (int i = 1; i <= 6; ++i) ASSERT_TRUE(t->append({{"adet", i}}));
    // The filter leaves records 2, 4 and 6 visible, and skip() counts only those: two steps from 2
    // lead to 6.
    t->setFilter([](const Table& r) { return int(r.n("adet")) % 2 == 0; });
    t->goTop();
    EXPECT_EQ(t->recno(), 2);
    t->skip(2);
    EXPECT_EQ(t->recno(), 6);
    t->skip();
    EXPECT_TRUE(t->eof());
    // Stepping back from EOF lands on the last visible row. Stepping back too far sets bof() and
    // stays on the first visible row, record 2, not on record 1.
    t->skip(-1);
    EXPECT_EQ(t->recno(), 6);
    t->skip(-5);
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->recno(), 2);
    EXPECT_EQ(t->count(), 3);
    EXPECT_TRUE(t->go(3));  // GO reaches rows the filter hides
    // A go() past the end fails and leaves the pointer where it was.
    EXPECT_FALSE(t->go(7));
    EXPECT_EQ(t->recno(), 3);
    // An empty function removes the filter.
    t->setFilter({});
    EXPECT_EQ(t->count(), 6);
    // A descending tag on a number and a seek that misses goes to EOF, or with near to the next row.
    ASSERT_TRUE(t->addTag({"adetx", "adet", true}));
    t->goTop();
    EXPECT_EQ(t->n("adet"), 6);
    // A number tag is searched by the text of its field, so 4 in an N3 field is written with two
    // leading blanks. In the descending order the row after 4 is 3.
    EXPECT_TRUE(t->seek("  4"));
    EXPECT_EQ(t->recno(), 4);
    t->skip();
    EXPECT_EQ(t->n("adet"), 3);
    EXPECT_FALSE(t->seek("  9"));
    EXPECT_TRUE(t->eof());
    // A near seek puts the pointer on a row even on a miss, so the missing match has to be read
    // from the return value or found(), not from eof().
    EXPECT_FALSE(t->seek(" 3x", false, true));
    EXPECT_FALSE(t->eof());
    EXPECT_FALSE(t->found());
}

TEST(TableTags, LargeTagStaysInOrderThroughAppendsAndChanges) {
    auto t = Table::cursor({{"ad", 'C', 8}});
    // The tag is added after these 25000 rows, so it is built from all of them at once and then
    // kept up row by row. The even keys, k000000 to k049998, leave room for odd ones in between.
    for (int i = 0; i < 25000; ++i) ASSERT_TRUE(t->append({{"ad", QStringLiteral("k%1").arg(i * 2, 6, 10, QChar(u'0'))}}));
    ASSERT_TRUE(t->addTag({"adx", "ad"}));
    // Rows whose keys fall in the middle and at the front, then a change of an old row.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(t->append({{"ad", QStringLiteral("k%1").arg(i * 1000 + 1, 6, 10, QChar(u'0'))}}));
    ASSERT_TRUE(t->append({{"ad", "a"}}));
    // Record 3 held k000004; as zzz it has to leave its place near the front and become the last
    // row.
    t->go(3);
    ASSERT_TRUE(t->replace("ad", "zzz"));
    ASSERT_TRUE(t->append({{"ad", "b"}}));
    t->goTop();
    EXPECT_EQ(t->s("ad"), u"a"_qs);
    t->skip();
    EXPECT_EQ(t->s("ad"), u"b"_qs);
    t->goBottom();
    EXPECT_EQ(t->s("ad"), u"zzz"_qs);
    // k001001 was appended long after its neighbours, yet the row before it must be k001000.
    ASSERT_TRUE(t->seek("k001001"));
    t->skip(-1);
    EXPECT_EQ(t->s("ad"), u"k001000"_qs);
    QString prev;
    int n = 0;
    for (t->goTop(); !t->eof(); t->skip(), ++n) {
        ASSERT_LE(trCompare(prev, t->s("ad")), 0) << n;
        prev = t->s("ad");
    }
    // 25000 rows, the 50 odd keys and the two single letters. A row lost or listed twice by the
    // tag would change this count even if the order held.
    EXPECT_EQ(n, 25052);
}

// Values that do not fit a number field, or are not values of a logical or date field, are
// refused with a message naming the field; nothing is wrapped, guessed or left blank.
TEST_F(TableTest, ValuesThatAreNotOfTheFieldsTypeOrDoNotFitAreRefused) {
    auto r = Table::create(path("tur.dbf"), {{"l", 'L'}, {"d", 'D'}, {"n", 'N', 20, 0}, {"k", 'N', 18, 2}});
    ASSERT_TRUE(r.ok());
    Table& t = *r.value();
    ASSERT_TRUE(t.append());
    // stored is the trimmed field text expected after a success; for refused values it is not
    // looked at.
    struct Case { const char* field; Value in; bool ok; const char* stored; };
    // Rounding comes before the width check: 999999999999999.995 becomes 1000000000000000.00,
    // nineteen characters for a field of 18, although cutting the decimals would have made it fit.
    // -12345678901234567 has more digits than a double holds exactly, so number text must be
    // stored without passing through one. A comma works as the decimal point, and blank text gives
    // a blank date or a false logical.
    const std::vector<Case> cases = {
        {"l", Value(true), true, ".T."},      {"l", Value(false), true, ".F."},
        {"l", Value("T"), true, ".T."},       {"l", Value(".T."), true, ".T."},
        {"l", Value(u"evet"_qs), true, ".T."}, {"l", Value("Y"), true, ".T."},
        {"l", Value("F"), true, ".F."},       {"l", Value(".F."), true, ".F."},
        {"l", Value("H"), true, ".F."},       {"l", Value(u"Hayır"_qs), true, ".F."},
        {"l", Value(""), true, ".F."},        {"l", Value(1), true, ".T."},
        {"l", Value("abc"), false, ""},       {"l", Value(2), false, ""},
        {"l", Value(QDate(2024, 1, 1)), false, ""},
        {"d", Value(QDate(2024, 2, 29)), true, "29/02/2024"},
        {"d", Value("01/03/2024"), true, "01/03/2024"}, {"d", Value("20240302"), true, "02/03/2024"},
        {"d", Value(""), true, "/  /"},       {"d", Value("  /  /    "), true, "/  /"},
        {"d", Value("31/02/2024"), false, ""}, {"d", Value("abc"), false, ""},
        {"d", Value("20241399"), false, ""},  {"d", Value(5), false, ""},
        {"n", Value("999999999999999"), true, "999999999999999"},
        {"n", Value(999999999999999.0), true, "999999999999999"},
        {"n", Value("-12345678901234567"), true, "-12345678901234567"},
        {"n", Value("123456789012345678901"), false, ""},
        {"k", Value("999999999999999.995"), false, ""},
        {"k", Value("99999999999999.994"), true, "99999999999999.99"},
        {"k", Value("-0,005"), true, "-0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.toText().toStdString());
        // Without this a refused value could not be told from one that happened to equal the text
        // left by the case before.
        ASSERT_TRUE(t.replace(c.field, Value()));  // blank before each case
        const QString before = t.c(c.field);
        const Status s = t.replace(c.field, c.in);
        EXPECT_EQ(s.ok(), c.ok) << s.message().toStdString();
        if (c.ok) {
            EXPECT_EQ(t.c(c.field).trimmed(), QString::fromUtf8(c.stored));
        } else {
            EXPECT_TRUE(s.message().contains(QString::fromLatin1(c.field).toUpper())) << s.message().toStdString();
            EXPECT_EQ(t.c(c.field), before);
        }
    }
    // The values are checked before a record is added, so the count stays at the one row from the
    // start.
    EXPECT_FALSE(t.append({{"l", "abc"}}).ok());
    EXPECT_EQ(t.reccount(), 1);  // a refused append adds nothing
}

// Text is read in the code page the table declares: 1254 (our own tables), 1252, and no mark
// read as 1252. A 1252 table refuses letters its page has not got rather than storing '?'.
TEST_F(TableTest, TextIsReadInTheCodePageTheTableDeclares) {
    {
        // The table lives in a block of its own so that it is gone before the file's bytes are
        // read and rewritten below.
        auto r = Table::create(path("kod.dbf"), {{"ad", 'C', 12}, {"notu", 'M'}});
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(r.value()->append({{"ad", u"Işık Şen"_qs}, {"notu", u"ğü"_qs}}));
    }
    QFile f(path("kod.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray orig = f.readAll();
    EXPECT_EQ(uint8_t(orig[29]), 0xCA);  // new tables are 1254
    struct Case { uint8_t mark; bool opens; const char* ad; const char* notu; };
    // The bytes stay the same and only the mark at offset 29 changes. The byte for ş in page 1254
    // is þ in 1252, ı is ý and ğ is ð, while ü is the same in both. A mark that is not supported
    // makes the open fail instead of falling back to a page.
    for (const Case& c : {Case{0xCA, true, "Işık Şen", "ğü"}, Case{0x03, true, "Iþýk Þen", "ðü"},
                          Case{0x00, true, "Iþýk Þen", "ðü"}, Case{0x6B, false, "", ""}}) {
        SCOPED_TRACE(int(c.mark));
        // Starts from the first bytes again, which undoes the name stored by the previous case.
        // The memo file needs no such reset, because the only memo write tried here is refused.
        // The flush below must come before the open, or the table would read the old mark.
        QByteArray b = orig;
        b[29] = char(c.mark);
        f.seek(0);
        f.write(b);
        f.flush();
        auto r = Table::open(path("kod.dbf"));
        ASSERT_EQ(r.ok(), c.opens) << r.message().toStdString();
        if (!c.opens) {
            EXPECT_TRUE(r.message().contains(path("kod.dbf")));
            continue;
        }
        Table& t = *r.value();
        EXPECT_EQ(t.s("ad"), QString::fromUtf8(c.ad));
        EXPECT_EQ(t.memo("notu"), QString::fromUtf8(c.notu));
        if (c.mark != 0xCA) {
            // Ş and ğ do not exist in page 1252. É and Ç, used next, do, and they must survive a
            // close and a new open.
            EXPECT_FALSE(t.replace("ad", u"Şule"_qs).ok());
            EXPECT_FALSE(t.replace("notu", u"ğ"_qs).ok());
            EXPECT_EQ(t.s("ad"), QString::fromUtf8(c.ad));
            ASSERT_TRUE(t.replace("ad", u"Émile Ç"_qs));
            ASSERT_TRUE(t.addTag({"adx", "UPPER(ad)"}));
            EXPECT_TRUE(t.seek(u"ÉMİLE"_qs));  // keys decode the same way
            t.close();
            auto again = Table::open(path("kod.dbf"));
            ASSERT_TRUE(again.ok());
            EXPECT_EQ(again.value()->s("ad"), u"Émile Ç"_qs);
            // Removes the tag so that the next case can add adx to a table without tags.
            again.value()->dropTags();
        }
    }
}

// Visual FoxPro's binary fields: I integer, Y currency (exact, 4 decimals), B double, T date-time.
TEST_F(TableTest, IntegerCurrencyDoubleAndDateTimeFields) {
    auto r = Table::create(path("vfp.dbf"), {{"i", 'I'}, {"y", 'Y'}, {"b", 'B', 8, 3}, {"t", 'T'}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    Table& t = *r.value();
    // The currency value is the largest one there is: 9223372036854775807 units of a
    // ten-thousandth. A double would lose its last digits, so it must go in and come out exact.
    ASSERT_TRUE(t.append({{"i", -123}, {"y", "922337203685477.5807"}, {"b", 2.5}, {"t", "21/12/2013 09:05:30"}}));
    // The same fields take other kinds of value: a double for currency, text with a decimal comma
    // for the double, and a plain date, which is stored as midnight.
    ASSERT_TRUE(t.append({{"i", 7}, {"y", Value(12.34)}, {"b", "-1,25"}, {"t", QDate(2014, 1, 2)}}));
    ASSERT_TRUE(t.append());
    // 3000000000 is above 2147483647, the largest 32-bit integer. These refused values are tried
    // on the third, blank row, which has to be still blank when it is read back.
    EXPECT_FALSE(t.replace("i", Value(3000000000.0)).ok());
    EXPECT_FALSE(t.replace("i", "abc").ok());
    EXPECT_FALSE(t.replace("t", "31/02/2014 10:00").ok());
    EXPECT_FALSE(t.replace("t", "01/02/2014 25:00").ok());
    ASSERT_TRUE(t.addTag({"ix", "i"}));
    t.close();
    auto o = Table::open(path("vfp.dbf"));
    ASSERT_TRUE(o.ok()) << o.message().toStdString();
    Table& u = *o.value();
    EXPECT_EQ(u.n("i"), -123);
    EXPECT_EQ(u.dec("y"), Decimal::fromUnits(INT64_MAX));
    EXPECT_EQ(u.c("y"), u"922337203685477.5807"_qs);
    EXPECT_EQ(u.n("b"), 2.5);
    EXPECT_EQ(u.d("t"), QDate(2013, 12, 21));
    EXPECT_EQ(u.c("t"), u"21/12/2013 09:05:30"_qs);
    u.skip();
    EXPECT_EQ(u.dec("y"), Decimal::parse("12.34"));
    EXPECT_EQ(u.n("b"), -1.25);
    EXPECT_EQ(u.c("t"), u"02/01/2014 00:00:00"_qs);
    u.skip();
    // A blank row reads as 0 in the integer field, while a blank date-time gives empty text and an
    // invalid date.
    EXPECT_EQ(u.n("i"), 0);
    EXPECT_EQ(u.c("t"), QString());
    EXPECT_FALSE(u.d("t").isValid());
    ASSERT_TRUE(u.setOrder("ix"));
    // By value the order is -123, 0, 7, that is records 1, 3 and 2, with the negative number
    // first.
    u.goTop();
    EXPECT_EQ(u.n("i"), -123);
    u.skip();
    EXPECT_EQ(u.n("i"), 0);
    u.skip();
    EXPECT_EQ(u.n("i"), 7);
}

// Pack writes a new memo file with the live rows' memos only; the deleted rows' texts are gone.
// A pack killed after both new files were complete is finished by the next open; one killed
// before leaves the table as it was.
TEST_F(TableTest, PackRewritesTheMemoFileWithTheLiveMemosOnly) {
    auto t = make();
    // The 300 extra letters make each memo long, so the size of the memo file shows clearly
    // whether dead texts were left out.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(t->append({{"no", QString::number(i)}, {"notlar", QStringLiteral("not %1 ").arg(i) + QString(300, u'ğ')}}));
    // These records hold not 1, not 3 and not 4. Record 1 then gets a short text, so only two of
    // the six long memos are still in use, and the packed file must be less than half as big.
    for (int rec : {2, 4, 5}) {
        t->go(rec);
        ASSERT_TRUE(t->deleteRecord());
    }
    t->go(1);
    ASSERT_TRUE(t->replace("notlar", u"kısa"_qs));  // its old block is dead too
    const qint64 before = QFileInfo(path("kisi.fpt")).size();
    // A copy of the table as it is now, for the crash cases below.
    t->flush();
    QFile::copy(path("kisi.dbf"), path("eski.dbf"));
    QFile::copy(path("kisi.fpt"), path("eski.fpt"));
    ASSERT_TRUE(t->pack());
    EXPECT_EQ(t->reccount(), 3);
    const qint64 after = QFileInfo(path("kisi.fpt")).size();
    EXPECT_LT(after, before / 2);
    QFile f(path("kisi.fpt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray memo = f.readAll();
    EXPECT_FALSE(memo.contains("not 1 ")) << "the replaced text";
    EXPECT_FALSE(memo.contains("not 3 "));
    EXPECT_TRUE(memo.contains("not 2 "));
    // The survivors are the old records 1, 3 and 6, now 1, 2 and 3, each still pointing at its own
    // memo after the rewrite.
    const QStringList want = {u"kısa"_qs, QStringLiteral("not 2 ") + QString(300, u'ğ'), QStringLiteral("not 5 ") + QString(300, u'ğ')};
    auto check = [&](Table& u, const QStringList& memos) {
        QStringList got;
        for (u.goTop(); !u.eof(); u.skip()) got << u.memo("notlar");
        EXPECT_EQ(got, memos);
    };
    check(*t, want);
    // A row added after the pack shows that the new memo file can be extended. It also gives the
    // packed copy four rows, which sets it apart from the six of the old one.
    ASSERT_TRUE(t->append({{"notlar", u"sonra"_qs}}));
    t->close();
    const QByteArray packedDbf = [&] { QFile g(path("kisi.dbf")); g.open(QIODevice::ReadOnly); return g.readAll(); }();
    const QByteArray packedFpt = [&] { QFile g(path("kisi.fpt")); g.open(QIODevice::ReadOnly); return g.readAll(); }();

    // Rebuilds by hand what a killed pack leaves behind: the old table, both finished .pack files
    // and, in the first round, the mark.
    for (bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "killed after the mark" : "killed before the mark");
        for (const char* ext : {".dbf", ".fpt"}) {
            // QFile::copy() does not overwrite, so the target has to be removed first.
            QFile::remove(path(QStringLiteral("kisi") + ext));
            QFile::copy(path(QStringLiteral("eski") + ext), path(QStringLiteral("kisi") + ext));
        }
        // The new contents are written under their .pack names in both rounds, so the mark alone
        // decides whether the open takes them.
        for (auto [name, bytes] : {std::pair{"kisi.dbf.pack", packedDbf}, std::pair{"kisi.fpt.pack", packedFpt}}) {
            QFile g(path(name));
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(bytes);
        }
        // The file is left empty; that it exists is what counts.
        if (marked) {
            QFile m(path("kisi.dbf.packed"));
            ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        }
        auto r = Table::open(path("kisi.dbf"));
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        // With the mark the open takes over the packed files and finds four rows; without it the
        // old six are still there and the .pack files are not used.
        EXPECT_EQ(r.value()->reccount(), marked ? 4 : 6);
        if (marked) {
            check(*r.value(), want + QStringList{u"sonra"_qs});
            EXPECT_FALSE(QFile::exists(path("kisi.dbf.packed")));
            EXPECT_FALSE(QFile::exists(path("kisi.fpt.pack")));
        }
        r.value()->close();
        QFile::remove(path("kisi.dbf.pack"));
        QFile::remove(path("kisi.fpt.pack"));
    }
}

// Rows appended many at once give the same files as the same rows appended one by one: records,
// header, memo blocks, the tags and the current row; a refused value appends none of them.
TEST_F(TableTest, ManyRowsAtOnceAreTheRowsAppendedOneByOne) {
    // Between them the rows cover number text with blanks, missing values, a name that is cut at
    // 25 characters, and -0.005, which rounds to -0.01.
    const std::vector<std::vector<Value>> rows = {
        {Value(u"Şule Öztürk"_qs), Value("  12.5"), Value(3), Value(QDate(2013, 12, 21)), Value(u"ilk görüşme"_qs)},
        {Value(u"Ali"_qs), Value(""), Value(), Value(), Value()},
        {Value(u"Çağla İnce Uzunadlıoğulları Soyadı"_qs), Value(-0.005), Value("7"), Value("01/03/2024"), Value(u"ikinci"_qs)},
    };
    const std::vector<int> fields = {0, 2, 3, 4, 6};  // adisoyadi tutar adet tarih notlar
    // These values go into every row of the batch, so the rows themselves need not carry them. The
    // single appends have to add them to each row by name.
    const std::vector<std::pair<int, Value>> same = {{1, Value("A-12")}, {5, Value(true)}};
    // A file that cannot be opened gives empty bytes, and two missing files would then compare as
    // equal. The size check on the memo file further down rules that out.
    const auto bytes = [&](const char* file) {
        QFile f(path(QString::fromLatin1(file)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        SCOPED_TRACE(mode == OpenMode::Shared ? "shared" : "exclusive");
        // The second round uses the same names, and create() refuses tables that exist.
        for (const char* f : {"bir.dbf", "bir.fpt", "cok.dbf", "cok.fpt"}) QFile::remove(path(QString::fromLatin1(f)));
        auto one = make("bir.dbf", mode), many = make("cok.dbf", mode);
        ASSERT_TRUE(one && many);
        // Both tables start with one row and a tag, so the batch has to extend existing records,
        // memos and keys and not only fill an empty table.
        for (Table* t : {one.get(), many.get()}) {
            ASSERT_TRUE(t->append({{"adisoyadi", "Önceki"}}));
            ASSERT_TRUE(t->addTag({"adx", "adisoyadi"}));
        }
        for (const std::vector<Value>& r : rows) {
            std::vector<std::pair<QString, Value>> named;
            for (size_t k = 0; k < fields.size(); ++k) named.emplace_back(one->field(fields[k]).name, r[k]);
            for (auto& [i, v] : same) named.emplace_back(one->field(i).name, v);
            ASSERT_TRUE(one->append(named));
        }
        ASSERT_TRUE(many->appendRows(fields, rows, same));
        // One row from before and three from the batch; the pointer ends on the last one appended,
        // as it does after a single append.
        EXPECT_EQ(many->reccount(), 4);
        EXPECT_EQ(many->recno(), 4);
        EXPECT_EQ(many->c("adisoyadi"), one->c("adisoyadi"));
        EXPECT_EQ(many->c(2), u"     -0.01"_qs);
        QStringList inOrder;
        for (many->goTop(); !many->eof(); many->skip()) inOrder << many->s("adisoyadi") + u'/' + many->memo("notlar");
        // The walk follows the tag and reads each memo, so a key or a memo attached to the wrong
        // row would show here. Compared as standard strings, a failure prints readable text.
        EXPECT_EQ(inOrder.join(u" | ").toStdString(), "Ali/ | Çağla İnce Uzunadlıoğulla/ikinci | Önceki/ | Şule Öztürk/ilk görüşme");
        one->close();
        many->close();
        EXPECT_GT(bytes("cok.fpt").size(), 512);  // the memos are there
        EXPECT_EQ(bytes("cok.dbf"), bytes("bir.dbf"));
        EXPECT_EQ(bytes("cok.fpt"), bytes("bir.fpt"));
    }

    // A value that does not fit, or a row short of values: nothing is appended, nothing moves.
    auto t = make("red.dbf");
    ASSERT_TRUE(t->append({{"adisoyadi", "Önceki"}}));
    const QByteArray before = bytes("red.dbf");
    // The first row is good in both batches and the fault is in the second, so a batch that wrote
    // rows as it went would leave one behind.
    for (const auto& bad : {std::vector<std::vector<Value>>{{Value("Bir"), Value(1)}, {Value("İki"), Value(12345678.9)}},
                            std::vector<std::vector<Value>>{{Value("Bir"), Value(1)}, {Value("İki")}}}) {
        const Status s = t->appendRows({0, 2}, bad);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.message().contains(path("red.dbf"))) << s.message().toStdString();
        EXPECT_EQ(t->reccount(), 1);
        EXPECT_EQ(t->recno(), 1);
    }
    EXPECT_FALSE(t->appendRows({0, 99}, {{Value("Bir"), Value(1)}}).ok());
    // An empty batch succeeds and moves nothing.
    EXPECT_TRUE(t->appendRows({0}, {}));
    EXPECT_EQ(t->recno(), 1);
    EXPECT_EQ(bytes("red.dbf"), before);

    // A cursor takes them the same way.
    auto cur = Table::cursor(personSchema());
    ASSERT_TRUE(cur->appendRows(fields, rows, same));
    EXPECT_EQ(cur->reccount(), 3);
    EXPECT_EQ(cur->s("adisoyadi"), u"Çağla İnce Uzunadlıoğulla"_qs);
    cur->goTop();
    EXPECT_EQ(cur->s("no"), u"A-12"_qs);
    EXPECT_EQ(cur->memo("notlar"), u"ilk görüşme"_qs);
    EXPECT_TRUE(cur->l("aktif"));
}

// Rows rewritten many at once give the same files as the same rows replaced one by one: records
// (the deleted flag kept), header, memo blocks, the change journal, the tags and the current row;
// a refused value, a missing record or one named twice changes none of them.
TEST_F(TableTest, ManyRowsRewrittenAtOnceAreTheRowsReplacedOneByOne) {
    const auto bytes = [&](const QString& file) {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // records 2, 3, 4 and 6 (two runs), with a key change that moves a row in the tag
    const std::vector<int> recs = {2, 3, 4, 6};
    // rows[k] holds the changes for recs[k] as pairs of field position and value, in any order.
    // The empty list for record 4, the deleted one, means the row is written with nothing changed
    // and its deleted mark must remain.
    const std::vector<std::vector<std::pair<int, Value>>> rows = {
        {{0, Value(u"Zeki"_qs)}, {2, Value(-0.005)}, {6, Value(u"yeni not"_qs)}},
        {{3, Value("7")}, {4, Value("01/03/2024")}},
        {},
        {{0, Value(u"Çağla İnce Uzunadlıoğulları Soyadı"_qs)}, {5, Value(true)}, {2, Value(12.345)}},
    };
    for (OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        SCOPED_TRACE(mode == OpenMode::Shared ? "shared" : "exclusive");
        for (const char* stem : {"bir", "cok"})
            for (const char* ext : {".dbf", ".fpt", ".jrn"}) QFile::remove(path(QString::fromLatin1(stem) + QString::fromLatin1(ext)));
        auto one = make("bir.dbf", mode), many = make("cok.dbf", mode);
        ASSERT_TRUE(one && many);
        for (Table* t : {one.get(), many.get()}) {
            for (const char* n : {"Ali", "Buse", "Cem", "Deniz", "Ece", "Fikret"})
                ASSERT_TRUE(t->append({{"adisoyadi", n}, {"notlar", QStringLiteral("eski %1").arg(n)}}));
            ASSERT_TRUE(t->go(4));
            ASSERT_TRUE(t->deleteRecord());
            ASSERT_TRUE(t->addTag({"adx", "adisoyadi"}));
            // Adding the tag selected it, so this goes back to record order before the pointer is
            // set.
            t->setOrder(QString());
            ASSERT_TRUE(t->go(3));
        }
        for (size_t k = 0; k < recs.size(); ++k) {
            ASSERT_TRUE(one->go(recs[k]));
            std::vector<std::pair<QString, Value>> named;
            for (const auto& [i, v] : rows[k]) named.emplace_back(one->field(i).name, v);
            ASSERT_TRUE(one->replace(named));
        }
        // The single replaces moved the pointer; this puts it back on record 3, where the batch is
        // expected to leave it.
        ASSERT_TRUE(one->go(3));
        ASSERT_TRUE(replaceRows(*many, recs, rows));
        EXPECT_EQ(many->recno(), 3);
        // Record 3 is both the current row and one of the rewritten ones, so its new adet must
        // show without another go().
        EXPECT_EQ(many->n("adet"), 7);
        for (Table* t : {one.get(), many.get()}) t->setOrder("adx");
        QStringList orders[2];
        for (int k = 0; k < 2; ++k) {
            Table& t = k ? *many : *one;
            // Deleted rows are shown so that Deniz appears in the walk, with a star for the mark
            // the rewrite had to keep.
            t.setShowDeleted(true);
            for (t.goTop(); !t.eof(); t.skip()) orders[k] << t.s("adisoyadi") + u'/' + t.memo("notlar") + (t.deleted() ? u"*"_qs : QString());
        }
        EXPECT_EQ(orders[1], orders[0]);
        EXPECT_EQ(orders[1].join(u" | ").toStdString(),
                  "Ali/eski Ali | Cem/eski Cem | Çağla İnce Uzunadlıoğulla/eski Fikret | Deniz/eski Deniz* | Ece/eski Ece | Zeki/yeni not");
        one->close();
        many->close();
        for (const char* ext : {".dbf", ".fpt", ".jrn"})
            EXPECT_EQ(bytes(u"cok"_qs + QString::fromLatin1(ext)), bytes(u"bir"_qs + QString::fromLatin1(ext))) << ext;
    }

    // A value that does not fit, a record that is not there or one named twice: nothing changes.
    auto t = make("red.dbf", OpenMode::Shared);
    for (const char* n : {"Ali", "Buse"}) ASSERT_TRUE(t->append({{"adisoyadi", n}}));
    const QByteArray before = bytes(u"red.dbf"_qs);
    struct Bad { const char* what; std::vector<int> recs; std::vector<std::vector<std::pair<int, Value>>> rows; };
    // All but the missing field open with a good change to record 1, which must not reach the file
    // when a later part is refused. Naming record 1 twice is refused even though the two changes
    // concern different fields, and a list shorter than the records is refused too.
    for (const Bad& bad : {Bad{"too wide", {1, 2}, {{{0, Value("Can")}}, {{2, Value(123456789.0)}}}},
                           Bad{"no record", {1, 3}, {{{0, Value("Can")}}, {{0, Value("Naz")}}}},
                           Bad{"twice", {1, 1}, {{{0, Value("Can")}}, {{3, Value(2)}}}},
                           Bad{"no field", {1}, {{{99, Value(2)}}}},
                           Bad{"short", {1, 2}, {{{0, Value("Can")}}}}}) {
        const Status s = replaceRows(*t, bad.recs, bad.rows);
        EXPECT_FALSE(s.ok()) << bad.what;
        EXPECT_TRUE(s.message().contains(path("red.dbf"))) << bad.what << ": " << s.message().toStdString();
        // The second append left the pointer on record 2.
        EXPECT_EQ(t->recno(), 2) << bad.what;
        EXPECT_EQ(bytes(u"red.dbf"_qs), before) << bad.what;
    }
    EXPECT_TRUE(replaceRows(*t, {}, {}));

    // A cursor takes them the same way.
    auto cur = Table::cursor(personSchema());
    for (const char* n : {"Ali", "Buse", "Cem", "Deniz", "Ece", "Fikret"}) ASSERT_TRUE(cur->append({{"adisoyadi", n}}));
    ASSERT_TRUE(replaceRows(*cur, recs, rows));
    ASSERT_TRUE(cur->go(6));
    EXPECT_EQ(cur->s("adisoyadi"), u"Çağla İnce Uzunadlıoğulla"_qs);
    EXPECT_EQ(cur->c("tutar"), u"     12.35"_qs);
    EXPECT_TRUE(cur->l("aktif"));
    ASSERT_TRUE(cur->go(2));
    EXPECT_EQ(cur->memo("notlar"), u"yeni not"_qs);
}

// Many rows read at once give what going to each of them gives: the same rows (deleted ones and
// the filter's hidden ones left out, unless shown), the same values, in record order, whether the
// records lie close together (read in runs) or far apart, in a file table or a cursor; the
// pointer stays where it was. keyRange gives the rows whose keys lie in a range, as seek finds them.
TEST_F(TableTest, ManyRowsReadAtOnceAreTheRowsGoingToEachShows) {
    for (bool cursor : {false, true}) {
        SCOPED_TRACE(cursor ? "cursor" : "file");
        TablePtr t = cursor ? Table::cursor(personSchema()) : make();
        ASSERT_TRUE(t);
        const QDate first(2016, 1, 1);
        // The remainders give many rows the same key: each adet comes six times and each date 75
        // times. Every 700th row, starting with the first, has a memo.
        for (int i = 0; i < 3000; ++i)
            ASSERT_TRUE(t->append({{"adisoyadi", QStringLiteral("Kişi %1").arg(i % 97)}, {"adet", i % 500},
                                   {"tarih", first.addDays(i % 40)}, {"notlar", i % 700 == 0 ? QStringLiteral("not %1").arg(i) : QString()}}));
        for (int rec : {5, 6, 900, 2999}) {
            ASSERT_TRUE(t->go(rec));
            ASSERT_TRUE(t->deleteRecord());
        }
        ASSERT_TRUE(t->addTag({"tarihx", "tarih"}));
        ASSERT_TRUE(t->addTag({"adetx", "adet", true}));
        // The reference path: it sorts the numbers and drops duplicates, then goes to each record
        // and leaves out those that do not exist or are deleted. It moves the pointer, so callers
        // must put it back.
        auto oneByOne = [&](const std::vector<int>& recs) {
            QStringList out;
            std::vector<int> sorted = recs;
            std::sort(sorted.begin(), sorted.end());
            sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
            for (int rec : sorted)
                if (t->go(rec) && !t->deleted())
                    out << QStringLiteral("%1 %2 %3 %4 %5").arg(t->recno()).arg(t->s("adisoyadi")).arg(t->n("adet")).arg(dtos(t->d("tarih"))).arg(t->memo("notlar"));
            return out;
        };
        auto atOnce = [&](const std::vector<int>& recs) {
            QStringList out;
            // The callback gets the table standing on the row and reads it with the usual field
            // methods.
            t->readRows(recs, [&](const Table& r) {
                out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.recno()).arg(r.s("adisoyadi")).arg(r.n("adet")).arg(dtos(r.d("tarih"))).arg(r.memo("notlar"));
            });
            return out;
        };
        // mixed has what a caller may pass by accident: no order, a duplicate 7, the numbers 0, -3
        // and 3001 that do not exist, and the deleted record 6. The neighbours 1400 and 1401 form
        // a short run.
        std::vector<int> every(3000), sparse, mixed = {3000, 7, 1, 7, 0, -3, 3001, 2500, 6, 1400, 1401};
        for (int i = 0; i < 3000; ++i) every[size_t(i)] = i + 1;
        for (int rec = 3; rec <= 3000; rec += 211) sparse.push_back(rec);
        // A descending tag is selected on purpose of contrast: the rows must still come in record
        // order, and the tag must still be selected afterwards.
        t->setOrder("adetx");
        t->go(17);
        for (const auto& recs : {every, sparse, mixed, std::vector<int>{}}) {
            // Finding the expected rows moves the pointer, so it is noted and restored before the
            // read under test. Record 17 was appended with i = 16, hence Kişi 16.
            const QStringList want = [&] {
                const int at = t->recno();
                QStringList w = oneByOne(recs);
                t->go(at);
                return w;
            }();
            EXPECT_EQ(atOnce(recs), want);
            EXPECT_EQ(t->recno(), 17);
            EXPECT_EQ(t->s("adisoyadi"), u"Kişi 16"_qs);
            EXPECT_EQ(t->order(), u"adetx"_qs);
        }
        EXPECT_EQ(atOnce(every).size(), 2996);
        // Deleted rows shown, and a filter.
        t->setShowDeleted(true);
        EXPECT_EQ(atOnce(every).size(), 3000);
        t->setShowDeleted(false);
        t->setFilter([](const Table& r) { return int(r.n("adet")) % 3 == 0; });
        const QStringList filtered = atOnce(every);
        // Works out the expected number from the way the rows were filled, i being one less than
        // the record number, and leaves out the four deleted records.
        EXPECT_EQ(filtered.size(), std::count_if(every.begin(), every.end(), [](int rec) {
                      const int i = rec - 1;
                      return (i % 500) % 3 == 0 && rec != 5 && rec != 6 && rec != 900 && rec != 2999;
                  }));
        t->setFilter({});
        // Rows written here after a read, and a pack that renumbers them, are read as they now are.
        t->go(10);
        ASSERT_TRUE(t->replace("adisoyadi", "Değişti"));
        t->go(11);
        ASSERT_TRUE(t->deleteRecord());
        EXPECT_EQ(atOnce(every), oneByOne(every));
        EXPECT_TRUE(atOnce(every).join(u'\n').contains(u"10 Değişti"_qs));
        ASSERT_TRUE(t->pack());
        // 3000 rows less the four deleted at the start and record 11.
        EXPECT_EQ(t->reccount(), 2995);
        EXPECT_EQ(atOnce(every), oneByOne(every));
        EXPECT_EQ(atOnce(every).size(), 2995);
        ASSERT_TRUE(t->append({{"adisoyadi", "Yeni"}, {"tarih", first.addDays(11)}}));
        // At EOF the pointer stays there.
        t->goBottom();
        t->skip();
        ASSERT_TRUE(t->eof());
        (void)atOnce(sparse);
        EXPECT_TRUE(t->eof());

        // keyRange: the rows of dates 10..12 days after the first (three dates of the 40), and a
        // descending number tag; unknown tags and empty ranges give none.
        struct Case {
            // low and high are key texts as seek takes them, and in says from a row's day and adet
            // whether it belongs to the range. Both bounds match as prefixes: 2016 to 2016 covers
            // every date of that year. The bounds run from low to high for the descending tag as
            // well, and low above high gives nothing.
            const char* tag;
            QString low, high;
            std::function<bool(int day, int adet)> in;
        } cases[] = {
            {"tarihx", dtos(first.addDays(10)), dtos(first.addDays(12)), [](int d, int) { return d >= 10 && d <= 12; }},
            {"tarihx", dtos(first.addDays(39)), dtos(first.addDays(99)), [](int d, int) { return d == 39; }},
            {"tarihx", QString(), dtos(first), [](int d, int) { return d == 0; }},
            {"tarihx", "2016", "2016", [](int, int) { return true; }},
            {"tarihx", dtos(first.addDays(12)), dtos(first.addDays(10)), [](int, int) { return false; }},
            {"adetx", "  7", " 12", [](int, int a) { return a >= 7 && a <= 12; }},
            {"ADETX", " 49", " 49", [](int, int a) { return a == 49; }},
            {"yok", "a", "z", [](int, int) { return false; }},
        };
        // Filled by going to each record, so index k stands for record k + 1. The pack above left
        // no deleted rows, and the row Yeni has a blank adet, read as 0.
        std::vector<std::pair<int, int>> rows;  // day and adet of each record
        for (int rec = 1; rec <= t->reccount(); ++rec) {
            t->go(rec);
            rows.emplace_back(int(first.daysTo(t->d("tarih"))), int(t->n("adet")));
        }
        t->goBottom();
        t->skip();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.tag) + " " + c.low.toStdString() + ".." + c.high.toStdString());
            std::vector<int> want;
            for (size_t k = 0; k < rows.size(); ++k)
                if (c.in(rows[k].first, rows[k].second)) want.push_back(int(k + 1));
            // The result is compared as a list, so the records must come in ascending number order
            // whatever the direction of the tag.
            EXPECT_EQ(t->keyRange(QString::fromLatin1(c.tag), c.low, c.high), want);
        }
        t->setShowDeleted(true);
        t->go(1);
        ASSERT_TRUE(t->deleteRecord());
        t->setShowDeleted(false);
        EXPECT_EQ(t->keyRange("tarihx", dtos(first), dtos(first)).front(), 1);  // deleted rows are in
        t->goBottom();
        t->skip();
        EXPECT_TRUE(t->eof());
        EXPECT_EQ(t->order(), u"adetx"_qs);
    }
}

// Number and date fields read what val() and stod() read from their text, whatever the text: as
// written here, as other tools write it, or damaged.
TEST_F(TableTest, NumberAndDateFieldsReadAsTheirTextReads) {
    // Texts a number field can hold in a foreign or damaged file: signs without digits, blanks and
    // tabs inside, letters, an exponent, and more digits than a double keeps.
    const char* numbers[] = {"", "0", "12", "  -12", "+7", "-0", " -", "-.5", "1.25", "12.", "  3 4", "\t9",
                             "x1", "1x", "123456789012345", "1234567890123456", "99999999999999999999", "-1e5"};
    const char* dates[] = {"", "20160314", "20160230", "00000000", "2016031 ", " 2016031", "2016-3-1", "1899123x",
                           "99991231", "+2016031"};
    const int n = int(std::max(std::size(numbers), std::size(dates)));
    {
        // Makes a table of blank rows, which is let go at the end of the block before its bytes
        // are overwritten.
        auto t = Table::create(path("ham.dbf"), {{"sayi", 'N', 20}, {"tarih", 'D'}});
        ASSERT_TRUE(t.ok());
        for (int i = 0; i < n; ++i) ASSERT_TRUE(t.value()->append());
    }
    QFile f(path("ham.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray head = f.read(12);
    // The header keeps its own length at bytes 8 and 9 and the record length at 10 and 11, low
    // byte first. Here a record is 29 bytes: one for the deleted mark, 20 for the number and 8 for
    // the date.
    const int hdrLen = uchar(head[8]) | uchar(head[9]) << 8, recLen = uchar(head[10]) | uchar(head[11]) << 8;
    for (int i = 0; i < n; ++i) {
        const QByteArray num = QByteArray(i < int(std::size(numbers)) ? numbers[i] : "").leftJustified(20, ' ', true);
        const QByteArray date = QByteArray(i < int(std::size(dates)) ? dates[i] : "").leftJustified(8, ' ', true);
        // The 1 steps over the deleted mark, so both fields are written in one go and the row
        // stays live.
        ASSERT_TRUE(f.seek(hdrLen + qint64(i) * recLen + 1));
        ASSERT_EQ(f.write(num + date), 28);
    }
    f.close();
    auto t = Table::open(path("ham.dbf"));
    ASSERT_TRUE(t.ok());
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(t.value()->go(i + 1));
        if (i < int(std::size(numbers))) {
            const double want = val(QString::fromLatin1(QByteArray(numbers[i]).leftJustified(20, ' ')));
            const double got = t.value()->n("sayi");
            EXPECT_EQ(got, want) << numbers[i];
            // -0.0 equals 0.0, so the sign needs a check of its own for texts such as -0.
            EXPECT_EQ(std::signbit(got), std::signbit(want)) << numbers[i];
        }
        if (i < int(std::size(dates))) {
            EXPECT_EQ(t.value()->d("tarih"), stod(QString::fromLatin1(QByteArray(dates[i]).leftJustified(8, ' ')))) << dates[i];
        }
    }
    // One row is checked against fixed values. The loop alone would also pass if the field and the
    // helper functions misread a text in the same way.
    ASSERT_TRUE(t.value()->go(2));
    EXPECT_EQ(t.value()->d("tarih"), QDate(2016, 3, 14));
    EXPECT_EQ(t.value()->n("sayi"), 0);
}
