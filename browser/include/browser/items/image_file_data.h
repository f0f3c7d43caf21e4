// The file-system facts of one browser item's file (three times, size, attributes, short name)
// with the shell's view of it (its item id in its parent folder), read lazily by stat: a file
// that is not there leaves them empty and is looked up again on every question.
#pragma once

#include "platform/shell/item_id_list.h"

#include <cstdint>
#include <memory>
#include <string>

class ShellFolder;

// 100-nanosecond intervals since 1601-01-01 UTC; 0 when unknown.
using FileTime = std::uint64_t;

// Attribute bits of the file data.
enum : std::uint32_t {
    FILE_DATA_READONLY = 0x1,
    FILE_DATA_HIDDEN = 0x2,
    FILE_DATA_FOLDER = 0x10,
};

class CImageFileData {
public:
    CImageFileData() = default;
    CImageFileData(const CImageFileData &) = delete;
    CImageFileData &operator=(const CImageFileData &) = delete;

    virtual bool IsHidden();
    virtual bool IsReadOnly();
    bool IsFolder();
    virtual const std::string &GetExtension() = 0;
    virtual bool IsBrowsableFolder() { return false; }
    virtual void SetParentFolder(std::shared_ptr<ShellFolder> folder);
    virtual const std::shared_ptr<ShellFolder> &GetParentFolder() const { return m_parentFolder; }
    virtual void SetItemId(std::unique_ptr<ItemIdList> id);
    virtual const ItemIdList *GetItemId() const { return m_itemId.get(); }
    // Reads the facts of GetPath(), or of GetPath() inside GetFolder() when the path alone
    // finds nothing; true when the file was found.
    virtual bool Load();
    virtual const std::string &GetFolder() = 0;
    // No file system here keeps 8.3 names: always empty.
    virtual const std::string &GetShortName() { return m_strShortName; }
    virtual const std::string &GetExtraText();
    virtual FileTime GetLastWriteTime();
    virtual FileTime GetLastAccessTime();
    virtual FileTime GetCreationTime();
    virtual std::uint64_t GetFileSize();
    virtual const std::string &GetPath() = 0;
    // Drops the item id and, with a parent folder, asks it for the id of the path's last name.
    virtual void SetPath(const std::string &path);
    virtual ~CImageFileData() = default;

    bool IsLoaded() const { return m_bLoaded; }

private:
    void LoadWhenNeeded() {
        if (!m_bLoaded) Load();
    }

    FileTime m_creationTime = 0, m_lastAccessTime = 0, m_lastWriteTime = 0;
    std::string m_strShortName;
    std::uint64_t m_fileSize = 0;
    std::string m_strExtraText;
    bool m_bLoaded = false;
    std::unique_ptr<ItemIdList> m_itemId;
    std::shared_ptr<ShellFolder> m_parentFolder;
    std::uint32_t m_attributes = 0;
};

// The facts of a shortcut's target: the target path answers for path, folder and extension.
class LinkImageData : public CImageFileData {
public:
    explicit LinkImageData(std::string target) : m_strTarget(std::move(target)) {}
    const std::string &GetExtension() override { return m_strTarget; }
    const std::string &GetFolder() override { return m_strTarget; }
    const std::string &GetPath() override { return m_strTarget; }

private:
    std::string m_strTarget;
};
