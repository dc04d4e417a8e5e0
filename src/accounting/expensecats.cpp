/*
 * Keeps the two-level headings of gidergelir and carries renames over to the movement tables.
 * openMovementKind() has to run first: it opens both tables and lets seedCategories() fill an
 * empty gidergelir from the movements. A main heading is a row whose gidgel2 holds mainMarker(); a
 * sub-heading row repeats its main heading in gidgel1, and ggkim keeps the two kinds apart.
 * Categories then works on the open tables by moving their shared record pointer, and passes the
 * names it is given through categoryName() before comparing or storing them.
 */
#include "accounting/expensecats.h"

#include <map>
#include <set>

#include "core/catalogue.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

const QString kCats = QStringLiteral("gidergelir");

kp::Table& cats() { return kp::ws()[kCats]; }

// Strips outer blanks so that a field can be compared with a categoryName() result, which has none
// either.
QString trimmed(const kp::Table& t, const char* field) { return t.c(QString::fromLatin1(field)).trimmed(); }

bool isMainRow(const kp::Table& t) { return trimmed(t, "gidgel2") == mainMarker(); }

// Appends the main headings, then the sub-headings, found in one movement table.
kp::Status seedFrom(const QString& table, int ggkim) {
    if (kp::Status s = dosyaac(table, YearFolder); !s) return s;
    kp::Table& m = kp::ws()[table];
    // A filter left on the movement table would hide headings from the seeding.
    m.setFilter({});
    std::set<QString> mains;
    std::map<QString, std::set<QString>> subs;
    for (m.goTop(); !m.eof(); m.skip()) {
        const QString a = trimmed(m, "gider1");
        if (a.isEmpty()) continue;
        mains.insert(a);
        if (const QString b = trimmed(m, "gider2"); !b.isEmpty()) subs[a].insert(b);
    }
    // All main rows go in before any sub row, because headings() drops a sub-heading whose main
    // row it has not met yet.
    for (const QString& a : mains)
        if (kp::Status s = cats().append({{"gidgel1", kp::Value(a)}, {"gidgel2", kp::Value(mainMarker())},
                                          {"ggkim", kp::Value(ggkim)}});
            !s)
            return s;
    // Each key of subs is also in mains, as the loop above inserts gider1 before it looks at
    // gider2.
    for (const auto& [a, names] : subs)
        for (const QString& b : names)
            if (kp::Status s = cats().append({{"gidgel1", kp::Value(a)}, {"gidgel2", kp::Value(b)},
                                              {"ggkim", kp::Value(ggkim)}});
                !s)
                return s;
    return {};
}

}  // namespace

MovementKind movementKind(int gislem) {
    // Only 1 selects ggelir; 0, 2 or 7 all give ggider. The codes 1 and 2 must agree with those
    // seedCategories() passes to seedFrom(), or seeded rows would show under the wrong kind.
    if (gislem == 1) return {1, QStringLiteral("ggelir"), QString::fromUtf8("Diğer gelir ")};
    return {2, QStringLiteral("ggider"), QStringLiteral("Gider ")};
}

QString mainMarker() { return QStringLiteral("zubel"); }

// The second trim is needed because the cut can end on a blank: 49 letters, a blank and more text
// are cut to 50 characters and then stored as 49.
QString categoryName(const QString& s) { return s.trimmed().left(50).trimmed(); }

kp::Status seedCategories() {
    if (!kp::ws().isOpen(kCats))
        if (kp::Status s = dosyaac(kCats, DataFolder); !s) return s;
    if (cats().reccount() > 0) return {};
    if (kp::Status s = seedFrom(QStringLiteral("ggider"), 2); !s) return s;
    return seedFrom(QStringLiteral("ggelir"), 1);
}

kp::Status openMovementKind(int gislem) {
    const MovementKind k = movementKind(gislem);
    if (kp::Status s = dosyaac(k.table, YearFolder); !s) return s;
    kp::ws()[k.table].setOrder(QStringLiteral("giderx"));
    if (kp::Status s = dosyaac(kCats, DataFolder); !s) return s;
    if (kp::Status s = seedCategories(); !s) return s;
    // Seeding may have called dosyaac again on this table and walked it, so the order is set once
    // more. The select comes last because gidergelir was opened after the movement table.
    kp::ws()[k.table].setOrder(QStringLiteral("giderx"));
    kp::ws().select(k.table);
    return {};
}

Categories::Categories(int gislem) : kind_(movementKind(gislem)) {}

// Keeps the message for lastError(). Successful calls do not clear it, so it is meaningful only
// right after Change::Failed.
Change Categories::fail(const kp::Status& s) {
    error_ = s.message();
    return Change::Failed;
}

// Const for the object only: the walk moves the record pointer of gidergelir, so neither this nor
// hasMain() or hasSub() may be called from inside another loop over that table.
std::vector<Heading> Categories::headings() const {
    std::vector<Heading> out;
    kp::Table& t = cats();
    for (t.goTop(); !t.eof(); t.skip()) {
        if (int(t.n(QStringLiteral("ggkim"))) != kind_.ggkim) continue;
        const QString a = trimmed(t, "gidgel1");
        if (isMainRow(t)) {
            out.push_back({a, {}});
            continue;
        }
        // With the rows (A, marker), (A, x), (B, y) the result is A with x; y is left out, because
        // no main row for B came before it.
        for (Heading& h : out)
            if (h.name == a) {
                h.subs << trimmed(t, "gidgel2");
                break;
            }
    }
    return out;
}

bool Categories::hasMain(const QString& name) const {
    const QString n = categoryName(name);
    kp::Table& t = cats();
    for (t.goTop(); !t.eof(); t.skip())
        if (int(t.n(QStringLiteral("ggkim"))) == kind_.ggkim && trimmed(t, "gidgel1") == n) return true;
    return false;
}

bool Categories::hasSub(const QString& main, const QString& sub) const {
    // A sub name equal to mainMarker() matches the main row itself, so addSub() and renameSub()
    // answer Exists for it.
    const QString a = categoryName(main), b = categoryName(sub);
    kp::Table& t = cats();
    for (t.goTop(); !t.eof(); t.skip())
        if (int(t.n(QStringLiteral("ggkim"))) == kind_.ggkim && trimmed(t, "gidgel1") == a &&
            trimmed(t, "gidgel2") == b)
            return true;
    return false;
}

Change Categories::addMain(const QString& name) {
    const QString n = categoryName(name);
    if (hasMain(n)) return Change::Exists;
    if (kp::Status s = cats().append({{"gidgel1", kp::Value(n)}, {"gidgel2", kp::Value(mainMarker())},
                                      {"ggkim", kp::Value(kind_.ggkim)}});
        !s)
        return fail(s);
    return Change::Done;
}

// Does not check that main has a row of its own; the caller passes a heading that exists.
Change Categories::addSub(const QString& main, const QString& name) {
    const QString n = categoryName(name);
    if (hasSub(main, n)) return Change::Exists;
    if (kp::Status s = cats().append({{"gidgel1", kp::Value(categoryName(main))}, {"gidgel2", kp::Value(n)},
                                      {"ggkim", kp::Value(kind_.ggkim)}});
        !s)
        return fail(s);
    return Change::Done;
}

Change Categories::renameMain(const QString& from, const QString& to) {
    const QString a = categoryName(from), n = categoryName(to);
    // The check runs before the loop starts, since it moves the same record pointer. It also
    // refuses a new name equal to the old one, because the heading then finds itself.
    if (hasMain(n)) return Change::Exists;
    kp::Table& t = cats();
    for (t.goTop(); !t.eof(); t.skip())
        if (int(t.n(QStringLiteral("ggkim"))) == kind_.ggkim && trimmed(t, "gidgel1") == a)
            if (kp::Status s = t.replace(QStringLiteral("gidgel1"), kp::Value(n)); !s) return fail(s);
    kp::Table& m = kp::ws()[kind_.table];
    for (m.goTop(); !m.eof(); m.skip())
        if (trimmed(m, "gider1") == a)
            if (kp::Status s = m.replace(QStringLiteral("gider1"), kp::Value(n)); !s) return fail(s);
    m.goTop();
    return Change::Done;
}

Change Categories::renameSub(const QString& main, const QString& from, const QString& to) {
    const QString a = categoryName(main), b = categoryName(from), n = categoryName(to);
    // Settled before hasSub(), which would find the sub-heading itself and answer Exists.
    if (n == b) return Change::Done;
    if (hasSub(a, n)) return Change::Exists;
    kp::Table& t = cats();
    for (t.goTop(); !t.eof(); t.skip())
        if (int(t.n(QStringLiteral("ggkim"))) == kind_.ggkim && trimmed(t, "gidgel1") == a &&
            trimmed(t, "gidgel2") == b)
            if (kp::Status s = t.replace(QStringLiteral("gidgel2"), kp::Value(n)); !s) return fail(s);
    kp::Table& m = kp::ws()[kind_.table];
    for (m.goTop(); !m.eof(); m.skip())
        if (trimmed(m, "gider1") == a && trimmed(m, "gider2") == b)
            if (kp::Status s = m.replace(QStringLiteral("gider2"), kp::Value(n)); !s) return fail(s);
    m.goTop();
    return Change::Done;
}

// With an empty sub the gidgel2 test is skipped, so the main row and its sub rows all match.
// Movements that carry the heading are not touched.
Change Categories::remove(const QString& main, const QString& sub) {
    const QString a = categoryName(main), b = categoryName(sub);
    kp::Table& t = cats();
    for (t.goTop(); !t.eof(); t.skip())
        if (int(t.n(QStringLiteral("ggkim"))) == kind_.ggkim && trimmed(t, "gidgel1") == a &&
            (b.isEmpty() || trimmed(t, "gidgel2") == b))
            if (kp::Status s = t.deleteRecord(); !s) return fail(s);
    return Change::Done;
}

}  // namespace kc::accounting
