/*
 * Lays out four widget pages at fixed coordinates and wires their buttons to the print and design
 * calls. A print button checks the user's right, reads its inputs, runs the print call, hands the
 * status to warn() and makes `maden` current again with backToMaden(). The attendance and session
 * pages both take their dates from a DateRangePanel, whose range() either yields two dates or
 * refuses. The panel's change button writes the dates into ctx(), while the print buttons pass the
 * typed dates on as arguments.
 */
#include "students/actionpages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/datepicker.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "platform/fieldinput.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/actionlists.h"
#include "students/printouts.h"
#include "students/printpage.h"
#include "students/printrun.h"

namespace kc::students {

namespace {

// Silent on success, so a caller can wrap any call that returns a Status without testing it first.
void warn(const kp::Status& st) {
    if (!st) kp::dialogs().message(st.message(), kp::Buttons::Ok, QStringLiteral("Yazdır"), kp::Icon::Warning);
}

// The action form's cursor is current again after every print.
void backToMaden() {
    // With no `maden` open nothing is selected. Otherwise it is left on its first row, not on the
    // row it had before the print.
    if (kp::Table* m = kp::ws().get(QStringLiteral("maden"))) {
        kp::ws().select(QStringLiteral("maden"));
        m->goTop();
    }
}

// The parent owns the button, and the height is the same 34 for each. `name` is read as Latin-1,
// so object names passed here must stay plain ASCII; the caption may hold Turkish letters.
QPushButton* bigButton(const QString& caption, QWidget* parent, const char* name, int x, int y, int w) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, 34);
    return b;
}

}  // namespace

// ---------------------------------------------------------------- date panel

DateRangePanel::DateRangePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("tarihpanel"));
    setFrameShape(QFrame::StyledPanel);
    // Needed for the colour change below: a child widget paints its palette's Window colour itself
    // only with this on.
    setAutoFillBackground(true);
    setFixedSize(300, 130);
    auto* caption = new QLabel(QStringLiteral("Tarih aralığı"), this);
    caption->setGeometry(10, 6, 280, 22);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    captionLabel(QStringLiteral("Başlama tarihi"), this, 6, 34, 110);
    start_ = textBox(this, "baslama", 122, 34, 110, 10);
    captionLabel(QStringLiteral("Bitiş tarihi"), this, 6, 64, 110);
    end_ = textBox(this, "bitis", 122, 64, 110, 10);
    change_ = new QPushButton(QStringLiteral("Tarih değiştir"), this);
    change_->setObjectName(QStringLiteral("tarihdegistir"));
    change_->setGeometry(122, 96, 140, 28);
    // textEdited fires for the user's typing but not for setText(), so show() can fill the boxes
    // without marking the panel as typed in.
    for (QLineEdit* e : {start_, end_})
        connect(e, &QLineEdit::textEdited, this, [this] {
            typed_ = true;
            QPalette p = palette();
            p.setColor(QPalette::Window, QColor(255, 106, 106));
            setPalette(p);
        });
    connect(change_, &QPushButton::clicked, this, [this] {
        QDate from, to;
        // Both boxes are read before ctx() is touched, so one bad date leaves the stored pair as
        // it was.
        if (!range(&from, &to)) return;
        ctx().ilktar = from;
        ctx().sontar = to;
        tarihdegistir(this);
        // Reads ctx() again instead of reusing from and to, so the boxes show whatever the context
        // holds after tarihdegistir().
        show(ctx().ilktar, ctx().sontar);
    });
    show(ctx().ilktar, ctx().sontar);
}

// An invalid date shows as an empty box. The name hides QWidget::show() for calls made through
// this class.
void DateRangePanel::show(const QDate& from, const QDate& to) {
    start_->setText(from.isValid() ? kp::dmy(from) : QString());
    end_->setText(to.isValid() ? kp::dmy(to) : QString());
}

// Reads the start box first and stops at the first one that fails, with the focus put there. If
// the end box fails, *from has already been written, so callers may use the outputs only after a
// true result.
bool DateRangePanel::range(QDate* from, QDate* to) const {
    const std::pair<QLineEdit*, QDate*> boxes[] = {{start_, from}, {end_, to}};
    for (auto [box, out] : boxes) {
        const kp::Result<QDate> typed = kp::readTypedDate(box->text());
        if (!typed) {
            kp::dialogs().wait(typed.message());
            box->setFocus();
            return false;
        }
        *out = typed.value();
    }
    return true;
}

// ---------------------------------------------------------------- attendance

AttendanceListPage::AttendanceListPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("devamsayfa"));
    dates_ = new DateRangePanel(this);
    dates_->move(10, 10);
    // The two functions place the switch groups in one column. The first steps by 28 from 14, so
    // its index 3 spans 98 to 122 and stays above the second group, which begins at 140. The
    // callback reads switches_ when it runs, so it sees the member assigned here.
    switches_ = attendanceSwitches(
        this, [](int i) { return QRect(330, 14 + i * 28, 200, 24); }, [](int i) { return QRect(330, 140 + i * 28, 240, 24); },
        [this] { applyAttendanceChoice(switches_.choice()); });
    list_ = bigButton(QStringLiteral("Devamsızlık Listesi"), this, "devamliste", 10, 240, 300);
    detailed_ = bigButton(QStringLiteral("Öğrenci Ayrıntılı Devamsızlık Listesi"), this, "devamayrinti", 10, 280, 300);
    connect(list_, &QPushButton::clicked, this, [this] { print(false); });
    connect(detailed_, &QPushButton::clicked, this, [this] { print(true); });
    name_ = displayBox(this, "eslesen", 10, 326, 300);
}

// Runs each time the page is shown, so choices made during an earlier showing are dropped.
void AttendanceListPage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!kp::ws().get(QStringLiteral("devam5"))) warn(dosyaac(QStringLiteral("devam5"), YearFolder));
    ctx()._mazeret.fill(1);
    for (QCheckBox* b : switches_.kinds) {
        // ctx()._mazeret is already filled with 1. With signals on, a handler could run halfway
        // through the loop and read some boxes in their old state.
        const QSignalBlocker quiet(b);
        b->setChecked(true);
    }
    // Not blocked, unlike the kinds: if this changes the choice, handlers run now, when the kind
    // boxes are already all ticked.
    switches_.lessons[0]->setChecked(true);
    backToMaden();
}

// The right is checked before the dates, so a user without it gets no date message. `hear` lets
// the print call show a name in the box while it works.
void AttendanceListPage::print(bool detailed) {
    if (!yetkiKontrol(RightAttendance, LevelLook)) return;
    QDate from, to;
    if (!dates_->range(&from, &to)) return;
    const Progress hear = [this](const QString& n) { name_->setText(n); };
    warn(detailed ? printDetailedAttendanceList(from, to, hear) : printAttendanceList(from, to, hear));
    backToMaden();
}

// ---------------------------------------------------------------- sessions

SessionListPage::SessionListPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("etutsayfa"));
    dates_ = new DateRangePanel(this);
    dates_->move(10, 10);
    list_ = bigButton(QStringLiteral("Etüt listeleri"), this, "etutliste", 10, 160, 300);
    // Same order as the attendance print: right, dates, print, then back to `maden`. A refusal at
    // either check returns before anything is printed.
    connect(list_, &QPushButton::clicked, this, [this] {
        if (!yetkiKontrol(RightStudentReports, LevelLook)) return;
        QDate from, to;
        if (!dates_->range(&from, &to)) return;
        warn(printSessionList(from, to));
        backToMaden();
    });
}

// ---------------------------------------------------------------- ID cards

IdCardPage::IdCardPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("belgesayfa"));
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("kimliklogo"));
    logo_->setGeometry(10, 10, 260, 150);
    logo_->setFrameShape(QFrame::Box);
    logo_->setAlignment(Qt::AlignCenter);
    logo_->setToolTip(QStringLiteral("ideal bolyut : 75 X 130"));
    logoButton_ = bigButton(QStringLiteral("Kimlik kartı başlık logosu"), this, "logosec", 10, 168, 260);
    connect(logoButton_, &QPushButton::clicked, this, [this] {
        const QString picked = kp::dialogs().openFile(QStringLiteral("Kimlik kartı başlık logosu"), QString(),
                                                      QStringLiteral("JPEG (*.jpg *.jpeg)"));
        // The label is redrawn whatever the status was, from the path idCardLogo() gives at that
        // moment.
        warn(setIdCardLogo(picked));
        showLogo();
    });
    // The order is the variant number: index 0 is variant 1 and object name kimlik1, index 3 is
    // variant 4 and kimlik4.
    const char* captions[4] = {" Öğrenci kimlik kartı ", " Öğrenci kimlik kartı  (Kulüpler)",
                               " Öğrenci kimlik kartı  (Yurt)", " Öğrenci kimlik kartı  (Özel)"};
    for (int i = 0; i < 4; ++i) {
        auto* b = bigButton(QString::fromUtf8(captions[i]), this, "", 290, 10 + i * 42, 300);
        b->setObjectName(QStringLiteral("kimlik%1").arg(i + 1));
        // `variant` is copied per button, since i is gone by the time of a click. double_ is
        // reached through `this` because the radio button is created only after this loop.
        connect(b, &QPushButton::clicked, this, [this, variant = i + 1] {
            if (!yetkiKontrol(RightStudentReports, LevelLook)) return;
            warn(printIdCards(variant, double_->isChecked()));
            backToMaden();
        });
        cards_[size_t(i)] = b;
    }
    auto* sides = new QButtonGroup(this);
    single_ = new QRadioButton(QStringLiteral("Tek yüzlü"), this);
    single_->setGeometry(300, 180, 130, 24);
    double_ = new QRadioButton(QStringLiteral("Çift Yüzlü"), this);
    double_->setGeometry(440, 180, 130, 24);
    sides->addButton(single_);
    sides->addButton(double_);
    // One side is chosen from the start, so double_->isChecked() is false until the user picks the
    // other.
    single_->setChecked(true);
    design_ = bigButton(QStringLiteral("Düzenle"), this, "kimlikduzenle", 290, 214, 300);
    connect(design_, &QPushButton::clicked, this, [this] {
        warn(designIdCards(double_->isChecked()));
        backToMaden();
    });
    showLogo();
}

// The picture is fitted into the label less 4 points each way, 256 x 146. An image 130 wide and 75
// high is limited by its height and becomes 253 x 146. QLabel holds either text or a pixmap, so
// setting one clears the other.
void IdCardPage::showLogo() {
    const QString file = idCardLogo();
    if (QFile::exists(file)) logo_->setPixmap(QPixmap(file).scaled(logo_->size() - QSize(4, 4), Qt::KeepAspectRatio));
    else logo_->setText(QStringLiteral("Logo yok"));
}

// ---------------------------------------------------------------- exam papers

ExamPaperPage::ExamPaperPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("yazilisayfa"));
    captionLabel(QStringLiteral("Sınav Tarihi"), this, 10, 14, 110);
    date_ = textBox(this, "sinavtarihi", 126, 14, 240, 60);
    // Only a starting value: the box is free text, and printing passes it on as typed without
    // reading it as a date.
    date_->setText(kp::dmy(kp::clock().today()));
    preview_ = bigButton(QStringLiteral("Önizleme ve Yazdır"), this, "yaziliyazdir", 126, 52, 240);
    design_ = bigButton(QStringLiteral("Kağıt ve Baskı Ayarları"), this, "yaziliduzen", 126, 92, 240);
    connect(preview_, &QPushButton::clicked, this, [this] {
        if (!yetkiKontrol(RightStudentReports, LevelLook)) return;
        warn(printExamPapers(date_->text()));
        backToMaden();
    });
    // Needs nothing from the page, hence the empty capture: the layout name is a constant and the
    // table is named by its alias.
    connect(design_, &QPushButton::clicked, this, [] {
        warn(designLayout(QString::fromLatin1(kExamPaperLayout), QStringLiteral("maden")));
        backToMaden();
    });
}

}  // namespace kc::students
