/*
 * Binds the form name kitapp to a call that runs the book list under the given parent widget.
 */
#include "library/plugin.h"

#include "core/menuforms.h"
#include "library/bookforms.h"

namespace kc {

void registerLibraryPlugin() {
    registerForm(QStringLiteral("kitapp"), [](QWidget* parent) { library::runBookList(parent); });
}

}  // namespace kc
