/*
 * Declares the call that registers the kiosk's forms under their names.
 */
#pragma once
namespace kc {
void registerKioskPlugin();
}
