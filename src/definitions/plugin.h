#pragma once
// Registers the forms of the institution definitions with the menu.
namespace kc {
void registerDefinitionsPlugin();
}
