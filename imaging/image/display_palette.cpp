#include "image/display_palette.h"

namespace {

struct LogicalPaletteBlock {
    std::uint16_t version;
    std::uint16_t entries;
    std::uint8_t colours[MAX_PALETTE_ENTRIES][4]; // red, green, blue, flags
};

// The palette locked for one call; a block too small for its header is refused.
class LockedPalette {
public:
    explicit LockedPalette(MemHandle h) : handle_(h) {
        if (mem_size(h) < sizeof(LogicalPaletteBlock)) return;
        block_ = static_cast<LogicalPaletteBlock *>(mem_lock(h));
        if (block_ && block_->entries > MAX_PALETTE_ENTRIES) {
            mem_unlock(h);
            block_ = nullptr;
        }
    }
    ~LockedPalette() {
        if (block_) mem_unlock(handle_);
    }
    LockedPalette(const LockedPalette &) = delete;
    LockedPalette &operator=(const LockedPalette &) = delete;
    LogicalPaletteBlock *operator->() const { return block_; }
    explicit operator bool() const { return block_ != nullptr; }

private:
    MemHandle handle_;
    LogicalPaletteBlock *block_ = nullptr;
};

} // namespace

MemHandle CreatePaletteOf(const std::vector<ColorRef> &colours) {
    if (colours.size() > MAX_PALETTE_ENTRIES) return 0;
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, sizeof(LogicalPaletteBlock));
    auto *block = static_cast<LogicalPaletteBlock *>(mem_lock(h));
    if (!block) {
        mem_free(h);
        return 0;
    }
    block->version = 0x300;
    block->entries = std::uint16_t(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        block->colours[i][0] = std::uint8_t(GetRValue(colours[i]));
        block->colours[i][1] = std::uint8_t(GetGValue(colours[i]));
        block->colours[i][2] = std::uint8_t(GetBValue(colours[i]));
    }
    mem_unlock(h);
    return h;
}

void DeletePalette(MemHandle palette) {
    if (palette) mem_free(palette);
}

int PaletteSize(MemHandle palette) {
    LockedPalette p(palette);
    return p ? p->entries : 0;
}

int NearestPaletteIndex(MemHandle palette, ColorRef colour) {
    LockedPalette p(palette);
    if (!p || p->entries == 0) return -1;
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < p->entries; ++i) {
        const long dr = p->colours[i][0] - GetRValue(colour);
        const long dg = p->colours[i][1] - GetGValue(colour);
        const long db = p->colours[i][2] - GetBValue(colour);
        const long distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

bool PaletteEntry(MemHandle palette, int index, ColorRef *colour) {
    LockedPalette p(palette);
    if (!p || index < 0 || index >= p->entries) return false;
    *colour = RGB(p->colours[index][0], p->colours[index][1], p->colours[index][2]);
    return true;
}

bool SetPaletteEntry(MemHandle palette, int index, ColorRef colour) {
    LockedPalette p(palette);
    if (!p || index < 0 || index >= p->entries) return false;
    p->colours[index][0] = std::uint8_t(GetRValue(colour));
    p->colours[index][1] = std::uint8_t(GetGValue(colour));
    p->colours[index][2] = std::uint8_t(GetBValue(colour));
    return true;
}
