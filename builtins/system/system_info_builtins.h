// What the system tells scripts about the screen, the machine and the user, the help file,
// the current folder and the keyboard focus. The arguments arrive last script argument
// first.
#pragma once

#include <optional>
#include <string>

struct Symbol;

// The value of a system metric by its constant's name; nothing for a name that is none.
std::optional<int> SystemMetricByName(const std::string &name);

Symbol *bi_w_system_info();
Symbol *bi_w_system_metrics(Symbol *name);
// The 1-based place of the first item that begins with the text, in the list or combo box
// field bound to the object.
Symbol *bi_w_get_index(Symbol *text, Symbol *object);
Symbol *bi_w_sethelp(Symbol *file);
Symbol *bi_SetDirectory(Symbol *folder);
Symbol *bi_w_setfocus(Symbol *window);
