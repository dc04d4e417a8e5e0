/*
 * Counts sessions per person and month and lays the counts out as a report table with total and
 * average or fee. monthColumns first fixes up to ten month columns from the session table;
 * buildStats then runs over the rows, lets columnOf choose the column of each date and adds to the
 * person's counts. Only after that pass does it write one row per person and sort by the
 * criterion. The columns must come from the same table that is counted, and a table without rows
 * gives an empty report.
 */
#include "sessions/kiosk/sessionstats.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <set>

#include "core/context.h"
#include "platform/decimal.h"
#include "platform/query.h"
#include "platform/text.h"

namespace kc::kiosk {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// May 2024 gives 202405, so keys sort by time; an invalid date gives 0 and comes before all
// months.
int monthKey(const QDate& d) { return d.isValid() ? d.year() * 100 + d.month() : 0; }
QString trimmed(const kp::Table& t, const char* f) { return kp::trim(t.c(QString::fromLatin1(f))); }

bool sessionRow(const kp::Table& r) {
    return r.n(QStringLiteral("derstur")) < 9 && trimmed(r, "ogrenci") != QStringLiteral("KAPALI") &&
           trimmed(r, "ogretmen") != QStringLiteral("KAPALI");
}

// Right-aligned in `width`, never cut.
QString padNumber(const QString& text, int width) { return text.size() >= width ? text : kp::padLeft(text, width); }

}  // namespace

// A date without a column of its own lands in column 0. With columns built from the same table
// this happens only to months older than the last nine.
int MonthColumns::columnOf(const QDate& d) const {
    const int key = monthKey(d);
    for (int k = 0; k < kolon; ++k)
        if (months[size_t(k)] == key) return k;
    return 0;
}

// Months are taken from every row, closed slots and payment rows included, so a column can stay
// without counts in a report.
MonthColumns monthColumns(kp::Table& t) {
    std::set<int> keys;
    kp::query::forEachRow(t, [&](kp::Table& r) { keys.insert(monthKey(r.d(QStringLiteral("derstar")))); });
    std::vector<int> all(keys.begin(), keys.end());  // 0 (no date) first
    MonthColumns m;
    for (int k = 0; k < 10; ++k) m.headings << QStringLiteral("..");
    auto heading = [](int key) {
        if (key == 0) return QStringLiteral("..");
        return kp::trim(ctx().aylar(key % 100)) + u' ' + QString::number(key / 100);
    };
    if (all.size() <= 10) {
        m.kolon = int(all.size());
        for (int k = 0; k < m.kolon; ++k) {
            m.months[size_t(k)] = all[size_t(k)];
            m.headings[k] = heading(all[size_t(k)]);
        }
    } else {
        m.kolon = 10;
        // No month key equals -1, so columnOf finds no match for the older months and returns 0,
        // this column. With 12 keys, places 3 to 11 fill columns 1 to 9 and places 0 to 2 are
        // gathered here.
        m.months[0] = -1;
        m.headings[0] = u8("Daha Önce");
        for (int k = 1; k < 10; ++k) {
            m.months[size_t(k)] = all[all.size() - 10 + size_t(k)];
            m.headings[k] = heading(m.months[size_t(k)]);
        }
    }
    return m;
}

// Counted from 1, the entries follow the `criterion` of buildStats: 1 name, 2 total, 3 average, 4
// the first month column. Both have to change together.
QStringList sortCriteria(const MonthColumns& m) {
    QStringList out = {u8("İsim sıralı liste"), u8("Toplam birebir sıralı liste"), u8("Ortalama birebir liste")};
    for (int k = 0; k < m.kolon; ++k) out << m.headings[k] + u8(" sıralı liste");
    return out;
}

const StatReportInfo& statReportInfo(StatReport r) {
    static const StatReportInfo info[] = {
        {"ÖĞRENCİ ETÜT RAPORLARI", "ÖĞRENCİ ETÜT RAPORLARI", false, false},
        {"Öğrenci - Yapılamayan ders raporları ", "ÖĞRENCİ < YAPILAMAYAN > ETÜT RAPORLARI", false, false},
        {"ÖĞRETMEN ETÜT RAPORLARI (Öğrenci sayısı)", "ÖĞRETMEN ETÜT RAPORLARI (Öğrenci sayısı)", true, false},
        {"ÖĞRETMEN ETÜT RAPORLARI (Ders saati sayısı)", "ÖĞRETMEN ETÜT RAPORLARI (Saat sayısı)", true, false},
        {"Öğretmen- Yapılamayan ders raporları  (Öğrenci sayısı)", "ÖĞRETMEN < YAPILAMAYAN > ETÜT RAPORLARI", true, false},
        {"ÖĞRENCİ ÜCRET RAPORLARI", "ÖĞRENCİ ETÜT RAPORLARI", false, true},
        {"ÖĞRETMEN ÜCRET RAPORLARI (Ders saati sayısı)", "ÖĞRETMEN ETÜT RAPORLARI (Saat sayısı)", true, true},
    };
    // The enum value is the index, so the rows above must keep the order of StatReport.
    return info[int(r)];
}

// Figures are kept twice: `donem` fields hold padded text, `ay` fields the number used for
// sorting. Number 11 is the total.
kp::Schema statSchema(bool hours) {
    // Wider than the first design: a busy teacher's monthly count and average reach 100 and more,
    // and a month's fee amount more than 999.99.
    kp::Schema s = {{QStringLiteral("no"), 'C', 6, 0}, {QStringLiteral("sinif"), 'C', 10, 0}, {QStringLiteral("isim"), 'C', 25, 0}};
    for (int k = 1; k <= 10; ++k) s.push_back({QStringLiteral("donem%1").arg(k), 'C', 16, 0});
    s.push_back({QStringLiteral("donem11"), 'C', 12, 0});
    s.push_back({QStringLiteral("donemo"), 'C', 12, 0});
    for (int k = 1; k <= 10; ++k) s.push_back({QStringLiteral("ay%1a").arg(k), 'N', 5, 0});
    s.push_back({QStringLiteral("ay11a"), 'N', 6, 0});
    s.push_back({QStringLiteral("ayoa"), 'N', 9, hours ? 1 : 2});
    return s;
}

// A count of 4 at a fee of 12.5 gives `(  4) 50.00`. Larger numbers widen the text.
QString feeCell(int count, double fee) {
    const kp::Decimal amount = kp::Decimal::fromDouble(fee).mul(kp::Decimal::fromInt(count));
    return u'(' + padNumber(QString::number(count), 3) + u')' + padNumber(amount.toString(2), 6);
}

kp::Result<kp::TablePtr> buildStats(kp::Table& t, const MonthColumns& m, StatReport r, int criterion,
                                    const std::function<double(const QString&)>& hourlyFee) {
    const StatReportInfo& info = statReportInfo(r);
    const bool hours = r == StatReport::TeacherHours || r == StatReport::TeacherHourFees;
    kp::TablePtr out = kp::Table::cursor(statSchema(hours));
    if (m.kolon == 0) return out;
    const bool held = r != StatReport::StudentNotHeld && r != StatReport::TeacherNotHeld;
    struct Person {
        QString no, cls;
        std::array<int, 10> counts{};
    };
    // `index` maps a name to its place in `people`, which keeps the order of first appearance.
    // Number and class stay those of the first row counted for the name; later rows only raise the
    // counts.
    QHash<QString, int> index;
    std::vector<std::pair<QString, Person>> people;
    auto count = [&](const QString& name, const QString& no, const QString& cls, const QDate& date) {
        auto it = index.find(name);
        if (it == index.end()) {
            it = index.insert(name, int(people.size()));
            people.push_back({name, {no.left(6), cls.left(10), {}}});
        }
        ++people[size_t(*it)].second.counts[size_t(m.columnOf(date))];
    };
    QSet<QString> hourGroups;
    kp::query::forEachRow(t, [&](kp::Table& row) {
        if (!sessionRow(row) || row.l(QStringLiteral("sonuc")) != held) return;
        const QString student = row.s(QStringLiteral("ogrenci"));
        const QString teacher = row.s(QStringLiteral("ogretmen"));
        const QDate date = row.d(QStringLiteral("derstar"));
        if (!info.teacher) {
            if (!held && kp::trim(teacher).isEmpty()) return;
            count(student, row.c(QStringLiteral("ogno")), row.c(QStringLiteral("sinif")), date);
        } else if (!hours) {
            if (kp::trim(student).isEmpty()) return;
            count(teacher, QString(), row.c(QStringLiteral("ders")), date);
        } else {
            // Tested before the group is recorded, so that a row without a student cannot use up
            // the hour. Three students with one teacher on the same day at hour 3 count as 1.
            if (kp::trim(student).isEmpty()) return;
            // One count per lesson hour of the teacher, however many students it held.
            const QString group = teacher + u'|' + QString::number(date.toJulianDay()) + u'|' +
                                  QString::number(int(row.n(QStringLiteral("saat1"))));
            if (hourGroups.contains(group)) return;
            hourGroups.insert(group);
            count(teacher, QString(), QString(), date);
        }
    });
    for (const auto& [name, p] : people) {
        std::vector<std::pair<QString, kp::Value>> v = {{QStringLiteral("isim"), kp::Value(name)},
                                                        {QStringLiteral("no"), kp::Value(info.teacher ? QString() : p.no)},
                                                        {QStringLiteral("sinif"), kp::Value(p.cls)}};
        int n = 0, total = 0;
        for (int k = 0; k < 10; ++k) {
            const int c = p.counts[size_t(k)];
            v.emplace_back(QStringLiteral("ay%1a").arg(k + 1), kp::Value(c));
            if (c > 0) {
                ++n;
                total += c;
                v.emplace_back(QStringLiteral("donem%1").arg(k + 1), kp::Value(padNumber(QString::number(c), 3)));
            }
        }
        // `n` is the number of columns with a count and is at least 1 here, so the division cannot
        // be by zero. Counts 4, 0 and 5 give total 9, `n` 2 and average 4.5.
        if (total > 0) {
            const kp::Decimal avg = kp::Decimal::fromInt(total).div(n).rounded(hours ? 1 : 2);
            v.emplace_back(QStringLiteral("ay11a"), kp::Value(total));
            v.emplace_back(QStringLiteral("donem11"), kp::Value(padNumber(QString::number(total), 4)));
            v.emplace_back(QStringLiteral("ayoa"), kp::Value(avg.toDouble()));
            v.emplace_back(QStringLiteral("donemo"), kp::Value(padNumber(avg.toString(1), 5)));
        }
        // These pairs name fields already in `v` for the average and the month counts, so they
        // must stay behind them. Without a fee function the fee is 0.
        if (info.fees && !kp::trim(name).isEmpty()) {
            const kp::Decimal fee = kp::Decimal::fromDouble(hourlyFee ? hourlyFee(kp::trim(name)) : 0).rounded(hours ? 1 : 2);
            v.emplace_back(QStringLiteral("ayoa"), kp::Value(fee.toDouble()));
            v.emplace_back(QStringLiteral("donemo"), kp::Value(padNumber(fee.toString(2), 6)));
            for (int k = 0; k < 10; ++k)
                if (p.counts[size_t(k)] > 0)
                    v.emplace_back(QStringLiteral("donem%1").arg(k + 1), kp::Value(feeCell(p.counts[size_t(k)], fee.toDouble())));
        }
        if (kp::Status s = out->append(v); !s) return s;
    }
    // The order of the criterion; equal values keep the order of the names.
    auto byName = kp::query::orderBy(*out, [](const kp::Table& row) { return row.c(QStringLiteral("isim")); });
    if (!byName || criterion <= 1) return byName;
    // Criterion 4 sorts by `ay1a` and 13 by `ay10a`.
    const QString field = criterion == 2 ? QStringLiteral("ay11a")
                        : criterion == 3 ? QStringLiteral("ayoa")
                                         : QStringLiteral("ay%1a").arg(criterion - 3);
    // The sort key is text, so the number is written at a fixed width of 14 with 2 decimals;
    // otherwise 9 would rank above 12.
    return kp::query::orderBy(
        *byName.value(), [field](const kp::Table& row) { return kp::str(row.n(field), 14, 2); }, true);
}

}  // namespace kc::kiosk
