/*
 * Copies text elements together with their layout and rewrites carriage returns in their text as
 * HTML line breaks.
 */
#include "canvas/text_elements.h"

#include "engine/script_values.h"

#include <string>

namespace {

// A copy keeps the layout the verbs gave the element.
CElement *with_layout_of(const CI_String &source, CI_String *copy) {
    copy->justification = source.justification;
    copy->vertical = source.vertical;
    copy->rotation = source.rotation;
    return copy;
}

} // namespace

CElement *CI_String::Clone(GpkObject *new_owner) {
    return with_layout_of(*this, new CI_String(new_owner, engine_text_copy(text)));
}

CElement *CI_Html::Clone(GpkObject *new_owner) {
    return with_layout_of(*this, new CI_Html(new_owner, engine_text_copy(text)));
}

void CI_String::ReformatName() {
    if (!text) return;
    std::string out;
    for (const char *p = text; *p; ++p) {
        if (*p != '\r') {
            out += *p;
            continue;
        }
        out += " <BR>\r\n";
        // The line feed was already written, so "a\r\nb" gives "a <BR>\r\nb".
        if (p[1] == '\n') ++p;
    }
    // Built apart first, because SetText frees the buffer the loop reads.
    SetText(out.c_str(), 0);
}
