/*
 * Runs the query helpers over a small table of payments and compares the tables, sums and counts
 * they give. payments() builds the source, made() unwraps a helper's Result, and column() reads
 * one field back in row order for comparison. The helpers pass over deleted rows, and a select
 * leaves the source's record pointer where it was. A row that cannot be written makes the whole
 * call fail, and a copy that fails half way leaves no file in the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/fixture.h"
#include "platform/query.h"
#include "platform/text.h"

using namespace kp;

namespace {

// Five live rows worth 175.60 together: 100.10 + 0.20 + 0.05 = 100.35 in class 9A and 50 + 25.25 =
// 75.25 in 10B. append() leaves the pointer on the new row, so deleteRecord() strikes out the
// sixth, whose 999 would show at once in a total that counted it.
TablePtr payments() {
    auto t = Table::cursor({{"ad", 'C', 15}, {"sinif", 'C', 3}, {"tutar", 'N', 8, 2}});
    struct Row { const char16_t* ad; const char* sinif; const char* tutar; };
    for (auto r : {Row{u"Şule", "9A", "100.10"}, Row{u"ceren", "9A", "0.20"}, Row{u"Ömer", "10B", "50"},
                   Row{u"Çağla", "9A", "0.05"}, Row{u"İsmail", "10B", "25.25"}, Row{u"Silinen", "9A", "999"}})
        EXPECT_TRUE(t->append({{"ad", QString::fromUtf16(r.ad)}, {"sinif", r.sinif}, {"tutar", r.tutar}}));
    t->deleteRecord();  // the last row is deleted and stays out of every result
    t->goTop();
    return t;
}

// The cursor a helper made (a failure fails the test and gives an empty cursor).
TablePtr made(Result<TablePtr> r) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so need
    // a void function.
    EXPECT_TRUE(r.ok()) << r.message().toStdString();
    return r.ok() ? r.value() : Table::cursor({{"x", 'C', 1}});
}

QStringList column(Table& t, const QString& f) {
    QStringList out;
    query::forEachRow(t, [&](Table& r) { out << r.s(f); });
    return out;
}

}  // namespace

TEST(Query, SelectFiltersAndKeepsTheSourcePosition) {
    auto src = payments();
    src->go(3);
    auto c = made(query::select(*src, [](const Table& t) { return t.s("sinif") == u"9A"_qs; }, QStringList{"ad", "tutar"}));
    EXPECT_EQ(src->recno(), 3);
    EXPECT_EQ(c->fieldCount(), 2);
    EXPECT_EQ(column(*c, "ad"), (QStringList{u"Şule"_qs, u"ceren"_qs, u"Çağla"_qs}));
    auto all = made(query::select(*src));
    EXPECT_EQ(all->reccount(), 5);

    auto computed = made(query::select(*src, {}, std::vector<query::Column>{
        query::col(*src, "ad", "isim"),
        query::computed({"buyuk", 'C', 15}, [](const Table& t) { return Value(trUpper(t.s("ad"))); })}));
    computed->goTop();
    EXPECT_EQ(computed->s("isim"), u"Şule"_qs);
    EXPECT_EQ(computed->s("buyuk"), u"ŞULE"_qs);
}

TEST(Query, OrderByUsesTurkishCollation) {
    auto src = payments();
    // By plain code points İsmail (U+0130) would follow Ömer (U+00D6); the Turkish alphabet puts İ
    // before Ö, and c before Ç.
    auto byName = made(query::orderBy(*src, [](const Table& t) { return t.c("ad"); }));
    EXPECT_EQ(column(*byName, "ad"), (QStringList{u"ceren"_qs, u"Çağla"_qs, u"İsmail"_qs, u"Ömer"_qs, u"Şule"_qs}));
    // STR pads the amounts to eight characters, so comparing them as text orders them as numbers.
    // The true reverses the whole order: 9A comes before 10B, and inside 9A 100.10, 0.20, 0.05.
    auto r = query::orderBy(*src, QStringLiteral("sinif + STR(tutar,8,2)"), true);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(column(*r.value(), "ad"), (QStringList{u"Şule"_qs, u"ceren"_qs, u"Çağla"_qs, u"Ömer"_qs, u"İsmail"_qs}));
    EXPECT_FALSE(query::orderBy(*src, QStringLiteral("yok"), false).ok());
}

TEST(Query, GroupSumIsExact) {
    auto src = payments();
    EXPECT_EQ(query::count(*src), 5);
    EXPECT_EQ(query::count(*src, [](const Table& t) { return t.s("sinif") == u"9A"_qs; }), 3);
    EXPECT_EQ(query::sum(*src, "tutar"), Decimal::parse("175.60"));
    EXPECT_EQ(query::sum(*src, "tutar", [](const Table& t) { return t.s("sinif") == u"10B"_qs; }),
              Decimal::parse("75.25"));
    // Groups come out in key order, 10B first although the source starts with 9A. The last
    // argument names the column that receives the row count.
    auto g = made(query::groupSum(*src, {"sinif"}, {"tutar"}, "adet"));
    ASSERT_EQ(g->reccount(), 2);
    g->goTop();
    EXPECT_EQ(g->s("sinif"), u"10B"_qs);
    EXPECT_EQ(g->dec("tutar"), Decimal::parse("75.25"));
    EXPECT_EQ(g->n("adet"), 2);
    g->skip();
    EXPECT_EQ(g->s("sinif"), u"9A"_qs);
    EXPECT_EQ(g->dec("tutar"), Decimal::parse("100.35"));
    EXPECT_EQ(g->n("adet"), 3);
}

TEST(Query, JoinAndAppendFrom) {
    auto src = payments();
    auto classes = Table::cursor({{"sinifadi", 'C', 5}, {"ogretmen", 'C', 10}});
    classes->append({{"sinifadi", "9A"}, {"ogretmen", "Selin"}});
    // The key fields have different widths, 3 and 5, and 9A must still match. The final true keeps
    // left rows without a partner and leaves their right column empty; without it the three 9A
    // rows remain.
    auto j = made(query::join(*src, *classes, [](const Table& t) { return t.c("sinif"); },
                         [](const Table& t) { return t.c("sinifadi"); },
                         {query::leftCol(*src, "ad"), query::rightCol(*classes, "ogretmen")}, true));
    EXPECT_EQ(column(*j, "ad"), (QStringList{u"Şule"_qs, u"ceren"_qs, u"Ömer"_qs, u"Çağla"_qs, u"İsmail"_qs}));
    EXPECT_EQ(column(*j, "ogretmen"), (QStringList{"Selin", "Selin", "", "Selin", ""}));
    auto inner = made(query::join(*src, *classes, [](const Table& t) { return t.c("sinif"); },
                             [](const Table& t) { return t.c("sinifadi"); }, {query::leftCol(*src, "ad")}));
    EXPECT_EQ(inner->reccount(), 3);

    // The target is narrower than the source and has a column the source lacks: text is cut to its
    // width (İsmail becomes İsma), while a number is rounded but must fit.
    auto target = Table::cursor({{"ad", 'C', 4}, {"tutar", 'N', 4, 1}, {"fazla", 'L'}});
    Status s = query::appendFrom(*target, *src, [](const Table& t) { return t.s("sinif") == u"10B"_qs; });
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_EQ(column(*target, "ad"), (QStringList{u"Ömer"_qs, u"İsma"_qs}));
    target->goBottom();
    EXPECT_EQ(target->c("tutar"), u"25.3"_qs);  // 25.25 rounded half away into N4.1
    EXPECT_FALSE(query::appendFrom(*target, *src).ok());  // 100.10 does not fit N4.1: refused, not cut
}

TEST(Query, CopyToWritesANewTableAndRowValuesCopiesARow) {
    QTemporaryDir dir;
    auto src = payments();
    const QString p = QDir(dir.path()).filePath("kopya.dbf");
    auto r = query::copyTo(*src, p, [](const Table& t) { return t.s("sinif") == u"10B"_qs; }, {"ad", "tutar"});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r.value()->reccount(), 2);
    EXPECT_EQ(r.value()->fieldCount(), 2);
    EXPECT_EQ(r.value()->s("ad"), u"Ömer"_qs);
    EXPECT_FALSE(query::copyTo(*src, p).ok());  // the file exists

    src->go(2);
    // The new row gets number 7, because the deleted sixth row keeps its place in the table.
    ASSERT_TRUE(src->append(query::rowValues(*src)));  // a copy of row 2 at the end
    EXPECT_EQ(src->recno(), 7);
    EXPECT_EQ(src->s("ad"), u"ceren"_qs);
    EXPECT_EQ(src->c("tutar"), u"    0.20"_qs);
}

// A row a helper cannot write (a computed value too wide for its column) is its failure: no
// cursor with the row silently missing.
TEST(Query, EveryHelperReturnsARefusedRow) {
    auto src = payments();
    // For Şule this gives 100.10 * 10 = 1001, four digits for a column of three, so the first row
    // is refused.
    const auto tooWide = query::computed({"n", 'N', 3, 0}, [](const Table& t) { return Value(t.dec("tutar").toDouble() * 10); });
    auto sel = query::select(*src, {}, std::vector<query::Column>{query::col(*src, "ad"), tooWide});
    EXPECT_FALSE(sel.ok());
    EXPECT_TRUE(sel.message().contains(u"sığmıyor"_qs)) << sel.message().toStdString();
    auto narrow = Table::cursor({{"ad", 'C', 15}, {"sinif", 'C', 3}, {"tutar", 'N', 3, 0}});
    ASSERT_TRUE(narrow->append({{"ad", "a"}, {"sinif", "9A"}, {"tutar", "999"}}));
    ASSERT_TRUE(narrow->append({{"ad", "b"}, {"sinif", "9A"}, {"tutar", "-99"}}));
    auto g = query::groupSum(*narrow, {"sinif"}, {"tutar"});
    EXPECT_TRUE(g.ok());  // the sum column is widened
    // Both matching rows need three places in a column of two: 999, and -99 because the sign takes
    // one.
    const query::JoinColumn twoDigits{FieldDef{"x", 'N', 2, 0}, [](const Table&, const Table& r) { return Value(r.n("tutar")); }};
    auto j = query::join(*src, *narrow, [](const Table& t) { return t.c("sinif"); },
                         [](const Table& t) { return t.c("sinif"); }, {query::leftCol(*src, "ad"), twoDigits}, true);
    EXPECT_FALSE(j.ok());
}

// COPY TO fills the new table under another name and puts it in place whole: a copy that fails
// half way (here the disk fills up) leaves nothing under the name, nor anything else.
TEST(Query, CopyToLeavesNoHalfFilledTable) {
    QTemporaryDir dir;
    auto src = Table::cursor({{"ad", 'C', 200}, {"notu", 'M'}});
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(src->append({{"ad", QString(150, u'a')}, {"notu", QString(100, u'b')}}));
    const QString p = QDir(dir.path()).filePath("yarim.dbf");
    auto r = [&] {
        // The limit holds while this object lives, so it ends with the lambda and the second copy
        // below can succeed. 200 rows with a 200 character column need at least 40000 bytes, far
        // above 16384.
        kt::FileSizeLimit full(16384);
        return query::copyTo(*src, p);
    }();
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message().contains(p)) << r.message().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    auto again = query::copyTo(*src, p);
    ASSERT_TRUE(again.ok()) << again.message().toStdString();
    EXPECT_EQ(again.value()->reccount(), 200);
    EXPECT_EQ(again.value()->memo("notu"), QString(100, u'b'));
}
