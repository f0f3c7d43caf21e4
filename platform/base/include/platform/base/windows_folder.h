// The stand-in for the Windows folder: the folder where data files such as the monitor gamma
// table and settings are looked up. It is a setting, empty until someone sets it, so that
// tests point it at a fixture and the program at the user's own data folder.
#pragma once

#include <string>

void platform_set_windows_folder(const std::string &path);
// The folder without a trailing '/'; empty when none is set.
std::string platform_windows_folder();
