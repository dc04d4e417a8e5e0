#include "entry/cardtestform.h"

#include <QLabel>
#include <QLineEdit>

#include "core/context.h"
#include "core/formkit.h"
#include "entry/daytable.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::entry {

CardTestForm::CardTestForm(QWidget* parent) : QDialog(parent) {
    setObjectName("usbkart");
    setWindowTitle(QStringLiteral("Kartlı Geçiş Paneli"));
    setFixedSize(420, 150);
    QLabel* head = placeLabel(QStringLiteral("KARTLI GEÇİŞ PANELİ"), this, 16, 10, 340, 30);
    head->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    closePictureButton(this, 376, 8);
    captionLabel(QStringLiteral("Kart"), this, 16, 70, 60);
    box_ = textBox(this, "kart", 84, 70, 220, 10);
    connect(box_, &QLineEdit::textEdited, this, &CardTestForm::typed);

    day_ = kp::ws().get(ctx().pdosyas);
    if (!day_) {
        kp::Result<kp::Table*> t = openDayTable(entryDay(kp::clock().today()));
        if (t) day_ = *t;
        else kp::dialogs().wait(t.message(), 0);
    }
    box_->setFocus();
}

void CardTestForm::typed(const QString& text) {
    if (text.isEmpty()) return;
    if (day_) {
        const QDateTime now = kp::clock().now();
        if (kp::Status st = day_->append({{QStringLiteral("tarih"), kp::dmy(now.date())},
                                          {QStringLiteral("saat"), now.time().toString(QStringLiteral("HH:mm:ss"))},
                                          {QStringLiteral("mesajbilgi"), text}});
            !st)
            kp::dialogs().wait(st.message(), 0);
    }
    box_->clear();
    box_->setFocus();
}

}  // namespace kc::entry
