#pragma once

namespace kc {

// Registers the library's book list screen "kitapp".
void registerLibraryPlugin();

}  // namespace kc
