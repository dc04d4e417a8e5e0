/*
 * Shows the teacher table as a grid beside two pages of boxes and writes edits back one field at a
 * time. The table's cursor is the shared state: reload() fills the grid and recnos_, choosing a
 * grid row moves the cursor through recnos_, and fillFields() and writeField() work on the record
 * under it. bound_ ties each box to its field and page and drives filling, opening and writing.
 * filling_ is raised while code changes the widgets, so that their signals neither move the cursor
 * nor write. The table has to be open before the form is constructed.
 */
#include "definitions/teacherlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "definitions/teachercard.h"
#include "definitions/teacherformkit.h"
#include "definitions/teachers.h"
#include "platform/fieldinput.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/sheet/sheet.h"
#include "platform/workspace.h"

namespace kc {

namespace {
const QString kOgretmen = QStringLiteral("ogretmen");

// These two fields are read with d() and written as QDate values; the other bound fields are
// handled as text.
bool isDateField(const QString& f) { return f == QStringLiteral("dogtar") || f == QStringLiteral("vertar"); }
}  // namespace

// Looked up again at each use instead of being kept as a pointer; the result can be null, and the
// callers test for that.
kp::Table* TeacherListForm::table() const { return kp::ws().get(kOgretmen); }

// Creates a text box named after its field and enters it in bound_, from where the other methods
// find it. A box that is not editable gets no write connection and stays read-only for good,
// because setEditing() passes over it.
QLineEdit* TeacherListForm::addLine(QWidget* page, int pageNo, const QString& field, int x, int y,
                                    int w, bool editable) {
    auto* e = new QLineEdit(page);
    e->setObjectName(field);
    e->setGeometry(x, y, w, 24);
    // The field width limits typing so that the text fits the record. Date boxes are left out:
    // they take typed text such as gg/aa/yyyy, which is not the stored form.
    if (kp::Table* t = table(); t && t->hasField(field) && !isDateField(field))
        e->setMaxLength(t->field(t->fieldIndex(field)).width);
    bound_.append({field, e, pageNo, editable});
    // The lambda captures a copy, since a reference into bound_ could dangle once later appends
    // reallocate the list.
    const Bound b = bound_.last();
    if (editable) connect(e, &QLineEdit::editingFinished, this, [this, b] { writeField(b); });
    else e->setReadOnly(true);
    return e;
}

QComboBox* TeacherListForm::addCombo(QWidget* page, int pageNo, const QString& field,
                                     const QStringList& items, int x, int y, int w) {
    auto* c = new QComboBox(page);
    c->setObjectName(field);
    c->addItems(items);
    c->setGeometry(x, y, w, 24);
    bound_.append({field, c, pageNo, true});
    const Bound b = bound_.last();
    // activated comes from a choice by the user and not from setCurrentIndex(), so filling the box
    // does not write to the table.
    connect(c, &QComboBox::activated, this, [this, b] { writeField(b); });
    return c;
}

TeacherListForm::TeacherListForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ogretmen1");
    setFixedSize(1000, 620);
    defkit::formTitle(this, QStringLiteral("ÖĞRETMEN TANIMLARI"));
    closePictureButton(this, 956, 6);

    grid_ = listGrid(this, "liste", 2, {QStringLiteral("Adisoyadi"), QStringLiteral("Brans")});
    grid_->setGeometry(10, 44, 340, 520);
    grid_->setColumnWidth(0, 190);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setSectionsClickable(true);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { orderBy(col == 0 ? QStringLiteral("adsoyadx") : QStringLiteral("bransx")); });
    // This also fires for setCurrentCell(), which is how go() moves the table: it only changes the
    // grid cell and rowChosen() does the rest.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { rowChosen(row); });

    const char* navText[4] = {"|<", "<", ">", ">|"};
    const char* navName[4] = {"ilk", "onceki", "sonraki", "son"};
    const char* navTip[4] = {"İlk kayıt", "Önceki kayıt", "Sonraki kayıt", "Son kayıt"};
    // The index i is also the argument of go(): 0 first, 1 previous, 2 next, 3 last. The buttons
    // stand 44 pixels apart, at x = 10, 54, 98 and 142.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(navName[i]);
        b->setText(QString::fromUtf8(navText[i]));
        b->setToolTip(QString::fromUtf8(navTip[i]));
        b->setGeometry(10 + 44 * i, 572, 40, 36);
        connect(b, &QToolButton::clicked, this, [this, i] { go(i); });
        nav_.append(b);
    }

    pages_ = new QTabWidget(this);
    pages_->setObjectName("sayfalar");
    pages_->setGeometry(362, 44, 626, 450);
    // Boxes closed for editing look closed.
    pages_->setStyleSheet("QLineEdit[readOnly=\"true\"] { background: rgb(240,240,240); }");
    auto* genel = new QWidget;
    auto* nufus = new QWidget;
    pages_->addTab(genel, QStringLiteral("Genel"));
    pages_->addTab(nufus, QStringLiteral("Nüfus"));

    // ---- page "Genel" ----
    const int lx = 12, bx = 160;
    placeLabel(QStringLiteral("Adı"), genel, lx, 14, 140);
    // The two name boxes are display only: saveTeacher() derives adisoyadi from both parts, so
    // writing one of them here would leave the full name behind.
    addLine(genel, 0, "ograd", bx, 12, 250, false);
    placeLabel(QStringLiteral("Soyadı"), genel, lx, 44, 140);
    addLine(genel, 0, "ogrsoy", bx, 42, 250, false);
    placeLabel(QStringLiteral("Cep Tel "), genel, lx, 74, 140);
    addLine(genel, 0, "ogrtel2", bx, 72, 150);
    placeLabel(QStringLiteral("Ev Tel"), genel, lx, 104, 140);
    addLine(genel, 0, "ogrtel1", bx, 102, 150);
    auto* hint = placeLabel(QStringLiteral("Telefon numaralarını en başta \"0\" kullanmadan tüm rakamlar "
                                           "bitişik olacak şekilde toplam 10 haneli olarak giriniz."),
                            genel, 320, 70, 290, 58);
    hint->setWordWrap(true);
    hint->setStyleSheet("color: rgb(160,0,0);");
    placeLabel(QStringLiteral("Adres "), genel, lx, 134, 140);
    addLine(genel, 0, "ogradr1", bx, 132, 300);
    addLine(genel, 0, "ogradr2", bx, 160, 300);
    placeLabel(QStringLiteral("şehir"), genel, lx, 190, 140);
    addLine(genel, 0, "ogradr3", bx, 188, 300);
    placeLabel(QStringLiteral("Cinsiyeti"), genel, lx, 220, 140);
    addCombo(genel, 0, "cins", {QString(), QStringLiteral("ERKEK"), QStringLiteral("KADIN")}, bx, 218, 120);
    placeLabel(QStringLiteral("E-Mail"), genel, lx, 250, 140);
    addLine(genel, 0, "ogrmail", bx, 248, 300);
    placeLabel(QStringLiteral("Branş"), genel, lx, 280, 140);
    addLine(genel, 0, "brans", bx, 278, 200);
    placeLabel(QStringLiteral("Geldiği Okul"), genel, lx, 310, 140);
    addLine(genel, 0, "gelokul", bx, 308, 300);
    auto* kioskLabel = placeLabel(QStringLiteral("Dokunmatik ekran şifresi"), genel, lx, 332, 145, 38);
    kioskLabel->setWordWrap(true);
    QLineEdit* code = addLine(genel, 0, "gorev", bx, 338, 90);
    // Replaces the limit addLine() took from the field width: the code occupies just the first six
    // characters of gorev, and setTeacherKioskCode() preserves what follows them.
    code->setMaxLength(6);
    code->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), code));
    print_ = defkit::button(QStringLiteral("Yazdır"), genel, "yazdir", 480, 370, 120, 36);
    print_->setToolTip(QStringLiteral("Öğretmen listesi"));
    connect(print_, &QPushButton::clicked, this, [] {
        // The blank row a new teacher table starts with is nobody: it is neither listed nor counted.
        kp::Table* t = kp::ws().get(kOgretmen);
        if (t) t->setFilter(namedTeacher);
        kp::report::previewReport(QStringLiteral("yazici\\ogretmenlisgte"), kOgretmen);
        if (t) t->setFilter({});
        // Makes ogretmen the selected work area again, whatever the report left selected.
        kp::ws().select(kOgretmen);
    });

    // ---- page "Nüfus" ----
    placeLabel(QStringLiteral("T.C. Kimlik No"), nufus, lx, 14, 140);
    addLine(nufus, 1, "ogkimno", bx, 12, 150);
    auto* head = placeLabel(QStringLiteral("Nufusa Bağlı Olduğu :"), nufus, lx, 46, 250);
    head->setStyleSheet("font-weight: bold;");
    const char* regCaptions[6] = {"İli", "İlçesi", "Mahalle/Köy", "Cilt No", "Sayfa No", "Sıra No"};
    const char* regFields[6] = {"nufil", "nufilce", "nufmah", "nufcilt", "nufsayfa", "nufsira"};
    // Row i puts its box at y = 72 + 28 * i, from 72 to 212, and the caption 2 pixels lower; the
    // first three boxes are wider because they hold names.
    for (int i = 0; i < 6; ++i) {
        placeLabel(QString::fromUtf8(regCaptions[i]), nufus, lx + 20, 74 + 28 * i, 120);
        addLine(nufus, 1, regFields[i], bx, 72 + 28 * i, i < 3 ? 180 : 100);
    }
    const int rx = 360, rb = 460;
    placeLabel(QStringLiteral("Doğum Yeri"), nufus, rx, 74, 95);
    addLine(nufus, 1, "dogyer", rb, 72, 150);
    placeLabel(QStringLiteral("Doğum Tarihi"), nufus, rx, 102, 95);
    addLine(nufus, 1, "dogtar", rb, 100, 100)->setPlaceholderText(QStringLiteral("gg/aa/yyyy"));
    placeLabel(QStringLiteral("Kan Grubu"), nufus, rx, 130, 95);
    addCombo(nufus, 1, "ogrkan",
             {QString(), "A RH +", "A RH -", "B RH +", "B RH -", "0 RH +", "0 RH -", "AB RH +", "AB RH -"},
             rb, 128, 100);
    placeLabel(QStringLiteral("Verildiği Yer"), nufus, rx, 158, 95);
    addLine(nufus, 1, "veryer", rb, 156, 150);
    placeLabel(QStringLiteral("Veriliş Tar."), nufus, rx, 186, 95);
    addLine(nufus, 1, "vertar", rb, 184, 100)->setPlaceholderText(QStringLiteral("gg/aa/yyyy"));
    placeLabel(QStringLiteral("Anne Adı"), nufus, lx, 262, 140);
    addLine(nufus, 1, "anneadi", bx, 260, 180);
    placeLabel(QStringLiteral("Baba Adı"), nufus, lx, 290, 140);
    addLine(nufus, 1, "babaadi", bx, 288, 180);

    editBox_ = new QCheckBox(QStringLiteral("Bilgileri değiştir"), this);
    editBox_->setObjectName("degistir_onay");
    editBox_->setGeometry(370, 502, 200, 24);
    // Without the right, setChecked(false) re-enters this handler with on == false, which closes
    // the boxes; the outer call then returns before it could open them.
    connect(editBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !yetkiKontrol(RightTeachers, LevelSave)) {
            editBox_->setChecked(false);
            return;
        }
        setEditing(on);
    });
    // Editing never carries over to the other page. The direct setEditing(false) covers a box that
    // was already unticked, for which toggled stays silent, and fillFields() brings back the
    // stored values.
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        editBox_->setChecked(false);
        setEditing(false);
        fillFields();
    });

    new_ = defkit::button(QStringLiteral("Yeni öğretmen"), this, "yeni", 370, 540, 140, 40);
    change_ = defkit::button(QStringLiteral("değiştir"), this, "degistir", 520, 540, 120, 40);
    delete_ = defkit::button(QStringLiteral("Sil"), this, "sil", 650, 540, 100, 40);
    export_ = defkit::button(QStringLiteral("Excel e gönder"), this, "excel", 760, 540, 140, 40);
    connect(new_, &QPushButton::clicked, this, [this] { openCard(QStringLiteral("Y")); });
    connect(change_, &QPushButton::clicked, this, [this] { openCard(QStringLiteral("D")); });
    connect(delete_, &QPushButton::clicked, this, &TeacherListForm::deleteCurrent);
    connect(export_, &QPushButton::clicked, this, &TeacherListForm::exportToSheet);

    // Starts from a known state: no filter left over from earlier use, name order, and the cursor
    // at the top, so that reload() selects the first listed teacher.
    if (kp::Table* t = table()) {
        t->setFilter({});
        t->setOrder(QStringLiteral("adsoyadx"));
        t->goTop();
    }
    setEditing(false);
    reload();
}

QWidget* TeacherListForm::fieldBox(const QString& field) const {
    for (const Bound& b : bound_)
        if (b.field == field) return b.box;
    return nullptr;
}

// Rebuilds the grid and recnos_ side by side, so that grid row n always belongs to record
// recnos_[n]. With records 4, 2, 7 in table order and the cursor on 2, row 1 becomes current.
void TeacherListForm::reload() {
    kp::Table* t = table();
    // Emptying the grid and setting the current cell both emit currentCellChanged; without the
    // flag rowChosen() would move the cursor in the middle of the rebuild.
    filling_ = true;
    grid_->setRowCount(0);
    recnos_.clear();
    int current = -1;
    if (t) {
        const int keep = t->recno();
        for (t->goTop(); !t->eof(); t->skip()) {
            if (!namedTeacher(*t)) continue;  // the blank row a new teacher table starts with is nobody
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            grid_->setItem(row, 0, new QTableWidgetItem(t->s("adisoyadi")));
            grid_->setItem(row, 1, new QTableWidgetItem(t->s("brans")));
            recnos_.append(t->recno());
            if (t->recno() == keep) current = row;
        }
        // The record that was current may not be listed, for example when it is the blank row; the
        // first teacher is taken then. The walk has left the cursor at the end of the table, so it
        // has to be placed explicitly. With no teacher listed it stays there and the boxes are
        // emptied.
        if (current < 0 && !recnos_.isEmpty()) current = 0;
        if (current >= 0) t->go(recnos_.at(current));
    }
    if (current >= 0) grid_->setCurrentCell(current, 0);
    filling_ = false;
    fillFields();
}

// reload() keeps the record and not the row number, so the selected teacher stays selected at the
// new place in the order.
void TeacherListForm::orderBy(const QString& tag) {
    kp::Table* t = table();
    if (!t) return;
    t->setOrder(tag);
    reload();
}

void TeacherListForm::rowChosen(int row) {
    if (filling_) return;
    kp::Table* t = table();
    // The row is -1 when the grid has no current cell; the cursor is then left where it is.
    if (t && row >= 0 && row < recnos_.size()) t->go(recnos_.at(row));
    fillFields();
}

// Steps stop at both ends instead of wrapping round. With no current row (-1), previous gives
// max(0, -2) = 0 and next gives min(rows - 1, 0) = 0, so both land on the first row.
void TeacherListForm::go(int where) {
    const int rows = grid_->rowCount();
    if (rows == 0) return;
    int row = grid_->currentRow();
    switch (where) {
    case 0: row = 0; break;
    case 1: row = std::max(0, row - 1); break;
    case 2: row = std::min(rows - 1, row + 1); break;
    default: row = rows - 1; break;
    }
    grid_->setCurrentCell(row, 0);
}

void TeacherListForm::fillFields() {
    kp::Table* t = table();
    const bool onRow = t && !t->eof() && !recnos_.isEmpty();
    // Restores the earlier value at the end instead of clearing the flag, so a caller that has
    // raised it keeps it raised.
    const bool keep = filling_;
    filling_ = true;
    for (const Bound& b : bound_) {
        // With no teacher to show, each box gets an empty text. An invalid date also shows as
        // empty, and gorev goes through teacherKioskCode() because the field can hold more than
        // the code.
        const QString v = onRow ? (isDateField(b.field) ? (t->d(b.field).isValid() ? kp::dmy(t->d(b.field)) : QString())
                                  : b.field == QStringLiteral("gorev") ? teacherKioskCode(*t)
                                                                       : kp::rtrim(t->c(b.field)))
                                : QString();
        if (auto* e = qobject_cast<QLineEdit*>(b.box)) {
            e->setText(v);
        } else if (auto* c = qobject_cast<QComboBox*>(b.box)) {
            // An empty value finds the blank item at the head of the list, so it adds nothing.
            int i = c->findText(v);
            if (i < 0) {
                c->addItem(v);  // a value typed elsewhere stays visible
                i = c->count() - 1;
            }
            c->setCurrentIndex(i);
        }
    }
    filling_ = keep;
}

// Opens the editable boxes of the visible page only and closes the other editable ones. Text boxes
// become read-only, so their text can still be selected and copied, while combo boxes are
// disabled.
void TeacherListForm::setEditing(bool on) {
    const int page = pages_->currentIndex();
    for (const Bound& b : bound_) {
        const bool enabled = on && b.editable && b.page == page;
        if (auto* e = qobject_cast<QLineEdit*>(b.box); e && b.editable) {
            e->setReadOnly(!enabled);
            // Qt does not re-evaluate a style sheet's property selector when the property changes;
            // the widget has to be polished again for the grey background to come or go.
            e->style()->unpolish(e);  // the closed look follows the read-only state
            e->style()->polish(e);
        } else if (b.editable) {
            b.box->setEnabled(enabled);
        }
    }
}

// Stores one box in the current record. A refused or failed value gives its message and
// fillFields() puts the stored values back, so the boxes do not go on showing something the table
// does not hold.
void TeacherListForm::writeField(const Bound& b) {
    kp::Table* t = table();
    // editingFinished also comes when a box merely loses focus, so the tick box is checked here as
    // well and not only in setEditing().
    if (filling_ || !t || t->eof() || recnos_.isEmpty() || !editBox_->isChecked()) return;
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(b.box)) text = e->text();
    else if (auto* c = qobject_cast<QComboBox*>(b.box)) text = c->currentText();
    kp::Status st;
    if (isDateField(b.field)) {
        const kp::Result<QDate> typed = kp::readTypedDate(text);
        if (!typed) {
            kp::dialogs().wait(typed.message());
            fillFields();
            return;
        }
        const QDate d = typed.value();
        // Leaving a box without changing it must not cause a write, so each of the three branches
        // compares with the stored value first.
        if (d == t->d(b.field)) return;
        st = t->replace(b.field, kp::Value(d));
    } else if (b.field == QStringLiteral("gorev")) {
        if (kp::trim(text) == teacherKioskCode(*t)) return;
        // The record number goes along so that the check knows which teacher the code is meant
        // for.
        const QString why = kioskCodeRefusal(*t, text, t->recno());
        if (!why.isEmpty()) {
            kp::dialogs().wait(why);
            fillFields();
            return;
        }
        st = setTeacherKioskCode(*t, text);
    } else {
        if (text == kp::rtrim(t->c(b.field))) return;
        st = t->replace(b.field, text);
    }
    if (!st) {
        kp::dialogs().wait(st.message());
        fillFields();
        return;
    }
    // brans is the one grid column that can be edited on the pages, so its cell is updated in
    // place; a full reload() is not needed.
    if (b.field == QStringLiteral("brans") && grid_->currentRow() >= 0)
        if (QTableWidgetItem* it = grid_->item(grid_->currentRow(), 1)) it->setText(kp::rtrim(t->c("brans")));
}

// The card takes its mode from ctx().gelen, so this has to be set before tekogret() runs. Mode "D"
// needs a current teacher; "Y" also works on an empty list. The grid is rebuilt even after a
// cancelled card, since tekogret() reports no outcome.
void TeacherListForm::openCard(const QString& mode) {
    kp::Table* t = table();
    if (!t) return;
    if (mode == QStringLiteral("D") && (recnos_.isEmpty() || t->eof())) return;
    ctx().gelen = mode;
    tekogret(this);
    reload();
}

void TeacherListForm::deleteCurrent() {
    if (!yetkiKontrol(RightTeachers, LevelDelete)) return;
    kp::Table* t = table();
    if (!t) return;
    // The row the grid shows, wherever the cursor has moved since.
    if (const int row = grid_->currentRow(); row >= 0 && row < recnos_.size()) t->go(recnos_.at(row));
    if (t->eof() || recnos_.isEmpty() || t->recno() == 1) return;  // the first record stays
    const kp::Answer a = kp::dialogs().message(QStringLiteral("kayıt silinsin mi?"), kp::Buttons::YesNoCancel,
                                               t->s("adisoyadi"), kp::Icon::Question, kp::Answer::No);
    // No and Cancel both leave the record alone.
    if (a != kp::Answer::Yes) return;
    if (kp::Status st = t->deleteRecord(); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    // Moves on to a neighbour for reload() to select: the next record in the order, or the last
    // one when the deleted record was at the end.
    t->skip();
    if (t->eof()) t->goBottom();
    reload();
}

void TeacherListForm::exportToSheet() {
    const QString name = kp::askXlsxFile(QStringLiteral("Excel dosya adı"), QStringLiteral("Öğretmenler.xlsx"));
    if (name.isEmpty()) return;  // cancelled: nothing is written
    kp::Table* t = table();
    if (!t) return;
    const int keep = t->recno();
    kp::Result<QString> written = exportTeachers(*t, name);
    // The export walks the table, so the cursor goes back to the teacher on show before any
    // message appears, after a failure too.
    t->go(keep);
    if (!written) kp::dialogs().wait(written.message());
    else (void)kp::tellXlsxWritten({}, written.value());
}

// The table is opened first because the constructor already reads field widths and rows from it.
// exec() returns when the dialog closes, and the form is destroyed on leaving the function.
void teacherList(QWidget* parent) {
    if (kp::Status st = dosyaac(QStringLiteral("ogretmen"), YearFolder); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    TeacherListForm f(parent);
    f.exec();
}

}  // namespace kc
