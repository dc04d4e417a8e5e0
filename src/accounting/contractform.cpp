/*
 * Lets the user edit the contract text of one registration form type in a modal dialog. The
 * constructor loads the text and leaves opened_ false when that fails; runContractEditor then
 * skips exec, so a dialog without its widgets is not run.
 */
#include "accounting/contractform.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "accounting/documents.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "platform/dialogs.h"

namespace kc::accounting {

ContractEditor::ContractEditor(int type, QWidget* parent) : QDialog(parent), type_(type) {
    setObjectName("sozlesme");
    setWindowTitle(QString::fromUtf8("ÖDEME PLANI - SÖZLEŞME"));
    setFixedSize(760, 560);
    auto text = openContract(type);
    if (!text) {
        kp::dialogs().message(text.status().message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        // Returning here leaves text_ and save_ null. save() uses text_ without a test, so a
        // caller has to check opened() first.
        return;
    }
    opened_ = true;
    QLabel* head = placeLabel(QString::fromUtf8("ÖDEME PLANI - SÖZLEŞME"), this, 12, 10, 560, 28);
    QFont f = head->font();
    f.setPointSize(13);
    f.setBold(true);
    head->setFont(f);
    placeLabel(formTypeCaption(type) + QString::fromUtf8(" kayıt formunun sözleşme metni"), this, 12, 38, 560);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("aciklama");
    text_->setGeometry(12, 66, 736, 434);
    text_->setPlainText(text.value());
    save_ = formButton(QString::fromUtf8("Kaydet"), this, "kaydet", 618, 512, 130, 34);
    connect(save_, &QPushButton::clicked, this, &ContractEditor::save);
    closePictureButton(this, 712, 8);  // closes without saving
}

void ContractEditor::save() {
    if (!yetkiKontrol(RightAccounting, LevelSave)) return;
    if (kp::Status s = saveContract(type_, text_->toPlainText()); !s) {
        // After a failed write the dialog stays open, so the typed text is still there for another
        // try.
        showWarning(windowTitle(), s.message());
        return;
    }
    accept();
}

void runContractEditor(int type, QWidget* parent) {
    ContractEditor editor(type, parent);
    if (editor.opened()) editor.exec();
}

}  // namespace kc::accounting
