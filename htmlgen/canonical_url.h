// Canonical addresses of pages and files: blanks and bytes that cannot stand in an address are
// written as %XX before the first "#" or "?", nothing after it changes, and ".." is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

constexpr std::size_t MAX_CANONICAL_URL = 255;

// The canonical form, or nothing when it would be 256 characters or more.
std::optional<std::string> canonical_url_form(std::string_view text);
// Trims the text; with the prefix flag a relative address gets the page's base URL in front;
// then the canonical form replaces it when there is one.
void CanonicalizeUrl(std::string &text, bool base_prefix);
