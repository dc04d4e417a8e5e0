/*
 * Keeps the day's session list and the hour it starts from, moved on by two independent one-second
 * ticks. open() loads the list and must succeed before either tick is used. clockTick() follows
 * the bells and, through takeHour(), moves dersno_; the list itself changes when listTick() next
 * runs query(), or at once on a new day. Without bells dersno_ stays 0, so the whole day remains
 * listed.
 */
#include "sessions/kiosk/board.h"

#include <algorithm>

#include "bell/bellday.h"
#include "core/catalogue.h"
#include "core/procs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::display {

namespace {

const QString kClosed = QStringLiteral("KAPALI");

// A missing sound file is told for this long on a corridor screen; nobody has to be there.
constexpr int kMissingFileSeconds = 9;

}  // namespace

bool isSessionRow(const kp::Table& t) {
    if (t.n(QStringLiteral("derstur")) >= 9) return false;
    const QString student = kp::trim(t.c(QStringLiteral("ogrenci")));
    const QString teacher = kp::trim(t.c(QStringLiteral("ogretmen")));
    // The prefix test also drops names that go on after the word, such as "KAPALI 2".
    return !student.isEmpty() && !teacher.isEmpty() && !student.startsWith(kClosed) && !teacher.startsWith(kClosed);
}

std::vector<SessionLine> sessionsOf(kp::Table& t, const QDate& day, int fromHour) {
    std::vector<SessionLine> lines;
    t.refresh();
    for (t.goTop(); !t.eof(); t.skip()) {
        if (t.d(QStringLiteral("derstar")) != day || int(t.n(QStringLiteral("saat1"))) < fromHour || !isSessionRow(t))
            continue;
        lines.push_back({t.s(QStringLiteral("ogrenci")), t.s(QStringLiteral("ogretmen")), t.s(QStringLiteral("mekan")),
                         t.s(QStringLiteral("ders")), t.s(QStringLiteral("konu")), t.s(QStringLiteral("saat2")),
                         int(t.n(QStringLiteral("saat1")))});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SessionLine& a, const SessionLine& b) { return a.saat1 < b.saat1; });
    // The blank line keeps the list from being empty, which listTick() relies on when it divides
    // by its size.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Boxes 1 to 3 give (1 + 2) / 3 = 1 up to (3 + 2) / 3 = 1, and box 4 gives 6 / 3 = 2.
int lessonHourOfBox(int box) { return box <= 0 ? 0 : (box + 2) / 3; }

Board::Board(kp::Player& player, Bells bells) {
    if (bells == WithBells) {
        bells_ = std::make_unique<bell::BellDay>(player);
        bells_->setMissingFileSeconds(kMissingFileSeconds);
    }
}

Board::~Board() = default;

kp::Status Board::open(const QDateTime& now) {
    if (kp::Status s = dosyaac(QStringLiteral("birebir"), YearFolder); !s) return s;
    bugun_ = now.date();
    dayName_ = GUNBUL(bugun_);
    dersno_ = 0;
    yenilesaniye_ = 0;
    // The first list holds every session of the day; from the next query on, the hours before
    // the pending bell's drop out.
    query();
    if (bells_) {
        if (kp::Status s = bells_->setUp(now); !s) return s;
        takeHour();
    }
    return {};
}

void Board::query() {
    sessions_ = sessionsOf(kp::ws()[QStringLiteral("birebir")], bugun_, dersno_);
    current_ = 0;
}

void Board::takeHour() {
    // A negative box leaves dersno_ at the last hour taken, so the list keeps its starting hour.
    if (bells_ && bells_->next().box >= 0) dersno_ = lessonHourOfBox(bells_->next().box);
}

bool Board::listTick() {
    // The counter is raised before the test, so ticks 1 to 120 step the row and tick 121 queries.
    // query() puts current_ back to 0, hence no step on that tick.
    if (++yenilesaniye_ > 120) {
        yenilesaniye_ = 0;
        query();
        return true;
    }
    current_ = (current_ + 1) % int(sessions_.size());
    return false;
}

Board::Event Board::clockTick(const QDateTime& now) {
    if (!bells_) {
        if (now.date() == bugun_) return Event::None;
        (void)open(now);
        return Event::NewDay;
    }
    // While a ring counts down, checkTick() is not called; the hour moves on when the ring ends,
    // not when it starts.
    if (bells_->ringing()) {
        if (!bells_->countdownTick(now)) return Event::None;
        takeHour();
        return Event::RingEnded;
    }
    switch (bells_->checkTick(now)) {
    case bell::BellDay::Event::None:
        return Event::None;
    case bell::BellDay::Event::NewDay:
        // The bell day has set itself up for the new date; the list follows.
        bugun_ = now.date();
        dayName_ = GUNBUL(bugun_);
        dersno_ = 0;
        yenilesaniye_ = 0;
        // Queried while dersno_ is still 0, so the new day starts with its full list; takeHour()
        // then sets the hour for the next query.
        query();
        takeHour();
        return Event::NewDay;
    case bell::BellDay::Event::Rang:
        return Event::Rang;
    case bell::BellDay::Event::Missing:
        takeHour();
        return Event::Missing;
    case bell::BellDay::Event::Missed:
        takeHour();
        return Event::Missed;
    }
    return Event::None;
}

BoxState Board::boxState(int box) const {
    if (!bells_) return BoxState::NotYet;
    const bell::NextBell& n = bells_->next();
    if (box == n.box) return BoxState::Pending;
    return n.passed.value(box) ? BoxState::Passed : BoxState::NotYet;
}

QString Board::boxTime(int box) const { return bells_ ? bells_->boxes.value(box) : QString(); }

bool Board::ringing() const { return bells_ && bells_->ringing(); }

int Board::secondsLeft() const { return bells_ ? bells_->toplamsaniye() : 0; }

}  // namespace kc::display
