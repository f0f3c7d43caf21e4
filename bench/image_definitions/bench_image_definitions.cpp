// Image objects from definitions: each of 1,000 definitions names its picture and holds ten
// picture attributes (scaling, rotation, inversion, emboss, blur, sharpen, brightness,
// contrast, gamma, translucence). Ours reads it with CreateImageFromDefinition, which replays
// the attributes as image messages; the peer makes the same object and reads the same ten
// attributes itself, calling the picture's setters directly; both apply the common attributes.
// Pictures are stood in for (the tests' fake, which keeps what the setters set), so the time is the
// canvas code's.
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/image_messages.h"
#include "canvas/object_creators.h"
#include "canvas/tests/fake_picture.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// At 40 objects to a row this makes 25 full rows in make_definitions.
constexpr int kDefinitions = 1000;

Symbol *constant_int(int n) {
    return make_constant(TYPE_INT, n, 0, nullptr);
}

std::vector<Symbol *> make_definitions() {
    std::vector<Symbol *> all;
    for (int i = 0; i < kDefinitions; ++i) {
        std::string name = "bid_" + std::to_string(i);
        // Each definition is a variable of its own whose text value is its own name, so the names
        // must differ.
        Symbol *d = set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
        char key[16];
        // A point slot keeps x as its value and y as its certification. The objects lie on a grid
        // with a step of 20: definition 85 is in column 5 of row 2, so its first point is 100, 40
        // and its second 115, 52.
        def_slot(d, point_slot_name(1, key), constant_int(i % 40 * 20), constant_int(i / 40 * 20),
                 MUSYM);
        def_slot(d, point_slot_name(2, key), constant_int(i % 40 * 20 + 15),
                 constant_int(i / 40 * 20 + 12), MUSYM);
        def_slot(d, "name", make_constant(TYPE_CHAR, 0, 0, "picture.___"), YESSYM, MUSYM);
        def_slot(d, "scale", YESSYM, YESSYM, MUSYM);
        def_slot(d, "rotate", constant_int(90), YESSYM, MUSYM);
        def_slot(d, "invert", YESSYM, YESSYM, MUSYM);
        def_slot(d, "emboss", YESSYM, YESSYM, MUSYM);
        def_slot(d, "blur", constant_int(20 + i % 7), YESSYM, MUSYM);
        def_slot(d, "sharpen", constant_int(10), YESSYM, MUSYM);
        // Brightness runs from 0 to 49, so every fiftieth definition holds a zero. That is still a
        // number to be set, which is why set_directly tests whether a value is present and not
        // whether it is nonzero.
        def_slot(d, "brightness", constant_int(i % 50), YESSYM, MUSYM);
        def_slot(d, "contrast", constant_int(20), YESSYM, MUSYM);
        def_slot(d, "gamma", constant_int(20), YESSYM, MUSYM);
        def_slot(d, "translucence", constant_int(40), YESSYM, MUSYM);
        all.push_back(d);
    }
    return all;
}

// Built once and shared by both benchmarks, so they read the very same symbols. The set-up step in
// main calls this first, which keeps the building out of the timing.
const std::vector<Symbol *> &definitions() {
    static const std::vector<Symbol *> all = make_definitions();
    return all;
}

// An empty result tells the caller to leave the matching setter uncalled.
std::optional<std::int32_t> attribute_int(Symbol *d, const char *key) {
    LookedUp value(d, key, false);
    return value.number();
}

bool attribute_yes(Symbol *d, const char *key) {
    LookedUp value(d, key, false);
    return is_logical_word(value.get(), "yes");
}

// The peer: the same object made, the same ten attributes read and set on the picture.
void set_directly(CPR_WIN *window, Symbol *d) {
    char key[16];
    SlotPacket *first = get_nth_slot_packet(d, point_slot_name(1, key), 1);
    SlotPacket *second = get_nth_slot_packet(d, point_slot_name(2, key), 1);
    // This lookup has to stay in scope until NewImageObject has been called, because its text is
    // passed there.
    LookedUp name(d, "name", false);
    NewImageObject(window, d, name.text(), value_int(first->value), value_int(first->certification),
                   value_int(second->value), value_int(second->certification), nullptr,
                   nil_slot_packet());
    // The new object is picked up as the last one in the window's list, so this must come before
    // anything else is added to that list.
    GpkObject *o = window->gpkList->last;
    o->definition = d;
    ApplyDefinitionAttributes(window, d, o);
    CPV2_Image *p = o->image;
    const PictureCalls &calls = Pictures();
    // Scaling is the one attribute of the ten that goes to no picture setter: it is kept on the
    // object as subtype 4.
    if (attribute_yes(d, "scale")) o->subtype = 4;
    if (std::optional<std::int32_t> angle = attribute_int(d, "rotate"))
        calls.setRotation(p, *angle);
    if (attribute_yes(d, "invert")) calls.setSwitch(p, PictureSwitch::invert, true);
    if (attribute_yes(d, "emboss")) calls.setSwitch(p, PictureSwitch::emboss, true);
    // Levels are handed over by address as double and the numbers below as int, so each value is
    // first copied into a local of the right type. The two loops stay apart for that reason.
    for (auto [slot, level] :
         {std::pair{"blur", PictureLevel::blur}, std::pair{"sharpen", PictureLevel::sharpen}})
        if (std::optional<std::int32_t> n = attribute_int(d, slot)) {
            double value = *n;
            calls.setLevel(p, level, &value);
        }
    for (auto [slot, which] :
         {std::pair{"brightness", PictureNumber::brightness},
          std::pair{"contrast", PictureNumber::contrast}, std::pair{"gamma", PictureNumber::gamma}})
        if (std::optional<std::int32_t> n = attribute_int(d, slot)) {
            int value = *n;
            calls.setNumber(p, which, &value);
        }
    if (std::optional<std::int32_t> n = attribute_int(d, "translucence"))
        calls.setTranslucence(p, *n, 0);
    ApplyShadowFromDefinition(window, d, o);
}

// Both sides go through this loop and differ only in read, which makes one object from one
// definition. Every pass starts with a new window and an empty list, so no pass works on a list
// grown by earlier ones.
template <class Read> void run(benchmark::State &state, Read read) {
    for (auto _ : state) {
        state.PauseTiming();
        CPR_WIN window;
        window.kind = WINDOW_CANVAS;
        InitGpkList(&window);
        // The fake's pictures are shared by all passes. They are cleared only after the previous
        // pass has freed the objects that used them.
        fake_pictures().clear();
        state.ResumeTiming();
        for (Symbol *d : definitions())
            read(&window, d);
        state.PauseTiming();
        // Freeing happens with the clock stopped, so the figure covers making the objects and not
        // taking them down.
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
        state.ResumeTiming();
    }
    // Counts single definitions, 1,000 for each pass, so the reported rate is objects per second.
    state.SetItemsProcessed(state.iterations() * kDefinitions);
}

void BM_ImagesFromDefinitions(benchmark::State &state) {
    run(state, [](CPR_WIN *w, Symbol *d) { CreateImageFromDefinition(w, d, nil_slot_packet()); });
}

void BM_ImageSettersDirectly(benchmark::State &state) {
    run(state, set_directly);
}

// The function names registered here are the ones main pairs up for the ratio; renaming one means
// changing both places.
BENCHMARK(BM_ImagesFromDefinitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageSettersDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Held in main so that the fake outlives every benchmark run, though it is made only in the
    // set-up callback.
    std::unique_ptr<FakePictureCalls> fake;
    return RunGuiBenchmarks(argc, argv, {{"BM_ImagesFromDefinitions", "BM_ImageSettersDirectly"}},
                            [&fake] {
                                fake = std::make_unique<FakePictureCalls>();
                                definitions();
                                return true;
                            });
}
