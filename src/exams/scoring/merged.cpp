/*
 * Joins the results of up to six exams into one row per student, then scores, ranks and words
 * them. mergeSource matches students by name and stores rights and wrongs, scoreRow turns these
 * into nets and weighted scores, rankMerged adds the places, and smsTexts reads scores and places
 * back. The steps have to run in that order, since each reads fields the earlier ones wrote. They
 * share no state but the rows, whose values sit under short field names, so a renamed field must
 * change in the formulas, slots, ranking, messages and lists alike.
 */
#include "exams/scoring/merged.h"

#include <algorithm>
#include <numeric>

#include "exams/scoring/counts.h"
#include "exams/scoring/formulas.h"
#include "exams/scoring/ranking.h"
#include "platform/text.h"

namespace kc::merged {

namespace {

// Literals with Turkish letters such as İ need UTF-8 decoding; plain ASCII field names can also go
// through QLatin1String, as further down.
QString u8(const char* s) { return QString::fromUtf8(s); }
QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }

// A score: constant, the coefficients of the YGS nets T, M, S, F, then of its LYS nets.
struct Formula {
    // Name of the row field that receives the score, such as "mf1".
    const char* field;
    double constant;
    std::array<double, 4> ygs;
    // The length varies by group, from one weight for DİL to five for MF and TS. The order must
    // match the nets scoreRow passes in.
    std::vector<double> lys;
};

// LYS nets: the rights and wrongs fields of each test the formulas use.
enum Lys { Mat, Geo, Fiz, Kim, Biy, Edb, Cog1, Tar, Cog2, Fel, Dil, LysCount };
// Runs parallel to the enum above, because scoreRow indexes both with the same k. A prefix plus
// "d" names the rights field and plus "y" the wrongs field: s1m gives s1md and s1my.
const char* const kLysPrefix[LysCount] = {"s1m", "s1g", "s2f", "s2k", "s2b", "s3e", "s3c", "s4t", "s4c", "s4f", "s5d"};

// The four formula tables are function statics, built on the first call and returned by reference,
// so rows can be scored in a loop without rebuilding them.
const std::vector<Formula>& mfFormulas() {
    // × LYS-1 mathematics, geometry, LYS-2 physics, chemistry, biology.
    static const std::vector<Formula> f = {
        {"mf1", 82.29124154648960, {1.12930526370815, 1.64331310708758, 0.59705736279113, 0.94760191433488},
         {2.14281069444257, 1.79338274438419, 1.33929290971912, 0.73998506853582, 0.72324320451128}},
        {"mf2", 87.58375738942960, {1.12763097013357, 1.11686988219105, 0.56619370778077, 1.51883209068734},
         {1.30977752361889, 0.96193838823638, 1.69054783245224, 1.44780745582636, 1.69124967008224}},
        {"mf3", 81.93631389095860, {1.13059283434302, 1.11980270851609, 0.82481014696691, 1.32318041214370},
         {1.07262510208687, 0.69746653217624, 1.72502868013873, 1.71857217069277, 2.14216551452256}},
        {"mf4", 82.41196220364260, {1.13075171667157, 1.44722186040434, 0.71136418825631, 1.06366044468439},
         {1.82469719656876, 1.52863835381561, 1.72526904480924, 1.09637888783385, 0.72415536578313}}};
    return f;
}

const std::vector<Formula>& tmFormulas() {
    // × LYS-1 mathematics, geometry, LYS-3 literature, geography-1.
    static const std::vector<Formula> f = {
        {"tm1", 83.70373044849460, {1.37267825501317, 1.53828654068718, 0.50983043240899, 0.51562396004999},
         {1.51535160652393, 1.31356867858403, 1.86181529993428, 1.64180018937896}},
        {"tm2", 80.57334054203100, {1.39544676782123, 1.37339990401903, 0.77056249230303, 0.58701348783251},
         {1.27448377994255, 1.02016511629887, 2.10725507831841, 1.75143027112552}},
        {"tm3", 85.92574581003090, {1.40215642230675, 0.96460788662080, 1.08874384758786, 0.49252895701881},
         {1.15311252050457, 0.81633349147588, 2.28729132714749, 1.91328435661817}}};
    return f;
}

const std::vector<Formula>& tsFormulas() {
    // × LYS-3 literature, geography-1, LYS-4 history, geography-2, philosophy.
    static const std::vector<Formula> f = {
        {"ts1", 81.32434396720520, {1.03882326555089, 0.79126055671674, 1.08820552968689, 0.45857145900629},
         {1.29479000190014, 1.45208801509826, 1.69793639800372, 1.76550011717427, 2.64329399951231}},
        {"ts2", 86.51851783505070, {1.43413125693348, 0.47335704885711, 0.99458166445265, 0.45721987673699},
         {2.15162294935067, 0.96719589309760, 1.69293194191539, 1.25735466102674, 1.75700214641290}}};
    return f;
}

const std::vector<Formula>& dilFormulas() {
    // × LYS-5 foreign language.
    static const std::vector<Formula> f = {{"dil1", 100, {1.5, 0.6, 0.9, 0.5}, {3.25}},
                                           {"dil2", 100, {2.5, 0.7, 1.3, 0.5}, {2.5}},
                                           {"dil3", 100, {4.8, 0.7, 2, 0.5}, {1}}};
    return f;
}

double rights(const Row& r, const char* prefix) { return r.n(QLatin1String(prefix) + u'd'); }
double wrongs(const Row& r, const char* prefix) { return r.n(QLatin1String(prefix) + u'y'); }

// Writes one score per formula: diploma part, constant, four weighted YGS nets, then the weighted
// LYS nets. For dil1 with p 30, YGS nets of 10 each and a language net of 20, that is 30 + 100 +
// 35 + 65 = 230 before rounding.
void writeScores(Row& r, const std::vector<Formula>& fs, double p, const std::array<double, 4>& ygs,
                 const std::vector<double>& lys) {
    for (const Formula& f : fs) {
        double v = p + f.constant;
        for (int k = 0; k < 4; ++k) v += f.ygs[size_t(k)] * ygs[size_t(k)];
        // The loop is bounded by the formula, not by the argument, so lys must hold at least as
        // many nets as f.lys has weights.
        for (size_t k = 0; k < f.lys.size(); ++k) v += f.lys[k] * lys[k];
        r.num[QLatin1String(f.field)] = scoring::roundScore(v);
    }
}

double sumOf(const Row& r, std::initializer_list<const char*> fields) {
    double s = 0;
    for (const char* f : fields) s += r.n(QLatin1String(f));
    return s;
}

}  // namespace

// ---------------------------------------------------------------- definition

QString mergedStem(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    // Day and month go in unpadded, then seconds before minutes, each in two digits. 5 March at
    // 14:07:09 gives 99_53_0907; the hour is not part of the stem.
    return u8("99_") + QString::number(d.day()) + QString::number(d.month()) + u'_' + two(t.second()) + two(t.minute());
}

// A value outside 0 to 99 is pulled to the nearer end, so 120 is shown as 99.
QString defaultNetText(int net) { return kp::str(std::clamp(net, 0, 99), 10); }

// ---------------------------------------------------------------- slots

const std::vector<Slot>& sourceSlots() {
    // Entries must stay sorted by number without gaps, because slot() turns a number straight into
    // an index. Within an entry the test prefixes and the question count fields run parallel, one
    // count per test.
    static const std::vector<Slot> s = {
        {1, u8("LYS-1"), {14}, {u8("s1m"), u8("s1g")}, u8("lys1"), u8("tutac1"), {u8("ss11"), u8("ss12")}},
        {2, u8("LYS-2"), {15}, {u8("s2f"), u8("s2k"), u8("s2b")}, u8("lys2"), u8("tutac2"), {u8("ss21"), u8("ss22"), u8("ss23")}},
        {3, u8("LYS-3"), {16}, {u8("s3e"), u8("s3c")}, u8("lys3"), u8("tutac3"), {u8("ss31"), u8("ss32")}},
        {4, u8("LYS-4"), {17}, {u8("s4t"), u8("s4c"), u8("s4f")}, u8("lys4"), u8("tutac4"), {u8("ss41"), u8("ss42"), u8("ss43")}},
        {5, u8("LYS-5"), {18}, {u8("s5d")}, u8("lys5"), u8("tutac5"), {u8("ss51")}},
        {6, u8("YGS"), {3, 4}, {u8("s0t"), u8("s0m"), u8("s0s"), u8("s0f")}, u8("ygs"), u8("tutac6"),
         {u8("ss61"), u8("ss62"), u8("ss63"), u8("ss64")}}};
    return s;
}

// Clamping keeps at() from throwing: 0 yields LYS-1 and 9 yields YGS.
const Slot& slot(int number) { return sourceSlots().at(size_t(std::clamp(number, 1, 6) - 1)); }

QStringList questionCountOrder() {
    // YGS is slot 6 but comes first here: ss61 to ss64, then ss11, ss12, ss21 and so on up to
    // ss51, 15 fields in all.
    QStringList order = slot(6).countFields;
    for (int k = 1; k <= 5; ++k) order += slot(k).countFields;
    return order;
}

// ---------------------------------------------------------------- merging

int mergeSource(std::vector<Row>& rows, const Slot& s, const QString& examName, const QString& stem,
                const std::vector<SourceRow>& source) {
    // Maps the trimmed name to an index rather than a pointer, since push_back below may move the
    // rows in memory. If two existing rows share a name, the later one replaces the earlier in the
    // map and receives the results.
    QHash<QString, size_t> byName;
    for (size_t i = 0; i < rows.size(); ++i) byName.insert(kp::trim(rows[i].c(u8("isim"))), i);
    int taken = 0;
    for (const SourceRow& src : source) {
        // Unselected source rows are skipped and not counted.
        if (!src.i) continue;
        ++taken;
        const QString key = kp::trim(src.isim);
        auto it = byName.constFind(key);
        size_t at;
        // A new name is entered in the map at once, so a second source row with that name lands on
        // the same row and overwrites it. Both still count in taken, which can therefore exceed
        // the number of rows added.
        if (it == byName.cend()) {
            rows.push_back(Row());
            at = rows.size() - 1;
            byName.insert(key, at);
        } else {
            at = it.value();
        }
        // Taken after the push_back, which would have left an earlier reference dangling.
        Row& r = rows[at];
        // Personal details are overwritten by each merged source, so they end up as the last one
        // merged has them. The test fields differ per slot, which lets results from several exams
        // sit side by side in one row.
        r.text[u8("isim")] = key;
        r.text[u8("ogno")] = src.ogno;
        r.text[u8("sinif")] = src.sinif;
        r.text[u8("resimyer")] = src.resimyer.left(30);
        r.text[u8("bolum")] = src.bolum;
        r.text[u8("ogkimno")] = src.kimlikno;
        // Values under 30 are raised to 30; scoreRow applies the same floor again when it reads
        // the field.
        r.num[u8("diploma")] = std::max(src.oobp, 30.0);
        r.text[s.nameField] = examName;
        r.text[s.stemField] = stem;
        for (int t = 0; t < int(s.tests.size()); ++t) {
            // A test the source has no figure for is stored as 0 instead of being left out, which
            // also clears a figure from an earlier merge of this slot.
            r.num[s.tests[t] + u'd'] = t < int(src.rights.size()) ? src.rights[size_t(t)] : 0;
            r.num[s.tests[t] + u'y'] = t < int(src.wrongs.size()) ? src.wrongs[size_t(t)] : 0;
        }
        // YGS brings its six ready-made scores along, stored as s0p1 to s0p6. They are ranked
        // later but not recomputed here.
        if (s.number == 6)
            for (int k = 0; k < 6; ++k) r.num[u8("s0p") + QString::number(k + 1)] = src.puan[size_t(k)];
    }
    return taken;
}

int validQuestions(const QString& key) {
    // Counts capital A to E and passes over anything else, so "AB-E" gives 3.
    return int(std::count_if(key.cbegin(), key.cend(), [](QChar ch) { return ch >= u'A' && ch <= u'E'; }));
}

// ---------------------------------------------------------------- scoring

double plainNet(double r, double w) { return scoring::netOf(int(r), int(w), 4); }

// The default net is a lower bound, not a mere substitute for a missing test: with a floor of 5, a
// net of 3 becomes 5 and a net of 12 stays.
double ygsNet(double r, double w, double floor) { return std::max(plainNet(r, w), floor); }

// Without a right answer the net is 0 whatever the wrongs, so 0 right and 8 wrong cannot pull a
// score down.
double lysNet(double r, double w) { return r > 0 ? plainNet(r, w) : 0.0; }

// Computes the nets once, then writes each score group whose condition holds. The defaults in d
// reach the YGS nets alone; an LYS test that was not taken counts as 0.
void scoreRow(Row& r, const DefaultNets& d) {
    const double p = std::max(r.n(u8("diploma")), 30.0);
    const std::array<double, 4> ygs = {ygsNet(rights(r, "s0t"), wrongs(r, "s0t"), d.t),
                                       ygsNet(rights(r, "s0m"), wrongs(r, "s0m"), d.m),
                                       ygsNet(rights(r, "s0s"), wrongs(r, "s0s"), d.s),
                                       ygsNet(rights(r, "s0f"), wrongs(r, "s0f"), d.f)};
    std::array<double, LysCount> n{};
    for (int k = 0; k < LysCount; ++k) n[size_t(k)] = lysNet(rights(r, kLysPrefix[k]), wrongs(r, kLysPrefix[k]));
    // LYS-2 rights decide about MF. A student with just LYS-1 gets no MF score, although
    // mathematics and geometry weigh in it.
    if (sumOf(r, {"s2fd", "s2kd", "s2bd"}) > 0) writeScores(r, mfFormulas(), p, ygs, {n[Mat], n[Geo], n[Fiz], n[Kim], n[Biy]});
    // TM looks at the sum of nets instead of rights, and any one of the four tests can open it.
    // Otherwise the three fields are set to 0, which rankMerged treats as unranked.
    if (n[Mat] + n[Geo] + n[Edb] + n[Cog1] > 0)
        writeScores(r, tmFormulas(), p, ygs, {n[Mat], n[Geo], n[Edb], n[Cog1]});
    else
        for (const char* f : {"tm1", "tm2", "tm3"}) r.num[QLatin1String(f)] = 0;
    // LYS-3 opens TS; history, geography-2 and philosophy add to the score but do not open it
    // alone.
    if (sumOf(r, {"s3ed", "s3cd"}) > 0) writeScores(r, tsFormulas(), p, ygs, {n[Edb], n[Cog1], n[Tar], n[Cog2], n[Fel]});
    if (r.n(u8("s5dd")) > 0) writeScores(r, dilFormulas(), p, ygs, {n[Dil]});
}

// The order here numbers the rank fields: place k in this list becomes srk and ssrk. The six YGS
// scores take 1 to 6, so mf1 is 7, tm1 is 11, ts1 is 14 and dil2 is 17. smsTexts has these numbers
// written out, so an insertion or a swap must be carried over there.
QStringList rankedScores() {
    QStringList f;
    for (int k = 1; k <= 6; ++k) f << u8("s0p") + QString::number(k);
    f << u8("mf1") << u8("mf2") << u8("mf3") << u8("mf4") << u8("tm1") << u8("tm2") << u8("tm3") << u8("ts1")
      << u8("ts2") << u8("dil1") << u8("dil2");
    return f;
}

// Copies names, classes and scores into RankRow entries, has them ranked, and writes the places
// back. Run it after scoreRow has been applied to the rows, or the places will reflect old scores.
void rankMerged(std::vector<Row>& rows) {
    const QStringList scores = rankedScores();
    std::vector<scoring::RankRow> ranks(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        // A blank class is replaced in the row itself, so students without one form a group named
        // x and the placeholder stays in the data afterwards.
        if (kp::trim(r.c(u8("sinif"))).isEmpty()) r.text[u8("sinif")] = u8("x");
        // The class is the only group: compared trimmed, as the in-class walk takes it.
        ranks[i].kolej = kp::trim(r.c(u8("sinif")));
        ranks[i].isim = r.c(u8("isim"));
        for (const QString& f : scores) ranks[i].scores.push_back(r.n(f));
    }
    scoring::rankRows(ranks, int(scores.size()));
    // Places are read back by index, which relies on rankRows filling the entries without
    // reordering them.
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        for (int k = 0; k < int(scores.size()); ++k) {
            // A score of 0 or less gets place 0, meaning not ranked, in both fields.
            const bool ranked = ranks[i].scores[size_t(k)] > 0;
            const QString n = QString::number(k + 1);
            r.num[u8("sr") + n] = ranked ? ranks[i].positions[0][size_t(k)] : 0;
            r.num[u8("ssr") + n] = ranked ? ranks[i].positions[3][size_t(k)] : 0;
        }
        r.num[u8("sira")] = ranks[i].sira;
    }
}

// ---------------------------------------------------------------- result SMS

namespace {
// Right-aligned in `width` with `decimals` decimals; a wider value in full rather than cut.
QString fixed(double v, int width, int decimals) {
    return QString::number(kp::roundHalfAway(v, decimals), 'f', decimals).rightJustified(width);
}
}  // namespace

// Seven characters fit scores up to 999.999: 230 becomes "230.000" and 95.5 becomes " 95.500".
QString smsScore(double v) { return fixed(v, 7, 3); }

// A net of 7.5 becomes " 7.50", while -12.25 needs six characters and keeps them.
QString smsNet(double v) { return fixed(v, 5, 2); }

// Builds up to three messages, one each for MF, TM and TS. With SmsChoice::All each group that has
// a score gets one; otherwise the student's bolum must be exactly FEN, TM or SOS after trimming,
// and any other value yields none.
QStringList smsTexts(const Row& r, const QDate& examDate, const QString& examName, SmsChoice choice) {
    const double mf = sumOf(r, {"mf1", "mf2", "mf3", "mf4"});
    const double tm = sumOf(r, {"tm1", "tm2", "tm3"});
    const double ts = sumOf(r, {"ts1", "ts2"});
    QStringList out;
    // A row with no MF, TM or TS score, such as one with language scores alone, returns an empty
    // list.
    if (!(mf > 0 || tm > 0 || ts > 0)) return out;
    const QString name = kp::trim(r.c(u8("isim")));
    const QString head = name + u' ' + kp::dmy(examDate) + u' ' + kp::trim(examName);
    const QString bolum = kp::trim(r.c(u8("bolum")));
    const bool all = choice == SmsChoice::All;
    // The rank argument must name the place belonging to field under the order of rankedScores, as
    // mf1 goes with sr7.
    auto score = [&r](const char* label, const char* field, const char* rank) {
        return QLatin1String(label) + smsScore(r.n(QLatin1String(field))) + u8(" sira:") +
               QString::number(int(r.n(QLatin1String(rank))));
    };
    // Messages show the plain net, without the YGS floor or the zero rule for LYS tests, so a
    // figure may differ from the one the score was built on.
    auto net = [&r](const char* label, const char* prefix) {
        return QLatin1String(label) + smsNet(plainNet(rights(r, prefix), wrongs(r, prefix)));
    };
    // The LYS parts are prepared once because lys3 goes into both the TM and the TS message. An
    // exam without a right answer gives an empty string, which leaves its nets out of the text.
    const QString lys1 = sumOf(r, {"s1md", "s1gd"}) > 0 ? net(" MATnet:", "s1m") + net(" GEOnet:", "s1g") : QString();
    const QString lys3 = sumOf(r, {"s3ed", "s3cd"}) > 0 ? net(" EDBnet:", "s3e") + net(" COG1net:", "s3c") : QString();
    const QString lys4 = sumOf(r, {"s4td", "s4cd", "s4fd"}) > 0
                             ? net(" TARnet:", "s4t") + net(" COG2net:", "s4c") + net(" FELnet:", "s4f")
                             : QString();
    if ((all || bolum == u8("FEN")) && mf > 0)
        out << head + score(" MF1puan:", "mf1", "sr7") + score(" MF2puan:", "mf2", "sr8") +
                   score(" MF3puan:", "mf3", "sr9") + score(" MF4puan:", "mf4", "sr10") + net(" FIZnet:", "s2f") +
                   net(" KIMnet:", "s2k") + net(" BIYnet:", "s2b");
    if ((all || bolum == u8("TM")) && tm > 0)
        out << head + score(" TM1 puan:", "tm1", "sr11") + score(" TM2 puan:", "tm2", "sr12") +
                   score(" TM3 puan:", "tm3", "sr13") + lys1 + lys3;
    if ((all || bolum == u8("SOS")) && ts > 0)
        out << head + score(" TS1 puan ", "ts1", "sr14") + score(" TS2 puan ", "ts2", "sr15") + lys3 + lys4;
    return out;
}

// ---------------------------------------------------------------- lists

const std::vector<ListChoice>& listChoices() {
    // Ties each list title to the row field it goes by, its captions and its group code. The flag
    // is true for the name list alone, whose field is text; the others use numeric scores.
    static const std::vector<ListChoice> c = {
        {u8("MF1 PUAN SIRALI"), u8("mf1"), false, u8("MF-1 PUAN"), u8("MF-1 PUAN"), u8("MF-1 PUAN"), u8("MF")},
        {u8("MF2 PUAN SIRALI"), u8("mf2"), false, u8("MF-2 PUAN"), u8("MF-2 PUAN"), u8("MF-2 PUAN"), u8("MF")},
        {u8("MF3 PUAN SIRALI"), u8("mf3"), false, u8("MF-3 PUAN"), u8("MF-3 PUAN"), u8("MF-3 PUAN"), u8("MF")},
        {u8("MF4 PUAN SIRALI"), u8("mf4"), false, u8("MF-4 PUAN"), u8("MF-4 PUAN"), u8("MF-4 PUAN"), u8("MF")},
        {u8("TM-1 PUAN SIRALI"), u8("tm1"), false, u8("TM-1 PUAN"), u8("TM-1 PUAN"), u8("TM-1 PUAN"), u8("TM")},
        {u8("TM-2 PUAN SIRALI"), u8("tm2"), false, u8("TM-2 PUAN"), u8("TM-2 PUAN"), u8("TM-2 PUAN"), u8("TM")},
        {u8("TM-3 PUAN SIRALI"), u8("tm3"), false, u8("TM-3 PUAN"), u8("TM-3 PUAN"), u8("TM-3 PUAN"), u8("TM")},
        {u8("TS-1 PUAN SIRALI"), u8("ts1"), false, u8("TS-1 PUAN"), u8("TS-1 PUAN"), u8("TS-1 PUAN"), u8("TS")},
        {u8("TS-2 PUAN SIRALI"), u8("ts2"), false, u8("TS-2 PUAN"), u8("TS-2 PUAN"), u8("TS-2 PUAN"), u8("TS")},
        {u8("DİL-1 PUAN SIRALI"), u8("dil1"), false, u8("DİL-1 PUAN"), u8("DIL-1 PUAN"), u8("DİL-1 PUAN"), u8("DI")},
        {u8("DİL-2 PUAN SIRALI"), u8("dil2"), false, u8("DIL-2 PUAN"), u8("DIL-2 PUAN"), u8("DIL-2 PUAN"), u8("DI")},
        {u8("İSİM SIRALI"), u8("isim"), true, u8("ISIM"), u8("ISIM"), u8("ISIM"), u8("MF")}};
    return c;
}

// "MF-1 PUAN" becomes "MF-1 PUAN SIRALI LİSTE".
QString listTitle(const QString& title) { return title + u8(" SIRALI LİSTE"); }

}  // namespace kc::merged
