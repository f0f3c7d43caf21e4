// Files are read and written in binary; to_file writes a file whole or not at all (the
// platform's whole-file writer: links followed, modes kept, hard links kept, a file the user
// may not write refused).
#include "builtin_file.h"

#include "builtin_args.h"
#include "compile_state.h"
#include "convert.h"
#include "errcodes.h"
#include "history.h"
#include "kelmem.h"
#include "platform/base/program_folder.h"
#include "platform/base/whole_file.h"
#include "runscript.h"
#include "space.h"
#include "textborder.h"
#include "value.h"
#include "xtmain.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr int esc = 0x1B;
// Compared with compile_depth before the file is looked up: a load at depth 99 still runs, one at
// depth 100 is refused.
constexpr int load_file_nesting_limit = 100;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;
// The returned File closes itself when it goes out of scope. A failed open gives an empty File, on
// which unique_ptr does not call fclose, so callers need only test it.
File open_file(const std::string &path, const char *mode) {
    return File(std::fopen(path.c_str(), mode), std::fclose);
}

bool is_regular_file(const std::string &path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes, while folders and devices
    // do not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string searched(const std::string &name) {
    if (name.empty()) return {};
    // A name with a slash is tested only as given; the program folder and PATH serve bare names
    // alone.
    if (name.find('/') != std::string::npos) return is_regular_file(name) ? name : std::string();
    std::string in_program = program_folder() + "/" + name;
    if (is_regular_file(name)) return name;
    if (is_regular_file(in_program)) return in_program;
    const char *path = std::getenv("PATH");
    // Takes one folder per turn from the front of the list; the last one has no colon after it and
    // empties rest, which ends the loop. Empty entries are skipped.
    for (std::string rest = path ? path : ""; !rest.empty();) {
        std::size_t colon = rest.find(':');
        std::string dir = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        if (!dir.empty() && is_regular_file(dir + "/" + name)) return dir + "/" + name;
    }
    return {};
}

bool read_whole(const std::string &path, std::string &out) {
    File f = open_file(path, "rb");
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    long size = std::ftell(f.get());
    if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
    out.resize(static_cast<std::size_t>(size));
    // A short read counts as failure, so the caller does not run part of a file. An empty file
    // succeeds with an empty string.
    return std::fread(out.data(), 1, out.size(), f.get()) == out.size();
}

// One byte after ESC: true when ESC b1 b2 switches the two-byte mode (and sets it).
bool escape_sequence(std::FILE *f, bool &two_byte) {
    int b1 = get_file_char(f);
    // The second byte is read only when the first can begin a switch; otherwise b2 stays -1 and is
    // not pushed back.
    int b2 = b1 == 0x24 || b1 == 0x28 ? get_file_char(f) : -1;
    // The assignment is also the result: 0x24 0x42 turns the mode on and returns true. The next
    // line turns it off for 0x28 0x42 and negates the false, so that too returns true.
    if (b1 == 0x24 && (b2 == 0x40 || b2 == 0x42)) return two_byte = true;
    if (b1 == 0x28 && (b2 == 0x4A || b2 == 0x42 || b2 == 0x48)) return !(two_byte = false);
    // Pushed back in reverse order, so that b1 is read again before b2. The caller then keeps the
    // ESC itself as an ordinary character.
    if (b2 >= 0) unget_file_char(b2);
    if (b1 >= 0) unget_file_char(b1);
    return false;
}

std::string read_text_file(std::FILE *f) {
    std::string out;
    bool two_byte = false;
    for (int c; (c = get_file_char(f)) != -1;) {
        if (c == esc && escape_sequence(f, two_byte)) continue;
        // In two-byte mode the high bit turns the seven-bit codes into their EUC form: 0x24 0x22
        // becomes 0xA4 0xA2.
        out += static_cast<char>(two_byte ? c | 0x80 : c);
    }
    return out;
}

// Free bytes of the file system that holds path (its folder when the file does not exist);
// -1 when it cannot be told.
long long free_bytes_for(const std::string &path) {
    struct statvfs fs {};
    std::size_t slash = path.rfind('/');
    // A path without a slash lies in the current folder, and "/name" keeps its one slash so that
    // the root folder is asked instead of an empty name.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    if (::statvfs(path.c_str(), &fs) != 0 && ::statvfs(folder.c_str(), &fs) != 0) return -1;
    return static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
}

} // namespace

bool expand_file_path(const char *path, std::string &expanded) {
    std::string out;
    // With HOME set to /home/u, "$HOME/a.txt" becomes "/home/u/a.txt". The name runs to the next
    // slash or the end, so a second "$" before that slash belongs to the name. The result is
    // assigned only at the end, which leaves expanded untouched when a variable is unset.
    for (const char *p = path ? path : ""; *p;) {
        if (*p != '$') {
            out += *p++;
            continue;
        }
        const char *end = std::strchr(p + 1, '/');
        std::string name(p + 1, end ? end - p - 1 : std::strlen(p + 1));
        const char *value = std::getenv(name.c_str());
        if (!value) return false;
        out += value;
        p += 1 + name.size();
    }
    expanded = convert_output_text(out.c_str());
    return true;
}

std::string find_script_file(const char *name) {
    std::string plain = convert_output_text(name ? name : "");
    std::string found = searched(plain);
    const char *reference = get_reference_path();
    if (found.empty() && reference && *reference)
        found = searched(std::string(reference) + "/" + plain);
    return found;
}

Symbol *bi_load_file(Symbol *name) {
    if (name->kind != KIND_VALUE || name->type != TYPE_CHAR)
        return refuse(name, ERR_LOAD_FILE_ARGUMENT);
    // Files that load each other would otherwise nest until the stack runs out.
    if (compile_state().compile_depth >= load_file_nesting_limit)
        return refuse(name, ERR_LOAD_FILE_NESTING);
    std::string path = find_script_file(string_of(name));
    if (path.empty()) return refuse(name, ERR_FILE_NOT_FOUND);
    std::string text;
    if (!read_whole(path, text)) return refuse(name, ERR_FILE_NOT_RUN);
    // The script runs in the anchor space. The caller's space is put back before the outcome is
    // looked at, so a failed run restores it as well.
    std::int16_t saved = current_space();
    set_current_space(anchor_space);
    int ran = RunScriptText(convert_input_text(text.c_str()), 2);
    set_current_space(saved);
    return ran == 0 ? refuse(name, ERR_FILE_NOT_RUN) : YESSYM;
}

Symbol *bi_from_file(Symbol *name) {
    if (!is_string_value(name)) return refuse(name, ERR_NOT_A_STRING);
    std::string path = find_script_file(string_of(name));
    File f = path.empty() ? File(nullptr, std::fclose) : open_file(path, "rb");
    if (!f) return refuse(name, ERR_FILE_NOT_FOUND);
    return new_text_result(read_text_file(f.get()));
}

Symbol *bi_to_file(Symbol *name, Symbol *text) {
    if (!is_string_value(text)) return refuse(text, ERR_NOT_A_STRING);
    // An empty name is refused, while an empty text is accepted and gives an empty file.
    if (!is_string_value(name) || !*string_of(name)) return refuse(name, ERR_NOT_A_STRING);
    const char *content = string_of(text);
    std::string path;
    if (!expand_file_path(string_of(name), path)) return refuse(name, ERR_FILE_NOT_WRITABLE);
    long long free_space = free_bytes_for(path);
    // Too little room answers NOSYM without a report, before the file is touched. An unknown
    // amount (-1) does not block the write.
    if (free_space >= 0 && free_space < static_cast<long long>(std::strlen(content))) return NOSYM;
    return write_file_whole(path, content) ? YESSYM : refuse(name, ERR_FILE_NOT_WRITABLE);
}

Symbol *bi_get_environment_value(Symbol *name) {
    if (!is_string_value(name)) {
        report_error(name, nil_symbol(), ERR_ENVIRONMENT_ARGUMENT, 2);
        // A wrong argument is reported but still gives an empty char value, not NOSYM, so the
        // result is a char value on every path.
        return new_char_value(nullptr, nullptr);
    }
    const char *value = std::getenv(convert_output_text(string_of(name)));
    return new_char_value(nullptr, value ? convert_input_text(value) : nullptr);
}

Symbol *bi_put_env(Symbol *assignment) {
    if (!is_string_value(assignment)) return refuse(assignment, ERR_ENVIRONMENT_ARGUMENT);
    std::string text = convert_output_text(string_of(assignment));
    std::size_t equals = text.find('=');
    // The name must not be empty: "=x" and a text without "=" give NOSYM without a report. Only
    // the first "=" splits, so "A=b=c" sets A to "b=c", replacing an earlier value.
    if (equals == 0 || equals == std::string::npos) return NOSYM;
    return ::setenv(text.substr(0, equals).c_str(), text.c_str() + equals + 1, 1) == 0 ? YESSYM
                                                                                       : NOSYM;
}

Symbol *bi_dump_screen() {
    return new_text_value(nullptr, nullptr);
}
