/*
 * Keeps the vehicles of the year and the students who ride in them, and prepares what is printed
 * or sent from the two. openBus opens the tables and derives the cursor sils from the student
 * table; the lists, the ticks and the SMS hand-over work on that cursor, not on the student rows.
 * The current row of araba is the chosen vehicle for saving, deleting and printing, so callers
 * must place it first. Later changes to ogrenci show up in sils only after another openBus.
 */
#include "students/bus.h"

#include <QSet>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::students {

namespace {

const QString kAraba = QStringLiteral("araba");
// sils and SIL2 are cursors put into the workspace here, while araba is a table on disk. Each new
// build replaces the cursor under its name.
const QString kSils = QStringLiteral("sils");
const QString kSil2 = QStringLiteral("SIL2");

QString u8(const char* s) { return QString::fromUtf8(s); }

// Filled by openBus and kept for busRoutes, which therefore gives its single empty text until
// openBus has run.
QStringList routes;

}  // namespace

// The vehicle is stored with the student as text, so it is turned into a whole number before it is
// compared with aracno.
int busNumber(const QString& servisplk) { return int(kp::val(kp::trim(servisplk))); }

QStringList busRoutes() { return routes.isEmpty() ? QStringList{QString()} : routes; }

kp::Status openBus() {
    for (const auto& [name, mode] : {std::pair{"ogrenci", int(YearFolder)}, std::pair{"guzergah", int(DataFolder)},
                                     std::pair{"araba", int(YearFolder)}})
        if (kp::Status st = dosyaac(QString::fromLatin1(name), mode); !st) return st;
    kp::Table& g = kp::ws()[QStringLiteral("guzergah")];
    g.setOrder(QStringLiteral("guzergahx"));
    // Cleared first, because a second openBus would otherwise add the same route points again.
    routes.clear();
    kp::query::forEachRow(g, [](kp::Table& r) {
        // Fixed widths of 15 and 25 make 40 characters, the width of the guzergah column in sils,
        // and line the second part up in a list.
        routes << kp::padRight(r.c(QStringLiteral("guzsemt")), 15) + kp::padRight(r.c(QStringLiteral("guzmah")), 25);
    });
    kp::ws()[kAraba].setOrder(QStringLiteral("arabax"));
    kp::ws()[kAraba].goTop();

    kp::Table& o = kp::ws()[QStringLiteral("ogrenci")];
    // The cursor's own five columns come first and the student fields follow. A student field
    // whose name is already taken, compared in lower case, is left out so that no name occurs
    // twice; memo fields are left out as well.
    kp::Schema schema = {{QStringLiteral("adsoyad"), 'C', 25, 0}, {QStringLiteral("sinifi"), 'C', 12, 0},
                         {QStringLiteral("aracno"), 'N', 5, 0},   {QStringLiteral("guzergah"), 'C', 40, 0},
                         {QStringLiteral("secimm"), 'N', 1, 0}};
    QSet<QString> names;
    for (const auto& f : schema) names.insert(f.name);
    for (const auto& f : o.fields())
        if (!names.contains(f.name.toLower()) && f.type != 'M') schema.push_back(f);
    kp::TablePtr raw = kp::Table::cursor(schema);
    kp::Status failed;
    // A filter left on the student table by another form would hide students from the list.
    o.setFilter({});
    kp::query::forEachRow(o, [&](kp::Table& r) {
        // After the first error the remaining rows are passed over, and that error is returned
        // after the loop.
        if (!failed) return;
        failed = raw->append({});
        if (!failed) return;
        // The student's fields are taken over first and the five own columns written afterwards,
        // so the values set below are the ones that stay.
        failed = raw->gatherFrom(r);
        if (!failed) return;
        failed = raw->replace({{QStringLiteral("adsoyad"), kp::Value(r.c(QStringLiteral("adisoyadi")))},
                               {QStringLiteral("sinifi"), kp::Value(r.c(QStringLiteral("sinif")))},
                               {QStringLiteral("aracno"), kp::Value(busNumber(r.c(QStringLiteral("servisplk"))))},
                               {QStringLiteral("guzergah"), kp::Value(r.c(QStringLiteral("servis")))},
                               {QStringLiteral("secimm"), kp::Value(0)}});
    });
    if (!failed) return failed;
    // The sort key is text, so the number is padded to 6 places: without that, 10 would come
    // before 2. The record number behind it keeps students of one vehicle in table order. Students
    // without a vehicle have 0 and come first.
    auto sorted = kp::query::orderBy(*raw, [](const kp::Table& t) { return kp::padLeft(QString::number(int(t.n(QStringLiteral("aracno")))), 6) + kp::padLeft(QString::number(t.recno()), 8); });
    if (!sorted) return sorted.status();
    sorted.value()->goTop();
    kp::ws().put(kSils, sorted.value());
    return {};
}

// The number is checked before the append, so a refused card leaves no empty row behind. For an
// existing vehicle the caller must have the right row of araba current, since no search by number
// is made here.
bool saveVehicle(bool isNew, const std::map<QString, QString>& fields) {
    const auto no = fields.find(QStringLiteral("aracno"));
    const int number = no == fields.end() ? 0 : int(kp::val(no->second));
    if (number < 1) return false;
    kp::Table& a = kp::ws()[kAraba];
    if (isNew)
        if (kp::Status st = a.append(); !st) {
            kp::dialogs().message(st.message());
            return false;
        }
    std::vector<std::pair<QString, kp::Value>> values;
    // aracno is stored as a number, the other fields as the text given. Names that araba does not
    // have are passed over silently, so the card may hand over extra entries.
    for (const auto& [name, text] : fields)
        if (name == QStringLiteral("aracno")) values.emplace_back(name, kp::Value(number));
        else if (a.hasField(name)) values.emplace_back(name, kp::Value(text));
    if (kp::Status st = a.replace(values); !st) {
        kp::dialogs().message(st.message());
        return false;
    }
    return true;
}

QString deleteVehicleQuestion(int number, const QString& plate) {
    return kp::padLeft(QString::number(number), 5) + u8(" Nolu ") + kp::padRight(plate, 12) +
           u8("plakalı araç tamamen silinecek, emin misiniz?");
}

// False means that nothing was deleted, be it for a missing row, a number of 0, a refusal or an
// error; the error alone is shown.
bool deleteVehicle() {
    kp::Table& a = kp::ws()[kAraba];
    if (a.eof() || a.n(QStringLiteral("aracno")) <= 0) return false;
    // Any answer but Ok, closing the window included, keeps the vehicle.
    if (kp::dialogs().message(deleteVehicleQuestion(int(a.n(QStringLiteral("aracno"))), a.c(QStringLiteral("plaka"))),
                              kp::Buttons::OkCancel, QString(), kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
        return false;
    if (kp::Status st = a.deleteRecord(); !st) {
        kp::dialogs().message(st.message());
        return false;
    }
    // Moves off the deleted record, so the next action does not start from it.
    a.goTop();
    return true;
}

kp::Status buildBusList(BusList which) {
    kp::Table* s = kp::ws().get(kSils);
    if (!s) return kp::Status::error(u8("Servis listesi açık değil."));
    kp::Table& a = kp::ws()[kAraba];
    // Read once before the selection, so the comparison stays fixed while sils is walked. With
    // vehicle 7 current, Selected takes the rows whose aracno is 7, Registered those of vehicles 1
    // and up.
    const int current = a.eof() ? 0 : int(a.n(QStringLiteral("aracno")));
    auto picked = kp::query::select(*s, [&](const kp::Table& r) {
        const int n = int(r.n(QStringLiteral("aracno")));
        switch (which) {
        case BusList::Registered: return n > 0;
        case BusList::Selected: return n == current;
        case BusList::Unregistered: return n == 0;
        }
        return false;
    });
    if (!picked) return picked.status();
    // Sorting by the collation key instead of the name itself puts letters such as Ç and Ş where
    // the language expects them. The key is bytes and the sort wants text; two hex digits for each
    // byte keep the order of the bytes.
    auto sorted = kp::query::orderBy(*picked.value(), [](const kp::Table& t) {
        return QString::fromLatin1(kp::collationKey(t.c(QStringLiteral("adsoyad"))).toHex());
    });
    if (!sorted) return sorted.status();
    sorted.value()->goTop();
    kp::ws().put(kSil2, sorted.value());
    return {};
}

PrintGlobals busGlobals(BusList which) {
    PrintGlobals g;
    kp::Table& a = kp::ws()[kAraba];
    // Without a vehicle to describe, the globals are still set, with 0 and empty texts, so the
    // layout finds each name defined.
    const bool none = which == BusList::Unregistered || a.eof();
    auto text = [&](const char* f) { return none ? QString() : kp::trim(a.c(QString::fromLatin1(f))); };
    g.set(QStringLiteral("AKSERNO"), kp::Value(none ? 0 : int(a.n(QStringLiteral("aracno")))));
    g.set(QStringLiteral("AKPLAKA"), kp::Value(text("plaka")));
    g.set(QStringLiteral("AKSURUCU"), kp::Value(text("sofor1")));
    g.set(QStringLiteral("AKHOSTES"), kp::Value(text("hostes")));
    // For the students without a vehicle the first route line carries the heading of the list
    // instead of a route.
    g.set(QStringLiteral("AKGUZ1"), kp::Value(which == BusList::Unregistered ? u8("SERVİSE KAYITLI OLMAYAN ÖĞRENCİLER")
                                                                            : text("guz1")));
    g.set(QStringLiteral("AKGUZ2"), kp::Value(text("guz2")));
    g.set(QStringLiteral("AKGUZ3"), kp::Value(text("guz3")));
    g.set(QStringLiteral("AKHOSTEL"), kp::Value(text("hostel1")));
    g.set(QStringLiteral("AKSURTEL"), kp::Value(text("sof1tel1")));
    return g;
}

// The list and the globals both read the current row of araba, so it must not move between the two
// steps. The options hold only the address of g, which therefore has to live until the preview
// returns.
kp::Status printBusList(BusList which) {
    if (kp::Status st = buildBusList(which); !st) return st;
    const PrintGlobals g = busGlobals(which);
    PrintOptions o;
    o.globals = &g;
    return previewLayout(QStringLiteral("yazici\\servis2"), kSil2, o);
}

kp::Status printVehicles() {
    // The preview runs over araba itself and may move its current row, which is also the chosen
    // vehicle; it is put back whether or not the preview succeeded.
    const int at = kp::ws()[kAraba].recno();
    kp::Status st = previewLayout(QStringLiteral("yazici\\servis1"), kAraba);
    kp::ws()[kAraba].go(at);
    return st;
}

// The tick is kept in the cursor only and is lost with the next openBus. An unknown record number
// or a missing list changes nothing.
void tickBusStudent(int recno, bool on) {
    kp::Table* s = kp::ws().get(kSils);
    if (s && s->go(recno)) (void)s->replace(QStringLiteral("secimm"), kp::Value(on ? 1 : 0));
}

kp::Status buildBusSms() {
    kp::Table* s = kp::ws().get(kSils);
    if (!s) return kp::Status::error(u8("Servis listesi açık değil."));
    kp::TablePtr m = kp::Table::cursor({{QStringLiteral("sira"), 'N', 5, 0},
                                        {QStringLiteral("no"), 'C', 11, 0},
                                        {QStringLiteral("adisoyadi"), 'C', 25, 0},
                                        {QStringLiteral("grup"), 'C', 16, 0},
                                        {QStringLiteral("sinif"), 'C', 12, 0}});
    int sira = 0;
    kp::Status failed;
    kp::query::forEachRow(*s, [&](kp::Table& r) {
        // sira counts the ticked rows only: ticks on the second and fifth student give 1 and 2.
        // The order is that of sils, by vehicle number.
        if (!failed || r.n(QStringLiteral("secimm")) != 1) return;
        failed = m->append({{QStringLiteral("sira"), kp::Value(++sira)},
                            {QStringLiteral("no"), kp::Value(r.c(QStringLiteral("no")))},
                            {QStringLiteral("adisoyadi"), kp::Value(r.c(QStringLiteral("adsoyad")))},
                            {QStringLiteral("grup"), kp::Value(r.c(QStringLiteral("servisplk")))},
                            {QStringLiteral("sinif"), kp::Value(r.c(QStringLiteral("sinifi")))}});
    });
    if (!failed) return failed;
    // With nothing ticked, maden is handed over empty and the result is still a success, so a
    // caller that needs a student has to check for one. rapor and degisken1 are set last, once the
    // cursor is in place.
    m->goTop();
    kp::ws().put(QStringLiteral("maden"), m);
    ctx().rapor = QStringLiteral("SMS");
    ctx().degisken1 = kp::Value(QStringLiteral("ogrenci"));
    return {};
}

// The choice is only left in the context for the calling form to read; no table is written here.
void pickBus(int number, const QString& route) {
    ctx().aserno = number;
    ctx().aguzergah = route;
}

}  // namespace kc::students
