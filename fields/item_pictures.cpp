#include "fields/item_pictures.h"

#include "fields/item_image_seams.h"
#include "records/cpr_field.h"

#include "canvas/editing_seams.h"
#include "canvas/image_names.h"
#include "platform/gui/image_lists.h"

#include <cstdint>

namespace {
constexpr QRgb ITEM_DEFAULT_MASK = 0x00FF00; // pure green
}

CPV2_Image *LoadItemImage(CPR_FIELD *field, const std::string &name) {
    if (!field || !field->window || name.empty()) return nullptr;
    std::string loaded;
    return LoadObjectPicture(field->window, field->object, name.c_str(), &loaded);
}

int AddItemPicture(CPR_FIELD *field, ImageList &list, const std::string &name) {
    CPV2_Image *picture = LoadItemImage(field, name);
    if (!picture) return -1;
    std::int64_t transparent = -1;
    const QImage bitmap =
        ItemImages().itemBitmap(picture, list.size().width(), list.size().height(), &transparent);
    ImagingHooks().deletePicture(picture);
    return list.AddMasked(bitmap, transparent >= 0 ? QRgb(transparent) : ITEM_DEFAULT_MASK);
}
