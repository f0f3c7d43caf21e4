#include "platform/gui/dropped_files.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t FILE_LIST_OFFSET = 20;

void files_put_word(unsigned char *at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(word >> (8 * i));
}

std::uint32_t files_get_word(const unsigned char *at) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | at[i];
    return word;
}

// The paths of a well-formed block: every one ends inside the block.
std::vector<std::string> read_paths(MemHandle block) {
    std::vector<std::string> paths;
    const std::size_t size = mem_size(block);
    if (size < FILE_LIST_OFFSET + 1) return paths;
    const auto *bytes = static_cast<const unsigned char *>(mem_lock_for_reading(block));
    if (!bytes) return paths;
    if (files_get_word(bytes) == FILE_LIST_OFFSET) {
        std::size_t at = FILE_LIST_OFFSET;
        while (at < size && bytes[at] != 0) {
            const void *end = std::memchr(bytes + at, 0, size - at);
            if (!end) break;
            const std::size_t length =
                std::size_t(static_cast<const unsigned char *>(end) - (bytes + at));
            paths.emplace_back(reinterpret_cast<const char *>(bytes + at), length);
            at += length + 1;
        }
    }
    mem_unlock(block);
    return paths;
}

} // namespace

MemHandle MakeDroppedFilesBlock(const std::vector<std::string> &paths, QPoint point) {
    std::size_t size = FILE_LIST_OFFSET + 1;
    for (const std::string &path : paths) {
        if (path.empty() || path.size() > kMemMaxBlockSize - size - 1) return 0;
        size += path.size() + 1;
    }
    MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, size);
    auto *bytes = static_cast<unsigned char *>(mem_lock(block));
    if (!bytes) {
        mem_free(block);
        return 0;
    }
    files_put_word(bytes, FILE_LIST_OFFSET);
    files_put_word(bytes + 4, std::uint32_t(std::int32_t(point.x())));
    files_put_word(bytes + 8, std::uint32_t(std::int32_t(point.y())));
    std::size_t at = FILE_LIST_OFFSET;
    for (const std::string &path : paths) {
        std::memcpy(bytes + at, path.data(), path.size());
        at += path.size() + 1;
    }
    mem_unlock(block);
    return block;
}

int DragQueryFileCount(MemHandle block) {
    return int(read_paths(block).size());
}

std::string DragQueryFile(MemHandle block, int index) {
    const std::vector<std::string> paths = read_paths(block);
    return index >= 0 && std::size_t(index) < paths.size() ? paths[std::size_t(index)]
                                                           : std::string();
}

void DragFinish(MemHandle block) {
    mem_free(block);
}
