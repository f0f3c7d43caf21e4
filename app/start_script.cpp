/*
 * Builds the start-up script by putting an optional knowledge base line into a fixed frame that
 * both builders share.
 */
#include "app/start_script.h"

namespace {

// kb_line brings its own CR LF or is empty, because the next command is appended directly to it.
std::string lines(std::string_view kb_line) {
    std::string text = "begin\r\n";
    text += kb_line;
    text += "set_prompt '>'\r\n"
            "enable calculator 3\r\n"
            "enable expert\r\n"
            "disable trace\r\n"
            "end\r\n";
    return text;
}

} // namespace

std::string start_script_text(std::string_view kb_path) {
    std::string kb_line = "set_knowledge_base '";
    kb_line += kb_path;
    kb_line += "'\r\n";
    return lines(kb_line);
}

std::string start_script_text_without_kb() {
    return lines("");
}

bool path_fits_script_text(std::string_view kb_path) {
    for (char c : kb_path)
        if (c == '\'' || c == '%' || c == '\r' || c == '\n' || c == '\0') return false;
    return !kb_path.empty();
}
