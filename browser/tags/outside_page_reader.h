// The web page reader over libxml2's HTML parser, a module of its own beside the program,
// loaded on first use, so that a start that describes no page does not load the library (see
// render/outside_coders.h). It only takes the page apart; references are resolved and files
// measured by the caller.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct PageElements {
    std::string title, description, author, keywords, generator; // UTF-8
    int images = 0, links = 0, anchors = 0, styleSheets = 0, scripts = 0, frames = 0;
    int applets = 0, embeds = 0, forms = 0;
    // Where the page names fonts, in document order.
    enum FontSource { FONT_FACES, STYLE_TEXT, LINKED_SHEET };
    std::vector<std::pair<FontSource, std::string>> fonts;
    // References to files counted in the page's total size, in document order.
    std::vector<std::string> sizedReferences;
};

struct PageReader {
    // False when the bytes cannot be parsed at all.
    bool (*read_page)(const std::string &bytes, PageElements &elements);
};

constexpr const char *PAGE_READER_MODULE = "libzarnPageReader.so";
constexpr const char *PAGE_READER_ENTRY = "tessary_page_reader";
