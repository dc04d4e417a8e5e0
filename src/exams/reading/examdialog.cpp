/*
 * Shows one exam's data in a modal form and hands the input to saveExam, which checks it and
 * writes the row. The constructor decides between new and change once, from the context, and keeps
 * the answer in change_ for save. Defaults and stored values are turned into option and subject
 * numbers by helpers of the exam list code, so the form and the table use the same numbering.
 */
#include "exams/reading/examdialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
}  // namespace

ExamDialog::ExamDialog(QWidget* parent) : QDialog(parent) {
    Context& c = ctx();
    change_ = c.gelen == u8("D");
    kp::Table* list = kp::ws().get(c._sinav);
    // Guards each read of the list below. In change mode without a current row the form keeps its
    // change heading but starts with empty boxes and today's date.
    const bool row = change_ && list && !list->eof();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The 40 extra pixels for type 5 match the subject row, which moves the save button from y 284
    // to 324.
    setFixedSize(520, c.ak_sinav == 5 ? 380 : 340);
    setObjectName("yenisnv");

    heading_ = new QLabel(change_ ? u8("Sınav bilgi değişikliği") : u8("Yeni Sınav Kaydı"), this);
    heading_->setObjectName("baslik");
    heading_->setGeometry(16, 8, 440, 30);
    QFont f = heading_->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading_->setFont(f);
    closePictureButton(this, 480, 4);  // closes without saving

    captionLabel(u8("Sınav Adı"), this, 16, 50, 110);
    name_ = textBox(this, "sinavadi", 132, 50, 200, 12);
    captionLabel(u8("Sınav Tarihi"), this, 16, 80, 110);
    date_ = new QDateEdit(this);
    date_->setObjectName("tarih");
    date_->setDisplayFormat(u8("dd/MM/yyyy"));
    date_->setCalendarPopup(true);
    turkishCalendar(date_);
    date_->setGeometry(132, 80, 130, 24);
    captionLabel(u8("Açıklama "), this, 16, 110, 110);
    note_ = textBox(this, "aciklama", 132, 110, 370, 40);
    if (list) {
        bindToField(name_, *list, u8("sinavadi"));
        bindToField(note_, *list, u8("aciklama"));
    }

    options_ = new QButtonGroup(this);
    const char* captions[] = {"1 yanlış  1  doğruyu götürür", "2 yanlış  1  doğruyu götürür",
                              "3  yanlış  1  doğruyu götürür", "4  yanlış  1  doğruyu götürür",
                              "Yanlış Doğruyu götürmez"};
    // The button ids 1 to 5 are the option numbers that saveExam expects, so checkedId needs no
    // conversion.
    for (int i = 1; i <= 5; ++i) {
        auto* r = new QRadioButton(u8(captions[i - 1]), this);
        r->setGeometry(132, 144 + (i - 1) * 26, 300, 24);
        options_->addButton(r, i);
    }
    // Without a row the value is 0, which names no rule, so the type's default decides.
    const int lazim = row ? qRound(columnNumber(*list, u8("lazimolur"))) : 0;
    options_->button(initialWrongsOption(change_, lazim, c._dogyan))->setChecked(true);

    int y = 284;
    if (c.ak_sinav == 5) {
        captionLabel(u8("Ders Konu"), this, 16, y, 110);
        subject_ = new QComboBox(this);
        subject_->setObjectName("derskonu");
        subject_->setGeometry(132, y, 220, 24);
        for (int i = 1; i <= c.ders_adet; ++i) subject_->addItem(c.adersler.value(i), i);
        // Subjects count from 1 and box entries from 0: a stored 7 selects index 6, and save adds
        // the 1 again.
        subject_->setCurrentIndex(initialSubject(change_, row ? columnText(*list, u8("saat_4")) : QString()) - 1);
        y += 40;
    }
    save_ = formButton(u8("kaydet"), this, "kaydet", 132, y, 120, 32);
    connect(save_, &QPushButton::clicked, this, &ExamDialog::save);

    if (row) {
        name_->setText(kp::rtrim(list->c(u8("sinavadi"))));
        // A row without a valid date shows today's, and saving then stores that date.
        date_->setDate(list->d(u8("tarih")).isValid() ? list->d(u8("tarih")) : kp::clock().today());
        note_->setText(kp::rtrim(list->c(u8("aciklama"))));
    } else {
        date_->setDate(kp::clock().today());
    }
    name_->setFocus();
}

QRadioButton* ExamDialog::option(int n) const { return qobject_cast<QRadioButton*>(options_->button(n)); }

void ExamDialog::save() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    // The name and note are read as their fields take them before anything is written.
    const auto name = takeBox(name_);
    // A box that gives no value ends the save here, with the dialog still open and nothing
    // written.
    if (!name) return;
    const auto note = takeBox(note_);
    if (!note) return;
    ExamEntry e;
    e.name = name->value.toText();
    e.date = date_->date();
    e.note = note->value.toText();
    // checkedId is -1 when no button is checked; option 1 is then used.
    e.option = std::max(1, options_->checkedId());
    // The 24 for other types only fills the entry: saveExam writes the subject for type 5 alone.
    e.subject = subject_ ? subject_->currentIndex() + 1 : 24;
    if (kp::Status s = saveExam(!change_, e); !s) {
        // An empty name is told and the dialog closes; nothing is written.
        kp::dialogs().wait(s.message());
        // The empty name is recognised by its text, so both sides must take it from
        // emptyExamNameText. Any other failure leaves the dialog open with its input.
        if (s.message() != emptyExamNameText()) return;
    }
    accept();
}

void yenisnv(QWidget* parent) {
    // exec returns only once the dialog is closed. Its result is not passed on, so a caller cannot
    // tell from here whether anything was saved.
    ExamDialog d(parent);
    d.exec();
}

}  // namespace kc
