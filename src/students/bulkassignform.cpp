/*
 * Shows the student list and the value list side by side and gives the chosen value to the chosen
 * student. The constructor runs openAssign, which builds the two cursors and the captions, and
 * binds a model to each cursor. Moving through a list copies its current row into the boxes on the
 * right, and "Kaydet" hands the texts of those boxes to saveAssign. The cursors belong to the
 * workspace and their current rows are shared with the rules, so the models are bound again after
 * a change of order, filter or content.
 */
#include "students/bulkassignform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/bulkassign.h"
#include "students/ticklist.h"

namespace kc::students {

namespace {
// Looked up on each call instead of being kept, so a cursor that has been replaced in the
// workspace is picked up; the result is null when none is there.
kp::Table* list() { return kp::ws().get(QStringLiteral("ogrenciler")); }
kp::Table* values() { return kp::ws().get(QStringLiteral("secilecek")); }
}  // namespace

BulkAssignForm::BulkAssignForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("danisman"));
    setFixedSize(960, 640);
    // This has to come before the widgets: it sets baslik1 and baslik2, which are read below as
    // title and column headings, and creates the cursors that the models bind to. On failure the
    // dialog stays without widgets and opened() tells the caller not to run it.
    kp::Status st = openAssign();
    opened_ = bool(st);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    setWindowTitle(ctx().baslik1);
    auto* title = new QLabel(ctx().baslik1, this);
    title->setObjectName(QStringLiteral("baslik1"));
    title->setGeometry(16, 10, 600, 30);
    QFont f = title->font();
    f.setPointSize(15);
    f.setBold(true);
    title->setFont(f);

    studentModel_ = new CursorListModel({{QStringLiteral("No    "), QStringLiteral("no"), 70},
                                         {QStringLiteral("Öğrenci Adı  soyadı     "), QStringLiteral("adisoyadi"), 200},
                                         {QStringLiteral("Sınıfı   "), QStringLiteral("sinif"), 80},
                                         {ctx().baslik2, QStringLiteral("istanbul"), 190}},
                                        {}, this);
    students_ = new TickListView(this);
    students_->setObjectName(QStringLiteral("ogrenciler"));
    students_->setGeometry(16, 50, 570, 520);
    students_->setListModel(studentModel_);
    studentModel_->bind(list());
    followCurrentRow(students_, [this] { showStudent(); });
    students_->horizontalHeader()->setSectionsClickable(true);
    connect(students_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The tags stand in the order of the columns: number, name, class, value. A click on the
        // third heading (section 2) thus selects sills, which sorts by class and then number. A
        // column added to the model needs its tag here and a wider range check.
        static const char* tags[] = {"silln", "silla", "sills", "silld"};
        if (kp::Table* t = list(); t && section >= 0 && section < 4) {
            t->setOrder(QString::fromLatin1(tags[section]));
            t->goTop();
            studentModel_->bind(t);
        }
    });

    valueModel_ = new CursorListModel({{ctx().baslik1, QStringLiteral("alan1"), 220}, {QStringLiteral("Adet"), QStringLiteral("adet"), 60}},
                                      {}, this);
    values_ = new TickListView(this);
    values_->setObjectName(QStringLiteral("degerler"));
    values_->setGeometry(600, 50, 344, 260);
    values_->setListModel(valueModel_);
    valueModel_->bind(values());
    // Only a move in the value list changes the new value. It stays in its box while the user goes
    // from student to student, so one value can be given to several in turn.
    followCurrentRow(values_, [this] {
        if (kp::Table* t = values(); t && !t->eof()) value_->setText(kp::trim(t->c(QStringLiteral("alan1"))));
    });

    placeLabel(QStringLiteral("Öğrenci"), this, 600, 320, 120);
    name_ = displayBox(this, "ad", 600, 344, 344);
    placeLabel(QStringLiteral("Önceki değer :"), this, 600, 376, 110);
    before_ = displayBox(this, "onceki", 712, 374, 232);
    placeLabel(QStringLiteral("Yeni değer"), this, 600, 406, 120);
    value_ = displayBox(this, "deger", 600, 430, 344);
    // The dot marks a box for which nothing has been chosen yet; saveAssign refuses to save while
    // either box shows it.
    name_->setText(QStringLiteral("."));
    value_->setText(QStringLiteral("."));

    placeLabel(QStringLiteral("Süzgeç"), this, 600, 466, 60);
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("suzgec"));
    filter_->setGeometry(662, 464, 282, 26);
    all_ = new QCheckBox(QStringLiteral("Tüm Öğrenciler"), this);
    all_->setObjectName(QStringLiteral("tumu"));
    all_->setGeometry(600, 496, 200, 24);
    // With no filter set there is nothing to lift, so the box is enabled only once a filter has
    // been picked.
    all_->setEnabled(false);
    fillFilter();
    // activated is sent for a choice made by the user, not when fillFilter fills the box, so
    // opening the form sets no filter.
    connect(filter_, &QComboBox::activated, this, [this](int i) {
        filterAssign(filter_->itemText(i));
        studentModel_->bind(list());
        all_->setChecked(false);
        all_->setEnabled(true);
    });
    // clicked does not fire for the setChecked(false) above, so picking a filter does not lift it
    // again. After a tick the box stays ticked and disabled until the next filter is picked.
    connect(all_, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) return;
        filterAssign(std::nullopt);
        studentModel_->bind(list());
        all_->setEnabled(false);
    });

    save_ = formButton(QStringLiteral("Kaydet"), this, "kaydet", 600, 530, 168, 36);
    print_ = formButton(QStringLiteral("Yazdır"), this, "yazdir", 776, 530, 168, 36);
    connect(save_, &QPushButton::clicked, this, &BulkAssignForm::save);
    connect(print_, &QPushButton::clicked, this, [] {
        if (kp::Status st = printAssign(); !st) kp::dialogs().message(st.message());
    });
    closePictureButton(this, 912, 8);
}

void BulkAssignForm::fillFilter() {
    filter_->clear();
    kp::Table* v = values();
    if (!v) return;
    // The walk uses the same cursor as the value list on screen, so its current row is remembered
    // and put back. The blank value appears as an empty line in the filter list.
    const int at = v->recno();
    for (v->goTop(); !v->eof(); v->skip()) filter_->addItem(kp::trim(v->c(QStringLiteral("alan1"))));
    v->go(at);
}

// An empty list, as after a filter without matches, leaves the boxes with their last texts;
// saveAssign then finds no current student and saves nothing.
void BulkAssignForm::showStudent() {
    kp::Table* t = list();
    if (!t || t->eof()) return;
    name_->setText(kp::trim(t->c(QStringLiteral("adisoyadi"))));
    before_->setText(kp::trim(t->c(QStringLiteral("istanbul"))));
}

void BulkAssignForm::save() {
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    // The row position is taken before the model is bound again, so that the selection can return
    // to the same place afterwards.
    const int row = students_->currentIndex().row();
    if (saveAssign(name_->text(), value_->text()) != AssignOutcome::Saved) return;
    studentModel_->bind(list());
    valueModel_->refresh();
    // Under a filter the saved student may drop out of the list. With the last of five rows
    // selected (row 4) and four left, the selection goes to row 3.
    if (studentModel_->rowCount() > 0)
        students_->setCurrentIndex(studentModel_->index(std::min(row, studentModel_->rowCount() - 1), 0));
    showStudent();
}

// Looking at the form and saving in it are separate levels of the same right: this check covers
// opening, and save() asks for the higher step itself.
void danisman(QWidget* parent) {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    BulkAssignForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::students
