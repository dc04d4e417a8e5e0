/*
 * Builds and runs the form on which classes are listed, edited and deleted branch by branch.
 * Choosing a branch filters the class table and refills the list; a row change moves the table to
 * that record, ends editing and fills the card. The list selection, the table's current row and
 * the card must agree, so nearly every path goes through refreshList() or rowChanged(). Editing is
 * one mode, set by setEditing(), and saving depends on it to tell a new class from a change. The
 * table pointer sinif_ stays null when a table cannot be opened, which is why several methods test
 * it first.
 */
#include "definitions/classesform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "platform/fieldinput.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/datepicker.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "definitions/cardeditor.h"
#include "definitions/formparts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc {
namespace {

const QString kTitle = QString::fromUtf8("Şube ve Sınıf Tanımları");
const QColor kShowing(240, 240, 240);
const QColor kEditing(0, 255, 128);

QLabel* caption(const QString& text, QWidget* parent, int x, int y, int w = 130) {
    return captionLabel(text, parent, x, y, w);
}

QLineEdit* dateBox(QWidget* parent, const char* name, int x, int y) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, 100, 24);
    // In a Qt mask "0" allows a digit without requiring it, so the box may stay empty. Its text is
    // then "//" and not an empty string.
    e->setInputMask(QStringLiteral("00/00/0000"));
    return e;
}

// An invalid date becomes an empty text, which clears the box it is put into.
QString dateText(const QDate& d) { return d.isValid() ? kp::dmy(d) : QString(); }

// The "..." button beside a date box: the shared date picker on the box's date (today when it
// holds none); the chosen date goes into the box.
QToolButton* pickerButton(QLineEdit* box, QWidget* form) {
    // Shares the box's parent so that both use the same coordinates. The box must already have its
    // geometry and object name, as the button's place and name are derived from them.
    auto* b = new QToolButton(box->parentWidget());
    b->setObjectName(box->objectName() + QStringLiteral("_sec"));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QString::fromUtf8("Takvimden seç"));
    b->setGeometry(box->x() + box->width() + 2, box->y(), 26, 24);
    // The date travels through ctx().ilktar: it is set before the picker opens and read back only
    // when the picker reports a choice. The form is the context object, so the connection ends
    // with it.
    QObject::connect(b, &QToolButton::clicked, form, [box, form] {
        const QDate typed = kp::parseDmy(box->text());
        // A half-typed date does not parse and also opens the picker on today.
        ctx().ilktar = typed.isValid() ? typed : kp::clock().today();
        if (tarihdegistir(form, DateMode::Single)) box->setText(dateText(ctx().ilktar));
    });
    return b;
}

// The date typed into a box: an empty box is no date; false for a text that is not a date.
bool typedDate(const QLineEdit* e, QDate* out) {
    const kp::Result<QDate> d = kp::readTypedDate(e->text());
    *out = d ? d.value() : QDate();
    // The target has been written in both cases, with an invalid date on failure, so the caller
    // must look at the result to tell an empty box from a wrong text.
    return d.ok();
}

QPushButton* button(const QString& text, QWidget* parent, const char* name, int x, int y, int w) {
    return formButton(text, parent, name, x, y, w, 34);
}

}  // namespace

// The widgets are built first and the tables opened last, so a table that fails to open leaves a
// complete but empty form and not a half-built one.
ClassesForm::ClassesForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("dershane");
    setWindowTitle(kTitle);
    setFixedSize(1000, 660);

    heading_ = headingBox(this, kp::trim(ctx().ak_kurum), 10, 8, 700);
    close_ = closePictureButton(this, 958, 6);

    // ---- branch ----
    placeLabel(QString::fromUtf8("Şube"), this, 10, 48, 40, 24);
    branch_ = new QComboBox(this);
    branch_->setObjectName("subeler");
    branch_->setGeometry(50, 48, 300, 24);
    // A table view as the drop-down list lets each branch show its code in a second column beside
    // the name.
    auto* view = new QTableView(branch_);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    branch_->setView(view);
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so
    // chooseBranch() can set the index itself without being called again.
    connect(branch_, &QComboBox::activated, this, &ClassesForm::chooseBranch);
    branchCodeBox_ = displayBox(this, "subekod", 360, 48, 60);
    branchNameBox_ = displayBox(this, "subead", 430, 48, 330);
    cards_ = button(QString::fromUtf8("Şube Tanımları"), this, "subetanim", 790, 44, 200);
    connect(cards_, &QPushButton::clicked, this, &ClassesForm::openBranchCards);

    // ---- class list ----
    list_ = listGrid(this, "siniflar", 4,
                     {QString::fromUtf8("Sınıf Adı"), QStringLiteral("Seviye"), QString::fromUtf8("Alan/Bölüm"),
                      QString::fromUtf8("Şube Kodu")});
    list_->setGeometry(10, 84, 420, 566);
    list_->setColumnWidth(0, 130);
    list_->setColumnWidth(1, 70);
    list_->setColumnWidth(2, 100);
    list_->horizontalHeader()->setStretchLastSection(true);
    connect(list_, &QTableWidget::currentCellChanged, this, &ClassesForm::rowChanged);

    // ---- class card ----
    panel_ = colourPanel(this, "sinifpanel", 440, 84, 550, 460);
    const int x = 150;
    // y is the running top of the current row; each block moves it down by 34 before the next one
    // is placed.
    int y = 12;
    caption(QString::fromUtf8("Sınıf Adı"), panel_, 10, y);
    name_ = textBox(panel_, "sinifadi", x, y, 130, 10);
    y += 34;
    caption(QString::fromUtf8("Sınıf Seviyesi"), panel_, 10, y);
    level_ = new QSpinBox(panel_);
    level_->setObjectName("seviye");
    level_->setRange(0, 13);
    level_->setGeometry(x, y, 70, 24);
    // Notes the level the user sets, which startAdding() then offers for the next new class. While
    // filling_ is on, the value comes from a record or a reset and must not replace it.
    connect(level_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!filling_) ctx().ak_sinif = v;
    });
    y += 34;
    caption(QString::fromUtf8("Alan / Bölüm"), panel_, 10, y);
    stream_ = new QComboBox(panel_);
    stream_->setObjectName("bolum");
    stream_->setGeometry(x, y, 100, 24);
    // The empty entry has to stay first: index 0 means no stream, and startAdding() selects it by
    // that index.
    stream_->addItem(QString());
    for (const QString& s : ctx().bolum_a.items) stream_->addItem(kp::trim(s));
    y += 34;
    caption(QString::fromUtf8("Başlama tarihi"), panel_, 10, y);
    startDate_ = dateBox(panel_, "s_bastar", x, y);
    pickers_[0] = pickerButton(startDate_, this);
    caption(QString::fromUtf8("Bitiş tarihi"), panel_, 260, y, 110);
    endDate_ = dateBox(panel_, "s_bittar", 380, y);
    pickers_[1] = pickerButton(endDate_, this);
    y += 34;
    caption(QString::fromUtf8("Başlama saati"), panel_, 10, y);
    startTime_ = textBox(panel_, "s_bassaat", x, y, 70, 5);
    caption(QString::fromUtf8("Bitiş saati"), panel_, 260, y, 110);
    endTime_ = textBox(panel_, "s_bitsaat", 380, y, 70, 5);
    y += 34;
    caption(QString::fromUtf8("Ders Günleri"), panel_, 10, y);
    const char* dayNames[7] = {"P.tesi", "Salı", "Çarş.", "Perş.", "Cuma", "C.tesi", "Pazar"};
    for (int d = 0; d < 7; ++d) {
        auto* c = new QCheckBox(QString::fromUtf8(dayNames[d]), panel_);
        c->setObjectName(QStringLiteral("s_gun%1").arg(d + 1));
        // Four days to a line: d = 5 ("C.tesi") goes to column 1 of the second line, at x + 95 and
        // y + 26.
        c->move(x + (d % 4) * 95, y + (d / 4) * 26);
        c->adjustSize();
        days_[size_t(d)] = c;
    }
    // More than the usual 34, because the days take two lines.
    y += 60;
    caption(QString::fromUtf8("Öğretmen "), panel_, 10, y);
    teacher_ = new QComboBox(panel_);
    teacher_->setObjectName("s_ogretmen");
    teacher_->setGeometry(x, y, 260, 24);
    y += 34;
    caption(QString::fromUtf8("Sınav tarihi"), panel_, 10, y);
    examDate_ = dateBox(panel_, "s_sinav", x, y);
    pickers_[2] = pickerButton(examDate_, this);
    y += 34;
    caption(QString::fromUtf8("Toplam ders saati"), panel_, 10, y);
    total_ = textBox(panel_, "s_toplam", x, y, 70, 4);
    // Limits the box to four digits, so neither a sign nor a letter can be typed.
    total_->setInputMask(QStringLiteral("0000"));
    y += 34;
    caption(QString::fromUtf8("Derslik"), panel_, 10, y);
    room_ = textBox(panel_, "s_derslik", x, y, 200, 20);
    save_ = button(QStringLiteral("Kaydet"), panel_, "kaydet", 380, 410, 150);
    connect(save_, &QPushButton::clicked, this, &ClassesForm::saveClass);

    // ---- actions ----
    add_ = button(QString::fromUtf8("Yeni Sınıf Ekle"), this, "yenisinif", 440, 556, 180);
    change_ = button(QString::fromUtf8("Sınıf Bilgi değişikliği"), this, "sinifdegistir", 625, 556, 180);
    delete_ = button(QString::fromUtf8("Sınıf Sil"), this, "sinifsil", 810, 556, 180);
    push_ = button(QString::fromUtf8("Öğrenci sınıf bilgilerini güncelle"), this, "guncelle", 440, 598, 550);
    connect(add_, &QPushButton::clicked, this, &ClassesForm::startAdding);
    connect(change_, &QPushButton::clicked, this, &ClassesForm::startChanging);
    connect(delete_, &QPushButton::clicked, this, &ClassesForm::deleteClass);
    connect(push_, &QPushButton::clicked, this, &ClassesForm::pushToStudents);

    // ---- tables ----
    for (auto [name, mode] : {std::pair{"dershane", DataFolder}, std::pair{"ogretmen", YearFolder},
                              std::pair{"sinif", YearFolder}}) {
        // The branch list, the teacher list and the class list need one of these tables each. The
        // first failure warns and leaves the constructor before sinif_ is set.
        if (kp::Status s = dosyaac(QString::fromLatin1(name), mode); !s) {
            showWarning(kTitle, s.message());
            setEditing(Editing::None);
            return;
        }
    }
    // Points to the workspace's table; the form does not own it. Set only after all three tables
    // are open.
    sinif_ = &kp::ws()[QStringLiteral("sinif")];
    // The card's text and number boxes take what the class table's fields hold.
    for (auto [box, field] : {std::pair{name_, "sinifadi"}, std::pair{startTime_, "s_bassaat"},
                              std::pair{endTime_, "s_bitsaat"}, std::pair{total_, "s_toplam"},
                              std::pair{room_, "s_derslik"}})
        bindToField(box, *sinif_, QString::fromLatin1(field), {false, false});
    // The empty first entry stands for no teacher, as with the streams.
    teacher_->addItem(QString());
    teacher_->addItems(teacherNames(kp::ws()[QStringLiteral("ogretmen")]));
    // The branches must be in the box before chooseBranch(0) can read the first one's code; that
    // call then fills the class list and the card.
    fillBranches();
    setEditing(Editing::None);
    chooseBranch(0);
}

void ClassesForm::fillBranches() {
    auto* model = new QStandardItemModel(0, 2, branch_);
    kp::Table& t = kp::ws()[QStringLiteral("dershane")];
    // Record and order are noted, since the walk below changes both on a table that other code may
    // be using.
    const int rec = t.recno();
    const QString order = t.order();
    t.setOrder(QString());  // record order
    for (t.goTop(); !t.eof(); t.skip()) {
        auto* name = new QStandardItem(kp::trim(t.c(QStringLiteral("d_ad"))));
        // The shown texts are trimmed, while the code and the name as stored are kept in UserRole
        // and UserRole + 1 of the first column. The other methods read the code from there.
        name->setData(t.c(QStringLiteral("d_kod")), Qt::UserRole);
        name->setData(t.c(QStringLiteral("d_ad")), Qt::UserRole + 1);
        model->appendRow({name, new QStandardItem(kp::trim(t.c(QStringLiteral("d_kod"))))});
    }
    // The order is put back before the record, so the table ends as it was found.
    t.setOrder(order);
    t.go(rec);
    // The former model is a child of the box, and QComboBox deletes such a model when a new one is
    // set. Repeated calls after the branch cards therefore do not pile up models.
    branch_->setModel(model);
    if (auto* v = qobject_cast<QTableView*>(branch_->view())) {
        // Widths can only be set now, because the view has no columns before it has the model.
        v->setColumnWidth(0, 240);
        v->setColumnWidth(1, 50);
    }
}

QString ClassesForm::branchCode() const {
    return kp::trim(branch_->itemData(branch_->currentIndex(), Qt::UserRole).toString());
}

void ClassesForm::chooseBranch(int index) {
    // Without the class table there is nothing to filter or list.
    if (!sinif_) return;
    // An index of -1 is allowed and means no branch: itemData() then gives empty texts, and both
    // display boxes are cleared.
    branch_->setCurrentIndex(index);
    const QString code = branch_->itemData(index, Qt::UserRole).toString();
    branchCodeBox_->setText(kp::trim(code));
    branchNameBox_->setText(kp::trim(branch_->itemData(index, Qt::UserRole + 1).toString()));
    // Publishes the trimmed code of the chosen branch as the program variable aktifkod.
    kp::vars().set(QStringLiteral("aktifkod"), kp::trim(code));
    // No branch at all: the filter lets no class through.
    showBranchClasses(*sinif_, index >= 0 && branch_->count() > 0 ? code : QStringLiteral("\x01"));
    // The former record belongs to the branch just left, so 0 is passed to ask for no particular
    // one.
    refreshList(0);
}

int ClassesForm::selectedRec() const { return gridRecord(list_); }

void ClassesForm::refreshList(int selectRec) {
    fillRecordGrid(
        list_, *sinif_,
        [](const kp::Table& t) {
            // The texts must come in the order of the column headings set in the constructor:
            // name, level, stream, branch code.
            return QStringList{kp::trim(t.c(QStringLiteral("sinifadi"))),
                               QString::number(qRound(t.n(QStringLiteral("seviye")))),
                               kp::trim(t.c(QStringLiteral("bolum"))), kp::trim(t.c(QStringLiteral("d_kod")))};
        },
        selectRec);
    // Called directly so that the table row, the mode and the card are settled after a refill,
    // even if the list's current cell did not change.
    rowChanged();
}

void ClassesForm::rowChanged() {
    // The order matters: showClass() reads the table's current row, so the table has to move
    // first. Ending the mode here means that going to another row drops whatever was typed but not
    // saved.
    goGridRecord(list_, *sinif_);
    setEditing(Editing::None);
    showClass();
}

void ClassesForm::selectText(QComboBox* list, const QString& text) {
    // The index is found by text and is -1 when the list lacks it, such as a teacher who has left
    // the teacher table. The added entry stays in the list and can be picked for other classes
    // too.
    int i = list->findText(text);
    if (i < 0) {
        list->addItem(text);  // a value no longer in the list is still shown
        i = list->count() - 1;
    }
    list->setCurrentIndex(i);
}

void ClassesForm::showClass() {
    // With no class selected the card is filled from an empty one, so no values of the previous
    // class stay on show.
    const ClassCard c = selectedRec() > 0 ? readClass(*sinif_) : ClassCard{};
    // Keeps level_'s handler from taking the class's level as the one last set by the user. It
    // must be reset before the user can type again.
    filling_ = true;
    name_->setText(c.name);
    level_->setValue(c.level);
    selectText(stream_, c.stream);
    startDate_->setText(dateText(c.start));
    endDate_->setText(dateText(c.end));
    startTime_->setText(c.startTime);
    endTime_->setText(c.endTime);
    for (int d = 0; d < 7; ++d) days_[size_t(d)]->setChecked(c.days[size_t(d)]);
    selectText(teacher_, c.teacher);
    examDate_->setText(dateText(c.exam));
    total_->setText(QString::number(c.totalHours));
    room_->setText(c.room);
    filling_ = false;
}

// The single place where the mode changes; boxes, colour and the save button follow from it. Only
// the state of the widgets is set, so callers fill or reset the values themselves.
void ClassesForm::setEditing(Editing e) {
    editing_ = e;
    const bool on = e != Editing::None;
    for (QLineEdit* b : {name_, startDate_, endDate_, startTime_, endTime_, examDate_, total_, room_})
        b->setReadOnly(!on);
    level_->setReadOnly(!on);
    // A combo box has no read-only state, so it is disabled instead. The casts give the list one
    // element type.
    for (QWidget* w : {static_cast<QWidget*>(stream_), static_cast<QWidget*>(teacher_)}) w->setEnabled(on);
    for (QCheckBox* d : days_) d->setEnabled(on);
    for (QToolButton* p : pickers_) p->setEnabled(on);
    const QColor c = on ? kEditing : kShowing;
    // The colour is also kept as a property of the panel, where it can be read without parsing the
    // style sheet. While editing, the rule becomes rgb(0,255,128).
    panel_->setProperty("renk", c);
    panel_->setStyleSheet(QStringLiteral("QLineEdit, QSpinBox, QComboBox { background-color: rgb(%1,%2,%3); }")
                              .arg(c.red())
                              .arg(c.green())
                              .arg(c.blue()));
    save_->setVisible(on);
    if (on) name_->setFocus();
}

void ClassesForm::startAdding() {
    if (!sinif_ || !yetkiKontrol(RightStudents, LevelSave)) return;
    ClassCard empty;
    // Starts the new class at the level last set by the user or by other code in the context.
    empty.level = ctx().ak_sinif;
    filling_ = true;
    name_->clear();
    // The context value may lie outside the spin box's range: 15 becomes 13 and -1 becomes 0. As
    // filling_ is on, the limited value is not written back to the context.
    level_->setValue(std::clamp(empty.level, 0, 13));
    stream_->setCurrentIndex(0);
    for (QLineEdit* b : {startDate_, endDate_, startTime_, endTime_, examDate_, room_}) b->clear();
    for (QCheckBox* d : days_) d->setChecked(false);
    teacher_->setCurrentIndex(0);
    total_->setText(QStringLiteral("0"));
    filling_ = false;
    // Comes last, so the cleared boxes open for typing together and the name gets the focus. The
    // list selection is left alone; saveClass() goes by the mode and not by the selection.
    setEditing(Editing::Adding);
}

void ClassesForm::startChanging() {
    if (!sinif_ || !yetkiKontrol(RightStudents, LevelSave)) return;
    // Reads the record again, so editing starts from the stored values and not from what was left
    // in the boxes, for example after an unfinished new class.
    showClass();
    setEditing(Editing::Changing);
}

void ClassesForm::saveClass() {
    // Nothing can be saved outside the two editing modes, even if the slot is called while the
    // button is hidden.
    if (editing_ == Editing::None) return;
    const Editing was = editing_;
    // A blank name gives up the edit: the mode ends and the table is not written.
    if (kp::trim(name_->text()).isEmpty()) {
        setEditing(Editing::None);
        return;
    }
    ClassCard c;
    const std::pair<QLineEdit*, QDate*> dates[] = {{startDate_, &c.start}, {endDate_, &c.end}, {examDate_, &c.exam}};
    const char* dateCaptions[] = {"Başlama tarihi", "Bitiş tarihi", "Sınav tarihi"};
    // Dates are tested before anything is written. An empty box passes as no date; a wrong text is
    // named by its caption, gets the focus and leaves the mode on so that it can be corrected.
    for (int i = 0; i < 3; ++i) {
        if (!typedDate(dates[i].first, dates[i].second)) {
            kp::dialogs().wait(QString::fromUtf8("%1 alanına geçerli bir tarih giriniz (gün/ay/yıl).")
                                   .arg(QString::fromUtf8(dateCaptions[i])));
            dates[i].first->setFocus();
            return;
        }
    }
    // Every box is read as its field takes it before the class is written.
    const auto name = takeBox(name_);
    // Each box is read only if the one before it was accepted, so reading stops at the first
    // refusal and a value in room means that all five are good. On a refusal the mode stays on and
    // the typed values remain.
    const auto startTime = name ? takeBox(startTime_) : std::nullopt;
    const auto endTime = startTime ? takeBox(endTime_) : std::nullopt;
    const auto total = endTime ? takeBox(total_) : std::nullopt;
    const auto room = total ? takeBox(room_) : std::nullopt;
    if (!room) return;
    c.name = name->value.toText();
    c.level = level_->value();
    c.stream = stream_->currentText();
    c.startTime = startTime->value.toText();
    c.endTime = endTime->value.toText();
    for (int d = 0; d < 7; ++d) c.days[size_t(d)] = days_[size_t(d)]->isChecked();
    c.teacher = teacher_->currentText();
    c.totalHours = total->whole();
    c.room = room->value.toText();

    int rec = selectedRec();
    if (was == Editing::Changing && rec == 0) {  // no class listed: nothing to change
        setEditing(Editing::None);
        return;
    }
    // writeClass() replaces the current row, so the table is first put on the class selected in
    // the list.
    if (was == Editing::Changing) sinif_->go(rec);
    // The code is passed as stored in the branch table, blanks included, and not in the trimmed
    // form shown beside the list.
    const QString code = branch_->itemData(branch_->currentIndex(), Qt::UserRole).toString();
    const kp::Status st = writeClass(*sinif_, c, code, was == Editing::Adding);
    // After an append the table stands on the new row, and its number lets the list select the new
    // class. If the write fails, rec is still the earlier selection.
    if (st && was == Editing::Adding) rec = sinif_->recno();
    if (!st) showWarning(kTitle, st.message());
    // Also ends editing through rowChanged(), after a failed write as well, and the card then
    // shows the stored values again.
    refreshList(rec);
    list_->setFocus();
}

void ClassesForm::deleteClass() {
    const int rec = selectedRec();
    // The selection is tested first, so the right is not checked when there is no class to delete.
    if (rec == 0 || !yetkiKontrol(RightStudents, LevelDelete)) return;
    // Both the question and deleteRecord() work on the current row, so it has to be the selected
    // class.
    sinif_->go(rec);
    if (kp::dialogs().message(classDeleteQuestion(*sinif_), kp::Buttons::OkCancel, kTitle, kp::Icon::Question,
                              kp::Answer::Ok) != kp::Answer::Ok)
        return;
    // Worked out before the deletion, while the list still holds the deleted row and its
    // neighbours.
    const int next = recordAfterDelete(list_);
    if (kp::Status s = sinif_->deleteRecord(); !s) showWarning(kTitle, s.message());
    refreshList(next);
}

void ClassesForm::pushToStudents() {
    if (!sinif_ || !yetkiKontrol(RightStudents, LevelSave)) return;
    // The push and the opening of another table move things about, so the selected class is noted
    // here and restored afterwards.
    const int rec = selectedRec();
    if (kp::Status s = dosyaac(QStringLiteral("ogrenci"), YearFolder); !s) {
        showWarning(kTitle, s.message());
        return;
    }
    // The branch filter is still on the class table, so only the classes of the chosen branch are
    // pushed. Students are matched by class name alone.
    auto pushed = pushClassesToStudents(*sinif_, kp::ws()[QStringLiteral("ogrenci")]);
    // Done before the result is looked at, so sinif is the selected table and back on its row
    // after a failure too.
    kp::ws().select(QStringLiteral("sinif"));
    if (rec > 0) sinif_->go(rec);
    if (!pushed) {
        showWarning(kTitle, pushed.status().message());
        return;
    }
    kp::dialogs().wait(QString::fromUtf8("Düzenleme işlemi sona erdi"));
}

void ClassesForm::openBranchCards() {
    // The code is remembered instead of the index, because branches may be added or deleted in the
    // card editor. With codes 01, 02, 03 and 03 chosen, deleting 01 moves the choice from index 2
    // to 1.
    const QString code = branch_->itemData(branch_->currentIndex(), Qt::UserRole).toString();
    // hazirKart() takes the table to edit from this context value, so it has to be set before the
    // call.
    ctx().kart_dosya = QStringLiteral("dershane");
    hazirKart(this);
    if (!sinif_) return;
    fillBranches();
    // If the remembered code is gone, the first branch is chosen. If two branches share the code,
    // the later one is.
    int index = 0;
    for (int i = 0; i < branch_->count(); ++i)
        if (branch_->itemData(i, Qt::UserRole).toString() == code) index = i;
    // With no branch left, -1 makes chooseBranch() set the filter that shows no class.
    chooseBranch(branch_->count() > 0 ? index : -1);
}

// The pointer is used only if the workspace still has this very table under the name; a table
// closed or reopened in the meantime is left alone.
ClassesForm::~ClassesForm() {
    // The branch filter belongs to this form; a caller finds the class table unfiltered.
    if (sinif_ && kp::ws().get(QStringLiteral("sinif")) == sinif_) sinif_->setFilter({});
}

void dershaneFormu(QWidget* parent) {
    ClassesForm f(parent);
    // When a table could not be opened, the constructor has already shown the warning, and the
    // form is dropped without being displayed.
    if (f.ready()) f.exec();
}

}  // namespace kc
