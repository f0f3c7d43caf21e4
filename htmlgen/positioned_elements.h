// The element writers of positioned pages (DHTML, CSS and XHTML): what one graphic object
// becomes (live text, a text drawn as a picture, a picture, a media or Flash embed, a form
// field), the shapes and group members merged into its picture, and the script arrays of a
// stack of grouped pictures at one rectangle.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <string>

class PageContext;
struct ElementOutput;
struct GpkGroup;
struct GpkObject;

// The object's rectangle on a positioned page: image borders count outside the CSS modes.
bool positioned_element_rect(const PageContext &context, const GpkObject *object, HtmlRect &rect);
// In the CSS modes a record sits in the grid at its left and top and belongs to the object's
// container (a Flash record to the object itself).
void place_positioned_record(ElementOutput &record, GpkObject *object);
// The object heads the element chain (start_element_chain); the group, when given, is the one
// it belongs to. The record made, or none.
ElementOutput *WriteElementPositioned(PageContext &context, GpkObject *object, GpkGroup *group);
// Kind 8 for a text that is written as live text, or none.
ElementOutput *WriteTextElementPositioned(PageContext &context, const HtmlRect &rect,
                                          GpkObject *text);
// A live text's content: the designer's markup, the formatted HTML text or the plain text
// block, as the text now reads.
std::string WritePositionedTextContent(PageContext &context, const HtmlRect &rect, GpkObject *text);
// Kind 16: the text's picture with the text itself for readers; kind 8 holding "&nbsp;" when
// the picture shows nothing.
ElementOutput *WriteTextImageElement(PageContext &context, const HtmlRect &rect, GpkObject *text);
// The declarations of the picture arrays of the group's stack at the rectangle, whose first
// (topmost) object is `first`; empty when the stack has no other picture. When it has, the
// first object's record is written here and `first` is cleared.
std::string WriteImagePreloadScript(PageContext &context, const HtmlRect &rect, GpkGroup *group,
                                    GpkObject *&first);
