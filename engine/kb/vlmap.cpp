// Reading record bytes through a read-only mapping of NAME.dta: a walk reads the end of every
// record it passes, and a system call for each costs more than the rest of the step.
#include "db.h"
#include "vlio.h"

#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

// Room mapped past the end of the file. A new mapping starts without the pages a walk has
// touched, and touching them again costs about as much as the walk itself.
std::size_t reserve_for(std::size_t length) {
    constexpr std::size_t least = std::size_t{64} << 20;
    return length + (length > least ? length : least);
}

// The length of the file; 0 when it cannot be told.
std::size_t file_length(const VlFile *h) {
    struct stat st;
    return fstat(h->data_descriptor, &st) == 0 && st.st_size > 0
               ? static_cast<std::size_t>(st.st_size)
               : 0;
}

// Maps the file as it stands now, or takes in what it has grown by when the mapping reaches
// that far; false (nothing mapped) when it cannot be mapped.
bool map_data_file(VlFile *h) {
    std::size_t length = file_length(h);
    if (h->data_map && length <= h->data_map_reserved) {
        if (length > h->data_map_length) h->data_map_length = length;
        return true;
    }
    vl_unmap_data(h);
    if (length == 0) return false;
    std::size_t reserved = reserve_for(length);
    void *map = mmap(nullptr, reserved, PROT_READ, MAP_SHARED, h->data_descriptor, 0);
    if (map == MAP_FAILED) return false;
    h->data_map = static_cast<const unsigned char *>(map);
    h->data_map_length = length;
    h->data_map_reserved = reserved;
    return true;
}

bool mapped(const VlFile *h, std::size_t n, std::uint64_t offset) {
    return h->data_map && offset <= h->data_map_length && n <= h->data_map_length - offset;
}

} // namespace

const unsigned char *vl_mapped_data(VlFile *h, std::size_t n, std::uint64_t offset) {
    // Bytes past the mapping are written since: the file is mapped again as it has grown.
    if (!mapped(h, n, offset)) map_data_file(h);
    return mapped(h, n, offset) ? h->data_map + offset : nullptr;
}

bool vl_read_data(VlFile *h, void *buffer, std::size_t n, std::uint64_t offset) {
    const unsigned char *bytes = vl_mapped_data(h, n, offset);
    if (!bytes) return db_read_at(h->data_descriptor, buffer, n, offset);
    std::memcpy(buffer, bytes, n);
    return true;
}

void vl_unmap_data(VlFile *h) {
    if (h->data_map) munmap(const_cast<unsigned char *>(h->data_map), h->data_map_reserved);
    h->data_map = nullptr;
    h->data_map_length = 0;
    h->data_map_reserved = 0;
}
