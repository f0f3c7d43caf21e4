// The graphic object records of a canvas window, shared with the HTML generator library,
// which reads some of their fields directly. As with the window record, the fields keep the
// order below in both deliverables and nothing depends on their byte offsets in memory; the
// canvas clipboard writes objects through an explicit little-endian image of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/gui/system_tables.h"

struct Symbol;
struct SlotPacket;
struct Font;
struct CPR_FIELD;
class Bitmap;
class CElement;
class CPV2_Image;
class ObjectShadow;
class CTextureObject;
struct UndoRecord;

enum : std::uint16_t { RECORD_OBJECT = 1, RECORD_GROUP = 2 };
enum : std::int32_t { OBJECT_LIVE = 0, OBJECT_REMOVED = 1, OBJECT_DELETED = 2 };
enum : std::int32_t { LOCK_NONE = 0, LOCK_LOCKED = 1, LOCK_FAKE = 2 };
// Border style bits, the low 16 bits of `border`; fields keep an extra border flag above.
enum : std::uint32_t {
    BORDER_NONE = 0x1,
    BORDER_UNDERLINE = 0x2,
    BORDER_RECTANGLE = 0x4,
    BORDER_HALF = 0x8,
    BORDER_SHADOW = 0x10,
    BORDER_SUNK = 0x20,
    BORDER_RAISED = 0x40,
    BORDER_RIDGE = 0x80,
    BORDER_GROOVE = 0x100,
    BORDER_DOUBLE = 0x200,
    BORDER_BEVELS = BORDER_SUNK | BORDER_RAISED | BORDER_RIDGE | BORDER_GROOVE,
    BORDER_STYLE_MASK = 0xFFFF,
    BORDER_FIELD_EXTRA = 0x20000,
};

// What a text object holds: words drawn as they are, or HTML the text element renders.
enum TextKind : std::int32_t { TEXT_KIND_PLAIN = 0, TEXT_KIND_HTML = 2 };

struct GpkObject {
    std::uint16_t kind = RECORD_OBJECT;
    std::uint16_t reserved2 = 0;
    GpkObject *sel_prev = nullptr;
    GpkObject *sel_next = nullptr;    // generator
    std::int32_t state = OBJECT_LIVE; // generator
    void *members = nullptr;
    std::uint32_t type = 0;   // generator; bit 31 the filled form
    std::uint32_t border = 0; // low 16 bits the border style, 0x10000 vertical text
    std::int32_t dev_x = 0;
    std::int32_t dev_y = 0;
    std::int32_t dev_w = 0;
    std::int32_t dev_h = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t *dev_points = nullptr; // count pairs; owned
    std::int32_t *points = nullptr;     // count pairs; owned
    std::int32_t count = 0;
    Symbol *source_owner = nullptr;
    Symbol *definition = nullptr; // generator
    SlotPacket *source_slot = nullptr;
    char *name = nullptr; // owned; generator
    ColorRef fgc = 0;
    ColorRef bgc = 0;
    ColorRef bdc = 0;
    std::int32_t line_width = 0;
    std::int32_t line_style = 0;
    std::uint8_t char_distance = 0;
    std::uint8_t line_distance = 0;
    std::uint8_t padding = 0;
    std::uint8_t reserved111 = 0;
    std::uint32_t reserved112[3] = {};
    const Font *font = nullptr; // the font cache's
    char *font_spec = nullptr;  // owned; generator
    CPR_FIELD *control = nullptr;
    CPV2_Image *image = nullptr;    // owned
    CElement *text = nullptr;       // owned; generator
    ObjectShadow *shadow = nullptr; // owned
    Bitmap *bitmap = nullptr;       // shared by copies, never released
    std::int32_t field_type = 0;    // generator; 21 a container
    std::int32_t scale_mode = 0;    // generator; on texts 2 drawn as a picture
    std::int32_t side = 1;
    char *display_text = nullptr;
    std::int32_t subtype = 0;
    std::int32_t y_scrollbar = 0;
    std::int32_t x_scrollbar = 0;
    std::int32_t extent_left = -1;
    std::int32_t extent_top = -1;
    std::int32_t extent_right = -1;
    std::int32_t extent_bottom = -1;
    std::int32_t label_align = 0;
    GpkObject *owner = nullptr;
    std::int32_t raised = 0;
    std::int32_t hidden = 0; // generator
    std::int32_t shown = 1;
    std::int32_t repaint_pending = 0; // deferred while refreshes are off
    std::int32_t detect_transparency = 1;
    std::int32_t reserved224[2] = {};
    GpkObject *z_prev = nullptr;
    GpkObject *z_next = nullptr; // generator
    std::int32_t playing = 0;
    std::int32_t track = 1;
    std::int32_t lock = LOCK_NONE;     // generator
    CTextureObject *texture = nullptr; // owned
    std::int32_t text_kind = TEXT_KIND_PLAIN;
    std::int32_t clip_group = 0;
    Symbol *styleclass = nullptr;
    std::uint8_t transparent = 0;
    std::uint8_t share = 0;
    std::uint16_t reserved270 = 0;
    std::int32_t animation_loops = 0; // plays left of an animated picture
    // Where the object index keeps the object's entry; trusted only while that entry names
    // this object, as a copied record carries its source's.
    std::uint32_t index_slot = 0;
};

// One member of a group: the object and the next node.
struct GpkMember {
    GpkObject *object;
    GpkMember *next;
};

struct GpkGroup {
    std::uint16_t kind = RECORD_GROUP;
    std::uint16_t reserved2 = 0;
    void *sel_prev = nullptr;
    void *sel_next = nullptr;
    std::int32_t state = OBJECT_LIVE;
    GpkMember *members = nullptr;
    Symbol *definition = nullptr;
    GpkGroup *next = nullptr;
};

constexpr int POLYGON_BUFFER_POINTS = 2000;

struct GpkList {
    GpkObject *first = nullptr; // bottom of the z-order
    std::int32_t pen_x = 0;
    std::int32_t pen_y = 0;
    Symbol *canvas_definition = nullptr;
    GpkObject *last = nullptr; // top of the z-order
    std::int32_t *polygon_points = nullptr;
    std::int32_t polygon_count = 0;
    std::uint32_t field_tool = 0; // 0x20000 the field-design state
    std::int32_t undo_enabled = 0;
    UndoRecord *undo_list = nullptr;
    std::int32_t undo_group = 0;
    GpkObject *selection = nullptr; // generator
    GpkObject *area = nullptr;      // owned
    std::int32_t sel_left = 0;
    std::int32_t sel_top = 0;
    std::int32_t sel_right = 0;
    std::int32_t sel_bottom = 0;
    std::uint8_t char_distance = 0;
    std::uint8_t line_distance = 0;
    std::int32_t reserved_after_distances[3] = {};
    void *edit_control = nullptr;
    GpkObject *edit_object = nullptr;
    std::int32_t edit_left = 0;
    std::int32_t edit_top = 0;
    std::int32_t edit_right = 0;
    std::int32_t edit_bottom = 0;
    std::int32_t edit_kind = 0;
    std::int32_t reserved_after_edit[7] = {};
    Symbol *shown_frame = nullptr;
    std::int32_t reserved_after_frame = 0;
    GpkGroup *groups = nullptr;
};

constexpr std::uint32_t FIELD_DESIGN_STATE = 0x20000;

#define GPK_BEFORE(record, a, b)                                                                   \
    static_assert(offsetof(record, a) < offsetof(record, b), #a " before " #b)
GPK_BEFORE(GpkObject, kind, sel_prev);
GPK_BEFORE(GpkObject, sel_next, state);
GPK_BEFORE(GpkObject, state, type);
GPK_BEFORE(GpkObject, type, x);
GPK_BEFORE(GpkObject, x, definition);
GPK_BEFORE(GpkObject, definition, name);
GPK_BEFORE(GpkObject, name, font_spec);
GPK_BEFORE(GpkObject, font_spec, text);
GPK_BEFORE(GpkObject, text, field_type);
GPK_BEFORE(GpkObject, field_type, hidden);
GPK_BEFORE(GpkObject, hidden, z_next);
GPK_BEFORE(GpkObject, z_next, lock);
GPK_BEFORE(GpkObject, lock, transparent);
GPK_BEFORE(GpkGroup, kind, members);
GPK_BEFORE(GpkGroup, members, next);
GPK_BEFORE(GpkList, first, last);
GPK_BEFORE(GpkList, last, selection);
GPK_BEFORE(GpkList, selection, groups);
#undef GPK_BEFORE
static_assert(offsetof(GpkObject, kind) == 0 && offsetof(GpkGroup, kind) == 0,
              "objects and groups tell themselves apart by their first word");
static_assert(std::is_standard_layout_v<GpkObject> && std::is_standard_layout_v<GpkGroup>);
