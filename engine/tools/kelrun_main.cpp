#include "kelrun_main.h"

#include "abort.h"
#include "builtin.h"
#include "convert.h"
#include "init.h"
#include "kelmem.h"
#include "lexer.h"
#include "resource.h"
#include "uint.h"
#include "xtmain.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// The console shows lines ended by CR LF; a terminal wants LF alone.
int write_to_stdout(const char *text) {
    for (const char *p = text; *p; ++p)
        if (!(p[0] == '\r' && p[1] == '\n')) std::fputc(*p, stdout);
    return 1;
}

bool read_stdin_line() {
    std::string line;
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line += static_cast<char>(c);
    if (c == EOF && line.empty()) return false;
    deliver_console_line(line.c_str());
    return true;
}

void run_console() {
    set_console_pump(read_stdin_line);
    for (;;) {
        set_console_source();
        try {
            compile_and_run_input();
            return;
        } catch (const ScriptAbort &) {
            if (std::feof(stdin)) return;
        }
    }
}

} // namespace

int kelrun_main(int argc, char **argv, void (*register_more)()) {
    if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "--help") == 0)) {
        std::fprintf(stderr, "usage: %s [script-file]\n", argv[0]);
        return 2;
    }
    kelmem_attach();
    set_console_output_hook(write_to_stdout);
    bool console = argc < 2 || std::strcmp(argv[1], "-") == 0;
    if (!start_script_engine(console ? 1 : argc, argv)) return 2;
    if (register_more) register_more();
    set_date_order(1); // day first, as the program's start-up sets it for Western systems
    struct stat st {};
    if (!console && (::stat(argv[1], &st) != 0 || !S_ISREG(st.st_mode))) {
        std::fputs(message_format("src", 5, {argv[0], argv[1]}).c_str(), stderr);
        return 2;
    }
    if (console)
        run_console();
    else
        engine_input_loop();
    std::fflush(stdout);
    // A script that did not compile whole failed, even when every run that started ended.
    return script_abort_count() > 0 || syntax_error_count() > 0 ? 1 : 0;
}
