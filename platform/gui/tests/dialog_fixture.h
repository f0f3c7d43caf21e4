// Templates for the dialog and control tests: a captioned pop-up dialog in the 8-point
// dialog font holding the given items.
#pragma once

#include "platform/gui/dialog_template.h"

#include <vector>

// Coordinates are in dialog units and are cut to 16 bits, so they have to fit that range. The
// class is given by its atom; for a class known by name, pass 0 and set class_name on the result.
inline DialogItem template_item(std::uint16_t atom, WindowStyle style, int x, int y, int cx, int cy,
                                std::uint16_t id, std::u16string text = {}) {
    DialogItem item;
    item.style = style;
    item.class_atom = atom;
    item.x = std::int16_t(x);
    item.y = std::int16_t(y);
    item.cx = std::int16_t(cx);
    item.cy = std::int16_t(cy);
    item.id = id;
    item.text = std::move(text);
    return item;
}

// The position 20, 20 and the size 180 by 100 are fixed, and tests compute their expected
// rectangles from these numbers, so change them together.
inline std::vector<std::uint8_t>
dialog_template(const std::vector<DialogItem> &items,
                WindowStyle style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME,
                std::u16string title = u"Options") {
    DialogHeader header;
    header.style = style;
    header.x = 20;
    header.y = 20;
    header.cx = 180;
    header.cy = 100;
    header.title = std::move(title);
    header.point_size = 8;
    header.face_name = u"MS Sans Serif";
    DialogTemplateWriter writer(header);
    for (const DialogItem &item : items)
        writer.add_item(item);
    return writer.finish();
}
