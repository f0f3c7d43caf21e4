#include "text/text_layer.h"

#include "canvas/text_element.h"
#include "imaging/zarn_img_loader.h"
#include "text/plain_text_element.h"
#include "text/text_imaging_calls.h"

#include "engine/symbol_types.h"

bool InstallTextElements() {
    SetTextElementMaker(MakeTextElementOfKind);
    static ZarnImgLibrary library;
    if (!library.load()) return false;
    return BindTextImagingCalls([](std::uint32_t ordinal) { return library.function(ordinal); });
}

Symbol *bi_TextEffectsDlg(Symbol *, Symbol *) {
    return NOSYM;
}
