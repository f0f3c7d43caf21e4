/*
 * Builds the CSS rule for one element from its source definition, correcting the rectangle in a
 * fixed order before the place is written. Padding comes off first, then the room above aligned
 * text, then the border, so moving a step changes the numbers every later step sees. Declarations
 * are gathered in three strings: one that equal elements can share as a class, one for the element
 * alone, and the position. The record itself is altered on the way, both its edges and its class
 * name, so code that runs afterwards sees the corrected values.
 */
#include "htmlgen/element_css.h"

#include "htmlgen/attributes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/css_declarations.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/form_writers.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/measures.h"
#include "htmlgen/page_context.h"
#include "htmlgen/picture_records.h"
#include "htmlgen/save_state.h"
#include "htmlgen/style_rules.h"
#include "htmlgen/text_helpers.h"

#include "canvas/text_element.h"
#include "image/cpv2_image.h"
#include "platform/base/system_colours.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t CSS_SELECTOR_WIDTH = 20;
// Twice the shown length is read, because a <br> or a run of tabs shrinks to one character or none
// and the comment should still fill up.
constexpr std::size_t CSS_COMMENT_TAKEN = 48;
constexpr std::size_t CSS_COMMENT_SHOWN = 24;

// Groups of form control kinds the rule treats alike.
enum : std::uint16_t {
    CSS_CONTROL_BUTTONS = CONTROL_BUTTON | CONTROL_RESET | CONTROL_SUBMIT,
    CSS_CONTROL_CHECKS = CONTROL_CHECK_BOX | CONTROL_RADIO,
    CSS_CONTROL_LINES = CONTROL_HIDDEN | CONTROL_PASSWORD | CONTROL_TEXT,
    CSS_CONTROL_WINDOW_COLOURED = CONTROL_HIDDEN | CONTROL_PASSWORD | CONTROL_TEXT |
                                  CONTROL_TEXT_AREA | CONTROL_LIST | CONTROL_COMBO_BOX,
    CSS_CONTROL_PADDED = CONTROL_PASSWORD | CONTROL_TEXT | CONTROL_TEXT_AREA | CONTROL_FILE,
};

bool is_text_kind(std::uint32_t kind) {
    return kind == ELEMENT_TEXT || kind == ELEMENT_TEXT_BLOCK;
}
bool is_image_kind(std::uint32_t kind) {
    return kind == ELEMENT_IMAGE || kind == ELEMENT_BITMAP;
}

// The default scene's content as a comment: one line, no comment marks, at most 24 characters
// and "..." after them.
std::string css_comment(const ElementOutput &e) {
    auto variant = e.variants.find(save_state().scene_view);
    if (variant == e.variants.end()) return {};
    std::string taken = variant->second.substr(0, CSS_COMMENT_TAKEN);
    std::string out;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        char c = taken[i];
        if (c == '\t') {
            // A run of two or three tabs is dropped; any other count writes one space and looks
            // again at the next tab. Four tabs therefore give one space: the first is written, and
            // the remaining three are dropped. A run that reaches the end of the text gives npos,
            // which the next line turns into the characters left.
            std::size_t run = taken.find_first_not_of('\t', i) - i;
            if (run > taken.size()) run = taken.size() - i;
            if (run == 2 || run == 3) {
                i += run - 1;
                continue;
            }
            out += ' ';
        } else if (c == '\n') {
            out += '\\';
        } else if (c == '\r') {
            out += ' ';
        } else if ((c == '/' && i + 1 < taken.size() && taken[i + 1] == '*') ||
                   (c == '*' && i + 1 < taken.size() && taken[i + 1] == '/')) {
            // Copied as it stands, a closing mark in the content would end the CSS comment early
            // and leave the rest to be parsed as declarations. Two spaces keep the length.
            out += "  ";
            ++i;
        } else if (taken.compare(i, 4, "<br>") == 0) {
            out += '\\';
            // The loop adds one more, so the four characters of the tag are passed in total.
            i += 3;
        } else if (taken.compare(i, 6, "<br />") == 0) {
            out += '\\';
            i += 5;
        } else {
            out += c;
        }
    }
    if (out.size() > CSS_COMMENT_SHOWN) out = out.substr(0, CSS_COMMENT_SHOWN) + "...";
    return out;
}

// The width for a border that gives none of its own. The file control's exception has to come
// first, since style 32 would otherwise get 2 from the next test. Style 512 gives 3, and a style
// such as 4 falls through to 1.
int border_width_of_style(std::uint32_t style, std::uint16_t control) {
    if ((control & CONTROL_FILE) && style == 32) return 0;
    if (style == 0 || (style & (128 | 256 | 64 | 32))) return 2;
    if (style & 512) return 3;
    if (style == 1) return 0;
    return 1;
}

// The fill's picture for an element that has none of its own.
std::string fill_picture(const PageContext &context, const ElementOutput &e, GpkObject *o,
                         bool no_height) {
    // Image kinds already show a picture as their content, so a fill is exported only for the
    // others.
    if (is_image_kind(e.kind) || !o->texture) return {};
    int kind = HtmlTextureKind(o->texture);
    if (!(kind & (2 | 4 | 8))) return {};
    HtmlRect area{};
    if (!GetElementRect(context, o, area, false)) return {};
    if (kind == 2) {
        // When the height is left to the browser, the rectangle's own height says nothing about
        // the drawn one. The height of one line in the element's font stands in, with 30 added for
        // buttons and 10 for the rest: a line of 16 gives 46 or 26.
        if (no_height) {
            int w = 0, h = 0;
            MeasureText("|", o->font_spec ? o->font_spec : "", &w, &h);
            area.bottom = area.top + h + ((e.control_kind & CSS_CONTROL_BUTTONS) ? 30 : 10);
        }
        // A gradient along one axis needs only a narrow strip, 16 wide or 16 high. An angle of 180
        // narrows the width; 270 leaves 90 in the first test and 0 in the second, so it cuts the
        // height. A slanted angle such as 45 keeps the whole area.
        int angle = HtmlGradientAngle(o->texture);
        if (angle % 180 == 0)
            area.right = area.left + 16;
        else if (angle % 90 == 0)
            area.bottom = area.top + 16;
    }
    std::string name = ExportFillPicture(o->texture, area);
    if (!name.empty()) CanonicalizeUrl(name, page_settings().base_flags & BASE_DATA);
    return name;
}

// True when the style class names a background colour and does not also declare itself
// transparent; a missing "transparent" attribute counts as not transparent.
bool style_sets_background(const GpkObject *o) {
    if (!o->styleclass) return false;
    if (!GetHtmlAttribute(o->styleclass, nullptr, "bgc", ACCEPT_TEXT)) return false;
    return GetHtmlAttribute(o->styleclass, nullptr, "transparent", ACCEPT_TEXT).value_or("") !=
           "yes";
}

// Decides whether a background declaration is written at all; leaving it out lets the class or the
// browser's default show.
bool needs_background(const ElementOutput &e, const GpkObject *o, bool transparent,
                      const std::string &picture) {
    std::uint16_t control = e.control_kind;
    if (is_text_kind(e.kind)) {
        if (!picture.empty() || !transparent) return true;
        // A transparent text still needs the declaration when its style class sets a colour,
        // because that colour would otherwise show behind the text.
        return style_sets_background(o);
    }
    // A bitmap's picture is its background: without it the element shows nothing.
    if (e.kind == ELEMENT_BITMAP && !picture.empty()) return true;
    // The class name may be the shared one given in step 12, so this answer depends on the
    // function being called after that step.
    if (is_image_kind(e.kind)) return !e.class_name.empty() || !transparent;
    if (e.kind == ELEMENT_FORM_FIELD) {
        if (control & CSS_CONTROL_CHECKS) return false;
        if (!picture.empty()) return true;
        // A colour equal to the system's own is taken as the control's default and not written, so
        // only a changed colour reaches the page.
        if (control & CSS_CONTROL_WINDOW_COLOURED) return o->bgc != GetSysColor(COLOR_WINDOW);
        if (control & CSS_CONTROL_BUTTONS) return o->bgc != GetSysColor(COLOR_BTNFACE);
        return !transparent;
    }
    return true;
}

} // namespace

// On return the record's rectangle is the one written to the page, no longer the object's own, so
// a second call on the same record would take paddings and borders off again. The class name is
// filled in only if it was empty.
std::string WriteElementCss(PageContext &context, ElementOutput &e, int &reference_width,
                            int &reference_height, std::string_view identifier,
                            std::string_view tag, bool close) {
    GpkObject *o = e.source;
    // A drawing-list entry has no definition of its own; it is placed and shown all the same.
    if (!o) return {};
    const HtmlSaveState &s = save_state();
    const bool text = is_text_kind(e.kind), field = e.kind == ELEMENT_FORM_FIELD;
    const bool group = e.kind == ELEMENT_FORM, fills_box = e.kind == ELEMENT_FILLS_BOX;
    const std::uint16_t control = e.control_kind;
    const char *font = o->font_spec ? o->font_spec : "";

    // 1. The source's settings and its style class.
    bool transparent = o->transparent != 0;
    std::uint32_t style = o->border & BORDER_STYLE_MASK;
    int dash = o->line_style, width = o->line_width;
    int padding = o->padding;
    int justification = 0, vertical = 0;
    HtmlGetTextLayout(o, &justification, &vertical);
    std::string style_class = ElementMapClass(o);
    // A class name set here, or by the caller beforehand, also keeps the element out of the
    // sharing in step 12.
    if (e.class_name.empty()) e.class_name = style_class;
    const CssTarget target{style_class, tag, true};

    // 2. Em lengths are against the font's size.
    if (s.unit == UNIT_EM) {
        // Both references get the same size, as an em is one length for both axes. Elements
        // without a font of their own count against 12.
        int size = text || field ? FontSizeFromSpec(font) : 12;
        reference_width = reference_height = size;
    }

    // 3. Paddings, and borders the browser would draw otherwise.
    if (!text && !field && !(control & CSS_CONTROL_PADDED)) padding = 0;
    std::uint32_t shape = shape_of(o->type);
    // Style 1 matches neither the default width test nor the "style >= 2" test of step 9, so a
    // shape keeps its full rectangle.
    if (GeneratedElementOf(o->type) == GENERATES_SHAPE) transparent = true, style = 1;
    // A CSS border frames the upright box, which would not fit a picture turned by, say, 45
    // degrees. Quarter turns keep their border unless there is a shadow.
    if (shape == G_IMAGE && ((o->image && o->image->GetRotation() % 90 != 0) || o->shadow))
        style = 1;

    // 4. The default sizes of form controls are left to the browser.
    unsigned flags = 0;
    // Taken before any correction; the size tests below and the room test in step 7 all go by
    // these original measures.
    int box_w = e.right - e.left, box_h = e.bottom - e.top;
    if (field) {
        if ((control & CSS_CONTROL_BUTTONS) && box_h == 22) flags |= POSITION_NO_HEIGHT;
        // A captioned box is drawn at its own size; the caption's label stands beside it.
        const bool captioned = (control & CSS_CONTROL_CHECKS) && !FormFieldCaption(o).empty();
        if ((control & CSS_CONTROL_CHECKS) && (box_w == 17 || captioned)) {
            flags |= POSITION_NO_WIDTH;
            // Both edges move, so the box sits one unit lower at the same height.
            ++e.top, ++e.bottom;
        }
        if ((control & CSS_CONTROL_LINES) && (box_h == 16 || box_h == 17)) {
            flags |= POSITION_NO_HEIGHT;
            padding = std::max(padding, 2);
        }
        if (control & CONTROL_TEXT_AREA) padding = std::max(padding, 2);
        if ((control & CONTROL_COMBO_BOX) && (box_h == 16 || box_h == 17))
            flags |= POSITION_NO_HEIGHT;
        if (control & CONTROL_FILE) {
            if (box_w == 164) flags |= POSITION_NO_WIDTH;
            if (box_h == 18 || box_h == 17) flags |= POSITION_NO_HEIGHT;
            padding = std::max(padding, 2);
        }
    }

    // 5, 6. Colours and the background picture.
    std::string background = FormatHtmlColor(o->bgc), border_colour = FormatHtmlColor(o->bdc);
    std::string picture = e.background;
    // Needs the flags of step 4, because the picture's height depends on whether the control's
    // height is left out.
    if (picture.empty()) picture = fill_picture(context, e, o, flags & POSITION_NO_HEIGHT);

    // 7. A padding that leaves no room is dropped.
    std::string own;
    // A box 20 wide with a padding of 10 has no room left, so the padding goes. The explicit 0 is
    // written so that a padding from elsewhere does not take its place.
    if (2 * padding >= box_w || 2 * padding >= box_h) {
        if (padding > 0) own += context.FormatCssDeclaration("padding", "0", true);
        padding = 0;
    } else {
        // CSS width and height exclude the padding, so both sides come off the size while left and
        // top stay: 100 wide with a padding of 5 becomes 90.
        e.right -= 2 * padding;
        e.bottom -= 2 * padding;
    }

    // 8. Vertical alignment of plain text, as a top padding.
    int top_padding = 0;
    if (e.kind == ELEMENT_TEXT && o->text_kind != TEXT_KIND_HTML && (vertical & (8 | 16)) &&
        o->text && o->text->text) {
        int text_w = e.right - e.left, text_h = e.bottom - e.top;
        // Kept apart because the measuring call below overwrites text_h with the text's own
        // height.
        int height = e.bottom - e.top;
        MeasureTextSize(o->text->text, font, &text_w, &text_h);
        // Bit 8 centres and bit 16 sets the text at the bottom. For a height of 100 and a text of
        // 40, centring gives 50 - 20 = 30 and the bottom gives 60. A text too tall for the box
        // gets 2 when centred, 0 at the bottom.
        if (vertical & 8)
            top_padding = text_h >= height ? 2 : height / 2 - text_h / 2;
        else
            top_padding = std::max(0, height - text_h);
        // Only the extra room comes off the height, as step 7 already took the padding. The
        // padding is added afterwards because the padding-top declaration replaces the general one
        // at the top edge.
        e.bottom -= top_padding;
        top_padding += padding;
    }

    // 9. Border widths and what they take of the rectangle.
    if ((style == 0 || (style & (4 | 32 | 64 | 128 | 256 | 512))) && width < 1)
        width = border_width_of_style(style, control);
    if (field) {
        if (style == 0 && (control & CONTROL_COMBO_BOX)) e.right += 4;
        if (width > 0) {
            // The box moves out by the border and keeps its size, so the border lies around the
            // old rectangle. Browsers count a button's border inside its width, so a button also
            // grows: 10 to 90 with a border of 2 becomes 8 to 92.
            e.left -= width, e.right -= width, e.top -= width, e.bottom -= width;
            if (control & CSS_CONTROL_BUTTONS) e.right += 2 * width, e.bottom += 2 * width;
        }
    } else if (style >= 2) {
        // An HTML text keeps its outer edge and loses the border from the inside: 10 to 110 with a
        // border of 3 becomes 10 to 104. Other kinds become 7 to 107, with the border outside the
        // old rectangle.
        if (text && o->text_kind == TEXT_KIND_HTML)
            e.right -= 2 * width, e.bottom -= 2 * width;
        else
            e.left -= width, e.right -= width, e.top -= width, e.bottom -= width;
    }

    // 10. How a background picture repeats.
    int repeat = 0;
    if (e.kind == ELEMENT_TEXT_BLOCK || e.kind == ELEMENT_BITMAP) repeat = REPEAT_TOP_LEFT;
    // Comes last so that the em unit overrides the choice made for the kind.
    if (s.unit == UNIT_EM) repeat = REPEAT_CENTER;

    // 11. The part a class of equal elements can hold.
    std::string part;
    if (text || field) part += WriteCssFontDeclaration(font, target);
    if (text || field) part += WriteCssColor(FormatHtmlColor(o->fgc), target);
    if (text) {
        // Other alignments are written only when a style class is present, since it could have set
        // a different one.
        if (justification == 1 || justification == 2 || !style_class.empty())
            part += WriteCssTextAlign(justification, target);
        if (!s.overflow) part += WriteCssOverflow(2, target);
    }
    if (!group) part += WriteCssBorder(width, static_cast<int>(style), dash, border_colour, target);
    if ((text || field || fills_box) && padding > 0)
        part += WriteCssPadding(padding, reference_width, target);
    if (is_image_kind(e.kind)) part += WriteCssPadding(0, reference_width, target);
    if (e.kind == ELEMENT_BITMAP && e.bottom - e.top < 24) {
        // Step 9 left the size without the border, so the clip adds it back: 100 by 10 with a
        // border of 1 is clipped at 102 by 12.
        int grow = style >= 2 ? 2 * width : 0;
        part += WriteCssClip({0, 0, e.right - e.left + grow, e.bottom - e.top + grow},
                             reference_width, reference_height, target);
    }
    if (is_image_kind(e.kind) && s.unit == UNIT_EM)
        part += context.FormatCssDeclaration("font-size", "1em", true);
    if (fills_box) {
        part += context.FormatCssDeclaration("width", "100%", true);
        part += context.FormatCssDeclaration("height", "100%", true);
        if (padding == 0) part += WriteCssPadding(10, reference_width, target);
        if (style == 0) part += context.FormatCssDeclaration("border-width", "  0px", true);
    }

    // 12. Equal elements share one class.
    if (!part.empty() && e.class_name.empty()) {
        e.class_name = GetSharedCssClass(context, part);
        part.clear();
    }

    // 13, 14. The element's own declarations.
    if (e.kind == ELEMENT_BITMAP && !picture.empty()) transparent = true;
    if (!group && needs_background(e, o, transparent, picture))
        own += WriteCssBackground(transparent, background, picture, repeat, target);
    if (top_padding > 0) own += WriteCssPaddingTop(top_padding, reference_height, target);
    if (e.initially_hidden) own += WriteCssVisibility(true, target);
    // The definition's own "css" text comes after the generated declarations and so wins over
    // them, but the position is appended later and wins over it.
    const bool defined = o->definition && o->definition != MUSYM && o->definition != nil_symbol();
    if (!group && defined)
        if (auto css = GetElementAttributeText(o->definition, "css"))
            WriteAttributeText(own, *css, "\n\t", "\t");

    // 15. The place.
    std::string position;
    // A box that fills its parent is sized by the 100% declarations of step 11 and gets no place.
    if (!fills_box) {
        if (is_image_kind(e.kind) && s.unit == UNIT_PC)
            flags |= e.link.empty() ? POSITION_WIDTH_IN_PT : POSITION_NO_HEIGHT;
        position = WriteCssPosition({e.left, e.top, e.right, e.bottom}, flags, reference_width,
                                    reference_height, true);
    }
    // Possible for a filling box whose declarations all went into the shared class; that class
    // name stays in the record.
    if (part.empty() && own.empty() && position.empty()) return {};

    // 16. The rule.
    std::string selector;
    // With tag "DIV" and identifier "e12" the selector is "div#e12", filled with spaces to 20
    // columns. Without a tag no "#" is added, and the identifier is the whole selector.
    if (!tag.empty()) selector = lower_ascii(tag) + "#";
    selector += identifier;
    if (selector.size() < CSS_SELECTOR_WIDTH) selector.resize(CSS_SELECTOR_WIDTH, ' ');
    std::string rule = selector + "{";
    if (std::string comment = css_comment(e); !comment.empty()) rule += " /* " + comment + " */";
    rule += part + own + position + "\n";
    // An unclosed rule lets the caller add declarations. The extra rule and the link entry below
    // are then skipped, as a second rule would land inside the open one.
    if (close) rule += "\t}\n";

    // An HTML text's paragraphs, lists and tables keep the spacing the canvas gives them: the
    // site sheet's universal rule takes every margin and padding away.
    if (close && text && o->text_kind == TEXT_KIND_HTML) {
        // The filling spaces are cut off before " *" is added, and the result is filled up again.
        std::string blocks = selector.substr(0, selector.find_last_not_of(' ') + 1) + " *";
        if (blocks.size() < CSS_SELECTOR_WIDTH) blocks.resize(CSS_SELECTOR_WIDTH, ' ');
        rule += blocks + "{" + context.FormatCssDeclaration("margin", "revert", true) +
                context.FormatCssDeclaration("padding", "revert", true) + "\n\t}\n";
    }

    // 17. Links inside a styled text lose the class's box.
    if (close && !tag.empty() && text && !style_class.empty() &&
        e.link.find("<a ") != std::string::npos) {
        // The trailing space ends the name, so ".a " is not found inside ".ab " and each class
        // enters the list once.
        std::string entry = "." + style_class + " ";
        HtmlSaveState &state = save_state();
        if (state.link_reset_list.find(entry) == std::string::npos) state.link_reset_list += entry;
    }
    return rule;
}
