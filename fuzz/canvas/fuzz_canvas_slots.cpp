// The input is a list of slot values for one definition: each record is a key byte (one of
// the keys the readers and the attribute code read), a kind byte and its payload (an int, a
// float, a text of up to 255 bytes, or a point of two ints). The definition is then read as
// every kind of object, applied as a page, and offered as drawing-list entries. Nothing may
// crash, read freed memory or loop; objects are freed after each input.
#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_readers.h"
#include "canvas/drawing_list.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "fuzz/gui_fuzzing.h"
#include "records/gpk_records.h"

#include <cstdint>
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
    FreeGpkList(window.get());
    FreeCurrentStyle(window.get());
    return 0;
}
