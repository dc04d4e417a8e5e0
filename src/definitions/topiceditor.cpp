#include "definitions/topiceditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "definitions/formparts.h"
#include "definitions/teacherformkit.h"
#include "definitions/topics.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {
constexpr int kHelpTopic = 30;
kp::Table* konular() { return kp::ws().get(QStringLiteral("konular")); }
}  // namespace

TopicEditorForm::TopicEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName("dersyenikonu");
    setFixedSize(640, 300);
    const Context& c = ctx();
    kp::Table* t = konular();
    if (c.islem == QStringLiteral("D") && t && !t->eof()) recno_ = t->recno();

    heading_ = defkit::formTitle(this, recno_ ? QStringLiteral("Değişiklik") : QStringLiteral("Yeni Konu Ekle"), 15);
    current_ = placeLabel(QString(), this, 16, 38, 540, 22);
    current_->setObjectName("mevcut");
    helpButton(this, 556, 6, kHelpTopic);
    close_ = defkit::closeWithoutSaving(this, 596, 6);

    placeLabel(QStringLiteral("Ders Kodu"), this, 16, 74, 90);
    dersKod_ = displayBox(this, "derskod", 110, 72, 50);
    placeLabel(QStringLiteral("Ders Adı"), this, 180, 74, 70);
    dersAd_ = displayBox(this, "dersadi", 250, 72, 220);
    dersKod_->setText(c.a_derskod);
    dersAd_->setText(kp::rtrim(c.a_ders));

    placeLabel(QStringLiteral("Konu Kodu"), this, 16, 114, 90);
    kod_ = defkit::edit(this, "konukod", 6, 110, 112, 90);
    kod_->setValidator(new QRegularExpressionValidator(QRegularExpression(" *[0-9]{0,6} *"), kod_));
    placeLabel(QStringLiteral("Konu Adı"), this, 16, 150, 90);
    ad_ = defkit::edit(this, "konuadi", 180, 110, 148, 510);

    save_ = defkit::button(QStringLiteral("  Kaydet"), this, "kaydet", 470, 220, 150, 44);
    save_->setStyleSheet("font-weight: bold;");
    connect(save_, &QPushButton::clicked, this, &TopicEditorForm::save);

    if (recno_) {
        kod_->setText(kp::trim(t->c("konukod")));
        ad_->setText(kp::trim(t->c("konuadi")));
        current_->setText(t->c("konukod") + QStringLiteral("   ") + kp::rtrim(t->c("konuadi")));
    }
}

void TopicEditorForm::save() {
    kp::Table* t = konular();
    if (!t) return;
    const Context& c = ctx();
    QString why = topicRefusal(*t, c.a_derskod, kod_->text(), ad_->text(), recno_);
    if (why.isEmpty() && !recno_ && kp::trim(c.a_derskod).isEmpty())
        why = QStringLiteral("Desr seçimi yapılmadı !");
    if (!why.isEmpty()) {
        kp::dialogs().wait(why);
        kod_->setFocus();
        return;
    }
    kp::Result<int> saved = saveTopic(*t, c.a_derskod, c.a_ders, kod_->text(), ad_->text(), recno_);
    if (!saved) {
        kp::dialogs().wait(saved.message());
        kod_->setFocus();
        return;
    }
    accept();
}

bool dersyenikonu(QWidget* parent) {
    if (!konular()) {
        if (kp::Status st = dosyaac(QStringLiteral("konular"), DataFolder); !st) {
            kp::dialogs().wait(st.message());
            return false;
        }
    }
    TopicEditorForm f(parent);
    const bool written = f.exec() == QDialog::Accepted;
    kp::ws().select(QStringLiteral("konular"));
    return written;
}

}  // namespace kc
