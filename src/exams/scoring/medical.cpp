/*
 * Turns the course blocks of two booklets into a question map, and that map with keys, answers and
 * practical marks into points per course. The first half works on plain vectors; the second reads
 * tables into those vectors, calls the first half and writes the outcome back. Changing a count or
 * moving a block ends in a renumbering, because the question map is built from the stored start
 * numbers. Scoring starts from the stored map: buildScoreTable derives the course list, scores the
 * sheets and fills a cursor, which exportScores writes out sorted by name.
 */
#include "exams/scoring/medical.h"

#include <algorithm>
#include <map>

#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"

namespace kc::medical {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
bool capitalAnswer(QChar c) { return c >= u'A' && c <= u'E'; }
QString num(int k) { return QString::number(k); }

// The rows of a table in record order (deleted ones hidden), each visited with the pointer on it;
// the pointer is back where it was afterwards.
template <class F>
void eachRecord(kp::Table& t, F&& f) {
    // Blocks are numbered and map rows taken by their place in the table, so an active order would
    // change the outcome; it is switched off for the walk.
    const QString order = t.order();
    t.setOrder(QString());
    kp::query::forEachRow(t, [&](kp::Table& r) { f(r); });
    t.setOrder(order);
}

// The first visible record whose trimmed course name equals `name`, or 0.
int findCourse(kp::Table& t, const QString& name) {
    int found = 0;
    const QString key = kp::trim(name);
    eachRecord(t, [&](kp::Table& r) {
        if (!found && kp::trim(r.c(u8("konuadi"))) == key) found = r.recno();
    });
    return found;
}

}  // namespace

// ---- course blocks ----

void numberBlocks(std::vector<Block>& blocks) {
    // n is the next free question number and grows only by positive counts, so a negative count
    // takes no numbers either. questionMap passes over blocks whose start is 0.
    int n = 1;
    for (Block& b : blocks) {
        if (b.count > 0) {
            b.start = n;
            n += b.count;
        } else {
            b.start = 0;
        }
    }
}

// Pairs each A block with the first B block of the same name. With a course starting at 11 in A
// and at 1 in B, k = 2 fills row 13 with bKit 3. A course that B lacks still gets its name and
// code, but hasB stays false.
std::vector<std::optional<MapRow>> questionMap(const std::vector<Block>& a, const std::vector<Block>& b) {
    std::vector<std::optional<MapRow>> rows(size_t(kQuestions) + 1);
    for (const Block& block : a) {
        if (block.count <= 0 || block.start <= 0) continue;
        const Block* inB = nullptr;
        for (const Block& other : b)
            if (other.name == block.name) { inB = &other; break; }
        for (int k = 0; k < block.count; ++k) {
            const int q = block.start + k;
            if (q > kQuestions) break;
            MapRow r{block.name, block.code, 0, false};
            if (inB && inB->start > 0) {
                r.bKit = inB->start + k;
                r.hasB = true;
            }
            rows[size_t(q)] = r;
        }
    }
    return rows;
}

// ---- course score table ----

double halfRightPoints(int questions, int rights) {
    // With 15 questions h is 7.5: 8 rights give 8, 5 rights give 10 - 7.5 = 2.5, and 2 rights give
    // -3.5, so a course can go below zero. Both branches agree when rights equals h.
    const double h = questions / 2.0;
    return rights >= h ? double(rights) : 2.0 * rights - h;
}

double halvingCoefficient(const QString& keyA) {
    int keyed = 0;
    for (QChar c : keyA.left(kQuestions)) {
        const QChar u = c.toUpper();
        if (u >= u'A' && u <= u'E') ++keyed;
    }
    return keyed > 110 ? 0.5 : 1.0;
}

Courses courseList(const QStringList& names, const std::vector<int>& bKit) {
    Courses c;
    std::map<QString, int> counts;
    for (const QString& n : names)
        if (!kp::trim(n).isEmpty()) ++counts[n];
    for (const auto& [name, count] : counts) c.names.append(name);
    std::stable_sort(c.names.begin(), c.names.end(), kp::trLess);
    if (c.names.size() > kMaxCourses) c.names = c.names.mid(0, kMaxCourses);
    for (const QString& n : c.names) c.counts.push_back(counts[n]);
    c.bookletA.assign(size_t(kQuestions), 0);
    c.bookletB.assign(size_t(kQuestions), 0);
    // indexOf gives -1 for a blank name or a course cut off by kMaxCourses; the + 1 turns that
    // into 0, and scoring skips the question.
    for (int q = 0; q < kQuestions && q < names.size(); ++q) c.bookletA[size_t(q)] = int(c.names.indexOf(names[q])) + 1;
    for (int q = 0; q < kQuestions && q < int(bKit.size()); ++q) {
        // Booklet B is filled from A's side: when map row 11 holds B number 1, bookletB[0] takes
        // the course in bookletA[10]. B positions that no row points to keep 0.
        const int b = bKit[size_t(q)];
        // a booklet-B number outside the test is skipped, never followed
        if (b >= 1 && b <= kQuestions) c.bookletB[size_t(b - 1)] = c.bookletA[size_t(q)];
    }
    return c;
}

// Works in three passes: tally the answers, add the practical marks, then scale and round. The
// mark joins before the scaling and is scaled with the rest, while `shown` keeps the bare
// half-right figure. Result i belongs to sheet i.
std::vector<SheetScore> scoreSheets(const Courses& courses, const QString& keyA, const QString& keyB,
                                    const std::vector<Sheet>& sheets, const std::vector<Mark>& marks) {
    const int n = int(courses.names.size());
    const double coefficient = halvingCoefficient(keyA);
    std::vector<SheetScore> out(sheets.size());
    for (size_t i = 0; i < sheets.size(); ++i) {
        SheetScore& s = out[i];
        s.courses.resize(size_t(n));
        for (int k = 0; k < n; ++k) s.courses[size_t(k)].questions = courses.counts[size_t(k)];
        const bool b = sheets[i].booklet.trimmed().compare(u8("B"), Qt::CaseInsensitive) == 0;
        const QString& key = b ? keyB : keyA;
        const std::vector<int>& index = b ? courses.bookletB : courses.bookletA;
        const QString& answers = sheets[i].answers;
        for (int p = 0; p < kQuestions; ++p) {
            const int k = index[size_t(p)];
            if (k <= 0) continue;
            CourseTally& t = s.courses[size_t(k - 1)];
            // Keys and answers may be shorter than the test; a missing place reads as a blank, so
            // the question is unscored or unanswered.
            const QChar kc = p < key.size() ? key.at(p) : QChar(u' ');
            const QChar ac = p < answers.size() ? answers.at(p) : QChar(u' ');
            if (capitalAnswer(kc)) {
                if (ac == kc) ++t.rights;
                else if (capitalAnswer(ac)) ++t.wrongs;
            } else if (kc == u'I') {
                ++t.cancelled;
            }
        }
        for (CourseTally& t : s.courses) {
            if (t.questions <= 0) continue;
            // `questions` counts map rows, not keyed ones, so a question without a key letter
            // still raises the half that the rights are measured against.
            t.shown = halfRightPoints(t.questions, t.rights);
            t.points = t.shown;
        }
    }
    // practical marks: the course by its first ten characters, the sheet by its trimmed name
    for (const Mark& m : marks) {
        const QString key = kp::padRight(m.course, 10);
        int k = -1;
        for (int j = 0; j < n && k < 0; ++j)
            if (kp::padRight(courses.names[j], 10) == key) k = j;
        if (k < 0) continue;
        // The first sheet of that name takes the mark and the search ends. Several marks for one
        // course add up.
        for (size_t i = 0; i < sheets.size(); ++i)
            if (kp::trim(sheets[i].name) == kp::trim(m.name)) {
                out[i].courses[size_t(k)].points += m.mark;
                break;
            }
    }
    for (SheetScore& s : out) {
        double sum = 0;
        for (CourseTally& t : s.courses) {
            if (t.cancelled > 0) {
                // With 20 questions, 2 cancelled and 9 rights the rule gives 18 - 10 = 8; scaled,
                // 20 * 8 / 18 = 8.88 is stored as 8.9.
                const int scored = t.questions - t.cancelled;
                // every question cancelled: nothing to scale from, the course gives 0
                t.points = scored > 0 ? t.questions * t.points / scored : 0.0;
            }
            t.points = kp::roundHalfAway(t.points, 1);
            sum += t.points;
        }
        s.total = kp::roundHalfAway(sum * coefficient, 0);
    }
    return out;
}

QString tallyText(const CourseTally& t) {
    return kp::str(t.rights, 2) + u8("  ") + kp::str(t.wrongs, 2) + u8("  ") + kp::str(t.shown, 4, 1);
}

// ---- on the exam's tables ----

std::vector<Block> readBlocks(kp::Table& booklet) {
    // The stored start is taken as it stands, so after a change of count or order renumber has to
    // run before the map is written.
    std::vector<Block> blocks;
    eachRecord(booklet, [&](kp::Table& r) {
        blocks.push_back({kp::trim(r.c(u8("konuadi"))), kp::trim(r.c(u8("konukod"))), qRound(r.n(u8("adet"))),
                          qRound(r.n(u8("nokta")))});
    });
    return blocks;
}

kp::Status renumber(kp::Table& booklet) {
    std::vector<Block> blocks = readBlocks(booklet);
    numberBlocks(blocks);
    size_t i = 0;
    kp::Status status;
    // This walk meets the same records in the same order as readBlocks, which lets i pair them
    // with the computed starts. Only changed numbers are written, and after a failed write the
    // remaining rows are left alone.
    eachRecord(booklet, [&](kp::Table& r) {
        if (status && i < blocks.size() && qRound(r.n(u8("nokta"))) != blocks[i].start)
            status = r.replace(u8("nokta"), kp::Value(blocks[i].start));
        ++i;
    });
    return status;
}

kp::Status dropEmptyBlocks(kp::Table& booklet) {
    // Record numbers are gathered first and deleted afterwards, so no record vanishes under a walk
    // in progress. On success the pointer ends at the top, not where it was.
    std::vector<int> empty;
    eachRecord(booklet, [&](kp::Table& r) {
        if (r.n(u8("adet")) < 1) empty.push_back(r.recno());
    });
    for (int rec : empty) {
        booklet.go(rec);
        if (kp::Status s = booklet.deleteRecord(); !s) return s;
    }
    booklet.goTop();
    return {};
}

// False means an empty or known name and is no error; a failed append comes back as the error
// itself. The new block has no questions until setCount gives it some.
kp::Result<bool> addCourse(kp::Table& a, kp::Table& b, const QString& name, const QString& code) {
    if (kp::trim(name).isEmpty()) return false;
    bool present = false;
    eachRecord(a, [&](kp::Table& r) { present = present || kp::rtrim(r.c(u8("konuadi"))) == kp::rtrim(name); });
    if (present) return false;
    for (kp::Table* t : {&a, &b})
        if (kp::Status s = t->append({{u8("nokta"), kp::Value(0)}, {u8("konuadi"), kp::Value(name)},
                                      {u8("adet"), kp::Value(0)}, {u8("konukod"), kp::Value(code)}});
            !s)
            return s;
    return true;
}

kp::Result<bool> setCount(kp::Table& a, kp::Table& b, const QString& name, int count) {
    if (kp::trim(name).isEmpty()) return false;
    count = std::clamp(count, -9, 99);
    bool any = false;
    for (kp::Table* t : {&a, &b}) {
        // A booklet without the course is passed over. Renumbering waits until both counts are in,
        // since a count shifts the starts of the blocks behind it.
        const int rec = findCourse(*t, name);
        if (!rec) continue;
        any = true;
        t->go(rec);
        if (kp::Status s = t->replace(u8("adet"), kp::Value(count)); !s) return s;
    }
    if (!any) return false;
    for (kp::Table* t : {&a, &b})
        if (kp::Status s = renumber(*t); !s) return s;
    return true;
}

kp::Status moveBlock(kp::Table& booklet, bool up) {
    if (booklet.eof() || kp::trim(booklet.c(u8("konuadi"))).isEmpty()) return {};
    const int here = booklet.recno();
    std::vector<int> recs;
    eachRecord(booklet, [&](kp::Table& r) { recs.push_back(r.recno()); });
    const auto at = std::find(recs.begin(), recs.end(), here);
    if (at == recs.end()) return {};
    const ptrdiff_t pos = at - recs.begin();
    const ptrdiff_t other = up ? pos - 1 : pos + 1;
    if (other < 0 || other >= ptrdiff_t(recs.size())) {
        booklet.go(here);
        return {};
    }
    // The two records exchange contents, because block order is record order. `nokta` is left out
    // since renumber works it out anew: 10 questions before 15 start at 1 and 11, after the swap
    // the starts are 1 and 16.
    const QStringList fields{u8("konuadi"), u8("adet"), u8("konukod")};
    auto take = [&](int rec) {
        booklet.go(rec);
        std::vector<std::pair<QString, kp::Value>> v;
        for (const QString& f : fields) v.push_back({f, booklet.value(f)});
        return v;
    };
    const auto mine = take(here);
    const auto theirs = take(recs[size_t(other)]);
    // take has moved the pointer and replace writes to the current record, so a go has to come
    // before each write.
    booklet.go(here);
    if (kp::Status s = booklet.replace(theirs); !s) return s;
    booklet.go(recs[size_t(other)]);
    if (kp::Status s = booklet.replace(mine); !s) return s;
    if (kp::Status s = renumber(booklet); !s) return s;
    booklet.go(recs[size_t(other)]);
    return {};
}

kp::Status writeQuestionMap(kp::Table& a, kp::Table& b, kp::Table& map) {
    const auto rows = questionMap(readBlocks(a), readBlocks(b));
    const int here = map.recno();
    for (int q = 1; q <= kQuestions; ++q) {
        // Record q of the map stands for question q. Questions outside the A blocks and records
        // the map lacks are passed over.
        if (!rows[size_t(q)] || !map.go(q)) continue;
        const MapRow& r = *rows[size_t(q)];
        std::vector<std::pair<QString, kp::Value>> v{
            {u8("konu_ANA"), kp::Value(r.name)}, {u8("konu_kod"), kp::Value(r.code)}, {u8("a_kit"), kp::Value(q)}};
        if (r.hasB) v.push_back({u8("b_kit"), kp::Value(r.bKit)});
        if (kp::Status s = map.replace(v); !s) return s;
    }
    if (!map.go(here)) map.goTop();
    return {};
}

kp::Status savePracticalMark(kp::Table& marks, const QString& no, const QString& name, const QString& sinif,
                             const QString& course, int mark) {
    if (kp::trim(name).isEmpty() || kp::trim(course).isEmpty()) return {};
    int found = 0;
    eachRecord(marks, [&](kp::Table& r) {
        if (!found && kp::trim(r.c(u8("adisoyadi"))) == kp::trim(name) && kp::trim(r.c(u8("konuadi"))) == kp::trim(course))
            found = r.recno();
    });
    const std::vector<std::pair<QString, kp::Value>> v{
        {u8("adisoyadi"), kp::Value(name)}, {u8("no"), kp::Value(no)}, {u8("sinif"), kp::Value(sinif)},
        {u8("puan"), kp::Value(std::clamp(mark, 0, 99))}, {u8("konuadi"), kp::Value(course)}};
    if (found) {
        marks.go(found);
        return marks.replace(v);
    }
    return marks.append(v);
}

kp::Result<ScoreTable> buildScoreTable(kp::Table& results, kp::Table& map, const QString& keyA,
                                       const QString& keyB, kp::Table* marks) {
    QStringList names;
    std::vector<int> bKit;
    eachRecord(map, [&](kp::Table& r) {
        // Row q must land at index q - 1, so blank names are appended too; rows beyond kQuestions
        // are ignored.
        if (names.size() >= kQuestions) return;
        names.append(kp::trim(r.c(u8("konu_ANA"))));
        bKit.push_back(qRound(r.n(u8("b_kit"))));
    });
    ScoreTable out;
    out.courses = courseList(names, bKit);

    struct Row { QString ogno, isim, sinif, answers, ca; };
    std::vector<Row> rows;
    std::vector<Sheet> sheets;
    eachRecord(results, [&](kp::Table& r) {
        auto text = [&](const char* f) { return r.hasField(u8(f)) ? r.c(u8(f)) : QString(); };
        // rows and sheets grow together, so scores[i] later belongs to rows[i].
        rows.push_back({text("ogno"), text("isim"), text("sinif").left(10), text("testcev1"), text("ca")});
        sheets.push_back({rows.back().isim, rows.back().ca, rows.back().answers});
    });
    std::vector<Mark> markList;
    if (marks)
        eachRecord(*marks, [&](kp::Table& r) {
            markList.push_back({r.c(u8("adisoyadi")), r.c(u8("konuadi")), r.n(u8("puan"))});
        });
    const auto scores = scoreSheets(out.courses, keyA, keyB, sheets, markList);

    kp::Schema schema{{u8("ogno"), 'C', 10, 0}, {u8("isim"), 'C', 25, 0}, {u8("sinif"), 'C', 10, 0}, {u8("puan"), 'N', 4, 0}};
    // Twelve characters are what tallyText lays out: 2 + 2 + 2 + 2 + 4. The fields exist for
    // kMaxCourses courses; those beyond the exam's list are not filled.
    for (int k = 1; k <= kMaxCourses; ++k) schema.push_back({u8("durum") + num(k), 'C', 12, 0});
    for (int k = 1; k <= kMaxCourses; ++k) {
        // points are kept one digit wider than a course of 99 questions with a mark of 99 needs
        schema.push_back({u8("sosa") + num(k), 'N', 3, 0});
        schema.push_back({u8("dog") + num(k), 'N', 3, 0});
        schema.push_back({u8("yan") + num(k), 'N', 3, 0});
        schema.push_back({u8("Dpuan") + num(k), 'N', 6, 1});
        schema.push_back({u8("ipt") + num(k), 'N', 3, 0});
    }
    schema.push_back({u8("testcev1"), 'C', 200, 0});
    schema.push_back({u8("ca"), 'C', 1, 0});
    out.cursor = kp::Table::cursor(schema);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::pair<QString, kp::Value>> v{
            {u8("ogno"), kp::Value(rows[i].ogno)}, {u8("isim"), kp::Value(rows[i].isim)},
            {u8("sinif"), kp::Value(rows[i].sinif)}, {u8("puan"), kp::Value(scores[i].total)},
            {u8("testcev1"), kp::Value(rows[i].answers)}, {u8("ca"), kp::Value(rows[i].ca)}};
        for (size_t k = 0; k < scores[i].courses.size(); ++k) {
            const CourseTally& t = scores[i].courses[k];
            const QString K = num(int(k) + 1);
            v.push_back({u8("durum") + K, kp::Value(tallyText(t))});
            v.push_back({u8("sosa") + K, kp::Value(t.questions)});
            v.push_back({u8("dog") + K, kp::Value(t.rights)});
            v.push_back({u8("yan") + K, kp::Value(t.wrongs)});
            v.push_back({u8("Dpuan") + K, kp::Value(t.points)});
            v.push_back({u8("ipt") + K, kp::Value(t.cancelled)});
        }
        if (kp::Status s = out.cursor->append(v); !s) return s;
    }
    out.cursor->goTop();
    return out;
}

kp::Status exportScores(const ScoreTable& t, const QString& path) {
    kp::Table& c = *t.cursor;
    const int n = int(t.courses.names.size());
    kp::Sheet sheet;
    sheet.name = u8("Sayfa1");
    std::vector<kp::Value> header{u8("ogno"), u8("isim"), u8("puan")};
    for (int k = 1; k <= n; ++k)
        for (const char* f : {"ders", "sosa", "dog", "yan", "Dpuan"}) header.push_back(kp::Value(u8(f) + num(k)));
    header.push_back(u8("sinif"));
    sheet.rows.push_back(header);
    std::vector<std::vector<kp::Value>> body;
    std::vector<QString> keys;
    kp::query::forEachRow(c, [&](kp::Table& r) {
        std::vector<kp::Value> row{kp::Value(r.s(u8("ogno"))), kp::Value(r.s(u8("isim"))), kp::Value(r.n(u8("puan")))};
        for (int k = 1; k <= n; ++k) {
            row.push_back(kp::Value(t.courses.names[k - 1]));
            for (const char* f : {"sosa", "dog", "yan", "Dpuan"}) row.push_back(kp::Value(r.n(u8(f) + num(k))));
        }
        row.push_back(kp::Value(r.s(u8("sinif"))));
        body.push_back(row);
        keys.push_back(r.s(u8("isim")));
    });
    // Indexes are sorted instead of rows, so body and keys stay paired; equal names keep their
    // order from the cursor.
    std::vector<size_t> order(body.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return kp::trLess(keys[x], keys[y]); });
    for (size_t i : order) sheet.rows.push_back(body[i]);
    kp::SheetWriteOptions options;
    options.decimals.assign(header.size(), -1);
    // Three leading columns, then five per course with Dpuan last: index 7 for the first course,
    // 12 for the second.
    for (int k = 1; k <= n; ++k) options.decimals[size_t(3 + (k - 1) * 5 + 4)] = 1;
    return kp::writeXlsx(kp::xlsxName(path), sheet, options);
}

}  // namespace kc::medical
