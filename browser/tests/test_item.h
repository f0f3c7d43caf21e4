// A file or folder item of the tests: the browser item base with the file facts, as the icon
// and thumbnail items are.
#pragma once

#include "browser/items/browser_names.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"

#include <memory>
#include <string>

class TestItem : public CVTImage, public CImageFileData {
public:
    explicit TestItem(const std::string &path)
        : CVTImage(std::make_unique<CBrowserFileName>(path, false)) {}
    const std::string &GetPath() override { return CVTImage::GetPath(); }
    const std::string &GetFolder() override { return CVTImage::GetFolder(); }
    const std::string &GetExtension() override { return CVTImage::GetExtension(); }
    const std::string &GetShortName() override { return CImageFileData::GetShortName(); }
    const std::string &GetExtraText() override { return CImageFileData::GetExtraText(); }
    FileTime GetCreationTime() override { return CImageFileData::GetCreationTime(); }
    FileTime GetLastAccessTime() override { return CImageFileData::GetLastAccessTime(); }
    FileTime GetLastWriteTime() override { return CImageFileData::GetLastWriteTime(); }
    std::uint64_t GetFileSize() override { return CImageFileData::GetFileSize(); }
    bool HasPictureFor(int, int) override { return true; }
    void GetPictureInfo(int &, int &, int &) override {}
    bool LoadPicture(const QSize &, int, int) override { return true; }
    void SetPath(const std::string &path) override {
        CVTImage::SetPath(path);
        CImageFileData::SetPath(path);
    }
    void Draw(DrawContext &, const QRect *, QPoint) override {}
    bool IsBrowsableFolder() override { return CVTImage::IsBrowsableFolder(); }
};
