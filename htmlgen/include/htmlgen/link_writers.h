// The link writers: an element's link text in the link language becomes its target, kind,
// attributes, opening anchor, target window and tooltip.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <cstdint>
#include <string>
#include <string_view>

class PageContext;
struct GpkObject;

// Link kinds, single bits.
enum : std::uint16_t {
    LINK_URL = 1,
    LINK_FILE = 2,
    LINK_EMAIL = 4,
    LINK_EMBED = 8,
    LINK_IMAGE = 0x10,
    LINK_SCRIPT = 0x20,
    LINK_ROLLOVER = 0x40,
    LINK_PAGE = 0x80,
    LINK_BOOKMARK = 0x100,
    LINK_POPUP = 0x200,
    LINK_NEW_WINDOW = 0x8000,
};

// The target of a link text; ORs its kind into `kind` and gives the script, anchor or popup
// text in `extra` (empty for none). A text without a keyword is no link.
std::string WriteLinkHref(std::string_view link_text, std::uint16_t &kind, std::string &extra);
// The attribute text of the object's link: href, anchor name, rollover handlers and the
// designer's own link attributes; empty for none.
std::string WriteMediaLink(const GpkObject *object, std::uint16_t element, bool with_href,
                           std::uint16_t &kind);
// The object's opening anchor, the designer's own markup, or empty.
std::string WriteOpeningAnchor(PageContext &context, const GpkObject *object,
                               std::string_view indent, std::uint16_t element);
void WriteLinkTarget(std::string &out, std::string_view link_attributes, std::uint16_t kind,
                     std::string_view designer_text);
// The tooltip (title) or alternative text, ready for a double-quoted attribute.
std::string WriteTitleAltAttrs(PageContext &context, const GpkObject *object, const HtmlRect *area,
                               bool title);
