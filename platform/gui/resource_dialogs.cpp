/*
 * Turns the text form of a dialog into a binary dialog template. The text is read line by line: a
 * "dialog" line fills the header, a "caption" line sets its title, and other lines each describe a
 * control. Words are taken off the front of a line in a fixed order, and what is left over is free
 * text. Only when all lines have been read does the template writer get the header and then the
 * controls in their text order. The loaders fetch the text from a module's resource pack and pass
 * it through the same parser.
 */
#include "platform/gui/resource_dialogs.h"

#include "platform/gui/dialog_template.h"
#include "platform/gui/pack_text.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/window_styles.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <type_traits>
#include <utility>

namespace {

struct Named {
    std::string_view name;
    WindowStyle value;
};

constexpr Named style_names[] = {
    {"WS_POPUP", WS_POPUP},
    {"WS_CHILD", WS_CHILD},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"DS_SETFONT", DS_SETFONT},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"ES_READONLY", ES_READONLY},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
    {"SS_RIGHT", SS_RIGHT},
    {"LBS_NOTIFY", LBS_NOTIFY},
    {"LBS_SORT", LBS_SORT},
    {"LBS_HASSTRINGS", LBS_HASSTRINGS},
    {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"SBS_VERT", SBS_VERT},
};

constexpr std::pair<std::string_view, std::uint16_t> class_atoms[] = {
    {"button", ATOM_BUTTON},   {"edit", ATOM_EDIT},           {"static", ATOM_STATIC},
    {"listbox", ATOM_LISTBOX}, {"scrollbar", ATOM_SCROLLBAR}, {"combobox", ATOM_COMBOBOX},
};

// Reads decimal, or hexadecimal after "0x", and the number must fill the whole word. An unsigned
// type also accepts -1 as all bits set, so a 16-bit field becomes 0xFFFF. `out` may already have
// been changed when the result is false.
template <class Number> bool read_number(std::string_view word, Number &out) {
    long long value = 0;
    int base = 10;
    if (word.starts_with("0x")) {
        word.remove_prefix(2);
        base = 16;
    }
    auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (problem != std::errc() || end != word.data() + word.size() || word.empty()) return false;
    if (value < 0 && std::is_unsigned_v<Number> && value != -1) return false;
    out = Number(value);
    // Converting back catches values that do not fit: 40000 in a signed 16-bit field turns into
    // -25536 and is refused.
    return std::int64_t(out) == value || (value == -1 && std::is_unsigned_v<Number>);
}

// A word that starts with a digit is a number; otherwise it is names joined by bars, as in
// WS_CHILD|WS_VISIBLE, whose bits are ORed. One unknown name fails the whole word, and so does a
// space around a bar, since the word ends there.
bool read_style(std::string_view word, WindowStyle &style) {
    if (!word.empty() && word.front() >= '0' && word.front() <= '9')
        return read_number(word, style);
    style = 0;
    while (!word.empty()) {
        const std::size_t bar = word.find('|');
        const std::string_view name = word.substr(0, bar);
        const auto *found = std::find_if(std::begin(style_names), std::end(style_names),
                                         [&](const Named &n) { return n.name == name; });
        if (found == std::end(style_names)) return false;
        style |= found->value;
        // Without another bar the rest of the word is used up, which ends the loop; otherwise the
        // name and its bar are dropped.
        word.remove_prefix(bar == std::string_view::npos ? word.size() : bar + 1);
    }
    return true;
}

std::u16string utf16(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU16String();
}

// The && chain fixes the reading order, as each next_word call takes one word off the caller's
// line. It stops at the first bad number.
bool read_box(std::string_view &line, std::int16_t &x, std::int16_t &y, std::int16_t &cx,
              std::int16_t &cy) {
    return read_number(next_word(line), x) && read_number(next_word(line), y) &&
           read_number(next_word(line), cx) && read_number(next_word(line), cy);
}

bool read_header(std::string_view line, DialogHeader &header) {
    if (!read_box(line, header.x, header.y, header.cx, header.cy) ||
        !read_style(next_word(line), header.style) ||
        !read_number(next_word(line), header.point_size))
        return false;
    // The face name is the rest of the line, so it can contain spaces.
    header.face_name = utf16(line);
    // A dialog template carries font data only when DS_SETFONT is set, so a nonzero point size
    // turns the bit on even if the style word left it out.
    if (header.point_size) header.style |= DS_SETFONT;
    // A nonzero point size needs a face name; with size 0 the name may be missing.
    return header.point_size == 0 || !line.empty();
}

bool read_item(std::string_view kind, std::string_view line, DialogItem &item) {
    for (const auto &[name, atom] : class_atoms)
        if (name == kind) item.class_atom = atom;
    // A word that is not one of the known classes is kept as a window class name instead of being
    // refused. The match is exact, so "Button" becomes a class name and not the button atom.
    if (!item.class_atom) item.class_name = utf16(kind);
    if (!read_number(next_word(line), item.id) ||
        !read_box(line, item.x, item.y, item.cx, item.cy) ||
        !read_style(next_word(line), item.style))
        return false;
    // The text may be empty and may contain spaces.
    item.text = utf16(line);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> dialog_template_from_text(std::string_view text,
                                                                   std::string *error) {
    DialogHeader header;
    std::vector<DialogItem> items;
    bool have_header = false;
    int number = 0;
    // Reports the current line number with the reason, if the caller wants it, and gives the empty
    // result that ends the parse.
    auto fail = [&](const char *what) {
        if (error) *error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        std::string_view line = next_line(text, number);
        std::string_view rest = line;
        const std::string_view kind = next_word(rest);
        // Blank lines and lines whose first word starts with # are skipped, also ahead of the
        // dialog line.
        if (kind.empty() || kind.front() == '#') continue;
        if (kind == "dialog") {
            // A second dialog line is an error, just like a malformed one.
            if (have_header || !read_header(rest, header)) return fail("not a dialog frame");
            have_header = true;
        } else if (!have_header) {
            return fail("a control before the dialog frame");
        } else if (kind == "caption") {
            // A later caption replaces an earlier one.
            header.title = utf16(rest);
        } else {
            DialogItem item;
            if (!read_item(kind, rest, item)) return fail("not a control");
            items.push_back(std::move(item));
        }
    }
    if (!have_header) return fail("no dialog frame");
    // The writer takes the complete header, so it is created after the loop; a caption may
    // therefore follow the controls.
    DialogTemplateWriter writer(header);
    for (const DialogItem &item : items)
        writer.add_item(item);
    return writer.finish();
}

std::optional<std::vector<std::uint8_t>> load_resource_dialog(std::string_view module,
                                                              std::uint32_t id) {
    // Numbered dialogs are stored under their decimal digits, so id 101 looks up the name "101".
    const std::string name = std::to_string(id);
    return load_resource_dialog(module, std::string_view(name));
}

std::optional<std::vector<std::uint8_t>> load_resource_dialog(std::string_view module,
                                                              std::string_view name) {
    const std::optional<QByteArray> text = load_resource_data(module, ResourceData::dialog, name);
    if (!text) return std::nullopt;
    // No error text is requested here, so a dialog that cannot be parsed looks the same to the
    // caller as one that is not in the pack.
    return dialog_template_from_text(
        std::string_view(text->constData(), std::size_t(text->size())));
}
