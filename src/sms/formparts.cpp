#include "sms/formparts.h"

#include <QDialog>
#include <QPushButton>

#include "core/context.h"
#include "core/formkit.h"
#include "platform/dialogs.h"

namespace kc {

void frameSmsForm(QDialog* form, const char* name, const QString& title, int w, int h) {
    form->setObjectName(QString::fromLatin1(name));
    form->setWindowTitle(title);
    form->setFixedSize(w, h);
    form->setStyleSheet(QStringLiteral("QDialog#%1 { background: rgb(236,242,250); border: 2px solid rgb(90,120,170); }")
                            .arg(QString::fromLatin1(name)));
}

QPushButton* smsButton(const QString& text, QWidget* parent, const char* name, int x, int y, int w) {
    return formButton(text, parent, name, x, y, w);
}

void sendFromForm(QWidget* form, bool& busy, const QString& kind, const std::function<void()>& send) {
    busy = true;
    form->setEnabled(false);
    ctx().mesajkim = kind;
    send();
    form->setEnabled(true);
    busy = false;
}

bool confirmSmsSend() {
    return kp::dialogs().message(QStringLiteral("Gönderimi Onaylıyor musunuz"), kp::Buttons::OkCancel,
                                 QStringLiteral("SMS GÖNDERİMİ"), kp::Icon::Question) == kp::Answer::Ok;
}

}  // namespace kc
