/*
 * Turns the program's arguments into a CommandLine record. parse_command_line joins them to look
 * for the debug switch, then walks them one by one. An error is stored as text and parsing goes
 * on, so the latest error is the one kept.
 */
#include "app/command_line.h"

#include <cstring>

// Only the end of the word is checked: "/DEBUG" before a blank or the end counts, while
// "/DEBUGGER" doesn't and the search moves on.
bool has_debug_switch(std::string_view command_line) {
    constexpr std::string_view word = "/DEBUG";
    for (std::size_t at = command_line.find(word); at != std::string_view::npos;
         at = command_line.find(word, at + 1)) {
        std::size_t end = at + word.size();
        if (end == command_line.size() || command_line[end] == ' ') return true;
    }
    return false;
}

std::string joined_arguments(int argc, char **argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

// Removes one known extension, matching case: "a.bt.dta" becomes "a.bt". A path that is nothing
// but an extension stays whole.
std::string knowledge_base_name(std::string path) {
    for (const char *extension : {".dta", ".bt", ".ink"}) {
        std::size_t n = std::strlen(extension);
        if (path.size() > n && path.compare(path.size() - n, n, extension) == 0) {
            path.resize(path.size() - n);
            break;
        }
    }
    return path;
}

CommandLine parse_command_line(int argc, char **argv) {
    CommandLine line;
    line.debug = has_debug_switch(joined_arguments(argc, argv));
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            line.show_help = true;
        } else if (arg == "--version") {
            line.show_version = true;
        } else if (arg == "--kb" || arg.starts_with("--kb=")) {
            std::string value;
            if (arg == "--kb") {
                if (i + 1 >= argc) {
                    line.error = "--kb needs the path of a knowledge base";
                    continue;
                }
                // Steps over the value, so the loop doesn't read it as an option.
                value = argv[++i];
            } else {
                value = std::string(arg.substr(5));
            }
            if (value.empty()) line.error = "--kb needs the path of a knowledge base";
            line.kb_name = knowledge_base_name(value);
        } else if (arg.starts_with("--")) {
            line.error = "unknown option " + std::string(arg);
        }
    }
    return line;
}
