#include "builtins/files/file_listing.h"

#include "builtins/builtin_arguments.h"
#include "builtins/files/drive_ready.h"
#include "builtins/files/file_operations.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/xtmain.h"
#include "platform/base/program_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LISTING_LINE_END = "\r\n";
constexpr std::size_t LISTING_SIZE_WIDTH = 11;

// The folder part with its trailing "/" and the name part of a pattern; a pattern that is not
// absolute belongs to the program's folder.
struct ListingPattern {
    std::string folder;
    std::string name;
};

ListingPattern split_listing_pattern(const std::string &pattern) {
    std::string resolved = pattern;
    if (resolved.empty() || resolved[0] != '/') resolved = program_folder() + "/" + resolved;
    std::size_t slash = resolved.rfind('/');
    return {resolved.substr(0, slash + 1), resolved.substr(slash + 1)};
}

bool is_hidden_name(std::string_view name) {
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

bool template_needs_status(std::string_view line_template) {
    for (std::string_view word : {"date", "time", "size", "attr"})
        if (line_template.find(word) != std::string_view::npos) return true;
    return false;
}

// The creation time where the file system keeps one, else the last change of the inode.
std::time_t creation_time_of(const std::string &path, const struct stat &st) {
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        return static_cast<std::time_t>(sx.stx_btime.tv_sec);
    return st.st_ctime;
}

void read_entry_status(const std::string &path, ListingEntry &entry) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    entry.folder = S_ISDIR(st.st_mode);
    entry.size = entry.folder ? 0 : static_cast<std::uint64_t>(st.st_size);
    entry.written = st.st_mtime;
    entry.created = creation_time_of(path, st);
    entry.read_only = IsReadOnlyMode(st.st_mode) || ::access(path.c_str(), W_OK) != 0;
}

bool entry_of_kind(const ListingEntry &entry, ListingKind kind) {
    switch (kind) {
    case ListingKind::all:
        return true;
    case ListingKind::files:
        return !entry.folder && !entry.hidden;
    case ListingKind::folders:
        return entry.folder && !entry.hidden && entry.name != "." && entry.name != "..";
    }
    return false;
}

std::string local_time_text(std::time_t t, const char *format, bool date) {
    std::tm tm{};
    localtime_r(&t, &tm);
    std::array<char, 32> text{};
    if (date)
        std::snprintf(text.data(), text.size(), format, tm.tm_year + 1900, tm.tm_mon + 1,
                      tm.tm_mday);
    else
        std::snprintf(text.data(), text.size(), format, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text.data();
}

// Backtracks only to the last "*", so a pattern of many stars stays quick.
bool matches_from(std::string_view p, std::string_view n) {
    std::size_t pi = 0, ni = 0, star = std::string_view::npos, star_n = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            star_n = ni;
        } else if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ni = ++star_n;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

} // namespace

bool NameMatchesPattern(std::string_view pattern, std::string_view name) {
    if (matches_from(pattern, name)) return true;
    // As the system's search does: "x.*" also takes "x" and "*.*" every name.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return matches_from(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

std::string ListingSize(const ListingEntry &entry) {
    if (entry.folder) return std::string(LISTING_SIZE_WIDTH, ' ');
    std::string digits = std::to_string(entry.size);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (grouped.size() < LISTING_SIZE_WIDTH)
        grouped.insert(0, LISTING_SIZE_WIDTH - grouped.size(), ' ');
    return grouped;
}

std::string ListingLine(std::string_view line_template, const ListingEntry &entry,
                        std::string_view shown_name) {
    std::string line;
    std::size_t i = 0;
    auto at = [&](std::string_view word) {
        if (line_template.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    };
    while (i < line_template.size()) {
        if (at("name"))
            line += shown_name;
        else if (at("date"))
            line += local_time_text(entry.written, "%04d/%02d/%02d", true);
        else if (at("createdate"))
            line += local_time_text(entry.created, "%04d/%02d/%02d", true);
        else if (at("createtime"))
            line += local_time_text(entry.created, "%02d:%02d:%02d", false);
        else if (at("timesec"))
            line += local_time_text(entry.written, "%02d:%02d:%02d", false);
        else if (at("time"))
            line += local_time_text(entry.written, "%02d:%02d", false);
        else if (at("size"))
            line += ListingSize(entry);
        else if (at("attr")) {
            line += entry.read_only ? 'r' : ' ';
            line += entry.hidden ? 'h' : ' ';
            line += "  "; // no system or archive attribute here
        } else
            line += line_template[i++];
    }
    return line;
}

std::string ListDirectory(const std::string &pattern, ListingKind kind, bool full_paths,
                          std::string_view line_template) {
    ListingPattern p = split_listing_pattern(pattern);
    std::string folder_shown = full_paths ? fs::path(p.folder).lexically_normal().string() : "";
    const bool needs_status = template_needs_status(line_template);
    const bool name_only = line_template == "name";
    const bool every_name = p.name == "*" || p.name == "*.*";
    std::string listing;
    std::string path = p.folder;
    auto add = [&](ListingEntry &entry) {
        if (needs_status) {
            path.resize(p.folder.size());
            path += entry.name;
            read_entry_status(path, entry);
        }
        if (!entry_of_kind(entry, kind)) return;
        if (full_paths) {
            std::string shown = folder_shown + entry.name;
            listing += name_only ? shown : ListingLine(line_template, entry, shown);
        } else {
            listing += name_only ? entry.name : ListingLine(line_template, entry, entry.name);
        }
        listing += LISTING_LINE_END;
    };
    DIR *dir = ::opendir(p.folder.empty() ? "/" : p.folder.c_str());
    if (!dir) return listing;
    // The folder's own two entries come first, as the system's search gives them.
    for (const char *dot : {".", ".."}) {
        if (!NameMatchesPattern(p.name, dot)) continue;
        ListingEntry entry{dot, true};
        add(entry);
    }
    ListingEntry entry;
    while (const dirent *d = ::readdir(dir)) {
        std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        if (!every_name && !NameMatchesPattern(p.name, name)) continue;
        entry = {};
        entry.name = name;
        entry.hidden = is_hidden_name(name);
        if (kind != ListingKind::all && !needs_status) {
            if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
                struct stat st {};
                path.resize(p.folder.size());
                path += entry.name;
                entry.folder = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            } else {
                entry.folder = d->d_type == DT_DIR;
            }
        }
        add(entry);
    }
    ::closedir(dir);
    return listing;
}

std::vector<std::string> MatchingFileNames(const std::string &pattern) {
    const std::string listing = ListDirectory(pattern, ListingKind::files, false, "name");
    std::vector<std::string> names;
    for (std::size_t at = 0, end; (end = listing.find(LISTING_LINE_END, at)) != std::string::npos;
         at = end + LISTING_LINE_END.size())
        names.push_back(listing.substr(at, end - at));
    return names;
}

std::string StripListingPaths(std::string_view text, bool strip_folders, bool strip_extensions) {
    std::string result;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t cr = text.find('\r', start);
        std::string_view line = text.substr(start, cr == std::string_view::npos ? cr : cr - start);
        if (strip_folders) {
            std::size_t cut = line.rfind('\\');
            if (cut == std::string_view::npos) cut = line.rfind('/');
            if (cut == std::string_view::npos) cut = line.rfind(':');
            if (cut != std::string_view::npos) line.remove_prefix(cut + 1);
        }
        if (strip_extensions && !line.empty()) {
            std::size_t dot = line.rfind('.');
            // A dot that opens the whole text stays.
            if (dot != std::string_view::npos && !(dot == 0 && result.empty()))
                line = line.substr(0, dot);
        }
        result += line;
        if (cr == std::string_view::npos) break;
        result += LISTING_LINE_END;
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
        if (start == text.size()) break;
    }
    return result;
}

namespace {

Symbol *listing_value(Symbol *pattern, ListingKind kind, bool full_paths,
                      std::string_view line_template) {
    const char *p = char_or_text_of(pattern);
    if (!p) return MUSYM;
    std::string listing = ListDirectory(p, kind, full_paths, line_template);
    return make_text(convert_input_text(listing.c_str()));
}

Symbol *listing_with_template(Symbol *line_template, Symbol *pattern, ListingKind kind,
                              bool full_paths) {
    const char *t = value_type(line_template) == TYPE_CHAR ? value_text(line_template) : nullptr;
    if (!t || !*t) return MUSYM;
    return listing_value(pattern, kind, full_paths, t);
}

bool path_exists(const char *path) {
    struct stat st {};
    return ::stat(path, &st) == 0;
}

bool exists_here_or_in_reference(const std::string &path) {
    if (path_exists(path.c_str())) return true;
    const char *reference = get_reference_path();
    return reference && path_exists((std::string(reference) + "/" + path).c_str());
}

} // namespace

Symbol *bi_mr_ls(Symbol *pattern) {
    return listing_value(pattern, ListingKind::all, false, "name");
}

Symbol *bi_mr_ls_max(Symbol *pattern) {
    const char *text = char_or_text_of(pattern);
    if (!text || !*text) return make_int(0);
    return make_int(static_cast<std::int32_t>(MatchingFileNames(KelOUT(text)).size()));
}

Symbol *bi_mr_ls_file(Symbol *n, Symbol *pattern) {
    const char *text = char_or_text_of(pattern);
    if (!text || !*text || value_type(n) != TYPE_INT || value_int(n) < 1) return NOSYM;
    const std::string pattern_text = KelOUT(text);
    const std::vector<std::string> names = MatchingFileNames(pattern_text);
    const auto index = static_cast<std::size_t>(value_int(n)) - 1;
    if (index >= names.size()) return NOSYM;
    const std::size_t slash = pattern_text.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : pattern_text.substr(0, slash + 1);
    return make_char(convert_input_text((folder + names[index]).c_str()));
}

Symbol *bi_mr_ls_filelist(Symbol *pattern) {
    return listing_value(pattern, ListingKind::files, true, "name");
}

Symbol *bi_mr_ls_folderlist(Symbol *pattern) {
    return listing_value(pattern, ListingKind::folders, false, "name");
}

Symbol *bi_mr_filelist(Symbol *line_template, Symbol *pattern) {
    return listing_with_template(line_template, pattern, ListingKind::files, true);
}

Symbol *bi_mr_folderlist(Symbol *line_template, Symbol *pattern) {
    return listing_with_template(line_template, pattern, ListingKind::folders, false);
}

Symbol *bi_mr_strip_path(Symbol *strip_extensions, Symbol *strip_folders, Symbol *text) {
    if (!(strip_folders->flags & FLAG_LOGICAL) || !(strip_extensions->flags & FLAG_LOGICAL))
        return MUSYM;
    const char *t = char_or_text_of(text);
    if (!t && !is_no_value(text) && value_type(text) != TYPE_CHAR && value_type(text) != TYPE_TEXT)
        return MUSYM;
    std::string stripped = StripListingPaths(t ? t : "", !is_logical_word(strip_folders, "no"),
                                             !is_logical_word(strip_extensions, "no"));
    return make_text(convert_input_text(stripped.c_str()));
}

Symbol *bi_file_exists(Symbol *path) {
    const char *p = char_or_text_of(path);
    if (!p || !*p) return NOSYM;
    const std::string out = KelOUT(p);
    if (exists_here_or_in_reference(out)) return YESSYM;
    switch (CheckDriveReady(out)) {
    case DriveState::unknown:
        return NOSYM;
    case DriveState::cancelled:
        return MUSYM;
    case DriveState::ready:
        break;
    }
    return logical_answer(exists_here_or_in_reference(out));
}

Symbol *bi_is_folder(Symbol *path) {
    const char *p = char_or_text_of(path);
    if (!p || !*p) return NOSYM;
    struct stat st {};
    if (::stat(p, &st) != 0 || !S_ISDIR(st.st_mode)) return NOSYM;
    return logical_answer(!is_hidden_name(fs::path(p).filename().string()));
}

Symbol *bi_mr_cur_path() {
    std::error_code error;
    std::string folder = fs::current_path(error).string();
    if (error) return MUSYM;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return make_char(convert_input_text(folder.c_str()));
}

Symbol *bi_set_path(Symbol *folder) {
    const char *f = char_or_text_of(folder);
    if (!f || !*f) return NOSYM;
    return logical_answer(::chdir(KelOUT(f)) == 0);
}

Symbol *bi_mr_own_path() {
    std::string folder = program_folder();
    if (folder.empty()) return MUSYM;
    if (folder.back() != '/') folder += '/';
    return make_char(convert_input_text(folder.c_str()));
}

Symbol *bi_test_date(Symbol *value) {
    char *text = value_to_string(value);
    bool date = text && *text && date_text_to_day_number(text) != 0;
    engine_free(text);
    return logical_answer(date);
}
