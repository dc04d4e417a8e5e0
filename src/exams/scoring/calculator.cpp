#include "exams/scoring/calculator.h"

#include "core/context.h"
#include "core/menuforms.h"
#include "core/settings.h"
#include "exams/reading/examtables.h"
#include "exams/reading/keys.h"
#include "exams/scoring/counts.h"
#include "exams/scoring/formulas.h"
#include "exams/scoring/joins.h"
#include "exams/scoring/matching.h"
#include "exams/scoring/ranking.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::scoring {

namespace {
QString num(int n) { return QString::number(n); }
// The per-test booklet fields of TEOG rows, tests 1 to 6.
constexpr const char* kTeogBooklets[6] = {"tur", "mat", "din", "fen", "ink", "dil"};
}  // namespace

kp::Status calculateExam(const StepReport& report) {
    Context& c = ctx();
    // KPSS split sheets and law-faculty groups have no calculator yet: nothing is written.
    for (int type : {13, 22, 23, 24})
        if (c.ak_sinav == type) return kp::Status::error(notReadyText());
    if (auto st = sorusayiBUL(); !st) return st;
    kp::Table& t = kp::ws()[c.sele1];
    const int maxtest = c.maxtest, maxders = c.maxders, maxpuan = c.maxpuan;
    const int divisor = int(c._dogyandbf);
    auto step = [&](int s) { if (report) report(s); };
    const bool teog = c.ak_sinav == 1;

    // ---- read once ----
    std::vector<int> recnos;
    std::vector<SheetRow> rows;
    std::vector<QString> answers, booklets;
    std::vector<SplitSheet> sheets;  // TEOG: the sheets as the reader delivered them
    for (t.goTop(); !t.eof(); t.skip()) {
        recnos.push_back(t.recno());
        SheetRow r;
        r.isim = t.s("isim"); r.ogno = t.s("ogno"); r.kimlikno = columnText(t, "kimlikno");
        r.okul = t.s("okul"); r.sinif = t.s("sinif"); r.bolum = columnText(t, "bolum");
        rows.push_back(r);
        QString a;
        for (int k = 1; k <= maxtest; ++k) a += columnText(t, "testcev" + num(k));
        answers.push_back(a);
        booklets.push_back(t.s("ca"));
        if (teog) {
            SplitSheet sh;
            sh.answers.resize(7);
            for (int k = 1; k <= 6; ++k) sh.answers[k] = columnText(t, "testcev" + num(k));
            for (int k = 0; k < 6; ++k) sh.booklets[k] = kp::trim(t.s(QLatin1String(kTeogBooklets[k])));
            sheets.push_back(sh);
        }
    }
    std::vector<PoolStudent> pool;
    kp::Table& p = kp::ws()["ogrenci2"];
    for (p.goTop(); !p.eof(); p.skip()) {
        PoolStudent s;
        s.adisoyadi = columnText(p, "adisoyadi").trimmed(); s.no = columnText(p, "no").trimmed();
        s.okul = columnText(p, "okul").trimmed(); s.sinif = columnText(p, "sinif").trimmed();
        s.bolum = columnText(p, "bolum").trimmed(); s.ogkimno = columnText(p, "ogkimno").trimmed();
        s.ogrtel2 = columnText(p, "ogrtel2").trimmed(); s.velitel2 = columnText(p, "velitel2").trimmed();
        s.gelokul2 = columnText(p, "gelokul2").trimmed(); s.puandip = columnNumber(p, "puandip");
        pool.push_back(s);
    }

    // ---- compute ----
    MatchOptions mo;
    mo.examType = c.ak_sinav;
    mo.criterion = criterionFromSetting(c.havuz);
    matchRows(rows, pool, mo);
    step(1);

    AnswerKeys keys;
    keys.keys = {c.tumcevapa, c.tumcevapb, c.tumcevapc, c.tumcevapd};
    for (int i = 1; i <= c.dizina1.size(); ++i) keys.test.push_back(c.dizina1.value(i));
    for (int i = 1; i <= c.dizina2.size(); ++i) keys.sub.push_back(c.dizina2.value(i));
    ScoreSettings ss;
    if (auto st = SettingsTable::open()) ss.method = st.value().whole(53);
    ss.examType = c.ak_sinav; ss.maxpuan = maxpuan; ss.maxtest = maxtest;
    ss.questions.assign(maxtest + 1, 0);
    for (int k = 1; k <= maxtest && k <= 12; ++k) ss.questions[k] = c.r_ssgercek(k, 6);
    for (int k = 1; k <= c.formul.size(); ++k) ss.formulas.push_back(c.formul.value(k));
    // Screening exams at the institutions that mark by per-question points: the points of every
    // answer position from the question map (lazim1, booklet B lazim2) and, when row 1 holds the
    // same number above 10 in both, a maximum score on the scale of test 1.
    std::vector<double> points1(100, 0.0), points2(100, 0.0);
    const QString kurum = c.ak_kurum.trimmed();
    ss.customer = c.ak_sinav == 5 && (kurum.startsWith("Q.") || kurum.startsWith("DELVIN ARKO"));
    if (ss.customer) {
        if (kp::Table* map = kp::ws().get(c.sele2)) {
            for (int r = 1; r <= map->reccount() && r <= 100; ++r) {
                if (!map->go(r)) continue;
                points1[r - 1] = kp::val(map->s("lazim1"));
                points2[r - 1] = kp::val(map->s("lazim2"));
            }
            if (map->go(1) && points1[0] > 10 && points2[0] > 10 && map->s("lazim1").trimmed() == map->s("lazim2").trimmed())
                ss.maximum = points1[0];
        }
    }
    const bool keepScores = c.aktifsinav.trimmed().startsWith("YGS-2014") || c.aktifsinav.trimmed().startsWith("YGS-2016");
    for (size_t r = 0; r < rows.size(); ++r)
        if (booklets[r].trimmed().isEmpty()) booklets[r] = detectBooklet(answers[r], keys);
    // TEOG: the sheets of one student, as matched, are joined into the first; the others go.
    if (teog) {
        for (size_t r = 0; r < rows.size(); ++r) {
            sheets[r].isim = rows[r].isim; sheets[r].ogno = rows[r].ogno; sheets[r].ca = booklets[r];
        }
        joinTeogSheets(sheets);
    }
    std::vector<size_t> live;  // the rows counted, scored and written
    for (size_t r = 0; r < rows.size(); ++r)
        if (!teog || !sheets[r].deleted) live.push_back(r);
    std::vector<Counts> counts;
    std::vector<RankRow> ranks(live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        const size_t r = live[i];
        if (teog) {
            std::array<QString, 6> a;
            for (int k = 1; k <= 6; ++k) a[k - 1] = sheets[r].answers[k];
            counts.push_back(countTeog(a, sheets[r].booklets, keys, divisor));
        } else {
            const int booklet = bookletIndex(booklets[r]);
            counts.push_back(countGeneral(keys.keys[booklet], answers[r], keys, maxtest, maxders, divisor,
                                          ss.customer ? (booklet == 1 ? &points2 : &points1) : nullptr));
        }
        RankRow& k = ranks[i];
        k.okul = rows[r].okul; k.bolum = rows[r].bolum; k.kolej = rows[r].kolej; k.isim = rows[r].isim;
        t.go(recnos[r]);
        const auto sc = rowScores(ss, counts.back().nets, counts.back().points);
        for (int q = 1; q <= maxpuan; ++q) {
            const double stored = t.n("puan" + num(q) + "0");
            k.scores.push_back(!keepScores && q - 1 < int(sc.size()) && sc[q - 1] ? *sc[q - 1] : stored);
        }
    }
    step(2);
    rankRows(ranks, maxpuan);
    for (int s = 3; s <= 8; ++s) step(s);

    // ---- write ----
    // Every row is locked before the first is written: while another PC calculates the same exam
    // its locks refuse this run, and the table stays as it was.
    for (int recno : recnos) {
        t.go(recno);
        if (kp::Status st = t.lockRecord(); !st) {
            t.unlockAll();
            return kp::Status::error(QStringLiteral("Sınav sonuçları başka bir bilgisayarda kullanılıyor; hesaplama yapılmadı.\n") + st.message());
        }
    }
    for (size_t i = 0; i < live.size(); ++i) {
        const size_t r = live[i];
        const SheetRow& s = rows[r];
        const RankRow& k = ranks[i];
        const Counts& n = counts[i];
        std::vector<std::pair<QString, kp::Value>> v = {
            {"isim", kp::Value(s.isim)}, {"ogno", kp::Value(s.ogno)}, {"okul", kp::Value(s.okul)},
            {"sinif", kp::Value(s.sinif)}, {"ca", kp::Value(booklets[r])}, {"i", kp::Value(s.i)},
            {"kolej", kp::Value(s.kolej)}, {"sira", kp::Value(double(k.sira))},
            {"kat_5", kp::Value(double(s.kat5))}};
        if (!keepScores)
            for (int q = 1; q <= maxtest && q < int(n.nets.size()); ++q) {
                const QString Q = num(q);
                v.push_back({"testd" + Q + "0", kp::Value(double(n.rights[q]))});
                v.push_back({"testy" + Q + "0", kp::Value(double(n.wrongs[q]))});
                v.push_back({"testnet" + Q, kp::Value(n.nets[q])});
            }
        if (teog)
            for (int q = 1; q <= 6; ++q) {
                v.push_back({"testcev" + num(q), kp::Value(sheets[r].answers[q])});
                v.push_back({QLatin1String(kTeogBooklets[q - 1]), kp::Value(sheets[r].booklets[q - 1])});
            }
        for (int q = 1; q <= maxpuan; ++q) {
            const QString Q = num(q);
            v.push_back({"puan" + Q + "0", kp::Value(k.scores[q - 1])});
            v.push_back({"puan" + Q + "4", kp::Value(k.averages[0][q - 1])});
            for (int g = 1; g <= 3; ++g) v.push_back({"puan" + Q + num(g), kp::Value(k.averages[g][q - 1])});
            for (int g = 0; g <= 3; ++g) v.push_back({"sira" + Q + num(g), kp::Value(double(k.positions[g][q - 1]))});
        }
        for (int g = 1; g <= 3; ++g) v.push_back({"kat_" + num(g), kp::Value(double(k.groupSizes[g]))});
        t.go(recnos[r]);
        if (auto st = t.replace(v); !st) {
            t.unlockAll();
            return st;
        }
    }
    for (size_t r = 0; r < sheets.size(); ++r) {
        if (!sheets[r].deleted) continue;
        t.go(recnos[r]);
        if (auto st = t.deleteRecord(); !st) {
            t.unlockAll();
            return st;
        }
    }
    t.unlockAll();
    t.goTop();
    // The participants into the exam's row, the pool's flags into the pool.
    if (kp::Table* list = kp::ws().get(c._sinav); list && !list->eof())
        if (auto st = list->replace("katilim", kp::Value(double(live.size()))); !st) return st;
    size_t i = 0;
    for (p.goTop(); !p.eof() && i < pool.size(); p.skip(), ++i)
        if (auto st = p.replace("girmedi", kp::Value(pool[i].girmedi)); !st) return st;
    return {};
}

}  // namespace kc::scoring
