/*
 * Stores the kiosk's settings and manages the students' entry codes for the setup forms. Each
 * store function checks or corrects its value, opens the settings table and writes one row; where
 * the running program holds a copy in ctx(), that copy changes only after the write has succeeded.
 * The code functions open the student table of the year, work through it in name order and draw,
 * print or export the codes. Failures come back as a Status or Result, and nothing here shows a
 * message itself.
 */
#include "sessions/kiosk/kiosksetup.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/kioskcode.h"
#include "core/procs.h"
#include "core/settings.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sessions/booking/bookingsettings.h"

namespace kc::kiosk {
namespace {

const QString kOgrenci = QStringLiteral("ogrenci");
const QString kNameOrder = QStringLiteral("adsoyadx");

kp::Result<kp::Table*> students() {
    if (kp::Status st = dosyaac(kOgrenci, YearFolder); !st) return st;
    // The pointer leads into the workspace, which keeps the table; callers must not delete it.
    return &kp::ws()[kOgrenci];
}

// The student table in name order without a filter, for walks and exports; puts its order,
// filter and row back when it goes.
class NameOrderWalk {
public:
    // Row 0 stands for "was at the end", where there is no current row to return to.
    explicit NameOrderWalk(kp::Table& t) : t_(t), order_(t.order()), recno_(t.eof() ? 0 : t.recno()) {
        t_.setFilter({});
        t_.setOrder(kNameOrder);
    }
    ~NameOrderWalk() {
        t_.setOrder(order_);
        // The order is set back before the row is sought; if there was no row, or it can no longer
        // be reached, the table goes to its top.
        if (recno_ == 0 || !t_.go(recno_)) t_.goTop();
    }

private:
    kp::Table& t_;
    QString order_;
    int recno_;
};

kp::Result<SettingsTable> settings() { return SettingsTable::open(); }

}  // namespace

kp::Status applyLimitToAll(const QString& field, int value) {
    auto t = students();
    if (!t) return t.status();
    // The row numbers are collected before anything is written, so the replacements cannot disturb
    // the walk.
    const std::vector<int> rows = liveRows(**t, [](const kp::Table&) { return true; });
    const int keep = (*t)->eof() ? 0 : (*t)->recno();
    kp::Status result;
    for (int r : rows) {
        (*t)->go(r);
        if (kp::Status st = (*t)->replace(field, kp::Value(value)); !st) {
            // The first failure ends the loop; rows written before it keep the new value. The
            // caller's row is still restored below.
            result = st;
            break;
        }
    }
    if (keep == 0 || !(*t)->go(keep)) (*t)->goTop();
    return result;
}

kp::Status storeTeacherMax(int value) {
    auto s = settings();
    if (!s) return s.status();
    if (kp::Status st = s->setN(booking::RowTeacherMax, value); !st) return st;
    // The table receives the value as given, the context the one repairTeacherMax() makes of it.
    ctx().ogretmenmax = repairTeacherMax(value).value;
    return {};
}

WindowChoice windowShown(int stored) {
    if (stored == booking::WindowThisWeek) return {2, 0};
    if (stored == booking::WindowNextWeek) return {3, 0};
    // Positive values are a number of days, capped at 99 for display: 25 gives {4, 25} and 150
    // gives {4, 99}.
    if (stored >= 1) return {4, std::min(stored, 99)};
    return {1, 0};  // -1, 0 and anything below -3
}

kp::Result<WindowChoice> storeWindow(const WindowChoice& chosen) {
    WindowChoice now = chosen;
    int stored = booking::WindowThisAndNextWeek;
    switch (chosen.option) {
    case 2: stored = booking::WindowThisWeek; break;
    case 3: stored = booking::WindowNextWeek; break;
    case 4:
        // Days outside 1 to 99 become 10, so option 4 with 0 or 120 stores 10. An unknown option
        // falls back to 1. The corrected choice is returned, so the caller can show what was
        // really stored.
        if (now.days < 1 || now.days > 99) now.days = 10;
        stored = now.days;
        break;
    default: now.option = 1; break;
    }
    if (now.option != 4) now.days = 0;
    auto s = settings();
    if (!s) return s.status();
    if (kp::Status st = s->setN(booking::RowBookingWindow, stored); !st) return st;
    return now;
}

QString exitCodeLengthText() {
    return QStringLiteral("Kiosk şifre ekranından çıkış şifresi 6 rakamlı bir sayı olmalıdır.");
}

kp::Status storeExitCode(int code) {
    if (!booking::validExitCode(code)) return kp::Status::error(exitCodeLengthText());
    // Storing the present code again skips the comparison with the codes in use.
    if (code != ctx().cikissifre) {
        // The exit code ends the kiosk before any student is looked for: a code somebody holds
        // would lock that person out and let them end the kiosk.
        auto book = KioskCodeBook::read();
        if (!book) return book.status();
        // An empty answer means that the code is free; otherwise the text is the reason and goes
        // to the caller as the error.
        if (QString why = book->refusal(QString::number(code), {}); !why.isEmpty()) return kp::Status::error(why);
    }
    auto s = settings();
    if (!s) return s.status();
    if (kp::Status st = s->setN(booking::RowExitCode, code); !st) return st;
    ctx().cikissifre = code;
    return {};
}

QString idleRangeText() {
    return QStringLiteral("Kiosk bekleme süresi 10 ile 600 saniye arasında olmalıdır.");
}

kp::Status storeIdleSeconds(int seconds) {
    // Both limits are allowed: 10 and 600 are stored, 9 and 601 are refused before the table is
    // opened.
    if (seconds < 10 || seconds > 600) return kp::Status::error(idleRangeText());
    auto s = settings();
    if (!s) return s.status();
    return s->setN(booking::RowKioskIdle, seconds);
}

kp::Status storeSameGradeExempt(const QString& prefix) {
    auto s = settings();
    if (!s) return s.status();
    return s->setD(booking::RowSameGradeExempt, kp::trim(prefix));
}

const std::array<Question, 8>& questions() {
    static const QStringList yesNo = {QStringLiteral("EVET"), QStringLiteral("HAYIR")};
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::array<Question, 8> list = {{
        {13, QStringLiteral("Birebir işlemlerinde kullanılacak haftalık tablo"),
         {QStringLiteral("AYRINTILI TABLO"), QStringLiteral("TERMAL YAZICI"), QStringLiteral("YARIM SAYFA TABLO"),
          QStringLiteral("TAM SAYFA TABLO")}},
        {14, QStringLiteral("Kioskta İZİN BELGELERİ butonu görünsün mü ?"), yesNo},
        {17, QStringLiteral("Kiosktan kullanılacak yazıcı türü ?"),
         {QStringLiteral("TERMAL YAZICI"), QStringLiteral("LASER YAZICI")}},
        {18, QStringLiteral("Kioskta Öğrenci etüt silme yapabilsin mi ?"), yesNo},
        {19, QStringLiteral("Kioskta Öğrenci konu seçmeden etüt alabilsin mi ?"), yesNo},
        {20, QStringLiteral("Kiosktan Öğretmen birebir alabilsin mi ?"), yesNo},
        {26, QStringLiteral("Kiosktan alınacak öğretmen bilgi fişi :"), {QStringLiteral("GÜNLÜK"), QStringLiteral("HAFTALIK")}},
        {27, QStringLiteral("Kiosktan Öğrenci birebir alabilsin mi ?"), yesNo},
    }};
    return list;
}

QString questionShown(int row, const QString& stored) {
    const QString t = kp::trim(stored);
    switch (row) {
    case booking::RowWeekTable: return t.isEmpty() ? QStringLiteral("AYRINTILI TABLO") : t;
    case booking::RowKioskPrinter:
        // Only the beginning is compared, so text after "LASER YAZICI" does no harm; an empty or
        // unknown value shows as "TERMAL YAZICI". The teacher slip below falls back to "GÜNLÜK" in
        // the same way.
        return t.startsWith(QStringLiteral("LASER YAZICI")) ? QStringLiteral("LASER YAZICI") : QStringLiteral("TERMAL YAZICI");
    case booking::RowTeacherSlip:
        return t.startsWith(QStringLiteral("HAFTALIK")) ? QStringLiteral("HAFTALIK") : QStringLiteral("GÜNLÜK");
    default: return booking::yesNoShown(stored);
    }
}

kp::Status saveQuestions(const std::array<QString, 8>& values) {
    auto s = settings();
    if (!s) return s.status();
    // values[i] goes to row kQuestionRows[i], so the caller must keep that order. A failed write
    // stops the loop, and the answers before it stay stored.
    for (size_t i = 0; i < kQuestionRows.size(); ++i)
        if (kp::Status st = s->setD(kQuestionRows[i], values[i]); !st) return st;
    return {};
}

kp::Result<int> drawKioskCodes(bool all, RandomSource& random) {
    auto t = students();
    if (!t) return t.status();
    kp::Table& s = **t;
    auto book = KioskCodeBook::read();
    if (!book) return book.status();
    kp::ws().select(kOgrenci);
    NameOrderWalk walk(s);
    std::vector<int> rows;
    for (s.goTop(); !s.eof(); s.skip()) {
        if (kp::trim(s.c(QStringLiteral("adisoyadi"))).isEmpty()) continue;
        // Without `all` only codes shorter than six characters after trimming are replaced:
        // "12345" is drawn anew, "123456" stays. Rows are gathered first and written in a second
        // loop, in name order.
        if (all || kp::trim(s.c(QStringLiteral("ogrpk"))).size() < 6) rows.push_back(s.recno());
    }
    int written = 0;
    for (int r : rows) {
        s.go(r);
        const QString name = kp::trim(s.c(QStringLiteral("adisoyadi")));
        const QString code = book->draw({kOgrenci, r}, name, random);
        // No code left or a failed write ends the run with an error; students already dealt with
        // keep their new codes.
        if (code.isEmpty()) return kp::Status::error(QStringLiteral("Boş giriş şifresi kalmadı."));
        if (kp::Status st = s.replace(QStringLiteral("ogrpk"), kp::Value(code)); !st) return st;
        ++written;
    }
    return written;
}

kp::Status printKioskCodes(const QString& layout, const QString& sinif) {
    auto t = students();
    if (!t) return t.status();
    kp::Table& s = **t;
    const QString cls = kp::trim(sinif);
    s.setOrder(kNameOrder);
    // Rows without a name (the table's blank first row) are nobody's code.
    s.setFilter([cls](const kp::Table& r) {
        // An empty class lets every named student through. The class is captured by value, so the
        // filter does not depend on a local variable.
        return !kp::trim(r.c(QStringLiteral("adisoyadi"))).isEmpty() &&
               (cls.isEmpty() || kp::trim(r.c(QStringLiteral("sinif"))) == cls);
    });
    s.goTop();
    kp::ws().select(kOgrenci);
    // The status is held until the filter is off, so a failed preview does not leave the table
    // restricted to one class.
    const kp::Status st = kp::report::previewReport(layout, kOgrenci);
    s.setFilter({});
    s.goTop();
    return st;
}

kp::Result<QString> exportKioskCodes(const QString& fileName) {
    auto t = students();
    if (!t) return t.status();
    NameOrderWalk walk(**t);
    const QString path = kp::xlsxName(fileName);
    const std::vector<kp::SheetColumn> cols = {
        {QStringLiteral("no"), QStringLiteral("no")},
        {QStringLiteral("sinif"), QStringLiteral("sinif")},
        {QStringLiteral("adisoyadi"), QStringLiteral("adisoyadi")},
        {QStringLiteral("ogrpk"), QStringLiteral("ogrpk")},
    };
    if (kp::Status st = kp::writeTableXlsx(path, **t, cols); !st) return st;
    // Returns the path made by xlsxName(), the one actually written, rather than the name passed
    // in.
    return path;
}

}  // namespace kc::kiosk
