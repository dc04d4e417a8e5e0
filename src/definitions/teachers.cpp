/*
 * Turns the values of a teacher card into record fields and checks, stores and exports teachers
 * without touching any widget. saveTeacher() refuses a card without a name, derives the full name
 * and the level string, writes all fields in one call and then logs the change. The kiosk code
 * functions work on the first six characters of gorev, and photos are copied into a folder
 * relative to the working directory.
 */
#include "definitions/teachers.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

const QString kOgretmen = QStringLiteral("ogretmen");

}  // namespace

// Trailing blanks go from both parts before joining, and the result is cut to 25 characters.
QString teacherFullName(const QString& ograd, const QString& ogrsoy) {
    return (kp::rtrim(ograd) + u' ' + kp::rtrim(ogrsoy)).left(25);
}

// Splits at the last blank, which stays with the first part: "ALİ CAN KAYA" gives "ALİ CAN " and
// "KAYA". A name of three characters or fewer, or one without a blank, comes back unsplit.
NameSplit splitFullName(const QString& adisoyadi) {
    NameSplit r;
    const QString name = kp::rtrim(adisoyadi);
    const int blank = name.lastIndexOf(u' ');
    if (name.size() <= 3 || blank < 0) return r;
    r.ograd = name.left(blank + 1);
    r.ogrsoy = name.mid(blank + 1);
    r.split = true;
    return r;
}

QString girsinifText(const ClassLevels& levels) {
    QString s;
    bool any = false;
    for (bool on : levels) {
        s += on ? u'1' : u'0';
        any = any || on;
    }
    // No level ticked counts as no restriction: levelsOf() reads the fifteen ones back as all
    // twelve levels ticked.
    return any ? s : QString(15, u'1');
}

ClassLevels levelsOf(const QString& girsinif) {
    ClassLevels r{};
    // Missing characters count as unticked, so "101" gives levels 1 and 3 only.
    for (int n = 1; n <= 12; ++n) r[n - 1] = girsinif.size() >= n && girsinif.at(n - 1) == u'1';
    return r;
}

// Group 0 ticks every level, 1 ticks levels 1 to 8 and 2 ticks 9 to 12; any other number ticks
// none.
ClassLevels levelGroup(int group) {
    ClassLevels r{};
    for (int n = 1; n <= 12; ++n)
        r[n - 1] = group == 0 || (group == 1 && n <= 8) || (group == 2 && n >= 9);
    return r;
}

int subjectPosition(double stored) {
    const int n = int(stored);
    // Fractions and numbers outside the subject list become 0, meaning no subject: 3.0 gives 3,
    // while 2.5 is cut to 2, differs from the stored value and gives 0.
    return n == stored && n >= 1 && n <= ctx().ders_adet ? n : 0;
}

QString teacherCardRefusal(const TeacherCard& card) {
    if (kp::trim(card.ograd).isEmpty() || kp::trim(card.ogrsoy).isEmpty())
        return QStringLiteral("ADI veya SOYADI hanesi boş geçilemez");
    return {};
}

kp::Status saveTeacher(kp::Table& t, const TeacherCard& card, bool isNew, const QString& photo,
                       kp::Status* logStatus) {
    if (const QString why = teacherCardRefusal(card); !why.isEmpty()) return kp::Status::error(why);
    const QString name = teacherFullName(card.ograd, card.ogrsoy);
    std::vector<std::pair<QString, kp::Value>> v = {
        {"ograd", card.ograd},
        {"ogrsoy", card.ogrsoy},
        {"brans", card.brans},
        {"ogrtel3", card.ogrtel3},
        {"tutac", card.tutac},
        {"adisoyadi", name},
        {"girsinif", girsinifText(card.levels)},
    };
    for (int i = 0; i < 3; ++i)
        v.emplace_back(QStringLiteral("ucret%1").arg(i + 1), std::clamp(card.fees[i], 0, 9999));
    for (int i = 0; i < 5; ++i) {
        const int p = card.subjects[i];
        // A position outside the subject list is stored as 0, matching what subjectPosition()
        // returns for it.
        v.emplace_back(QStringLiteral("brans%1").arg(i + 1), p >= 1 && p <= ctx().ders_adet ? p : 0);
    }
    // Without a new photo the field is left out of the write, so a changed teacher keeps the
    // present one.
    if (!photo.isEmpty()) v.emplace_back(QStringLiteral("resimyer"), photo);
    kp::Status st = isNew ? t.append(v) : t.replace(v);
    if (!st) return st;
    // The description keeps the first subject as the box holds it, 15 characters.
    const QString subject = kp::padRight(card.brans, 15);
    const kp::Status logged = isNew ? logOgretmenYeni(kp::rtrim(name), subject)
                                    : logOgretmenDegisiklik(kp::rtrim(name), subject);
    // The record is already written here, so a failed log entry is reported only through logStatus
    // and the save still succeeds.
    if (logStatus) *logStatus = logged;
    kp::ws().select(kOgretmen);
    return {};
}

QString kioskCodeRefusal(kp::Table& ogretmen, const QString& code, int ownRecno) {
    // The check gets no promise to leave the cursor alone, so position and selected area are
    // restored afterwards.
    const int keep = ogretmen.recno();
    const QString why = kc::kioskCodeRefusal(code, {kOgretmen, ownRecno});
    ogretmen.go(keep);
    kp::ws().select(kOgretmen);
    return why;
}

kp::Status setTeacherKioskCode(kp::Table& ogretmen, const QString& code) {
    const QString rest = ogretmen.c("gorev").mid(6);
    // Padding to six keeps the rest of the field in place: "42" is stored as "42" and four blanks,
    // followed by the old text from the seventh character on.
    return ogretmen.replace("gorev", kp::padRight(kp::trim(code), 6) + rest);
}

kp::Result<QString> storeTeacherPhoto(const QString& source, const QString& fullName) {
    const QFileInfo src(source);
    if (!src.isFile() || !src.isReadable())
        return kp::Status::error(QStringLiteral("Resim dosyası okunamadı: %1").arg(src.fileName()));
    QString ext = kp::trLower(src.suffix());
    if (ext.isEmpty() || ext.size() > 4) ext = QStringLiteral("jpg");
    const QString rel = QStringLiteral("fotograflar/ogt_") + safeFileName(kp::trim(fullName)) +
                        u'.' + ext;
    // The chosen file is already the stored photo; going on would remove the source itself.
    if (QFileInfo(rel).absoluteFilePath() == src.absoluteFilePath()) return rel;
    QDir().mkpath(QStringLiteral("fotograflar"));
    const QString part = rel + QStringLiteral(".yeni");
    // QFile::copy() does not overwrite, so a leftover partial file would make it fail. Copying
    // under a temporary name leaves the present photo untouched if the copy fails.
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        QFile::remove(part);
        return kp::Status::error(QStringLiteral("Resim fotoğraf klasörüne kopyalanamadı: %1").arg(rel));
    }
    // QFile::rename() does not replace an existing file either.
    QFile::remove(rel);
    if (!QFile::rename(part, rel)) {
        QFile::remove(part);
        return kp::Status::error(QStringLiteral("Resim fotoğraf klasörüne kopyalanamadı: %1").arg(rel));
    }
    return rel;
}

bool namedTeacher(const kp::Table& r) { return namedRow(r); }

kp::Result<QString> exportTeachers(kp::Table& ogretmen, const QString& fileName) {
    std::vector<kp::SheetColumn> cols;
    for (const kp::FieldDef& f : ogretmen.fields()) {
        // Field names are ASCII: plain lower case (the Turkish one would turn I into ı).
        const QString name = f.name.toLower();
        // gorev, the field with the kiosk code, is kept out of the sheet.
        if (name != QStringLiteral("gorev")) cols.push_back({f.name, name});
    }
    const QString path = kp::xlsxName(fileName);
    // The blank row a new teacher table starts with is nobody.
    ogretmen.setFilter(namedTeacher);
    const kp::Status st = kp::writeTableXlsx(path, ogretmen, cols);
    // Cleared before the status is examined, so a failed export does not leave the table filtered.
    ogretmen.setFilter({});
    if (!st) return st;
    return path;
}

}  // namespace kc
