/*
 * Runs one booking visit at the kiosk: a student or teacher picks a partner from the list, touches
 * an hour and saves, changes, deletes or prints sessions. The week model week_ is the centre:
 * choosing a person or moving the week fills it, repaint loads the rows into it, and both grids
 * and the panel show what it holds. A touch on a cell sets the selected hour, the two refusals and
 * the record that can be deleted, which save and remove then use. The person who came in arrives
 * through the shared context, as do the limits and rights.
 */
#include "sessions/kiosk/kioskgridform.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/settings.h"
#include "core/tablegrid.h"
#include "definitions/subjects.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/variables.h"
#include "platform/workspace.h"
#include "sessions/booking/bookingsettings.h"
#include "sessions/booking/operations.h"
#include "sessions/booking/prints.h"
#include "sessions/booking/weekgridview.h"
#include "sessions/kiosk/kioskdoor.h"
#include "sessions/kiosk/kioskparts.h"

namespace kc::kiosk {

using booking::BookingWeek;
using booking::kDays;
using booking::kHours;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// "." means no refusal in hata1_ and hata2_, and in pickSubject that nothing was chosen.
const QString kNone = QStringLiteral(".");

const char* const kTouch = "QPushButton { background: #2f5d9e; color: white; border: 1px solid #1d3c6c;"
                           " border-radius: 8px; font-size: 15px; font-weight: bold; }"
                           "QPushButton:pressed { background: #1d3c6c; }"
                           "QPushButton:disabled { background: #9aa8bd; color: #e8ecf2; }";
const char* const kChoose = "QPushButton { background: #2f5d9e; color: white; border: 1px solid #1d3c6c;"
                            " border-radius: 8px; font-size: 14px; font-weight: bold; text-align: left; }"
                            "QPushButton:pressed { background: #1d3c6c; }"
                            "QPushButton:disabled { background: #9aa8bd; color: #e8ecf2; }";
const char* const kSave = "QPushButton { background: #1f8a4c; color: white; border: 1px solid #13633a;"
                          " border-radius: 8px; font-size: 20px; font-weight: bold; }"
                          "QPushButton:pressed { background: #13633a; }"
                          "QPushButton:disabled { background: #9aa8bd; color: #e8ecf2; }";
const char* const kDelete = "QPushButton { background: #c0392b; color: white; border: 1px solid #8e2a1f;"
                            " border-radius: 8px; font-size: 18px; font-weight: bold; }"
                            "QPushButton:pressed { background: #8e2a1f; }"
                            "QPushButton:disabled { background: #9aa8bd; color: #e8ecf2; }";

// The kiosk's colours: a class lesson and an hour closed every week are both "blocked".
QColor kioskColour(booking::CellState s) {
    // Both states get one colour here; the other states keep the colours shared with the booking
    // screens.
    if (s == booking::CellState::ClassLesson || s == booking::CellState::ClosedForGood) return QColor(0, 0, 64);
    return booking::stateColour(s);
}

QLabel* refusalLine(QWidget* parent, const char* name, int x, int y, int w) {
    auto* l = placeLabel(QString(), parent, x, y, w, 20);
    l->setObjectName(QString::fromUtf8(name));
    l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    return l;
}

// Only an explicit "HAYIR" forbids; whatever else yesNoShown gives counts as allowed.
bool refusesNo(const QString& setting) { return booking::yesNoShown(setting) == u"HAYIR"; }

}  // namespace

KioskGridForm::KioskGridForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("birebir7"));
    setWindowTitle(u8("Birebir Etüt"));
    setModal(true);
    setFixedSize(1024, 768);
    // prepare has to come before build, which reads the tables, the login kind and the booking
    // window. If it fails, no widgets or timers exist, and openKioskGrid sees this through
    // opened().
    opened_ = prepare();
    if (!opened_) return;
    build();
    // The week needs the grids made by build, and it must be set before a person is chosen,
    // because choosing repaints the week that week_ holds.
    weekHeaders();
    showHours(1);
    // The person who came in is chosen on their own side for the whole visit.
    if (studentLogin_) {
        // aktifogr_yer was stored by the front door. If the row can no longer be reached, nobody
        // is chosen and saveRefusal later reports the missing student.
        if (students().go(ctx().aktifogr_yer)) chooseStudent();
    } else {
        // ogretmenyer is a record number in the teacher list, which is the table that teachers()
        // returns.
        if (teachers().go(ctx().ogretmenyer)) chooseTeacher();
        showCurrentRecord(list_, *listModel_, 1);
    }
    clockTimer_->start();
    marqueeTimer_->start();
    // The first step is made by hand, since the timer fires only after its first interval.
    tickMarquees();
}

KioskGridForm::~KioskGridForm() = default;

kp::Table& KioskGridForm::students() const { return kp::ws()[QStringLiteral("ogrenci")]; }
// The tables are looked up by name at each call and not kept as members, so a table put into the
// workspace again under the same name is picked up.
kp::Table& KioskGridForm::teachers() const { return kp::ws()[kTeacherList]; }
kp::Table& KioskGridForm::birebir() const { return kp::ws()[QStringLiteral("birebir")]; }

bool KioskGridForm::prepare() {
    Context& c = ctx();
    for (const char* t : {"birebir", "birebir_s", "ogrenci"})
        if (kp::Status s = dosyaac(QString::fromUtf8(t), YearFolder); !s) {
            kp::dialogs().wait(s.message());
            return false;
        }
    if (kp::Status s = dosyaac(QStringLiteral("konular"), DataFolder); !s) {
        kp::dialogs().wait(s.message());
        return false;
    }
    // The list is normally there from the start program and is then reused, which keeps the record
    // number in ogretmenyer valid. Only without it is the teacher table opened and copied; the
    // second step runs only if the first succeeded.
    if (!kp::ws().get(kTeacherList))
        if (kp::Status s = dosyaac(QStringLiteral("ogretmen"), YearFolder); !s || !(s = buildTeacherList())) {
            kp::dialogs().wait(s.message());
            return false;
        }
    // Names, penalty dates and subject of an earlier visit are wiped. aktifogr_yer, ogretmenyer
    // and kimgirdi stay, because the constructor and the next lines still need them.
    c.cezabasla = c.cezabitis = QDate();
    c.ders_suz = false;
    c.aktifders.clear();
    c.aktifogt.clear();
    c.aktifogr.clear();
    c._ilktar = c._sontar = QDate();
    kp::ws()[QStringLiteral("konular")].setOrder(QStringLiteral("konukodx"));
    teachers().setOrder(QStringLiteral("adsoyadx"));
    teachers().goTop();
    students().setOrder(QStringLiteral("adsoyadx"));
    // Any value other than "ogretmen" is treated as a student login.
    studentLogin_ = c.kimgirdi != u"ogretmen";
    // A teacher chooses among the students: the blank row a new student table starts with is nobody.
    if (!studentLogin_) students().setFilter([](const kp::Table& r) { return namedRow(r); });
    const QDate today = kp::clock().today();
    // The window is worked out once and holds for the whole visit, while limits() reads today's
    // date again at each save.
    window_ = bookingWindow(c.ensongun, today);
    c.aktifgun = kp::Value(referenceDay(c.ensongun, today));
    QString exempt;
    // If the settings cannot be opened the prefix stays empty, nobody is exempt and the same-grade
    // rule applies.
    if (auto s = SettingsTable::open()) exempt = s->text(booking::RowSameGradeExempt);
    sameGrade_ = !sameGradeExempt(c.ak_kurum, exempt);
    return true;
}

void KioskGridForm::build() {
    const Context& c = ctx();
    auto* title = placeLabel(kp::trim(c.ak_kurum), this, 8, 2, 700, 28);
    title->setObjectName(QStringLiteral("kurum"));
    title->setStyleSheet(QStringLiteral("color: #1a2a4a; font-size: 18px; font-weight: bold;"));
    clock_ = placeLabel(QString(), this, 860, 4, 110, 24);
    clock_->setObjectName(QStringLiteral("saat"));
    clock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clock_->setStyleSheet(QStringLiteral("color: #1a2a4a; font-size: 16px; font-weight: bold;"));
    clockTimer_ = new kp::Timer(this, 1000);
    connect(clockTimer_, &kp::Timer::timeout, this,
            [this] { clock_->setText(kp::clock().time().toString(QStringLiteral("HH:mm:ss"))); });
    marqueeTimer_ = new kp::Timer(this, 200);
    connect(marqueeTimer_, &kp::Timer::timeout, this, [this] { tickMarquees(); });
    closePictureButton(this, 988, 2);

    // ---- the person list ----
    if (studentLogin_) {
        listModel_ = new TableGridModel(this, {{"adisoyadi", u8("Öğretmen Adı Soyadı")}, {"brans", u8("Branş")}});
        // renk is written by markTeachers: 1 paints the teacher grey as not teaching the student's
        // level, and such a row cannot be chosen.
        listModel_->setRowColour([](const kp::Table& t) {
            return t.n(QStringLiteral("renk")) == 1 ? QColor(128, 128, 128) : QColor(255, 255, 255);
        });
    } else {
        listModel_ = new TableGridModel(this, {{"no", QStringLiteral("No")},
                                               {"adisoyadi", u8("Öğrenci Adı Soyadı")},
                                               {"okul", QStringLiteral("Şb")},
                                               {"sinif", u8("Sınıf")}});
    }
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("liste"));
    list_->setGeometry(4, 34, 254, 360);
    listGridLook(list_, 22);
    list_->setModel(listModel_);
    listModel_->bind(studentLogin_ ? &teachers() : &students());
    if (studentLogin_) {
        list_->setColumnWidth(0, 150);
        list_->setColumnWidth(1, 84);
    } else {
        const int widths[] = {44, 120, 30, 50};
        for (int i = 0; i < 4; ++i) list_->setColumnWidth(i, widths[i]);
    }
    // This has to follow setModel, because a view gets a new selection model with each model and a
    // connection to the old one would go silent.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { listMoved(); });
    connect(list_, &QTableView::doubleClicked, this, [this] { choosePerson(); });
    auto* up = touchButton(QStringLiteral("▲"), this, QStringLiteral("onceki"), kTouch, 4, 398, 46, 40);
    auto* down = touchButton(QStringLiteral("▼"), this, QStringLiteral("sonraki"), kTouch, 54, 398, 46, 40);
    auto move = [this](int by) {
        const int row = list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
        const int next = std::clamp(row + by, 0, listModel_->rowCount() - 1);
        if (listModel_->rowCount() > 0) list_->setCurrentIndex(listModel_->index(next, 1));
        list_->setFocus();
    };
    // The helper is copied into both handlers, as the local variable is gone when build returns.
    connect(up, &QPushButton::clicked, this, [move] { move(-1); });
    connect(down, &QPushButton::clicked, this, [move] { move(1); });
    choose_ = touchButton(studentLogin_ ? u8("    Öğretmen Seç") : u8("    Öğrenci Seç"), this,
                          studentLogin_ ? QStringLiteral("ogretmensec") : QStringLiteral("ogrencisec"), kChoose, 104, 398,
                          154, 40);
    choose_->setEnabled(!studentLogin_);  // a student's list enables it on a teacher who may be chosen
    connect(choose_, &QPushButton::clicked, this, [this] { choosePerson(); });

    // ---- the limits in force ----
    const char* captions[] = {"Öğrencinin alabileceği haftalık maksimum ders",
                              "Bir branştan alınabilecek haftalık maksimum ders",
                              "Bir öğretmenin aynı anda çalışabileceği öğrenci sayısı",
                              "En son Etüt veya Ders alınabilecek tarih"};
    for (int i = 0; i < 4; ++i) {
        auto* cap = placeLabel(u8(captions[i]), this, 4, 446 + i * 40, 168, 38);
        cap->setWordWrap(true);
        cap->setStyleSheet(QStringLiteral("color: #1a2a4a;"));
        // The first two boxes keep ".." until chooseStudent knows the student's own limits; the
        // other two are filled just below and do not change during the visit.
        auto* v = placeLabel(QStringLiteral(".."), this, 176, 452 + i * 40, 82, 26);
        v->setObjectName(QStringLiteral("bilgi%1").arg(i + 1));
        v->setAlignment(Qt::AlignCenter);
        v->setStyleSheet(QStringLiteral("background: white; border: 1px solid #7a8aa8; font-weight: bold;"));
        limits_[size_t(i)] = v;
    }
    limits_[2]->setText(QString::number(c.ogretmenmax));
    limits_[3]->setText(kp::dmy(window_.last));

    // ---- weeks, hours and the two grids ----
    const char* weekNames[] = {"oncekihafta", "buhafta", "sonrakihafta"};
    const char* weekCaptions[] = {"Önceki hafta", "bu hafta", "Sonraki hafta"};
    // The 0 of the middle button is no offset: moveWeek takes it as the order to go back to the
    // reference day.
    const int weekDays[] = {-7, 0, 7};
    for (int i = 0; i < 3; ++i) {
        auto* b = touchButton(u8(weekCaptions[i]), this, QString::fromUtf8(weekNames[i]), kTouch, 470 + i * 140, 32, 130,
                              30);
        connect(b, &QPushButton::clicked, this, [this, d = weekDays[i]] { moveWeek(d); });
        // The next-week-only window shows that week alone.
        b->setVisible(booking::bookingWindowInForce(c.ensongun) != booking::WindowNextWeek);
        weekButtons_[size_t(i)] = b;
    }
    const int gridTop = 96;
    // Builds one side and stores its widgets through the reference parameters in the form's
    // members. The number 1 or 2 picks the teacher's or the student's grid.
    auto side = [&](int x, const char* marqueeName, const char* gridName, const char* lineName, QLabel*& marquee,
                    booking::WeekGridView*& view, QLabel*& line, int grid) {
        marquee = placeLabel(QString(), this, x, 66, 343, 28);
        marquee->setObjectName(QString::fromUtf8(marqueeName));
        view = new booking::WeekGridView(this);
        view->setObjectName(QString::fromUtf8(gridName));
        view->setColours(&kioskColour);
        view->move(x, gridTop);
        // The view is given the address of a grid inside week_. The form therefore changes week_
        // in place and calls update() instead of handing over a new model.
        view->setGrid(&week_.grid(BookingWeek::Grid(grid)));
        view->setVisibleHours(ctx()._maxsaat);
        connect(view, &booking::WeekGridView::cellClicked, this, [this, grid](int d, int h) { selectCell(grid, d, h); });
        line = refusalLine(this, lineName, x, gridTop + view->height() + 2, 343);
    };
    side(302, "eogt", "ogt_kutu", "ehata2", eogt_, teacherView_, ehata2_, 1);
    side(668, "eogr", "ogr_kutu", "ehata1", eogr_, studentView_, ehata1_, 2);
    auto* heading = placeLabel(QStringLiteral("Saat"), this, 262, gridTop, 38, booking::WeekGridView::kHeaderHeight);
    heading->setAlignment(Qt::AlignCenter);
    heading->setObjectName(QStringLiteral("esaatler"));
    for (int h = 1; h <= kHours; ++h) {
        // Hours beyond the visible ones borrow the rectangle of the last visible row and are
        // hidden below. With 10 visible hours, label 12 gets the cell of hour 10. All labels
        // exist, so showHours can fill them without testing for null.
        const QRect cell = teacherView_->cellRect(1, std::min(h, teacherView_->visibleHours()));
        auto* l = placeLabel(QString(), this, 262, gridTop + cell.y(), 38, cell.height());
        l->setObjectName(QStringLiteral("saat%1").arg(h));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setVisible(h <= ctx()._maxsaat);
        hourLabels_[size_t(h - 1)] = l;
    }
    buildPanel();
}

void KioskGridForm::buildPanel() {
    const Context& c = ctx();
    const int top = 520;
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("sonuc_kutu"));
    frame->setGeometry(264, top, 756, 244);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setStyleSheet(QStringLiteral("QFrame#sonuc_kutu { background: rgba(255,255,255,150); border: 1px solid #7a8aa8;"
                                        " border-radius: 6px; }"));
    auto* head = placeLabel(u8("Seçili ders bilgileri"), frame, 10, 4, 300, 22);
    head->setStyleSheet(QStringLiteral("color: #1a2a4a; font-size: 15px; font-weight: bold;"));
    const int x = 84, step = 30, y0 = 30;
    captionLabel(u8("Ders tarihi"), frame, 4, y0, 76);
    date_ = displayBox(frame, "ederstar", x, y0, 96);
    captionLabel(QStringLiteral("saat"), frame, 184, y0, 40);
    hour_ = displayBox(frame, "esaat1", 228, y0, 30);
    start_ = displayBox(frame, "esaat2", 262, y0, 56);
    captionLabel(u8("Öğrenci"), frame, 4, y0 + step, 76);
    studentBox_ = displayBox(frame, "eogrenci", x, y0 + step, 234);
    captionLabel(u8("Öğretmen"), frame, 4, y0 + 2 * step, 76);
    teacherBox_ = displayBox(frame, "eogretmen", x, y0 + 2 * step, 234);
    captionLabel(QStringLiteral("Ders"), frame, 4, y0 + 3 * step, 76);
    subjectCode_ = displayBox(frame, "eders0", x, y0 + 3 * step, 30);
    subjectName_ = displayBox(frame, "eders", x + 34, y0 + 3 * step, 200);
    captionLabel(QStringLiteral("Konu"), frame, 4, y0 + 4 * step, 76);
    topicCode_ = displayBox(frame, "ekonu0", x, y0 + 4 * step, 60);
    topicName_ = displayBox(frame, "ekonu", x + 64, y0 + 4 * step, 170);
    auto* others = formButton(u8("Konuya anlatan diğer öğretmenler"), frame, "konuara", 8, y0 + 5 * step + 4, 260, 26);
    others->setEnabled(false);
    displayBox(frame, "konusayi", 274, y0 + 5 * step + 5, 44);

    cellText_ = new QPlainTextEdit(frame);
    cellText_->setObjectName(QStringLiteral("ekutu"));
    cellText_->setReadOnly(true);
    cellText_->setGeometry(328, y0, 200, 146);
    cellText_->setFocusPolicy(Qt::NoFocus);
    photo_ = new QLabel(frame);
    photo_->setObjectName(QStringLiteral("resim"));
    photo_->setGeometry(536, y0, 94, 116);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setStyleSheet(QStringLiteral("background: white; border: 1px solid #7a8aa8;"));
    // The path was put into the context by the front door and may name a missing file or one that
    // is no picture; in both cases the box stays blank. 92 by 114 is the label less its border of
    // one pixel on each side.
    if (QFileInfo::exists(c._resimyer)) {
        const QPixmap p(c._resimyer);
        if (!p.isNull()) photo_->setPixmap(p.scaled(92, 114, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    save_ = touchButton(QStringLiteral("Kaydet"), frame, QStringLiteral("kaydet"), kSave, 638, y0, 110, 56);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    // A kind of login that may not book keeps the button disabled for the whole visit.
    save_->setEnabled(!refusesNo(studentLogin_ ? c.etutver2 : c.etutver));
    delete_ = touchButton(QStringLiteral("Sil"), frame, QStringLiteral("sil"), kDelete, 638, y0 + 62, 110, 40);
    // Two separate states govern this button: the setting enables or disables it for the whole
    // visit, while selectCell shows it only on a session of the chosen pair.
    delete_->setEnabled(!refusesNo(c.etutsil));
    delete_->hide();
    connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
    subject_ = touchButton(u8("DERS  KONU"), frame, QStringLiteral("derskonu"), kTouch, 536, y0 + 152, 212, 40);
    subject_->setToolTip(u8("Ders - konu bul"));
    connect(subject_, &QPushButton::clicked, this, [this] { pickSubject(); });
    print_ = touchButton(u8("Yazdır"), frame, QStringLiteral("yazdir"), kTouch, 328, y0 + 152, 200, 40);
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
}

void KioskGridForm::paintEvent(QPaintEvent*) { paintStage(this, nullptr); }

// ---- weeks and painting ----

void KioskGridForm::moveWeek(int days) {
    Context& c = ctx();
    const QDate day = c.aktifgun.toDate();
    // From Wednesday the 12th, 7 leads to the 19th and -7 to the 5th. An invalid day falls back to
    // the reference day. The move itself has no bounds; dates outside the window are refused when
    // saving.
    c.aktifgun = kp::Value(days == 0 || !day.isValid() ? referenceDay(c.ensongun, kp::clock().today()) : day.addDays(days));
    weekHeaders();
}

void KioskGridForm::weekHeaders() {
    Context& c = ctx();
    c.aktifptesi = booking::mondayOf(c.aktifgun.toDate());
    // The week must be set before the rows are loaded, since loadWeek is given week_.monday().
    week_.setWeek(c.aktifptesi);
    rows_ = booking::loadWeek(birebir(), week_.monday());
    if (!studentLogin_) {
        // varsarenkli: the students with something booked in the week shown.
        if (kp::Status s = booking::updateWeekFlags(students(), rows_); !s) kp::dialogs().wait(s.message());
        // The list is bound again after the flags may have changed, and the current student is
        // then looked up in it once more.
        listModel_->bind(&students());
        showCurrentRecord(list_, *listModel_, 1);
    }
    QStringList headers;
    kp::vars().dimension(QStringLiteral("gunler"), kDays);
    for (int d = 1; d <= kDays; ++d) {
        headers << booking::dayHeader(c.aktifptesi, d);
        // The same seven headers also go into the shared variable gunler, numbered from 1 like the
        // days.
        kp::vars().setElement(QStringLiteral("gunler"), d, kp::Value(headers.back()));
    }
    teacherView_->setHeaders(headers);
    studentView_->setHeaders(headers);
    repaint(1, 1);
}

// Reads the session table again and rebuilds the sides whose flag is 1. A chosen teacher passes 1,
// 0, so the student's name and running line are left alone; a new week passes 1, 1. The panel is
// emptied first because its selection and record number belong to the old picture.
void KioskGridForm::repaint(int teacherFlag, int studentFlag) {
    clearPanel();
    rows_ = booking::loadWeek(birebir(), week_.monday());
    week_.paint(rows_, teacherFlag, studentFlag);
    const Context& c = ctx();
    if (teacherFlag == 1) {
        teacherBox_->setText(c.aktifogt);
        restart(teacherMarquee_, kp::trim(c.aktifogt) + QStringLiteral(" - ") + kp::trim(c.aktifders), eogt_);
    }
    if (studentFlag == 1) {
        studentBox_->setText(c.aktifogr);
        restart(studentMarquee_, kp::trim(c.aktifogr) + QStringLiteral(" - ") + kp::trim(secsinif_), eogr_);
    }
    showGrids();
}

void KioskGridForm::clearPanel() {
    teacherView_->setSelection(0, 0);
    studentView_->setSelection(0, 0);
    for (QLineEdit* e : {date_, hour_, start_, subjectCode_, subjectName_, topicCode_, topicName_}) e->clear();
    cellText_->clear();
    save_->setText(QStringLiteral("Kaydet"));
    ehata1_->clear();
    ehata2_->clear();
    // With hour 0 saveRefusal turns a save away, and with kesinyer_ 0 remove does nothing, so no
    // action can reach a cell that is no longer marked. The two name boxes are left to repaint.
    selDay_ = selHour_ = 0;
    kesinyer_ = 0;
    delete_->hide();
}

void KioskGridForm::showGrids() {
    // Each grid and its refusal line appear and vanish together, as the week model says for that
    // side.
    teacherView_->setVisible(week_.teacherShown());
    studentView_->setVisible(week_.studentShown());
    ehata2_->setVisible(week_.teacherShown());
    ehata1_->setVisible(week_.studentShown());
    teacherView_->update();
    studentView_->update();
}

void KioskGridForm::showHours(int day) {
    const Context& c = ctx();
    // The start times depend on the weekday as well as the hour, so the labels change with the
    // touched day.
    for (int h = 1; h <= kHours; ++h) hourLabels_[size_t(h - 1)]->setText(c._derssaat(h, std::clamp(day, 1, kDays)));
}

// ---- persons ----

void KioskGridForm::listMoved() {
    const QModelIndex i = list_->currentIndex();
    if (!i.isValid()) return;
    kp::Table& t = studentLogin_ ? teachers() : students();
    // The table's current row follows the marked line, because choosePerson and the choose
    // functions read the person from the table and not from the view.
    if (!t.go(listModel_->recordAt(i.row()))) return;
    if (studentLogin_) choose_->setEnabled(t.n(QStringLiteral("renk")) == 0);
}

void KioskGridForm::choosePerson() {
    if (studentLogin_) {
        // A teacher who does not take the student's level cannot be chosen.
        if (teachers().eof() || teachers().n(QStringLiteral("renk")) != 0) return;
        chooseTeacher();
    } else {
        if (students().eof()) return;
        chooseStudent();
    }
}

void KioskGridForm::chooseTeacher() {
    kp::Table& t = teachers();
    if (t.eof()) return;
    const Context& c = ctx();
    // takeTeacher has to run first: it fills the context, and the name for the timetable and the
    // week model is read from there through the reference c.
    booking::takeTeacher(t);
    week_.chooseTeacher(c.aktifogt, booking::teacherTimetable(kp::ws()[QStringLiteral("birebir_s")], c.aktifogt));
    repaint(1, 0);
}

// Loads everything a booking needs from the current student row: name, number, class, level,
// weekly limits, fee and penalty dates. save later uses these copies, so the student table may
// move to another row in between without changing who is booked.
void KioskGridForm::chooseStudent() {
    kp::Table& o = students();
    if (o.eof()) return;
    Context& c = ctx();
    c.aktifogr = kp::trim(o.c(QStringLiteral("adisoyadi")));
    secogno_ = o.c(QStringLiteral("no"));
    secsinif_ = o.c(QStringLiteral("sinif"));
    c.secogno = secogno_;
    c.aktifogr_yer = o.recno();
    c.aktif_sev = int(o.n(QStringLiteral("seviye")));
    c._bbmax1 = int(o.n(QStringLiteral("bbmax1")));
    c._bbmax2 = int(o.n(QStringLiteral("bbmax2")));
    c._bbucret1 = o.dec(QStringLiteral("bbucret1"));
    limits_[0]->setText(QString::number(c._bbmax1));
    limits_[1]->setText(QString::number(c._bbmax2));
    // The penalty dates are read from the field anne_id. They go to the context and to the week
    // model, which marks the days.
    const booking::PenaltyWindow p = booking::penaltyWindow(o.c(QStringLiteral("anne_id")));
    c.cezabasla = p.from;
    c.cezabitis = p.to;
    // The grey marks depend on the student's level, so they are renewed for each student chosen.
    markTeachers(c.aktif_sev);
    week_.chooseStudent(c.aktifogr, secsinif_, p,
                        booking::classTimetable(kp::ws()[QStringLiteral("birebir_s")], secsinif_));
    repaint(0, 1);
}

void KioskGridForm::markTeachers(int level) {
    kp::Table& t = teachers();
    // The loop moves the current row, so the place is noted and restored; if it can no longer be
    // reached the first row is taken.
    const int at = t.recno();
    for (t.goTop(); !t.eof(); t.skip()) {
        const int renk = booking::teachesLevel(t.c(QStringLiteral("girsinif")), level) ? 0 : 1;
        // Only changed marks are written. renk is in neither order of the list, so writing it does
        // not shift rows under the loop.
        if (t.n(QStringLiteral("renk")) != renk) (void)t.replace(QStringLiteral("renk"), kp::Value(renk));
    }
    if (!t.go(at)) t.goTop();
    if (studentLogin_) {
        listModel_->bind(&t);
        showCurrentRecord(list_, *listModel_, 0);
        // Choosing stays off until listMoved finds a teacher with renk 0 on the marked line.
        choose_->setEnabled(false);
    }
}

// ---- the panel ----

void KioskGridForm::selectCell(int grid, int day, int hour) {
    (void)grid;
    // A touch in either grid selects the same day and hour in both, which is why the grid number
    // plays no part. Hours below the last visible row are ignored.
    if (!booking::validCell(day, hour) || hour > teacherView_->visibleHours()) return;
    const Context& c = ctx();
    hata1_ = hata2_ = kNone;
    selDay_ = day;
    selHour_ = hour;
    teacherView_->setSelection(day, hour);
    studentView_->setSelection(day, hour);
    const booking::Cell& t = week_.teacherGrid().at(day, hour);
    // The text comes from the teacher's cell whichever grid was touched; carriage returns become
    // line feeds so that each part stands on its own line.
    cellText_->setPlainText(QString(t.hover).replace(u'\r', u'\n').trimmed());
    // The labels must show this day before the start time is copied from one of them a few lines
    // below.
    showHours(day);
    date_->setText(kp::dmy(week_.dateOf(day)));
    hour_->setText(QString::number(hour));
    start_->setText(hourLabels_[size_t(hour - 1)]->text());
    if (t.record > 0) {
        // A second student in the hour takes the first one's subject and topic.
        const booking::PanelValues p = booking::sessionPanel(birebir(), t.record);
        subjectCode_->setText(p.subjectCode);
        subjectName_->setText(p.subjectName);
        topicCode_->setText(p.topicCode);
        topicName_->setText(p.topicName);
    } else if (!keptSubject_) {
        // A free hour starts with the teacher's own subject and no topic. After pickSubject
        // keptSubject_ is set, and the choice stays while the visitor touches other free hours,
        // until a save succeeds.
        topicCode_->clear();
        topicName_->clear();
        const booking::Subject s = booking::subjectOf(c.sec_ders1);
        subjectCode_->setText(s.code);
        subjectName_->setText(s.name);
    }
    // For a session of the pair both refusals stay "." and the record number is kept for remove.
    // In other cells the refusals are shown at once but enforced only by save.
    const booking::CellCheck cc = cellCheck(week_, day, hour);
    if (cc.change) {
        save_->setText(u8("Değiştir"));
        delete_->show();
        kesinyer_ = week_.pairRecord(day, hour);
    } else {
        kesinyer_ = 0;
        hata1_ = cc.hata1;
        hata2_ = cc.hata2;
        delete_->hide();
        save_->setText(QStringLiteral("Kaydet"));
    }
    ehata1_->setText(hata1_);
    ehata2_->setText(hata2_);
}

void KioskGridForm::pickSubject() {
    Context& c = ctx();
    // The subject form answers through these two context fields. Setting them to "." beforehand is
    // what makes leaving it without a choice recognisable.
    c.ilkders = c.ilkkonu = kNone;
    dersler2(this);
    if (c.ilkders == kNone) return;
    keptSubject_ = true;
    // The answer is one fixed-width line: "05KİMYA" gives code "05" and name "KİMYA". The topic
    // line is cut the same way, with 6 characters of code and then up to 30 of name.
    subjectCode_->setText(c.ilkders.left(2));
    subjectName_->setText(kp::trim(c.ilkders.mid(2, 20)));
    if (c.ilkkonu != kNone) {
        topicCode_->setText(kp::trim(c.ilkkonu.left(6)));
        topicName_->setText(kp::trim(c.ilkkonu.mid(6, 30)));
    }
}

booking::Limits KioskGridForm::limits() const {
    const Context& c = ctx();
    booking::Limits l;
    l.bbmax1 = c._bbmax1;
    l.bbmax2 = c._bbmax2;
    l.ogretmenmax = c.ogretmenmax;
    // The date is read at each call, so a visit that runs past midnight is judged by the new day.
    l.today = kp::clock().today();
    l.lastDate = window_.last;
    return l;
}

KioskChecks KioskGridForm::checks() const {
    // Level 0 for a teacher login makes sameGradeRefusal return at once, so teachers may mix
    // grades in one hour.
    return KioskChecks{window_, studentLogin_ ? ctx().aktif_sev : 0, sameGrade_};
}

// Saving has two stages. saveRefusal checks the panel against the week as painted and gives a
// quick answer; writeSession then checks again with the limits and moreChecks before it writes. A
// failed status means the table could not be used, a refusal means a rule said no, and both end
// the save.
void KioskGridForm::save() {
    if (!save_->isEnabled()) return;
    Context& c = ctx();
    KioskRequest r;
    r.hata1 = hata1_;
    r.hata2 = hata2_;
    r.day = selDay_;
    r.hour = selHour_;
    // The date is taken from the text of the box, so an empty box gives an invalid date and the
    // message about the missing date.
    r.date = kp::parseDmy(date_->text());
    r.subjectName = subjectName_->text();
    r.topicName = topicName_->text();
    r.topicRequired = refusesNo(c.konusart);
    const booking::Limits l = limits();
    const QString refusal = saveRefusal(birebir(), week_, r, l, checks());
    if (!refusal.isEmpty()) {
        kp::dialogs().wait(refusal, 3);
        return;
    }
    const booking::SessionFields f =
        kioskFields(r.date, r.hour, start_->text(), subjectCode_->text(), subjectName_->text(), topicCode_->text(),
                    topicName_->text(), secsinif_, secogno_, c.aktif_sev, c._bbucret1);
    const booking::BookResult b =
        booking::writeSession(birebir(), week_, selDay_, selHour_, f, l, moreChecks(birebir(), week_, checks(), selDay_, selHour_));
    if (!b.status) {
        kp::dialogs().wait(b.status.message());
        return;
    }
    if (!b.refusal.isEmpty()) {
        // Another PC was quicker: the grids show the table again, and the cell's refusals with them.
        const booking::CellCheck cc = cellCheck(week_, selDay_, selHour_);
        hata1_ = cc.hata1;
        hata2_ = cc.hata2;
        ehata1_->setText(hata1_);
        ehata2_->setText(hata2_);
        showGrids();
        kp::dialogs().wait(b.refusal, 3);
        return;
    }
    kp::Table& o = students();
    const int at = o.recno();
    // Marks the booked student as having a session in the week. The student may not be the current
    // row, above all when a teacher browses the list, so the row is visited and the old place
    // restored.
    if (o.go(c.aktifogr_yer))
        if (kp::Status s = o.replace(QStringLiteral("bbvar"), kp::Value(1)); !s) kp::dialogs().wait(s.message());
    if (!o.go(at)) o.goTop();
    // From here on a free hour again offers the teacher's own subject.
    keptSubject_ = false;
    // With the new record number kept, the session can be deleted straight away without touching
    // the cell again.
    kesinyer_ = b.record;
    delete_->show();
    showGrids();
}

void KioskGridForm::remove() {
    if (kesinyer_ == 0 || !delete_->isEnabled()) return;
    // The pair is passed along with the record number, so that deleteBooking can refuse a row that
    // has meanwhile become someone else's.
    const DeleteResult r = deleteBooking(birebir(), kesinyer_, week_.teacher(), week_.student(), kp::clock().today());
    if (!r.status) {
        kp::dialogs().wait(r.status.message());
        return;
    }
    // A refusal is only a text, so the case of a date too late is recognised by asking
    // deleteRefusal for its message with an invalid date. The session is still there then, and the
    // grids and selection stay as they are.
    if (r.refusal == deleteRefusal({}, kp::clock().today())) {
        kp::dialogs().wait(r.refusal);
        return;
    }
    if (!r.refusal.isEmpty()) kp::dialogs().wait(r.refusal);
    // Reached after a deletion and also when the row was changed elsewhere: in both cases the
    // grids are out of date and are read again.
    repaint(1, 1);
}

void KioskGridForm::print() {
    Context& c = ctx();
    const BookingWeek::Grid g = studentLogin_ ? BookingWeek::StudentGrid : BookingWeek::TeacherGrid;
    kp::vars().set(QStringLiteral("_kim"), kp::Value(studentLogin_ ? 1 : 2));
    const booking::PrintOutput out{booking::PrintOutput::Printer, QString(), this, true};
    kp::Status s;
    // A student gets the whole week whatever the setting says; a teacher gets it only with
    // "HAFTA", otherwise a single day.
    if (studentLogin_ || kp::trim(c._HAFTALIK) == u"HAFTA") {
        s = booking::printWeek(birebir(), week_, g, c.aygit, out);
    } else {
        // A teacher's day: the panel's date, or today when no cell is chosen (read from the table
        // when it lies in another week than the one shown).
        const QDate day = selHour_ > 0 ? week_.dateOf(selDay_) : kp::clock().today();
        // A copy is moved to the other week, so the week on the screen is untouched. Only the
        // teacher's side is painted, as this branch prints for teachers only.
        BookingWeek shown = week_;
        if (!shown.inWeek(day)) {
            shown.setWeek(booking::mondayOf(day));
            shown.paint(booking::loadWeek(birebir(), shown.monday()), 1, 0);
        }
        s = booking::prepareWeeklyTable(birebir(), shown, g);
        if (s) {
            auto rows = kp::query::select(kp::ws()[QStringLiteral("sill")],
                                          [&](const kp::Table& t) { return t.d(QStringLiteral("derstar")) == day; });
            if (!rows) {
                s = rows.status();
            } else {
                // The rows of the one day replace the week under the same name "sill", because the
                // layout run next is given the table by that name.
                kp::ws().put(QStringLiteral("sill"), rows.value());
                s = booking::runLayout(booking::weeklyLayout(c.aygit), QStringLiteral("sill"), kp::trim(c.aygit) == u"T",
                                       out);
            }
        }
    }
    if (!s) kp::dialogs().wait(s.message(), 3);
    // The visit ends after printing, also when the print failed and its message was shown.
    accept();
}

// ---- the marquees ----

void KioskGridForm::restart(Marquee& m, const QString& line, QLabel* box) {
    m.line = line;
    // The text runs by three times, each time led in by 15 blanks. "ALİ - 10A" has 9 characters,
    // so a round is 24 and the whole text 72; at one character per 200 ms it takes 14.4 seconds.
    const QString once = QString(15, u' ') + line;
    m.scroll = once + once + once;
    m.pos = 0;
    m.running = true;
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setStyleSheet(QStringLiteral("background: rgb(255,0,0); color: white; font-size: 16px; font-weight: bold;"));
    box->setText(m.scroll);
}

void KioskGridForm::step(Marquee& m, QLabel* box) {
    if (!m.running) return;
    if (m.pos < m.scroll.size()) ++m.pos;
    // Once the last character has passed, the box turns from red to blue, shows the plain line
    // centred and stays so until restart is called.
    if (m.pos >= m.scroll.size()) {
        m.running = false;
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("background: rgb(0,128,255); color: white; font-size: 16px; font-weight: bold;"));
        box->setText(m.line);
        return;
    }
    box->setText(m.scroll.mid(m.pos));
}

void KioskGridForm::tickMarquees() {
    step(teacherMarquee_, eogt_);
    step(studentMarquee_, eogr_);
}

void KioskGridForm::done(int r) {
    // accept, reject and Esc all end in done, so the timers stop on each of these ways. They are
    // null if prepare failed.
    if (clockTimer_) clockTimer_->stop();
    if (marqueeTimer_) marqueeTimer_->stop();
    QDialog::done(r);
}

void openKioskGrid(QWidget* parent) {
    KioskGridForm f(parent);
    // prepare has already told the visitor why the form cannot open, so it ends here without a
    // second message.
    if (!f.opened()) return;
    kp::fillScreen(&f);
    f.exec();
}

}  // namespace kc::kiosk
