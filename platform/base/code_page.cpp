/*
 * Converts text between the supported code pages, UTF-16 and UTF-8. Every conversion picks an
 * iconv descriptor from a per-thread cache and runs it through one loop, which hands input that
 * iconv rejects to a callback supplied by the caller. Code page to UTF-8 and back goes by way of
 * UTF-16, so both directions share the same replacement rules. UTF-16 is copied between bytes and
 * char16_t without swapping, which is why the build insists on a little-endian machine.
 */
#include "platform/base/code_page.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <utility>

static_assert(std::endian::native == std::endian::little, "UTF-16LE is the native form here");

namespace {

std::atomic<CodePage> process_code_page{CP_WESTERN};

// CP_ACP is resolved at each call, so a change of the process page takes effect at once. Null
// means the page is not supported, and callers turn that into an empty or zero result.
const char *iconv_name(std::uint32_t code_page) {
    switch (code_page == CP_ACP ? ansi_code_page() : code_page) {
    case CP_WESTERN:
        return "CP1252";
    case CP_JAPANESE:
        return "CP932";
    case CP_KOREAN:
        return "CP949";
    case CP_CHINESE_SIMPLIFIED:
        return "CP936";
    default:
        return nullptr;
    }
}

// One converter per thread and direction: iconv descriptors carry state and are not shared.
struct IconvCloser {
    void operator()(void *cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

// The cache keeps ownership: callers must not close the descriptor or pass it to another thread. A
// failed open is returned as -1 and leaves the slot empty, so the next call tries again.
iconv_t converter(const char *to, const char *from) {
    thread_local std::map<std::pair<std::string, std::string>, Converter> cache;
    auto &slot = cache[{to, from}];
    if (!slot) {
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
        slot.reset(cd);
    }
    // Returns the descriptor to its initial state, since an earlier conversion may have stopped in
    // the middle.
    iconv(static_cast<iconv_t>(slot.get()), nullptr, nullptr, nullptr, nullptr);
    return static_cast<iconv_t>(slot.get());
}

// Converts as much as it can; at an input unit it cannot take, hands the unit to on_fail,
// which appends a replacement and answers how many input bytes to skip.
template <typename OnFail>
void convert(iconv_t cd, const char *in, std::size_t in_left, std::string &out, OnFail on_fail) {
    // A full buffer (E2BIG) is no error: the loop appends what it has and goes on. For other
    // errors on_fail must skip at least one byte, or the loop would never end.
    char buffer[256];
    while (in_left > 0) {
        char *dst = buffer;
        std::size_t dst_left = sizeof buffer;
        std::size_t r = iconv(cd, const_cast<char **>(&in), &in_left, &dst, &dst_left);
        out.append(buffer, dst - buffer);
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            std::size_t skip = std::min(on_fail(in, in_left, out), in_left);
            in += skip;
            in_left -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

} // namespace

const char *code_page_charset(CodePage page) {
    switch (page) {
    case CP_JAPANESE:
        return "Shift_JIS";
    case CP_KOREAN:
        return "EUC-KR";
    case CP_CHINESE_SIMPLIFIED:
        return "GBK";
    default:
        return "windows-1252";
    }
}

// Expects the primary id alone: 0x11 gives the Japanese page, but a full language id such as
// 0x0411 matches no case and gives the Western one.
CodePage code_page_for_language(int primary_language) {
    switch (primary_language) {
    case LANG_JAPANESE:
        return CP_JAPANESE;
    case LANG_KOREAN:
        return CP_KOREAN;
    case LANG_CHINESE:
        return CP_CHINESE_SIMPLIFIED;
    default:
        return CP_WESTERN;
    }
}

CodePage ansi_code_page() {
    return process_code_page;
}

void set_ansi_code_page(CodePage page) {
    process_code_page = page;
}

// In the Japanese page the gap from 0xA0 to 0xDF matters: half-width katakana there are single
// bytes. Western and unknown pages have no lead bytes.
bool IsDBCSLeadByteEx(std::uint32_t code_page, std::uint8_t byte) {
    switch (code_page == CP_ACP ? ansi_code_page() : code_page) {
    case CP_JAPANESE:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case CP_KOREAN:
    case CP_CHINESE_SIMPLIFIED:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

bool IsDBCSLeadByte(std::uint8_t byte) {
    return IsDBCSLeadByteEx(CP_ACP, byte);
}

std::u16string code_page_to_utf16(std::uint32_t code_page, std::string_view bytes) {
    const char *name = iconv_name(code_page);
    if (!name) return {};
    iconv_t cd = converter("UTF-16LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    bool western = std::strcmp(name, "CP1252") == 0;
    std::string raw;
    convert(cd, bytes.data(), bytes.size(), raw,
            [&](const char *at, std::size_t left, std::string &out) -> std::size_t {
                auto byte = static_cast<std::uint8_t>(*at);
                // The five holes of cp1252 map to the C1 controls of the same value, so that
                // any byte string survives a round trip.
                char16_t unit = western ? char16_t(byte) : u'\uFFFD';
                out.append(reinterpret_cast<const char *>(&unit), 2);
                // A bad pair is replaced as a whole: in the Japanese page 81 20 gives one U+FFFD
                // and the space is consumed with it. A lead byte at the very end is skipped alone.
                bool pair = !western && left >= 2 && IsDBCSLeadByteEx(code_page, byte);
                return pair ? 2 : 1;
            });
    std::u16string result(raw.size() / 2, u'\0');
    std::memcpy(result.data(), raw.data(), result.size() * 2);
    return result;
}

std::string utf16_to_code_page(std::uint32_t code_page, std::u16string_view text) {
    const char *name = iconv_name(code_page);
    if (!name) return {};
    iconv_t cd = converter(name, "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    bool western = std::strcmp(name, "CP1252") == 0;
    std::string result;
    convert(cd, reinterpret_cast<const char *>(text.data()), text.size() * 2, result,
            [&](const char *at, std::size_t left, std::string &out) -> std::size_t {
                char16_t unit;
                // Two bytes are there to read, because the input length is even and each skip is 2
                // or 4. The copy avoids reading a char16_t through a char pointer.
                std::memcpy(&unit, at, 2);
                bool c1_hole = western && unit >= 0x80 && unit <= 0x9F;
                out.push_back(c1_hole ? char(unit) : '?');
                // A character outside the basic plane takes two units but yields one '?': U+1F600,
                // stored as D83D DE00, skips 4 bytes.
                bool surrogate_pair = unit >= 0xD800 && unit <= 0xDBFF && left >= 4;
                return surrogate_pair ? 4 : 2;
            });
    return result;
}

namespace {
// Between the two Unicode forms nothing is unmappable; broken input becomes U+FFFD.
std::string recode_unicode(const char *to, const char *from, const char *in, std::size_t size,
                           std::size_t unit) {
    std::string out;
    iconv_t cd = converter(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    const bool to_utf8 = std::strcmp(to, "UTF-8") == 0;
    convert(cd, in, size, out, [&](const char *, std::size_t, std::string &o) -> std::size_t {
        if (to_utf8)
            o += "\xEF\xBF\xBD";
        else
            o.append("\xFD\xFF", 2);
        // The unit is the input's step, 1 byte for UTF-8 and 2 for UTF-16, so a cut-off UTF-8
        // sequence E3 81 gives two replacement characters, one per byte.
        return unit;
    });
    return out;
}
} // namespace

std::string code_page_to_utf8(std::uint32_t code_page, std::string_view bytes) {
    std::u16string wide = code_page_to_utf16(code_page, bytes);
    return recode_unicode("UTF-8", "UTF-16LE", reinterpret_cast<const char *>(wide.data()),
                          wide.size() * 2, 2);
}

std::string utf8_to_code_page(std::uint32_t code_page, std::string_view utf8) {
    std::string raw = recode_unicode("UTF-16LE", "UTF-8", utf8.data(), utf8.size(), 1);
    std::u16string wide(raw.size() / 2, u'\0');
    std::memcpy(wide.data(), raw.data(), wide.size() * 2);
    return utf16_to_code_page(code_page, wide);
}

namespace {
// Any negative count, not just -1, means zero-terminated: "abc" with -1 gives 4. A count of 0
// gives 0 and reads nothing.
template <typename Unit> std::size_t counted_length(const Unit *text, int count) {
    if (count >= 0) return std::size_t(count);
    std::size_t n = 0;
    while (text[n])
        ++n;
    return n + 1; // the terminator is converted too
}

template <typename Out, typename Result>
int copy_out(const Result &converted, Out *out, int out_size) {
    // A result larger than the output writes nothing: four units into room for three returns 0. An
    // empty result returns 0 as well, so 0 alone does not prove a failure.
    if (out_size == 0) return int(converted.size());
    if (converted.size() > std::size_t(out_size)) return 0;
    std::copy(converted.begin(), converted.end(), out);
    return int(converted.size());
}
} // namespace

// The flags are ignored. Asking for the size runs the full conversion, so a query followed by a
// fill converts the text twice. With an explicit count no terminator is added.
int MultiByteToWideChar(std::uint32_t code_page, std::uint32_t, const char *bytes, int byte_count,
                        char16_t *out, int out_size) {
    if (!bytes || !iconv_name(code_page) || out_size < 0) return 0;
    std::size_t n = counted_length(bytes, byte_count);
    return copy_out(code_page_to_utf16(code_page, {bytes, n}), out, out_size);
}

int WideCharToMultiByte(std::uint32_t code_page, std::uint32_t, const char16_t *text,
                        int text_count, char *out, int out_size) {
    if (!text || !iconv_name(code_page) || out_size < 0) return 0;
    std::size_t n = counted_length(text, text_count);
    return copy_out(utf16_to_code_page(code_page, {text, n}), out, out_size);
}
