// Menus of the shipped packs. A pack keeps each menu as text, menu/<name>.txt, one line each:
//   popup TEXT        opens a pop-up, closed by "end"; TEXT may be empty
//   item ID TEXT      a command, ID 1 to 65535
//   separator
//   end
// TEXT runs to the end of the line, "&" marks the mnemonic and "\t" starts the accelerator
// text; "#" starts a comment line.
#pragma once

#include "platform/gui/menus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entries of that text; nothing, with the line and what is wrong in error, when a line
// does not read or a pop-up is left open.
std::optional<std::vector<MenuEntry>> menu_entries_from_text(std::string_view text,
                                                             std::string *error = nullptr);
// The entries of a menu of a shipped pack; nothing, with the reason in error, when it is
// absent or does not read.
std::optional<std::vector<MenuEntry>> load_resource_menu(std::string_view module, std::uint32_t id,
                                                         std::string *error = nullptr);
