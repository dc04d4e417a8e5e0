/*
 * Joins the keys stored per test and booklet into one text per booklet, counts the real questions
 * and notes the place of each position. sorusayiBUL does the table work: it reads the key columns
 * and the question map, lets unpackKeys compute everything in memory, then writes a_cev and the
 * context. Position p (0-based) of a joined text and record p + 1 of the map describe the same
 * question.
 */
#include "exams/reading/keys.h"

#include "exams/reading/examtables.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kc {

QChar keyLetter(QChar c) {
    const QChar u = c.toUpper();
    return (u >= u'A' && u <= u'E') || u == u'Y' ? u : QChar(u'-');
}

UnpackedKeys unpackKeys(const std::array<QString, 4>& joined, const std::vector<QuestionPlace>& places, int maxtest) {
    UnpackedKeys k;
    // Booklet A sets the length: if A holds 5 letters and B 7, the last two of B are dropped.
    const int n = int(joined[0].size());
    for (QString& b : k.booklets) b.reserve(n);
    for (int p = 0; p < n; ++p) {
        const QuestionPlace place = p < int(places.size()) ? places[size_t(p)] : QuestionPlace{};
        for (size_t b = 0; b < 4; ++b) {
            const QChar c = p < joined[b].size() ? keyLetter(joined[b][p]) : QChar(u'-');
            k.booklets[b] += c;
            // "Y" counts as a question too. A place of test 3, sub-test 2 raises (3,6) and (3,2);
            // with sub-test 0 only the total in column 6 grows.
            if (b == 0 && c != u'-' && place.testno >= 1 && place.testno <= 12) {
                k.real(place.testno, 6) += 1;
                if (place.dersno >= 1 && place.dersno <= 5) k.real(place.testno, place.dersno) += 1;
            }
        }
        const bool inExam = place.testno > 0 && place.testno <= maxtest;
        // A 0 is stored rather than nothing, so both lists stay aligned with the key texts.
        k.tests.append(inExam ? place.testno : 0);
        k.subTests.append(inExam ? place.dersno : 0);
    }
    return k;
}

kp::Status sorusayiBUL() {
    Context& c = ctx();
    kp::Table* list = kp::ws().get(c._sinav);
    kp::Table* map = kp::ws().get(c.sele2);
    if (!list || !map)
        return kp::Status::error(QString::fromUtf8("Sınav listesi ya da soru tablosu açık değil."));

    // The exam's row as it is stored now: a key written meanwhile through another handle (the
    // topic map's booklet-B key, another PC's key editor) is read, not this handle's old copy.
    if (!list->eof()) list->refresh();
    std::array<QString, 4> joined;
    const QString booklets = QStringLiteral("abcd");
    for (int i = 1; i <= std::min(c.maxtest, 12); ++i)
        for (int b = 0; b < 4; ++b) joined[size_t(b)] += columnText(*list, u"test"_qs + QString::number(i) + booklets[b]);

    map->setFilter({});
    std::vector<QuestionPlace> places;
    const int n = int(joined[0].size());
    // Reading stops at the first record that is not there; unpackKeys gives the positions after it
    // test 0.
    for (int p = 1; p <= n && map->go(p); ++p)
        places.push_back({int(columnNumber(*map, u"testno"_qs)), int(columnNumber(*map, u"dersno"_qs))});

    UnpackedKeys k = unpackKeys(joined, places, c.maxtest);
    for (int p = 1; p <= int(places.size()); ++p) {
        if (!map->go(p)) break;
        // A failed write returns before the context is touched, but the rows written so far keep
        // their new letter.
        if (kp::Status s = map->replace(u"a_cev"_qs, kp::Value(QString(k.booklets[0][p - 1]))); !s) return s;
    }
    c.tumcevapa = k.booklets[0];
    c.tumcevapb = k.booklets[1];
    c.tumcevapc = k.booklets[2];
    c.tumcevapd = k.booklets[3];
    c.r_ssgercek = k.real;
    c.dizina1.items = k.tests;
    c.dizina2.items = k.subTests;
    map->goTop();
    kp::ws().select(c.sele2);
    return {};
}

}  // namespace kc
