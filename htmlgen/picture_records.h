// The records of pictures and live texts in the element list, the client-side image maps of
// the links lying over a picture, and the background an element takes from itself or from a
// filled box lying exactly under it.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <cstdint>
#include <string>
#include <string_view>

class CTextureObject;
class PageContext;
struct ElementOutput;
struct GpkObject;

// A picture of the cell area A shown in the element rectangle B; kind 512, 1024, or a text
// record holding "&nbsp;" for an area that shows nothing. Appended to the element list.
ElementOutput *WritePictureRecord(PageContext &context, const HtmlRect &cell,
                                  const HtmlRect &element, GpkObject *object);
// The text leaves the element chain; none when it writes no text.
ElementOutput *WriteTextElementRecord(PageContext &context, const HtmlRect &cell,
                                      const HtmlRect &element, GpkObject *text);
// Empty, one anchor around the picture, or a map numbered from the page's image-map number
// (then `map_number` is that number, else 0).
std::string WriteImageMap(PageContext &context, const HtmlRect &element, GpkObject *image,
                          std::string_view indent, std::uint16_t &map_number, std::uint16_t serial);
// "#rrggbb", a picture's site name, or empty; may cut the element chain down to the box.
std::string GetElementBackground(PageContext &context, GpkObject *object);
// The class the rule of the object's style class was written under (element map), or empty.
std::string ElementMapClass(const GpkObject *object);
// The fill's picture of the area, exported once per run and committed into the site; its site
// name, or empty when the fill writes none.
std::string ExportFillPicture(CTextureObject *fill, const HtmlRect &area);
