// What the exports show of themselves: the password prompt, the server's message, the wait
// cursor, and the parent window's caption and redraw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The typed password, or nothing when the prompt was cancelled.
std::optional<std::string> ask_password(std::uint32_t parent, const char *server_message);
void ShowServerMessage(std::uint32_t parent, const char *text);
// The parent's caption in the engine's bytes; empty for no parent.
std::string window_caption(std::uint32_t parent);
void redraw_window(std::uint32_t parent);
