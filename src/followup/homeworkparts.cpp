/*
 * Builds and fills the widgets the homework forms have in common. The drop-downs come in pairs of
 * a builder and a show function: the builder lists the known choices, and the show function
 * selects the one a row holds or, if it is not listed, displays the stored text as a placeholder
 * so that it is not hidden from the user.
 */
#include "followup/homeworkparts.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::followup {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
constexpr int kGradeWidth = 10;
}  // namespace

void homeworkTitleLook(QLabel* title) {
    QFont f = title->font();
    f.setPointSize(13);
    f.setBold(true);
    title->setFont(f);
}

// The tables are opened before a label or button is placed, and the first failure ends the
// attempt. A table opened before that stays open.
bool openHomeworkForm(QDialog* form, const QString& title) {
    form->setFixedSize(1024, 740);
    for (const char* t : {"ogretmen", "odev5"}) {
        if (const kp::Status st = dosyaac(QString::fromLatin1(t), YearFolder); !st) {
            kp::dialogs().wait(st.message());
            return false;
        }
    }
    homeworkTitleLook(placeLabel(title, form, 10, 6, 700, 28));
    closePictureButton(form, 984, 4);
    return true;
}

void homeworkColumnWidths(QTableView* list) {
    // Headers of up to three lines keep the columns narrow enough for the list to fit the form.
    QHeaderView* header = list->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    header->setFixedHeight(46);
    const int widths[] = {78, 62, 50, 140, 130, 84, 100, 78, 96, 80, 80, 120};
    // Stops at the model's column count as well, so a list with fewer than twelve columns is
    // accepted.
    for (int i = 0; i < 12 && i < list->model()->columnCount(); ++i) list->setColumnWidth(i, widths[i]);
}

QComboBox* teacherCombo(QWidget* parent, const char* name, int x, int y, int w, bool allSubjects) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, w, 24);
    // The empty entry lets the user clear the teacher. It is the only one when the teacher table
    // is not open.
    box->addItem(QString(), QString());
    if (kp::Table* t = kp::ws().get(QStringLiteral("ogretmen"))) {
        kp::query::forEachRow(*t, [&](kp::Table& r) {
            const QString teacher = kp::trim(r.c(QStringLiteral("adisoyadi")));
            if (teacher.isEmpty()) return;
            QStringList subjects;
            for (const char* f : {"brans", "ogrtel3", "tutac"}) {
                const QString s = kp::trim(r.c(QString::fromLatin1(f)));
                if (!s.isEmpty()) subjects << s;
                // Leaves after the first field even if that one is empty, so the later subjects
                // are not used as a substitute. With all three fields, "Fizik", empty and "Kimya"
                // give "(Fizik, Kimya)" after the name.
                if (!allSubjects) break;
            }
            box->addItem(subjects.isEmpty() ? teacher : teacher + QStringLiteral("  (") + subjects.join(u8(", ")) + u')',
                         teacher);
        });
    }
    // The popup list is wider than the box to make room for the subjects: a box of 300 opens a
    // list of at least 380.
    box->view()->setMinimumWidth(w + 80);
    return box;
}

void showTeacher(QComboBox* box, const QString& name) {
    const int i = box->findData(kp::trim(name));
    // findData() gives -1 for an unknown name, and a combo box shows its placeholder only at index
    // -1. On a match the placeholder is emptied, so an earlier unknown name does not linger.
    box->setCurrentIndex(i);
    box->setPlaceholderText(i < 0 ? kp::trim(name) : QString());
}

QString chosenTeacher(const QComboBox* box) { return box->currentIndex() < 0 ? QString() : box->currentData().toString(); }

QComboBox* gradeCombo(QWidget* parent, const char* name, int x, int y, int w) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, w, 24);
    box->addItem(QString());
    for (int g = 1; g <= 5; ++g) box->addItem(kp::trim(ctx().odevderece(g)));
    return box;
}

void showGrade(QComboBox* box, const QString& stored) {
    // Both sides are padded to the same width, so "Orta" with trailing spaces from the field still
    // matches the trimmed entry "Orta". If two grades share a name, the first is selected.
    const QString key = kp::padRight(stored, kGradeWidth);
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (kp::padRight(box->itemText(i), kGradeWidth) == key) found = i;
    box->setCurrentIndex(found);
    box->setPlaceholderText(found < 0 ? kp::trim(stored) : QString());
}

QPushButton* gradeButton(QWidget* parent, int grade, int x, int y) {
    // Returns before the picture and tooltip steps, which apply to grades 1 to 5 only.
    if (grade == 6) return formButton(QStringLiteral("Gelmedi"), parent, "gelmedi", x, y, 76, 34);
    auto* b = formButton(QString(), parent, QStringLiteral("puan%1").arg(grade).toLatin1().constData(), x, y, 36, 34);
    const QString pic = kp::existingCase(QStringLiteral("ozl3/%1.png").arg(grade));
    if (QFileInfo::exists(pic)) {
        b->setIcon(QIcon(pic));
        b->setIconSize(QSize(28, 28));
    } else {
        b->setText(QString::number(grade));
    }
    b->setToolTip(kp::trim(ctx().odevderece(grade)));
    return b;
}

DateBox::DateBox(QWidget* parent, const char* name, int x, int y) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setGeometry(x, y, 264, 28);
    // The inner box has the same object name as the DateBox around it, so a lookup by name must
    // also give the type.
    box_ = displayBox(this, name, 0, 2, 96);
    struct Button {
        const char* text;
        const char* name;
        int x, w;
    };
    for (const Button& b : {Button{"+", "arti", 100, 28}, Button{"-", "eksi", 130, 28},
                            Button{"Bugün", "bugun", 160, 70}, Button{"x", "sil", 232, 28}}) {
        QPushButton* p = formButton(u8(b.text), this, b.name, b.x, 0, b.w, 28);
        const QString which = QString::fromLatin1(b.name);
        connect(p, &QPushButton::clicked, this, [this, which] {
            const QDate today = kp::clock().today();
            // An empty box counts from today, so "+" gives tomorrow and "-" yesterday.
            const QDate from = date_.isValid() ? date_ : today;
            if (which == u"arti") setDate(from.addDays(1));
            else if (which == u"eksi") setDate(from.addDays(-1));
            else if (which == u"bugun") setDate(today);
            else setDate({});
        });
    }
}

// Keeps the date and the displayed text in step; an invalid date empties both. No signal is sent,
// so the owner reads date() when it needs the value.
void DateBox::setDate(const QDate& d) {
    date_ = d;
    box_->setText(d.isValid() ? kp::dmy(d) : QString());
}

}  // namespace kc::followup
