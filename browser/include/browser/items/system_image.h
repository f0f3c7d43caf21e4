// The browser item of a folder, of a file shown by the shell's icon, and of a file whose
// thumbnail could not be made: it draws the icon of the browser's large system image list, with
// an overlay (1 shared, 2 shortcut), ghosted when hidden and tinted when selected.
#pragma once

#include "browser/items/file_item_image.h"

#include <cstdint>
#include <memory>
#include <string>

// Image-list drawing style bits.
enum : int {
    ICON_DRAW_TRANSPARENT = 0x1,
    ICON_DRAW_BLEND25 = 0x2,
    ICON_DRAW_SELECTED = 0x4,
};

class CSystemImage : public CFileItemImage {
public:
    CSystemImage(std::unique_ptr<CBrowserName> name, int iconIndex, int drawStyle);

    bool HasPictureFor(int, int) override { return true; }
    void GetPictureInfo(int &, int &, int &) override {}
    bool LoadPicture(const QSize &, int, int = 0) override { return true; }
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
