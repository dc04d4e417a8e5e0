/*
 * Turns answer sheets held in memory into result rows for three analyses: counts and topics per
 * question, averages per school and class, and success per class and subject. The item analysis
 * and the student lists share one sheet filter, so the same selection takes the same sheets in
 * both. The comparison hangs on the order of its criteria list: criterion i has its average and
 * its tick at index i - 1, because criterion 0 averages nothing. The class analysis runs in steps,
 * from counts per question to means per topic or subject to the chart text of one group. Nothing
 * is kept between calls; data passes through arguments and return values.
 */
#include "exams/reports/analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/chart.h"
#include "platform/text.h"

namespace kc::analysis {

double successRatio(int rights, int wrongs, int blanks) {
    const int n = rights + wrongs + blanks;
    // Multiplying by 100.0 first moves the division into double; 2 rights, 1 wrong and 0 blanks
    // give 200.0 / 3, so 66.67. The n > 0 test keeps an uncounted question from dividing by zero.
    return n > 0 ? kp::roundHalfAway(rights * 100.0 / n, 2) : 0.0;
}

QChar Sheet::mark(int t, int q) const {
    // Both numbers count from 1. A test or question outside the stored marks reads as a blank, so
    // callers need no range check of their own and short mark strings count as unanswered.
    if (t < 1 || t > int(marks.size())) return u' ';
    const QString& m = marks[size_t(t - 1)];
    return q >= 1 && q <= m.size() ? m.at(q - 1) : QChar(u' ');
}

// ---------------------------------------------------------------- item analysis

bool bookletMatches(const QString& ca, int booklet) {
    const QString c = ca.trimmed();
    switch (booklet) {
    case 2: return c == u"B";
    case 3: return c == u"C";
    case 4: return c == u"D";
    // Any number other than 2, 3 or 4 lands here too, so an unexpected booklet value behaves like
    // booklet A.
    default: return c.isEmpty() || c == u"A" || c == u"a";
    }
}

namespace {
// An unset filter accepts any code, while a filter that is set but blank accepts only sheets whose
// code is blank as well.
bool sameCode(const std::optional<QString>& want, const QString& have) { return !want || kp::trim(*want) == kp::trim(have); }
}  // namespace

bool selected(const Sheet& s, const Selection& sel) {
    return bookletMatches(s.ca, sel.booklet) && sameCode(sel.okul, s.okul) && sameCode(sel.bolum, s.bolum) &&
           sameCode(sel.sinif, s.sinif);
}

std::vector<ItemRow> itemAnalysis(const topics::ExamShape& exam, const std::vector<Sheet>& sheets,
                                  const Selection& sel, const std::vector<MapEntry>& map) {
    const bool b = sel.booklet == 2;
    // The key is one string running through the tests in order, without gaps. It is indexed by the
    // overall row number, not by the question's number within its test.
    const QString& key = b ? exam.keyB : exam.keyA;
    std::vector<ItemRow> rows;
    for (size_t t = 0; t < exam.positions.size(); ++t)
        for (int q = 1; q <= exam.positions[t]; ++q) {
            ItemRow r;
            r.soru = q;
            r.test = int(t) + 1;
            r.ders = t < exam.names.size() ? kp::trim(exam.names[t]) : QString();
            // The row's index before it is appended is its position in the key: with tests of 20
            // and 15 questions, question 1 of test 2 is row 20. A key shorter than the exam leaves
            // the remaining rows with a blank letter, and those are not counted.
            const int x = int(rows.size());
            r.ca = x < key.size() ? key.at(x) : QChar(u' ');
            rows.push_back(r);
        }
    // Counters per position: A..E, then every other mark.
    std::vector<std::array<int, 6>> n(rows.size(), std::array<int, 6>{});
    for (const Sheet& s : sheets) {
        if (!selected(s, sel)) continue;
        for (size_t x = 0; x < rows.size(); ++x) {
            if (!keyLetter(rows[x].ca)) continue;
            const QChar m = s.mark(rows[x].test, rows[x].soru);
            // "A" to "E" map to slots 0 to 4 by their distance from "A"; slot 5 collects
            // everything else. The keyLetter test has to come first, since another character would
            // index outside the six slots.
            ++n[x][keyLetter(m) ? m.unicode() - u'A' : 5];
        }
    }
    for (size_t x = 0; x < rows.size(); ++x) {
        ItemRow& r = rows[x];
        if (!keyLetter(r.ca)) continue;
        r.a = n[x][0], r.b = n[x][1], r.c = n[x][2], r.d = n[x][3], r.e = n[x][4], r.bos = n[x][5];
        // The rights are the counter of the key's own letter, and the wrongs are what remains of
        // the five letters. With key B and counts 3, 10, 2, 0, 1 and 4 blanks, that gives 10
        // right, 6 wrong and 10 * 100 / 20 = 50 per cent.
        r.dog = n[x][size_t(r.ca.unicode() - u'A')];
        r.yan = r.a + r.b + r.c + r.d + r.e - r.dog;
        r.basari = successRatio(r.dog, r.yan, r.bos);
    }
    // Topics: record x of test t puts its topic on the question its booklet number names.
    int offset = 0, x = 0;
    for (size_t t = 0; t < exam.positions.size(); ++t) {
        const int q = exam.positions[t];
        for (int i = 0; i < q; ++i, ++x) {
            // The map may end before the exam does. This break leaves just the inner loop; x then
            // stays at the map's end, so later tests place no topics either.
            if (x >= int(map.size())) break;
            const MapEntry& m = map[size_t(x)];
            const int k = b ? m.bkit : m.akit;
            // The booklet number counts within the test, so offset, the questions of the earlier
            // tests, is added: offset 20 and number 5 reach row 24. The bound k <= q keeps a topic
            // from spilling into the next test. If two records name the same question, the later
            // one wins.
            if (k > 0 && k <= q) rows[size_t(offset + k - 1)].konu = kp::trim(m.konu).left(40);
        }
        offset += q;
    }
    return rows;
}

namespace {
// The order is tied to the case numbers in listed(): kind k uses entry k - 1, and kinds 5 to 9
// follow the letters A to E. Both places have to change together.
const char* const kListCaptions[kListKinds] = {"Tüm liste",          "Doğru işaretleyen", "Yanlış işaretleyen",
                                              "Boş bırakan",        "A   işaretleyen",   "B   işaretleyen",
                                              "C   işaretleyen",    "D   işaretleyen",   "E   işaretleyen"};
}  // namespace

QString listCaption(int kind) {
    return kind >= 1 && kind <= kListKinds ? QString::fromUtf8(kListCaptions[kind - 1]) : QString();
}

QString listHeading(int kind) { return listCaption(kind) + QStringLiteral(" Öğrenciler"); }

bool listed(int kind, QChar mark, QChar key) {
    switch (kind) {
    case 1: return true;
    case 2: return kp::trUpper(QString(mark)) == QString(key);
    case 3: return keyLetter(mark) && mark != key;
    case 4: return !keyLetter(mark);
    // The letter is computed from the kind, for example kind 7 gives "A" + 2 = "C". The key plays
    // no part here, so the students who chose the right letter are listed too.
    case 5: case 6: case 7: case 8: case 9: return mark == QChar(u'A' + (kind - 5));
    default: return false;
    }
}

std::vector<ListedStudent> listStudents(const std::vector<Sheet>& sheets, const Selection& sel, int test, int soru,
                                        QChar key, int kind) {
    std::vector<ListedStudent> out;
    // This applies to the full list as well: a question with a cancelled or missing key lists
    // nobody, whatever the kind.
    if (!keyLetter(key)) return out;
    for (const Sheet& s : sheets) {
        if (!selected(s, sel)) continue;
        const QChar m = s.mark(test, soru);
        if (!listed(kind, m, key)) continue;
        ListedStudent l;
        // Numbered from the rows already listed, so the numbers run 1, 2, 3 without gaps however
        // many sheets are skipped. The order is that of the sheets.
        l.no = int(out.size()) + 1;
        l.ogrenci = kp::rtrim(s.isim).left(20);
        l.oc = m;
        l.okul = s.okul.left(3);
        l.sinif = s.sinif.left(8);
        out.push_back(l);
    }
    return out;
}

QString itemPrintHeading(bool topics) {
    return topics ? QStringLiteral("   K O N U L A R")
                  : QStringLiteral("      A       B       C       D       E      Boş");
}

// ---------------------------------------------------------------- group comparison

std::vector<Criterion> comparisonCriteria(const CompareShape& shape) {
    std::vector<Criterion> out;
    // Has to stay at index 0: the averages, ticks and print columns all start at index 1 and
    // subtract one, and sorting treats 0 as the building order.
    Criterion first;
    first.caption = QStringLiteral("Okul-Sınıf");
    out.push_back(first);
    for (int p = 1; p <= shape.scores.size(); ++p) {
        Criterion c;
        c.caption = kp::trim(shape.scores[p - 1]);
        // The zero is appended after arg() because Qt would read "%10" as place marker 10 and
        // swallow it. Score 3 becomes "puan30".
        c.column = QStringLiteral("puan%1").arg(p) + u'0';
        c.kind = Criterion::Score;
        c.score = p;
        out.push_back(c);
    }
    for (int t = 1; t <= shape.tests.size(); ++t) {
        Criterion c;
        c.caption = kp::trim(shape.tests[t - 1]);
        c.column = QStringLiteral("testnet%1").arg(t);
        c.kind = Criterion::TestNet;
        c.test = t;
        out.push_back(c);
    }
    for (int t = 1; t <= int(shape.subtests.size()); ++t)
        for (int s = 1; s <= shape.subtests[size_t(t - 1)].size(); ++s) {
            const QString name = kp::trim(shape.subtests[size_t(t - 1)][s - 1]);
            // A sub-test without a name gets no criterion, but s still advances, so the next one
            // keeps its own number: if sub-test 2 of test 1 is blank, the third is still "t1d3n".
            if (name.isEmpty()) continue;
            Criterion c;
            c.caption = name;
            c.column = QStringLiteral("t%1d%2n").arg(t).arg(s);
            c.kind = Criterion::SubNet;
            c.test = t;
            c.sub = s;
            out.push_back(c);
        }
    return out;
}

std::vector<bool> openingTicks(size_t criteria) {
    std::vector<bool> out;
    // Entry i - 1 is the tick of criterion i. With 20 criteria the result has 19 entries, the
    // first 14 of them true.
    for (size_t i = 1; i < criteria; ++i) out.push_back(i <= size_t(kPrintedColumns));
    return out;
}

namespace {

// n / d rounded half away from zero, d > 0.
long long roundedQuotient(long long n, long long d) {
    // Integer arithmetic avoids binary rounding errors at the halves. Working on the absolute
    // value and restoring the sign afterwards makes both directions round alike: 5 / 2 gives (10 +
    // 2) / 4 = 3, and -5 / 2 gives -3.
    const long long q = (std::llabs(n) * 2 + d) / (2 * d);
    return n < 0 ? -q : q;
}

// The average of one criterion over `rows` of `sheets`, rounded to its decimals.
double average(const Criterion& c, const std::vector<const CompareSheet*>& rows, int dogyan) {
    if (rows.empty()) return 0;
    // Divides by the number of sheets in the group, not by the number that hold a value. A sheet
    // lacking the score, net or sub-test therefore weighs in as 0.
    const long long n = (long long)rows.size();
    if (c.kind == Criterion::SubNet) {
        long long d = 0, y = 0;
        for (const CompareSheet* s : rows) {
            // An empty list stands in for a sheet that has no entry for this test, so the range
            // check below handles both missing tests and missing sub-tests.
            const auto& t = size_t(c.test - 1) < s->subs.size() ? s->subs[size_t(c.test - 1)] : std::vector<std::pair<int, int>>{};
            if (size_t(c.sub - 1) < t.size()) {
                d += t[size_t(c.sub - 1)].first;
                y += t[size_t(c.sub - 1)].second;
            }
        }
        // (d - y / dogyan) / n in hundredths, exactly.
        if (dogyan <= 0) return roundedQuotient(d * 100, n) / 100.0;
        // The fraction is widened by dogyan so that it stays whole until the one rounding. With 7
        // rights, 3 wrongs, dogyan 4 and 2 sheets: (28 - 3) * 100 / 8 = 312.5, rounded to 313,
        // which is 3.13.
        return roundedQuotient((d * dogyan - y) * 100, n * dogyan) / 100.0;
    }
    const int dec = c.decimals();
    const double scale = dec == 3 ? 1000.0 : 100.0;
    long long sum = 0;
    for (const CompareSheet* s : rows) {
        const std::vector<double>& v = c.kind == Criterion::Score ? s->scores : s->nets;
        const size_t i = size_t((c.kind == Criterion::Score ? c.score : c.test) - 1);
        // Each value becomes a whole number of thousandths (scores) or hundredths (nets) before it
        // is added, 85.125 being 85125, so the sum is exact and does not depend on the order of
        // the sheets.
        if (i < v.size()) sum += std::llround(v[i] * scale);
    }
    return roundedQuotient(sum, n) / scale;
}

GroupRow groupRow(const std::vector<Criterion>& criteria, const std::vector<const CompareSheet*>& rows, int dogyan) {
    GroupRow g;
    g.ogsayi = int(rows.size());
    // Starts at 1 because the order criterion has no average; values[i - 1] therefore belongs to
    // criterion i, which sortedRows relies on.
    for (size_t i = 1; i < criteria.size(); ++i) g.values.push_back(average(criteria[i], rows, dogyan));
    return g;
}

// Used as the map order below, so codes this comparison finds equal fall into one group.
bool codeLess(const QString& a, const QString& b) { return kp::trCompare(kp::trim(a), kp::trim(b)) < 0; }

}  // namespace

std::vector<GroupRow> compareGroups(const std::vector<Criterion>& criteria, const std::vector<CompareSheet>& sheets,
                                    const CompareChoice& choice, int dogyan) {
    std::vector<GroupRow> out;
    std::vector<const CompareSheet*> all;
    // The groups hold pointers into sheets, which has to stay unchanged while the rows are built.
    // A sheet can thus appear in the general, school and class rows without being copied.
    for (const CompareSheet& s : sheets) all.push_back(&s);
    if (choice.general) {
        GroupRow g = groupRow(criteria, all, dogyan);
        g.okul = QStringLiteral("GENEL ORTALAMA");
        g.sinif = QStringLiteral("TÜMLİSTE");
        g.renk = 2;
        out.push_back(g);
    }
    // The comparator is a function pointer and has to be passed in, since a default-constructed
    // map would hold a null one. The grouping is done before the choices are tested because both
    // the school rows and the class rows walk through it.
    std::map<QString, std::vector<const CompareSheet*>, decltype(&codeLess)> schools(&codeLess);
    for (const CompareSheet* s : all) schools[kp::trim(s->okul)].push_back(s);
    if (choice.schools)
        for (const auto& [code, rows] : schools) {
            GroupRow g = groupRow(criteria, rows, dogyan);
            g.okul = code;
            g.sinif = choice.bySection ? QStringLiteral("TümBölüm") : QStringLiteral("TümSınıf");
            g.renk = 1;
            out.push_back(g);
        }
    if (choice.groups)
        for (const auto& [code, rows] : schools) {
            // A fresh map for each school keeps classes of the same name apart: "8A" in two
            // schools gives two rows.
            std::map<QString, std::vector<const CompareSheet*>, decltype(&codeLess)> groups(&codeLess);
            for (const CompareSheet* s : rows) groups[kp::trim(choice.bySection ? s->bolum : s->sinif)].push_back(s);
            for (const auto& [name, members] : groups) {
                GroupRow g = groupRow(criteria, members, dogyan);
                g.okul = code;
                // The name is cut after grouping, so classes that differ only beyond the eighth
                // character stay separate rows with the same label.
                g.sinif = name.left(8);
                g.renk = 0;
                out.push_back(g);
            }
        }
    return out;
}

std::vector<int> sortedRows(const std::vector<GroupRow>& rows, int criterion) {
    std::vector<int> order(rows.size());
    // The result holds indices into rows, and rows itself is not moved. The untouched sequence 0,
    // 1, 2 is the building order.
    for (size_t i = 0; i < rows.size(); ++i) order[i] = int(i);
    if (criterion <= 0) return order;
    const size_t v = size_t(criterion - 1);
    // A criterion beyond the stored averages reads as 0 for each row, which leaves the tie rule
    // below to decide the whole order.
    auto value = [&](int r) { return v < rows[size_t(r)].values.size() ? rows[size_t(r)].values[v] : 0.0; };
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (value(a) != value(b)) return value(a) > value(b);
        // Ties are decided by index, so two different rows do not compare equal and std::sort,
        // which is not stable, still gives a repeatable order. Values 70, 80, 70 come out as rows
        // 1, 2, 0.
        return a > b;
    });
    return order;
}

PrintColumns printColumns(const std::vector<Criterion>& criteria, const std::vector<bool>& ticked) {
    PrintColumns p;
    p.gecici << QStringLiteral(" ");
    p.bw << QStringLiteral(" ");
    for (size_t i = 0; i < ticked.size() && i + 1 < criteria.size(); ++i) {
        // The list already holds the leading blank, so a size above 14 means that 14 columns are
        // in place; further ticks are dropped without notice.
        if (!ticked[i] || p.gecici.size() > kPrintedColumns) continue;
        p.gecici << criteria[i + 1].column;
        p.bw << kp::trim(criteria[i + 1].caption.left(15));
    }
    // Counts the leading blank too: three ticked columns give 4, and none gives 1. The headings
    // are padded to 15 afterwards, so their number does not tell how many columns are in use.
    p.sectoplam = int(p.gecici.size());
    while (p.bw.size() < kPrintedColumns + 1) p.bw << QString();
    return p;
}

int sortPosition(const PrintColumns& columns, const std::vector<Criterion>& criteria, int criterion) {
    if (criterion <= 0 || criterion >= int(criteria.size())) return 1;
    const int i = int(columns.gecici.indexOf(criteria[size_t(criterion)].column));
    // Turns the index into a position counted from 1. Index 0 is the blank entry and -1 means the
    // column was not printed; both fall back to 1. The first real column is thus position 2.
    return i > 0 ? i + 1 : 1;
}

// ---------------------------------------------------------------- class-subject analysis

QStringList classNames(const std::vector<Sheet>& sheets) {
    QStringList out;
    for (const Sheet& s : sheets) {
        // Cut the same way as in classQuestions, where a sheet is matched to its class by this
        // exact text; the two have to stay in step.
        const QString c = kp::rtrim(s.sinif);
        if (!out.contains(c)) out << c;
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return kp::trCompare(a, b) < 0; });
    return out;
}

QStringList comparedClasses(const QStringList& ticked) { return ticked.mid(0, kComparedClasses); }

std::vector<ClassQuestion> classQuestions(const std::vector<MapEntry>& records, int questions, int test, const QString& keyA,
                                          const QString& keyB, const std::vector<Sheet>& sheets, const QStringList& classes) {
    std::vector<ClassQuestion> rows;
    for (const MapEntry& m : records) {
        ClassQuestion q;
        q.map = m;
        q.map.konu = kp::trim(m.konu).left(30);
        q.map.ders = kp::trim(m.ders).left(15);
        rows.push_back(q);
    }
    // Limits the classes to the width of the fixed arrays, so a longer list does not index past
    // them.
    const int n = std::min<int>(int(classes.size()), kComparedClasses);
    // Counters per question 1..questions and class; row q takes the counts of question q.
    struct Count { int dog = 0, yan = 0, bos = 0; };
    std::vector<std::array<Count, kComparedClasses>> count(size_t(std::max(0, questions)));
    auto at = [](const QString& s, int pos) { return pos >= 1 && pos <= s.size() ? s.at(pos - 1) : QChar(u' '); };
    for (const Sheet& s : sheets) {
        // The index found here is the column for this class's counts. A sheet whose class is not
        // compared gives -1 and is skipped entirely.
        const int k = int(classes.mid(0, n).indexOf(kp::rtrim(s.sinif)));
        if (k < 0) continue;
        const bool b = kp::trim(s.ca) == u"B";
        const QString marks = size_t(test - 1) < s.marks.size() ? s.marks[size_t(test - 1)] : QString();
        for (int q = 1; q <= questions; ++q) {
            int pos = q;
            QChar key;
            if (b) {
                // Row q stays the question in booklet-A order, while the mark and the key are read
                // at its booklet-B place. If record 3 has bkit 7, the seventh mark is checked
                // against the seventh letter of key B and counted in row 3. A question without a
                // record or a number is left out, not counted as blank.
                pos = q <= int(records.size()) ? records[size_t(q - 1)].bkit : 0;
                if (pos <= 0) continue;
                key = at(keyB, pos);
            } else {
                key = at(keyA, q);
            }
            // Tested before the mark is read, so a cancelled question does not raise even the
            // blank count and its success stays 0.
            if (!keyLetter(key)) continue;
            const QChar m = at(marks, pos);
            Count& c = count[size_t(q - 1)][size_t(k)];
            if (!keyLetter(m)) ++c.bos;
            else if (m == key) ++c.dog;
            else ++c.yan;
        }
    }
    // Stops at the shorter of the two: records beyond the question count keep zeros, and counts
    // without a record are dropped.
    for (size_t q = 0; q < rows.size() && q < count.size(); ++q)
        for (int k = 0; k < n; ++k) {
            const Count& c = count[q][size_t(k)];
            rows[q].dog[size_t(k)] = c.dog;
            rows[q].yan[size_t(k)] = c.yan;
            rows[q].bos[size_t(k)] = c.bos;
            rows[q].basari[size_t(k)] = successRatio(c.dog, c.yan, c.bos);
        }
    return rows;
}

std::vector<GroupAverage> groupAverages(const std::vector<ClassQuestion>& questions, bool byTopic, int classes) {
    const int n = std::clamp(classes, 0, kComparedClasses);
    std::vector<GroupAverage> out;
    std::vector<std::vector<double>> sums;
    for (const ClassQuestion& q : questions) {
        const QString name = byTopic ? q.map.konu : q.map.ders;
        auto it = std::find_if(out.begin(), out.end(), [&](const GroupAverage& g) { return g.name == name; });
        // Kept as an index because push_back may invalidate the iterator. For a new name it equals
        // the old size, which is where the new group lands; out and sums grow together so that one
        // index serves both.
        size_t i = size_t(it - out.begin());
        if (it == out.end()) {
            out.push_back({name, 0, {}});
            sums.emplace_back(size_t(n), 0.0);
        }
        ++out[i].adet;
        for (int k = 0; k < n; ++k) sums[i][size_t(k)] += q.basari[size_t(k)];
    }
    for (size_t i = 0; i < out.size(); ++i)
        for (int k = 0; k < n; ++k) out[i].basari.push_back(kp::roundHalfAway(sums[i][size_t(k)] / out[i].adet, 2));
    std::stable_sort(out.begin(), out.end(), [](const GroupAverage& a, const GroupAverage& b) { return kp::trCompare(a.name, b.name) < 0; });
    return out;
}

QString chartText(const QStringList& classes, const GroupAverage& group) {
    kp::chart::Data d;
    // Stops at the shorter of averages and class names. The value loop then runs over the
    // categories, so names and values match in number and its index stays within basari.
    for (int k = 0; k < int(group.basari.size()) && k < classes.size(); ++k) d.categories << kp::trim(classes[k]);
    kp::chart::Series s;
    for (int k = 0; k < d.categories.size(); ++k) s.values.push_back(group.basari[size_t(k)]);
    d.series.push_back(s);
    return kp::chart::dataText(d);
}

QString markLine(const QString& marks) {
    QString out;
    // The length is fixed at 50: shorter marks are filled with blanks, and anything past the
    // fiftieth mark is not shown.
    for (int i = 0; i < 50; ++i) {
        const QChar c = i < marks.size() ? marks.at(i) : QChar(u' ');
        out += c >= u'A' && c <= u'E' ? u'+' : c >= u'a' && c <= u'e' ? u'-' : u' ';
    }
    return out;
}

}  // namespace kc::analysis
