// Arbitrary bytes as a folder's tsDir.ini: every value read lies in its range, a crop used lies
// inside the picture, and a sub-folder without a file of its own reads the same values.
#include "browser/tree/folder_info.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

// The folders are made on the first call and reused for every later input in this process.
const std::string &scratch() {
    static const std::string folder = [] {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/fuzz-tsdir-XXXXXX";
        const char *made = ::mkdtemp(pattern);
        if (!made) __builtin_trap();
        const std::string path = made;
        ::mkdir((path + "/a").c_str(), 0700);
        ::mkdir((path + "/a/b").c_str(), 0700);
        return path;
    }();
    return folder;
}

bool same_values(const FolderInfo &x, const FolderInfo &y) {
    int xl, xr, xt, xb, yl, yr, yt, yb;
    x.GetCrop(xl, xr, xt, xb);
    y.GetCrop(yl, yr, yt, yb);
    return x.GetIconPosition() == y.GetIconPosition() && x.GetNameView() == y.GetNameView() &&
           x.GetNameCase() == y.GetNameCase() && x.GetToolTipView() == y.GetToolTipView() &&
           x.GetSubstituteName() == y.GetSubstituteName() && x.GetDropKey() == y.GetDropKey() &&
           xl == yl && xr == yr && xt == yt && xb == yb;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string root = scratch(), folder = root + "/a";
    {
        // The inner scope closes the file, so its bytes are written out before FolderInfo reads
        // it. Truncating removes what a longer earlier input left.
        std::ofstream file(folder + "/" + FOLDER_INFO_FILE, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    // Only "a" receives a file. "a/b" has none, so its values must come from its parent.
    const FolderInfo info(folder, root), below(folder + "/b", root);
    if (info.GetDescriptionFile() != folder + "/" + FOLDER_INFO_FILE) __builtin_trap();
    // -1 is allowed besides the icon indexes 0 to OWN_ICON_COUNT - 1.
    if (info.GetIconPosition() < -1 || info.GetIconPosition() >= OWN_ICON_COUNT) __builtin_trap();
    if (info.GetNameView() < 0 || info.GetNameView() > 2) __builtin_trap();
    if (info.GetNameCase() < 0 || info.GetNameCase() > 2) __builtin_trap();
    if (info.GetToolTipView() < 0 || info.GetToolTipView() > 3) __builtin_trap();
    if (info.GetDropKey().size() > 259) __builtin_trap();
    int left, right, top, bottom;
    info.GetCrop(left, right, top, bottom);
    if (left < 0 || right < 0 || top < 0 || bottom < 0) __builtin_trap();
    // Starting at -1 makes a success that leaves left or top unset fail the check below. A crop
    // may cover the whole 640 by 480 picture but may not be empty; declining to crop is accepted
    // too.
    int l = -1, t = -1, r = -1, b = -1;
    if (info.CropFor(640, 480, l, t, r, b) &&
        !(0 <= l && l < r && r <= 640 && 0 <= t && t < b && b <= 480))
        __builtin_trap();
    if (!same_values(info, below)) __builtin_trap();
    return 0;
}
