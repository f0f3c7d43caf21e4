// The input is a list of slot values for one definition: each record is a key byte (one of
// the keys the readers and the attribute code read), a kind byte and its payload (an int, a
// float, a text of up to 255 bytes, or a point of two ints). The definition is then read as
// every kind of object, applied as a page, and offered as drawing-list entries. The same bytes
// then lay out "GR%.5d" group slots of a page whose "object" values name the objects, a frame
// of no object or a plain value, read back as groups and written again. Nothing may crash,
// read freed memory or loop; objects and groups are freed after each input.
#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_readers.h"
#include "canvas/drawing_list.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/groups.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "fuzz/gui_fuzzing.h"
#include "records/gpk_records.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

const char *const keys[] = {
    "POINT00001",    "POINT00002",    "POINT00003",
    "POINT01000",    "col",           "row",
    "width",         "depth",         "name",
    "subtype",       "center",        "start",
    "end",           "bgc",           "fgc",
    "bdc",           "line width",    "line style",
    "font",          "transparent",   "padding",
    "status",        "share",         "track",
    "lock",          "background",    "gradient",
    "tile",          "border",        "shadow",
    "styleclass",    "justify",       "vertical",
    "rotate",        "textantialias", "orientation",
    "page fgc",      "page bgc",      "page background",
    "page gradient", "page tile",     "10000",
};
constexpr std::size_t key_count = sizeof keys / sizeof keys[0];

// Fills the definition up to the first record the input ends inside.
void fill(Symbol *d, const std::uint8_t *data, std::size_t size) {
    std::size_t i = 0;
    while (i + 2 <= size) {
        const char *key = keys[data[i] % key_count];
        int kind = data[i + 1] % 6;
        i += 2;
        Symbol *value = nullptr;
        Symbol *certification = YESSYM;
        if (kind == 5) {
            value = data[i - 1] & 0x80 ? YESSYM : NOSYM;
        } else {
            // Kind 4 is an int with an int certification.
            value = read_plain_value(kind == 4 ? 0 : kind, data, size, i);
            if (!value) return;
            if (kind == 4 && !(certification = read_plain_value(0, data, size, i))) {
                free_value(value);
                return;
            }
        }
        def_slot(d, key, value, certification, MUSYM);
    }
}

constexpr int GROUP_FRAMES = 4;

// Group slots from the input's bytes: slot numbers 1 to 4 (with gaps), each naming one of
// the group frames, whose "object" values are picked the same way.
void read_groups(CPR_WIN *window, Symbol *definition, const std::uint8_t *data, std::size_t size) {
    static Symbol *page = set_variable("fuzz_page", TYPE_CHAR, 0, 0, "fuzz_page");
    static Symbol *stray = set_variable("fuzz_stray", TYPE_CHAR, 0, 0, "fuzz_stray");
    static Symbol *frames[GROUP_FRAMES];
    for (int k = 0; k < GROUP_FRAMES; ++k) {
        if (!frames[k]) {
            char name[24];
            std::snprintf(name, sizeof name, "fuzz_group_%d", k);
            frames[k] = set_variable(name, TYPE_CHAR, 0, 0, name);
        }
        clear_slots(frames[k]);
    }
    clear_slots(page);
    Symbol *const members[] = {definition, stray, YESSYM};
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint8_t a = data[i], b = data[i + 1];
        Symbol *frame = frames[b % GROUP_FRAMES];
        if (a & 1) {
            char slot[16];
            std::snprintf(slot, sizeof slot, "GR%.5d", 1 + (a >> 1) % GROUP_FRAMES);
            def_slot(page, slot, a & 0x80 ? YESSYM : frame, YESSYM, MUSYM);
        } else {
            def_slot(frame, "object", members[(a >> 1) % 3], YESSYM, MUSYM);
        }
    }
    ReadGroupSlots(window, page);
    WriteGroupSlots(window, page);
    PurgeDeletedGroups();
    FreeAllGroups(window);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_canvas_slots");
    static Symbol *d = set_variable("fuzz_definition", TYPE_CHAR, 0, 0, "fuzz_definition");
    clear_slots(d);
    fill(d, data, size);
    auto window = std::make_unique<CPR_WIN>();
    window->kind = size && data[0] & 1 ? WINDOW_CANVAS : WINDOW_DIALOG;
    window->mode = size && data[0] & 2 ? MODE_DESIGN : MODE_INPUT;
    InitGpkList(window.get());
    CreateTextFromDefinition(window.get(), d, nil_slot_packet());
    CreateLineFromDefinition(window.get(), d, nil_slot_packet());
    for (std::uint32_t type : {G_BOX, G_CIRCLEFILL})
        CreateBoxFromDefinition(type, window.get(), d, nil_slot_packet());
    for (std::uint32_t type : {G_POLYLINE, G_CURVEFILL})
        CreatePolyFromDefinition(type, window.get(), d, nil_slot_packet());
    CreateArcFromDefinition(G_ARCFILL, window.get(), d, nil_slot_packet());
    ApplyDefinitionAttributes(window.get(), d, nullptr);
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        ApplyDefinitionAttributes(window.get(), d, o);
    // The first value as a drawing-list entry of every type.
    ClearPendingPoints();
    SlotPacket *first = get_nth_slot_packet(d, "*", 1);
    if (first != nil_slot_packet())
        for (const GraphicTypeRow *row = GraphicTypeTable; row->name; ++row)
            CreateObjectFromEntry(window.get(), row->code, first);
    ClearPendingPoints();
    read_groups(window.get(), d, data, size);
    FreeGpkList(window.get());
    FreeCurrentStyle(window.get());
    return 0;
}
