// The stand-in for the Windows folder: the folder where system-wide data files such as the
// monitor gamma table are looked up. It is a setting, empty until someone sets it, so that
// tests point it at a fixture and the program at its own data folder.
#pragma once

#include <string>

void platform_set_windows_folder(const std::string &path);
// The folder without a trailing '/'; empty when none is set.
std::string platform_windows_folder();
