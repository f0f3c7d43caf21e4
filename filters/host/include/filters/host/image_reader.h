// Reads a picture through an input plug-in: verify, open, bitmap header, rows in bands.
#pragma once

#include "filters/host/bitmap.h"
#include "filters/host/plugin_module.h"
#include "platform/base/movable_memory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CIOParent;

namespace filter_host {

class ImageReader {
public:
    explicit ImageReader(const PluginModule &module) : m_(module) {}
    ~ImageReader();
    ImageReader(const ImageReader &) = delete;
    ImageReader &operator=(const ImageReader &) = delete;

    // Whether the plug-in recognises the file's first bytes.
    bool verify(const std::string &path) const;
    // Opens the picture through a stream; the plug-in's result.
    std::int32_t open(const std::string &path, std::int64_t offset = 0);
    // verify and open from its start through one stream, so the file is opened once: false
    // when the plug-in does not recognise it, else true with the plug-in's result in opened.
    bool open_if_recognised(const std::string &path, std::int32_t &opened);
    // Selects a frame (plug-ins with pages only); the result, or 0 without the export.
    std::int32_t set_page(std::int32_t index);
    // Reads at 1/denominator (2, 4, 8) of the size where the plug-in can; the result, or 0
    // without the export.
    std::int32_t set_decode_scale(std::int32_t denominator);
    // The picture's own embedded thumbnail as a packed bitmap the caller frees, or 0.
    MemHandle embedded_thumbnail();
    // The place of the current frame on an animation's canvas; 0, 0 without the export.
    void frame_position(std::int32_t &left, std::int32_t &top);
    // The bitmap header alone (out.head and the size and frame fields); the plug-in's result.
    std::int32_t read_header(Bitmap &out);
    // Header and all rows, read in bands of `band` rows; the first failing result, else 1.
    std::int32_t read(Bitmap &out, std::int32_t band = 0x7FFFFFFF);
    // The same with the rows read into memory that `storage` gives for their size (null for
    // none) instead of into out.rows, so that a caller keeps them without a copy.
    using RowStorage = std::function<unsigned char *(std::size_t bytes)>;
    // Asked after each band whether to go on; a read it stops answers kStopped.
    using GoOn = std::function<bool()>;
    static constexpr std::int32_t kStopped = -1;
    std::int32_t read(Bitmap &out, const RowStorage &storage, std::int32_t band = 0x7FFFFFFF,
                      const GoOn &go_on = {});
    // The text of the plug-in's last error.
    std::string error_text() const;
    std::uint32_t record() const { return record_; }
    void close();

private:
    std::int32_t open_stream(const std::string &path, std::unique_ptr<CIOParent> stream,
                             std::int64_t offset);

    const PluginModule &m_;
    std::uint32_t record_ = 0;
};

// Loads the reader among the input plug-ins of the program's folder that recognises path.
std::unique_ptr<PluginModule> find_reader(const std::string &path);

} // namespace filter_host
