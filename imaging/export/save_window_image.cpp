/*
 * Runs one export from canvas page to written file: renders a packed bitmap, builds the writer's
 * option text, converts the bitmap to the depth the file type takes and writes it. A single bitmap
 * handle passes from step to step, and a 0 handle ends the export with NOSYM. The window's
 * unzoomedLines is 1 for the whole run and is put back on each way out. The steps share one
 * options record, whose quality may be lowered while the option text is built.
 */
#include "image_export/save_window_image.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "image/cpv2_image.h"
#include "image/effect_calls.h"
#include "image_export/window_export.h"
#include "imaging/imaging_calls.h"

#include <algorithm>
#include <string>

namespace {

int palette_code(int palette) {
    switch (palette) {
    case 1:
        return 0x20;
    case 2:
        return 0x42;
    case 3:
        return 0x12;
    default:
        return 2;
    }
}

// Reads the little-endian 16-bit count at offset 14 of the bitmap header. 0 means the handle
// couldn't be locked, and convert_for_file then gives up.
int dib_bits(MemHandle dib) {
    const auto *p = static_cast<const unsigned char *>(mem_lock(dib));
    if (!p) return 0;
    const int bits = p[14] | p[15] << 8;
    mem_unlock(dib);
    return bits;
}

// The rendered bitmap in the form the file takes; the input is used up. 0 on failure.
MemHandle convert_for_file(MemHandle dib, const char *file, const SaveWindowImageOptions &o) {
    ImagingCalls &img = Imaging();
    const int rendered = dib_bits(dib);
    const int target = ExportTargetDepth(file, o);
    if (!rendered) {
        mem_free(dib);
        return 0;
    }
    const bool camera = HasExtension(file, ".CAM");
    const bool reduce = !camera && target <= 8 && rendered > 8;
    // A 24-bit render for a 24-bit target goes back untouched. A .CAM file doesn't leave here even
    // when the depths agree, as it still has to be resampled to 480 × 240.
    if (!camera && !reduce && target == rendered) return dib;
    // Once wrapped, the bitmap is released through the image; only a failed wrap leaves it to be
    // freed directly.
    const ImageId image = img.wrapDib(dib);
    if (!image) {
        mem_free(dib);
        return 0;
    }
    ImageId made = 0;
    if (camera) {
        made = img.resample(image, 480, 240, nullptr, 1);
    } else if (reduce) {
        if (o.transparent_mode == 1 && (HasExtension(file, ".GIF") || HasExtension(file, ".PNG")))
            img.setKeyColor(image, std::uint32_t(o.key_color));
        // The target depth becomes a colour count: 8 bits ask for 256 colours, 4 bits for 16, and
        // max keeps the count at 2 or more.
        made = img.reduceColors(image, 1 << std::max(target, 1), palette_code(o.palette));
    } else if (target == 32) {
        made = img.convertDepth(image, 32, 0x80);
        if (made && o.transparent_mode == 2)
            Effects().insertAlpha(made, 0, std::uint32_t(o.key_color));
    } else {
        made = img.convertDepth(image, target, 2);
    }
    img.free(image);
    if (!made) return 0;
    const MemHandle out = img.dib(made, 1, 0);
    img.free(made);
    return out;
}

// Puts the window's export flag back whichever way the export ends.
class ExportFlag {
public:
    explicit ExportFlag(CPR_WIN *window) : window_(window), saved_(window->unzoomedLines) {
        window->unzoomedLines = 1;
    }
    ~ExportFlag() { window_->unzoomedLines = saved_; }
    ExportFlag(const ExportFlag &) = delete;
    ExportFlag &operator=(const ExportFlag &) = delete;

private:
    CPR_WIN *window_;
    std::int32_t saved_;
};

} // namespace

Symbol *SaveWindowImageRecord(CPR_WIN *window, const char *file, SaveWindowImageOptions &o) {
    if (!window || !file) return NOSYM;
    std::int32_t written = 0;
    {
        ExportFlag flag(window);
        MemHandle dib = RenderWindowImage(window, file, &o);
        if (!dib) return NOSYM;
        const std::string text = ExportOptionText(file, o);
        dib = convert_for_file(dib, file, o);
        if (!dib) return NOSYM;
        ImagingCalls &img = Imaging();
        const std::uint32_t set = img.createOptions(text.empty() ? nullptr : text.c_str());
        written = img.writeFile(KelOUT(file), 0, dib, set, 0, 2, 0);
        if (set) img.freeOptions(set);
        mem_free(dib);
    }
    return written == 1 ? YESSYM : NOSYM;
}

extern "C" Symbol *SaveWindowImage(CPR_WIN *window, const char *file,
                                   const SaveWindowImageOptions *options) {
    if (!options) return NOSYM;
    // The generator's record stays as it gave it; the clamped quality is the export's own.
    SaveWindowImageOptions copy = *options;
    return SaveWindowImageRecord(window, file, copy);
}
