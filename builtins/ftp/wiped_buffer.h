// A working text buffer that may hold a password: zeroed when it goes or grows, so no copy of
// the secret stays behind in freed memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string.h>
#include <vector>

class WipedBuffer {
public:
    explicit WipedBuffer(std::size_t size) : bytes_(size, '\0') {}
    ~WipedBuffer() { explicit_bzero(bytes_.data(), bytes_.size()); }
    WipedBuffer(const WipedBuffer &) = delete;
    WipedBuffer &operator=(const WipedBuffer &) = delete;

    // The text cut to the buffer, always NUL-terminated.
    void assign(const char *text) {
        const std::size_t length = text ? std::min(std::strlen(text), bytes_.size() - 1) : 0;
        std::memcpy(bytes_.data(), text ? text : "", length);
        bytes_[length] = '\0';
    }
    // The whole text in storage just large enough, the old storage wiped first.
    void hold(const char *text) {
        explicit_bzero(bytes_.data(), bytes_.size());
        std::vector<char> fitting(std::strlen(text) + 1, '\0');
        bytes_.swap(fitting);
        assign(text);
    }
    char *data() { return bytes_.data(); }
    const char *text() const { return bytes_.data(); }

private:
    std::vector<char> bytes_;
};
