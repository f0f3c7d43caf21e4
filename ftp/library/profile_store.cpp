#include "profile_store.h"

#include "ftp_strings.h"

#include "platform/base/ascii_case.h"
#include "platform/base/profile_file.h"
#include "platform/base/program_folder.h"
#include "platform/base/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

constexpr const char *defaults_section = "Defaults";
constexpr int default_history_limit = 15;
constexpr int default_profile_limit = 31;
constexpr int smallest_limit = 2;
constexpr int largest_limit = 511;
constexpr std::size_t value_room = 259;

// Passwords of printable letters only are scrambled within those letters, which the file keeps
// as they are (no blanks, which are trimmed, and no quotes, which are stripped): the form files
// have always held. Any other password is scrambled over every byte but the line ends and
// written in quotes, which mark that form and keep its blanks and quotes.
constexpr std::string_view scramble_alphabet =
    "!#$%&()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

int scramble_shift(std::size_t position) {
    return 1 + static_cast<int>((position * 7 + 13) % (scramble_alphabet.size() - 1));
}

std::string shifted(const std::string &text, int sign) {
    std::string out = text;
    const int n = static_cast<int>(scramble_alphabet.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t at = scramble_alphabet.find(out[i]);
        if (at == std::string_view::npos) continue;
        int index = (static_cast<int>(at) + sign * scramble_shift(i) % n + n) % n;
        out[i] = scramble_alphabet[static_cast<std::size_t>(index)];
    }
    return out;
}

bool breaks_line(char c) {
    return c == '\n' || c == '\r' || c == '\0';
}

// Bytes 1 to 255 without the line ends, in order; a byte's place among them.
constexpr int byte_alphabet_size = 253;
int byte_place(unsigned char c) {
    return c - 1 - (c > '\n') - (c > '\r');
}
char byte_at_place(int place) {
    int c = place + 1;
    if (c >= '\n') ++c;
    if (c >= '\r') ++c;
    return static_cast<char>(c);
}

std::string bytes_shifted(const std::string &text, int sign) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (breaks_line(out[i])) continue;
        const int shift = 1 + static_cast<int>((i * 7 + 13) % (byte_alphabet_size - 1));
        const int place = byte_place(static_cast<unsigned char>(out[i]));
        out[i] = byte_at_place((place + sign * shift + byte_alphabet_size) % byte_alphabet_size);
    }
    return out;
}

bool in_quotes(const std::string &written) {
    return written.size() >= 2 && written.front() == '"' && written.back() == '"';
}

// The file trims blanks at a value's ends and strips one pair of quotes around it: such a
// value goes inside one more pair, so that it reads back as it was.
std::string written_form(const std::string &value) {
    if (value.empty()) return value;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return blank(value.front()) || blank(value.back()) || quoted ? '"' + value + '"' : value;
}

bool is_folder(const std::string &path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string user_config_folder() {
    const char *config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return config;
    const char *home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.config" : std::string();
}

std::string common_profile_file(const std::string &file_name) {
    const char *dirs = std::getenv("XDG_CONFIG_DIRS");
    std::stringstream list(dirs && *dirs ? dirs : "/etc/xdg");
    std::string folder;
    while (std::getline(list, folder, ':')) {
        if (folder.empty() || folder[0] != '/' || !is_folder(folder)) continue;
        std::string path = folder + "/" + maker_folder + "/" + file_name;
        if (is_regular_file(path)) return path;
    }
    return {};
}

// Copies the file onto the user's private file (readable by the user only).
bool copy_to_user(const std::string &from, const std::string &to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return write_file_whole(to, bytes.str());
}

// An empty private file, so that the first write keeps it readable by the user only.
void create_private_file(const std::string &path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) ::close(fd);
}

std::string locate(const std::string &file_name) {
    std::string user_path;
    std::string config = user_config_folder();
    if (is_folder(config) || (!config.empty() && ::mkdir(config.c_str(), 0700) == 0)) {
        std::string folder = config + "/" + maker_folder;
        if (is_folder(folder) || ::mkdir(folder.c_str(), 0700) == 0) {
            user_path = folder + "/" + file_name;
            if (is_regular_file(user_path)) return user_path;
        }
    }
    std::string common = common_profile_file(file_name);
    if (!common.empty()) {
        if (user_path.empty()) return common;
        return copy_to_user(common, user_path) ? user_path : common;
    }
    std::string beside_program = program_folder() + "/" + file_name;
    if (user_path.empty()) return beside_program;
    if (is_regular_file(beside_program))
        return copy_to_user(beside_program, user_path) ? user_path : beside_program;
    create_private_file(user_path);
    return user_path;
}

int limit_of(const std::string &path, const char *key, int fallback) {
    int value = profile_get_int(path, defaults_section, key, fallback);
    return value >= smallest_limit && value <= largest_limit ? value : fallback;
}

std::string slot_section(int slot) {
    return "Profile" + std::to_string(slot);
}

std::string path_key(int entry) {
    return "Path" + std::to_string(entry);
}

// The keys of a profile section with their fields, in the order they are written.
struct ProfileKey {
    const char *key;
    std::string FtpProfile::*field;
    bool scrambled;
};
const ProfileKey profile_keys[] = {
    {"Host", &FtpProfile::host, false},
    {"User", &FtpProfile::user, false},
    {"Password", &FtpProfile::password, true},
    {"Local", &FtpProfile::local, false},
    {"Remote", &FtpProfile::remote, false},
    {"Port", &FtpProfile::port, false},
    {"Timeout", &FtpProfile::timeout, false},
    {"WWW Address", &FtpProfile::www_address, false},
    {"WWW Primary Page", &FtpProfile::www_page, false},
    {"FW Type", &FtpProfile::fw_type, false},
    {"FW Host", &FtpProfile::fw_host, false},
    {"FW Port", &FtpProfile::fw_port, false},
    {"FW Username", &FtpProfile::fw_user, false},
    {"FW Password", &FtpProfile::fw_password, true},
    {"FW Passive", &FtpProfile::fw_passive, false},
    {"Host Label", &FtpProfile::host_label, false},
    {"User Label", &FtpProfile::user_label, false},
    {"Password Label", &FtpProfile::password_label, false},
};

} // namespace

std::string ScrambleText(const std::string &clear) {
    for (char c : clear)
        if (scramble_alphabet.find(c) == std::string_view::npos)
            return '"' + bytes_shifted(clear, 1) + '"';
    return shifted(clear, 1);
}

std::string UnscrambleText(const std::string &written) {
    if (in_quotes(written)) return bytes_shifted(written.substr(1, written.size() - 2), -1);
    return shifted(written, -1);
}

CFtpProfileFile::CFtpProfileFile(const char *file_name)
    : path_(locate(file_name ? file_name : profile_file_name)) {
    history_limit_ = limit_of(path_, "Max.History", default_history_limit);
    profile_limit_ = limit_of(path_, "Max.Profile", default_profile_limit);
}

FtpProfile CFtpProfileFile::defaults() {
    FtpProfile profile;
    profile.port = "21";
    profile.timeout = "60";
    profile.fw_type = "none";
    profile.fw_port = "21";
    profile.fw_passive = "0";
    profile.host_label = ftp_string(string_default_host_label);
    profile.user_label = ftp_string(string_default_user_label);
    profile.password_label = ftp_string(string_default_password_label);
    return profile;
}

std::string CFtpProfileFile::get(const std::string &section, const char *key,
                                 const char *fallback) const {
    std::string value = profile_get_string(path_, section, key, fallback);
    if (value.size() > value_room) value.resize(value_room);
    return value;
}

bool CFtpProfileFile::put(const std::string &section, const char *key,
                          const std::string &value) const {
    if (std::any_of(value.begin(), value.end(), breaks_line)) return false;
    return profile_write_string(path_, section, key, written_form(value));
}

int CFtpProfileFile::find_slot(const std::string &name) const {
    if (name.empty()) return -1;
    for (int slot = 0; slot <= profile_limit_; ++slot) {
        std::string stored = get(slot_section(slot), "Name", "");
        if (!stored.empty() && same_name_ignoring_case(stored, name)) return slot;
    }
    return -1;
}

int CFtpProfileFile::ReadFtpProfile(const std::string &name, FtpProfile &profile) const {
    profile = defaults();
    profile.name = name;
    int slot = find_slot(name);
    if (slot < 0) return 0;
    std::string section = slot_section(slot);
    for (const ProfileKey &key : profile_keys) {
        // A password is read whole: one cut short would no longer log in.
        profile.*key.field = key.scrambled ? UnscrambleText(profile_get_written_string(
                                                 path_, section, key.key, profile.*key.field))
                                           : get(section, key.key, (profile.*key.field).c_str());
    }
    return 1;
}

void CFtpProfileFile::WriteFtpProfile(const FtpProfile &profile) {
    // A line end in a value would write lines and keys of its own: such a profile is refused.
    auto breaks = [](const std::string &v) { return std::any_of(v.begin(), v.end(), breaks_line); };
    if (profile.name.empty() || breaks(profile.name)) return;
    for (const ProfileKey &key : profile_keys)
        if (breaks(profile.*key.field)) return;
    int slot = find_slot(profile.name);
    for (int free = 0; slot < 0 && free <= profile_limit_; ++free)
        if (get(slot_section(free), "Name", "").empty()) slot = free;
    if (slot < 0) {
        int last = GetDefaultInt("Profile");
        slot = last + 1 > profile_limit_ || last < 0 ? 0 : last + 1;
    }
    std::string section = slot_section(slot);
    if (!put(section, "Name", profile.name)) return;
    for (const ProfileKey &key : profile_keys) {
        const std::string &value = profile.*key.field;
        if (key.scrambled)
            profile_write_string(path_, section, key.key, ScrambleText(value));
        else
            put(section, key.key, value);
    }
    SetDefaultInt("Profile", slot);
    put(defaults_section, "Last Profile", profile.name);
    for (int n = 1;; ++n) {
        std::string key = "Host" + std::to_string(n);
        std::string stored = get(section, key.c_str(), "");
        if (stored == profile.host) return;
        if (stored.empty()) {
            put(section, key.c_str(), profile.host);
            return;
        }
    }
}

int CFtpProfileFile::DeleteFtpProfile(const std::string &name) {
    int slot = find_slot(name);
    if (slot < 0) return 0;
    return profile_delete_section(path_, slot_section(slot)) ? 1 : 0;
}

int CFtpProfileFile::GetProfileValue(int slot, const char *key, std::string &value) const {
    value = get(slot_section(slot), key, "");
    return value.empty() ? 0 : 1;
}

std::string CFtpProfileFile::GetLastProfileName() const {
    return get(defaults_section, "Last Profile", "");
}

int CFtpProfileFile::GetPathHistory(const char *section, int entry, std::string &folder) const {
    folder = get(section, path_key(entry).c_str(), "");
    return folder.empty() ? 0 : 1;
}

void CFtpProfileFile::AddPathHistory(const char *section, const std::string &folder) {
    if (folder.empty()) return;
    bool any = false;
    for (int entry = 0; entry <= history_limit_; ++entry) {
        std::string stored = get(section, path_key(entry).c_str(), "");
        if (!stored.empty() && same_name_ignoring_case(stored, folder)) return;
        any = any || !stored.empty();
    }
    int n = GetDefaultInt(section);
    if (any && ++n > history_limit_) n = 0;
    if (n < 0) n = 0;
    if (put(section, path_key(n).c_str(), folder)) SetDefaultInt(section, n);
}

int CFtpProfileFile::GetDefaultInt(const char *key) const {
    return profile_get_int(path_, defaults_section, key, 0);
}

void CFtpProfileFile::SetDefaultInt(const char *key, int value) {
    put(defaults_section, key, std::to_string(value));
}

void CFtpProfileFile::FlushProfileFile() const {
    if (path_.empty()) return;
    // Every write went through at once; what is left is to have the file reach the disk.
    int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool is_regular_file(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
