// The shell namespace: folders that list, name, parse, bind, compare and rename the items they
// hold, each item named by an item id list relative to its folder. The Desktop is the root: it
// holds Documents, Computer (one drive per mount), Network, Trash and the entries of the
// desktop folder. Names cross this interface as UTF-16. Paths are absolute and compare exactly,
// as the file system does; no call changes the current directory.
#pragma once

#include "platform/base/result_codes.h"
#include "platform/shell/item_id_list.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What EnumObjects lists.
enum : std::uint32_t {
    SHCONTF_FOLDERS = 0x20,
    SHCONTF_NONFOLDERS = 0x40,
    SHCONTF_INCLUDEHIDDEN = 0x80,
};

// Attribute bits of an item.
enum : std::uint32_t {
    SFGAO_CANCOPY = 0x1,
    SFGAO_CANMOVE = 0x2,
    SFGAO_CANLINK = 0x4,
    SFGAO_CANRENAME = 0x10,
    SFGAO_CANDELETE = 0x20,
    SFGAO_HASPROPSHEET = 0x40,
    SFGAO_DROPTARGET = 0x100,
    SFGAO_LINK = 0x10000,
    SFGAO_SHARE = 0x20000,
    SFGAO_READONLY = 0x40000,
    SFGAO_HIDDEN = 0x80000,
    SFGAO_REMOVABLE = 0x2000000,
    SFGAO_BROWSABLE = 0x8000000,
    SFGAO_FILESYSANCESTOR = 0x10000000,
    SFGAO_FOLDER = 0x20000000,
    SFGAO_FILESYSTEM = 0x40000000,
    SFGAO_HASSUBFOLDER = 0x80000000,
};

// Forms of a display name.
enum : std::uint32_t {
    SHGDN_NORMAL = 0,
    SHGDN_INFOLDER = 0x1,
    SHGDN_FOREDITING = 0x1000,
    SHGDN_FORADDRESSBAR = 0x4000,
    SHGDN_FORPARSING = 0x8000,
};

// The parsing names of the Desktop's virtual folders.
inline constexpr const char *DOCUMENTS_PARSING_NAME = "::{450d8fba-ad25-11d0-98a8-0800361b1103}";
inline constexpr const char *COMPUTER_PARSING_NAME = "::{20d04fe0-3aea-1069-a2d8-08002b30309d}";
inline constexpr const char *NETWORK_PARSING_NAME = "::{208d2c60-3aea-1069-a2d7-08002b30309d}";
inline constexpr const char *TRASH_PARSING_NAME = "::{645ff040-5081-101b-9f08-00aa002f954e}";

// What CompareIDs orders a one-level id by, fetched once: a sort of many items compares each
// many times.
struct ShellSortKey {
    bool folder = false;
    QString name;
    const ItemIdList *id = nullptr;
};

class ShellFolder {
public:
    virtual ~ShellFolder() = default;

    // The single-level ids of the folder's items, in listing order. Dot names are hidden.
    virtual HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) = 0;
    // In: the bits asked for; out: those of them the item has (others may be set too).
    virtual HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) = 0;
    virtual HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) = 0;
    // The item a name or path names, relative to this folder.
    virtual HRESULT ParseDisplayName(const QString &name, ItemIdList &id) = 0;
    // The folder of an item (a folder, a drive, a link to a folder), relative to this folder.
    virtual HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) = 0;
    // The order of two items as a success code whose low 16 bits are a signed number: folders
    // first, then display names without regard to case, then the bytes. 0 only for one item.
    virtual HRESULT CompareIDs(std::uint32_t column, const ItemIdList &a, const ItemIdList &b);
    // The key CompareIDs orders a one-level id by, when the folder's order is that of its keys
    // (false when it orders otherwise); the id must outlive the key.
    virtual bool SortKeyOf(const ItemIdList &id, ShellSortKey &key);
    // Renames the item; refused when the new name is taken. `renamed` gets the new id.
    virtual HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                              ItemIdList *renamed) = 0;

    // The key of one level of CompareIDs' order.
    ShellSortKey OneLevelKey(const ItemIdList &id);
};

// The order of two keys of one folder as CompareIDs gives it: negative, 0 or positive.
int CompareSortKeys(const ShellSortKey &a, const ShellSortKey &b);

// The order a CompareIDs answer carries: negative, 0 or positive.
inline int CompareIdsOrder(HRESULT result) {
    return static_cast<std::int16_t>(result & 0xFFFF);
}

// The Desktop folder, the root of the namespace. Tests may put another in its place; null
// brings back the real one.
std::shared_ptr<ShellFolder> ShellDesktopFolder();
void SetShellDesktopFolder(std::shared_ptr<ShellFolder> folder);

// The target of a symbolic link as an absolute path; false when the path is no link.
bool ResolveShortcut(const std::string &link, std::string &target);
