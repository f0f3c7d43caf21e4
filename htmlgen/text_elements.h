// Text objects in table-layout cells: the link, font and emphasis tags, blinking or scrolling
// text and the text itself; and the pictures that flow inside a text.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <string>
#include <string_view>

class PageContext;
struct GpkObject;

// Empty for objects that are not texts or are drawn as pictures.
std::string WriteTextElementClassic(PageContext &context, const HtmlRect &cell, GpkObject *text,
                                    std::string_view indent);
// The tag of a picture (or text) inside the text's rectangle; the object leaves the element
// chain.
std::string WriteTextFlowImage(PageContext &context, const HtmlRect &text_rect,
                               const HtmlRect &picture_rect, GpkObject *object,
                               std::string_view indent);
