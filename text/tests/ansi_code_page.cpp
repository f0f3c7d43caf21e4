/*
 * Looks up a language's code page and sets it for conversion.
 */
#include "text/tests/ansi_code_page.h"

#include "platform/base/code_page.h"

void use_ansi_code_page_of(int primary_language) {
    set_ansi_code_page(code_page_for_language(primary_language));
}
