/*
 * Turns an item's image name into a masked entry of an image list: the picture is loaded, rendered
 * as a bitmap at the list's size and deleted, and the bitmap is added.
 */
#include "fields/item_pictures.h"

#include "fields/item_image_seams.h"
#include "records/cpr_field.h"

#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "platform/gui/image_lists.h"

#include <cstdint>

namespace {
constexpr QRgb ITEM_DEFAULT_MASK = 0x00FF00; // pure green
}

CPV2_Image *LoadItemImage(CPR_FIELD *field, const std::string &name, bool *replaced) {
    if (replaced) *replaced = false;
    if (!field || !field->window || name.empty()) return nullptr;
    std::string loaded, given;
    CPV2_Image *picture =
        LoadPictureAsking(field->window, field->object, name.c_str(), "missing image",
                          ImagingHooks().loadPicture, &loaded, &given);
    if (picture && replaced) *replaced = given != name;
    return picture;
}

ItemBitmap ItemBitmapAt(CPV2_Image *picture, QSize size) {
    // -1 lies outside the range of a QRgb, so a reported colour of 0 (black) still counts as a
    // transparent colour.
    std::int64_t transparent = -1;
    ItemBitmap out;
    out.bitmap = ItemImages().itemBitmap(picture, size.width(), size.height(), &transparent);
    out.mask = transparent >= 0 ? QRgb(transparent) : ITEM_DEFAULT_MASK;
    return out;
}

int AddItemPicture(CPR_FIELD *field, ImageList &list, const std::string &name) {
    CPV2_Image *picture = LoadItemImage(field, name);
    if (!picture) return -1;
    const ItemBitmap item = ItemBitmapAt(picture, list.size());
    // The picture is this function's to delete; only its bitmap goes on to the list.
    ImagingHooks().deletePicture(picture);
    return list.AddMasked(item.bitmap, item.mask);
}
