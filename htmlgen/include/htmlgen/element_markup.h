// Markup helpers of the element writers: blinking and scrolling text, the rectangle an object
// covers on the page, and the two routines every designer's attribute text passes through.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <optional>
#include <string>
#include <string_view>

class PageContext;
struct GpkObject;
struct Symbol;

// The opening "<blink>" and "<marquee ...>" of an animated text object.
std::string WriteTextAnimation(const GpkObject *text_object, const CPR_WIN *window, bool &blink,
                               bool &marquee);
// The object's rectangle on the page, widened for its lines and borders; false when it has
// none or none of it lies on the page.
bool GetElementRect(const PageContext &context, const GpkObject *object, HtmlRect &rect,
                    bool image_borders);
// A text whose style attribute "tag" is "IMG" (any case) is written as a picture.
bool text_styled_as_picture(const GpkObject *text);
// Whether the inner rectangle lies wholly inside the outer one.
bool rect_within(const HtmlRect &inner, const HtmlRect &outer);
// A char or text attribute of the definition; "java_events" texts have their "[~path~]" file
// references resolved and mark the page's script.
std::optional<std::string> GetElementAttributeText(Symbol *definition, const char *name);
// Appends the text after the prefix, its lines joined by "\n" and the indent; marks the
// library scripts it names. Nothing for an empty text.
void WriteAttributeText(std::string &out, std::string_view text, std::string_view prefix,
                        std::string_view indent);
