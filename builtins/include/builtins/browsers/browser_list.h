// The installed web browsers: the desktop entries of the XDG application folders that name
// themselves web browsers, and then those that only open web pages, with the one the desktop
// calls its default marked. The rules over what was found are pure functions, so that a
// list of sources gives the same browsers whatever the machine holds.
#pragma once

#include <string>
#include <vector>

struct Symbol;

struct BrowserRecord {
    std::string name;
    std::string path;
    std::string version;
    bool is_default = false;
    bool default_known = false; // false for programs that only open web pages
};

// One browser as a source found it, before the key and name rules.
struct BrowserSource {
    std::string name;
    std::string path;
    std::string version;
    bool is_default = false;
    bool default_known = true;
};

// The upper-cased file name of the program followed directly by its version.
std::string BrowserKey(const std::string &path, const std::string &version);
// The slot name: the name, then a blank and the version unless the name ends in a digit.
std::string BrowserSlotName(const BrowserRecord &record);
// A version text cut before its second dot, then its trailing zeros and dots dropped:
// "6.0.2900.2180" gives "6".
std::string BrowserVersionSuffix(const std::string &version);

// What the desktop entry of a web browser holds, from its "[Desktop Entry]" group.
struct DesktopBrowserEntry {
    std::string id; // the file name, as the default setting names it
    std::string name;
    std::string program;          // the first word of its command line, unquoted
    bool web_browser = false;     // its categories hold "WebBrowser"
    bool opens_web_pages = false; // its types hold "text/html"
};
// False for a file that is no shown application entry.
bool ParseDesktopEntry(const std::string &text, DesktopBrowserEntry &entry);

// The folders to search, first first: $XDG_DATA_HOME (or ~/.local/share) then each of
// $XDG_DATA_DIRS (or /usr/local/share:/usr/share), each with "/applications".
std::vector<std::string> DesktopApplicationFolders();

class CBrowsersInfo {
public:
    virtual ~CBrowsersInfo() = default;

    // Collects from the folders, the browsers first and then, unless skipped, the programs
    // that only open web pages; `default_id` is the desktop entry the desktop opens pages
    // with. True when a browser was found.
    bool Refresh(const std::vector<std::string> &folders, const std::string &default_id,
                 bool skip_open_with = false);
    void Clear() { records_.clear(); }
    // A second browser of the same key is not added.
    void AddBrowser(const BrowserSource &source);
    const std::vector<BrowserRecord> &Records() const { return records_; }

private:
    std::vector<BrowserRecord> records_;
    std::vector<std::string> keys_;
};

// The desktop entry id the desktop opens web pages with, from `xdg-settings`; empty when it
// cannot say.
std::string DefaultBrowserId();
// The program's full path, found along $PATH when it holds no slash; empty when there is
// no such executable file.
std::string ResolveProgramPath(const std::string &program);

Symbol *bi_mr_browserlist();
