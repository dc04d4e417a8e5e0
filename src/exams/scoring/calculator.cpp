#include "exams/scoring/calculator.h"

#include <array>
#include <cmath>

#include "core/context.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/settings.h"
#include "definitions/institution.h"
#include "exams/reading/examtables.h"
#include "exams/reading/keys.h"
#include "exams/scoring/counts.h"
#include "exams/scoring/formulas.h"
#include "exams/scoring/joins.h"
#include "exams/scoring/matching.h"
#include "exams/scoring/ranking.h"
#include "platform/table_rows.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::scoring {

namespace {

using Values = std::vector<std::pair<QString, kp::Value>>;

QString num(int n) { return QString::number(n); }
QString answerField(int t) { return QStringLiteral("testcev") + num(t); }

// The per-test booklet fields of TEOG rows, tests 1 to 6.
constexpr const char* kTeogBooklets[6] = {"tur", "mat", "din", "fen", "ink", "dil"};
constexpr int kLawGroups = 10;

bool kpssType(int type) { return type >= 22 && type <= 24; }

// The answers of tests 1..n joined, each blank-filled or cut to the width of its field
// testcev<k> (as it is when the table has no such field), so that they line up with the joined key.
class AnswerJoin {
public:
    AnswerJoin(const kp::Table& t, int n) : widths_(std::max(n, 0) + 1, -1) {
        for (int k = 1; k <= n; ++k)
            if (const int i = t.fieldIndex(answerField(k)); i >= 0) widths_[k] = t.field(i).width;
    }
    QString operator()(const std::vector<QString>& answers) const {
        QString out;
        for (size_t k = 1; k < widths_.size(); ++k) {
            const QString text = k < answers.size() ? answers[k] : QString();
            const int w = widths_[k];
            if (w < 0) out += text;
            else out += kp::padRight(text, w).left(w);
        }
        return out;
    }

private:
    std::vector<int> widths_;  // -1: no such field
};

// The fields of the current row read by index, found once by name: a field the table lacks
// reads as empty text and 0, as columnText and columnNumber read it.
class RowReader {
public:
    explicit RowReader(const kp::Table& t) : t_(t) {}
    int field(const QString& name) const { return t_.fieldIndex(name); }
    QString text(int i) const { return i < 0 ? QString() : t_.c(i); }
    QString trimmed(int i) const { return kp::rtrim(text(i)); }  // trailing blanks off
    double number(int i) const { return i < 0 ? 0.0 : t_.value(i).toNumber(); }

private:
    const kp::Table& t_;
};

// The law-faculty groups of question-map rows 1..10: first and last position, points per net,
// wrongs per right.
std::vector<LawGroup> readLawGroups(kp::Table& map) {
    std::vector<LawGroup> groups(kLawGroups);
    for (int g = 1; g <= kLawGroups && g <= map.reccount(); ++g) {
        if (!map.go(g)) continue;
        LawGroup& gr = groups[g - 1];
        gr.first = int(columnNumber(map, QStringLiteral("a_kit")));
        gr.last = int(columnNumber(map, QStringLiteral("b_kit")));
        gr.pointsPerNet = kp::val(columnText(map, QStringLiteral("lazim1")));
        gr.divisor = int(kp::val(columnText(map, QStringLiteral("lazim2"))));
    }
    return groups;
}

// The 99 field keys of a KPSS exam (index n = field n), from the field-key table.
std::vector<QString> readFieldKeys(const QString& alias) {
    std::vector<QString> keys(100);
    kp::Table* t = kp::ws().get(alias);
    if (!t) return keys;
    for (int r = 1; r <= t->reccount() && r <= 99; ++r)
        if (t->go(r)) keys[r] = columnText(*t, QStringLiteral("kpsscev"));
    return keys;
}

}  // namespace

bool keepsTypedYgsValues(const QString& examName) {
    const QString name = examName.trimmed();
    return name.startsWith(QLatin1String("YGS-2014")) || name.startsWith(QLatin1String("YGS-2016"));
}

namespace {
// 10^n; exact (as std::pow gives it) up to 10^22, the powers a field's width and decimals need.
double pow10(int n) {
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n >= 0 && n <= 22 ? kExact[n] : std::pow(10.0, n);
}
}  // namespace

bool fitsNumber(double v, int width, int decimals) {
    if (!std::isfinite(v)) return false;
    const double scale = pow10(decimals);
    const double rounded = std::round(std::fabs(v) * scale) / scale;
    const int room = width - (decimals > 0 ? decimals + 1 : 0) - (v < 0 && rounded > 0 ? 1 : 0);
    return room >= 1 && rounded < pow10(room);
}

kp::Status calculateExam(const StepReport& report) {
    Context& c = ctx();
    if (auto st = sorusayiBUL(); !st) return st;
    kp::Table& t = kp::ws()[c.sele1];
    const int type = c.ak_sinav;
    const int maxtest = c.maxtest, maxders = c.maxders, maxpuan = c.maxpuan;
    const int divisor = int(c._dogyandbf);
    auto step = [&](int s, int done = 0, int total = 0) { if (report) report(s, done, total); };
    const bool teog = type == 1, kpss = kpssType(type), law = type == 13;
    const bool split = teog || kpss;
    const int answerTests = teog ? 6 : maxtest;

    // ---- read once ----
    std::vector<LawGroup> groups;
    Values mapDefaults[2];  // law: the default ranges of groups 1 and 2, written into the question map
    kp::Table* map = kp::ws().get(c.sele2);
    if (law && map) {
        groups = readLawGroups(*map);
        std::vector<LawGroup> defaulted = groups;
        defaultLawGroups(defaulted);
        for (int g = 0; g < 2; ++g) {
            if (defaulted[g].first != groups[g].first) mapDefaults[g].push_back({"a_kit", kp::Value(defaulted[g].first)});
            if (defaulted[g].last != groups[g].last) mapDefaults[g].push_back({"b_kit", kp::Value(defaulted[g].last)});
        }
        groups = defaulted;
    }
    std::vector<int> recnos;
    std::vector<SheetRow> rows;
    std::vector<QString> booklets;
    std::vector<SplitSheet> sheets;  // every row's answers (testcev<t> at index t) and booklets
    std::vector<std::vector<bool>> lawCut;  // law: the groups whose answers were cut from hukuk
    // Every row, in table order: positions of equal scores and joins depend on it.
    std::vector<std::vector<double>> storedScores;  // puan<q>0 as the row holds it
    std::vector<int> scoreFields(std::max(maxpuan, 0) + 1, -1);
    for (int q = 1; q <= maxpuan; ++q) scoreFields[q] = t.fieldIndex("puan" + num(q) + "0");
    const QString order = t.order();
    t.setFilter({});
    t.setOrder(QString());
    // The fields by index, each found once; a field the table lacks reads as empty text and 0
    // (as columnText and columnNumber read it).
    const RowReader in(t);
    const int fIsim = in.field("isim"), fOgno = in.field("ogno"), fKimlikno = in.field("kimlikno"),
              fOkul = in.field("okul"), fSinif = in.field("sinif"), fBolum = in.field("bolum"),
              fGelokul2 = in.field("GELOKUL2"), fTelefon2 = in.field("telefon2"), fTelefon3 = in.field("telefon3"),
              fResimyer = in.field("resimyer"), fOobp = in.field("oobp"), fCa = in.field("ca"), fHukuk = in.field("hukuk");
    std::vector<int> fAnswers(answerTests + 1, -1);
    for (int k = 1; k <= answerTests; ++k) fAnswers[k] = in.field(answerField(k));
    std::array<int, 6> fTeogBooklets{};
    for (int k = 0; k < 6; ++k) fTeogBooklets[k] = in.field(QLatin1String(kTeogBooklets[k]));
    for (t.goTop(); !t.eof(); t.skip()) {
        recnos.push_back(t.recno());
        std::vector<double>& stored = storedScores.emplace_back(std::max(maxpuan, 0) + 1, 0.0);
        for (int q = 1; q <= maxpuan; ++q) stored[q] = in.number(scoreFields[q]);
        SheetRow r;
        r.isim = in.trimmed(fIsim); r.ogno = in.trimmed(fOgno); r.kimlikno = in.text(fKimlikno);
        r.okul = in.trimmed(fOkul); r.sinif = in.trimmed(fSinif); r.bolum = in.trimmed(fBolum);
        r.gelokul2 = in.trimmed(fGelokul2);
        r.telefon2 = in.trimmed(fTelefon2); r.telefon3 = in.trimmed(fTelefon3);
        r.resimyer = in.trimmed(fResimyer); r.oobp = in.number(fOobp);
        rows.push_back(r);
        booklets.push_back(in.trimmed(fCa));
        SplitSheet sh;
        sh.answers.resize(answerTests + 1);
        for (int k = 1; k <= answerTests; ++k) sh.answers[k] = in.text(fAnswers[k]);
        if (teog)
            for (int k = 0; k < 6; ++k) sh.booklets[k] = kp::trim(in.trimmed(fTeogBooklets[k]));
        if (law) {
            // Each used group's answers are its stretch of the whole answer text.
            const QString whole = in.text(fHukuk);
            std::vector<bool> cut(kLawGroups + 1, false);
            for (int g = 1; g <= kLawGroups && g <= answerTests; ++g) {
                if (!validLawGroup(groups[g - 1])) continue;
                sh.answers[g] = lawGroupAnswers(whole, groups[g - 1]);
                cut[g] = true;
            }
            lawCut.push_back(cut);
        }
        sheets.push_back(sh);
    }
    std::vector<PoolStudent> pool;
    kp::Table& p = kp::ws()["ogrenci2"];
    const RowReader pin(p);
    const int pAdisoyadi = pin.field("adisoyadi"), pNo = pin.field("no"), pOkul = pin.field("okul"),
              pSinif = pin.field("sinif"), pBolum = pin.field("bolum"), pOgkimno = pin.field("ogkimno"),
              pOgrtel2 = pin.field("ogrtel2"), pVelitel2 = pin.field("velitel2"), pGelokul2 = pin.field("gelokul2"),
              pPuandip = pin.field("puandip");
    for (p.goTop(); !p.eof(); p.skip()) {
        // Leading blanks are part of a register's value: a number stored as "   77" is not "77".
        PoolStudent s;
        s.adisoyadi = pin.trimmed(pAdisoyadi); s.no = pin.trimmed(pNo);
        s.okul = pin.trimmed(pOkul); s.sinif = pin.trimmed(pSinif);
        s.bolum = pin.trimmed(pBolum); s.ogkimno = pin.trimmed(pOgkimno);
        s.ogrtel2 = pin.trimmed(pOgrtel2); s.velitel2 = pin.trimmed(pVelitel2);
        s.gelokul2 = pin.trimmed(pGelokul2); s.puandip = pin.number(pPuandip);
        pool.push_back(s);
    }

    // ---- step 1: matching ----
    // The criterion as settings row 52 holds it now (the exam-type screen and the grid write it).
    auto settings = SettingsTable::open();
    if (settings) c.havuz = repairPoolMatching(settings.value().whole(52)).value;
    MatchOptions mo;
    mo.examType = type;
    mo.criterion = criterionFromSetting(c.havuz);
    mo.photoNaming = c._resimno;
    mo.idThenNumber = switchOn(kIdThenNumberRow);
    const int matched = matchRows(rows, pool, mo);
    step(1, matched, int(rows.size()));

    // ---- step 2: booklets, joins, nets and scores ----
    AnswerKeys keys;
    keys.keys = {c.tumcevapa, c.tumcevapb, c.tumcevapc, c.tumcevapd};
    for (int i = 1; i <= c.dizina1.size(); ++i) keys.test.push_back(c.dizina1.value(i));
    for (int i = 1; i <= c.dizina2.size(); ++i) keys.sub.push_back(c.dizina2.value(i));
    ScoreSettings ss;
    if (settings) ss.method = settings.value().whole(53);
    ss.examType = type; ss.maxpuan = maxpuan; ss.maxtest = maxtest;
    if (auto v = getGlobal(QStringLiteral("sbs700"))) ss.sbs700 = v->toBool();
    ss.questions.assign(maxtest + 1, 0);
    for (int k = 1; k <= maxtest && k <= 12; ++k) ss.questions[k] = c.r_ssgercek(k, 6);
    for (int k = 1; k <= c.formul.size(); ++k) ss.formulas.push_back(c.formul.value(k));
    for (const LawGroup& g : groups) ss.lawPoints.push_back(g.pointsPerNet);
    // Screening exams at institutions that mark by per-question points: the points of every answer
    // position from the question map (lazim1, booklet B lazim2) and, when row 1 holds the same
    // number above 10 in both, a maximum score on the scale of test 1.
    std::vector<double> points1(100, 0.0), points2(100, 0.0);
    ss.customer = type == 5 && switchOn(kQuestionPointsRow);
    if (ss.customer && map) {
        for (int r = 1; r <= map->reccount() && r <= 100; ++r) {
            if (!map->go(r)) continue;
            points1[r - 1] = kp::val(map->s("lazim1"));
            points2[r - 1] = kp::val(map->s("lazim2"));
        }
        if (map->go(1) && points1[0] > 10 && points2[0] > 10 && map->s("lazim1").trimmed() == map->s("lazim2").trimmed())
            ss.maximum = points1[0];
    }
    const bool keepScores = keepsTypedYgsValues(c.aktifsinav);
    const AnswerJoin joinedAnswers(t, maxtest), joinedLawAnswers(t, kLawGroups);
    std::vector<QString> joined(rows.size());  // a row's joined answers, made for its booklet, kept for its count
    if (!keepScores && !law)
        for (size_t r = 0; r < rows.size(); ++r)
            if (booklets[r].trimmed().isEmpty())
                booklets[r] = detectBooklet(joined[r] = joinedAnswers(sheets[r].answers), keys);
    // TEOG and KPSS: the sheets of one candidate, as matched, are joined into the first; the
    // others go.
    if (split && !keepScores) {
        for (size_t r = 0; r < rows.size(); ++r) {
            sheets[r].isim = rows[r].isim; sheets[r].ogno = rows[r].ogno;
            sheets[r].kimlikno = rows[r].kimlikno; sheets[r].ca = booklets[r];
        }
        if (teog) joinTeogSheets(sheets);
        else joinKpssSheets(sheets, type);
    }
    std::vector<size_t> live;  // the rows counted, scored and written
    for (size_t r = 0; r < rows.size(); ++r)
        if (!sheets[r].deleted) live.push_back(r);
    // Every row gets its list number: a table of more rows than that number can count is not
    // scored (an import refuses them; a table made elsewhere may hold them).
    if (const int capacity = sheetCapacity(t); int(live.size()) > capacity) {
        t.setOrder(order);
        return kp::Status::error(QStringLiteral("Sonuç tablosunda %1 satır var; bir sınavın hesaplaması en çok %2 satır "
                                                "alır. Hesaplama yapılmadı.")
                                     .arg(live.size())
                                     .arg(capacity));
    }
    // Type 24 has no field-specific test of 60 questions: its rows keep their booklet's key.
    const std::vector<QString> fieldKeys = kpss && type != 24 ? readFieldKeys(c.sele3) : std::vector<QString>{};
    std::array<QString, 4> lawKeys;
    std::vector<int> lawGroupOf;
    if (law) {
        for (int b = 0; b < 4; ++b) lawKeys[b] = lawGroupKey(keys.keys[b], groups);
        lawGroupOf = keys.test;
    }
    std::vector<Counts> counts;
    std::vector<RankRow> ranks(live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        const size_t r = live[i];
        const SplitSheet& sh = sheets[r];
        if (keepScores) {
            counts.emplace_back(maxtest, maxders);
        } else if (teog) {
            std::array<QString, 6> a;
            for (int k = 1; k <= 6; ++k) a[k - 1] = sh.answers[k];
            counts.push_back(countTeog(a, sh.booklets, keys, divisor));
        } else if (law) {
            counts.push_back(countLaw(lawKeys[bookletIndex(booklets[r])], joinedLawAnswers(sh.answers),
                                      lawGroupOf, groups));
        } else {
            const int booklet = bookletIndex(booklets[r]);
            QString key = keys.keys[booklet];
            if (!fieldKeys.empty()) key = kpssKey(key, rows[r].alan, fieldKeys);
            counts.push_back(countGeneral(key, split || joined[r].isNull() ? joinedAnswers(sh.answers) : joined[r],
                                          keys, maxtest, maxders, divisor,
                                          ss.customer ? (booklet == 1 ? &points2 : &points1) : nullptr));
        }
        RankRow& k = ranks[i];
        k.okul = rows[r].okul; k.bolum = rows[r].bolum; k.kolej = rows[r].kolej; k.isim = rows[r].isim;
        const auto sc = rowScores(ss, counts.back().nets, counts.back().points);
        for (int q = 1; q <= maxpuan; ++q)
            k.scores.push_back(!keepScores && q - 1 < int(sc.size()) && sc[q - 1] ? *sc[q - 1] : storedScores[r][q]);
    }
    const int participants = int(live.size());
    step(2, participants, participants);
    rankRows(ranks, maxpuan);
    step(3);
    for (int level = 1; level <= 3; ++level) step(level + 3, groupCount(ranks, level), groupCount(ranks, level));
    step(7, maxpuan, maxpuan);

    // ---- the values of every row ----
    // The names of the fields written, made once; a field the table lacks is left out.
    struct Name {
        QString text;
        const kp::FieldDef* field = nullptr;  // null: the table lacks it
        int index = -1;
    };
    auto name = [&](const QString& n) {
        const int i = t.fieldIndex(n);
        return Name{n, i < 0 ? nullptr : &t.field(i), i};
    };
    auto names = [&](int count, const std::function<QString(int)>& of) {
        std::vector<Name> out(count + 1);
        for (int i = 1; i <= count; ++i) out[i] = name(of(i));
        return out;
    };
    const int subs = std::max(maxders, 0);
    const std::vector<Name> identity = names(16, [](int i) {
        static const char* const f[] = {"isim", "ogno", "okul", "sinif", "bolum", "kimlikno", "telefon2", "telefon3",
                                        "resimyer", "oobp", "GELOKUL2", "ca", "i", "kolej", "sira", "kat_5"};
        return QLatin1String(f[i - 1]);
    });
    const std::vector<Name> answerNames = names(answerTests, answerField);
    const std::vector<Name> teogNames = names(6, [](int i) { return QLatin1String(kTeogBooklets[i - 1]); });
    const std::vector<Name> katNames = names(3, [](int g) { return "kat_" + num(g); });
    std::vector<std::vector<Name>> rightNames, wrongNames, scoreNames, positionNames;
    std::vector<Name> netNames = names(maxtest, [](int q) { return "testnet" + num(q); });
    for (int q = 0; q <= std::max(maxtest, maxpuan); ++q) {
        rightNames.push_back(names(subs + 1, [q](int d) { return "testd" + num(q) + num(d - 1); }));
        wrongNames.push_back(names(subs + 1, [q](int d) { return "testy" + num(q) + num(d - 1); }));
        scoreNames.push_back(names(5, [q](int g) { return "puan" + num(q) + num(g - 1); }));
        positionNames.push_back(names(4, [q](int g) { return "sira" + num(q) + num(g - 1); }));
    }
    // A number too wide for its field (a score of a user formula, say) refuses the run before
    // anything is written.
    QString tooWide;
    std::vector<std::vector<std::pair<int, kp::Value>>> writes(live.size());
    std::vector<int> writeRecs(live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        const size_t r = live[i];
        const SheetRow& s = rows[r];
        const RankRow& k = ranks[i];
        const Counts& n = counts[i];
        writeRecs[i] = recnos[r];
        std::vector<std::pair<int, kp::Value>>& v = writes[i];
        v.reserve(160);
        auto put = [&](const Name& f, kp::Value value) {
            if (!f.field) return;
            if (f.field->type == 'N' && tooWide.isEmpty() && value.isNumber() &&
                !fitsNumber(value.toNumber(), f.field->width, f.field->decimals))
                tooWide = QStringLiteral("%1 (%2): %3").arg(kp::rtrim(s.isim), f.text, kp::str(value.toNumber(), 12, 3).trimmed());
            v.emplace_back(f.index, std::move(value));
        };
        // A sheet row counts its candidate once: the rows joined into it are not participants.
        const kp::Value values[16] = {
            kp::Value(s.isim), kp::Value(s.ogno), kp::Value(s.okul), kp::Value(s.sinif), kp::Value(s.bolum),
            kp::Value(s.kimlikno), kp::Value(s.telefon2), kp::Value(s.telefon3), kp::Value(s.resimyer),
            kp::Value(s.oobp), kp::Value(s.gelokul2), kp::Value(booklets[r]), kp::Value(s.i), kp::Value(s.kolej),
            kp::Value(double(k.sira)), kp::Value(double(participants))};
        for (int f = 1; f <= 16; ++f) put(identity[f], values[f - 1]);
        if (!keepScores) {
            for (int q = 1; q <= maxtest && q < int(n.nets.size()); ++q) {
                put(rightNames[q][1], kp::Value(double(n.rights[q])));
                put(wrongNames[q][1], kp::Value(double(n.wrongs[q])));
                put(netNames[q], kp::Value(n.nets[q]));
                for (int d = 1; d <= subs && q < int(n.subRights.size()) && d < int(n.subRights[q].size()); ++d) {
                    put(rightNames[q][d + 1], kp::Value(double(n.subRights[q][d])));
                    put(wrongNames[q][d + 1], kp::Value(double(n.subWrongs[q][d])));
                }
            }
            if (split)
                for (int q = 1; q <= answerTests; ++q) put(answerNames[q], kp::Value(sheets[r].answers[q]));
            if (teog)
                for (int q = 1; q <= 6; ++q) put(teogNames[q], kp::Value(sheets[r].booklets[q - 1]));
            if (law)
                for (int g = 1; g <= kLawGroups && g <= answerTests; ++g)
                    if (lawCut[r][g]) put(answerNames[g], kp::Value(sheets[r].answers[g]));
        }
        for (int q = 1; q <= maxpuan; ++q) {
            put(scoreNames[q][1], kp::Value(k.scores[q - 1]));
            put(scoreNames[q][5], kp::Value(k.averages[0][q - 1]));
            for (int g = 1; g <= 3; ++g) put(scoreNames[q][g + 1], kp::Value(k.averages[g][q - 1]));
            for (int g = 0; g <= 3; ++g) put(positionNames[q][g + 1], kp::Value(double(k.positions[g][q - 1])));
        }
        for (int g = 1; g <= 3; ++g) put(katNames[g], kp::Value(double(k.groupSizes[g])));
    }
    if (!tooWide.isEmpty()) {
        t.setOrder(order);
        return kp::Status::error(QStringLiteral("Bir değer sonuç tablosundaki alanına sığmıyor; hesaplama yapılmadı.\n") + tooWide);
    }

    // ---- write ----
    // The whole results table is held before the first row is written: while another PC writes
    // into the exam (a calculation, an import, a row typed in) this run is refused and the table
    // stays as it was; while this run writes, theirs wait.
    auto fail = [&](const kp::Status& st) {
        t.unlockAll();
        t.setOrder(order);
        return st;
    };
    if (kp::Status st = t.lockFile(); !st)
        return fail(kp::Status::error(QStringLiteral("Sınav sonuçları başka bir bilgisayarda kullanılıyor; hesaplama yapılmadı.\n") + st.message()));
    if (map)
        for (int g = 0; g < 2; ++g)
            if (!mapDefaults[g].empty() && map->go(g + 1))
                if (auto st = map->replace(mapDefaults[g]); !st) return fail(st);
    // Every row in one pass (each row's fields as one replace would write them).
    if (auto st = kp::replaceRows(t, writeRecs, writes); !st) return fail(st);
    for (size_t r = 0; r < sheets.size(); ++r) {
        if (!sheets[r].deleted) continue;
        t.go(recnos[r]);
        if (auto st = t.deleteRecord(); !st) return fail(st);
    }
    t.unlockAll();
    t.setOrder(QStringLiteral("isimx"));  // name order, as the list numbers run
    t.goTop();
    // The participants into the exam's row, the pool's flags into the pool.
    if (kp::Table* list = kp::ws().get(c._sinav); list && !list->eof())
        if (auto st = list->replace("katilim", kp::Value(double(participants))); !st) return st;
    size_t i = 0;
    for (p.goTop(); !p.eof() && i < pool.size(); p.skip(), ++i)
        if (auto st = p.replace("girmedi", kp::Value(pool[i].girmedi)); !st) return st;
    step(8);
    return {};
}

}  // namespace kc::scoring
