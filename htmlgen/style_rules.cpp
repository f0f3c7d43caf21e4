#include "htmlgen/style_rules.h"

#include "htmlgen/attributes.h"
#include "htmlgen/css_declarations.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/measures.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include <cctype>
#include <cstdio>
#include <new>

namespace {

constexpr std::size_t RULE_SELECTOR_WIDTH = 20;

std::string padded_selector(std::string selector) {
    if (selector.size() < RULE_SELECTOR_WIDTH) selector.resize(RULE_SELECTOR_WIDTH, ' ');
    return selector;
}

bool is_class_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == '_' ||
           c == '-';
}

// Every character counts, the first too: a brace or a blank there would break the sheet.
bool is_plain_class_name(std::string_view name) {
    for (char c : name)
        if (!is_class_name_char(c)) return false;
    return true;
}

// Tag selectors such as "ol,ul" or "a:hover"; anything else would end the rule early.
bool is_tag_selector(std::string_view selector) {
    for (char c : selector)
        if (!is_class_name_char(c) && c != ',' && c != '*' && c != '#' && c != ' ') return false;
    return !selector.empty();
}

// A comment that cannot end itself early.
std::string css_comment_text(std::string_view text) {
    std::string out(text);
    for (std::size_t at = out.find("*/"); at != std::string::npos; at = out.find("*/", at))
        out.replace(at, 2, "  ");
    return out;
}

// The tag a well-known class also selects in a page's own style.
const char *class_alias(std::string_view selector) {
    static const std::pair<const char *, const char *> aliases[] = {
        {".heading1", "h1"}, {".heading2", "h2"}, {".heading3", "h3"},     {".heading4", "h4"},
        {".heading5", "h5"}, {".heading6", "h6"}, {".address", "address"}, {".citation", "cite"},
        {".emphasis", "em"}, {".small", "small"}, {".code", "code"}};
    for (const auto &[name, tag] : aliases)
        if (selector == name) return tag;
    return nullptr;
}

std::optional<std::string> style_text(Symbol *style, const char *slot) {
    return GetHtmlAttribute(style, nullptr, slot, ACCEPT_TEXT);
}

int border_code(std::string_view kind) {
    static const std::pair<const char *, int> codes[] = {
        {"rectangle", 4}, {"sunk", 32},    {"raised", 64}, {"ridge", 128},
        {"groove", 256},  {"double", 512}, {"none", 1}};
    for (const auto &[name, code] : codes)
        if (kind == name) return code;
    return 0;
}

std::string style_border(Symbol *style, const CssTarget &target) {
    std::optional<std::string> kind = style_text(style, "border");
    std::optional<std::string> line = style_text(style, "line style");
    if (!kind && line) kind = "rectangle";
    if (!kind) return {};
    int dash = 0;
    if (line && *line == "on_off_dash") dash = 2;
    if (line && *line == "double_dash") dash = 1;
    int width = GetIntAttribute(style, "line width").value_or(1);
    std::string color = style_text(style, "bdc").value_or("black");
    return WriteCssBorder(width, border_code(*kind), dash, color, target);
}

// Declarations of the style object's slots, in the pretty form and unchecked: an empty
// target finds no rule to leave them out for.
std::string style_declarations(Symbol *style, int reference_width) {
    const CssTarget target{};
    std::string out;
    if (auto color = style_text(style, "fgc")) out += WriteCssColor(*color, target);
    if (auto font = style_text(style, "font")) out += WriteCssFontDeclaration(*font, target);
    std::optional<std::string> background = style_text(style, "bgc");
    std::optional<std::string> transparent = style_text(style, "transparent");
    if (background || transparent) {
        bool clear = transparent && *transparent == "yes";
        out += "\n\tbackground-color: " +
               (clear ? std::string("transparent") : background.value_or("#c0c0c0")) + ";";
    }
    if (auto justify = style_text(style, "justify"))
        out += WriteCssTextAlign(*justify == "right" ? 2 : *justify == "center" ? 1 : 0, target);
    out += style_border(style, target);
    if (auto padding = GetIntAttribute(style, "padding"))
        out += "\n\tpadding         :" +
               FormatCssLengthText(*padding, save_state().unit, reference_width, true) + ";";
    if (auto css = style_text(style, "css")) WriteAttributeText(out, *css, "\n\t", "\t");
    return out;
}

void map_element_class(Symbol *style, const std::string &class_name) {
    HtmlSaveState &s = save_state();
    const char *style_name = get_symbol_name(style);
    if (!style_name) return;
    try {
        const std::string &kept = *s.element_map_texts.insert(class_name).first;
        s.element_map[style_name] = const_cast<char *>(kept.c_str());
    } catch (const std::bad_alloc &) {
        // The class keeps its rule; only elements of this style do not find it.
    }
}

// The selector of a class; pseudo-classes of one base after the first select its links.
std::string class_selector(const std::string &name) {
    HtmlSaveState &s = save_state();
    std::size_t colon = name.find(':');
    if (colon == std::string::npos) {
        s.last_rule_base = name;
        s.last_rule_selector = "." + name;
        return s.last_rule_selector;
    }
    std::string base = name.substr(0, colon);
    if (base != s.last_rule_base) {
        s.last_rule_base = base;
        s.last_rule_selector = "." + base;
        return s.last_rule_selector;
    }
    return "a" + s.last_rule_selector + name.substr(colon);
}

} // namespace

std::string GetOrAddStyleRule(std::string_view comment, std::string_view selector,
                              std::string_view declarations) {
    std::string name, key, shown;
    if (selector.size() >= 2 && selector.front() == '<' && selector.back() == '>') {
        name = std::string(selector.substr(1, selector.size() - 2));
        key = shown = name;
    } else {
        name = lower_ascii(selector);
        key = shown = "." + name;
    }
    auto &styles = save_state().document_styles;
    if (styles.count(key)) return name;
    try {
        styles.emplace(key, padded_selector(shown) + "{ /* " + std::string(comment) + " */" +
                                std::string(declarations) + "\n\t}");
    } catch (const std::bad_alloc &) {
        // The sheet goes without this rule.
    }
    return name;
}

std::string GetSharedCssClass(PageContext &context, const std::string &declarations) {
    if (declarations.empty()) return {};
    auto found = context.class_by_declarations.find(declarations);
    if (found != context.class_by_declarations.end()) return found->second;
    char name[16];
    std::snprintf(name, sizeof name, "cc%02d", ++save_state().font_class_counter);
    try {
        context.class_rules[name] = declarations;
        context.class_by_declarations[declarations] = name;
    } catch (const std::bad_alloc &) {
        // The element keeps the class name; the page sheet goes without its rule.
    }
    return name;
}

std::optional<std::pair<std::string, std::string>> WriteStyleClassRule(std::string_view comment,
                                                                       std::string_view class_name,
                                                                       Symbol *style, bool no_alias,
                                                                       int reference_width) {
    if (class_name.empty() || !style) return std::nullopt;
    std::string selector, note;
    if (class_name.size() >= 2 && class_name.front() == '<' && class_name.back() == '>') {
        std::string_view inner = class_name.substr(1, class_name.size() - 2);
        if (!is_tag_selector(inner)) return std::nullopt;
        std::size_t colon = inner.find(':');
        selector = lower_ascii(inner.substr(0, colon));
        if (colon != std::string_view::npos) selector += inner.substr(colon);
        note = comment;
    } else {
        const char *own = get_symbol_name(style);
        std::string name(class_name);
        if (name.size() >= RULE_SELECTOR_WIDTH) {
            name = own ? own : "";
        } else if (!is_plain_class_name(name)) {
            note = name;
            name = own ? own : "";
        }
        if (name.empty()) return std::nullopt;
        map_element_class(style, name);
        selector = class_selector(name);
    }
    std::string key = selector;
    if (!no_alias)
        if (const char *tag = class_alias(selector)) selector += std::string(",") + tag;
    std::string rule = padded_selector(selector) + "{";
    if (!note.empty()) rule += " /* " + css_comment_text(note) + " */";
    rule += style_declarations(style, reference_width) + "\n\t}";
    return std::make_pair(std::move(key), std::move(rule));
}

void WriteDocumentStyle(Symbol *styles, std::map<std::string, std::string> &target,
                        Symbol *site_level, int reference_width) {
    if (!styles || !(styles->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED))) return;
    const char *comment = site_level ? "Global Style" : "Document Style";
    for (long n = 1;; ++n) {
        SlotPacket *packet = KelGetSlotPkt(styles, "*", n);
        if (!packet || packet == nil_slot_packet()) break;
        Symbol *value = packet->value;
        if (!packet->name || !*packet->name || !value || value == NOSYM) continue;
        if (!(value->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED))) continue;
        if (site_level) {
            SlotPacket *also = KelGetSlotPkt(site_level, packet->name, 1);
            if (also && also != nil_slot_packet()) continue;
        }
        auto rule = WriteStyleClassRule(comment, packet->name, value, site_level != nullptr,
                                        reference_width);
        if (!rule) continue;
        try {
            target[rule->first] = std::move(rule->second);
        } catch (const std::bad_alloc &) {
            // The sheet goes without this class.
        }
    }
}
