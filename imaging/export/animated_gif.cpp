/*
 * Builds an animated GIF from the image slots of a script's options symbol. The built-in loads the
 * first picture, passes it to Start and writes the header, then loads the picture of each slot in
 * turn, including the first again, and passes it through Frame and Append. Start and Frame only
 * prepare state, namely a borrowed bitmap, an option text and the transparency; Write consumes it,
 * reducing the bitmap to 8 bits where needed. The palette code given to Start stays in force for
 * the later frames.
 */
#include "image_export/animated_gif.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "image/cpv2_image.h"
#include "imaging/containers/container_support.h"
#include "imaging/imaging_calls.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using containers::int_value;
using containers::is_logical_value;
using containers::plain_text;

namespace {

constexpr int HEADER_MODE = 0x22;
constexpr int FRAME_MODE = 0;

// Entries end in a carriage return, so LEFT with 10 becomes "LEFT = 10" plus that separator.
void add_entry(std::string &text, const char *name, long long value) {
    text += name;
    text += " = ";
    text += std::to_string(value);
    text += '\r';
}

int bits_of(MemHandle dib) {
    const auto *p = static_cast<const unsigned char *>(mem_lock_for_reading(dib));
    if (!p) return 0;
    // In a packed bitmap the bit count is the little-endian 16-bit field at byte 14 of the header,
    // so bytes 24 and 0 give 24. A block too short to hold it gives 0, as does one that cannot be
    // locked.
    const int bits = mem_size(dib) >= 16 ? p[14] | p[15] << 8 : 0;
    mem_unlock(dib);
    return bits;
}

// The frame settings carried from one frame to the next.
struct FrameSettings {
    int left = 0, top = 0, disposal = 0, interlaced = 0, localPalette = 0;
};

// Where a key's first three letters first occur, the value after the next "=", or null.
const char *option_value(const char *text, const char *key) {
    const char *at = std::strstr(text, key);
    if (!at) return nullptr;
    const char *equals = std::strchr(at, '=');
    return equals ? equals + 1 : nullptr;
}

int number_option(const char *text, const char *key) {
    const char *v = option_value(text, key);
    if (!v) return 0;
    // The value runs up to the next blank, so "col=10 row=20" gives 10 for "col". A blank directly
    // after the equals sign leaves an empty string, which atoi turns into 0.
    const std::string digits(v, std::strcspn(v, " "));
    return std::atoi(digits.c_str());
}

int disposal_option(const char *text) {
    const char *v = option_value(text, "dis");
    if (!v) return 0;
    // Only the first letter counts, in lower case; the results are the GIF format's disposal
    // methods, with 0 for unspecified.
    switch (*v) {
    case 'l':
        return 1;
    case 'b':
        return 2;
    case 'p':
        return 3;
    default:
        return 0;
    }
}

int yes_option(const char *text, const char *key) {
    const char *v = option_value(text, key);
    return v && *v == 'y' ? 1 : 0;
}

// Parsed values that are not 0 replace the settings.
void parse_frame_options(const char *text, FrameSettings &s) {
    // Because 0 also means "not given", a later frame cannot return a setting to 0: after
    // "col=10", a frame with "col=0" or no "col" keeps left at 10. In the same way "int=n" leaves
    // interlacing on.
    if (int v = number_option(text, "col")) s.left = v;
    if (int v = number_option(text, "row")) s.top = v;
    if (int v = disposal_option(text)) s.disposal = v;
    if (int v = yes_option(text, "int")) s.interlaced = v;
    if (int v = yes_option(text, "pal")) s.localPalette = v;
}

std::unique_ptr<CPV2_Image> load_picture(const char *name) {
    std::string text = name;
    std::unique_ptr<CPV2_Image> picture(LoadImageObject(text, 0, 1));
    // Callers need to test only for null, since a picture object that failed to load is dropped
    // here.
    if (picture && !picture->IsLoaded()) picture.reset();
    return picture;
}

int palette_code_of(const char *word) {
    if (!word) return 0;
    if (std::strcmp(word, "netscape") == 0) return GIF_PALETTE_NETSCAPE;
    if (std::strcmp(word, "windows") == 0) return GIF_PALETTE_WINDOWS;
    if (std::strcmp(word, "fixed") == 0) return GIF_PALETTE_FIXED;
    return 0;
}

int int_slot(Symbol *frame, const char *name, int fallback) {
    const std::optional<int> n = int_value(slot_value(frame, name));
    return n ? *n : fallback;
}

bool is_frame_slot(const SlotPacket *p) {
    // A frame slot needs a non-empty picture name as its value and an integer, the delay, as its
    // certification.
    const char *name = plain_text(p->value);
    return name && *name && int_value(p->certification);
}

} // namespace

void AnimatedGifWriter::Start(CPV2_Image *first, int width, int height, int palette_code, int loops,
                              const ColorRef *transparent_colour, int global_palette,
                              const ColorRef *background) {
    image = first;
    // The bitmap belongs to the picture, so the picture must stay alive until the header is
    // written.
    frameDib = Imaging().dib(first->GetBaseHandle(), 0, 0);
    paletteCode = palette_code;
    transparent = transparent_colour ? 1 : 0;
    transparentColour = transparent_colour ? *transparent_colour : 0;
    optionText.clear();
    if (width && height) {
        screen[0] = screen[1] = 0;
        // Inclusive edges: a width of 320 gives 319. If either size is 0, no screen entries are
        // written.
        screen[2] = width - 1;
        screen[3] = height - 1;
        add_entry(optionText, "SCREEN_WIDTH", width);
        add_entry(optionText, "SCREEN_HEIGHT", height);
    }
    if (loops != 1) add_entry(optionText, "LOOP_COUNT", loops);
    if (!global_palette) {
        // Added without a separator, which works because no entry follows it.
        optionText += "GLOBAL_PALETTE = 0";
    } else if (background) {
        add_entry(optionText, "BACKGROUND", 1);
        add_entry(optionText, "BACKGROUND_COLOR", *background);
    }
}

bool AnimatedGifWriter::Frame(CPV2_Image *picture, int append, int delay, int disposal, int left,
                              int top, int interlaced, int local_palette,
                              const ColorRef *transparent_colour, int user_input) {
    // A refusal leaves the previous frame's bitmap and option text in place, so Append must not be
    // called after it.
    if (picture->IsCroppedOrScaled()) return false;
    image = picture;
    optionText.clear();
    if (append) optionText += "APPEND = YES\r";
    transparent = 0;
    if (transparent_colour || picture->HasTransparency()) {
        transparent = 1;
        // An explicit colour wins over the picture's own, whose top byte is masked off to leave
        // the 24 colour bits.
        transparentColour =
            transparent_colour ? *transparent_colour : picture->GetTransparency() & 0xFFFFFF;
        add_entry(optionText, "transparentOn", 1);
        add_entry(optionText, "transparentClr", transparentColour);
    }
    if (interlaced) add_entry(optionText, "interlace", 1);
    if (left || top) {
        add_entry(optionText, "LEFT", left);
        add_entry(optionText, "TOP", top);
    }
    if (delay) add_entry(optionText, "DELAY_TIME", delay);
    if (disposal) add_entry(optionText, "DISPOSAL_METHOD", disposal);
    if (user_input) add_entry(optionText, "USER_INPUT", 1);
    // This must stay the last entry, as it ends without a carriage return.
    if (local_palette) optionText += "LOCAL_PALETTE = YES";
    frameDib = Imaging().dib(picture->GetBaseHandle(), 0, 0);
    return frameDib != 0;
}

bool AnimatedGifWriter::WriteHeader(const char *file) {
    fileName = file;
    return Write(file, HEADER_MODE);
}

bool AnimatedGifWriter::Append(const char *file) {
    return Write(file, FRAME_MODE);
}

bool AnimatedGifWriter::Write(const char *file, int mode) {
    if (!frameDib) return false;
    ImagingCalls &img = Imaging();
    MemHandle reduced = 0;
    // Bitmaps over 8 bits must be reduced for GIF. A fixed palette forces the conversion even for
    // one that already has 8 bits or fewer.
    if (bits_of(frameDib) > 8 || paletteCode != 0) {
        const std::uint32_t key = transparentColour;
        reduced = img.convertDib(frameDib, 8, transparent ? &key : nullptr, paletteCode | 2);
        if (!reduced) return false;
    }
    const std::uint32_t set = img.createOptions(optionText.empty() ? nullptr : optionText.c_str());
    const std::int32_t written =
        img.writeFile(KelOUT(file), 0, reduced ? reduced : frameDib, set, 0, mode, 0);
    if (reduced) mem_free(reduced);
    // The option set and the reduced copy belong to this call and are released whether or not the
    // write succeeded; frameDib is not freed.
    if (set) img.freeOptions(set);
    return written == 1;
}

Symbol *bi_save_animate_gif(Symbol *options, Symbol *file) {
    const char *name = plain_text(file);
    if (!name || is_logical_value(file)) return MUSYM;
    const std::string target = name;
    const bool frame = options && !is_no_value(options);
    const int width = frame ? int_slot(options, "width", 0) : 0;
    const int depth = frame ? int_slot(options, "depth", 0) : 0;
    const int loops = frame ? int_slot(options, "loop", 1) : 1;
    const int palette = frame ? palette_code_of(plain_text(slot_value(options, "palette"))) : 0;
    const std::vector<SlotPacket *> slots =
        frame ? matching_slot_packets(options, "image*") : std::vector<SlotPacket *>{};
    if (slots.empty()) return MUSYM;
    const char *first_name = plain_text(slots.front()->value);
    if (!first_name || !*first_name) return MUSYM;
    AnimatedGifWriter writer;
    bool written = true;
    {
        std::unique_ptr<CPV2_Image> first = load_picture(first_name);
        if (!first) return NOSYM;
        const ColorRef key = first->GetTransparency() & 0xFFFFFF;
        writer.Start(first.get(), width, depth, palette, loops,
                     first->HasTransparency() ? &key : nullptr, 1, nullptr);
        written = writer.WriteHeader(target.c_str());
    }
    FrameSettings settings;
    // Without a fixed palette the frames start with local palettes; with one, a frame has to ask
    // through "pal=y".
    settings.localPalette = palette == 0 ? 1 : 0;
    for (SlotPacket *slot : slots) {
        // A bad slot ends the call at once, with the header and any earlier frames already
        // written.
        if (!is_frame_slot(slot)) return MUSYM;
        // Integer division: 250 becomes 25, and anything from 0 to 9 becomes 0, for which Frame
        // writes no DELAY_TIME entry.
        const int delay = value_int(slot->certification) / 10;
        if (const char *text = plain_text(slot->justification)) parse_frame_options(text, settings);
        std::unique_ptr<CPV2_Image> picture = load_picture(value_text(slot->value));
        // A picture that does not load is skipped without affecting the result, though its options
        // already apply to later frames.
        if (!picture) continue;
        // A refused frame has nothing of its own to write.
        if (!writer.Frame(picture.get(), 1, delay, settings.disposal, settings.left, settings.top,
                          settings.interlaced, settings.localPalette, nullptr, 0)) {
            written = false;
            continue;
        }
        // Append stands first so that it still runs after an earlier failure; that failure keeps
        // the result at NOSYM.
        written = writer.Append(target.c_str()) && written;
    }
    return written ? YESSYM : NOSYM;
}
