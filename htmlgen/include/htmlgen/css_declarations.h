// The CSS declaration writers of positioned pages: each gives one declaration in the pretty
// form of style sheets or the compact form of inline styles, and nothing when the document
// style already gives it to the element's class or tag.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <string>
#include <string_view>

// The element a declaration is written for: its class and tag (either may be empty) and the
// form.
struct CssTarget {
    std::string_view class_name;
    std::string_view tag;
    bool pretty = true;
};

// Whether the rule of the class ("." + name) or of the tag (lower-cased) in the document
// style holds the declaration text.
bool IsDeclarationDefined(std::string_view declaration, std::string_view class_name,
                          std::string_view tag);

std::string WriteCssColor(std::string_view color, const CssTarget &target);
// Style, weight, size and family of the font spec, and its decoration; nothing without a
// family.
std::string WriteCssFontDeclaration(std::string_view font_spec, const CssTarget &target);
// A padding of 0 only where the class or tag rule defines one.
std::string WriteCssPadding(int pixels, int reference, const CssTarget &target);
std::string WriteCssPaddingTop(int pixels, int reference, const CssTarget &target);
// 0 left, 1 center, 2 right.
std::string WriteCssTextAlign(int alignment, const CssTarget &target);
std::string WriteCssVisibility(bool hidden, const CssTarget &target);
std::string WriteCssDisplay(bool block, const CssTarget &target);
// 1 scroll, 2 hidden, 4 auto.
std::string WriteCssOverflow(int mode, const CssTarget &target);
std::string WriteCssBackgroundColor(std::string_view color, const CssTarget &target);
// Style codes: 1 none (solid, width 0), 4 solid (dash kind 1 dotted, 2 dashed), 32 inset,
// 64 outset, 128 ridge, 256 groove, 512 double.
std::string WriteCssBorder(int width, int style, int dash, std::string_view color,
                           const CssTarget &target);
// The rectangle against the reference size (0 by 0 for none).
std::string WriteCssClip(const HtmlRect &rect, int reference_width, int reference_height,
                         const CssTarget &target);
std::string WriteCssSize(const HtmlRect &rect, int reference_width, int reference_height,
                         const CssTarget &target);

// Background repeat modes.
enum : int { REPEAT_TOP_LEFT = 2, REPEAT_FIXED = 4, REPEAT_CENTER = 8 };
std::string WriteCssBackground(bool transparent, std::string_view color, std::string_view image,
                               int repeat_mode, const CssTarget &target);

// Position flags: 2 no width, 4 no height, 8 width in pt under the percent unit, 16 height
// after all.
enum : unsigned {
    POSITION_NO_WIDTH = 2,
    POSITION_NO_HEIGHT = 4,
    POSITION_WIDTH_IN_PT = 8,
    POSITION_HEIGHT = 16
};
// Never left out: every element has its own place.
std::string WriteCssPosition(const HtmlRect &rect, unsigned flags, int reference_width,
                             int reference_height, bool pretty);
