#include <gtest/gtest.h>

#include "common/fixture.h"
#include "platform/workspace.h"

using namespace kp;

class WorkspaceTest : public kt::ProgramFolderTest {};

TEST_F(WorkspaceTest, AliasesAreLowerCaseAndAnOpenAliasIsKept) {
    ASSERT_TRUE(QDir(folder()).mkdir("a"));
    ASSERT_TRUE(QDir(folder()).mkdir("b"));
    for (const char* p : {"a/ogr.dbf", "b/ogr.dbf"}) {
        auto r = Table::create(path(p), {{"ad", 'C', 5}});
        ASSERT_TRUE(r.ok());
        r.value()->append({{"ad", p}});
    }
    Workspace w;
    auto r = w.use(path("a/ogr.dbf"), "OGR");
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(w.selectedAlias(), u"ogr"_qs);
    auto again = w.use(path("b/ogr.dbf"), "ogr");  // already open under that alias: used unchanged
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), r.value());
    EXPECT_EQ(w["Ogr"].path(), path("a/ogr.dbf"));

    w["ogr"].close();  // closed behind the workspace's back: the next use opens it again
    auto reopened = w.use(path("b/ogr.dbf"), "ogr");
    ASSERT_TRUE(reopened.ok());
    EXPECT_TRUE(reopened.value()->isOpen());
    EXPECT_EQ(reopened.value()->path(), path("b/ogr.dbf"));
    auto back = w.use(path("a/ogr.dbf"), "ogr");
    EXPECT_EQ(back.value()->path(), path("b/ogr.dbf"));

    w.put("Sill", Table::cursor({{"x", 'N', 3}}));
    EXPECT_EQ(w.selectedAlias(), u"sill"_qs);
    EXPECT_TRUE(w.select("OGR"));
    EXPECT_FALSE(w.select("yok"));
    EXPECT_EQ(w.aliases(), (QStringList{"ogr", "sill"}));
    auto missing = w.use(path("c/yok.dbf"), "yok");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message().contains(u"bulunamadı"_qs));
    w.close("ogr");
    EXPECT_FALSE(w.isOpen("ogr"));
    EXPECT_EQ(w.selected(), nullptr);
    w.closeAll();
    EXPECT_TRUE(w.aliases().isEmpty());
    // Closed tables are released: exclusive use is possible again.
    EXPECT_TRUE(Table::open(path("a/ogr.dbf"), OpenMode::Exclusive).ok());
    EXPECT_TRUE(Table::open(path("b/ogr.dbf"), OpenMode::Exclusive).ok());
}

// An alias with nothing open under it never gives a null table: it reads as empty and refuses
// writes with a message naming the alias.
TEST_F(WorkspaceTest, AnAliasNotOpenIsAnEmptyTableThatRefusesWrites) {
    Workspace w;
    Table& t = w["Yok"];
    EXPECT_FALSE(t.isOpen());
    t.goTop();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.reccount(), 0);
    EXPECT_EQ(t.s("ad"), QString());
    EXPECT_FALSE(t.seek("x"));
    const Status s = t.append({{"ad", "x"}});
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(u"yok"_qs)) << s.message().toStdString();
    EXPECT_FALSE(t.replace("ad", "x").ok());
    EXPECT_FALSE(w.isOpen("yok"));
    w.put("yok", Table::cursor({{"ad", 'C', 3}}));
    EXPECT_TRUE(w["yok"].append({{"ad", "x"}}).ok());
}
