// Embedded players: the designer's text (the object's "java_events") names the attributes it
// writes itself, or holds "<" and is the whole element.
#include "htmlgen/media_embeds.h"

#include "htmlgen/attributes.h"
#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/popup_layers.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include <memory>
#include <string_view>

namespace {

// Leading white space for the element itself, for its wrapped attributes and for the plugin
// attributes. The strings are literals, so copies of the struct stay valid.
struct EmbedEmbedIndents {
    const char *indent, *attribute, *plugin;
};

EmbedEmbedIndents embed_indents() {
    // The CSS build nests elements one tab less deep than the other build.
    if (css_build()) return {"\t", "\t ", "\t\t"};
    return {"\t\t", "\t\t ", "\t\t\t"};
}

std::string embed_canonical_name(std::string name) {
    CanonicalizeUrl(name, page_settings().base_flags & BASE_DATA);
    return name;
}

// The name brings its own leading blank, equals sign and opening quote, as in " src=\""; only the
// closing quote is added here.
void embed_add_quoted(std::string &out, const char *name, std::string_view value) {
    out += name;
    append_attribute_escaped(out, value);
    out += '"';
}

// Null means that no type attribute is written, which holds for every kind but video and Flash.
const char *embed_type(int file_kind) {
    if (file_kind == LINKED_VIDEO) return "type=\"application/x-mplayer2\"";
    if (file_kind == LINKED_FLASH) return "type=\"application/x-shockwave-flash\"";
    return nullptr;
}

// Width and height are decided separately, so a designer's text that sets only the width still
// gets the cell's height.
void embed_add_sizes(std::string &out, std::string_view designer, const HtmlRect &cell) {
    if (!text_holds_word(designer, "width"))
        out += " width=\"" + std::to_string(cell.right - cell.left) + "\"";
    if (!text_holds_word(designer, "height"))
        out += " height=\"" + std::to_string(cell.bottom - cell.top) + "\"";
}

void embed_close_embed(ElementOutput &e, std::string_view designer, const char *indent) {
    e.attributes += '>';
    // A designer's text that already holds the end tag would otherwise close the element twice.
    if (!text_holds_word(designer, "</embed")) e.closing = std::string("\n") + indent + "</embed>";
}

void embed_place_record(ElementOutput &e, const HtmlRect &element, GpkObject *object) {
    e.left = element.left, e.top = element.top, e.right = element.right, e.bottom = element.bottom;
    e.source = object;
}

// The designer's text without a leading "autosize"; `sized` tells whether to write sizes.
std::string embed_without_autosize(std::string designer, bool &sized) {
    std::size_t at = FindWordNoCase(designer, "autosize");
    // The word stops the sizes wherever it stands, but only a leading one is cut out, by its 8
    // characters.
    sized = at == std::string::npos;
    if (at == 0) designer.erase(0, 8);
    return designer;
}

} // namespace

// Returns the new element, which context.elements owns, or null when there is neither a link nor
// designer markup. The link and the designer's text are settled first, so nothing is added to the
// page on a null return.
ElementOutput *WriteMediaEmbed(PageContext &context, const HtmlRect &cell, const HtmlRect &element,
                               GpkObject *object) {
    if (!object || !object->definition) return nullptr;
    std::uint16_t kind = 0;
    std::string link = WriteMediaLink(object, 0, false, kind);
    // An image object without a link falls back to a playlist made from its own name. The fill bit
    // is masked out so that filled images count too, and LINK_EMBED makes the result an
    // ELEMENT_MEDIA below.
    if (link.empty() && (object->type & ~G_FILLED) == G_IMAGE && object->name) {
        link = page_writers().xspf_playlist(object->name, 0x100);
        kind = LINK_EMBED;
    }
    std::string designer = GetElementAttributeText(object->definition, "java_events").value_or("");
    bool markup = text_holds_word(designer, "<");
    // Complete markup can stand without a link; a generated element cannot, as it needs a source.
    if (!markup && link.empty()) return nullptr;
    auto e = std::make_unique<ElementOutput>(make_element_output());
    EmbedEmbedIndents in = embed_indents();
    if (markup) {
        // The designer's markup is the whole element, so no type, source, size or closing tag is
        // added to it.
        WriteAttributeText(e->opening, designer, "\t\t", "\t\t");
        e->designer_markup = true;
    } else {
        int file_kind = ClassifyLinkedFile(link);
        // E-mail and rollover links get a fixed source text. The file kind is taken before this,
        // so it still comes from the real link.
        if (kind & (LINK_EMAIL | LINK_ROLLOVER)) link = "wrong.link";
        bool image_link = kind & LINK_IMAGE;
        if (image_link) {
            e->opening = std::string(in.indent) + "<img";
        } else {
            if (!css_build()) e->opening = in.indent;
            e->opening += "<embed";
            if (const char *type = embed_type(file_kind);
                type && !text_holds_word(designer, "type"))
                e->attributes += std::string(" ") + type;
        }
        // From here on, an attribute found in the designer's text is left to the designer, which
        // keeps it from being written twice.
        if (!text_holds_word(designer, "src"))
            embed_add_quoted(e->attributes, " src=\"", embed_canonical_name(link));
        Symbol *d = object->definition;
        if (auto title = GetHtmlAttribute(d, nullptr, "htm_title", ACCEPT_TEXT))
            embed_add_quoted(e->attributes, " title=\"", *title);
        if (auto alt = GetHtmlAttribute(d, nullptr, "htm_alt", ACCEPT_TEXT))
            embed_add_quoted(e->attributes, " alt=\"", *alt);
        bool sized = true;
        // Has to come before the designer's text is written out, or a leading "autosize" would
        // appear among the attributes.
        designer = embed_without_autosize(designer, sized);
        // The size is that of the cell, while the record placed at the end keeps the element's own
        // rectangle.
        if (sized) embed_add_sizes(e->attributes, designer, cell);
        // Plugin attributes depend on the file kind, so a file of no known kind gets none.
        if (file_kind != LINKED_OTHER)
            e->attributes += WritePluginAttrs(designer, in.plugin, file_kind);
        WriteAttributeText(e->attributes, designer, " ", in.attribute);
        if (image_link)
            e->closing = empty_element_end();
        else
            embed_close_embed(*e, designer, in.indent);
    }
    embed_place_record(*e, element, object);
    e->kind = (kind & LINK_EMBED) ? ELEMENT_MEDIA : ELEMENT_LINKED_MEDIA;
    // The vector holds owning pointers, so the returned address stays valid when later elements
    // make the vector grow.
    context.elements.push_back(std::move(e));
    return context.elements.back().get();
}

// Works from the object's name as the file, not from a link. Returns null when the name is empty
// or the file cannot be brought into the site; otherwise the element is owned by context.elements.
ElementOutput *WriteFlashEmbed(PageContext &context, const HtmlRect &cell, const HtmlRect &element,
                               GpkObject *object) {
    if (!object || !object->definition) return nullptr;
    std::string own = object->name ? object->name : "";
    std::string file;
    // A name starting with a dot or a slash is taken as already lying in the site. Two leading
    // backslashes mark a network path, which is copied like a drive path: "..\intro.swf" is kept,
    // "\\server\intro.swf" is copied.
    bool site_relative = !own.empty() && (own[0] == '.' || own[0] == '\\' || own[0] == '/') &&
                         own.rfind("\\\\", 0) != 0;
    if (site_relative) {
        file = own;
        ToUrlPath(file);
    } else if (!own.empty()) {
        std::string copied = CopyFileToSite(own, 0x40);
        // A failed copy leaves the file name empty, which ends the call below.
        if (!copied.empty()) file = embed_canonical_name(copied);
    }
    if (file.empty()) return nullptr;
    auto e = std::make_unique<ElementOutput>(make_element_output());
    EmbedEmbedIndents in = embed_indents();
    std::string designer = GetElementAttributeText(object->definition, "java_events").value_or("");
    if (text_holds_word(designer, "<")) {
        WriteAttributeText(e->opening, designer, in.indent, in.indent);
        e->designer_markup = true;
    } else {
        int file_kind = ClassifyLinkedFile(file);
        if (!css_build()) e->opening = in.indent;
        // The blank after the tag name is needed here because the type is appended without one of
        // its own.
        e->opening += "<embed ";
        if (const char *type = embed_type(file_kind); type && !text_holds_word(designer, "type"))
            e->attributes += type;
        if (!text_holds_word(designer, "src")) embed_add_quoted(e->attributes, " src=\"", file);
        embed_add_sizes(e->attributes, designer, cell);
        e->attributes += WritePluginAttrs(designer, in.plugin, file_kind);
        WriteAttributeText(e->attributes, designer, " ", in.attribute);
        embed_close_embed(*e, designer, in.indent);
    }
    embed_place_record(*e, element, object);
    e->kind = ELEMENT_FLASH;
    // Goes to the front of the list, ahead of the elements written so far, so positions in
    // context.elements taken before this call shift by one.
    context.elements.insert(context.elements.begin(), std::move(e));
    return context.elements.front().get();
}

// Builds a complete style attribute with its leading blank, ready to follow a tag's other
// attributes, or an empty text when there is no border to draw. Width 2, a plain rectangle and
// padding 4 give border:2px solid, the colour, then padding:4px.
std::string WriteBorderStyle(const GpkObject *object) {
    if (!object || object->line_width <= 0) return {};
    std::uint32_t style = object->border & BORDER_STYLE_MASK;
    if (style == 0) return {};
    const char *name = nullptr;
    // Compares the whole masked value, so a combination of styles matches no case and leaves the
    // name null.
    switch (style) {
    case BORDER_RECTANGLE:
        name = "solid";
        break;
    case BORDER_SUNK:
        name = "inset";
        break;
    case BORDER_RAISED:
        name = "outset";
        break;
    case BORDER_RIDGE:
        name = "ridge";
        break;
    case BORDER_GROOVE:
        name = "groove";
        break;
    case BORDER_DOUBLE:
        name = "double";
        break;
    default:
        break;
    }
    // Tests the rectangle bit alone, so a dotted or dashed line replaces the name chosen above and
    // can also name a combined style.
    if ((style & BORDER_RECTANGLE) && (object->line_style == 1 || object->line_style == 2))
        name = object->line_style == 1 ? "dotted" : "dashed";
    if (!name) return {};
    std::string out = " style=\"border:" + std::to_string(object->line_width) + "px " + name + " " +
                      FormatHtmlColor(object->bdc);
    if (object->padding > 0) out += ";padding:" + std::to_string(object->padding) + "px";
    out += ";\"";
    return out;
}
