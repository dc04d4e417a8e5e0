/*
 * Copies the sessions of a date range out of the session table and later turns the ticked ones
 * into a batch ordered by person. smsSessionList fills a table of its own with every row ticked;
 * smsBatch reads the ticks back from such a list and copies the chosen rows once more, adding the
 * name of the student or teacher. smsRangeRefusal only compares dates and touches no table. A
 * failed copy ends the copying, and its status is returned in place of the table.
 */
#include "sessions/kiosk/sessionsms.h"

#include "platform/query.h"
#include "platform/text.h"

namespace kc::kiosk {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
QString trimmed(const kp::Table& t, const char* f) { return kp::trim(t.c(QString::fromLatin1(f))); }
// Person, date and hour as one text key. The date is written year first so that text order is date
// order, and the hour has a fixed width of 2 so that 9 comes before 10.
QString sortKey(const kp::Table& r, const char* person) {
    return r.c(QString::fromLatin1(person)) + r.d(QStringLiteral("derstar")).toString(QStringLiteral("yyyyMMdd")) +
           kp::str(r.n(QStringLiteral("saat1")), 2);
}
}  // namespace

kp::Result<kp::TablePtr> smsSessionList(kp::Table& t, const QDate& from, const QDate& to) {
    kp::TablePtr list = kp::Table::cursor({{QStringLiteral("secim"), 'N', 1, 0},
                                           {QStringLiteral("derstar"), 'D', 8, 0},
                                           {QStringLiteral("saat1"), 'N', 2, 0},
                                           {QStringLiteral("saat2"), 'C', 5, 0},
                                           {QStringLiteral("ogrenci"), 'C', 25, 0},
                                           {QStringLiteral("sinif"), 'C', 12, 0},
                                           {QStringLiteral("ogretmen"), 'C', 25, 0},
                                           {QStringLiteral("ders"), 'C', 20, 0},
                                           {QStringLiteral("aciklama"), 'C', 25, 0},
                                           {QStringLiteral("sonuc"), 'L', 1, 0},
                                           {QStringLiteral("ogr_id"), 'C', 15, 0},
                                           {QStringLiteral("dbfyer"), 'N', 10, 0}});
    // A Status tests true on success, so `!failed` means that an earlier row went wrong and the
    // rest are passed over.
    kp::Status failed;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        if (!failed || r.n(QStringLiteral("derstur")) >= 9) return;
        if (trimmed(r, "ogrenci") == QStringLiteral("KAPALI") || trimmed(r, "ogretmen") == QStringLiteral("KAPALI")) return;
        const QDate d = r.d(QStringLiteral("derstar"));
        if (!d.isValid() || d < from || d > to) return;
        failed = list->append();
        if (failed) failed = list->gatherFrom(r);
        // Set after the copy so that the copy cannot overwrite them; `dbfyer` keeps the record
        // number of the source row.
        if (failed)
            failed = list->replace({{QStringLiteral("secim"), kp::Value(1)}, {QStringLiteral("dbfyer"), kp::Value(r.recno())}});
    });
    if (!failed) return failed;
    return kp::query::orderBy(*list, [](const kp::Table& r) { return sortKey(r, "ogrenci"); });
}

QString smsRangeRefusal(const QDate& from, const QDate& to, const QDate& today) {
    if (to < from) return u8("Bitiş tarihi, Başlama tarihinden önce olamaz, tarihleri kontrol ederek tekrar deneyiniz.");
    // The end is not before the start by now, so testing the start is enough. With today the 10th,
    // 10 to 12 passes and 9 to 12 is refused.
    if (from < today)
        return u8("Bulunduğumuz günden öncesi için mesaj bildiriminde bulunamaktasınız, Başlama tarihini kontrol derek "
                  "tekrar deneyiniz.");
    return {};
}

kp::Result<kp::TablePtr> smsBatch(kp::Table& list, bool teachers, bool held, const QString& cls) {
    const QString wanted = kp::trim(cls);
    kp::Schema schema = list.fields();
    schema.push_back({QStringLiteral("adisoyadi"), 'C', 25, 0});
    kp::TablePtr batch = kp::Table::cursor(schema);
    kp::Status failed;
    kp::query::forEachRow(list, [&](kp::Table& r) {
        if (!failed || int(r.n(QStringLiteral("secim"))) != 1 || r.l(QStringLiteral("sonuc")) != held) return;
        // The class narrows student batches only; a blank one lets every class through.
        if (!teachers && !wanted.isEmpty() && trimmed(r, "sinif") != wanted) return;
        failed = batch->append();
        if (failed) failed = batch->gatherFrom(r);
        if (failed) failed = batch->replace(QStringLiteral("adisoyadi"), r.value(teachers ? QStringLiteral("ogretmen") : QStringLiteral("ogrenci")));
    });
    if (!failed) return failed;
    return kp::query::orderBy(*batch, [teachers](const kp::Table& r) { return sortKey(r, teachers ? "ogretmen" : "ogrenci"); });
}

}  // namespace kc::kiosk
