// The browser's copies of the shell's small and large icon lists: the shell's icons at the
// shell's indices, spare slots for icons the shell adds later, then the browser's own strip of
// 61 file-type icons from spareEnd, so that one index space covers both. The shell's list is a
// registry that gives each freedesktop icon name a stable index, growing as names are met.
// Process-wide, made at the browser's start and freed at its end.
#pragma once

#include "platform/gui/image_lists.h"
#include "platform/shell/item_id_list.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdint>

class ShellFolder;

// The shell's list: the index of an icon name, registered when new; its count; its picture.
int ShellIconIndex(const QString &iconName);
int ShellIconCount();
QPixmap ShellIconPicture(int index, int size);

bool InitSystemImageLists();
void FreeSystemImageLists();
ImageList *GetSystemImageList();
ImageList *GetLargeSystemImageList();
// Where the own strip begins; how many shell icons the small copy holds.
int SystemIconSpareEnd();
int CopiedSystemIconCount();

// The picture at the index of the small copy, brought up to date first when the index lies
// past the copied icons; the large copy's as it is.
QPixmap GetSystemIcon(int index);
QPixmap GetLargeSystemIcon(int index);
// Copies the icons the shell added since; false when there were none or the lists had to be
// made again because the spare slots ran out.
bool SyncSystemIcons();
// The shell's index of a path or of an absolute list (0 when it cannot be had), its pictures
// copied into both copies. SHGFI_OPENICON asks for the open form of a folder. Files answer by
// their extension, looked up once.
int GetSystemIconIndex(const QString &path, std::uint32_t flags);
int GetSystemIconIndex(const ItemIdList &absolute, std::uint32_t flags);
// The same for a path a directory listing told a regular file (d_type DT_REG), without asking
// the file system again; a folder named "x.jpg" must go through GetSystemIconIndex.
int GetListedFileIconIndex(const QString &path, std::uint32_t flags);
// The index of a shell item: its relative list in the folder, else the relative list in the
// Desktop, else the absolute list unless it answers a generic icon; 0 when nothing answers.
int GetFileIconIndex(ShellFolder *folder, const ItemIdList *relative, const ItemIdList *absolute,
                     std::uint32_t flags);
// Copies the shell's current pictures at the index into both copies.
bool RefreshSystemIcon(int index);
// The own large strip made for icons of that height from the strip drawn for 32 pixels.
QImage StretchIconStrip(const QImage &strip, int height);

// The decorations of thumbnail cells.
QPixmap GetThumbnailCornerIcon();
QPixmap GetThumbnailMarkerIcon();
QPixmap GetThumbnailCaptionIcon();

class ShellDisplayName {
public:
    virtual ~ShellDisplayName() = default;
    // The display name of a special folder; false with an empty text when there is none.
    bool GetSpecialFolder(int csidl, QString &text);
};
