#include "core/menuforms.h"

#include <QHash>

#include "core/backupform.h"
#include "core/context.h"
#include "core/datepicker.h"
#include "core/helpviewer.h"
#include "core/login.h"
#include "core/maintenanceform.h"
#include "core/restoreform.h"
#include "platform/dialogs.h"

namespace kc {
namespace {

QHash<QString, FormOpener>& registry();

// The forms of core itself, by name (the menu code table, menutable.cpp, names every form it
// opens). Subsystems register theirs through registerForm from their own plugin.cpp.
void registerBuiltForms(QHash<QString, FormOpener>& r) {
    // Login form in its account-management use (menu 100100, gelyer "menu").
    r.insert("kullanicisor", [](QWidget* parent) { runLogin(parent); });
    // Date picker in its one-date use (the daily sheet of menu 030402).
    r.insert("tarihdegistir", [](QWidget* parent) { tarihdegistir(parent, DateMode::Single); });
    // Help viewer on the topics the entry put into yardim_no.
    r.insert("yargit", [](QWidget* parent) {
        const QList<int>& t = ctx().yardim_no;
        yargit(std::vector<int>(t.begin(), t.end()), parent);
    });
    // Backup (kesinyer set by the entry: 1 full, 3 chosen parts), restore, file maintenance.
    r.insert("yedekle", [](QWidget* parent) { yedekle(parent); });
    r.insert("yedekle2", [](QWidget* parent) { yedekle2(parent); });
    r.insert("bakim2", [](QWidget* parent) { bakim2(parent); });
}

QHash<QString, FormOpener>& registry() {
    static QHash<QString, FormOpener> r = [] {
        QHash<QString, FormOpener> h;
        registerBuiltForms(h);
        return h;
    }();
    return r;
}

}  // namespace

void registerForm(const QString& name, FormOpener opener) { registry().insert(name.toLower(), std::move(opener)); }
void unregisterForm(const QString& name) { registry().remove(name.toLower()); }
bool formReady(const QString& name) { return registry().contains(name.toLower()); }

bool openForm(const QString& name, QWidget* parent) {
    auto it = registry().constFind(name.toLower());
    if (it == registry().constEnd()) {
        showNotReady();
        return false;
    }
    FormOpener opener = it.value();  // a copy: the form may register others while it runs
    opener(parent);
    return true;
}

QString notReadyText() { return QString::fromUtf8("Bu bölüm henüz hazır değil."); }
void showNotReady() { kp::dialogs().wait(notReadyText()); }

}  // namespace kc
