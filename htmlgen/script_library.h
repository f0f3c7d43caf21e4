// The page script library: the "*.js" files of the script library folder, which pages mark
// as used and End_HTML gathers into the site's external script file.
#pragma once

#include <string>

// Lists the folder's scripts, each unused; a folder that cannot be read gives none.
void read_script_library(const std::string &folder);
// The used scripts' files, each read whole and followed by "\n".
std::string used_scripts_text();
