// The help viewer: topic buttons, the shown topic, the shipped texts and the web buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/helpviewer.h"
#include "core/settings.h"
#include "platform/table.h"
#include "platform/table_lock.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;
using kp::Value;

namespace {

// Fixture for the viewer tests. It starts each test with a reset context, the year 2014 and a help
// table already filled by shipYardim, and it keeps the same shipped topics in shipped_. A test can
// therefore compare what the viewer shows, or what a table row holds, with the text that was
// shipped.
class Help : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        resetContext();
        ctx().ak_yil = 2014;
        QDir(folder()).mkpath(QStringLiteral("varlodata"));
        auto topics = shippedHelpTopics();
        ASSERT_TRUE(topics) << topics.message().toStdString();
        for (const HelpTopic& t : topics.value()) shipped_[t.number] = t;
        // start-up writes the shipped texts; the viewer only reads them
        ASSERT_TRUE(shipYardim());
    }
    // Sets the topic list in the context, where the viewer picks it up. Call it before
    // constructing a HelpViewer.
    void hand(std::initializer_list<int> topics) { ctx().yardim_no = QList<int>(topics); }
    // Collects the topics of the nine button places, in place order. It asks isHidden() because
    // the tests never show the viewer's window, and isVisible() is false for every child of an
    // unshown window.
    QList<int> visibleTopics(const HelpViewer& v) {
        QList<int> r;
        for (int i = 1; i <= 9; ++i)
            if (!v.topicButton(i)->isHidden()) r << v.topicOf(i);
        return r;
    }
    // The workspace's own table, not a copy, so go() here moves the record pointer of the open
    // yardim table. The table must be open under that alias.
    kp::Table& yardim() { return kp::ws()[QStringLiteral("yardim")]; }
    std::map<int, HelpTopic> shipped_;
};

}  // namespace

TEST_F(Help, EveryTopicTheBuiltFormsOpenIsShipped) {
    // main menu help entries 1..5, the viewer's own topic 33
    for (int n : {1, 2, 3, 4, 5, 33}) {
        // Must come before the lookups below: operator[] on the map would insert an empty topic
        // for a number that is absent.
        ASSERT_TRUE(shipped_.count(n)) << n;
        EXPECT_FALSE(shipped_[n].title.isEmpty()) << n;
        EXPECT_LE(shipped_[n].title.size(), 60) << n;
        EXPECT_GT(shipped_[n].text.size(), 80) << n;
    }
    // A topic number is also its row number in the yardim table, which has 150 rows, so a number
    // outside 1 to 150 would have no row.
    for (const auto& [n, t] : shipped_) EXPECT_TRUE(n >= 1 && n <= 150) << n;
}

TEST_F(Help, OneTopicShowsOneButtonAndThatTopic) {
    hand({1});
    HelpViewer v;
    EXPECT_EQ(visibleTopics(v), QList<int>{1});
    EXPECT_EQ(v.topicButton(1)->text(), shipped_[1].title);
    EXPECT_EQ(v.shownTopic(), 1);
    EXPECT_EQ(v.titleBox()->text(), shipped_[1].title);
    EXPECT_EQ(v.textBox()->toPlainText(), shipped_[1].text);
    // shipped help is read-only
    EXPECT_TRUE(v.titleBox()->isReadOnly());
    EXPECT_TRUE(v.textBox()->isReadOnly());
}

TEST_F(Help, FourTopicsInTheOrderHandedIn) {
    hand({2, 3, 1, 4});
    HelpViewer v;
    EXPECT_EQ(visibleTopics(v), (QList<int>{2, 3, 1, 4}));
    for (int place = 1; place <= 4; ++place)
        EXPECT_EQ(v.topicButton(place)->text(), shipped_[v.topicOf(place)].title) << place;
    EXPECT_EQ(v.shownTopic(), 2);
    EXPECT_TRUE(v.topicButton(1)->isChecked());
    // Tells place from topic: with {2, 3, 1, 4} handed in, place 3 holds topic 1, so the click
    // must show topic 1 and not topic 3.
    v.topicButton(3)->click();
    EXPECT_EQ(v.shownTopic(), 1);
    EXPECT_TRUE(v.topicButton(3)->isChecked());
    EXPECT_FALSE(v.topicButton(1)->isChecked());
    EXPECT_EQ(v.textBox()->toPlainText(), shipped_[1].text);
}

TEST_F(Help, NoTopicShowsRow33) {
    // An empty list gives no buttons at all, yet the viewer still shows a topic, falling back to
    // 33.
    hand({});
    HelpViewer v;
    EXPECT_TRUE(visibleTopics(v).isEmpty());
    EXPECT_EQ(v.shownTopic(), 33);
    EXPECT_EQ(v.titleBox()->text(), shipped_[33].title);
}

TEST_F(Help, UnwrittenTopicsShowEmptyAndGetTheirNumber) {
    hand({77, 0, 500});  // 77 has no text yet; 500 lies beyond the table
    HelpViewer v;
    // Of 77, 0 and 500 only 77 gets a button: 0 marks an unused place and 500 has no row.
    EXPECT_EQ(visibleTopics(v), QList<int>{77});
    EXPECT_EQ(v.shownTopic(), 77);
    EXPECT_TRUE(v.titleBox()->text().isEmpty());
    // Row 77 had no shipped text; building the viewer is what puts the topic's number into its
    // y_no.
    ASSERT_TRUE(yardim().go(77));
    EXPECT_EQ(qRound(yardim().n(QStringLiteral("y_no"))), 77);
    // The request for topic 500 must not have lengthened the table.
    EXPECT_EQ(yardim().reccount(), 150);
}

// The start-up writes only the topics that are missing: a topic the office changed is kept.
TEST_F(Help, ShippingWritesOnlyMissingTopicsAndKeepsChangedOnes) {
    // SetUp has shipped the texts once already, so this run meets a table with nothing missing and
    // must still succeed.
    ASSERT_TRUE(shipYardim());
    kp::Table& t = yardim();
    ASSERT_TRUE(t.go(1));
    ASSERT_TRUE(t.replace({{"yardimadi", Value("Bizim başlığımız")}, {"yardimlar", Value("Bizim metnimiz")}}));
    ASSERT_TRUE(t.go(2));
    ASSERT_TRUE(t.replace({{"yardimadi", Value("")}, {"yardimlar", Value("")}}));  // emptied: missing
    ASSERT_TRUE(t.go(90));
    ASSERT_TRUE(t.replace({{"yardimadi", Value("Kendi notumuz")}}));
    ASSERT_TRUE(shipYardim());
    t.go(1);
    EXPECT_EQ(t.s(QStringLiteral("yardimadi")), QStringLiteral("Bizim başlığımız"));
    EXPECT_EQ(t.memo(QStringLiteral("yardimlar")), QStringLiteral("Bizim metnimiz"));
    t.go(2);
    EXPECT_EQ(t.s(QStringLiteral("yardimadi")), shipped_[2].title);
    EXPECT_EQ(t.memo(QStringLiteral("yardimlar")), shipped_[2].text);
    t.go(90);
    EXPECT_EQ(t.s(QStringLiteral("yardimadi")), QStringLiteral("Kendi notumuz"));
}

TEST_F(Help, WebButtonsAreSettingsHiddenWhileEmpty) {
    {
        hand({1});
        HelpViewer v;
        EXPECT_TRUE(v.webButton(1)->isHidden());
        EXPECT_TRUE(v.webButton(2)->isHidden());
    }
    ASSERT_TRUE(dosyaac(QStringLiteral("sabitler"), DataFolder));
    kp::Table& s = kp::ws()[QStringLiteral("sabitler")];
    // In both settings rows sabit_a is the button's caption and sabit_d its address. They are
    // filled before the next viewer is built, since a viewer sets up its buttons from them.
    ASSERT_TRUE(s.go(kHelpWebRow1));
    ASSERT_TRUE(s.replace({{"sabit_a", Value("Destek sayfası")}, {"sabit_d", Value("https://example.org/destek")}}));
    ASSERT_TRUE(s.go(kHelpWebRow2));
    ASSERT_TRUE(s.replace({{"sabit_a", Value("Program")}, {"sabit_d", Value("file:///bin/sh")}}));
    HelpViewer v;
    EXPECT_FALSE(v.webButton(1)->isHidden());
    EXPECT_EQ(v.webButton(1)->text(), QStringLiteral("Destek sayfası"));
    EXPECT_TRUE(v.webButton(2)->isHidden());  // only web addresses are opened
}

// The installation's two buttons open the maker's pages in the default browser through the
// platform's shell interface; a button whose address is empty or no web address stays hidden.
TEST_F(Help, WebButtonsOfTheInstallationOpenTheirPages) {
    ASSERT_TRUE(setInstallationValue(QStringLiteral("yardim_web1_baslik"), QStringLiteral("Destek sayfamız")));
    ASSERT_TRUE(setInstallationValue(QStringLiteral("yardim_web1_adres"), QStringLiteral("https://destek.example.org/kurum")));
    ASSERT_TRUE(setInstallationValue(QStringLiteral("yardim_web2_baslik"), QStringLiteral("Güncellemeler")));
    hand({1});
    {
        HelpViewer v;
        ASSERT_FALSE(v.webButton(1)->isHidden());
        EXPECT_EQ(v.webButton(1)->text(), QStringLiteral("Destek sayfamız"));
        EXPECT_TRUE(v.webButton(2)->isHidden());  // a caption without an address
        v.webButton(1)->click();
        // The scripted dialogs record the opened address under "web", so the test can read it
        // back.
        EXPECT_EQ(dialogs_.texts(QStringLiteral("web")), QStringList{QStringLiteral("https://destek.example.org/kurum")});
    }
    ASSERT_TRUE(setInstallationValue(QStringLiteral("yardim_web2_adres"), QStringLiteral("http://example.org/yeni")));
    HelpViewer v;
    ASSERT_FALSE(v.webButton(2)->isHidden());
    EXPECT_EQ(v.webButton(2)->text(), QStringLiteral("Güncellemeler"));
    v.webButton(2)->click();
    // Index 1 because the click on the first viewer left entry 0. value() yields an empty string
    // if the entry is absent, so the test fails instead of stopping on a bad index.
    EXPECT_EQ(dialogs_.texts(QStringLiteral("web")).value(1), QStringLiteral("http://example.org/yeni"));
    // The caption stays set and only the address is emptied, which must be enough to hide the
    // button.
    ASSERT_TRUE(setInstallationValue(QStringLiteral("yardim_web1_adres"), QString()));
    HelpViewer empty;
    EXPECT_TRUE(empty.webButton(1)->isHidden());
}

TEST_F(Help, YargitHandsTheTopicsOverAndKeepsTheSelectedTable) {
    // Gives the workspace another selected table, so the last check can tell whether yargit
    // restored the selection.
    auto other = kp::Table::cursor({{"x", 'C', 1}});
    kp::ws().put(QStringLiteral("sill"), other);
    QList<int> seen;
    // Queued before the call because yargit blocks while its viewer is open; the lambda runs
    // inside that modal loop.
    QTimer::singleShot(0, [&seen] {
        auto* v = qobject_cast<HelpViewer*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        for (int i = 1; i <= 9; ++i)
            if (!v->topicButton(i)->isHidden()) seen << v->topicOf(i);
        // Ends the modal loop, without which yargit would not return.
        v->closeButton()->click();
    });
    yargit({5, 1});
    EXPECT_EQ(seen, (QList<int>{5, 1}));
    // The two topics are padded with zeros to the nine button places.
    EXPECT_EQ(ctx().yardim_no, (QList<int>{5, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("sill"));
}

// Another PC holds the row of the topic: the viewer cannot write its number, but still shows the
// topic and writes nothing else (the shipped texts are start-up's work).
TEST_F(Help, ARowHeldElsewhereStillShowsItsTopic) {
    ASSERT_TRUE(dosyaac(QStringLiteral("yardim"), DataFolder));
    ASSERT_TRUE(yardim().go(1));
    // Clears the number in row 1 so that the viewer has something to write there and runs into the
    // lock.
    ASSERT_TRUE(yardim().replace(QStringLiteral("y_no"), Value(0)));
    ASSERT_TRUE(yardim().go(2));
    ASSERT_TRUE(yardim().replace(QStringLiteral("yardimadi"), Value("Kendi notumuz")));
    // A second, shared opening of the same file stands in for the other PC. lockRecord() locks the
    // current row, hence go(1) first.
    auto other = kp::Table::open(yardim().path(), kp::OpenMode::Shared);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other.value()->go(1));
    ASSERT_TRUE(other.value()->lockRecord());
    // The lock wait is shortened to 100 ms so the refused write ends quickly, and is put back
    // afterwards because the setting outlives this test.
    const int saved = kp::lock::waitMs();
    kp::lock::setWaitMs(100);
    {
        hand({1, 2});
        HelpViewer v;
        EXPECT_EQ(visibleTopics(v), (QList<int>{1, 2}));
        EXPECT_EQ(v.shownTopic(), 1);
        EXPECT_EQ(v.titleBox()->text(), shipped_[1].title);
        EXPECT_EQ(v.textBox()->toPlainText(), shipped_[1].text);
        EXPECT_EQ(v.topicButton(2)->text(), QStringLiteral("Kendi notumuz"));  // not shipped again
    }
    kp::lock::setWaitMs(saved);
    other.value()->close();
    ASSERT_TRUE(yardim().go(1));
    // Still 0, so the viewer gave up the write and left the held row as it was.
    EXPECT_EQ(qRound(yardim().n(QStringLiteral("y_no"))), 0);
}
