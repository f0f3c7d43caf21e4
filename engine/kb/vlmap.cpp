// Reading record bytes through a read-only mapping of NAME.dta: a walk reads the end of every
// record it passes, and a system call for each costs more than the rest of the step.
#include "db.h"
#include "vlio.h"

#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

// Maps the whole file as it stands now; false (nothing mapped) when it cannot be mapped.
bool map_data_file(VlFile *h) {
    vl_unmap_data(h);
    struct stat st;
    if (fstat(h->data_descriptor, &st) != 0 || st.st_size <= 0) return false;
    auto length = static_cast<std::size_t>(st.st_size);
    void *map = mmap(nullptr, length, PROT_READ, MAP_SHARED, h->data_descriptor, 0);
    if (map == MAP_FAILED) return false;
    h->data_map = static_cast<const unsigned char *>(map);
    h->data_map_length = length;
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
    if (h->data_map) munmap(const_cast<unsigned char *>(h->data_map), h->data_map_length);
    h->data_map = nullptr;
    h->data_map_length = 0;
}
