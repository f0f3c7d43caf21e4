/*
 * Copies plain text elements, turns their text into HTML, passes edit messages on, and picks the
 * element class for new text objects. A clone gets its own text and layout cache, and takes over
 * only the layout words. The edit calls do not use the element's text: they go to whichever widget
 * has the focus, so their effect depends on the focus at that moment.
 */
#include "text/plain_text_element.h"

#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"
#include "text/html_element.h"
#include "text/wrapped_layout_cache.h"

#include "engine/script_values.h"

#include <QApplication>
#include <QWidget>

#include <cstdint>
#include <cstring>

namespace {

// The focused window of the program as a window handle; 0 when none has the focus.
WindowHandle focused_window() {
    QWidget *focus = QApplication::focusWidget();
    return focus ? handle_for_widget(focus) : 0;
}

// The characters that would change the meaning of the text as HTML.
void append_escaped(std::string &out, char c) {
    switch (c) {
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '&':
        out += "&amp;";
        break;
    default:
        out += c;
    }
}

} // namespace

CI_String::CI_String(GpkObject *owner, char *text)
    : CElement(owner, text), wrapped_layout_(std::make_unique<WrappedLayoutCache>()) {}

CI_String::~CI_String() = default;

CElement *CI_String::withLayoutOf(CI_String *copy) const {
    copy->vertical = vertical;
    copy->justification = justification;
    copy->rotation = rotation;
    return copy;
}

CElement *CI_String::Clone(GpkObject *new_owner) {
    return withLayoutOf(new CI_String(new_owner, engine_text_copy(text)));
}

void CI_String::ReformatName() {
    if (!text) return;
    std::string out;
    for (const char *p = text; *p; ++p) {
        // A line feed without a carriage return is no break and is copied as it is. For example,
        // "a\r\nb<c" becomes "a <BR>\r\nb&lt;c".
        if (*p != '\r') {
            append_escaped(out, *p);
            continue;
        }
        out += " <BR>\r\n";
        // The break just written already has its line feed. At the last character p[1] is the
        // terminating zero, so looking ahead stays inside the text.
        if (p[1] == '\n') ++p;
    }
    SetText(out.c_str(), 0);
}

int CI_String::SendEditMessage(const char *message) {
    if (!message || std::strcmp(message, "select all") != 0) return 0;
    // From 0 to -1 selects everything in an edit control. The answer is 1 even when nothing has
    // the focus.
    if (WindowHandle focus = focused_window()) SendMessage(focus, EM_SETSEL, 0, LParam(-1));
    return 1;
}

std::string *CI_String::QueryEditState(std::string *result, const char *query) {
    result->clear();
    if (!query || std::strcmp(query, "selection") != 0) return result;
    const WindowHandle focus = focused_window();
    if (!focus) return result;
    // Equal ends mean a caret without a selection; a window that leaves both at 0 therefore reads
    // as "None".
    std::uint32_t start = 0, end = 0;
    SendMessage(focus, EM_GETSEL, WParam(&start), LParam(&end));
    *result = start != end ? "Text" : "None";
    return result;
}

CElement *MakeTextElementOfKind(GpkObject *owner, char *text, int kind) {
    if (kind == 2) return new CI_Html(owner, text);
    return new CI_String(owner, text);
}
