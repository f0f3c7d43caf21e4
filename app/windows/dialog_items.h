// The in-memory template of a dialog-kind window: the header and one item per field that has
// a dialog control, with a static caption item before text, bitmap, menu and numeric fields
// that show a value text.
#pragma once

#include "platform/gui/window_styles.h"

#include <cstdint>
#include <string>
#include <vector>

// What the template needs of one field, in the field's computed layout (dialog units); the
// builder gives back the ids it took for the field's control and caption.
struct TemplateField {
    std::int32_t type = 0;
    bool hidden = false;
    bool multiLine = false;
    bool horizontalScrolling = false;
    bool readOnly = false;
    bool password = false;
    bool sortedList = false;
    std::uint32_t comboStyle = 0;
    std::string valueText; // the engine's text
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t charWidth = 0;
    std::uint16_t childId = 0;   // out
    std::uint16_t captionId = 0; // out; 0xFFFF for a bitmap field's caption
};

// Items of the fields: control items and caption items.
int CountTemplateItems(const std::vector<TemplateField> &fields);

struct TemplateHeader {
    std::int32_t rect[4]; // left, top, right, bottom
    std::string title;    // the engine's text
    WindowStyle style = 0;
    std::uint32_t exStyle = 0;
    std::string faceName;
    std::uint16_t pointSize = 8;
};
// The whole block; ids are taken from the window's child-control pool. Empty, taking no ids,
// when the items are more than the block's 16-bit count holds: no dialog is made of it.
std::vector<std::uint8_t> BuildDialogTemplate(std::vector<TemplateField> &fields,
                                              const TemplateHeader &header);
