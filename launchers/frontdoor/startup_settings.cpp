#include "launchers/frontdoor/startup_settings.h"

#include "launchers/frontdoor/ini_file.h"
#include "launchers/frontdoor/trace_monitor.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr std::size_t kValueBytes = 256;

// A value counts as missing when it is the default "#" or itself begins with "#".
bool read_value(const CIniFile &ini, const char *section, const char *key, std::string &value) {
    char buffer[kValueBytes];
    ini.GetString(section, key, "#", buffer, sizeof buffer);
    if (buffer[0] == '#') return false;
    value = buffer;
    return true;
}

} // namespace

std::string settings_ini_path(const std::string &program_file) {
    const std::size_t slash = program_file.rfind('/');
    const std::size_t dot = program_file.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return program_file + ".ini";
    return program_file.substr(0, dot) + ".ini";
}

int parse_decimal(const char *text) {
    const long long value = std::strtoll(text, nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

std::uint32_t parse_style(const char *text) {
    const long long value = std::strtoll(text, nullptr, 16);
    const long long clamped = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value;
    return std::uint32_t(std::int32_t(clamped));
}

std::string join_folder(const std::string &folder, const std::string &value, bool only_below_root) {
    if (only_below_root && folder.size() <= 1) return folder + value;
    return folder + "/" + value;
}

bool ReadStartupSettings(const std::string &ini_path, const std::string &current_folder,
                         StartupSettings &settings) {
    settings = StartupSettings{};
    settings.ini_path = ini_path;
    const char *path = ini_path.c_str();
    TraceToMonitor("InitInstance() : reading <%s>...", path);
    CIniFile ini;
    ini.Open(ini_path);
    std::string value;
    if (!read_value(ini, "Startup", "w", value)) return false;
    settings.width = parse_decimal(value.c_str());
    TraceToMonitor("InitInstance() : <%s> : w = %d", path, settings.width);
    if (!read_value(ini, "Startup", "h", value)) return false;
    settings.height = parse_decimal(value.c_str());
    TraceToMonitor("InitInstance() : <%s> : h = %d", path, settings.height);
    if (!read_value(ini, "Startup", "home", value)) return false;
    settings.home = join_folder(current_folder, value, true);
    TraceToMonitor("InitInstance() : <%s> : home = %s", path, settings.home.c_str());
    if (read_value(ini, "Startup", "title", value)) settings.title = value;
    TraceToMonitor("InitInstance() : <%s> : title = %s", path, settings.title.c_str());
    if (read_value(ini, "Startup", "ico", value))
        settings.icon = join_folder(current_folder, value, false);
    TraceToMonitor("InitInstance() : <%s> : icon = %s", path, settings.icon.c_str());
    if (read_value(ini, "Startup", "style", value)) settings.style = parse_style(value.c_str());
    TraceToMonitor("InitInstance() : <%s> : style = 0x%lx", path, (unsigned long)settings.style);
    if (!read_value(ini, "Languages", "root", value)) return false;
    settings.language_root = join_folder(current_folder, value, false);
    TraceToMonitor("InitInstance() : <%s> : lang root = %s", path, settings.language_root.c_str());
    return true;
}
