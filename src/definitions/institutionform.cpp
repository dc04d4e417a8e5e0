/*
 * Shows the institution's general settings in four panels, each with its own save button and its
 * own changed state. The constructor reads the settings once and fills the boxes; a user's change
 * then passes through markChanged, which turns that panel red and enables its button. Each save
 * handler first asks yoneticiKontrol, opens the settings table anew and writes only its own
 * panel's values. The panel goes back to blue only when all its writes succeed, so a refused or
 * failed save leaves the entries and the button ready for another try.
 */
#include "definitions/institutionform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/fieldbox.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/settings.h"
#include "definitions/formparts.h"
#include "definitions/institution.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace kc {
namespace {

constexpr int kHelpTopic = 111;
const QString kTitle = QStringLiteral("GENEL TANIMLAMALAR");

QLabel* caption(const QString& text, QWidget* parent, int x, int y, int w) {
    QLabel* l = placeLabel(text, parent, x, y, w, 24);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* panelTitle(const QString& text, QWidget* parent, int w) {
    QLabel* l = placeLabel(text, parent, 10, 6, w - 20, 24);
    l->setStyleSheet("font-size: 14px; font-weight: bold;");
    return l;
}

QPushButton* saveButton(QWidget* parent, const char* name, int x, int y) {
    auto* b = new QPushButton(QStringLiteral("Kaydet"), parent);
    b->setObjectName(name);
    b->setGeometry(x, y, 120, 32);
    b->setAutoDefault(false);
    // Save buttons start disabled because the panel has just been filled from the settings;
    // markChanged enables them.
    b->setEnabled(false);
    return b;
}

}  // namespace

InstitutionForm::InstitutionForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("tanimlar");
    setWindowTitle(kTitle);
    setFixedSize(940, 600);

    headingBox(this, kTitle, 10, 8, 700);
    help_ = helpButton(this, 860, 6, kHelpTopic);
    close_ = closePictureButton(this, 898, 6);

    // When the settings cannot be opened the form is still built, with empty texts, manual
    // numbering, number 0 and all switches off. Each use of opened below therefore tests it first,
    // and the message waits until the end of the constructor.
    auto opened = SettingsTable::open();
    const InstitutionValues v = opened ? readInstitution(opened.value()) : InstitutionValues{};

    // ---- institution ----
    instPanel_ = colourPanel(this, "kurumpanel", 10, 44, 580, 400);
    panelTitle(QString::fromUtf8("Kurum Tanımları"), instPanel_, 580);
    // Makes one institution box and files it in boxes_ under its Box value, where the save handler
    // finds it again.
    auto line = [&](Box b, const char* name, int x, int y, int w, const QString& text) {
        auto* e = new QLineEdit(instPanel_);
        e->setObjectName(name);
        e->setGeometry(x, y, w, 24);
        // The phone boxes accept 30 characters although a slot keeps 15, so an overlong number
        // stays visible and is refused on saving instead of being cut while typed.
        e->setMaxLength(b == Phone1 || b == Phone2 || b == Fax ? 30 : 60);
        e->setText(text);
        // These boxes report changes through eventFilter when focus leaves them, not at each
        // keystroke.
        e->installEventFilter(this);
        boxes_[size_t(b)] = e;
    };
    const int lx = 10, lw = 110, x = 130;
    caption(QString::fromUtf8("Kurum Adı"), instPanel_, lx, 40, lw);
    line(Name, "kurumadi", x, 40, 430, v.name);
    caption(QString::fromUtf8("Kurum Türü"), instPanel_, lx, 74, lw);
    type_ = new QComboBox(instPanel_);
    type_->setObjectName("kurumturu");
    type_->setGeometry(x, 74, 180, 24);
    type_->addItems(institutionTypes());
    // A type that is not in the list gives -1, which max turns into 0, so the first type,
    // DERSHANE, is shown. typeIndex_ keeps the starting choice for the comparison below.
    typeIndex_ = std::max(0, int(institutionTypes().indexOf(v.type)));
    type_->setCurrentIndex(typeIndex_);
    // activated also fires when the user picks the entry already chosen, hence the comparison.
    // Picking another type and then the first one again leaves the panel marked.
    connect(type_, &QComboBox::activated, this, [this](int i) {
        if (i != typeIndex_) markChanged(instPanel_, instSave_, true);
    });
    caption(QString::fromUtf8("Adresi"), instPanel_, lx, 108, lw);
    line(Address1, "adres1", x, 108, 430, v.address1);
    line(Address2, "adres2", x, 138, 430, v.address2);
    caption(QString::fromUtf8("Telefon no"), instPanel_, lx, 172, lw);
    line(Phone1, "tel1", x, 172, 125, v.phone1);
    line(Phone2, "tel2", x + 135, 172, 125, v.phone2);
    caption(QString::fromUtf8("Fax"), instPanel_, x + 265, 172, 40);
    line(Fax, "fax", x + 315, 172, 125, v.fax);
    caption(QString::fromUtf8("Web Sitesi"), instPanel_, lx, 206, lw);
    line(Web, "web", x, 206, 430, v.web);
    caption(QString::fromUtf8("Facebook"), instPanel_, lx, 240, lw);
    line(Facebook, "facebook", x, 240, 430, v.facebook);
    caption(QString::fromUtf8("Twitter"), instPanel_, lx, 274, lw);
    line(Twitter, "twitter", x, 274, 430, v.twitter);
    instSave_ = saveButton(instPanel_, "kurumkaydet", 440, 350);
    connect(instSave_, &QPushButton::clicked, this, &InstitutionForm::saveInstitutionPanel);

    // ---- student numbering ----
    numPanel_ = colourPanel(this, "numarapanel", 600, 44, 330, 220);
    panelTitle(QString::fromUtf8("Öğrenci Numaraları"), numPanel_, 330);
    manual_ = new QRadioButton(QStringLiteral("MANUEL"), numPanel_);
    manual_->setGeometry(20, 40, 140, 24);
    automatic_ = new QRadioButton(QString::fromUtf8("OTOMATİK"), numPanel_);
    automatic_->setGeometry(20, 68, 140, 24);
    auto* numGroup = new QButtonGroup(numPanel_);
    numGroup->addButton(manual_, 1);
    numGroup->addButton(automatic_, 2);
    // The test of opened comes first, so the table is read only when it is open.
    const bool automatic = opened && automaticNumbering(opened.value().d(25));
    (automatic ? automatic_ : manual_)->setChecked(true);
    // idClicked answers to the user's clicks only, so the setChecked above could not mark the
    // panel. A click on the option already chosen does mark it.
    connect(numGroup, &QButtonGroup::idClicked, this, [this] { markChanged(numPanel_, numSave_, true); });
    placeLabel(QString::fromUtf8("Sıradaki Öğrenci No"), numPanel_, 20, 104, 150, 24);
    next_ = new QLineEdit(numPanel_);
    next_->setObjectName("siradakino");
    next_->setGeometry(180, 104, 120, 24);
    // The mask admits up to eight digits and nothing else, so the largest number, 99999999, fits
    // an int. None of the digits is required; an emptied box is saved as 0.
    next_->setInputMask(QStringLiteral("00000000"));
    next_->setText(QString::number(opened ? opened.value().whole(25) : 0));
    // textEdited is not sent by setText, so filling the box leaves the panel unmarked.
    connect(next_, &QLineEdit::textEdited, this, [this] { markChanged(numPanel_, numSave_, true); });
    // The student register's dormitory certificate, for institutions that keep a dormitory.
    dormitory_ = new QCheckBox(QString::fromUtf8("Kayıtta \"Yurt belgesi\" butonu görünsün"), numPanel_);
    dormitory_->setObjectName("yurtbelgesi");
    dormitory_->setGeometry(20, 132, 300, 24);
    dormitory_->setChecked(opened && dormitoryCertificateShown(opened.value()));
    connect(dormitory_, &QCheckBox::clicked, this, [this] { markChanged(numPanel_, numSave_, true); });
    // The account card's full-scholarship button, for institutions that give one.
    scholarship_ = new QCheckBox(QString::fromUtf8("Muhasebede \"%100 burslu\" butonu görünsün"), numPanel_);
    scholarship_->setObjectName("tamburs");
    scholarship_->setGeometry(20, 156, 300, 24);
    // Rows 94 and 97 are kept in this panel, so its save button writes them together with the
    // numbering.
    scholarship_->setChecked(opened && switchOn(opened.value(), kFullScholarshipRow));
    connect(scholarship_, &QCheckBox::clicked, this, [this] { markChanged(numPanel_, numSave_, true); });
    numSave_ = saveButton(numPanel_, "numarakaydet", 180, 184);
    connect(numSave_, &QPushButton::clicked, this, &InstitutionForm::saveNumberingPanel);

    // ---- exam evaluation ----
    examPanel_ = colourPanel(this, "sinavpanel", 600, 274, 330, 170);
    panelTitle(QString::fromUtf8("Sınav Değerlendirme"), examPanel_, 330);
    // Makes a check box for one switch row. The row is used here only for reading; saveExamPanel
    // names the row of each box again, so a new switch must be added there too.
    auto examSwitch = [&](const char* name, const QString& text, int y, int row) {
        auto* b = new QCheckBox(text, examPanel_);
        b->setObjectName(name);
        b->setGeometry(20, y, 300, 24);
        b->setChecked(opened && switchOn(opened.value(), row));
        // examSave_ is created further down, but the handler reads the member only when a click
        // arrives, so the order does no harm.
        connect(b, &QCheckBox::clicked, this, [this] { markChanged(examPanel_, examSave_, true); });
        return b;
    };
    questionPoints_ = examSwitch("soupuani", QString::fromUtf8("Tarama sınavları soru puanlarıyla hesaplansın"), 40,
                                 kQuestionPointsRow);
    idThenNumber_ = examSwitch("kimliksonrano", QString::fromUtf8("Sonuçlar önce TC kimlik no, sonra öğrenci no\nile eşleştirilsin"),
                               70, kIdThenNumberRow);
    // This label has two lines, so the 24-pixel height given by examSwitch is replaced by 40.
    idThenNumber_->setGeometry(20, 70, 300, 40);
    examSave_ = saveButton(examPanel_, "sinavkaydet", 180, 124);
    connect(examSave_, &QPushButton::clicked, this, &InstitutionForm::saveExamPanel);

    // ---- photo naming ----
    photoPanel_ = colourPanel(this, "fotopanel", 10, 454, 920, 136);
    panelTitle(QString::fromUtf8("Program dahilinde kullanılan öğrenci fotoğrafları"), photoPanel_, 700);
    const QString q = QStringLiteral("\"");
    const QString options[3] = {
        q + QString::fromUtf8("Fotoğraflar") + q + QString::fromUtf8(" dizinindeki öğrenci Adı Soyadı"),
        q + QStringLiteral("Fotograflar") + q + QString::fromUtf8(" dizinindeki ") + q +
            QString::fromUtf8("Öğrenci numaraları.JPG") + q,
        q + QStringLiteral("Fotograflar") + q + QString::fromUtf8(" dizinindeki ") + q +
            QStringLiteral("TC kimlik No.JPG") + q,
    };
    auto* photoGroup = new QButtonGroup(photoPanel_);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(options[i], photoPanel_);
        r->setObjectName(QStringLiteral("foto%1").arg(i + 1));
        r->move(20, 36 + i * 30);
        r->adjustSize();
        // The button ids 1 to 3 are the values kept as the photo naming choice, while photo_
        // counts from 0.
        photoGroup->addButton(r, i + 1);
        photo_[size_t(i)] = r;
    }
    // Any value other than 2 or 3 is shown as 1, which also keeps the index into photo_ within 0
    // to 2.
    const int choice = ctx()._resimno == 2 || ctx()._resimno == 3 ? ctx()._resimno : 1;
    photo_[size_t(choice - 1)]->setChecked(true);
    connect(photoGroup, &QButtonGroup::idClicked, this, [this] { markChanged(photoPanel_, photoSave_, true); });
    photoSave_ = saveButton(photoPanel_, "fotokaydet", 780, 90);
    connect(photoSave_, &QPushButton::clicked, this, &InstitutionForm::savePhotoPanel);

    // The colour is set directly, not through markChanged, since the save buttons are already
    // disabled.
    for (QFrame* p : {instPanel_, numPanel_, examPanel_, photoPanel_}) setPanelColour(p, paleBlue());
    if (!opened) kp::dialogs().wait(opened.status().message());
}

// Compares the text at focus in with the text at focus out, both trimmed, and marks the
// institution panel if they differ. Going from "0212" to "0212 " is no change; going to "0216" is
// one. Only the boxes made by line have this filter.
bool InstitutionForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* e = qobject_cast<QLineEdit*>(watched);
        if (e) {
            const QString now = kp::trim(e->text());
            // take removes the remembered text as it compares, so one focus in serves one focus
            // out; a focus out with nothing remembered is ignored.
            if (event->type() == QEvent::FocusIn)
                remembered_[e] = now;
            else if (remembered_.contains(e) && remembered_.take(e) != now)
                markChanged(instPanel_, instSave_, true);
        }
    }
    // The event is passed on, so the box still handles its focus change as usual.
    return QDialog::eventFilter(watched, event);
}

// Keeps the colour and the button together: red means there is something to save and the button
// works, blue means neither.
void InstitutionForm::markChanged(QFrame* panel, QPushButton* save, bool changed) {
    setPanelColour(panel, changed ? changedRed() : paleBlue());
    save->setEnabled(changed);
}

// All checks come before the settings are opened, so a refused entry writes nothing. The phone
// lengths are tested here as well as in saveInstitution because refuseInput needs the box at
// fault; a trimmed number of 15 characters passes and one of 16 is refused.
void InstitutionForm::saveInstitutionPanel() {
    if (!yoneticiKontrol()) return;
    InstitutionValues v;
    v.name = box(Name)->text();
    if (kp::trim(v.name).isEmpty()) {
        kp::dialogs().wait(QString::fromUtf8("Kurum adı boş bırakılamaz."));
        return;
    }
    // A number too long for its slot of the settings row is refused, not cut.
    for (Box b : {Phone1, Phone2, Fax})
        if (kp::trim(box(b)->text()).size() > kPhoneSlot)
            return refuseInput(box(b), kp::textRefusal(kp::trim(box(b)->text()), kPhoneSlot));
    v.type = type_->currentText();
    v.address1 = box(Address1)->text();
    v.address2 = box(Address2)->text();
    v.web = box(Web)->text();
    v.phone1 = box(Phone1)->text();
    v.phone2 = box(Phone2)->text();
    v.fax = box(Fax)->text();
    v.facebook = box(Facebook)->text();
    v.twitter = box(Twitter)->text();
    auto s = SettingsTable::open();
    // The status of s is taken only when opening failed; otherwise the outcome of the save itself
    // decides.
    kp::Status st = s ? saveInstitution(s.value(), v) : s.status();
    if (!st) {
        showWarning(kTitle, st.message());
        return;
    }
    // The saved type becomes the new point of comparison. After DERSHANE is changed to OKUL and
    // saved, index 1 counts as unchanged and choosing DERSHANE marks the panel again.
    typeIndex_ = type_->currentIndex();
    markChanged(instPanel_, instSave_, false);
}

// Saves the numbering and then the two button switches, each step only if the one before it
// succeeded. A failed opening also gives a failed status, so s.value() is not reached without an
// open table.
void InstitutionForm::saveNumberingPanel() {
    if (!yoneticiKontrol()) return;
    auto s = SettingsTable::open();
    kp::Status st = s ? saveNumbering(s.value(), automatic_->isChecked(), next_->text().trimmed().toInt())
                      : s.status();
    if (st) st = saveDormitoryCertificate(s.value(), dormitory_->isChecked());
    if (st) st = saveSwitch(s.value(), kFullScholarshipRow, scholarship_->isChecked());
    if (!st) {
        showWarning(kTitle, st.message());
        return;
    }
    markChanged(numPanel_, numSave_, false);
}

// Writes the two exam switches in turn; the second is skipped when opening or the first write
// fails, and the panel then stays red.
void InstitutionForm::saveExamPanel() {
    if (!yoneticiKontrol()) return;
    auto s = SettingsTable::open();
    kp::Status st = s ? saveSwitch(s.value(), kQuestionPointsRow, questionPoints_->isChecked()) : s.status();
    if (st) st = saveSwitch(s.value(), kIdThenNumberRow, idThenNumber_->isChecked());
    if (!st) {
        showWarning(kTitle, st.message());
        return;
    }
    markChanged(examPanel_, examSave_, false);
}

void InstitutionForm::savePhotoPanel() {
    if (!yoneticiKontrol()) return;
    // Starts from 1, the same fallback as in the constructor, and takes the number of the checked
    // button.
    int choice = 1;
    for (int i = 0; i < 3; ++i)
        if (photo_[size_t(i)]->isChecked()) choice = i + 1;
    auto s = SettingsTable::open();
    // savePhotoNaming also updates _resimno, so the form shows the new choice the next time it is
    // opened.
    kp::Status st = s ? savePhotoNaming(s.value(), choice) : s.status();
    if (!st) {
        showWarning(kTitle, st.message());
        return;
    }
    markChanged(photoPanel_, photoSave_, false);
}

// exec blocks until the form is closed. Closing does not save: entries left in a red panel are
// dropped with the form.
void tanimlar(QWidget* parent) {
    InstitutionForm f(parent);
    f.exec();
}

}  // namespace kc
