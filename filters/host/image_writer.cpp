/*
 * Saves a Bitmap through a writer plug-in's PVXDL exports. The constructor registers the error
 * callback and finds out whether the plug-in is the GIF writer, whose functions take extra
 * parameters. write() then builds the option block and runs begin, block and end in that order,
 * and the reported_ methods describe the last failure.
 */
#include "filters/host/image_writer.h"

#include "filters/common/option_block.h"
#include "filters/common/output_plugin.h"

namespace filter_host {

namespace {

// Shared by all writers, because the callback ignores its context argument. Read it before another
// write() resets it.
std::int32_t last_reported = 0;

std::int32_t on_error(void *, std::int32_t error, const char *, const char *) {
    last_reported = error;
    return 0;
}

using GetExt = const char *(*)(filters::RegistrationRecord *);
using BeginPng = MemHandle (*)(const char *, const filters::BitmapInfoHeader *, MemHandle);
using BeginGif = MemHandle (*)(const char *, const filters::BitmapInfoHeader *, MemHandle,
                               std::int32_t *);
using WritePng = std::int32_t (*)(MemHandle, std::int32_t, std::int32_t, const std::uint8_t *);
using WriteGif = std::int32_t (*)(MemHandle, std::int32_t, std::int32_t, const std::uint8_t *,
                                  filters::PVXDLProgressRecord *);
using EndPng = std::int32_t (*)(MemHandle);
using EndGif = std::int32_t (*)(MemHandle, filters::PVXDLProgressRecord *);

} // namespace

ImageWriter::ImageWriter(const PluginModule &module) : m_(module) {
    filters::RegistrationRecord reg{0, &on_error};
    const char *ext = m_.fn<GetExt>("PVXDLget_ext")(&reg);
    // The GIF flavour is known by its "GIF;" prefix. It selects the function types used below, and
    // calling an export through the wrong one would pass the wrong arguments.
    gif_ = ext && std::string(ext).rfind("GIF;", 0) == 0;
}

bool ImageWriter::write(const std::string &path, const Bitmap &picture, const Options &options) {
    last_reported = 0;
    MemHandle block = filters::option_block_new();
    // Setting an option may return a different handle, so the result replaces the old one.
    for (const auto &[name, value] : options)
        block = filters::option_block_set(block, name.c_str(), value.c_str());
    if (!block) return false;
    const auto *head = reinterpret_cast<const filters::BitmapInfoHeader *>(picture.head.data());
    MemHandle h;
    std::int32_t type = 0;
    if (gif_)
        h = m_.fn<BeginGif>("PVXDLbegin_write")(path.c_str(), head, block, &type);
    else
        h = m_.fn<BeginPng>("PVXDLbegin_write")(path.c_str(), head, block);
    // The options are needed during begin alone; the GIF writer keeps no reference to the block.
    mem_free(block);
    if (!h) return false;
    filters::PVXDLProgressRecord progress{};
    progress.total = static_cast<std::int32_t>(picture.rows.size());
    std::int32_t r = 1;
    // The GIF writer is called even without rows, because its comment and plain-text modes write
    // their text in this step.
    if (!picture.rows.empty() || gif_) {
        const std::uint8_t *rows = picture.rows.empty() ? nullptr : picture.rows.data();
        const auto height = picture.rows.empty() ? 0 : picture.height;
        const auto stride = static_cast<std::int32_t>(picture.stride);
        r = gif_ ? m_.fn<WriteGif>("PVXDLwrite_block")(h, height, stride, rows, &progress)
                 : m_.fn<WritePng>("PVXDLwrite_block")(h, height, stride, rows);
        // A failed block releases the handle in the plug-in; it must not be used again.
        if (r != 1) return false;
    }
    r = gif_ ? m_.fn<EndGif>("PVXDLend_write")(h, &progress) : m_.fn<EndPng>("PVXDLend_write")(h);
    return r == 1;
}

std::int32_t ImageWriter::reported_error() const {
    return last_reported;
}

std::string ImageWriter::reported_text() const {
    // The error number doubles as the id of its message in the plug-in's strings.
    return m_.load_string(last_reported);
}

} // namespace filter_host
