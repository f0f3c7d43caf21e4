// An item id list: the bytes that name a place in the shell namespace relative to a folder.
// Each item id is a little-endian u16 count of its bytes (the count's own two included) and a
// payload only its folder reads; a zero count ends the list. Our payload is one kind byte and
// the item's name in UTF-8. The list owns its bytes; the empty list (the terminator alone)
// names the folder itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class ItemKind : std::uint8_t {
    File = 1,
    Folder = 2,
    Link = 3,    // a symbolic link: a shortcut to its target
    Virtual = 4, // a folder of the namespace itself; its name is its parsing name "::{...}"
    Drive = 5,   // a mount point; its name is the mount path
    Trashed = 6, // an entry of a trash; its name is its path in the trash's files folder
    Host = 7,    // a computer of the network; its name is the host's name
};

class ItemIdList {
public:
    // The empty list, its bytes taken from `resource` (the default resource when null).
    explicit ItemIdList(std::pmr::memory_resource *resource = nullptr);
    // One item id; the name must fit one count (at most 65,532 bytes).
    static ItemIdList Single(ItemKind kind, std::string_view name,
                             std::pmr::memory_resource *resource = nullptr);
    // A list read from outside: every count is checked (at least 3, inside the bytes), every
    // kind known, every name fit for its kind, and a terminator required; bytes after the
    // terminator are not part of the list. Nothing when any check fails.
    static std::optional<ItemIdList> FromBytes(std::span<const std::uint8_t> bytes,
                                               std::pmr::memory_resource *resource = nullptr);

    const std::uint8_t *data() const { return bytes_.data(); }
    // The size in bytes, terminator included.
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.size() == 2; }
    // The number of item ids.
    std::size_t depth() const;
    // Whether there is more than one item id, told without counting them.
    bool nested() const {
        if (empty()) return false;
        const std::size_t first = std::size_t(bytes_[0]) | std::size_t(bytes_[1]) << 8;
        return (bytes_[first] | bytes_[first + 1]) != 0;
    }

    // The first item id's kind and name; for the empty list kind 0 and no name.
    ItemKind kind() const;
    std::string_view name() const;
    // The first item id alone, the ids after it, the last id alone, all but the last.
    ItemIdList first() const;
    ItemIdList rest() const;
    ItemIdList last() const;
    ItemIdList parent() const;
    // The ids of `tail` added after these.
    void append(const ItemIdList &tail);

    friend bool operator==(const ItemIdList &a, const ItemIdList &b) {
        return a.bytes_.size() == b.bytes_.size() &&
               std::equal(a.bytes_.begin(), a.bytes_.end(), b.bytes_.begin());
    }

private:
    // Offsets of the item ids' starts.
    std::vector<std::size_t> starts() const;
    ItemIdList slice(std::size_t from, std::size_t to) const;

    std::pmr::vector<std::uint8_t> bytes_;
};

// Whether a name is fit for an item id of that kind: a file, folder or link name is one path
// component (not empty, no '/', no NUL, neither "." nor ".."); a drive or trashed entry is an
// absolute path without NUL; a virtual name begins with "::{".
bool ItemNameFitsKind(ItemKind kind, std::string_view name);
