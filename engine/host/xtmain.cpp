#include "xtmain.h"

#include "abort.h"
#include "code.h"
#include "compile_state.h"
#include "convert.h"
#include "kelmem.h"
#include "lexer.h"
#include "parser.h"
#include "resource.h"
#include "textborder.h"
#include "uint.h"
#include "value.h"
#include "wellknown.h"

#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace {

std::vector<std::string> inputs;
std::size_t next_input = 0;
std::FILE *current_input = nullptr;
std::string program_name = "engine";
std::string reference_path;

char console_buffer[console_buffer_size];
bool console_waiting = false;
bool console_ready = false;
bool delivered_while_idle = false;
int delivered_line = 0;
ConsolePump console_pump = nullptr;

void close_current_input() {
    if (current_input && current_input != stdin) std::fclose(current_input);
    current_input = nullptr;
}

void copy_bounded(char *to, int size, const char *from) {
    std::size_t n = std::strlen(from);
    if (n >= static_cast<std::size_t>(size)) n = size - 1;
    std::memcpy(to, from, n);
    to[n] = 0;
}

} // namespace

void set_input_list(int argc, char **argv) {
    inputs.clear();
    next_input = 0;
    if (argv && argv[0]) program_name = argv[0];
    if (argc <= 1) inputs.emplace_back("-");
    for (int i = 1; i < argc; ++i)
        inputs.emplace_back(argv[i]);
    compile_state().input_name = nullptr;
}

std::FILE *engine_input_stream() {
    return stdin;
}

int open_next_input_file() {
    for (;;) {
        if (next_input >= inputs.size()) return 0;
        close_current_input();
        const std::string &name = inputs[next_input++];
        if (name == "-") {
            current_input = stdin;
            set_console_source();
            return 1;
        }
        struct stat st {};
        bool regular = ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        current_input = regular ? std::fopen(name.c_str(), "rb") : nullptr;
        if (current_input) {
            set_file_source(current_input, name.c_str());
            return 1;
        }
        std::fputs(message_format("src", 5, {program_name, name}).c_str(), stderr);
    }
}

void engine_input_loop() {
    while (open_next_input_file()) {
        set_compiler_line(1);
        reset_compiler();
        show_prompt();
        if (current_input == stdin) return;
        try {
            compile_and_run_input();
        } catch (const ScriptAbort &) {
        }
    }
    close_current_input();
    clear_source();
}

int engine_run_startup_input(int argc, char **argv) {
    set_input_list(argc, argv);
    engine_input_loop();
    return 0;
}

void set_console_pump(ConsolePump pump) {
    console_pump = pump;
}

void deliver_console_line(const char *line) {
    std::string text = line ? line : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.size() > console_buffer_size - 3) text.resize(console_buffer_size - 3);
    text += "\r\n";
    copy_bounded(console_buffer, console_buffer_size, text.c_str());
    console_line_typed();
    console_ready = true;
    if (!console_waiting) {
        delivered_while_idle = true;
        delivered_line = compile_state().compiler_line;
    }
}

int read_console_line(char *buffer, int size) {
    if (!(delivered_while_idle && delivered_line == compile_state().compiler_line &&
          console_ready)) {
        console_waiting = true;
        while (!console_ready && console_pump && console_pump()) {
        }
    }
    bool got_line = console_ready;
    console_waiting = console_ready = delivered_while_idle = false;
    if (!got_line) {
        copy_bounded(buffer, size, "\x04");
        return 0;
    }
    const char *start = console_buffer;
    const char *prompt = prompt_text();
    if (*prompt) {
        if (const char *p = std::strstr(console_buffer, prompt)) start = p + std::strlen(prompt);
    }
    copy_bounded(buffer, size, convert_input_text(start));
    console_buffer[0] = 0;
    return 0;
}

int compile_and_run_input() {
    reset_compiler();
    for (;;) {
        if (parse_statement() == 0) return 0;
        if (code_write_position() != code_start()) run_compiled_statement();
        show_prompt();
        reset_compiler();
    }
}

void run_console_statement() {
    set_console_source();
    reset_compiler();
    try {
        if (parse_statement() && code_write_position() != code_start()) run_compiled_statement();
    } catch (const ScriptAbort &) {
    }
    show_prompt();
    reset_compiler();
}

void show_console_prompt() {
    set_console_source();
    show_prompt_again();
}

std::vector<std::string> split_command_line(const char *text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, in_word = false;
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            in_word = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += *p;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

Symbol *run_command_line(Symbol *v) {
    if (!v || v == nil_symbol()) return NOSYM;
    char *text = value_to_string(v);
    std::vector<std::string> words = split_command_line(convert_output_text(text ? text : ""));
    kel_free(text);
    if (words.empty()) return NOSYM;
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return NOSYM;
    // The program runs on; a watcher collects its exit so that it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return YESSYM;
}

const char *get_reference_path() {
    return reference_path.empty() ? nullptr : reference_path.c_str();
}
void set_reference_path(const char *path) {
    reference_path = path ? path : "";
}
