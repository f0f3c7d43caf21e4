/*
 * Keeps the pictures a script loads in one table and finds them again by exact name, and works out
 * shades of a face colour. Loading resolves the name and appends an entry only once the picture
 * has loaded; lookups scan the same table. Entries are never removed, so a repeated name takes
 * another place while the first entry still answers.
 */
#include "image/preloaded_images.h"

#include "image/cpv2_image.h"
#include "image/image_resources.h"
#include "image/image_seams.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PreloadedImage {
    std::string name; // as the script gave it, blanks included
    // The table owns the picture; its address stays the same when the vector grows, so pointers
    // handed out by lookups remain valid.
    std::unique_ptr<CPV2_Image> picture;
};

std::vector<PreloadedImage> &preloaded_table() {
    static std::vector<PreloadedImage> table;
    return table;
}

bool loads_by_name_itself(const std::string &name) {
    return IsProgramBitmapName(name) || IsModuleResourceName(name.c_str()) ||
           FindImageContainerByName(name.c_str());
}

} // namespace

int LoadWindowImageFile(const char *name) {
    std::vector<PreloadedImage> &table = preloaded_table();
    if (!name || table.size() >= std::size_t(PRELOADED_IMAGE_LIMIT)) return 0;
    std::string copy(name);
    // Only trailing blanks go. For a name of blanks alone, npos + 1 wraps to 0 and the whole copy
    // is erased.
    copy.erase(std::min(copy.size(), copy.find_last_not_of(' ') + 1));
    std::string candidate =
        loads_by_name_itself(copy) ? copy : ImageSeams().findImageFile(copy.c_str());
    if (candidate.empty()) return 0;
    auto picture = std::make_unique<CPV2_Image>(candidate, 0, 1);
    if (!picture->IsLoaded()) return 0;
    table.push_back({name, std::move(picture)});
    return 1;
}

CPV2_Image *FindPreloadedImage(const char *name) {
    if (!name) return nullptr;
    for (PreloadedImage &entry : preloaded_table())
        if (entry.name == name) return entry.picture.get();
    return nullptr;
}

int IsImagePreloaded(const char *name) {
    return FindPreloadedImage(name) ? 1 : 0;
}

int PreloadedImageCount() {
    return int(preloaded_table().size());
}

ColorRef ShadeColor(int index, ColorRef colour) {
    if (colour == GetSysColor(COLOR_BTNFACE)) return GetSysColor(index);
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    auto widen = [](int &c) {
        if (c == 255) c = 256;
    };
    // 255 becomes 256 so that halving steps come out even: the shadow of pure red is 256 - 128 =
    // 128, giving (128, 0, 0).
    widen(r), widen(g), widen(b);
    int d = 64;
    if (index == COLOR_BTNHIGHLIGHT) {
        if (!(r < 192 && g < 192 && b < 192)) d = 128;
        // Order matters, as later tests see channels already raised: for (200, 0, 0) d is 128, red
        // becomes 328, which lifts green and blue to 128, and the cap gives (255, 128, 128).
        if (r > 0 || g >= 191 || b >= 191) r += d;
        if (g > 0 || r >= 255 || b >= 191) g += d;
        if (b > 0 || r >= 255 || g >= 255) b += d;
        r = std::min(r, 255), g = std::min(g, 255), b = std::min(b, 255);
    } else if (index == COLOR_BTNSHADOW) {
        if (r <= 64 || g <= 64 || b <= 64) d = 128;
        if (!(r >= 255 && g > 0 && b > 0)) r -= d;
        if (!(g >= 255 && r > 64 && b > 64)) g -= d;
        if (!(b >= 255 && r > 64 && g > 64)) b -= d;
        r = std::max(r, 0), g = std::max(g, 0), b = std::max(b, 0);
    }
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}
