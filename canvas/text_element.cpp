/*
 * Keeps the state common to text elements: an owned text buffer, a mode and a changed flag, which
 * the text and mode setters raise. MakeTextElement builds elements through the maker registered
 * with SetTextElementMaker.
 */
#include "canvas/text_element.h"

#include "platform/base/hook_defaults.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

namespace {

TextElementMaker text_element_maker = nullptr;

} // namespace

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

int *CElement::SetText(const char *new_text, int) {
    if (text) engine_free(text);
    // An empty string is stored as null, so readers have a single empty case to test.
    text = new_text && *new_text ? engine_text_copy(new_text) : nullptr;
    const int one = 1;
    return SetChanged(&one);
}

int *CElement::SetMode(int new_mode) {
    mode = new_mode;
    const int one = 1;
    return SetChanged(&one);
}

int CElement::GetMode() {
    return mode;
}

int CElement::SetEditMode(int) {
    return HTML_EDIT_NO_VIEW;
}

QWidget *CElement::EditView() const {
    return nullptr;
}

TextLayoutWords *LayoutWordsOf(CElement *element) {
    // Null for an element without TextLayoutWords, and for a null element.
    return dynamic_cast<TextLayoutWords *>(element);
}

void SetTextElementMaker(TextElementMaker maker) {
    text_element_maker = maker;
}

CElement *MakeTextElement(GpkObject *owner, char *text, int kind) {
    TextElementMaker maker = WithDefault<"TextElementMaker">(text_element_maker);
    CElement *element = maker(owner, text, kind);
    // No element took over the text, so it is freed here.
    if (!element && text) engine_free(text);
    return element;
}
