/*
 * Runs three modal dialogs over the tables of a medical-faculty exam: one edits course blocks and
 * writes the question map, one records practical marks, one shows, prints and exports points per
 * course. The rules sit in kc::medical; the dialogs move table pointers, call it and rebind their
 * grids. Each constructor sets opened_ as its last step, and openModal runs a dialog only when
 * opened() holds, so a constructor that lacks a table can warn and return early. The workspace and
 * its selected alias are shared, so the dialogs select the earlier alias again after opening
 * tables or printing.
 */
#include "exams/scoring/medicalforms.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTime>
#include <QTreeWidget>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/pool.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "core/typeahead.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The table whose alias a global of the results grid holds (a21, b21, p21), or nullptr.
kp::Table* tableOfGlobal(const char* name) {
    // An unset global gives nullptr, which the two editing dialogs refuse and the score table
    // takes as an exam without practical marks.
    const auto alias = getGlobal(u8(name));
    return alias ? kp::ws().get(kp::trim(alias->toText()).toLower()) : nullptr;
}

// Size 0 keeps the font's own size and a label height of 22; another size is in points and gets
// 26.
QLabel* bold(const QString& text, QWidget* parent, int x, int y, int w, int size = 0) {
    QLabel* l = placeLabel(text, parent, x, y, w, size ? 26 : 22);
    QFont f = l->font();
    f.setBold(true);
    if (size) f.setPointSize(size);
    l->setFont(f);
    return l;
}

QTableView* gridOver(QWidget* parent, const char* name, TableGridModel* model, const QRect& r) {
    auto* g = new QTableView(parent);
    g->setObjectName(u8(name));
    // Setting the model also creates the grid's selection model, so callers can connect to
    // selectionModel() as soon as this returns.
    g->setModel(model);
    listGridLook(g);
    g->setGeometry(r);
    return g;
}

// The student list: the name cell pale green for a student booked this week, grey otherwise.
class StudentListModel : public TableGridModel {
public:
    using TableGridModel::TableGridModel;

protected:
    QVariant background(int row, int column) const override {
        // Column 1 is the name and takes the colour from the base class; the empty QVariant leaves
        // the other cells with the view's normal background.
        return column == 1 ? TableGridModel::background(row, column) : QVariant();
    }
};

}  // namespace

// ---------------------------------------------------------------- course blocks

CourseBlocksForm::CourseBlocksForm(QWidget* parent) : QDialog(parent) {
    setObjectName(u8("vokkonu21"));
    setWindowTitle(u8("Sınav konu girişleri"));
    setModal(true);
    setFixedSize(1010, 700);
    tables_[0] = tableOfGlobal("a21");
    tables_[1] = tableOfGlobal("b21");
    map_ = kp::ws().get(ctx().sele2.toLower());
    if (!tables_[0] || !tables_[1] || !map_) {
        showWarning(windowTitle(), u8("Sınavın ders blokları tabloları açık değil."));
        return;
    }
    // Blocks without questions are deleted before anything is shown, so a course that was added
    // but never given a count is gone the next time the dialog opens.
    for (kp::Table* t : tables_)
        if (kp::Status s = medical::dropEmptyBlocks(*t); !s) {
            showWarning(windowTitle(), s.message());
            return;
        }

    bold(u8("TIP FAKÜLTESİ DERS BLOKLARI"), this, 10, 6, 600, 13);
    bold(u8("Dersler"), this, 10, 40, 300);
    courses_ = listGrid(this, "dersler", 2, {u8("Kod"), u8("Ders adı")});
    courses_->setGeometry(10, 64, 330, 560);
    courses_->setColumnWidth(0, 60);
    courses_->horizontalHeader()->setStretchLastSection(true);
    // Opening `konular` may change the selected table, so the alias is noted and selected again
    // afterwards. If the table cannot be opened the course list stays empty, and existing blocks
    // can still be edited.
    const QString selected = kp::ws().selectedAlias();
    if (dosyaac(u8("konular"), DataFolder))
        if (kp::Table* k = kp::ws().get(u8("konular"))) {
            const QString order = k->order();
            // The order is cleared so that courses are listed as recorded, and put back because
            // the open table is shared through the workspace.
            k->setOrder(QString());
            for (k->goTop(); !k->eof(); k->skip()) {
                if (k->c(u8("derskod")) != u8("25")) continue;
                const int r = courses_->rowCount();
                courses_->insertRow(r);
                courses_->setItem(r, 0, new QTableWidgetItem(kp::trim(k->c(u8("konukod")))));
                courses_->setItem(r, 1, new QTableWidgetItem(kp::rtrim(k->c(u8("konuadi")))));
            }
            k->setOrder(order);
        }
    if (!selected.isEmpty()) kp::ws().select(selected);
    add_ = formButton(QString(), this, "ekle", 10, 630, 330, 30);
    // The slot writes to add_, so the button has to exist before this connection. Its caption is
    // the course it would add, or blank without a current row.
    connect(courses_, &QTableWidget::currentCellChanged, this, [this](int row) {
        add_->setText(row >= 0 && courses_->item(row, 1) ? courses_->item(row, 1)->text() : QString());
    });
    connect(courses_, &QTableWidget::cellDoubleClicked, this, [this] { addCourse(); });
    connect(add_, &QPushButton::clicked, this, &CourseBlocksForm::addCourse);

    const char* captions[] = {"A    KİTAPÇIĞI", "B    KİTAPÇIĞI"};
    for (int b = 0; b < 2; ++b) {
        const int x = 360 + b * 325;
        bold(u8(captions[b]), this, x, 40, 300);
        models_[b] = new TableGridModel(this, {{u8("nokta"), u8("Başlama No")}, {u8("konuadi"), u8("Ders Adı")}, {u8("adet"), u8("Adet")}});
        models_[b]->bind(tables_[b]);
        grids_[b] = gridOver(this, b ? "bkitap" : "akitap", models_[b], QRect(x, 64, 315, 400));
        grids_[b]->setColumnWidth(0, 70);
        grids_[b]->setColumnWidth(2, 45);
        grids_[b]->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        grids_[b]->installEventFilter(this);
        connect(grids_[b]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, b](const QModelIndex& i) { chooseBlock(b, i.row()); });
        // Pressing is handled besides the row change because pressing the row that is already
        // current raises no currentRowChanged, and the press must still bring the panel to this
        // booklet.
        connect(grids_[b], &QTableView::pressed, this, [this, b](const QModelIndex& i) {
            useBooklet(b);
            chooseBlock(b, i.row());
        });
    }
    panel_ = new QWidget(this);
    panel_->setObjectName(u8("panel"));
    panel_->setGeometry(360, 470, 315, 150);
    panel_->setAutoFillBackground(true);
    placeLabel(u8("Başlama No"), panel_, 0, 4, 80);
    start_ = displayBox(panel_, "nokta", 84, 2, 60);
    placeLabel(u8("Ders Adı"), panel_, 0, 32, 80);
    name_ = displayBox(panel_, "konuadi", 84, 30, 230);
    placeLabel(u8("Adet"), panel_, 0, 60, 80);
    count_ = textBox(panel_, "adet", 84, 58, 50, 2);
    // A block's count is what two places hold: -9 to 99.
    bindToField(count_, kp::FieldDef{QStringLiteral("adet"), 'N', 2, 0});
    auto* ok = formButton(u8("Onayla"), panel_, "onayla", 150, 57, 100);
    auto* up = formButton(u8("Yukarı taşı"), panel_, "yukari", 0, 100, 150);
    auto* down = formButton(u8("Aşağı taşı"), panel_, "asagi", 160, 100, 150);
    connect(ok, &QPushButton::clicked, this, &CourseBlocksForm::confirm);
    connect(count_, &QLineEdit::returnPressed, this, &CourseBlocksForm::confirm);
    connect(up, &QPushButton::clicked, this, [this] { move(true); });
    connect(down, &QPushButton::clicked, this, [this] { move(false); });
    auto* save = formButton(u8("Kaydet"), this, "kaydet", 850, 640, 100, 34);
    connect(save, &QPushButton::clicked, this, &CourseBlocksForm::save);
    closePictureButton(this, 960, 640);
    // Both tables go to their first block before refresh shows the current records; useBooklet
    // then places the panel and fills it.
    for (kp::Table* t : tables_) t->goTop();
    refresh();
    useBooklet(0);
    opened_ = true;
}

bool CourseBlocksForm::eventFilter(QObject* watched, QEvent* event) {
    // entering a booklet grid makes it the booklet in use
    if (event->type() == QEvent::FocusIn)
        for (int b = 0; b < 2; ++b)
            if (watched == grids_[b] && inUse_ != b) useBooklet(b);
    return QDialog::eventFilter(watched, event);
}

void CourseBlocksForm::refresh() {
    for (int b = 0; b < 2; ++b) {
        // The record number is taken before rebinding and set again after it, so the current block
        // stays current even if bind moves the pointer.
        const int here = tables_[b]->recno();
        models_[b]->bind(tables_[b]);
        tables_[b]->go(here);
        showCurrentRecord(grids_[b], *models_[b], 1);
    }
}

void CourseBlocksForm::useBooklet(int b) {
    inUse_ = b;
    // Same step as the grids: 360 for booklet A and 685 for B, so the panel sits under the grid it
    // edits.
    panel_->move(360 + b * 325, 470);
    showBlock();
}

void CourseBlocksForm::chooseBlock(int b, int row) {
    // The table pointer follows its grid even in the booklet not in use, but the panel is refilled
    // only for the booklet it belongs to.
    const int rec = models_[b]->recordAt(row);
    if (rec > 0) tables_[b]->go(rec);
    if (b == inUse_) showBlock();
}

void CourseBlocksForm::showBlock() {
    kp::Table& t = *tables_[inUse_];
    // At the end of the table there is no block, and the boxes are emptied; confirm then passes an
    // empty name and setCount changes nothing.
    const bool row = !t.eof();
    start_->setText(row ? QString::number(qRound(t.n(u8("nokta")))) : QString());
    name_->setText(row ? kp::rtrim(t.c(u8("konuadi"))) : QString());
    count_->setText(row ? QString::number(qRound(t.n(u8("adet")))) : QString());
}

void CourseBlocksForm::addCourse() {
    const int row = courses_->currentRow();
    if (row < 0 || !courses_->item(row, 1)) return;
    auto added = medical::addCourse(*tables_[0], *tables_[1], courses_->item(row, 1)->text(), courses_->item(row, 0)->text());
    // The result is tested twice: first for a failed write, then for a plain false, a course
    // already present, which is passed over without a message.
    if (!added) return showWarning(windowTitle(), added.message());
    if (!added.value()) return;
    // Appended blocks come last in both tables, so going to the bottom makes the new course
    // current in each, ready for its count.
    for (kp::Table* t : tables_) t->goBottom();
    refresh();
    showBlock();
}

void CourseBlocksForm::confirm() {
    // The name comes from the panel of one booklet, but setCount stores the count in both. When
    // takeBox gives no value, nothing is stored.
    const QString name = name_->text();
    const auto count = takeBox(count_);
    if (!count) return;
    auto set = medical::setCount(*tables_[0], *tables_[1], name, count->whole());
    if (!set) return showWarning(windowTitle(), set.message());
    refresh();
    showBlock();
}

void CourseBlocksForm::move(bool up) {
    // Only the booklet in use is reordered, which is how a course comes to lie at different
    // questions in A and B.
    if (kp::Status s = medical::moveBlock(*tables_[inUse_], up); !s) return showWarning(windowTitle(), s.message());
    refresh();
    showBlock();
    grids_[inUse_]->setFocus();
}

void CourseBlocksForm::save() {
    // Adding, counting and moving are stored in the booklet tables at each step; the question map
    // is written here alone. Closing the dialog without this button leaves the map as it was.
    if (kp::Status s = medical::writeQuestionMap(*tables_[0], *tables_[1], *map_); !s)
        return showWarning(windowTitle(), s.message());
    accept();
}

// ---------------------------------------------------------------- practical marks

PracticalMarksForm::PracticalMarksForm(QWidget* parent) : QDialog(parent) {
    setObjectName(u8("pratik2"));
    setWindowTitle(u8("Pratik Notları"));
    setModal(true);
    setFixedSize(1010, 700);
    marksTable_ = tableOfGlobal("p21");
    kp::Table* blocks = tableOfGlobal("a21");
    // Opening `ogrenci` and building the tree may both change the selected table; this alias is
    // selected again once they are done.
    const QString selected = kp::ws().selectedAlias();
    if (kp::Status s = dosyaac(u8("ogrenci"), YearFolder); !s) {
        showWarning(windowTitle(), s.message());
        return;
    }
    students_ = kp::ws().get(u8("ogrenci"));
    if (!marksTable_ || !blocks || !students_) {
        showWarning(windowTitle(), u8("Sınavın pratik notları tablosu açık değil."));
        return;
    }
    students_->setOrder(u8("adsoyadx"));
    // The blank row a new student table starts with is nobody.
    students_->setFilter([](const kp::Table& t) { return namedRow(t); });
    // A tree that cannot be built does not stop the dialog: the status is tested further down, and
    // the student list then works without it.
    const kp::Status tree = agacdallari();
    if (!selected.isEmpty()) kp::ws().select(selected);

    bold(kp::rtrim(ctx().ak_kurum), this, 10, 6, 700, 13);
    clock_ = bold(QString(), this, 880, 6, 120, 13);
    clock_->setObjectName(u8("saat"));
    auto tick = [this] { clock_->setText(kp::clock().now().time().toString(u8("HH:mm:ss"))); };
    // Called once by hand, since the timer first fires after a second and the clock would be blank
    // until then.
    tick();
    timer_ = new kp::Timer(this, 1000);
    connect(timer_, &kp::Timer::timeout, this, tick);
    timer_->start();

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(u8("agac"));
    tree_->setHeaderHidden(true);
    tree_->setGeometry(10, 40, 250, 560);
    if (tree) {
        kp::Table& a = kp::ws()[u8("agac")];
        QHash<QString, QTreeWidgetItem*> nodes;
        for (a.goTop(); !a.eof(); a.skip()) {
            // A row names its parent's key in zubelos and its own in zubelno. A parent is found
            // only if its row came earlier; otherwise the node goes to the top level. The second
            // role keeps whether there was a parent, by which chooseNode tells a class from a
            // branch.
            QTreeWidgetItem* parentNode = nodes.value(kp::trim(a.c(u8("zubelos"))));
            auto* item = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(tree_);
            item->setText(0, kp::rtrim(a.c(u8("zubelok"))));
            item->setData(0, Qt::UserRole, a.c(u8("test")));
            item->setData(0, Qt::UserRole + 1, parentNode != nullptr);
            nodes.insert(kp::trim(a.c(u8("zubelno"))), item);
        }
    }
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { chooseNode(i); });
    placeLabel(u8("Sınıf"), this, 10, 608, 50);
    classBox_ = displayBox(this, "sinifadi", 60, 606, 200);
    classBox_->setText(u8("TÜM SINIFLAR"));

    studentModel_ = new StudentListModel(this, {{u8("no"), u8("No")}, {u8("adisoyadi"), u8("Öğrenci Adı Soyadı")}, {u8("sinif"), u8("Sinif")}});
    studentModel_->setRowColour([](const kp::Table& t) {
        // The field is checked first because a student table may lack bbvar; its rows are then
        // grey, like those with 0.
        return t.hasField(u8("bbvar")) && t.n(u8("bbvar")) > 0 ? QColor(175, 245, 232) : QColor(235, 235, 235);
    });
    studentModel_->bind(students_);
    studentGrid_ = gridOver(this, "ogrenciler", studentModel_, QRect(270, 40, 350, 530));
    studentGrid_->setColumnWidth(0, 60);
    studentGrid_->setColumnWidth(1, 180);
    studentGrid_->horizontalHeader()->setStretchLastSection(true);
    studentGrid_->installEventFilter(this);
    connect(studentGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { chooseStudent(i.row()); });
    ara_ = displayBox(this, "ara", 270, 576, 350);

    placeLabel(u8("No - Sınıfı"), this, 630, 42, 90);
    no_ = textBox(this, "no", 725, 40, 90, 10);
    sinif_ = textBox(this, "sinif", 820, 40, 180, 12);
    placeLabel(u8("Adı Soyadı"), this, 630, 72, 90);
    name_ = textBox(this, "adisoyadi", 725, 70, 275, 25);
    placeLabel(u8("Ders Adı"), this, 630, 102, 90);
    course_ = new QComboBox(this);
    course_->setObjectName(u8("ders"));
    course_->setGeometry(725, 100, 275, 24);
    for (const medical::Block& b : medical::readBlocks(*blocks)) course_->addItem(b.name);
    // With no course chosen at the start save does nothing, so a mark cannot land on the first
    // course by default.
    course_->setCurrentIndex(-1);
    placeLabel(u8("Pratik Notu"), this, 630, 132, 90);
    mark_ = textBox(this, "puan", 725, 130, 50, 2);
    bindToField(mark_, kp::FieldDef{QStringLiteral("puan"), 'N', 2, 0}, {false, false});  // 0 to 99
    mark_->setText(u8("0"));
    auto* save = formButton(u8("Kaydet"), this, "kaydet", 900, 128, 100, 28);
    connect(save, &QPushButton::clicked, this, &PracticalMarksForm::save);

    markModel_ = new TableGridModel(this, {{u8("no"), u8("No")}, {u8("adisoyadi"), u8("Adı Soyadı")}, {u8("sinif"), u8("Sınıfı")},
                                           {u8("puan"), u8("Puanı")}, {u8("konuadi"), u8("Ders Adı")}});
    markModel_->bind(marksTable_);
    markGrid_ = gridOver(this, "notlar", markModel_, QRect(630, 170, 370, 470));
    markGrid_->setColumnWidth(0, 40);
    markGrid_->setColumnWidth(1, 105);
    markGrid_->setColumnWidth(2, 55);
    markGrid_->setColumnWidth(3, 40);
    markGrid_->horizontalHeader()->setStretchLastSection(true);
    auto* help = formButton(u8("?"), this, "yardim", 900, 650, 40, 34);
    connect(help, &QPushButton::clicked, this, [this] { yargit({22}, this); });
    closePictureButton(this, 960, 650);
    students_->goTop();
    showCurrentRecord(studentGrid_, *studentModel_, 1);
    studentGrid_->setFocus();
    opened_ = true;
}

bool PracticalMarksForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == studentGrid_ && event->type() == QEvent::KeyPress) {
        const TypeAhead r = typeAheadPress(static_cast<QKeyEvent*>(event), ctx().ara, *students_);
        // A key that is not for the search goes on to the grid, and an ignored one is swallowed.
        // Otherwise the grid and the boxes are brought to the record the table now stands on.
        if (r == TypeAhead::NotMine) return false;
        if (r == TypeAhead::Ignored) return true;
        ara_->setText(ctx().ara);
        showCurrentRecord(studentGrid_, *studentModel_, 1);
        chooseStudent(studentModel_->rowOf(students_->recno()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Sets one of three filters: everyone, recognised by the exact node text with its leading blank, a
// whole branch, or one class of a branch. The choice is also left in the context as aktifokul and
// aktifsinif.
void PracticalMarksForm::chooseNode(QTreeWidgetItem* item) {
    if (!item) return;
    const QString text = item->text(0);
    const bool classNode = item->data(0, Qt::UserRole + 1).toBool();
    Context& c = ctx();
    if (text == u8(" TÜM ÖĞRENCİLER")) {
        c.aktifokul.clear();
        c.aktifsinif.clear();
        students_->setFilter([](const kp::Table& t) { return namedRow(t); });
        classBox_->setText(u8("TÜM SINIFLAR"));
    } else if (!classNode) {
        c.aktifokul = text.left(3);
        c.aktifsinif.clear();
        const QString code = kp::trim(c.aktifokul);
        // The code is the first three characters of the node text, trimmed, so "  7" becomes "7"
        // and is compared with the trimmed `okul`. It is captured by value because the table keeps
        // the filter after this function has returned.
        students_->setFilter([code](const kp::Table& t) { return namedRow(t) && kp::trim(t.c(u8("okul"))) == code; });
        classBox_->setText(u8("TÜM SINIFLAR"));
    } else {
        // The class filter needs the branch too, since two branches may use the same class name;
        // the code is read from the parent node's text.
        const QString code = kp::trim(item->parent() ? item->parent()->text(0).left(3) : item->data(0, Qt::UserRole).toString());
        const QString cls = kp::trim(text.left(12));
        c.aktifokul = code;
        c.aktifsinif = cls;
        students_->setFilter([code, cls](const kp::Table& t) {
            return namedRow(t) && kp::trim(t.c(u8("okul"))) == code && kp::trim(t.c(u8("sinif"))) == cls;
        });
        classBox_->setText(cls);
    }
    // Under the new filter the old record may be hidden, so the pointer goes to the top before the
    // grid is rebound. A class without students ends with empty boxes.
    students_->goTop();
    studentModel_->bind(students_);
    showCurrentRecord(studentGrid_, *studentModel_, 1);
    chooseStudent(studentModel_->rowOf(students_->recno()));
    studentGrid_->setFocus();
}

void PracticalMarksForm::chooseStudent(int row) {
    const int rec = studentModel_->recordAt(row);
    if (rec > 0) students_->go(rec);
    const bool any = rec > 0 && !students_->eof();
    no_->setText(any ? kp::trim(students_->c(u8("no"))) : QString());
    sinif_->setText(any ? kp::trim(students_->c(u8("sinif"))) : QString());
    name_->setText(any ? kp::rtrim(students_->c(u8("adisoyadi"))) : QString());
    // The mark goes back to 0 with each choice, so one typed for the previous student is not
    // carried over to the next.
    mark_->setText(u8("0"));
}

void PracticalMarksForm::save() {
    // The dialog opens with LevelLook, so the right to save is asked for here.
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    if (kp::trim(name_->text()).isEmpty() || course_->currentIndex() < 0) return;
    const auto mark = takeBox(mark_);
    if (!mark) return;
    // The values come from the boxes and not from the student table, so an edited name or class is
    // stored as typed.
    if (kp::Status s = medical::savePracticalMark(*marksTable_, no_->text(), name_->text(), sinif_->text(),
                                                  course_->currentText(), mark->whole());
        !s)
        return showWarning(windowTitle(), s.message());
    markModel_->bind(marksTable_);
    showCurrentRecord(markGrid_, *markModel_, 0);
    markGrid_->setFocus();
}

// ---------------------------------------------------------------- course score table

CourseScoresForm::CourseScoresForm(QWidget* parent) : QDialog(parent) {
    setObjectName(u8("karneanaliz3"));
    setWindowTitle(u8("Ders bazında puanlar"));
    setModal(true);
    setFixedSize(1010, 700);
    Context& c = ctx();
    kp::Table* results = kp::ws().get(c.sele1.toLower());
    kp::Table* map = kp::ws().get(c.sele2.toLower());
    kp::Table* list = kp::ws().get(c._sinav.toLower());
    // The keys are read from the exam list's current row, so the list must stand on a row and not
    // merely be open.
    if (!results || !map || !list || list->eof()) {
        showWarning(windowTitle(), u8("Sınavın tabloları açık değil."));
        return;
    }
    auto text = [list](const char* f) { return list->hasField(u8(f)) ? list->c(u8(f)) : QString(); };
    auto built = medical::buildScoreTable(*results, *map, text("test1a"), text("test1b"), tableOfGlobal("p21"));
    if (!built) {
        showWarning(windowTitle(), built.message());
        return;
    }
    // Kept as a member because the grid model holds a bare pointer to the cursor, and printing and
    // export read it later.
    table_ = built.value();
    kp::ws().put(u8("konuu"), table_.cursor);
    kp::ws().select(c.sele1.toLower());
    // the course list the layout reads
    const int n = int(table_.courses.names.size());
    setGlobal(u8("maxkonu"), kp::Value(n));
    kp::vars().dimension(u8("degisken1"), medical::kMaxCourses);
    kp::vars().dimension(u8("degisken2"), medical::kMaxCourses);
    // The elements past n are set too, to blank and 0, so names from an exam with more courses do
    // not linger. Elements count from 1, the lists from 0.
    for (int k = 1; k <= medical::kMaxCourses; ++k) {
        kp::vars().setElement(u8("degisken1"), k, kp::Value(k <= n ? table_.courses.names[k - 1] : QString()));
        kp::vars().setElement(u8("degisken2"), k, kp::Value(k <= n ? table_.courses.counts[size_t(k - 1)] : 0));
    }

    bold(kp::rtrim(c.sinsinbaslik), this, 10, 6, 990, 13);
    placeLabel(kp::dmy(c.aktiftar) + u8("  ") + kp::rtrim(c.aktifsinav) + u8("  ") + kp::rtrim(c.aktifacik), this, 10, 36, 990);
    std::vector<TableGridModel::Column> cols{{u8("ogno"), u8("No")}, {u8("isim"), u8("Adı Soyadı")}, {u8("sinif"), u8("Sınıfı")}, {u8("puan"), u8("Puanı")}};
    for (int k = 1; k <= n; ++k)
        cols.push_back({u8("durum") + QString::number(k), table_.courses.names[k - 1] + u8("\n") + QString::number(table_.courses.counts[size_t(k - 1)])});
    model_ = new TableGridModel(this, cols);
    model_->bind(table_.cursor.get());
    grid_ = gridOver(this, "puanlar", model_, QRect(10, 64, 990, 560));
    // A course heading has two lines, the name and the number of questions, hence the fixed
    // height.
    grid_->horizontalHeader()->setFixedHeight(40);
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 180);
    grid_->setColumnWidth(2, 70);
    grid_->setColumnWidth(3, 50);
    // Course columns follow the four fixed ones, so course 1 is column 4.
    for (int k = 1; k <= n; ++k) grid_->setColumnWidth(3 + k, 110);
    // The `durum` texts are padded with blanks; rights, wrongs and points line up from row to row
    // only in a font of equal widths.
    QFont mono(u8("DejaVu Sans Mono"));
    mono.setPointSize(9);
    grid_->setFont(mono);
    const char* prints[] = {"Yazdır 1-6", "Yazdır 7-12", "Yazdır 13-18", "Yazdır 19-24", "Yazdır 25-30", "Yazdır 30+"};
    // A button passes the number of courses before its page: the third passes 12 for courses 13 to
    // 18, the last 30.
    for (int i = 0; i < 6; ++i) {
        auto* b = formButton(u8(prints[i]), this, QStringLiteral("yazdir%1").arg(i + 1).toUtf8().constData(), 10 + i * 115, 640, 110, 34);
        connect(b, &QPushButton::clicked, this, [this, i] { print(i * 6); });
    }
    auto* excel = formButton(u8("EXCEL e gönder"), this, "excel", 710, 640, 140, 34);
    connect(excel, &QPushButton::clicked, this, &CourseScoresForm::exportSheet);
    auto* help = formButton(u8("?"), this, "yardim", 900, 640, 40, 34);
    connect(help, &QPushButton::clicked, this, [this] { yargit({74}, this); });
    closePictureButton(this, 960, 640);
    opened_ = true;
}

void CourseScoresForm::print(int before) {
    setGlobal(u8("degisken4"), kp::Value(before));
    const QString selected = kp::ws().selectedAlias();
    table_.cursor->goTop();
    kp::report::ReportRun run(u8("yazici\\liste_21"));
    // The run is given the address of this object, so it has to live until preview has returned.
    const ProgramEnv globals;
    run.setTable(table_.cursor.get()).setGlobals(&globals);
    if (kp::Status s = run.preview(this); !s) showWarning(windowTitle(), s.message());
    if (!selected.isEmpty()) kp::ws().select(selected);
}

void CourseScoresForm::exportSheet() {
    const QString path = kp::askXlsxFile(u8("Excel Dosya Adı"), u8("tip_puanlar.xlsx"));
    // An empty path means no file was chosen, and nothing is written.
    if (path.isEmpty()) return;
    if (kp::Status s = kp::tellXlsxWritten(medical::exportScores(table_, path), path); !s) showWarning(windowTitle(), s.message());
}

// ---------------------------------------------------------------- openers

template <class Form>
void openModal(QWidget* parent, int level) {
    // The right is checked before the form is built because a constructor already acts:
    // CourseBlocksForm deletes empty blocks in it. A form that could not open has shown its
    // warning by then.
    if (!yetkiKontrol(RightExams, level)) return;
    Form f(parent);
    if (f.opened()) f.exec();
}

// Block editing asks for LevelSave at the door, so its form has no check of its own; the other two
// open for looking.
void vokkonu21(QWidget* parent) { openModal<CourseBlocksForm>(parent, LevelSave); }
void pratik2(QWidget* parent) { openModal<PracticalMarksForm>(parent, LevelLook); }
void karneanaliz3(QWidget* parent) { openModal<CourseScoresForm>(parent, LevelLook); }

}  // namespace kc
