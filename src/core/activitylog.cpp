/*
 * Builds the rows of the activity log and appends them to a daily table. Each named writer only
 * chooses the texts for its action and passes them to logYaz, which finds the table name, opens
 * the table, adds the time and the user from the Context and appends. The writers hand the status
 * of logYaz back to their caller, so a failed write is reported there and not here.
 */
#include "core/activitylog.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

// Day and month are padded with zeros, so names have a fixed form, but with the day first they do
// not sort by date.
QString logName(const QDate& day) {
    return QStringLiteral("log_%1_%2_%3")
        .arg(day.day(), 2, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.year(), 4, 10, QChar(u'0'));
}

QString todayLogName() { return logName(kp::clock().today()); }

QString currentLogName() {
    // A logdosya of blanks counts as unset. While it is set it wins over the clock, so rows
    // written after midnight still go to the table it names.
    const QString n = kp::trim(ctx().logdosya);
    return n.isEmpty() ? todayLogName() : n;
}

QString logDeger(const kp::Decimal& v) { return v.str(10, 0); }

kp::Status logYaz(const LogRow& row) {
    // Read before the open, because opening the log table can change the selected one.
    const QString previous = kp::ws().selectedAlias();
    const QString name = currentLogName();
    // Shared always: other PCs append to the same day's table (and their main menu holds it).
    kp::Status st = dosyaacShared(name, LogFolder);
    if (!st) return st;
    // The workspace is asked for the lower-case form of the name, whatever case logdosya has.
    kp::Table* t = kp::ws().get(name.toLower());
    if (!t) return kp::Status::error(QString::fromUtf8("İşlem kaydı tablosu açılamadı."));
    st = t->append({{"saat", kp::Value(kp::clock().time().toString("HH:mm:ss"))},
                    {"kart", kp::Value(row.kart)},
                    {"islem", kp::Value(row.islem)},
                    {"kayit", kp::Value(row.kayit)},
                    {"aciklama", kp::Value(row.aciklama)},
                    {"kullanici", kp::Value(ctx().mf_adsoy)},
                    {"deger1", kp::Value(row.deger1)},
                    {"deger2", kp::Value(row.deger2)}});
    // Comes before st is returned, so a failed append restores the caller's selection too. The
    // isOpen test covers a table that is no longer open.
    if (!previous.isEmpty() && kp::ws().isOpen(previous)) kp::ws().select(previous);
    return st;
}

kp::Status logYaz(const QString& kart, const QString& islem, const QString& kayit,
                  const QString& aciklama, const QString& deger1, const QString& deger2) {
    return logYaz(LogRow{kart, islem, kayit, aciklama, deger1, deger2});
}

namespace {
const QString kOgrenci = QString::fromUtf8("ÖĞRENCİ");
const QString kOgretmen = QString::fromUtf8("ÖĞRETMEN");
QString u8(const char* s) { return QString::fromUtf8(s); }
// Only the first name is trimmed, which drops the padding of a table field: "Ali   " and "Kaya"
// give "Ali Kaya".
QString studentName(const QString& adi, const QString& soyadi) {
    return kp::trim(adi) + " " + soyadi;
}
}  // namespace

kp::Status logOgrenciYeniKayit(const QString& adi, const QString& soyadi) {
    const QString n = studentName(adi, soyadi);
    return logYaz(kOgrenci, u8("Yeni Kayıt"), n, n);
}

kp::Status logOgrenciGuncelleme(const QString& adi, const QString& soyadi) {
    const QString n = studentName(adi, soyadi);
    return logYaz(kOgrenci, u8("Bilgi Güncelleme"), n, n);
}

// This and the next two writers share the same action text; only the description tells archiving,
// deletion with open debt and full deletion apart.
kp::Status logOgrenciArsiv(const QString& name) {
    return logYaz(kOgrenci, u8("Öğrenci Silme"), name,
                  u8("silinenler-arşiv bölümüne gönderildi >> ") + name);
}

kp::Status logOgrenciSilBorcDuruyor(const QString& name) {
    return logYaz(kOgrenci, u8("Öğrenci Silme"), name, u8("silindi, muhasebe borcu duruyor >> ") + name);
}

kp::Status logOgrenciTamamenSil(const QString& name) {
    return logYaz(kOgrenci, u8("Öğrenci Silme"), name, u8("kaydı tamamen silindi >> ") + name);
}

kp::Status logOgretmenYeni(const QString& name, const QString& firstSubject) {
    return logYaz(kOgretmen, u8("Yeni Öğretmen Kaydı"), name, name + "  " + firstSubject);
}

kp::Status logOgretmenDegisiklik(const QString& name, const QString& firstSubject) {
    return logYaz(kOgretmen, u8("Öğretmen BilgiDeğiş"), name, name + "  " + firstSubject);
}

// The record field gets the exam name alone; the list title appears only in the description.
kp::Status logSinavYeni(const QString& listTitle, const QString& examName) {
    return logYaz("SINAV", u8("Yeni Sınav Tanımla"), examName, listTitle + " >> " + examName);
}

kp::Status logSinavDegisiklik(const QString& listTitle, const QString& examName) {
    return logYaz("SINAV", u8("SınavBilgiDeğişiklik"), examName, listTitle + " >> " + examName);
}

QString sinavListeBasligi(int examType, const QString& typeName, const QString& levelName) {
    // Type 5 still gets the level name, type 6 does not.
    if (examType >= 1 && examType <= 5) return typeName + "   " + levelName;
    return typeName;
}

kp::Result<bool> logUcretDegisikligi(const QString& name, const kp::Decimal& oldTotal,
                                     const kp::Decimal& newTotal) {
    // The exact amounts are compared, not their logged form: a change from 950.50 to 950.60 writes
    // a row although both values read 951 in it.
    if (oldTotal == newTotal) return false;
    kp::Status st = logYaz(kOgrenci, u8("Ücret Değişikliği"), name,
                           u8("Toplam Ücret Değişikliği yapıldı >> ") + name, logDeger(oldTotal),
                           logDeger(newTotal));
    if (!st) return st;
    return true;
}

// The caller decides the kind; the amount is not examined here to tell a change from a deletion.
kp::Status logTahsilat(Tahsilat kind, const QString& name, const kp::Decimal& amount) {
    switch (kind) {
    case Tahsilat::Yeni:
        return logYaz(kOgrenci, u8("Yeni Tahsilat"), name, u8("Ödeme Tahsilatı yapıldı >> ") + name,
                      logDeger(amount));
    case Tahsilat::Degisiklik:
        return logYaz(kOgrenci, u8("Tahsilat Değişiklik"), name,
                      u8("Tahsilat Değişikliği yapıldı >> ") + name, logDeger(amount));
    case Tahsilat::Silme:
        // A deletion logs 0 and ignores `amount`.
        return logYaz(kOgrenci, u8("Tahsilat Silme"), name,
                      u8("Tahsilat Silme İşlemi yapıldı >> ") + name, logDeger(kp::Decimal()));
    }
    // Reached only with a value outside the three kinds; it reports success without writing a row.
    return {};
}

// The folder is stored twice: as given in the record field and padded to 40 characters at the end
// of the description.
kp::Status logYedek(int schoolYear, const QString& folder) {
    return logYaz("YEDEK", u8("Yedekleme İşlemi"), folder,
                  QString::number(schoolYear) + u8(" Yedekleme işlemi Yapıldı >>") +
                      kp::padRight(folder, 40));
}

kp::Status logGeriYukle(const QString& folder) {
    return logYaz("YEDEK", u8("Yedekten Geri Yükle"), folder,
                  u8("Yedekten Geri Yükleme İşlemi Yapıldı >>") + kp::padRight(folder, 40));
}

}  // namespace kc
