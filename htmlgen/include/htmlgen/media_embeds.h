// Objects that stand for a media file, written as plug-in elements: an image whose link
// plays or shows a file, an image whose own file is a Flash movie or media clip, and the
// inline border style of an element.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <string>

class PageContext;
struct ElementOutput;
struct GpkObject;

// Kind 2048 for an embed link, 0x1000 otherwise; appended to the element list.
ElementOutput *WriteMediaEmbed(PageContext &context, const HtmlRect &cell, const HtmlRect &element,
                               GpkObject *object);
// Kind 0x2000, put before every earlier record of the page.
ElementOutput *WriteFlashEmbed(PageContext &context, const HtmlRect &cell, const HtmlRect &element,
                               GpkObject *object);
// ` style="border:..."` or empty.
std::string WriteBorderStyle(const GpkObject *object);
