#include "builtins/application_builtins.h"

#include "app/merownd_app.h"
#include "engine/kelgen.h"

Symbol *bi_quit() {
    QuitFlag = 1;
    return YESSYM;
}
