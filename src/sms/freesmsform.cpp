#include "sms/freesmsform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "sms/composer.h"
#include "sms/formparts.h"
#include "sms/freesms.h"
#include "sms/gateway.h"

namespace kc {

FreeSmsForm::FreeSmsForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    frameSmsForm(this, "tel1", QStringLiteral("Serbest SMS "), 720, 520);
    Context& c = ctx();
    c.sms_b1.clear();
    c.sms_b2.clear();
    if (c.smspanel == 0) c.smspanel = 1;
    c.mesajkim = QStringLiteral("*");
    if (kp::Status st = dosyaac(QStringLiteral("mesaj34"), YearFolder); !st) kp::dialogs().wait(st.message(), 0);

    QLabel* head = placeLabel(QStringLiteral("Serbest SMS "), this, 16, 10, 500, 30);
    head->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    closePictureButton(this, 676, 8);

    placeLabel(QStringLiteral("Mesaj Metni"), this, 16, 50, 300);
    message_ = new QPlainTextEdit(this);
    message_->setObjectName("mesaj");
    message_->setGeometry(16, 74, 420, 150);
    counter_ = displayBox(this, "karakter", 446, 74, 60);
    counter_->setAlignment(Qt::AlignRight);
    counter_->setText(QStringLiteral("0"));
    connect(message_, &QPlainTextEdit::textChanged, this,
            [this] { counter_->setText(QString::number(kp::trim(message_->toPlainText()).size())); });

    placeLabel(QStringLiteral("Telefon Numaraları"), this, 16, 236, 300);
    numbers_ = new QPlainTextEdit(this);
    numbers_->setObjectName("numaralar");
    numbers_->setGeometry(16, 260, 240, 240);

    captionLabel(QStringLiteral("AKTİF BAŞLIK"), this, 270, 260, 110);
    displayBox(this, "aktifbaslik", 390, 260, 140)->setText(kp::trim(c.msbaslik));

    const int provider = c.smspanel;
    if (provider == 4) {
        connect(smsButton(QStringLiteral("SMS Gönder"), this, "gonder_get", 560, 440, 140), &QPushButton::clicked,
                this, &FreeSmsForm::sendGet);
    } else if (provider != 5) {
        connect(smsButton(QStringLiteral("SMS Gönder"), this, "gonder", 560, 440, 140), &QPushButton::clicked, this,
                &FreeSmsForm::sendPost);
    }
}

void FreeSmsForm::sendPost() {
    if (busy_) return;
    const QString text = message_->toPlainText();
    if (text.isEmpty()) {
        kp::dialogs().wait(QStringLiteral("Mesaj metni girilmedi"), 0);
        return;
    }
    if (!takeTyped(freePostMessageField(), text, message_)) return;  // not sent cut
    kp::Result<kp::Table*> q = buildFreePostQueue(text, numbers_->toPlainText());
    if (!q) {
        kp::dialogs().wait(q.message(), 0);
        return;
    }
    if (!confirmSmsSend()) return;
    sendFromForm(this, busy_, QStringLiteral("*"), [] { smsGonder(); });
}

void FreeSmsForm::sendGet() {
    if (busy_) return;
    if (!takeTyped(freeGetMessageField(), kp::trim(message_->toPlainText()), message_)) return;  // not sent cut
    kp::Result<kp::Table*> q = buildFreeGetQueue(message_->toPlainText(), numbers_->toPlainText());
    if (!q) {
        kp::dialogs().wait(q.message(), 0);
        return;
    }
    if (kp::trim(message_->toPlainText()).size() < 2) {
        kp::dialogs().wait(QStringLiteral("Mesaj girişi yapılmadı"), 0);
        return;
    }
    sendFromForm(this, busy_, QStringLiteral("*"), [] {
        if (kp::Status st = sendGetQueueAs(QStringLiteral("Özel Mesaj"), {}); !st) kp::dialogs().wait(st.message(), 0);
    });
}

void FreeSmsForm::reject() {
    if (busy_) return;
    QDialog::reject();
}

}  // namespace kc
