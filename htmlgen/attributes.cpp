/*
 * Fetches a named slot from a script object and hands its value back as optional text or an
 * optional integer. The public readers go through read_slot, which gives null for a null object,
 * so a caller may pass an object it does not have. ReadSwitch then turns text read this way into a
 * 0 or 1 flag.
 */
#include "htmlgen/attributes.h"

#include "htmlgen/host_exports.h"

#include <cstring>

namespace {

Symbol *read_slot(Symbol *object, const char *slot) {
    if (!object) return nullptr;
    return KelGetAttr(object, slot);
}

// A zero-length string passes this test; a null pointer and the exact word "unknown" fail it.
bool is_usable_text(const Symbol *value) {
    return value && value->value.string && std::strcmp(value->value.string, "unknown") != 0;
}

bool is_text_kind(const Symbol *value) {
    return value && (value->type == TYPE_CHAR || value->type == TYPE_TEXT);
}

// The text when the type is accepted, the printed int, or nothing.
std::optional<std::string> read_text(Symbol *object, const char *slot, int accepted_type) {
    Symbol *value = read_slot(object, slot);
    if (!value) return std::nullopt;
    bool accepted = value->type == TYPE_CHAR || value->type == accepted_type;
    if (accepted && is_text_kind(value) && is_usable_text(value))
        return std::string(value->value.string);
    // Integers are printed whatever accepted_type says, so 12 comes back as "12" even to a caller
    // that takes char values only.
    if (value->type == TYPE_INT) return std::to_string(value->value.integer);
    return std::nullopt;
}

} // namespace

std::optional<std::string> GetHtmlAttribute(Symbol *primary, Symbol *secondary, const char *slot,
                                            int accepted_type) {
    // An "unknown" in the secondary object falls through to the primary, while an empty string
    // counts as found and ends the search.
    if (secondary) {
        if (auto text = read_text(secondary, slot, accepted_type)) return text;
    }
    if (!primary) return std::nullopt;
    return read_text(primary, slot, accepted_type);
}

std::optional<std::int32_t> GetIntAttribute(Symbol *object, const char *slot) {
    Symbol *value = read_slot(object, slot);
    if (!value || value->type != TYPE_INT || (value->flags & FLAG_LOGICAL)) return std::nullopt;
    return value->value.integer;
}

std::optional<std::string> GetCharAttribute(Symbol *object, const char *slot) {
    Symbol *value = read_slot(object, slot);
    if (!value || value->type != TYPE_CHAR || (value->flags & FLAG_LOGICAL) ||
        !is_usable_text(value))
        return std::nullopt;
    return std::string(value->value.string);
}

std::uint8_t ReadSwitch(const std::optional<std::string> &value, std::uint8_t current,
                        bool yes_first) {
    if (!value) return current;
    if (value->empty()) return 1;
    // The value is looked for inside the word, not the reverse: "y" matches "yes", but "yes!" and
    // "YES" match nothing and keep the current setting.
    auto inside = [&](const char *word) { return std::strstr(word, value->c_str()) != nullptr; };
    if (yes_first) {
        if (inside("yes")) return 1;
        if (inside("no")) return 0;
    } else {
        if (inside("no")) return 0;
        if (inside("yes")) return 1;
    }
    return current;
}
