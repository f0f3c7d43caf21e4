// The input is a list of messages: each begins with a byte that picks the receiving object
// (counted along the z-order, which the messages themselves may change) and ends at a line
// feed. A canvas in design mode holds a text, a line, boxes and circles outlined and filled,
// an arc, a polyline, a curve, an image without picture, a hot area and a field, each with a
// definition of its own; every message is sent with write-back. Nothing may crash, read freed
// memory (a reload replaces its object) or loop.
#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_readers.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_creators.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_fills.h"
#include "fuzz/gui_fuzzing.h"
#include "records/gpk_records.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// One definition per object: the name carries the type.
Symbol *definition(const char *prefix, int x1, int y1, int x2, int y2, std::uint32_t type) {
    const std::string name = std::string(prefix) + "_" + std::to_string(type);
    Symbol *d = set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
    clear_slots(d);
    def_slot(d, "POINT00001", make_constant(TYPE_INT, x1, 0, nullptr),
             make_constant(TYPE_INT, y1, 0, nullptr), MUSYM);
    def_slot(d, "POINT00002", make_constant(TYPE_INT, x2, 0, nullptr),
             make_constant(TYPE_INT, y2, 0, nullptr), MUSYM);
    def_slot(d, "POINT00003", make_constant(TYPE_INT, x1, 0, nullptr),
             make_constant(TYPE_INT, y2, 0, nullptr), MUSYM);
    def_slot(d, "center", make_constant(TYPE_INT, x1, 0, nullptr),
             make_constant(TYPE_INT, y1, 0, nullptr), MUSYM);
    def_slot(d, "start", make_constant(TYPE_INT, x2, 0, nullptr),
             make_constant(TYPE_INT, y1, 0, nullptr), MUSYM);
    def_slot(d, "end", make_constant(TYPE_INT, x1, 0, nullptr),
             make_constant(TYPE_INT, y2, 0, nullptr), MUSYM);
    def_slot(d, "name", make_constant(TYPE_CHAR, 0, 0, "words"), YESSYM, MUSYM);
    if (GraphicTypeName(type)) def_slot(d, "type", GraphicTypeSymbol(type), YESSYM, MUSYM);
    return d;
}

void make_objects(CPR_WIN *window) {
    SlotPacket *none = nil_slot_packet();
    CreateTextFromDefinition(window, definition("fm_text", 5, 5, 80, 30, G_TEXT), none);
    CreateLineFromDefinition(window, definition("fm_line", 1, 1, 40, 30, G_LINE), none);
    for (std::uint32_t type : {G_BOX, G_BOXFILL, G_CIRCLE, G_CIRCLEFILL})
        CreateBoxFromDefinition(type, window, definition("fm_box", 10, 10, 60, 50, type), none);
    CreateArcFromDefinition(G_ARC, window, definition("fm_arc", 50, 50, 70, 60, G_ARC), none);
    for (std::uint32_t type : {G_POLYLINE, G_CURVEFILL})
        CreatePolyFromDefinition(type, window, definition("fm_poly", 3, 3, 90, 70, type), none);
    NewImageObject(window, definition("fm_image", 0, 0, 20, 20, G_IMAGE), "none.png", 0, 0, 20, 20,
                   nullptr, none);
    NewHotAreaObject(window, 30, 30, 50, 50, none, definition("fm_hot", 30, 30, 50, 50, 0));
    NewFieldObject(window, definition("fm_field", 100, 100, 200, 130, 0), 100, 100, 200, 130, none,
                   0);
    if (GpkObject *field = window->gpkList->last; field && IsFieldType(field->type))
        field->field_type = field->field_type ? field->field_type : FIELD_TYPE_CONTAINER;
}

GpkObject *object_at(CPR_WIN *window, int index) {
    GpkObject *o = window->gpkList->first;
    int count = 0;
    for (GpkObject *p = o; p; p = p->z_next)
        ++count;
    if (!count) return nullptr;
    for (int i = index % count; i > 0; --i)
        o = o->z_next;
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_object_messages");
    static bool installed = false;
    if (!installed) {
        InstallTextureFillHooks(ImagingHooks());
        installed = true;
    }
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_CANVAS;
    window->mode = MODE_DESIGN;
    InitGpkList(window.get());
    make_objects(window.get());
    std::size_t i = 0;
    int sent = 0;
    while (i < size && sent < 64) {
        int index = data[i++];
        std::size_t end = i;
        while (end < size && data[end] != '\n')
            ++end;
        std::string message(reinterpret_cast<const char *>(data + i), end - i);
        i = end + 1;
        if (GpkObject *o = object_at(window.get(), index))
            SendGpkMess(window.get(), o, message.c_str(), 1);
        ++sent;
    }
    FreeGpkList(window.get());
    FreeCurrentStyle(window.get());
    return 0;
}
