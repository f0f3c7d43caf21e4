// Execute of the page interface: a program started with its parameters in a working folder,
// the language code spliced into all three texts.
#pragma once

#include <string>

// The working folder of a folder text: an absolute one or one shorter than two characters as it
// is, any other below the current folder.
std::string working_folder_for(const std::string &folder, const std::string &current_folder);

// Starts the program detached; true when it started. The show command is traced only: the
// desktop places the new program's windows itself.
bool ExecuteProgram(const std::string &file, const std::string &parameters,
                    const std::string &folder, int show_command, const std::string &language_code,
                    const std::string &current_folder);
