/*
 * Shows one note for writing or editing and hands it to saveNote. The context values gelyer and
 * gelen are read once, in the constructor, and fix the kind and the mode for the form's life. An
 * existing note is loaded from the current row of the kind's table, and saveNote later writes to
 * whatever row is current then, so that row must not move while the form is open.
 */
#include "students/noteform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/notes.h"
#include "students/pages.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

NoteForm::NoteForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yenigorus"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(560, 420);
    // The selector matches the object name set above, so the border stays off child widgets; the
    // two names must change together.
    setStyleSheet(QStringLiteral("QDialog#yenigorus { border: 2px solid #808080; }"));
    const Context& c = ctx();
    const NoteKind kind = noteKindOf(c.gelyer);
    interview_ = kind == NoteKind::Interview;
    newNote_ = c.gelen == QLatin1String("Y");

    auto* title = new QLabel(u8("Görüşmeler"), this);
    title->setGeometry(16, 8, 300, 30);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title->setFont(f);
    closePictureButton(this, 520, 6);

    placeLabel(u8("Tarih"), this, 16, 52, 120);
    tarih_ = new QLineEdit(this);
    tarih_->setObjectName(QStringLiteral("tarih"));
    // With this mask an untouched box reads "//" rather than an empty text, so emptiness cannot be
    // tested with isEmpty().
    tarih_->setInputMask(QStringLiteral("99/99/9999"));
    tarih_->setGeometry(140, 52, 100, 22);
    gorusCaption_ = placeLabel(interview_ ? u8("Görüşülen veli") : u8("Görüşmeyi Yapan"), this, 16, 80, 120);
    gorus_ = new QLineEdit(this);
    gorus_->setObjectName(QStringLiteral("gorus"));
    // 25 here and 10 for yakin are the lengths at which noteSummary cuts the two texts.
    gorus_->setMaxLength(25);
    gorus_->setGeometry(140, 80, 240, 22);
    yakinCaption_ = placeLabel(u8("Yakınlık"), this, 16, 108, 120);
    yakin_ = new QLineEdit(this);
    yakin_->setObjectName(QStringLiteral("yakin"));
    yakin_->setMaxLength(10);
    yakin_->setGeometry(140, 108, 120, 22);
    yakinCaption_->setVisible(interview_);
    yakin_->setVisible(interview_);
    placeLabel(u8("Açıklama"), this, 16, 136, 120);
    aciklama_ = new QPlainTextEdit(this);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    aciklama_->setGeometry(140, 136, 400, 200);
    placeLabel(u8("Kullanıcı"), this, 16, 348, 120);
    user_ = displayBox(this, "kullanici", 140, 348, 240);
    save_ = new QPushButton(u8("kaydet"), this);
    save_->setObjectName(QStringLiteral("kaydet"));
    save_->setGeometry(440, 378, 100, 30);
    // Keeps Enter in a line edit from pressing the button and closing the form half filled.
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &NoteForm::save);

    const QString alias = noteTable(kind);
    // When the table does not open, the form still appears, with unbound boxes and no message;
    // saveNote tries again and reports the failure.
    kp::Table* t = dosyaac(alias, YearFolder) ? kp::ws().get(alias) : nullptr;
    if (t) {
        bindToField(gorus_, *t, QStringLiteral("gorus"));
        bindToField(yakin_, *t, QStringLiteral("yakin"));
    }
    // An existing note with the table past its end leaves the boxes empty.
    if (newNote_) {
        tarih_->setText(kp::dmy(kp::clock().today()));
    } else if (t && !t->eof()) {
        aciklama_->setPlainText(t->memo(QStringLiteral("aciklama")));
        tarih_->setText(kp::dmy(t->d(QStringLiteral("tarih"))));
        gorus_->setText(kp::rtrim(t->c(QStringLiteral("gorus"))));
        if (interview_) yakin_->setText(kp::rtrim(t->c(QStringLiteral("yakin"))));
    }
    // Comes from the context, not from the row; Note has no field for it, so saving does not pass
    // it on.
    user_->setText(c.mf_adsoy);
}

// The checks run in the order of the boxes, and a failing one returns with the form open and
// nothing written. The relation is read for a guidance note too, although its box is hidden;
// saveNote drops it there.
void NoteForm::save() {
    QDate d;
    if (!readTypedDate(tarih_->text(), &d)) {
        tarih_->setFocus();
        return;
    }
    const auto gorus = takeBox(gorus_);
    if (!gorus) return;
    const auto yakin = takeBox(yakin_);
    if (!yakin) return;
    const Note note{d, gorus->value.toText(), yakin->value.toText(), aciklama_->toPlainText()};
    saveNote(interview_ ? NoteKind::Interview : NoteKind::Guidance, newNote_, note);
    // Saved or refused (an empty text), the form closes.
    accept();
}

void NoteForm::keyPressEvent(QKeyEvent* e) {
    // The close picture is the way out; Escape does not close the form.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// gelyer, gelen and, for an existing note, the table's row must be set before the call, because
// the constructor reads them.
void yenigorus(QWidget* parent) {
    NoteForm form(parent);
    form.exec();
}

}  // namespace kc::students
