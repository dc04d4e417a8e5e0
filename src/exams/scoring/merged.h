#pragma once
// The merged YGS and LYS exam (no widgets, no tables): its file stem, the source slots, merging
// the matched rows of the source exams by name, the valid-question count of a key, the nets and
// the placement scores MF, TM, TS and DİL, the seventeen ranks, the result SMS texts and the list
// choices of the merged results screen.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kc::merged {

// ---- definition ----
// "99_" + day and month without leading zeros + "_" + seconds and minutes in two digits each:
// 5 March 14:07:09 gives "99_53_0907".
QString mergedStem(const QDateTime& when);
// A default net as the merged exam list keeps it: the whole number 0..99, right-aligned in 10.
QString defaultNetText(int net);

// ---- source slots ----
struct Slot {
    int number;            // 1..5 LYS-1..LYS-5, 6 YGS
    QString tick;          // "LYS-1" .. "LYS-5", "YGS"
    std::vector<int> types;  // exam types the source is chosen among (YGS: 3, then 4)
    QStringList tests;     // merged field prefix per source test: "s1m" -> s1md / s1my
    QString nameField;     // lys1 .. lys5, ygs
    QString stemField;     // tutac1 .. tutac5, tutac6
    QStringList countFields;  // ss11 .. ss64 of the merged exam row
};
// In the order the merge takes them: LYS-1 .. LYS-5, then YGS.
const std::vector<Slot>& sourceSlots();
// The slot of number 1..6.
const Slot& slot(int number);
// The fifteen valid-question fields in the order of soru_sayi (ss61 .. ss64, ss11, .. ss51).
QStringList questionCountOrder();

// ---- merging ----
// One merged row: texts and numbers by field name (lower case). `record` is its row in the
// merged table, 0 for a row the merge adds (appended after the others, in vector order).
struct Row {
    int record = 0;
    QHash<QString, QString> text;
    QHash<QString, double> num;
    QString c(const QString& f) const { return text.value(f); }
    double n(const QString& f) const { return num.value(f); }
};

// One row of a source results table.
struct SourceRow {
    bool i = false;  // matched to a registered student
    QString isim, ogno, sinif, resimyer, bolum, kimlikno;
    double oobp = 0;
    std::vector<int> rights, wrongs;  // testd<t>0 / testy<t>0 at index t-1
    std::array<double, 6> puan{};     // puan10 .. puan60
};

// Merges the matched rows of one source, in their order, into `rows`: the row whose trimmed
// name equals the source name exactly, or a new one. Identity fields always, then the slot's
// exam name and stem, rights and wrongs (YGS also its six scores). Returns the rows taken.
int mergeSource(std::vector<Row>& rows, const Slot& s, const QString& examName, const QString& stem,
                const std::vector<SourceRow>& source);

// The valid questions of a booklet-A key: its capital letters A to E.
int validQuestions(const QString& key);

// ---- scoring ----
struct DefaultNets {
    double t = 0, m = 0, s = 0, f = 0;  // Turkish, mathematics, social sciences, science
};
// A YGS net: rights less a quarter of the wrongs, raised to `floor`.
double ygsNet(double rights, double wrongs, double floor);
// An LYS net: rights less a quarter of the wrongs when there are rights, 0 otherwise.
double lysNet(double rights, double wrongs);
// The net shown and sent: rights less a quarter of the wrongs, no rule.
double plainNet(double rights, double wrongs);

// Diploma points at least 30, nets, then MF-1..4 (when LYS-2 has rights, else kept), TM-1..3
// (when the LYS-1 and LYS-3 nets add up above 0, else 0), TS-1..2 (when LYS-3 has rights, else
// kept) and DİL-1..3 (when LYS-5 has rights, else kept), to three decimals.
void scoreRow(Row& r, const DefaultNets& d);

// The seventeen ranked score fields in rank order (sr<n> / ssr<n> for the n-th).
QStringList rankedScores();
// Every row with an empty class gets "x"; then overall and in-class ranks of the seventeen
// scores (a score not above 0 ranks 0; equal scores: the row later in the table first), and
// sira = position in Turkish name order. `rows` are in table order, new rows last.
void rankMerged(std::vector<Row>& rows);

// ---- result SMS ----
enum class SmsChoice { All = 1, StreamOnly = 2 };
// The messages of one row ("<name> <date> <exam>" and the MF, TM and TS parts), in that order.
QStringList smsTexts(const Row& r, const QDate& examDate, const QString& examName, SmsChoice choice);
// A score in 7 characters with 3 decimals; a net in 5 with 2 (a wider value in full).
QString smsScore(double v);
QString smsNet(double v);

// ---- lists ----
struct ListChoice {
    QString caption;     // "MF1 PUAN SIRALI" ...
    QString field;       // order field
    bool allRows;        // the name choice lists every row
    QString scoreTitle, rankTitle, generalTitle;  // "MF-1 PUAN" ...
    QString puanturu;    // "MF", "TM", "TS", "DI"
};
const std::vector<ListChoice>& listChoices();  // twelve, "MF1 PUAN SIRALI" first
// baslik of a list: the title followed by " SIRALI LİSTE".
QString listTitle(const QString& title);

}  // namespace kc::merged
