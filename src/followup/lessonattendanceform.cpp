#include "followup/lessonattendanceform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/typeahead.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/workspace.h"
#include "students/printouts.h"
#include "students/printrun.h"
#include "sessions/booking/week.h"

namespace kc::followup {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kStudents = QStringLiteral("ogrenci");
const QColor kBooked(175, 245, 232), kNotBooked(235, 235, 235);
const QColor kTyped(255, 255, 0);
const QColor kMarqueeRunning(255, 0, 0), kMarqueeDone(0, 128, 255);

// Geometry of the week panel.
constexpr int kPanelX = 318, kPanelY = 40, kPanelW = 698;
constexpr int kHourW = 74, kCellW = 88, kCellH = 19, kGridY = 108;

void paintBox(QLineEdit* box, const QColor& c) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, c);
    box->setPalette(p);
}

void warn(const kp::Status& st) {
    if (!st) kp::dialogs().wait(st.message());
}

// The day steppers of the date boxes: arrows only, the value always back at 0.
class DaySpinner : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int) const override { return {}; }
};

}  // namespace

// ---------------------------------------------------------------- the student list

AttendanceStudentModel::AttendanceStudentModel(QObject* parent)
    : TableGridModel(parent, {{QStringLiteral("no"), QStringLiteral("No")},
                              {QStringLiteral("adisoyadi"), u8("Öğrenci Adı Soyadı")},
                              {QStringLiteral("sinif"), QStringLiteral("Sinif")}}) {
    setRowColour([](const kp::Table& t) { return t.n(QStringLiteral("bbvar")) > 0 ? kBooked : kNotBooked; });
}

QVariant AttendanceStudentModel::background(int row, int column) const {
    return column == 1 ? TableGridModel::background(row, column) : QVariant();
}

// ---------------------------------------------------------------- the form

LessonAttendanceForm::LessonAttendanceForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("birebird"));
    setFixedSize(1024, 760);
    for (const char* t : {"birebir_s", "birebir", "ogrenci", "devam5"}) {
        if (const kp::Status st = dosyaac(QString::fromLatin1(t), YearFolder); !st) {
            kp::dialogs().wait(st.message());
            return;
        }
    }
    opened_ = true;
    kp::Table& o = students();
    o.setFilter([](const kp::Table& r) { return namedRow(r); });
    o.setOrder(QStringLiteral("adsoyadx"));

    Context& c = ctx();
    const QDate today = kp::clock().today();
    c.aktifogr.clear();
    c.aktifogr_yer = 0;
    c.aktifgun = kp::Value(today);
    c.ilktar = c.sontar = today;
    c.sec_gun = c.sec_saat = 1;

    auto* title = placeLabel(kp::trim(c.ak_kurum), this, 8, 6, 700, 28);
    title->setObjectName(QStringLiteral("kurum"));
    QFont tf = title->font();
    tf.setPointSize(13);
    tf.setBold(true);
    title->setFont(tf);
    clock_ = placeLabel(QString(), this, 880, 8, 90, 24);
    clock_->setObjectName(QStringLiteral("saat"));
    closePictureButton(this, 984, 4);

    buildStudentSide();
    buildWeekPanel();
    buildReportSide();

    auto showTime = [this] { clock_->setText(kp::clock().now().time().toString(QStringLiteral("HH:mm:ss"))); };
    clockTimer_ = new kp::Timer(this, 1000);
    connect(clockTimer_, &kp::Timer::timeout, this, showTime);
    clockTimer_->start();
    showTime();
    marquee_ = new kp::Timer(this, 200);
    connect(marquee_, &kp::Timer::timeout, this, &LessonAttendanceForm::marqueeStep);

    refreshList();
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setColumnWidth(0, 60);
    list_->setColumnWidth(1, 166);
    list_->setColumnWidth(2, 58);
    showDates();
    showHourLabels(1);
    list_->setFocus();
}

kp::Table& LessonAttendanceForm::students() const { return kp::ws()[kStudents]; }

void LessonAttendanceForm::buildStudentSide() {
    classes_ = new QComboBox(this);
    classes_->setObjectName(QStringLiteral("sinifsec"));
    classes_->setGeometry(8, 40, 190, 26);
    QStringList names;
    kp::query::forEachRow(students(), [&](kp::Table& r) {
        const QString s = kp::trim(r.c(QStringLiteral("sinif")));
        if (!s.isEmpty() && !names.contains(s)) names << s;
    });
    std::sort(names.begin(), names.end(), kp::trLess);
    classes_->addItem(QString());
    classes_->addItems(names);
    connect(classes_, &QComboBox::activated, this, [this](int i) { chooseClass(classes_->itemText(i)); });
    auto* all = formButton(u8("Tüm Sınıflar"), this, "tumsiniflar", 204, 39, 106, 28);
    connect(all, &QPushButton::clicked, this, [this] { chooseClass(QString()); });

    model_ = new AttendanceStudentModel(this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("liste"));
    list_->setGeometry(8, 72, 302, 440);
    list_->setModel(model_);
    listGridLook(list_);
    list_->installEventFilter(this);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (moving_) return;
        const int rec = model_->recordAt(i.row());
        if (rec <= 0) return;
        students().go(rec);
        number_->setText(kp::trim(students().c(QStringLiteral("no"))));
        paintBox(number_, Qt::white);
        typed_ = false;
    });
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (const int rec = model_->recordAt(i.row()); rec > 0) students().go(rec);
        chooseStudent();
    });

    ara_ = displayBox(this, "TEXTARA", 8, 518, 150);
    captionLabel(u8("Öğrenci No"), this, 8, 548, 70);
    number_ = textBox(this, "ogrno", 82, 548, 100, 10);
    connect(number_, &QLineEdit::textEdited, this, [this] { numberTyped(); });
    connect(number_, &QLineEdit::returnPressed, this, &LessonAttendanceForm::chooseStudent);
    auto* pick = formButton(u8("Öğrenci Seç"), this, "ogrencisec", 188, 546, 122, 28);
    connect(pick, &QPushButton::clicked, this, &LessonAttendanceForm::chooseStudent);
}

void LessonAttendanceForm::buildWeekPanel() {
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("ogr_kutu"));
    panel_->setGeometry(kPanelX, kPanelY, kPanelW, 546);

    nameBox_ = displayBox(panel_, "isim", 0, 0, kPanelW);
    nameBox_->setFixedHeight(26);
    QFont nf = nameBox_->font();
    nf.setPointSize(11);
    nf.setBold(true);
    nameBox_->setFont(nf);

    captionLabel(u8("Öğrenci Tel"), panel_, 0, 30, 76);
    tel1_ = displayBox(panel_, "ogrtel1", 80, 31, 120);
    tel2_ = displayBox(panel_, "ogrtel2", 204, 31, 120);
    captionLabel(u8("Veli Adı"), panel_, 330, 30, 70);
    parent_ = displayBox(panel_, "veliadi", 404, 31, 220);
    captionLabel(u8("Veli Tel"), panel_, 0, 56, 76);
    parentTel1_ = displayBox(panel_, "velitel1", 80, 57, 120);
    parentTel2_ = displayBox(panel_, "velitel2", 204, 57, 120);

    QFont small = font();
    small.setPointSize(8);
    for (int d = 1; d <= kDays; ++d) {
        QLabel* h = placeLabel(QString(), panel_, kHourW + 2 + (d - 1) * kCellW, 84, kCellW - 2, 22);
        h->setObjectName(QStringLiteral("gunbaslik%1").arg(d));
        h->setAlignment(Qt::AlignCenter);
        h->setStyleSheet(QStringLiteral("background: rgb(220,228,240); font-weight: bold;"));
        headers_[size_t(d - 1)] = h;
    }
    for (int hour = 1; hour <= kHours; ++hour) {
        const int y = kGridY + (hour - 1) * kCellH;
        QLabel* l = placeLabel(QString(), panel_, 0, y, kHourW, kCellH - 1);
        l->setObjectName(QStringLiteral("saat%1").arg(hour));
        l->setFont(small);
        hourLabels_[size_t(hour - 1)] = l;
        for (int d = 1; d <= kDays; ++d) {
            auto* b = new QPushButton(panel_);
            b->setObjectName(QStringLiteral("gun%1_%2").arg(d).arg(hour));
            b->setGeometry(kHourW + 2 + (d - 1) * kCellW, y, kCellW - 2, kCellH - 1);
            b->setFont(small);
            b->setCursor(Qt::PointingHandCursor);
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            b->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(b, &QPushButton::clicked, this, [this, d, hour] { clickCell(d, hour); });
            connect(b, &QWidget::customContextMenuRequested, this, [this, d, hour] { menuOnCell(d, hour); });
            cells_[size_t((d - 1) * kHours + hour - 1)] = b;
        }
        const bool used = hour <= ctx()._maxsaat;
        l->setVisible(used);
        for (int d = 1; d <= kDays; ++d) cellButton(d, hour)->setVisible(used);
    }

    // The hint and the note panel follow the last hour in use.
    const int below = kGridY + std::min(ctx()._maxsaat, kHours) * kCellH + 4;
    auto* hint = placeLabel(u8("Sağ fare tuşunu kullanarak mazeret seçimi de yapabilirsiniz."), panel_, 0, below, kPanelW, 20);
    hint->setStyleSheet(QStringLiteral("color: rgb(160,0,0);"));
    noteDate_ = displayBox(panel_, "nottarih", 0, below + 24, 96);
    noteLesson_ = placeLabel(QString(), panel_, 102, below + 24, 120, 24);
    noteLesson_->setObjectName(QStringLiteral("notders"));
    captionLabel(u8("Mazereti"), panel_, 222, below + 24, 64);
    note_ = textBox(panel_, "mazeret", 290, below + 24, 250, 22);
    bindToField(note_, kp::ws()[QStringLiteral("devam5")], QStringLiteral("da1"));  // da1 .. da20 alike
    auto* save = formButton(QStringLiteral("Kaydet"), panel_, "kaydet", 548, below + 22, 100, 28);
    connect(save, &QPushButton::clicked, this, &LessonAttendanceForm::saveNote);
    panel_->setFixedHeight(below + 54);
    panel_->hide();

    const int buttonsY = kPanelY + below + 60;
    auto* prev = formButton(u8(" Önceki hafta"), this, "oncekihafta", kPanelX + 76, buttonsY, 140, 30);
    auto* next = formButton(u8("Sonraki hafta "), this, "sonrakihafta", kPanelX + 222, buttonsY, 140, 30);
    auto* now = formButton(u8("bu hafta"), this, "buhafta", kPanelX + 368, buttonsY, 120, 30);
    connect(prev, &QPushButton::clicked, this, [this] { showWeek(-1); });
    connect(next, &QPushButton::clicked, this, [this] { showWeek(1); });
    connect(now, &QPushButton::clicked, this, [this] { showWeek(0); });

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("devam"));
    menu_->addAction(u8("Tam gün Devamsız"), this, [this] { markWholeDay(u'D'); });
    menu_->addAction(u8("Geç"), this, [this] { markCell(menuDay_, menuHour_, u'G'); });
    menu_->addAction(u8("Hazırlıksız"), this, [this] { markCell(menuDay_, menuHour_, u'H'); });
    menu_->addAction(u8("İzinli"), this, [this] { markCell(menuDay_, menuHour_, u'I'); });
    menu_->addAction(u8("Tam gün İzinli"), this, [this] { markWholeDay(u'I'); });
    menu_->addAction(u8("Tam gün geldi"), this, [this] { markWholeDay(u' '); });
}

void LessonAttendanceForm::buildReportSide() {
    auto* frame = new QLabel(this);
    frame->setGeometry(8, 632, 1008, 122);
    frame->setFrameShape(QFrame::StyledPanel);
    switches_ = students::attendanceSwitches(
        this, [](int i) { return QRect(16 + (i % 2) * 112, 640 + (i / 2) * 26, 108, 24); },
        [](int i) { return QRect(250, 640 + i * 26, 190, 24); },
        [this] { students::applyAttendanceChoice(switches_.choice()); });
    students::applyAttendanceChoice(switches_.choice());

    auto dateRow = [this](int y, const QString& caption, const char* name, const QString& emptyCaption,
                          QLineEdit*& box, QSpinBox*& spin, bool start) {
        captionLabel(caption, this, 430, y, 100);
        spin = new DaySpinner(this);
        spin->setObjectName(QString::fromLatin1(name) + QStringLiteral("_spin"));
        spin->setRange(-1, 1);
        spin->setGeometry(534, y, 22, 26);
        spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        box = textBox(this, name, 558, y, 96, 10);
        connect(spin, &QSpinBox::valueChanged, this, [this, spin, start](int v) {
            if (v == 0) return;
            QDate& d = start ? ctx().ilktar : ctx().sontar;
            const QDate moved = (d.isValid() ? d : kp::clock().today()).addDays(v);
            const QSignalBlocker quiet(spin);
            spin->setValue(0);
            start ? setStartDate(moved) : setEndDate(moved);
        });
        connect(box, &QLineEdit::editingFinished, this, [this, box, start] {
            bool ok = false;
            const QDate d = parseShortDate(box->text(), &ok);
            if (!ok) {
                showDateBoxes();
                kp::dialogs().wait(u8("hatalı tarih"));
                return;
            }
            start ? setStartDate(d) : setEndDate(d);
        });
        auto* empty = formButton(emptyCaption, this, start ? "ilk" : "son", 658, y - 1, 52, 26);
        auto* today = formButton(u8("bugün"), this, start ? "bugun1" : "bugun2", 714, y - 1, 60, 26);
        connect(empty, &QPushButton::clicked, this, [this, start] { start ? setStartDate({}) : setEndDate({}); });
        connect(today, &QPushButton::clicked, this,
                [this, start] { start ? setStartDate(kp::clock().today()) : setEndDate(kp::clock().today()); });
    };
    dateRow(644, u8("Başlama tarihi"), "ilktar", u8("ilk"), startBox_, startSpin_, true);
    dateRow(674, u8("Bitiş tarihi"), "sontar", u8("son"), endBox_, endSpin_, false);

    auto* detailed = formButton(u8("Öğrenci Ayrıntılı Devamsızlık Listesi"), this, "ayrintili", 782, 638, 228, 34);
    auto* range = formButton(u8("İki tarih arası devamsızlık listesi"), this, "ikitarih", 782, 676, 228, 34);
    sms_ = formButton(QString(), this, "smsbildirim", 430, 712, 344, 34);
    connect(detailed, &QPushButton::clicked, this, &LessonAttendanceForm::printDetailed);
    connect(range, &QPushButton::clicked, this, &LessonAttendanceForm::printRange);
    connect(sms_, &QPushButton::clicked, this, &LessonAttendanceForm::sendDaySms);
    showDateBoxes();
}

// ---------------------------------------------------------------- list and student

void LessonAttendanceForm::refreshList() {
    kp::Table& o = students();
    const QString chosen = chosenClass_;
    // The blank row a new student table starts with is nobody: it is in no class's list.
    o.setFilter([chosen](const kp::Table& r) {
        return namedRow(r) && (chosen.isEmpty() || classPasses(r.c(QStringLiteral("sinif")), chosen));
    });
    o.goTop();
    moving_ = true;
    model_->bind(&o);
    o.goTop();
    showCurrentRecord(list_, *model_, 1);
    moving_ = false;
    number_->setText(o.eof() ? QString() : kp::trim(o.c(QStringLiteral("no"))));
    paintBox(number_, Qt::white);
    typed_ = false;
}

void LessonAttendanceForm::chooseClass(const QString& sinif) {
    chosenClass_ = kp::trim(sinif);
    ctx().aktifsinif = chosenClass_;
    if (chosenClass_.isEmpty()) classes_->setCurrentIndex(0);
    refreshList();
}

void LessonAttendanceForm::numberTyped() {
    typed_ = true;
    paintBox(number_, kTyped);
}

void LessonAttendanceForm::chooseStudent() {
    kp::Table& o = students();
    if (typed_) {
        const QString typed = kp::trim(number_->text());
        if (typed.isEmpty()) return;
        bool found = false;
        for (o.goTop(); !o.eof(); o.skip())
            if (kp::trim(o.c(QStringLiteral("no"))) == typed) {
                found = true;
                break;
            }
        if (!found) o.goTop();
        moving_ = true;
        showCurrentRecord(list_, *model_, 1);
        moving_ = false;
        if (!found) return;
        typed_ = false;
        paintBox(number_, Qt::white);
    }
    if (o.eof()) return;
    Student s{kp::trim(o.c(QStringLiteral("adisoyadi"))), kp::trim(o.c(QStringLiteral("no"))),
              kp::trim(o.c(QStringLiteral("sinif"))), o.recno()};
    ctx().aktifogr = s.name;
    ctx().aktifogr_yer = s.record;
    tel1_->setText(kp::trim(o.c(QStringLiteral("ogrtel1"))));
    tel2_->setText(kp::trim(o.c(QStringLiteral("ogrtel2"))));
    parentTel1_->setText(kp::trim(o.c(QStringLiteral("velitel1"))));
    parentTel2_->setText(kp::trim(o.c(QStringLiteral("velitel2"))));
    parent_->setText(kp::trim(o.c(QStringLiteral("veliadi"))));
    warn(week_.build(s, ctx().aktifptesi));
    rebuildGrid();
}

// ---------------------------------------------------------------- the week

void LessonAttendanceForm::showWeek(int step) {
    const QDate today = kp::clock().today();
    const QDate at = step == 0 ? today : ctx().aktifgun.toDate().addDays(7 * step);
    ctx().aktifgun = kp::Value(at);
    showDates();
}

void LessonAttendanceForm::showDates() {
    Context& c = ctx();
    c.aktifptesi = booking::mondayOf(c.aktifgun.toDate());
    for (int d = 1; d <= kDays; ++d) headers_[size_t(d - 1)]->setText(dayHeader(c.aktifptesi.addDays(d - 1)));
    kp::Table& o = students();
    warn(rewriteSessionFlags(o, kp::ws()[QStringLiteral("birebir")], c.aktifptesi));
    moving_ = true;
    model_->bind(&o);
    o.goTop();
    showCurrentRecord(list_, *model_, 1);
    moving_ = false;
    if (week_.hasStudent()) {
        warn(week_.build(week_.student(), c.aktifptesi));
        rebuildGrid();
    }
}

void LessonAttendanceForm::rebuildGrid() {
    if (!week_.hasStudent()) {
        panel_->hide();
        return;
    }
    panel_->show();
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h) paintCell(d, h);
    noteDate_->clear();
    noteLesson_->clear();
    note_->clear();
    startMarquee();
}

void LessonAttendanceForm::paintCell(int day, int hour) {
    const WeekCell& c = week_.cell(day, hour);
    QPushButton* b = cellButton(day, hour);
    b->setText(c.caption);
    b->setToolTip(c.tooltip.trimmed());
    b->setProperty("tag", c.session);
    const QColor bg = markColour(c.code);
    const bool dark = c.code == u'D' || c.code == u'I';
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid rgb(150,150,150); "
                                    "text-align: left; padding-left: 2px; }")
                         .arg(bg.name(), dark ? QStringLiteral("white") : QStringLiteral("black")));
}

void LessonAttendanceForm::showHourLabels(int day) {
    for (int h = 1; h <= kHours; ++h)
        hourLabels_[size_t(h - 1)]->setText(QStringLiteral("%1.  %2").arg(h, 2).arg(ctx()._derssaat.value(h, day)));
}

void LessonAttendanceForm::showNote(int day, int hour, const QString& note) {
    noteDate_->setText(shortDate(week_.dateOf(day)));
    noteLesson_->setText(QString::number(hour) + QStringLiteral(".Ders  ") + ctx()._derssaat.value(hour, day));
    note_->setText(note);
}

void LessonAttendanceForm::markCell(int day, int hour, QChar code) {
    if (!week_.hasStudent() || !yetkiKontrol(RightAttendance, LevelSave)) return;
    ctx().sec_gun = day;
    ctx().sec_saat = hour;
    auto note = week_.mark(day, hour, code);
    paintCell(day, hour);
    showHourLabels(day);
    showNote(day, hour, note ? note.value() : QString());
    warn(note.status());
}

void LessonAttendanceForm::markWholeDay(QChar code) {
    if (!week_.hasStudent() || !yetkiKontrol(RightAttendance, LevelSave)) return;
    const int day = menuDay_;
    const int last = std::min(ctx()._maxsaat, kHours);
    const kp::Status st = week_.markDay(day, last, code);
    for (int h = 1; h <= kHours; ++h) paintCell(day, h);
    if (week_.markedDay() == day) {
        ctx().sec_gun = day;
        ctx().sec_saat = week_.markedHour();
        showHourLabels(day);
        const int row = week_.dayRow(day);
        kp::Table& marks = kp::ws()[QStringLiteral("devam5")];
        showNote(day, week_.markedHour(),
                 row > 0 && marks.go(row) ? kp::rtrim(marks.c(QStringLiteral("da%1").arg(week_.markedHour()))) : QString());
    }
    warn(st);
}

void LessonAttendanceForm::clickCell(int day, int hour) {
    markCell(day, hour, week_.cell(day, hour).code == u' ' ? u'D' : u' ');
}

void LessonAttendanceForm::menuOnCell(int day, int hour) {
    menuDay_ = day;
    menuHour_ = hour;
    if (week_.hasStudent()) menu_->popup(QCursor::pos());
}

void LessonAttendanceForm::saveNote() {
    if (!yetkiKontrol(RightAttendance, LevelSave)) return;
    const std::optional<kp::TypedValue> note = takeBox(note_);
    if (!note) return;
    const kp::Status st = week_.saveNote(note->value.toText());
    if (!st) kp::dialogs().wait(st.message());
}

void LessonAttendanceForm::startMarquee() {
    const Student& s = week_.student();
    marqueeText_ = (QString(15, u' ') + s.name + QStringLiteral(" - ") + s.sinif).repeated(3);
    marqueeStep_ = 0;
    nameBox_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    paintBox(nameBox_, kMarqueeRunning);
    nameBox_->setText(marqueeText_);
    marquee_->start();
}

void LessonAttendanceForm::marqueeStep() {
    if (marqueeStep_ < marqueeText_.size()) {
        ++marqueeStep_;
        if (marqueeStep_ < marqueeText_.size()) {
            nameBox_->setText(marqueeText_.mid(marqueeStep_));
            return;
        }
    }
    const Student& s = week_.student();
    nameBox_->setText(s.name + QStringLiteral(" - ") + s.sinif);
    nameBox_->setAlignment(Qt::AlignCenter);
    paintBox(nameBox_, kMarqueeDone);
    marquee_->stop();
}

// ---------------------------------------------------------------- lists and SMS

void LessonAttendanceForm::setStartDate(const QDate& d) {
    ctx().ilktar = d;
    showDateBoxes();
}

void LessonAttendanceForm::setEndDate(const QDate& d) {
    ctx().sontar = d;
    showDateBoxes();
}

void LessonAttendanceForm::showDateBoxes() {
    startBox_->setText(shortDate(ctx().ilktar));
    endBox_->setText(shortDate(ctx().sontar));
    sms_->setText(shortDate(ctx().ilktar) + u8(" tarihli SMS bildirimi"));
}

void LessonAttendanceForm::printDetailed() {
    students::applyAttendanceChoice(switches_.choice());
    kp::Status st = students::buildAttendanceReport(kp::ws()[QStringLiteral("devam5")], ctx().aktifogr);
    if (st) {
        // The layout heads the list with the chosen student's class and number.
        students::PrintGlobals g;
        g.set(QStringLiteral("a_sinif"), kp::Value(week_.student().sinif));
        g.set(QStringLiteral("a_no"), kp::Value(week_.student().no));
        st = students::previewLayout(QStringLiteral("yazici\\dev_ayrinti"), QStringLiteral("sill"), {&g, true});
    }
    warn(st);
}

void LessonAttendanceForm::printRange() {
    students::applyAttendanceChoice(switches_.choice());
    kp::Status st = buildRangeList(kp::ws()[QStringLiteral("devam5")], ctx().ilktar, ctx().sontar, chosenClass_);
    if (st) st = students::previewLayout(QStringLiteral("yazici\\DEVIKITARIH"), QStringLiteral("sill"));
    warn(st);
}

void LessonAttendanceForm::sendDaySms() {
    ctx().mesajkim = QStringLiteral("devam");
    auto built = buildDaySms(kp::ws()[QStringLiteral("devam5")], ctx().ilktar);
    if (!built) {
        warn(built.status());
        return;
    }
    openForm(QStringLiteral("sms4"), this);
}

// ---------------------------------------------------------------- events

bool LessonAttendanceForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            chooseStudent();
            return true;
        }
        const TypeAhead r = typeAheadPress(k, ctx().ara, students());
        if (r == TypeAhead::NotMine) return false;
        if (r == TypeAhead::Ignored) return true;
        ara_->setText(ctx().ara);
        moving_ = true;
        showCurrentRecord(list_, *model_, 1);
        moving_ = false;
        if (!students().eof()) {
            number_->setText(kp::trim(students().c(QStringLiteral("no"))));
            paintBox(number_, Qt::white);
            typed_ = false;
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LessonAttendanceForm::done(int r) {
    if (marquee_) marquee_->stop();
    if (clockTimer_) clockTimer_->stop();
    QDialog::done(r);
}

void openLessonAttendance(QWidget* parent) {
    LessonAttendanceForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::followup
