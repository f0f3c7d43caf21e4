// One entry of a folder listing: a file with the cache record of its thumbnail, or an item shown
// by its icon. Entries live in cells cut from chunks of 1,500, freed cells reused first, chunks
// kept for the process.
#pragma once

#include "platform/shell/item_id_list.h"

#include <cstddef>
#include <memory>
#include <string>

class ShellFolder;
struct ThumbnailRecord;

enum : int {
    ENTRY_PLAIN = 0,
    ENTRY_SHARED = 1,
    ENTRY_SHORTCUT = 2,
};

class FolderEntry {
public:
    explicit FolderEntry(const std::string &name) : m_name(name) {}

    static void *operator new(std::size_t size);
    static void operator delete(void *cell);

    int m_kind = ENTRY_PLAIN;
    bool m_folder = false;
    std::string m_name;
    ThumbnailRecord *m_record = nullptr;
    int m_iconIndex = 0;
    std::unique_ptr<ItemIdList> m_itemId;
    std::shared_ptr<ShellFolder> m_shellFolder;
};
