// "sendKey" types a key text into the program's own focus window as if the user typed it,
// one key event at a time, letting each be delivered before the next; "w_check_key" asks
// whether a modifier is held or a key is waiting for the focus window.
#pragma once

#include <string_view>

struct Symbol;

constexpr int KEY_PLAYBACK_UNAVAILABLE = 6; // no window of the program can take keys

// 0 after every key was played, else the parse error or KEY_PLAYBACK_UNAVAILABLE; nothing is
// played after an error.
int PlayKeyText(std::string_view text);

Symbol *bi_sendKey(Symbol *unused, Symbol *keys);
Symbol *bi_w_check_key(Symbol *key);
