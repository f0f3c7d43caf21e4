// "w_help": a help file, found as the system finds one, opened by the desktop. The arguments
// arrive last script argument first.
#pragma once

#include <string>

struct Symbol;

// The file of that name: a name with a folder as it stands, else the first of the program
// folder, the current folder and the folders of PATH that holds it, then the reference folder;
// empty when none does.
std::string FindHelpFile(const std::string &name);

Symbol *bi_w_help(Symbol *topic, Symbol *file);
