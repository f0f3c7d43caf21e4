/*
 * Joins two sources into the top folder: a fixed table of virtual folders, and the entries of the
 * desktop directory. Methods split on the id's kind: virtual ids are looked up in the table, while
 * others go to a FileSystemFolder made for the call. Attributes and names of nested ids go to the
 * inner helpers before that split. Absolute paths are parsed by ComputerFolder and come back as
 * ids below Computer, so a file on the desktop named by its full path gets a different id from the
 * one listed here.
 */
#include "file_system_folder.h"
#include "inner_folder.h"
#include "namespace_folders.h"
#include "shell_paths.h"

#include "platform/shell/special_folders.h"

#include <cctype>

namespace {

struct VirtualFolder {
    const char *parsingName;
    const char *shownName;
};

// The order matters: EnumObjects lists the folders in it and virtual_rank sorts by it.
const VirtualFolder VIRTUAL_FOLDERS[] = {{DOCUMENTS_PARSING_NAME, "Documents"},
                                         {COMPUTER_PARSING_NAME, "Computer"},
                                         {NETWORK_PARSING_NAME, "Network"},
                                         {TRASH_PARSING_NAME, "Trash"}};

// A class id is a number: its text compares without regard to case.
bool same_class_id(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Equal lengths, checked above, let one index serve both texts. The casts are needed because
    // std::tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Answers with a pointer into the static table, which stays valid for the whole run, or null for
// an unknown name.
const VirtualFolder *virtual_folder(std::string_view parsing_name) {
    for (const VirtualFolder &v : VIRTUAL_FOLDERS)
        if (same_class_id(parsing_name, v.parsingName)) return &v;
    return nullptr;
}

// The place of an id among the Desktop's own folders; past them for the desktop's entries.
int virtual_rank(const ItemIdList &id) {
    // Documents ranks 0, Computer 1, Network 2 and Trash 3; everything else, an unknown virtual id
    // included, ranks 4.
    constexpr int count = int(sizeof(VIRTUAL_FOLDERS) / sizeof(VIRTUAL_FOLDERS[0]));
    if (id.empty() || id.kind() != ItemKind::Virtual) return count;
    for (int i = 0; i < count; ++i)
        if (same_class_id(id.name(), VIRTUAL_FOLDERS[i].parsingName)) return i;
    return count;
}

// Made anew on each call, so it follows the path desktop_folder() gives at that moment.
FileSystemFolder desktop_entries() {
    return FileSystemFolder(desktop_folder());
}

} // namespace

HRESULT DesktopFolder::EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) {
    if (flags & SHCONTF_FOLDERS)
        for (const VirtualFolder &v : VIRTUAL_FOLDERS)
            ids.push_back(ItemIdList::Single(ItemKind::Virtual, v.parsingName));
    std::vector<ItemIdList> entries;
    // If the desktop directory cannot be listed, the virtual folders still stand and the answer is
    // success. The separate list keeps a failed listing from adding part of its entries.
    if (SUCCEEDED(desktop_entries().EnumObjects(flags, entries)))
        ids.insert(ids.end(), entries.begin(), entries.end());
    return S_OK;
}

HRESULT DesktopFolder::CompareIDs(std::uint32_t column, const ItemIdList &a, const ItemIdList &b) {
    const int a_rank = virtual_rank(a), b_rank = virtual_rank(b);
    // Different ranks settle the order whatever the column: Trash (3) against a desktop file (4)
    // gives -1, so Trash comes first. Two desktop files both rank 4 and are compared by the base
    // class.
    if (a_rank != b_rank) return compare_answer(a_rank - b_rank);
    return ShellFolder::CompareIDs(column, a, b);
}

HRESULT DesktopFolder::GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) {
    if (id.nested()) return inner_attributes_of(*this, id, attributes);
    if (id.empty()) {
        attributes &= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER;
        return S_OK;
    }
    if (id.kind() != ItemKind::Virtual) return desktop_entries().GetAttributesOf(id, attributes);
    const VirtualFolder *v = virtual_folder(id.name());
    if (!v) return E_INVALIDARG;
    std::uint32_t has = SFGAO_FOLDER | SFGAO_HASPROPSHEET;
    // This compares addresses, not text. It relies on the table row having been filled from this
    // same constant, so test the row found, never the id's own name, which may differ in case.
    if (v->parsingName == DOCUMENTS_PARSING_NAME) {
        has |= SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET | SFGAO_CANCOPY;
        if ((attributes & SFGAO_HASSUBFOLDER) && has_sub_folder(documents_folder()))
            has |= SFGAO_HASSUBFOLDER;
    } else if (v->parsingName == COMPUTER_PARSING_NAME) {
        has |= SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER;
    } else if (v->parsingName == TRASH_PARSING_NAME) {
        has |= SFGAO_DROPTARGET;
    }
    // Network matches none of the branches and keeps just the two attributes set at the start.
    // Bits the caller did not ask about are dropped.
    attributes &= has;
    return S_OK;
}

HRESULT DesktopFolder::GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) {
    if (id.nested()) return inner_display_name_of(*this, id, flags, name);
    const bool parsing = flags & SHGDN_FORPARSING;
    if (id.empty()) {
        name = parsing ? QString::fromStdString(desktop_folder()) : QStringLiteral("Desktop");
        return S_OK;
    }
    if (id.kind() != ItemKind::Virtual) return desktop_entries().GetDisplayNameOf(id, flags, name);
    const VirtualFolder *v = virtual_folder(id.name());
    if (!v) return E_INVALIDARG;
    // The address bar flag outweighs the parsing flag. For Documents, a plain parsing request
    // gives the real directory path, while one with SHGDN_INFOLDER gives the class id, as for the
    // other virtual folders.
    if (!parsing || (flags & SHGDN_FORADDRESSBAR))
        name = QString::fromLatin1(v->shownName);
    else if (v->parsingName == DOCUMENTS_PARSING_NAME && !(flags & SHGDN_INFOLDER))
        name = QString::fromStdString(documents_folder());
    else
        name = QString::fromLatin1(v->parsingName);
    return S_OK;
}

HRESULT DesktopFolder::ParseDisplayName(const QString &name, ItemIdList &id) {
    const std::string text = name.toStdString();
    if (text.compare(0, 3, "::{") == 0) {
        const VirtualFolder *v = virtual_folder(text);
        if (!v) return E_INVALIDARG;
        // The id takes the table's spelling, not the caller's, so differences in case do not reach
        // it.
        id = ItemIdList::Single(ItemKind::Virtual, v->parsingName);
        return S_OK;
    }
    if (!text.empty() && text[0] == '/') {
        ItemIdList on_computer;
        const HRESULT parsed = ComputerFolder().ParseDisplayName(name, on_computer);
        if (FAILED(parsed)) return parsed;
        // ComputerFolder's ids start at the drive, so the Computer level goes in front. If "/" is
        // the drive, "/home/a" becomes Computer, "/", home, a.
        id = ItemIdList::Single(ItemKind::Virtual, COMPUTER_PARSING_NAME);
        id.append(on_computer);
        return S_OK;
    }
    return desktop_entries().ParseDisplayName(name, id);
}

HRESULT DesktopFolder::BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) {
    if (id.empty()) return E_INVALIDARG;
    if (id.kind() != ItemKind::Virtual) return desktop_entries().BindToObject(id, folder);
    const VirtualFolder *v = virtual_folder(id.name());
    if (!v) return E_INVALIDARG;
    std::shared_ptr<ShellFolder> bound;
    // A new row in the table needs its own branch here, because the last else binds whatever is
    // left as the Trash.
    if (v->parsingName == DOCUMENTS_PARSING_NAME)
        bound = std::make_shared<FileSystemFolder>(documents_folder());
    else if (v->parsingName == COMPUTER_PARSING_NAME)
        bound = std::make_shared<ComputerFolder>();
    else if (v->parsingName == NETWORK_PARSING_NAME)
        bound = std::make_shared<NetworkFolder>();
    else
        bound = std::make_shared<TrashFolder>();
    return bind_below(std::move(bound), id, folder);
}

HRESULT DesktopFolder::SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                                 ItemIdList *renamed) {
    if (id.empty()) return E_INVALIDARG;
    if (id.kind() != ItemKind::Virtual)
        return desktop_entries().SetNameOf(id, name, flags, renamed);
    // The virtual folders keep their names; only items below them can be renamed.
    if (!id.nested()) return E_FAIL;
    return inner_set_name_of(*this, id, name, flags, renamed);
}
