/*
 * Runs the window that books one-to-one sessions for the week shown, with one grid for the chosen
 * teacher and one for the chosen student or class. prepare() opens the tables and resets the
 * shared context, build() makes the widgets, and moveWeek() loads the week's rows, in that order.
 * Choosing a person gives week_ a timetable, and repaint() turns the rows into cells. Choosing a
 * cell fills the panel and collects the refusal texts that saving checks later. Grids and persons
 * go by number throughout, 1 for the teacher and 2 for the student side.
 */
#include "sessions/booking/bookingform.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/fieldbox.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/tablegrid.h"
#include "core/typeahead.h"
#include "definitions/subjects.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/variables.h"
#include "platform/workspace.h"
#include "sessions/booking/operations.h"
#include "sessions/booking/prints.h"
#include "sessions/booking/weekgridview.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// A single dot means "nothing": no refusal, no subject picked, no teacher chosen. An empty string
// is not the same, so comparisons must use this constant.
const QString kNone = QStringLiteral(".");
// Workspace name of the teacher cursor, kept apart from the "ogretmen" table it is selected from.
const QString kTeachers = QStringLiteral("ogretmen_sanal");

// The student list: the name painted when the student has rows in the week shown.
class StudentListModel : public TableGridModel {
public:
    StudentListModel(QObject* parent, const QSet<int>* marked)
        : TableGridModel(parent, {{"no", "No"}, {"adisoyadi", u8("Öğrenci Adı Soyadı")}, {"sinif", "Sinif"}}),
          marked_(marked) {}

protected:
    // Only the name column is painted. The lookup goes from the row to its record number, so the
    // colours stay right when the list is filtered or ordered differently.
    QVariant background(int row, int column) const override {
        if (column != 1) return {};
        return marked_->contains(recordAt(row)) ? QColor(175, 245, 232) : QColor(235, 235, 235);
    }

private:
    // Belongs to the form, which changes the set while the model lives; a repaint of the view is
    // enough to show the change.
    const QSet<int>* marked_;
};

// The teacher list: teachers who do not teach the chosen student's level in grey.
class TeacherListModel : public TableGridModel {
public:
    TeacherListModel(QObject* parent, const QSet<int>* grey)
        : TableGridModel(parent, {{"adisoyadi", u8("Öğretmen Adı Soyadı")}, {"brans", u8("Branş")}}), grey_(grey) {}
    // Handles the text colour itself and leaves the other roles to the base class. The set holds
    // record numbers of the teacher cursor, which do not change when the list is ordered by the
    // other column.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && index.isValid())
            return grey_->contains(recordAt(index.row())) ? QColor(174, 174, 174) : QColor(0, 0, 0);
        return TableGridModel::data(index, role);
    }

private:
    const QSet<int>* grey_;
};

// A drop-down whose items are read again each time it opens (the room table, read live).
class LiveCombo : public QComboBox {
public:
    LiveCombo(QWidget* parent, std::function<void()> refill) : QComboBox(parent), refill_(std::move(refill)) {}
    // The refill comes before the base class opens the list, so the popup already shows the new
    // items. The callback must restore the current text, as fillRooms() does.
    void showPopup() override {
        refill_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> refill_;
};

// The colour of the number box is also state: yellow means a number was typed and not yet looked
// up, and chooseStudent() reads it back from the palette.
void paintBox(QLineEdit* e, const QColor& c) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

QLabel* valueLabel(QWidget* parent, const char* name, int x, int y, int w) {
    auto* l = placeLabel(QStringLiteral(".."), parent, x, y, w, 20);
    l->setObjectName(QString::fromUtf8(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

BookingForm::BookingForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("birebir4"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(u8("Birebir Etüt İşlemleri"));
    setFixedSize(1024, 768);
    opened_ = prepare();
    // Without its tables the form has no widgets, so a caller must check opened() before showing
    // it.
    if (!opened_) return;
    build();
    // Needs the finished views, because it sets their headers and paints them; step 0 means the
    // week of today.
    moveWeek(0);
    showHours();
    timer_->start();
    tick();
}

BookingForm::~BookingForm() = default;

kp::Table& BookingForm::students() const { return kp::ws()[QStringLiteral("ogrenci")]; }
// Exists only after buildTeacherCursor() has run, so prepare() has to come before the first use.
kp::Table& BookingForm::teachersCursor() const { return kp::ws()[kTeachers]; }

// Opens the tables one after another and stops at the first that fails, after showing its message.
// The context values are reset here as well, so a person or class chosen in an earlier window does
// not carry over into this one.
bool BookingForm::prepare() {
    Context& c = ctx();
    // Days ahead that may be booked: limits() and the information panel both add this to today, so
    // from 1 March the last date is 8 June.
    c.ensongun = 99;
    auto open = [](const char* name, int mode) {
        if (kp::Status s = dosyaac(QString::fromUtf8(name), mode); !s) {
            kp::dialogs().wait(s.message());
            return false;
        }
        return true;
    };
    if (!open("ogrenci", YearFolder) || !open("birebir_s", YearFolder) || !open("sabitler", DataFolder)) return false;
    // Reads the settings table opened just above; printWeekly() passes the resulting style on.
    c.aygit = printStyleCode(SettingsTable(kp::ws()[QStringLiteral("sabitler")]).d(13));
    c.ders_suz = false;
    if (!open("dershane", DataFolder) || !open("sinif", YearFolder)) return false;
    if (!open("calismayer", DataFolder) || !open("konular", DataFolder)) return false;
    kp::ws()[QStringLiteral("konular")].setOrder(QStringLiteral("konukodx"));
    if (!open("ogretmen", YearFolder)) return false;
    // Selects from "ogretmen", so that table has to be open by now.
    buildTeacherCursor();
    if (!open("birebir", YearFolder)) return false;
    hata_.clear();
    c.sec_gun = 1;
    c.sec_saat = 1;
    c._ilktar = c._sontar = QDate();
    c.aktifokul = QStringLiteral("   ");
    c.aktifbolum = QStringLiteral("   ");
    c.aktifsinif = QString(10, u' ');
    c.aktifders.clear();
    c.aktifogr.clear();
    c.aktifogt.clear();
    c.aktifgun = kp::Value(kp::clock().today());
    c.konuara = kNone;
    kp::Table& o = students();
    // The blank row a new student table starts with is nobody: never listed, chosen or booked.
    o.setFilter([](const kp::Table& r) { return namedRow(r); });
    o.setOrder(QStringLiteral("adsoyadx"));
    o.goTop();
    return true;
}

// Builds the teacher list from the rows that have a name. If the selection fails, an empty cursor
// of the same structure takes its place, and the form opens with an empty list instead of without
// a cursor.
void BookingForm::buildTeacherCursor() {
    kp::Table& t = kp::ws()[QStringLiteral("ogretmen")];
    auto cur = kp::query::select(t, [](const kp::Table& r) { return !kp::trim(r.c(QStringLiteral("adisoyadi"))).isEmpty(); });
    kp::TablePtr cursor = cur ? cur.value() : kp::Table::cursorLike(t);
    (void)cursor->addTag({QStringLiteral("adsoyadx"), QStringLiteral("adisoyadi")});
    (void)cursor->addTag({QStringLiteral("bransx"), QStringLiteral("brans")});
    // The list starts in branch order; a click on a column header switches between the two tags.
    cursor->setOrder(QStringLiteral("bransx"));
    cursor->goTop();
    kp::ws().put(kTeachers, cursor);
}

// Creates the widgets and connects them. Lambdas connected to signals capture values or `this`,
// since they run long after the local variables of this function are gone.
void BookingForm::build() {
    Context& c = ctx();
    auto* title = placeLabel(kp::trim(c.ak_kurum), this, 8, 4, 760, 26);
    title->setObjectName(QStringLiteral("baslik"));
    QFont tf = title->font();
    tf.setPointSize(12);
    tf.setBold(true);
    title->setFont(tf);
    clock_ = placeLabel(QString(), this, 880, 6, 100, 22);
    clock_->setObjectName(QStringLiteral("saat"));
    clock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timer_ = new kp::Timer(this, 1000);
    connect(timer_, &kp::Timer::timeout, this, [this] { tick(); });
    kp::keepClearOfWaitWindows(clock_);
    kp::keepClearOfWaitWindows(closePictureButton(this, 988, 2));

    // ---- teachers ----
    teachers_ = new QTableView(this);
    teachers_->setObjectName(QStringLiteral("ogretmenler"));
    teachers_->setGeometry(4, 34, 250, 236);
    listGridLook(teachers_);
    // The model gets the address of the set, so markTeachers() can refill it without handing it
    // over again.
    teacherModel_ = new TeacherListModel(this, &greyTeachers_);
    teachers_->setModel(teacherModel_);
    bindTeachers();
    teachers_->installEventFilter(this);
    // The cursor follows the selected row, which is why chooseTeacher() can simply read the
    // current record.
    connect(teachers_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) teachersCursor().go(teacherModel_->recordAt(i.row()));
    });
    connect(teachers_, &QTableView::doubleClicked, this, [this] { chooseTeacher(); });
    connect(teachers_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        kp::Table& t = teachersCursor();
        t.setOrder(section == 0 ? QStringLiteral("adsoyadx") : QStringLiteral("bransx"));
        // A new order changes which record stands in which row, so the model has to be bound
        // again.
        bindTeachers();
    });
    teacherAra_ = displayBox(this, "ogretmenara", 4, 274, 150);
    connect(formButton(u8("Öğretmen Seç"), this, "ogretmensec", 158, 273, 96), &QPushButton::clicked, this,
            [this] { chooseTeacher(); });

    // ---- classes and students ----
    placeLabel(QStringLiteral("SINIFI"), this, 4, 308, 44);
    classes_ = new QComboBox(this);
    classes_->setObjectName(QStringLiteral("sinifi"));
    classes_->setGeometry(50, 306, 110, 24);
    classes_->setMaxVisibleItems(13);
    {
        kp::Table& s = kp::ws()[QStringLiteral("sinif")];
        auto sorted = kp::query::orderBy(s, QStringLiteral("d_kod + sinifadi"));
        // The blank entry at index 0 means no class; the handler below ignores it. If the sort
        // fails, it is the only entry.
        classes_->addItem(QString());
        if (sorted) {
            kp::ws().put(QStringLiteral("sil_sinif"), sorted.value());
            kp::query::forEachRow(*sorted.value(), [&](kp::Table& r) {
                const QString name = kp::trim(r.c(QStringLiteral("sinifadi")));
                if (!name.isEmpty()) classes_->addItem(name);
            });
        }
    }
    connect(classes_, &QComboBox::activated, this, [this](int i) {
        if (i > 0) chooseClass(classes_->itemText(i));
    });
    connect(formButton(u8("Tüm Sınıflar"), this, "tumsiniflar", 164, 305, 90), &QPushButton::clicked, this,
            [this] { allClasses(); });
    classButton_ = formButton(QString(), this, "sinifbuton", 4, 335, 150);
    connect(classButton_, &QPushButton::clicked, this, [this] { classMode(); });
    number_ = textBox(this, "ogrno", 158, 336, 96, 10);
    // textEdited comes from the user's typing and not from setText(), so the numbers that
    // refreshStudents() puts in do not turn the box yellow.
    connect(number_, &QLineEdit::textEdited, this, [this] { paintBox(number_, QColor(255, 255, 0)); });
    students_ = new QTableView(this);
    students_->setObjectName(QStringLiteral("ogrenciler"));
    students_->setGeometry(4, 366, 250, 330);
    listGridLook(students_);
    studentModel_ = new StudentListModel(this, &withSessions_);
    students_->setModel(studentModel_);
    students_->installEventFilter(this);
    connect(students_, &QTableView::doubleClicked, this, [this] { chooseStudent(); });
    studentAra_ = displayBox(this, "ogrenciara", 4, 700, 150);
    connect(formButton(u8("Öğrenci Seç"), this, "ogrencisec", 158, 699, 96), &QPushButton::clicked, this,
            [this] { chooseStudent(); });
    // Kind 0 lists the sessions of everybody, so no person needs to be chosen.
    connect(formButton(u8("TÜM BİREBİR RAPORLARI"), this, "tumraporlar", 4, 732, 250, 30), &QPushButton::clicked,
            this, [this] { sessionList(0); });

    // ---- weeks and grids ----
    connect(formButton(u8("Önceki hafta"), this, "oncekihafta", 262, 34, 100, 26), &QPushButton::clicked, this,
            [this] { moveWeek(-7); });
    connect(formButton(u8("bu hafta"), this, "buhafta", 366, 34, 80, 26), &QPushButton::clicked, this,
            [this] { moveWeek(0); });
    connect(formButton(u8("Sonraki hafta"), this, "sonrakihafta", 450, 34, 100, 26), &QPushButton::clicked, this,
            [this] { moveWeek(7); });
    const int gridTop = 88;
    // Builds one side of the window. Title and grid also go into that side's widget list, which
    // showGrids() uses to show or hide the side as a whole.
    auto side = [&](int x, const char* titleName, const char* gridName, QLineEdit*& titleBox, WeekGridView*& view,
                    QList<QWidget*>& widgets, int grid) {
        titleBox = displayBox(this, titleName, x, 62, 343);
        view = new WeekGridView(this);
        view->setObjectName(QString::fromUtf8(gridName));
        view->move(x, gridTop);
        // The view keeps a pointer into week_, so after a change of the cells an update() of the
        // view is enough.
        view->setGrid(&week_.grid(BookingWeek::Grid(grid)));
        view->setVisibleHours(ctx()._maxsaat);
        connect(view, &WeekGridView::cellClicked, this, [this, grid](int d, int h) { selectCell(grid, d, h); });
        connect(view, &WeekGridView::cellRightClicked, this,
                [this, grid](int d, int h) { cellMenu(grid, d, h, QCursor::pos()); });
        widgets << titleBox << view;
    };
    side(302, "ogtbaslik", "ogt_kutu", teacherTitle_, teacherView_, teacherSide_, 1);
    side(653, "ogrbaslik", "ogr_kutu", studentTitle_, studentView_, studentSide_, 2);
    for (int h = 1; h <= kHours; ++h) {
        // An hour beyond the visible ones borrows the rectangle of the last visible row;
        // showHours() hides the labels past _maxsaat.
        const QRect cell = teacherView_->cellRect(1, std::min(h, teacherView_->visibleHours()));
        auto* l = placeLabel(QString(), this, 262, gridTop + cell.y(), 38, cell.height());
        l->setObjectName(QStringLiteral("saat%1").arg(h));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        hourLabels_[size_t(h - 1)] = l;
    }
    // The button joins the widget list it is given, so it appears and disappears with that
    // person's grid.
    auto button = [&](const QString& text, const char* name, int x, int y, int w, QList<QWidget*>& widgets,
                      std::function<void()> fn) {
        auto* b = formButton(text, this, name, x, y, w, 22);
        connect(b, &QPushButton::clicked, this, std::move(fn));
        widgets << b;
        return b;
    };
    const int by = 494;
    button(u8("Öğretmen haftalık tablo"), "ogthaftalik", 302, by, 170, teacherSide_, [this] { printWeekly(1); });
    button(u8("Öğretmen tüm birebirler"), "ogttum", 474, by, 170, teacherSide_, [this] { sessionList(1); });
    button(u8("Öğretmen aylık tablo"), "ogtaylik", 302, by + 24, 170, teacherSide_, [this] { printMonthly(1); });
    button(u8("Öğretmen programını sonraki haftalara aktar"), "ogtaktar", 302, by + 48, 342, teacherSide_,
           [this] { copyMenu(1, QCursor::pos()); });
    button(u8("Öğrenci haftalık tablo"), "ogrhaftalik", 653, by, 170, studentSide_, [this] { printWeekly(2); });
    button(u8("Öğrenci tüm birebirler"), "ogrtum", 825, by, 170, studentSide_, [this] { sessionList(2); });
    button(u8("Öğrenci aylık tablo"), "ograylik", 653, by + 24, 170, studentSide_, [this] { printMonthly(2); });
    auto* ceza = formButton(QStringLiteral("CEZA"), this, "ceza", 825, by + 24, 170, 22);
    connect(ceza, &QPushButton::clicked, this, [this] {
        // The penalty form may have changed the student's penalties, so they are read again from
        // the row and given to week_ before repainting. The row is found by aktifogr_yer, because
        // the list may have moved to another student meanwhile.
        if (openForm(QStringLiteral("ceza2"), this)) {
            kp::Table& o = students();
            if (o.go(ctx().aktifogr_yer)) {
                const PenaltyWindow p = penaltyWindow(o.c(QStringLiteral("anne_id")));
                ctx().cezabasla = p.from;
                ctx().cezabitis = p.to;
                week_.chooseStudent(ctx().aktifogr, secsinif_, p,
                                    classTimetable(kp::ws()[QStringLiteral("birebir_s")], secsinif_));
                repaint(0, 1);
            }
        }
    });
    studentSide_ << ceza;
    button(u8("Öğrenci programını sonraki haftalara aktar"), "ograktar", 653, by + 48, 342, studentSide_,
           [this] { copyMenu(2, QCursor::pos()); });

    // ---- booking panel ----
    const int px = 336, py = 570, step = 26;
    captionLabel(u8("Ders tarihi"), this, 258, py, 74);
    date_ = textBox(this, "ederstar", px, py, 90, 10);
    captionLabel(QStringLiteral("saat"), this, 428, py, 38);
    hour_ = textBox(this, "esaat1", 470, py, 30, 2);
    start_ = textBox(this, "esaat2", 504, py, 52, 5);
    captionLabel(u8("Öğretmen"), this, 258, py + step, 74);
    teacherBox_ = displayBox(this, "eogretmen", px, py + step, 220);
    captionLabel(u8("Öğrenci"), this, 258, py + 2 * step, 74);
    studentBox_ = displayBox(this, "eogrenci", px, py + 2 * step, 220);
    captionLabel(QStringLiteral("Ders"), this, 258, py + 3 * step, 74);
    subjectCode_ = textBox(this, "eders0", px, py + 3 * step, 30, 2);
    subjectName_ = displayBox(this, "eders", px + 34, py + 3 * step, 186);
    auto* pick = formButton(QStringLiteral("..."), this, "dersbul", px + 224, py + 3 * step, 28, 24);
    pick->setToolTip(u8("Ders - konu bul"));
    connect(pick, &QPushButton::clicked, this, [this] { pickSubject(); });
    captionLabel(QStringLiteral("Konu"), this, 258, py + 4 * step, 74);
    topicCode_ = textBox(this, "EKONU0", px, py + 4 * step, 50, 4);
    topicName_ = displayBox(this, "ekonu", px + 54, py + 4 * step, 166);
    captionLabel(QStringLiteral("Derslik"), this, 258, py + 5 * step, 74);
    room_ = new LiveCombo(this, [this] { fillRooms(); });
    room_->setObjectName(QStringLiteral("emekan"));
    room_->setGeometry(px, py + 5 * step, 220, 24);
    // activated comes from a choice by the user and not from filling the list, so the flag marks a
    // room that was really picked. selectCell() then keeps it for the next empty cell.
    connect(room_, &QComboBox::activated, this, [this] { secildiM_ = true; });
    auto* rooms = formButton(QStringLiteral("..."), this, "derslikbul", px + 224, py + 5 * step, 28, 24);
    rooms->setToolTip(u8("Uygun derslik bul"));
    connect(rooms, &QPushButton::clicked, this, [this] { editRooms(); });
    captionLabel(u8("Açıklama"), this, 258, py + 6 * step, 74);
    note_ = textBox(this, "eaciklama", px, py + 6 * step, 220, 25);
    // Set by typing alone; a note that selectCell() fills in does not count as the user's own.
    connect(note_, &QLineEdit::textEdited, this, [this] { secildiA_ = true; });
    // The typed boxes take what their fields of the session row hold (a topic from the picker
    // brings its six-character code).
    const kp::Table& sessions = kp::ws()[QStringLiteral("birebir")];
    bindToField(date_, sessions, QStringLiteral("derstar"));
    bindToField(hour_, sessions, QStringLiteral("saat1"), {false, false});
    bindToField(start_, sessions, QStringLiteral("saat2"));
    bindToField(subjectCode_, sessions, QStringLiteral("derskod"));
    bindToField(topicCode_, sessions, QStringLiteral("konukod"));
    bindToField(note_, sessions, QStringLiteral("aciklama"));
    // The filter notices when the focus leaves a code box with a changed text, and the names are
    // looked up then.
    for (QLineEdit* e : {subjectCode_, topicCode_}) e->installEventFilter(this);
    fillRooms();

    // ---- information, save and messages ----
    struct Info {
        const char* caption;
        const char* name;
        QLabel** value;
    } infos[] = {{"Öğrencinin alabileceği haftalık maksimum ders", "bilgi1", &infoMax1_},
                 {"Bir branştan alınabilecek haftalık maksimum ders", "bilgi2", &infoMax2_},
                 {"Bir öğretmenin aynı anda çalışabileceği öğrenci sayısı", "bilgi3", &infoTeacherMax_},
                 {"En son Etüt veya Ders alınabilecek tarih", "bilgi4", &infoLast_}};
    for (int i = 0; i < 4; ++i) {
        auto* cap = placeLabel(u8(infos[i].caption), this, 596, py + i * 21, 336, 20);
        cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *infos[i].value = valueLabel(this, infos[i].name, 936, py + i * 21, 80);
    }
    // The labels exist once the loop above has stored them through the pointers, so the fixed
    // values are set after it. The two student limits keep ".." until a student is chosen.
    infoTeacherMax_->setText(QString::number(ctx().ogretmenmax));
    infoLast_->setText(kp::dmy(kp::clock().today().addDays(ctx().ensongun)));
    save_ = formButton(QStringLiteral("Kaydet"), this, "kaydet", 600, py + 86, 136, 46);
    QFont bf = save_->font();
    bf.setBold(true);
    save_->setFont(bf);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    // Lies exactly over the ordinary save button; chooseStudent() and classMode() swap the two, so
    // one of them is visible at a time.
    classSave_ = formButton(QStringLiteral("Kaydet"), this, "sinifkaydet", 600, py + 86, 136, 46);
    classSave_->setFont(bf);
    classSave_->hide();
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("sagtus"));
    auto item = [this](const QString& text, const char* name, auto fn) {
        QAction* a = menu_->addAction(text);
        // cellMenu() finds the actions by these object names to enable or disable them, so a
        // renamed action would no longer be switched.
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    // Follows whichever save button is visible, so the menu books for the student or for the class
    // just as the panel would.
    item(QStringLiteral("Kaydet"), "mkaydet", [this] { classSave_->isVisible() ? classSave() : save(); });
    menu_->addSeparator();
    item(QString::fromUtf8("Kapalı"), "mkapali", [this] { closeCell(); });
    item(QString::fromUtf8("Açık"), "macik", [this] { openCell(); });
    menu_->addSeparator();
    item(QStringLiteral("Sil"), "msil", [this] { deleteCell(); });
    item(QString::fromUtf8("Birebir Fişi"), "mfis", [this] { printCellSlip(); });
    item(QString::fromUtf8("SMS gönder"), "msms", [this] { sendCellSms(); });
    copyMenu_ = new QMenu(this);
    copyMenu_->setObjectName(QStringLiteral("sonrakihafta"));
    for (int k = 1; k <= 4; ++k) {
        // The captions depend on the week shown and are filled in by copyMenu() each time the menu
        // opens.
        QAction* a = copyMenu_->addAction(QString());
        a->setObjectName(QStringLiteral("sonra%1").arg(k));
        connect(a, &QAction::triggered, this, [this, k] { copyWeek(k); });
    }
    connect(classSave_, &QPushButton::clicked, this, [this] { classSave(); });
    dayTable_ = formButton(QString(), this, "gunluktablo", 740, py + 86, 276, 22);
    connect(dayTable_, &QPushButton::clicked, this, [this] { dayTable(); });
    connect(formButton(u8("  İki tarih arası birebir almayanlar"), this, "birebirsiz", 740, py + 110, 276, 22),
            &QPushButton::clicked, this, [this] { openForm(QStringLiteral("birebirsiz2"), this); });
    topicSearch_ = formButton(u8("Seçilen konuyu anlatacak diğer öğretmenleri bul"), this, "konuara", 600, py + 136,
                              416, 22);
    connect(topicSearch_, &QPushButton::clicked, this, [this] { findOtherTeachers(); });
    ehata1_ = placeLabel(QString(), this, 600, py + 160, 416, 18);
    ehata1_->setObjectName(QStringLiteral("ehata1"));
    ehata2_ = placeLabel(QString(), this, 600, py + 178, 416, 18);
    ehata2_->setObjectName(QStringLiteral("ehata2"));
    for (QLabel* l : {ehata1_, ehata2_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(200, 0, 0));
        l->setPalette(p);
    }
    // Comes last, since it writes to the number box and moves the focus to the student list.
    refreshStudents();
}

// ---- week and painting ----

void BookingForm::moveWeek(int days) {
    // Steps from the remembered day, not from its Monday: Wednesday the 12th and +7 give Wednesday
    // the 19th, whose week starts on Monday the 17th. Step 0, or a remembered value that is no
    // date, goes to today.
    Context& c = ctx();
    const QDate today = kp::clock().today();
    QDate day = c.aktifgun.toDate();
    day = days == 0 || !day.isValid() ? today : day.addDays(days);
    c.aktifgun = kp::Value(day);
    c.aktifptesi = mondayOf(day);
    week_.setWeek(c.aktifptesi);
    // Loaded before refreshWeekFlags() and the painting below, which both work from rows_.
    rows_ = loadWeek(kp::ws()[QStringLiteral("birebir")], week_.monday());
    refreshWeekFlags();
    QStringList headers;
    for (int d = 1; d <= kDays; ++d) headers << dayHeader(c.aktifptesi, d);
    // The day headers also go into the shared variable array "gunler", with elements counted from
    // 1, while the list here counts from 0.
    kp::vars().dimension(QStringLiteral("gunler"), kDays);
    for (int d = 1; d <= kDays; ++d) kp::vars().setElement(QStringLiteral("gunler"), d, kp::Value(headers[d - 1]));
    teacherView_->setHeaders(headers);
    studentView_->setHeaders(headers);
    // The rows were read a moment ago, so repaint() is told not to load them again.
    repaint(1, 1, false);
}

// Writes the flag "bbvar" of the students for the loaded week, then collects the record numbers
// with a flag above 0 into the set that colours the list. The list goes back to its top
// afterwards; the student already chosen stays known by aktifogr_yer.
void BookingForm::refreshWeekFlags() {
    kp::Table& o = students();
    if (kp::Status s = updateWeekFlags(o, rows_); !s) kp::dialogs().wait(s.message());
    withSessions_.clear();
    kp::query::forEachRow(o, [this](kp::Table& t) {
        if (t.n(QStringLiteral("bbvar")) > 0) withSessions_.insert(t.recno());
    });
    o.goTop();
    refreshStudents();
}

// Clears the panel and paints the week again. A flag of 1 stands for a person, 2 on the student
// side for a class, and with 0 the name box of that side is left alone. Reloading is the default,
// so that rows just written or deleted show up.
void BookingForm::repaint(int teacherFlag, int studentFlag, bool reload) {
    clearPanel();
    ctx().sec_gun = 1;
    if (reload) rows_ = loadWeek(kp::ws()[QStringLiteral("birebir")], week_.monday());
    week_.paint(rows_, teacherFlag, studentFlag);
    if (teacherFlag == 1) teacherBox_->setText(ctx().aktifogt);
    if (studentFlag == 1 || studentFlag == 2) studentBox_->setText(ctx().aktifogr);
    showGrids();
}

// Refreshes titles, visibility and cells from week_ without reading a table or touching the panel.
// In class mode the title is the class name alone, because secsinif_ then holds a marker instead
// of a class.
void BookingForm::showGrids() {
    const Context& c = ctx();
    teacherTitle_->setText(kp::trim(c.aktifogt) + QStringLiteral(" - ") + kp::trim(c.aktifders));
    studentTitle_->setText(week_.classMode() ? kp::trim(c.aktifogr)
                                             : kp::trim(c.aktifogr) + QStringLiteral(" - ") + kp::trim(secsinif_));
    for (QWidget* w : teacherSide_) w->setVisible(week_.teacherShown());
    for (QWidget* w : studentSide_) w->setVisible(week_.studentShown());
    teacherView_->update();
    studentView_->update();
}

void BookingForm::clearPanel() {
    // Days and hours count from 1, so 0, 0 leaves no cell marked.
    teacherView_->setSelection(0, 0);
    studentView_->setSelection(0, 0);
    for (QLineEdit* e : {date_, hour_, start_, subjectCode_, topicCode_, subjectName_, topicName_, note_}) e->clear();
    topicSearch_->hide();
    save_->setText(QStringLiteral("Kaydet"));
    ehata1_->clear();
    ehata2_->clear();
    dayTable_->setText(QString());
}

void BookingForm::showHours() {
    const Context& c = ctx();
    // Lesson times may differ between days, so the labels show those of the selected day. The
    // clamp keeps the day within the week before it is used as an index.
    const int day = std::clamp(c.sec_gun, 1, kDays);
    for (int h = 1; h <= kHours; ++h) {
        QLabel* l = hourLabels_[size_t(h - 1)];
        l->setText(c._derssaat(h, day));
        l->setVisible(h <= c._maxsaat);
    }
}

// ---- persons ----

void BookingForm::chooseTeacher() {
    kp::Table& t = teachersCursor();
    if (t.eof()) return;
    const Context& c = ctx();
    // `c` refers to the shared context, which takeTeacher() is expected to fill from the row; the
    // next line already reads the new name from it. Swapping the two lines would pair week_ with
    // the previous teacher.
    takeTeacher(t);
    week_.chooseTeacher(c.aktifogt, teacherTimetable(kp::ws()[QStringLiteral("birebir_s")], c.aktifogt));
    repaint(1, 0);
}

void BookingForm::chooseStudent() {
    kp::Table& o = students();
    // With a yellow box the typed number decides, otherwise the row selected in the list does.
    const bool typed = number_->palette().color(QPalette::Base) == QColor(255, 255, 0);
    if (typed) {
        const QString no = kp::trim(number_->text());
        if (no.isEmpty()) return;
        bool found = false;
        // The walk respects the list's filter, so a student outside the chosen class is not found.
        // In that case the list goes to its top and the student chosen before stays in the grid.
        for (o.goTop(); !o.eof(); o.skip())
            if (kp::trim(o.c(QStringLiteral("no"))) == no) {
                found = true;
                break;
            }
        if (!found) {
            o.goTop();
            showCurrentRecord(students_, *studentModel_, 1);
            return;
        }
        showCurrentRecord(students_, *studentModel_, 1);
        students_->setFocus();
    }
    if (o.eof()) return;
    Context& c = ctx();
    const QString no = kp::trim(o.c(QStringLiteral("no")));
    const QString name = kp::trim(o.c(QStringLiteral("adisoyadi")));
    // The setting _resimno picks what the picture is named after: 2 the student number, 3 the
    // field "ogkimno", otherwise the name. With setting 2, student 125 gets "fotograflar\125.jpg".
    const QString photo = c._resimno == 2   ? no
                          : c._resimno == 3 ? kp::trim(o.c(QStringLiteral("ogkimno")))
                                            : name;
    kp::vars().set(QStringLiteral("_resimyer"), kp::Value(QStringLiteral("fotograflar\\") + photo + QStringLiteral(".jpg")));
    c.aktifogr = name;
    // Number and class are kept as stored, without trimming, and save() copies them into the
    // session row.
    secogno_ = o.c(QStringLiteral("no"));
    secsinif_ = o.c(QStringLiteral("sinif"));
    c.aktif_sev = int(o.n(QStringLiteral("seviye")));
    // The record number leads save() and the penalty button back to this student after the
    // selection in the list has moved on.
    c.aktifogr_yer = o.recno();
    c._bbmax1 = int(o.n(QStringLiteral("bbmax1")));
    c._bbmax2 = int(o.n(QStringLiteral("bbmax2")));
    c._bbucret1 = o.dec(QStringLiteral("bbucret1"));
    c._bbucret2 = o.dec(QStringLiteral("bbucret2"));
    infoMax1_->setText(QString::number(c._bbmax1));
    infoMax2_->setText(QString::number(c._bbmax2));
    const PenaltyWindow p = penaltyWindow(o.c(QStringLiteral("anne_id")));
    c.cezabasla = p.from;
    c.cezabitis = p.to;
    // Leaves class mode, so the save button books for one student again.
    save_->show();
    classSave_->hide();
    c.sinifvar = false;
    markTeachers(c.aktif_sev);
    week_.chooseStudent(name, secsinif_, p, classTimetable(kp::ws()[QStringLiteral("birebir_s")], secsinif_));
    repaint(0, 1);
}

// Marks the teachers who do not teach the given level, both in the cursor's "renk" field and in
// the set the list model reads. The cursor returns to its old row, so the teacher selected before
// stays selected.
void BookingForm::markTeachers(int level) {
    kp::Table& t = teachersCursor();
    greyTeachers_.clear();
    const int at = t.recno();
    for (t.goTop(); !t.eof(); t.skip()) {
        const bool grey = !teachesLevel(t.c(QStringLiteral("girsinif")), level);
        (void)t.replace(QStringLiteral("renk"), kp::Value(grey ? 1 : 0));
        if (grey) greyTeachers_.insert(t.recno());
    }
    t.go(at);
    bindTeachers();
}

// Shows the cursor in its present order and scrolls to its current record. Call it again after the
// order or the marks have changed.
void BookingForm::bindTeachers() {
    teacherModel_->bind(&teachersCursor());
    teachers_->setColumnWidth(0, 150);
    teachers_->setColumnWidth(1, 78);
    showCurrentRecord(teachers_, *teacherModel_, 0);
}

void BookingForm::chooseClass(const QString& name) {
    Context& c = ctx();
    c.aktifsinif = kp::trim(name);
    classButton_->setText(c.aktifsinif);
    // The filter outlives this call, so it captures a copy instead of reading the context, which
    // may change later.
    const QString cls = c.aktifsinif;
    // Compares the beginning of the class name: choosing "8" lists "8A" and "8B" as well. Blank
    // rows stay out, as in the filter set by prepare().
    students().setFilter(
        [cls](const kp::Table& r) { return namedRow(r) && kp::trim(r.c(QStringLiteral("sinif"))).startsWith(cls); });
    refreshStudents();
}

void BookingForm::allClasses() {
    ctx().aktifsinif = QString(10, u' ');
    // Setting the index from code does not emit activated, so chooseClass() is not triggered. The
    // empty button text makes classMode() do nothing.
    classes_->setCurrentIndex(0);
    classButton_->setText(QString());
    students().setFilter([](const kp::Table& r) { return namedRow(r); });
    refreshStudents();
}

// Lists the students again from the top after a change of filter or flags, and shows the first
// one's number in the number box. White marks that number as coming from the list and not as
// typed.
void BookingForm::refreshStudents() {
    kp::Table& o = students();
    o.goTop();
    studentModel_->bind(&o);
    students_->setColumnWidth(0, 44);
    students_->setColumnWidth(1, 142);
    students_->setColumnWidth(2, 58);
    showCurrentRecord(students_, *studentModel_, 1);
    number_->setText(o.eof() ? QString() : kp::trim(o.c(QStringLiteral("no"))));
    paintBox(number_, QColor(255, 255, 255));
    students_->setFocus();
    if (!students_->selectionModel()) return;
    // This function runs many times; without the disconnect another handler would be added on each
    // run and a row change would be handled repeatedly.
    disconnect(students_->selectionModel(), nullptr, this, nullptr);
    connect(students_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        kp::Table& t = students();
        // The table follows the selected row, so chooseStudent() finds the right record current.
        // Resetting the box to white drops a number that was typed but not used.
        if (t.go(studentModel_->recordAt(i.row()))) {
            number_->setText(kp::trim(t.c(QStringLiteral("no"))));
            paintBox(number_, QColor(255, 255, 255));
        }
    });
}

bool BookingForm::studentListed(int record) const { return studentModel_->rowOf(record) >= 0; }

// ---- the panel ----

void BookingForm::selectCell(int grid, int day, int hour) {
    (void)grid;
    // Both grids mark the same day and hour, whichever was clicked, since a session needs the
    // teacher and the student at the same time.
    if (!validCell(day, hour)) return;
    Context& c = ctx();
    // Refusals of the previous cell must not block this one, so they go back to "nothing" before
    // the new check.
    hata_ = hata1_ = hata2_ = kNone;
    c.sec_gun = day;
    c.sec_saat = hour;
    teacherView_->setSelection(day, hour);
    studentView_->setSelection(day, hour);
    // Needs sec_gun set above, because the lesson times depend on the day.
    showHours();
    const QDate date = week_.dateOf(day);
    date_->setText(kp::dmy(date));
    hour_->setText(QString::number(hour));
    start_->setText(c._derssaat(hour, day));
    dayTable_->setText(kp::dmy(date) + QStringLiteral(" tarihli tablo"));
    // Whether the panel shows a stored session or a new one depends on the teacher's grid, even
    // for a click in the student's.
    const int record = week_.teacherGrid().at(day, hour).record;
    if (record > 0) {
        const PanelValues p = sessionPanel(kp::ws()[QStringLiteral("birebir")], record);
        subjectCode_->setText(p.subjectCode);
        subjectName_->setText(p.subjectName);
        topicCode_->setText(p.topicCode);
        topicName_->setText(p.topicName);
        room_->setCurrentText(p.room);
        // The drop-down ignores a text it does not contain, so a room missing from the room table
        // is added here; otherwise the panel would show another room than the session has.
        if (room_->currentText() != p.room) {
            room_->addItem(p.room);
            room_->setCurrentText(p.room);
        }
        note_->setText(p.note);
        topicSearch_->setVisible(!p.topicName.isEmpty());
    } else {
        // A subject or topic the user chose stays when moving on to another empty cell. Without
        // such a choice the panel goes back to the teacher's subject and an empty topic; room and
        // note follow the same rule below.
        if (!secildiK_) {
            topicCode_->clear();
            topicName_->clear();
            topicSearch_->hide();
            const Subject s = subjectOf(c.sec_ders1);
            subjectCode_->setText(s.code);
            subjectName_->setText(s.name);
        }
        if (!secildiM_) room_->setCurrentIndex(0);
        if (!secildiA_) note_->clear();
    }
    // Checked after the panel is filled, because a note for the class replaces the one just shown.
    // The two refusal texts are kept for the moment of saving.
    const CellCheck cc = checkCell(week_, day, hour);
    save_->setText(cc.change ? u8("Değiştir") : QStringLiteral("Kaydet"));
    hata1_ = cc.hata1;
    hata2_ = cc.hata2;
    if (!cc.classNote.isEmpty()) note_->setText(cc.classNote);
    ehata1_->setText(hata1_);
    ehata2_->setText(hata2_);
}

// Collects the limits afresh for each save, so today and the last date are right even if the
// window stays open past midnight.
Limits BookingForm::limits() const {
    const Context& c = ctx();
    Limits l;
    l.bbmax1 = c._bbmax1;
    l.bbmax2 = c._bbmax2;
    l.ogretmenmax = c.ogretmenmax;
    l.today = kp::clock().today();
    l.lastDate = l.today.addDays(c.ensongun);
    return l;
}

// Reads the boxes into one record and returns nothing as soon as one of them is refused, so the
// caller can stop before anything is written. Class, number, level and fee are not part of the
// panel; save() adds them from the chosen student.
std::optional<SessionFields> BookingForm::takePanel() {
    const auto date = takeBox(date_);
    if (!date) return std::nullopt;
    const auto hour = takeBox(hour_);
    if (!hour) return std::nullopt;
    // The texts are stored as typed; reading them refuses one wider than its field.
    if (!gatherBoxes({start_, subjectCode_, topicCode_, note_})) return std::nullopt;
    SessionFields f;
    f.date = date->value.toDate();
    f.hour = hour->whole();
    f.start = start_->text();
    f.subjectCode = subjectCode_->text();
    f.subjectName = subjectName_->text();
    f.topicCode = topicCode_->text();
    f.topicName = topicName_->text();
    f.room = room_->currentText();
    f.note = note_->text();
    return f;
}

void BookingForm::save() {
    if (!yetkiKontrol(RightSessions, LevelSave)) return;
    Context& c = ctx();
    SaveRequest r;
    // These texts come from the last selectCell(), so the cell's refusals apply even though the
    // check runs only now.
    r.hata = hata_;
    r.hata1 = hata1_;
    r.hata2 = hata2_;
    // Day and hour are those of the selected cell, while the date and panelHour below are what the
    // boxes hold. They can differ when the user types over them, and the check receives both.
    r.day = c.sec_gun;
    r.hour = c.sec_saat;
    // Every box of the panel is read before anything is checked or written.
    std::optional<SessionFields> panel = takePanel();
    if (!panel) return;
    r.date = panel->date;
    r.panelHour = panel->hour;
    r.subjectName = panel->subjectName;
    // A date typed outside the week shown: its own week holds the limits.
    BookingWeek dateWeek;
    if (r.date.isValid() && !week_.inWeek(r.date)) {
        dateWeek = weekAround(kp::ws()[QStringLiteral("birebir")], week_, r.date);
        // The request holds a pointer to the local week, which therefore has to live until
        // checkSave() is done.
        r.dateWeek = &dateWeek;
    }
    const Limits l = limits();
    SaveCheck sc = checkSave(week_, r, l);
    // Cancelling the question becomes an ordinary refusal, so it takes the same way out as the
    // others.
    if (sc.askPastDate &&
        kp::dialogs().message(pastDateQuestion(), kp::Buttons::OkCancel, pastDateTitle(), kp::Icon::Question) != kp::Answer::Ok)
        sc.refusal = pastDateCancelled();
    hata_ = sc.refusal;
    if (sc.refused()) {
        kp::dialogs().wait(hata_, 3);
        return;
    }
    SessionFields& f = *panel;
    f.className = secsinif_;
    f.number = secogno_;
    f.level = c.aktif_sev;
    f.fee = c._bbucret1;
    const BookResult b = writeSession(kp::ws()[QStringLiteral("birebir")], week_, r.day, r.hour, f, l);
    // A failed table operation arrives in `status` and a broken booking rule in `refusal`; both
    // end the save, but only the refusal is remembered in hata_.
    if (!b.status) {
        kp::dialogs().wait(b.status.message());
        return;
    }
    if (!b.refusal.isEmpty()) {
        hata_ = b.refusal;
        showGrids();
        kp::dialogs().wait(hata_, 3);
        return;
    }
    kp::Table& o = students();
    const int at = o.recno();
    // Flags the student as having sessions this week, in the table and in the set, which spares
    // reading the whole week again. The list's own row is restored afterwards.
    if (o.go(c.aktifogr_yer)) {
        if (kp::Status s = o.replace(QStringLiteral("bbvar"), kp::Value(1)); !s) kp::dialogs().wait(s.message());
        withSessions_.insert(c.aktifogr_yer);
    }
    o.go(at);
    students_->viewport()->update();
    // The choices are used up by this booking, so the next empty cell starts with the defaults
    // again.
    secildiK_ = secildiM_ = secildiA_ = false;
    showGrids();
}

// ---- the cell menu and the class booking ----

void BookingForm::cellMenu(int grid, int day, int hour, const QPoint& at) {
    if (!validCell(day, hour)) return;
    // The menu's actions run after this function has returned, so the cell is remembered in
    // members for them.
    kutukim_ = grid;
    menuDay_ = day;
    menuHour_ = hour;
    // Fills the panel for this cell first, so that "Kaydet" in the menu saves this one and not the
    // cell chosen before.
    selectCell(grid, day, hour);
    const CellMenu m = cellMenuFor(week_.grid(BookingWeek::Grid(grid)).at(day, hour));
    auto enable = [this](const char* name, bool on) {
        if (QAction* a = menu_->findChild<QAction*>(QString::fromUtf8(name))) a->setEnabled(on);
    };
    // The flags say what is not possible, hence the negations. Slip and SMS share one flag.
    enable("mkapali", !m.kapanamaz);
    enable("macik", !m.acilamaz);
    enable("msil", !m.silinemez);
    enable("mfis", !m.fisyok);
    enable("msms", !m.fisyok);
    menu_->popup(at);
}

void BookingForm::closeCell() {
    // kutukim_ is 0 until a cell menu has been opened. It is tested first, so the rights check
    // does not run without a cell.
    if (!kutukim_ || !yetkiKontrol(RightSessions, LevelSave)) return;
    const SlotResult r =
        closeSlot(kp::ws()[QStringLiteral("birebir")], week_, BookingWeek::Grid(kutukim_), menuDay_, menuHour_);
    if (!r.status) {
        kp::dialogs().wait(r.status.message());
        return;
    }
    // The outcome goes into hata_, where the refusal of a save would also stand.
    hata_ = r.hata;
    showGrids();
}

void BookingForm::openCell() {
    if (!kutukim_ || !yetkiKontrol(RightSessions, LevelSave)) return;
    const kp::Status s =
        openSlot(kp::ws()[QStringLiteral("birebir")], week_, BookingWeek::Grid(kutukim_), menuDay_, menuHour_);
    if (!s) kp::dialogs().wait(s.message());
    showGrids();
}

void BookingForm::deleteCell() {
    // Deleting asks for its own level of rights, not the one for saving.
    if (!kutukim_ || !yetkiKontrol(RightSessions, LevelDelete)) return;
    const int record = week_.grid(BookingWeek::Grid(kutukim_)).at(menuDay_, menuHour_).record;
    // A cell without a record number has no row in the table, so there is nothing to delete.
    if (record <= 0) return;
    if (const kp::Status s = deleteSession(kp::ws()[QStringLiteral("birebir")], record); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    // Reads the week again, since rows_ still holds the deleted session, and clears the panel that
    // showed it.
    repaint(1, 1);
}

// Empty while nobody is chosen on that side; prints, lists and week copies use this to do nothing
// in that case.
QString BookingForm::personOf(int grid) const {
    return grid == BookingWeek::TeacherGrid ? week_.teacher() : week_.student();
}

void BookingForm::printCellSlip() {
    if (!kutukim_) return;
    kp::Table& b = kp::ws()[QStringLiteral("birebir")];
    // Printing may move through the sessions, so the row is noted and restored before a message is
    // shown.
    const int at = b.recno();
    const kp::Status s = printSlip(b, week_.dateOf(menuDay_), menuHour_, BookingWeek::Grid(kutukim_),
                                   personOf(kutukim_), {PrintOutput::Preview, {}, this});
    b.go(at);
    if (!s) kp::dialogs().wait(s.message());
}

void BookingForm::sendCellSms() {
    if (!kutukim_) return;
    kp::Table& b = kp::ws()[QStringLiteral("birebir")];
    const int at = b.recno();
    const SlotSms s = prepareSlotSms(b, week_.dateOf(menuDay_), menuHour_, BookingWeek::Grid(kutukim_), personOf(kutukim_));
    if (!s.status) {
        kp::dialogs().wait(s.status.message());
        return;
    }
    // Has to be set before "sms4" opens, since the form is opened by name and gets its input
    // through the context.
    ctx().mesajkim = s.kind;
    openForm(QStringLiteral("sms4"), this);
    // The other form may leave a different table selected, so the sessions are selected again and
    // put back on their row.
    kp::ws().select(QStringLiteral("birebir"));
    b.go(at);
}

void BookingForm::printWeekly(int grid) {
    if (personOf(grid).isEmpty()) return;
    const kp::Status s = printWeek(kp::ws()[QStringLiteral("birebir")], week_, BookingWeek::Grid(grid), ctx().aygit,
                                   {PrintOutput::Preview, {}, this});
    if (!s) kp::dialogs().wait(s.message());
}

void BookingForm::printMonthly(int grid) {
    if (personOf(grid).isEmpty()) return;
    // Takes the Monday of the week shown instead of the whole week, so the month follows the week
    // buttons.
    const kp::Status s = printMonth(kp::ws()[QStringLiteral("birebir")], week_.monday(), BookingWeek::Grid(grid),
                                    personOf(grid), {PrintOutput::Preview, {}, this});
    if (!s) kp::dialogs().wait(s.message());
}

void BookingForm::sessionList(int kind) {
    // Kind 1 lists the teacher's and kind 2 the student's sessions and needs that person; kind 0
    // passes an empty name.
    if (kind != 0 && personOf(kind).isEmpty()) return;
    if (const kp::Status s = prepareSessionList(kp::ws()[QStringLiteral("birebir")], kind, kind ? personOf(kind) : QString());
        !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    kp::vars().set(QStringLiteral("ortala"), kp::Value(true));
    openForm(QStringLiteral("birebir"), this);
    kp::ws().select(QStringLiteral("birebir"));
}

void BookingForm::dayTable() {
    // Uses the date in the box, which the user may have typed over, and not the selected cell's
    // day.
    const auto typed = takeBox(date_);
    if (!typed || typed->blank) return;
    const QDate date = typed->value.toDate();
    Context& c = ctx();
    // The answer of the form opened below comes back in this variable. Setting it to the dot first
    // keeps an earlier answer from being taken for a new one.
    kp::vars().set(QStringLiteral("ts_o"), kp::Value(kNone));
    c.ilktar = date;
    for (const char* name : {"birebir", "birebir_s"})
        if (kp::Status s = dosyaac(QString::fromUtf8(name), YearFolder); !s) {
            kp::dialogs().wait(s.message());
            return;
        }
    if (kp::Status s = prepareDayTable(kp::ws()[QStringLiteral("birebir")], kp::ws()[QStringLiteral("birebir_s")], date); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    c.degisken2 = kp::Value(1);
    openForm(QStringLiteral("birebirsec"), this);
    const auto chosen = kp::vars().get(QStringLiteral("ts_o"));
    kp::Table& t = teachersCursor();
    const int rec = dayTableTeacher(t, chosen ? chosen->toText() : kNone);
    // Record 0 means no teacher of the list matches the answer, and the grids stay as they are.
    if (!rec || !t.go(rec)) return;
    showCurrentRecord(teachers_, *teacherModel_, 0);
    chooseTeacher();
}

void BookingForm::copyMenu(int grid, const QPoint& at) {
    if (personOf(grid).isEmpty()) return;
    // Remembered for copyWeek(), which runs when one of the menu's entries is chosen.
    kimm_ = grid;
    const QStringList captions = copyWeekCaptions(week_.monday());
    for (int k = 1; k <= 4; ++k)
        if (QAction* a = copyMenu_->findChild<QAction*>(QStringLiteral("sonra%1").arg(k))) a->setText(captions.at(k - 1));
    copyMenu_->popup(at);
}

void BookingForm::copyWeek(int k) {
    if (!kimm_ || k < 1 || k > 4 || !yetkiKontrol(RightSessions, LevelSave)) return;
    const BookingWeek::Grid g = BookingWeek::Grid(kimm_);
    kp::Table& b = kp::ws()[QStringLiteral("birebir")];
    // The plan is worked out before the question so that the question can describe it; the copying
    // starts after the user agrees.
    const WeekCopyPlan plan = planWeekCopy(b, week_.monday(), k, g, personOf(kimm_));
    const QString caption = copyWeekCaptions(week_.monday()).at(k - 1);
    if (kp::dialogs().message(copyWeekQuestion(g, caption, plan), kp::Buttons::OkCancel, copyWeekTitle(),
                              kp::Icon::Question) != kp::Answer::Ok)
        return;
    // The qualified name is needed: inside the class a plain copyWeek would mean this method.
    const WeekCopyResult r = kc::booking::copyWeek(b, week_.monday(), k, g, personOf(kimm_));
    if (!r.status) kp::dialogs().wait(r.status.message());
}

// Puts the class named on the button in the student's place: its name serves as student name and
// number, and the penalty dates are emptied because they belong to a single student. Choosing a
// student later undoes this.
void BookingForm::classMode() {
    const QString name = kp::trim(classButton_->text());
    if (name.isEmpty()) return;
    Context& c = ctx();
    c.aktifogr = name;
    secogno_ = name;
    secsinif_ = QStringLiteral(" [SINIF]");
    c.cezabasla = QDate();
    c.cezabitis = QDate();
    c.sinifvar = true;
    save_->hide();
    classSave_->show();
    week_.chooseClass(name, classTimetable(kp::ws()[QStringLiteral("birebir_s")], name));
    // Flag 2 asks for the class on the student side and leaves the teacher's side alone.
    repaint(0, 2);
}

void BookingForm::classSave() {
    if (!yetkiKontrol(RightSessions, LevelSave)) return;
    Context& c = ctx();
    std::optional<SessionFields> f = takePanel();
    if (!f) return;
    ClassRequest r;
    r.hata1 = hata1_;
    r.hata2 = hata2_;
    r.hour = f->hour;
    r.date = f->date;
    // Outside class mode the name is left empty, so classRefusal() can tell that no class was
    // chosen.
    r.className = week_.classMode() ? c.aktifogr : QString();
    r.teacher = week_.teacher();
    hata_ = classRefusal(r);
    if (hata_ != kNone) {
        kp::dialogs().wait(hata_);
        return;
    }
    // The booking is for the students listed at this moment, so the list's filter decides who is
    // included, and the question states how many there are. Their record numbers are copied first,
    // since booking works on the same table.
    std::vector<int> listed;
    for (int row = 0; row < studentModel_->rowCount({}); ++row) listed.push_back(studentModel_->recordAt(row));
    if (kp::dialogs().message(classQuestion(c.aktifogr, int(listed.size())), kp::Buttons::OkCancel,
                              kp::trim(c.aktifogr), kp::Icon::Question) != kp::Answer::Ok)
        return;
    const ClassResult b =
        bookClass(kp::ws()[QStringLiteral("birebir")], students(), listed, c.aktifogt, c.aktifogr, *f);
    for (int rec : listed) withSessions_.insert(rec);
    students_->viewport()->update();
    if (!b.status) kp::dialogs().wait(b.status.message());
    else if (!b.skipped.isEmpty()) kp::dialogs().message(skippedMessage(b.skipped), kp::Buttons::Ok, kp::trim(c.aktifogr));
    // Closes the class side, then chooses the teacher again, which reads the week afresh and shows
    // the new sessions.
    week_.hideStudent();
    chooseTeacher();
}

// A topic belongs to a subject, so a changed subject drops the topic along with its search button.
// The typed text is read as a number; if no subject has it, the teacher's own subject returns.
void BookingForm::subjectTyped() {
    topicName_->clear();
    topicCode_->setText(QStringLiteral("   "));
    topicSearch_->hide();
    Subject s = subjectOf(int(kp::val(subjectCode_->text())));
    if (s.code.isEmpty()) s = subjectOf(ctx().sec_ders1);
    subjectCode_->setText(s.code);
    subjectName_->setText(s.name);
}

void BookingForm::topicTyped() {
    // Counts as a choice, so selectCell() leaves subject and topic alone on the next empty cell. A
    // code without a name hides the search button, because the search goes by name.
    secildiK_ = true;
    const QString name = topicNameFor(kp::ws()[QStringLiteral("konular")], subjectCode_->text(), topicCode_->text());
    topicName_->setText(name);
    topicSearch_->setVisible(!name.isEmpty());
}

void BookingForm::pickSubject() {
    Context& c = ctx();
    // The picker answers through these two texts; a dot still standing in ilkders afterwards means
    // nothing was picked.
    c.ilkders = c.ilkkonu = kNone;
    dersler(this);
    if (c.ilkders == kNone) return;
    secildiK_ = true;
    // The answer has fixed columns: a subject is two characters of code and twenty of name, a
    // topic six and thirty. "07Matematik" gives code "07" and name "Matematik". A topic starting
    // with a dot means that only a subject was picked.
    subjectCode_->setText(c.ilkders.left(2));
    subjectName_->setText(kp::trim(c.ilkders.mid(2, 20)));
    if (!c.ilkkonu.startsWith(u'.')) {
        topicCode_->setText(c.ilkkonu.left(6));
        topicName_->setText(kp::trim(c.ilkkonu.mid(6, 30)));
    }
    topicSearch_->setVisible(!kp::trim(topicName_->text()).isEmpty());
}

void BookingForm::fillRooms() {
    // Clearing the list loses the selection, so the text is kept and set again at the end. If that
    // room is no longer in the table, the blank entry added first stays current.
    const QString current = room_->currentText();
    room_->clear();
    room_->addItem(QString());
    if (kp::Table* t = kp::ws().get(QStringLiteral("calismayer")))
        kp::query::forEachRow(*t, [this](kp::Table& r) {
            const QString name = kp::trim(r.c(QStringLiteral("yeradi")));
            if (!name.isEmpty()) room_->addItem(name);
        });
    room_->setCurrentText(current);
}

void BookingForm::editRooms() {
    // Tells the general card form which table to edit, so it must be set before the form opens.
    ctx().kart_dosya = QStringLiteral("calismayer");
    openForm(QStringLiteral("hazir_kart"), this);
    (void)dosyaac(QStringLiteral("calismayer"), DataFolder);
    fillRooms();
}

void BookingForm::findOtherTeachers() {
    const QString topic = topicName_->text();
    if (kp::trim(topic).isEmpty()) {
        kp::dialogs().wait(u8("Konu seçimi yapılmadı"));
        return;
    }
    // Worked out before next(), which may replace the remembered topic. Pressing the button again
    // for the same topic steps on to the next teacher.
    const bool again = kp::trim(topic) == topics_.konuara();
    const TopicHit* hit = topics_.next(kp::ws()[QStringLiteral("birebir")], week_.monday(), topic);
    if (!hit) {
        // The message appears when a new topic has no hit; reaching the end of a repeated search
        // stays silent.
        if (!again) kp::dialogs().wait(u8("Bu hafta bu konuyu anlatan öğretmen yok"));
        return;
    }
    // A copy, because the pointer leads into topics_ and the values are needed until the end.
    const TopicHit h = *hit;
    kp::Table& t = teachersCursor();
    const int at = t.recno();
    bool found = false;
    for (t.goTop(); !t.eof(); t.skip())
        if (kp::trim(t.c(QStringLiteral("adisoyadi"))).startsWith(h.teacher)) {
            found = true;
            break;
        }
    if (!found) {
        t.go(at);
        return;
    }
    showCurrentRecord(teachers_, *teacherModel_, 0);
    chooseTeacher();
    // Comes after chooseTeacher(), whose repaint clears the panel and the selection.
    if (validCell(h.day, h.hour)) selectCell(1, h.day, h.hour);
}

void BookingForm::tick() { clock_->setText(kp::clock().time().toString(QStringLiteral("HH:mm:ss"))); }

// ---- events ----

bool BookingForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == teachers_ || watched == students_) && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool isTeachers = watched == teachers_;
        // Enter chooses the current person, just like a double click, and goes no further, so it
        // cannot press a button of the dialog.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            isTeachers ? chooseTeacher() : chooseStudent();
            return true;
        }
        kp::Table& t = isTeachers ? teachersCursor() : students();
        const TypeAhead r = typeAheadPress(k, ctx().ara, t);
        // Keys that are not part of the type-ahead go back to the list, so that it can handle them
        // itself; ignored ones are swallowed.
        if (r == TypeAhead::NotMine) return false;
        if (r == TypeAhead::Ignored) return true;
        (isTeachers ? teacherAra_ : studentAra_)->setText(ctx().ara);
        showCurrentRecord(isTeachers ? teachers_ : students_, isTeachers ? *teacherModel_ : *studentModel_, isTeachers ? 0 : 1);
        return true;
    }
    if (watched == subjectCode_ || watched == topicCode_) {
        QString& entered = watched == subjectCode_ ? enteredSubject_ : enteredTopic_;
        auto* box = static_cast<QLineEdit*>(watched);
        // The text on entry is compared with the text on leaving, so passing through the box with
        // Tab does not reset the topic. The event still goes on to the base class below, because
        // the box needs its focus events too.
        if (event->type() == QEvent::FocusIn) entered = box->text();
        if (event->type() == QEvent::FocusOut && box->text() != entered) {
            entered = box->text();
            watched == subjectCode_ ? subjectTyped() : topicTyped();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BookingForm::changeEvent(QEvent* e) {
    // On return from another window the student table is selected again, as that window may have
    // selected a different one. The pointer test covers a form that ended before build().
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && students_) {
        kp::ws().select(QStringLiteral("ogrenci"));
        students_->setFocus();
    }
    QDialog::changeEvent(e);
}

// Stops the clock before the dialog ends, however it is closed; a form that never got its timer is
// covered by the test.
void BookingForm::done(int r) {
    if (timer_) timer_->stop();
    QDialog::done(r);
}

void openBookingGrid(QWidget* parent) {
    BookingForm f(parent);
    // If the tables could not be opened, prepare() has already shown the message, so nothing more
    // is reported here.
    if (f.opened()) f.exec();
}

}  // namespace kc::booking
