// The browser's settings in the program's registry key: the sections "FileBrowser" and
// "General" below it. The program hands the key over at start-up; until then it is the maker's
// and product's default key.
#pragma once

#include <string>

constexpr const char *BROWSER_SECTION = "FileBrowser";
constexpr const char *GENERAL_SECTION = "General";

void SetBrowserProfileKey(const std::string &key); // "Software\\<maker>\\<product>"
const std::string &BrowserProfileKey();

int ReadBrowserInt(const char *section, const char *name, int default_value);
std::string ReadBrowserText(const char *section, const char *name,
                            const std::string &default_value);
bool WriteBrowserInt(const char *section, const char *name, int value);
bool WriteBrowserText(const char *section, const char *name, const std::string &value);
bool DeleteBrowserValue(const char *section, const char *name);
