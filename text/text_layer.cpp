#include "text/text_layer.h"

#include "canvas/text_element.h"
#include "text/plain_text_element.h"

#include "engine/symbol_types.h"

void InstallTextElements() {
    SetTextElementMaker(MakeTextElementOfKind);
}

Symbol *bi_TextEffectsDlg(Symbol *, Symbol *) {
    return NOSYM;
}
