#pragma once
// The student reports over merged exams (no widgets): the chosen students' merged rows
// `tumsinav_o`, the batch report cards' fallbacks, the averages list, the success-chart rows and
// the internet file. Every output starts from the chosen list and `tumsinav` (multiexam.h).
#include <QString>
#include <QStringList>
#include <vector>

#include "core/programenv.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc::multiexam {

inline const QString kChosen = QStringLiteral("tumsinav_o");
inline const QString kChosenList = QStringLiteral("secililer");

// The columns of tumsinav_o (no bolum, no sinav_sira; kat_5 and kat_3 between scores and ranks).
kp::Schema chosenSchema(int maxtest, int maxders, int maxpuan);

// ---- the pool and the chosen list ----
// The chosen list's cursor (the pool's fields), empty, ordered by vokyer (tag "vokyer"; its tag
// "adisoyadi" serves the type-ahead).
kp::TablePtr emptyChosenList();
// The class condition of a class-list entry: every row for "Tüm Liste" (or ""), else the rows
// whose trimmed kolej begins with the trimmed entry.
bool classMatches(const QString& entry, const QString& kolej);
// "Öğrenciyi seç": the pool's current row (with a name) is hidden from the pool and, unless the
// chosen list has its vokyer, appended there. "Öğrenci çıkar": the chosen list's current row
// leaves it and the pool row at its vokyer is shown again. "Tümünü seç": every pool row of the
// class entry chosen, each once. "Tümünü temizle": the list emptied, every pool row shown.
kp::Status chooseStudent(kp::Table& pool, kp::Table& chosen);
kp::Status dropStudent(kp::Table& pool, kp::Table& chosen);
kp::Status chooseAll(kp::Table& pool, kp::Table& chosen, const QString& classEntry);
kp::Status clearChosen(kp::Table& pool, kp::Table& chosen);
// Every pool row visible again (the form's opening).
void showWholePool(kp::Table& pool);

// ---- tumsinav_o ----
// Recreates tumsinav_o: for each chosen student in list order, every tumsinav row whose trimmed
// isim equals the student's trimmed adisoyadi, in tumsinav's order, with the student's class.
kp::Status buildChosenRows(kp::Table& chosen);

// The environment of the batch report cards: 0 for the tests and score types tumsinav_o lacks.
class MergedCardEnv : public ProgramEnv {
public:
    explicit MergedCardEnv(kp::Table* t = nullptr) : ProgramEnv(t) {}
    std::optional<kp::Value> variable(const QString& name) const override;
};

// ---- averages ----
struct AverageChoice {
    bool scores = true;    // "Puan ortalamaları"
    bool tests = false;    // "Test Net ortalamaları"
    bool subtests = false; // "Alt ders Net ortalamaları"
};
// "Sıralama kriteri": "İsim sıralı liste", the test nets, the sub-test nets, the score types; at
// most 30 entries.
QStringList orderingList(const AverageChoice& choice);
// tumsinav_ort from tumsinav_o: one row per name, number and class with sinadet and ort_1, ...;
// ordered by name (entry 1) or by ort_<entry - 1> highest first. `caption` gets sirakriter.
struct Averages {
    kp::TablePtr table;
    int count = 0;  // ortadet
    QString caption;
};
kp::Result<Averages> buildAverages(const AverageChoice& choice, int entry);
// tum_ort_oss for more than nine averages, tum_ort_oks otherwise.
QString averagesLayout(int count);

// ---- success charts ----
QString noChartChoiceText();  // "Test veya ders seçimi yapmalısınız"
// grafik from tumsinav_o: the tests and / or sub-tests of every row (test `onlyTest` alone when
// above 0), ordered by student and test number.
kp::Result<kp::TablePtr> buildChartRows(bool tests, bool subtests, int onlyTest = 0);
// The chart data text of every student of a grafik cursor, for the layout function
// tumgrafik(gisim): by tests (categories the tests and sub-tests, one series per exam) or, with
// `byExam`, one series of the test over the exams.
void prepareCharts(kp::Table& grafik, bool byExam);
QString chartText(const QString& gisim);
void registerMultiExamFunctions();
// dersler of mode "t": one row per test.
kp::TablePtr testList();

// ---- internet file ----
kp::Status writeInternetFile(const QString& path);

}  // namespace kc::multiexam
