#include "canvas/text_element.h"

#include "engine/script_values.h"

#include "engine/kelgen.h"

CElement::CElement(GpkObject *owner, char *text) : text(text), owner(owner) {}

CElement::~CElement() {
    if (text) engine_free(text);
}

int *CElement::GetChangedFlag() {
    return &changed;
}

int *CElement::SetChanged(const int *value) {
    changed = *value;
    return &changed;
}

void CElement::SetText(const char *new_text, int) {
    if (text) engine_free(text);
    text = new_text && *new_text ? engine_text_copy(new_text) : nullptr;
    const int one = 1;
    SetChanged(&one);
}

void CElement::SetMode(int new_mode) {
    mode = new_mode;
    const int one = 1;
    SetChanged(&one);
}

int CElement::GetMode() {
    return mode;
}
