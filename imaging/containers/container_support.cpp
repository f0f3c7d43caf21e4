/*
 * Turns loosely typed script values into C++ ones and moves pictures between packed bitmaps and
 * drawable surfaces. The readers report a missing or wrongly typed value as nullopt, null or a
 * fallback, so the built-ins can choose their path by a value's kind.
 */
#include "container_support.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <cstring>
#include <utility>

namespace containers {

void Area::normalise() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

// Keeps an absent number apart from a real 0.
std::optional<int> int_value(Symbol *v) {
    if (!v || is_no_value(v) || value_type(v) != TYPE_INT) return std::nullopt;
    return value_int(v);
}

bool is_logical_value(Symbol *v) {
    return v && !is_no_value(v) && (v->flags & FLAG_LOGICAL);
}

// Null means the value is not text; a text value without characters gives "". Logical values are
// ruled out first, so they are not taken for names.
const char *plain_text(Symbol *v) {
    if (!v || is_no_value(v) || is_logical_value(v)) return nullptr;
    const int type = value_type(v);
    if (type != TYPE_CHAR && type != TYPE_TEXT) return nullptr;
    const char *text = value_text(v);
    return text ? text : "";
}

bool is_option_frame(Symbol *v) {
    return v && has_slots(v);
}

int int_option(Symbol *frame, const char *name, int fallback) {
    const std::optional<int> n = int_value(KelGetAttr(frame, name));
    return n ? *n : fallback;
}

// Absent edges are 0, so a frame without clip options gives 0,0,0,0.
Area clip_option(Symbol *frame) {
    Area a;
    a.left = int_option(frame, "clip_left", 0);
    a.top = int_option(frame, "clip_top", 0);
    a.right = int_option(frame, "clip_right", 0);
    a.bottom = int_option(frame, "clip_bottom", 0);
    return a;
}

// The bitmap is made from the context and then selected into it. image() and dib() use the members
// unchecked, so call them only after this returned true.
bool Surface::make(int width, int height) {
    dc = create_memory_context();
    bitmap = dc ? create_compatible_bitmap(*dc, width, height) : nullptr;
    return bitmap && dc->selectBitmap(bitmap);
}

QImage &Surface::image() {
    return bitmap->image();
}

MemHandle Surface::dib() {
    dc->flush();
    return export_packed_dib(bitmap->image(), 24);
}

QImage image_of_dib(MemHandle dib) {
    const auto *p = static_cast<const unsigned char *>(mem_lock_for_reading(dib));
    if (!p) return {};
    const std::size_t size = mem_size(dib);
    std::uint32_t head = 0, colours = 0;
    std::uint16_t bits = 0;
    std::uint32_t compression = 0;
    QImage image;
    if (size >= 40) {
        std::memcpy(&head, p, 4);
        std::memcpy(&bits, p + 14, 2);
        std::memcpy(&compression, p + 16, 4);
        std::memcpy(&colours, p + 32, 4);
        // Without a stated colour count, up to 8 bits per pixel imply a full table: 8 bits with a
        // 40-byte header put the pixels at 40 + 4 * 256 = 1064. Compression 3 adds 12 bytes of
        // channel masks.
        std::size_t table = colours ? colours : bits <= 8 ? (std::size_t(1) << bits) : 0;
        std::size_t info = std::size_t(head) + (compression == 3 ? 12 : 0) + 4 * table;
        // Keeps size - info from wrapping round when the header claims more than the block holds.
        if (head >= 40 && info <= size)
            image = import_packed_dib(p, info, p + info, size - info)
                        .convertToFormat(QImage::Format_RGB32);
    }
    mem_unlock(dib);
    return image;
}

} // namespace containers
