#include "kit_readers.h"

#include "filters/host/image_reader.h"
#include "filters/host/plugin_module.h"
#include "platform/gui/packed_dib.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

bool ReadFrame(filter_host::ImageReader &reader, KitBitmap &bitmap, filter_host::Bitmap &raw) {
    if (reader.read(raw) != 1) return false;
    bitmap.image =
        import_packed_dib(raw.head.data(), raw.head.size(), raw.rows.data(), raw.rows.size());
    if (bitmap.image.isNull()) return false;
    bitmap.source_bits = int(raw.bits);
    if (raw.transparentIndex >= 0 && std::uint32_t(raw.transparentIndex) < raw.colours()) {
        const std::uint8_t *q = raw.colour(std::uint32_t(raw.transparentIndex));
        bitmap.has_transparent_colour = true;
        bitmap.transparent_colour = qRgb(q[2], q[1], q[0]);
    }
    return true;
}

} // namespace

bool ReadWithFilterPlugin(const char *plugin, const std::string &path, int page, KitRead &read) {
    // Each plug-in is loaded once and stays; one read at a time goes through them, as the
    // build thread and the user-interface thread may both read.
    static std::mutex reading;
    static std::map<std::string, std::unique_ptr<filter_host::PluginModule>> loaded;
    const std::lock_guard<std::mutex> lock(reading);
    std::unique_ptr<filter_host::PluginModule> &module = loaded[plugin];
    if (!module) module = filter_host::PluginModule::load(plugin, nullptr);
    if (!module) return false;
    filter_host::ImageReader reader(*module);
    std::int32_t opened = 0;
    if (!reader.open_if_recognised(path, opened) || opened != 1) return false;
    KitBitmap first;
    filter_host::Bitmap raw;
    if (page > 0 && reader.set_page(page) != 1) return false;
    if (!ReadFrame(reader, first, raw)) return false;
    read.page_count = raw.frameCount > 1 ? raw.frameCount : 1;
    read.bits = int(raw.bits);
    if (page > 0 && page >= read.page_count) return false;
    read.pages.push_back(first);
    for (int i = 1; page < 0 && i < read.page_count; ++i) {
        KitBitmap frame;
        filter_host::Bitmap more;
        if (reader.set_page(i) != 1 || !ReadFrame(reader, frame, more)) return false;
        read.pages.push_back(frame);
    }
    return true;
}
