#pragma once

namespace kc {

// Registers the flash-number trainer "mental".
void registerMentalPlugin();

}  // namespace kc
