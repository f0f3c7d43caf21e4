#include "platform/shell/item_id_list.h"

#include <cstring>

namespace {

constexpr std::size_t COUNT_BYTES = 2;
constexpr std::size_t MIN_ID_BYTES = COUNT_BYTES + 1; // the count and the kind byte
constexpr std::size_t MAX_NAME_BYTES = 0xFFFF - MIN_ID_BYTES;

std::size_t read_count(const std::uint8_t *at) {
    return std::size_t(at[0]) | std::size_t(at[1]) << 8;
}

bool known_kind(std::uint8_t kind) {
    return kind >= std::uint8_t(ItemKind::File) && kind <= std::uint8_t(ItemKind::Host);
}

} // namespace

bool ItemNameFitsKind(ItemKind kind, std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return false;
    switch (kind) {
    case ItemKind::File:
    case ItemKind::Folder:
    case ItemKind::Link:
        return !name.empty() && name != "." && name != ".." &&
               name.find('/') == std::string_view::npos;
    case ItemKind::Drive:
    case ItemKind::Trashed:
        return !name.empty() && name[0] == '/';
    case ItemKind::Virtual:
        return name.substr(0, 3) == "::{";
    case ItemKind::Host:
        return !name.empty() && name.find('/') == std::string_view::npos;
    }
    return false;
}

ItemIdList::ItemIdList(std::pmr::memory_resource *resource)
    : bytes_(COUNT_BYTES, 0,
             std::pmr::polymorphic_allocator<std::uint8_t>(
                 resource ? resource : std::pmr::get_default_resource())) {}

ItemIdList ItemIdList::Single(ItemKind kind, std::string_view name,
                              std::pmr::memory_resource *resource) {
    ItemIdList list(resource);
    if (name.size() > MAX_NAME_BYTES) return list;
    const std::size_t count = MIN_ID_BYTES + name.size();
    list.bytes_.resize(count + COUNT_BYTES);
    list.bytes_[0] = std::uint8_t(count & 0xFF);
    list.bytes_[1] = std::uint8_t(count >> 8);
    list.bytes_[2] = std::uint8_t(kind);
    std::memcpy(list.bytes_.data() + MIN_ID_BYTES, name.data(), name.size());
    list.bytes_[count] = list.bytes_[count + 1] = 0;
    return list;
}

std::optional<ItemIdList> ItemIdList::FromBytes(std::span<const std::uint8_t> bytes,
                                                std::pmr::memory_resource *resource) {
    std::size_t at = 0;
    for (;;) {
        if (bytes.size() - at < COUNT_BYTES) return std::nullopt;
        const std::size_t count = read_count(bytes.data() + at);
        if (count == 0) break;
        if (count < MIN_ID_BYTES || count > bytes.size() - at) return std::nullopt;
        const std::uint8_t kind = bytes[at + COUNT_BYTES];
        const std::string_view name(
            reinterpret_cast<const char *>(bytes.data()) + at + MIN_ID_BYTES, count - MIN_ID_BYTES);
        if (!known_kind(kind) || !ItemNameFitsKind(ItemKind(kind), name)) return std::nullopt;
        at += count;
    }
    ItemIdList list(resource);
    list.bytes_.assign(bytes.begin(), bytes.begin() + at + COUNT_BYTES);
    return list;
}

std::vector<std::size_t> ItemIdList::starts() const {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; read_count(bytes_.data() + i) != 0; i += read_count(bytes_.data() + i))
        at.push_back(i);
    return at;
}

std::size_t ItemIdList::depth() const {
    std::size_t count = 0;
    for (std::size_t i = 0; read_count(bytes_.data() + i) != 0; i += read_count(bytes_.data() + i))
        ++count;
    return count;
}

ItemKind ItemIdList::kind() const {
    return empty() ? ItemKind(0) : ItemKind(bytes_[COUNT_BYTES]);
}

std::string_view ItemIdList::name() const {
    if (empty()) return {};
    return std::string_view(reinterpret_cast<const char *>(bytes_.data()) + MIN_ID_BYTES,
                            read_count(bytes_.data()) - MIN_ID_BYTES);
}

ItemIdList ItemIdList::slice(std::size_t from, std::size_t to) const {
    ItemIdList list;
    list.bytes_.assign(bytes_.begin() + from, bytes_.begin() + to);
    list.bytes_.push_back(0);
    list.bytes_.push_back(0);
    return list;
}

ItemIdList ItemIdList::first() const {
    return empty() ? ItemIdList() : slice(0, read_count(bytes_.data()));
}

ItemIdList ItemIdList::rest() const {
    return empty() ? ItemIdList() : slice(read_count(bytes_.data()), bytes_.size() - COUNT_BYTES);
}

ItemIdList ItemIdList::last() const {
    const std::vector<std::size_t> at = starts();
    return at.empty() ? ItemIdList() : slice(at.back(), bytes_.size() - COUNT_BYTES);
}

ItemIdList ItemIdList::parent() const {
    const std::vector<std::size_t> at = starts();
    return at.empty() ? ItemIdList() : slice(0, at.back());
}

void ItemIdList::append(const ItemIdList &tail) {
    bytes_.resize(bytes_.size() - COUNT_BYTES);
    bytes_.insert(bytes_.end(), tail.bytes_.begin(), tail.bytes_.end());
}
