/*
 * Filters and counts student registrations and hands the results to lists, printing and export
 * through workspace aliases. The dated list comes from the catalogue's student table, while the
 * statistics open one table per season, shared and only for as long as its rows are being read.
 * Both the dated list and the month counts are published as `sill`, so the builder that ran last
 * decides what a print or export finds there. Failures travel back to the caller as a status or an
 * empty optional.
 */
#include "students/regstats.h"

#include "core/catalogue.h"
#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/printrun.h"

namespace kc::students {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

const char* kMonths[] = {"OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN",
                         "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};

// Names the season column for both the schema and the appended rows, which have to agree: season
// 2014 gives `_2014`.
QString column(int season) { return QStringLiteral("_%1").arg(season); }

// The season's student table, read only for the time of `fn`; false when it does not exist.
bool withSeason(int season, const std::function<void(kp::Table&)>& fn) {
    const QString path = QStringLiteral("%1/ogrenci.dbf").arg(season);
    if (!kp::Table::exists(path)) return false;
    auto t = kp::Table::open(path, kp::OpenMode::Shared);
    if (!t) return false;
    kp::query::forEachRow(*t.value(), fn);
    t.value()->close();
    return true;
}

}  // namespace

bool isRenewal(const QString& kayittur) { return kp::trim(kayittur).left(5) == QStringLiteral("KAYIT"); }

kp::Status buildRegistrationList(const QDate& from, const QDate& to, bool newOnes, bool renewals) {
    if (kp::Status st = dosyaac(QStringLiteral("ogrenci"), YearFolder); !st) return st;
    kp::Table& o = kp::ws()[QStringLiteral("ogrenci")];
    // Equal ticks switch the kind test off. With only one set, `renewals` alone is enough: only
    // "new" ticked means it is false, which keeps the rows where isRenewal is false.
    const bool all = newOnes == renewals;
    auto picked = kp::query::select(o, [&](const kp::Table& r) {
        const QDate d = r.d(QStringLiteral("kayittar"));
        // Both bounds are inclusive. An undated row fails as soon as there is a lower bound, but
        // an upper bound alone lets it through.
        if (from.isValid() && (!d.isValid() || d < from)) return false;
        if (d.isValid() && to.isValid() && d > to) return false;
        return all || isRenewal(r.c(QStringLiteral("kayittur"))) == renewals;
    });
    if (!picked) return picked.status();
    auto sorted = kp::query::orderBy(*picked.value(), [](const kp::Table& t) {
        const QDate d = t.d(QStringLiteral("kayittar"));
        // Text key of date, then record number, so students of one day keep table order: 9 March
        // 2014, record 12 gives 20140309 followed by 12 padded to eight places. The padding puts
        // record 9 before record 12, and the zero date puts undated students first.
        return (d.isValid() ? kp::dtos(d) : QStringLiteral("00000000")) + kp::padLeft(QString::number(t.recno()), 8);
    });
    if (!sorted) return sorted.status();
    sorted.value()->goTop();
    kp::ws().put(QStringLiteral("sill"), sorted.value());
    return {};
}

kp::Status printRegistrationList() { return previewLayout(QStringLiteral("yazici\\orapor"), QStringLiteral("sill")); }

QList<int> seasonYears(int lastSeason) {
    QList<int> out;
    for (int s = lastSeason - 4; s <= lastSeason; ++s) out << s;
    return out;
}

kp::Status buildMonthTables(int lastSeason) {
    kp::Schema schema = {{QStringLiteral("donem"), 'C', 15, 0}};
    const QList<int> seasons = seasonYears(lastSeason);
    for (int s : seasons) schema.push_back({column(s), 'N', 4, 0});
    // Rows 0 to 11 are the months of the year before the season year, rows 12 to 23 those of the
    // season year itself, row 24 the rest. Columns follow `seasons`.
    std::vector<std::vector<int>> counts(25, std::vector<int>(seasons.size(), 0));
    for (int i = 0; i < seasons.size(); ++i) {
        const int s = seasons[i];
        withSeason(s, [&](kp::Table& r) {
            const QDate d = r.d(QStringLiteral("kayittar"));
            // Row 24 is the starting value, so dates outside both years land there with the
            // undated rows. For season 2014, October 2013 goes to row 9 and March 2014 to row 12 +
            // 3 - 1 = 14.
            int row = 24;
            if (d.isValid() && d.year() == s - 1) row = d.month() - 1;
            else if (d.isValid() && d.year() == s) row = 12 + d.month() - 1;
            ++counts[size_t(row)][size_t(i)];
        });
    }
    kp::TablePtr sill = kp::Table::cursor(schema);
    kp::TablePtr silt = kp::Table::cursor(schema);
    std::vector<int> running(seasons.size(), 0);
    for (int row = 0; row < 25; ++row) {
        const QString label = row == 24 ? QStringLiteral("Tarihsiz") : u8(kMonths[row % 12]);
        std::vector<std::pair<QString, kp::Value>> a = {{QStringLiteral("donem"), kp::Value(label)}};
        std::vector<std::pair<QString, kp::Value>> b = a;
        for (int i = 0; i < seasons.size(); ++i) {
            // Totals run down each column: month counts 3, 0, 5 become 3, 3, 8 in `silt`, and its
            // last row equals the number of rows read for that season.
            running[size_t(i)] += counts[size_t(row)][size_t(i)];
            a.emplace_back(column(seasons[i]), kp::Value(counts[size_t(row)][size_t(i)]));
            b.emplace_back(column(seasons[i]), kp::Value(running[size_t(i)]));
        }
        if (kp::Status st = sill->append(a); !st) return st;
        if (kp::Status st = silt->append(b); !st) return st;
    }
    sill->goTop();
    silt->goTop();
    // Published only after both cursors are complete; a failed append returns earlier and leaves
    // the aliases as they were.
    kp::ws().put(QStringLiteral("sill"), sill);
    kp::ws().put(QStringLiteral("silt"), silt);
    return {};
}

QDate cutOff(const QDate& d, int season, int lastSeason) {
    // With lastSeason 2014, 9 March 2014 becomes 9 March 2011 for season 2011, and 5 October 2013
    // becomes 5 October 2010.
    const int y = d.year() - (lastSeason - season);
    // The first exists in every month, so its length can be asked before the day is chosen; 29
    // February of a common year would be an invalid date.
    const QDate first(y, d.month(), 1);
    return QDate(y, d.month(), std::min(d.day(), first.daysInMonth()));
}

std::optional<int> sameDayCount(const QDate& d, int season, int lastSeason, bool list) {
    const QDate cut = cutOff(d, season, lastSeason);
    int n = 0;
    kp::TablePtr rows = kp::Table::cursor({{QStringLiteral("kayittar"), 'D', 8, 0}, {QStringLiteral("adisoyadi"), 'C', 25, 0}});
    const bool found = withSeason(season, [&](kp::Table& r) {
        const QDate k = r.d(QStringLiteral("kayittar"));
        // Undated students are left out here, though the month tables count them in their last
        // row.
        if (!k.isValid() || k > cut) return;
        ++n;
        if (list)
            (void)rows->append({{QStringLiteral("kayittar"), kp::Value(k)}, {QStringLiteral("adisoyadi"), kp::Value(r.c(QStringLiteral("adisoyadi")))}});
    });
    // An empty optional means there was no table to read; a table without matching rows gives 0.
    if (!found) return std::nullopt;
    if (list) {
        auto sorted = kp::query::orderBy(*rows, [](const kp::Table& t) { return kp::dtos(t.d(QStringLiteral("kayittar"))) + kp::padLeft(QString::number(t.recno()), 8); });
        if (sorted) {
            sorted.value()->goTop();
            kp::ws().put(QStringLiteral("sill2"), sorted.value());
        }
    }
    return n;
}

kp::Status exportMonthTable(const QString& path, bool totals) {
    kp::Table* t = kp::ws().get(totals ? QStringLiteral("silt") : QStringLiteral("sill"));
    if (!t) return kp::Status::error(u8("İstatistik tablosu hazır değil."));
    return kp::writeTableXlsx(kp::xlsxName(path), *t);
}

}  // namespace kc::students
