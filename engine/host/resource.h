// The engine's message file: indexed big-endian text records keyed by a four-character type
// and a number (error texts "err", token names "toke", compiler states "stat", fixed texts
// "src", money formats "jap").
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

constexpr std::uint32_t message_file_magic = 0x3b849c58;
constexpr std::uint32_t message_file_version = 1;
constexpr int message_file_header_size = 40;
constexpr int message_index_entry_size = 16;

int message_file_open();
void message_file_close();
bool message_file_is_open();
// The full path of the open message file, or "" when none is open.
const char *message_file_path();

// The record's text, valid until the next lookup; for a missing record the text
// "Resource ("type", number) unavailable".
const char *message_text(const char *type, int number);
// The record's text with each %s, %d and %ld replaced by the next of `args` (by nothing once
// they run out) and %% by %; every other character, % included, stays as it is. Texts from the
// file are never handed to printf as formats.
std::string message_format(const char *type, int number,
                           std::initializer_list<std::string_view> args);
