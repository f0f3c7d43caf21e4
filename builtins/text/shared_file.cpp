#include "builtins/text/shared_file.h"

#include "engine/errcodes.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/base/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The file "AppendToFile" and "ExtractFromFile" share: the name it was asked for, the path
// it was opened under, and whether it could only be opened for reading.
struct AppendFileState {
    std::string file_name;
    std::string path;
    std::FILE *file = nullptr;
    bool read_only = false;
};

AppendFileState shared_file;

void close_shared_file() {
    if (shared_file.file) std::fclose(shared_file.file);
    shared_file = {};
}

bool open_shared_file(const std::string &name, const std::string &path, bool writable) {
    close_shared_file();
    std::FILE *file = writable ? std::fopen(path.c_str(), "ab+") : nullptr;
    bool read_only = false;
    if (!file) {
        file = std::fopen(path.c_str(), "rb");
        read_only = true;
    }
    if (!file) return false;
    shared_file = {name, path, file, read_only};
    return true;
}

bool is_file(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

struct FoundFile {
    std::string path;
    bool writable; // found in the program's or the current folder
};

// A name with a folder is taken as it is; a bare name is looked for in the program's folder,
// the current folder and the folders of PATH, and only the first two may be written.
std::optional<FoundFile> search_file(const std::string &name) {
    if (name.find('/') != std::string::npos) {
        if (is_file(name)) return FoundFile{name, true};
        return std::nullopt;
    }
    for (const std::string &folder : {program_folder(), std::string(".")}) {
        std::string path = folder + "/" + name;
        if (is_file(path)) return FoundFile{path, true};
    }
    const char *search = std::getenv("PATH");
    std::string folders = search ? search : "";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t colon = folders.find(':', start);
        std::string folder =
            folders.substr(start, colon == std::string::npos ? colon : colon - start);
        if (!folder.empty() && folder[0] == '/' && is_file(folder + "/" + name))
            return FoundFile{folder + "/" + name, false};
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return std::nullopt;
}

bool valid_range(std::int32_t start, std::int32_t end) {
    if (start < 0) return end <= 0 && end >= start;
    return end >= 0 && end >= start;
}

} // namespace

Symbol *bi_AppendToFile(Symbol *file_name, Symbol *text) {
    if (value_type(file_name) != TYPE_CHAR || !value_text(file_name)) return MUSYM;
    const char *bytes = nullptr;
    if (!is_no_value(text)) {
        int type = value_type(text);
        if (type != TYPE_CHAR && type != TYPE_TEXT) return MUSYM;
        bytes = value_text(text);
    }
    const std::string name = value_text(file_name);
    if (!shared_file.file || shared_file.file_name != name || shared_file.read_only) {
        close_shared_file();
        std::FILE *file = std::fopen(name.c_str(), "ab+");
        if (!file) {
            report_value_error(file_name, ERR_FILE_NOT_WRITABLE);
            return NOSYM;
        }
        shared_file = {name, name, file, false};
    }
    std::size_t length = bytes ? std::strlen(bytes) : 0;
    bool written = std::fwrite(bytes ? bytes : "", 1, length, shared_file.file) == length;
    return std::fflush(shared_file.file) == 0 && written ? YESSYM : NOSYM;
}

Symbol *bi_ExtractFromFile(Symbol *end, Symbol *start, Symbol *file_name) {
    std::optional<std::int32_t> from = int_of(start), to = int_of(end);
    if (value_type(file_name) != TYPE_CHAR || !value_text(file_name) || !from || !to ||
        !valid_range(*from, *to))
        return MUSYM;
    const std::string name = value_text(file_name);
    if (!shared_file.file || shared_file.file_name != name) {
        close_shared_file();
        std::optional<FoundFile> found = search_file(name);
        if (!found) {
            report_value_error(file_name, ERR_FILE_NOT_FOUND);
            return NOSYM;
        }
        if (!open_shared_file(name, found->path, found->writable)) return NOSYM;
    }
    struct stat st {};
    if (std::fflush(shared_file.file) != 0 || ::fstat(::fileno(shared_file.file), &st) != 0)
        return NOSYM;
    const std::int64_t size = st.st_size;
    std::int64_t length = std::int64_t(*to) - *from;
    std::int64_t position = *from;
    if (*from < 0) {
        position = size + *from;
        if (position < 0) {
            position = 0;
            length = std::max<std::int64_t>(size + *to, 0);
        }
    }
    length = std::min(length, size);
    if (size == 0 || length == 0) return make_char("");
    if (std::fseek(shared_file.file, long(position), SEEK_SET) != 0) {
        report_value_error(file_name, ERR_FILE_NOT_WRITABLE);
        return NOSYM;
    }
    std::string bytes(std::size_t(length), '\0');
    std::size_t read = std::fread(bytes.data(), 1, bytes.size(), shared_file.file);
    if (read == 0) return NOSYM;
    bytes.resize(read);
    return std::strchr(bytes.c_str(), '\n') ? make_text(bytes.c_str()) : make_char(bytes.c_str());
}

Symbol *bi_CloseAppendFile() {
    close_shared_file();
    return YESSYM;
}
