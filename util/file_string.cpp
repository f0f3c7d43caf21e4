#include "util/file_string.h"

#include <utility>

namespace mero {

namespace {

unsigned char fold(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

} // namespace

FileString::FileString(const char *text) : text_(text ? text : "") {}

FileString::FileString(std::string text) : text_(std::move(text)) {}

std::size_t FileString::Find(char c, std::size_t from) const {
    return text_.find(c, from);
}

FileString FileString::Mid(std::size_t from, std::size_t count) const {
    if (from >= text_.size()) return FileString();
    return FileString(text_.substr(from, count));
}

void FileString::Replace(std::size_t from, std::size_t count, const char *text) {
    if (from > text_.size()) return;
    text_.replace(from, count, text ? text : "");
}

void FileString::Erase(std::size_t from, std::size_t count) {
    if (from >= text_.size()) return;
    text_.erase(from, count);
}

int FileString::Compare(const FileString &other) const {
    const std::size_t n = std::min(text_.size(), other.text_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int d = fold(text_[i]) - fold(other.text_[i]);
        if (d != 0) return d;
    }
    if (text_.size() == other.text_.size()) return 0;
    return text_.size() < other.text_.size() ? -1 : 1;
}

} // namespace mero
