// The header comments of a PostScript file (the document structuring conventions): each
// "%%Name: value" line of the block that holds "%!PS", with its "%%+" continuations.
#include "browser/render/gs_wrapper.h"

#include <strings.h>

#include <cstdio>
#include <vector>

namespace {

bool IsEndComments(const std::string &text, std::size_t at) {
    return text.size() - at >= 13 && ::strncasecmp(text.c_str() + at, "%%EndComments", 13) == 0;
}

std::size_t LineEnd(const std::string &text, std::size_t from) {
    const std::size_t end = text.find_first_of("\r\n", from);
    return end == std::string::npos ? text.size() : end;
}

// Past the line end at `at` (a line feed after a carriage return is part of it).
std::size_t PastLineEnd(const std::string &text, std::size_t at) {
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    return at;
}

// The block of the file that holds "%!PS"; empty without one.
std::string BlockWithPostscript(std::FILE *file, std::size_t block_size, std::size_t &start) {
    std::vector<char> buffer(block_size);
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, block_size, file);
        if (got == 0) return std::string();
        std::string block(buffer.data(), got);
        start = block.find("%!PS");
        if (start != std::string::npos) return block;
    }
}

} // namespace

bool GSWrapper::ReadPostscriptComments(const std::string &path, bool boundingBoxOnly) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::size_t at = 0;
    const std::string text = BlockWithPostscript(file, kReadBlock, at);
    std::fclose(file);
    while (!text.empty()) {
        const std::size_t mark = text.find("%%", at);
        if (mark == std::string::npos || IsEndComments(text, mark)) break;
        at = mark + 2;
        const std::size_t colon = text.find(':', at);
        const std::size_t next = text.find("%%", at);
        if (next != std::string::npos && (colon == std::string::npos || next < colon)) {
            if (IsEndComments(text, next)) break;
            at = next;
            continue;
        }
        if (colon == std::string::npos) break;
        const std::size_t end = LineEnd(text, colon + 1);
        const std::size_t inner = text.find("%%", colon + 1);
        if (inner != std::string::npos && inner < end) {
            at = inner;
            continue;
        }
        const std::string name = text.substr(at, colon - at);
        const std::string value = text.substr(colon + 1, end - colon - 1);
        if (!name.empty() && !value.empty()) m_properties.push_back({name, value});
        at = PastLineEnd(text, end);
        const std::size_t box = name.find("BoundingBox");
        if (boundingBoxOnly && box != std::string::npos && box != 0) break;
        while (text.compare(at, 3, "%%+") == 0) {
            const std::size_t line_end = LineEnd(text, at + 3);
            std::size_t first = at + 3;
            while (first < line_end && (text[first] == ' ' || text[first] == '\t'))
                ++first;
            if (first < line_end && !m_properties.empty())
                m_properties.back().value += "\n\t" + text.substr(first, line_end - first);
            at = PastLineEnd(text, line_end);
        }
    }
    return true;
}
