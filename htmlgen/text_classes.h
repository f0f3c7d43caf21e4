// The style classes of positioned texts: font, colour and size declarations shared by texts
// that have them alike, per-element classes, and the colour classes of text links.
#pragma once

#include <cstdint>
#include <string>

class PageContext;
struct GpkObject;

// "e<n>" for an element number, else a shared "c%02d" (with a size) or "f%02d".
std::string GetTextStyleClass(PageContext &context, int table_key, const GpkObject *text,
                              std::uint16_t element, int width, int height);
// "a<n>", declaring the link's colour and, unless the font underlines, no decoration.
std::string GetLinkStyleClass(PageContext &context, int table_key, const GpkObject *text,
                              int link_number);
