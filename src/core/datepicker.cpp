/*
 * Builds a frameless dialog that edits a start and an end date, taken from the shared date range
 * and handed back to it. The constructor fills the boxes from dateFrom() and dateTo(); the buttons
 * after that change only the boxes, and confirm() alone writes the range back before it closes the
 * dialog. The boxes cannot hold an empty date, so each read and write goes through readBox and
 * writeBox, which swap the invalid QDate for the kEmpty date and back.
 */
#include "core/datepicker.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/formkit.h"
#include "core/procs_globals.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace kc {

namespace {

// The lowest date of a box stands for the empty date and shows as blanks.
const QDate kEmpty(1800, 1, 1);

QDateEdit* makeDateBox(QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setCalendarPopup(true);
    // Has to follow setCalendarPopup(true): turkishCalendar leaves the calendar alone when the box
    // has no popup.
    turkishCalendar(box);
    box->setMinimumDate(kEmpty);
    box->setMaximumDate(QDate(9999, 12, 31));
    // Qt shows this text in place of the date whenever the box stands on its minimum, so it
    // depends on kEmpty being that minimum.
    box->setSpecialValueText(QStringLiteral("  /  /    "));
    box->setDate(kEmpty);
    return box;
}

QDate readBox(const QDateEdit* box) {
    const QDate d = box->date();
    return d == kEmpty ? QDate() : d;
}

// An invalid date, and any date up to and including 1 January 1800, blanks the box.
void writeBox(QDateEdit* box, const QDate& d) { box->setDate(d.isValid() && d > kEmpty ? d : kEmpty); }

QPushButton* makeButton(const QString& text, QWidget* parent, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a date box
    // could then press one of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

DatePickerDialog::DatePickerDialog(DateMode mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mode_(mode) {
    setObjectName(QStringLiteral("tarihdegistir"));
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addStretch();
    // This button is wired to reject(), so closing by it bypasses confirm() and the range stays as
    // it was.
    close_ = kapatButton(this);
    top->addWidget(close_);
    outer->addLayout(top);

    auto* startPanel = new QGroupBox(QStringLiteral("Başlama tarihi"), this);
    auto* sl = new QHBoxLayout(startPanel);
    startBox_ = makeDateBox(startPanel);
    startPrev_ = makeButton(QStringLiteral("<"), startPanel, QStringLiteral("basgeri"));
    startNext_ = makeButton(QStringLiteral(">"), startPanel, QStringLiteral("basileri"));
    startToday_ = makeButton(QStringLiteral("bugün"), startPanel, QStringLiteral("basbugun"));
    earliest_ = makeButton(QStringLiteral("En eski tarih"), startPanel, QStringLiteral("eneski"));
    sl->addWidget(startPrev_);
    sl->addWidget(startBox_);
    sl->addWidget(startNext_);
    sl->addWidget(startToday_);
    sl->addWidget(earliest_);
    outer->addWidget(startPanel);

    endPanel_ = new QGroupBox(QStringLiteral("Bitiş tarihi"), this);
    auto* el = new QHBoxLayout(endPanel_);
    endBox_ = makeDateBox(endPanel_);
    endPrev_ = makeButton(QStringLiteral("<"), endPanel_, QStringLiteral("bitgeri"));
    endNext_ = makeButton(QStringLiteral(">"), endPanel_, QStringLiteral("bitileri"));
    endToday_ = makeButton(QStringLiteral("bugün"), endPanel_, QStringLiteral("bitbugun"));
    latest_ = makeButton(QStringLiteral("En son tarih"), endPanel_, QStringLiteral("enson"));
    el->addWidget(endPrev_);
    el->addWidget(endBox_);
    el->addWidget(endNext_);
    el->addWidget(endToday_);
    el->addWidget(latest_);
    outer->addWidget(endPanel_);

    weekPanel_ = new QGroupBox(this);
    auto* wl = new QHBoxLayout(weekPanel_);
    thisWeek_ = makeButton(QStringLiteral("Bu Hafta"), weekPanel_, QStringLiteral("buhafta"));
    wl->addWidget(thisWeek_);
    outer->addWidget(weekPanel_);

    confirm_ = makeButton(QStringLiteral("Onayla"), this, QStringLiteral("onayla"));
    outer->addWidget(confirm_);

    connect(startPrev_, &QPushButton::clicked, this, [this] { step(startBox_, -1); });
    connect(startNext_, &QPushButton::clicked, this, [this] { step(startBox_, 1); });
    // The clock is asked at each click, so a dialog left open past midnight still gives the right
    // day.
    connect(startToday_, &QPushButton::clicked, this, [this] { writeBox(startBox_, kp::clock().today()); });
    connect(earliest_, &QPushButton::clicked, this, [this] { writeBox(startBox_, QDate()); });
    connect(endPrev_, &QPushButton::clicked, this, [this] { step(endBox_, -1); });
    connect(endNext_, &QPushButton::clicked, this, [this] { step(endBox_, 1); });
    connect(endToday_, &QPushButton::clicked, this, [this] { writeBox(endBox_, kp::clock().today()); });
    connect(latest_, &QPushButton::clicked, this, [this] { writeBox(endBox_, QDate()); });
    connect(thisWeek_, &QPushButton::clicked, this, [this] {
        const QDate monday = weekMonday();
        writeBox(startBox_, monday);
        // The end box gets the date seven days on, which is the following Monday and not the
        // Sunday.
        writeBox(endBox_, monday.addDays(7));
    });
    connect(confirm_, &QPushButton::clicked, this, &DatePickerDialog::confirm);

    writeBox(startBox_, dateFrom());
    writeBox(endBox_, dateTo());
    // The hidden end box has been filled as well, but confirm() does not read it in this mode.
    if (mode_ == DateMode::Single) {
        endPanel_->hide();
        weekPanel_->hide();
        earliest_->hide();
    }
}

QDate DatePickerDialog::startDate() const { return readBox(startBox_); }
QDate DatePickerDialog::endDate() const { return readBox(endBox_); }
void DatePickerDialog::setStartDate(const QDate& d) { writeBox(startBox_, d); }
void DatePickerDialog::setEndDate(const QDate& d) { writeBox(endBox_, d); }

QDate DatePickerDialog::weekMonday() {
    const QDate set = shownMonday();
    if (set.isValid()) return set;
    const QDate today = kp::clock().today();
    const int dow = kp::weekdayMon1(today);
    // With Monday as 1, a Wednesday (3) goes back 2 days and a Monday moves by 0, while a Sunday
    // (7) goes forward 1 day instead of back 6.
    return dow == 7 ? today.addDays(1) : today.addDays(1 - dow);
}

// Either arrow puts today itself into an empty box, whatever the sign of days. Stepping back from
// 2 January 1800 reaches kEmpty, so the box turns blank and the next press gives today.
void DatePickerDialog::step(QDateEdit* box, int days) {
    const QDate d = readBox(box);
    // An empty box steps from today.
    writeBox(box, d.isValid() ? d.addDays(days) : kp::clock().today());
}

void DatePickerDialog::confirm() {
    // Single mode passes the stored end date straight through, because a trip through the box
    // would blank a date that lies before its minimum.
    const QDate end = mode_ == DateMode::Single ? dateTo() : endDate();
    setDateRange(startDate(), end);
    accept();
}

// Runs modally and reports true only after confirm(). Escape rejects a QDialog just as the close
// button does, so it gives false too.
bool tarihdegistir(QWidget* parent, DateMode mode) {
    DatePickerDialog dlg(mode, parent);
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace kc
