// Writes a picture through an output plug-in: registration, begin with the header and an
// option block, one block of all rows, end.
#pragma once

#include "filters/host/bitmap.h"
#include "filters/host/plugin_module.h"

#include <string>
#include <utility>
#include <vector>

namespace filter_host {

using Options = std::vector<std::pair<std::string, std::string>>;

class ImageWriter {
public:
    explicit ImageWriter(const PluginModule &module);

    // Writes `picture` (its head and bottom-up rows) to path; true when every step succeeded.
    // A picture without rows (header-only and text modes) writes no row block.
    bool write(const std::string &path, const Bitmap &picture, const Options &options);
    // The error id the plug-in reported last through its callback, 0 for none.
    std::int32_t reported_error() const;
    // The text of that error from the plug-in's string table.
    std::string reported_text() const;

private:
    const PluginModule &m_;
    bool gif_;
};

} // namespace filter_host
