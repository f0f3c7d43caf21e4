// Fields on a page as HTML form controls: the control record of a field object, the form tag
// of the page's container, and the page script functions the controls and popups call.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <cstdint>
#include <string>
#include <string_view>

class PageContext;
struct ElementOutput;
struct GpkObject;

// Page script flags of the form writers.
enum : std::uint16_t { SCRIPT_CHECK_FORM = 0x400, SCRIPT_POPUP_STANDINS = 0x800 };
constexpr std::uint16_t FORM_FLAG_PLAIN_CONTROL = 1;

// The control's record (kind 0x4000, a container 0x8000), appended to the element list; none
// for an object without definition or a field type without control.
ElementOutput *WriteFormField(PageContext &context, const HtmlRect &outer, const HtmlRect &inner,
                              GpkObject *field);
std::string WriteFormTag(GpkObject *container, std::string_view designer_text,
                         std::string_view indent, const ElementOutput *record);
std::string WriteFormCheckScript(std::uint16_t script_flags);
