/*
 * Turns a list of fields into a dialog template block. item_kind picks the control class and style
 * for each field, and a field without a class is left out. BuildDialogTemplate counts the items,
 * writes the header, then writes each field's item, with its caption just before it where it has
 * one. Control ids come from AllocControlId and are stored back into the fields, so the caller's
 * list changes.
 */
#include "app/windows/dialog_items.h"

#include "app/id_pools.h"

#include "records/field_type_codes.h"

#include "platform/base/code_page.h"
#include "platform/gui/dialog_template.h"

namespace {

constexpr WindowStyle VISIBLE = 0x10000000;
constexpr std::uint16_t NO_CAPTION_ID = 0xFFFF;

struct ItemKind {
    std::uint16_t atom;
    WindowStyle style;
    bool showsValue; // the value text is the item text
};

// The class and style of a field's control item; atom 0 for a field without one.
ItemKind item_kind(const TemplateField &f) {
    switch (f.type) {
    case FIELD_BUTTON:
        return {ATOM_BUTTON, 0x40010000, true};
    case FIELD_TEXT: {
        // Each addition sets bits that are still clear, so adding works like OR. A read-only
        // multi-line field without horizontal scrolling gets 0x40811000 + 0x200044 + 0x800 =
        // 0x40A11844.
        WindowStyle style = 0x40811000;
        if (f.multiLine) style += 0x200044;
        if (f.horizontalScrolling)
            style += 0x100080;
        else if (!f.multiLine)
            style += 0x80;
        if (f.readOnly) style += 0x800;
        if (f.password) style += 0x20;
        return {ATOM_EDIT, style, false};
    }
    case FIELD_IMAGE:
    case FIELD_BITMAP:
        return {ATOM_BUTTON, 0x4000000B, false};
    case FIELD_LABEL:
        return {ATOM_BUTTON, 0x4000000B, true};
    case FIELD_CHECK_BOX:
        return {ATOM_BUTTON, 0x40010003, true};
    case FIELD_BOX:
        return {ATOM_BUTTON, 0x4001000B, false};
    case FIELD_MENU:
        return {ATOM_COMBOBOX, 0x40210603, false};
    case FIELD_LIST:
        return {ATOM_LISTBOX, WindowStyle(0x40A111C1 + (f.sortedList ? 0x2 : 0)), false};
    case FIELD_NUMERIC:
        return {ATOM_EDIT, WindowStyle(0x40810086 + (f.readOnly ? 0x800 : 0)), false};
    case FIELD_GROUP_BOX:
        return {ATOM_BUTTON, 0x40000007, true};
    case FIELD_TREE:
    case FIELD_LISTVIEW:
        return {ATOM_BUTTON, 0x40000007, false};
    case FIELD_COMBO_BOX:
        // comboStyle is added, not ORed, so it must not already hold any of the bits added here,
        // or the sum would carry into other bits.
        return {ATOM_COMBOBOX, f.comboStyle + 0x40010000 + 0x800 + 0x400 + 0x200000, false};
    case FIELD_RADIO_BOX:
        return {ATOM_BUTTON, 0x40010004, true};
    // Sliders and track bars stand on a scroll bar item that their control takes over.
    case FIELD_SLIDER:
    case FIELD_TRACKBAR:
        return {ATOM_SCROLLBAR, 0x40010000, false};
    default:
        return {0, 0, false};
    }
}

// These four types have showsValue false in item_kind, so their value text appears in the caption
// only.
bool has_caption(const TemplateField &f) {
    return (f.type == FIELD_TEXT || f.type == FIELD_BITMAP || f.type == FIELD_MENU ||
            f.type == FIELD_NUMERIC) &&
           !f.valueText.empty();
}

// The length counts bytes of the engine's text. Ten bytes give 40 units, or on the Japanese code
// page with a charWidth of 7, 10 * 4 + 4 = 44.
std::int16_t caption_width(const TemplateField &f) {
    auto length = std::int32_t(f.valueText.size());
    if (ansi_code_page() == CP_JAPANESE) return std::int16_t(length * ((f.charWidth + 1) / 2) + 4);
    return std::int16_t(length * 4);
}

// Centres the 8-unit caption on fields up to 16 high and keeps it near the top of taller ones: a
// height of 14 moves it down by 3, and 16 or more by 4.
std::int16_t caption_y(const TemplateField &f) {
    if (f.height <= 8) return std::int16_t(f.y);
    if (f.height <= 16) return std::int16_t(f.y + (f.height - 8) / 2);
    return std::int16_t(f.y + 4);
}

void write_caption(DialogTemplateWriter &writer, TemplateField &f) {
    DialogItem item;
    item.style = 0x40000000 | (f.hidden ? 0 : VISIBLE);
    item.cx = caption_width(f);
    item.cy = 8;
    // The caption ends where the field begins: five bytes before a field at x 50 take 20 units and
    // start at 30.
    item.x = std::int16_t(f.x - item.cx);
    item.y = caption_y(f);
    // A bitmap's caption gets the fixed id and takes none from the pool.
    f.captionId = f.type == FIELD_BITMAP ? NO_CAPTION_ID : AllocControlId();
    item.id = f.captionId;
    item.class_atom = ATOM_STATIC;
    item.text = template_text(f.valueText);
    writer.add_item(item);
}
} // namespace

// Must choose items by the same tests as the loop in BuildDialogTemplate, which relies on this
// count for its limit.
int CountTemplateItems(const std::vector<TemplateField> &fields) {
    int count = 0;
    for (const TemplateField &f : fields)
        if (item_kind(f).atom) count += has_caption(f) ? 2 : 1;
    return count;
}

std::vector<std::uint8_t> BuildDialogTemplate(std::vector<TemplateField> &fields,
                                              const TemplateHeader &header) {
    if (CountTemplateItems(fields) > 0xFFFF) return {};
    DialogHeader h;
    // The dialog itself starts hidden whatever the header asks; its items carry their own visible
    // bit.
    h.style = header.style & ~VISIBLE;
    h.ex_style = header.exStyle;
    h.x = std::int16_t(header.rect[0]);
    h.y = std::int16_t(header.rect[1]);
    h.cx = std::int16_t(header.rect[2] - header.rect[0]);
    h.cy = std::int16_t(header.rect[3] - header.rect[1]);
    h.title = template_text(header.title);
    h.point_size = header.pointSize;
    h.face_name = template_text(header.faceName);
    DialogTemplateWriter writer(h);
    for (TemplateField &f : fields) {
        ItemKind kind = item_kind(f);
        // Skipped fields take no id and keep the childId they came with.
        if (!kind.atom) continue;
        if (has_caption(f)) write_caption(writer, f);
        f.childId = AllocControlId();
        DialogItem item;
        item.style = kind.style | (f.hidden ? 0 : VISIBLE);
        item.x = std::int16_t(f.x);
        item.y = std::int16_t(f.y);
        item.cx = std::int16_t(f.width);
        item.cy = std::int16_t(f.height);
        item.id = f.childId;
        item.class_atom = kind.atom;
        if (kind.showsValue) item.text = template_text(f.valueText);
        writer.add_item(item);
    }
    return writer.finish();
}
