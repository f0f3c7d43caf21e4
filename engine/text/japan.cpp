// EUC character steps and the era table.
#include "japan.h"

#include "textborder.h"

#include <cctype>
#include <cstring>

namespace {

// Widening through unsigned char keeps bytes from 0x80 up positive; where plain char is signed
// they would turn negative and the range tests below would misjudge them.
unsigned byte_at(const char *p, long i) {
    return static_cast<unsigned char>(p[i]);
}

struct Era {
    int year, month, day;
    const char *name; // EUC
};

// Entries must run from the oldest era to the newest, because era_date_text searches from the last
// one backwards and takes the first that has begun.
const Era eras[] = {
#include "japan_eras.inc"
};
constexpr int era_count = sizeof eras / sizeof eras[0];

std::string era_format;

bool starts_on_or_before(const Era &era, int day, int month, int year) {
    if (era.year != year) return era.year < year;
    if (era.month != month) return era.month < month;
    return era.day <= day;
}

} // namespace

// Each later byte is read only after the one before it proved to be non-zero, so the terminating
// NUL is never passed. A lead byte without its full tail gives EUC_END, just as the end of the
// text does.
int euc_char_class(const char *p) {
    if (!p || !*p) return EUC_END;
    unsigned b0 = byte_at(p, 0);
    if (b0 < 0x80) return EUC_SINGLE;
    unsigned b1 = byte_at(p, 1);
    if (b1 < 0x80) return EUC_END;
    if (b0 == 0x8E) return EUC_KATAKANA;
    if (b0 == 0x8F) return byte_at(p, 2) >= 0x80 ? EUC_TRIPLE : EUC_END;
    return EUC_DOUBLE;
}

int euc_char_bytes(const char *p) {
    switch (euc_char_class(p)) {
    case EUC_KATAKANA:
    case EUC_DOUBLE:
        return 2;
    case EUC_TRIPLE:
        return 3;
    // EUC_END also counts as one byte, so loops that test for the NUL themselves step over a
    // broken lead byte and still stop at the terminator.
    default:
        return 1;
    }
}

int euc_char_count(const char *text) {
    int n = 0;
    for (const char *p = text; p && *p; p += euc_char_bytes(p))
        ++n;
    return n;
}

int euc_char_columns(const char *p) {
    int c = euc_char_class(p);
    return c == EUC_DOUBLE || c == EUC_TRIPLE ? 2 : 1;
}

int euc_display_width(const char *text) {
    int width = 0;
    for (const char *p = text; p && *p; p += euc_char_bytes(p))
        width += euc_char_columns(p);
    return width;
}

// Here p is the last byte of a character, and the length is found by looking back at most two
// bytes, not beyond start. For 8F A4 A2 with p on A2, the byte before is A4 and the one before
// that 8F, so the answer is 3.
int euc_char_length_at_end(const char *start, const char *p) {
    if (byte_at(p, 0) < 0x80 || p == start || byte_at(p, -1) < 0x80) return 1;
    if (byte_at(p, -1) == 0x8E) return 2;
    if (p - 1 == start || byte_at(p, -2) != 0x8F) return 2;
    return 3;
}

// Null has length 0, so two nulls are equal, but null differs from an empty text, whose NUL counts
// as one byte.
bool euc_char_equal(const char *a, const char *b) {
    int la = a ? euc_char_bytes(a) : 0, lb = b ? euc_char_bytes(b) : 0;
    return la == lb && (la == 0 || std::memcmp(a, b, la) == 0);
}

// Gives -1 when the text has fewer than n characters; n of 0 or less gives 0 even for a null text.
long euc_prefix_bytes(const char *text, long n) {
    long bytes = 0;
    for (long i = 0; i < n; ++i) {
        if (!text || !text[bytes]) return -1;
        bytes += euc_char_bytes(text + bytes);
    }
    return bytes;
}

// Positions count characters from 1, which leaves 0 free for "not found".
int euc_char_position(const char *set, const char *p) {
    if (!set || !p) return 0;
    int position = 1;
    for (const char *q = set; *q; q += euc_char_bytes(q), ++position)
        if (euc_char_equal(q, p)) return position;
    return 0;
}

int euc_first_in_set(const char *text, const char *set) {
    if (!text || !set) return 0;
    int position = 1;
    for (const char *p = text; *p; p += euc_char_bytes(p), ++position)
        if (euc_char_position(set, p)) return position;
    return 0;
}

// The second byte lands 16 bits above the last, with a zero byte between: A4 A2 becomes 0xA400A2,
// and 8F A4 A2 becomes 0x8FA400A2. A pair with a byte of 0xA0 or below yields its first byte
// alone.
long euc_char_code(const char *p) {
    switch (euc_char_class(p)) {
    case EUC_SINGLE:
        return byte_at(p, 0);
    case EUC_KATAKANA:
        return 0x8E0000L + byte_at(p, 1);
    case EUC_TRIPLE:
        return 0x8F000000L + byte_at(p, 1) * 0x10000L + byte_at(p, 2);
    case EUC_DOUBLE:
        if (byte_at(p, 0) > 0xA0 && byte_at(p, 1) > 0xA0)
            return byte_at(p, 0) * 0x10000L + byte_at(p, 1);
        return byte_at(p, 0);
    default:
        return p ? byte_at(p, 0) : 0;
    }
}

void euc_char_from_code(long code, char *out) {
    int n = 0;
    // The largest range is tested first, since three-byte codes also exceed 0x10000.
    if (code >= 0x8F000000L) {
        out[n++] = char(0x8F);
        out[n++] = char((code >> 16) & 0xFF);
        out[n++] = char(code & 0xFF);
    } else if (code >= 0x10000L) {
        out[n++] = char((code >> 16) & 0xFF);
        out[n++] = char(code & 0xFF);
    } else {
        out[n++] = char(code & 0xFF);
    }
    out[n] = 0;
}

int euc_read_char(std::FILE *stream, char *out) {
    int c = get_file_char(stream);
    if (c < 0) {
        out[0] = 0;
        return 0;
    }
    int n = 0;
    out[n++] = char(c);
    int needed = c < 0x80 ? 0 : (c == 0x8F ? 2 : 1);
    for (int i = 0; i < needed; ++i) {
        int next = get_file_char(stream);
        if (next < 0x80) {
            // A byte that cannot continue the character is put back to open the next read; the end
            // mark -1 is not. The caller then gets the shortened character.
            if (next >= 0) unget_file_char(next);
            break;
        }
        out[n++] = char(next);
    }
    out[n] = 0;
    return n;
}

const std::string &era_date_format() {
    return era_format;
}
void set_era_date_format(const char *format) {
    era_format = format ? format : "";
}

// A date before the first era of the table keeps its Western year and no era name.
std::string era_date_text(int day, int month, int year) {
    const Era *era = nullptr;
    // The latest era already begun wins. With an era of year 2019, the year 2024 becomes era year
    // 2024 - 2019 + 1 = 6.
    for (int i = era_count - 1; i >= 0 && !era; --i)
        if (starts_on_or_before(eras[i], day, month, year)) era = &eras[i];
    char text[256];
    std::snprintf(text, sizeof text, convert_output_text(era_format.c_str()), era ? era->name : "",
                  era ? year - era->year + 1 : year, month, day);
    return text;
}

int era_start_year(const char *text, int n) {
    if (!text) return -1;
    std::size_t length = 0;
    while (text[length] && !std::isdigit(static_cast<unsigned char>(text[length])))
        ++length;
    // Comparing lengths first keeps a name from matching a longer one that merely starts with it.
    // Year 1 is the era's starting year itself, hence n - 1.
    for (const Era &era : eras)
        if (std::strlen(era.name) == length && std::strncmp(era.name, text, length) == 0)
            return era.year + n - 1;
    return -1;
}
