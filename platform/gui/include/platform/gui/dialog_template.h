// In-memory dialog templates: the header with its font block followed by the items, each
// starting on a 4-byte boundary, texts in UTF-16. The writer grows its buffer as it goes, so
// no text is too long for it; the reader checks every length before it trusts it.
#pragma once

#include "platform/gui/window_styles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DialogHeader {
    WindowStyle style = 0;
    std::uint32_t ex_style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::u16string title;
    std::uint16_t point_size = 0; // with DS_SETFONT only
    std::u16string face_name;
};

struct DialogItem {
    WindowStyle style = 0;
    std::uint32_t ex_style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::uint16_t id = 0;
    std::uint16_t class_atom = 0; // one of ControlAtom, or 0 when the class is named
    std::u16string class_name;
    std::u16string text;
    std::vector<std::uint8_t> creation_data;
};

struct DialogTemplate {
    DialogHeader header;
    std::vector<DialogItem> items;
};

class DialogTemplateWriter {
public:
    explicit DialogTemplateWriter(const DialogHeader &header);
    void add_item(const DialogItem &item);
    // The finished template, its item count set to the items added.
    std::vector<std::uint8_t> finish();

private:
    void put16(std::uint16_t v);
    void put32(std::uint32_t v);
    void put_text(const std::u16string &text);
    void align4();

    std::vector<std::uint8_t> bytes;
    std::uint16_t count = 0;
};

// Template texts from the engine's bytes in the ANSI code page.
std::u16string template_text(std::string_view ansi);

enum class TemplateError {
    none,
    truncated,     // a field or text runs past the end
    unterminated,  // a text has no terminating zero
    creation_data, // creation data larger than what remains
};
const char *template_error_text(TemplateError error);

// Reads a template of size bytes; on failure out is left partly filled.
TemplateError read_dialog_template(const std::uint8_t *data, std::size_t size, DialogTemplate &out);
