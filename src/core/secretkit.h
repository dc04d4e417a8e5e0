#pragma once
// The one entry to libsodium: initialises it once. Every place that hashes a password or seals a
// secret asks for it first and treats a failed start-up of the library as a failure of its own.
namespace kc {

// True once libsodium is initialised (sodium_init succeeded); safe to call any number of times.
bool sodiumReady();

}  // namespace kc
