// "w_to_select" command texts and the window command "reorder" on a small canvas without
// views. The first input byte picks the selection among eight boxes (bit n selects box n; a
// group of the two lowest boxes joins when box 0 is picked); each further line is one
// command. After every command the z-order must still be one well linked list of all boxes.
#include "../gui_fuzzing.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_list.h"
#include "builtins/application_builtin_table.h"
#include "builtins/selection_builtins.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "program/window_layers.h"
#include "records/gpk_records.h"

#include <cstdlib>
#include <string>

namespace {

// Each input gets a fresh list of eight boxes in one window record that lives as long as the
// process. The first byte sets up the selection, then the remaining lines run in order against the
// same boxes, so a command meets the order and selection left by those before it. Lines that begin
// with "reorder" go to the window's command parser, the others to the built-in. The list is freed
// at the end, ready for the next input to build it anew.
constexpr int FUZZ_BOXES = 8;

GpkObject *append_fuzz_box(CPR_WIN *w, int n) {
    GpkObject *o = NewGpkObject(w, G_BOX);
    // The products are taken before the remainders, which scatters the boxes: box 5 lands at 65 %
    // 50 = 15 and 145 % 40 = 25.
    o->x = o->dev_x = 13 * n % 50;
    o->y = o->dev_y = 29 * n % 40;
    o->w = o->dev_w = o->h = o->dev_h = 10;
    o->count = 2;
    o->points = NewPointArray(2);
    o->dev_points = NewPointArray(2);
    // The far corner is inclusive, so a box 10 wide at 15 runs from 15 to 24.
    const std::int32_t corners[] = {o->x, o->y, o->x + 9, o->y + 9};
    for (int i = 0; i < 4; ++i)
        o->points[i] = o->dev_points[i] = corners[i];
    o->definition = set_variable(("fz_box" + std::to_string(n)).c_str(), TYPE_CHAR, 0, 0, "box");
    if (n == 5) o->lock = LOCK_FAKE;
    if (n == 6) o->lock = LOCK_LOCKED;
    AppendObject(w, o);
    return o;
}

void check_z_order(const CPR_WIN *w) {
    const GpkList *list = w->gpkList;
    int n = 0;
    const GpkObject *previous = nullptr;
    for (const GpkObject *o = list->first; o; o = o->z_next) {
        // The count also ends a walk round a cycle, as a ninth step aborts.
        if (o->z_prev != previous || ++n > FUZZ_BOXES) std::abort();
        previous = o;
    }
    if (previous != list->last || n != FUZZ_BOXES) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_selection_commands");
    static CPR_WIN *w = nullptr;
    static Symbol *window = nullptr;
    if (!w) {
        RegisterBuiltins();
        InstallWindowLayers();
        window = set_variable("fz_window", TYPE_CHAR, 0, 0, "fz_window");
        w = CreateWindowRecord(window);
        w->scriptObject = window;
        w->kind = WINDOW_CANVAS;
        w->mode = MODE_DESIGN;
    }
    if (size == 0) return 0;
    InitGpkList(w);
    GpkObject *boxes[FUZZ_BOXES];
    for (int n = 0; n < FUZZ_BOXES; ++n)
        boxes[n] = append_fuzz_box(w, n);
    for (int n = 0; n < FUZZ_BOXES; ++n)
        if (data[0] & (1u << n)) AddItemToSelection(w, boxes[n], true);
    // With a first byte of 5, boxes 0 and 2 are selected singly and the group is added on top, so
    // box 0 is picked both alone and as a member.
    if (data[0] & 1u) {
        auto *group = new GpkGroup;
        group->members = new GpkMember{boxes[1], new GpkMember{boxes[0], nullptr}};
        w->gpkList->groups = group;
        AddItemToSelection(w, group, true);
    }
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    std::size_t start = 0;
    // The bound includes the text's size, so an empty text still runs one empty command, and so
    // does the end of a text after its last line feed.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.rfind("reorder", 0) == 0) {
            KelCommandParser(w, line.c_str());
        } else {
            Symbol *command = make_char(line.c_str());
            bi_w_to_select(command, window);
            free_value(command);
        }
        check_z_order(w);
    }
    // The selection is cleared while the boxes it was given still exist.
    ClearSelection(w);
    FreeGpkList(w);
    return 0;
}
