#include "sessions/booking/operations.h"

#include <map>

#include "core/activitylog.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kNone = QStringLiteral(".");
const QString kClosed = QStringLiteral("KAPALI");

}  // namespace

// ---- the cell menu ----

CellMenu cellMenuFor(const Cell& c) {
    CellMenu m;
    m.fisyok = c.count <= 0;
    switch (c.state) {
    case CellState::Free: m.kapanamaz = false; break;
    case CellState::Booked:
    case CellState::Pair: m.silinemez = c.count != 1; break;
    case CellState::ClosedWeek: m.acilamaz = false; break;
    case CellState::ClosedForGood:
    case CellState::ClassLesson:
    case CellState::Penalty: break;
    }
    return m;
}

// ---- closing, opening, deleting ----

SlotResult closeSlot(kp::Table& birebir, BookingWeek& w, BookingWeek::Grid g, int day, int hour) {
    SlotResult out;
    if (!validCell(day, hour)) return out;
    const bool teacher = g == BookingWeek::TeacherGrid;
    {
        TableLock lock(birebir);
        if (!lock.status()) {
            out.status = lock.status();
            return out;
        }
        out.status = birebir.append({{"derstar", kp::Value(w.dateOf(day))},
                                     {"ogretmen", kp::Value(teacher ? w.teacher() : kClosed)},
                                     {"ogrenci", kp::Value(teacher ? kClosed : w.student())},
                                     {"saat1", kp::Value(hour)},
                                     {"derstur", kp::Value(0)}});
        if (!out.status) return out;
        out.record = birebir.recno();
    }
    Cell& c = w.cell(g, day, hour);
    c.state = CellState::ClosedWeek;
    c.record = out.record;
    out.hata = teacher ? u8("Öğretmenin ders saati bu hafta için müsait değil")
                       : u8("Öğrencinin ders saati bu hafta için müsait değil");
    return out;
}

kp::Status openSlot(kp::Table& birebir, BookingWeek& w, BookingWeek::Grid g, int day, int hour) {
    if (!validCell(day, hour)) return {};
    Cell& c = w.cell(g, day, hour);
    if (c.record <= 0) return {};
    if (kp::Status s = deleteSession(birebir, c.record); !s) return s;
    c = Cell{};
    return {};
}

kp::Status deleteSession(kp::Table& birebir, int record) {
    if (record <= 0) return {};
    TableLock lock(birebir);
    if (!lock.status()) return lock.status();
    if (!birebir.go(record)) return kp::Status::error(u8("Silinecek kayıt bulunamadı."));
    if (birebir.deleted()) return {};
    return birebir.deleteRecord();
}

// ---- the class booking ----

QString classRefusal(const ClassRequest& r) {
    QString h = kNone;
    if (r.hata1 != kNone) h = r.hata1;
    if (r.hata2 != kNone) h = r.hata2;
    if (kp::trim(r.hourText).isEmpty()) h = u8("Saat seçimi yapılmadı");
    if (kp::trim(r.dateText).isEmpty() || !kp::parseDmy(r.dateText).isValid()) h = u8("Tarih seçimi yapılmadı");
    if (kp::trim(r.className).isEmpty()) h = u8("SINIF seçimi yapılmadı");
    if (kp::trim(r.teacher).isEmpty()) h = u8("Öğretmen Seçimi Yapılmadı");
    return h;
}

QString classQuestion(const QString& className, int students) {
    return kp::trim(className) + u8(" sınıfındaki ") + QString::number(students) +
           u8("  adet öğrenciye ders ataması yapılacak,devam edilsin mi?");
}

QString skippedMessage(const QStringList& skipped) {
    if (skipped.isEmpty()) return {};
    return u8("Bu saatte başka öğretmenle dersi olduğu için ders ataması yapılmayan öğrenciler:\n") +
           skipped.join(u'\n');
}

ClassResult bookClass(kp::Table& birebir, kp::Table& ogrenci, const std::vector<int>& students,
                      const QString& teacher, const QString& className, const SessionFields& fields) {
    ClassResult out;
    const QString who = kp::trim(teacher);
    TableLock lock(birebir);
    if (!lock.status()) {
        out.status = lock.status();
        return out;
    }
    // The rows at that date and hour as the table holds them now, first row of each student.
    struct Held {
        int record = 0;
        QString teacher;
    };
    std::map<QString, Held> held;
    kp::query::forEachRow(birebir, [&](kp::Table& t) {
        if (t.d(QStringLiteral("derstar")) != fields.date || t.n(QStringLiteral("saat1")) != fields.hour ||
            t.n(QStringLiteral("derstur")) >= 9)
            return;
        const QString s = kp::trim(t.c(QStringLiteral("ogrenci")));
        if (!held.count(s)) held[s] = {t.recno(), kp::trim(t.c(QStringLiteral("ogretmen")))};
    });
    const int at = ogrenci.recno();
    for (int rec : students) {
        if (!ogrenci.go(rec)) continue;
        const QString name = kp::trim(ogrenci.c(QStringLiteral("adisoyadi")));
        if (kp::Status s = ogrenci.replace(QStringLiteral("bbvar"), kp::Value(1)); !s) {
            out.status = s;
            break;
        }
        const auto it = held.find(name);
        if (it != held.end() && it->second.teacher != kClosed && it->second.teacher != who) {
            out.skipped << name;
            continue;
        }
        SessionFields f = fields;
        f.kind = 2;
        f.fee = ogrenci.dec(QStringLiteral("bbucret2"));
        f.className = className;
        f.number = ogrenci.c(QStringLiteral("no"));
        f.level = int(ogrenci.n(QStringLiteral("seviye")));
        auto values = sessionValues(f);
        values.insert(values.begin(), {{"derstar", kp::Value(f.date)},
                                       {"ogretmen", kp::Value(who)},
                                       {"ogrenci", kp::Value(name)},
                                       {"saat1", kp::Value(f.hour)}});
        if (it != held.end()) {
            out.status = birebir.go(it->second.record) ? birebir.replace(values)
                                                       : kp::Status::error(u8("Kayıt bulunamadı."));
        } else {
            out.status = birebir.append(values);
        }
        if (!out.status) break;
        ++out.written;
    }
    ogrenci.go(at);
    out.logStatus = logYaz(u8("BİREBİR"), u8("SINIF DERS ATAMASI"), kp::trim(className),
                           who + u' ' + kp::dmy(fields.date) + u8(" saat ") + QString::number(fields.hour),
                           QString::number(out.written), QString::number(out.skipped.size()));
    return out;
}

}  // namespace kc::booking
