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

#include <optional>

namespace {

constexpr std::uint32_t TEXT_TYPE = 8;
constexpr std::uint32_t IMAGE_TYPE = 0x200;
constexpr int FLOW_SPACE = 8;

std::uint32_t plain_type_of(const GpkObject *o) {
    return o->type & 0x7FFFFFFF;
}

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
    if (slash == std::string::npos || slash == 0) return attribute_escaped(picture);
    return attribute_escaped(picture.substr(slash + 1));
}

std::string picture_tag(PageContext &context, const HtmlRect &text_rect, const HtmlRect &r,
                        GpkObject *object, std::string_view indent,
                        const std::optional<std::string> &events) {
    std::string name;
    int keep_full = 0;
    if (!holds(events, "src")) {
        name = WriteImageElement(context, r, false, keep_full);
        if (name == "&nbsp;") return {};
    }
    bool image = plain_type_of(object) == IMAGE_TYPE;
    std::string tag(indent);
    tag += "<img ";
    if (!name.empty()) tag += "src=\"" + attribute_escaped(name) + "\"";
    if (!holds(events, "title"))
        tag += " title=\"" + WriteTitleAltAttrs(context, object, &r, true) + "\"";
    if (!holds(events, "alt"))
        tag += " alt=\"" + alt_or_file_name(WriteTitleAltAttrs(context, object, &r, false), name) +
               "\"";
    if (!holds(events, "align")) {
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

} // namespace

std::string WriteTextElementClassic(PageContext &context, const HtmlRect &cell, GpkObject *object,
                                    std::string_view indent) {
    if (!object || plain_type_of(object) != TEXT_TYPE || object->scale_mode != 0) return {};
    std::optional<std::string> events = GetElementAttributeText(object->definition, "java_events");
    if (holds(events, "<td")) return " ";
    bool attribute_case = holds(events, "<");
    std::string colour = FormatHtmlColor(object->fgc);
    std::string out;
    std::string link = WriteOpeningAnchor(context, object, indent, 0);
    if (!link.empty() && !attribute_case) {
        out += link + " \n";
        colour.clear();
    }
    const char *spec = object->font_spec ? object->font_spec : "";
    FontFlags flags;
    std::string font = WriteFontTag(spec, colour, flags);
    if (!font.empty()) {
        out += std::string(indent) + font;
        if (flags.bold) out += "<b>";
        if (flags.italic) out += "<i>";
        if (flags.underline) out += "<u>";
        if (flags.strikeout) out += "<s>";
        out += " \n";
    }
    bool blink = false, marquee = false;
    std::string animation = WriteTextAnimation(object, context.window, blink, marquee);
    if (attribute_case) {
        blink = marquee = false;
    } else if (!animation.empty()) {
        out += std::string(indent) + animation + " \n";
    }
    const char *text = object->text ? object->text->text : nullptr;
    if (attribute_case) {
        WriteAttributeText(out, *events, "", indent);
    } else if (text && object->text_kind == TEXT_KIND_HTML) {
        out += FormatHtmlText(text, indent, indent);
    } else if (text) {
        out += WriteTextBlock(context, object, cell, escape_plain_text(text), spec, colour, indent);
    }
    if (marquee || blink) {
        (out += " \n") += indent;
        if (marquee) out += "</marquee>";
        if (blink) out += "</blink>";
    }
    if (!font.empty()) {
        (out += " \n") += indent;
        if (flags.strikeout) out += "</s>";
        if (flags.underline) out += "</u>";
        if (flags.italic) out += "</i>";
        if (flags.bold) out += "</b>";
        out += "</font>";
    }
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
    } else if (plain_type_of(object) == TEXT_TYPE && object->scale_mode == 0 && !object->shadow &&
               !object->texture) {
        ChainHidden hidden(context.window ? context.window->gpkList : nullptr);
        out = WriteTextElementClassic(context, picture_rect, object, indent);
    } else {
        out = picture_tag(context, text_rect, picture_rect, object, indent, events);
    }
    UnlinkChainedObject(context.window, object);
    return out;
}
