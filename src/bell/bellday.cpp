/*
 * Keeps the state of one bell day: it loads the weekday's box times from the `zil` table, picks
 * the next bell, starts the player when that bell falls due and counts the ring down. setUp()
 * fills the date, boxes and pending bell that checkTick() works on, and checkTick() repeats it
 * when the date changes. A successful ring leaves the pending bell in place until countdownTick()
 * ends it and chooses again; a missed bell or a missing sound file leads to a new choice at once.
 */
#include "bell/bellday.h"

#include <QFileInfo>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/media/player.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::bell {

namespace {

// Opens the bell table when its alias is not open yet; null when that fails, so callers test the
// pointer before moving to a row.
kp::Table* zil() {
    const QString alias = QStringLiteral("zil");
    if (!kp::ws().isOpen(alias) && !dosyaac(alias, DataFolder)) return nullptr;
    return &kp::ws()[alias];
}

int secondsOfDay(const QDateTime& t) { return t.time().msecsSinceStartOfDay() / 1000; }

}  // namespace

// A blank path stays blank, which ring() treats as a missing file.
QString soundFile(const QString& stored) {
    QString p = kp::trim(stored);
    p.replace(u'\\', u'/');
    return p.isEmpty() ? p : kp::existingCase(p);
}

kp::Status BellDay::setUp(const QDateTime& now) {
    if (kp::Status s = dosyaac(QStringLiteral("zil"), DataFolder); !s) return s;
    kp::Table& t = kp::ws()[QStringLiteral("zil")];
    calanzil_ = QStringLiteral(".");
    // Has to come before bugun_ takes the new date, because the test needs the old one.
    if (now.date() != bugun_) rung_.clear();  // a reload the same day keeps what has rung
    bugun_ = now.date();
    installDefaultSounds(QStringLiteral("."));
    for (int row = 1; row <= 3; ++row) {
        // A row that is missing or already has a sound is left alone; the default duration goes in
        // only together with the default sound.
        if (!t.go(row) || !kp::trim(t.c(QStringLiteral("sesdosya"))).isEmpty()) continue;
        if (kp::Status s = t.replace(QStringLiteral("sesdosya"), kp::Value(defaultSound(row))); !s) return s;
        if (kp::Status s = t.replace(QStringLiteral("calsure"), kp::Value(kDefaultDuration)); !s) return s;
    }
    weekday_ = kp::weekdayMon1(bugun_);
    // Weekday number 3 reads `gun3` of row 1; if that holds 2, box 0 comes from `zilprog2` in row
    // 1 and box 60 from row 61. A missing row gives a blank box, so the list still gets all its
    // entries.
    programme_ = t.go(1) ? programmeOf(int(t.n(QStringLiteral("gun%1").arg(weekday_)))) : 1;
    boxes.clear();
    const QString field = QStringLiteral("zilprog%1").arg(programme_);
    for (int b = 0; b < kBoxes; ++b) boxes.append(t.go(b + 1) ? kp::trim(t.c(field)) : QString());
    chooseNext(now);
    return {};
}

QString BellDay::dayName() const { return kp::dayNameUpper(weekday_); }

void BellDay::chooseNext(const QDateTime& now) {
    next_ = bell::chooseNext(boxes, secondsOfDay(now), rung_);
    // With no bell left, the sound and duration of the last choice stay as they are.
    if (next_.box < 0) return;
    const int row = kindRow(next_.box);
    calanzil_ = sound(row);
    calacaksure_ = duration(row);
}

BellDay::Event BellDay::checkTick(const QDateTime& now) {
    if (ringing_) return Event::None;
    if (now.date() != bugun_) {
        (void)setUp(now);
        return Event::NewDay;
    }
    if (next_.box < 0) return Event::None;
    switch (dueState(next_.seconds, secondsOfDay(now))) {
    case Due::NotYet:
        return Event::None;
    case Due::Missed:
        (void)logYaz(QString::fromUtf8("ZİL"), QString::fromUtf8("Zil çalınamadı"), boxes.value(next_.box),
                     QString::fromUtf8("%1 zili zamanında kontrol edilemedi").arg(boxCaption(next_.box)));
        // The missed bell's minute is behind `now`, so this choice passes it and moves on to a
        // later one.
        chooseNext(now);
        return Event::Missed;
    case Due::Ring:
        break;
    }
    if (ring(calanzil_, calacaksure_)) {
        // Recorded by time, not by box: two boxes at 08:30 give one ring, and both count as passed
        // afterwards.
        rung_.insert(next_.seconds);
        return Event::Rang;
    }
    chooseNext(now);
    return Event::Missing;
}

bool BellDay::ring(const QString& stored, int seconds) {
    const QString file = soundFile(stored);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        // Shown without waiting for an answer: nobody may be at the bell PC, and the bells go on.
        kp::dialogs().wait(QString::fromUtf8("dosya bulunamadı"), missingSeconds_, true);
        return false;
    }
    toplamsaniye_ = seconds;
    ringing_ = true;
    player_.play(file);
    return true;
}

bool BellDay::countdownTick(const QDateTime& now) {
    if (!ringing_) return false;
    // The count drops before the test, so a duration of 15 reaches 0 on the 15th tick and the ring
    // ends on the 16th; a duration of 0 ends it on the first.
    --toplamsaniye_;
    if (toplamsaniye_ >= 0) return false;
    endRing();
    chooseNext(now);
    return true;
}

void BellDay::endRing() {
    ringing_ = false;
    player_.stop();
}

// Adds nothing to rung_, so ringing by hand does not mark a scheduled bell as rung.
bool BellDay::manualRing(int row) { return ring(sound(row), duration(row)); }

QString BellDay::sound(int row) const {
    kp::Table* t = zil();
    return t && t->go(row) ? kp::trim(t->c(QStringLiteral("sesdosya"))) : QString();
}

int BellDay::duration(int row) const {
    kp::Table* t = zil();
    return t && t->go(row) ? int(t->n(QStringLiteral("calsure"))) : 0;
}

kp::Status BellDay::setSound(int row, const QString& path) {
    kp::Table* t = zil();
    if (!t || !t->go(row)) return kp::Status::error(QString::fromUtf8("zil tablosu açılamadı"));
    return t->replace(QStringLiteral("sesdosya"), kp::Value(path));
}

bool BellDay::setDuration(int row, int seconds) {
    if (seconds <= 0) return false;
    kp::Table* t = zil();
    return t && t->go(row) && t->replace(QStringLiteral("calsure"), kp::Value(seconds));
}

}  // namespace kc::bell
