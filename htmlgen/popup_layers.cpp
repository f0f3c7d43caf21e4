// A popup list is a sequence of "[~ ~]" blocks: fourteen of style and the item list, which
// itself holds three blocks per item (label, link, image). The layer is hidden until the page
// script shows it beside the element that carries the trigger attributes.
#include "htmlgen/popup_layers.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_style.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/player_pages.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include <array>
#include <vector>

namespace {

// Turns popup lists into hidden menu layers plus the attributes that open them, and also writes
// hidden media player markup and default plugin attributes. WritePopupLayer opens the layer and
// hands each item to popup_write_item, which calls WritePopupLayer again when the item's link is
// itself a popup, so nested menus stand inside their parent's layer. The shared counter
// popup_nesting bounds that recursion. The list's style blocks mostly bypass the layer: they
// travel in the trigger as arguments of the page script's tsPopupShow.
constexpr int POPUP_ITEM_LIST_BLOCK = 14;
// Deeper lists are no menu anyone reads; the limit keeps a malformed list off the stack.
constexpr int POPUP_NESTING_LIMIT = 32;
// Number of layers being written right now, one inside the other; it is back at zero once the
// outermost call has returned.
int popup_nesting = 0;

// Holds one nesting level for as long as it lives, so an early return or an exception gives the
// level back too. Copies are barred because a copy would count down without having counted up.
struct PopupNestingLevel {
    PopupNestingLevel() { ++popup_nesting; }
    ~PopupNestingLevel() { --popup_nesting; }
    PopupNestingLevel(const PopupNestingLevel &) = delete;
    PopupNestingLevel &operator=(const PopupNestingLevel &) = delete;
};
constexpr int POPUP_OPENER_LINK_BLOCK = 13;
// Entry n - 1 stands in for block n when the list lacks it, so the order must follow the block
// numbers.
const std::array<const char *, 13> POPUP_BLOCK_DEFAULTS = {
    "0",         "#00ff00", "Arial#9#Bold#0#0#0",
    "center",    "0",       "#cccccc",
    "rectangle", "#000000", "1",
    "2",         "#ffffff", "#000080",
    ""};

// n counts from 1. Block 14 and above have no default and come back empty when missing; a missing
// block 4 gives "center".
std::string popup_block(std::string_view list, int n) {
    std::string out;
    if (GetInlineCode(n, list, out)) return out;
    return n <= static_cast<int>(POPUP_BLOCK_DEFAULTS.size()) ? POPUP_BLOCK_DEFAULTS[n - 1] : "";
}

// Maps the list's border names to CSS keywords. Names without a case of their own, such as the
// default "rectangle", become "solid".
std::string popup_css_border_style(const std::string &name) {
    if (name == "none") return "none";
    if (name == "raised") return "outset";
    if (name == "sunk") return "inset";
    if (name == "ridge" || name == "groove" || name == "double") return name;
    return "solid";
}

// The link's address in the site, or empty; popup links give their own popup list in `extra`.
std::string popup_item_target(std::string_view link_text, std::uint16_t &kind, std::string &extra) {
    // Reset before the early return, so that a caller testing the kind after an empty link does
    // not read an old value.
    kind = 0;
    if (link_text.empty()) return {};
    std::string target = WriteLinkHref(link_text, kind, extra);
    CanonicalizeUrl(target, page_settings().base_flags & BASE_DATA);
    return target;
}

// Ampersands pass unchanged, so an entity typed in a label survives: "&copy; <b>" becomes "&copy;
// &lt;b&gt;".
std::string popup_escaped_label(std::string_view label) {
    std::string out;
    for (char c : label) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

void popup_append_quoted_argument(std::string &out, std::string_view value) {
    out += ",'";
    out += value;
    out += '\'';
}

// Builds the sixteen arguments that follow `this` in the tsPopupShow call, hence the leading
// comma. They are positional, so their order and number must match the page script. Blocks 1, 5, 9
// and 10 go in bare as numbers, the rest as quoted strings, and block 3 alone spreads into five
// font arguments. With no style blocks the call ends in
// 'center',0,'#cccccc','solid','#000000',1,2,'#ffffff','#000080'.
std::string popup_show_arguments(std::string_view list) {
    CssFont font = WriteCssFont(popup_block(list, 3));
    std::string family;
    // A family list may quote its names with apostrophes, which would end the script string early;
    // 'Courier New' goes in as \'Courier New\'.
    for (char c : font.family) {
        if (c == '\'') family += '\\';
        family += c;
    }
    std::string out = "," + popup_block(list, 1);
    popup_append_quoted_argument(out, popup_block(list, 2));
    popup_append_quoted_argument(out, family);
    popup_append_quoted_argument(out, font.size);
    // Weight, style and decoration fall back to the CSS initial keywords, so the script gets a
    // usable value instead of an empty string.
    popup_append_quoted_argument(out, font.weight.empty() ? "normal" : font.weight);
    popup_append_quoted_argument(out, font.style.empty() ? "normal" : font.style);
    popup_append_quoted_argument(out, font.decoration.empty() ? "none" : font.decoration);
    popup_append_quoted_argument(out, popup_block(list, 4));
    out += "," + popup_block(list, 5);
    popup_append_quoted_argument(out, popup_block(list, 6));
    popup_append_quoted_argument(out, popup_css_border_style(popup_block(list, 7)));
    popup_append_quoted_argument(out, popup_block(list, 8));
    out += "," + popup_block(list, 9);
    out += "," + popup_block(list, 10);
    popup_append_quoted_argument(out, popup_block(list, 11));
    popup_append_quoted_argument(out, popup_block(list, 12));
    return out;
}

// Appends item k, counted from 1, to the layer. Its three blocks are 3k-2, 3k-1 and 3k, so item 2
// reads blocks 4, 5 and 6.
void popup_write_item(PageContext &context, std::string &layer, const std::string &items, int k,
                      std::string_view class_name, std::string_view indent, bool right) {
    std::string label, link, image;
    GetInlineCode(3 * k - 2, items, label);
    GetInlineCode(3 * k - 1, items, link);
    GetInlineCode(3 * k, items, image);
    std::string site_image = image.empty() ? "" : CopyFileToSite(image, 0x10);
    std::string in(indent);
    layer += in + "\t<div onmouseover=\"tsPopupOver(this);\" onmouseout=\"tsPopupAway(this);\">\n";
    std::uint16_t kind = 0;
    std::string extra;
    std::string target = popup_item_target(link, kind, extra);
    std::string attributes;
    std::string nested, nested_trigger;
    // For a popup link, `extra` holds the nested list. Its layer goes inside this item's division,
    // ahead of the anchor, and the nested trigger replaces the plain href. When the nested call
    // refuses, through the depth limit or a missing item list, the item falls back to an ordinary
    // link.
    if (kind == LINK_POPUP &&
        WritePopupLayer(context, extra, class_name, in + "\t", nested, nested_trigger)) {
        layer += in + nested;
        attributes = nested_trigger;
    } else {
        attributes = " href=\"";
        append_attribute_escaped(attributes, target);
        attributes += '"';
    }
    layer += in + "\t<a" + attributes + ">\n";
    std::string tag = "<img src=\"" + attribute_escaped(site_image) +
                      "\" border=\"0\" align=\"absmiddle\" hspace=\"4\">";
    // The picture stands before the label unless the list's alignment block is "right"; "center"
    // therefore also puts it in front.
    if (!site_image.empty() && !right) layer += in + "\t" + tag + "\n";
    layer += in + "\t\t" + popup_escaped_label(label);
    if (!site_image.empty() && right) layer += "\n" + in + "\t" + tag;
    layer += "</a></div>\n";
}

} // namespace

// Returns false with both outputs empty when the nesting is too deep or the list has no item
// block; otherwise fills both.
bool WritePopupLayer(PageContext &context, std::string_view list, std::string_view class_name,
                     std::string_view indent, std::string &layer, std::string &trigger) {
    // The outputs are emptied before the list is read, so `list` must not be a view into either of
    // them.
    layer.clear();
    trigger.clear();
    std::string items;
    if (popup_nesting >= POPUP_NESTING_LIMIT) return false;
    if (!GetInlineCode(POPUP_ITEM_LIST_BLOCK, list, items)) return false;
    // Taken only after both refusals, and held until the return so that nested calls made by the
    // items see it.
    PopupNestingLevel level;
    bool right = popup_block(list, 4) == "right";
    const HtmlSaveState &s = save_state();
    bool css = css_build();
    // The class is used only if the document styles really define ".popup"; otherwise the layer
    // carries its border inline.
    bool use_class = css && s.document_styles.count(".popup");
    std::string in(indent);
    layer = in + "<div";
    if (use_class) layer += " class=\"popup\"";
    layer += " style=\"position:absolute; visibility:hidden; z-index:9999; white-space:nowrap; "
             "width:320px;";
    if (!use_class) layer += "border: 1px solid #000000;";
    layer += "\">\n";
    std::string label;
    // The first missing label block ends the list. The label read here only tests for an item;
    // popup_write_item reads it again.
    for (int k = 1; GetInlineCode(3 * k - 2, items, label); ++k)
        popup_write_item(context, layer, items, k, class_name, indent, right);
    layer += in + "</div>\n";

    std::string opener;
    // Only the address of the opener link is used; its kind and any popup list of its own are
    // dropped.
    GetInlineCode(POPUP_OPENER_LINK_BLOCK, list, opener);
    std::uint16_t kind = 0;
    std::string extra;
    std::string target = popup_item_target(opener, kind, extra);
    // Each part begins with a space because the trigger is placed directly after a tag name, as in
    // "<a" + trigger.
    if (!class_name.empty()) trigger += " class=\"" + std::string(class_name) + "\"";
    if (!target.empty()) {
        trigger += " href=\"";
        append_attribute_escaped(trigger, target);
        trigger += '"';
    }
    trigger += " onmouseover=\"tsPopupShow(this" + popup_show_arguments(list) +
               ");\" onmouseout=\"tsPopupHide(this);\"";
    return true;
}

// Writes an invisible player that starts by itself. The embed inside the object serves browsers
// that do not know the object element, so name and loop setting are given in both.
std::string MediaPlayerMarkup(const std::string &name, bool loop) {
    const char *end = empty_element_end();
    const char *looping = loop ? "1" : "0";
    // No codebase: a published page never asks its visitors to install outside code.
    std::string out = "\t<object classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\""
                      "\n\t type=\"application/x-oleobject\" style=\"visibility: hidden;\" "
                      "width=\"0\" height=\"0\">";
    // The param texts leave their tags open; the ending from empty_element_end() closes them.
    auto param = [&](const std::string &text) { out += "\n\t" + text + end; };
    param("<param name=\"AutoStart\" value=\"1\"");
    param(std::string("<param name=\"Loop\" value=\"") + looping + "\"");
    param("<param name=\"ShowControls\" value=\"0\"");
    param("<param name=\"ShowDisplay\" value=\"0\"");
    param("<param name=\"ShowStatusBar\" value=\"0\"");
    param("<param name=\"AnimationAtStart\" value=\"0\"");
    param("<param name=\"FileName\" value=\"" + attribute_escaped(name) + "\"");
    out += "\n\t\t<embed src=\"" + attribute_escaped(name) +
           "\" hidden=\"1\" autostart=\"1\" loop=\"" + looping +
           "\" width=\"0\" height=\"0\"></embed>\n\t</object>\n";
    return out;
}

// The file is copied first because the markup must name the copy in the site, not the source path.
std::string WriteMediaPlayerObject(std::string_view sound_file, bool loop) {
    std::string name = CopyFileToSite(sound_file, 0x20);
    CanonicalizeUrl(name, page_settings().base_flags & BASE_DATA);
    return MediaPlayerMarkup(name, loop);
}

// Lists default attributes for the kind of file, leaving out those the designer's own text already
// names. A designer text with Loop="0" suppresses only the Loop default. Kinds without a row give
// an empty string.
std::string WritePluginAttrs(std::string_view designer, std::string_view indent, int file_kind) {
    std::vector<std::string> row;
    switch (file_kind) {
    case LINKED_VIDEO:
        row = {std::string("PluginsPage=\"") + VIDEO_PLAYER_PAGE + "\"",
               "AnimationAtStart=\"1\"",
               "TransparentAtStart=\"1\"",
               "ShowControls=\"0\"",
               "ShowStatusbar=\"0\"",
               "ShowDisplay=\"0\"",
               "AutoStart=\"1\"",
               "Loop=\"1\"",
               "AutoSize=\"0\""};
        break;
    case LINKED_QUICKTIME:
        row = {"AutoPlay=\"1\"", "Loop=\"1\"", "Controller=\"0\""};
        break;
    case LINKED_FLASH:
        row = {std::string("PluginsPage=\"") + FLASH_PLAYER_PAGE + "\"",
               "Play=\"true\"",
               "Loop=\"true\"",
               "Quality=\"high\"",
               "Scale=\"showall\"",
               "Menu=\"true\""};
        break;
    case LINKED_VRML:
        row = {" vrml_dashboard=false", " sgi_dashboard=false"};
        break;
    default:
        break;
    }
    std::string out;
    for (const std::string &attribute : row) {
        // The name is the part before '='. Trimming matters for the VRML rows, whose entries start
        // with a blank.
        std::string_view name =
            trim_blanks(std::string_view(attribute).substr(0, attribute.find('=')));
        if (text_holds_word(designer, name)) continue;
        out += '\n';
        out += indent;
        out += attribute;
    }
    return out;
}
