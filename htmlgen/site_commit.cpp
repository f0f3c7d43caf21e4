// Writing and committing site files. A page goes to a temporary file first; the commit keeps
// the old file (and its date) when nothing changed and renames the new one over it otherwise,
// so a failure midway leaves the old page.
#include "htmlgen/code_formatter.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include "platform/base/code_page.h"
#include "platform/base/program_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string file_system_path(std::string_view path) {
    return code_page_to_utf8(ansi_code_page(), path);
}

namespace {

bool file_exists(const std::string &path) {
    struct stat info {};
    return stat(file_system_path(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool write_all(int fd, const char *bytes, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The text as it leaves the engine, written over the file, which stays open for its commit;
// -1 when it cannot be written.
int write_output_text(const std::string &path, const std::string &text) {
    int fd = ::open(file_system_path(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    const char *out = KelOUT(text.c_str());
    if (!write_all(fd, out, out ? std::strlen(out) : 0) || ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool read_all(int fd, char *buffer, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::read(fd, buffer, size);
        if (n <= 0) return false;
        buffer += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Whether the file at the path holds exactly the bytes of the open file.
bool same_content(int temporary, off_t size, const std::string &final_path) {
    int fd = ::open(file_system_path(final_path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool same = fstat(fd, &info) == 0 && info.st_size == size;
    constexpr std::size_t CHUNK = 64 * 1024;
    static char a[CHUNK], b[CHUNK];
    for (off_t done = 0; same && done < size;) {
        std::size_t n = static_cast<std::size_t>(std::min<off_t>(CHUNK, size - done));
        same = read_all(temporary, a, n) && read_all(fd, b, n) && std::memcmp(a, b, n) == 0;
        done += static_cast<off_t>(n);
    }
    ::close(fd);
    return same;
}

void log_file(const std::string &final_path, std::time_t when, bool main_page) {
    HtmlSaveState &s = save_state();
    std::string relative = final_path;
    if (relative.size() > s.output_folder.size() &&
        relative.compare(0, s.output_folder.size(), s.output_folder) == 0)
        relative.erase(0, s.output_folder.size());
    std::string line = site_log_date(when) + relative + "\n";
    bool listed = s.site_log.compare(0, line.size(), line) == 0 ||
                  s.site_log.find("\n" + line) != std::string::npos;
    if (listed) return;
    if (main_page)
        s.site_log.insert(0, line);
    else
        s.site_log += line;
}

// The commit of the temporary file open at its start; the descriptor is closed.
int commit_open_file(int temporary, const std::string &final_path,
                     const std::string &temporary_path, bool main_page) {
    struct stat info {};
    if (fstat(temporary, &info) != 0) {
        ::close(temporary);
        return HTML_RESULT_NOT_WRITTEN;
    }
    std::time_t when = info.st_mtime;
    int result = HTML_RESULT_DONE;
    if (final_path != temporary_path) {
        const std::string final_file = file_system_path(final_path);
        const std::string temporary_file = file_system_path(temporary_path);
        bool unchanged = same_content(temporary, info.st_size, final_path);
        struct stat old {};
        if (unchanged && stat(final_file.c_str(), &old) == 0) when = old.st_mtime;
        if (unchanged) {
            ::unlink(temporary_file.c_str());
        } else if (std::rename(temporary_file.c_str(), final_file.c_str()) != 0) {
            ::unlink(temporary_file.c_str());
            result = HTML_RESULT_NOT_WRITTEN;
        }
    }
    if (::close(temporary) != 0) result = HTML_RESULT_NOT_WRITTEN;
    if (result == HTML_RESULT_DONE) log_file(final_path, when, main_page);
    return result;
}

} // namespace

std::string site_log_date(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d ", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

int CommitPageFile(const std::string &final_path, const std::string &temporary_path,
                   bool main_page) {
    int temporary = ::open(file_system_path(temporary_path).c_str(), O_RDONLY | O_CLOEXEC);
    if (temporary < 0) return HTML_RESULT_NOT_WRITTEN;
    return commit_open_file(temporary, final_path, temporary_path, main_page);
}

int WritePageOutput(const std::string &final_path, const std::string &temporary_path,
                    std::string text, std::uint16_t code_case, bool main_page) {
    if (code_case != 0)
        site_code_formatter().Format(text.data(), text.data() + text.size(), code_case);
    // The commit reads the temporary file through the descriptor that wrote it.
    int temporary = write_output_text(temporary_path, text);
    if (temporary < 0) return HTML_RESULT_NOT_WRITTEN;
    return commit_open_file(temporary, final_path, temporary_path, main_page);
}

std::string WriteSiteTextFile(std::string_view title, std::string_view text,
                              std::string_view suffix) {
    HtmlSaveState &s = save_state();
    std::string content;
    if (title.find("RSS News Feed") != std::string_view::npos) {
        content = text;
    } else {
        content = "/*--- Kolbrecht Tessary " + std::string(title) + " ---*/\n\n";
        content += text;
        content += "\n\n/*--- EndOfFile ---*/\n";
    }
    CharReplace(content, '\r', ' ');
    std::string name;
    if (title.find("Document Script") != std::string_view::npos ||
        title.find("Document Style") != std::string_view::npos ||
        title.find("External Script") != std::string_view::npos) {
        name = s.current_file_name;
    } else {
        name = MakePageFileName(s.current_file_name, "", s.current_page, false);
        std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot != 0) name.erase(dot);
    }
    name += suffix;
    to_lower_ascii(name);
    WritePageOutput(s.output_folder + name, s.output_folder + "tmp.tmp", content, 0, false);
    return name;
}

std::string ResolveSourceFile(std::string_view name) {
    if (name.empty()) return {};
    std::string given(name);
    if (file_exists(given)) return given;
    static const std::string program = program_folder() + "/";
    std::string_view rest = name;
    while (!rest.empty() && (rest[0] == '/' || rest[0] == '\\'))
        rest.remove_prefix(1);
    const HtmlSaveState &s = save_state();
    for (const std::string &folder : {program, s.source_folder, s.data_folder}) {
        if (folder.empty()) continue;
        std::string path = folder + std::string(folder == program ? rest : name);
        if (file_exists(path)) return path;
    }
    return {};
}

namespace {

// Copies without ever replacing an existing target; the copy is the user's to change.
bool copy_new_file(const std::string &from, const std::string &to) {
    int in = ::open(file_system_path(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const std::string target = file_system_path(to);
    int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    static char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!write_all(out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    ok = (::close(out) == 0) && ok;
    if (!ok) ::unlink(target.c_str());
    return ok;
}

} // namespace

std::string CopyFileToSite(std::string_view source, unsigned kind_bits) {
    HtmlSaveState &s = save_state();
    if (source.empty() || !s.written_files) return {};
    std::string path = ResolveSourceFile(source);
    if (path.empty()) return {};
    std::string folder, name;
    SplitFolderAndName(path, folder, name);
    CharReplace(name, '\'', '_');
    to_lower_ascii(name);
    if (!is_safe_site_name(name)) return {};
    if (auto known = s.written_files->find(path); known != s.written_files->end())
        return known->second;
    if (kind_bits == MEDIA_UNKNOWN) kind_bits = GetWebMediaKind(name);
    std::string site_name = name;
    if ((kind_bits & MEDIA_IMAGE_KINDS) && EnsureSiteSubfolder(s.image_folder))
        site_name = s.image_folder + name;
    else if ((kind_bits & MEDIA_LINKED_KINDS) && EnsureSiteSubfolder(s.link_folder))
        site_name = s.link_folder + name;
    std::string target = s.output_folder + site_name;
    if (!file_exists(target)) {
        if (!copy_new_file(path, target)) return {};
        ::chmod(file_system_path(target).c_str(), 0644);
    }
    CommitPageFile(target, target, false);
    (*s.written_files)[path] = site_name;
    return site_name;
}
