// Engine memory manager: small blocks carved from large zeroed regions, free blocks kept in
// 32 lists by size class (floor(log2(size))), physical neighbours merged at once when freed.
// Every operation holds one process-wide lock, so any thread may call it.
#pragma once

#include <cstddef>
#include <cstdint>

// Fixed layout facts, exposed for tests and benchmarks.
constexpr std::size_t kelmem_header_size = 16;       // size, in_use, prev/next distances
constexpr std::size_t kelmem_min_payload = 16;       // room for the two free-list links
constexpr std::size_t kelmem_region_unit = 0x100000; // regions are whole megabytes

void kelmem_attach();
void kelmem_detach();

void *kel_mem_alloc(std::size_t n);
std::size_t kel_mem_free(void *p);
void *kel_mem_realloc(void *p, std::size_t n);
void *kel_mem_calloc(std::size_t count, std::size_t size);
void kel_mem_release_empty_regions();
// Gives back the freed blocks that sanitizer builds hold back; nothing elsewhere.
void kel_mem_release_quarantine();

// Allocation that never returns null: out of memory calls the handler, which the engine sets
// to its error path (-89) so that the run is abandoned; without one, or if it returns, the
// process stops. A hook rather than a call keeps this module free of the engine.
using OutOfMemoryHandler = void (*)();
void kelmem_set_out_of_memory_handler(OutOfMemoryHandler handler);
void *kel_alloc(std::size_t n);
void kel_free(void *p);

// A request for more bytes than this fails as out of memory. Fuzz targets lower it, so that a
// script asking for gigabytes takes the out-of-memory path within the fuzzer's memory limit.
void kelmem_set_request_limit(std::size_t bytes);

// Introspection for tests, benchmarks and the status built-ins.
struct KelmemStats {
    std::size_t bytes_in_use; // payload bytes handed out
    std::size_t region_count;
    std::size_t region_bytes;
    // Set once a request could not be met, even one whose caller then asked for less.
    bool out_of_memory;
};
KelmemStats kelmem_stats();
// Usable payload size of a block handed out by kel_mem_alloc; 0 for NULL or a foreign pointer.
std::size_t kel_mem_block_size(const void *p);
// Size of the region that holds p; 0 when p is not inside one.
std::size_t kel_mem_region_size_of(const void *p);
