// Dialog layouts of the shipped packs. A pack keeps each dialog as text, dialog/<name>.txt,
// and hands it out as the binary template that the dialog reader takes:
//   dialog X Y CX CY STYLE POINTS FACE   the frame; POINTS 0 and no FACE for the system font
//   caption TEXT                          its title
//   CLASS ID X Y CX CY STYLE TEXT         one line a control; ID -1 for none
// CLASS is button, edit, static, listbox, scrollbar, combobox or a class name; STYLE is style
// names joined by "|" or a number; TEXT runs to the end of the line; "#" starts a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The template of that text; nothing, with the line and what is wrong in error, when a line
// does not read.
std::optional<std::vector<std::uint8_t>> dialog_template_from_text(std::string_view text,
                                                                   std::string *error = nullptr);
// The template of a dialog of a shipped pack by number or name; nothing when absent.
std::optional<std::vector<std::uint8_t>> load_resource_dialog(std::string_view module,
                                                              std::uint32_t id);
std::optional<std::vector<std::uint8_t>> load_resource_dialog(std::string_view module,
                                                              std::string_view name);
