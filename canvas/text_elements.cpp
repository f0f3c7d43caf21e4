#include "canvas/text_elements.h"

#include "engine/script_values.h"

#include <string>

CElement *CI_String::Clone(GpkObject *new_owner) {
    return new CI_String(new_owner, engine_text_copy(text));
}

CElement *CI_Html::Clone(GpkObject *new_owner) {
    return new CI_Html(new_owner, engine_text_copy(text));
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
        if (p[1] == '\n') ++p;
    }
    SetText(out.c_str(), 0);
}
