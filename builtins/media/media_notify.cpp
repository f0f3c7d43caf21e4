/*
 * Puts a media step to a script procedure as a yes or no question, and turns script arguments into
 * clean text and file paths for the sound and video built-ins.
 */
#include "builtins/media/media_notify.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "engine/uint.h"
#include "engine/xtmain.h"
#include "platform/gui/input_state.h"

#include <filesystem>
#include <system_error>

int AskMediaProcedure(const std::string &procedure, const char *file, const char *event) {
    if (procedure.empty()) return 1;
    Symbol *p = find_variable(procedure.c_str());
    int kind = value_type(p);
    if (kind != KIND_FUNCTION && kind != KIND_COMMAND) return 1;
    // The old value is put back afterwards, not zero, so a question asked while a script is
    // already busy leaves it busy.
    std::int32_t was_busy = ScriptBusy;
    ScriptBusy = 1;
    BeginWaitCursor();
    Symbol *answer = CallScriptProcedure(2, p, make_char(file ? file : ""), make_char(event));
    EndWaitCursor();
    ScriptBusy = was_busy;
    if (answer == nil_symbol()) return 1;
    if (answer == YESSYM || is_logical_word(answer, "yes")) return 1;
    if (answer) free_value(answer);
    return 0;
}

bool MediaArgumentText(Symbol *v, std::string *text) {
    const char *chars = char_or_text_of(v);
    if (!chars) return false;
    *text = chars;
    // Leading blanks stay. Text of blanks alone becomes empty and still counts as text.
    while (!text->empty() && text->back() == ' ')
        text->pop_back();
    return true;
}

std::string FindMediaFile(const std::string &name) {
    if (name.empty()) return std::string();
    std::error_code failed;
    std::filesystem::path given(KelOUT(name.c_str()));
    if (std::filesystem::is_regular_file(given, failed)) return given.string();
    const char *reference = get_reference_path();
    // An absolute name is not tried in the reference folder. With the folder /data, tune.wav is
    // looked for as /data/tune.wav.
    if (!reference || !*reference || given.is_absolute()) return std::string();
    std::filesystem::path inside = std::filesystem::path(KelOUT(reference)) / given;
    if (std::filesystem::is_regular_file(inside, failed)) return inside.string();
    return std::string();
}
