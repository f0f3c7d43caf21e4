/*
 * Raises QuitFlag for the quit built-in and answers NOSYM for the two chart names.
 */
#include "builtins/application_builtins.h"

#include "app/merownd_app.h"
#include "engine/kelgen.h"

Symbol *bi_quit() {
    QuitFlag = 1;
    return YESSYM;
}

Symbol *bi_w_chart(Symbol *, Symbol *, Symbol *, Symbol *) {
    return NOSYM;
}

Symbol *bi_w_set_chart_val(Symbol *, Symbol *, Symbol *, Symbol *) {
    return NOSYM;
}
