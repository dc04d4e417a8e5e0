#pragma once
// The rules of the exam analyses (no tables, no widgets): the item analysis of one exam's
// questions, the group comparison of schools and classes, and the class-subject analysis with its
// charts. The screens (analysisforms.h) read the cursors into these values and write the results
// back into their own cursors.
#include <QChar>
#include <array>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "exams/reports/topics.h"

namespace kc::analysis {

// Success of a question or topic in per cent: rights x 100 / (rights + wrongs + blanks), two
// decimals, half away from zero; 0 when nothing was counted.
double successRatio(int rights, int wrongs, int blanks);

// A key letter that counts: "A" to "E" ("Y" cancelled, "-" no key).
inline bool keyLetter(QChar c) { return c >= u'A' && c <= u'E'; }

// One record of the question map, record n = question position n in booklet-A order.
struct MapEntry {
    int testno = 0, dersno = 0;
    int akit = 0, bkit = 0;  // the question's number within its test in booklet A and B (0 not set)
    QString konu;            // konu_ana, trimmed
    QString ders;            // ders_ad, trimmed
    QChar acev = u' ', bcev = u' ';
};

// One answer sheet.
struct Sheet {
    QString isim, ogno, okul, bolum, sinif, ca;
    std::vector<QString> marks;  // testcev<t> at [t - 1]
    // The mark of question q (from 1) of test t (from 1); a blank where there is none.
    QChar mark(int t, int q) const;
};

// ---------------------------------------------------------------- item analysis

// The sheets an item analysis takes: school, section and class (none: all; compared trimmed) and
// the booklet 1..4 (A..D). Booklet A takes the letters "A", "a" and blank; B, C, D only their own.
struct Selection {
    std::optional<QString> okul, bolum, sinif;
    int booklet = 1;
};
bool bookletMatches(const QString& ca, int booklet);
bool selected(const Sheet& s, const Selection& sel);

// One row of maddeanaliz: one question position of the exam.
struct ItemRow {
    int soru = 0;  // number within its test
    int test = 0;
    QChar ca = u' ';  // key letter in the analysed booklet's key
    QString ders;     // test name
    int a = 0, b = 0, c = 0, d = 0, e = 0, bos = 0, dog = 0, yan = 0;
    double basari = 0;
    QString konu;  // up to 40 characters
    int counted() const { return dog + yan + bos; }
};

// The analysis of the sheets `sel` takes. Booklet 2 is counted against key B with the topics on
// their booklet-B positions; every other booklet against key A with booklet A's topics. Marks other
// than an upper-case "A" to "E" (blank, lower case, several marks, missing) count as blank;
// positions whose key is not "A" to "E" keep every count 0. A map record whose booklet number is 0
// or beyond its test's questions places no topic.
std::vector<ItemRow> itemAnalysis(const topics::ExamShape& exam, const std::vector<Sheet>& sheets,
                                  const Selection& sel, const std::vector<MapEntry>& map);

// The nine student lists of one question (1 "Tüm liste" .. 9 "E   işaretleyen").
inline constexpr int kListKinds = 9;
QString listCaption(int kind);
// The heading of the list printout: the caption followed by " Öğrenciler".
QString listHeading(int kind);
// Whether a sheet with `mark` is listed under `kind` for the key letter `key`.
bool listed(int kind, QChar mark, QChar key);

struct ListedStudent {
    int no = 0;
    QString ogrenci;  // up to 20
    QChar oc = u' ';
    QString okul;   // up to 3
    QString sinif;  // up to 8
};
// The students of question `soru` of test `test` (its number in that test's marks) the list kind
// takes; nothing when `key` is not "A" to "E".
std::vector<ListedStudent> listStudents(const std::vector<Sheet>& sheets, const Selection& sel, int test, int soru,
                                        QChar key, int kind);

// The header of the printed analysis: the letters or the topics.
QString itemPrintHeading(bool topics);

// ---------------------------------------------------------------- group comparison

// What the comparison reads of the exam type.
struct CompareShape {
    QStringList scores;                  // score type names, 1..maxpuan
    QStringList tests;                   // test names, 1..maxtest
    std::vector<QStringList> subtests;   // [t - 1]: sub-test names 1..maxders, empty where none
    int dogyan = 0;                      // wrongs that cancel a right; 0 no penalty
};

// One criterion: the first, "Okul-Sınıf", stands for the building order and averages nothing.
struct Criterion {
    enum Kind { Order = -1, SubNet = 0, Score = 1, TestNet = 2 };
    QString caption;
    QString column;  // puan<p>0, testnet<t>, t<t>d<s>n; empty for the first
    Kind kind = Order;
    int test = 0, sub = 0, score = 0;
    int decimals() const { return kind == Score ? 3 : 2; }
};
std::vector<Criterion> comparisonCriteria(const CompareShape& shape);
// The tick list of printable averages at opening: the first 14 criteria after the first.
inline constexpr int kPrintedColumns = 14;
std::vector<bool> openingTicks(size_t criteria);

// One answer sheet as the comparison reads it.
struct CompareSheet {
    QString okul, sinif, bolum;
    std::vector<double> scores;  // puan<p>0 at [p - 1]
    std::vector<double> nets;    // testnet<t> at [t - 1]
    std::vector<std::vector<std::pair<int, int>>> subs;  // rights and wrongs at [t - 1][s - 1]
};

struct CompareChoice {
    bool general = false, schools = false, groups = false;
    bool bySection = false;  // "BÖLÜM": class rows are section rows
};

// One row of sinifbasari.
struct GroupRow {
    QString okul;   // "GENEL ORTALAMA" or the school code (the screen shows the branch text)
    QString sinif;  // "TÜMLİSTE", "TümSınıf" / "TümBölüm", or the class or section cut to 8
    int ogsayi = 0;
    std::vector<double> values;  // averages of the criteria after the first, rounded to their decimals
    int renk = 0;                // 2 general, 1 school, 0 class or section
};
// The table "Göster" builds: the general row, the school rows in code order, then one row per school
// and class (or section), each sheet weighing the same.
std::vector<GroupRow> compareGroups(const std::vector<Criterion>& criteria, const std::vector<CompareSheet>& sheets,
                                    const CompareChoice& choice, int dogyan);
// The row order for sort criterion `criterion` (an index into the criteria; 0 the building order):
// highest first, equal values in reverse building order.
std::vector<int> sortedRows(const std::vector<GroupRow>& rows, int criterion);

// What the comparison layout is given: entry 1 a single blank, then the ticked columns (at most 14).
struct PrintColumns {
    QStringList gecici;  // column names
    QStringList bw;      // 15 headings, the ones beyond the printed columns empty
    int sectoplam = 1;
};
PrintColumns printColumns(const std::vector<Criterion>& criteria, const std::vector<bool>& ticked);
// The position in gecici of the sort column; 1 when unsorted or not printed.
int sortPosition(const PrintColumns& columns, const std::vector<Criterion>& criteria, int criterion);

// ---------------------------------------------------------------- class-subject analysis

inline constexpr int kComparedClasses = 12;

// The distinct classes of the sheets, trailing blanks cut, in ascending order.
QStringList classNames(const std::vector<Sheet>& sheets);
// The classes an evaluation compares: the first twelve ticked, in list order.
QStringList comparedClasses(const QStringList& ticked);

// One row of sonuclar: a question-map record of the test with its counts per compared class.
struct ClassQuestion {
    MapEntry map;  // konu cut to 30, ders to 15
    std::array<int, kComparedClasses> dog{}, yan{}, bos{};
    std::array<double, kComparedClasses> basari{};
};
// The evaluation of test `test` (its `questions` questions; `records` the question-map records of the
// test in record order; `keyA` / `keyB` its stored keys) over `sheets` (as the results grid's filter
// shows them): each sheet counts in the first compared class of its class name; a booklet-B sheet
// answers question q at its booklet-B number (not at all when that is 0) against key B, every other
// booklet at q against key A. Only keys "A" to "E" count; a mark other than an upper-case letter is
// blank.
std::vector<ClassQuestion> classQuestions(const std::vector<MapEntry>& records, int questions, int test, const QString& keyA,
                                          const QString& keyB, const std::vector<Sheet>& sheets, const QStringList& classes);

// One row of dgecici: a topic or sub-subject with the plain mean success of each compared class
// over its questions (uncounted questions as 0), two decimals.
struct GroupAverage {
    QString name;
    int adet = 0;
    std::vector<double> basari;  // one per compared class
};
// Grouped by topic (`byTopic`) or by sub-subject, in ascending order of the name.
std::vector<GroupAverage> groupAverages(const std::vector<ClassQuestion>& questions, bool byTopic, int classes);
// The chart data text of one group: a tab and each class name, CR LF; a tab and each success six
// wide with two decimals, CR LF.
QString chartText(const QStringList& classes, const GroupAverage& group);

// The student table's mark line: "+" for an upper-case "A" to "E", "-" for a lower-case "a" to "e",
// a blank for anything else; 50 characters.
QString markLine(const QString& marks);

}  // namespace kc::analysis
