// The base of the browser's items that stand for one file or folder: the item's name and
// drawing (CVTImage) with the file's facts (CImageFileData), each question answered by the half
// that knows it.
#pragma once

#include "browser/items/browser_names.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"

#include <cstdint>
#include <memory>
#include <string>

class CFileItemImage : public CVTImage, public CImageFileData {
public:
    explicit CFileItemImage(std::unique_ptr<CBrowserName> name) : CVTImage(std::move(name)) {}

    const std::string &GetPath() override { return CVTImage::GetPath(); }
    const std::string &GetFolder() override { return CVTImage::GetFolder(); }
    const std::string &GetExtension() override { return CVTImage::GetExtension(); }
    const std::string &GetFileName() override { return CVTImage::GetFileName(); }
    const std::string &GetShortName() override { return CImageFileData::GetShortName(); }
    const std::string &GetExtraText() override { return CImageFileData::GetExtraText(); }
    FileTime GetCreationTime() override { return CImageFileData::GetCreationTime(); }
    FileTime GetLastAccessTime() override { return CImageFileData::GetLastAccessTime(); }
    FileTime GetLastWriteTime() override { return CImageFileData::GetLastWriteTime(); }
    std::uint64_t GetFileSize() override { return CImageFileData::GetFileSize(); }
    bool IsBrowsableFolder() override { return CVTImage::IsBrowsableFolder(); }
    void SetPath(const std::string &path) override {
        CVTImage::SetPath(path);
        CImageFileData::SetPath(path);
    }
};
