/*
 * Enters and shows student statuses for one day, in a modal dialog around an AttendanceDay.
 * Leaving the number box looks the student up in the pool table and keeps the hit in found_;
 * committing the code box hands that hit and the code to day_, then rebinds the list on the stored
 * record. The detail panel follows the list's current row and writes changes straight to that
 * record, and both ways of saving ask yetkiKontrol first. The day travels through ilktar of the
 * shared context: changeDate sets it for the date picker, and activate reloads when it differs
 * from the day shown.
 */
#include "followup/dailyattendanceform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/datepicker.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::followup {

namespace {

const QString kPool = QStringLiteral("ogrenci2");

QString dmy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

void warn(const kp::Status& st) {
    if (!st) kp::dialogs().wait(st.message());
}

// Only KeyPress counts, so releasing the same key does not commit a second time. The type test
// must come before the cast, because other events are no QKeyEvent. Shift+Tab reaches Qt widgets
// as Key_Backtab and is left to the normal focus handling.
bool isCommitKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Tab || k == Qt::Key_Return || k == Qt::Key_Enter;
}

}  // namespace

DailyAttendanceForm::DailyAttendanceForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("dev16"));
    setWindowTitle(QStringLiteral("Günlük Devamsızlık İşlemleri"));
    setFixedSize(900, 640);

    // If this call or the load below fails, the constructor returns with opened_ still false and
    // the widget pointers null. activate and openDailyAttendance test the flag before going on.
    if (kp::Status st = OGRENCI2(0); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    Context& c = ctx();
    const QDate today = kp::clock().today();
    c.ilktar = today;
    c.sontar = today.addDays(2000);
    if (kp::Status st = day_.load(today); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    opened_ = true;

    QLabel* title = placeLabel(QStringLiteral("Günlük Devamsızlık İşlemleri"), this, 12, 8, 600, 30);
    QFont tf = title->font();
    tf.setPointSize(14);
    tf.setBold(true);
    title->setFont(tf);
    closePictureButton(this, 860, 6);

    // The day.
    captionLabel(QStringLiteral("Tarih"), this, 12, 48, 60);
    date_ = displayBox(this, "tarih", 76, 49, 100);
    date_->setFocusPolicy(Qt::NoFocus);
    QPushButton* change = formButton(QStringLiteral("Tarih değiştir"), this, "tarihdegistir", 182, 46, 120);
    // NoFocus means a click on the button does not itself take the focus from the entry boxes, so
    // it triggers neither numberLeft nor codeLeft. Together with ClickFocus on the list and the
    // detail controls it also keeps these out of the Tab chain.
    change->setFocusPolicy(Qt::NoFocus);
    connect(change, &QPushButton::clicked, this, &DailyAttendanceForm::changeDate);

    // The entry line: number, name, class, code.
    placeLabel(QStringLiteral("Öğrenci No"), this, 12, 84, 100);
    placeLabel(QStringLiteral("Adı Soyadı"), this, 156, 84, 200);
    placeLabel(QStringLiteral("Sınıfı"), this, 430, 84, 100);
    placeLabel(QStringLiteral("Durum"), this, 560, 84, 60);
    number_ = textBox(this, "ogrno", 12, 106, 104, 10);
    QPushButton* browse = formButton(QStringLiteral("..."), this, "havuz", 118, 104, 32);
    browse->setFocusPolicy(Qt::NoFocus);
    connect(browse, &QPushButton::clicked, this, &DailyAttendanceForm::browsePool);
    name_ = displayBox(this, "adisoyadi", 156, 107, 268);
    sinif_ = displayBox(this, "sinif", 430, 107, 124);
    name_->setFocusPolicy(Qt::NoFocus);
    sinif_->setFocusPolicy(Qt::NoFocus);
    code_ = textBox(this, "kod", 560, 106, 40, 1);
    code_->setAlignment(Qt::AlignCenter);
    QFont cf = code_->font();
    cf.setBold(true);
    code_->setFont(cf);
    number_->installEventFilter(this);
    code_->installEventFilter(this);
    setTabOrder(number_, code_);

    // The legend.
    QLabel* legend = placeLabel(QStringLiteral("1  Devamsız     2  Geç     3  Raporlu     4  İzinli"), this, 520, 49, 368);
    legend->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    legend->setObjectName(QStringLiteral("aciklama"));

    // The day's list.
    model_ = new TableGridModel(this, {{QStringLiteral("no"), QStringLiteral("No")},
                                       {QStringLiteral("sinif"), QStringLiteral("Sınıf")},
                                       {QStringLiteral("adisoyadi"), QStringLiteral("Adı Soyadı")},
                                       {QStringLiteral("dv_1"), QString()},
                                       {QStringLiteral("dv_2"), QStringLiteral("Devamsızlık")},
                                       {QStringLiteral("dv_3"), QStringLiteral("Açıklama")},
                                       {QStringLiteral("smsid1"), QStringLiteral("SMS ")},
                                       {QStringLiteral("sira"), QStringLiteral("Sırano")}});
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("liste"));
    list_->setGeometry(12, 142, 876, 366);
    list_->setModel(model_);
    listGridLook(list_);
    list_->setFocusPolicy(Qt::ClickFocus);

    // The detail panel of the current row.
    captionLabel(QStringLiteral("NO"), this, 12, 518, 70);
    detailNo_ = displayBox(this, "dno", 86, 519, 100);
    captionLabel(QStringLiteral("ADI SOYADI"), this, 192, 518, 86);
    detailName_ = displayBox(this, "dadisoyadi", 282, 519, 240);
    captionLabel(QStringLiteral("SINIFI"), this, 528, 518, 60);
    detailClass_ = displayBox(this, "dsinif", 592, 519, 110);
    for (QLineEdit* e : {detailNo_, detailName_, detailClass_}) e->setFocusPolicy(Qt::NoFocus);
    captionLabel(QStringLiteral("Durumu"), this, 12, 552, 70);
    status_ = new QComboBox(this);
    status_->setObjectName(QStringLiteral("durumu"));
    status_->setGeometry(86, 552, 140, 24);
    status_->addItems(statusEntries());
    status_->setFocusPolicy(Qt::ClickFocus);
    // activated is emitted only when the user picks an entry. showDetail sets the index from code,
    // so a signal such as currentIndexChanged would turn moving through the list into saves.
    connect(status_, &QComboBox::activated, this, &DailyAttendanceForm::statusChosen);
    noMessage_ = new QCheckBox(QStringLiteral("Mesaj Gönderilmesin"), this);
    noMessage_->setObjectName(QStringLiteral("mesajyok"));
    noMessage_->setGeometry(240, 552, 200, 24);
    noMessage_->setFocusPolicy(Qt::ClickFocus);
    connect(noMessage_, &QCheckBox::clicked, this, &DailyAttendanceForm::noMessageClicked);

    QPushButton* sms = formButton(QStringLiteral("Devamsızlık  SMS Gönder"), this, "smsgonder", 688, 590, 200, 36);
    sms->setFocusPolicy(Qt::NoFocus);
    connect(sms, &QPushButton::clicked, this, &DailyAttendanceForm::sendSms);

    date_->setText(dmy(day_.day()));
    refreshList();
    // Widths go by position in the model's column list above: 3 is dv_1, 7 is sira. Reordering the
    // columns means renumbering these lines.
    list_->setColumnWidth(0, 80);
    list_->setColumnWidth(1, 80);
    list_->setColumnWidth(2, 200);
    list_->setColumnWidth(3, 30);
    list_->setColumnWidth(4, 100);
    list_->setColumnWidth(5, 160);
    list_->setColumnWidth(6, 136);
    list_->setColumnWidth(7, 56);
    // Connected after setModel, which gives the view a new selection model; an earlier connection
    // would hang on the old one.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!moving_) showDetail();
    });
    resetEntry();
}

// ---- the day shown ----

void DailyAttendanceForm::activate() {
    // Without a successful construction there is no date box or list to update.
    if (!opened_) return;
    const QDate wanted = ctx().ilktar;
    // Comparing with the day shown makes repeated activation cheap: coming back from a message box
    // with the same ilktar reloads nothing and keeps the list where it is.
    if (wanted.isValid() && wanted != day_.day()) {
        warn(day_.load(wanted));
        date_->setText(dmy(day_.day()));
        refreshList();
        number_->clear();
    }
    showDetail();
    number_->setFocus();
}

void DailyAttendanceForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange also arrives when the window loses activation; isActiveWindow lets only the
    // gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activate();
}

void DailyAttendanceForm::changeDate() {
    Context& c = ctx();
    // The shown day is written back first, so ilktar matches this form even if other code has
    // changed it meanwhile. The activate call below then loads only if the picker left a different
    // valid date.
    c.ilktar = day_.day();
    c.sontar = kp::clock().today().addDays(2000);
    (void)tarihdegistir(this, DateMode::Single);
    activate();
}

// currentRecord is a record number of the day's list; 0 or less puts the list on its first row.
void DailyAttendanceForm::refreshList(int currentRecord) {
    kp::Table& l = day_.list();
    // Binding and repositioning can change the view's current row. showDetail moves the table's
    // own pointer, so it is held back until the list stands on the wanted record and then called
    // once.
    moving_ = true;
    model_->bind(&l);
    if (currentRecord > 0) l.go(currentRecord);
    else l.goTop();
    showCurrentRecord(list_, *model_, 2);
    moving_ = false;
    showDetail();
}

// Gives the table's record number, not the row index of the view, and 0 when no row is current.
// Callers treat 0 as nothing to edit.
int DailyAttendanceForm::currentRow() const {
    const QModelIndex i = list_->currentIndex();
    return i.isValid() ? model_->recordAt(i.row()) : 0;
}

void DailyAttendanceForm::showDetail() {
    kp::Table& l = day_.list();
    const int row = currentRow();
    if (row <= 0 || !l.go(row)) {
        detailNo_->clear();
        detailName_->clear();
        detailClass_->clear();
        return;
    }
    detailNo_->setText(kp::trim(l.c(QStringLiteral("no"))));
    detailName_->setText(kp::trim(l.c(QStringLiteral("adisoyadi"))));
    detailClass_->setText(kp::trim(l.c(QStringLiteral("sinif"))));
    const int code = qRound(kp::val(l.c(QStringLiteral("dv_1"))));
    // Codes 1 to 4 sit at indexes 0 to 3, so code 3 selects index 2. Any other value, such as 0,
    // selects the fifth entry at index 4.
    status_->setCurrentIndex(code >= 1 && code <= 4 ? code - 1 : 4);
}

// ---- typing a status ----

bool DailyAttendanceForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number_) {
        if (event->type() == QEvent::FocusOut) numberLeft();
        if (isCommitKey(event)) {
            // Moving the focus sends FocusOut to the number box, which runs numberLeft, so the
            // student is looked up before a code can be typed. Returning true keeps Enter from
            // reaching the dialog, where it could press a default button.
            code_->setFocus(Qt::TabFocusReason);
            code_->selectAll();
            return true;
        }
    } else if (watched == code_) {
        if (event->type() == QEvent::FocusIn) code_->selectAll();
        if (isCommitKey(event)) {
            // The code is stored before the focus moves. The move uses TabFocusReason, which the
            // FocusOut test below excludes; with another reason codeLeft would run twice for one
            // key press.
            codeLeft();
            number_->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Leaving by mouse or Shift+Tab has another reason and commits the entry here.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::TabFocusReason)
            codeLeft();
    }
    return QDialog::eventFilter(watched, event);
}

void DailyAttendanceForm::numberLeft() {
    const QString typed = kp::trim(number_->text());
    if (typed.isEmpty()) return;
    // The previous hit is dropped before the search, so an unknown number leaves the key empty and
    // codeLeft stores nothing.
    found_ = {};
    name_->clear();
    sinif_->clear();
    kp::Table* pool = kp::ws().get(kPool);
    if (!pool) return;
    if (findByNumber(*pool, typed) == 0) return;
    // These reads rely on findByNumber having left the pool's pointer on the hit; it returns 0
    // when there is none.
    found_.no = pool->c(QStringLiteral("no"));
    found_.name = pool->c(QStringLiteral("adisoyadi"));
    found_.sinif = pool->c(QStringLiteral("sinif"));
    found_.key = dayKey(pool->c(QStringLiteral("id16")), found_.no);
    name_->setText(kp::trim(found_.name));
    sinif_->setText(kp::trim(found_.sinif));
}

void DailyAttendanceForm::codeLeft() {
    const QString typed = code_->text();
    // Student and code are copied because resetEntry wipes both. Resetting before the save also
    // matters when a message box takes the focus: the FocusOut it causes calls codeLeft again,
    // which then finds no student and stops.
    const AttendanceDay::Student s = found_;
    const bool someone = !name_->text().isEmpty() && !s.key.isEmpty();
    resetEntry();
    if (!someone || !typedStatus(typed)) return;
    if (!yetkiKontrol(RightAttendance, LevelSave)) return;
    const kp::Result<bool> r = day_.enter(s, typed);
    if (!r) {
        warn(r.status());
        return;
    }
    // The list is rebound and placed on the student just entered, so the detail panel shows the
    // stored result.
    refreshList(day_.rowOf(s));
}

void DailyAttendanceForm::resetEntry() {
    found_ = {};
    number_->clear();
    name_->clear();
    sinif_->clear();
    // The code starts at 1, so that status needs only the number and two commit keys.
    code_->setText(QStringLiteral("1"));
}

// ---- the detail panel ----

void DailyAttendanceForm::statusChosen(int index) {
    const int row = currentRow();
    if (row <= 0) return;
    if (!yetkiKontrol(RightAttendance, LevelSave)) {
        showDetail();  // the list shows the stored status again
        return;
    }
    // Reverses the mapping in showDetail: index 2 stores 3, and the fifth entry, index 4, is
    // passed as 5. Only this record is redrawn, which leaves the current row alone.
    warn(day_.setStatus(row, index + 1));
    model_->refreshRecord(row);
}

void DailyAttendanceForm::noMessageClicked(bool ticked) {
    const int row = currentRow();
    if (row <= 0 || !yetkiKontrol(RightAttendance, LevelSave)) return;
    warn(day_.setNoMessage(row, ticked));
    model_->refreshRecord(row);
}

// ---- the pool and the SMS ----

void DailyAttendanceForm::browsePool() {
    kp::Table* pool = kp::ws().get(kPool);
    if (!pool) return;
    // The dialog sits on the stack and owns layout, view and model, so they go when the function
    // ends. The pool table is only bound and stays in the workspace.
    QDialog d(this);
    d.setObjectName(QStringLiteral("ogrenci2"));
    d.setWindowTitle(QStringLiteral("Öğrenciler"));
    d.resize(760, 520);
    auto* lay = new QVBoxLayout(&d);
    auto* view = new QTableView(&d);
    auto* model = new TableGridModel(&d, {{QStringLiteral("no"), QStringLiteral("No")},
                                          {QStringLiteral("adisoyadi"), QStringLiteral("Adı Soyadı")},
                                          {QStringLiteral("sinif"), QStringLiteral("Sınıf")},
                                          {QStringLiteral("okul"), QStringLiteral("Okul")},
                                          {QStringLiteral("bolum"), QStringLiteral("Bölüm")},
                                          {QStringLiteral("velitel2"), QStringLiteral("Veli Cep")}});
    model->bind(pool);
    view->setModel(model);
    listGridLook(view);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setColumnWidth(1, 220);
    lay->addWidget(view);
    d.exec();
    number_->setFocus();
}

void DailyAttendanceForm::sendSms() {
    Context& c = ctx();
    // The SMS form gets no arguments, so mesajkim is set in the shared context before it opens. A
    // failed build is reported and the form stays closed.
    c.mesajkim = QStringLiteral("devam7");
    const kp::Result<int> built = day_.buildSms();
    if (!built) {
        warn(built.status());
        return;
    }
    openForm(QStringLiteral("sms4"), this);
}

void openDailyAttendance(QWidget* parent) {
    DailyAttendanceForm f(parent);
    // No message is needed here, since the constructor has already shown the reason.
    if (!f.opened()) return;
    f.exec();
}

}  // namespace kc::followup
