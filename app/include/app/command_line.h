// The program's command line: the debug switch the start-up knows, and the long options that
// make the program usable from a Linux shell (another knowledge base, help, version).
#pragma once

#include <string>
#include <string_view>

struct CommandLine {
    bool debug = false;        // "/DEBUG" as a word
    std::string kb_name;       // --kb: the knowledge base to open instead of the program's own
    bool show_help = false;    // --help
    bool show_version = false; // --version
    std::string error;         // a long option that could not be read; empty when all were read
};

// "/DEBUG" followed by the end of the text or a blank, anywhere in the text.
bool has_debug_switch(std::string_view command_line);

// The arguments after the program's name, as the start-up sees them: joined by blanks.
std::string joined_arguments(int argc, char **argv);

CommandLine parse_command_line(int argc, char **argv);

// The knowledge base's name without the file extension the user may have given.
std::string knowledge_base_name(std::string path);
