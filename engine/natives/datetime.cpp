// Day numbers, date and time text forms and their readers. Dates are validated after the
// two-digit year has been completed, with the Gregorian leap-year rule.
#include "convert.h"

#include "japan.h"
#include "kel_string.h"
#include "strtst.h"
#include "textborder.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <vector>

namespace {

// Shared by the readers and the formatters in this file, so changing it alters how later texts are
// both parsed and written.
int order = 0;
int base_century = 1900;

// Indexed by month number. Entry 13 stops the search in month_from_name, whose answer 13 means an
// unknown name.
const char *const month_names[14] = {"ERR", "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC", "ERR"};
// Days that precede each month, indexed from 1. Entry 13 holds the length of the year, so month 13
// stands for January of the next year.
const int days_before_common[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const int days_before_leap[14] = {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Days in 400, 100 and 4 Gregorian years with their leap days: 400 * 365 + 97, 100 * 365 + 24 and
// 4 * 365 + 1. The 100-year figure leaves out the extra day that a century year divisible by 400
// has.
constexpr int kDays400 = 146097, kDays100 = 36524, kDays4 = 1461;

// Shift-JIS kanji of the Japanese forms.
const char kHour[] = "\x8E\x9E", kMinute[] = "\x95\xAA", kSecond[] = "\x95\x62";
const char kYear[] = "\x94\x4E", kMonth[] = "\x8C\x8E", kDay[] = "\x93\xFA";

bool japanese_era_form() {
    return get_system_language() == LANG_JAPANESE && order == 3;
}

// Reads up to `count` decimal numbers (each as "%d" reads one) joined by the literal texts of
// `separators`; answers how many were read and whether the text ended right after the last.
struct NumberScan {
    int read = 0;
    bool complete = false;
};

NumberScan scan_numbers(const char *s, const std::vector<std::string> &separators, int count,
                        long *out) {
    NumberScan result;
    const char *p = s;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            const std::string &sep = separators[i - 1];
            if (std::strncmp(p, sep.c_str(), sep.size()) != 0) return result;
            p += sep.size();
        }
        char *end = nullptr;
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        long v = std::strtol(p, &end, 10);
        // No digits were found. Numbers read so far stay in out, and complete stays false: "12/5"
        // scanned for three numbers stops with read at 2.
        if (end == p) return result;
        out[i] = v;
        p = end;
        ++result.read;
    }
    // When there are as many separators as numbers, the last one is a closing text that must
    // follow the final number, as the day sign does in the era form.
    if (separators.size() >= static_cast<std::size_t>(count)) {
        const std::string &tail = separators[count - 1];
        if (std::strncmp(p, tail.c_str(), tail.size()) != 0) return result;
        p += tail.size();
    }
    result.complete = *p == 0;
    return result;
}

// Blank-separated words; at most limit + 1 are kept, so a longer list shows as too long.
std::vector<std::string> split_words(const char *s, std::size_t limit) {
    std::vector<std::string> words;
    const char *p = s;
    while (*p && words.size() <= limit) {
        while (*p == ' ')
            ++p;
        if (!*p) break;
        const char *start = p;
        while (*p && *p != ' ')
            ++p;
        words.emplace_back(start, p);
    }
    return words;
}

// With base 2000, 5 becomes 2005. A year from 100 to 1599 is taken as an offset from 100, so 105
// also becomes 2005. Years from 1600 on stay as written.
int complete_year(long year) {
    if (year < 100) year += base_century;
    if (year < 1600) year = year - 100 + base_century;
    return static_cast<int>(year);
}

bool valid_date(int day, int month, int year) {
    static const int month_days[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    // February is decided here by the leap-year rule, so year must already have been completed by
    // complete_year.
    if (month == 2) return day <= (is_leap_year(year) ? 29 : 28);
    return day <= month_days[month];
}

// Compares the first three letters without regard to case, so "December" gives 12. A word that
// matches no month gives 13, which valid_date refuses.
int month_from_name(const std::string &word) {
    char key[4] = {0};
    for (int i = 0; i < 3 && i < static_cast<int>(word.size()); ++i)
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
    int m = 1;
    while (m < 13 && std::strcmp(month_names[m], key) != 0)
        ++m;
    return m;
}

// Day, month and year (as written) of a date text; false when it is no date form.
bool read_date_parts(const char *s, long &day, long &month, long &year) {
    // Three words are read as day, month name and year, such as "5 Dec '99"; a single word is read
    // as numbers. A limit of 4 is enough to tell longer lists from these.
    std::vector<std::string> words = split_words(s, 4);
    if (words.size() == 3) {
        long parts[1];
        if (std::sscanf(words[0].c_str(), "%ld", &day) != 1) return false;
        month = month_from_name(words[1]);
        const char *y = words[2].c_str();
        if (*y == '\'') ++y;
        if (!scan_numbers(y, {}, 1, parts).complete) return false;
        year = parts[0];
        return true;
    }
    if (words.size() != 1) return false;
    const char *w = words[0].c_str();
    long n[3];
    if (japanese_era_form()) {
        const char *digits = w;
        while (*digits && !std::isdigit(static_cast<unsigned char>(*digits)))
            ++digits;
        std::vector<std::string> seps = {convert_input_text(kYear), convert_input_text(kMonth),
                                         convert_input_text(kDay)};
        if (!scan_numbers(digits, seps, 3, n).complete) return false;
        // The scan starts at the first digit, but the era lookup gets the whole word, because the
        // era name stands before the digits. A negative answer means no year could be found.
        year = era_start_year(w, static_cast<int>(n[0]));
        if (year < 0) return false;
        month = n[1];
        day = n[2];
        return true;
    }
    // Slashes are tried first, then hyphens, and the second scan overwrites n. The two cannot be
    // mixed: "5/12-1999" fails both.
    if (!scan_numbers(w, {"/", "/"}, 3, n).complete && !scan_numbers(w, {"-", "-"}, 3, n).complete)
        return false;
    // The same text depends on the order: "5/12/1999" is 5 December under order 1 and 12 May under
    // order 2. Other orders take the year first.
    switch (order) {
    case 1:
        day = n[0], month = n[1], year = n[2];
        break;
    case 2:
        month = n[0], day = n[1], year = n[2];
        break;
    default:
        year = n[0], month = n[1], day = n[2];
        break;
    }
    return true;
}

// A null or empty text, or "GMT" in any letter case, stands for the current clock. gmt tells the
// caller whether to read it in UTC or local time.
bool is_empty_or_gmt(const char *s, bool &gmt) {
    gmt = s && strcasecmp(s, "GMT") == 0;
    return !s || !*s || gmt;
}

std::tm clock_now(bool utc) {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    if (utc)
        gmtime_r(&now, &t);
    else
        localtime_r(&now, &t);
    return t;
}

bool read_time_parts(const char *s, long &hours, long &minutes, long &seconds) {
    long n[3] = {0, 0, 0};
    std::vector<std::string> seps;
    if (japanese_era_form())
        seps = {convert_input_text(kHour), convert_input_text(kMinute),
                convert_input_text(kSecond)};
    else
        seps = {":", ":"};
    NumberScan scan = scan_numbers(s, seps, 3, n);
    // "10:30" fails the first scan at the missing second separator and is scanned again for two
    // numbers. "10:30:15x" fails both, since the second scan stops before the end of the text.
    if (!scan.complete) {
        // Two numbers mean seconds 0.
        std::vector<std::string> two(seps.begin(), seps.begin() + 1);
        // In the era form the minute sign must close the text, so it is added as the trailing
        // separator.
        if (japanese_era_form()) two.push_back(seps[1]);
        scan = scan_numbers(s, two, 2, n);
        if (!scan.complete) return false;
        n[2] = 0;
    }
    hours = n[0], minutes = n[1], seconds = n[2];
    return true;
}

} // namespace

int date_order() {
    return order;
}
void set_date_order(int o) {
    order = o;
}
int century_base() {
    return base_century;
}
void set_century_base(int base) {
    base_century = base;
}
void choose_century_base() {
    base_century = clock_now(false).tm_year + 1900 >= 2000 ? 2000 : 1900;
}

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t day_number_of_date(int day, int month, int year) {
    // u is the number of full years before this one, and leaps counts the leap years among them.
    // For 1 March 1604, u is 3 and leaps is 0, so the result is 1095 + 60 + 1 = 1156.
    long u = year - 1601;
    long leaps = u / 4 - u / 100 + u / 400;
    const int *before = is_leap_year(year) ? days_before_leap : days_before_common;
    // A month outside 1 to 13 is counted as January, which keeps the table index in range.
    int m = month >= 1 && month <= 13 ? month : 1;
    return static_cast<std::int32_t>(366 * leaps + 365 * (u - leaps) + before[m] + day);
}

void date_of_day_number(std::int32_t n, int &day, int &month, int &year) {
    long d = static_cast<long>(n) - 1;
    long q400 = d / kDays400, r = d % kDays400;
    long c = r / kDays100;
    // The last day of a 400-year cycle divides to 4. For day 146097, the limit of 3 leads to 31
    // December 2000; without it the result would be 1 January 2001.
    if (c > 3) c = 3;
    r -= kDays100 * c;
    long q4 = r / kDays4;
    r %= kDays4;
    long y, day_of_year;
    // The fourth year of a group can have 366 days, so dividing by 365 would give 4 for its last
    // day, where r is 1460. The other branch fixes y at 3.
    if (r < 1096)
        y = r / 365, day_of_year = r % 365;
    else
        y = 3, day_of_year = r - 1095;
    year = static_cast<int>(1601 + 400 * q400 + 100 * c + 4 * q4 + y);
    ++day_of_year;
    const int *before = is_leap_year(year) ? days_before_leap : days_before_common;
    month = 1;
    // Searches from December down for the last month that starts before this day. The comparison
    // is strict because day_of_year counts from 1: day 31 stays in January, as 31 days precede
    // February.
    for (int m = 12; m >= 1; --m)
        if (before[m] < day_of_year) {
            month = m;
            break;
        }
    day = static_cast<int>(day_of_year - before[month]);
}

std::string format_date(std::int32_t day_number) {
    int day, month, year;
    date_of_day_number(day_number, day, month, year);
    char text[64];
    bool japanese = get_system_language() == LANG_JAPANESE;
    if (japanese && order == 3) return era_date_text(day, month, year);
    // 5 December 1999 is written 05/12/1999 under order 1. For the remaining orders, Japanese puts
    // the year first unless the order is 2, while other languages put the month first unless it is
    // 4.
    if (order == 1)
        std::snprintf(text, sizeof text, "%.2d/%.2d/%.4d", day, month, year);
    else if (japanese ? order != 2 : order == 4)
        std::snprintf(text, sizeof text, "%.4d/%.2d/%.2d", year, month, day);
    else
        std::snprintf(text, sizeof text, "%.2d/%.2d/%.4d", month, day, year);
    return text;
}

std::string format_time(std::int32_t s) {
    // Hours are not reduced to a single day: 3725 gives 01:02:05 and 90000 gives 25:00:00.
    long hours = s / 3600, minutes = (s % 3600) / 60, seconds = s % 60;
    char text[96];
    if (japanese_era_form()) {
        std::string format = std::string("%.2ld") + kHour + "%.2ld" + kMinute + "%.2ld" + kSecond;
        std::snprintf(text, sizeof text, convert_input_text(format.c_str()), hours, minutes,
                      seconds);
    } else {
        std::snprintf(text, sizeof text, "%.2ld:%.2ld:%.2ld", hours, minutes, seconds);
    }
    return text;
}

int text_is_date(const char *s) {
    bool gmt;
    if (is_empty_or_gmt(s, gmt)) return 1;
    long day, month, year;
    if (!read_date_parts(s, day, month, year)) return 0;
    // The year is completed before the check because the leap-year rule needs all its digits: 29
    // February of year 00 is valid with base 2000 but not with base 1900.
    return valid_date(static_cast<int>(day), static_cast<int>(month), complete_year(year));
}

// Does not check that the date exists, so callers test with text_is_date first, as bi_date does.
// An unreadable text gives 0, below the first valid day, and 31 February of a common year counts
// on to 3 March.
std::int32_t date_text_to_day_number(const char *s) {
    bool gmt;
    if (is_empty_or_gmt(s, gmt)) {
        std::tm t = clock_now(gmt);
        return day_number_of_date(t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    }
    long day = 1, month = 1, year = 1601;
    if (!read_date_parts(s, day, month, year)) return 0;
    return day_number_of_date(static_cast<int>(day), static_cast<int>(month), complete_year(year));
}

int text_is_time(const char *s) {
    bool gmt;
    if (is_empty_or_gmt(s, gmt)) return 1;
    long h, m, sec;
    if (!read_time_parts(s, h, m, sec)) return 0;
    return h >= 0 && h <= 23 && m >= 0 && m <= 59 && sec >= 0 && sec <= 59;
}

// An unreadable text gives 0, the same as midnight, so text_is_time must be asked first to tell
// them apart. "10:30" gives 36000 + 1800 = 37800.
std::int32_t time_text_to_seconds(const char *s) {
    bool gmt;
    if (is_empty_or_gmt(s, gmt)) {
        std::tm t = clock_now(gmt);
        return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
    }
    long h = 0, m = 0, sec = 0;
    if (!read_time_parts(s, h, m, sec)) return 0;
    return static_cast<std::int32_t>(h * 3600 + m * 60 + sec);
}
