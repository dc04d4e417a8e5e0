/*
 * Shows the homework table in a grid and edits the row under the table's cursor. Picking a grid
 * row moves that cursor and refills the detail area. The editors then write their field straight
 * back to the cursor's row, so there is no save step. Filters put a predicate on the table, rebind
 * the grid and start again at the first row. The table belongs to the shared workspace, so its
 * cursor and filter are state this form shares with other users of the table. loading_ marks
 * changes made by the form itself, so that they are not taken for user input.
 */
#include "followup/homeworkcheckform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "followup/homeworkparts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::followup {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kHomework = QStringLiteral("odev5");
const QColor kFiltered(255, 85, 85), kUnfiltered(221, 221, 221);

// The order matters: homeworkColumnWidths() assigns its twelve widths by position, so a column
// inserted or moved here needs the same change there. The first string of each pair is the table's
// field name, the second the header.
std::vector<TableGridModel::Column> checkColumns() {
    return {{QStringLiteral("odevtar"), u8("Ödev veriliş Tarihi")},
            {QStringLiteral("ogno"), u8("Öğrenci No")},
            {QStringLiteral("sinif"), QStringLiteral("Sinif")},
            {QStringLiteral("ogrenci"), u8("Öğrenci Adı Soyadı")},
            {QStringLiteral("ogretmen"), u8("Ödevi veren Öğretmen")},
            {QStringLiteral("ders"), QStringLiteral("Ders")},
            {QStringLiteral("konu"), QStringLiteral("Konu")},
            {QStringLiteral("kont_tar"), u8("Ödev kontrol Tarihi")},
            {QStringLiteral("kont_puan"), u8("Değerlendirme Puanı")},
            {QStringLiteral("smsid1"), u8("SMS Öğrenci")},
            {QStringLiteral("smsid2"), QStringLiteral("SMS Veli")},
            {QStringLiteral("kont_hoca"), QStringLiteral("Kont_hoca")}};
}

}  // namespace

HomeworkCheckForm::HomeworkCheckForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("odev2"));
    setWindowTitle(u8("Ödev Kontrol ve Düzenleme İşlemleri"));
    // On failure the constructor stops here with opened_ false and the widget pointers still null,
    // so a caller must test opened() before using the form.
    if (!openHomeworkForm(this, windowTitle())) return;
    opened_ = true;
    // Drops a filter that may still sit on the shared table. The starting ticks (both check
    // states, all classes, no student) stand for the unfiltered list, which is why applyFilter()
    // is not run here.
    homework().setFilter({});


    model_ = new TableGridModel(this, checkColumns());
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("liste"));
    list_->setGeometry(8, 76, 1008, 300);
    list_->setModel(model_);
    listGridLook(list_);
    // Connected after setModel(), because a view gets a new selection model with each model it is
    // given and a connection to the earlier one would be lost.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { rowChanged(model_->recordAt(i.row())); });

    // Both builders run before selectFirst(), which ends in showCurrent(); that method fills the
    // detail widgets and their pointers are null until then.
    buildFilters();
    buildDetails();
    model_->bind(&homework());
    homeworkColumnWidths(list_);
    selectFirst();
}

// Looks the table up by name on each call instead of keeping a reference. It is meant for use
// after openHomeworkForm() has opened the table.
kp::Table& HomeworkCheckForm::homework() const { return kp::ws()[kHomework]; }

void HomeworkCheckForm::buildFilters() {
    checked_ = new QCheckBox(QStringLiteral("Kontrol edilen"), this);
    checked_->setObjectName(QStringLiteral("kontroledilen"));
    checked_->setGeometry(10, 42, 130, 26);
    // Ticked before the toggled signal is connected below. Otherwise applyFilter() would run now
    // and read student_, which buildDetails() has not created yet.
    checked_->setChecked(true);
    unchecked_ = new QCheckBox(QStringLiteral("Kontrol edilmeyen"), this);
    unchecked_->setObjectName(QStringLiteral("kontroledilmeyen"));
    unchecked_->setGeometry(146, 42, 150, 26);
    unchecked_->setChecked(true);
    byStudent_ = new QCheckBox(u8("SÜZ"), this);
    byStudent_->setObjectName(QStringLiteral("suz"));
    byStudent_->setGeometry(302, 42, 60, 26);
    for (QCheckBox* b : {checked_, unchecked_, byStudent_})
        connect(b, &QCheckBox::toggled, this, [this] {
            // The guard lets chooseClass() untick a box without starting a filter run of its own.
            if (!loading_) applyFilter();
        });

    captionLabel(u8("Sınıfı"), this, 366, 43, 50);
    classes_ = new QComboBox(this);
    classes_->setObjectName(QStringLiteral("sinifsec"));
    classes_->setGeometry(420, 43, 130, 24);
    classes_->addItems(classList(homework()));
    classes_->setCurrentText(allClasses());
    // activated fires for a choice by the user only, so the setCurrentText() in chooseClass() does
    // not lead back here.
    connect(classes_, &QComboBox::activated, this, [this](int i) { chooseClass(classes_->itemText(i)); });
    auto* all = formButton(QStringLiteral("x"), this, "sinifsil", 554, 42, 26, 26);
    connect(all, &QPushButton::clicked, this, [this] { chooseClass(allClasses()); });

    search_ = textBox(this, "ara", 640, 43, 200, 25);
    search_->setToolTip(u8("En az 3 harf yazıp \"Sonrakini bul\" butonuna tıklayınız."));
    connect(search_, &QLineEdit::returnPressed, this, &HomeworkCheckForm::findNext);
    searchButton_ = formButton(QStringLiteral("Sonrakini bul"), this, "sonrakinibul", 846, 41, 120, 28);
    connect(searchButton_, &QPushButton::clicked, this, &HomeworkCheckForm::findNext);
}

void HomeworkCheckForm::buildDetails() {
    // Decided once, when the form is built: without the save right the editors can be read but not
    // typed in. write() and writeBox() test the right again before they touch the row.
    const bool editable = yetkiVar(RightStudents, LevelSave);
    auto text = [&](const char* name, int x, int y, int w, int width) {
        // The object name doubles as the field name for the editable text boxes, since writeBox()
        // writes to the field called like the box. Renaming one redirects or breaks its writes.
        QLineEdit* b = textBox(this, name, x, y, w, width);
        b->setReadOnly(!editable);
        return b;
    };
    auto spin = [&](const char* name, int x, int y, int max) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        // A stored number outside the range is shown clamped, for example 12000 as 9999. The row
        // keeps 12000 until the user changes the box, because showCurrent() blocks writes while it
        // fills the editors.
        s->setRange(0, max);
        s->setGeometry(x, y, 80, 24);
        s->setReadOnly(!editable);
        return s;
    };
    // Left column: who, when and what.
    constexpr int lx = 170, y0 = 386, dy = 30;
    captionLabel(u8("Öğrenci Adı Soyadı"), this, 8, y0, 158);
    student_ = displayBox(this, "ogrenci", lx, y0, 300);
    captionLabel(u8("Şube Kodu / Sınıfı / No"), this, 8, y0 + dy, 158);
    okul_ = displayBox(this, "okul", lx, y0 + dy, 50);
    sinif_ = displayBox(this, "sinif", lx + 54, y0 + dy, 110);
    no_ = displayBox(this, "ogno", lx + 168, y0 + dy, 132);
    captionLabel(u8("Ödev Veriliş Tarihi"), this, 8, y0 + 2 * dy, 158);
    given_ = displayBox(this, "odevtar", lx, y0 + 2 * dy, 100);
    captionLabel(u8("Ödevi veren Öğretmen"), this, 8, y0 + 3 * dy, 158);
    teacher_ = displayBox(this, "ogretmen", lx, y0 + 3 * dy, 300);
    captionLabel(QStringLiteral("Ders"), this, 8, y0 + 4 * dy, 158);
    subject_ = displayBox(this, "ders", lx, y0 + 4 * dy, 300);
    captionLabel(QStringLiteral("Konu"), this, 8, y0 + 5 * dy, 158);
    topic_ = text("konu", lx, y0 + 5 * dy, 300, 120);
    captionLabel(u8("Açıklama"), this, 8, y0 + 6 * dy, 158);
    note_ = text("aciklama", lx, y0 + 6 * dy, 300, 120);
    captionLabel(u8("Çözülecek Soru Sayısı"), this, 8, y0 + 7 * dy, 158);
    questions_ = spin("soruadet", lx, y0 + 7 * dy, 9999);
    captionLabel(u8("Bitirme Süresi (gün)"), this, 8, y0 + 8 * dy, 158);
    days_ = spin("sure_gun", lx, y0 + 8 * dy, 99);
    captionLabel(u8("Bitirileceği Tarih"), this, 8, y0 + 9 * dy, 158);
    due_ = displayBox(this, "bitistar", lx, y0 + 9 * dy, 100);

    for (QLineEdit* box : {topic_, note_}) {
        bindToField(box, homework(), box->objectName());
        // textEdited reports typing only, not setText(), so filling the box from a row causes no
        // write.
        connect(box, &QLineEdit::textEdited, this, [this, box] { writeBox(box); });
    }
    // Unlike textEdited, valueChanged also fires for setValue(). The loading_ test in write() is
    // what keeps showCurrent() from writing the values it displays back to the row.
    connect(questions_, &QSpinBox::valueChanged, this, [this](int v) { write(QStringLiteral("soruadet"), kp::Value(v)); });
    connect(days_, &QSpinBox::valueChanged, this, [this](int v) {
        write(QStringLiteral("sure_gun"), kp::Value(v));
        // Only the due date depends on the number of days, so just that box is refreshed.
        // Refilling the whole detail area here would disturb the spin box while the user is typing
        // in it.
        if (!loading_ && !homework().eof()) due_->setText(kp::dmy(dueDate(homework())));
    });

    // Right column: the check.
    constexpr int cx = 640;
    captionLabel(u8("Ödev Kontrol Tarihi"), this, 484, y0, 152);
    checkDate_ = displayBox(this, "kont_tar", cx, y0, 100);
    struct DateButton {
        const char* text;
        const char* name;
        int x, w;
    };
    for (const DateButton& b : {DateButton{"+", "arti", 744, 28}, DateButton{"-", "eksi", 774, 28},
                                DateButton{"Bugün", "bugun", 804, 62}, DateButton{"x", "sil", 868, 28},
                                DateButton{"<<", "bitis", 898, 36}}) {
        auto* button = formButton(u8(b.text), this, b.name, b.x, y0 - 2, b.w, 28);
        // The name is captured by value, because b refers to an element of a temporary array that
        // is gone once the loop ends, while the click comes later.
        connect(button, &QPushButton::clicked, this, [this, name = QString::fromLatin1(b.name)] {
            // The right is tested before the row, and stepDate() and putDate() rely on this test:
            // they do not look for an empty list themselves.
            if (!mayEdit() || homework().eof()) return;
            const QDate today = kp::clock().today();
            if (name == u"arti") stepDate(1);
            else if (name == u"eksi") stepDate(-1);
            else if (name == u"bugun") putDate(today);
            else if (name == u"sil") putDate({});
            else putDate(dueDate(homework()));
        });
    }

    captionLabel(u8("Kontrol eden öğretmen"), this, 484, y0 + dy, 152);
    checker_ = teacherCombo(this, "kont_hoca", cx, y0 + dy, 300, true);
    connect(checker_, &QComboBox::activated, this, [this](int i) {
        if (!mayEdit()) return;
        // Stores the item's data, the bare teacher name, and not its text, which may carry the
        // subjects in brackets.
        write(QStringLiteral("kont_hoca"), kp::Value(checker_->itemData(i).toString()));
    });
    auto* copyTeacher = formButton(QStringLiteral("<<"), this, "hocakopyala", cx + 304, y0 + dy - 2, 36, 28);
    connect(copyTeacher, &QPushButton::clicked, this, [this] {
        if (!mayEdit() || homework().eof()) return;
        write(QStringLiteral("kont_hoca"), kp::Value(homework().c(QStringLiteral("ogretmen"))));
        // write() refreshes the grid row only, so the detail area has to be read again for the
        // copied name to appear.
        showCurrent();
    });

    captionLabel(u8("Değerlendirme Puanı"), this, 484, y0 + 2 * dy, 152);
    grade_ = gradeCombo(this, "kont_puan", cx, y0 + 2 * dy, 160);
    connect(grade_, &QComboBox::activated, this, [this](int i) { grade(grade_->itemText(i)); });
    for (int g = 1; g <= 6; ++g) {
        QPushButton* b = followup::gradeButton(this, g, cx + (g - 1) * 40, y0 + 3 * dy);
        gradeButtons_.at(size_t(g - 1)) = b;
        // The grade name is looked up at the click and not when the button is built. Number 6 goes
        // the same way as the five named grades, through odevderece(6).
        connect(b, &QPushButton::clicked, this, [this, g] { grade(ctx().odevderece(g)); });
    }

    captionLabel(u8("Kontrol Açıklama"), this, 484, y0 + 5 * dy, 152);
    remark_ = text("kont_acik", cx, y0 + 5 * dy, 370, 75);
    bindToField(remark_, homework(), remark_->objectName());
    connect(remark_, &QLineEdit::textEdited, this, [this] { writeBox(remark_); });
    captionLabel(u8("Çözülen soru sayısı"), this, 484, y0 + 6 * dy, 152);
    solved_ = spin("kont_soru", cx, y0 + 6 * dy, 9999);
    connect(solved_, &QSpinBox::valueChanged, this, [this](int v) { write(QStringLiteral("kont_soru"), kp::Value(v)); });
    auto* copyCount = formButton(QStringLiteral("<<"), this, "sorukopyala", cx + 84, y0 + 6 * dy - 2, 36, 28);
    connect(copyCount, &QPushButton::clicked, this, [this] {
        if (!mayEdit() || homework().eof()) return;
        // Takes the number of questions set as the number solved; it is read from the row and not
        // from the spin box, which may show a clamped value.
        write(QStringLiteral("kont_soru"), kp::Value(homework().n(QStringLiteral("soruadet"))));
        showCurrent();
    });

    delete_ = formButton(u8("Ödev kaydını Sil"), this, "odevsil", 836, y0 + 8 * dy, 180, 32);
    connect(delete_, &QPushButton::clicked, this, &HomeworkCheckForm::deleteCurrent);
}

QPushButton* HomeworkCheckForm::dateButton(const char* name) const {
    // Depends on the object names given in buildDetails() and returns null for a name no button
    // has.
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

// ---------------------------------------------------------------- current row

void HomeworkCheckForm::selectFirst() {
    kp::Table& t = homework();
    // The table cursor is placed first, so that it is defined even when the list is empty and no
    // grid row can be selected.
    t.goTop();
    if (model_->rowCount() > 0) {
        list_->setCurrentIndex(model_->index(0, 0));
        list_->selectRow(0);
    }
    // Called directly because rowChanged() does not run when the list is empty or the current
    // index stays the same; a second fill does no harm.
    showCurrent();
    list_->setFocus();
}

void HomeworkCheckForm::rowChanged(int record) {
    // Skipped while loading_ is set, since the cursor is then already on the wanted record and the
    // grid is only following it. Record numbers start at 1, so zero or less means no row.
    if (loading_ || record <= 0) return;
    homework().go(record);
    showCurrent();
}

void HomeworkCheckForm::showCurrent() {
    // The flag is cleared at the end and not put back to its earlier value. A caller that sets
    // loading_ itself therefore loses its protection after this call, which is why findNext() and
    // deleteCurrent() finish their own guarded step first.
    loading_ = true;
    kp::Table& t = homework();
    // At the end of the table there is no current row; texts then become empty and numbers 0, and
    // the fields are not read.
    const bool none = t.eof();
    auto c = [&](const char* f) { return none ? QString() : kp::trim(t.c(QString::fromLatin1(f))); };
    auto d = [&](const char* f) {
        const QDate v = none ? QDate() : t.d(QString::fromLatin1(f));
        return v.isValid() ? kp::dmy(v) : QString();
    };
    student_->setText(c("ogrenci"));
    okul_->setText(c("okul"));
    sinif_->setText(c("sinif"));
    no_->setText(c("ogno"));
    given_->setText(d("odevtar"));
    teacher_->setText(c("ogretmen"));
    subject_->setText(c("ders"));
    topic_->setText(c("konu"));
    note_->setText(c("aciklama"));
    questions_->setValue(none ? 0 : int(t.n(QStringLiteral("soruadet"))));
    days_->setValue(none ? 0 : int(t.n(QStringLiteral("sure_gun"))));
    const QDate due = none ? QDate() : dueDate(t);
    due_->setText(due.isValid() ? kp::dmy(due) : QString());
    checkDate_->setText(d("kont_tar"));
    showTeacher(checker_, c("kont_hoca"));
    // Passed untrimmed, as showGrade() pads the text itself before comparing.
    showGrade(grade_, none ? QString() : t.c(QStringLiteral("kont_puan")));
    remark_->setText(c("kont_acik"));
    solved_->setValue(none ? 0 : int(t.n(QStringLiteral("kont_soru"))));
    loading_ = false;
}

bool HomeworkCheckForm::mayEdit() { return yetkiKontrol(RightStudents, LevelSave); }

// The common way to the row for the editors. It does nothing while the form is filling itself,
// without a current row or without the save right. After a failed replace the message appears and
// the grid row is still refreshed, so the grid shows what the table holds.
void HomeworkCheckForm::write(const QString& field, const kp::Value& v) {
    if (loading_ || homework().eof()) return;
    if (!yetkiVar(RightStudents, LevelSave)) return;  // the editors are read-only then
    if (const kp::Status st = homework().replace(field, v); !st) kp::dialogs().wait(st.message());
    afterWrite();
}

void HomeworkCheckForm::writeBox(QLineEdit* box) {
    // The same tests as in write() are made before takeBox(), so a text is not checked against the
    // field when it could not be written anyway.
    if (loading_ || homework().eof() || !yetkiVar(RightStudents, LevelSave)) return;
    // Read by the row's field: a text the field cannot hold is refused and kept in the box.
    const std::optional<kp::TypedValue> v = takeBox(box);
    if (!v) return;
    write(box->objectName(), v->value);
}

void HomeworkCheckForm::afterWrite() {
    // Finds the grid row by record number, so the grid's selection need not match the cursor.
    if (!homework().eof()) model_->refreshRecord(homework().recno());
}

void HomeworkCheckForm::stepDate(int days) {
    if (const kp::Status st = stepCheckDate(homework(), days, kp::clock().today()); !st) kp::dialogs().wait(st.message());
    afterWrite();
    // Reads the row again after success and failure alike, so the date shown is the stored one and
    // not the one asked for.
    showCurrent();
}

// An invalid QDate stands for "no date"; the "x" button passes one to clear the check date.
void HomeworkCheckForm::putDate(const QDate& d) {
    if (const kp::Status st = setCheckDate(homework(), d); !st) kp::dialogs().wait(st.message());
    afterWrite();
    showCurrent();
}

// ---------------------------------------------------------------- actions

void HomeworkCheckForm::grade(const QString& name) {
    // The drop-down and the six buttons all end here, so this is the one place where the right and
    // the current row are tested for grading.
    if (!mayEdit() || homework().eof()) return;
    if (const kp::Status st = applyGrade(homework(), kp::rtrim(name), kp::clock().today()); !st)
        kp::dialogs().wait(st.message());
    afterWrite();
    showCurrent();
}

void HomeworkCheckForm::applyFilter() {
    Context& c = ctx();
    filter_.checked = checked_->isChecked();
    filter_.unchecked = unchecked_->isChecked();
    filter_.byStudent = byStudent_->isChecked();
    // The student comes from the detail box, that is from the row that was current when the filter
    // was applied. It must be read before selectFirst() below, which refills the box from the new
    // list.
    filter_.student = kp::trim(student_->text());
    filter_.sinif = kp::trim(classes_->currentText());
    // The shared context gets the student only while the student filter is on, but the class at
    // each run.
    if (filter_.byStudent) c.aktifogr = filter_.student;
    c.aktifsinif = filter_.sinif;
    QPalette p = student_->palette();
    p.setColor(QPalette::Base, filter_.byStudent ? kFiltered : kUnfiltered);
    student_->setPalette(p);

    // The predicate keeps its own copy, because the table holds it after this method returns.
    // Later changes to filter_ take effect only when setFilter() is called again.
    const CheckFilter f = filter_;
    homework().setFilter([f](const kp::Table& r) { return f.passes(r); });
    // The grid has to be rebound after the filter changes and before selectFirst(), which takes
    // row 0 of the model.
    model_->bind(&homework());
    selectFirst();
}

void HomeworkCheckForm::chooseClass(const QString& sinif) {
    // Without the guard, unticking the box would run applyFilter() once with the old class still
    // selected, and then again below.
    loading_ = true;
    byStudent_->setChecked(false);
    classes_->setCurrentText(sinif);
    loading_ = false;
    applyFilter();
}

void HomeworkCheckForm::findNext() {
    kp::Table& t = homework();
    if (findNextStudent(t, search_->text()) == FindResult::TooShort) {
        kp::dialogs().wait(shortSearchMessage(), 3);
        return;
    }
    // The search has already moved the table cursor, so the grid selection follows it with
    // rowChanged() switched off. Other results than TooShort take this path too.
    loading_ = true;
    showCurrentRecord(list_, *model_, 0);
    loading_ = false;
    showCurrent();
    list_->setFocus();
}

void HomeworkCheckForm::deleteCurrent() {
    if (!yetkiKontrol(RightStudents, LevelDelete)) return;
    kp::Table& t = homework();
    // The row the grid shows, wherever the cursor has moved since.
    const QModelIndex shown = list_->currentIndex();
    if (shown.isValid() && model_->recordAt(shown.row()) > 0) t.go(model_->recordAt(shown.row()));
    if (t.eof()) return;
    const QString question = kp::trim(t.c(QStringLiteral("ogrenci"))) + QStringLiteral(" - ") +
                             kp::trim(t.c(QStringLiteral("ogretmen"))) + u8(" Ödev kaydı silinecek, Emin misiniz?");
    if (kp::dialogs().message(question, kp::Buttons::OkCancel, u8("Ödev Silme İşlemi"), kp::Icon::Question) != kp::Answer::Ok)
        return;
    // The grid position is taken before the delete, because the record is looked up in the model
    // that still lists it.
    const int row = model_->rowOf(t.recno());
    if (const kp::Status st = t.deleteRecord(); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    model_->bind(&t);
    // The row that took the deleted one's place, or the last row.
    const int at = std::min(row, model_->rowCount() - 1);
    if (at >= 0) {
        t.go(model_->recordAt(at));
        loading_ = true;
        showCurrentRecord(list_, *model_, 0);
        loading_ = false;
    } else {
        // Moves past the last row so that eof() is true; showCurrent() then empties the details
        // and the editors write nothing.
        t.goBottom();
        t.skip();
    }
    showCurrent();
}

// Accepting, rejecting and closing a QDialog all pass through done(), so the filter does not stay
// on the shared table for the next user. With opened_ false the table may not be open, hence the
// test.
void HomeworkCheckForm::done(int r) {
    if (opened_) homework().setFilter({});
    QDialog::done(r);
}

void openHomeworkCheck(QWidget* parent) {
    HomeworkCheckForm form(parent);
    // exec() blocks until the form closes, so the form can live on the stack.
    if (form.opened()) form.exec();
}

}  // namespace kc::followup
