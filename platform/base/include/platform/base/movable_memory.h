// Movable memory blocks: one process-wide table of blocks named by 32-bit handles. A handle
// carries a slot index and a generation, so a freed, stale or never-issued handle is refused
// without being dereferenced. A block's address stays fixed while its lock count is above
// zero; an unlocked block may move when it is resized. Every call takes the table's lock, so
// any thread may use any handle.
#pragma once

#include <cstddef>
#include <cstdint>

using MemHandle = std::uint32_t;

// Allocation flags; the values are those the records and callers exchange.
constexpr std::uint32_t kMemFixed = 0x0000;
constexpr std::uint32_t kMemMoveable = 0x0002;
constexpr std::uint32_t kMemZeroInit = 0x0040;
constexpr std::uint32_t kMemShare = 0x2000;

// Largest block the table hands out; keeps every size and offset within 31 bits.
constexpr std::size_t kMemMaxBlockSize = 0x7FFFFFFF;

// A new block of `size` bytes (zero-filled with kMemZeroInit), or 0.
MemHandle mem_alloc(std::uint32_t flags, std::size_t size) noexcept;
// Raises the lock count and gives the block's address; null for an invalid handle.
void *mem_lock(MemHandle h) noexcept;
// As mem_lock, for a caller that only reads: the block's write stamp stays.
const void *mem_lock_for_reading(MemHandle h) noexcept;
// A number that changes whenever the block may have been written: at allocation, at every
// mem_lock and at every resize; 0 for an invalid handle. Bytes written through a lock taken
// before the stamp was read change nothing, so a reader trusts it only for unlocked blocks.
std::uint64_t mem_write_stamp(MemHandle h) noexcept;
// Lowers the lock count; true while the block stays locked. An invalid or unlocked handle
// gives false and changes nothing.
bool mem_unlock(MemHandle h) noexcept;
// The size asked for at allocation or resize; 0 for an invalid handle.
std::size_t mem_size(MemHandle h) noexcept;
std::uint32_t mem_lock_count(MemHandle h) noexcept;
std::uint32_t mem_flags(MemHandle h) noexcept;
bool mem_is_valid(MemHandle h) noexcept;
// Resizes the block and gives its handle, or 0 leaving the block as it was. A locked block
// keeps its address, so it can only shrink or grow within what it already holds. Bytes added
// to a kMemZeroInit block (or with kMemZeroInit in `flags`) are zero.
MemHandle mem_realloc(MemHandle h, std::size_t size, std::uint32_t flags) noexcept;
// Frees the block, locked or not; false for an invalid handle.
bool mem_free(MemHandle h) noexcept;
// The handle of the block that starts at `address`, while it is locked; 0 otherwise.
MemHandle mem_handle_of(const void *address) noexcept;

// Counts for tests and leak checks.
std::size_t mem_live_blocks() noexcept;
