// The pictures of list-view and tree-view items: loaded by name, the window's script asked for
// another name while one is missing, and added to an image list at its size.
#pragma once

#include <QImage>
#include <QSize>

#include <string>

struct CPR_FIELD;
class CPV2_Image;
class ImageList;

// The picture of an item's image name; null when none loads. `replaced` (when not null) tells
// whether the window's script named another picture for it.
CPV2_Image *LoadItemImage(CPR_FIELD *field, const std::string &name, bool *replaced = nullptr);
// The picture of the name added to the list, pixels of its transparent colour (pure green
// when it reports none) clear; its index, or -1 when it does not load or cannot be added.
int AddItemPicture(CPR_FIELD *field, ImageList &list, const std::string &name);
// A loaded picture's bitmap at a list's size and the colour its list masks out.
struct ItemBitmap {
    QImage bitmap;
    QRgb mask = 0;
};
ItemBitmap ItemBitmapAt(CPV2_Image *picture, QSize size);
