// The key matches only at an entry start (after a carriage return), so "COMMENT" never finds
// "COMMENT_TEXT" nor a value that happens to hold the key.
#include "filters/common/option_block.h"

#include "filters/common/locked_block.h"

#include <cctype>
#include <cstring>
#include <string>

namespace filters {

namespace {

struct Head {
    char letters[4];
    std::uint32_t capacity;
    std::uint32_t used;
};

// Null gives an empty string. The cast to unsigned char matters, because toupper is undefined for
// negative values.
std::string upper(const char *s) {
    std::string u(s ? s : "");
    for (char &c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Capacity as the block records it: its size less 16.
std::uint32_t capacity_of(std::size_t block_size) {
    return block_size > 16 ? static_cast<std::uint32_t>(block_size - 16) : 0;
}

// The block's text when it is an option block; the text must end inside the block.
const char *option_text(const unsigned char *block, std::size_t block_size, std::size_t *length) {
    // Four bytes are compared, so the zero after the letters has to match too.
    if (block_size < kOptionHead + 1 || std::memcmp(block, "THK", 4) != 0) return nullptr;
    const char *text = reinterpret_cast<const char *>(block + kOptionHead);
    *length = strnlen(text, block_size - kOptionHead);
    // A length equal to the space left means that no terminating zero was found inside the block.
    return *length < block_size - kOptionHead ? text : nullptr;
}

// Position of the entry NAME (its carriage return) in text, or npos.
std::size_t find_entry(const std::string &text, const std::string &key) {
    const std::string pattern = "\r" + key + " =";
    return text.find(pattern);
}

} // namespace

// Without a text the block gets the standard size for new blocks and holds an empty text. The
// zeroed memory supplies the terminator in both cases.
MemHandle option_block_new(const char *text) {
    const std::string t = text ? text : "";
    const std::size_t size = text ? t.size() + 15 : kNewOptionBlockSize;
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, size);
    LockedBlock<unsigned char> p(h, size);
    if (!p) {
        mem_free(h);
        return 0;
    }
    Head head{{'T', 'H', 'K', 0}, capacity_of(size), static_cast<std::uint32_t>(t.size() + 1)};
    std::memcpy(p.get(), &head, sizeof head);
    std::memcpy(p.get() + kOptionHead, t.data(), t.size());
    return h;
}

// Replaces or adds an entry; name and value are both stored in upper case. The new entry goes to
// the end, so a changed one loses its old place. Returns the same handle, or 0 on failure with the
// old text still in the block.
MemHandle option_block_set(MemHandle block, const char *name, const char *value) {
    std::string text;
    {
        // The text is copied out and the lock dropped, since a block that is still locked is
        // refused for resizing below.
        LockedBlock<unsigned char> p(block, kOptionHead + 1);
        std::size_t length = 0;
        const char *t = p ? option_text(p.get(), mem_size(block), &length) : nullptr;
        if (!t) return 0;
        text.assign(t, length);
    }
    const std::string key = upper(name), val = upper(value);
    const std::size_t at = find_entry(text, key);
    if (at != std::string::npos) {
        // The next carriage return starts the following entry, so it stays; the last entry is
        // erased to the end.
        const std::size_t end = text.find('\r', at + 1);
        text.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    const std::size_t used = text.size() + 1;
    text += "\r" + key + " = " + val;
    std::size_t size = mem_size(block);
    if (used + key.size() + val.size() + 5 >= capacity_of(size)) {
        // The extra room spares later calls from growing the block again.
        size += key.size() + val.size() + 20005;
        if (mem_lock_count(block) || !mem_realloc(block, size, kMemZeroInit)) return 0;
    }
    if (kOptionHead + text.size() + 1 > size) return 0;
    Head head{{'T', 'H', 'K', 0}, capacity_of(size), static_cast<std::uint32_t>(text.size() + 1)};
    LockedBlock<unsigned char> p(block, size);
    if (!p) return 0;
    std::memcpy(p.get(), &head, sizeof head);
    std::memcpy(p.get() + kOptionHead, text.c_str(), text.size() + 1);
    return block;
}

// A null buffer or a size of 0 just asks whether the entry exists. A given buffer is emptied
// first, and a value too long for it is cut to size - 1 characters.
bool option_lookup(MemHandle block, const char *name, char *buffer, std::size_t size) {
    if (buffer && size) buffer[0] = 0;
    LockedBlock<unsigned char> p(block, kOptionHead + 1);
    std::size_t length = 0;
    const char *t = p ? option_text(p.get(), mem_size(block), &length) : nullptr;
    if (!t) return false;
    const std::string text(t, length), key = upper(name);
    const std::size_t at = find_entry(text, key);
    if (at == std::string::npos) return false;
    // For "\rGAMMA = 2" found at 0 this is 0 + 1 + 5 + 3 = 9, the position of the "2".
    std::size_t from = at + 1 + key.size() + 3; // two characters after the '='
    // An entry that ends right after its "=" would start past the text; it gives an empty value.
    if (from > text.size()) from = text.size();
    std::size_t end = text.find('\r', from);
    if (end == std::string::npos) end = text.size();
    if (buffer && size) {
        const std::size_t n = std::min(end - from, size - 1);
        std::memcpy(buffer, text.data() + from, n);
        buffer[n] = 0;
    }
    return true;
}

} // namespace filters
