/*
 * Builds a tree of menu entries from text with one popup, item, separator or end per line. A stack
 * of open pop-ups decides where the next entry goes: popup pushes its own item list and end pops
 * it. The first error stops the parse, and no partial menu is returned. The loader finds the text
 * in a module's resource pack by the decimal form of the id.
 */
#include "platform/gui/resource_menus.h"

#include "platform/gui/pack_text.h"
#include "platform/gui/resource_packs.h"

#include <QByteArray>
#include <QString>

#include <charconv>

namespace {

constexpr std::size_t max_depth = 8;
// Counted in UTF-8 bytes as written, before "\t" is replaced, so accented letters use up more than
// one.
constexpr std::size_t max_text = 255;

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The whole word must be a number from 1 to 65535; "12a" fails although its digits were read.
bool read_id(std::string_view word, int &id) {
    const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), id);
    return !word.empty() && problem == std::errc() && end == word.data() + word.size() && id >= 1 &&
           id <= 0xFFFF;
}

// "\t" becomes a tab; every other character stands for itself.
std::optional<QString> read_text(std::string_view text) {
    if (text.size() > max_text) return std::nullopt;
    QString out = QString::fromUtf8(text.data(), qsizetype(text.size()));
    out.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return out;
}

} // namespace

std::optional<std::vector<MenuEntry>> menu_entries_from_text(std::string_view text,
                                                             std::string *error) {
    std::vector<MenuEntry> top;
    // The open pop-ups, outermost first; each entry points into its parent's items.
    std::vector<std::vector<MenuEntry> *> open{&top};
    int number = 0;
    auto fail = [&](const char *what) {
        if (error) *error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        std::string_view line = next_line(text, number);
        const std::string_view kind = next_word(line);
        if (kind.empty() || kind.front() == '#') continue;
        // New entries go to the innermost open pop-up, or to the top level when none is open.
        std::vector<MenuEntry> &items = *open.back();
        if (kind == "popup") {
            // The stack also holds the top level, so eight pop-ups can be open and a ninth is
            // refused.
            if (open.size() > max_depth) return fail("pop-ups nested too deep");
            const std::optional<QString> label = read_text(line);
            if (!label) return fail("text too long");
            items.push_back(MenuEntry::popup(*label, {}));
            // The pointer stays valid because a parent list gets no new entries while its child is
            // open; it grows again only after end has popped the child.
            open.push_back(&items.back().items);
        } else if (kind == "item") {
            int id = 0;
            if (!read_id(next_word(line), id)) return fail("no command id from 1 to 65535");
            const std::optional<QString> label = read_text(line);
            if (!label) return fail("text too long");
            if (label->isEmpty()) return fail("a command without text");
            items.push_back(MenuEntry::command(*label, id));
        } else if (kind == "separator") {
            if (!blank(line)) return fail("text after a separator");
            items.push_back(MenuEntry::separator());
        } else if (kind == "end") {
            // The bottom entry is the top level itself and must never be popped.
            if (open.size() == 1) return fail("end without a pop-up");
            if (!blank(line)) return fail("text after end");
            open.pop_back();
        } else {
            return fail("not popup, item, separator or end");
        }
    }
    // More than one entry left on the stack means some pop-up was never closed.
    if (open.size() != 1) return fail("a pop-up without end");
    return top;
}

std::optional<std::vector<MenuEntry>> load_resource_menu(std::string_view module, std::uint32_t id,
                                                         std::string *error) {
    const std::string name = std::to_string(id);
    const std::optional<QByteArray> text = load_resource_data(module, ResourceData::menu, name);
    if (!text) {
        // This message has no line number, since there is no text to point into.
        if (error) *error = "no menu " + name + " in the pack";
        return std::nullopt;
    }
    return menu_entries_from_text(std::string_view(text->constData(), std::size_t(text->size())),
                                  error);
}
