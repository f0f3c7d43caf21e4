// A page on an offscreen canvas view with the imaging and effects libraries bound, the image
// objects' and the drop shadows' hooks installed, and the imaging library's file writes
// recorded (and still made).
#pragma once

#include "image_view_fixture.h"

#include "canvas/image_object_seams.h"
#include "canvas/object_imaging_hooks.h"
#include "image_export/object_shadow.h"
#include "image_export/save_window_image.h"
#include "image_export/window_export.h"
#include "imaging/imaging_calls.h"
#include "testing/hook_swap.h"
#include "testing/temp_folder.h"

#include <cstring>
#include <string>
#include <vector>

// One call of the writer as it was asked for; width, height and bits stay 0 when the bitmap can't
// be locked.
struct RecordedWrite {
    std::string file;
    int width = 0, height = 0, bits = 0;
    std::int32_t mode = 0;
};

// A static inside an inline function is one object for all source files that include this header,
// so recorders and tests share the same list.
inline std::vector<RecordedWrite> &recorded_writes() {
    static std::vector<RecordedWrite> writes;
    return writes;
}

// The texts option sets were made from, and the colour counts asked of reductions.
inline std::vector<std::string> &recorded_option_texts() {
    static std::vector<std::string> texts;
    return texts;
}
inline std::vector<int> &recorded_reductions() {
    static std::vector<int> counts;
    return counts;
}
// A null text is logged as "(none)", which tells a call without options from one with an empty
// string.
inline std::uint32_t recording_create_options(const char *text) {
    recorded_option_texts().push_back(text ? text : "(none)");
    return ImgCreateOptions(text);
}
inline std::uint32_t recording_reduce(std::uint32_t image, std::int32_t count,
                                      std::int32_t palette_code) {
    recorded_reductions().push_back(count);
    return ImgReduceColors(image, count, palette_code);
}

// Logs the call before the real write, so a write that fails is still on record. Width, height and
// bit count come from offsets 4, 8 and 14 of the bitmap header.
inline std::int32_t recording_write(const char *name, std::int32_t unused, std::uint32_t dib,
                                    std::uint32_t options, std::uint32_t window, std::int32_t mode,
                                    std::int32_t unused2) {
    RecordedWrite w;
    w.file = name ? name : "";
    w.mode = mode;
    if (const auto *p = static_cast<const unsigned char *>(mem_lock(dib))) {
        std::memcpy(&w.width, p + 4, 4);
        std::memcpy(&w.height, p + 8, 4);
        w.bits = p[14] | p[15] << 8;
        mem_unlock(dib);
    }
    recorded_writes().push_back(w);
    return ImgWriteFile(name, unused, dib, options, window, mode, unused2);
}

// A COLORREF as the 0x00RRGGBB of a picture's pixel.
constexpr std::uint32_t rgb_of(ColorRef c) {
    // Swaps the red and blue bytes and drops the top one: 0x123456 becomes 0x563412, while
    // 0x00FF00 stays the same.
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

class ExportPage : public ImageViewRender {
protected:
    ExportPage() {
        InstallDropShadows();
        std::uint32_t count = 0;
        const OrdinalExport *img = zarnImg_ordinal_table(&count);
        // The recorders below must be set after this call, since binding fills the table with the
        // library's own functions. An ordinal that isn't exported is answered with null.
        BindImagingCalls([&](std::uint32_t ordinal) -> void * {
            for (std::uint32_t i = 0; i < count; ++i)
                if (img[i].ordinal == ordinal) return img[i].function;
            return nullptr;
        });
        recorded_writes().clear();
        recorded_option_texts().clear();
        recorded_reductions().clear();
        Imaging().writeFile = recording_write;
        Imaging().createOptions = recording_create_options;
        Imaging().reduceColors = recording_reduce;
    }
    // Runs before the base fixture is torn down, while the window's object list can still be
    // walked. Each pointer is cleared once its shadow is deleted, so nothing later can reach the
    // deleted shadow through the object.
    ~ExportPage() override {
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next) {
            if (o->shadow) o->shadow->Delete(1);
            o->shadow = nullptr;
        }
    }
    // A filled box with the corner points the object renderer draws it from.
    GpkObject *solid(int x, int y, int w, int h, ColorRef colour) {
        GpkObject *o = box(x, y, w, h, colour);
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        o->count = 2;
        o->points[0] = o->dev_points[0] = x;
        o->points[1] = o->dev_points[1] = y;
        // The second corner is inclusive, hence the - 1: a box at 20 with width 60 ends at 79.
        o->points[2] = o->dev_points[2] = x + w - 1;
        o->points[3] = o->dev_points[3] = y + h - 1;
        ReindexObject(o);
        return o;
    }
    // A drop shadow made as the "shadow yes" message makes it.
    ObjectShadow *shadow_on(GpkObject *o, int dx, int dy, int intensity, int diffusion,
                            const ColorRef *colour = nullptr) {
        o->shadow = ImageHooks().makeShadow(&window, o, dx, dy, intensity, colour, diffusion);
        // Builds the shadow's image now, so a test can inspect it without painting first.
        ImagingHooks().rebuildShadow(o->shadow);
        return o->shadow;
    }
    // The values a script export starts from when it gives no options, except that a test may
    // choose the depth.
    SaveWindowImageOptions page_options(int depth = 24) const {
        SaveWindowImageOptions o;
        o.color_depth = depth;
        o.page = 1;
        o.key_color = 0x00FF00;
        o.last_word = 1;
        return o;
    }
    std::string file(const char *name) const { return (folder.path() / name).string(); }

    // As members, these are constructed before the constructor body installs the drop shadows, and
    // destroyed after the destructor body has deleted the objects' shadows.
    HookSwap<ObjectImagingHooks> saved_imaging{ImagingHooks()};
    HookSwap<ImageObjectHooks> saved_messages{ImageHooks()};
    testing_support::TempFolder folder{"export"};
};
