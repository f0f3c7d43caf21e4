#include "builtins/files/file_operations.h"

#include "builtins/builtin_arguments.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The output-converted path of a char or text value with a text, else nothing.
bool output_path(Symbol *v, std::string &path) {
    const char *text = char_or_text_of(v);
    if (!text || !*text) return false;
    path = KelOUT(text);
    return true;
}

// Read-only is the want of every write permission; clearing it gives back the owner's.
bool set_read_only(const char *path, bool read_only) {
    struct stat st {};
    if (::stat(path, &st) != 0) return false;
    mode_t mode = st.st_mode & 07777;
    mode = read_only ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    return ::chmod(path, mode) == 0;
}

bool is_plain_file(const char *path) {
    struct stat st {};
    return ::lstat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

bool delete_plain_file(const char *path) {
    return is_plain_file(path) && ::unlink(path) == 0;
}

// The copy goes to a temporary file beside the destination, which replaces it only when all
// of it was written; a destination that may not be written is left alone.
bool copy_file_whole(const std::string &source, const std::string &destination) {
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {
    }, target{};
    const bool target_exists = ::stat(destination.c_str(), &target) == 0;
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode) ||
        (target_exists &&
         (IsReadOnlyMode(target.st_mode) || ::access(destination.c_str(), W_OK) != 0))) {
        ::close(in);
        return false;
    }
    std::string temporary = destination + ".copy-XXXXXX";
    int out = ::mkstemp(temporary.data());
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (ssize_t n; ok && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            ok = false;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buffer + done, std::size_t(n - done));
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    ok = ok && ::fchmod(out, st.st_mode & 07777) == 0;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    ok = ok && std::rename(temporary.c_str(), destination.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace

Symbol *bi_DeleteFile(Symbol *path) {
    std::string p;
    if (!output_path(path, p)) return NOSYM;
    return logical_answer(delete_plain_file(p.c_str()) || ::rmdir(p.c_str()) == 0);
}

Symbol *bi_DeleteFile2(Symbol *path) {
    std::string p;
    if (!output_path(path, p)) return NOSYM;
    return logical_answer(delete_plain_file(p.c_str()) || delete_plain_file(p.c_str()));
}

Symbol *bi_CopyFile(Symbol *destination, Symbol *source) {
    std::string from, to;
    if (!output_path(source, from) || !output_path(destination, to)) return NOSYM;
    if (!copy_file_whole(from, to)) return NOSYM;
    set_read_only(to.c_str(), false);
    return YESSYM;
}

Symbol *bi_RenameFile(Symbol *new_path, Symbol *old_path) {
    std::string from, to;
    if (!output_path(old_path, from) || !output_path(new_path, to)) return NOSYM;
    set_read_only(from.c_str(), false);
    // The move refuses a destination that exists.
    return logical_answer(
        ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0);
}

Symbol *bi_ChModeFile(Symbol *mode, Symbol *path) {
    const char *p = char_or_text_of(path);
    const char *m = char_or_text_of(mode);
    if (!p || !m || !*m) return MUSYM;
    struct stat st {};
    if (::stat(p, &st) != 0) return NOSYM;
    if (std::strcmp(m, "r") == 0) return logical_answer(set_read_only(p, true));
    if (std::strcmp(m, "w") == 0 || std::strcmp(m, "rw") == 0)
        return logical_answer(set_read_only(p, false));
    return logical_answer(::chmod(p, st.st_mode & 07777) == 0);
}
