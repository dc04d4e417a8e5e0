/*
 * Takes students from a spreadsheet into the year's tables in stages that share state through
 * workspace tables, not arguments. openImport must come first: it opens the tables and builds a
 * markable copy of the field catalogue. assignColumn and clearColumn then edit the column map at
 * the current rows of both tables. readImportSheet turns the map into a schema, checks each sheet
 * row against it and replaces the preview, which importPreview appends, repairs and searches for
 * new classes. A preview keeps the columns the map had when it was built, so a later change to the
 * map shows after the next read.
 */
#include "students/excelimport.h"

#include <QRegularExpression>
#include <QSet>
#include <set>
#include <utility>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/bulk.h"

namespace kc::students {

namespace {

// Workspace aliases. The import form looks up excelw, alanlar and aktarim under the same literal
// names, so a rename here has to be made there too.
const QString kOgrenci = QStringLiteral("ogrenci");
const QString kSinif = QStringLiteral("sinif");
const QString kMap = QStringLiteral("excelw");
const QString kFields = QStringLiteral("alanlar");
const QString kPreview = QStringLiteral("aktarim");

QString u8(const char* s) { return QString::fromUtf8(s); }

kp::Table* get(const QString& alias) { return kp::ws().get(alias); }

// Whether a sheet cell fits a field of this type; Null always does.
bool fits(const kp::Value& v, char type) {
    // Only texts are tested; a cell that already holds a typed value passes whatever the field
    // type is.
    if (!v.isText()) return true;
    const QString t = kp::trim(v.toText());
    if (t.isEmpty()) return true;
    if (type == 'N') {
        // Optional sign, digits, groups of three after a point or comma, then an optional
        // fraction: "-12,5" and "1.234,56" match, "9-A" and "12 kg" do not.
        static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]{3})*([.,][0-9]+)?$"));
        return number.match(t).hasMatch();
    }
    // Day-month-year is tried first, then ISO on the first ten characters, so "2010-05-14
    // 00:00:00" counts as a date despite its time part.
    if (type == 'D')
        return kp::parseDmy(t).isValid() || QDate::fromString(t.left(10), Qt::ISODate).isValid();
    return true;
}

// A text of nothing but spaces counts as empty, and so does a row without cells. readImportSheet
// also wraps single cells in a vector to apply the same test to them.
bool blank(const std::vector<kp::Value>& row) {
    for (const kp::Value& v : row)
        if (!v.isNull() && !(v.isText() && kp::trim(v.toText()).isEmpty())) return false;
    return true;
}

}  // namespace

// Each step returns its error at once, so the later aliases are only put up when the earlier
// tables opened. The marks are kept on a copy in order not to write them into the catalogue
// itself.
kp::Status openImport() {
    if (kp::Status st = dosyaac(kOgrenci, YearFolder); !st) return st;
    kp::ws()[kOgrenci].setOrder(QStringLiteral("nox"));
    if (kp::Status st = dosyaac(kSinif, YearFolder); !st) return st;

    auto opened = openFieldCatalogue();
    if (!opened) return opened.status();
    kp::Table& cat = *opened.value();
    kp::TablePtr copy = kp::Table::cursor({{QStringLiteral("alanbaslik"), 'C', 20, 0},
                                           {QStringLiteral("alanadi"), 'C', 11, 0},
                                           {QStringLiteral("isaret"), 'C', 1, 0}});
    for (cat.goTop(); !cat.eof(); cat.skip()) {
        // The number the row about to be appended will get. Row 54 is given the full name field in
        // place of whatever the catalogue holds there; all other rows are copied as they are.
        const bool fullName = copy->reccount() + 1 == kFullNameRow;
        if (kp::Status st = copy->append(
                {{QStringLiteral("alanbaslik"), kp::Value(fullName ? u8("Adı Soyadı") : cat.c(QStringLiteral("alanbaslik")))},
                 {QStringLiteral("alanadi"), kp::Value(fullName ? QStringLiteral("adisoyadi") : cat.c(QStringLiteral("alanadi")))},
                 {QStringLiteral("isaret"), kp::Value(QStringLiteral(" "))}});
            !st)
            return st;
    }
    // The map's jyer column stores record numbers of this copy, so the copy must be built in the
    // same row order each time, or stored maps would point at other fields.
    kp::ws().put(kFields, copy);

    if (kp::Status st = dosyaac(kMap, DataFolder); !st) return st;
    kp::Table& map = kp::ws()[kMap];
    if (map.count() < 2) {
        for (int i = 0; i < kMapRows; ++i)
            if (kp::Status st = map.append({{QStringLiteral("harf"), kp::Value(kp::columnLetters(i))}}); !st)
                return st;
    }
    // Brings the marks back from the stored map. A jyer of 0 means the column has no field, and a
    // position the copy does not have is passed over.
    for (map.goTop(); !map.eof(); map.skip()) {
        const int at = int(map.n(QStringLiteral("jyer")));
        if (at > 0 && copy->go(at)) copy->replace(QStringLiteral("isaret"), kp::Value(QStringLiteral("*")));
    }
    // The loops leave both tables at their end, where assignColumn refuses; rewinding makes the
    // first row of each the current one.
    map.goTop();
    copy->goTop();
    return {};
}

bool assignColumn() {
    kp::Table* map = get(kMap);
    kp::Table* cat = get(kFields);
    if (!map || !cat || map->eof() || cat->eof()) return false;
    // These two refusals keep the map one to one: a column has at most one field, and a marked
    // field cannot go to a second column until clearColumn frees it.
    if (map->n(QStringLiteral("jyer")) > 0 || cat->c(QStringLiteral("isaret")) == QStringLiteral("*")) return false;
    // The mark is written before the map row, so when marking fails the map is still untouched.
    if (!cat->replace(QStringLiteral("isaret"), kp::Value(QStringLiteral("*")))) return false;
    return bool(map->replace({{QStringLiteral("alanbaslik"), kp::Value(cat->c(QStringLiteral("alanbaslik")))},
                              {QStringLiteral("alanadi"), kp::Value(cat->c(QStringLiteral("alanadi")))},
                              {QStringLiteral("jyer"), kp::Value(cat->recno())}}));
}

// Undoes assignColumn for the current map row. The map row is emptied first and the mark taken off
// after it, so a failed write leaves the field marked as taken.
bool clearColumn() {
    kp::Table* map = get(kMap);
    kp::Table* cat = get(kFields);
    if (!map || !cat || map->eof()) return false;
    const int at = int(map->n(QStringLiteral("jyer")));
    if (at <= 0) return false;
    if (!map->replace({{QStringLiteral("alanbaslik"), kp::Value(QString())},
                       {QStringLiteral("alanadi"), kp::Value(QString())},
                       {QStringLiteral("jyer"), kp::Value(0)}}))
        return false;
    // This also moves the catalogue to the freed field: with jyer 7 its row 7 becomes current, and
    // an assignColumn right after would take the same field back.
    if (cat->go(at)) cat->replace(QStringLiteral("isaret"), kp::Value(QStringLiteral(" ")));
    return true;
}

QString skipsText(const ImportSkips& s) {
    QStringList parts;
    if (s.header) parts << u8("başlık satırı");
    if (s.emptyRows) parts << u8("%1 boş satır").arg(s.emptyRows);
    if (s.extraColumns) parts << u8("AZ sütunundan sonraki %1 sütun").arg(s.extraColumns);
    // Cells and rows are counted separately: one row with two unreadable numbers reports 2 cells
    // here and 1 row in the next part.
    if (s.badCells) parts << u8("sayı ya da tarih olmayan %1 hücre").arg(s.badCells);
    if (!s.skippedRows.isEmpty()) parts << u8("alınmayan %1 satır").arg(s.skippedRows.size());
    if (parts.isEmpty()) return {};
    QString text = u8("Atlananlar: ") + parts.join(QStringLiteral(", ")) + u'.';
    for (const QString& row : s.skippedRows) text += u'\n' + row;
    return text;
}

namespace {

// Gives one column per map row, in map order, so the position in the schema is the position in the
// sheet. With A on "no", B free and C on "sinif" it starts no, bos1, sinif. A name the student
// table lacks, or one already used, becomes a placeholder, since a cursor cannot hold the same
// field name twice. The walk leaves the map on its first row.
kp::Schema previewSchema() {
    kp::Schema schema;
    kp::Table* map = get(kMap);
    kp::Table* o = get(kOgrenci);
    int spare = 0;
    QSet<QString> used;
    if (map) {
        for (map->goTop(); !map->eof(); map->skip()) {
            const QString name = kp::trim(map->c(QStringLiteral("alanadi")));
            const int i = o && !name.isEmpty() ? o->fieldIndex(name) : -1;
            if (i >= 0 && !used.contains(name.toLower())) {
                kp::FieldDef d = o->field(i);
                d.name = name.toLower();
                used.insert(d.name);
                schema.push_back(d);
            } else {
                schema.push_back({QStringLiteral("bos%1").arg(++spare), 'C', 1, 0});
            }
        }
        map->goTop();
    }
    // A fixed last column beyond the mapped ones; readImportSheet relies on it when it takes the
    // schema size minus one as the number of usable columns.
    schema.push_back({QStringLiteral("bos100"), 'C', 1, 0});
    return schema;
}

// Name, width and type are tested together, because the prefix alone could also begin a real
// student field.
bool placeholder(const kp::FieldDef& f) { return f.name.startsWith(QStringLiteral("bos")) && f.width == 1 && f.type == 'C'; }

// "A" .. "Z", "AA" .. "AZ".
QString columnLetter(int c) {
    // Holds for 0 to 51: 25 gives "Z", 26 gives "AA", 51 gives "AZ". The caller passes mapped
    // columns only.
    return c < 26 ? QString(QChar(u'A' + c)) : QStringLiteral("A") + QChar(u'A' + (c - 26));
}

// Why a cell cannot go into its field as it stands; empty when it can.
QString cellRefusal(const kp::Value& v, const kp::FieldDef& f) {
    if (v.isNull()) return {};
    // The type test comes first so that the width tests below deal only with cells of the right
    // kind.
    if (!fits(v, f.type))
        return f.type == 'N' ? u8("sayı değil") : u8("tarih değil");
    if (f.type == 'C') {
        // Trailing spaces do not count towards the length, but leading spaces of a text cell do:
        // 25 letters and three trailing spaces fit a field of width 25.
        const QString text = v.isText() ? kp::rtrim(v.toText()) : v.toText().trimmed();
        if (text.size() > f.width) return u8("%1 karakterden uzun").arg(f.width);
    } else if (f.type == 'N') {
        bool ok = true;
        const kp::Decimal d = v.isText() ? kp::Decimal::parse(kp::trim(v.toText()).replace(u',', u'.'), &ok)
                                         : kp::Decimal::fromDouble(v.toNumber());
        // Formatting to the field's own width and decimals shows an overflow as asterisks, so 1250
        // is refused for a field of width 3 without decimals.
        if (ok && d.str(f.width, f.decimals).contains(u'*')) return u8("%1 haneye sığmıyor").arg(f.width);
    }
    return {};
}

// A caption as the header of a sheet writes it: letters and digits only, Turkish letters folded.
QString captionKey(const QString& s) {
    // Makes captions comparable despite case, spaces and punctuation: "ADI SOYADI" and
    // "Adı-Soyadı" both become ADISOYADI. A cell of punctuation alone gives an empty key, which
    // headerRow treats as no caption.
    QString out;
    for (QChar c : kp::asciiFold(kp::trUpper(kp::trim(s))))
        if (c.isLetterOrNumber()) out += c;
    return out;
}

// The first row holds the columns' captions: every filled cell of an assigned column is its
// field's caption or name, and there is at least one.
bool headerRow(const std::vector<kp::Value>& row, const kp::Schema& schema) {
    kp::Table* map = get(kMap);
    if (!map) return false;
    // Gathered by map row, so captions.value(c) is the caption of sheet column c, or empty when
    // the map is shorter.
    QStringList captions;
    for (map->goTop(); !map->eof(); map->skip()) captions << map->c(QStringLiteral("alanbaslik"));
    map->goTop();
    int matched = 0;
    for (int c = 0; c < int(row.size()) && c < int(schema.size()); ++c) {
        const kp::Value& v = row[size_t(c)];
        // Empty cells and unassigned columns neither confirm nor rule out a header; one filled
        // cell in an assigned column that is no caption does rule it out.
        if (v.isNull() || kp::trim(v.toText()).isEmpty() || placeholder(schema[size_t(c)])) continue;
        const QString key = captionKey(v.toText());
        if (key.isEmpty() || (key != captionKey(captions.value(c)) && key != captionKey(schema[size_t(c)].name)))
            return false;
        ++matched;
    }
    // Without a single match, as when only unassigned columns are filled, the row is handled like
    // a student row.
    return matched > 0;
}

}  // namespace

// Puts up an empty cursor with the map's columns, replacing any preview already there, so that a
// list has columns to show before a sheet is read.
kp::Status buildPreview() {
    kp::ws().put(kPreview, kp::Table::cursor(previewSchema()));
    return {};
}

// Accepted rows are collected in a separate sheet and the workspace changes in the last step only,
// so a failed conversion also leaves the earlier preview in place.
kp::Result<ImportSkips> readImportSheet(const QString& path) {
    auto sheet = kp::readSheet(path);
    if (!sheet) return sheet.status();
    const kp::Schema schema = previewSchema();
    const int mapped = int(schema.size()) - 1;  // the spare column takes nothing
    ImportSkips skips;
    kp::Sheet clean;
    // A set of column numbers, so a column past the map that is filled in 30 rows counts once.
    std::set<int> extra;
    bool first = true;
    int sheetRow = 0;
    for (const auto& row : sheet.value().rows) {
        // Counted before any row is passed over, so reported numbers include the header and empty
        // rows: header, empty row, then a refused row is reported as row 3.
        ++sheetRow;
        if (blank(row)) {
            ++skips.emptyRows;
            continue;
        }
        if (first) {
            // Cleared whether or not the row is a header: only the first row that is not empty can
            // be one, and captions repeated further down are checked as data.
            first = false;
            if (headerRow(row, schema)) {
                skips.header = true;
                continue;
            }
        }
        std::vector<kp::Value> out;
        QStringList refused;
        for (int c = 0; c < int(row.size()); ++c) {
            const kp::Value& v = row[size_t(c)];
            if (c >= mapped) {
                if (!blank({v})) extra.insert(c);
                continue;
            }
            if (placeholder(schema[size_t(c)])) {
                // A null holds the place of an unassigned column; without it the following cells
                // would slide into the wrong fields.
                out.emplace_back();
                continue;
            }
            if (const QString why = cellRefusal(v, schema[size_t(c)]); !why.isEmpty()) {
                // Only cells of the wrong kind count as bad. A text too long or a number too wide
                // refuses the row but does not raise this count.
                if (!fits(v, schema[size_t(c)].type)) ++skips.badCells;
                refused << u8("%1 sütunu \"%2\" %3").arg(columnLetter(c), kp::trim(v.toText()).left(30), why);
            }
            // A refused cell is pushed too and the loop goes on, so that the message names all bad
            // cells of the row; the row itself is dropped below.
            out.push_back(v);
        }
        if (!refused.isEmpty()) {
            skips.skippedRows << u8("%1. satır, ").arg(sheetRow) + refused.join(QStringLiteral(", "));
            continue;
        }
        clean.rows.push_back(std::move(out));
    }
    skips.extraColumns = int(extra.size());
    auto cursor = kp::sheetToCursor(clean, schema, 0, true);
    if (!cursor) return cursor.status();
    kp::ws().put(kPreview, cursor.value());
    return skips;
}

// Digits have to lead: "B-9" and an empty name give 0, and since two characters are looked at,
// "100" gives 10.
int classLevel(const QString& sinif) {
    const QString head = sinif.left(2);
    int digits = 0;
    while (digits < head.size() && head[digits].isDigit()) ++digits;
    return digits ? head.left(digits).toInt() : 0;
}

QString importMessage(int rows) {
    return kp::padLeft(QString::number(rows), 5) + u8(" kayıt aktarıldı, Şimdi dosya bakımı yapınız.");
}

// Works in three passes: append the preview, repair the whole student table, then collect and add
// classes. Without a preview nothing is appended, but the other two passes still run and the
// result is 0.
kp::Result<int> importPreview() {
    kp::Table* o = get(kOgrenci);
    kp::Table* s = get(kSinif);
    if (!o || !s) return kp::Status::error(u8("Öğrenci dosyası açık değil."));
    // Appended rows get record numbers above this one, which is how the repair pass tells new rows
    // from old.
    const int before = o->reccount();
    if (kp::Table* p = get(kPreview)) {
        for (p->goTop(); !p->eof(); p->skip()) {
            std::vector<std::pair<QString, kp::Value>> values;
            for (int i = 0; i < p->fieldCount(); ++i) {
                const kp::FieldDef& f = p->field(i);
                // Placeholder columns and names the student table lacks have no target and are
                // left out of the append.
                if (placeholder(f) || !o->hasField(f.name)) continue;
                values.emplace_back(f.name, p->value(i));
            }
            if (kp::Status st = o->append(values); !st) return st;
        }
    }
    // Repairs, over old and new rows alike, in record order: a repaired name must not move the
    // row within the order being walked.
    const QString order = o->order();
    o->setOrder(QString());
    int deletedNew = 0;
    for (o->goTop(); !o->eof(); o->skip()) {
        std::vector<std::pair<QString, kp::Value>> fix;
        if (kp::trim(o->c(QStringLiteral("okul"))).isEmpty()) fix.emplace_back(QStringLiteral("okul"), kp::Value("001"));
        if (o->n(QStringLiteral("seviye")) == 0)
            fix.emplace_back(QStringLiteral("seviye"), kp::Value(classLevel(o->c(QStringLiteral("sinif")))));
        QString full = kp::trim(o->c(QStringLiteral("adisoyadi")));
        if (full.isEmpty()) {
            // The name is worked out in memory, so the test for nameless rows further down sees
            // the repaired value. The outer trim matters: with both parts empty only the joining
            // space would be left, and the row would pass as named.
            full = kp::trim(kp::trim(o->c(QStringLiteral("ograd"))) + u' ' + o->c(QStringLiteral("ogrsoy")));
            if (!full.isEmpty())
                fix.emplace_back(QStringLiteral("adisoyadi"),
                                 kp::Value(kp::trim(o->c(QStringLiteral("ograd"))) + u' ' + kp::trim(o->c(QStringLiteral("ogrsoy")))));
        }
        if (!fix.empty())
            if (kp::Status st = o->replace(fix); !st) return st;
        if (full.isEmpty()) {
            // Old nameless rows are deleted as well, but only new ones count against the number
            // reported.
            if (o->recno() > before) ++deletedNew;
            if (kp::Status st = o->deleteRecord(); !st) return st;
        }
    }
    // Classes: only the pairs the class table lacks.
    QSet<QString> have;
    // The unit separator keeps branch and class apart in the key; joined directly, "00" with
    // "19-A" and "001" with "9-A" would be the same text.
    kp::query::forEachRow(*s, [&](kp::Table& r) {
        have.insert(kp::trim(r.c(QStringLiteral("d_kod"))) + u'\x1f' + kp::trim(r.c(QStringLiteral("sinifadi"))));
    });
    std::vector<std::pair<QString, QString>> pairs;
    // Runs after the repairs, so rows that had no branch are already under "001" here. Adding each
    // key to the known ones makes a class shared by 30 students appear once.
    for (o->goTop(); !o->eof(); o->skip()) {
        const QString okul = kp::trim(o->c(QStringLiteral("okul")));
        const QString sinif = kp::trim(o->c(QStringLiteral("sinif")));
        if (sinif.isEmpty()) continue;
        const QString key = okul + u'\x1f' + sinif;
        if (have.contains(key)) continue;
        have.insert(key);
        pairs.emplace_back(okul, sinif);
    }
    for (const auto& [okul, sinif] : pairs)
        if (kp::Status st = s->append({{QStringLiteral("d_kod"), kp::Value(okul)},
                                       {QStringLiteral("sinifadi"), kp::Value(sinif)},
                                       {QStringLiteral("seviye"), kp::Value(classLevel(sinif))}});
            !st)
            return st;
    o->setOrder(order);
    o->goTop();
    // Relies on reccount still including rows marked deleted: 100 old rows, 40 appended and 3 of
    // those nameless give 140 - 100 - 3 = 37.
    return o->reccount() - before - deletedNew;
}

// Both questions have Cancel as the preset answer, and anything but OK ends the call before a row
// is touched.
bool deleteAllStudents() {
    if (!yetkiKontrol(RightStudents, LevelDelete)) return false;
    kp::Table* o = get(kOgrenci);
    kp::Table* s = get(kSinif);
    if (!o || !s) return false;
    if (kp::dialogs().message(u8("Programda mevcut olan tüm öğrenci bilgileri silinecek, Emin misiniz?"),
                              kp::Buttons::OkCancel, QString(), kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
        return false;
    // Counted before the deletion because the second question and the log row both need the
    // numbers.
    const int students = o->count();
    const int classes = s->count();
    if (kp::dialogs().message(u8("%1 öğrenci ve %2 sınıf kaydı silinecek. Bu işlem geri alınamaz, onaylıyor musunuz?")
                                  .arg(students)
                                  .arg(classes),
                              kp::Buttons::OkCancel, QString(), kp::Icon::Warning, kp::Answer::Cancel) != kp::Answer::Ok)
        return false;
    // Each round returns to the top instead of skipping on: the deleted row drops out of the walk,
    // so the next remaining one is first. The loop ends only because goTop no longer finds deleted
    // rows.
    for (kp::Table* t : {o, s})
        for (t->goTop(); !t->eof(); t->goTop())
            if (kp::Status st = t->deleteRecord(); !st) {
                kp::dialogs().message(st.message(), kp::Buttons::Ok, QString(), kp::Icon::Error);
                return false;
            }
    logYaz(u8("ÖĞRENCİ"), u8("Tüm Öğrenci Silme"), QString(),
           u8("Excel aktarımı öncesi tüm öğrenci ve sınıf kayıtları silindi"), QString::number(students),
           QString::number(classes));
    return true;
}

}  // namespace kc::students
