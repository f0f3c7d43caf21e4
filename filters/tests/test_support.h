// Shared pieces of the filter tests: plug-in loading, temporary files, whole reads.
#pragma once

#include "filters/host/image_reader.h"
#include "filters/host/image_writer.h"

#include <memory>
#include <string>
#include <vector>

namespace filter_test {

using filter_host::Bitmap;
using filter_host::PluginModule;

// Loads a plug-in of the program's folder; fails the test when it is missing.
std::unique_ptr<PluginModule> load(const char *name);
// A path in a per-process temporary folder.
std::string temp_path(const std::string &leaf);
void write_file(const std::string &path, const std::vector<unsigned char> &bytes);
// Writes `bytes` to the temporary path of `leaf` and gives that path.
std::string temp_file(const std::string &leaf, const std::vector<unsigned char> &bytes);
std::vector<unsigned char> read_file(const std::string &path);
// Opens and reads a whole picture; the first failing result, 1 on success.
std::int32_t read_picture(const PluginModule &m, const std::string &path, Bitmap &out,
                          std::int32_t band = 0x7FFFFFFF);
// A picture of `bits` per pixel with a colour table of `colours` entries and zero rows.
Bitmap make_bitmap(std::int32_t width, std::int32_t height, std::uint32_t bits,
                   std::uint32_t colours);
// The pixel of a bitmap row at x, for 1, 4 and 8 bits per pixel.
unsigned index_at(const std::uint8_t *row, int x, unsigned bits);

} // namespace filter_test
