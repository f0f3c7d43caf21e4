/*
 * Turns the text of an INI file into an ordered list of sections and answers lookups from that
 * list. Open drops the previous file, reads the new one, decodes it if it starts with the UTF-16
 * mark and parses it line by line. Both getters go through Find and differ in their defaults and
 * in how they cut a value. The utf16_ flag set by Open selects between two sets of answering
 * rules, so it must always match the loaded sections.
 */
#include "launchers/frontdoor/ini_file.h"

#include "platform/base/ascii_case.h"
#include "platform/base/code_page.h"
#include "platform/base/program_folder.h"
#include "platform/base/whole_file.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kMaxLineBytes = 4095;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string trimmed(const std::string &text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin]))
        ++begin;
    while (end > begin && is_blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Only one matching pair is removed: "a" in double quotes loses them, while a lone quote or two
// different ones stay.
std::string unquoted(const std::string &value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// One line of the file, already cut to its limit: a section header, an entry or nothing.
void parse_line(const std::string &raw, std::vector<IniSection> &sections) {
    const std::string line = trimmed(raw);
    if (line.empty() || line[0] == ';') return;
    if (line[0] == '[') {
        // The last bracket closes the name, so "[a]b]" names the section "a]b". A header without a
        // closing bracket or with a blank name falls through and is tried as an entry.
        const std::size_t close = line.rfind(']');
        if (close != std::string::npos) {
            std::string name = trimmed(line.substr(1, close - 1));
            if (!name.empty()) {
                sections.push_back({std::move(name), {}});
                return;
            }
        }
    }
    // The first equals sign divides the line, so "a=b=c" has the key "a" and the value "b=c".
    // Entries ahead of the first section have nowhere to go and are dropped.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || sections.empty()) return;
    std::string key = trimmed(line.substr(0, equals));
    if (key.empty()) return;
    std::string value = line.substr(equals + 1);
    // For a value of blanks only the search gives npos, and the minimum turns that into the full
    // length, so everything is erased.
    value.erase(0, std::min(value.size(), value.find_first_not_of(" \t\r\n\v\f")));
    // Blanks are stripped before the quotes, so those inside the quotes survive as part of the
    // value.
    sections.back().entries.push_back({std::move(key), unquoted(value)});
}

std::size_t copy_cut(const std::string &text, char *out, std::size_t out_size) {
    if (out_size == 0) return 0;
    // One place is held back for the terminator: "hello" into 4 bytes gives "hel" and the answer
    // 3.
    const std::size_t n = std::min(text.size(), out_size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return n;
}

std::size_t copy_cut16(const std::u16string &text, char16_t *out, std::size_t out_size) {
    if (out_size == 0) return 0;
    const std::size_t n = std::min(text.size(), out_size - 1);
    std::copy_n(text.data(), n, out);
    out[n] = u'\0';
    return n;
}

} // namespace

std::vector<IniSection> parse_ini_text(const std::string &text) {
    std::vector<IniSection> sections;
    std::size_t at = 0;
    while (at < text.size()) {
        // Skipping the whole run of line ends covers CR, LF and CRLF files alike, and blank lines
        // with them.
        while (at < text.size() && (text[at] == '\r' || text[at] == '\n'))
            ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' &&
               end - at < kMaxLineBytes)
            ++end;
        if (end > at) parse_line(text.substr(at, end - at), sections);
        // A line over the limit goes on from where it was cut, and the remainder is parsed as a
        // line of its own: 5000 bytes give pieces of 4095 and 905.
        at = end;
    }
    return sections;
}

std::string utf16le_to_utf8(const std::string &bytes) {
    // An odd last byte is no unit; a lone surrogate becomes U+FFFD.
    std::u16string units(bytes.size() / 2, u'\0');
    // The bytes are copied in file order, which gives the right units on a little-endian machine.
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return QString::fromStdU16String(units).toStdString();
}

bool CIniFile::Open(const std::string &path) {
    // Closing first means that a failed Open leaves no entries of the earlier file to be found.
    Close();
    path_ = !path.empty() && path[0] == '/' ? path : program_folder() + "/" + path;
    // Read whole, never mapped: a file cut short while open reads what was there.
    std::string bytes;
    if (!read_file_whole(path_, bytes) || bytes.empty()) return false;
    // The size is tested before the second byte is touched. The casts matter where char is signed,
    // as 0xFF would otherwise compare as -1.
    utf16_ = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
             static_cast<unsigned char>(bytes[1]) == 0xFE;
    sections_ = parse_ini_text(utf16_ ? utf16le_to_utf8(bytes.substr(2)) : bytes);
    loaded_ = true;
    return true;
}

void CIniFile::Close() {
    loaded_ = false;
    utf16_ = false;
    path_.clear();
    sections_.clear();
}

// The key must not be null; both getters check that first. A null section becomes the empty name,
// which no parsed section has. The result points into sections_ and is valid until the next Open
// or Close.
const IniEntry *CIniFile::Find(const char *section, const char *key) const {
    if (!loaded_) return nullptr;
    const std::string wanted_section = trimmed(section ? section : "");
    const std::string wanted_key = trimmed(key);
    for (const IniSection &s : sections_) {
        if (!same_name_ignoring_case(s.name, wanted_section)) continue;
        for (const IniEntry &e : s.entries)
            if (same_name_ignoring_case(e.key, wanted_key)) return &e;
        return nullptr; // later sections of the same name are not searched
    }
    return nullptr;
}

std::size_t CIniFile::GetString(const char *section, const char *key, const char *default_value,
                                char *out, std::size_t out_size) const {
    if (!key || !out) return 0;
    const std::string fallback = default_value ? default_value : "";
    const IniEntry *entry = Find(section, key);
    // In a narrow file an entry that exists but is empty answers the empty text, not the default.
    if (!utf16_) return copy_cut(entry ? entry->value : fallback, out, out_size);
    // A UTF-16 file answers whole values only: one that is missing, begins with "#" or does not
    // fit gives the default.
    if (!entry || entry->value.empty() || entry->value[0] == '#' || entry->value.size() >= out_size)
        return copy_cut(fallback, out, out_size);
    return copy_cut(entry->value, out, out_size);
}

std::size_t CIniFile::GetWideString(const char *section, const char *key,
                                    const char16_t *default_value, char16_t *out,
                                    std::size_t out_size) const {
    if (!key || !out) return 0;
    const std::u16string fallback = default_value ? default_value : u"#";
    const IniEntry *entry = Find(section, key);
    if (utf16_) {
        // A missing value still writes the default but answers 0, so the caller can tell it from a
        // found one. An empty value counts as found here, unlike in GetString.
        if (!entry || (!entry->value.empty() && entry->value[0] == '#')) {
            copy_cut16(fallback, out, out_size);
            return 0;
        }
        return copy_cut16(QString::fromStdString(entry->value).toStdU16String(), out, out_size);
    }
    const std::string narrow =
        entry ? entry->value : utf16_to_code_page(ansi_code_page(), fallback);
    // The limit is applied to the code page bytes before they are converted, and the answer is
    // that byte count.
    const std::string cut = narrow.substr(0, out_size ? out_size - 1 : 0);
    if (!cut.empty()) copy_cut16(code_page_to_utf16(ansi_code_page(), cut), out, out_size);
    return cut.size();
}
