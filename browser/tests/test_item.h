// A file or folder item of the tests: the browser item base with the file facts, as the icon
// and thumbnail items are.
#pragma once

#include "browser/items/browser_names.h"
#include "browser/items/file_item_image.h"

#include <memory>
#include <string>

class TestItem : public CFileItemImage {
public:
    explicit TestItem(const std::string &path)
        : CFileItemImage(std::make_unique<CBrowserFileName>(path, false)) {}
    bool HasPictureFor(int, int) override { return true; }
    void GetPictureInfo(int &, int &, int &) override {}
    bool LoadPicture(const QSize &, int, int) override { return true; }
    void Draw(DrawContext &, const QRect *, QPoint) override {}
};
