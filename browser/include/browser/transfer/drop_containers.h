// The drop-data containers: one wraps the data dragged over a browser view or folder-tree item
// for one drag-enter, drag-over or drop call and carries out the drop towards the target info's
// folder. Dropped files (text/uri-list) are copied, moved and linked through the shell file
// operation; virtual files ("FileGroupDescriptor" with "FileContents") are written here, with
// the overwrite question and the wait dialog. Views take both, tree items files only.
#pragma once

#include "browser/transfer/drop_target.h"
#include "browser/transfer/file_descriptor.h"
#include "platform/base/movable_memory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMimeData;
class FileContentsSource;
struct ContentsMedium;

class DataContainerParentHD {
public:
    // Throws "no hdrop Object" when the data carries no local files.
    explicit DataContainerParentHD(const QMimeData *data);
    virtual ~DataContainerParentHD();
    DataContainerParentHD(const DataContainerParentHD &) = delete;
    DataContainerParentHD &operator=(const DataContainerParentHD &) = delete;

    int GetFileCount() const;

protected:
    const QMimeData *data_;
    MemHandle hDrop = 0;
    bool ownsDrop = false;
};

class DataContainerHD : public DataContainerParentHD {
public:
    using DataContainerParentHD::DataContainerParentHD;
    ~DataContainerHD() override;

    std::string GetFile(int index) const;
    // Every dropped path with its zero and one zero more, built once.
    MemHandle GetFileList();
    void SetLogicalPerformedEffect(std::uint32_t effect);

    std::uint32_t DragOver(TargetInfo *info, std::uint32_t keyState);
    std::uint32_t Link(TargetInfo *info);
    std::uint32_t Copy(TargetInfo *info);
    std::uint32_t Move(TargetInfo *info);

private:
    MemHandle fileList = 0;
};

// A view of the descriptor entries, not owning them.
class DragDropDescriptor {
public:
    explicit DragDropDescriptor(const std::vector<FILEDESCRIPTOR> *entries) : entries_(entries) {}
    int Count() const { return int(entries_->size()); }
    const FILEDESCRIPTOR &At(int index) const { return (*entries_)[std::size_t(index)]; }

private:
    const std::vector<FILEDESCRIPTOR> *entries_;
};

class DataContainerParentFD {
public:
    // Throws "No descriptor data available" without the format, "No valid descriptor created"
    // for a block that is no descriptor group.
    explicit DataContainerParentFD(const QMimeData *data);
    virtual ~DataContainerParentFD();
    DataContainerParentFD(const DataContainerParentFD &) = delete;
    DataContainerParentFD &operator=(const DataContainerParentFD &) = delete;

    virtual void SetLogicalPerformedEffect(std::uint32_t effect);
    const DragDropDescriptor &Descriptor() const { return *descriptor; }

protected:
    const QMimeData *data_;
    std::vector<FILEDESCRIPTOR> entries_;
    std::unique_ptr<DragDropDescriptor> descriptor;
    // Our own data source, null for data of other programs.
    FileContentsSource *contents_ = nullptr;
};

class DataContainerFDFC : public DataContainerParentFD {
public:
    using DataContainerParentFD::DataContainerParentFD;

    virtual std::string BuildTargetPath(TargetInfo *info, const std::string &fileName);
    virtual std::string GetFileName(int index);
    virtual bool CopyContents(TargetInfo *info, int count);

    std::uint32_t DragOver(TargetInfo *info, std::uint32_t keyState);
    // True when every entry was written or skipped on the user's word.
    bool Copy(TargetInfo *info);
    std::uint32_t Move(TargetInfo *info);
    std::uint32_t Link(TargetInfo *info);

private:
    enum class Created { file, skipped, none };
    // Whether the entry's target may be written, asking before it replaces a file; `replace`
    // tells that an existing file gives way.
    Created PrepareTargetFile(const std::string &path, bool &replace);
    // The contents written under a temporary name and renamed into place, so the target is
    // whole or absent.
    bool WriteTargetFile(const std::string &path, bool replace, ContentsMedium &medium);

    bool overwriteAll = false;
    bool moving = false;
    // Set when an entry was skipped by the user's No, so a move cannot be answered.
    bool skipped = false;
};

// The views' container: dropped files when there are any, else virtual files; throws when the
// data carries neither.
class DataContainerThumbnailView : public DropDataContainer {
public:
    explicit DataContainerThumbnailView(const QMimeData *data);

    std::uint32_t DragEnter(TargetInfo *info, std::uint32_t keyState) override;
    std::uint32_t DragOver(TargetInfo *info, std::uint32_t keyState) override;
    std::uint32_t Link(TargetInfo *info) override;
    std::uint32_t Copy(TargetInfo *info) override;
    std::uint32_t Move(TargetInfo *info) override;

private:
    std::unique_ptr<DataContainerFDFC> fileDescriptorData;
    std::unique_ptr<DataContainerHD> hdropData;
};

// The folder-tree items' container: dropped files only; other data answers none.
class DataContainerTreeItem : public DropDataContainer {
public:
    explicit DataContainerTreeItem(const QMimeData *data);

    std::uint32_t DragEnter(TargetInfo *info, std::uint32_t keyState) override;
    std::uint32_t DragOver(TargetInfo *info, std::uint32_t keyState) override;
    std::uint32_t Link(TargetInfo *info) override;
    std::uint32_t Copy(TargetInfo *info) override;
    std::uint32_t Move(TargetInfo *info) override;

private:
    std::unique_ptr<DataContainerHD> hdropData;
};

// The drive part of a path for the same-drive rule: the device the path (or its nearest
// existing folder) lies on; two paths without one count as the same.
bool SameDrive(const std::string &a, const std::string &b);
