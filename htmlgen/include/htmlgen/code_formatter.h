// The code formatter: puts the tag names, attribute names and chosen attribute values of a
// finished page (or the declarations of a style sheet) into one letter case. It only changes
// letter case; it never adds, removes or moves a character. Scripts, comments, server blocks,
// quoted CSS texts and url() contents never change.
#pragma once

#include <cstdint>

// Case flags.
enum : std::uint16_t {
    CODE_CASE_LOWER = 1,
    CODE_CASE_UPPER = 2,
    CODE_CASE_TITLE = 4,
    CODE_KEEP_TAGS = 0x100,
    CODE_KEEP_NAMES = 0x200,
    CODE_KEEP_VALUES = 0x400,
    CODE_STYLE_SHEET = 0x1000,
    CODE_KEEP_ALL = 0x4000,
};

class HtmlCodeFormatter {
public:
    // Formats [begin, end) in place by the flags; true.
    bool Format(char *begin, char *end, std::uint16_t flags);

private:
    void format_page(char *p);
    // The tag starting at '<' ending at its '>' (exclusive); whether a style block follows.
    bool format_tag(char *tag, char *tag_end);
    void format_style_block(char *p, char *block_end);
    void format_declarations(char *p, char *list_end);
    void change_case(char *p, char *piece_end);
    void change_case_outside_urls(char *p, char *piece_end);
    void apply_case(char *p, char *piece_end);

    char *end_ = nullptr;
    std::uint16_t flags_ = 0;
};

// The one formatter of the library.
HtmlCodeFormatter &site_code_formatter();
