/*
 * Supplies functions that report layouts call by name: amounts in words, answers marked against
 * their key, sums and percentages of test fields, guidance scores and contract lines.
 * registerReportProcedures makes them known to the expression evaluator, so it has to run before a
 * layout that uses them. Data comes from the layout's cursor, from named cursors of the workspace
 * or from globals. Some functions also write globals or change the selected table, so the order in
 * which a layout calls them matters.
 */
#include "core/reportprocs.h"

#include <array>
#include <cmath>

#include "core/programenv.h"
#include "platform/decimal.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

using kp::Value;

// ---------------------------------------------------------------------------------------------
// Numbers in words

namespace {
const char16_t* kOnes[] = {u"BİR", u"İKİ", u"ÜÇ", u"DÖRT", u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
const char16_t* kTens[] = {u"ON",  u"YİRMİ", u"OTUZ",   u"KIRK",  u"ELLİ",
                           u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};
const char16_t* kHundreds[] = {u"YÜZ",    u"İKİYÜZ",  u"ÜÇYÜZ",    u"DÖRTYÜZ", u"BEŞYÜZ",
                               u"ALTIYÜZ", u"YEDİYÜZ", u"SEKİZYÜZ", u"DOKUZYÜZ"};

// The word for one digit; the lists start at 1, so "3" picks index 2. A zero, a blank or any other
// character gives an empty text, which lets HESS join three digits without testing them.
QString digitWord(QChar c, const char16_t* const* list) {
    if (c < u'1' || c > u'9') return {};
    return QString::fromUtf16(list[c.unicode() - u'1']);
}
}  // namespace

// Words for one group of three digits (hundreds, tens, ones) plus the name of its place: position
// 4 milyar, 3 milyon, 2 bin, anything else no name. An empty group drops its place name too, so
// 1000000 reads without a "BİN".
QString HESS(const QString& group, int position) {
    // The padding guarantees three characters to index. It fills on the right, so the text "5" is
    // read as five hundred; callers must right-align shorter groups themselves.
    const QString g = kp::padRight(group, 3);
    QString joined = digitWord(g[0], kHundreds) + digitWord(g[1], kTens) + digitWord(g[2], kOnes);
    switch (position) {
    case 4: return joined.size() > 1 ? joined + u" MİLYAR "_qs : QString();
    case 3: return joined.size() > 1 ? joined + u" MİLYON "_qs : QString();
    case 2:
        // Two blanks replace the word instead of an empty text, because the length test below
        // would otherwise drop "BİN" as well.
        if (joined == u"BİR"_qs) joined = QStringLiteral("  ");  // a thousand is BİN, not BİR BİN
        return joined.size() > 1 ? joined + u" BİN "_qs : QString();
    default: return joined;
    }
}

// Whole number in words, cut from a right-aligned text of twelve characters into four groups.
// 1234567 splits into blanks, "  1", "234" and "567" and gives "BİR MİLYON İKİYÜZOTUZDÖRT BİN
// BEŞYÜZALTMIŞYEDİ". Zero gives an empty text.
QString sayilar(double n) {
    const QString t = kp::str(n, 12, 0);
    // Asterisks mean that the number did not fit into twelve characters; there are no words for it
    // then.
    if (t.contains(u'*')) return {};
    return HESS(t.mid(0, 3), 4) + HESS(t.mid(3, 3), 3) + HESS(t.mid(6, 3), 2) + HESS(t.mid(9, 3), 1);
}

// Amount in words, lira and kuruş apart: 12.50 becomes 1250 kuruş and reads "ONİKİ  TL. ELLİ KR".
// A part that is zero is left out with its unit, so an amount of 0 gives an empty text.
QString TURKCE(double amount) {
    // The whole amount is rounded to kuruş first, so 12.996 reads as 13 lira, not 12 lira 100 kuruş.
    if (amount < 0) return QStringLiteral("EKSİ TUTAR YAZIYA ÇEVRİLEMEZ");
    // Twelve digits of lira are all the words can say; a larger amount is refused rather than
    // printed as its kuruş alone.
    if (amount >= 1e12) return QStringLiteral("TUTAR YAZIYA ÇEVRİLEMEYECEK KADAR BÜYÜK");
    const int64_t kurus = kp::Decimal::fromDouble(amount).kurus();
    QString lira = sayilar(double(kurus / 100));
    QString kr = sayilar(double(kurus % 100));
    if (!lira.isEmpty()) lira += u"  TL. "_qs;
    if (!kr.isEmpty()) kr += u" KR"_qs;
    return lira + kr;
}

// ---------------------------------------------------------------------------------------------
// Helpers for the procedures

namespace {

// Number in a field of the current row. No table, no current row or no such field all give 0, so
// the sums below can ask for fields that a given cursor does not carry.
double num(const kp::Table* t, const QString& field) {
    if (!t || t->eof() || !t->hasField(field)) return 0;
    return t->value(field).toNumber();
}

QString txt(const kp::Table* t, const QString& field) {
    if (!t || t->eof() || !t->hasField(field)) return {};
    return t->value(field).toText();
}

QString globalText(const QString& name) {
    auto v = getGlobal(name);
    return v ? v->toText() : QString();
}

double globalNumber(const QString& name) {
    auto v = getGlobal(name);
    return v ? v->toNumber() : 0;
}

QString argText(const std::vector<Value>& a, size_t i) { return i < a.size() ? a[i].toText() : QString(); }
double argNumber(const std::vector<Value>& a, size_t i) { return i < a.size() ? a[i].toNumber() : 0; }
// Rounded and without decimals, so that the text can become part of a field name or a search key:
// 3.0 gives "3", as in "gun3".
QString intText(double v) { return QString::number(qint64(std::llround(v))); }

// Guidance inventory: 16 scales of up to 12 item numbers (0 = empty slot).
const std::array<std::array<int, 12>, 16> kScales = {{
    {1, 2, 5, 8, 11, 12, 19, 22, 24, 30, 31, 167},
    {3, 9, 13, 20, 21, 23, 26, 29, 32, 47, 0, 0},
    {4, 6, 7, 10, 14, 15, 16, 17, 18, 25, 28, 33},
    {27, 34, 35, 36, 39, 40, 52, 60, 66, 67, 0, 0},
    {38, 41, 45, 46, 49, 50, 55, 58, 59, 63, 0, 0},
    {42, 43, 44, 53, 54, 56, 57, 61, 62, 64, 65, 68},
    {87, 88, 92, 96, 108, 109, 119, 128, 150, 151, 168, 0},
    {48, 51, 73, 74, 77, 89, 106, 124, 157, 170, 0, 0},
    {90, 97, 101, 110, 111, 120, 122, 123, 126, 129, 130, 0},
    {69, 72, 75, 76, 78, 80, 82, 83, 85, 169, 0, 0},
    {70, 71, 79, 81, 84, 86, 91, 95, 107, 118, 127, 0},
    {93, 94, 98, 99, 102, 104, 105, 112, 121, 125, 0, 0},
    {100, 103, 113, 114, 116, 131, 142, 143, 165, 166, 167, 0},
    {115, 117, 132, 135, 136, 147, 149, 160, 162, 163, 0, 0},
    {133, 134, 144, 145, 152, 153, 156, 159, 161, 164, 0, 0},
    {137, 138, 139, 140, 141, 146, 148, 151, 154, 155, 158, 0},
}};

// Points for one item of the answer string, items counted from 1: A 1, B 2, C 3, D 4. Item 0 (an
// empty slot of kScales), an item past the end and any other character score 0.
int answerScore(const QString& answers, int item) {
    if (item < 1 || item > answers.size()) return 0;
    switch (answers.at(item - 1).unicode()) {
    case u'A': return 1;
    case u'B': return 2;
    case u'C': return 3;
    case u'D': return 4;
    default: return 0;
    }
}

// One score formula per row: the base plus the weights for the globals t, s, m and f, used by
// puanhes. The name is also the global that receives the result.
struct Ygs { const char* name; double base, t, s, m, f; };
const Ygs kYgs[] = {
    {"ygs1puan", 98.507, 1.905, 1.081, 3.772, 3.279}, {"ygs2puan", 98.529, 1.877, 1.065, 2.787, 4.308},
    {"ygs3puan", 96.454, 3.831, 3.261, 1.897, 1.099}, {"ygs4puan", 96.435, 2.837, 4.293, 1.873, 1.086},
    {"ygs5puan", 97.101, 3.597, 2.201, 3.161, 1.113}, {"ygs6puan", 97.859, 3.184, 1.098, 3.552, 2.220},
};

// Upper case where the answer equals the key's (non-blank) character, lower case elsewhere.
QString markAnswers(const QString& answers, const QString& key, int from, int count) {
    QString out;
    for (int p = from; p < from + count; ++p) {
        QString a = p < answers.size() ? answers.mid(p, 1) : QStringLiteral(" ");
        QChar k = p < key.size() ? key.at(p) : QChar(u' ');
        out += (k != u' ' && a == QString(k)) ? kp::trUpper(a) : kp::trLower(a);
    }
    return out;
}

// Field names without their ending; sumFields adds "_d" or "_y", so "t1_2a" is read as "t1_2a_d"
// or "t1_2a_y".
const QStringList kKarne3Say1 = {"t1_2a", "t1_2b", "t1_3a", "t1_3b", "t1_3c"};
const QStringList kKarne3Say2 = {"t2_2a", "t2_2b", "t2_3a", "t2_3b", "t2_3c"};
const QStringList kKarne3Soz1 = {"t1_1a", "t1_4a", "t1_4b", "t1_4c"};
const QStringList kKarne3Soz2 = {"t2_1a", "t2_1b", "t2_1c", "t2_4a", "t2_4b", "t2_4c", "t2_4d"};

double sumFields(const kp::Table* t, const QStringList& stems, const QString& suffix) {
    double s = 0;
    for (const QString& f : stems) s += num(t, f + suffix);
    return s;
}

// Sums one group of fields on the current row, chosen by the operation name: DOG names add the
// "_d" fields, YAN names the "_y" fields, and GENEL takes all four groups together.
double karne3yazici(const kp::Table* t, const QString& op) {
    struct Op { const char* name; QStringList stems; const char* suffix; };
    const QStringList all = kKarne3Say1 + kKarne3Say2 + kKarne3Soz1 + kKarne3Soz2;
    const Op ops[] = {
        {"DOG_SAY1", kKarne3Say1, "_d"}, {"DOG_SAY2", kKarne3Say2, "_d"},
        {"DOG_SOZ1", kKarne3Soz1, "_d"}, {"DOG_SOZ2", kKarne3Soz2, "_d"},
        {"YAN_SAY1", kKarne3Say1, "_y"}, {"YAN_SAY2", kKarne3Say2, "_y"},
        {"YAN_SOZ1", kKarne3Soz1, "_y"}, {"YAN_SOZ2", kKarne3Soz2, "_y"},
        {"DOG_GENEL", all, "_d"},         {"YAN_GENEL", all, "_y"},
    };
    // Only the beginning has to match, in upper case, so trailing blanks in the argument do no
    // harm. No name is the beginning of another, so the order of the list does not matter. An
    // unknown name gives 0.
    for (const Op& o : ops)
        if (op.startsWith(QLatin1String(o.name))) return sumFields(t, o.stems, QLatin1String(o.suffix));
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registration

void registerReportProcedures() {
    using Args = std::vector<Value>;
    using Env = kp::ExprEnv;
    // Wraps one registration. The functions get their arguments already evaluated, together with
    // the environment of the running layout, whose `table` is its cursor. argText and argNumber
    // turn a missing argument into "" or 0.
    auto reg = [](const char* name, kp::ExprFunction fn) { kp::registerFunction(QLatin1String(name), std::move(fn)); };

    reg("TURKCE", [](const Args& a, const Env&) -> kp::Result<Value> { return Value(TURKCE(argNumber(a, 0))); });
    reg("sayilar", [](const Args& a, const Env&) -> kp::Result<Value> { return Value(sayilar(argNumber(a, 0))); });
    reg("HESS", [](const Args& a, const Env&) -> kp::Result<Value> {
        // a number given as the group is read right-aligned, as the group text would hold it
        const QString group = !a.empty() && a[0].isNumber() ? kp::str(a[0].toNumber(), 3, 0) : argText(a, 0);
        // The number 5 arrives here as "  5" and reads "BEŞ"; the text "5" would be padded on the
        // right by HESS and read "BEŞYÜZ".
        return Value(HESS(group, int(argNumber(a, 1))));
    });

    reg("KARNE3YAZICI", [](const Args& a, const Env& e) -> kp::Result<Value> {
        return Value(karne3yazici(e.table, argText(a, 0)));
    });

    // Answer key of one test and subject for the student's booklet, or with "ZUBEL" as third
    // argument the student's own answers marked against it. For test 1, subject 2 and booklet B
    // the key is in field _TEST12B and the answers are in TEST1_2.
    reg("KARNE3CEVAP", [](const Args& a, const Env& e) -> kp::Result<Value> {
        const QString test = kp::trim(a.size() > 0 ? (a[0].isNumber() ? intText(a[0].toNumber()) : a[0].toText()) : QString());
        const QString subj = kp::trim(a.size() > 1 ? (a[1].isNumber() ? intText(a[1].toNumber()) : a[1].toText()) : QString());
        const QString ca = txt(e.table, QStringLiteral("ca"));
        // Booklet A is the default: a blank or unknown `ca` uses its key.
        QString booklet = QStringLiteral("A");
        for (QChar b : {u'B', u'C', u'D'})
            if (ca.startsWith(b)) booklet = b;
        const QString key = txt(e.table, u"_TEST"_qs + test + subj + booklet);
        if (argText(a, 2) != u"ZUBEL"_qs) return Value(key);
        const QString answers = txt(e.table, u"TEST"_qs + test + u"_"_qs + subj);
        return Value(markAnswers(answers, key, 0, 30));
    });

    // Evaluates the n-th formula text of the global array `gecici` on the layout's current row and
    // returns the value with its own type. A number outside 1..sectoplam or a blank formula prints
    // nothing; a formula that fails passes its error on to the layout.
    reg("kriteryaz", [](const Args& a, const Env& e) -> kp::Result<Value> {
        const int n = int(argNumber(a, 0));
        if (n < 1 || n > int(globalNumber(QStringLiteral("sectoplam")))) return Value(QString());
        auto expr = e.arrayElement(QStringLiteral("gecici"), n, 0);
        if (!expr || kp::trim(expr->toText()).isEmpty()) return Value(QString());
        auto r = kp::evaluate(expr->toText(), e);
        if (!r) return r.status();
        return r.value();
    });

    // Returns the global `ara`, which erol sets to its last search key.
    reg("VOKBUL", [](const Args&, const Env&) -> kp::Result<Value> { return Value(globalText(QStringLiteral("ara"))); });

    reg("SINIFSUZ", [](const Args&, const Env&) -> kp::Result<Value> {
        kp::dialogs().wait(QStringLiteral("SINIF SUZULDU"));
        return Value(true);
    });

    // Kind B is the percentage of test n: its net over the question count in r_ssgercek(n, 6), so
    // a net of 15 out of 20 gives 75. The other kinds ignore n and total twelve tests: D the testd
    // fields, Y the testy fields, N the nets, S the question counts.
    reg("karnedeger", [](const Args& a, const Env& e) -> kp::Result<Value> {
        const QString kind = kp::trUpper(kp::trim(argText(a, 0)));
        const int n = int(argNumber(a, 1));
        auto real = [&e](int t) {
            auto v = e.arrayElement(QStringLiteral("r_ssgercek"), t, 6);
            return v ? v->toNumber() : 0.0;
        };
        double s = 0;
        if (kind == u"B"_qs) {
            // A test without questions has no percentage: 0 rather than a division by zero.
            if (n == 0 || real(n) == 0) return Value(0.0);
            return Value(100.0 * num(e.table, u"testnet"_qs + QString::number(n)) / real(n));
        }
        // Tests that the cursor has no fields for add 0, so the loop need not know how many the
        // exam has. The names for D and Y end in "0": test 3 is read from testd30.
        for (int t = 1; t <= 12; ++t) {
            const QString k = QString::number(t);
            if (kind == u"D"_qs) s += num(e.table, u"testd"_qs + k + u"0"_qs);
            else if (kind == u"Y"_qs) s += num(e.table, u"testy"_qs + k + u"0"_qs);
            else if (kind == u"N"_qs) s += num(e.table, u"testnet"_qs + k);
            else if (kind == u"S"_qs) s += real(t);
        }
        return Value(s);
    });

    // One figure of topic k from the current row of cursor `konuu`, not from the layout's cursor.
    // A k above maxkonu prints a blank, so a layout may hold more topic lines than the exam uses.
    reg("liste21", [](const Args& a, const Env&) -> kp::Result<Value> {
        const QString what = kp::trim(argText(a, 0)).toLower();
        const int k = int(argNumber(a, 1));
        if (k > int(globalNumber(QStringLiteral("maxkonu")))) return Value(QStringLiteral(" "));
        const kp::Table* c = kp::ws().get(QStringLiteral("konuu"));
        const QString K = QString::number(k);
        if (what == u"dpuan"_qs) return Value(kp::str(num(c, u"dpuan"_qs + K), 5, 1));
        // Blank answers are not read from a field but worked out: 10 questions with 6 in dog, 2 in
        // yan and 0 in ipt leave 2.
        if (what == u"bos"_qs)
            return Value(kp::str(num(c, u"sosa"_qs + K) - (num(c, u"dog"_qs + K) + num(c, u"yan"_qs + K) + num(c, u"ipt"_qs + K)), 2));
        if (what == u"dog"_qs) return Value(kp::str(num(c, u"dog"_qs + K), 2));
        if (what == u"yan"_qs) return Value(kp::str(num(c, u"yan"_qs + K), 2));
        return Value(QString());
    });

    reg("karnekonuyaz_", [](const Args&, const Env&) -> kp::Result<Value> {
        const kp::Table* g = kp::ws().get(QStringLiteral("gecici2"));
        QString r = QStringLiteral(" ");
        if (g && !g->eof()) r = g->c(QStringLiteral("wtest")) + u" "_qs + g->c(QStringLiteral("konu"));
        // Runs whether or not a row was found, so layout parts evaluated later work with `sinav1`
        // as the selected table.
        kp::ws().select(QStringLiteral("sinav1"));
        return Value(r);
    });

    reg("erol", [](const Args& a, const Env& e) -> kp::Result<Value> {
        // The student number is padded to ten characters so that the two numbers start at a fixed
        // place: 123 with 5 and 2 gives "123", seven blanks and "52". The index of `sill` has to
        // be built the same way for the seek to find it.
        const QString key = kp::padRight(txt(e.table, QStringLiteral("no")), 10) + intText(argNumber(a, 0)) + intText(argNumber(a, 1));
        setGlobal(QStringLiteral("ara"), Value(key));
        QString r;
        // A hit leaves `sill` on the found row and returns its figures in one line; no hit, or a
        // cursor that is not open, gives an empty text.
        if (kp::Table* s = kp::ws().get(QStringLiteral("sill")); s && s->seek(key)) {
            r = s->c(QStringLiteral("sinavadi")).left(10) + u"  "_qs + kp::str(s->n(QStringLiteral("dogru")), 2) + u"   "_qs +
                kp::str(s->n(QStringLiteral("yanlis")), 2) + u"  "_qs + kp::str(s->n(QStringLiteral("bos")), 2) + u"  "_qs +
                kp::str(s->n(QStringLiteral("net")), 5, 2);
        }
        kp::ws().select(QStringLiteral("eroli"));
        return Value(r);
    });

    // Half of a 100-question test for the student's booklet: "ca" gives the key, "oc" the answers
    // marked against it. The second argument "u" takes questions 1 to 50, anything else 51 to 100.
    reg("taramakarne", [](const Args& a, const Env& e) -> kp::Result<Value> {
        const QString what = kp::trim(argText(a, 0)).toLower();
        QString b = kp::trUpper(kp::trim(txt(e.table, QStringLiteral("ca")))).left(1);
        // The empty test is needed on its own, because contains() is true for an empty text and
        // the field name would then lack its booklet letter.
        if (b.isEmpty() || !QStringLiteral("ABCD").contains(b)) b = QStringLiteral("A");
        const int from = kp::trim(argText(a, 1)).toLower() == u"u"_qs ? 0 : 50;
        // Padded to 100 so that the second half has its full fifty characters even when the stored
        // key is shorter.
        const QString key = kp::padRight(txt(e.table, u"yds_"_qs + b), 100);
        if (what == u"ca"_qs) return Value(key.mid(from, 50));
        if (what == u"oc"_qs) return Value(markAnswers(kp::padRight(txt(e.table, QStringLiteral("cevaplar")), 100), key, from, 50));
        return Value(QString());
    });

    // The beginning of degisken1 decides which field labels the group, the teacher or the student;
    // any other value prints nothing.
    reg("etutgrup", [](const Args&, const Env& e) -> kp::Result<Value> {
        const QString d = globalText(QStringLiteral("degisken1"));
        if (d.startsWith(u"ogretmen"_qs)) return Value(txt(e.table, QStringLiteral("ogretmen")));
        if (d.startsWith(u"ogrenci"_qs)) return Value(txt(e.table, QStringLiteral("ogrenci")));
        return Value(QString());
    });

    reg("dev_3", [](const Args& a, const Env& e) -> kp::Result<Value> {
        const QString f = txt(e.table, u"gun"_qs + intText(argNumber(a, 0)));
        const int r = int(argNumber(a, 1));
        // The day field holds cells of four characters side by side: r = 3 starts at offset 8. An
        // r below 1 reads the first cell, and a cell past the end comes back as four blanks.
        return Value(kp::padRight(f.mid(std::max(0, (r - 1) * 4)), 4).left(4));
    });

    reg("dev_12", [](const Args& a, const Env& e) -> kp::Result<Value> {
        const QString f = txt(e.table, u"gun"_qs + intText(argNumber(a, 0)));
        // Only with _devtur 1 is the first letter turned into a short label; otherwise the field
        // is printed as stored.
        if (int(globalNumber(QStringLiteral("_devtur"))) != 1) return Value(f);
        if (f.startsWith(u'D')) return Value(QStringLiteral("Dsz"));
        if (f.startsWith(u'R')) return Value(QStringLiteral("Rpr"));
        if (f.startsWith(u'G')) return Value(QStringLiteral("Geç"));
        if (f.startsWith(QChar(0x0130))) return Value(QStringLiteral("İzn"));
        return Value(QString());
    });

    // Scores the guidance inventory in the selected table. "manual" takes one answer string from
    // degisken1 and appends a row per scale with its item numbers and points; any other argument
    // works through the existing rows and writes the scale totals to mad1 to mad16. The first
    // write that fails ends the run with its error.
    reg("maddeno2", [](const Args& a, const Env&) -> kp::Result<Value> {
        kp::Table* t = kp::ws().selected();
        if (!t) return kp::Status::error(QStringLiteral("maddeno2: seçili tablo yok"));
        if (kp::trim(argText(a, 0)).toLower() == u"manual"_qs) {
            const QString answers = globalText(QStringLiteral("degisken1"));
            for (const auto& scale : kScales) {
                std::vector<std::pair<QString, Value>> row;
                for (int s = 0; s < 12; ++s) {
                    row.push_back({u"soru"_qs + QString::number(s + 1), Value(scale[size_t(s)])});
                    row.push_back({u"cevap"_qs + QString::number(s + 1), Value(answerScore(answers, scale[size_t(s)]))});
                }
                if (auto st = t->append(row); !st) return st;
            }
            return Value(true);
        }
        for (t->goTop(); !t->eof(); t->skip()) {
            const QString answers = t->c(QStringLiteral("testcev1"));
            std::vector<std::pair<QString, Value>> row;
            for (size_t s = 0; s < kScales.size(); ++s) {
                int sum = 0;
                // With answers "ABCD" the first scale holds items 1 and 2 and gets 1 + 2 = 3, the
                // second holds item 3 and gets 3; items past the end add nothing.
                for (int item : kScales[s]) sum += answerScore(answers, item);
                row.push_back({u"mad"_qs + QString::number(s + 1), Value(sum)});
            }
            if (auto st = t->replace(row); !st) return st;
        }
        t->goTop();
        return Value(true);
    });

    // Works out the six scores from the globals t, s, m and f and leaves them in ygs1puan to
    // ygs6puan for the layout to read. With t = 10 and the others 0, ygs1puan is 98.507 + 19.05 =
    // 117.557. An argument other than 3 returns false and changes no global.
    reg("puanhes", [](const Args& a, const Env&) -> kp::Result<Value> {
        if (int(argNumber(a, 0)) != 3) return Value(false);
        const double t = globalNumber(QStringLiteral("t")), s = globalNumber(QStringLiteral("s")),
                     m = globalNumber(QStringLiteral("m")), f = globalNumber(QStringLiteral("f"));
        for (const Ygs& y : kYgs)
            setGlobal(QLatin1String(y.name), Value(y.base + t * y.t + s * y.s + m * y.m + f * y.f));
        return Value(true);
    });

    reg("ovraplan", [](const Args&, const Env& e) -> kp::Result<Value> {
        kp::Table* p = kp::ws().get(QStringLiteral("muhsayfa1"));
        if (p) kp::ws().select(QStringLiteral("muhsayfa1"));
        else p = e.table;
        const int yazno = int(num(p, QStringLiteral("yazno")));
        const QString cumle = kp::trim(txt(p, QStringLiteral("cumle")));
        const QString ozel1 = txt(p, QStringLiteral("ozel1"));
        // g keeps the global's text as it is, gt trims it; a global that does not exist gives an
        // empty text in both.
        auto g = [](const char* n) { return globalText(QLatin1String(n)); };
        auto gt = [](const char* n) { return kp::trim(globalText(QLatin1String(n))); };
        switch (yazno) {
        case 1: return Value(gt("ak_adres") + u" adresinde kayıtlı"_qs);
        case 2: return Value(gt("senetkurum") + u" ile diğer tarafta"_qs);
        case 3: return Value(g("vkimlik") + u" TC. Nolu "_qs + gt("vadr1") + u" "_qs + gt("vadr2") + u" "_qs + gt("vadr3"));
        case 4: return Value(u"adresinde ikamet eden "_qs + gt("a_veli") + u" "_qs + ozel1);
        case 5:
        case 33: {
            auto d = getGlobal(QStringLiteral("a_kayittar"));
            return Value(cumle + u" "_qs + kp::dmy(d ? d->toDate() : QDate()) + u" "_qs + ozel1);
        }
        case 6: return Value(cumle + u" "_qs + gt("a_ogrenci") + u" nin (Öğrenci)"_qs);
        case 7: return Value(gt("a_sinif") + u" sınıf eğitiminin "_qs + gt("senetkurum"));
        case 8: return Value(cumle + u" "_qs + gt("ak_kurum") + u" nda"_qs);
        case 9: return Value(cumle + u" "_qs + g("a_sinif") + u" Sınıf eğitimini"_qs);
        case 10: return Value(gt("ak_kurum") + u" "_qs + cumle);
        case 11: return Value(cumle + u" "_qs + kp::str(globalNumber(QStringLiteral("a_toplam")), 8, 2) + u" TL. dir."_qs);
        case 30: return Value(g("a_veli"));
        default: break;
        }
        if (yazno >= 12 && yazno <= 26) {
            kp::Table* b = kp::ws().get(QStringLiteral("muhborc"));
            if (!b) return Value(QString());
            // the account card's plan grid stays on its row
            const int keep = b->recno();
            // Puts the row back on each way out of this block, including the return inside the
            // loop. If the kept number cannot be reached, as when the cursor stood past its last
            // row, the table is moved past the end again.
            struct Restore {
                kp::Table* t;
                int row;
                ~Restore() {
                    if (!t->go(row)) t->goBottom(), t->skip();
                }
            } restore{b, keep};
            // Lines 12..26 print the instalments, line 12 the first; lines prepared for a longer
            // plan (paymentPlanLines) name their instalment in `taksitno`. The plan's first row is
            // skipped only when it is the down payment, so a plan without one loses no instalment.
            const int numbered = int(num(p, QStringLiteral("taksitno")));
            const int instalment = numbered > 0 ? numbered : yazno - 11;
            b->goTop();
            const bool downPayment = !b->eof() && kp::trim(b->c(QStringLiteral("taksit"))).startsWith(u"PEŞİNAT"_qs);
            const int want = instalment + (downPayment ? 1 : 0);
            int i = 0;
            for (; !b->eof(); b->skip()) {
                if (++i == want)
                    return Value(b->c(QStringLiteral("taksit")) + QString(20, u' ') +
                                 kp::dmy(b->d(QStringLiteral("vadetar"))) + QString(19, u' ') +
                                 kp::str(b->n(QStringLiteral("miktar")), 8, 2));
            }
            // The plan has fewer instalments than the contract has lines, so the spare line stays
            // empty.
            return Value(QString());
        }
        return Value(cumle);
    });
}

}  // namespace kc
