// Lengths in DHTML pages are unitless pixels, as the browsers of quirks mode read them.
#include "htmlgen/positioned_content.h"

#include "htmlgen/element_animation.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_composer.h"
#include "htmlgen/element_filters.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/html_rects.h"
#include "htmlgen/navigation_pages.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_classes.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "canvas/text_element.h"
#include "image_export/object_shadow.h"
#include "records/gpk_records.h"

#include <string>
#include <vector>

namespace {

// Writes the body of a DHTML page by turning element records into absolutely placed divisions.
// WritePositionedContent first lets ShiftFooterFrameContent move the records on a framed footer
// page, then feeds them in reverse to one ContentWriter, which picks a writer by record kind and
// gathers the markup. Hidden form fields may be held back and written after the divisions, with
// the scene panel between. The page settings and the save state are shared with the rest of the
// run, and both can be changed here: the page's text colour, and the footer mode with its content
// bounds.
constexpr int CONTENT_FOOTER_AUTO = 8, CONTENT_FOOTER_LEFT = 16, CONTENT_FOOTER_RIGHT = 32,
              CONTENT_FOOTER_TOP = 64, CONTENT_FOOTER_BOTTOM = 128;
constexpr std::uint16_t CONTENT_PAGE_CONTAINER = 2;
constexpr int SCENE_ICON_IMAGE = 2;
constexpr const char *SCENE_ICON_FILE = "zarnScene_ICO.GIF";

std::string content_attribute(const char *name, const std::string &value) {
    return std::string(" ") + name + "=\"" + attribute_escaped(value) + "\"";
}

// Size comes from the edges: left 10, top 20, right 110, bottom 50 gives width 100 and height 30.
// The closing semicolon lets callers append further declarations.
std::string division_place(const ElementOutput &e) {
    return "position:absolute;left:" + std::to_string(e.left) + ";top:" + std::to_string(e.top) +
           ";width:" + std::to_string(e.right - e.left) +
           ";height:" + std::to_string(e.bottom - e.top) + ";";
}

// An object that is null, has no definition or carries no events gives an empty string.
std::string content_events(const GpkObject *o) {
    if (!o || !o->definition) return {};
    return GetElementAttributeText(o->definition, "java_events").value_or("");
}

// The footer page is numbered one past the last page, so it is page 6 on a site of five pages.
bool content_footer_page() {
    const HtmlSaveState &s = save_state();
    return s.current_page == s.page_count + 1 && (s.footer_mode & FOOTER_FRAME_MASK);
}

// The side of an automatic footer, from the content's shape and where its objects lie.
int choose_footer_side(const DhtmlPageContext &context) {
    const HtmlSaveState &s = save_state();
    const HtmlRect &c = s.content_bounds;
    const int page_w = s.page_rect.right - s.page_rect.left;
    const int page_h = s.page_rect.bottom - s.page_rect.top;
    const int w = c.right - c.left, h = c.bottom - c.top;
    int side = 0;
    // Shape decides first: content wider than half the page goes to the top, otherwise content
    // taller than half goes to the left. On an 800 by 600 page, content 500 wide is a top footer
    // whatever its height.
    if (w > page_w / 2) {
        side = CONTENT_FOOTER_TOP;
    } else if (h > page_h / 2) {
        side = CONTENT_FOOTER_LEFT;
    } else {
        // Small content is judged by its objects: how many start in the left half and how many in
        // the upper half, measured against half of the content's right and bottom edges.
        int left = 0, above = 0;
        for (const GpkObject *o = context.window->gpkList->first; o; o = o->z_next) {
            if (!is_writable_object(o)) continue;
            if (o->x < c.right / 2) ++left;
            if (o->y < c.bottom / 2) ++above;
        }
        // Objects in a row tend to share the upper half, objects in a column the left half. Counts
        // of 2 left and 3 above give the top, 3 left and 1 above the left side. Equal counts over
        // one leave it to the longer dimension, and a square goes left.
        if (left <= 1 || left < above)
            side = CONTENT_FOOTER_TOP;
        else if (above <= 1 || left > above)
            side = CONTENT_FOOTER_LEFT;
        else
            side = w > h ? CONTENT_FOOTER_TOP : CONTENT_FOOTER_LEFT;
    }
    // Content that starts beyond the middle of the page belongs to the opposite side: on a page
    // 600 high, a top of 400 turns the top into the bottom. Only one of these two tests can apply.
    if (side == CONTENT_FOOTER_TOP && c.top > page_h / 2) side = CONTENT_FOOTER_BOTTOM;
    if (side == CONTENT_FOOTER_LEFT && c.left > page_w / 2) side = CONTENT_FOOTER_RIGHT;
    return side;
}

// Collects the markup of one page. The shifts must be set before the first record is written,
// since text() needs them to compare moved records with objects that did not move.
struct ContentWriter {
    DhtmlPageContext &context;
    int shift_x = 0, shift_y = 0;
    std::string out, hidden_fields;

    // Called before the identifier and the hidden state are read, so that whatever the two writers
    // leave in the record reaches the markup.
    void effects(ElementOutput &e) {
        WriteDhtmlAnimation(context, e);
        WriteIeFilters(e);
    }
    // A link text need not open an anchor; without this test such a link would leave a stray
    // closing tag.
    void close_link(const ElementOutput &e) {
        if (e.link.find("<a ") != std::string::npos) out += "</a>";
    }
    void embed(ElementOutput &e) {
        out += "\t<div style=\"" + division_place(e) + "\">" + ComposeElementMarkup(context, e) +
               "\n\t</div>\n";
    }
    // The padding that keeps the text at its object place and its vertical alignment.
    void text_layout(const ElementOutput &e, const GpkObject *o, int &pad_left, int &pad_top) {
        // Appends to a style attribute that the caller has already opened, and adds to paddings
        // the caller has already set.
        if (!o->text) return;
        int justification = 0, vertical = 0;
        HtmlGetTextLayout(o, &justification, &vertical);
        if (justification == 1) out += "text-align:center;";
        if (justification == 2) out += "text-align:right;";
        // Only the values 8 (middle) and 16 (bottom) need a padding. HTML text is left out, as its
        // size is not that of its source text.
        if ((vertical != 8 && vertical != 16) || o->text_kind == TEXT_KIND_HTML) return;
        const int height = e.bottom - e.top;
        // Starts from the box's own size, so a measurement that leaves these values alone adds no
        // padding.
        int text_w = e.right - e.left, text_h = height;
        KelGetTextSize(o->text->text ? o->text->text : "", o->font_spec ? o->font_spec : "",
                       &text_w, &text_h);
        // In a box 100 high, text 40 high gets 50 - 20 = 30 for the middle and 60 for the bottom.
        // Text taller than the box gives a negative value, and text() writes only positive
        // paddings.
        pad_top += vertical == 8 ? (height >> 1) - (text_h >> 1) : height - text_h;
    }
    void text(ElementOutput &e) {
        HtmlPageSettings &p = page_settings();
        const HtmlSaveState &s = save_state();
        GpkObject *o = e.source;
        const std::string events = content_events(o);
        std::string class_name = e.class_name;
        if (class_name.empty()) class_name = GetTextStyleClass(context, 1, o, 0, 0, 0);
        // The settings belong to the whole page: if no colour is set yet, the first unlinked text
        // written supplies it, and later ones leave it alone.
        if (p.text_color.empty() && e.link.empty()) p.text_color = FormatHtmlColor(o->fgc);
        int pad_left = 0, pad_top = 0;
        // With a shadow the record can begin outside the object, and the padding puts the text
        // back. The record was moved by minus the shift while the object kept its place, so the
        // shift comes off again: object x 100, record left 95 moved by 60 to 35, gives 100 - 35 -
        // 60 = 5.
        if (o->shadow) pad_left = o->x - e.left - shift_x, pad_top = o->y - e.top - shift_y;
        effects(e);
        if (e.initially_hidden) e.identifier = "e" + std::to_string(e.serial);
        // The link's style class is requested under the record's serial, and the division takes
        // its id from the same number, "e12" for serial 12. Sites with several scenes and a scene
        // file skip this.
        if (!e.link.empty() && !(s.scene_count > 1 && s.scene_file)) {
            GetLinkStyleClass(context, 1, o, e.serial);
            e.identifier = "e" + std::to_string(e.serial);
        }
        out += "\t<div";
        if (!e.identifier.empty()) out += content_attribute("id", e.identifier);
        out += content_attribute("class", class_name) + " style=\"" + division_place(e);
        text_layout(e, o, pad_left, pad_top);
        if (pad_left > 0) out += "padding-left:" + std::to_string(pad_left) + ";";
        if (pad_top > 0) out += "padding-top:" + std::to_string(pad_top) + ";";
        if (!e.background.empty()) {
            if (e.background[0] == '#') {
                out += "background-color:" + e.background + ";";
            } else {
                std::string image;
                // A bracket in the file name would otherwise end the url( ) early.
                QuoteIfBrackets(e.background, image);
                out += "background-image:url(" + image + ");";
            }
        } else if (o->shadow && !o->shadow->offsetX && !o->shadow->offsetY &&
                   !o->shadow->intensity && !o->shadow->diffusion) {
            // A shadow without offset, intensity or diffusion shows nothing beside the object, so
            // its colour serves as a plain background.
            out += "background-color:" + FormatHtmlColor(o->shadow->colour) + ";";
        }
        if (e.initially_hidden) out += "visibility:hidden;";
        out += "\"";
        // Event text containing '<' is markup, not attributes. It then becomes the content of the
        // division, and neither the link nor the element's own text is written.
        if (events.find('<') == std::string::npos) {
            WriteAttributeText(out, events, " ", "\t ");
            out += ">";
            if (!e.link.empty()) out += "\n" + e.link;
            out += ComposeElementMarkup(context, e);
            close_link(e);
        } else {
            WriteAttributeText(out, events, ">\n\t\t", "\t\t");
        }
        out += "\n\t</div>\n";
    }
    void picture(ElementOutput &e) {
        out += "\t<div";
        effects(e);
        // Hidden pictures and those at the head of a preload chain need an id by which a script
        // can find them.
        if (e.initially_hidden || (e.source && chain_mark(e.source) == CHAIN_PRELOAD_HEAD))
            e.identifier = "e" + std::to_string(e.serial);
        if (!e.identifier.empty()) out += content_attribute("id", e.identifier);
        out += " style=\"" + division_place(e);
        if (e.initially_hidden) out += "visibility:hidden;";
        out += "\">";
        if (!e.link.empty()) out += "\n" + e.link;
        // A background is painted by a one-cell table around the picture, as a colour if it starts
        // with '#' and as an image otherwise. The link opens before the table, so below the table
        // has to close before the link does.
        const bool table = !e.background.empty();
        if (table) {
            out +=
                "\n\t\t<table border=0 cellpadding=0 cellspacing=0><tr><td width=" +
                std::to_string(e.right - e.left) + " height=" + std::to_string(e.bottom - e.top) +
                content_attribute(e.background[0] == '#' ? "bgcolor" : "background", e.background) +
                ">&nbsp;";
        }
        out += ComposeElementMarkup(context, e);
        if (table) out += "\n\t\t</td></tr></table>";
        close_link(e);
        out += "\n\t</div>\n";
    }
    void field(ElementOutput &e) {
        const HtmlPageSettings &p = page_settings();
        const std::string tag = e.opening + e.attributes;
        // Both spellings of the type are accepted, but the search is case-sensitive and expects
        // lower case.
        const bool hidden = tag.find("type=hidden", 1) != std::string::npos ||
                            tag.find("type=\"hidden\"", 1) != std::string::npos;
        // A hidden field shows nothing and needs no division. Unless the page flag asks for it in
        // place, it is kept for WritePositionedContent to write after the divisions.
        if (hidden && !e.form) {
            std::string markup = ComposeElementMarkup(context, e) + "\n";
            if (p.form_flags & CONTENT_PAGE_CONTAINER)
                out += markup;
            else
                hidden_fields += markup;
            return;
        }
        // A control that has neither the page-wide form nor one of its own is wrapped in a form
        // inside its division.
        const bool own_form = !(p.form_flags & FORM_FLAG_PAGE_FORM) && !e.form;
        out += "\t<div";
        if (!e.class_name.empty()) out += content_attribute("class", e.class_name);
        out += " style=\"" + division_place(e) + "\">";
        if (own_form) out += "<form>";
        out += ComposeElementMarkup(context, e) + "\n\t";
        if (own_form) out += "</form>";
        out += "</div>\n";
    }
    // Kinds without a case here write nothing, so a new kind of record has to be added or it will
    // be absent from the page.
    void record(ElementOutput &e) {
        switch (e.kind) {
        case ELEMENT_MEDIA:
        case ELEMENT_LINKED_MEDIA:
        case ELEMENT_FLASH:
            return embed(e);
        case ELEMENT_TEXT:
            // text() reads the source object without testing it, so a text record without one is
            // passed over.
            if (e.source) text(e);
            return;
        case ELEMENT_IMAGE:
        case ELEMENT_BITMAP:
            return picture(e);
        case ELEMENT_FORM_FIELD:
            return field(e);
        default:
            return;
        }
    }
};

// Returns line n, counted from 1, of a list separated by CR LF. "Day\r\nNight" gives "Day",
// "Night" and then an empty string for 3, the same answer as for a blank line.
std::string scene_line(const std::string &list, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        std::size_t end = list.find("\r\n", start);
        if (end == std::string::npos) return {};
        start = end + 2;
    }
    std::size_t end = list.find("\r\n", start);
    return list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Dereferences both the scene file and the scene list, so the caller must have checked them.
std::string scene_panel() {
    const HtmlSaveState &s = save_state();
    std::string name = SaveBuiltInIcon(SCENE_ICON_IMAGE, SCENE_ICON_FILE);
    std::string out = "\t<div style=\"position:absolute;left:0;top:0;\">\n"
                      "\t\t<a href=\"javascript:void(0);\" OnClick=\"tsSceneMonitor();\">\n"
                      "\t\t<img src=\"" +
                      name +
                      "\" alt=\"Scene Preview Monitor\" border=0 vspace=4 hspace=4></a>\n"
                      "\t</div>\n"
                      "\t<div id=\"SceIdx\" style=\"position:absolute;left:24;top:0;"
                      "layer-background-color:#c0c0c0;background-color:#c0c0c0;"
                      "border:1px solid #000000;padding:0 2 2 2;\">\n"
                      "\t\t<table><form><tr><td>\n"
                      "\t\t<div><font face=\"Arial\" size=2><b>" +
                      *s.scene_file + "</b></font></div>\n";
    std::string options;
    int lines = 0;
    // The first empty line ends the list, even if more lines follow it. The option value is the
    // line number, which is what tsSceneSelect receives.
    for (int n = 1;; ++n) {
        std::string line = scene_line(*s.scene_list, n);
        if (line.empty()) break;
        options +=
            "\t\t<option value=" + std::to_string(n) + "> &nbsp;" + line + "&nbsp;</option>\n";
        lines = n;
    }
    // Keeps the list between 2 and 4 rows: one scene gives 2, three give 3, nine give 4. At size 1
    // browsers would show a drop-down instead of an open list.
    const int size = lines < 2 ? 2 : lines > 4 ? 4 : lines;
    out += "\t\t<select name=sceneLst size=" + std::to_string(size) +
           " onChange=\"tsSceneSelect(this.options[this.selectedIndex].value)\">\n" + options +
           "\t\t</select>\n\t\t</td></tr></form></table>\n\t</div>\n";
    return out;
}

} // namespace

// Must run once per footer page: it mirrors the margins, so a second call would compute the
// opposite shift and move everything back.
void ShiftFooterFrameContent(DhtmlPageContext &context, int &shift_x, int &shift_y) {
    HtmlSaveState &s = save_state();
    shift_x = shift_y = 0;
    if (!content_footer_page()) return;
    // The chosen side is stored in the save state, so later readers find a definite side instead
    // of the automatic mode.
    if (s.footer_mode == CONTENT_FOOTER_AUTO) s.footer_mode = choose_footer_side(context);
    HtmlRect &c = s.content_bounds;
    // The margin on the far side becomes the margin on the near side. On a page 800 wide, content
    // from 600 to 780 gives 600 + 780 - 800 = 580 and ends up from 20 to 200. Left and top footers
    // stay where they are.
    if (s.footer_mode == CONTENT_FOOTER_RIGHT)
        shift_x = c.left + c.right - (s.page_rect.right - s.page_rect.left);
    if (s.footer_mode == CONTENT_FOOTER_BOTTOM)
        shift_y = c.top + c.bottom - (s.page_rect.bottom - s.page_rect.top);
    if (!shift_x && !shift_y) return;
    for (auto &e : context.elements) {
        e->left -= shift_x, e->right -= shift_x;
        e->top -= shift_y, e->bottom -= shift_y;
    }
    // The bounds move together with the records so that the two keep agreeing.
    c = {c.left - shift_x, c.top - shift_y, c.right - shift_x, c.bottom - shift_y};
}

std::string WritePositionedContent(DhtmlPageContext &context) {
    const HtmlSaveState &s = save_state();
    const HtmlPageSettings &p = page_settings();
    ContentWriter w{context, 0, 0, {}, {}};
    // Comes before the loop because the divisions take their place from the records' edges.
    ShiftFooterFrameContent(context, w.shift_x, w.shift_y);
    // The records were made from the top of the z-order down; later divisions paint over earlier
    // ones, so they are written from the bottom up.
    for (auto it = context.elements.rbegin(); it != context.elements.rend(); ++it)
        w.record(**it);
    // Written after the records, so the panel paints over them; the tests on the scene file and
    // list also guard the pointers scene_panel reads.
    if (s.scene_count > 1 && s.scene_file && context.scene_content && s.scene_list)
        w.out += scene_panel();
    // The held-back fields share one form, which is left out when the page already has a form
    // around its content.
    if (!w.hidden_fields.empty()) {
        if (!(p.form_flags & FORM_FLAG_PAGE_FORM)) w.out += "\n\t<form>";
        w.out += w.hidden_fields;
        if (!(p.form_flags & FORM_FLAG_PAGE_FORM)) w.out += "\n\t</form>\n";
    }
    return w.out;
}
