#pragma once
// The merged exam over its tables: the hand-over globals of a merged exam row, saving the
// definition dialog, and the merge-and-score run, which reads every source exam once, merges,
// counts the valid questions, scores and ranks in memory and only then writes the merged table.
#include <QDate>
#include <QString>
#include <array>
#include <functional>

#include "exams/reading/results.h"
#include "exams/scoring/merged.h"
#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::merged {

// ---- the merged exam row ----
struct Source {
    QString name, stem;
    QDate date;
    int count = 0;  // katilim of the chosen exam
};
// Six sources: index 0 the YGS exam (fields with suffix 6), 1..5 LYS-1..LYS-5.
using Sources = std::array<Source, 6>;
Sources sourcesOf(const kp::Table& list);
DefaultNets defaultNetsOf(const kp::Table& list);
// ">> GİT": aktiflys (6 x 2: LYS-1..5 then YGS; name, stem), soru_sayi (15), tnetv .. fnetv.
void publishMergedExam(const kp::Table& list);
// The current-exam globals of a row (aktifsinyer, aktifdosya, aktifsinav, aktiftar, aktifacik,
// sinsinbaslik "Birleşik LYS Puan Tablosu " + the level's name).
void publishCurrentMergedExam(const kp::Table& list);

struct Definition {
    QString name;
    QDate date;
    Sources sources;
    std::array<int, 4> nets{};  // Turkish, mathematics, social sciences, science
};
// "kaydet" of the definition dialog on the merged exam list (selected, on the row in change
// mode): a new exam gets the stem of `now` on an appended row. A blank name is refused with
// "Sınav Adını boş geçemezsiniz !" and writes nothing.
kp::Status saveDefinition(kp::Table& list, bool isNew, const Definition& d, const QDateTime& now);

// The picker's rows: every exam of list `s_i_n_a_v_<type>` of the level folder, oldest first,
// into the cursor sillys; an error when the list's file does not exist.
QString examListPath(int type);
kp::Status buildPicker(int type);

// ---- the run ----
struct RunInput {
    std::array<bool, 7> ticked{};  // by slot number 1..6
    std::array<QString, 7> names, stems;  // aktiflys by slot number
    DefaultNets nets;
};
// Progress: slot (1..6) and rows taken so far; `done` when the slot is finished.
using RunProgress = std::function<void(int slot, int taken, bool done)>;
// Merges the ticked sources into the merged table `merged` (its filter lifted), writes the valid
// question counts into the merged exam row (`list`, on its row), scores and ranks every row.
// A number that does not fit its field refuses the run before anything is written.
kp::Status runMerge(kp::Table& merged, kp::Table& list, const RunInput& in, const RunProgress& progress = {});

// The valid-question counts of one slot's exam from the exam lists of the level folder; empty
// when none of its lists exists (the counts keep their values), zeros when the stem is not there.
std::vector<int> slotQuestionCounts(const Slot& s, const QString& stem);

// ---- hand-overs of the results screen ----
// The row of the table's current record (numbers and texts by field name).
Row rowOf(const kp::Table& t);
// sinav1 of the three lists: every field of the rows that meet the choice's condition and the
// screen's filter, highest first by the order field (the name choice: Z to A). The merged table
// keeps its filter, order and row.
kp::Status buildListCursor(kp::Table& merged, const ListChoice& choice, const ResultsFilter& filter);
// sinav1 of the report cards: the filtered rows with MF-1 + TM-1 + TS-1 + DİL-1 above 0, by name.
kp::Status buildCardCursor(kp::Table& merged, const ResultsFilter& filter);
// sill (adisoyadi C25, sms C253, sms2 C253) of the result SMS: the messages of every row in name
// order (or of the current row only); the merged table is left unfiltered on its first row.
kp::Status buildSmsCursor(kp::Table& merged, bool currentOnly, const QDate& examDate, const QString& examName,
                          SmsChoice choice);

}  // namespace kc::merged
