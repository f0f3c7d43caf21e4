// Reading index nodes through a read-only mapping of NAME.bt: a walk over a knowledge base
// just opened reads every node once, and a system call for each costs more than the walk's
// work in the node. The mapping covers every block a node number can name, so a file that
// grows is not mapped again; only the bytes the file was seen to hold are read through it.
#include "btio.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace {

constexpr std::size_t reserved = std::size_t{bt_node_limit} * bt_block_size;

std::size_t file_length(const BtFile *h) {
    struct stat st;
    return fstat(h->descriptor, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size)
                                                            : 0;
}

bool holds(const BtFile *h, std::size_t end) {
    return h->map && end <= h->map_length;
}

} // namespace

const unsigned char *bt_mapped_node(BtFile *h, std::uint16_t number) {
    std::size_t start = std::size_t{number} * bt_block_size, end = start + bt_node_bytes;
    if (number >= bt_node_limit) return nullptr;
    if (!holds(h, end)) {
        std::size_t length = file_length(h);
        if (!h->map && length > 0) {
            void *map = mmap(nullptr, reserved, PROT_READ, MAP_SHARED, h->descriptor, 0);
            if (map != MAP_FAILED) h->map = static_cast<const unsigned char *>(map);
        }
        h->map_length = length < reserved ? length : reserved;
    }
    return holds(h, end) ? h->map + start : nullptr;
}

void bt_unmap(BtFile *h) {
    if (h->map) munmap(const_cast<unsigned char *>(h->map), reserved);
    h->map = nullptr;
    h->map_length = 0;
}
