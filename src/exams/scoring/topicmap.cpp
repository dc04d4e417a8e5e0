/*
 * Reads and writes the fields of a question map through a table handle that is passed in, with no
 * widget involved. Work on one test goes through rowsOfTest, which picks rows by testno; the
 * single-row writers act on the row the handle stands on, so the caller positions it first, and at
 * end of file they write nothing. Tile states and colours are vectors indexed by the tile number
 * itself, and dropTile needs the colours handed back to it. The law-group functions address rows 1
 * to 10 by record number and put the pointer back after a complete run.
 */
#include "exams/scoring/topicmap.h"

#include "exams/scoring/procedures.h"
#include "platform/query.h"
#include "platform/text.h"

namespace kc {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Rounds instead of truncating, so a stored 2.9999 counts as 3.
int whole(const kp::Table& t, const char* field) { return qRound(t.n(u8(field))); }

// Capitals only: a blank, a lower-case "a" or an "F" is not a keyed position.
bool answerLetter(QChar c) { return c >= u'A' && c <= u'E'; }

// Every row of `test`, in the handle's order; the pointer is back where it was afterwards.
template <class F>
void rowsOfTest(kp::Table& map, int test, F&& f) {
    kp::query::forEachRow(map, [&](kp::Table& t) {
        // The test is compared row by row, so no filter is set here on the caller's handle.
        if (whole(t, "testno") == test) f(t);
    });
}

}  // namespace

TopicModel TopicModel::fromContext() {
    const Context& c = ctx();
    TopicModel m;
    m.type = c.ak_sinav;
    // Capped to the bounds of the Array2 members; sub-tests stop at 5 because column 6 holds the
    // test itself.
    m.maxtest = std::min(c.maxtest, 12);
    m.maxders = std::min(c.maxders, 5);
    m.dersler = c.r_dersler;
    m.konuno = c.r_konuno;
    m.ssdbf = c.r_ssdbf;
    m.ssgercek = c.r_ssgercek;
    return m;
}

int topicGroup(const TopicModel& m, int testno, int dersno) {
    if (testno < 1 || testno > 12) return 0;
    // storeSubTest writes dersno 0 for a cleared sub-test, so such a question falls under the
    // test's group.
    if (dersno < 1) return m.konuno.value(testno, 6);
    const int own = m.konuno.value(testno, dersno);
    return own != 0 ? own : m.konuno.value(testno, 6);
}

QString topicPoolText(int subject) { return soldasifir(QString::number(subject), 2) + u' ' + kp::trim(ctx().adersler.value(subject)); }

QStringList subTestList(const TopicModel& m, int test) {
    int k = 0;
    // k is the highest named position, not the number of names: with names at 1 and 3 it is 3. The
    // gap at 2 stays in the list so that position plus one remains the sub-test number.
    for (int i = 1; i <= 5; ++i)
        if (!kp::trim(m.dersler.value(test, i)).isEmpty()) k = i;
    QStringList list;
    for (int i = 1; i <= k; ++i) list << kp::trim(m.dersler.value(test, i));
    list << QString();
    return list;
}

kp::Status storeTopicCode(kp::Table& map, kp::Table& konular, int group, const QString& typed) {
    if (map.eof()) return {};
    if (group < 1 || group > 25) return map.replace(u8("konu_kod"), kp::Value(u8(" ")));
    QString code = kp::trim(typed);
    int subject = group;
    // The sign goes before padding: in group 7, "123" is sought as "07000123" but "+123" as
    // "41000123".
    if (code.startsWith(u'+')) {
        code = code.mid(1);
        subject = 41;
    }
    const QString padded = soldasifir(code, 6);
    // The handle may carry another filter or order, while the key is built for konukodx. Both stay
    // changed after the call.
    konular.setFilter({});
    konular.setOrder(u8("konukodx"));
    const bool found = konular.seek(soldasifir(QString::number(subject), 2) + padded, true);
    // An unknown code still gets its subject text in konu_alt; only the name and the code become
    // "-".
    return map.replace({{u8("konu_ANA"), kp::Value(found ? konular.c(u8("konuadi")) : u8("-"))},
                        {u8("konu_kod"), kp::Value(found ? padded : u8("-"))},
                        {u8("konu_alt"), kp::Value(topicPoolText(subject))}});
}

kp::Status storePickedTopic(kp::Table& map, int group, const QString& ilkkonu) {
    if (map.eof()) return {};
    // The name starts right behind the six code characters, at offset 6, and is cut to 180.
    return map.replace({{u8("konu_ANA"), kp::Value(ilkkonu.mid(6, 180))},
                        {u8("konu_kod"), kp::Value(soldasifir(ilkkonu.left(6), 6))},
                        {u8("konu_alt"), kp::Value(topicPoolText(group))}});
}

kp::Status storeSubTest(kp::Table& map, const TopicModel& m, int index, const QString& name) {
    if (map.eof()) return {};
    // Clearing leaves konu_alt as it was.
    if (kp::trim(name).isEmpty())
        return map.replace({{u8("ders_ad"), kp::Value(name)}, {u8("dersno"), kp::Value(0)}});
    if (kp::Status s = map.replace({{u8("ders_ad"), kp::Value(name)}, {u8("dersno"), kp::Value(index)}}); !s) return s;
    const int group = topicGroup(m, whole(map, "testno"), index);
    if (group >= 1 && group <= 41) return map.replace(u8("konu_alt"), kp::Value(topicPoolText(group)));
    return {};
}

std::array<int, 5> recountSubTests(kp::Table& map, int test) {
    std::array<int, 5> counts{};
    rowsOfTest(map, test, [&counts](kp::Table& t) {
        const int d = whole(t, "dersno");
        const QString a = t.c(u8("a_cev"));
        if (d >= 1 && d <= 5 && !a.isEmpty() && answerLetter(a.at(0))) ++counts[size_t(d - 1)];
    });
    return counts;
}

kp::Status storeTestSubject(kp::Table& map, int test, const QString& ilkders) {
    // The text begins with the two-digit subject: "07 ..." gives 7.
    const int subject = int(kp::val(ilkders.left(2)));
    kp::Status result;
    // The callback cannot stop the walk, so after a failed write the remaining rows are passed
    // over by the result check. Rows written before the failure keep the new subject.
    rowsOfTest(map, test, [&](kp::Table& t) {
        if (result.ok())
            result = t.replace({{u8("konuno"), kp::Value(subject)}, {u8("konu_alt"), kp::Value(ilkders.left(25))}});
    });
    return result;
}

std::vector<TileState> tileStates(kp::Table& map, int test, int questions) {
    // One slot more than there are tiles, so that a question number is its own index.
    std::vector<TileState> tiles(kTiles + 1, TileState::Hidden);
    // A shown tile starts as used and becomes available only when a question of the test bears it
    // as its A number.
    for (int n = 1; n <= std::min(questions, kTiles); ++n) tiles[size_t(n)] = TileState::Used;
    std::vector<int> used;
    rowsOfTest(map, test, [&](kp::Table& t) {
        const int a = whole(t, "a_kit");
        if (a >= 1 && a <= kTiles) tiles[size_t(a)] = TileState::Available;
        if (const int b = whole(t, "b_kit"); b >= 1 && b <= kTiles) used.push_back(b);
    });
    // Applied after the walk: if question 1 holds B number 5, the later row with A number 5 would
    // otherwise make tile 5 available again.
    for (int b : used) tiles[size_t(b)] = TileState::Used;
    return tiles;
}

std::vector<QColor> tileColours(kp::Table& map, int test) {
    // Blue for a test without sub-tests and for its first one; one colour for each further one.
    static const QColor palette[] = {QColor(40, 90, 200), QColor(40, 90, 200), QColor(140, 60, 170), QColor(0, 130, 130),
                                     QColor(200, 110, 20), QColor(150, 80, 50)};
    std::vector<QColor> colours(kTiles + 1, palette[0]);
    rowsOfTest(map, test, [&](kp::Table& t) {
        const int a = whole(t, "a_kit");
        // The clamp keeps a dersno outside 0..5 from reading past the palette.
        const int d = std::clamp(whole(t, "dersno"), 0, 5);
        if (a >= 1 && a <= kTiles) colours[size_t(a)] = palette[d];
    });
    return colours;
}

kp::Result<Drop> dropTile(kp::Table& map, int tile, const std::vector<QColor>& colours) {
    if (map.eof() || tile < 1 || tile > kTiles || int(colours.size()) <= kTiles) return Drop::AlreadyMapped;
    const int own = whole(map, "a_kit");
    // A row without a usable A number gets an invalid colour, which equals no palette colour, so
    // the drop is refused.
    const QColor ownColour = own >= 1 && own <= kTiles ? colours[size_t(own)] : QColor();
    if (ownColour != colours[size_t(tile)]) return Drop::OtherSubTest;
    // Tested after the colour, so a mapped row of another sub-test reports OtherSubTest.
    if (whole(map, "b_kit") > 0) return Drop::AlreadyMapped;
    if (kp::Status s = map.replace(u8("b_kit"), kp::Value(tile)); !s) return s;
    return Drop::Stored;
}

QString deriveBookletKey(kp::Table& map, int test, int width) {
    QString key(std::max(0, width), u' ');
    rowsOfTest(map, test, [&](kp::Table& t) {
        const int b = whole(t, "b_kit");
        const QString a = t.c(u8("a_cev"));
        // A question keyed "C" with B number 3 puts "C" at index 2; numbers beyond the width are
        // passed over.
        if (b >= 1 && b <= width) key[b - 1] = a.isEmpty() ? u' ' : a.at(0);
    });
    return key;
}

QString pointsText(const QString& typed) {
    const double v = kp::val(typed);
    const QString s = kp::str(v, 5, 2);
    // An asterisk in the text means the number did not fit: "123456" overflows five characters and
    // is formatted again ten wide, then trimmed.
    return s.contains(u'*') ? kp::trim(kp::str(v, 10, 0)) : s;
}

LawGroups loadLawGroups(kp::Table& map) {
    LawGroups groups;
    // 0 stands for "no current row", which sends the pointer to the top at the end.
    const int here = map.eof() ? 0 : map.recno();
    for (int g = 1; g <= 10; ++g) {
        if (!map.go(g)) continue;
        LawGroup& l = groups[size_t(g - 1)];
        l.name = kp::rtrim(map.c(u8("ders_ad")));
        l.first = QString::number(whole(map, "a_kit"));
        l.last = QString::number(whole(map, "b_kit"));
        // lazim1 is text in the map; an empty one is shown as "0.00".
        l.points = QString::number(kp::val(map.c(u8("lazim1"))), 'f', 2);
        l.wrongs = QString::number(qRound(kp::val(map.c(u8("lazim2")))));
    }
    if (here == 0 || !map.go(here)) map.goTop();
    return groups;
}

kp::Status resetLawGroups(kp::Table& map) {
    kp::Status result;
    // Runs before the defaults are written, since it would otherwise wipe the first position of
    // row 2 again.
    kp::query::forEachRow(map, [&result](kp::Table& t) {
        if (result.ok()) result = t.replace(u8("a_kit"), kp::Value(0));
    });
    if (!result) return result;
    const struct {
        int row, first, last;
        const char* name;
    } defaults[] = {{1, 1, 100, "GURUP-1"}, {2, 101, 200, "GURUP-2"}};
    const int here = map.eof() ? 0 : map.recno();
    for (const auto& d : defaults) {
        // A map without that row is no error here; the default is passed over.
        if (!map.go(d.row)) continue;
        if (kp::Status s = map.replace({{u8("a_kit"), kp::Value(d.first)}, {u8("b_kit"), kp::Value(d.last)},
                                        {u8("lazim1"), kp::Value(QString())}, {u8("lazim2"), kp::Value(QString())},
                                        {u8("ders_ad"), kp::Value(u8(d.name))}});
            !s)
            return s;
    }
    if (here == 0 || !map.go(here)) map.goTop();
    return {};
}

QString lawGroupsRefusal(const LawGroups& groups) {
    QString refusal;
    // Each failing box overwrites the message of the one before: a first position of 250 and then
    // points of -1 end with the "below zero" text. The wrongs are not checked.
    auto check = [&refusal](const QString& text) {
        const double v = kp::val(text);
        if (v > 200) refusal = u8("Değerler 200 den fazla olamaz");
        else if (v < 0) refusal = u8("Değerler sıfırdan az olamaz");
    };
    for (const LawGroup& g : groups) check(g.first);
    for (const LawGroup& g : groups) check(g.last);
    for (const LawGroup& g : groups) check(g.points);
    return refusal;
}

kp::Status storeLawGroups(kp::Table& map, const LawGroups& groups) {
    const int here = map.eof() ? 0 : map.recno();
    // Every row is there before the first is written: the groups are stored whole or not at all.
    for (int g = 1; g <= 10; ++g)
        if (!map.go(g) || map.deleted()) {
            if (here == 0 || !map.go(here)) map.goTop();
            return kp::Status::error(u8("Soru haritasında %1. gurubun satırı yok; gruplar kaydedilmedi.").arg(g));
        }
    for (int g = 1; g <= 10; ++g) {
        map.go(g);
        const LawGroup& l = groups[size_t(g - 1)];
        // Positions lose their decimals ("12.7" becomes 12), while points and wrongs go in as
        // padded text.
        if (kp::Status s = map.replace({{u8("ders_ad"), kp::Value(l.name.left(12))},
                                        {u8("a_kit"), kp::Value(int(kp::val(l.first)))},
                                        {u8("b_kit"), kp::Value(int(kp::val(l.last)))},
                                        {u8("lazim1"), kp::Value(kp::str(kp::val(l.points), 5, 2))},
                                        {u8("lazim2"), kp::Value(kp::str(kp::val(l.wrongs), 10, 0))}});
            !s)
            return s;
    }
    if (here == 0 || !map.go(here)) map.goTop();
    return {};
}

}  // namespace kc
