#pragma once
// Rules of the results grid and the manual entry (no widgets): the filter value lists and
// conditions, the renumbering of the rows a filter lets through, the sub-test probe, the
// hand-over globals the report screens read, the manual entry's fields, ruler and variant, and
// saving a typed row.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

// ---- filters ----
// "Tümü", then each distinct value of `field` over every row of `t` (its filter lifted), as
// stored, in ascending Turkish order; an empty value is one of them.
QStringList resultsFilterList(kp::Table& t, const QString& field);

struct ResultsFilter {
    QString okul = QStringLiteral("Tümü"), bolum = okul, sinif = okul;  // chosen, trimmed
    // The rows the three choices let through: okul, bolum and sinif, trimmed, equal to the
    // chosen value exactly ("Tümü" lets every row through). Empty when all three are "Tümü".
    std::function<bool(const kp::Table&)> predicate() const;
};
// Publishes the filter lists l_okul, l_bolum, l_sinif and the choices hangiokul, hangibolum,
// hangisinif with their condition texts hkosul1..3 (".t." or a comparison naming hkosul1s..3s,
// which hold the values) for the report screens.
void publishResultsFilter(const QStringList& okul, const QStringList& bolum, const QStringList& sinif,
                          const ResultsFilter& f);

// The filter state of a results screen (the results grid, the merged results): the three value
// lists and the choices, published for the report screens at every change.
class ResultsFilterState {
public:
    // okulsinifadet: the lists from every row of `t`, every choice "Tümü".
    void reset(kp::Table& t);
    // A drop-down's choice (0 branch, 1 stream, 2 class): the table filtered by the three
    // choices and, with `renumber`, its visible rows renumbered (sirayaz). False for an entry
    // outside the list.
    kp::Result<bool> choose(kp::Table& t, int which, int index, bool renumber);
    const QStringList& list(int which) const { return lists_[which]; }
    const ResultsFilter& filter() const { return filter_; }

private:
    QStringList lists_[3];
    ResultsFilter filter_;
};

// sirayaz: sira = 1, 2, 3, ... over the rows the table's filter lets through, in its current
// order; hidden rows keep theirs. Leaves the pointer on the first row.
kp::Status sirayaz(kp::Table& t);

// maxders of an open results table: 4 when it has testd34, otherwise 3.
int probeMaxders(const kp::Table& results);

// ---- manual entry ----
// Whether the YGS variant opens: type 3 or 4 and the exam name beginning with "YGS-2014" or
// "YGS-2016".
bool ygsEntryVariant(int type, const QString& examName);
// enbuyuk: the largest question count (r_ssdbf element t,6) of tests 1..maxtest.
int largestTest();
// The position ruler: the last digit of each position 1..n ("1234567890123...").
QString rulerText(int n);

struct EntryField {
    QString caption;
    QString field;
    int width = 0;
};
// The identity boxes of the entry, as far as the results table has their field (a merged
// results table has no kimlikno, telefon or ca). Captions from ifadeo, ifades, ifadeb.
std::vector<EntryField> identityFields(const kp::Table& results);
// The answer boxes testcev1..maxtest the table has; the type-1 booklet fields tur .. dil.
QStringList answerFields(const kp::Table& results);
QStringList bookletFields(const kp::Table& results);
// The YGS variant's boxes: rights and wrongs of tests 1..4, scores 1..6.
QStringList ygsFields();

// Writes one typed row: a new row appended (`newRow`) or the current row changed. Only fields
// the table has are written; a change without a current row writes nothing.
kp::Status saveEntry(kp::Table& results, bool newRow, const std::vector<std::pair<QString, QString>>& values);

// ---- replacing a row's student from the pool ----
// The question's title "Kayıt Değişikliği yapılsın mı?" and text: "Varolan Değer : " and the
// row's name, two line breaks, "Yeni Değer      : " and the chosen name.
QString poolChangeTitle();
QString poolChangeQuestion(const QString& degisen, const QString& istenen);
// The refusal: the chosen name, " zaten var,", two line breaks, " değişiklik gerçekleşmedi".
QString poolChangeRefusal(const QString& istenen);
enum class PoolChange { Changed, AlreadyThere };
// Writes isim = istenen and ogno = `number` into row `record` unless a row the filter lets
// through already holds that name (trimmed, exactly); exam type 1 keeps two sheets of a student
// under one name and is never refused. The pointer is back on `record` afterwards.
kp::Result<PoolChange> changeFromPool(kp::Table& results, int record, const QString& istenen, const QString& number,
                                      int type);

// ---- deleting rows ----
// "Öğrenci sil": the row's name as stored followed by "kayıt silinsin mi?", titled
// "kayıt silme işlemi".
QString rowDeleteTitle();
QString rowDeleteQuestion(const QString& storedName);
// "Okul sil": the rows the filter lets through whose trimmed school equals `code` (trimmed).
int countSchoolRows(kp::Table& results, const QString& code);
QString schoolDeleteTitle();  // "Toplu kayıt silme"
QString schoolDeleteQuestion(const QString& code, int count);
kp::Status deleteSchoolRows(kp::Table& results, const QString& code);

}  // namespace kc
