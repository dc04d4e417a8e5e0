#pragma once
// The rules of the exam analyses (no tables, no widgets): the item analysis of one exam's
// questions, the group comparison of schools and classes, and the class-subject analysis with its
// charts. The screens (analysisforms.h) read the cursors into these values and write the results
// back into their own cursors.
#include <QChar>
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

}  // namespace kc::analysis
