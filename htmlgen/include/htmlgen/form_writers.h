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

// The control kind bits of a form field record.
enum : std::uint16_t {
    CONTROL_BUTTON = 1,
    CONTROL_RESET = 2,
    CONTROL_SUBMIT = 4,
    CONTROL_CHECK_BOX = 8,
    CONTROL_HIDDEN = 0x10,
    CONTROL_RADIO = 0x20,
    CONTROL_PASSWORD = 0x40,
    CONTROL_TEXT = 0x80,
    CONTROL_TEXT_AREA = 0x100,
    CONTROL_LIST = 0x200,
    CONTROL_COMBO_BOX = 0x400,
    CONTROL_FILE = 0x800,
    CONTROL_IMAGE = 0x1000,
    CONTROL_FORM = 0x2000,
};

// The text the field shows as its caption: its name, which the field layer reads from the
// definition's "name" slot, as the control's caption is.
std::string FormFieldCaption(const GpkObject *field);

// The control's record (kind 0x4000, a container 0x8000), appended to the element list; none
// for an object without definition or a field type without control.
ElementOutput *WriteFormField(PageContext &context, const HtmlRect &outer, const HtmlRect &inner,
                              GpkObject *field);
std::string WriteFormTag(GpkObject *container, std::string_view designer_text,
                         std::string_view indent, const ElementOutput *record);
std::string WriteFormCheckScript(std::uint16_t script_flags);
