/*
 * Supports the results table: it builds and applies the school, department and class filter,
 * numbers rows, tells entry forms which fields to show, and writes, changes or deletes rows.
 * ResultsFilterState holds the three value lists and the current choice; reset fills them, then
 * choose picks from them, publishes the choice as program variables and sets the table filter. The
 * field helpers test which columns the table has, so layouts with fewer columns still work. Many
 * functions move the table's current row, and where each leaves it matters to the caller. Writes
 * report failure through kp::Status and are not rolled back.
 */
#include "exams/reading/results.h"

#include <QSet>
#include <algorithm>

#include "core/context.h"
#include "core/programenv.h"
#include "exams/scoring/calculator.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"

namespace kc {

namespace {

// Doubles as list entry and as the "no condition" value, so the lists, predicate() and
// publishResultsFilter must all use this same text.
const QString kAll = QStringLiteral("Tümü");

// Goes through every non-deleted row of `t` whatever its filter, then back to where it was.
template <class F>
void everyRow(kp::Table& t, F&& f) {
    // 0 stands for "was past the last row", since row numbers start at 1.
    const int here = t.eof() ? 0 : t.recno();
    for (int r = 1; r <= t.reccount(); ++r)
        if (t.go(r) && !t.deleted()) f(t);
    // A table that was at its end, or whose old row can't be reached, is left at end of file by
    // stepping past the last row.
    if (here == 0 || !t.go(here)) {
        t.goBottom();
        t.skip();
    }
}

}  // namespace

// Distinct values are taken untrimmed from all non-deleted rows, so filtering by one field doesn't
// shorten the lists. A table without the field yields a list holding just kAll.
QStringList resultsFilterList(kp::Table& t, const QString& field) {
    QStringList values;
    if (t.hasField(field)) {
        QSet<QString> seen;
        everyRow(t, [&](kp::Table& row) {
            const QString v = row.c(field);
            if (!seen.contains(v)) {
                seen.insert(v);
                values << v;
            }
        });
        std::sort(values.begin(), values.end(), kp::trLess);
    }
    // Added after the sort so that index 0 is the "all" entry whatever the values are.
    values.prepend(kAll);
    return values;
}

// The conditions are joined by AND and copied into the lambda, so later changes to the filter
// object don't affect a predicate already handed out. With no condition an empty function is
// returned instead of one that accepts every row.
std::function<bool(const kp::Table&)> ResultsFilter::predicate() const {
    struct Cond {
        QString field, value;
    };
    std::vector<Cond> conds;
    if (okul != kAll) conds.push_back({QStringLiteral("okul"), kp::trim(okul)});
    if (bolum != kAll) conds.push_back({QStringLiteral("bolum"), kp::trim(bolum)});
    if (sinif != kAll) conds.push_back({QStringLiteral("sinif"), kp::trim(sinif)});
    if (conds.empty()) return {};
    return [conds](const kp::Table& t) {
        // A field the table lacks counts as blank, so it matches a blank choice and no other.
        for (const Cond& c : conds)
            if ((t.hasField(c.field) ? kp::trim(t.c(c.field)) : QString()) != c.value) return false;
        return true;
    };
}

// Mirrors the lists and choices into program variables, with the conditions as expression text. It
// doesn't filter the table; predicate() does that.
void publishResultsFilter(const QStringList& okul, const QStringList& bolum, const QStringList& sinif,
                          const ResultsFilter& f) {
    kp::Variables& v = kp::vars();
    const std::pair<const char*, const QStringList*> lists[] = {{"l_okul", &okul}, {"l_bolum", &bolum}, {"l_sinif", &sinif}};
    for (const auto& [name, list] : lists) {
        const QString n = QLatin1String(name);
        // At least one element is dimensioned even for an empty list; elements count from 1, the
        // list from 0.
        v.dimension(n, std::max<int>(1, int(list->size())));
        for (int i = 0; i < list->size(); ++i) v.setElement(n, i + 1, kp::Value(list->at(i)));
    }
    const struct {
        const char *hangi, *kosul, *holder, *field;
        QString value;
    } choices[] = {{"hangiokul", "hkosul1", "hkosul1s", "okul", f.okul},
                   {"hangibolum", "hkosul2", "hkosul2s", "bolum", f.bolum},
                   {"hangisinif", "hkosul3", "hkosul3s", "sinif", f.sinif}};
    for (const auto& c : choices) {
        const QString value = kp::trim(c.value);
        setGlobal(QLatin1String(c.hangi), kp::Value(value));
        if (value == kAll) {
            setGlobal(QLatin1String(c.kosul), kp::Value(QStringLiteral(".t.")));
        } else {
            // The condition names the holder variable instead of containing the value, so quotes
            // in a value can't break the expression. For bolum it reads
            // ALLTRIM(bolum)==ALLTRIM(hkosul2s). With kAll the holder keeps its old value, which
            // .t. doesn't refer to.
            setGlobal(QLatin1String(c.holder), kp::Value(value));
            setGlobal(QLatin1String(c.kosul), kp::Value(QStringLiteral("ALLTRIM(%1)==ALLTRIM(%2)")
                                                            .arg(QLatin1String(c.field), QLatin1String(c.holder))));
        }
    }
}

void ResultsFilterState::reset(kp::Table& t) {
    const char* fields[] = {"okul", "bolum", "sinif"};
    // The order okul, bolum, sinif fixes what `which` means in choose: 0, 1 and 2.
    for (int i = 0; i < 3; ++i) lists_[i] = resultsFilterList(t, QLatin1String(fields[i]));
    filter_ = ResultsFilter();
    publishResultsFilter(lists_[0], lists_[1], lists_[2], filter_);
}

// An index outside the lists gives false and changes nothing. The filter is set before sirayaz
// runs, because the numbering walks the table as filtered. If numbering fails, the error is
// returned but the new filter stays in force.
kp::Result<bool> ResultsFilterState::choose(kp::Table& t, int which, int index, bool renumber) {
    if (which < 0 || which > 2 || index < 0 || index >= lists_[which].size()) return false;
    const QString v = kp::trim(lists_[which].at(index));
    (which == 0 ? filter_.okul : which == 1 ? filter_.bolum : filter_.sinif) = v;
    publishResultsFilter(lists_[0], lists_[1], lists_[2], filter_);
    t.setFilter(filter_.predicate());
    if (renumber)
        if (kp::Status s = sirayaz(t); !s) return s;
    return true;
}

// Writes 1, 2, 3 and so on into sira in the table's current order, then returns to the top. A
// failed write stops at that row, with the earlier rows already renumbered.
kp::Status sirayaz(kp::Table& t) {
    int n = 0;
    for (t.goTop(); !t.eof(); t.skip())
        if (kp::Status s = t.replace(QStringLiteral("sira"), kp::Value(++n)); !s) return s;
    t.goTop();
    return {};
}

int probeMaxders(const kp::Table& results) { return results.hasField(QStringLiteral("testd34")) ? 4 : 3; }

bool ygsEntryVariant(int type, const QString& examName) {
    return (type == 3 || type == 4) && scoring::keepsTypedYgsValues(examName);
}

// Takes the largest value in column 6 of r_ssdbf over the exam's tests, looking at 12 at most; 0
// when there are no tests.
int largestTest() {
    const Context& c = ctx();
    int most = 0;
    for (int t = 1; t <= std::min(c.maxtest, 12); ++t) most = std::max(most, c.r_ssdbf.value(t, 6));
    return most;
}

QString rulerText(int n) {
    QString s;
    s.reserve(std::max(n, 0));
    // Only the last digit of each position is written, keeping one character per column: n = 12
    // gives 123456789012.
    for (int i = 1; i <= n; ++i) s += QChar(u'0' + i % 10);
    return s;
}

std::vector<EntryField> identityFields(const kp::Table& results) {
    const Context& c = ctx();
    const std::vector<EntryField> all = {
        {QStringLiteral("Adı Soyadı"), QStringLiteral("isim"), 25},
        {QStringLiteral("Numarası"), QStringLiteral("ogno"), 10},
        {c.ifadeo, QStringLiteral("okul"), 5},
        {c.ifades, QStringLiteral("sinif"), 10},
        {c.ifadeb, QStringLiteral("bolum"), 5},
        {QStringLiteral("Telefon no"), QStringLiteral("telefon"), 11},
        {QStringLiteral("T.C. Kimlik No"), QStringLiteral("kimlikno"), 11},
        {QStringLiteral("Kitapçık"), QStringLiteral("ca"), 1}};
    std::vector<EntryField> have;
    for (const EntryField& f : all)
        if (results.hasField(f.field)) have.push_back(f);
    return have;
}

QStringList answerFields(const kp::Table& results) {
    QStringList f;
    for (int t = 1; t <= std::min(ctx().maxtest, 12); ++t) {
        const QString name = QStringLiteral("testcev%1").arg(t);
        if (results.hasField(name)) f << name;
    }
    return f;
}

QStringList bookletFields(const kp::Table& results) {
    QStringList f;
    for (const char* n : {"tur", "mat", "din", "fen", "ink", "dil"})
        if (results.hasField(QLatin1String(n))) f << QLatin1String(n);
    return f;
}

QStringList ygsFields() {
    QStringList f;
    // The + binds tighter than <<, so the 0 joins the name before it is added: testd10, testy10,
    // testd20 and on to testy40, then puan10 to puan60.
    for (int t = 1; t <= 4; ++t) f << QStringLiteral("testd%1").arg(t) + u'0' << QStringLiteral("testy%1").arg(t) + u'0';
    for (int p = 1; p <= 6; ++p) f << QStringLiteral("puan%1").arg(p) + u'0';
    return f;
}

// Fields the table lacks are skipped without an error, and text for numeric columns is converted
// first. At end of file with newRow false nothing is written, yet the result is success.
kp::Status saveEntry(kp::Table& results, bool newRow, const std::vector<std::pair<QString, QString>>& values) {
    std::vector<std::pair<QString, kp::Value>> row;
    for (const auto& [field, text] : values) {
        const int i = results.fieldIndex(field);
        if (i < 0) continue;
        const char type = results.field(i).type;
        row.emplace_back(field, type == 'N' ? kp::Value(kp::val(text)) : kp::Value(text));
    }
    if (newRow) return results.append(row);
    if (results.eof()) return {};
    return results.replace(row);
}

QString poolChangeTitle() { return QStringLiteral("Kayıt Değişikliği yapılsın mı?"); }

QString poolChangeQuestion(const QString& degisen, const QString& istenen) {
    return QStringLiteral("Varolan Değer : ") + degisen + QStringLiteral("\n\nYeni Değer      : ") + istenen;
}

QString poolChangeRefusal(const QString& istenen) {
    return istenen + QStringLiteral(" zaten var,\n\n değişiklik gerçekleşmedi");
}

// Except for type 1, a name already in the table is refused. The search includes the row being
// changed, so picking its present name again also gives AlreadyThere. Names are compared trimmed
// but stored as passed in.
kp::Result<PoolChange> changeFromPool(kp::Table& results, int record, const QString& istenen, const QString& number,
                                      int type) {
    const QString wanted = kp::trim(istenen);
    if (type != 1) {
        for (results.goTop(); !results.eof(); results.skip()) {
            if (kp::trim(results.c(QStringLiteral("isim"))) == wanted) {
                // The search moved the current row, so it is put back on the record before
                // returning.
                results.go(record);
                return PoolChange::AlreadyThere;
            }
        }
    }
    if (!results.go(record)) return kp::Status::error(QStringLiteral("Sonuç satırı bulunamadı."));
    if (kp::Status s = results.replace({{QStringLiteral("isim"), kp::Value(istenen)},
                                        {QStringLiteral("ogno"), kp::Value(number)}});
        !s)
        return s;
    return PoolChange::Changed;
}

QString rowDeleteTitle() { return QStringLiteral("kayıt silme işlemi"); }
QString rowDeleteQuestion(const QString& storedName) { return storedName + QStringLiteral("kayıt silinsin mi?"); }

int countSchoolRows(kp::Table& results, const QString& code) {
    const QString want = kp::trim(code);
    const int here = results.eof() ? 0 : results.recno();
    int n = 0;
    for (results.goTop(); !results.eof(); results.skip())
        if (kp::trim(results.c(QStringLiteral("okul"))) == want) ++n;
    // Falls back to the first row, unlike everyRow, which falls back to end of file.
    if (here == 0 || !results.go(here)) results.goTop();
    return n;
}

QString schoolDeleteTitle() { return QStringLiteral("Toplu kayıt silme"); }

QString schoolDeleteQuestion(const QString& code, int count) {
    return code + QStringLiteral(" Okul kodundaki ") + QString::number(count) + QStringLiteral(" adet kayıt silinecek!");
}

// Uses the same trimmed comparison as countSchoolRows, so the count shown in the question agrees
// with what is deleted under the same filter. A blank code matches rows with a blank okul. A
// failure stops the loop, and rows deleted before it stay deleted.
kp::Status deleteSchoolRows(kp::Table& results, const QString& code) {
    const QString want = kp::trim(code);
    for (results.goTop(); !results.eof(); results.skip())
        if (kp::trim(results.c(QStringLiteral("okul"))) == want)
            if (kp::Status s = results.deleteRecord(); !s) return s;
    results.goTop();
    return {};
}

}  // namespace kc
