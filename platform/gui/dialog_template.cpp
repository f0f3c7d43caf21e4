/*
 * Converts dialog templates between their binary form and DialogTemplate's header and items.
 * Reading goes through one TemplateReader, header first and then as many items as the header
 * counts; each step returns false on failure, which ends the chain and leaves the first error in
 * the reader. DialogTemplateWriter produces the same layout: its constructor writes the header,
 * add_item appends, and finish fills in the count and hands over the buffer, so it must come last.
 * A change to the field order on one side needs the same change on the other.
 */
#include "platform/gui/dialog_template.h"

#include "platform/gui/ansi_text.h"

namespace {

// A sequence of 16-bit words read with bounds checks; templates are little-endian.
class TemplateReader {
public:
    // Only the pointer is kept, so the data must outlive the reader.
    TemplateReader(const std::uint8_t *data, std::size_t size) : data(data), size(size) {}

    bool word(std::uint16_t &out) {
        // pos never passes size, so this subtraction cannot wrap; testing pos + 2 > size instead
        // could overflow.
        if (size - pos < 2) return fail(TemplateError::truncated);
        out = std::uint16_t(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return true;
    }
    // The low word comes first: the bytes 34 12 78 56 (hex) give 0x56781234.
    bool dword(std::uint32_t &out) {
        std::uint16_t low, high;
        if (!word(low) || !word(high)) return false;
        out = std::uint32_t(low) | (std::uint32_t(high) << 16);
        return true;
    }
    bool signed_word(std::int16_t &out) {
        std::uint16_t v;
        if (!word(v)) return false;
        out = std::int16_t(v);
        return true;
    }
    bool text(std::u16string &out) {
        out.clear();
        for (std::uint16_t c;;) {
            // Tested here, ahead of word, so that a text running off the end is reported as
            // unterminated and not as truncated. The word call below therefore cannot fail.
            if (size - pos < 2) return fail(TemplateError::unterminated);
            word(c);
            if (c == 0) return true;
            out.push_back(char16_t(c));
        }
    }
    // A name or an ordinal: 0 for none, 0xFFFF followed by the ordinal, else a text.
    bool name_or_ordinal(std::uint16_t &ordinal, std::u16string &name) {
        ordinal = 0;
        name.clear();
        std::uint16_t first;
        if (!word(first)) return false;
        if (first == 0) return true;
        if (first == 0xFFFF) return word(ordinal);
        // The word just read was the first character of the text, so step back and let text read
        // it again.
        pos -= 2;
        return text(name);
    }
    bool bytes(std::size_t count, std::vector<std::uint8_t> &out) {
        if (size - pos < count) return fail(TemplateError::creation_data);
        out.assign(data + pos, data + pos + count);
        pos += count;
        return true;
    }
    // Alignment counts from the start of the data: position 18 moves to 20, and 20 stays.
    bool align4() {
        std::size_t aligned = (pos + 3) & ~std::size_t(3);
        if (aligned > size) return fail(TemplateError::truncated);
        pos = aligned;
        return true;
    }
    TemplateError error = TemplateError::none;

private:
    // Keeps the first error only, and returns false so that a failing read can return its result
    // directly.
    bool fail(TemplateError e) {
        if (error == TemplateError::none) error = e;
        return false;
    }
    const std::uint8_t *data;
    std::size_t size;
    std::size_t pos = 0;
};

// The menu and the window class are read only to get past them, and their values are dropped.
bool read_header(TemplateReader &in, DialogHeader &h, std::uint16_t &count) {
    std::uint16_t menu, window_class;
    std::u16string menu_name, class_name;
    if (!in.dword(h.style) || !in.dword(h.ex_style) || !in.word(count) || !in.signed_word(h.x) ||
        !in.signed_word(h.y) || !in.signed_word(h.cx) || !in.signed_word(h.cy) ||
        !in.name_or_ordinal(menu, menu_name) || !in.name_or_ordinal(window_class, class_name) ||
        !in.text(h.title))
        return false;
    // Without DS_SETFONT the template has no font fields, and the items follow the title directly.
    if (!(h.style & DS_SETFONT)) return true;
    return in.word(h.point_size) && in.text(h.face_name);
}

// Padding is skipped before an item, not after it, so the last item may end at any offset. A text
// given as an ordinal leaves item.text empty.
bool read_item(TemplateReader &in, DialogItem &item) {
    std::uint16_t text_ordinal, data_size;
    if (!in.align4() || !in.dword(item.style) || !in.dword(item.ex_style) ||
        !in.signed_word(item.x) || !in.signed_word(item.y) || !in.signed_word(item.cx) ||
        !in.signed_word(item.cy) || !in.word(item.id) ||
        !in.name_or_ordinal(item.class_atom, item.class_name) ||
        !in.name_or_ordinal(text_ordinal, item.text) || !in.word(data_size))
        return false;
    // data_size counts the bytes that follow it; 0 leaves creation_data empty.
    return in.bytes(data_size, item.creation_data);
}

} // namespace

DialogTemplateWriter::DialogTemplateWriter(const DialogHeader &header) {
    put32(header.style);
    put32(header.ex_style);
    put16(0); // the item count, set by finish
    // The cast keeps the bits, so -1 is written as 0xFFFF and signed_word reads it back as -1.
    put16(std::uint16_t(header.x));
    put16(std::uint16_t(header.y));
    put16(std::uint16_t(header.cx));
    put16(std::uint16_t(header.cy));
    put16(0); // no menu
    put16(0); // the standard dialog class
    put_text(header.title);
    if (header.style & DS_SETFONT) {
        put16(header.point_size);
        put_text(header.face_name);
    }
}

void DialogTemplateWriter::add_item(const DialogItem &item) {
    align4();
    put32(item.style);
    put32(item.ex_style);
    put16(std::uint16_t(item.x));
    put16(std::uint16_t(item.y));
    put16(std::uint16_t(item.cx));
    put16(std::uint16_t(item.cy));
    put16(item.id);
    // A non-zero atom wins over class_name and is written after the 0xFFFF mark that
    // name_or_ordinal looks for.
    if (item.class_atom) {
        put16(0xFFFF);
        put16(item.class_atom);
    } else {
        put_text(item.class_name);
    }
    put_text(item.text);
    put16(std::uint16_t(item.creation_data.size()));
    bytes.insert(bytes.end(), item.creation_data.begin(), item.creation_data.end());
    ++count;
}

// Moves the buffer out, so the writer cannot be used afterwards.
std::vector<std::uint8_t> DialogTemplateWriter::finish() {
    // The count sits at offset 8, behind the two 32-bit styles, low byte first: 300 items give
    // 0x2C and 0x01.
    bytes[8] = std::uint8_t(count & 0xFF);
    bytes[9] = std::uint8_t(count >> 8);
    return std::move(bytes);
}

void DialogTemplateWriter::put16(std::uint16_t v) {
    bytes.push_back(std::uint8_t(v & 0xFF));
    bytes.push_back(std::uint8_t(v >> 8));
}

void DialogTemplateWriter::put32(std::uint32_t v) {
    put16(std::uint16_t(v & 0xFFFF));
    put16(std::uint16_t(v >> 16));
}

void DialogTemplateWriter::put_text(const std::u16string &text) {
    for (char16_t c : text)
        put16(std::uint16_t(c));
    put16(0);
}

// Pads with zeros up to the boundary that TemplateReader::align4 skips to.
void DialogTemplateWriter::align4() {
    while (bytes.size() % 4)
        bytes.push_back(0);
}

std::u16string template_text(std::string_view ansi) {
    return ansi_to_qstring(ansi).toStdU16String();
}

const char *template_error_text(TemplateError error) {
    switch (error) {
    case TemplateError::none:
        return "no error";
    case TemplateError::truncated:
        return "the template ends inside a field";
    case TemplateError::unterminated:
        return "a template text has no end";
    case TemplateError::creation_data:
        return "an item's creation data runs past the end";
    }
    return "unknown template error";
}

// On an error, out keeps what was read up to that point, so callers must check the result before
// using it.
TemplateError read_dialog_template(const std::uint8_t *data, std::size_t size,
                                   DialogTemplate &out) {
    // Null data counts as empty, so the first read fails with truncated and the pointer is never
    // followed.
    TemplateReader in(data, data ? size : 0);
    std::uint16_t count = 0;
    out = {};
    if (!read_header(in, out.header, count)) return in.error;
    for (std::uint16_t i = 0; i < count; ++i) {
        DialogItem item;
        if (!read_item(in, item)) return in.error;
        out.items.push_back(std::move(item));
    }
    return TemplateError::none;
}
