/*
 * Moves exam-type settings between the `snvtur` table, the shared context and the editable copies,
 * and computes the trial scores. Everything rests on row arithmetic: a type owns a block of
 * records, and row i of a copy stands for record first + i - 1. An editor's data goes through
 * `copyCursor` for the structure, `copyRowsIn` to fill it, `rowsDiffer` to detect edits and
 * `writeRowsBack` to store them, with the same pairs and the same first record. The functions move
 * the record pointer of `snvtur` as they read, so callers cannot count on its position afterwards.
 * Table failures come back as a status.
 */
#include "exams/reading/typedefs.h"

#include <algorithm>

#include "core/context.h"
#include "exams/reading/examtypes.h"
#include "exams/reading/model.h"
#include "exams/scoring/formulas.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The widths of the names the list shows.
constexpr int kListNameWidth = 30;

// An absent record must look like a freshly blank one: numeric types give 0, logical false, and
// anything else spaces to the full field width.
kp::Value blankOf(const kp::FieldDef& f) {
    switch (f.type) {
    case 'N':
    case 'I':
    case 'Y':
    case 'B': return kp::Value(0.0);
    case 'L': return kp::Value(false);
    default: return kp::Value(QString(f.width, u' '));
    }
}

// The value of `field` in record `rec`, or the field's blank when the record is not there.
kp::Value storedValue(kp::Table& t, int rec, const QString& field) {
    // Leaves the table on `rec` when that record exists. An unknown field gives empty text instead
    // of a typed blank, as there is no definition to take the type from.
    const int i = t.fieldIndex(field);
    if (i < 0) return kp::Value(QString());
    if (!t.go(rec) || t.eof()) return blankOf(t.field(i));
    return t.value(i);
}

}  // namespace

kp::Status padRows(kp::Table& t, int rows) {
    while (t.reccount() < rows)
        if (kp::Status s = t.append(); !s) return s;
    return {};
}

kp::Result<std::vector<TypeListRow>> prepareTypeList(kp::Table& snvtur) {
    if (kp::Status s = padRows(snvtur, kTypeTableRows); !s) return s;
    std::vector<TypeListRow> rows;
    const Context& c = ctx();
    for (int t = 1; t <= kExamTypes; ++t) {
        if (!snvtur.go(typeBlockStart(t))) return kp::Status::error(u8("Sınav türleri tablosu okunamadı."));
        // The name is written before it is read back, so the list shows what the field really
        // holds, including any cut to its width.
        if (kp::Status s = snvtur.replace(u"sinavturu"_qs, kp::Value(c.r_sinavlar(t))); !s) return s;
        rows.push_back({kp::rtrim(snvtur.c(u"sinavturu"_qs)).left(kListNameWidth), t});
    }
    return rows;
}

int editorType(int row) { return row == 6 ? 22 : row; }

int shownOption(double stored, int options) {
    // The cast drops decimals, so comparing back rejects fractions: with 3 options, 2.0 shows 2,
    // while 2.5, 0 and 4 all show 1.
    const int n = int(stored);
    return double(n) == stored && n >= 1 && n <= options ? n : 1;
}

// On failure the context fields set up to that point keep their new values, so an editor should be
// opened only when the status is good.
kp::Status prepareEditorContext(int row, const QString& name, int level) {
    Context& c = ctx();
    const int type = editorType(row);
    c.aktifyer = typeBlockStart(type);
    c._sinavturu = name;
    c.secsinif = level;
    c.ak_sinav = type;
    c.ak_sinif = level;
    c._sinifadi = c.r_siniflar.value(level);
    // `maxtest` and `maxpuan` are read only after this call has set up the model for the type and
    // level stored above; read earlier, they would belong to the previous choice.
    if (kp::Status s = r_atama(); !s) return s;
    c._testadet = c.maxtest;
    c._puanadet = c.maxpuan;
    c._sinifyer = levelBlockStart(type, level);
    kp::Table& t = kp::ws()[u"snvtur"_qs];
    c._dogyan = storedValue(t, c.aktifyer, u"dogyan"_qs).toNumber();
    kp::ws().select(u"snvtur"_qs);
    return {};
}

FieldPairs sameNames(const QStringList& fields) {
    FieldPairs out;
    for (const QString& f : fields) out.push_back({f, f});
    return out;
}

std::shared_ptr<kp::Table> copyCursor(const kp::Table& snvtur, const std::vector<FieldPairs>& groups) {
    kp::Schema schema;
    for (const FieldPairs& g : groups)
        for (const FieldPair& p : g) {
            const int i = snvtur.fieldIndex(p.stored);
            // A field `snvtur` lacks still gets a column, 20 characters of text, so the copy has
            // every name the grid asks for.
            kp::FieldDef f = i >= 0 ? snvtur.field(i) : kp::FieldDef{p.stored, 'C', 20, 0};
            f.name = p.copy;
            schema.push_back(f);
        }
    return kp::Table::cursor(schema);
}

// Rows of the copy beyond `count` are left as they are, and `writeRowsBack` stores every row the
// copy has, so the copy must not be longer than the range meant. With first 201 and count 3,
// records 201 to 203 fill rows 1 to 3.
kp::Status copyRowsIn(kp::Table& copy, kp::Table& snvtur, int first, int count, const FieldPairs& pairs) {
    for (int i = 1; i <= count; ++i) {
        if (copy.reccount() < i) {
            if (kp::Status s = copy.append(); !s) return s;
        }
        std::vector<std::pair<QString, kp::Value>> values;
        for (const FieldPair& p : pairs) values.push_back({p.copy, storedValue(snvtur, first + i - 1, p.stored)});
        if (!copy.go(i)) return kp::Status::error(u8("Düzenleme satırı bulunamadı."));
        if (kp::Status s = copy.replace(values); !s) return s;
    }
    copy.goTop();
    return {};
}

kp::Status writeRowsBack(kp::Table& copy, kp::Table& snvtur, int first, const FieldPairs& pairs) {
    const int rows = copy.reccount();
    // Padding comes first so that the last target record exists: 5 rows from record 201 need 205
    // records.
    if (kp::Status s = padRows(snvtur, first + rows - 1); !s) return s;
    for (int i = 1; i <= rows; ++i) {
        if (!copy.go(i)) continue;
        std::vector<std::pair<QString, kp::Value>> values;
        for (const FieldPair& p : pairs)
            if (snvtur.hasField(p.stored)) values.push_back({p.stored, copy.value(p.copy)});
        if (!snvtur.go(first + i - 1)) return kp::Status::error(u8("Sınav türleri tablosu okunamadı."));
        // A failure stops here with the earlier rows already written; nothing is rolled back.
        if (kp::Status s = snvtur.replace(values); !s) return s;
    }
    copy.goTop();
    return {};
}

bool rowsDiffer(kp::Table& copy, kp::Table& snvtur, int first, const FieldPairs& pairs) {
    // The grid shows this same cursor, so its current row is remembered and restored after the
    // scan; 0 marks a copy at its end, with no row to return to.
    const int here = copy.eof() ? 0 : copy.recno();
    bool differ = false;
    for (int i = 1; i <= copy.reccount() && !differ; ++i) {
        if (!copy.go(i)) continue;
        for (const FieldPair& p : pairs) {
            kp::Value shown = copy.value(p.copy), stored = storedValue(snvtur, first + i - 1, p.stored);
            // Text is compared without trailing blanks, because fixed-width fields are padded and
            // a typed "AB" must equal a stored "AB   ". Other values must match exactly.
            if (shown.isText() && stored.isText() ? kp::rtrim(shown.toText()) != kp::rtrim(stored.toText())
                                                  : !(shown == stored)) {
                differ = true;
                break;
            }
        }
    }
    if (here > 0) copy.go(here);
    return differ;
}

FieldPairs testFields() {
    return sameNames({u"anatest"_qs, u"soruadet"_qs, u"alttest1"_qs, u"alttest2"_qs, u"alttest3"_qs,
                      u"alttest4"_qs, u"alttest5"_qs});
}

int storedTestCount(kp::Table& snvtur, int aktifyer) {
    return std::clamp(int(storedValue(snvtur, aktifyer, u"testadet"_qs).toNumber()), 0, 12);
}

QString testRowsProblem(kp::Table& copy) {
    const int here = copy.eof() ? 0 : copy.recno();
    QString problem;
    for (int i = 1; i <= copy.reccount() && problem.isEmpty(); ++i) {
        if (!copy.go(i)) continue;
        // Decimals are cut before the check, so 0.5 counts as no questions. The scan stops at the
        // first bad row, and only that one is reported.
        const int q = int(copy.n(u"soruadet"_qs));
        const QString name = kp::trim(copy.c(u"anatest"_qs));
        const QString which = name.isEmpty() ? QStringLiteral("%1. test").arg(i) : QStringLiteral("%1. test (%2)").arg(i).arg(name);
        if (q < 1)
            problem = u8("%1: soru sayısı girilmemiş. Sorusu olmayan test kaydedilemez.").arg(which);
        else if (q > kMaxQuestions)
            problem = u8("%1: soru sayısı en çok %2 olabilir.").arg(which).arg(kMaxQuestions);
    }
    if (here > 0) copy.go(here);
    return problem;
}

QString defaultCaption(int grouping) {
    switch (grouping) {
    case 1: return u8("OKUL");
    case 2: return u8("BÖLÜM");
    case 3: return u8("SINIF");
    default: return {};
    }
}

kp::Status loadCaptions(kp::Table& snvtur, int aktifyer) {
    Context& c = ctx();
    QString* captions[3] = {&c.ifadeo, &c.ifadeb, &c.ifades};
    bool* shows[3] = {&c.varyoko, &c.varyokb, &c.varyoks};
    if (kp::Status s = padRows(snvtur, aktifyer + 2); !s) return s;
    for (int g = 1; g <= 3; ++g) {
        if (!snvtur.go(aktifyer + g - 1)) return kp::Status::error(u8("Sınav türleri tablosu okunamadı."));
        // The default is stored before the caption is read, so table and context agree. A caption
        // of blanks only counts as empty.
        if (kp::trim(snvtur.c(u"ifadeler"_qs)).isEmpty())
            if (kp::Status s = snvtur.replace(u"ifadeler"_qs, kp::Value(defaultCaption(g))); !s) return s;
        *captions[g - 1] = kp::rtrim(snvtur.c(u"ifadeler"_qs));
        *shows[g - 1] = snvtur.n(u"varyok"_qs) == 1;
    }
    return {};
}

int wrongsToStore(bool ticked, int value) { return ticked && value > 0 ? value : 0; }

QString subjectLink(int code, const QString& name) {
    // Code 7 with "Fizik" gives "07 Fizik". Code and blank take three places, leaving 17
    // characters for the name.
    return (QStringLiteral("%1").arg(code, 2, 10, QChar(u'0')) + u' ' + kp::trim(name)).left(20);
}

std::optional<QString> linkFromPicker(const QString& ilkders) {
    if (kp::trim(ilkders) == u"."_qs || kp::trim(ilkders).isEmpty()) return std::nullopt;
    bool ok = false;
    // The first two characters must form a number; the rest is the name, whose leading blank
    // `subjectLink` trims.
    const int code = ilkders.left(2).toInt(&ok);
    if (!ok) return std::nullopt;
    return subjectLink(code, ilkders.mid(2));
}

FieldPairs coefficientFields(int tests) {
    QStringList f{u"taban1"_qs};
    for (int t = 1; t <= std::clamp(tests, 0, 12); ++t) f << u"katsayi"_qs + QString::number(t);
    return sameNames(f);
}

std::vector<int> otherLevelBlocks(int aktifyer) {
    std::vector<int> out;
    // Starting at offset 10 leaves out the type's first level block, the source of the copying.
    for (int offset = 10; offset <= 150; offset += kLevelBlockRows) out.push_back(aktifyer + offset);
    return out;
}

std::vector<QString> copyFormulas(kp::Table& copy, int tests) {
    const int here = copy.eof() ? 0 : copy.recno();
    std::vector<QString> out;
    for (int p = 1; p <= copy.reccount(); ++p) {
        if (!copy.go(p)) continue;
        // Slot 0 stays unused so that `k[t]` is the coefficient of test t; a column the copy lacks
        // counts as 0.
        std::vector<double> k(size_t(std::clamp(tests, 0, 12)) + 1, 0.0);
        for (int t = 1; t < int(k.size()); ++t) {
            const QString f = u"katsayi"_qs + QString::number(t);
            if (copy.hasField(f)) k[size_t(t)] = copy.n(f);
        }
        out.push_back(scoring::userFormula(copy.hasField(u"taban1"_qs) ? copy.n(u"taban1"_qs) : 0, k));
    }
    if (here > 0) copy.go(here);
    return out;
}

std::optional<double> trialNet(const TrialTest& t, bool proportional) {
    // Dividing as double keeps quarter points: 20 rights and 6 wrongs give 18.5. With 40 default
    // and 20 trial questions the proportional net is 40 * 18.5 / 20 = 37. The net may be negative.
    const double net = t.rights - double(t.wrongs) / kTrialWrongsPerRight;
    if (!proportional) return net;
    if (t.trialCount == 0) return std::nullopt;
    return double(t.defaultCount) * net / t.trialCount;
}

std::vector<std::optional<double>> trialScores(const std::vector<QString>& formulas,
                                               const std::vector<std::optional<double>>& nets) {
    scoring::Nets n(nets.size(), 0.0);
    bool complete = true;
    for (size_t t = 1; t < nets.size(); ++t) {
        if (nets[t]) n[t] = *nets[t];
        else complete = false;
    }
    std::vector<std::optional<double>> out(formulas.size());
    // One missing net empties every score, even for formulas that do not use that test. The result
    // still has one slot per formula, so positions match the score types.
    if (!complete) return out;
    for (size_t p = 0; p < formulas.size(); ++p)
        if (auto v = scoring::userFormulaScore(formulas[p], n)) out[p] = v.value();
    return out;
}

}  // namespace kc
