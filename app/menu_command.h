// A script menu item chosen in a frame: the item's script text goes to the window that owns
// its menu, with the item's position counted from 1 as the value.
#pragma once

#include <cstdint>

// kind MESSAGE_MENU also passes the menu definition as the object; MESSAGE_NOTIFY passes
// none. False when the id carries no script text or no owner.
bool DeliverMenuCommand(std::uint16_t id, int kind);
