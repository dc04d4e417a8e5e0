/*
 * Turns the rows of the open exam's results into message texts and collects them in the cursor
 * sill. openingChoices sets up the pieces from the context and recaption derives their captions
 * and estimates. sample and message walk the pieces in the same order, so a change in one usually
 * needs its twin in the other. A test's or score type's place in its vector is its number less
 * one, and message builds column names from that number.
 */
#include "exams/reports/resultsms.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "core/context.h"
#include "exams/reading/examtables.h"
#include "exams/reports/cardfuncs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sms/account.h"

namespace kc::resultsms {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString n(int v) { return QString::number(v); }
// Halves round away from zero: 2.5 gives "3".
QString whole(double v) { return QString::number(std::llround(v)); }

}  // namespace

// A negative count takes no letters. The outer trim removes the joining blank when the word is
// empty: "FEN BİLGİSİ", 4 and no word give "FEN".
QString caption(const QString& name, int letters, const QString& word) {
    return kp::trim(kp::rtrim(name.left(std::max(0, letters))) + u' ' + word);
}

void recaption(Choices& c, bool scores) {
    std::vector<Piece>& pieces = scores ? c.scores : c.tests;
    const Context& x = ctx();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int k = int(i) + 1;
        const QString name = scores ? x.r_puanlar.value(k) : x.r_dersler.value(k, 6);
        pieces[i].caption = scores ? caption(name, c.scoreLetters, c.scoreWord) : caption(name, c.testLetters, c.netWord);
        // "TÜR Net:" has 8 characters, so its test is estimated at 15. An estimate set by hand is
        // overwritten here; the tick is left alone.
        pieces[i].estimate = int(pieces[i].caption.size()) + (scores ? 8 : 7);
    }
}

Choices openingChoices() {
    const Context& x = ctx();
    Choices c;
    c.exam.estimate = int(kp::trim(x.aktifsinav).size()) + 1;
    // The lower bound matters as well: a negative count converted to size_t would ask for an
    // enormous vector.
    c.tests.resize(size_t(std::clamp(x.maxtest, 0, 12)));
    c.scores.resize(size_t(std::clamp(x.maxpuan, 0, 12)));
    c.sampleDate = regionalDate(x.aktiftar);
    c.sampleExam = kp::trim(x.aktifsinav);
    // The vectors must have their size by now, since recaption fills existing pieces and adds
    // none.
    recaption(c, false);
    recaption(c, true);
    return c;
}

// With only the name ticked at 21 the result is 12 + 21 = 33; a ticked score type whose estimate
// is 20 adds 30.
int estimate(const Choices& c) {
    int e = 12;
    for (const Piece& p : c.tests)
        if (p.ticked) e += p.estimate;
    for (const Piece& p : c.scores)
        if (p.ticked) e += p.estimate + 10;
    for (const Piece* p : {&c.name, &c.date, &c.exam})
        if (p->ticked) e += p->estimate;
    return e;
}

QString sample(const Choices& c) {
    QString s;
    if (c.name.ticked) s += u8("[a d ı  s o y a d ı] ");
    if (c.date.ticked) s += c.sampleDate + u' ';
    if (c.exam.ticked) s += c.sampleExam + u' ';
    s += u8("KATILIM:00000");
    for (const Piece& p : c.tests)
        if (p.ticked) s += p.caption + u8("[xx,x] ");
    for (const Piece& p : c.scores)
        if (p.ticked) s += p.caption + u8("[xxx,x] ") + u8("Sira:[xxxx] ");
    return s;
}

QString message(const kp::Table& row, const Choices& c, int type) {
    const Context& x = ctx();
    QString s;
    if (c.name.ticked) s += kp::rtrim(columnText(row, u8("isim"))) + u' ';
    if (c.date.ticked) s += regionalDate(x.aktiftar) + u' ';
    if (c.exam.ticked) s += kp::trim(x.aktifsinav) + u' ';
    s += u8("KATILIM:") + whole(columnNumber(row, u8("kat_5"))) + u' ';
    // Type 5 sends one set of totals and ignores the ticks of the tests. Right and wrong are
    // rounded before the subtraction, so the three numbers add up to the question count: 100
    // questions with 70 right and 20 wrong leave 10 blank.
    if (type == 5) {
        const long long d = std::llround(columnNumber(row, u8("testd10"))), y = std::llround(columnNumber(row, u8("testy10")));
        const long long b = x.r_ssgercek.value(1, 6) - d - y;
        s += u8(" Dogru:") + QString::number(d) + u8(" Yanlis:") + QString::number(y) + u8(" ") + u8("Bos:") + QString::number(b) + u' ';
    } else {
        for (size_t i = 0; i < c.tests.size(); ++i)
            if (c.tests[i].ticked)
                s += c.tests[i].caption + oneDecimal(columnNumber(row, u8("testnet") + n(int(i) + 1))) + u' ';
    }
    for (size_t i = 0; i < c.scores.size(); ++i) {
        if (!c.scores[i].ticked) continue;
        // The column carries a 0 behind the number: index 0 reads puan10 and sira10, index 11
        // reads puan120 and sira120.
        const QString p = n(int(i) + 1);
        s += c.scores[i].caption + u':' + oneDecimal(columnNumber(row, u8("puan") + p + u'0')) + u' ' + u8("Sira:") +
             whole(columnNumber(row, u8("sira") + p + u'0')) + u' ';
    }
    // 250 is the width of the sms field in sill; a longer text loses its end, where the score
    // types stand.
    return s.left(250);
}

QString phoneOf(const kp::Table& row) {
    const QString phone = kp::trim(columnText(row, u8("telefon")));
    // A row without a usable number still gets its line in sill, with an empty kendi_gsm.
    return phone.size() > 9 ? TELNOYAP(phone) : QString();
}

kp::Status buildSill(kp::Table& results, const Choices& c, int type) {
    const int here = results.eof() ? 0 : results.recno();
    kp::Table* sill = kp::ws().put(u8("sill"), kp::Table::cursor({{u8("adisoyadi"), 'C', 25, 0},
                                                                  {u8("kendi_gsm"), 'C', 20, 0},
                                                                  {u8("sms"), 'C', 250, 0},
                                                                  {u8("sms2"), 'C', 250, 0}}));
    kp::Status s;
    // The first append that fails ends the loop; its status is returned after the results table
    // has been put back on its row.
    for (results.goTop(); !results.eof() && s; results.skip())
        s = sill->append({{u8("adisoyadi"), kp::Value(columnText(results, u8("isim")))},
                          {u8("kendi_gsm"), kp::Value(phoneOf(results))},
                          {u8("sms"), kp::Value(message(results, c, type))}});
    if (here == 0 || !results.go(here)) results.goTop();
    sill->goTop();
    return s;
}

QString regionalDate(const QDate& d) {
    if (!d.isValid()) return {};
    QString f = kp::turkishLocale().dateFormat(QLocale::ShortFormat);
    // The lookarounds match a single d or M only, so a pattern that already has two is not
    // doubled: "d.MM.y" becomes "dd.MM.yyyy".
    static const QRegularExpression day(u8("(?<![d])d(?![d])")), month(u8("(?<![M])M(?![M])")), year(u8("y+"));
    f.replace(day, u8("dd")).replace(month, u8("MM")).replace(year, u8("yyyy"));
    return kp::turkishLocale().toString(d, f);
}

QString oneDecimal(double v) { return kp::trim(cards::regional(v, 12, 1)); }

}  // namespace kc::resultsms
