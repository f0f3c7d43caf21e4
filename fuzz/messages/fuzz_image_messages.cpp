// The input is a list of image messages: each begins with a byte that picks one of four image
// objects and ends at a line feed. The objects hold a still picture, an animated one, a media
// clip (named as a video) and none, on the tests' fake picture with the picture's clamps; each
// has a definition and the canvas is in design mode, so every message is written back. The
// byte's high bit turns write-back off. Nothing may crash or loop.
#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/image_messages.h"
#include "canvas/object_creators.h"
#include "canvas/tests/fake_picture.h"
#include "fuzz/gui_fuzzing.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int IMAGE_OBJECTS = 4;
constexpr int MESSAGE_LIMIT = 64;

Symbol *image_definition(int i) {
    const std::string name = "fim_image_" + std::to_string(i);
    Symbol *d = set_variable(name.c_str(), TYPE_CHAR, 0, 0, name.c_str());
    clear_slots(d);
    def_slot(d, "POINT00001", make_constant(TYPE_INT, 10 * i, 0, nullptr),
             make_constant(TYPE_INT, 5, 0, nullptr), MUSYM);
    def_slot(d, "POINT00002", make_constant(TYPE_INT, 10 * i + 120, 0, nullptr),
             make_constant(TYPE_INT, 90, 0, nullptr), MUSYM);
    def_slot(d, "mask", make_constant(TYPE_CHAR, 0, 0, "shape.___"), YESSYM, MUSYM);
    return d;
}

void make_images(CPR_WIN *window) {
    const char *files[IMAGE_OBJECTS] = {"still.___", "moving.___", "clip.avi.___", "missing"};
    for (int i = 0; i < IMAGE_OBJECTS; ++i) {
        Symbol *d = image_definition(i);
        NewImageObject(window, d, files[i], 10 * i, 5, 10 * i + 120, 90, nullptr,
                       nil_slot_packet());
        GpkObject *o = window->gpkList->last;
        o->definition = d;
        if (!o->image) continue;
        FakePicture *f = fake_of(o->image);
        f->multi_frame = i == 1;
        f->frames = i == 1 ? 5 : 1;
        f->media_clip = i == 2;
    }
}

GpkObject *image_at(CPR_WIN *window, int index) {
    GpkObject *o = window->gpkList->first;
    for (int i = index % IMAGE_OBJECTS; o && i > 0; --i)
        o = o->z_next;
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_image_messages");
    static FakePictureCalls fake;
    fake_pictures().clear();
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_CANVAS;
    window->mode = MODE_DESIGN;
    InitGpkList(window.get());
    make_images(window.get());
    std::size_t i = 0;
    for (int sent = 0; i < size && sent < MESSAGE_LIMIT; ++sent) {
        const int selector = data[i++];
        std::size_t end = i;
        while (end < size && data[end] != '\n')
            ++end;
        const std::string message(reinterpret_cast<const char *>(data + i), end - i);
        i = end + 1;
        if (GpkObject *o = image_at(window.get(), selector & 0x7F))
            HandleImageMessage(window.get(), o, message.c_str(), selector & 0x80 ? 0 : 1);
    }
    FreeGpkList(window.get());
    FreeCurrentStyle(window.get());
    return 0;
}
