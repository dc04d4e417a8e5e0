/*
 * Prepares the tables for a kiosk visit and finds out who is standing at the screen. prepareKiosk
 * must run first, as the teacher search reads the list it builds. Door then collects six digits or
 * a card code, an attempt looks for the matching row and shows that person, and handOver passes a
 * student on to the next form. The result travels through the shared context and through the
 * current row of the student table or teacher list, so code that moves those rows changes who is
 * meant.
 */
#include "sessions/kiosk/kioskdoor.h"

#include <QFileInfo>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "core/settings.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::kiosk {
namespace {

const QString kOgrenci = QStringLiteral("ogrenci");
const QString kOgretmen = QStringLiteral("ogretmen");

kp::Table& students() { return kp::ws()[kOgrenci]; }

}  // namespace

// ---------------------------------------------------------------- start

int storedExitCode() {
    // Settings that cannot be opened and a stored code that is not valid both give 0, so the
    // caller sees one case: no usable code.
    auto s = SettingsTable::open();
    const int code = s ? s->whole(booking::RowExitCode) : 0;
    return booking::validExitCode(code) ? code : 0;
}

QString exitCodeMissingText() {
    return QStringLiteral("Kiosk ekranından çıkış şifresi tanımlanmamış. Kiosk açılmadan önce çıkış şifresini "
                          "tanımlayınız.");
}

QString exitCodeMissingNoRightText() {
    return QStringLiteral("Kiosk ekranından çıkış şifresi tanımlanmamış. Kiosk, yönetici çıkış şifresini "
                          "tanımladıktan sonra açılabilir.");
}

kp::Status prepareKiosk() {
    // Everything is closed before the tables are opened again, so no filter, order or row position
    // of an earlier use carries over. The teacher list comes last because it is copied from the
    // open teacher table.
    kp::ws().closeAll();
    ctx().ogretmenyer = 0;
    for (const char* t : {"mesaj34", "birebir_s", "birebir", "ogretmen", "ogrenci", "sinif"})
        if (kp::Status st = dosyaac(QString::fromLatin1(t), YearFolder); !st) return st;
    for (const char* t : {"konular", "sabitler", "calismayer"})
        if (kp::Status st = dosyaac(QString::fromLatin1(t), DataFolder); !st) return st;
    for (const char* t : {"birebir_s", "birebir", "ogretmen", "ogrenci", "sinif", "konular", "calismayer"})
        kp::ws()[QString::fromLatin1(t)].setOrder(QString());
    auto s = SettingsTable::open();
    if (!s) return s.status();
    ctx().ogretmenmax = repairTeacherMax(s->whole(booking::RowTeacherMax)).value;
    return buildTeacherList();
}

kp::Status buildTeacherList() {
    // Context field ogretmenyer holds a record number of this list, not of the teacher table, so a
    // stored value has meaning only for the list it was taken from.
    kp::Table& t = kp::ws()[kOgretmen];
    auto list = kp::query::select(t, [](const kp::Table& r) { return !kp::trim(r.c(QStringLiteral("adisoyadi"))).isEmpty(); });
    if (!list) return list.status();
    kp::TablePtr cursor = list.value();
    if (kp::Status st = cursor->addTag({QStringLiteral("adsoyadx"), QStringLiteral("adisoyadi")}); !st) return st;
    if (kp::Status st = cursor->addTag({QStringLiteral("bransx"), QStringLiteral("brans")}); !st) return st;
    cursor->setOrder(QStringLiteral("bransx"));
    cursor->goTop();
    kp::ws().put(kTeacherList, cursor);
    return {};
}

// ---------------------------------------------------------------- identification

QString Door::invalidCodeText() { return QStringLiteral("geçersiz kod"); }
QString Door::noStudentText() { return QStringLiteral("girilen kodda öğrenci bulunamadı"); }
QString Door::noTeacherText() { return QStringLiteral("girilen kodda öğretmen bulunamadı"); }

Door::Door() {
    Context& c = ctx();
    // If the settings cannot be read, settings_ keeps its defaults and these are what the context
    // receives.
    if (auto s = SettingsTable::open()) settings_ = booking::readKioskSettings(*s);
    c.cikiskod = settings_.cikiskod;
    c.aygit = settings_.aygit;
    c.etutsil = settings_.etutsil;
    c.konusart = settings_.konusart;
    c.etutver = settings_.etutver;
    c.ensongun = settings_.ensongun;
    c._HAFTALIK = settings_.haftalik;
    c.etutver2 = settings_.etutver2;
    (void)dosyaac(QStringLiteral("konular"), DataFolder);
    (void)dosyaac(kOgrenci, YearFolder);
    c.aktifogr_yer = 0;
    c.ogretmenyer = 0;
    // -1 marks an empty box because 0 is a digit; a zero-filled array would read as the code
    // 000000.
    digits_.fill(-1);
}

void Door::clear() {
    digits_.fill(-1);
    hidePerson();
    kodsira_ = 1;
    kartkod_.clear();
}

// Dropping the filter also undoes the limit to one row that handOver may have set, which would
// otherwise hide all other students.
void Door::reset() {
    clear();
    students().setFilter({});
    // Nobody is identified any more: the forms of the panel get nobody's name from here.
    Context& c = ctx();
    c.aktifogr_yer = 0;
    c.ogretmenyer = 0;
    c.aktifogr.clear();
    c.secogno.clear();
}

// kodsira_ counts from 1 and stops at 6, which keeps the index inside the array. After 123456 a
// further 7 gives 123457.
void Door::digit(int d) {
    digits_[size_t(kodsira_ - 1)] = d;
    if (kodsira_ < 6) ++kodsira_;
    kartkod_.clear();  // the card box is emptied
}

void Door::touchBox(int box) {
    if (box < 1 || box > 6) return;
    kodsira_ = box;
    kartkod_.clear();
}

// The code is text, so leading zeros survive: 0, 4, 2, 1, 1, 7 gives "042117".
QString Door::code() const {
    QString out;
    for (int d : digits_) {
        if (d < 0) return {};
        out += QChar(u'0' + d);
    }
    return out;
}

Door::Outcome Door::cardTyped(const QString& boxText) {
    // Cutting comes before trimming, so 14 characters with a blank at either end shrink to 13 and
    // start no attempt.
    kartkod_ = kp::trim(boxText.left(14));
    if (kartkod_.size() < 14) return Outcome::Nothing;
    return studentAttempt();
}

Door::Outcome Door::studentAttempt() {
    const bool card = kartkod_.size() == 14;
    Context& c = ctx();
    const QString entered = code();
    Outcome out;
    // The exit code is tested before any search, so it wins over a student with the same code and
    // over a card. Unfinished digits and an unset exit code are both empty and must not count as a
    // match.
    if (!entered.isEmpty() && !settings_.cikiskod.isEmpty() && entered == settings_.cikiskod) {
        out = Outcome::Exit;
    } else if (!card && entered.isEmpty()) {
        c.aktifogr_yer = 0;
        out = Outcome::Incomplete;
    } else {
        c.kimgirdi = QStringLiteral("ogrenci");
        out = studentSearch(card);
    }
    // A card code serves one attempt only; the next press of the button goes by the digits again.
    kartkod_.clear();
    return out;
}

Door::Outcome Door::studentSearch(bool card) {
    Context& c = ctx();
    kp::Table& t = students();
    // A filter left by an earlier visit would hide all rows but one from the search.
    t.setFilter({});
    const QString entered = code();
    const QString cardCode = kartkod_;
    // The student table is read afresh: a code or card changed in the office counts now.
    t.refresh();
    for (t.goTop(); !t.eof(); t.skip()) {
        const bool match = card ? t.c(QStringLiteral("resimyer")).left(14) == cardCode
                                : kp::trim(t.c(QStringLiteral("ogrpk"))) == entered;
        if (!match) continue;
        // The loop leaves the table on the matching row, and showStudent and later handOver read
        // the person from there.
        c.aktifogr_yer = t.recno();
        showStudent();
        return Outcome::Student;
    }
    reset();
    c.aktifogr_yer = 0;
    return Outcome::NoStudent;
}

// The exit code is not tested here, so it works only through the student attempt. The search runs
// over the copied list, so a teacher code changed later counts once the list is built again.
Door::Outcome Door::teacherAttempt() {
    Context& c = ctx();
    c.aktifogr_yer = 0;
    const QString entered = code();
    kartkod_.clear();
    if (entered.isEmpty()) {
        c.ogretmenyer = 0;
        // Only a teacher is taken off the screen; a student shown before stays visible.
        if (shown_ == Shown::Teacher) hidePerson();
        return Outcome::Incomplete;
    }
    c.kimgirdi = QStringLiteral("ogretmen");
    kp::Table& list = kp::ws()[kTeacherList];
    for (list.goTop(); !list.eof(); list.skip()) {
        if (list.c(QStringLiteral("gorev")).left(6) != entered) continue;
        c.ogretmenyer = list.recno();
        showTeacher();
        return Outcome::Teacher;
    }
    reset();
    c.ogretmenyer = 0;
    return Outcome::NoTeacher;
}

void Door::showStudent() {
    const kp::Table& t = students();
    shown_ = Shown::Student;
    name_ = kp::trim(t.c(QStringLiteral("adisoyadi")));
    second_ = kp::trim(t.c(QStringLiteral("no")));
    sinif_ = kp::trim(t.c(QStringLiteral("sinif")));
    // The photo as the photo naming of row 10 says; the missing-photo picture is not shown here.
    const QString p = RESIMBUL(&t);
    // The context gets the path even when photo_ stays empty; the booking form reads it there and
    // checks the file itself.
    ctx()._resimyer = p;
    photo_ = p == missingPhotoPath() || !QFileInfo::exists(p) ? QString() : p;
}

void Door::showTeacher() {
    const kp::Table& t = kp::ws()[kTeacherList];
    shown_ = Shown::Teacher;
    name_ = kp::trim(t.c(QStringLiteral("adisoyadi")));
    second_ = kp::trim(t.c(QStringLiteral("brans")));
    sinif_.clear();
    const QString p = kp::trim(t.c(QStringLiteral("resimyer")));
    ctx()._resimyer = p;
    photo_ = !p.isEmpty() && QFileInfo::exists(p) ? p : QString();
}

void Door::hidePerson() {
    shown_ = Shown::Nobody;
    name_.clear();
    second_.clear();
    sinif_.clear();
    photo_.clear();
}

// Takes the person from the current student row, so the table must not have moved since the
// search. Anything but a shown student leaves aktifogr_yer at 0.
void Door::handOver(bool limit) {
    Context& c = ctx();
    kp::Table& t = students();
    if (c.kimgirdi != QLatin1String("ogrenci") || shown_ != Shown::Student || t.eof()) {
        c.aktifogr_yer = 0;
        return;
    }
    c.aktifogr = t.c(QStringLiteral("adisoyadi"));
    c.secogno = t.c(QStringLiteral("no"));
    c.secsinif = kp::Value(t.c(QStringLiteral("sinif")));
    c.aktifogr_yer = t.recno();
    if (limit) {
        const int rec = t.recno();
        // The record number is captured by value because the filter lives on after this call; go
        // then makes the row current under the new filter.
        t.setFilter([rec](const kp::Table& r) { return r.recno() == rec; });
        t.go(rec);
    }
}

}  // namespace kc::kiosk
