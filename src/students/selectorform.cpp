/*
 * Lays out the modal selection dialog and joins its lists and buttons to the selector functions.
 * The constructor opens the cursors before it builds widgets and binds models to them, and the
 * destructor closes them. A tick goes from TickListView::toggled through toggleStudent or
 * toggleTeacher into the cursor, after which the models are refreshed to repaint. Choosing a group
 * instead changes the shared condition and rebinds the student model in showStudents. The action
 * buttons build maden first and then call arapor, which works from it.
 */
#include "students/selectorform.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "core/formkit.h"
#include "definitions/formparts.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/actionform.h"
#include "students/selector.h"
#include "students/ticklist.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

SelectorForm::SelectorForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);
    // On failure the message is shown and opened_ stays false. None of the widgets exist then, so
    // the accessors return null and the form must not be run.
    if (kp::Status s = openSelector(); !s.ok()) {
        kp::dialogs().wait(s.message());
        return;
    }
    opened_ = true;
    build();
    showStudents();
    students_->setFocus();
}

SelectorForm::~SelectorForm() {
    // A failed opening stored no cursors, so there is nothing to close.
    if (opened_) closeSelector();
}

void SelectorForm::build() {
    const bool sessions = ctx().rapor == u"ETUT";
    headingBox(this, u8("Öğrenci Seçimi"), 12, 8, 300);
    helpButton(this, 940, 4, 100);
    closePictureButton(this, 984, 4);

    groupModel_ = new CursorListModel({{u8("Sınıflar"), "grup", 130}, {u8("Toplam"), "mevcut", 55},
                                       {u8("Seçilen"), "mesajli", 55}},
                                      QString(), this);
    const QColor green = colourFromNumber(ctx().renkyesil);
    // The group list has no tick field, so it needs its own colour rule: green as soon as one
    // student of the group is ticked.
    groupModel_->setRowColour([green](const kp::Table& t) {
        return t.n(QStringLiteral("mesajli")) > 0 ? green : QColor(Qt::white);
    });
    // Bound once only: the set of groups is fixed while the form is open, and refresh is enough
    // when counts change.
    groupModel_->bind(kp::ws().get(QStringLiteral("sinifm")));
    groups_ = new TickListView(this);
    groups_->setObjectName("siniflar");
    groups_->setGeometry(12, 84, 262, 672);
    groups_->setListModel(groupModel_);

    placeLabel(u8("Sınıf "), this, 286, 50, 40);
    group_ = displayBox(this, "sinif", 328, 48, 180);
    all_ = formButton(u8("Tüm Liste"), this, "tumliste", 12, 46, 120, 30);
    // The list starts at 286. A width of 726 ends at 1012, 12 short of the form's edge; 430 ends
    // at 716, 12 short of the teacher panel at 728.
    const int listWidth = sessions ? 430 : 726;
    studentModel_ = new CursorListModel({{u8("Seçim"), "secim", 48}, {u8("No"), "no", sessions ? 60 : 80},
                                         {u8("Öğrenci Adı Soyadı"), "adisoyadi", sessions ? 180 : 200},
                                         {u8("Şube ve Sınıfı"), "grup", 120}},
                                        QStringLiteral("secim"), this);
    students_ = new TickListView(this);
    students_->setObjectName("ogrenciler");
    // In the session mode the teacher panel takes the right side: the buttons go in two rows.
    students_->setGeometry(286, 84, listWidth, sessions ? 574 : 620);
    students_->setListModel(studentModel_);

    // With the narrow list the action button starts at 286 + 430 - 260 = 456 and would cover the
    // untick button (422 to 552) on the same row, so the tick buttons move up. With the wide list
    // it starts at 752 and all three fit.
    const int tickRow = sessions ? 666 : 714;
    tickAll_ = formButton(u8("Tümü işaretli"), this, "tumisaretli", 286, tickRow, 130, 30);
    untickAll_ = formButton(u8("Tümü işaretsiz"), this, "tumisaretsiz", 422, tickRow, 130, 30);
    action_ = formButton(selectorActionCaption(ctx().rapor), this, "islem", 286 + listWidth - 260, 714, 260, 40);
    QFont bf = action_->font();
    bf.setBold(true);
    action_->setFont(bf);

    // Must follow setListModel, because setting a model gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(groups_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { chooseGroup(i.row()); });
    connect(all_, &QPushButton::clicked, this, &SelectorForm::showAll);
    connect(students_, &TickListView::toggled, this, &SelectorForm::toggleStudent);
    connect(tickAll_, &QPushButton::clicked, this, [this] { tickShownStudents(true); });
    connect(untickAll_, &QPushButton::clicked, this, [this] { tickShownStudents(false); });
    connect(action_, &QPushButton::clicked, this, &SelectorForm::runAction);

    // Outside the session mode the teacher widgets and model stay null; the handlers using them
    // are connected only below.
    if (!sessions) return;
    auto* panel = colourPanel(this, "ogretmenpanel", 728, 44, 284, 712);
    placeLabel(u8("Öğretmenler"), panel, 6, 10, 200);
    teacherModel_ = new CursorListModel({{u8("Seçim"), "secim", 48}, {u8("Öğretmen Adı Soyadı"), "adisoyadi", 150},
                                         {u8("Branş"), "brans", 70}},
                                        QStringLiteral("secim"), this);
    teacherModel_->bind(kp::ws().get(QStringLiteral("ogretmenm")));
    teachers_ = new TickListView(panel);
    teachers_->setObjectName("ogretmenler");
    teachers_->setGeometry(6, 40, 272, 580);
    teachers_->setListModel(teacherModel_);
    tTickAll_ = formButton(u8("Tümü işaretli"), panel, "ogtisaretli", 6, 628, 132, 30);
    tUntickAll_ = formButton(u8("Tümü işaretsiz"), panel, "ogtisaretsiz", 146, 628, 132, 30);
    tAction_ = formButton(u8("Öğretmen Etüt Listesi"), panel, "ogtislem", 6, 664, 272, 40);
    connect(teachers_, &TickListView::toggled, this, &SelectorForm::toggleTeacher);
    connect(tTickAll_, &QPushButton::clicked, this, [this] {
        tickAllTeachers(true);
        teacherModel_->refresh();
    });
    connect(tUntickAll_, &QPushButton::clicked, this, [this] {
        tickAllTeachers(false);
        teacherModel_->refresh();
    });
    connect(tAction_, &QPushButton::clicked, this, &SelectorForm::runTeacherAction);
}

void SelectorForm::showStudents() {
    // A changed condition alters which rows belong in the list, so the model is bound again;
    // refresh would only repaint the old rows.
    studentModel_->bind(kp::ws().get(QStringLiteral("ogrencim")), groupCondition());
    group_->setText(allGroupsShown() ? u8("TÜM ÖĞRENCİLER") : kp::trim(ctx().aktifsinif));
    groupModel_->refresh();
    // Binding resets the model and drops the current row, so the first one is chosen again, in
    // column 1 to keep off the tick column.
    if (studentModel_->rowCount() > 0) students_->setCurrentIndex(studentModel_->index(0, 1));
}

void SelectorForm::chooseGroup(int row) {
    // Gives 0 when no row is current (row -1), and the shown list then stays as it is.
    const int rec = groupModel_->recordAt(row);
    kp::Table* g = kp::ws().get(QStringLiteral("sinifm"));
    if (!rec || !g || !g->go(rec)) return;
    showGroup(g->c(QStringLiteral("grup")));
    showStudents();
}

void SelectorForm::showAll() {
    showAllGroups();
    showStudents();
}

void SelectorForm::toggleStudent(int record) {
    kp::Table* s = kp::ws().get(QStringLiteral("ogrencim"));
    if (!s || !s->go(record)) return;
    // Passes the opposite of the stored tick; setTick also adjusts the group's count, which is why
    // both models are refreshed.
    setTick(record, s->n(QStringLiteral("secim")) != 1);
    studentModel_->refresh();
    groupModel_->refresh();
}

void SelectorForm::toggleTeacher(int record) {
    kp::Table* t = kp::ws().get(QStringLiteral("ogretmenm"));
    if (!t || !t->go(record)) return;
    setTeacherTick(record, t->n(QStringLiteral("secim")) != 1);
    teacherModel_->refresh();
}

void SelectorForm::tickShownStudents(bool on) {
    // The condition does not change here, so the same rows stay listed and repainting is enough.
    tickShown(on);
    studentModel_->refresh();
    groupModel_->refresh();
}

void SelectorForm::runAction() {
    // Built afresh on each press, so arapor sees the ticks as they are now, including those in
    // groups not shown.
    buildStudentMaden();
    arapor(this);
    // With this flag set on return the dialog closes instead of repainting its lists.
    if (ctx().sinifdegisti) {
        accept();
        return;
    }
    studentModel_->refresh();
    groupModel_->refresh();
}

// Does not look at sinifdegisti, so the selector stays open after the teacher action.
void SelectorForm::runTeacherAction() {
    buildTeacherMaden();
    arapor(this);
    teacherModel_->refresh();
}

void birebirrapor(QWidget* parent) {
    // The form lives on the stack: when exec returns, its destructor closes the cursors.
    SelectorForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::students
