// A design-mode canvas whose objects come from definitions, as a page's do, with every slot
// of a definition readable as one text for before-and-after comparisons.
#pragma once

#include "canvas_fixture.h"

#include "canvas/definition_attributes.h"
#include "canvas/definition_readers.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_fills.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "testing/hook_swap.h"

#include <optional>
#include <string>

// Base for tests that compare a definition before and after a message. Objects are made from
// definitions rather than directly, so they have slots to write back to.
class MessageTest : public CanvasTest {
protected:
    // Members are built before this body, so saved_hooks holds the hooks from before the texture
    // fills are installed.
    MessageTest() { InstallTextureFillHooks(ImagingHooks()); }
    // Runs before saved_hooks is destroyed, so objects are freed with the test's hooks still in
    // place. A derived fixture may have emptied the list already; its InitGpkList call makes this
    // second pass valid.
    ~MessageTest() override {
        FreeGpkList(&window);
        InitGpkList(&window);
    }

    // A point is one slot: x is the value and y the certification. Reading the slot with slot_text
    // therefore gives x alone.
    static Symbol *corners(const char *name, int x1, int y1, int x2, int y2) {
        Symbol *d = fresh_object(name);
        put_slot(d, "POINT00001", int_constant(x1), int_constant(y1));
        put_slot(d, "POINT00002", int_constant(x2), int_constant(y2));
        return d;
    }
    GpkObject *box(const char *name, int x1, int y1, int x2, int y2, std::uint32_t type = G_BOX) {
        Symbol *d = corners(name, x1, y1, x2, y2);
        put_slot(d, "type", GraphicTypeSymbol(type));
        CreateBoxFromDefinition(type, &window, d, nil_slot_packet());
        return window.gpkList->last;
    }
    GpkObject *text(const char *name, const char *words) {
        Symbol *d = corners(name, 10, 10, 110, 40);
        put_slot(d, "name", char_constant(words));
        CreateTextFromDefinition(&window, d, nil_slot_packet());
        return window.gpkList->last;
    }
    // The start lies 10 to the right of the centre and the end 10 above it, so both are on a
    // circle of radius 10.
    GpkObject *arc(const char *name) {
        Symbol *d = fresh_object(name);
        put_slot(d, "center", int_constant(50), int_constant(50));
        put_slot(d, "start", int_constant(60), int_constant(50));
        put_slot(d, "end", int_constant(50), int_constant(40));
        CreateArcFromDefinition(0x20, &window, d, nil_slot_packet());
        return window.gpkList->last;
    }
    int send(GpkObject *o, const char *message, int write_back = 1) {
        return SendGpkMess(&window, o, message, write_back);
    }

    // Every slot value of the definition as "name=value/certification;".
    static std::string slots_of(Symbol *d) {
        std::string all;
        // Slots are numbered from 1, so the last index is included.
        for (long i = 1, n = count_slots(d, "*"); i <= n; ++i) {
            all += std::string(get_nth_slot_name(d, "*", i)) + "=" +
                   text_of(get_nth_slot_value(d, "*", i)) + "/" +
                   text_of(get_nth_slot_certification(d, "*", i)) + ";";
        }
        return all;
    }
    // Ints in decimal, texts as they are, the logical values by name.
    static std::string text_of(Symbol *v) {
        // The missing value and the logical symbols are told apart before numbers and text are
        // tried. Anything else gives "<other>", so the result is never a null text.
        if (is_no_value(v)) return "<none>";
        if (v == YESSYM) return "yes";
        if (v == NOSYM) return "no";
        if (std::optional<std::int32_t> n = int_of(v)) return std::to_string(*n);
        const char *t = char_or_text_of(v);
        return t ? t : "<other>";
    }
    static std::string slot_text(Symbol *d, const char *slot) {
        return text_of(slot_value(d, slot));
    }

    HookSwap<ObjectImagingHooks> saved_hooks{ImagingHooks()};
};
