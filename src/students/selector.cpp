/*
 * Builds in-memory cursors of students, groups and teachers, keeps ticks and per-group tick counts
 * in step, and turns the ticked rows into maden. openSelector fills the cursors and puts them in
 * the workspace; the tick functions look them up there by alias and do nothing when one is absent.
 * A tick is secim = 1 in a student or teacher row, and sinifyer ties a student to the sinifm
 * record whose mesajli counts it. The shown group is shared state in the context (kosul1,
 * aktifsinif): tickShown obeys it, while buildStudentMaden takes ticked students of all groups.
 */
#include "students/selector.h"

#include <QMap>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::students {
namespace {

// The first three aliases are written out again as literals in selectorform.cpp, so a rename has
// to change both places.
const QString kOgrencim = QStringLiteral("ogrencim");
const QString kSinifm = QStringLiteral("sinifm");
const QString kOgretmenm = QStringLiteral("ogretmenm");
const QString kMaden = QStringLiteral("maden");

// Student fields copied into ogrencim after its own six, in this order.
const QStringList& copiedFields() {
    // buildStudents walks this list once for the schema and once for the row values. Values are
    // appended by name, so the order here sets only the column order.
    static const QStringList f = {
        "veliadi", "sinif",  "dogtar", "dogyer",   "ograd",    "ogrsoy",     "a_resimyer", "ogkimno",
        "tutac",   "kulup1", "kulup2", "kulup3",   "kulup4",   "kulup5",     "yurtkat",    "yurtoda",
        "kayittar", "gelokul2", "gelokulsin", "hax2", "ogrtel1", "ogrtel2", "velitel2", "cins"};
    return f;
}

// Fields of maden after sira, in this order.
const QStringList& madenFields() {
    // Each name must also be a column of ogrencim, because buildStudentMaden takes both definition
    // and value from there. secim and sinifyer are left out: they serve only the selector.
    static const QStringList f = {
        "no",      "adisoyadi", "grup",    "ogryer",  "veliadi",  "ogkimno",    "sinif",   "ograd",
        "ogrsoy",  "dogtar",    "dogyer",  "a_resimyer", "tutac", "kulup1",     "kulup2",  "kulup3",
        "kulup4",  "kulup5",    "yurtkat", "yurtoda", "kayittar", "gelokul2",   "gelokulsin", "hax2",
        "cins",    "ogrtel1",   "ogrtel2", "velitel2"};
    return f;
}

// The definition of a student field as the catalogue creates it (the width of the student table).
kp::FieldDef studentField(const kp::Schema& students, const QString& name) {
    // The match ignores case, but the new column gets the caller's spelling.
    for (const kp::FieldDef& f : students)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return kp::FieldDef{name, f.type, f.width, f.decimals};
    // An unknown field still gets a column, 10 characters wide, so later lookups by name find it.
    return kp::FieldDef{name, 'C', 10, 0};
}

// Copies type and width from an open table under the caller's spelling. The field must exist in t,
// as the index is used untested.
kp::FieldDef fieldOf(const kp::Table& t, const QString& name) {
    const int i = t.fieldIndex(name);
    kp::FieldDef d = t.field(i);
    d.name = name;
    return d;
}

kp::Table* cursor(const QString& alias) { return kp::ws().get(alias); }

// Adjusts the count by a difference instead of recounting, so it must run exactly once per real
// change of secim. It moves the current row of sinifm, and a record that cannot be reached is
// ignored.
void addToCount(int sinifyer, int delta) {
    kp::Table* g = cursor(kSinifm);
    if (!g || !g->go(sinifyer)) return;
    g->replace(QStringLiteral("mesajli"), kp::Value(int(g->n(QStringLiteral("mesajli"))) + delta));
}

// ogrencim from the students with a full name, in name order. A field that an older layout of the
// student table lacks stays empty.
kp::Result<kp::TablePtr> buildStudents(kp::Table& ogrenci) {
    // If the catalogue gives no schema, an empty one is used and studentField falls back to its
    // default for each field.
    const kp::Schema students = catalogueSchema(QStringLiteral("ogrenci")).value_or(kp::Schema{});
    // grup is 16 wide to hold the result of studentGroup: 3 + 1 + 12.
    kp::Schema schema = {{QStringLiteral("secim"), 'N', 1, 0}, studentField(students, QStringLiteral("no")),
                         studentField(students, QStringLiteral("adisoyadi")), {QStringLiteral("grup"), 'C', 16, 0},
                         {QStringLiteral("ogryer"), 'N', 8, 0}, {QStringLiteral("sinifyer"), 'N', 3, 0}};
    for (const QString& f : copiedFields())
        schema.push_back(f == u"a_resimyer" ? kp::FieldDef{f, 'C', 50, 0} : studentField(students, f));
    kp::TablePtr raw = kp::Table::cursor(schema);
    kp::query::forEachRow(ogrenci, [&](kp::Table& o) {
        if (kp::trim(o.c(QStringLiteral("adisoyadi"))).isEmpty()) return;
        // sinifyer is not set here because the groups are not known yet; buildGroups fills it in
        // afterwards.
        std::vector<std::pair<QString, kp::Value>> row = {
            {QStringLiteral("secim"), kp::Value(0)},
            {QStringLiteral("grup"), kp::Value(studentGroup(o.c(QStringLiteral("okul")), o.c(QStringLiteral("sinif"))))},
            {QStringLiteral("ogryer"), kp::Value(o.recno())}};
        for (const QString& f : QStringList{QStringLiteral("no"), QStringLiteral("adisoyadi")} + copiedFields()) {
            const int k = o.fieldIndex(f);
            // a_resimyer gets its column but no value, so it stays empty in ogrencim and therefore
            // in maden too.
            if (k >= 0 && f != u"a_resimyer") row.emplace_back(f, kp::query::copyValue(o, k));
        }
        raw->append(row);
    });
    return kp::query::orderBy(*raw, [](const kp::Table& t) { return t.c(QStringLiteral("adisoyadi")); });
}

// sinifm: the groups of ogrencim in group order; each student row learns its group's record.
kp::TablePtr buildGroups(kp::Table& students) {
    // Keyed by collation key, so iteration gives the groups in language order rather than by
    // character code. For students in 9A, 9B, 9A the map ends with two entries, counts 2 and 1;
    // they become records 1 and 2, and the students get sinifyer 1, 2, 1.
    QMap<QByteArray, std::pair<QString, int>> groups;
    kp::query::forEachRow(students, [&](kp::Table& s) {
        const QString g = s.c(QStringLiteral("grup"));
        auto& e = groups[kp::collationKey(g)];
        e.first = g;
        ++e.second;
    });
    kp::TablePtr out = kp::Table::cursor({{QStringLiteral("grup"), 'C', 16, 0},
                                          {QStringLiteral("mevcut"), 'N', 5, 0},
                                          {QStringLiteral("mesajli"), 'N', 5, 0}});
    QMap<QString, int> recnoOf;
    for (const auto& [group, count] : groups) {
        out->append({{QStringLiteral("grup"), kp::Value(group)}, {QStringLiteral("mevcut"), kp::Value(count)},
                     {QStringLiteral("mesajli"), kp::Value(0)}});
        // append leaves the new row current, so recno() is the record just added for this group.
        recnoOf.insert(group, out->recno());
    }
    // A second pass is needed because a group's record number exists only after all students have
    // been counted and sorted into groups.
    for (students.goTop(); !students.eof(); students.skip())
        students.replace(QStringLiteral("sinifyer"), kp::Value(recnoOf.value(students.c(QStringLiteral("grup")))));
    students.goTop();
    out->goTop();
    return out;
}

// Unlike the student cursor, this takes its field definitions from the open table itself, so
// adisoyadi and brans must exist there. Teachers belong to no group, hence no link or count
// column.
kp::Result<kp::TablePtr> buildTeachers(kp::Table& ogretmen) {
    kp::TablePtr raw = kp::Table::cursor({{QStringLiteral("secim"), 'N', 1, 0},
                                          fieldOf(ogretmen, QStringLiteral("adisoyadi")),
                                          fieldOf(ogretmen, QStringLiteral("brans"))});
    kp::query::forEachRow(ogretmen, [&](kp::Table& t) {
        if (kp::trim(t.c(QStringLiteral("adisoyadi"))).isEmpty()) return;
        raw->append({{QStringLiteral("secim"), kp::Value(0)},
                     {QStringLiteral("adisoyadi"), kp::Value(t.c(QStringLiteral("adisoyadi")))},
                     {QStringLiteral("brans"), kp::Value(t.c(QStringLiteral("brans")))}});
    });
    return kp::query::orderBy(*raw, [](const kp::Table& t) { return t.c(QStringLiteral("adisoyadi")); });
}

}  // namespace

QDate weekMonday(const QDate& d) {
    // An invalid date has no weekday to reckon from, so it goes back unchanged.
    if (!d.isValid()) return d;
    const int dow = d.dayOfWeek();  // 1 Monday .. 7 Sunday
    // Thursday is 4, so 1 - 4 steps back three days; Monday gives 0 and stays. Sunday would step
    // back six days by that formula, so it is handled apart and moves one day forward.
    return dow == 7 ? d.addDays(1) : d.addDays(1 - dow);
}

QString selectorActionCaption(const QString& rapor) {
    // Keys are matched exactly, including case: "sms" would get the fallback caption, not the one
    // for "SMS".
    static const QMap<QString, QString> captions = {
        {QStringLiteral("SINDEGIS"), QString::fromUtf8("Toplu Sınıf Değişikliği")},
        {QStringLiteral("SMS"), QString::fromUtf8("SMS İşlemleri   2.Adım")},
        {QStringLiteral("YAZILI"), QString::fromUtf8("Sınav Kağıdı İsim Yazdır")},
        {QStringLiteral("BELGE"), QString::fromUtf8("Öğrenci Belgeleri")},
        {QStringLiteral("ODEV"), QString::fromUtf8("Ödevlendirme İşlemleri")},
        {QStringLiteral("ETUT"), QString::fromUtf8("Öğrenci Etüt Listeleri")},
        {QStringLiteral("DEVAM"), QString::fromUtf8("Devamsızlık Raporları")},
        {QStringLiteral("STS"), QString::fromUtf8("Sınava Katılacak Öğrenci Seç")}};
    return captions.value(rapor, QStringLiteral("..."));
}

// The padding fixes where the class starts. "A" and "9B" give "A", three blanks, "9B" and ten
// blanks, 16 characters in all, so equal groups compare equal as text.
QString studentGroup(const QString& okul, const QString& sinif) {
    return kp::padRight(okul, 3) + u' ' + kp::padRight(sinif, 12);
}

kp::Status openSelector() {
    Context& c = ctx();
    const QDate today = kp::clock().today();
    c.kosul1 = QStringLiteral(".t.");
    c.aktifgun = kp::Value(today);
    c.aktifptesi = weekMonday(today);
    c.ilktar = today;
    c.sontar = today;

    QStringList tables = {QStringLiteral("sinif"), QStringLiteral("ogretmen"), QStringLiteral("ogrenci")};
    if (c.rapor == u"ETUT") tables << QStringLiteral("birebir_s") << QStringLiteral("birebir");
    // The first table that fails ends the opening, before any cursor is built or stored.
    for (const QString& t : tables)
        if (kp::Status st = dosyaac(t, YearFolder); !st) return st;

    auto students = buildStudents(kp::ws()[QStringLiteral("ogrenci")]);
    if (!students) return students.status();
    auto teachers = buildTeachers(kp::ws()[QStringLiteral("ogretmen")]);
    if (!teachers) return teachers.status();
    // Must run before the cursors are published, since it also writes sinifyer into the student
    // rows.
    kp::TablePtr groups = buildGroups(*students.value());
    // The cursors enter the workspace only once all three exist, so a failed build returns without
    // storing a partial set.
    kp::ws().put(kOgretmenm, teachers.value());
    kp::ws().put(kSinifm, groups);
    kp::ws().put(kOgrencim, students.value());
    // Also empties aktifsinif, which may still hold the group chosen the last time the selector
    // was open.
    showAllGroups();
    return {};
}

void closeSelector() {
    ctx().kosul_seviye = QStringLiteral(".t.");
    // maden is not among the aliases closed here.
    for (const QString& a : {kOgrencim, kSinifm, kOgretmenm}) kp::ws().close(a);
}

void showAllGroups() {
    ctx().kosul1 = QStringLiteral(".t.");
    ctx().aktifsinif.clear();
}

void showGroup(const QString& group) {
    ctx().aktifsinif = group;
    // Here the text serves only as a marker that is not ".t."; the rows are really filtered by
    // groupCondition, which compares with aktifsinif.
    ctx().kosul1 = QStringLiteral("grup == aktifsinif");
}

bool allGroupsShown() { return ctx().kosul1 == u".t."; }

// An empty predicate means no filter, so callers test it before calling it. The group is captured
// by value: a predicate already handed out does not follow a later showGroup, and the list has to
// be bound again.
kp::query::Pred groupCondition() {
    if (allGroupsShown()) return {};
    const QString group = kp::rtrim(ctx().aktifsinif);
    // Both sides lose their trailing blanks, so the padding of grup cannot spoil the match.
    return [group](const kp::Table& t) { return kp::rtrim(t.c(QStringLiteral("grup"))) == group; };
}

void setTick(int recno, bool on) {
    kp::Table* s = cursor(kOgrencim);
    if (!s || !s->go(recno)) return;
    // The count moves by one per call, so an unchanged tick must stop here. With 4 ticked in a
    // group, ticking the same row again would otherwise show 5.
    const bool was = s->n(QStringLiteral("secim")) == 1;
    if (was == on) return;
    s->replace(QStringLiteral("secim"), kp::Value(on ? 1 : 0));
    addToCount(int(s->n(QStringLiteral("sinifyer"))), on ? 1 : -1);
}

void tickShown(bool on) {
    kp::Table* s = cursor(kOgrencim);
    if (!s) return;
    const kp::query::Pred shown = groupCondition();
    // Rows outside the condition keep their ticks. With 3 ticked in 9A and 9B shown, ticking all
    // 25 of 9B leaves 3 and 25.
    for (s->goTop(); !s->eof(); s->skip())
        if (!shown || shown(*s)) s->replace(QStringLiteral("secim"), kp::Value(on ? 1 : 0));
    // The loop writes secim directly, without addToCount, so the counts are stale until this
    // recount.
    recountGroups();
}

void recountGroups() {
    kp::Table* s = cursor(kOgrencim);
    kp::Table* g = cursor(kSinifm);
    if (!s || !g) return;
    // Counts go to zero first because the next loop only adds to them. The two loops cannot be
    // merged, as addToCount moves the current row of sinifm.
    for (g->goTop(); !g->eof(); g->skip()) g->replace(QStringLiteral("mesajli"), kp::Value(0));
    for (s->goTop(); !s->eof(); s->skip())
        if (s->n(QStringLiteral("secim")) == 1) addToCount(int(s->n(QStringLiteral("sinifyer"))), 1);
    s->goTop();
    g->goTop();
}

// Teachers have no per-group count, so the tick is written without comparing it with the old
// value.
void setTeacherTick(int recno, bool on) {
    kp::Table* t = cursor(kOgretmenm);
    if (t && t->go(recno)) t->replace(QStringLiteral("secim"), kp::Value(on ? 1 : 0));
}

void tickAllTeachers(bool on) {
    kp::Table* t = cursor(kOgretmenm);
    if (!t) return;
    for (t->goTop(); !t->eof(); t->skip()) t->replace(QStringLiteral("secim"), kp::Value(on ? 1 : 0));
    t->goTop();
}

void buildStudentMaden() {
    // Tells the reader of maden which kind of rows it holds; buildTeacherMaden sets the other
    // word.
    ctx().degisken1 = kp::Value(QStringLiteral("ogrenci"));
    kp::Table* s = cursor(kOgrencim);
    // Without an open ogrencim, maden is still created, with sira as its only column and no rows.
    kp::Schema schema = {{QStringLiteral("sira"), 'N', 5, 0}};
    if (s)
        for (const QString& f : madenFields()) schema.push_back(fieldOf(*s, f));
    kp::TablePtr maden = kp::Table::cursor(schema);
    int sira = 0;
    if (s)
        kp::query::forEachRow(*s, [&](kp::Table& row) {
            // The test comes before ++sira, so numbering has no gaps: ticked rows 2, 5 and 9
            // become sira 1, 2 and 3. The group condition is not consulted.
            if (row.n(QStringLiteral("secim")) != 1) return;
            std::vector<std::pair<QString, kp::Value>> values = {{QStringLiteral("sira"), kp::Value(++sira)}};
            for (const QString& f : madenFields()) values.emplace_back(f, kp::query::copyValue(row, row.fieldIndex(f)));
            maden->append(values);
        });
    maden->goTop();
    kp::ws().put(kMaden, maden);
}

// Works like buildStudentMaden but carries only the name and brans, so a reader must check
// degisken1 before using student columns.
void buildTeacherMaden() {
    ctx().degisken1 = kp::Value(QStringLiteral("ogretmen"));
    kp::Table* t = cursor(kOgretmenm);
    kp::Schema schema = {{QStringLiteral("sira"), 'N', 4, 0}};
    if (t) {
        schema.push_back(fieldOf(*t, QStringLiteral("adisoyadi")));
        schema.push_back(fieldOf(*t, QStringLiteral("brans")));
    }
    kp::TablePtr maden = kp::Table::cursor(schema);
    int sira = 0;
    if (t)
        kp::query::forEachRow(*t, [&](kp::Table& row) {
            if (row.n(QStringLiteral("secim")) != 1) return;
            maden->append({{QStringLiteral("sira"), kp::Value(++sira)},
                           {QStringLiteral("adisoyadi"), kp::Value(row.c(QStringLiteral("adisoyadi")))},
                           {QStringLiteral("brans"), kp::Value(row.c(QStringLiteral("brans")))}});
        });
    maden->goTop();
    kp::ws().put(kMaden, maden);
}

}  // namespace kc::students
