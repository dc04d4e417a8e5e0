/*
 * Prepares the data behind the student pages: history cursors, document ticks, kiosk codes,
 * support amounts and writes into the current row. For the history, an entry of kSources names the
 * table and its builder, a row visitor supplies all rows or one student's, and putWithTag places
 * the finished cursor in the workspace. The builders see just the visitor, so the same code serves
 * buildHistory and buildHistoryOf. Both put the caller's selected alias back at the end.
 */
#include "students/pages.h"

#include <QHash>
#include <algorithm>
#include <functional>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/kioskcode.h"
#include "platform/fieldinput.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The history cursors carry the student's name under this field even when the source calls it
// `ogrenci`, so one tag expression fits them.
const QString kName = QStringLiteral("adisoyadi");

kp::FieldDef C(const char* n, int w) { return {QString::fromLatin1(n), 'C', w, 0}; }
kp::FieldDef N(const char* n, int w) { return {QString::fromLatin1(n), 'N', w, 0}; }
kp::FieldDef D(const char* n) { return {QString::fromLatin1(n), 'D', 8, 0}; }

// Copies field `f` of the source row into the value list when the source has it.
void take(std::vector<std::pair<QString, kp::Value>>& v, const kp::Table& src, const QString& f,
          const QString& as = {}) {
    // A field the source lacks is skipped silently. sharedFields drops it from the cursor's schema
    // in the same way, so the two stay in step.
    const int i = src.fieldIndex(f);
    if (i >= 0) v.emplace_back(as.isEmpty() ? f : as, kp::query::copyValue(src, i));
}

// The fields of `src` that `target` has too, for a cursor copying them.
kp::Schema sharedFields(const kp::Table& src, const QStringList& names) {
    // The fields come out in the order of `names`, not in that of the source.
    kp::Schema s;
    for (const QString& n : names)
        if (const int i = src.fieldIndex(n); i >= 0) s.push_back(src.field(i));
    return s;
}

kp::Status open(const char* name) { return dosyaac(QString::fromLatin1(name), YearFolder); }

// Visits rows of a source table: all of them, or one student's.
using RowFn = std::function<void(kp::Table&)>;
using Rows = std::function<void(kp::Table&, const RowFn&)>;

void allRows(kp::Table& src, const RowFn& fn) { kp::query::forEachRow(src, fn); }

// The visible rows of `src` whose `field` holds `student`, in record order (as a pass over the
// table meets them): found on the tag `tag` on that field, the table left on its row and in its
// order; without the tag, the whole table is read for them.
void rowsOf(kp::Table& src, const QString& field, const QString& tag, const QString& student, const RowFn& fn) {
    // Both sides are compared without trailing blanks and in upper case, so padding and case do
    // not matter. A blank student returns at once; otherwise it would match the rows that have no
    // name.
    const QString want = kp::trUpper(kp::rtrim(student));
    if (kp::trim(student).isEmpty()) return;
    const auto& tags = src.tags();
    if (std::none_of(tags.begin(), tags.end(), [&](const kp::TagDef& t) { return t.name == tag; })) {
        kp::query::forEachRow(src, [&](kp::Table& r) {
            if (kp::trUpper(kp::rtrim(r.c(field))) == want) fn(r);
        });
        return;
    }
    // The seek below moves the table, so its order and position are noted first.
    const QString order = src.order();
    const int here = src.recno();
    const bool atEof = src.eof();
    src.setOrder(tag);
    // Record numbers are collected before fn runs, because the walk follows the tag and the rows
    // are promised in record order: 12, 5, 9 are visited as 5, 9, 12. It also lets fn move the
    // table without breaking the walk.
    std::vector<int> recs;
    if (src.seek(student, true))
        for (; !src.eof() && kp::trUpper(kp::rtrim(src.c(field))) == want; src.skip()) recs.push_back(src.recno());
    std::sort(recs.begin(), recs.end());
    for (int rec : recs)
        if (src.go(rec)) fn(src);
    // A table that stood past its end, or whose old record cannot be reached, is put past its end:
    // last row, then one skip. An empty table is there already.
    if (atEof || !src.go(here)) {
        src.goBottom();
        if (!src.eof()) src.skip();
    }
    src.setOrder(order);
}

void putWithTag(const QString& alias, const kp::TablePtr& c, const char* tag) {
    // The tag is built on adisoyadi, so a builder's cursor must have that field.
    c->addTag({QString::fromLatin1(tag), kName});
    c->goTop();
    kp::ws().put(alias, c);
}

// Writes one row per instalment and repeats the account's totals on it. With toplam 9000 and
// odenen 4000, every row of that account has tkalan 5000, whatever its own kalan. An account
// without instalments gives no row. tkalan is one place wider than the totals, which leaves room
// for a minus sign when more was paid than owed.
kp::TablePtr buildMuh(kp::Table& muh, const Rows& rows) {
    auto c = kp::Table::cursor({C("taksit", 9), D("vadetar"), N("miktar", 5), N("odenen", 5),
                                N("kalan", 5), C("belgeno", 10), N("tmiktar", 5), N("todenen", 5),
                                N("tkalan", 6), C("adisoyadi", 25)});
    rows(muh, [&](kp::Table& a) {
        // Whole liras (N5 fields): exact as doubles.
        const double toplam = a.n(QStringLiteral("toplam")), odenen = a.n(QStringLiteral("odenen"));
        for (const Instalment& i : instalmentsOf(a)) {
            c->append({{"taksit", i.taksit}, {"vadetar", i.vadetar}, {"miktar", i.miktar},
                       {"odenen", i.odenen}, {"kalan", i.kalan()}, {"belgeno", i.belgeno},
                       {"tmiktar", toplam}, {"todenen", odenen},
                       {"tkalan", toplam - odenen}, {kName, a.c(QStringLiteral("ogrenci"))}});
        }
    });
    return c;
}

// The fields of `src` named in `fields` and the student's name (its `ogrenci`, as adisoyadi) of
// the rows that `keep` passes, ordered by `key` (plain texts of digits; equal keys keep the
// table's order), into a new cursor. One pass over the table.
kp::TablePtr namedRows(kp::Table& src, const Rows& each, const QStringList& fields, const kp::query::Pred& keep,
                       const kp::query::KeyFn& key, bool descending) {
    kp::Schema s = sharedFields(src, fields);
    s.push_back(C("adisoyadi", 25));
    auto c = kp::Table::cursor(s);
    // Key and values are taken while the row is current, since the source moves on before the
    // sort.
    struct Row {
        QString key;
        std::vector<std::pair<QString, kp::Value>> values;
    };
    std::vector<Row> rows;
    each(src, [&](kp::Table& r) {
        // An empty `keep` passes every row.
        if (keep && !keep(r)) return;
        Row row{key(r), {}};
        for (const QString& f : fields) take(row.values, r, f);
        take(row.values, r, QStringLiteral("ogrenci"), kName);
        rows.push_back(std::move(row));
    });
    // Descending swaps the operands instead of reversing the result; a reversal would also turn
    // round the rows with equal keys.
    std::stable_sort(rows.begin(), rows.end(), [descending](const Row& x, const Row& y) {
        return descending ? y.key < x.key : x.key < y.key;
    });
    for (const Row& r : rows) c->append(r.values);
    return c;
}

kp::TablePtr buildBirebir(kp::Table& b, const Rows& rows) {
    const QString closed = QStringLiteral("KAPALI");
    // Open slots only; date ascending, within a date the later hour first.
    return namedRows(
        b, rows, {"derstar", "saat1", "saat2", "ogretmen", "ders"},
        [&](const kp::Table& r) {
            return !r.c(QStringLiteral("ogretmen")).startsWith(closed) && !r.c(QStringLiteral("ogrenci")).startsWith(closed);
        },
        [](const kp::Table& r) {
            // Subtracting from 99 turns the hour round inside an ascending key: 14 gives 85 and 9
            // gives 90, so 14 comes first. The fixed width of 3 keeps the text comparison in line
            // with the numbers.
            return kp::dtos(r.d(QStringLiteral("derstar"))) + kp::str(99 - r.n(QStringLiteral("saat1")), 3);
        },
        false);
}

kp::TablePtr buildOdev(kp::Table& o, const Rows& rows) {
    // Newest homework first.
    return namedRows(o, rows,
                     {"odevtar", "ogretmen", "ders", "konu", "soruadet", "kont_tar", "kont_puan", "kont_soru",
                      "kont_acik", "sure_gun"},
                     {}, [](const kp::Table& r) { return kp::dtos(r.d(QStringLiteral("odevtar"))); }, true);
}

// Turns the hour columns dv1 to dv20 of a day into one row per marked hour, with the note from the
// matching da column. A dv3 starting with "G" becomes saat 3, devtur "Geç".
kp::TablePtr buildDevam(kp::Table& d, const Rows& rows) {
    auto c = kp::Table::cursor({D("derstar"), C("devtur", 11), N("saat", 2), C("aciklama", 22),
                                C("adisoyadi", 25), C("sinif", 10), C("no", 8)});
    static const QHash<QChar, QString> kinds = {{u'D', u8("Devamsız")}, {u'I', u8("İzinli")},
                                                {u'G', u8("Geç")}, {u'H', u8("Hazırlıksız")}};
    rows(d, [&](kp::Table& r) {
        for (int h = 1; h <= 20; ++h) {
            const QString code = QStringLiteral("dv%1").arg(h);
            // A table with fewer hour columns is accepted; the missing ones are passed over.
            if (!r.hasField(code)) continue;
            const QString v = r.c(code);
            // Must come before at(0), which may not be called on an empty text. A first character
            // outside the four kinds, a leading blank included, gives no row.
            if (kp::trim(v).isEmpty()) continue;
            const QString kind = kinds.value(v.at(0));
            if (kind.isEmpty()) continue;
            const QString note = QStringLiteral("da%1").arg(h);
            c->append({{"derstar", r.d(QStringLiteral("derstar"))}, {"devtur", kind}, {"saat", h},
                       {"aciklama", r.hasField(note) ? r.c(note) : QString()}, {kName, r.c(kName)},
                       {"sinif", r.c(QStringLiteral("sinif"))}, {"no", r.c(QStringLiteral("no"))}});
        }
    });
    return c;
}

}  // namespace

// ---------------------------------------------------------------- history

std::vector<Instalment> instalmentsOf(const kp::Table& account) {
    std::vector<Instalment> out;
    // An info field packs one instalment by position: 0-9 due date, 10-19 document number, 20-24
    // amount, 25-29 paid. Slot 0 is the down payment, slots 1 to 18 are numbered "1.taksit" and so
    // on.
    for (int slot = 0; slot <= 18; ++slot) {
        const QString f = QStringLiteral("info%1").arg(slot);
        if (!account.hasField(f)) continue;
        const QString s = account.c(f);
        const int amount = int(kp::val(s.mid(20, 5)));
        // Drops unused slots: a blank or too short text reads as amount 0.
        if (amount <= 0) continue;
        Instalment i;
        i.taksit = slot == 0 ? u8("Peşinat") : QStringLiteral("%1.taksit").arg(slot);
        i.vadetar = kp::parseDmy(s.left(10));
        i.belgeno = s.mid(10, 10);
        i.miktar = amount;
        i.odenen = int(kp::val(s.mid(25, 5)));
        out.push_back(i);
    }
    return out;
}

namespace {

// `tag` is the tag put on the finished cursor, while nameTag belongs to the source table and
// serves rowsOf.
struct Source {
    const char* alias;
    const char* table;
    const char* tag;
    kp::TablePtr (*build)(kp::Table&, const Rows&);
    const char* nameField;  // the student's name in the source, and the source's tag on it
    const char* nameTag;
};
const Source kSources[] = {{"l_muh", "muhogrenci2", "bax", buildMuh, "ogrenci", "ogrencix"},
                           {"l_birebir", "birebir", "bax", buildBirebir, "ogrenci", "ogrencix"},
                           {"l_odev", "odev5", "bax", buildOdev, "ogrenci", "ogrencix"},
                           {"l_devam", "devam5", "dax", buildDevam, "adisoyadi", "adsoyadx"}};

}  // namespace

// An empty alias builds all four cursors, a known one just its own, and an unknown one none,
// without an error. The first table that fails to open ends the loop; cursors built before it stay
// in the workspace.
kp::Status buildHistory(const QString& alias) {
    const QString selected = kp::ws().selectedAlias();
    kp::Status st;
    for (const Source& s : kSources) {
        if (!alias.isEmpty() && alias != QLatin1String(s.alias)) continue;
        st = open(s.table);
        if (!st) break;
        putWithTag(QString::fromLatin1(s.alias), s.build(kp::ws()[QString::fromLatin1(s.table)], allRows), s.tag);
    }
    if (!selected.isEmpty()) kp::ws().select(selected);
    return st;
}

// Unlike in buildHistory, an empty alias matches nothing here. A blank student still replaces the
// history with a cursor, but one without rows.
kp::Status buildHistoryOf(const QString& alias, const QString& student) {
    const QString selected = kp::ws().selectedAlias();
    kp::Status st;
    for (const Source& s : kSources) {
        if (alias != QLatin1String(s.alias)) continue;
        st = open(s.table);
        if (!st) break;
        const QString field = QString::fromLatin1(s.nameField), tag = QString::fromLatin1(s.nameTag);
        // Captures by reference, which holds because build() finishes inside this pass of the
        // loop.
        const Rows his = [&](kp::Table& src, const RowFn& fn) { rowsOf(src, field, tag, student, fn); };
        putWithTag(QString::fromLatin1(s.alias), s.build(kp::ws()[QString::fromLatin1(s.table)], his), s.tag);
    }
    if (!selected.isEmpty()) kp::ws().select(selected);
    return st;
}

// ---------------------------------------------------------------- documents

QString documentFlags(const std::array<bool, 10>& ticked) {
    // The character position is the document's index, and documentTicks reads it back the same
    // way.
    QString s;
    for (bool on : ticked) s += on ? u'1' : u'0';
    return s;
}

std::array<bool, 10> documentTicks(const QString& evrak) {
    std::array<bool, 10> r{};
    // A short text leaves the rest unticked, and any character but '1' counts as unticked: "101"
    // ticks 0 and 2.
    for (int i = 0; i < 10; ++i) r[size_t(i)] = i < evrak.size() && evrak.at(i) == u'1';
    return r;
}

std::array<DocumentBox, 10> documentBoxes(kp::Table& evrak) {
    std::array<DocumentBox, 10> boxes{};
    int n = 0;
    kp::query::forEachRow(evrak, [&](kp::Table& r) {
        // Rows after the tenth are ignored. A blank name still uses up its place, with the flag
        // false, so the boxes after it do not shift.
        if (n >= 10) return;
        const QString name = kp::rtrim(r.c(QStringLiteral("evrakadi")));
        boxes[size_t(n++)] = {name, !kp::trim(name).isEmpty()};
    });
    return boxes;
}

// ---------------------------------------------------------------- kiosk code

QString kioskCodeLengthText() { return u8("Giriş kodu 6 adet rakamdan oluşmalıdır."); }

QString studentKioskCodeRefusal(kp::Table& t, const QString& typed) {
    // The form is checked before the lookup: six digits 0-9 without a leading zero, so "123456"
    // goes on and "012345" is refused. An empty text passes all_of but fails on the size.
    const QString code = kp::trim(typed);
    const bool digits = std::all_of(code.begin(), code.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    if (!digits || code.size() != 6 || code.startsWith(u'0')) return kioskCodeLengthText();
    // The alias comes from the workspace and the record number from `t`, so `t` has to be the
    // selected table. Record 0 stands for no row.
    return kioskCodeRefusal(code, {kp::ws().selectedAlias(), t.eof() ? 0 : t.recno()});
}

// Past the end nothing is written and the status is still good. An empty refusal text means the
// code may be used; it is stored trimmed, in the form that was checked.
kp::Status setStudentKioskCode(kp::Table& t, const QString& typed) {
    if (t.eof()) return {};
    const QString alias = kp::ws().selectedAlias();
    const QString why = studentKioskCodeRefusal(t, typed);
    if (!why.isEmpty()) return kp::Status::error(why);
    kp::Status st = t.replace(QStringLiteral("ogrpk"), kp::trim(typed));
    kp::ws().select(alias);
    return st;
}

// ---------------------------------------------------------------- state support

std::array<qint64, 3> supportAmounts(int goster, int seviye) {
    // The order of the tests makes the bands: goster other than 1 or level 13 and up gives zeros,
    // below 1 the first amounts, 1 to 4 the second, which leaves 5 to 12 for the last line.
    if (goster != 1 || seviye >= 13) return {0, 0, 0};
    if (seviye < 1) return {93800, 93800, 80400};
    if (seviye <= 4) return {112700, 112700, 96600};
    return {131250, 131250, 112500};
}

QString supportText(qint64 kurus) {
    // Whole liras are shown without decimals: 93800 gives "938", while 93850 keeps two places.
    return kurus % 100 == 0 ? QString::number(kurus / 100) : kp::Decimal::fromKurus(kurus).toString(2);
}

kp::Result<int> markAllSupport(kp::Table& t, const kp::query::Pred& filter) {
    // After the first failed write the remaining rows are passed over, and the error is returned
    // in place of the count. Rows written before it keep their mark. An empty filter marks every
    // row visited.
    int written = 0;
    kp::Status failed;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        if (!failed.ok() || (filter && !filter(r))) return;
        if (kp::Status st = r.replace(QStringLiteral("goster"), 1); !st) failed = st;
        else ++written;
    });
    if (!failed.ok()) return failed;
    return written;
}

// ---------------------------------------------------------------- in-place writes

bool readTypedDate(const QString& text, QDate* date) {
    // Shows the message itself, so callers such as NoteForm::save just return on false. A refused
    // text also overwrites *date with a null date.
    const kp::Result<QDate> typed = kp::readTypedDate(text);
    *date = typed.ok() ? typed.value() : QDate();
    if (typed.ok()) return true;
    kp::dialogs().wait(typed.message());
    return false;
}

// A good status does not prove that something was stored: no current row, a row without a name and
// values for fields the table lacks all end the same way.
kp::Status writeInPlace(kp::Table& t, const std::vector<std::pair<QString, kp::Value>>& values) {
    // A row without a name (the blank row of a new table) is nobody: nothing is stored into it.
    if (t.eof() || (t.hasField(QStringLiteral("adisoyadi")) && kp::trim(t.c(QStringLiteral("adisoyadi"))).isEmpty()))
        return {};
    // Unknown fields are dropped first and the rest goes out in a single replace.
    std::vector<std::pair<QString, kp::Value>> present;
    for (const auto& [f, v] : values)
        if (t.hasField(f)) present.emplace_back(f, v);
    if (present.empty()) return {};
    return t.replace(present);
}

}  // namespace kc::students
