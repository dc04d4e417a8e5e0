/*
 * Collects birthdays from the register into a cursor ordered by calendar day, stores one greeting
 * per group, and turns the list rows that pass the current filter into a send queue. The group
 * number ties the parts together: it picks the relation name, the greeting, the tick and the role,
 * and group + 1 is the greeting's row. The list holds only the relation text, so groupOf has to
 * turn it back into the number before a row can be counted or queued. Walks over the register or
 * over a passed list end by going back to the record they started from.
 */
#include "sms/birthdays.h"

#include <algorithm>
#include <vector>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sms/gateway.h"

namespace kc {

// Padding with blanks makes plain text comparison follow the calendar, because a blank sorts
// before the digits: " 3 5" comes before " 312", and that before "10 1". The four characters fill
// the field d_aygun exactly.
QString monthDayKey(const QDate& d) {
    return QStringLiteral("%1%2").arg(d.month(), 2).arg(d.day(), 2);
}

// The validity test comes first because two invalid dates both report month 0 and day 0 and would
// match. Born on 29 February 2012: greeted on 28 February 2023, but in 2024 only on the 29th.
bool birthdayOn(const QDate& birth, const QDate& day) {
    if (!birth.isValid() || !day.isValid()) return false;
    if (birth.month() == day.month() && birth.day() == day.day()) return true;
    return birth.month() == 2 && birth.day() == 29 && day.month() == 2 && day.day() == 28 &&
           !QDate::isLeapYear(day.year());
}

kp::Schema birthdayListSchema() {
    return catalogue::parseFields(QStringLiteral(
        "dogtar D; adsoyad C25; telefon C15; yakinlik C8; ogrenci C25; sinif C10; no C10; smsid1 C35;"
        "dbfyer N4; d_aygun C4"));
}

QString relationOf(int group) {
    static const QString names[] = {QStringLiteral("Öğrenci"), QStringLiteral("Anne"), QStringLiteral("Baba"),
                                    QStringLiteral("Öğretmen")};
    return group >= 0 && group < 4 ? names[group] : QString();
}

// The text is trimmed but compared with case. Callers test for -1 before they use the result as an
// index.
int groupOf(const QString& relation) {
    const QString r = kp::trim(relation);
    for (int g = 0; g < 4; ++g)
        if (r == relationOf(g)) return g;
    return -1;
}

kp::Result<kp::Table*> buildBirthdayList() {
    if (kp::Status st = dosyaac(QStringLiteral("ogrenci"), YearFolder); !st) return st;
    kp::Table& reg = kp::ws()[QStringLiteral("ogrenci")];
    struct Row {
        QDate date;
        QString name, phone, relation, student, cls, no;
    };
    std::vector<Row> rows;
    // The register is a shared work area, so its position is put back after the walk.
    const int keep = reg.recno();
    for (reg.goTop(); !reg.eof(); reg.skip()) {
        const QString student = reg.s(QStringLiteral("adisoyadi"));
        const QString cls = reg.s(QStringLiteral("sinif")).left(10);
        const QString no = reg.s(QStringLiteral("no"));
        // Reads the register's current record, so it works only inside the loop. One student gives
        // zero to three rows, and a parent's row still carries the student's name, class and
        // number.
        auto add = [&](const char* dateField, const char* phoneField, int group, const QString& name) {
            const QDate d = reg.d(QString::fromLatin1(dateField));
            if (d.isValid())
                rows.push_back({d, name, reg.s(QString::fromLatin1(phoneField)), relationOf(group), student, cls, no});
        };
        add("dogtar", "ogrtel2", Students, student);
        add("annedt", "annetel2", Mothers, reg.s(QStringLiteral("anneadi")));
        add("babadt", "babatel2", Fathers, reg.s(QStringLiteral("babaadi")));
    }
    reg.go(keep);
    // The year of birth plays no part in the order. The sort must be stable to keep register order
    // among people who share a day.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return monthDayKey(a.date) < monthDayKey(b.date); });
    kp::Table* list = kp::ws().put(QStringLiteral("sill"), kp::Table::cursor(birthdayListSchema()));
    for (const Row& r : rows) {
        if (kp::Status st = list->append({{QStringLiteral("dogtar"), r.date},
                                          {QStringLiteral("adsoyad"), r.name},
                                          {QStringLiteral("telefon"), r.phone},
                                          {QStringLiteral("yakinlik"), r.relation},
                                          {QStringLiteral("ogrenci"), r.student},
                                          {QStringLiteral("sinif"), r.cls},
                                          {QStringLiteral("no"), r.no},
                                          {QStringLiteral("d_aygun"), monthDayKey(r.date)}});
            !st)
            return st;
    }
    list->goTop();
    return list;
}

// The day is captured by value: the filter keeps the date it was made with, even past midnight.
std::function<bool(const kp::Table&)> birthdayFilter(const QDate& today) {
    return [today](const kp::Table& t) { return birthdayOn(t.d(QStringLiteral("dogtar")), today); };
}

std::array<int, 4> countGroups(kp::Table& list) {
    std::array<int, 4> n{0, 0, 0, 0};
    const int keep = list.recno();
    for (list.goTop(); !list.eof(); list.skip()) {
        const int g = groupOf(list.s(QStringLiteral("yakinlik")));
        if (g >= 0) ++n[size_t(g)];
    }
    list.go(keep);
    return n;
}

kp::Result<std::array<QString, 4>> storedGreetings() {
    if (kp::Status st = dosyaac(QStringLiteral("dogumgunu"), DataFolder); !st) return st;
    kp::Table& t = kp::ws()[QStringLiteral("dogumgunu")];
    std::array<QString, 4> out;
    // The position of a row is its group, so the order of the table matters. A row that does not
    // exist leaves an empty greeting.
    for (int r = 1; r <= 4; ++r)
        if (t.go(r)) out[size_t(r - 1)] = kp::trim(t.s(QStringLiteral("dogmesaj")));
    return out;
}

kp::Status saveGreetings(const std::array<QString, 4>& texts) {
    if (kp::Status st = dosyaac(QStringLiteral("dogumgunu"), DataFolder); !st) return st;
    kp::Table& t = kp::ws()[QStringLiteral("dogumgunu")];
    for (int r = 1; r <= 4; ++r) {
        // A table that lost rows gets them back with their group's name.
        while (t.reccount() < r)
            if (kp::Status st = t.append({{QStringLiteral("dogkim"), kp::trUpper(relationOf(t.reccount()))}}); !st)
                return st;
        if (!t.go(r)) return kp::Status::error(QStringLiteral("Doğum günü mesajları kaydedilemedi."));
        if (kp::Status st = t.replace(QStringLiteral("dogmesaj"), kp::trim(texts[size_t(r - 1)])); !st) return st;
    }
    return t.flush();
}

kp::Result<kp::Table*> buildBirthdayQueue(kp::Table& list, const std::array<QString, 4>& greetings,
                                          const std::array<bool, 4>& ticked) {
    // Indexed by group, so the order must follow BirthdayGroup.
    static const char* roles[] = {"KENDISI", "ANNE", "BABA", "OGRETMEN"};
    kp::Table* q = newSendQueue(40, 4);
    const int keep = list.recno();
    kp::Status st;
    for (list.goTop(); st && !list.eof(); list.skip()) {
        const int g = groupOf(list.s(QStringLiteral("yakinlik")));
        const QString phone = list.s(QStringLiteral("telefon"));
        // The test for g < 0 must stay in front, since ticked is indexed with g.
        if (g < 0 || !ticked[size_t(g)] || kp::trim(phone).isEmpty()) continue;
        // For a mother's row gonderilen is the student, mmm1 the mother herself and kime "ANNE"; a
        // teacher's row has the teacher's own name in both fields.
        st = q->append({{QStringLiteral("m_telefon"), phone},
                        {QStringLiteral("m_mesaj1"), greetings[size_t(g)]},
                        {QStringLiteral("gonderilen"),
                         list.s(QString::fromLatin1(g == Teachers ? "adsoyad" : "ogrenci"))},
                        {QStringLiteral("kime"), QString::fromLatin1(roles[g])},
                        {QStringLiteral("mesajtur"), QStringLiteral("DOGUMGUNU")},
                        {QStringLiteral("mmm1"), list.s(QStringLiteral("adsoyad"))},
                        {QStringLiteral("DBFYER"), list.recno()}});
    }
    list.go(keep);
    if (!st) return st;
    q->goTop();
    return q;
}

}  // namespace kc
