// The folder of the running program (where its data files sit beside it).
#pragma once

#include <string>

std::string program_folder();
