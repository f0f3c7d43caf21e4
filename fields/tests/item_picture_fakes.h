// Item pictures without the imaging layer: a picture stands for the name it was loaded from
// (names holding "missing" do not load), and its bitmap is a square of one colour, red for
// names holding "red", else blue, so that icons can be told apart in grabs.
#pragma once

#include "fields/item_image_seams.h"

#include "canvas/object_imaging_hooks.h"
#include "testing/hook_swap.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline std::vector<std::string> &loaded_names() {
    static std::vector<std::string> names;
    return names;
}
inline std::vector<std::string> &picture_names() {
    static std::vector<std::string> names;
    return names;
}

inline CPV2_Image *fake_load(const char *name) {
    loaded_names().push_back(name);
    if (std::strstr(name, "missing")) return nullptr;
    picture_names().push_back(name);
    return reinterpret_cast<CPV2_Image *>(picture_names().size());
}

inline void fake_delete(CPV2_Image *) {}

inline QImage fake_bitmap(CPV2_Image *picture, int width, int height, std::int64_t *transparent) {
    const auto index = std::size_t(reinterpret_cast<std::uintptr_t>(picture)) - 1;
    const std::string &name = picture_names().at(index);
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(name.find("red") != std::string::npos ? QColor(220, 30, 30) : QColor(30, 60, 220));
    *transparent = -1;
    return bitmap;
}

// Installs the fakes for its lifetime, the names loaded so far forgotten.
class FakeItemPictures {
public:
    FakeItemPictures() : imaging_(ImagingHooks()), items_(ItemImages()) {
        ImagingHooks().loadPicture = fake_load;
        ImagingHooks().deletePicture = fake_delete;
        ItemImages().itemBitmap = fake_bitmap;
        loaded_names().clear();
        picture_names().clear();
    }
    FakeItemPictures(const FakeItemPictures &) = delete;
    FakeItemPictures &operator=(const FakeItemPictures &) = delete;

private:
    HookSwap<ObjectImagingHooks> imaging_;
    HookSwap<ItemImageHooks> items_;
};
