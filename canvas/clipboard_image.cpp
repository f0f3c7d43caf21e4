/*
 * Converts an object record to and from the fixed byte image used on the clipboard. Both
 * directions go through visit_words, which pairs offsets with 32-bit fields, so writer and reader
 * cannot disagree about those. Fields needing a conversion, such as symbols and single bytes, are
 * handled separately in the two functions and must be kept in step by hand.
 */
#include "canvas/clipboard_image.h"

#include "app/windows/int_range.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

namespace {

// Byte offsets of the fields the image carries.
enum : std::size_t {
    AT_KIND = 0,
    AT_STATE = 12,
    AT_TYPE = 20,
    AT_BORDER = 24,
    AT_DEV_RECT = 28,
    AT_RECT = 44,
    AT_COUNT = 68,
    AT_SOURCE_OWNER = 72,
    AT_DEFINITION = 76,
    AT_COLOURS = 88,
    AT_LINE_WIDTH = 100,
    AT_LINE_STYLE = 104,
    AT_DISTANCES = 108,
    AT_FIELD_TYPE = 152,
    AT_SIDE = 160,
    AT_SUBTYPE = 168,
    AT_SCROLLBARS = 172,
    AT_EXTENT = 180,
    AT_LABEL_ALIGN = 196,
    AT_RAISED = 204,
    AT_HIDDEN = 208,
    AT_SHOWN = 212,
    AT_DETECT_TRANSPARENCY = 220,
    AT_PLAYING = 240,
    AT_TRACK = 244,
    AT_LOCK = 248,
    AT_TEXT_KIND = 256,
    AT_CLIP_GROUP = 260,
    AT_STYLECLASS = 264,
    AT_TRANSPARENT = 268,
    AT_SHARE = 269,
};

// Shifts fix the byte order whatever the machine's own, and need no alignment of the address.
void put32(std::uint8_t *at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t get32(const std::uint8_t *at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// Null and the nil symbol both become 0.
std::uint32_t number_of(const Symbol *s) {
    return s && s != nil_symbol() ? s->number : 0;
}

// Only named script objects are carried back; anything else reads as none.
Symbol *named_symbol(std::uint32_t number) {
    Symbol *s = symbol_of_number(number);
    return s != nil_symbol() && s->name ? s : nil_symbol();
}

// A field added here is both written and read. The visitor gets a reference, so the same walk can
// fetch or store.
template <class Visit> void visit_words(GpkObject &o, Visit &&word) {
    word(AT_STATE, o.state);
    word(AT_TYPE, o.type);
    word(AT_BORDER, o.border);
    std::int32_t *rects[] = {&o.dev_x, &o.dev_y, &o.dev_w, &o.dev_h, &o.x, &o.y, &o.w, &o.h};
    for (int i = 0; i < 8; ++i)
        word(AT_DEV_RECT + 4 * std::size_t(i), *rects[i]);
    // The loop above has covered two rectangles in a row: its fifth entry lands at 28 + 16 = 44,
    // which is AT_RECT.
    word(AT_COLOURS, o.fgc);
    word(AT_COLOURS + 4, o.bgc);
    word(AT_COLOURS + 8, o.bdc);
    word(AT_LINE_WIDTH, o.line_width);
    word(AT_LINE_STYLE, o.line_style);
    word(AT_FIELD_TYPE, o.field_type);
    word(AT_SIDE, o.side);
    word(AT_SUBTYPE, o.subtype);
    word(AT_SCROLLBARS, o.y_scrollbar);
    word(AT_SCROLLBARS + 4, o.x_scrollbar);
    word(AT_EXTENT, o.extent_left);
    word(AT_EXTENT + 4, o.extent_top);
    word(AT_EXTENT + 8, o.extent_right);
    word(AT_EXTENT + 12, o.extent_bottom);
    word(AT_LABEL_ALIGN, o.label_align);
    word(AT_RAISED, o.raised);
    word(AT_HIDDEN, o.hidden);
    word(AT_SHOWN, o.shown);
    word(AT_DETECT_TRANSPARENCY, o.detect_transparency);
    word(AT_PLAYING, o.playing);
    word(AT_TRACK, o.track);
    word(AT_LOCK, o.lock);
    word(AT_TEXT_KIND, o.text_kind);
    word(AT_CLIP_GROUP, o.clip_group);
}

} // namespace

void WriteClipboardImage(const GpkObject &object, std::uint8_t (&image)[CLIPBOARD_IMAGE_SIZE]) {
    // Clearing first makes the bytes no field claims read as 0 instead of carrying leftover
    // memory.
    for (std::uint8_t &byte : image)
        byte = 0;
    // visit_words takes a mutable record for the reader's sake; the visitor used here only reads.
    GpkObject &o = const_cast<GpkObject &>(object);
    image[AT_KIND] = std::uint8_t(o.kind);
    image[AT_KIND + 1] = std::uint8_t(o.kind >> 8);
    visit_words(o, [&](std::size_t at, auto &field) { put32(image + at, std::uint32_t(field)); });
    put32(image + AT_COUNT, std::uint32_t(o.count));
    put32(image + AT_SOURCE_OWNER, number_of(o.source_owner));
    put32(image + AT_DEFINITION, number_of(o.definition));
    put32(image + AT_STYLECLASS, number_of(o.styleclass));
    image[AT_DISTANCES] = o.char_distance;
    image[AT_DISTANCES + 1] = o.line_distance;
    image[AT_DISTANCES + 2] = o.padding;
    image[AT_TRANSPARENT] = o.transparent;
    image[AT_SHARE] = o.share;
}

bool ReadClipboardImage(const std::uint8_t *image, std::size_t size, GpkObject *object) {
    if (!image || size != CLIPBOARD_IMAGE_SIZE || !object) return false;
    // The kind is stored in two bytes, low one first. Images of another record kind are refused
    // before anything is built.
    if ((image[AT_KIND] | image[AT_KIND + 1] << 8) != RECORD_OBJECT) return false;
    // Filled in a local record and copied out at the end, so the caller's object changes only on
    // success. The stored count is not taken over, because the new record has no point arrays for
    // it to describe.
    GpkObject o;
    visit_words(o, [&](std::size_t at, auto &field) {
        // The cast restores the field's own type: -1 is written as 0xFFFFFFFF and comes back as -1
        // in a signed field.
        field = static_cast<std::remove_reference_t<decltype(field)>>(get32(image + at));
    });
    // The image may come from another client of the display: its geometry is held to what a
    // drawing list may hold, so that sums of it cannot overflow.
    for (std::int32_t *v : {&o.dev_x, &o.dev_y, &o.dev_w, &o.dev_h, &o.x, &o.y, &o.w, &o.h,
                            &o.extent_left, &o.extent_top, &o.extent_right, &o.extent_bottom})
        *v = held_to_coordinate(std::int64_t(*v));
    o.line_width = held_to_extent(std::int64_t(o.line_width));
    o.source_owner = named_symbol(get32(image + AT_SOURCE_OWNER));
    o.definition = named_symbol(get32(image + AT_DEFINITION));
    Symbol *styleclass = named_symbol(get32(image + AT_STYLECLASS));
    // An object without a style class holds null here, not the nil symbol that the other two links
    // use.
    o.styleclass = styleclass == nil_symbol() ? nullptr : styleclass;
    o.source_slot = nil_slot_packet();
    o.char_distance = image[AT_DISTANCES];
    o.line_distance = image[AT_DISTANCES + 1];
    o.padding = image[AT_DISTANCES + 2];
    // Any nonzero byte counts as set, so the flags hold only 0 or 1.
    o.transparent = image[AT_TRANSPARENT] ? 1 : 0;
    o.share = image[AT_SHARE] ? 1 : 0;
    *object = o;
    return true;
}
