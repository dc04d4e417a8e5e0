/*
 * Shows one student table as a list and keeps the list, the table's record pointer, the header
 * boxes, the photo and the pages on the same student. The record pointer is the shared state: a
 * user's selection moves it through onRowSelected, while searches, filters and sorting move it or
 * rebuild the list first and then select the matching row through showCurrent. Both ways end in
 * rowChange, which republishes the current-student globals and refills the pages. Filter choices
 * go through the shared register filter and refresh, which starts at the first row. Cards,
 * deletion and the accounting form are followed by rebind, which keeps the current row where it
 * can.
 */
#include "students/registerform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/card.h"
#include "students/cardform.h"
#include "students/register.h"
#include "students/pagesform.h"
#include "students/studentlist.h"
#include "students/transfers.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QPushButton* button(const QString& text, QWidget* parent, int x, int y, int w, int h = 30) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    // QDialog makes its push buttons auto-default, so Enter in the search box would also press one
    // of them besides starting the search.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// When the tables cannot be opened the constructor stops before build, leaving the widget pointers
// null. The caller has to test opened() before it shows the form or uses a widget.
RegisterForm::RegisterForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);
    if (kp::Status s = openRegister(); !s.ok()) {
        kp::dialogs().wait(s.message());
        return;
    }
    opened_ = true;
    build();
    ctx().ara.clear();
    if (modeOf(ctx().ogrdosya) == RegisterMode::Withdrawn) new_->setEnabled(false);
    // The refresh inside build ran before setOrder, which keeps the pointer where it is. This one
    // puts the list on the first row of the name order.
    refresh();
}

// A name that is not one of the student tables falls back to ogrenci, in line with modeOf, which
// takes it for the registered students.
kp::Table& RegisterForm::table() const {
    const QString alias = studentTables().contains(ctx().ogrdosya) ? ctx().ogrdosya : QStringLiteral("ogrenci");
    return kp::ws()[alias];
}

// Creates the widgets first and fills them last: the two calls at the end reach the header boxes,
// the list, the model and the pages, so these must exist by then.
void RegisterForm::build() {
    auto* title = new QLabel(u8("ÖĞRENCİ TANIMLARI"), this);
    title->setObjectName("baslik");
    title->setGeometry(12, 6, 400, 30);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    title->setFont(f);
    auto* mode = new QLabel(studentTableCaption(ctx().ogrdosya), this);
    mode->setGeometry(420, 10, 300, 24);
    closePictureButton(this, 984, 4);

    // Header: the current student.
    placeLabel(u8("Öğrenci No"), this, 12, 44, 100);
    no_ = displayBox(this, "no", 12, 64, 100);
    placeLabel(u8("Şube kodu"), this, 118, 44, 70);
    okul_ = displayBox(this, "okul", 118, 64, 70);
    placeLabel(u8("Alan/bölüm"), this, 194, 44, 80);
    bolum_ = displayBox(this, "bolum", 194, 64, 80);
    placeLabel(u8("Sınıfı"), this, 280, 44, 100);
    sinif_ = displayBox(this, "sinif", 280, 64, 100);
    placeLabel(u8("Adı Soyadı"), this, 386, 44, 200);
    name_ = displayBox(this, "adisoyadi", 386, 64, 330);
    QFont nf = name_->font();
    nf.setBold(true);
    name_->setFont(nf);
    photo_ = new QLabel(this);
    photo_->setObjectName("resim");
    photo_->setGeometry(900, 40, 110, 130);
    photo_->setFrameShape(QFrame::Box);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setToolTip(u8("Fotoğraf"));
    // QLabel has no double-click signal, so eventFilter catches the double click that adds a
    // photo.
    photo_->installEventFilter(this);

    // Filters.
    placeLabel(u8("SINIFI"), this, 12, 100, 60);
    classCombo_ = new QComboBox(this);
    classCombo_->setObjectName("sinifsec");
    classCombo_->setGeometry(70, 98, 130, 24);
    classCombo_->setMaxVisibleItems(13);
    // chooseClassRow takes entry 0 for record 1, entry 1 for record 2 and so on. The entries must
    // therefore keep the record order, with no row left out or put in between.
    if (kp::Table* s = kp::ws().get(QStringLiteral("sil_sinif")))
        for (s->goTop(); !s->eof(); s->skip()) classCombo_->addItem(kp::rtrim(s->c(QStringLiteral("sinifadi"))));
    // Adding to an empty combo box selects its first entry; -1 shows that no class has been chosen
    // yet.
    classCombo_->setCurrentIndex(-1);
    classAll_ = button(u8("Tümü"), this, 204, 97, 50, 26);
    chooser_ = new QComboBox(this);
    chooser_->setObjectName("alansec");
    chooser_->setGeometry(280, 98, 170, 24);
    for (const FieldChoice& c : fieldChoices()) chooser_->addItem(c.caption);
    values_ = new QComboBox(this);
    values_->setObjectName("degersec");
    values_->setGeometry(454, 98, 200, 24);
    valueAll_ = button(u8("Tümü"), this, 658, 97, 50, 26);

    // Sort, search, type-ahead.
    byName_ = new QRadioButton(u8("İsim sıralı"), this);
    byName_->setGeometry(12, 132, 100, 24);
    byNumber_ = new QRadioButton(u8("No sıralı"), this);
    byNumber_->setGeometry(114, 132, 90, 24);
    auto* sortGroup = new QButtonGroup(this);
    sortGroup->addButton(byName_);
    sortGroup->addButton(byNumber_);
    byName_->setChecked(true);
    search_ = new QLineEdit(this);
    search_->setObjectName("arama");
    search_->setGeometry(280, 132, 220, 24);
    search_->setToolTip(u8("Bulmak istediğiniz değeri en az 3 harf yazarak \"Sonrakini bul\" butonuna tıklayınız."));
    searchField_ = new QComboBox(this);
    searchField_->setObjectName("aramaalan");
    searchField_->setGeometry(504, 132, 120, 24);
    searchField_->addItems(searchChoices());
    searchButton_ = new QToolButton(this);
    searchButton_->setObjectName("sonrakini");
    searchButton_->setText(u8("Bul"));
    searchButton_->setToolTip(u8("Sonrakini bul"));
    searchButton_->setGeometry(628, 131, 60, 26);
    placeLabel(u8("Hızlı arama"), this, 720, 100, 90);
    ara_ = displayBox(this, "ara", 720, 132, 170);

    // Buttons.
    new_ = button(u8("Yeni Öğrenci"), this, 12, 166, 130);
    change_ = button(u8("Bilgi Değişikliği"), this, 146, 166, 130);
    delete_ = button(u8("Öğrenci Sil"), this, 280, 166, 130);
    accounting_ = button(u8("Muhasebe"), this, 414, 166, 130);

    model_ = new StudentListModel(this);
    list_ = new QTableView(this);
    list_->setObjectName("liste");
    list_->setGeometry(12, 200, 1000, 222);
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->setDefaultSectionSize(18);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setFixedHeight(25);
    list_->installEventFilter(this);
    // Each column as wide as its field's longest value: full names, whole numbers.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { fitColumnsToFields(list_, *model_); });
    pages_ = new StudentPages(this);
    pages_->setGeometry(12, 428, 1000, 334);
    connect(pages_, &StudentPages::rowChangeWanted, this, [this] {
        kp::ws().select(ctx().ogrdosya);
        rowChange();
    });
    connect(pages_, &StudentPages::listMoved, this, &RegisterForm::rebind);

    // The combo boxes use activated and the radio buttons clicked, which fire on user action and
    // not on setCurrentIndex or setChecked. Code can thus reset these widgets without starting
    // another refresh.
    connect(classCombo_, &QComboBox::activated, this, &RegisterForm::chooseClassRow);
    connect(classAll_, &QPushButton::clicked, this, [this] {
        clearClass();
        classCombo_->setCurrentIndex(-1);
        refresh();
    });
    connect(chooser_, &QComboBox::activated, this, &RegisterForm::chooserChanged);
    connect(values_, &QComboBox::activated, this, &RegisterForm::chooseValue);
    connect(valueAll_, &QPushButton::clicked, this, [this] {
        clearField();
        values_->setCurrentIndex(-1);
        refresh();
    });
    connect(byName_, &QRadioButton::clicked, this, [this] { setOrder(false); });
    connect(byNumber_, &QRadioButton::clicked, this, [this] { setOrder(true); });
    connect(searchButton_, &QToolButton::clicked, this, &RegisterForm::runSearch);
    connect(search_, &QLineEdit::returnPressed, this, &RegisterForm::runSearch);
    connect(new_, &QPushButton::clicked, this, [this] { openCard(true); });
    connect(change_, &QPushButton::clicked, this, [this] { openCard(false); });
    connect(delete_, &QPushButton::clicked, this, &RegisterForm::deleteStudent);
    connect(accounting_, &QPushButton::clicked, this, &RegisterForm::accounting);
    // Has to follow setModel, which gives the view a new selection model. Unlike activated,
    // currentRowChanged also fires when code moves the selection, hence the test of moving_.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!moving_) onRowSelected(current.row());
            });
    chooserChanged(0);
    setOrder(false);
}

// Applies the current filters and goes to the first row, whichever student was current before.
// hideNameless is set before combined() is called, because the combined test is built from it.
void RegisterForm::refresh() {
    kp::ws().select(ctx().ogrdosya);
    kp::Table& t = table();
    // A blank row beside named students is nobody: the list starts on the first named one.
    registerFilter().hideNameless = hasNamedStudent(t);
    t.setFilter(registerFilter().combined());
    t.goTop();
    model_->bind(&t);
    // Repeated after bind so that the start on the first row does not depend on where binding
    // leaves the pointer.
    t.goTop();
    showCurrent();
    list_->setFocus();
    rowChange();
}

// Used after something may have added, changed or removed rows. The filter is set again only if
// hideNameless changes: with just a blank row it is false, and once a named student is saved it
// becomes true. If the pointer is at the end of the table, the first row takes over; an empty list
// stays at the end and rowChange blanks the header.
void RegisterForm::rebind() {
    kp::Table& t = table();
    kp::ws().select(ctx().ogrdosya);
    // The first named student of a table that held only its blank row leaves the blank row out.
    if (const bool hide = hasNamedStudent(t); hide != registerFilter().hideNameless) {
        registerFilter().hideNameless = hide;
        t.setFilter(registerFilter().combined());
    }
    model_->bind(&t);
    if (t.eof()) t.goTop();
    showCurrent();
    list_->setFocus();
    rowChange();
}

// While moving_ is true the selection signal does not reach onRowSelected, so the pointer is not
// set again and rowChange does not run twice; callers run it themselves afterwards. Without a
// current index the column is -1, which becomes 0; otherwise the user's column is kept.
void RegisterForm::showCurrent() {
    moving_ = true;
    showCurrentRecord(list_, *model_, std::max(0, list_->currentIndex().column()));
    moving_ = false;
}

// A record number of 0 or less leaves the pointer alone, but the header and pages are still
// renewed.
void RegisterForm::onRowSelected(int row) {
    const int rec = model_->recordAt(row);
    if (rec > 0) table().go(rec);
    rowChange();
}

// Expects the pointer to be on the new row already. The note is committed first, while the globals
// still hold the student published last and before fill loads the pages anew. At the end of the
// table the boxes are emptied.
void RegisterForm::rowChange() {
    pages_->commitNote();
    kp::Table& t = table();
    const bool on = !t.eof();
    no_->setText(on ? kp::trim(t.c(QStringLiteral("no"))) : QString());
    okul_->setText(on ? t.c(QStringLiteral("okul")) : QString());
    bolum_->setText(on ? t.c(QStringLiteral("bolum")) : QString());
    sinif_->setText(on ? kp::rtrim(t.c(QStringLiteral("sinif"))) : QString());
    name_->setText(on ? kp::rtrim(t.c(QStringLiteral("adisoyadi"))) : QString());
    publishCurrentStudent(t);
    const QString p = ctx().a_resimyer;
    QPixmap pix;
    // The picture is fitted into 106 x 126, the label less 4 each way; a 400 x 800 photo becomes
    // 63 x 126. With no path or an unreadable file the label is cleared, so the previous student's
    // photo does not stay.
    if (!p.isEmpty() && pix.load(p))
        photo_->setPixmap(pix.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        photo_->clear();
    pages_->fill();
}

void RegisterForm::chooseClassRow(int index) {
    kp::Table* s = kp::ws().get(QStringLiteral("sil_sinif"));
    // Combo entries count from 0 and records from 1. If the record cannot be reached, the filter
    // in force stays.
    if (!s || index < 0 || !s->go(index + 1)) return;
    chooseClass(s->c(QStringLiteral("sinifadi")), s->c(QStringLiteral("bolum")),
                qRound(s->n(QStringLiteral("seviye"))));
    refresh();
}

// The chooser's index 0 is choice 1. When fieldValues gives no list the old entries remain, but
// none is shown as chosen and the field filter is still dropped.
void RegisterForm::chooserChanged(int index) {
    if (auto v = fieldValues(table(), index + 1)) {
        values_->clear();
        values_->addItems(*v);
    }
    values_->setCurrentIndex(-1);
    // Saved around clearField, which resets the field filter's state; the button beside the value
    // box calls clearField without this, so there the branch is not kept.
    const QString keep = ctx().aktifokul;  // the branch default of a new student stays
    clearField();
    ctx().aktifokul = keep;
    refresh();
}

void RegisterForm::chooseValue(int index) {
    if (index < 0) return;
    chooseFieldValue(chooser_->currentIndex() + 1, values_->itemText(index));
    refresh();
}

// There is no goTop here, so the same student stays current at a new place in the list. The model
// is bound again because the row sequence has changed.
void RegisterForm::setOrder(bool number) {
    kp::Table& t = table();
    t.setOrder(number ? QStringLiteral("nox") : QStringLiteral("adsoyadx"));
    model_->bind(&t);
    model_->setSortColumn(model_->column(number ? QStringLiteral("no") : QStringLiteral("adisoyadi")));
    showCurrent();
    list_->setFocus();
    rowChange();
}

void RegisterForm::runSearch() {
    kp::Table& t = table();
    // Text that is too short leaves the focus in the search box. NotFound goes on like Found: the
    // pointer is back on its old row, which is simply selected again.
    if (findNext(t, searchField_->currentText(), search_->text()) == FindResult::TooShort) return;
    showCurrent();
    list_->setFocus();
    rowChange();
}

// A new card may be opened on an empty table, a change needs a current row. gelen carries the
// choice to the card and must be set before tekog.
void RegisterForm::openCard(bool newMode) {
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    if (!newMode && table().eof()) return;
    ctx().gelen = newMode ? QStringLiteral("Y") : QStringLiteral("D");
    tekog(this);
    rebind();
}

void RegisterForm::addPhoto() {
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    kp::Table& t = table();
    // The pointer is first brought to the row the list shows. A row without a name is refused,
    // since the name is passed on to saveStudentPhoto.
    if (!goToShownRecord(list_, *model_) || kp::trim(t.c(QStringLiteral("adisoyadi"))).isEmpty()) return;
    const QString file = kp::dialogs().openFile(u8("Öğrenci resmi"), QString(), u8("Resim (*.jpg *.gif)"));
    if (file.size() <= 3) return;
    if (kp::Status s = saveStudentPhoto(file, t.c(QStringLiteral("adisoyadi")), true); !s.ok())
        kp::dialogs().wait(s.message());
    kp::ws().select(ctx().ogrdosya);
    // Run after a failed save as well; it publishes the photo path again and reloads the picture.
    rowChange();
}

void RegisterForm::accounting() {
    Context& c = ctx();
    // Rights count from 1 and the array from 0, so right 3 would be read at index 2. With no
    // current student or no right the button does nothing.
    if (c.a_ogrenci.isEmpty() || c.hyetki[size_t(RightAccounting - 1)] <= 0) return;
    publishAccountingHandOver(table());
    c.muhislem = 1;
    openForm(QStringLiteral("muh0"), this);
    rebind();
}

// Registered students are archived, while withdrawn ones are deleted for good. A pending note is
// committed before the row can go, and the list is bound again whatever the outcome.
void RegisterForm::deleteStudent() {
    kp::Table& t = table();
    kp::ws().select(ctx().ogrdosya);
    if (modeOf(ctx().ogrdosya) == RegisterMode::Candidates) return;  // a candidate is not deleted from here
    pages_->commitNote();
    // The row the list shows; archive and delete check the right before they look at the row.
    goToShownRecord(list_, *model_);
    switch (modeOf(ctx().ogrdosya)) {
    case RegisterMode::Registered: archiveStudent(t); break;
    case RegisterMode::Withdrawn: deleteForGood(t); break;
    case RegisterMode::Candidates: return;  // a candidate is not deleted from here
    }
    rebind();
}

void RegisterForm::keyPressEvent(QKeyEvent* e) {
    // The close picture is the only way out; Escape does not close the form.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

bool RegisterForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == photo_ && event->type() == QEvent::MouseButtonDblClick) {
        addPhoto();
        return true;
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        // typeAheadPress works on the shared search text and the table. For results other than
        // NotMine and Ignored, the box, the selection and the header are brought into line with
        // both.
        const TypeAhead r = typeAheadPress(static_cast<QKeyEvent*>(event), ctx().ara, table());
        if (r == TypeAhead::NotMine) return false;  // moving and other keys
        // Printable keys the type-ahead does not take (digits, signs) do nothing at all: the
        // list's own search must not move the row either.
        if (r == TypeAhead::Ignored) return true;
        const QString& ara = ctx().ara;
        ara_->setText(ara);
        showCurrent();
        rowChange();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Blocks until the form closes. The last commitNote is needed because closing does not run
// rowChange, which otherwise commits a note on leaving a student; the pages still exist here, as
// form lives until the function returns.
void ogrenci1(QWidget* parent) {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    RegisterForm form(parent);
    if (!form.opened()) return;
    form.exec();
    form.pages()->commitNote();
}

}  // namespace kc::students
