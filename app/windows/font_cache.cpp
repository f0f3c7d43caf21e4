// The cache is a list in the order the fonts were made (what FontSpecOfHandle and the
// "any angle" lookup see first), indexed by a hash of (spec, angle) and of spec alone, since
// a paint asks for a font per object and a list walk over hundreds of specs costs more than
// the drawing.
#include "app/windows/font_cache.h"

#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"
#include "platform/gui/resource_packs.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>
#include <unordered_map>

namespace {
constexpr std::uint32_t DEFAULT_FONT_SPEC_ID = 41567;
constexpr std::uint32_t DIALOG_FONT_SPEC_ID = 41566;
constexpr std::uint32_t STATUS_FONT_SPEC_ID = 41552;

// Keys view the entries' own spec copies, which live as long as the entries.
struct SpecAngle {
    std::string_view spec;
    std::int32_t angle;
    bool operator==(const SpecAngle &) const = default;
};
struct SpecAngleHash {
    std::size_t operator()(const SpecAngle &key) const {
        return std::hash<std::string_view>()(key.spec) * 31 + std::size_t(std::uint32_t(key.angle));
    }
};

FontCacheEntry *head = nullptr;
FontCacheEntry *tail = nullptr;
std::unordered_map<SpecAngle, FontCacheEntry *, SpecAngleHash> by_spec_angle;
// The oldest entry of each spec, at whatever angle, which is what a lookup with angle -1 finds.
std::unordered_map<std::string_view, FontCacheEntry *> first_of_spec;
// The entry found last by spec and angle: objects made one after another mostly ask for the
// same font, and comparing its spec costs less than hashing the one asked for.
FontCacheEntry *found_last = nullptr;

std::string resource_spec(std::uint32_t id, const char *fallback) {
    std::optional<QString> text = load_resource_string(LANGUAGE_MODULE, id);
    return text ? qstring_to_ansi(*text) : std::string(fallback);
}

bool is_system(const char *spec) {
    return strcasecmp(spec, "system") == 0;
}

// The character set a face name asks for in the user interface's code page.
std::uint8_t charset_for_face(const char *face, bool with_japanese) {
    auto first = static_cast<std::uint8_t>(face[0]);
    switch (ansi_code_page()) {
    case CP_JAPANESE:
        // The flag separates the two callers: MakeCachedFont passes true, while ParseFontSpec
        // passes false and so gets ANSI_CHARSET here even for a face name in Japanese.
        return with_japanese && (first & 0x80) ? SHIFTJIS_CHARSET : ANSI_CHARSET;
    case CP_KOREAN:
        return IsDBCSLeadByte(first) ? HANGUL_CHARSET : ANSI_CHARSET;
    case CP_CHINESE_SIMPLIFIED:
        return IsDBCSLeadByte(first) ? CHINESEBIG5_CHARSET : ANSI_CHARSET;
    default:
        return ANSI_CHARSET;
    }
}

const char *resolved_spec(const char *spec) {
    return is_system(spec) ? GetDefaultFontSpec() : spec;
}
} // namespace

const char *GetDefaultFontSpec() {
    // Read once, at the first call; the static string keeps the returned pointer valid afterwards,
    // so callers may hold it. The other two spec getters work the same way.
    static const std::string spec =
        resource_spec(DEFAULT_FONT_SPEC_ID, "Times New Roman#10#Normal#0#0#");
    return spec.c_str();
}

const char *GetDialogFontSpec() {
    static const std::string spec =
        resource_spec(DIALOG_FONT_SPEC_ID, "MS Sans Serif#8#Bold#0#0#0");
    return spec.c_str();
}

const char *GetStatusFontSpec() {
    static const std::string spec =
        resource_spec(STATUS_FONT_SPEC_ID, "MS Sans Serif#8#Normal#0#0#0");
    return spec.c_str();
}

// Works in a local record and copies it out at the end, so *logfont stays untouched when the spec
// is null or unreadable and the answer is 0.
int ParseFontSpec(const char *spec, LogFont *logfont) {
    if (!spec) return 0;
    spec = resolved_spec(spec);
    LogFont read;
    if (!font_spec_to_logfont(spec, read)) return 0;
    // lfHeight becomes the number after the first "#" as written: "Times New Roman#10#Normal#0#0#"
    // gives 10. MakeCachedFont stores the measured height there instead.
    const char *size = std::strchr(spec, '#') + 1;
    read.lfHeight = std::atoi(size);
    read.lfCharSet = charset_for_face(read.lfFaceName, false);
    *logfont = read;
    return 1;
}

// Fills the entry's font and logfont. The caller sets entry.logfont.lfEscapement beforehand, as
// the rotation is taken from there.
void MakeCachedFont(CPR_WIN *, const char *spec, FontCacheEntry &entry) {
    LogFont asked;
    bool read = font_spec_to_logfont(resolved_spec(spec), asked);
    if (read) {
        asked.lfEscapement = entry.logfont.lfEscapement;
        asked.lfCharSet = charset_for_face(asked.lfFaceName, true);
    } else {
        // A spec that cannot be read still yields a font, the stock system one.
        asked = stock_system_logfont();
    }
    entry.font = create_font(asked);
    TextMetric metrics = text_metrics(entry.font.qfont);
    // The font is made from the record as asked; the entry then keeps the measured values, which
    // GetFontWidth and GetFontHeight hand out without measuring again.
    entry.logfont = asked;
    entry.logfont.lfHeight = metrics.tmHeight;
    entry.logfont.lfWidth = metrics.tmAveCharWidth;
    entry.logfont.lfWeight = metrics.tmWeight;
    entry.logfont.lfItalic = metrics.tmItalic;
    entry.logfont.lfUnderline = metrics.tmUnderlined;
    entry.logfont.lfStrikeOut = metrics.tmStruckOut;
}

// Appends an entry without looking for an equal one; FindFontEntry does the looking. The result is
// null only when the spec's copy cannot be allocated.
FontCacheEntry *NewFontEntry(CPR_WIN *window, const char *spec, int angle) {
    const char *key = spec ? spec : "system";
    char *copy = engine_text_copy(key);
    if (!copy) return nullptr;
    auto *entry = new FontCacheEntry{copy, {}, {}, angle, nullptr};
    // lfEscapement counts tenths of a degree, so an angle of 90 is stored as 900.
    entry->logfont.lfEscapement = angle * 10;
    MakeCachedFont(window, key, *entry);
    (tail ? tail->next : head) = entry;
    tail = entry;
    // The keys must view the entry's own copy, as the caller's text may go away. emplace leaves an
    // existing key alone, so first_of_spec stays with the oldest entry of the spec.
    by_spec_angle.emplace(SpecAngle{copy, angle}, entry);
    first_of_spec.emplace(copy, entry);
    return entry;
}

// An angle of -1 accepts whichever angle was made first and makes an unrotated entry if there is
// none. Keys compare by exact letters, so "System" and "system" get separate entries though both
// resolve to the default spec.
FontCacheEntry *FindFontEntry(CPR_WIN *window, const char *spec, int angle) {
    const char *key = spec ? spec : "system";
    if (angle == -1) {
        auto found = first_of_spec.find(key);
        return found != first_of_spec.end() ? found->second : NewFontEntry(window, key, 0);
    }
    if (found_last && found_last->angle == angle && std::strcmp(found_last->spec, key) == 0)
        return found_last;
    auto found = by_spec_angle.find(SpecAngle{key, angle});
    FontCacheEntry *entry =
        found != by_spec_angle.end() ? found->second : NewFontEntry(window, key, angle);
    found_last = entry;
    return entry;
}

// The pointer leads into the cache entry and holds until ClearFontCache; FontSpecOfHandle
// recognises it by address.
const Font *GetCachedFont(CPR_WIN *window, const char *spec, int angle) {
    if (!spec) return nullptr;
    FontCacheEntry *entry = FindFontEntry(window, spec, angle);
    return entry ? &entry->font : nullptr;
}

int GetFontWidth(CPR_WIN *window, const char *spec) {
    FontCacheEntry *entry = spec ? FindFontEntry(window, spec, -1) : nullptr;
    return entry ? std::abs(entry->logfont.lfWidth) : 0;
}

int GetFontHeight(CPR_WIN *window, const char *spec) {
    FontCacheEntry *entry = spec ? FindFontEntry(window, spec, -1) : nullptr;
    return entry ? std::abs(entry->logfont.lfHeight) : 0;
}

void GetSystemFontSize(CPR_WIN *window, int *width, int *height) {
    *width = GetFontWidth(window, "system");
    *height = GetFontHeight(window, "system");
}

// Compares addresses, not contents, so a copy of a cached Font is not found and gives null.
const char *FontSpecOfHandle(const Font *font) {
    for (FontCacheEntry *entry = head; entry; entry = entry->next)
        if (&entry->font == font) return entry->spec;
    return nullptr;
}

FontCacheEntry *FontCacheHead() {
    return head;
}

// The index keys view the spec texts, so the maps are emptied before the texts are freed. Font
// pointers and specs handed out from the entries are invalid afterwards.
void ClearFontCache() {
    found_last = nullptr;
    by_spec_angle.clear();
    first_of_spec.clear();
    while (head) {
        FontCacheEntry *next = head->next;
        engine_free(head->spec);
        delete head;
        head = next;
    }
    tail = nullptr;
}

namespace {
// A small height is a mode, not a size: 1 centres, 2 aligns right, and 0 or less keeps the default
// alignment. From 3 on the text is plainly wrapped and measured.
std::uint32_t wrap_flags(int height) {
    std::uint32_t flags = DT_WORDBREAK | DT_CALCRECT;
    if (height < 3) {
        flags |= DT_EDITCONTROL | DT_NOPREFIX | DT_EXTERNALLEADING;
        if (height == 1) flags |= DT_CENTER;
        if (height == 2) flags |= DT_RIGHT;
    }
    return flags;
}
} // namespace

extern "C" bool HtmlDrawnFontFamily(const char *face, char *family, int size) {
    if (!face || !family || size <= 0) return false;
    const std::string drawn = qstring_to_ansi(
        QString::fromStdString(drawn_font_family(ansi_to_qstring(face).toStdString())));
    // The terminator must fit too: a five-letter name needs a size of 6. A name that does not fit
    // is refused whole, not cut.
    if (drawn.empty() || drawn.size() >= std::size_t(size)) return false;
    std::memcpy(family, drawn.c_str(), drawn.size() + 1);
    return true;
}

// Width and height are read as well as written. A width of 0 asks for the text's natural extent;
// otherwise the width is where lines wrap and the height picks the mode in wrap_flags. Without a
// spec both stay as they were.
extern "C" void KelGetTextSize(const char *text, const char *spec, int *width, int *height) {
    if (!spec) return;
    FontCacheEntry *entry = FindFontEntry(nullptr, spec, -1);
    if (!entry || !text) {
        *width = 0;
        *height = 0;
        return;
    }
    QString wide = ansi_to_qstring(text);
    if (*width == 0) {
        QSize extent = text_extent(entry->font.qfont, wide);
        *width = extent.width();
        *height = extent.height();
        return;
    }
    TextLayout layout =
        layout_text(entry->font.qfont, wide, QRect(0, 0, *width, *height), wrap_flags(*height));
    *width = layout.bounds.width() + 1;
    *height = layout.bounds.height() + 1;
}
