/*
 * Keeps one day's attendance in two places at once: the devam7 table on disk and the in-memory
 * cursor ekranlist, which holds a copy of that day's rows. load must run first, because it sets
 * the day and registers the cursor that the other methods look up by alias. Each list row carries
 * in dbfyer the devam7 record number it came from, and edits follow that link to change both
 * copies. A typed character becomes a code and word, enter finds or creates the student's row, and
 * buildSms later turns the list into parents' messages. The free functions hold the code tables
 * and the message text.
 */
#include "followup/dailyattendance.h"

#include "core/catalogue.h"
#include "followup/homework.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::followup {

namespace {

using kp::Value;

const QString kDay = QStringLiteral("devam7");
const QString kList = QStringLiteral("ekranlist");
const QString kKioskNote = QStringLiteral("Kiosk -");

// The names in kCopied must exist both here and in devam7, since load copies them by name. The
// other two columns, sira and dbfyer, are filled by load itself, so a new column needs an entry in
// kCopied or its own line there.
kp::Schema listSchema() {
    return {{QStringLiteral("no"), 'C', 10, 0},      {QStringLiteral("sinif"), 'C', 12, 0},
            {QStringLiteral("adisoyadi"), 'C', 25, 0}, {QStringLiteral("dv_1"), 'C', 2, 0},
            {QStringLiteral("dv_2"), 'C', 10, 0},    {QStringLiteral("dv_3"), 'C', 40, 0},
            {QStringLiteral("smsid1"), 'C', 40, 0},  {QStringLiteral("sira"), 'N', 3, 0},
            {QStringLiteral("id16"), 'C', 15, 0},    {QStringLiteral("smsid2"), 'C', 35, 0},
            {QStringLiteral("dbfyer"), 'N', 7, 0}};
}

const QStringList kCopied = {QStringLiteral("no"),   QStringLiteral("sinif"),  QStringLiteral("adisoyadi"),
                             QStringLiteral("dv_1"), QStringLiteral("dv_2"),   QStringLiteral("dv_3"),
                             QStringLiteral("smsid1"), QStringLiteral("id16"), QStringLiteral("smsid2")};

int codeOf(const kp::Table& row) { return qRound(kp::val(row.c(QStringLiteral("dv_1")))); }

}  // namespace

// Only a single character counts, so empty input and "11" both give nothing. For example "r" is
// found in the third set, gives code 3 and so the word RAPORLU. Code 5 cannot be typed; it is
// reached through setStatus.
std::optional<DayStatus> typedStatus(const QString& typed) {
    if (typed.size() != 1) return std::nullopt;
    const QChar c = typed.at(0);
    static const struct {
        const char16_t* chars;
        int code;
    } table[] = {{u"1dD", 1}, {u"2gG", 2}, {u"3rR", 3}, {u"4iIıİ", 4}};
    for (const auto& t : table)
        if (QStringView(t.chars).contains(c)) return statusOfCode(t.code);
    return std::nullopt;
}

DayStatus statusOfCode(int code) {
    static const char* const words[] = {"DEVAMSIZ", "GEÇ", "RAPORLU", "IZINLI", ".."};
    // Out-of-range codes fall back to 5 before the array is indexed: 0 or 9 becomes 5 and reads
    // words[4], "..".
    if (code < 1 || code > 5) code = 5;
    return {code, QString::fromUtf8(words[code - 1])};
}

// Display spellings only; the word stored in dv_2 comes from statusOfCode. Both lists must keep
// the same order, as entry index plus 1 is the code.
QStringList statusEntries() {
    return {QStringLiteral("Devamsız"), QStringLiteral("Geç"), QStringLiteral("Raporlu"), QStringLiteral("İzinli"),
            QStringLiteral("..")};
}

QString dayKey(const QString& stamp, const QString& no) {
    const QString s = kp::trim(stamp);
    return s.isEmpty() ? kp::trim(no) : s;
}

int findByNumber(kp::Table& pool, const QString& typed) {
    const double wanted = kp::val(typed);
    // Without this exit, a zero value would match the first pool row whose own number evaluates to
    // zero.
    if (wanted == 0) return 0;
    for (pool.goTop(); !pool.eof(); pool.skip())
        if (kp::val(pool.c(QStringLiteral("no"))) == wanted) return pool.recno();
    return 0;
}

QString dayMessage(const QString& name, int code, const QDate& day) {
    static const char* const phrases[] = {" OKULA GELMEMISTIR.", " DERSE GEÇ KALMIŞTIR.",
                                          " RAPORLU OLMASI NEDENIYLE OKULDA BULUNMAMAKTADIR.",
                                          " IZINLI OLMASI NEDENIYLE OKULDA BULUNMAMAKTADIR."};
    // Guards the array index below, and gives a cleared row (code 5) no text.
    if (code < 1 || code > 4) return {};
    return QStringLiteral("SAYIN VELIMIZ, ÖGRENCIMIZ ") + kp::trim(name) + QString::fromUtf8(phrases[code - 1]) +
           QStringLiteral(" BILGILERINIZE.") + day.toString(QStringLiteral("dd/MM/yyyy"));
}

// ---- the day ----

kp::Table& AttendanceDay::list() const { return kp::ws()[kList]; }

kp::Status AttendanceDay::load(const QDate& day) {
    if (kp::Status st = dosyaac(kDay, YearFolder); !st) return st;
    kp::Table& t = kp::ws()[kDay];
    day_ = day;
    kp::TablePtr out = kp::Table::cursor(listSchema());
    // A filter left on the shared table would hide rows of the day from the scan. It is not put
    // back afterwards.
    t.setFilter({});
    const int keep = t.recno();
    kp::Status st;
    for (t.goTop(); !t.eof() && st; t.skip()) {
        if (t.d(QStringLiteral("derstar")) != day) continue;
        std::vector<std::pair<QString, Value>> v;
        for (const QString& f : kCopied) v.emplace_back(f, t.value(f));
        v.emplace_back(QStringLiteral("sira"), Value(0));
        // Record number of the source row, the link write uses to get back to devam7.
        v.emplace_back(QStringLiteral("dbfyer"), Value(t.recno()));
        st = out->append(v);
    }
    t.go(keep);
    if (!st) return st;
    out->goTop();
    // Reached only when all rows were copied, so a failed append leaves the previously registered
    // ekranlist in place.
    kp::ws().put(kList, out);
    return {};
}

int AttendanceDay::rowOf(const Student& s) const {
    const QString key = kp::trim(s.key);
    const QString no = kp::trim(s.no);
    kp::Table& l = list();
    const int keep = l.recno();
    int found = 0;
    for (l.goTop(); !l.eof() && found == 0; l.skip()) {
        const bool byKey = !key.isEmpty() && kp::trim(l.c(QStringLiteral("id16"))) == key;
        const bool kioskRow = l.c(QStringLiteral("dv_3")).startsWith(kKioskNote);
        // enter changes neither id16 nor dv_3, so a kiosk row stays recognisable by its number
        // after a status has been typed over it.
        const bool byNumber = kioskRow && !no.isEmpty() && kp::trim(l.c(QStringLiteral("no"))) == no;
        if (byKey || byNumber) found = l.recno();
    }
    l.go(keep);
    return found;
}

kp::Status AttendanceDay::write(int row, const std::vector<std::pair<QString, Value>>& values) {
    kp::Table& l = list();
    if (!l.go(row)) return kp::Status::error(QStringLiteral("Listede böyle bir satır yok."));
    const int rec = qRound(l.n(QStringLiteral("dbfyer")));
    // A row with no devam7 record counts as success, and the list copy is left unchanged too.
    if (rec <= 0) return {};
    if (kp::Status st = dosyaac(kDay, YearFolder); !st) return st;
    kp::Table& t = kp::ws()[kDay];
    if (!t.go(rec)) return kp::Status::error(QStringLiteral("Devamsızlık satırı bulunamadı."));
    // The table is written before the list, so if this fails the list still shows the old values.
    if (kp::Status st = t.replace(values); !st) return st;
    return l.replace(values);
}

kp::Result<bool> AttendanceDay::enter(const Student& s, const QString& typed) {
    const QString key = kp::trim(s.key);
    if (key.isEmpty() || kp::trim(s.name).isEmpty()) return false;
    const std::optional<DayStatus> status = typedStatus(typed);
    if (!status) return false;
    int row = rowOf(s);
    kp::Table& l = list();
    if (row == 0) {
        if (kp::Status st = dosyaac(kDay, YearFolder); !st) return st;
        kp::Table& t = kp::ws()[kDay];
        // The new row starts with just key and day; the shared write below fills in the rest, as
        // it does for an existing row. The record number is read right after the append, while the
        // table stands on the new row.
        if (kp::Status st = t.append({{QStringLiteral("id16"), Value(key)}, {QStringLiteral("derstar"), Value(day_)}});
            !st)
            return st;
        const int rec = t.recno();
        // Entered rows get their place in the list: with 12 rows present the new one gets 13. Rows
        // copied by load have 0.
        const int position = l.count() + 1;
        if (kp::Status st = l.append({{QStringLiteral("id16"), Value(key)},
                                      {QStringLiteral("sira"), Value(position)},
                                      {QStringLiteral("dbfyer"), Value(rec)}});
            !st)
            return st;
        row = l.recno();
    }
    if (kp::Status st = write(row, {{QStringLiteral("adisoyadi"), Value(s.name)},
                                    {QStringLiteral("sinif"), Value(s.sinif)},
                                    {QStringLiteral("no"), Value(s.no)},
                                    {QStringLiteral("dv_1"), Value(QString::number(status->code))},
                                    {QStringLiteral("dv_2"), Value(status->word)}});
        !st)
        return st;
    return true;
}

kp::Status AttendanceDay::setStatus(int row, int code) {
    const DayStatus s = statusOfCode(code);
    return write(row, {{QStringLiteral("dv_1"), Value(QString::number(s.code))}, {QStringLiteral("dv_2"), Value(s.word)}});
}

kp::Status AttendanceDay::setNoMessage(int row, bool noMessage) {
    kp::Table& l = list();
    // A row that cannot be reached is passed over silently, with success. An answered row keeps
    // its answer, which shares the smsid1 field with the "*" mark.
    if (!l.go(row) || answered(l.c(QStringLiteral("smsid1")))) return {};
    return write(row, {{QStringLiteral("smsid1"), Value(noMessage ? QStringLiteral("*") : QString())}});
}

kp::Result<int> AttendanceDay::buildSms() const {
    kp::TablePtr out = kp::Table::cursor({{QStringLiteral("adisoyadi"), 'C', 30, 0},
                                          {QStringLiteral("websonuc"), 'C', 30, 0},
                                          {QStringLiteral("sms"), 'C', 250, 0},
                                          {QStringLiteral("dbfyer"), 'N', 5, 0}});
    kp::Table& l = list();
    const int keep = l.recno();
    kp::Status st;
    for (l.goTop(); !l.eof() && st; l.skip()) {
        const QString answer = l.c(QStringLiteral("smsid1"));
        const int code = codeOf(l);
        // The range test keeps cleared rows out and ensures dayMessage returns a text. With codes
        // 1, 5 and 2, the last marked "*", just the first row yields a message.
        if (answer.startsWith(u'*') || answered(answer) || code < 1 || code > 4) continue;
        const QString name = l.c(QStringLiteral("adisoyadi"));
        st = out->append({{QStringLiteral("adisoyadi"), Value(kp::trim(name))},
                          {QStringLiteral("sms"), Value(dayMessage(name, code, day_))},
                          {QStringLiteral("dbfyer"), Value(qRound(l.n(QStringLiteral("dbfyer"))))}});
    }
    // The list position is restored before the status check, so it is put back after a failed
    // append as well.
    l.go(keep);
    if (!st) return st;
    return handOverSill(out);
}

}  // namespace kc::followup
