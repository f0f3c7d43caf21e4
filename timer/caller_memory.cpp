#include "timer/caller_memory.h"

#include <atomic>

namespace timer_lib {

std::int32_t read_caller_int(std::int32_t *value) {
    return value ? std::atomic_ref<std::int32_t>(*value).load(std::memory_order_relaxed) : 0;
}

void write_caller_int(std::int32_t *value, std::int32_t v) {
    if (value) std::atomic_ref<std::int32_t>(*value).store(v, std::memory_order_relaxed);
}

std::string read_caller_text(char *text) {
    std::string copy;
    for (std::size_t i = 0;; ++i) {
        const char c = std::atomic_ref<char>(text[i]).load(i ? std::memory_order_relaxed
                                                             : std::memory_order_acquire);
        if (c == '\0') return copy;
        copy.push_back(c);
    }
}

void show_caller_text(char *buffer, const std::string &text) {
    for (std::size_t i = text.size(); i > 0; --i)
        std::atomic_ref<char>(buffer[i]).store(text.c_str()[i], std::memory_order_relaxed);
    std::atomic_ref<char>(buffer[0]).store(text.c_str()[0], std::memory_order_release);
}

void hide_caller_text(char *buffer) {
    std::atomic_ref<char>(buffer[0]).store('\0', std::memory_order_release);
}

} // namespace timer_lib
