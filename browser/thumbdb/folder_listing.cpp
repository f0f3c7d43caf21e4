/*
 * Fills the database's list of entries for one folder, taken from a shell folder, the children of
 * a tree root or a plain directory. A file that qualifies for a thumbnail gets icon index -1 and
 * its cached record, which may be null, while other items get an icon index. The cache lookup goes
 * by the file's present write time, so a file changed since its thumbnail was made comes back
 * without a record. ListFolder empties the previous list before choosing the source, and
 * ListShellFolder only appends to it.
 */
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/folder_info.h"
#include "browser/tree/item_ids.h"
#include "browser/tree/physical_tree_item.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_root.h"
#include "platform/shell/shell_folder.h"
#include "platform/shell/special_folders.h"

#include <QString>

#include <filesystem>
#include <system_error>

namespace {
// Folder, file system, has sub-folders, share, link and ghosted.
constexpr std::uint32_t kListedAttributes = 0xE0038000;
constexpr std::uint32_t kIconFlags = SHGFI_SYSICONINDEX | SHGFI_PIDL;
// Platform codes from which the trash lists by in-folder names, and of the shell that calls
// some files below the desktop folders.
constexpr int kNewerPlatforms = 0x80;
constexpr int kFileFoldersPlatform = 0x40;

std::string listed_path_in(const std::string &folder, const std::string &name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string listed_leaf_name(const std::string &name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string listed_upper_ascii(std::string text) {
    for (char &c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// Whether a file gets a thumbnail, and so an entry with its cache record, rather than its icon.
bool listed_thumbnail_file(const std::string &leaf, bool isLink, int thumbnailSize) {
    const std::size_t dot = leaf.rfind('.');
    // A name without a dot has no extension to look up, and a thumbnail size of 0 turns thumbnails
    // off for the whole listing.
    if (dot == std::string::npos || thumbnailSize == 0) return false;
    const CFileTypeList &types = theBrowserApp().m_fileTypes;
    const CFileType *type = types.FindByFileName(leaf);
    if (type && (type->m_nThumbnailMethod == CFileType::METHOD_ICON_ONLY ||
                 type->m_nHandler == CFileType::HANDLER_MP3))
        return false;
    // A link needs only a dot in its name, since its extension need not be that of a picture;
    // other files need an extension the type list knows.
    return isLink || types.FindByExtension(leaf.substr(dot + 1)) != nullptr;
}

QString listed_special_folder_name(ShellFolder &desktop, int csidl) {
    ItemIdList id;
    QString name;
    if (FAILED(SpecialFolderLocation(csidl, id)) ||
        FAILED(desktop.GetDisplayNameOf(id, SHGDN_NORMAL, name)))
        name.clear();
    return name;
}
} // namespace

// Tries the sources in order: a node the shell backs, then a node without a parent, then the
// directory at path. False means that the source could not be reached, while an empty folder still
// gives true.
bool CThumbnailDB::ListFolder(CTreeCtlData *node, const std::string &path, bool flatNames) {
    ClearFolderEntries();
    if (auto *shell = dynamic_cast<CPhysicalTreeCtlItem *>(node)) {
        std::shared_ptr<ShellFolder> folder;
        auto *parent = dynamic_cast<CPhysicalTreeCtlItem *>(shell->GetParent());
        // With a parent at hand the folder is bound from the parent's shell folder by the item's
        // own id; without one the node's own shell folder is used.
        if (parent && parent->GetShellInfo())
            parent->GetShellInfo()->BindToObject(shell->GetItemIdListRef(), folder);
        else
            folder = shell->GetShellFolder();
        if (!folder) return false;
        std::vector<ItemIdList> ids;
        // A failed enumeration leaves the list empty but still counts as listed.
        if (SUCCEEDED(folder->EnumObjects(theBrowserApp().m_enumFlags, ids)))
            ListShellFolder(folder, ids, shell, path, flatNames);
        return true;
    }
    // The root of a tree the shell does not back lists its children as folders.
    if (node && !node->GetParent()) {
        for (CTreeCtlData *child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
            FolderEntry *entry = new FolderEntry(child->GetDisplayName(SHGDN_NORMAL).toStdString());
            int selected = 0;
            child->GetIconIndices(entry->m_iconIndex, selected, true);
            entry->m_folder = true;
            m_entries.push_back(entry);
        }
        return true;
    }
    std::error_code error;
    std::filesystem::directory_iterator files(path, error);
    if (error) return false;
    const int thumbnailSize = ReadBrowserInt(BROWSER_SECTION, "ThumbnailSize", 2);
    for (const std::filesystem::directory_entry &file : files) {
        // Sub-folders get no entry here, unlike in a shell listing. The error code only keeps the
        // test from throwing; a failed test counts as not a directory.
        if (file.is_directory(error)) continue;
        const std::string name = file.path().filename().string();
        FolderEntry *entry = new FolderEntry(name);
        const std::string full = listed_path_in(path, name);
        if (listed_thumbnail_file(name, file.is_symlink(error), thumbnailSize)) {
            // The index -1 stands for a thumbnail entry. The record beside it is null when the
            // cache has none for the file's present write time.
            entry->m_iconIndex = -1;
            entry->m_record = FindListedRecord(full, full);
        } else {
            const QString shown = QString::fromStdString(full);
            entry->m_iconIndex = file.is_regular_file(error) ? GetListedFileIconIndex(shown, 0)
                                                             : GetSystemIconIndex(shown, 0);
        }
        m_entries.push_back(entry);
    }
    return true;
}

// Takes two paths because the key in the cache can be a bare name, while stat needs a real
// location. Returns null when the file cannot be examined or the database is marked read-only, and
// otherwise leaves opening the database to Find.
ThumbnailRecord *CThumbnailDB::FindListedRecord(const std::string &cachePath,
                                                const std::string &statPath) {
    struct stat info {};
    if (::stat(statPath.c_str(), &info) != 0 || m_readOnly) return nullptr;
    return Find(cachePath, LocalWriteSeconds(info));
}

bool CThumbnailDB::ListShellFolder(const std::shared_ptr<ShellFolder> &folder,
                                   const std::vector<ItemIdList> &ids, CPhysicalTreeCtlItem *node,
                                   const std::string &path, bool flatNames) {
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    if (!folder || !desktop) return false;
    const QString controlPanel = listed_special_folder_name(*desktop, CSIDL_CONTROLS);
    const QString internet = listed_special_folder_name(*desktop, CSIDL_INTERNET);
    const CBrowserApp &app = theBrowserApp();
    const int thumbnailSize = ReadBrowserInt(BROWSER_SECTION, "ThumbnailSize", 2);

    // Parsing names are full paths for file system items, which lets the code below tell them by a
    // leading slash. Elsewhere the in-folder name is asked for and joined to path when a location
    // is needed.
    bool parsingNames = node && (node->IsFileSystem() || folder == desktop);
    if (dynamic_cast<CPhysicalDesktopCtlItem *>(node)) parsingNames = true;
    if (app.m_osVersion >= kNewerPlatforms && dynamic_cast<CRecycleTreeCtlItem *>(node))
        parsingNames = false;
    const bool underRoot = dynamic_cast<CPhysicalTreeRootCtl *>(node) != nullptr;
    // That shell's folders named below the desktop are folders only where the tree has them.
    QString desktopPath;
    // On other platforms desktopPath stays empty, which switches off the notTreeFolder test for
    // each item below.
    if (app.m_osVersion == kFileFoldersPlatform) {
        ItemIdList desktopId;
        if (FAILED(SpecialFolderLocation(CSIDL_DESKTOP, desktopId)) ||
            FAILED(folder->GetDisplayNameOf(desktopId, SHGDN_FORPARSING, desktopPath)))
            desktopPath.clear();
    }

    for (const ItemIdList &id : ids) {
        std::uint32_t attributes = kListedAttributes;
        // An item whose attributes cannot be read is treated as a plain file: not a folder, a link
        // or a share.
        if (FAILED(folder->GetAttributesOf(id, attributes))) attributes = 0;
        attributes &= kListedAttributes;
        QString shown;
        if (FAILED(folder->GetDisplayNameOf(id, parsingNames ? SHGDN_FORPARSING : SHGDN_INFOLDER,
                                            shown)))
            shown.clear();
        // A parsing name that starts with ::{ is a class identifier rather than a path, so the
        // normal display name replaces it.
        if (shown.startsWith(QLatin1String("::{")) &&
            FAILED(folder->GetDisplayNameOf(id, SHGDN_NORMAL, shown)))
            shown.clear();
        const std::string name = shown.toStdString();
        const std::string leaf = listed_leaf_name(name);
        const std::size_t dot = leaf.rfind('.');
        // True for an item named below the desktop that the tree has no child for; its folder bits
        // are then ignored.
        const bool notTreeFolder = !desktopPath.isEmpty() && shown.contains(desktopPath) &&
                                   !(node && node->FindChildByItemIdList(id));
        const bool hasFolderBits =
            (attributes & (SFGAO_FOLDER | SFGAO_HASSUBFOLDER)) && !notTreeFolder;
        const bool isLink = attributes & SFGAO_LINK;

        if (dot != std::string::npos) {
            const std::string extension = listed_upper_ascii(leaf.substr(dot + 1));
            // Archives the shell opens as folders are files to the browser.
            const bool asFile = !(attributes & SFGAO_FOLDER) || notTreeFolder ||
                                extension == "ZIP" || extension == "CAB";
            // An archive that gets no thumbnail falls through to the icon branch and keeps its
            // folder bits there.
            if (asFile && listed_thumbnail_file(leaf, isLink, thumbnailSize)) {
                const std::string entryName = flatNames ? name : leaf;
                FolderEntry *entry = new FolderEntry(entryName);
                entry->m_iconIndex = -1;
                entry->m_itemId = CopyItemId(nullptr, &id);
                entry->m_shellFolder = folder;
                // With path /home/pics and leaf a.jpg the key is /home/pics/a.jpg; with flat names
                // it is the name the shell gave, unchanged.
                const std::string cachePath =
                    flatNames ? entryName : listed_path_in(path, entryName);
                // A name that is already absolute is examined as it stands, except under the tree
                // root, where the entry's name is joined to path instead.
                const std::string statPath = underRoot || name.empty() || name[0] != '/'
                                                 ? listed_path_in(path, entryName)
                                                 : name;
                entry->m_record = FindListedRecord(cachePath, statPath);
                m_entries.push_back(entry);
                continue;
            }
        }

        // The emptiness test matters: when the special folder's name could not be fetched, it
        // would otherwise match items whose own name is empty and drop them.
        if (shown.compare(controlPanel, Qt::CaseInsensitive) == 0 && !controlPanel.isEmpty())
            continue;
        if (shown == internet && !internet.isEmpty()) continue;
        // The icon lookup is given the id from the top of the tree as well as the one relative to
        // this folder. Without a node the relative id is all there is to build on.
        const ItemIdListPtr absolute =
            ConcatItemIdLists(node ? node->GetItemIdList() : nullptr, &id);
        FolderEntry *entry = new FolderEntry(name);
        entry->m_itemId = CopyItemId(nullptr, &id);
        entry->m_shellFolder = folder;
        entry->m_iconIndex = GetFileIconIndex(folder.get(), &id, absolute.get(), kIconFlags);
        // A child already in the tree makes the entry a folder even when the attributes do not say
        // so.
        entry->m_folder = hasFolderBits || (node && node->FindChildByItemIdList(id));
        if (isLink) {
            // The shell's name for a shortcut may lack its extension. Under the root, a file found
            // with .lnk added proves that the item is a shortcut file, so the entry takes that
            // name and stops being a folder.
            const std::string shortcut = listed_path_in(path, name) + ".lnk";
            if (underRoot && std::filesystem::exists(shortcut)) {
                entry->m_folder = false;
                entry->m_name = name + ".lnk";
            }
            entry->m_kind = ENTRY_SHORTCUT;
        } else if (attributes & SFGAO_SHARE) {
            entry->m_kind = ENTRY_SHARED;
        }
        if (entry->m_folder) {
            // A folder may carry an icon of its own, which replaces the one from the shell; a
            // negative index means it has none. This has to follow the shortcut test, which can
            // clear m_folder.
            const FolderInfo info(name.empty() || name[0] != '/' ? listed_path_in(path, name)
                                                                 : name);
            if (info.GetIconIndex() >= 0) entry->m_iconIndex = info.GetIconIndex();
        }
        m_entries.push_back(entry);
    }
    return true;
}
