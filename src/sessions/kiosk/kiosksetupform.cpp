/*
 * Builds the settings dialog at fixed pixel positions, fills its boxes from the settings table and
 * the context, and turns button presses into calls of the kiosk rules. The handlers that write
 * follow one path: mayWrite() first, then any input is read, then a kiosk function stores it and
 * report() shows a failure. The student grid is bound to the workspace's student table, whose
 * filter and order the prints use as well, so handlers that may have changed its rows or position
 * end with rebind(). The constructor opens the tables before anything reads them.
 */
#include "sessions/kiosk/kiosksetupform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <optional>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/procs.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/tablegrid.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/sheet/sheet.h"
#include "platform/workspace.h"
#include "sessions/booking/bookingsettings.h"
#include "sessions/kiosk/kiosksetup.h"

namespace kc {
namespace {

const QString kOgrenci = QStringLiteral("ogrenci");
// Background of the question panel: grey while its answers count as stored, pink from the first
// change until a successful save.
const QColor kSaved(235, 235, 235);
const QColor kUnsaved(255, 128, 255);

QGroupBox* panel(const QString& title, QWidget* parent, int x, int y, int w, int h) {
    auto* g = new QGroupBox(title, parent);
    g->setGeometry(x, y, w, h);
    return g;
}

// A number box of `digits` digits without a sign, bound as the field `field` it fills (a student
// field or a settings row); it shows nothing while it holds 0.
QLineEdit* numberBox(QWidget* parent, const char* name, const char* field, int x, int y, int digits) {
    // The width grows with the digits: six digits give 16 + 72 = 88 pixels, so the exit code box
    // at x 12 ends at 100, just short of its check box at 110.
    QLineEdit* e = textBox(parent, name, x, y, 16 + digits * 12, digits);
    bindToField(e, kp::FieldDef{QString::fromLatin1(field), 'N', digits, 0}, {false, false});
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// Blank stands for 0 in both directions: this shows 0 as an empty box, and numberIn() reads an
// empty box back as 0.
void showNumber(QLineEdit* e, int v) { e->setText(v == 0 ? QString() : QString::number(v)); }
// The number in a box (blank: 0), or nothing after the shared refusal.
std::optional<int> numberIn(QLineEdit* e) {
    // Callers must test the optional itself and not the number, because 0 is a valid result and an
    // empty optional means the user has already been told.
    const std::optional<kp::TypedValue> typed = takeBox(e);
    if (!typed) return std::nullopt;
    return typed->whole();
}

// Success stays silent, so the result of any store call can be passed in directly.
void report(const kp::Status& st) {
    if (!st) kp::dialogs().wait(st.message(), 0);
}

}  // namespace

// The window has no frame, hence the heading label and the close picture placed by hand below. The
// window title is still needed, as the confirmation questions use it as their caption.
KioskSetupForm::KioskSetupForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("bb_sinirlama"));
    setWindowTitle(QStringLiteral("KİOSK TANIMLARI -  SINIRLANDIRMALAR VE ŞİFRELER"));
    setFixedSize(1010, 740);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(244, 246, 250));
    setPalette(pal);

    // A table that does not open is reported and the form is built all the same; the code further
    // down copes with a missing table by leaving the grid or the class list without rows.
    for (const char* table : {"ogrenci", "sinif"})
        report(dosyaac(QString::fromLatin1(table), YearFolder));
    report(dosyaac(QStringLiteral("sabitler"), DataFolder));

    QLabel* head = placeLabel(QStringLiteral("KİOSK TANIMLARI -  SINIRLANDIRMALAR VE ŞİFRELER"), this, 12, 8, 880, 30);
    head->setObjectName(QStringLiteral("baslik"));
    head->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));

    // 1. The student grid.
    model_ = new TableGridModel(this, {{"no", QStringLiteral("No")},
                                       {"adisoyadi", QStringLiteral("Adisoyadi")},
                                       {"sinif", QStringLiteral("Sinif")},
                                       {"ogrpk", QStringLiteral("Dokunmatik Ekran Şifresi")},
                                       {"bbmax1", QStringLiteral("Haftada alabileceği maksimum ders")},
                                       {"bbmax2", QStringLiteral("Branştan alabileceği maksimum ders")}});
    // Grid and model must both exist before rebind() below, which binds the table to the model and
    // then moves the grid to the current record.
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("liste"));
    grid_->setModel(model_);
    listGridLook(grid_, 19);
    // The long captions of the last three columns wrap within 84 pixels, which is why the header
    // gets a fixed height of 54.
    grid_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    grid_->horizontalHeader()->setFixedHeight(54);
    grid_->setGeometry(12, 46, 590, 300);
    rebind();
    // One width per model column, in the same order. They add up to 564 of the grid's 590 pixels,
    // so a wider column needs another one narrowed.
    const int widths[] = {70, 160, 82, 84, 84, 84};
    for (int i = 0; i < 6; ++i) grid_->setColumnWidth(i, widths[i]);

    // 7. The question panel.
    questionPanel_ = new QFrame(this);
    questionPanel_->setObjectName(QStringLiteral("sorular"));
    questionPanel_->setFrameShape(QFrame::StyledPanel);
    questionPanel_->setAutoFillBackground(true);
    questionPanel_->setGeometry(12, 354, 590, 236);
    // Stays in scope for the whole constructor, since the window, idle and exemption panels read
    // their rows from it too. If it did not open, they fall back to 0 or an empty text.
    auto settings = SettingsTable::open();
    for (size_t i = 0; i < questions_.size(); ++i) {
        const kiosk::Question& q = kiosk::questions()[i];
        // Rows are 25 pixels apart: the eighth starts at 8 + 7 * 25 = 183 and ends at 207, just
        // above the save button at 210.
        const int y = 8 + int(i) * 25;
        captionLabel(q.caption, questionPanel_, 6, y, 370);
        auto* box = new QComboBox(questionPanel_);
        box->setObjectName(QStringLiteral("soru%1").arg(q.row));
        box->addItems(q.values);
        box->setGeometry(386, y, 190, 24);
        const QString shown = kiosk::questionShown(q.row, settings ? settings->d(q.row) : QString());
        // Without the extra item setCurrentText() would find no match and leave the first value
        // selected, and the next save would overwrite the stored one with it.
        if (box->findText(shown) < 0) box->addItem(shown);  // a value of another version is kept
        box->setCurrentText(shown);
        // Connected after the box has been filled, so that loading the stored value does not mark
        // the panel as changed.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_) showQuestionsSaved(false);
        });
        questions_[i] = box;
    }
    save_ = formButton(QStringLiteral("Kaydet"), questionPanel_, "kaydet", 476, 210, 100, 22);
    connect(save_, &QPushButton::clicked, this, &KioskSetupForm::saveQuestions);
    // Has to follow the creation of the save button, which it disables.
    showQuestionsSaved(true);

    // 8. The kiosk-code panel.
    QGroupBox* codes = panel(QStringLiteral("Dokunmatik ekran giriş şifreleri"), this, 12, 596, 590, 136);
    placeLabel(QStringLiteral("Sınıf"), codes, 10, 24, 40, 24);
    sinif_ = new QComboBox(codes);
    sinif_->setObjectName(QStringLiteral("sinif"));
    sinif_->setGeometry(52, 24, 150, 24);
    // The blank first entry means no class limit: the prints then cover all students.
    sinif_->addItem(QString());
    if (kp::Table* s = kp::ws().get(QStringLiteral("sinif")))
        kp::query::forEachRow(*s, [this](kp::Table& r) {
            // Classes with a blank name are left out, because a second blank entry would look like
            // a class but print everybody.
            const QString name = kp::trim(r.c(QStringLiteral("sinifadi")));
            if (!name.isEmpty()) sinif_->addItem(name);
        });
    auto* missing = formButton(QStringLiteral("Şifresi olmayan öğrenciler için otomatik giriş şifresi oluştur"), codes,
                               "sifreyok", 10, 56, 380, 30);
    connect(missing, &QPushButton::clicked, this, &KioskSetupForm::drawMissingCodes);
    auto* all = formButton(QStringLiteral("Tüm öğrenciler için otomatik giriş şifresi oluştur"), codes, "sifretum",
                           10, 94, 380, 30);
    connect(all, &QPushButton::clicked, this, &KioskSetupForm::drawAllCodes);
    auto* list = formButton(QStringLiteral("Şifreleri yazdır (Genel Liste)"), codes, "yazliste", 398, 20, 182, 30);
    connect(list, &QPushButton::clicked, this, &KioskSetupForm::printList);
    auto* slips = formButton(QStringLiteral("Şifreleri yazdır (Öğrenci için)"), codes, "yazogrenci", 398, 56, 182, 30);
    connect(slips, &QPushButton::clicked, this, &KioskSetupForm::printSlips);
    auto* excel = formButton(QStringLiteral("Şifreleri Excel e gönder"), codes, "excel", 398, 94, 182, 30);
    connect(excel, &QPushButton::clicked, this, &KioskSetupForm::exportCodes);

    // The right-hand panels.
    const int px = 614, pw = 384;
    QGroupBox* weekly = panel(QStringLiteral("Öğrencinin alabileceği haftalık maksimum ders sayısı"), this, px, 46, pw, 58);
    // Two digits let 0 to 99 through; the subject limit below has one digit and so ends at 9.
    weekly_ = numberBox(weekly, "haftalik", "bbmax1", 12, 24, 2);
    auto* weeklyAll = formButton(QStringLiteral("Tüm kayıtlara uygula"), weekly, "haftalikuygula", 200, 22, 170, 28);
    connect(weeklyAll, &QPushButton::clicked, this, &KioskSetupForm::applyWeekly);

    QGroupBox* subject = panel(QStringLiteral("Bir branştan alınabilecek maksimum ders sayısı"), this, px, 110, pw, 58);
    subject_ = numberBox(subject, "brans", "bbmax2", 12, 24, 1);
    auto* subjectAll = formButton(QStringLiteral("Tüm kayıtlara uygula"), subject, "bransuygula", 200, 22, 170, 28);
    connect(subjectAll, &QPushButton::clicked, this, &KioskSetupForm::applySubject);

    QGroupBox* teacher = panel(QStringLiteral("Bir öğretmenin çalışabileceği azami öğrenci sayısı"), this, px, 174, pw, 58);
    teacher_ = numberBox(teacher, "ogretmenmax", "sabit_n", 12, 24, 2);
    // Shows the limit in force and not the content of row 21. After 35 is applied the row holds 35
    // but the context 20, so reopening the form in the same session shows 20.
    teacher_->setText(QString::number(ctx().ogretmenmax));
    auto* teacherApply = formButton(QStringLiteral("Uygula"), teacher, "ogretmenuygula", 200, 22, 170, 28);
    connect(teacherApply, &QPushButton::clicked, this, &KioskSetupForm::applyTeacherMax);

    QGroupBox* window = panel(QStringLiteral("Kiosktan hangi tarih aralığı etüt alınabileceği"), this, px, 238, pw, 150);
    window_ = new QButtonGroup(this);
    const QStringList options = {QStringLiteral("Bulunulan hafta ve bir sonraki hafta"),
                                 QStringLiteral("Yalnızca bulunulan hafta"), QStringLiteral("Yalnızca bir sonraki hafta"),
                                 QStringLiteral("Etüt alma tarihinden belirli gün sonrası")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(options[i], window);
        r->setObjectName(QStringLiteral("secenek%1").arg(i + 1));
        r->setGeometry(12, 22 + i * 24, 300, 22);
        // The button ids equal the option numbers 1 to 4 of WindowChoice, which lets applyWindow()
        // hand checkedId() straight to the rules.
        window_->addButton(r, i + 1);
    }
    days_ = numberBox(window, "gun", "sabit_n", 312, 94, 2);
    auto* windowApply = formButton(QStringLiteral("Uygula"), window, "tarihuygula", 200, 118, 170, 26);
    connect(windowApply, &QPushButton::clicked, this, &KioskSetupForm::applyWindow);
    {
        // The row packs both parts into one number: -1 to -3 are the first three options, and a
        // day count means option 4. windowShown() takes it apart again.
        const kiosk::WindowChoice shown = kiosk::windowShown(settings ? settings->whole(booking::RowBookingWindow) : 0);
        window_->button(shown.option)->setChecked(true);
        showNumber(days_, shown.days);
        days_->setVisible(shown.option == 4);
    }
    // idClicked answers a click and not setChecked(), so selecting the stored option above does
    // not run chooseWindow(), which would clear the day count just shown.
    connect(window_, &QButtonGroup::idClicked, this, &KioskSetupForm::chooseWindow);

    QGroupBox* exit = panel(QStringLiteral("Kiosk ekranından çıkış şifresi"), this, px, 394, pw, 58);
    exit_ = numberBox(exit, "cikissifre", "sabit_n", 12, 24, 6);
    exit_->setEchoMode(QLineEdit::Password);
    exit_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // A code that does not pass validExitCode() leaves the box blank.
    if (booking::validExitCode(ctx().cikissifre)) exit_->setText(QString::number(ctx().cikissifre));
    showExit_ = new QCheckBox(exit);
    showExit_->setObjectName(QStringLiteral("goster"));
    showExit_->setGeometry(110, 26, 22, 22);
    // Changes the display alone; the text that applyExitCode() reads is the same in either mode.
    connect(showExit_, &QCheckBox::toggled, this,
            [this](bool on) { exit_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    auto* exitApply = formButton(QStringLiteral("Uygula"), exit, "cikisuygula", 200, 22, 170, 28);
    connect(exitApply, &QPushButton::clicked, this, &KioskSetupForm::applyExitCode);

    QGroupBox* idle = panel(QStringLiteral("Kioskta işlem yapılmazsa ekranın temizlenme süresi (saniye)"), this, px, 458, pw, 58);
    idle_ = numberBox(idle, "bekleme", "sabit_n", 12, 24, 3);
    // The box shows the seconds the kiosk works with, as kioskIdleInForce() derives them from the
    // row, and not the raw row value.
    idle_->setText(QString::number(booking::kioskIdleInForce(settings ? settings->whole(booking::RowKioskIdle) : 0)));
    auto* idleApply = formButton(QStringLiteral("Uygula"), idle, "beklemeuygula", 200, 22, 170, 28);
    connect(idleApply, &QPushButton::clicked, this, &KioskSetupForm::applyIdle);

    QGroupBox* grade = panel(QStringLiteral("Farklı sınıf düzeyi kuralı uygulanmayan kurum (adının başı)"),
                             this, px, 522, pw, 58);
    sameGrade_ = textBox(grade, "sinifmuaf", 12, 24, 176, 30);
    sameGrade_->setToolTip(QStringLiteral("Boş bırakılırsa kural her kurumda uygulanır."));
    sameGrade_->setText(settings ? settings->text(booking::RowSameGradeExempt) : QString());
    auto* gradeApply = formButton(QStringLiteral("Uygula"), grade, "sinifmuafuygula", 200, 22, 170, 28);
    connect(gradeApply, &QPushButton::clicked, this, &KioskSetupForm::applySameGrade);

    // 9. Help and close pictures.
    helpPictureButton(this, 928, 6, {19});
    closePictureButton(this, 966, 6);

    grid_->setFocus();
}

// The model is tested because Qt can deliver events while the constructor is still running, before
// the model exists or has a table.
bool KioskSetupForm::event(QEvent* e) {
    // Coming back from another window: the student list shows every student again.
    if (e->type() == QEvent::WindowActivate && model_ && model_->table()) {
        kp::Table* t = model_->table();
        // The record number is taken before the filter goes, so the grid returns to the same
        // student. 0 marks a table standing at its end; then, or when the record cannot be
        // reached, the first row is shown.
        const int rec = t->eof() ? 0 : t->recno();
        t->setFilter({});
        if (rec == 0 || !t->go(rec)) t->goTop();
        rebind();
    }
    return QDialog::event(e);
}

// Brings the grid back in line with the student table after anything that may have changed it, and
// does nothing if that table is not open.
void KioskSetupForm::rebind() {
    kp::Table* t = kp::ws().get(kOgrenci);
    if (!t) return;
    // True on the first call and when the workspace holds another table object than the one bound.
    // Just then filter, order and position are set afresh; otherwise the current student stays
    // where it is.
    if (model_->table() != t) {
        t->setFilter({});
        t->setOrder(QStringLiteral("adsoyadx"));
        t->goTop();
    }
    model_->bind(t);
    showCurrentRecord(grid_, *model_, 0);
}

// One right at save level covers every writing handler of the form. The rules in kiosksetup.h do
// not check it themselves, so a new handler that writes has to call this first.
bool KioskSetupForm::mayWrite() { return yetkiKontrol(RightSessionSetup, LevelSave); }

void KioskSetupForm::showQuestionsSaved(bool saved) {
    // The colour shows because the constructor switched on autoFillBackground for this panel.
    QPalette p = questionPanel_->palette();
    p.setColor(QPalette::Window, saved ? kSaved : kUnsaved);
    questionPanel_->setPalette(p);
    save_->setEnabled(!saved);
}

// The right is checked before the box is read, so a user without it is not asked anything. An
// empty box counts as 0, and 0 is then written to the students like any other limit.
void KioskSetupForm::applyWeekly() {
    if (!mayWrite()) return;
    const std::optional<int> limit = numberIn(weekly_);
    if (!limit) return;
    // Cancel is the preset answer, because the old limits of the students cannot be brought back
    // from here.
    if (kp::dialogs().message(QStringLiteral("Tüm öğrencilere uygulanacak, emin misiniz ?"), kp::Buttons::OkCancel,
                              windowTitle(), kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    report(kiosk::applyLimitToAll(QStringLiteral("bbmax1"), *limit));
    // Runs after a failure too: rows written before the walk stopped keep the new limit and the
    // grid has to show them.
    rebind();
}

// Same course as applyWeekly(), for the limit within one subject.
void KioskSetupForm::applySubject() {
    if (!mayWrite()) return;
    const std::optional<int> limit = numberIn(subject_);
    if (!limit) return;
    if (kp::dialogs().message(QStringLiteral("Tüm öğrencilere uygulanacak, emin misiniz ?"), kp::Buttons::OkCancel,
                              windowTitle(), kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    report(kiosk::applyLimitToAll(QStringLiteral("bbmax2"), *limit));
    rebind();
}

void KioskSetupForm::applyTeacherMax() {
    if (!mayWrite()) return;
    // A number outside 1 to 20 is not refused; storeTeacherMax() puts 20 in force instead.
    if (const std::optional<int> v = numberIn(teacher_)) report(kiosk::storeTeacherMax(*v));
}

// The day count belongs to option 4 alone. It is cleared at each choice, so a count typed earlier
// does not come back when the option is chosen again.
void KioskSetupForm::chooseWindow(int option) {
    days_->clear();
    days_->setVisible(option == 4);
    if (option == 4) days_->setFocus();
}

void KioskSetupForm::applyWindow() {
    if (!mayWrite()) return;
    // The day box is read for option 4 only; a hidden box must not be able to refuse the other
    // options, which go on with 0 days.
    const std::optional<int> days = window_->checkedId() == 4 ? numberIn(days_) : std::optional<int>(0);
    if (!days) return;
    auto stored = kiosk::storeWindow({window_->checkedId(), *days});
    if (!stored) {
        report(stored.status());
        return;
    }
    // Shows what was stored and not what was typed: an empty box is read as 0, lies outside 1 to
    // 99, is stored as 10 and now reads 10.
    if (stored->option == 4) showNumber(days_, stored->days);
}

void KioskSetupForm::applyExitCode() {
    if (!mayWrite()) return;
    // The code is not repeated in a message: what is no number gets the exit code's own.
    const kp::Result<kp::TypedValue> typed = readBox(exit_);
    if (!typed) {
        refuseInput(exit_, kiosk::exitCodeLengthText());
        return;
    }
    // Length and clashes are judged here: 12345 is a number and gets past readBox(), but
    // storeExitCode() refuses it and its message is shown.
    report(kiosk::storeExitCode(typed.value().whole()));
}

void KioskSetupForm::applyIdle() {
    if (!mayWrite()) return;
    // Three digits allow up to 999, so the box alone does not keep the range of 10 to 600; that
    // rule belongs to storeIdleSeconds().
    if (const std::optional<int> v = numberIn(idle_)) report(kiosk::storeIdleSeconds(*v));
}

void KioskSetupForm::applySameGrade() {
    if (!mayWrite()) return;
    // An empty text is a valid entry that switches the exemption off, so it is passed on without a
    // question.
    report(kiosk::storeSameGradeExempt(sameGrade_->text()));
}

void KioskSetupForm::saveQuestions() {
    if (!mayWrite()) return;
    std::array<QString, 8> values;
    // The position carries the meaning: box i was built from questions()[i], and the rules write
    // value i to that question's row.
    for (size_t i = 0; i < values.size(); ++i) values[i] = questions_[i]->currentText();
    if (kp::Status st = kiosk::saveQuestions(values); !st) {
        report(st);
        // Leaves the panel pink and the button enabled, so the user can try again with the same
        // answers.
        return;
    }
    showQuestionsSaved(true);
}

// Codes with at least six characters stay as they are, so this runs without the question that
// drawAllCodes() asks.
void KioskSetupForm::drawMissingCodes() {
    if (!mayWrite()) return;
    auto n = kiosk::drawKioskCodes(false, randomSource());
    if (!n) report(n.status());
    // Needed after a failure as well, since codes drawn before the walk stopped are already in the
    // table.
    rebind();
    grid_->setFocus();
}

void KioskSetupForm::drawAllCodes() {
    if (!mayWrite()) return;
    // Replaces working codes too, which makes lists and slips printed earlier out of date; hence
    // the question with Cancel preset.
    if (kp::dialogs().message(QStringLiteral("Tüm öğrencilere yeni şifre uygulanacak, emin misiniz ?"),
                              kp::Buttons::OkCancel, windowTitle(), kp::Icon::Question,
                              kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    auto n = kiosk::drawKioskCodes(true, randomSource());
    if (!n) report(n.status());
    rebind();
    grid_->setFocus();
}

void KioskSetupForm::printList() {
    report(kiosk::printKioskCodes(QStringLiteral("dokunekran"), sinif_->currentText()));
    // The print limits and walks the very table the grid shows, so the grid is bound again and
    // moved to the record where the table now stands.
    rebind();
}

void KioskSetupForm::printSlips() {
    report(kiosk::printKioskCodes(QStringLiteral("dokunekran2"), sinif_->currentText()));
    rebind();
}

void KioskSetupForm::exportCodes() {
    const QString name = kp::askXlsxFile(QStringLiteral("Dokunmatik ekran şifreleri"), QStringLiteral("birebir"));
    // An empty name means that no file was chosen, which is no error and needs no message.
    if (name.isEmpty()) return;
    auto written = kiosk::exportKioskCodes(name);
    // The written name is used from here on, as the export may have added the spreadsheet
    // extension to the chosen one.
    if (!written) report(written.status());
    else (void)kp::tellXlsxWritten({}, written.value());
}

void openKioskSetup(QWidget* parent) {
    KioskSetupForm f(parent);
    // Modal: the call returns once the form is closed, and the form on the stack ends with it.
    f.exec();
}

}  // namespace kc
