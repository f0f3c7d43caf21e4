// The launcher's start: the settings read from the INI file beside the program, and the main
// window made and sent to the home page; no window when a required setting is missing or the
// style cannot make a top-level window.
#pragma once

#include "launchers/frontdoor/main_view.h"

#include <memory>
#include <string>

// Pages in the program's own folder, and below it, may use the script interface.
std::unique_ptr<CMainView> InitInstance(const std::string &program_file,
                                        const std::string &current_folder);
