#include "builtins/keys/key_text.h"

#include "platform/base/ascii_case.h"
#include "platform/gui/accelerators.h"
#include "platform/gui/message_ids.h"

#include <cctype>

namespace {

constexpr int SHIFT_BIT = 0x100;
constexpr std::size_t KEY_NAME_LIMIT = 15;

struct KeyName {
    const char *name;
    int code;
};

// "BREAK" is the Control key, not the cancel key.
constexpr KeyName KeyNameTable[] = {
    {"CAPSLOCK", 0x14}, {"NUMLOCK", 0x90}, {"SCROLLOCK", 0x91}, {"ESCAPE", 0x1B},
    {"ESC", 0x1B},      {"ENTER", 0x0D},   {"HELP", 0x2F},      {"PRTSC", 0x2C},
    {"TAB", 0x09},      {"BREAK", 0x11},   {"CLEAR", 0x0C},     {"BACKSPACE", 0x08},
    {"BS", 0x08},       {"BKSP", 0x08},    {"DELETE", 0x2E},    {"DEL", 0x2E},
    {"INSERT", 0x2D},   {"LEFT", 0x25},    {"RIGHT", 0x27},     {"UP", 0x26},
    {"DOWN", 0x28},     {"PGUP", 0x21},    {"PGDN", 0x22},      {"HOME", 0x24},
    {"END", 0x23},      {"F1", 0x70},      {"F2", 0x71},        {"F3", 0x72},
    {"F4", 0x73},       {"F5", 0x74},      {"F6", 0x75},        {"F7", 0x76},
    {"F8", 0x77},       {"F9", 0x78},      {"F10", 0x79},       {"F11", 0x7A},
    {"F12", 0x7B},      {"F13", 0x7C},     {"F14", 0x7D},       {"F15", 0x7E},
    {"F16", 0x7F},
};

int character_key(char c) {
    return static_cast<std::uint16_t>(VkKeyScan(c));
}

class KeyTextParser {
public:
    KeyTextParser(std::string_view text, std::vector<std::uint8_t> &codes)
        : text_(text), codes_(codes) {}

    int element() {
        if (at_end()) return KEY_TEXT_PARSED;
        char c = text_[pos_++];
        switch (c) {
        case '+':
            return modified(VK_SHIFT);
        case '^':
            return modified(VK_CONTROL);
        case '%':
            return modified(VK_MENU);
        case '(':
            return group();
        case '~':
            return queue(VK_RETURN);
        case '{':
            return braced();
        default:
            return stroke(character_key(c), 1);
        }
    }
    bool at_end() const { return pos_ >= text_.size(); }

private:
    int queue(int code) {
        if (codes_.size() >= KEY_QUEUE_LIMIT) return KEY_QUEUE_FULL;
        codes_.push_back(static_cast<std::uint8_t>(code));
        return KEY_TEXT_PARSED;
    }
    // The key count times, inside Shift when its code asks for it.
    int stroke(int code, int count) {
        bool shifted = code & SHIFT_BIT;
        if (int e = shifted ? queue(VK_SHIFT) : 0) return e;
        for (int i = 0; i < count; ++i)
            if (int e = queue(code & 0xFF)) return e;
        return shifted ? queue(VK_SHIFT) : KEY_TEXT_PARSED;
    }
    int modified(int modifier) {
        if (int e = queue(modifier)) return e;
        if (int e = element()) return e;
        return queue(modifier);
    }
    int group() {
        while (!at_end() && text_[pos_] != ')')
            if (int e = element()) return e;
        if (at_end()) return KEY_GROUP_NOT_CLOSED;
        ++pos_;
        return KEY_TEXT_PARSED;
    }
    int braced() {
        int code = 0;
        if (!at_end() && text_[pos_] == '}') {
            code = character_key('}');
            ++pos_;
        }
        std::size_t start = pos_;
        while (!at_end() && text_[pos_] != ' ' && text_[pos_] != '}')
            ++pos_;
        if (at_end()) return KEY_BRACE_NOT_CLOSED;
        if (!code) {
            std::string_view name = text_.substr(start, pos_ - start);
            code = name.size() <= KEY_NAME_LIMIT ? KeyNameToVk(name) : 0;
            if (!code) return KEY_NAME_UNKNOWN;
        }
        int count = 1;
        if (text_[pos_] == ' ') {
            ++pos_;
            count = 0;
            while (!at_end() && std::isdigit(static_cast<unsigned char>(text_[pos_])) &&
                   count <= int(KEY_QUEUE_LIMIT))
                count = count * 10 + (text_[pos_++] - '0');
            while (!at_end() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                ++pos_; // a count past the queue's size fills it anyway
            if (count == 0) return KEY_REPEAT_COUNT_BAD;
        }
        std::size_t close = text_.find('}', pos_);
        if (close == std::string_view::npos) return KEY_BRACE_NOT_CLOSED;
        pos_ = close + 1;
        return stroke(code, count);
    }

    std::string_view text_;
    std::vector<std::uint8_t> &codes_;
    std::size_t pos_ = 0;
};

bool is_modifier(int code) {
    return code == VK_SHIFT || code == VK_CONTROL || code == VK_MENU;
}

} // namespace

int KeyNameToVk(std::string_view name) {
    for (const KeyName &k : KeyNameTable)
        if (same_name_ignoring_case(name, k.name)) return k.code;
    return name.size() == 1 ? character_key(name[0]) : 0;
}

int ParseKeyText(std::string_view text, std::vector<std::uint8_t> &codes) {
    codes.clear();
    KeyTextParser parser(text, codes);
    while (!parser.at_end())
        if (int e = parser.element()) return e;
    return KEY_TEXT_PARSED;
}

bool KeyEventPlayer::next(KeyStroke &stroke) {
    if (pending_ && !is_modifier(pending_) && key_went_down_) {
        stroke = {pending_, false, alt_ && !control_};
        pending_ = 0;
        other_key_under_alt_ = true;
        return true;
    }
    if (read_ >= codes_.size()) return false;
    pending_ = codes_[read_++];
    bool *modifier = pending_ == VK_SHIFT     ? &shift_
                     : pending_ == VK_CONTROL ? &control_
                     : pending_ == VK_MENU    ? &alt_
                                              : nullptr;
    if (modifier) {
        *modifier = !*modifier;
        if (pending_ == VK_MENU && alt_) other_key_under_alt_ = false;
        bool system =
            pending_ == VK_MENU && !alt_ ? !other_key_under_alt_ && !control_ : alt_ && !control_;
        stroke = {pending_, *modifier, system};
        return true;
    }
    key_went_down_ = true;
    other_key_under_alt_ = true;
    stroke = {pending_, true, alt_ && !control_};
    return true;
}
