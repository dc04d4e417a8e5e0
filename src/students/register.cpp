/*
 * Holds the register's working state: the student table in use, the class and field filters over
 * it, the text search, and the current student's values published for other forms. openRegister()
 * comes first, since it opens the tables, builds the hand-over cursors and resets the filters. A
 * filter is kept in two forms, as condition text in the context and as a predicate in
 * registerFilter(); the code here evaluates the predicate. Value lists and the check for a named
 * student lift the filter through unfiltered() and put it back afterwards.
 */
#include "students/register.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A field the table lacks reads as empty text, so searches and filters can name it without
// checking first.
QString trimmed(const kp::Table& t, const QString& field) {
    return t.hasField(field) ? kp::trim(t.c(field)) : QString();
}

// Distinct trimmed texts of `field` over every row of `t`, in Turkish order.
QStringList distinctTexts(kp::Table& t, const QString& field) {
    QSet<QString> seen;
    QStringList out;
    if (!t.hasField(field)) return out;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        // Compared after trimming, so "A" and "A " make one entry. Rows with a blank field add a
        // single empty entry.
        const QString v = kp::trim(r.c(field));
        if (!seen.contains(v)) {
            seen.insert(v);
            out << v;
        }
    });
    std::stable_sort(out.begin(), out.end(), kp::trLess);
    return out;
}

// Distinct numbers of `field`, ascending, as their shortest texts.
QStringList distinctNumbers(kp::Table& t, const QString& field) {
    std::vector<double> v;
    if (!t.hasField(field)) return {};
    kp::query::forEachRow(t, [&](kp::Table& r) { v.push_back(r.n(field)); });
    // Sorted as numbers before they become text, which gives 9, 10, 11 where a text sort would
    // give 10, 11, 9. std::unique drops only equal neighbours, so the sort has to come first.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    QStringList out;
    for (double d : v) out << kp::numText(d);
    return out;
}

// The whole table, its filter lifted for the while.
template <class F>
auto unfiltered(kp::Table& t, F fn) {
    // What goes back on the table is the register's combined filter, not one read from `t`, so `t`
    // is expected to be the register's table. The result of `fn` is held until then, so `fn` must
    // return a value.
    const Pred& keep = registerFilter().combined();
    t.setFilter({});
    auto r = fn(t);
    t.setFilter(keep);
    return r;
}

// Builds sil_okul, sil_sinif and d_okul, then refills the club list; dershane, sinif, okuls and
// kulup must be open. A failed select or sort returns at once, with the cursors made before it
// already in the workspace.
kp::Status buildHandOverCursors() {
    Context& c = ctx();
    kp::Table& okullar = kp::ws()[QStringLiteral("dershane")];
    auto sube = kp::Table::cursor({{QStringLiteral("sube"), 'C', 54}});
    c.mudur.clear();
    bool first = true;
    kp::query::forEachRow(okullar, [&](kp::Table& r) {
        // Taken from the first row even when that row has no code and is left out of the cursor.
        if (first) c.mudur = r.c(QStringLiteral("bilgi2"));
        first = false;
        const QString code = kp::trim(r.c(QStringLiteral("d_kod")));
        if (code.isEmpty()) return;
        // The code goes in front untrimmed, because fieldFilter() later cuts the first three
        // characters off the chosen entry. Code 111 with the name Merkez gives "111 Merkez".
        sube->append({{QStringLiteral("sube"), kp::Value(r.c(QStringLiteral("d_kod")) + u' ' +
                                                          kp::rtrim(r.c(QStringLiteral("d_ad"))))}});
    });
    sube->goTop();
    kp::ws().put(QStringLiteral("sil_okul"), sube);

    kp::Table& sinif = kp::ws()[QStringLiteral("sinif")];
    auto classes = kp::query::select(sinif, {},
                                     QStringList{QStringLiteral("sinifadi"), QStringLiteral("d_kod"),
                                                 QStringLiteral("bolum"), QStringLiteral("seviye")});
    if (!classes) return classes.status();
    // The joined key sorts by school code first and by class name within one school.
    auto ordered = kp::query::orderBy(*classes.value(), [](const kp::Table& r) {
        return r.c(QStringLiteral("d_kod")) + r.c(QStringLiteral("sinifadi"));
    });
    if (!ordered) return ordered.status();
    ordered.value()->goTop();
    kp::ws().put(QStringLiteral("sil_sinif"), ordered.value());

    auto schools = kp::query::select(kp::ws()[QStringLiteral("okuls")], {},
                                     QStringList{QStringLiteral("d_ad")});
    if (!schools) return schools.status();
    schools.value()->goTop();
    kp::ws().put(QStringLiteral("d_okul"), schools.value());

    c.kulupler.clear();
    // The empty entry at index 0 makes club numbers start at 1: the first row of kulup becomes
    // entry 1.
    c.kulupler.append(QString());
    kp::query::forEachRow(kp::ws()[QStringLiteral("kulup")], [&](kp::Table& r) {
        c.kulupler.append(r.c(QStringLiteral("kulupadi")));
    });
    return {};
}

}  // namespace

// ---------------------------------------------------------------- tables

RegisterMode modeOf(const QString& ogrdosya) {
    // The comparison is exact, and every other name, the empty one included, counts as Registered.
    if (ogrdosya == QLatin1String("ogrenci_iptal")) return RegisterMode::Withdrawn;
    if (ogrdosya == QLatin1String("ogrenci_aday")) return RegisterMode::Candidates;
    return RegisterMode::Registered;
}

const QStringList& studentTables() {
    static const QStringList t = {QStringLiteral("ogrenci"), QStringLiteral("ogrenci_iptal"),
                                  QStringLiteral("ogrenci_aday")};
    return t;
}

QString studentTableCaption(const QString& table) {
    switch (modeOf(table)) {
    case RegisterMode::Withdrawn: return u8("SİLİNMİŞ / AYRILMIŞ ÖĞRENCİLER");
    case RegisterMode::Candidates: return u8("ADAY ÖĞRENCİLER");
    case RegisterMode::Registered: break;
    }
    return u8("KAYITLI ÖĞRENCİLER");
}

// Opens the tables in list order and stops at the first failure, before the filters and the
// current student are reset. The index orders and the hand-over cursors need their tables open, so
// they follow the loop.
kp::Status openRegister() {
    Context& c = ctx();
    struct Open {
        const char* name;
        int mode;
    };
    static const Open tables[] = {
        {"ogrenci", YearFolder},    {"ogrenci_iptal", YearFolder}, {"ogrenci_aday", YearFolder},
        {"sinif", YearFolder},      {"dershane", DataFolder},      {"okuls", DataFolder},
        {"kulup", DataFolder},      {"evrak", DataFolder},         {"smsgrup", DataFolder},
        {"birebir", YearFolder},    {"devam5", YearFolder},        {"v_ogrenci", YearFolder},
        {"r_ogrenci", YearFolder},  {"muhogrenci2", YearFolder},   {"muhodeme2", YearFolder},
        {"fatura", YearFolder},     {"ucretekle", YearFolder},     {"banka", DataFolder},
    };
    for (const Open& o : tables)
        if (kp::Status s = dosyaac(QString::fromLatin1(o.name), o.mode); !s.ok()) return s;
    kp::ws()[QStringLiteral("v_ogrenci")].setOrder(QStringLiteral("bax"));
    kp::ws()[QStringLiteral("r_ogrenci")].setOrder(QStringLiteral("bax"));
    if (kp::Status s = buildHandOverCursors(); !s.ok()) return s;

    // The text ".t." is the condition that lets every row pass. It matches the empty
    // registerFilter() set below, and the two resets belong together.
    c.kosul1 = QStringLiteral(".t.");
    c.kosul2 = QStringLiteral(".t.");
    c.aktifokul = QStringLiteral("   ");
    c.aktifbolum = QStringLiteral("   ");
    c.aktifsinif = QStringLiteral("        ");
    c.akseviye = 0;
    c.a_ogrenci.clear();
    c.a_kulup.clear();
    c.kosul2s.clear();
    registerFilter() = {};

    // A name that is not one of the student tables falls back to ogrenci.
    const QString alias = studentTables().contains(c.ogrdosya) ? c.ogrdosya : QStringLiteral("ogrenci");
    kp::ws().select(alias);
    kp::Table& t = kp::ws()[alias];
    // The filter is lifted and the order set before goTop(), so the walk below starts at the first
    // row by name.
    t.setFilter({});
    t.setOrder(QStringLiteral("adsoyadx"));
    t.goTop();
    // The register opens on the first named student, not on the blank row of a new table.
    while (!t.eof() && kp::trim(t.c(QStringLiteral("adisoyadi"))).isEmpty()) t.skip();
    // When no row has a name the walk ends past the last row; going back to the top makes the
    // blank row current if there is one.
    if (t.eof()) t.goTop();
    return {};
}

// ---------------------------------------------------------------- filters

Pred classFilter(const QString& prefix) {
    const QString p = kp::trim(prefix);
    // An empty prefix gives an empty predicate, which means no filter. Otherwise the start of the
    // class name decides: "11" passes "11A" and "11B" but not "10A".
    if (p.isEmpty()) return {};
    return [p](const kp::Table& t) { return kp::trim(t.c(QStringLiteral("sinif"))).startsWith(p); };
}

// Choices are numbered from 1 in this order, and fieldValues(), fieldFilter() and
// chooseFieldValue() test those numbers, so moving an entry changes what they do. An entry with an
// empty field offers neither values nor a filter.
const std::vector<FieldChoice>& fieldChoices() {
    static const std::vector<FieldChoice> c = {
        {u8("Şube Kodu"), QStringLiteral("okul")},
        {u8("Sınıf Seviyesi"), QStringLiteral("seviye")},
        {u8("Alan / Bölüm"), QStringLiteral("bolum")},
        {u8("Kulüp Adı"), {}},
        {u8("Danışman Öğretmeni"), {}},
        {u8("Servis Araç No"), {}},
        {u8("Kayıt Türü"), QStringLiteral("kayittur")},
        {u8("Burs %"), QStringLiteral("bursoran")},
        {u8("Ülke"), QStringLiteral("ulke")},
        {u8("Cinsiyet"), QStringLiteral("cins")},
        {u8("Blok"), QStringLiteral("yurtblok")},
        {u8("Kat"), QStringLiteral("yurtkat")},
        {u8("Oda"), QStringLiteral("yurtoda")},
    };
    return c;
}

// Returns nullopt when the choice has no value list at all, which callers can tell apart from a
// list that is merely empty.
std::optional<QStringList> fieldValues(kp::Table& t, int choice) {
    if (choice < 1 || choice > int(fieldChoices().size())) return std::nullopt;
    const QString field = fieldChoices()[size_t(choice - 1)].field;
    if (field.isEmpty()) return std::nullopt;
    if (choice == 1) {
        QStringList out;
        // Branches come from the hand-over cursor, code and name together, and not from the rows
        // of `t`. Without that cursor the list is empty.
        if (kp::Table* s = kp::ws().get(QStringLiteral("sil_okul")))
            kp::query::forEachRow(*s, [&](kp::Table& r) { out << kp::rtrim(r.c(QStringLiteral("sube"))); });
        return out;
    }
    if (choice == 2 || choice == kBursChoice) {
        QStringList out = unfiltered(t, [&](kp::Table& all) { return distinctNumbers(all, field); });
        // An extra entry after the rates found in the table; fieldFilter() reads it as every rate
        // above zero.
        if (choice == kBursChoice) out << QString::number(kBursAll);
        return out;
    }
    return unfiltered(t, [&](kp::Table& all) { return distinctTexts(all, field); });
}

QStringList distinctValues(kp::Table& t, const QString& field) {
    return unfiltered(t, [&](kp::Table& all) { return distinctTexts(all, field); });
}

Pred fieldFilter(int choice, const QString& value) {
    if (choice < 1 || choice > int(fieldChoices().size())) return {};
    const QString field = fieldChoices()[size_t(choice - 1)].field;
    if (field.isEmpty()) return {};
    const QString v = kp::trim(value);
    if (choice == 1) {
        // The value may be a whole entry of the branch list, so "111 Merkez" is cut to "111"
        // before it is compared with okul.
        const QString code = kp::trim(v.left(3));
        return [code](const kp::Table& t) { return kp::trim(t.c(QStringLiteral("okul"))) == code; };
    }
    if (choice == 2 || choice == kBursChoice) {
        const double n = kp::val(v);
        // Tested before the equality below, which would otherwise look for kBursAll as a rate of
        // its own.
        if (choice == kBursChoice && qRound(n) == kBursAll)
            return [field](const kp::Table& t) { return t.hasField(field) && t.n(field) > 0; };
        return [field, n](const kp::Table& t) { return t.hasField(field) && t.n(field) == n; };
    }
    // A table without the field reads as blank here, so an empty value passes all its rows, while
    // the numeric filters above pass none.
    return [field, v](const kp::Table& t) { return trimmed(t, field) == v; };
}

// The result holds copies of the two predicates, so a filter already set on a table does not
// follow later changes of registerFilter(); it has to be combined and set again. With neither part
// chosen and hideNameless off the result is empty, meaning no filter.
Pred RegisterFilter::combined() const {
    Pred both;
    if (!classPred) both = fieldPred;
    else if (!fieldPred) both = classPred;
    else both = [a = classPred, b = fieldPred](const kp::Table& t) { return a(t) && b(t); };
    if (!hideNameless) return both;
    return [both](const kp::Table& t) {
        return !kp::trim(t.c(QStringLiteral("adisoyadi"))).isEmpty() && (!both || both(t));
    };
}

bool hasNamedStudent(kp::Table& t) {
    if (!t.hasField(QStringLiteral("adisoyadi"))) return false;
    return unfiltered(t, [](kp::Table& all) {
        // Zero stands for a table past its end. The position is restored while the filter is still
        // lifted: go() returns to the remembered row, and goBottom() with one skip returns past
        // the end.
        const int here = all.eof() ? 0 : all.recno();
        bool named = false;
        for (all.goTop(); !all.eof() && !named; all.skip()) named = !kp::trim(all.c(QStringLiteral("adisoyadi"))).isEmpty();
        if (here == 0 || !all.go(here)) {
            all.goBottom();
            all.skip();
        }
        return named;
    });
}

RegisterFilter& registerFilter() {
    // One instance for the whole program, created on first use; every caller changes the same
    // filter through the reference.
    static RegisterFilter f;
    return f;
}

void chooseClass(const QString& className, const QString& stream, int level) {
    Context& c = ctx();
    c.aktifsinif = kp::trim(className);
    c.aktifbolum = stream;
    c.akseviye = level;
    // The text names aktifsinif instead of holding its value, so it depends on the context field
    // assigned above. It is the same prefix test as classFilter().
    c.kosul1 = QStringLiteral("LEFT(ALLTRIM(sinif), LEN(ALLTRIM(aktifsinif))) == ALLTRIM(aktifsinif)");
    registerFilter().classPred = classFilter(c.aktifsinif);
}

void clearClass() {
    Context& c = ctx();
    c.kosul1 = QStringLiteral(".t.");
    c.aktifsinif.clear();
    c.aktifbolum.clear();
    c.akseviye = 0;
    registerFilter().classPred = {};
}

void chooseFieldValue(int choice, const QString& value) {
    Context& c = ctx();
    c.kosul2s = kp::trim(value);
    Pred p = fieldFilter(choice, value);
    registerFilter().fieldPred = p;
    // An empty predicate means a choice out of range or without a field. Returning here also keeps
    // choice - 1 within fieldChoices() below.
    if (!p) return;
    const QString field = fieldChoices()[size_t(choice - 1)].field;
    if (choice == 1) {
        c.aktifokul = kp::trim(c.kosul2s.left(3));
        c.kosul2 = QStringLiteral("ALLTRIM(okul) == ALLTRIM(aktifokul)");
    } else if (choice == 2) {
        c.kosul2 = QStringLiteral("seviye = VAL(kosul2s)");
    } else if (choice == kBursChoice) {
        // Makes the same kBursAll test as fieldFilter(), so the text and the predicate select the
        // same rows.
        c.kosul2 = qRound(kp::val(c.kosul2s)) == kBursAll ? QStringLiteral("bursoran > 0")
                                                          : QStringLiteral("bursoran = VAL(kosul2s)");
    } else {
        c.kosul2 = QStringLiteral("ALLTRIM(%1) == kosul2s").arg(field);
    }
}

void clearField() {
    Context& c = ctx();
    c.kosul2 = QStringLiteral(".t.");
    c.aktifokul.clear();
    registerFilter().fieldPred = {};
}

// ---------------------------------------------------------------- searches

const QStringList& searchChoices() {
    static const QStringList c = {u8("ADI SOYADI"), u8("SOYADI"),    u8("NO"),
                                  u8("TC KİMLİK"),  u8("VELİ ADI"),  u8("ANNE ADI"),
                                  u8("BABA ADI"),   u8("TELEFON"),   u8("ADRES")};
    return c;
}

QString searchText(const kp::Table& row, const QString& choice) {
    auto join = [&](std::initializer_list<const char*> fields) {
        QStringList parts;
        for (const char* f : fields) parts << trimmed(row, QString::fromLatin1(f));
        // The separator stops the end of one field and the start of the next from matching
        // together: "12" and "34" give "12x34", which does not contain "1234". In telephone texts
        // it stays lower case, and findNext() upper-cases what was typed, so a typed x cannot
        // match it.
        return parts.join(u'x');
    };
    static const QHash<QString, QString> single = {
        {u8("ADI SOYADI"), QStringLiteral("adisoyadi")}, {u8("SOYADI"), QStringLiteral("ogrsoy")},
        {u8("NO"), QStringLiteral("no")},                {u8("TC KİMLİK"), QStringLiteral("ogkimno")},
        {u8("VELİ ADI"), QStringLiteral("veliadi")},     {u8("ANNE ADI"), QStringLiteral("anneadi")},
        {u8("BABA ADI"), QStringLiteral("babaadi")},
    };
    if (choice == u8("TELEFON")) return join({"ogrtel1", "ogrtel2", "velitel1", "velitel2"});
    if (choice == u8("ADRES")) return kp::trUpper(join({"ogradr1", "ogradr2", "ogradr3"}));
    // A choice not in the table is searched as the full name. Turkish upper case on this side and
    // on the typed text makes "ali" find "ALİ".
    return kp::trUpper(trimmed(row, single.value(choice, QStringLiteral("adisoyadi"))));
}

QString shortSearchText() { return u8("Aramak istediğiniz ifadeyi en az 3 harfli girmelisiniz"); }

FindResult findNext(kp::Table& t, const QString& choice, const QString& typed) {
    const QString text = kp::trUpper(kp::trim(typed));
    // Counted after trimming, so " al " has two characters and is refused before the table moves.
    if (text.size() < 3) {
        kp::dialogs().wait(shortSearchText(), 3);
        return FindResult::TooShort;
    }
    const int remembered = t.eof() ? 0 : t.recno();
    const int limit = t.reccount();
    auto next = [&] {
        t.skip(1);
        if (t.eof()) t.goTop();
    };
    // Starts on the row after the current one, so repeating the search goes on to the next match.
    // The walk wraps from the end to the top and tries the starting row last: from row 3 of 5 it
    // visits 4, 5, 1, 2, 3.
    next();
    for (int i = 0; i < limit && !t.eof(); ++i) {
        if (searchText(t, choice).contains(text)) return FindResult::Found;
        next();
    }
    // Without a match the table returns to the row it started from, or to the top when it started
    // past the end.
    if (remembered == 0 || !t.go(remembered)) t.goTop();
    return FindResult::NotFound;
}

// ---------------------------------------------------------------- current student

QString studentPhoto(const kp::Table& row) {
    if (row.eof()) return {};
    // The number or the identity number goes in front when the setting asks for it. The name is
    // added in every case, so there is at least one key.
    QStringList keys;
    if (ctx()._resimno == 2) keys << trimmed(row, QStringLiteral("no"));
    if (ctx()._resimno == 3) keys << trimmed(row, QStringLiteral("ogkimno"));
    keys << kp::rtrim(row.c(QStringLiteral("adisoyadi")));
    return firstPhoto(keys);
}

void publishCurrentStudent(const kp::Table& row) {
    Context& c = ctx();
    // Past the end the texts become empty and the dates null, so nothing of the previous student
    // stays behind. The joined addresses then hold only their separating blanks.
    const bool on = !row.eof();
    auto f = [&](const char* name) { return on ? row.c(QString::fromLatin1(name)) : QString(); };
    auto r = [&](const char* name) { return kp::rtrim(f(name)); };
    auto d = [&](const char* name) { return on ? row.d(QString::fromLatin1(name)) : QDate(); };
    // Trimmed, unlike most fields below, because the attendance report looks its entries up by
    // this name.
    c.a_ogrenci = kp::trim(f("adisoyadi"));
    c.a_okul = f("okul");
    c.a_sinif = f("sinif");
    c.a_no = f("no");
    c.a_tutac = f("tutac");
    c.a_evtel = f("ogrtel1");
    c.a_ogrcep = f("ogrtel2");
    c.a_gelokul = f("gelokul");
    c.a_kimlik = f("ogkimno");
    c.a_resimyer = studentPhoto(row);
    c.a_mail = f("ogrmail");
    c.a_adres1 = r("ogradr1");
    c.a_adres2 = r("ogradr2") + u' ' + r("ogradr3");
    c.a_kayittar = d("kayittar");
    c.a_dy = f("dogyer");
    c.a_dt = d("dogtar");
    c.a_baba = f("babaadi");
    c.a_btc = f("babatc");
    c.a_bcep = f("babatel2");
    c.a_bposta = f("babamail");
    c.a_bmes = f("babames");
    c.a_anne = f("anneadi");
    c.a_atc = f("annetc");
    c.a_acep = f("annetel2");
    c.a_aposta = f("annemail");
    c.a_ames = f("annemes");
    c.a_yakin = f("veliyakin");
    c.a_vistel = f("velitel1");
    c.a_vadr = r("veliadr1") + u' ' + r("veliadr2") + u' ' + r("veliadr3");
}

void publishAccountingHandOver(const kp::Table& row) {
    Context& c = ctx();
    c.a_veli = row.eof() ? QString() : row.c(QStringLiteral("veliadi"));
    c.a_velicep = row.eof() ? QString() : row.c(QStringLiteral("velitel2"));
    // The date and the hour do not come from the row; they are reset on each call, whichever
    // student is current.
    c.a_bastar = QDate();
    c.a_saat = QStringLiteral("    ");
}

}  // namespace kc::students
