// The window commands the window layer itself relies on: pauses, field locks, the grid
// switch and showing or hiding the window.
#include "app/windows/window_commands.h"

#include "app/windows/cpr_win.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// "wait " and a whole integer number of milliseconds.
bool read_milliseconds(const char *text, int &out) {
    if (!*text) return false;
    errno = 0;
    char *end = nullptr;
    long ms = std::strtol(text, &end, 10);
    if (errno || *end || ms < 0 || ms > 0x7FFFFFFF) return false;
    out = static_cast<int>(ms);
    return true;
}
} // namespace

int KelCommandParser(CPR_WIN *window, const char *command) {
    if (!window || window->closed || !command) return 0;
    if (std::strncmp(command, "wait ", 5) == 0) {
        int ms = 0;
        if (!read_milliseconds(command + 5, ms)) return 0;
        window->TimedPump(ms);
        return 1;
    }
    if (std::strcmp(command, "lock") == 0 || std::strcmp(command, "unlock") == 0) {
        window->fieldLock = command[0] == 'l';
        return 1;
    }
    if (std::strcmp(command, "set grid on") == 0 || std::strcmp(command, "set grid off") == 0) {
        window->gridOn = command[10] == 'n';
        return 1;
    }
    if (std::strcmp(command, "show") == 0) return window->Show();
    if (std::strcmp(command, "hide") == 0) return window->Hide();
    return 0;
}
