/*
 * Keeps the class list for roll-call sheets in one workspace cursor, `sil`, and prints from it.
 * openRollCall builds the cursor, the tick functions set `secim` in it, and a print run fills in
 * the teachers, narrows the cursor to ticked rows, hands it to the layout and then widens it
 * again. Because the functions share that cursor and its filter, they do nothing useful before
 * openRollCall has succeeded.
 */
#include "students/rollcall.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/printrun.h"

namespace kc::students {

using kp::Value;

namespace {

const QString kSil = QStringLiteral("sil");

// Looked up on each call, so a rebuilt cursor is picked up; null until one has been put in the
// workspace.
kp::Table* sil() { return kp::ws().get(kSil); }

// Drops any filter first, or a walk after fillTeachers would miss the unticked classes. The filter
// is not put back.
template <class F>
void eachClass(F fn) {
    kp::Table* t = sil();
    if (!t) return;
    t->setFilter({});
    kp::query::forEachRow(*t, fn);
}

}  // namespace

kp::Status openRollCall() {
    for (const char* name : {"sinif", "birebir_s"})
        if (kp::Status st = dosyaac(QString::fromLatin1(name), YearFolder); !st) return st;
    kp::Table& sinif = kp::ws()[QStringLiteral("sinif")];
    kp::Schema schema = {{QStringLiteral("secim"), 'N', 1, 0}, {QStringLiteral("sinifadi"), 'C', 12, 0}};
    for (int h = 1; h <= 8; ++h) schema.push_back({QStringLiteral("hoca%1").arg(h), 'C', 20, 0});
    kp::TablePtr out = kp::Table::cursor(schema);
    // The class table is shared through the workspace, so its order is saved, cleared for the walk
    // and restored below, before the status is tested, so that a failed append restores it too.
    const QString order = sinif.order();
    sinif.setOrder(QString());
    kp::Status st;
    kp::query::forEachRow(sinif, [&](kp::Table& r) {
        // After a failed append the remaining rows are passed over, which keeps the first error in
        // `st`.
        if (!st || kp::trim(r.c(QStringLiteral("d_kod"))) != QStringLiteral("001")) return;
        const QString name = r.c(QStringLiteral("sinifadi"));
        if (kp::trim(name).isEmpty()) return;
        st = out->append({{QStringLiteral("secim"), Value(0)}, {QStringLiteral("sinifadi"), Value(name)}});
    });
    sinif.setOrder(order);
    if (!st) return st;
    out->goTop();
    kp::ws().put(kSil, out);
    kp::ws().select(kSil);
    return {};
}

// Only leading digits within the first two characters count: "9-A" is cut to "9-" and gives 9.
// "A1" has no leading digit, so an empty text is converted, which gives 0.
int classLevelOf(const QString& sinifadi) {
    const QString two = kp::trim(sinifadi).left(2);
    int digits = 0;
    while (digits < two.size() && two.at(digits).isDigit()) ++digits;
    return two.left(digits).toInt();
}

void tickLevel(int level, bool on) {
    eachClass([&](kp::Table& r) {
        if (classLevelOf(r.c(QStringLiteral("sinifadi"))) == level) (void)r.replace(QStringLiteral("secim"), Value(on ? 1 : 0));
    });
}

void tickAll(bool on) {
    eachClass([&](kp::Table& r) { (void)r.replace(QStringLiteral("secim"), Value(on ? 1 : 0)); });
}

void tickClass(int recno, bool on) {
    kp::Table* t = sil();
    if (!t) return;
    // The record position is put back afterwards, so ticking a class does not move the cursor for
    // its other users.
    const int keep = t->recno();
    if (t->go(recno)) (void)t->replace(QStringLiteral("secim"), Value(on ? 1 : 0));
    t->go(keep);
}

// Each weekday owns 20 cell numbers: Wednesday is day 3, so (3 - 1) * 20 + 1 = 41.
int weekdayBlockStart(const QDate& d) { return (kp::weekdayMon1(d) - 1) * 20 + 1; }

void fillTeachers(const QDate& date) {
    const int start = weekdayBlockStart(date);
    kp::Table* timetable = kp::ws().get(QStringLiteral("birebir_s"));
    eachClass([&](kp::Table& r) {
        // Unticked rows keep whatever teachers they had; the filter set at the end hides them.
        if (r.n(QStringLiteral("secim")) != 1) return;
        QString hours[8];
        const QString name = kp::trim(r.c(QStringLiteral("sinifadi")));
        if (timetable)
            kp::query::forEachRow(*timetable, [&](kp::Table& s) {
                if (kp::trim(s.c(QStringLiteral("sinif"))) != name) return;
                // The cell number is in characters 8 to 10 of the field. Blank text converts to 0,
                // which lies below every block start and is skipped.
                const int cell = s.c(QStringLiteral("rezerv1")).mid(7, 3).trimmed().toInt();
                if (cell < start || cell > start + 7) return;
                // On a Wednesday, cell 43 gives index 43 - 41 = 2, written as `hoca3`; cells 41 to
                // 48 are the eight hours used.
                hours[cell - start] += kp::trim(s.c(QStringLiteral("ogretmen"))) + u' ';
            });
        std::vector<std::pair<QString, Value>> values;
        // All eight fields are written, empty ones too, so no teacher from an earlier date
        // remains. 20 is the width of the fields.
        for (int h = 1; h <= 8; ++h) values.push_back({QStringLiteral("hoca%1").arg(h), Value(hours[h - 1].left(20))});
        (void)r.replace(values);
    });
    // Set only after the walk, because eachClass clears the filter.
    if (kp::Table* t = sil()) {
        t->setFilter([](const kp::Table& r) { return r.n(QStringLiteral("secim")) == 1; });
        t->goTop();
    }
}

void showAllClasses() {
    if (kp::Table* t = sil()) {
        t->setFilter({});
        t->goTop();
    }
}

namespace {
kp::Status runRollCall(const QDate& date, bool design) {
    setGlobal(QStringLiteral("aktar"), Value(date));
    fillTeachers(date);
    PrintGlobals g;
    g.set(QStringLiteral("aktar"), Value(date));
    const PrintOptions o{&g, true};
    kp::Status st = design ? designLayout(QString::fromLatin1(kRollCallLayout), kSil, o)
                           : previewLayout(QString::fromLatin1(kRollCallLayout), kSil, o);
    // Runs whether or not the layout call succeeded, so the filter does not outlast the print.
    showAllClasses();
    return st;
}
}  // namespace

kp::Status printRollCall(const QDate& date) { return runRollCall(date, false); }
kp::Status designRollCall(const QDate& date) { return runRollCall(date, true); }

}  // namespace kc::students
