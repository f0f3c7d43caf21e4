#include "history.h"

#include "compile_state.h"
#include "context.h"
#include "errcodes.h"
#include "kel_string.h"
#include "resource.h"
#include "stack.h"
#include "textborder.h"
#include "uint.h"
#include "value.h"
#include "wellknown.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kInputNameLimit = 127;
constexpr std::size_t kLineTextLimit = 255;

// "src" 1, read once and kept for the process's lifetime.
const std::string &fatal_stop_text() {
    static const std::string text = message_text("src", 1);
    return text;
}

std::string copied_line_text() {
    std::string line = compile_state().line_text ? compile_state().line_text : "";
    std::size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos) line.resize(end);
    if (line.size() > kLineTextLimit) line.resize(kLineTextLimit);
    return line;
}

std::string copied_input_name() {
    std::string name = compile_state().input_name ? compile_state().input_name : "";
    if (name.size() > kInputNameLimit) name.resize(kInputNameLimit);
    return name;
}

void undo_pending_redeclaration() {
    CompileState &cs = compile_state();
    if (!cs.redeclared_symbol) return;
    cs.redeclared_symbol->kind = cs.redeclared_kind;
    cs.redeclared_symbol = nullptr;
}

bool has_name(const Symbol *s) {
    return s != nil_symbol() && s->name && *s->name;
}

void print_report(const std::string &text, Symbol *object, Symbol *value) {
    std::fprintf(stderr, "%s\n", convert_output_text(text.c_str()));
    console_write(1, text.c_str());
    console_write(1, "\n");
    if (has_name(object)) {
        std::fprintf(stderr, "%s\n", convert_output_text(object->name));
        console_write(1, object->name);
        console_write(1, " ");
    }
    if (has_name(value)) {
        std::fprintf(stderr, "%s", convert_output_text(value->name));
        console_write(1, value->name);
        console_write(1, " ");
    }
    console_write(1, "\n");
}

int token_code_of(Symbol *v) {
    return v->type == TYPE_INT ? v->value.integer : static_cast<int>(v->value.real);
}

// Calls ERROREVENT with the nine values of a report; answers what it returned, or nullptr
// when it left no answer (it is not a script function).
Symbol *call_error_event(const std::string &text, Symbol *object, Symbol *value, int code,
                         int severity) {
    bool syntax = code == ERR_SYNTAX;
    std::string line = copied_line_text();
    Symbol *line_value = new_char_value(nullptr, syntax ? line.c_str() : nullptr);
    // The call releases the temporaries it is given, and the reporter's caller still owns
    // object and value, so the procedure receives copies of them.
    Symbol *object_value =
        object == nil_symbol() ? new_char_value(nullptr, nullptr) : copy_value_with_flags(object);
    Symbol *value_value;
    if (syntax && value != nil_symbol())
        value_value = new_char_value(nullptr, message_text("toke", token_code_of(value)));
    else
        value_value =
            value == nil_symbol() ? new_char_value(nullptr, nullptr) : copy_value_with_flags(value);
    Symbol *running = current_procedure();
    std::string where = has_name(running) ? running->name : copied_input_name();
    int column = syntax ? compile_state().scan_start_column : 0;
    int line_number = syntax ? compile_state().compiler_line - 1 : 0;

    int depth_before = vm_depth();
    int called =
        call_function(9, ERROREVENT, line_value, object_value, value_value,
                      new_int_value(nullptr, severity), new_int_value(nullptr, code),
                      new_char_value(nullptr, where.c_str()), new_int_value(nullptr, column),
                      new_int_value(nullptr, line_number), new_char_value(nullptr, text.c_str()));
    if (!called || vm_depth() <= depth_before) return nullptr;
    return vm_pop();
}

bool run_goes_on(int code, int severity, Symbol *answer) {
    bool refused = answer == NOSYM;
    if (severity > 1 && !refused) return true;
    if (code == ERR_SHELL_COMMAND && !refused) return true;
    return severity != 1 && !refused && compile_state().compile_depth == 0;
}

} // namespace

bool is_fatal_error(int code) {
    struct Entry {
        int number;
        bool fatal;
    };
    static constexpr Entry table[] = {
#define ENGINE_ERROR_ENTRY(name, number, fatal) {number, fatal},
        ENGINE_ERRORS(ENGINE_ERROR_ENTRY)
#undef ENGINE_ERROR_ENTRY
    };
    for (const Entry &e : table)
        if (e.number == code && e.fatal) return true;
    return false;
}

namespace {

// Shows the report or hands it to the error procedure; true when the run may go on.
bool deliver_report(Symbol *object, Symbol *value, int code, int severity) {
    if (!object) object = nil_symbol();
    if (!value) value = nil_symbol();
    undo_pending_redeclaration();
    std::string text = message_text("err", -code);
    if (is_fatal_error(code)) {
        std::fprintf(stderr, "%s\n", convert_output_text(text.c_str()));
        console_write(1, text.c_str());
        console_write(1, "\n");
        fatal_message(fatal_stop_text().c_str());
    }
    Symbol *answer = nullptr;
    if (ERROREVENT && ERROREVENT != nil_symbol() && ERROREVENT->kind == KIND_FUNCTION)
        answer = call_error_event(text, object, value, code, severity);
    if (!answer) {
        print_report(text, object, value);
        answer = YESSYM;
    }
    bool goes_on = run_goes_on(code, severity, answer);
    release_value(answer);
    return goes_on;
}

} // namespace

void report_error(Symbol *object, Symbol *value, int code, ErrorSeverity severity) {
    if (!deliver_report(object, value, code, severity.level)) fatal_message("");
}

void report_fatal_error(Symbol *object, Symbol *value, int code) {
    deliver_report(object, value, code, 1);
    fatal_message("");
}
