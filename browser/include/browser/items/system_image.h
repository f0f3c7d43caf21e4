// The browser item of a folder, of a file shown by the shell's icon, and of a file whose
// thumbnail could not be made: it draws the icon of the browser's large system image list, with
// an overlay (1 shared, 2 shortcut), ghosted when hidden and tinted when selected.
#pragma once

#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"

#include <cstdint>
#include <memory>
#include <string>

// Image-list drawing style bits.
enum : int {
    ICON_DRAW_TRANSPARENT = 0x1,
    ICON_DRAW_BLEND25 = 0x2,
    ICON_DRAW_SELECTED = 0x4,
};

class CSystemImage : public CVTImage, public CImageFileData {
public:
    CSystemImage(std::unique_ptr<CBrowserName> name, int iconIndex, int drawStyle);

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
    bool HasPictureFor(int, int) override { return true; }
    void GetPictureInfo(int &, int &, int &) override {}
    bool LoadPicture(const QSize &, int, int = 0) override { return true; }
    void SetPath(const std::string &path) override;
    // The icon at `position` (its list's own size), the cell filled first when one is given.
    void Draw(DrawContext &context, const QRect *cell, QPoint position) override;
    bool HasPicture() override { return false; }

    int GetIconIndex() const { return m_iconIndex; }
    void SetIconIndex(int index) { m_iconIndex = index; }
    int GetOverlay() const { return m_overlay; }
    void SetOverlay(int overlay) { m_overlay = overlay; }
    int GetDrawStyle() const { return m_drawStyle; }
    void SetDrawStyle(int style) { m_drawStyle = style; }
    // The style the next drawing uses: the draw style with the overlay in bits 8 to 11, the
    // transparent bit for shown items, the 25 % blend for hidden ones not selected.
    int DrawingStyle() const;

private:
    int m_iconIndex;
    int m_overlay = 0;
    int m_drawStyle;
};
