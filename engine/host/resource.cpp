// Message file reader. Every offset and length read from the file is checked against the
// file's size before it is used; a record's text is cut at its first NUL and always ends in
// one, whatever the file holds.
#include "resource.h"

#include "platform/base/program_folder.h"
#include "uint.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::FILE *file = nullptr;
std::string open_path;
long file_size = 0;
std::uint32_t index_count = 0;
std::uint32_t index_offset = 0;
std::string last_text;

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. The bytes 00 00 01 02 give 258.
std::uint32_t read_be32(const unsigned char *p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

void show_file_error(const char *text) {
    console_write(1, text);
    console_flush(1);
}

bool is_regular_file(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The program's folder, then the folders of PATH; never the current folder, where anyone may
// have left a file of that name.
std::string search_path(const std::string &name) {
    if (name.empty()) return {};
    // A name with a slash is taken as a path and is not searched for.
    if (name.find('/') != std::string::npos) return is_regular_file(name) ? name : std::string{};
    std::string beside = program_folder() + "/" + name;
    if (is_regular_file(beside)) return beside;
    if (const char *path = std::getenv("PATH")) {
        std::string dirs = path;
        std::size_t start = 0;
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            // The last entry has no colon after it. For "/a:/b" the entries start at 0 and 3, and
            // start then becomes 6, past the size of 5, which ends the loop.
            if (end == std::string::npos) end = dirs.size();
            std::string dir = dirs.substr(start, end - start);
            // Empty and relative entries are skipped because they would lead to the current
            // folder.
            if (!dir.empty() && dir[0] == '/' && is_regular_file(dir + "/" + name))
                return dir + "/" + name;
            start = end + 1;
        }
    }
    return {};
}

// A variable that is set but empty still counts: an empty "ZARN_RES." gives an empty name, for
// which search_path finds nothing.
std::string message_file_name() {
    if (const char *full = std::getenv("ZARN_RES.")) return full;
    if (const char *env = std::getenv("MERO_ENV")) return std::string(env) + "/etc/zarn_res";
    return "ZARN_RES.";
}

// Compares by subtraction, so no sum can overflow; testing the offset first keeps the difference
// from going negative. In a file of 100 bytes, offset 90 with length 10 passes and with length 11
// fails.
bool inside_file(long long offset, unsigned long long length) {
    return offset >= 0 && offset <= file_size &&
           length <= static_cast<unsigned long long>(file_size - offset);
}

bool read_at(long offset, void *buffer, std::size_t length) {
    if (!inside_file(offset, length)) return false;
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(buffer, 1, length, file) == length;
}

// Builds the key in the byte layout of an index entry, so memcmp can compare the two. The type is
// cut or padded with spaces to four bytes and the number is big-endian: "err" and 5 give 'e', 'r',
// 'r', ' ', 0, 0, 0, 5.
void make_key(unsigned char key[8], const char *type, int number) {
    std::memset(key, ' ', 4);
    for (int i = 0; i < 4 && type && type[i]; ++i)
        key[i] = static_cast<unsigned char>(type[i]);
    auto n = static_cast<std::uint32_t>(number);
    key[4] = n >> 24;
    key[5] = n >> 16;
    key[6] = n >> 8;
    key[7] = n;
}

// The record's text into last_text; false when it is missing or unreadable.
bool find_record(const char *type, int number) {
    if (!file) {
        show_file_error("No resource file open");
        return false;
    }
    // The 1ULL makes the product 64 bits wide. A count of 0x10000000 times 16 would wrap to 0 in
    // 32 bits and pass the check.
    unsigned long long index_bytes = 1ULL * index_count * message_index_entry_size;
    // Lengths are checked against the file before anything is allocated for them.
    if (!inside_file(index_offset, index_bytes)) {
        show_file_error("Error in reading resource file");
        return false;
    }
    std::vector<unsigned char> index(index_bytes);
    if (!read_at(index_offset, index.data(), index.size())) {
        show_file_error("Error in reading resource file");
        return false;
    }
    unsigned char key[8];
    make_key(key, type, number);
    std::size_t low = 0, high = index_count;
    // The binary search needs the entries sorted by their first eight bytes. A key that is not
    // there gives false without a message, unlike a read error.
    while (low < high) {
        std::size_t mid = low + (high - low) / 2;
        const unsigned char *entry = &index[mid * message_index_entry_size];
        int order = std::memcmp(entry, key, 8);
        if (order < 0)
            low = mid + 1;
        else if (order > 0)
            high = mid;
        else {
            std::uint32_t offset = read_be32(entry + 8), length = read_be32(entry + 12);
            std::string data(inside_file(offset, length) ? length : 0, '\0');
            if (!inside_file(offset, length) || !read_at(offset, data.data(), length)) {
                show_file_error("Error in reading resource file");
                return false;
            }
            last_text.assign(data.c_str());
            return true;
        }
    }
    return false;
}

} // namespace

int message_file_open() {
    message_file_close();
    std::string name = message_file_name();
    std::string path = search_path(name);
    if (!path.empty()) file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::fprintf(stderr, "Can't open %s\n", name.c_str());
        return -1;
    }
    std::fseek(file, 0, SEEK_END);
    // file_size must be set before the first read_at, which checks against it; a file shorter than
    // the header fails there.
    file_size = std::ftell(file);
    unsigned char header[message_file_header_size];
    bool ok = read_at(0, header, sizeof header);
    if (ok && read_be32(header) != message_file_magic) {
        std::fprintf(stderr, "Resource file (%s) invalid format\n", path.c_str());
        ok = false;
    }
    if (ok && read_be32(header + 12) != message_file_version) ok = false;
    if (!ok) {
        message_file_close();
        return -1;
    }
    // These two are stored as read; find_record checks them against the file size at each lookup.
    index_count = read_be32(header + 28);
    index_offset = read_be32(header + 36);
    open_path = path;
    return 0;
}

void message_file_close() {
    if (file) std::fclose(file);
    file = nullptr;
    open_path.clear();
    index_count = index_offset = 0;
    file_size = 0;
}

bool message_file_is_open() {
    return file != nullptr;
}
const char *message_file_path() {
    return open_path.c_str();
}

const char *message_text(const char *type, int number) {
    if (!find_record(type, number)) {
        char text[64];
        // The type is padded to four characters, so "err" and 7 give: Resource ("err ", 7)
        // unavailable.
        std::snprintf(text, sizeof text, "Resource (\"%-4.4s\", %d) unavailable", type ? type : "",
                      number);
        last_text = text;
    }
    return last_text.c_str();
}

std::string message_format(const char *type, int number,
                           std::initializer_list<std::string_view> args) {
    // A copy, because the next lookup replaces the text behind message_text. For the same reason
    // args must not point into an earlier message_text result.
    const std::string format = message_text(type, number);
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        std::size_t length = format.compare(i, 3, "%ld") == 0 ? 3 : 2;
        std::string_view spec = std::string_view(format).substr(i, length);
        if (spec == "%%") {
            out += '%';
            ++i;
        } else if (spec == "%s" || spec == "%d" || spec == "%ld") {
            if (next != args.end()) out += *next++;
            // The loop's own step adds the last character. The format "%s at %d" with the single
            // argument "x" gives "x at ".
            i += length - 1;
        } else {
            out += format[i];
        }
    }
    return out;
}
