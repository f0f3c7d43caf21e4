// Bitmaps and raw data from resource packs, toolbox bitmaps of registered controls, and the
// button-face colour of images from resources.
#include "image/image_resources.h"

#include "effects/pixel_block.h"
#include "image/display_palette.h"
#include "imaging/imaging_calls.h"
#include "platform/base/registry.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/system_tables.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

using zarn_effects::BitmapInfoHeader;

namespace {

// The resource loader: the current resource module (a pack) and the module name as given.
struct ResourceLoaderState {
    // The pack the loaders read from. It can be empty, and then they return 0 without searching.
    std::string module{PROGRAM_MODULE};
    // The prefix written before "::", kept even when no pack has that name.
    std::string moduleName;
};

ResourceLoaderState &resource_loader() {
    static ResourceLoaderState state;
    return state;
}

struct ToolboxEntry {
    std::string classId;
    std::string module; // the pack that stands for the control's library
    std::uint32_t number;
};

std::vector<ToolboxEntry> &toolbox_cache() {
    static std::vector<ToolboxEntry> cache = [] {
        std::vector<ToolboxEntry> entries;
        entries.reserve(10);
        return entries;
    }();
    return cache;
}

// Extra zeroed bytes kept after the copied bitmap in its memory block.
constexpr std::size_t PACKED_BITMAP_SLACK = 16;
constexpr std::size_t REGISTRY_VALUE_LIMIT = 511;

// A new image owning a copy of the packed bitmap, or 0 when the header asks for more bytes
// than the entry holds.
ImageId image_of_packed_bitmap(const QByteArray &bytes) {
    const std::size_t size = PackedBitmapSize(bytes.constData(), std::size_t(bytes.size()));
    if (size == 0 || size > std::size_t(bytes.size())) return 0;
    MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, size + PACKED_BITMAP_SLACK);
    void *address = mem_lock(block);
    if (!address) {
        mem_free(block);
        return 0;
    }
    std::memcpy(address, bytes.constData(), size);
    mem_unlock(block);
    // On success the image owns the block; on failure it is still ours and must be freed here.
    const ImageId image = Imaging().wrapDib(block);
    if (!image) mem_free(block);
    return image;
}

// The pack that stands for a library path: its base name without the extension.
std::string pack_of_library(const std::string &path) {
    // Both slash kinds count, and only the last extension goes: "C:\Ctl\my.grid.ocx" gives
    // "my.grid". Spaces are trimmed after that, so blanks before the dot go too.
    const std::size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.erase(dot);
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    while (!base.empty() && base.front() == ' ')
        base.erase(0, 1);
    return base;
}

} // namespace

// The suffix alone isn't a name: at least one character must stand before it.
bool IsProgramBitmapName(const std::string &name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".___") == 0;
}

bool IsModuleResourceName(const char *name) {
    return name && std::strstr(name, "::") != nullptr;
}

// Splits at the first "::". For "shapes::arrow" it stores "shapes" as the module name and sets
// offset to 8, where "arrow" starts. The pack in use isn't changed here.
int LoadModuleResource(const char *name, std::size_t *offset) {
    const char *colons = name ? std::strstr(name, "::") : nullptr;
    if (!colons) return 0;
    resource_loader().moduleName.assign(name, std::size_t(colons - name));
    if (offset) *offset = std::size_t(colons - name) + 2;
    return 1;
}

// Switches the loaders to the named pack and returns where the resource name starts, or 0, with
// nothing changed, when there is no "::". EndModuleResource must follow to go back to the
// program's pack; the earlier module isn't remembered.
std::size_t BeginModuleResource(const char *name) {
    std::size_t offset = 0;
    if (!LoadModuleResource(name, &offset)) return 0;
    ResourceLoaderState &loader = resource_loader();
    // An unknown pack leaves the module empty, so the loads that follow return 0 instead of
    // finding a bitmap of the same name in the program's own pack.
    loader.module = has_resource_pack(loader.moduleName) ? loader.moduleName : std::string();
    return offset;
}

void EndModuleResource() {
    resource_loader().module = std::string(PROGRAM_MODULE);
    resource_loader().moduleName.clear();
}

std::string GetResourceModule() {
    return resource_loader().module;
}

void SetResourceModule(const std::string &module) {
    resource_loader().module = module;
}

std::string GetResourceModuleName() {
    return resource_loader().moduleName;
}

// Only extensions of exactly three characters count: "a.bmp" gives "bmp", while "a.jpeg" and a
// name without a dot give an empty string.
std::string GetThreeLetterExtension(const char *name) {
    const char *dot = name ? std::strrchr(name, '.') : nullptr;
    if (!dot || std::strlen(dot + 1) != 3) return "";
    return dot + 1;
}

// Computes the size from the header alone; available only shows that a header is there, so the
// caller must compare the result with the bytes it has. Returns 0 for a header outside the
// accepted limits.
std::size_t PackedBitmapSize(const void *header, std::size_t available) {
    if (!header || available < sizeof(BitmapInfoHeader)) return 0;
    BitmapInfoHeader info;
    std::memcpy(&info, header, sizeof info);
    const std::uint32_t bits = info.biBitCount;
    if (info.biWidth <= 0 || info.biWidth > zarn_effects::kMaxSide || info.biHeight == 0 ||
        std::abs(info.biHeight) > zarn_effects::kMaxSide || bits > 32 || info.biClrUsed > 256)
        return 0;
    const std::size_t masks =
        (bits == 16 || bits == 32) && info.biCompression == zarn_effects::kBiBitfields ? 12 : 0;
    // The mask gives 2 to 256 colours for 1 to 8 bits and none for 16, 24 or 32 bits, where the
    // shifted bit falls outside it.
    const std::size_t colours =
        info.biClrUsed ? info.biClrUsed : ((std::size_t(1) << bits) & 0x1FF);
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, padded to 256, so 32 bytes.
    // With 4 rows and no colour table the total is 40 + 128 = 168.
    const std::size_t row = ((std::size_t(info.biWidth) * bits + 31) & ~std::size_t(31)) / 8;
    return 40 + masks + 4 * colours + row * std::size_t(std::abs(info.biHeight));
}

ImageId LoadBitmapResource(const char *name) {
    const std::string &module = resource_loader().module;
    if (module.empty() || !name || !*name) return 0;
    std::optional<QByteArray> bytes = load_resource_data(module, ResourceData::bitmap, name);
    return bytes ? image_of_packed_bitmap(*bytes) : 0;
}

ImageId LoadRawDataResource(const char *name, const char *extension) {
    const std::string &module = resource_loader().module;
    if (module.empty() || !name || !*name) return 0;
    std::optional<QByteArray> bytes = load_resource_data(module, ResourceData::rawdata, name);
    if (!bytes || bytes->isEmpty()) return 0;
    MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, std::size_t(bytes->size()));
    void *address = mem_lock(block);
    if (!address) {
        mem_free(block);
        return 0;
    }
    std::memcpy(address, bytes->constData(), std::size_t(bytes->size()));
    mem_unlock(block);
    const ImageId image = Imaging().decodeBlock(block, 0, std::int32_t(bytes->size()), extension);
    // Unlike wrapDib, decoding doesn't take over the block, so it is freed whether or not an image
    // came out.
    mem_free(block);
    return image;
}

// The cache keeps the pack and the number, not the image: a hit skips the registry but loads the
// bitmap again, so each call makes a new image.
ImageId LoadToolboxBitmap(const char *class_id) {
    if (!class_id || !*class_id) return 0;
    std::vector<ToolboxEntry> &cache = toolbox_cache();
    for (const ToolboxEntry &entry : cache)
        if (entry.classId == class_id) {
            const std::string number = std::to_string(entry.number & 0xFFFF);
            std::optional<QByteArray> bytes =
                load_resource_data(entry.module, ResourceData::bitmap, number);
            return bytes ? image_of_packed_bitmap(*bytes) : 0;
        }
    std::string value;
    const std::string key = std::string("CLSID\\") + class_id + "\\ToolboxBitmap32";
    if (!registry_read_string(RegistryRoot::classes_root, key, "", value)) return 0;
    if (value.size() > REGISTRY_VALUE_LIMIT) value.resize(REGISTRY_VALUE_LIMIT);
    // The value has the form path, comma, number, and the last comma is taken because the path may
    // contain some itself. "C:\Ctl\grid32.ocx, 5" gives the pack "grid32" and the resource "5".
    const std::size_t comma = value.rfind(',');
    if (comma == std::string::npos) return 0;
    int number = 0;
    if (std::sscanf(value.c_str() + comma + 1, "%d", &number) != 1) return 0;
    const std::string module = pack_of_library(value.substr(0, comma));
    // The library stands for a shipped pack or for nothing; it is never loaded.
    if (!has_resource_pack(module)) return 0;
    const std::string resource = std::to_string(std::uint32_t(number) & 0xFFFF);
    std::optional<QByteArray> bytes = load_resource_data(module, ResourceData::bitmap, resource);
    if (!bytes) {
        // A pack that lacks the bitmap is remembered too, which spares the registry on the next
        // call; a bitmap that is found but can't be turned into an image isn't cached.
        cache.push_back({class_id, module, std::uint32_t(number)});
        return 0;
    }
    const ImageId image = image_of_packed_bitmap(*bytes);
    if (image) cache.push_back({class_id, module, std::uint32_t(number)});
    return image;
}

std::size_t ToolboxCacheEntries() {
    return toolbox_cache().size();
}

// Follows a change of the system's button-face colour by recolouring the image's four handles and
// their palettes in place. Nothing happens if the colour is unchanged or the image's transparency
// is CLASSIC_BUTTON_FACE.
void SyncButtonFace(CPV2_Image *image) {
    if (!image) return;
    const ColorRef now = GetSysColor(COLOR_BTNFACE);
    const ColorRef old = image->buttonFace;
    if (old == now || image->GetTransparency() == CLASSIC_BUTTON_FACE) return;
    const ImagingCalls &img = Imaging();
    const std::pair<MemHandle, ImageId> pairs[] = {
        {image->renderedPalette, image->rendered},
        {image->renderedDisplayPalette, image->renderedDisplay},
        {image->sourcePalette, image->source},
        {image->displayPalette, image->displayCopy}};
    for (const auto &[palette, handle] : pairs) {
        if (!palette) {
            if (handle) img.replaceColor(handle, old, now);
            continue;
        }
        ColorRef nearest = 0;
        const int index = NearestPaletteIndex(palette, old);
        // The nearest entry is only a candidate: unless it equals the old colour exactly in its
        // low 24 bits, this palette and its image are left alone, so a merely similar colour isn't
        // changed.
        if (!PaletteEntry(palette, index, &nearest) || nearest != (old & 0xFFFFFF)) continue;
        SetPaletteEntry(palette, index, now);
        if (handle) img.replaceColor(handle, old, now);
    }
    // Stored last, because the loop needs the old colour; the next change then searches for the
    // colour set now.
    image->buttonFace = now;
}
