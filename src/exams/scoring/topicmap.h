#pragma once
// Rules of the question-map editors (no widgets): topic groups and topic codes of the question
// map `konu_<stem>`, the sub-test recount, the booklet-B number tiles and the derived booklet-B
// key, the per-question points of screening exams and the ten law-faculty question groups.
//
// Functions that write work on the current row of the map handle given to them, or on the rows
// of one test; they never move another handle of the same table.
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/context.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// The exam-type values the editors use, copied when an editor opens, so that a later exam opened
// meanwhile does not change what an open editor works on.
struct TopicModel {
    int type = 0;
    int maxtest = 0;
    int maxders = 0;
    Array2<QString, 12, 6> dersler;  // names: (t, 1..5) sub-tests, (t, 6) the test
    Array2<int, 12, 6> konuno;       // topic groups (subject numbers 1..41, 0 none)
    Array2<int, 12, 6> ssdbf;        // question counts as laid out
    Array2<int, 12, 6> ssgercek;     // real question counts
    static TopicModel fromContext();
    int questions(int test) const { return ssdbf.value(test, 6); }
};

// ---- topics ----
// konunobul: testno 0 gives 0; no sub-test the test's group; otherwise the sub-test's group, or
// the test's when the sub-test has none.
int topicGroup(const TopicModel& m, int testno, int dersno);
// The "Konu Havuzu" text of a subject: its two-digit code, a blank and its name from adersler.
QString topicPoolText(int subject);
// altdersbul: the names of sub-tests 1..k (k the highest named one; an unnamed one below it an
// empty entry), then the blank entry that stands for no sub-test.
QStringList subTestList(const TopicModel& m, int test);

// kodgirildi on the current row of `map`: for a topic group 1..25 the typed code ("+" in front
// looks under subject 41) is zero-padded to six and sought in `konular` (order konukodx); the
// row gets the topic's code and name, or "-" and "-"; konu_alt the subject. Any other group: the
// code becomes a single blank and nothing else changes.
kp::Status storeTopicCode(kp::Table& map, kp::Table& konular, int group, const QString& typed);
// The topic picker's answer for the current row: ilkkonu = six-character code + name.
kp::Status storePickedTopic(kp::Table& map, int group, const QString& ilkkonu);
// dersdegisti on the current row: entry `index` (1-based) of the sub-test list named `name`.
// An empty name clears the sub-test; otherwise dersno = index and, for a group 1..41, konu_alt
// the group's subject.
kp::Status storeSubTest(kp::Table& map, const TopicModel& m, int index, const QString& name);
// testsorusayi: questions of `test` per sub-test 1..5, counting only positions keyed A to E.
std::array<int, 5> recountSubTests(kp::Table& map, int test);
// The type-5 subject choice: every row of `test` gets konuno = the subject and konu_alt the
// picker's ilkders (code + name of 20), cut to 25.
kp::Status storeTestSubject(kp::Table& map, int test, const QString& ilkders);

// ---- booklet B ----
constexpr int kTiles = 200;
enum class TileState { Hidden, Available, Used };
// yesiller, for `test` with `questions` questions: tiles 1..questions shown (all 200 at most),
// the A numbers of the test available, the B numbers already given used.
std::vector<TileState> tileStates(kp::Table& map, int test, int questions);
// The colour of each tile 1..200 (index 0 unused): the colour of the sub-test of the test's
// question bearing that A number, so that a number of another sub-test is refused on a drop.
std::vector<QColor> tileColours(kp::Table& map, int test);
enum class Drop { Stored, AlreadyMapped, OtherSubTest };
// dragdrop1 on the current row: refused when tile `tile`'s colour differs from that of the row's
// own A number; kept when the row already has a B number; otherwise b_kit = tile.
kp::Result<Drop> dropTile(kp::Table& map, int tile, const std::vector<QColor>& colours);
// The booklet-B key of `test`: at each B number the A key letter of the question mapped there
// (the later row wins), blanks where none is mapped; `width` characters, the test's full
// question count.
QString deriveBookletKey(kp::Table& map, int test, int width);

// ---- per-question points ----
// A points cell as stored: the leading number of the text right-aligned in five characters with
// two decimals where they fit (" 2.50", "100.0", " 1000"); no number " 0.00". A whole part too
// wide for five characters is kept as the whole number itself.
QString pointsText(const QString& typed);

// ---- law-faculty groups ----
struct LawGroup {
    QString name;        // ders_ad
    QString first;       // a_kit, as typed
    QString last;        // b_kit
    QString points;      // lazim1
    QString wrongs;      // lazim2
};
using LawGroups = std::array<LawGroup, 10>;
// Rows 1..10 of the map (a missing row gives an empty group); numbers as the boxes show them.
LawGroups loadLawGroups(kp::Table& map);
// sifir: every row's first position 0; rows 1 and 2 "GURUP-1" 1..100 and "GURUP-2" 101..200
// with empty points and wrongs.
kp::Status resetLawGroups(kp::Table& map);
// The first positions, then the last positions, then the points: "Değerler 200 den fazla olamaz"
// above 200, "Değerler sıfırdan az olamaz" below 0; the message of the last failing box; empty
// when all pass.
QString lawGroupsRefusal(const LawGroups& groups);
// Rows 1..10: name cut to 12, positions, points " 2.50", wrongs right-aligned in ten.
kp::Status storeLawGroups(kp::Table& map, const LawGroups& groups);

}  // namespace kc
