/*
 * Declares one free function that takes no arguments and returns nothing.
 */
#pragma once
namespace kc {
void registerFollowupPlugin();
}
