/*
 * Builds and prints the lists and cards for the persons in the workspace table maden. The list
 * builders follow one path: open the year table, select by date range and name, sort, copy the
 * rows into a fresh cursor, then register and select that cursor under a fixed alias. The print
 * functions run the matching builder first and hand its alias to the layout preview, stopping if
 * the build fails. Values the layouts need travel either as PrintGlobals or through the shared
 * ctx(). Card printing differs: it fills photo paths into maden itself and prints from it or from
 * maden8.
 */
#include "students/actionlists.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/printouts.h"
#include "students/printrun.h"

namespace kc::students {

using kp::Value;

namespace {

// The trimmed full names of the maden rows.
QSet<QString> handedOver() {
    // With maden not open the set stays empty, so the lists built from it come out with no rows
    // instead of failing. Trimming matters because the lookups trim their side too; a repeated
    // name collapses to one entry.
    QSet<QString> names;
    if (kp::Table* m = kp::ws().get(QStringLiteral("maden")))
        kp::query::forEachRow(*m, [&](kp::Table& r) { names.insert(kp::trim(r.c(QStringLiteral("adisoyadi")))); });
    return names;
}

// Reuses the table if it is already open in the workspace; otherwise opens it through dosyaac in
// the year folder and then fetches it by name. The pointer is not owned by the caller.
kp::Result<kp::Table*> yearTable(const QString& name) {
    if (kp::Table* t = kp::ws().get(name)) return t;
    if (kp::Status st = dosyaac(name, YearFolder); !st) return st;
    return &kp::ws()[name];
}

// Both bounds are inclusive and an invalid bound is open. A row without a date passes only when
// both bounds are open: with from = 1 March and no end, an undated row is refused by the first
// test, and with only an end date by the second.
bool inRange(const QDate& d, const QDate& from, const QDate& to) {
    if (from.isValid() && (!d.isValid() || d < from)) return false;
    return !to.isValid() || (d.isValid() && d <= to);
}

// The devam5 rows of the handed-over students within the range, by name and date, each given to
// `fill` with the new row's extra fields to set; a row for which `fill` gives nothing is left out.
using Extra = std::vector<std::pair<QString, Value>>;
// Shared core of both attendance lists. The callers differ only in alias, extra fields and `fill`,
// whose empty result drops the row. The result is registered under `alias` only after each append
// has succeeded, so a failure leaves whatever the alias held before.
kp::Result<int> attendanceRows(const QString& alias, const QDate& from, const QDate& to,
                               const std::vector<kp::FieldDef>& extra,
                               const std::function<Extra(const kp::Table&)>& fill, const Progress& progress) {
    auto opened = yearTable(QStringLiteral("devam5"));
    if (!opened) return opened.status();
    kp::Table& devam = *opened.value();
    // A copy of the field list, so the added columns belong to the new cursor and devam5 keeps its
    // own structure.
    kp::Schema schema = devam.fields();
    schema.insert(schema.end(), extra.begin(), extra.end());
    schema.push_back({QStringLiteral("bul"), 'N', 1, 0});
    kp::TablePtr out = kp::Table::cursor(schema);
    const QSet<QString> names = handedOver();
    auto inRangeRows = kp::query::select(devam, [&](const kp::Table& r) {
        return inRange(r.d(QStringLiteral("derstar")), from, to);
    });
    if (!inRangeRows) return inRangeRows.status();
    // Padding the name to 25 keeps the date at the same position in the key, so short names sort
    // before longer ones that begin alike and each person's rows run by date. "Ali" plus 22 blanks
    // plus "20240305" comes before "Ali" plus 22 blanks plus "20240310".
    auto sorted = kp::query::orderBy(*inRangeRows.value(), [](const kp::Table& r) {
        return kp::padRight(r.c(QStringLiteral("adisoyadi")), 25) + kp::dtos(r.d(QStringLiteral("derstar")));
    });
    if (!sorted) return sorted.status();
    kp::TablePtr ordered = sorted.value();
    int n = 0;
    kp::Status st;
    QString last;
    kp::query::forEachRow(*ordered, [&](kp::Table& r) {
        // The loop has no early exit, so after a failed append the remaining rows are passed over
        // here and the first error is the one returned.
        if (!st) return;
        const QString name = kp::trim(r.c(QStringLiteral("adisoyadi")));
        // Rows arrive sorted by name, so comparing with the previous name is enough to report a
        // person once instead of once per lesson day.
        if (progress && name != last) progress(last = name);
        if (!names.contains(name)) return;
        Extra values = fill(r);
        if (values.empty()) return;
        auto row = kp::query::rowValues(r);
        row.insert(row.end(), values.begin(), values.end());
        row.push_back({QStringLiteral("bul"), Value(1)});
        if ((st = out->append(row))) ++n;
    });
    // The empty name tells the listener that matching is over; it is sent before the status check,
    // so a failed append also ends the progress display.
    if (progress) progress(QString());
    if (!st) return st;
    out->goTop();
    kp::ws().put(alias, out);
    kp::ws().select(alias);
    return n;
}

// The range a list was built for, as its layout prints it.
PrintGlobals rangeGlobals(const QDate& from, const QDate& to) {
    PrintGlobals g;
    g.set(QStringLiteral("ilktar"), Value(from)).set(QStringLiteral("sontar"), Value(to));
    return g;
}

}  // namespace

QString idCardLayout(int variant) {
    switch (variant) {
    case 2: return QStringLiteral("yazici\\belge_kimlik2");
    case 3: return QStringLiteral("yazici\\belge_kimlik3");
    case 4: return QStringLiteral("yazici\\belge_kimlik44");
    default: return QStringLiteral("yazici\\belge_kimlik");
    }
}

QString idCardLogo() { return QStringLiteral("ozl/kimlik.jpg"); }

// ---------------------------------------------------------------- attendance

kp::Result<int> buildAttendanceList(const QDate& from, const QDate& to, const Progress& progress) {
    // The 60 characters of mazeret hold 20 hours at three characters each. An empty summary means
    // no cell counted, and the row is left out.
    return attendanceRows(QStringLiteral("sill"), from, to, {{QStringLiteral("mazeret"), 'C', 60, 0}},
                          [](const kp::Table& r) -> Extra {
                              const QString marks = attendanceSummary(r);
                              if (marks.isEmpty()) return {};
                              return {{QStringLiteral("mazeret"), Value(marks)}};
                          },
                          progress);
}

// Column dxN takes the word for cell dvN, so hour 7 goes from dv7 to dx7. Hours that do not count
// are simply not set, and a day with none gives an empty list, which drops the row.
kp::Result<int> buildDetailedAttendanceList(const QDate& from, const QDate& to, const Progress& progress) {
    std::vector<kp::FieldDef> extra;
    for (int h = 1; h <= 20; ++h) extra.push_back({QStringLiteral("dx%1").arg(h), 'C', 11, 0});
    return attendanceRows(QStringLiteral("sil2"), from, to, extra,
                          [](const kp::Table& r) -> Extra {
                              Extra words;
                              for (int h = 1; h <= 20; ++h) {
                                  const QString cell = r.c(QStringLiteral("dv%1").arg(h));
                                  if (attendanceCellCounts(cell))
                                      words.push_back({QStringLiteral("dx%1").arg(h), Value(attendanceWord(cell.at(0)))});
                              }
                              return words;
                          },
                          progress);
}

kp::Status printAttendanceList(const QDate& from, const QDate& to, const Progress& progress) {
    auto built = buildAttendanceList(from, to, progress);
    if (!built) return built.status();
    const PrintGlobals g = rangeGlobals(from, to);
    return previewLayout(QString::fromLatin1(kAttendanceListLayout), QStringLiteral("sill"), {&g});
}

kp::Status printDetailedAttendanceList(const QDate& from, const QDate& to, const Progress& progress) {
    auto built = buildDetailedAttendanceList(from, to, progress);
    if (!built) return built.status();
    // The globals are passed by address, so they must live until the preview call returns.
    const PrintGlobals g = rangeGlobals(from, to);
    return previewLayout(QString::fromLatin1(kDetailedAttendanceLayout), QStringLiteral("sil2"), {&g});
}

// ---------------------------------------------------------------- sessions

kp::Result<int> buildSessionList(const QDate& from, const QDate& to) {
    // The range goes into the shared context before anything can fail, so it stays changed even
    // when the build returns an error; baslik is set only once the rows are complete.
    Context& c = ctx();
    c.ilktar = from;
    c.sontar = to;
    auto opened = yearTable(QStringLiteral("birebir"));
    if (!opened) return opened.status();
    kp::Table& birebir = *opened.value();
    // degisken1 must be set before the call. "ogretmen" matches the names against the teacher
    // column, and any other value against the student column; the same column then leads the sort
    // key.
    const bool teachers = kp::trim(c.degisken1.toText()) == QStringLiteral("ogretmen");
    const QString person = teachers ? QStringLiteral("ogretmen") : QStringLiteral("ogrenci");
    const QSet<QString> names = handedOver();
    auto rows = kp::query::select(birebir, [&](const kp::Table& r) {
        return inRange(r.d(QStringLiteral("derstar")), from, to) && names.contains(kp::trim(r.c(person)));
    });
    if (!rows) return rows.status();
    kp::Schema schema = birebir.fields();
    schema.push_back({QStringLiteral("secim"), 'N', 1, 0});
    schema.push_back({QStringLiteral("resimyer"), 'C', 44, 0});
    kp::TablePtr out = kp::Table::cursor(schema);
    auto sorted = kp::query::orderBy(*rows.value(), [&](const kp::Table& r) {
        return kp::padRight(r.c(person), 25) + kp::dtos(r.d(QStringLiteral("derstar")));
    });
    if (!sorted) return sorted.status();
    kp::TablePtr ordered = sorted.value();
    kp::Status st;
    int n = 0;
    kp::query::forEachRow(*ordered, [&](kp::Table& r) {
        if (!st) return;
        auto row = kp::query::rowValues(r);
        row.push_back({QStringLiteral("secim"), Value(1)});
        // The photo is looked up from the session row itself, not from maden. Teacher rows leave
        // resimyer unset.
        if (!teachers) row.push_back({QStringLiteral("resimyer"), Value(RAPORFOTO(r.c(QStringLiteral("ogrenci")), &r))});
        if ((st = out->append(row))) ++n;
    });
    if (!st) return st;
    c.baslik = teachers ? QStringLiteral("Öğretmen Etüt Raporları") : QStringLiteral("Öğrenci Etüt Raporları");
    out->goTop();
    kp::ws().put(QStringLiteral("sill"), out);
    kp::ws().select(QStringLiteral("sill"));
    return n;
}

// Passes no PrintGlobals, unlike the attendance lists: the range and title are left in ctx() by
// the builder.
kp::Status printSessionList(const QDate& from, const QDate& to) {
    auto built = buildSessionList(from, to);
    if (!built) return built.status();
    return previewLayout(QString::fromLatin1(kSessionListLayout), QStringLiteral("sill"));
}

// ---------------------------------------------------------------- ID cards

QString idCardPhoto() {
    kp::Table* m = kp::ws().get(QStringLiteral("maden"));
    if (!m || m->eof()) return {};
    auto text = [m](const char* f) {
        const QString name = QString::fromLatin1(f);
        return m->hasField(name) ? kp::trim(m->c(name)) : QString();
    };
    QStringList keys;
    // Key order is the search priority. With _resimno 2 the order is no, adisoyadi, tutac; with 3
    // it is ogkimno, adisoyadi, tutac; with other values the search starts at the name.
    if (ctx()._resimno == 2) keys << text("no");
    if (ctx()._resimno == 3) keys << text("ogkimno");
    keys << text("adisoyadi") << text("tutac");
    return firstPhoto(keys);
}

void findIdCardPhotos() {
    kp::Table* m = kp::ws().get(QStringLiteral("maden"));
    if (!m || !m->hasField(QStringLiteral("a_resimyer"))) return;
    // idCardPhoto reads the current row of maden, so this depends on the loop moving that same
    // table from row to row.
    kp::query::forEachRow(*m, [](kp::Table& r) { (void)r.replace(QStringLiteral("a_resimyer"), Value(idCardPhoto())); });
}

// Front and back alternate, so three students give six rows: front, back, front, back, front,
// back. a_resimyer is copied as it stands, so the photo search has to run first.
kp::Status buildDoubleSidedCards() {
    kp::Table* m = kp::ws().get(QStringLiteral("maden"));
    if (!m) return kp::Status::error(QStringLiteral("Öğrenci listesi bulunamadı."));
    kp::TablePtr out = kp::Table::cursor(m->fields());
    kp::Status st;
    kp::query::forEachRow(*m, [&](kp::Table& r) {
        if (!st) return;
        std::vector<std::pair<QString, Value>> front;
        for (const char* f : {"no", "ograd", "ogrsoy", "sinif", "a_resimyer"})
            if (r.hasField(QString::fromLatin1(f)))
                front.push_back({QString::fromLatin1(f), r.value(QString::fromLatin1(f))});
        st = out->append(front);
        if (st) st = out->append({{QStringLiteral("ogkimno"), Value("zubel")}});
    });
    if (!st) return st;
    out->goTop();
    kp::ws().put(QStringLiteral("maden8"), out);
    return {};
}

namespace {
// Photos are filled before the cards are doubled because maden8 copies them. `doubleSided` has an
// effect only with variant 4. maden is selected again after the layout call, whether or not it
// succeeded.
kp::Status runIdCards(int variant, bool doubleSided, bool design) {
    findIdCardPhotos();
    PrintGlobals g;
    g.set(QStringLiteral("degisken1"), Value(idCardLogo()));
    QString alias = QStringLiteral("maden");
    if (variant == 4 && doubleSided) {
        if (kp::Status st = buildDoubleSidedCards(); !st) return st;
        alias = QStringLiteral("maden8");
    }
    kp::Status st = design ? designLayout(idCardLayout(variant), alias, {&g}) : previewLayout(idCardLayout(variant), alias, {&g});
    kp::ws().select(QStringLiteral("maden"));
    return st;
}
}  // namespace

kp::Status printIdCards(int variant, bool doubleSided) { return runIdCards(variant, doubleSided, false); }
kp::Status designIdCards(bool doubleSided) { return runIdCards(4, doubleSided, true); }

kp::Status setIdCardLogo(const QString& picked) {
    // Covers an empty choice and a bare drive root such as "C:\", which has three characters; both
    // count as success with the logo unchanged.
    if (picked.size() <= 3) return {};
    const QString target = idCardLogo();
    const QString part = target + QStringLiteral(".yeni");
    QDir().mkpath(QStringLiteral("ozl"));
    // QFile::copy and QFile::rename refuse to overwrite, so leftovers of an earlier run are
    // removed before each name is reused.
    QFile::remove(part);
    if (!QFile::copy(picked, part))
        return kp::Status::error(QStringLiteral("Logo kopyalanamadı: %1").arg(QDir::toNativeSeparators(picked)));
    // The old logo stays until the new one is in place.
    const QString old = target + QStringLiteral(".eski");
    QFile::remove(old);
    const bool hadOne = QFile::exists(target);
    // The order is old logo aside, then new one in. If the second rename fails, the target is
    // missing and the old logo is moved back; if the first fails, the target was never touched and
    // only the copy is removed.
    if ((hadOne && !QFile::rename(target, old)) || !QFile::rename(part, target)) {
        if (hadOne && !QFile::exists(target)) QFile::rename(old, target);
        QFile::remove(part);
        return kp::Status::error(QStringLiteral("Logo kopyalanamadı: %1").arg(QDir::toNativeSeparators(target)));
    }
    QFile::remove(old);
    return {};
}

// ---------------------------------------------------------------- exam papers

kp::Status printExamPapers(const QString& examDate) {
    // The text is stored as given, without a date check, and stays in ctx() after the preview.
    ctx().degisken3 = Value(examDate);
    return previewLayout(QString::fromLatin1(kExamPaperLayout), QStringLiteral("maden"));
}

}  // namespace kc::students
