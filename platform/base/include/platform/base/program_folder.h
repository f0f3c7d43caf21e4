// The folder of the running program, without a trailing slash: its data files, libraries
// and plug-ins sit beside it.
#pragma once

#include <string>

std::string program_folder();
