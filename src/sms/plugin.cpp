#include "sms/plugin.h"

#include "core/menuforms.h"
#include "core/starthooks.h"
#include "sms/account.h"
#include "sms/absenteeform.h"
#include "sms/accountform.h"
#include "sms/birthdayform.h"
#include "sms/composerform.h"
#include "sms/freesmsform.h"
#include "sms/gateway.h"
#include "sms/historyform.h"
#include "sms/queuewindow.h"

namespace kc {

void registerSmsPlugin() {
    // The SMS account, as soon as the settings table and the SMS password store are loaded.
    addStartStep(StartPoint::SettingsOpened, QStringLiteral("sms hesabı"), [] { return smsvok(); });
    setQueueViewer(showQueueWindow);
    registerForm(QStringLiteral("sms_ayar"), [](QWidget* parent) {
        SmsAyarForm f(parent);
        f.exec();
    });
    // The composer: every caller builds `sill`, sets mesajkim and opens "sms4".
    registerForm(QStringLiteral("sms4"), smsComposer);
    registerForm(QStringLiteral("tel1"), [](QWidget* parent) {
        FreeSmsForm f(parent);
        f.exec();
    });
    registerForm(QStringLiteral("sms_ozel"), [](QWidget* parent) {
        BirthdayForm f(parent);
        f.exec();
    });
    // The SMS history: modal from the SMS menu, a window of its own from the student records.
    registerForm(QStringLiteral("sms_rapor"), [](QWidget* parent) {
        SmsHistoryForm f(parent);
        f.exec();
    });
    registerForm(QStringLiteral("sil"), [](QWidget* parent) {
        auto* f = new SmsHistoryForm(parent);
        f->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    });
    // The absentee list: the opener builds `sill` (secim, adisoyadi, no, sinif, okul) and sets
    // mesajkim ("girmedi" or "PARMAK"), aktiftar and aktifsinav.
    registerForm(QStringLiteral("sms_girmedi"), [](QWidget* parent) {
        AbsenteeForm f(parent);
        f.exec();
    });
    // The test send by hand (no menu entry; also the "Deneme Mesajı" button of "SMS Ayarları").
    registerForm(QStringLiteral("api"), [](QWidget*) { api(); });
}

}  // namespace kc
