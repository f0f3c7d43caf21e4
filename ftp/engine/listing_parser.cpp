#include "listing_parser.h"

#include <cstdint>
#include <cstring>

namespace {

struct Token {
    std::size_t start = 0;
    std::size_t size = 0;
};

constexpr int max_tokens = 9;

// The first blank-separated words of the line; returns how many were found.
int split_words(std::string_view line, Token (&tokens)[max_tokens]) {
    int count = 0;
    std::size_t pos = 0;
    while (count < max_tokens) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        if (pos >= line.size()) break;
        std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
            ++pos;
        tokens[count++] = {start, pos - start};
    }
    return count;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A whole word of digits (commas between groups allowed) as a number, at most 20 digits.
bool read_count(std::string_view word, bool allow_commas, std::uint64_t &value) {
    value = 0;
    int digits = 0;
    for (char c : word) {
        if (c == ',' && allow_commas && digits > 0) continue;
        if (!is_digit(c) || ++digits > 19) return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return digits > 0;
}

// Exactly `digits` digits at word[pos].
bool read_fixed(std::string_view word, std::size_t pos, int digits, int &value) {
    if (pos + static_cast<std::size_t>(digits) > word.size()) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        char c = word[pos + static_cast<std::size_t>(i)];
        if (!is_digit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

int month_number(std::string_view word) {
    static const char names[] = "janfebmaraprmayjunjulaugsepoctnovdec";
    if (word.size() != 3) return 0;
    char lower[3];
    for (int i = 0; i < 3; ++i)
        lower[i] = static_cast<char>(word[static_cast<std::size_t>(i)] | 0x20);
    for (int m = 0; m < 12; ++m)
        if (std::memcmp(names + m * 3, lower, 3) == 0) return m + 1;
    return 0;
}

std::int32_t clamp_size(std::uint64_t size) {
    return size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(size);
}

bool set_name(std::string_view name, CUT_DIRINFOTag &entry, std::string_view &listed_name) {
    // A longer name would be cut into the name of some other file.
    if (name.empty() || name.size() >= dir_entry_name_size) return false;
    // The field is cleared first, so no byte of an earlier entry's name stays behind this one.
    std::memset(entry.fileName, 0, sizeof entry.fileName);
    std::memcpy(entry.fileName, name.data(), name.size());
    listed_name = name;
    return true;
}

bool is_unix_mode(std::string_view word) {
    if (word.size() < 10 || word.size() > 11) return false;
    if (std::strchr("-dlbcps", word[0]) == nullptr) return false;
    for (std::size_t i = 1; i < 10; ++i)
        if (std::strchr("rwxsStTl-", word[i]) == nullptr) return false;
    return true;
}

// "drwxr-xr-x 2 owner group 4096 Jan  5 12:34 name": the size, month, day and time (or year)
// are found as a group, since owner and group may be missing or numeric.
bool parse_unix(std::string_view line, const Token (&words)[max_tokens], int count,
                CUT_DIRINFOTag &entry, std::string_view &listed_name) {
    auto word = [&](int i) { return line.substr(words[i].start, words[i].size); };
    for (int m = 2; m + 2 < count && m <= 5; ++m) {
        int month = month_number(word(m));
        std::uint64_t size = 0;
        if (month == 0 || !read_count(word(m - 1), false, size)) continue;
        std::string_view day_word = word(m + 1), when = word(m + 2);
        int day = 0;
        if (day_word.size() > 2 ||
            !read_fixed(day_word, 0, static_cast<int>(day_word.size()), day) || day < 1 || day > 31)
            continue;
        int year = 0, hour = 0, minute = 0;
        if (when.size() == 5 && when[2] == ':') {
            if (!read_fixed(when, 0, 2, hour) || !read_fixed(when, 3, 2, minute) || hour > 23 ||
                minute > 59)
                continue;
        } else if (when.size() == 4 && read_fixed(when, 0, 4, year)) {
        } else {
            continue;
        }
        std::size_t name_start = words[m + 2].start + words[m + 2].size + 1;
        if (name_start >= line.size()) return false;
        std::string_view name = line.substr(name_start);
        if (line[0] == 'l') {
            std::size_t arrow = name.find(" -> ");
            if (arrow != std::string_view::npos) name = name.substr(0, arrow);
        }
        if (!set_name(name, entry, listed_name)) return false;
        entry.fileSize = clamp_size(size);
        entry.day = day;
        entry.month = month;
        entry.year = year;
        entry.hour = hour;
        entry.minute = minute;
        entry.isDir = line[0] == 'd'   ? dir_entry_folder
                      : line[0] == 'l' ? dir_entry_link
                                       : dir_entry_file;
        return true;
    }
    return false;
}

// "01-05-21  02:34PM       <DIR>          name" or "... 1234 name".
bool parse_dos(std::string_view line, const Token (&words)[max_tokens], int count,
               CUT_DIRINFOTag &entry, std::string_view &listed_name) {
    if (count < 4) return false;
    auto word = [&](int i) { return line.substr(words[i].start, words[i].size); };
    std::string_view date = word(0), time = word(1), kind = word(2);
    int month = 0, day = 0, year = 0;
    if ((date.size() != 8 && date.size() != 10) || date[2] != '-' || date[5] != '-') return false;
    if (!read_fixed(date, 0, 2, month) || !read_fixed(date, 3, 2, day) ||
        !read_fixed(date, 6, static_cast<int>(date.size()) - 6, year))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    if (date.size() == 8) year += year < 70 ? 2000 : 1900;
    int hour = 0, minute = 0;
    if (time.size() < 5 || time[2] != ':' || !read_fixed(time, 0, 2, hour) ||
        !read_fixed(time, 3, 2, minute) || minute > 59)
        return false;
    std::string_view suffix = time.substr(5);
    if (suffix == "AM" || suffix == "PM") {
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (suffix == "PM" ? 12 : 0);
    } else if (!suffix.empty() || hour > 23) {
        return false;
    }
    bool folder = kind == "<DIR>";
    std::uint64_t size = 0;
    if (!folder && !read_count(kind, true, size)) return false;
    if (!set_name(line.substr(words[3].start), entry, listed_name)) return false;
    entry.fileSize = folder ? 0 : clamp_size(size);
    entry.day = day;
    entry.month = month;
    entry.year = year;
    entry.hour = hour;
    entry.minute = minute;
    entry.isDir = folder ? dir_entry_folder : dir_entry_file;
    return true;
}

} // namespace

bool is_plain_entry_name(std::string_view name) {
    return name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0\r\n", 5)) == std::string_view::npos;
}

bool parse_listing_line(std::string_view line, CUT_DIRINFOTag &entry, bool *plain_name) {
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    Token words[max_tokens];
    int count = split_words(line, words);
    if (count == 0) return false;
    std::string_view first = line.substr(words[0].start, words[0].size);
    std::string_view listed_name;
    bool parsed = false;
    if (words[0].start == 0 && is_unix_mode(first))
        parsed = parse_unix(line, words, count, entry, listed_name);
    else if (words[0].start == 0 && !first.empty() && is_digit(first[0]))
        parsed = parse_dos(line, words, count, entry, listed_name);
    if (parsed && plain_name) *plain_name = is_plain_entry_name(listed_name);
    return parsed;
}
