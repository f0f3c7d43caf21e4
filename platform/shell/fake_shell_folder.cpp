/*
 * Answers shell folder calls from the in-memory `items` and appends the name of each such call to
 * `calls`, so a caller can check what was asked and in which order. IdOf turns a stored name into
 * an id and find turns an id back into its item; the folder calls are built on this pair. An id
 * that matches no item is answered with an error code and leaves the output untouched.
 */
#include "platform/shell/fake_shell_folder.h"

#include <algorithm>

// Matches kind as well as name, because the id is compared with the one IdOf builds. The pointer
// points into `items`, so it is valid only until that vector changes.
FakeShellFolder::Item *FakeShellFolder::find(const ItemIdList &id) {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const Item &item) { return id == IdOf(item.name); });
    return it == items.end() ? nullptr : &*it;
}

ItemIdList FakeShellFolder::IdOf(const std::string &name) const {
    for (const Item &item : items)
        if (item.name == name)
            return ItemIdList::Single(
                item.attributes & SFGAO_FOLDER ? ItemKind::Folder : ItemKind::File, name);
    // An unknown name gives an empty id; SetNameOf relies on this to see that a name is free.
    return ItemIdList();
}

HRESULT FakeShellFolder::EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) {
    calls.push_back("EnumObjects");
    for (const Item &item : items)
        if (flags & (item.attributes & SFGAO_FOLDER ? SHCONTF_FOLDERS : SHCONTF_NONFOLDERS))
            ids.push_back(IdOf(item.name));
    return S_OK;
}

HRESULT FakeShellFolder::GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) {
    calls.push_back("GetAttributesOf");
    const Item *item = find(id);
    if (!item) return E_INVALIDARG;
    // In and out: the caller passes the bits it asks about and gets back those the item has.
    attributes &= item->attributes;
    return S_OK;
}

HRESULT FakeShellFolder::GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags,
                                          QString &name) {
    calls.push_back("GetDisplayNameOf");
    const Item *item = find(id);
    if (!item) return E_INVALIDARG;
    // Checked after the lookup, so an unknown id still gives E_INVALIDARG.
    if (displayNameAnswer != S_OK) return displayNameAnswer;
    name = (flags & SHGDN_FORPARSING) && !item->parsingName.isEmpty()
               ? item->parsingName
               : QString::fromStdString(item->name);
    return S_OK;
}

HRESULT FakeShellFolder::ParseDisplayName(const QString &name, ItemIdList &id) {
    calls.push_back("ParseDisplayName " + name.toStdString());
    for (const Item &item : items)
        if (QString::fromStdString(item.name) == name || item.parsingName == name) {
            id = IdOf(item.name);
            return S_OK;
        }
    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
}

HRESULT FakeShellFolder::BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) {
    calls.push_back("BindToObject");
    const Item *item = find(id.first());
    if (!item || !item->folder) return E_FAIL;
    if (id.depth() == 1) {
        folder = item->folder;
        return S_OK;
    }
    // For a three-level id this folder resolves the first level and the child gets the other two.
    return item->folder->BindToObject(id.rest(), folder);
}

HRESULT FakeShellFolder::SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t,
                                   ItemIdList *renamed) {
    calls.push_back("SetNameOf " + name.toStdString());
    Item *item = find(id);
    if (!item) return E_INVALIDARG;
    // Giving an item its present name also ends here, since the item finds itself.
    if (find(IdOf(name.toStdString()))) return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
    item->name = name.toStdString();
    if (renamed) *renamed = IdOf(item->name);
    return S_OK;
}
