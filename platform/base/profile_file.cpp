// A profile is read whole on every call and rewritten whole on every write; the files are
// small and the callers expect each write to be on disk when the call returns.
#include "platform/base/profile_file.h"

#include "platform/base/ascii_case.h"
#include "platform/base/whole_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <sys/stat.h>

namespace {

std::mutex profile_lock;

struct ProfileLine {
    std::string text;   // without its line end
    std::string ending; // "\n", "\r\n" or "" for a last line without one
};

// The section or key name of a line, and what kind of line it is.
enum class LineKind { other, section, entry };
struct ParsedLine {
    LineKind kind = LineKind::other;
    std::string_view name;
    std::string_view value;
    std::string_view written; // the value with its quotes
};

std::string_view trim(std::string_view s) {
    const char *blanks = " \t\r\n";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

ParsedLine parse_line(std::string_view text) {
    std::string_view line = trim(text);
    ParsedLine parsed;
    if (line.empty() || line.front() == ';') return parsed;
    if (line.front() == '[') {
        std::size_t close = line.find(']');
        if (close == std::string_view::npos) return parsed;
        parsed.kind = LineKind::section;
        parsed.name = trim(line.substr(1, close - 1));
        return parsed;
    }
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return parsed;
    parsed.kind = LineKind::entry;
    parsed.name = trim(line.substr(0, equals));
    parsed.value = parsed.written = trim(line.substr(equals + 1));
    if (parsed.value.size() >= 2 && (parsed.value.front() == '"' || parsed.value.front() == '\'') &&
        parsed.value.back() == parsed.value.front())
        parsed.value = parsed.value.substr(1, parsed.value.size() - 2);
    return parsed;
}

// Only a missing file reads as empty: any other failure must not let a write replace what
// could not be read.
bool read_lines(const std::string &file, std::vector<ProfileLine> &lines) {
    lines.clear();
    std::string bytes;
    if (!read_file_whole(file, bytes)) {
        struct stat info;
        return ::stat(file.c_str(), &info) != 0 && errno == ENOENT;
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        ProfileLine line;
        if (end == std::string::npos) {
            line.text = bytes.substr(start);
            start = bytes.size();
        } else {
            bool crlf = end > start && bytes[end - 1] == '\r';
            line.text = bytes.substr(start, end - start - (crlf ? 1 : 0));
            line.ending = crlf ? "\r\n" : "\n";
            start = end + 1;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

// What the readers see: an unreadable file as an empty one.
std::vector<ProfileLine> readable_lines(const std::string &file) {
    std::vector<ProfileLine> lines;
    read_lines(file, lines); // empty when it fails
    return lines;
}

bool write_lines(const std::string &file, const std::vector<ProfileLine> &lines) {
    std::string bytes;
    for (const ProfileLine &line : lines)
        bytes += line.text + line.ending;
    return write_file_whole(file, bytes);
}

// The line end new lines take: the file's own, or "\n" for a new file.
std::string line_ending_of(const std::vector<ProfileLine> &lines) {
    for (const ProfileLine &line : lines)
        if (!line.ending.empty()) return line.ending;
    return "\n";
}

// Where a section lies: its header line and one past its last line; header npos when absent.
struct SectionSpan {
    std::size_t header = std::string::npos;
    std::size_t end = 0;
};

SectionSpan find_section(const std::vector<ProfileLine> &lines, std::string_view section) {
    SectionSpan span;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ParsedLine parsed = parse_line(lines[i].text);
        if (parsed.kind != LineKind::section) continue;
        if (span.header != std::string::npos) {
            span.end = i;
            return span;
        }
        if (same_name_ignoring_case(parsed.name, section)) span.header = i;
    }
    span.end = lines.size();
    return span;
}

std::size_t find_key(const std::vector<ProfileLine> &lines, SectionSpan span,
                     std::string_view key) {
    if (span.header == std::string::npos) return std::string::npos;
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        ParsedLine parsed = parse_line(lines[i].text);
        if (parsed.kind == LineKind::entry && same_name_ignoring_case(parsed.name, key)) return i;
    }
    return std::string::npos;
}

bool lookup(const std::string &file, const std::string &section, const std::string &key,
            std::string &value, bool with_quotes = false) {
    std::vector<ProfileLine> lines = readable_lines(file);
    std::size_t at = find_key(lines, find_section(lines, section), key);
    if (at == std::string::npos) return false;
    const ParsedLine parsed = parse_line(lines[at].text);
    value = std::string(with_quotes ? parsed.written : parsed.value);
    return true;
}

std::string value_or_default(const std::string &file, const std::string &section,
                             const std::string &key, const std::string &default_value,
                             bool with_quotes) {
    std::lock_guard<std::mutex> guard(profile_lock);
    std::string value;
    if (lookup(file, section, key, value, with_quotes)) return value;
    return default_value.substr(0, default_value.find_last_not_of(" \t") + 1);
}

} // namespace

std::string profile_get_string(const std::string &file, const std::string &section,
                               const std::string &key, const std::string &default_value) {
    return value_or_default(file, section, key, default_value, false);
}

std::string profile_get_written_string(const std::string &file, const std::string &section,
                                       const std::string &key, const std::string &default_value) {
    return value_or_default(file, section, key, default_value, true);
}

int profile_get_int(const std::string &file, const std::string &section, const std::string &key,
                    int default_value) {
    std::lock_guard<std::mutex> guard(profile_lock);
    std::string value;
    if (!lookup(file, section, key, value) || value.empty()) return default_value;
    long long number = std::strtoll(value.c_str(), nullptr, 10);
    if (number > INT32_MAX) return INT32_MAX;
    if (number < INT32_MIN) return INT32_MIN;
    return static_cast<int>(number);
}

std::vector<std::string> profile_section_names(const std::string &file) {
    std::lock_guard<std::mutex> guard(profile_lock);
    std::vector<std::string> names;
    for (const ProfileLine &line : readable_lines(file)) {
        ParsedLine parsed = parse_line(line.text);
        if (parsed.kind != LineKind::section) continue;
        bool listed = false;
        for (const std::string &name : names)
            listed = listed || same_name_ignoring_case(name, parsed.name);
        if (!listed) names.emplace_back(parsed.name);
    }
    return names;
}

std::vector<std::string> profile_key_names(const std::string &file, const std::string &section) {
    std::lock_guard<std::mutex> guard(profile_lock);
    std::vector<std::string> names;
    std::vector<ProfileLine> lines = readable_lines(file);
    SectionSpan span = find_section(lines, section);
    if (span.header == std::string::npos) return names;
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        ParsedLine parsed = parse_line(lines[i].text);
        if (parsed.kind != LineKind::entry) continue;
        bool listed = false;
        for (const std::string &name : names)
            listed = listed || same_name_ignoring_case(name, parsed.name);
        if (!listed) names.emplace_back(parsed.name);
    }
    return names;
}

ProfileEntries profile_section_entries(const std::string &file, const std::string &section) {
    std::lock_guard<std::mutex> guard(profile_lock);
    ProfileEntries entries;
    std::vector<ProfileLine> lines = readable_lines(file);
    SectionSpan span = find_section(lines, section);
    if (span.header == std::string::npos) return entries;
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        ParsedLine parsed = parse_line(lines[i].text);
        if (parsed.kind != LineKind::entry) continue;
        bool listed = false;
        for (const auto &entry : entries)
            listed = listed || same_name_ignoring_case(entry.first, parsed.name);
        if (!listed) entries.emplace_back(parsed.name, parsed.value);
    }
    return entries;
}

bool profile_write_section(const std::string &file, const std::string &section,
                           const ProfileEntries &entries) {
    std::lock_guard<std::mutex> guard(profile_lock);
    std::vector<ProfileLine> lines;
    if (!read_lines(file, lines)) return false;
    const std::string ending = line_ending_of(lines);
    SectionSpan span = find_section(lines, section);
    std::vector<ProfileLine> body;
    for (const auto &[key, value] : entries)
        body.push_back({key + "=" + value, ending});
    if (span.header == std::string::npos) {
        if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
        lines.push_back({"[" + section + "]", ending});
        lines.insert(lines.end(), body.begin(), body.end());
        return write_lines(file, lines);
    }
    // Comments and blank lines of the old section stay; its entries go.
    std::vector<ProfileLine> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool in_section = i > span.header && i < span.end;
        if (in_section && parse_line(lines[i].text).kind == LineKind::entry) continue;
        kept.push_back(lines[i]);
        if (i == span.header) kept.insert(kept.end(), body.begin(), body.end());
    }
    return write_lines(file, kept);
}

bool profile_write_string(const std::string &file, const std::string &section,
                          const std::string &key, const std::string &value) {
    std::lock_guard<std::mutex> guard(profile_lock);
    std::vector<ProfileLine> lines;
    if (!read_lines(file, lines)) return false;
    std::string ending = line_ending_of(lines);
    SectionSpan span = find_section(lines, section);
    std::size_t at = find_key(lines, span, key);
    if (at != std::string::npos) {
        std::string name(parse_line(lines[at].text).name);
        lines[at].text = name + "=" + value;
        return write_lines(file, lines);
    }
    if (span.header == std::string::npos) {
        if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
        lines.push_back({"[" + section + "]", ending});
        lines.push_back({key + "=" + value, ending});
        return write_lines(file, lines);
    }
    std::size_t insert_at = span.header + 1;
    for (std::size_t i = span.header + 1; i < span.end; ++i)
        if (parse_line(lines[i].text).kind == LineKind::entry) insert_at = i + 1;
    if (insert_at == lines.size() && lines.back().ending.empty()) lines.back().ending = ending;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at),
                 {key + "=" + value, ending});
    return write_lines(file, lines);
}

// A later entry or section of the same name, hidden behind the first, would stand in for it
// once it is gone; so every one of them goes.
bool profile_delete_key(const std::string &file, const std::string &section,
                        const std::string &key) {
    std::lock_guard<std::mutex> guard(profile_lock);
    std::vector<ProfileLine> lines;
    if (!read_lines(file, lines)) return false;
    SectionSpan span = find_section(lines, section);
    std::size_t at = find_key(lines, span, key);
    if (at == std::string::npos) return true;
    for (; at != std::string::npos; at = find_key(lines, span, key)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        --span.end;
    }
    return write_lines(file, lines);
}

bool profile_delete_section(const std::string &file, const std::string &section) {
    std::lock_guard<std::mutex> guard(profile_lock);
    std::vector<ProfileLine> lines;
    if (!read_lines(file, lines)) return false;
    SectionSpan span = find_section(lines, section);
    if (span.header == std::string::npos) return true;
    for (; span.header != std::string::npos; span = find_section(lines, section))
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span.header),
                    lines.begin() + static_cast<std::ptrdiff_t>(span.end));
    return write_lines(file, lines);
}
