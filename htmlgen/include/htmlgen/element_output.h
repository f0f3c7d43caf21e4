// The output record of one written element, kept in the page context until the page is written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct GpkObject;

// Element kinds.
enum : std::uint32_t {
    ELEMENT_TEXT = 8,
    ELEMENT_TEXT_BLOCK = 16,
    ELEMENT_IMAGE = 512,
    ELEMENT_BITMAP = 1024,
    ELEMENT_MEDIA = 2048,
    ELEMENT_LINKED_MEDIA = 0x1000,
    ELEMENT_FLASH = 0x2000,
    ELEMENT_FORM_FIELD = 0x4000,
    ELEMENT_FORM = 0x8000,
    ELEMENT_FILLS_BOX = 0x10000,
};

struct ElementOutput {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint16_t column = 0, row = 0;
    std::uint16_t column_span = 1, row_span = 1;
    std::uint32_t kind = 0;
    std::uint16_t control_kind = 0;
    std::uint16_t serial = 0;
    std::string identifier, class_name;
    std::uint16_t label_target = 0;
    GpkObject *source = nullptr;
    GpkObject *owner = nullptr;
    std::int32_t sort_group = 0;
    std::string opening, attributes, closing, background, link;
    std::vector<std::intptr_t> members;
    std::map<int, std::string> variants; // scene number -> content
    bool designer_markup = false;
    bool initially_hidden = false;
    bool form = false;
};

// A new record numbered by the page's element counter.
ElementOutput make_element_output();
// Ascending by sort group (signed), then row, then column.
void SortList(std::vector<ElementOutput *> &list);
