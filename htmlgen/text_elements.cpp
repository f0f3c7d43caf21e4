/*
 * Writes a text object as HTML for a table cell, opening anchor, font, emphasis and animation tags
 * around the body and closing them in reverse, and writes the pictures or texts that flow inside a
 * text. Both paths first read the object's "java_events" text: if it holds a "<" it stands in for
 * the generated body or tag, otherwise the attributes it names are left out of a generated picture
 * tag. A flowing object is unlinked from the window's chain once written, and a nested text is
 * written with that chain hidden.
 */
#include "htmlgen/text_elements.h"

#include "htmlgen/element_markup.h"
#include "htmlgen/element_style.h"
#include "htmlgen/html_tidier.h"
#include "htmlgen/image_element.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/text_blocks.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <cctype>
#include <optional>

namespace {

constexpr int FLOW_SPACE = 8;

// A missing text holds nothing, and a word inside a quoted value does not count: alt="src" names
// alt but not src.
bool holds(const std::optional<std::string> &text, std::string_view word) {
    return text && FindWordNoCase(*text, word) != std::string::npos;
}

// The element chain hidden while a text inside a text is written, so no picture flows twice.
class ChainHidden {
public:
    explicit ChainHidden(GpkList *list) : list_(list), head_(list ? list->selection : nullptr) {
        if (list_) list_->selection = nullptr;
    }
    ~ChainHidden() {
        // The destructor restores the head also when the writing throws, and it has run by the
        // time WriteTextFlowImage unlinks the object, so that call meets the full chain.
        if (list_) list_->selection = head_;
    }
    ChainHidden(const ChainHidden &) = delete;
    ChainHidden &operator=(const ChainHidden &) = delete;

private:
    GpkList *list_;
    GpkObject *head_;
};

// An empty alternative text (escaped already) becomes the picture's file name, escaped.
std::string alt_or_file_name(std::string alt, const std::string &picture) {
    if (!alt.empty()) return alt;
    std::size_t slash = picture.rfind('/');
    // "/img/logo.png" gives "logo.png"; a name whose only slash is its first character stays
    // whole.
    if (slash == std::string::npos || slash == 0) return attribute_escaped(picture);
    return attribute_escaped(picture.substr(slash + 1));
}

std::string picture_tag(PageContext &context, const HtmlRect &text_rect, const HtmlRect &r,
                        GpkObject *object, std::string_view indent,
                        const std::optional<std::string> &events) {
    std::string name;
    int keep_full = 0;
    // With src given in the events no picture is written here: name stays empty and keep_full
    // stays 0, so width and height are not added either.
    if (!holds(events, "src")) {
        name = WriteImageElement(context, r, false, keep_full);
        if (name == "&nbsp;") return {};
    }
    bool image = shape_of(object->type) == G_IMAGE;
    std::string tag(indent);
    tag += "<img ";
    if (!name.empty()) tag += "src=\"" + attribute_escaped(name) + "\"";
    // Each generated attribute gives way to one of the same name in the events, since HTML keeps
    // just the first of two and the events come last.
    if (!holds(events, "title"))
        tag += " title=\"" + WriteTitleAltAttrs(context, object, &r, true) + "\"";
    if (!holds(events, "alt"))
        tag += " alt=\"" + alt_or_file_name(WriteTitleAltAttrs(context, object, &r, false), name) +
               "\"";
    if (!holds(events, "align")) {
        // Twice the centres are compared, which needs no division: a picture at 10 to 30 in a text
        // at 0 to 100 gives 40 against 100 and goes left; equal centres go right.
        bool left = r.left + r.right < text_rect.left + text_rect.right;
        tag += left ? " align=\"left\"" : " align=\"right\"";
    }
    if (!holds(events, "border")) {
        int border = image && (object->border & BORDER_STYLE_MASK) > 1 ? object->line_width : 0;
        tag += " border=\"" + std::to_string(border) + "\"";
    }
    if (image) {
        if (!holds(events, "vspace")) tag += " vspace=\"" + std::to_string(FLOW_SPACE) + "\"";
        if (!holds(events, "hspace")) tag += " hspace=\"" + std::to_string(FLOW_SPACE) + "\"";
    }
    if (keep_full == 1) {
        if (!holds(events, "width")) tag += " width=\"" + std::to_string(r.right - r.left) + "\"";
        if (!holds(events, "height")) tag += " height=\"" + std::to_string(r.bottom - r.top) + "\"";
    }
    tag += ' ';
    if (events) WriteAttributeText(tag, *events, "", indent);
    tag += '>';
    return tag;
}

// Tags that open or close a block, which no font or emphasis tag may hold.
bool is_block_tag(std::string_view markup, std::size_t at) {
    static const char *const blocks[] = {
        "p",   "ul",         "ol",      "li",     "dl",   "dt",  "dd",   "table", "tr",    "td",
        "th",  "caption",    "div",     "center", "h1",   "h2",  "h3",   "h4",    "h5",    "h6",
        "pre", "blockquote", "address", "hr",     "form", "dir", "menu", "thead", "tbody", "tfoot"};
    // The position given is that of the "<". The whole name is compared, so a closing "H1" counts
    // as a block while "param" is not taken for "p".
    std::size_t start = at + 1;
    if (start < markup.size() && markup[start] == '/') ++start;
    std::size_t end = start;
    while (end < markup.size() && std::isalnum(static_cast<unsigned char>(markup[end])))
        ++end;
    std::string name = lower_ascii(std::string(markup.substr(start, end - start)));
    for (const char *block : blocks)
        if (name == block) return true;
    return false;
}

// The HTML text with every run of inline content between its blocks inside the opening and
// closing tags, and the block tags themselves outside them.
std::string wrap_inline_runs(std::string_view markup, const std::string &open,
                             const std::string &close) {
    std::string out, run;
    auto flush = [&] {
        // A run of blanks between two blocks is copied bare, so no empty font element appears
        // there.
        if (run.find_first_not_of(" \t\r\n") != std::string::npos)
            out += open + run + close;
        else
            out += run;
        run.clear();
    };
    for (std::size_t i = 0; i < markup.size();) {
        if (markup[i] == '<' && is_block_tag(markup, i)) {
            std::size_t end = markup.find('>', i);
            end = end == std::string_view::npos ? markup.size() : end + 1;
            // The pending run must be closed before the block tag is added, or the font element
            // would span it.
            flush();
            out += markup.substr(i, end - i);
            i = end;
        } else {
            run += markup[i++];
        }
    }
    flush();
    return out;
}

} // namespace

std::string WriteTextElementClassic(PageContext &context, const HtmlRect &cell, GpkObject *object,
                                    std::string_view indent) {
    if (!object || shape_of(object->type) != G_TEXT || object->scale_mode != 0) return {};
    std::optional<std::string> events = GetElementAttributeText(object->definition, "java_events");
    // One blank, not an empty string, which is the answer for an object that is not a plain text.
    if (holds(events, "<td")) return " ";
    bool attribute_case = holds(events, "<");
    std::string colour = FormatHtmlColor(object->fgc);
    std::string out;
    std::string link = WriteOpeningAnchor(context, object, indent, 0);
    if (!link.empty() && !attribute_case) {
        out += link + " \n";
        // Inside a link the font tag and the text block get an empty colour in place of the
        // object's own, which would otherwise override the link's.
        colour.clear();
    }
    const char *spec = object->font_spec ? object->font_spec : "";
    FontFlags flags;
    std::string font = WriteFontTag(spec, colour, flags);
    std::string font_open, font_close;
    if (!font.empty()) {
        // Emphasis tags are added just with a font tag; the closing list mirrors the opening one
        // so the elements nest.
        font_open = font;
        if (flags.bold) font_open += "<b>";
        if (flags.italic) font_open += "<i>";
        if (flags.underline) font_open += "<u>";
        if (flags.strikeout) font_open += "<s>";
        if (flags.strikeout) font_close += "</s>";
        if (flags.underline) font_close += "</u>";
        if (flags.italic) font_close += "</i>";
        if (flags.bold) font_close += "</b>";
        font_close += "</font>";
    }
    const char *text = object->text ? object->text->text : nullptr;
    // An HTML text's blocks stand outside the font: it is wrapped around their inline runs.
    const bool blocks = !attribute_case && text && object->text_kind == TEXT_KIND_HTML;
    if (!font.empty() && !blocks) out += std::string(indent) + font_open + " \n";
    bool blink = false, marquee = false;
    std::string animation = WriteTextAnimation(object, context.window, blink, marquee);
    if (attribute_case) {
        // The animation's tags were not written, so both flags must be cleared or the closing tags
        // below would have no partner.
        blink = marquee = false;
    } else if (!animation.empty()) {
        out += std::string(indent) + animation + " \n";
    }
    if (attribute_case) {
        WriteAttributeText(out, *events, "", indent);
    } else if (blocks) {
        std::string tidied = FormatHtmlText(text, indent, indent);
        out += font.empty() ? tidied : wrap_inline_runs(tidied, font_open, font_close);
    } else if (text) {
        out += WriteTextBlock(context, object, cell, escape_plain_text(text), spec, colour, indent);
    }
    if (marquee || blink) {
        (out += " \n") += indent;
        if (marquee) out += "</marquee>";
        if (blink) out += "</blink>";
    }
    if (!font.empty() && !blocks) ((out += " \n") += indent) += font_close;
    // The link text may hold no anchor, so the closing tag depends on finding one.
    if (!attribute_case && FindWordNoCase(link, "<a") != std::string::npos) out += "</a>";
    return out;
}

std::string WriteTextFlowImage(PageContext &context, const HtmlRect &text_rect,
                               const HtmlRect &picture_rect, GpkObject *object,
                               std::string_view indent) {
    std::optional<std::string> events = GetElementAttributeText(object->definition, "java_events");
    std::string out;
    if (holds(events, "<")) {
        WriteAttributeText(out, *events, "", indent);
    } else if (shape_of(object->type) == G_TEXT && object->scale_mode == 0 && !object->shadow &&
               !object->texture) {
        ChainHidden hidden(context.window ? context.window->gpkList : nullptr);
        out = WriteTextElementClassic(context, picture_rect, object, indent);
    } else {
        out = picture_tag(context, text_rect, picture_rect, object, indent, events);
    }
    // Runs after each of the three branches, so the object is not written again from the chain.
    UnlinkChainedObject(context.window, object);
    return out;
}
