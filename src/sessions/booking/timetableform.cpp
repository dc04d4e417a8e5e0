/*
 * Draws two week grids side by side and wires them, with the lists and buttons around them, to one
 * shared timetable editor. The views keep no timetable data: they read cells from the editor while
 * painting and emit a cell number when clicked. The form passes that number to the editor, reports
 * any error and refreshes both views, since one action can change both grids. Construction has a
 * fixed order: the tables and the editor must exist before the widgets that refer to them, and the
 * widgets before the first hour column and mode are set.
 */
#include "sessions/booking/timetableform.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sessions/booking/weekgridview.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const char* const kDayNames[kDays] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};

// The pointer of a mode from its picture (a standard shape while the file is missing).
QCursor modeCursor(TimetableEditor::Mode m) {
    // Both paths are relative, so the pictures are looked for from the working directory. The hot
    // spot is the picture's top left corner.
    const QPixmap p(m == TimetableEditor::OpenClose ? QStringLiteral("ozl/acik.cur") : QStringLiteral("ozl/select.cur"));
    if (!p.isNull()) return QCursor(p, 0, 0);
    return QCursor(m == TimetableEditor::OpenClose ? Qt::PointingHandCursor : Qt::CrossCursor);
}

}  // namespace

QColor timetableColour(TimetableColour c) {
    switch (c) {
    case TimetableColour::White: return QColor(255, 255, 255);
    case TimetableColour::Red: return QColor(255, 130, 130);
    case TimetableColour::Cyan: return QColor(0, 255, 255);
    case TimetableColour::Grey: return QColor(211, 211, 211);
    }
    // Reached only by a value outside the enumeration, which is drawn like an empty cell.
    return QColor(255, 255, 255);
}

// ---- the grid ----

TimetableGridView::TimetableGridView(const TimetableEditor& editor, TimetableEditor::Grid grid, QWidget* parent)
    : QWidget(parent), editor_(editor), grid_(grid) {
    setMouseTracking(true);
    setVisibleHours(kHours);
}

// Fewer hours give taller rows, within 22 to 40 pixels. The widget's fixed size follows from the
// row height, so anything placed beneath or beside the grid must be laid out after this call.
void TimetableGridView::setVisibleHours(int hours) {
    hours_ = std::clamp(hours, 1, kHours);
    rowHeight_ = std::clamp(kRowsHeight / hours_, 22, 40);
    setFixedSize(kDays * kCellWidth + 1, kHeaderHeight + hours_ * rowHeight_ + 1);
    update();
}

// Splits a cell number into column and row: cell 23 is day 2, hour 23 - 20 = 3, so it starts one
// cell width from the left and two rows under the header. The number must be a valid cell.
QRect TimetableGridView::cellRect(int n) const {
    const int day = weekdayOfCell(n), hour = n - (day - 1) * kHours;
    return QRect((day - 1) * kCellWidth, kHeaderHeight + (hour - 1) * rowHeight_, kCellWidth, rowHeight_);
}

// The inverse of cellRect, with 0 for a point on no cell. Negative x is refused first because
// integer division would round -5 / kCellWidth to 0 and report day 1. The widget's extra
// right-hand pixel gives day 8 and is refused by the upper bound.
int TimetableGridView::cellAt(const QPoint& p) const {
    if (p.x() < 0 || p.y() < kHeaderHeight) return 0;
    const int day = p.x() / kCellWidth + 1, hour = (p.y() - kHeaderHeight) / rowHeight_ + 1;
    if (day > kDays || hour > hours_) return 0;
    return cellNumber(day, hour);
}

void TimetableGridView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor line(150, 150, 150);
    paintDayHeaders(p, *this, 0, kCellWidth, kHeaderHeight, [](int d) { return u8(kDayNames[d - 1]); });
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= hours_; ++h) {
            const int n = cellNumber(d, h);
            const TimetableCell& c = editor_.cell(grid_, n);
            const QRect r = cellRect(n);
            p.fillRect(r, timetableColour(c.colour));
            p.setPen(line);
            // An outline drawn with a one pixel pen reaches one pixel past the rectangle's width
            // and height, so it is shrunk to stay inside its own cell.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (!c.text.isEmpty()) {
                p.setPen(Qt::black);
                const QRect t = r.adjusted(2, 0, -2, 0);
                // A cell with several classes can be wider than its column; the text is cut with
                // an ellipsis and the tooltip carries the full list.
                p.drawText(t, Qt::AlignCenter, p.fontMetrics().elidedText(c.text, Qt::ElideRight, t.width()));
            }
        }
    const int cur = editor_.current();
    // The editor has one current cell for both grids, so the frame appears at the same place in
    // each. It is left out when its hour is not visible: cell 35 is day 2, hour 15, and is not
    // framed in a grid of 12 hours.
    if (cur >= 1 && cur - (weekdayOfCell(cur) - 1) * kHours <= hours_) {
        p.setPen(QPen(QColor(0, 0, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellRect(cur).adjusted(1, 1, -1, -1));
    }
}

void TimetableGridView::mousePressEvent(QMouseEvent* e) {
    const int n = cellAt(e->position().toPoint());
    // Presses on the header or beyond the last row go to the base class and never reach the
    // editor.
    if (!n) return QWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) emit cellClicked(n);
    else if (e->button() == Qt::RightButton) emit cellRightClicked(n);
}

bool TimetableGridView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int n = cellAt(h->pos());
        // The editor joins hover lines with a carriage return, which is turned into a line feed
        // for the tooltip. Cell 0 has to be caught before cell() is called, because that indexes
        // with n - 1.
        const QString text = n ? editor_.cell(grid_, n).hover.trimmed().replace(u'\r', u'\n') : QString();
        if (text.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(h->globalPos(), text, this);
        return true;
    }
    return QWidget::event(e);
}

// ---- the form ----

TimetableForm::TimetableForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bb_musait"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(u8("Öğretmen - Sınıf Ders Programı ve Kapalı Saatler"));
    setFixedSize(1024, 768);
    // When preparation fails the form stays without child widgets and without its first mode.
    // Callers must ask opened() before showing it.
    opened_ = prepare();
    if (!opened_) return;
    build();
    // Monday's hours stand in the hour column until a cell is clicked. The labels are created in
    // build(), so this cannot come earlier.
    showHours(1);
    setMode(TimetableEditor::OpenClose);
}

TimetableForm::~TimetableForm() = default;

// Opens what the form needs and says whether it may be shown. Missing rights end it without a
// message from here, while a table that cannot be opened or a class list that cannot be made is
// reported first.
bool TimetableForm::prepare() {
    if (!yetkiKontrol(RightSessionSetup, LevelDelete)) return false;
    for (const char* name : {"birebir_s", "ogretmen", "sinif"})
        if (kp::Status s = dosyaac(QString::fromUtf8(name), YearFolder); !s) {
            kp::dialogs().wait(s.message());
            return false;
        }
    QDir().mkpath(QStringLiteral("dersyedek"));
    // The editor keeps a reference to this table, and the grid views later keep a reference to the
    // editor, so both must outlive the widgets that use them.
    editor_ = std::make_unique<TimetableEditor>(kp::ws()[QStringLiteral("birebir_s")]);
    // The class list sinif1: classes with a name, by name.
    kp::Table& sinif = kp::ws()[QStringLiteral("sinif")];
    auto named = kp::query::select(sinif, [](const kp::Table& t) { return !kp::trim(t.c(QStringLiteral("sinifadi"))).isEmpty(); },
                                   QStringList{QStringLiteral("sinifadi")});
    if (!named) return kp::dialogs().wait(named.status().message()), false;
    auto ordered = kp::query::orderBy(*named.value(), [](const kp::Table& t) { return t.c(QStringLiteral("sinifadi")); });
    if (!ordered) return kp::dialogs().wait(ordered.status().message()), false;
    // The sorted list is stored in the workspace under its own name, where build() picks it up to
    // fill the class box.
    kp::ws().put(QStringLiteral("sinif1"), ordered.value());
    return true;
}

void TimetableForm::build() {
    auto* title = placeLabel(u8("Öğretmen - Sınıf Ders Programı ve Kapalı Saatler"), this, 8, 4, 960, 26);
    QFont tf = title->font();
    tf.setPointSize(13);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    closePictureButton(this, 988, 2);
    auto* help = placeLabel(u8("İlk olarak öğretmen ve sınıf seçiniz. Daha sonra kutucukların üzerinde farenin sağ tuşu "
                               "ile işlem yapabilirsiniz."),
                            this, 8, 32, 1008, 22);
    help->setAlignment(Qt::AlignCenter);

    // ---- the lists ----
    captionLabel(u8("Öğretmen"), this, 8, 62, 64);
    teachers_ = new QComboBox(this);
    teachers_->setObjectName(QStringLiteral("ogretmenler"));
    teachers_->setGeometry(76, 62, 300, 24);
    auto* model = new QStandardItemModel(0, 2, this);
    kp::Table& ogretmen = kp::ws()[QStringLiteral("ogretmen")];
    // A filter left on the shared teacher table would hide names from the list, so it is cleared
    // before sorting.
    ogretmen.setFilter({});
    auto byName = kp::query::orderBy(ogretmen, [](const kp::Table& t) { return t.c(QStringLiteral("adisoyadi")); });
    if (byName) {
        kp::Table& t = *byName.value();
        for (t.goTop(); !t.eof(); t.skip()) {
            if (!namedRow(t)) continue;  // the blank row a new teacher table starts with is nobody
            // The names, the subject lists and the model rows grow together, one entry for each
            // listed teacher. chooseTeacher() uses the box index for both lists, so a row skipped
            // in one must be skipped in all three.
            teacherNames_ << kp::trim(t.c(QStringLiteral("adisoyadi")));
            teacherSubjects_.push_back(teacherSubjects(t.c(QStringLiteral("brans")), t.c(QStringLiteral("ogrtel3")),
                                                       t.c(QStringLiteral("tutac"))));
            model->appendRow({new QStandardItem(teacherNames_.last()), new QStandardItem(kp::trim(t.c(QStringLiteral("brans"))))});
        }
    }
    auto* view = new QTableView(teachers_);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    teachers_->setModel(model);
    teachers_->setView(view);
    view->setColumnWidth(0, 200);
    view->setColumnWidth(1, 130);
    view->setMinimumWidth(340);
    // Giving a combo box a filled model selects its first row. Clearing that keeps the box from
    // showing a teacher the editor has not been told about.
    teachers_->setCurrentIndex(-1);
    // `activated` comes only from the user's choice, so the setCurrentIndex call inside
    // chooseTeacher() does not start it again. The subject and class boxes rely on the same
    // behaviour.
    connect(teachers_, &QComboBox::activated, this, [this](int i) { chooseTeacher(i); });

    captionLabel(QStringLiteral("Ders"), this, 386, 62, 40);
    subjects_ = new QComboBox(this);
    subjects_->setObjectName(QStringLiteral("dersler"));
    subjects_->setGeometry(430, 62, 200, 24);
    connect(subjects_, &QComboBox::activated, this, [this](int i) { chooseSubject(i); });

    captionLabel(u8("Sınıf"), this, 640, 62, 40);
    classes_ = new QComboBox(this);
    classes_->setObjectName(QStringLiteral("siniflar"));
    classes_->setGeometry(684, 62, 160, 24);
    kp::query::forEachRow(kp::ws()[QStringLiteral("sinif1")],
                          [this](kp::Table& t) { classes_->addItem(kp::trim(t.c(QStringLiteral("sinifadi")))); });
    // The first added item became current by itself; it is cleared because no class has been
    // chosen in the editor yet.
    classes_->setCurrentIndex(-1);
    connect(classes_, &QComboBox::activated, this, [this](int i) { chooseClass(i); });

    // ---- the mode ----
    auto* modes = new QButtonGroup(this);
    openClose_ = new QRadioButton(u8("Aç - Kapat modu (Kapalı saatler)"), this);
    openClose_->setObjectName(QStringLiteral("mod1"));
    openClose_->setGeometry(76, 92, 300, 24);
    rightClick_ = new QRadioButton(u8("Sağ klik modu (Ders programı oluştur)"), this);
    rightClick_->setObjectName(QStringLiteral("mod2"));
    rightClick_->setGeometry(430, 92, 330, 24);
    // The button ids are the mode values themselves, which is why the handler below can cast the
    // id straight to a Mode.
    modes->addButton(openClose_, TimetableEditor::OpenClose);
    modes->addButton(rightClick_, TimetableEditor::RightClick);
    openClose_->setChecked(true);
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) { setMode(TimetableEditor::Mode(id)); });

    // ---- the grids and the hour column ----
    const int gridTop = 150;
    teacherTitle_ = placeLabel(QString(), this, 56, 124, 477, 22);
    classTitle_ = placeLabel(QString(), this, 540, 124, 477, 22);
    for (QLabel* l : {teacherTitle_, classTitle_}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }
    teacherView_ = new TimetableGridView(*editor_, TimetableEditor::TeacherGrid, this);
    teacherView_->setObjectName(QStringLiteral("ogretmenkutu"));
    teacherView_->move(56, gridTop);
    classView_ = new TimetableGridView(*editor_, TimetableEditor::ClassGrid, this);
    classView_->setObjectName(QStringLiteral("sinifkutu"));
    classView_->move(540, gridTop);
    for (auto* v : {teacherView_, classView_}) {
        v->setVisibleHours(ctx()._maxsaat);
        // Each grid stays hidden until its teacher or class is chosen; refreshViews() then shows
        // it.
        v->hide();
        const auto g = v == teacherView_ ? TimetableEditor::TeacherGrid : TimetableEditor::ClassGrid;
        connect(v, &TimetableGridView::cellClicked, this, [this, g](int n) { cellClicked(g, n); });
        // The menu is opened at a screen position, so the pointer's global position is passed
        // rather than one inside the view.
        connect(v, &TimetableGridView::cellRightClicked, this, [this, g](int n) { cellMenu(g, n, QCursor::pos()); });
    }
    auto* saat = placeLabel(QStringLiteral("Saat"), this, 8, gridTop, 44, TimetableGridView::kHeaderHeight);
    saat->setAlignment(Qt::AlignCenter);
    // Hour labels share the grid's row height so that they line up with the rows. This needs
    // setVisibleHours() to have run on the view already.
    const int rh = teacherView_->rowHeight();
    for (int h = 1; h <= kHours; ++h) {
        auto* l = placeLabel(QString(), this, 8, gridTop + TimetableGridView::kHeaderHeight + (h - 1) * rh, 44, rh);
        l->setObjectName(QStringLiteral("saat%1").arg(h));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Labels beyond the visible hours are hidden but still created, because showHours() writes
        // to every one of them.
        l->setVisible(h <= teacherView_->visibleHours());
        hourLabels_[size_t(h - 1)] = l;
    }

    // ---- the buttons ----
    const int by = gridTop + teacherView_->height() + 10;
    connect(formButton(u8("Öğretmen programını yazdır"), this, "ogtyazdir", 56, by, 230), &QPushButton::clicked, this,
            [this] { print(TimetableEditor::TeacherGrid); });
    connect(formButton(u8("Sınıf programını yazdır"), this, "sinifyazdir", 540, by, 230), &QPushButton::clicked, this,
            [this] { print(TimetableEditor::ClassGrid); });
    const int ly = 728;
    connect(formButton(u8("Programı yedekle"), this, "yedekle", 56, ly, 180), &QPushButton::clicked, this,
            [this] { backup(); });
    connect(formButton(u8("Yedekten çağır"), this, "yedekcagir", 244, ly, 180), &QPushButton::clicked, this,
            [this] { restore(); });
    connect(formButton(u8("Programı Sıfırla"), this, "sifirla", 836, ly, 180), &QPushButton::clicked, this,
            [this] { reset(); });

    // ---- the cell menu ----
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("menu_musait"));
    const char* names[] = {"mkaydet", "msil", "mkapat"};
    // The order of creation is the contract with the rest of the form: cellMenu() addresses the
    // items as 0 to 2 and menuAction() receives 1 to 3. The first and third texts stay blank here
    // because they depend on the clicked cell.
    for (int i = 1; i <= 3; ++i) {
        QAction* a = menu_->addAction(i == 2 ? QStringLiteral("sil") : QString());
        a->setObjectName(QString::fromLatin1(names[i - 1]));
        connect(a, &QAction::triggered, this, [this, i] { menuAction(i); });
    }
}

void TimetableForm::report(const kp::Status& s) {
    if (!s) kp::dialogs().wait(s.message());
}

// Brings visibility, titles and cells in line with the editor. Both grids are repainted even if
// one was clicked, since a lesson may be shown in both.
void TimetableForm::refreshViews() {
    teacherView_->setVisible(editor_->shown(TimetableEditor::TeacherGrid));
    classView_->setVisible(editor_->shown(TimetableEditor::ClassGrid));
    teacherTitle_->setText(editor_->shown(TimetableEditor::TeacherGrid) ? editor_->teacher() : QString());
    classTitle_->setText(editor_->shown(TimetableEditor::ClassGrid) ? editor_->className() : QString());
    teacherView_->update();
    classView_->update();
}

// Lesson hours may differ by weekday, so the column shows the hours of one day at a time: row h,
// column weekday of the hour table.
void TimetableForm::showHours(int weekday) {
    const Context& c = ctx();
    for (int h = 1; h <= kHours; ++h) hourLabels_[size_t(h - 1)]->setText(c._derssaat.value(h, weekday));
}

void TimetableForm::chooseTeacher(int index) {
    if (index < 0 || index >= teacherNames_.size()) return;
    teachers_->setCurrentIndex(index);
    subjects_->clear();
    // The subject list has at least one entry, possibly blank, so index 0 exists. The editor
    // receives that subject before the teacher, and a lesson stored right afterwards carries a
    // subject of this teacher rather than the previous one's.
    subjects_->addItems(teacherSubjects_[size_t(index)]);
    subjects_->setCurrentIndex(0);
    editor_->setSubject(subjects_->currentText());
    editor_->chooseTeacher(teacherNames_.at(index));
    refreshViews();
}

void TimetableForm::chooseClass(int index) {
    if (index < 0 || index >= classes_->count()) return;
    classes_->setCurrentIndex(index);
    editor_->chooseClass(classes_->itemText(index));
    refreshViews();
}

void TimetableForm::chooseSubject(int index) {
    // An empty box gives -1, which must not replace the editor's subject.
    if (index < 0) return;
    subjects_->setCurrentIndex(index);
    editor_->setSubject(subjects_->currentText());
    if (editor_->shown(TimetableEditor::TeacherGrid)) editor_->chooseTeacher(editor_->teacher());
    refreshViews();
}

void TimetableForm::setMode(TimetableEditor::Mode m) {
    editor_->setMode(m);
    (m == TimetableEditor::OpenClose ? openClose_ : rightClick_)->setChecked(true);
    const QCursor cursor = modeCursor(m);
    teacherView_->setCursor(cursor);
    classView_->setCursor(cursor);
}

void TimetableForm::cellClicked(TimetableEditor::Grid g, int n) {
    report(editor_->click(g, n));
    showHours(weekdayOfCell(n));
    // Refreshed even when the click was refused, because the editor has already moved its current
    // cell by then.
    refreshViews();
}

void TimetableForm::cellMenu(TimetableEditor::Grid g, int n, const QPoint& at) {
    const MenuState m = editor_->rightClick(g, n);
    // No popup means open/close mode, where a right click must leave the selection and the hour
    // column as they are.
    if (!m.popup) return;
    showHours(weekdayOfCell(n));
    refreshViews();
    // Kept in the form because the chosen item is handled after this function has returned.
    // menuAction() then passes on exactly the state the menu offered.
    ackapa_ = m.ackapa;
    const QList<QAction*> items = menu_->actions();
    items[0]->setText(m.kaydedilen);
    items[0]->setEnabled(m.secmenu);
    items[1]->setEnabled(m.silmenu);
    items[2]->setText(m.ackapa);
    items[2]->setEnabled(m.acmenu);
    menu_->popup(at);
}

void TimetableForm::menuAction(int item) {
    kp::Status s;
    // No cell number is passed along: the editor works on the cell and grid selected by the right
    // click that opened the menu.
    if (item == 1) s = editor_->store();
    else if (item == 2) s = editor_->remove();
    else if (item == 3) s = editor_->toggle(ackapa_);
    report(s);
    refreshViews();
}

void TimetableForm::print(TimetableEditor::Grid g) {
    report(printTimetable(*editor_, g, {PrintOutput::Preview, {}, this}));
}

void TimetableForm::backup() {
    QString name = kp::dialogs().saveFile(QStringLiteral("Program Adı"), defaultBackupName(), QStringLiteral("DRS (*.drs)"));
    if (name.isEmpty()) return;
    // A typed name such as "mart" becomes "mart.drs", while "mart.DRS" is kept because case is
    // ignored.
    if (!name.endsWith(QStringLiteral(".drs"), Qt::CaseInsensitive)) name += QStringLiteral(".drs");
    report(backupTimetable(kp::ws()[QStringLiteral("birebir_s")], name));
}

void TimetableForm::restore() {
    const QString name =
        kp::dialogs().openFile(u8("Mevcut Programın yerine gelecek"), QStringLiteral("dersyedek"), QStringLiteral("DRS (*.drs)"));
    if (name.isEmpty()) return;
    report(restoreTimetable(kp::ws()[QStringLiteral("birebir_s")], name));
    // A restore appends new records, so the record numbers held by the painted cells no longer
    // point at live rows. They are read again before the next edit, and after a refused restore
    // this simply repaints the unchanged table.
    editor_->refresh();
    refreshViews();
}

void TimetableForm::reset() {
    // Any answer other than OK, including closing the question, leaves the timetable untouched.
    if (kp::dialogs().message(resetQuestion(), kp::Buttons::OkCancel, resetTitle(), kp::Icon::Question) != kp::Answer::Ok)
        return;
    report(resetTimetable(kp::ws()[QStringLiteral("birebir_s")]));
    // Read again even after an error, since some rows may already be marked deleted and the grids
    // must show what the table now holds.
    editor_->refresh();
    refreshViews();
}

void openTimetableEditor(QWidget* parent) {
    // The form lives on the stack and runs modally, so it and its editor are gone when this
    // returns.
    TimetableForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::booking
