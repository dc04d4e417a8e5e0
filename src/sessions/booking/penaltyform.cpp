/*
 * Builds the penalty dialog for the student selected in the context and runs its two actions,
 * applying and lifting. The chosen period lives in `start_` and `end_`, which the boxes and arrow
 * buttons change and showDates writes back to the screen. The penalty in force lives in the
 * context's `cezabasla` and `cezabitis`, filled when the form opens and updated after each
 * successful action. Both actions check the user's rights, ask for confirmation, call the table
 * functions of the penalty module and close the form on success.
 */
#include "sessions/booking/penaltyform.h"

#include <QButtonGroup>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fieldinput.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sessions/booking/penalty.h"
#include "sessions/booking/week.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
constexpr int kHelpTopic = 25;

QFont bold(QFont f, int points) {
    f.setBold(true);
    f.setPointSize(points);
    return f;
}

}  // namespace

// `opened_` becomes true once both tables are open and the student's row is found. An earlier
// return leaves the widget pointers null, so the form must not be shown or used unless opened() is
// true.
PenaltyForm::PenaltyForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ceza2"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(u8("CEZA UYGULAMALARI"));
    setFixedSize(560, 390);
    for (const char* t : {"ogrenci", "birebir"})
        if (kp::Status s = dosyaac(QString::fromUtf8(t), YearFolder); !s) {
            kp::dialogs().wait(s.message());
            return;
        }
    kp::Table& o = kp::ws()[QStringLiteral("ogrenci")];
    record_ = ctx().aktifogr_yer;
    if (record_ <= 0 || !o.go(record_)) {
        kp::dialogs().wait(u8("Öğrenci seçimi yapılmadı"));
        return;
    }
    opened_ = true;
    student_ = kp::trim(o.c(QStringLiteral("adisoyadi")));
    // The period in force is read back from the `anne_id` text into the context, where showDates
    // and lift take it from.
    const PenaltyWindow p = penaltyWindow(o.c(QStringLiteral("anne_id")));
    ctx().cezabasla = p.from;
    ctx().cezabitis = p.to;
    const QDate today = kp::clock().today();
    // The proposal is a week from today: opened on 5 March it shows 5 to 12 March.
    start_ = today;
    end_ = today.addDays(7);

    auto* title = placeLabel(u8("CEZA UYGULAMALARI"), this, 12, 8, 460, 28);
    title->setFont(bold(title->font(), 14));
    name_ = placeLabel(student_, this, 12, 38, 460, 24);
    name_->setObjectName(QStringLiteral("ogrenciadi"));
    name_->setFont(bold(name_->font(), 11));
    helpPictureButton(this, 486, 6, {kHelpTopic});
    closePictureButton(this, 522, 6);

    auto* fresh = new QGroupBox(u8("Yeni ceza"), this);
    fresh->setGeometry(12, 68, 536, 196);
    // `box` and `date` refer to members of the form, not to locals, so the connected lambda may
    // keep references to them after the constructor has ended.
    auto dateRow = [&](const QString& caption, const char* name, int y, QLineEdit*& box, QDate& date, bool start) {
        captionLabel(caption, fresh, 8, y, 100);
        box = textBox(fresh, name, 112, y, 250, 40);
        connect(box, &QLineEdit::editingFinished, this, [this, &box, &date] { typed(box, date); });
        auto* back = formButton(QStringLiteral("<"), fresh, start ? "baslageri" : "bitisgeri", 368, y, 30, 24);
        auto* fwd = formButton(QStringLiteral(">"), fresh, start ? "baslaileri" : "bitisileri", 402, y, 30, 24);
        connect(back, &QPushButton::clicked, this, [this, start] { start ? moveStart(-1) : moveEnd(-1); });
        connect(fwd, &QPushButton::clicked, this, [this, start] { start ? moveStart(1) : moveEnd(1); });
    };
    dateRow(u8("Başlama tarihi"), "yenibasla", 28, startBox_, start_, true);
    dateRow(u8("Bitiş tarihi"), "yenibitis", 58, endBox_, end_, false);
    mark_ = new QRadioButton(u8("Tarih aralığındaki birebirleri \"Ders yapılmadı\" olarak işaretleyerek"), fresh);
    mark_->setObjectName(QStringLiteral("isaretle"));
    mark_->setGeometry(12, 92, 516, 24);
    delete_ = new QRadioButton(u8("Tarih aralığındaki birebirleri tamamen silerek"), fresh);
    delete_->setObjectName(QStringLiteral("sil"));
    delete_->setGeometry(12, 118, 516, 24);
    auto* group = new QButtonGroup(this);
    group->addButton(mark_);
    group->addButton(delete_);
    mark_->setChecked(true);
    apply_ = formButton(u8("Ceza uygula"), fresh, "cezauygula", 372, 152, 156, 32);
    connect(apply_, &QPushButton::clicked, this, [this] { apply(); });

    auto* current = new QGroupBox(u8("Mevcut ceza"), this);
    current->setGeometry(12, 272, 536, 106);
    captionLabel(u8("Başlama tarihi"), current, 8, 28, 100);
    curStart_ = displayBox(current, "mevcutbasla", 112, 28, 250);
    captionLabel(u8("Bitiş tarihi"), current, 8, 58, 100);
    curEnd_ = displayBox(current, "mevcutbitis", 112, 58, 250);
    lift_ = formButton(u8("Ceza iptali"), current, "cezaiptal", 372, 42, 156, 32);
    connect(lift_, &QPushButton::clicked, this, [this] { lift(); });
    // Comes last because it writes to all four date boxes, which must exist by now.
    showDates();
}

// Setting the text from code does not emit editingFinished, so refreshing the boxes never leads
// back into typed.
void PenaltyForm::showDates() {
    startBox_->setText(kp::longDate(start_));
    endBox_->setText(kp::longDate(end_));
    curStart_->setText(kp::longDate(ctx().cezabasla));
    curEnd_->setText(kp::longDate(ctx().cezabitis));
}

namespace {

// A date typed over a penalty box: day/month/year by the shared rule, or the long form the boxes
// show ("5 Mart 2016", the weekday may follow). Anything else, a blank box too, is refused.
kp::Result<QDate> readPenaltyDate(const QString& text) {
    const QString t = text.simplified();
    QDate d;
    bool blank = false;
    // A text reported as blank does not count as a date and goes on to the refusal.
    if (kp::parseTypedDate(t, &d, &blank) && !blank) return d;
    // The long form is tried just for texts that contain a letter, the month name; digits that
    // failed the first rule are refused at once.
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); }))
        if (d = kp::parseLongDate(t); d.isValid()) return d;
    return kp::Status::error(kp::dateRefusal(text));
}

}  // namespace

// `date` is the form's `start_` or `end_` and changes only when the text could be read; showDates
// then rewrites it in the long form.
void PenaltyForm::typed(QLineEdit* box, QDate& date) {
    const kp::Result<QDate> d = readPenaltyDate(box->text());
    if (!d) {
        // Refused, the text stays for the user to mend; the form keeps the last date it read.
        told_ = box->text();
        refuseInput(box, d.message());
        return;
    }
    date = d.value();
    showDates();
}

// Reads the boxes again because a refused text may still stand in one of them while `start_` or
// `end_` holds an older date. The start box is read first, so `start_` may already be updated when
// the end box is refused.
bool PenaltyForm::takeDates() {
    for (QLineEdit* box : {startBox_, endBox_}) {
        const kp::Result<QDate> d = readPenaltyDate(box->text());
        if (!d) {
            // Told already when the box was left with this text.
            if (box->text() == told_) box->setFocus(Qt::OtherFocusReason);
            else refuseInput(box, d.message());
            return false;
        }
        (box == startBox_ ? start_ : end_) = d.value();
    }
    showDates();
    return true;
}

void PenaltyForm::moveStart(int days) {
    // With today the 10th, a start on the 4th can still go back to the 3th, and there "<" stops.
    // Moves forward are not limited.
    if (days < 0 && start_ <= earliestStart(kp::clock().today())) return;
    start_ = start_.addDays(days);
    showDates();
}

// The end may be moved before the start; applyPenalty then leaves the session rows alone.
void PenaltyForm::moveEnd(int days) {
    end_ = end_.addDays(days);
    showDates();
}

void PenaltyForm::apply() {
    const PenaltySessions what = delete_->isChecked() ? PenaltySessions::Delete : PenaltySessions::MarkNotHeld;
    // Marking sessions is a change of them; deleting them needs the delete level.
    if (!yetkiKontrol(RightSessions, what == PenaltySessions::Delete ? LevelDelete : LevelSave)) return;
    // The dates are read before the question is put, so the period the user confirms is the one
    // that gets applied.
    if (!takeDates()) return;
    if (kp::dialogs().message(applyQuestion(student_, start_, end_, what), kp::Buttons::OkCancel, student_,
                              kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    const kp::Status s = applyPenalty(kp::ws()[QStringLiteral("ogrenci")], record_, kp::ws()[QStringLiteral("birebir")],
                                      start_, end_, what);
    if (!s) {
        kp::dialogs().wait(s.message());
        return;
    }
    // The context takes the new period only after the tables were written; on an error it keeps
    // the old one and the form stays open.
    ctx().cezabasla = start_;
    ctx().cezabitis = end_;
    accept();
}

void PenaltyForm::lift() {
    if (!yetkiKontrol(RightSessions, LevelSave)) return;
    // The question names the period in force from the context, not the dates in the boxes for a
    // new penalty.
    if (kp::dialogs().message(liftQuestion(student_, ctx().cezabasla, ctx().cezabitis), kp::Buttons::OkCancel,
                              student_, kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    if (const kp::Status s = liftPenalty(kp::ws()[QStringLiteral("ogrenci")], record_); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    // Invalid dates stand for no penalty, and showDates shows them as blank boxes.
    ctx().cezabasla = QDate();
    ctx().cezabitis = QDate();
    accept();
}

void openPenaltyForm(QWidget* parent) {
    PenaltyForm f(parent);
    // When the constructor gave up it has already shown its message, so nothing more is said here.
    if (f.opened()) f.exec();
}

}  // namespace kc::booking
