// A fill's picture goes to the writer as a 24-bit packed bitmap; the writer picks the format
// from the file name's extension and reduces colours for GIF files itself.
#include "imaging/fills/fill_export.h"

#include "canvas/object_imaging_hooks.h"
#include "imaging/imaging_calls.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/packed_dib.h"

#include <QImage>

#include <cstdint>

namespace {

// The mode the writer takes for a whole new file.
constexpr int WRITE_NEW_FILE = 2;

int write_fill_picture(const char *file, const QImage &picture, bool eight_bit) {
    const ImagingCalls &img = Imaging();
    const MemHandle dib = export_packed_dib(picture.convertToFormat(QImage::Format_RGB32), 24);
    if (!dib) return 0;
    const std::uint32_t options = img.createOptions(nullptr);
    if (eight_bit && options) {
        img.setOption(options, "BPP", "8");
        img.setOption(options, "COMPRESS", "ON");
    }
    const int written = img.writeFile(file, 0, dib, options, 0, WRITE_NEW_FILE, 0) != 0;
    if (options) img.freeOptions(options);
    mem_free(dib);
    return written;
}

} // namespace

void InstallFillExport() {
    ImagingHooks().writeFillPicture = write_fill_picture;
}
