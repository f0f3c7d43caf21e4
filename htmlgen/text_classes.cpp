/*
 * Turns a text object's font, colour and optional size into a string of CSS declarations and files
 * it under a class name in the page's table for the given key. Shared classes are first looked up
 * by that string, so texts with equal declarations in one table get one name; element and link
 * classes are named by number and overwrite their entry. The counters for shared names sit in the
 * save state, not in the table, so a new table does not restart them.
 */
#include "htmlgen/text_classes.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/element_style.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"

#include "records/gpk_records.h"

#include <cstdio>
#include <new>

namespace {

// The blank goes before the part, so an empty style or weight leaves no gap: "font:" grows to
// "font: bold 12pt Arial".
void append_font_part(std::string &out, const std::string &part) {
    if (!part.empty()) (out += ' ') += part;
}

std::string text_declarations(const PageContext &context, const GpkObject *text, int width,
                              int height) {
    bool pretty = css_build();
    CssFont font = WriteCssFont(text->font_spec ? text->font_spec : "");
    std::string out;
    if (!font.family.empty()) {
        out += pretty ? "\n\tfont            : " : "font:";
        // The CSS font shorthand wants style and weight before the size, and the family last.
        append_font_part(out, font.style);
        append_font_part(out, font.weight);
        append_font_part(out, font.size);
        append_font_part(out, font.family);
        out += ';';
        if (!font.decoration.empty()) {
            out += pretty ? "\n\ttext-decoration : " : "text-decoration:";
            out += font.decoration + ";";
        }
    }
    out += pretty ? "\n\tcolor           : " : "color:";
    out += FormatHtmlColor(text->fgc) + ";";
    if (width != 0) {
        // The rectangle's edges are inclusive, hence the 1: left 0 and right 599 make a width of
        // 600.
        int page_width = context.rect.right - context.rect.left + 1;
        int page_height = context.rect.bottom - context.rect.top + 1;
        out += pretty ? "\n\twidth           :" : "width:";
        out += context.FormatCssLength(width, page_width, pretty) + ";";
        out += pretty ? "\n\theight          :" : "height:";
        out += context.FormatCssLength(height, page_height, pretty) + ";";
    }
    return out;
}

std::string numbered(const char *format, int n) {
    char name[16];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

} // namespace

std::string GetTextStyleClass(PageContext &context, int table_key, const GpkObject *text,
                              std::uint16_t element, int width, int height) {
    if (!text) return "F00";
    std::string declarations = text_declarations(context, text, width, height);
    HtmlSaveState &s = save_state();
    std::string name;
    try {
        TextClassTable &table = context.text_classes[table_key];
        if (element != 0) {
            name = numbered("e%d", element);
            table.by_name[name] = declarations;
            return name;
        }
        if (auto known = table.by_declarations.find(declarations);
            known != table.by_declarations.end())
            return known->second;
        // The number has at least two digits: a counter at 4 gives "f05", one at 99 gives "f100".
        name = width != 0 ? numbered("c%02d", ++s.sized_class_counter)
                          : numbered("f%02d", ++s.font_class_counter);
        table.by_declarations[declarations] = name;
        table.by_name[name] = declarations;
    } catch (const std::bad_alloc &) {
        // The class is still named; only its rule is missing.
        if (name.empty()) return "F00";
    }
    return name;
}

std::string GetLinkStyleClass(PageContext &context, int table_key, const GpkObject *text,
                              int link_number) {
    if (!text) return "A0";
    std::string name = numbered("a%d", link_number);
    std::string declarations;
    CssFont font = WriteCssFont(text->font_spec ? text->font_spec : "");
    // Browsers underline links by default, so a font without underline has to switch that off.
    if (font.decoration.find("underline") == std::string::npos)
        declarations += "text-decoration :none;";
    declarations += "color:" + FormatHtmlColor(text->fgc) + ";";
    try {
        context.text_classes[table_key].by_name[name] = declarations;
    } catch (const std::bad_alloc &) {
        // The link keeps its class name without a rule.
    }
    return name;
}
