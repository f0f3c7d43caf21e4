// The items of a drag: one per dragged file or folder, owned by the code that starts the drag.
// Times are FILETIMEs (100 ns since 1601); sizes travel as two 32-bit words.
#pragma once

#include <cstdint>
#include <string>

class CVTImage;
class CImageFileData;
class CParentTreeCtlItem;

class WindowItem {
public:
    virtual ~WindowItem() = default;
    virtual const std::string &GetPath() = 0;
    virtual void SetPath(const std::string &path) = 0;
};

class EnhancedWindowItem : public WindowItem {
public:
    virtual void GetAttributes(std::uint32_t &attributes) = 0;
    virtual void GetCreationTime(std::uint64_t &time) = 0;
    virtual void GetLastAccessTime(std::uint64_t &time) = 0;
    virtual void GetLastWriteTime(std::uint64_t &time) = 0;
    virtual void GetFileSize(std::uint32_t &high, std::uint32_t &low) = 0;

    // The item of a browser file (not owned; it outlives the drag).
    static EnhancedWindowItem *CreateForItem(CVTImage *item);
};

class BrowserWindowItem : public virtual EnhancedWindowItem {
public:
    explicit BrowserWindowItem(CVTImage *item) : item_(item) {}

protected:
    CVTImage *item_;
};

class FileSystemWindowItem : public BrowserWindowItem {
public:
    // Throws "no file data" for an item without file data.
    explicit FileSystemWindowItem(CVTImage *item);

    const std::string &GetPath() override { return path; }
    void SetPath(const std::string &p) override { path = p; }
    void GetAttributes(std::uint32_t &attributes) override;
    void GetCreationTime(std::uint64_t &time) override;
    void GetLastAccessTime(std::uint64_t &time) override;
    void GetLastWriteTime(std::uint64_t &time) override;
    void GetFileSize(std::uint32_t &high, std::uint32_t &low) override;

private:
    std::string path;
    CImageFileData *data_;
};

// A folder: attributes 0x10, no times, size 0.
class BrowserFolderWindowItem : public virtual EnhancedWindowItem {
public:
    // The item's parsing name.
    explicit BrowserFolderWindowItem(CParentTreeCtlItem *item);
    explicit BrowserFolderWindowItem(const std::string &folderPath) : path(folderPath) {}

    const std::string &GetPath() override { return path; }
    void SetPath(const std::string &p) override { path = p; }
    void GetAttributes(std::uint32_t &attributes) override { attributes = 0x10; }
    void GetCreationTime(std::uint64_t &time) override { time = 0; }
    void GetLastAccessTime(std::uint64_t &time) override { time = 0; }
    void GetLastWriteTime(std::uint64_t &time) override { time = 0; }
    void GetFileSize(std::uint32_t &high, std::uint32_t &low) override { high = low = 0; }

private:
    std::string path;
};

class FolderSystemWindowItem : public BrowserFolderWindowItem {
public:
    using BrowserFolderWindowItem::BrowserFolderWindowItem;
};
