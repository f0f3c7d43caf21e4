// The key text language of "sendKey": characters, "+" "^" "%" for Shift, Control and Alt
// over the next element, "(...)" groups, "~" for Enter and braced key names with an optional
// repeat count ("{TAB 3}"). A text is parsed into virtual-key codes, where the codes of the
// three modifiers toggle them and every other code is one press and release; the playback
// turns that queue into single key-down and key-up events.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

constexpr std::size_t KEY_QUEUE_LIMIT = 1024;

enum KeyTextError : int {
    KEY_TEXT_PARSED = 0,
    KEY_BRACE_NOT_CLOSED = 1,
    KEY_NAME_UNKNOWN = 2,
    KEY_GROUP_NOT_CLOSED = 3,
    KEY_REPEAT_COUNT_BAD = 4,
    KEY_QUEUE_FULL = 5,
};

// The code of a braced key name (any case) or of a single character, with 0x100 when the
// character needs Shift; 0 for an unknown name.
int KeyNameToVk(std::string_view name);
// The queue of codes of the text, or the first error.
int ParseKeyText(std::string_view text, std::vector<std::uint8_t> &codes);

struct KeyStroke {
    int virtual_key;
    bool down;
    bool system; // a key of the menu layer: Alt held without Control, or Alt's own release
};

// The events of a parsed queue in the order they are played.
class KeyEventPlayer {
public:
    explicit KeyEventPlayer(std::vector<std::uint8_t> codes) : codes_(std::move(codes)) {}
    // False when the queue is used up.
    bool next(KeyStroke &stroke);
    bool shift() const { return shift_; }
    bool control() const { return control_; }
    bool alt() const { return alt_; }

private:
    std::vector<std::uint8_t> codes_;
    std::size_t read_ = 0;
    int pending_ = 0;
    bool key_went_down_ = false;
    bool shift_ = false, control_ = false, alt_ = false;
    bool other_key_under_alt_ = false;
};
