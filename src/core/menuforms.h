#pragma once
// The forms the menu opens, by their names ("ogrenci1", "vok", "yedekle", ...). A form that is not
// registered is not built yet: opening it shows "Bu bölüm henüz hazır değil." and nothing else.
// Core registers its own forms (menuforms.cpp); every subsystem registers its forms from the
// registration function of its plugin.cpp (see docs/menu.md), which the program's entry calls.
#include <QString>
#include <functional>

class QWidget;

namespace kc {

// Opens the form; for a modal form it returns when the form has closed.
using FormOpener = std::function<void(QWidget* parent)>;

void registerForm(const QString& name, FormOpener opener);  // replaces an earlier one
void unregisterForm(const QString& name);
bool formReady(const QString& name);
// Opens form `name`; false (after the not-ready message) when it is not built.
bool openForm(const QString& name, QWidget* parent);
// "Bu bölüm henüz hazır değil."
QString notReadyText();
void showNotReady();

}  // namespace kc
