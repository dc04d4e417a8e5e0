/*
 * Moves the three bell programmes and the weekday choices between a grid of widgets and the bell
 * table `zil`. The constructor builds the boxes and buttons, then load fills them from the table.
 * A click on a day button goes through gunsec and changes only chosen_ and the colours; save
 * writes boxes and choices back and ends with DERS_SAAT_ATA, so the lesson start times follow the
 * edit. Box b belongs to table row b + 1 in both directions, and the arrays count from 0 while
 * programmes k and weekdays d count from 1.
 */
#include "bell/hourseditor.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bell/bellrules.h"
#include "bell/lessonhours.h"
#include "core/catalogue.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

// kChosen and kOther colour the day buttons, kRed the time boxes that are out of order.
const QColor kChosen(0, 234, 0);
const QColor kOther(235, 255, 216);
const QColor kRed(255, 22, 22);

// Changes one role in a copy of the widget's own palette, so its other colours stay. Day buttons
// are painted through the Button role, time boxes through Base.
void paint(QWidget* w, const QColor& c, QPalette::ColorRole role) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

}  // namespace

QLabel* boldLabel(const QString& text, QWidget* parent, int x, int y, int w, int h, int pointSize) {
    auto* l = placeLabel(text, parent, x, y, w, h);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// load has to stay the last step: it writes through boxes_ and days_, whose pointers are null
// until the loops have filled them.
LessonHoursEditor::LessonHoursEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zil4"));
    setWindowTitle(QString::fromUtf8("Ders Saatleri"));
    setFixedSize(1010, 740);

    boldLabel(QString::fromUtf8("DERS SAATLERİ"), this, 10, 6, 990, 30, 14);
    auto* note = placeLabel(QString::fromUtf8("Saatleri yalnızca birebir programı için kullanacaksanız yalnızca "
                                              "giriş saatlerini yazmanız yeterlidir."),
                            this, 10, 36, 990);
    note->setAlignment(Qt::AlignCenter);

    const QStringList dayNames = {"PAZARTESİ", "SALI", "ÇARŞAMBA", "PERŞEMBE", "CUMA", "CUMARTESİ", "PAZAR"};
    for (int k = 1; k <= 3; ++k) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("program%1").arg(k));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setGeometry(10 + (k - 1) * 333, 62, 325, 630);
        auto* head = placeLabel(QString::fromUtf8("%1. ZİL PROGRAMI").arg(k), panel, 4, 4, 317);
        head->setAlignment(Qt::AlignCenter);
        QFont hf = head->font();
        hf.setBold(true);
        head->setFont(hf);
        const int x0 = 92;
        for (int c = 0; c < 3; ++c) {
            auto* cap = placeLabel(bell::boxCaption(c + 1), panel, x0 + c * 76, 26, 70, 18);
            cap->setAlignment(Qt::AlignCenter);
        }
        placeLabel(bell::boxCaption(0), panel, 6, 46, 84);
        for (int b = 0; b < bell::kBoxes; ++b) {
            // Box 0 stands alone in the top row; from box 1 on, three boxes make up one lesson.
            // Box 5 gives row (5 - 1) / 3 + 1 = 2 and column (5 - 1) % 3 = 1, the middle box of
            // lesson 2.
            const int row = b == 0 ? 0 : (b - 1) / 3 + 1;
            const int col = b == 0 ? 0 : (b - 1) % 3;
            const QByteArray name = QStringLiteral("saat%1_%2").arg(k).arg(b).toLatin1();
            auto* e = textBox(panel, name.constData(), x0 + col * 76, 46 + row * 24, 70, 5);
            e->setFixedHeight(22);
            e->setAlignment(Qt::AlignCenter);
            boxes_[k - 1][b] = e;
            // The first box of each lesson brings the row's label. It is also the lesson's start
            // time: box 4 of lesson 2 is table row 5, the row 3p - 1 that DERS_SAAT_ATA reads.
            if (b % 3 == 1) placeLabel(QStringLiteral("%1. ders").arg(row), panel, 6, 46 + row * 24, 84);
        }
        for (int d = 1; d <= 7; ++d) {
            // Four buttons to a line: weekday 5 gives r = 1 and c = 0, the start of the second
            // line.
            const int r = (d - 1) / 4, c = (d - 1) % 4;
            const QByteArray name = QStringLiteral("gun%1_%2").arg(k).arg(d).toLatin1();
            auto* btn = formButton(QString::fromUtf8(dayNames[d - 1].toUtf8()), panel, name.constData(), 4 + c * 80,
                                   556 + r * 34, 78, 30);
            QFont bf = btn->font();
            bf.setPointSize(8);
            btn->setFont(bf);
            // k and d are captured by value because the loop variables are gone by the time a
            // click arrives.
            connect(btn, &QPushButton::clicked, this, [this, k, d] { gunsec(k, d); });
            days_[k - 1][d - 1] = btn;
        }
    }
    save_ = formButton(QStringLiteral("Kaydet"), this, "kaydet", 10, 700, 120, 30);
    connect(save_, &QPushButton::clicked, this, &LessonHoursEditor::save);
    auto* help = formButton(QStringLiteral("?"), this, "yardim", 900, 700, 40, 30);
    connect(help, &QPushButton::clicked, this, [this] { yargit({129}, this); });
    closePictureButton(this, 950, 700);
    load();
}

// When the table cannot be opened the boxes stay empty and no weekday has a programme. A missing
// row only empties its own box.
void LessonHoursEditor::load() {
    if (!dosyaac(QStringLiteral("zil"), DataFolder)) return;
    kp::Table& t = kp::ws()[QStringLiteral("zil")];
    for (int k = 1; k <= 3; ++k)
        for (int b = 0; b < bell::kBoxes; ++b)
            boxes_[k - 1][b]->setText(t.go(b + 1) ? kp::trim(t.c(QStringLiteral("zilprog%1").arg(k))) : QString());
    for (int d = 1; d <= 7; ++d) {
        // All three buttons are reset first, since gunsec runs only for a stored programme of 1 to
        // 3. With any other number the weekday shows no choice and chosen_ keeps its 0.
        for (int k = 1; k <= 3; ++k) paint(days_[k - 1][d - 1], kOther, QPalette::Button);
        const int k = t.go(1) ? int(t.n(QStringLiteral("gun%1").arg(d))) : 0;
        if (k >= 1 && k <= 3) gunsec(k, d);
    }
}

// A weekday has exactly one programme, so its buttons in all three panels are cleared before one
// is marked. Both arguments are used as array indexes unchecked: k must be 1 to 3 and d 1 to 7.
void LessonHoursEditor::gunsec(int k, int d) {
    for (int j = 1; j <= 3; ++j) paint(days_[j - 1][d - 1], kOther, QPalette::Button);
    paint(days_[k - 1][d - 1], kChosen, QPalette::Button);
    chosen_[d - 1] = k;
}

void LessonHoursEditor::save() {
    // The menu closes every table when it becomes active again: open the bell table anew.
    if (kp::Status s = dosyaac(QStringLiteral("zil"), DataFolder); !s) {
        kp::dialogs().wait(s.message(), 0, true);
        return;
    }
    kp::Table& t = kp::ws()[QStringLiteral("zil")];
    // Cleared once per save and only ever set in the loop, so one programme with a wrong order is
    // enough to keep it true.
    hata_ = false;
    for (int k = 1; k <= 3; ++k) {
        const QString field = QStringLiteral("zilprog%1").arg(k);
        QStringList times;
        for (int b = 0; b < bell::kBoxes; ++b) {
            QLineEdit* e = boxes_[k - 1][b];
            // The normalised text goes back into the box first, so that the screen, the table and
            // the order check all see the same value.
            e->setText(bell::normaliseTime(e->text()));
            times.append(e->text());
            // A box whose table row does not exist counts as success and is passed over; no row is
            // added here.
            if (kp::Status s = t.go(b + 1) ? t.replace(field, kp::Value(e->text())) : kp::Status(); !s) {
                kp::dialogs().wait(s.message(), 0, true);
                return;
            }
        }
        // The result holds box numbers, which match the positions in `times` because every box is
        // appended, empty ones included.
        const QList<int> red = bell::outOfOrder(times);
        for (int b = 0; b < bell::kBoxes; ++b) {
            if (kp::trim(times[b]).isEmpty()) continue;
            paint(boxes_[k - 1][b], red.contains(b) ? kRed : QColor(Qt::white), QPalette::Base);
        }
        if (!red.isEmpty()) hata_ = true;
    }
    // Shown without waiting: the editor may be open beside the bell screen, whose timers go on.
    if (hata_) kp::dialogs().wait(QString::fromUtf8("Saat ayarlarınızda hata var"), 0, true);
    // The weekday choices are all kept in row 1. A weekday without a choice is written as 0, which
    // DERS_SAAT_ATA below replaces with 1 in the table.
    if (t.go(1))
        for (int d = 1; d <= 7; ++d)
            (void)t.replace(QStringLiteral("gun%1").arg(d), kp::Value(chosen_[d - 1] >= 1 ? chosen_[d - 1] : 0));
    // Runs even when hata_ is set: a wrong order is reported but does not hold back the stored
    // times.
    if (kp::Status s = DERS_SAAT_ATA(); !s) kp::dialogs().wait(s.message(), 0, true);
}

// The editor lives on the heap because show returns at once; WA_DeleteOnClose frees it when the
// user closes it.
void openLessonHoursEditor(QWidget* parent) {
    auto* e = new LessonHoursEditor(parent);
    e->setAttribute(Qt::WA_DeleteOnClose);
    e->show();
}

}  // namespace kc
