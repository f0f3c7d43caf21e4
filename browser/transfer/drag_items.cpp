/*
 * Lets a drag read its items through one interface: a listed image answers from its file data, a
 * tree folder gives its path. The drag containers take paths, times and sizes from here.
 */
#include "browser/transfer/drag_items.h"

#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/tree/tree_items.h"
#include "platform/shell/shell_folder.h"
#include "util/mero_exception.h"

#include <QFile>

EnhancedWindowItem *EnhancedWindowItem::CreateForItem(CVTImage *item) {
    // The object is new and belongs to the caller.
    return new FileSystemWindowItem(item);
}

FileSystemWindowItem::FileSystemWindowItem(CVTImage *item)
    : BrowserWindowItem(item), data_(dynamic_cast<CImageFileData *>(item)) {
    // An item without file data is refused here, so the getters use data_ without a test.
    if (!data_) throw mero::MeroException("no file data");
    path = data_->GetPath();
}

void FileSystemWindowItem::GetAttributes(std::uint32_t &attributes) {
    attributes = data_->IsBrowsableFolder() ? 0x10 : 0;
}

void FileSystemWindowItem::GetCreationTime(std::uint64_t &time) {
    time = data_->GetCreationTime();
}

void FileSystemWindowItem::GetLastAccessTime(std::uint64_t &time) {
    time = data_->GetLastAccessTime();
}

void FileSystemWindowItem::GetLastWriteTime(std::uint64_t &time) {
    time = data_->GetLastWriteTime();
}

void FileSystemWindowItem::GetFileSize(std::uint32_t &high, std::uint32_t &low) {
    const std::uint64_t size = data_->GetFileSize();
    // A size of 0x140000000 splits into high 1 and low 0x40000000.
    high = std::uint32_t(size >> 32);
    low = std::uint32_t(size);
}

BrowserFolderWindowItem::BrowserFolderWindowItem(CParentTreeCtlItem *item)
    : path(QFile::encodeName(item->GetDisplayName(SHGDN_FORPARSING)).toStdString()) {}
