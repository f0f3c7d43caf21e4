// Reading the generator's settings from script objects: site, window, page and element.
// A missing slot, a value of another type, an empty or "unknown" text all read as absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Symbol;

// Accepted types: 265 takes char and text values, 264 only char values.
constexpr int ACCEPT_TEXT = 265;
constexpr int ACCEPT_CHAR = 264;

// The secondary object first, then the primary; an int is given printed.
std::optional<std::string> GetHtmlAttribute(Symbol *primary, Symbol *secondary, const char *slot,
                                            int accepted_type);
// An integer slot (type 267 only).
std::optional<std::int32_t> GetIntAttribute(Symbol *object, const char *slot);
// A char value's text (type 264 only, not "unknown").
std::optional<std::string> GetCharAttribute(Symbol *object, const char *slot);
// The yes/no switches: the value looked for inside "no" and inside "yes", in the given order;
// an empty value is yes, absent keeps the current value.
std::uint8_t ReadSwitch(const std::optional<std::string> &value, std::uint8_t current,
                        bool yes_first);
