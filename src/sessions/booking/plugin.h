/*
 * Declares the function that registers the booking forms and layout functions.
 */
#pragma once
namespace kc {
void registerSessionBookingPlugin();
}
