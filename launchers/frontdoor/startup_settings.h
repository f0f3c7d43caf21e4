// The launcher's start-up settings, read once from the INI file named after the program: the
// client size, the home page, title, icon, window style and the language root, with paths
// joined to the current folder.
#pragma once

#include <cstdint>
#include <string>

constexpr std::uint32_t kDefaultWindowStyle = 0xCF0000; // overlapped, caption, frame, boxes

struct StartupSettings {
    int width = 0;
    int height = 0;
    std::string home;
    std::string title;
    std::string icon;
    std::uint32_t style = kDefaultWindowStyle;
    std::string language_root;
    std::string ini_path;
};

// The program's file with its extension replaced by ".ini" ("/opt/app/start" gives
// "/opt/app/start.ini" too).
std::string settings_ini_path(const std::string &program_file);
// The leading decimal number: blanks, a sign, digits.
int parse_decimal(const char *text);
// A hexadecimal style: blanks, a sign and "0x" accepted, clamped to a signed 32-bit value.
std::uint32_t parse_style(const char *text);
// folder + "/" + value; with only_below_root the separator is left out after the root "/".
std::string join_folder(const std::string &folder, const std::string &value, bool only_below_root);

// Reads the settings; false (tracing how far it got) when "w", "h", "home" or the language
// "root" is missing.
bool ReadStartupSettings(const std::string &ini_path, const std::string &current_folder,
                         StartupSettings &settings);
