// A fresh directory per test for knowledge-base files, removed afterwards, and whole-file
// byte access for checking layouts.
#pragma once

#include "testing/temp_folder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

// A file that can't be opened gives an empty vector and no error, so check the size before
// indexing.
inline std::vector<unsigned char> bytes_of(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void patch(const std::string &file, std::uint64_t offset,
                  const std::vector<unsigned char> &bytes) {
    // Opening for both reading and writing keeps the existing bytes, where writing alone would
    // truncate the file. A missing file isn't created.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Low byte first: bytes 34 12 (hex) give 0x1234. The caller must make sure that `at + 1` is inside
// the vector.
inline unsigned u16_at(const std::vector<unsigned char> &b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

inline std::uint32_t u32_at(const std::vector<unsigned char> &b, std::size_t at) {
    // The top byte is widened to unsigned before the shift, as 0x80 or more shifted by 24 doesn't
    // fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

class KbTempDir : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"kbfiles"};
    // Must stay below `folder`: members are initialised in declaration order, and this one calls
    // into it.
    const std::filesystem::path &dir = folder.path();

    std::string path(const std::string &name) const { return folder.file(name); }
};
