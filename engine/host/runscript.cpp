/*
 * Runs script text and calls script procedures on behalf of native code. run_text saves the
 * machine and compiler state in a SavedRun, makes the text the scanner's source and lets
 * run_statements or run_one_definition parse it; the destructor then puts the state back.
 * CallScriptProcedure pushes arguments and a call for an existing procedure and runs it directly.
 * Both set ScriptBusy while they work and restore its earlier value.
 */
#include "runscript.h"

#include "abort.h"
#include "code.h"
#include "codegen.h"
#include "compile_state.h"
#include "context.h"
#include "device_stack.h"
#include "errcodes.h"
#include "forms.h"
#include "history.h"
#include "kbcode.h"
#include "lexer.h"
#include "parser.h"
#include "stack.h"
#include "value.h"
#include "wellknown.h"

#include <cstdarg>
#include <string>

std::int32_t ScriptBusy = 0;

namespace {

// Where an interrupted caller's run continues after an abort in mode 0: nowhere.
CodeWord abandoned_run = 0;

void release_values_above(int depth) {
    while (vm_depth() > depth)
        release_value(vm_pop());
}

// The machine and compiler state a text run changes, put back when the run ends.
class SavedRun {
public:
    SavedRun()
        : scanner_(save_scanner()), busy_(ScriptBusy), start_(code_start()),
          write_(code_write_position()), pc_(vm_pc()), depth_(vm_depth()), calls_(call_depth()),
          locals_(locals_depth()), stop_(vm_stopped()),
          redeclared_(compile_state().redeclared_symbol),
          redeclared_kind_(compile_state().redeclared_kind), devices_(device_level()) {}
    // Runs on a normal return and when a ScriptAbort passes through. The program position is left
    // out, because run_text chooses it by how the run ended.
    ~SavedRun() {
        restore_scanner(scanner_);
        set_code_start(start_);
        set_code_write_position(write_);
        release_values_above(depth_);
        unwind_calls(calls_, locals_);
        vm_set_stop(stop_);
        compile_state().redeclared_symbol = redeclared_;
        compile_state().redeclared_kind = redeclared_kind_;
        ScriptBusy = busy_;
        reset_devices(devices_);
    }
    CodeWord *pc() const { return pc_; }

private:
    ScannerSnapshot scanner_;
    std::int32_t busy_;
    int start_, write_;
    CodeWord *pc_;
    int depth_, calls_, locals_;
    bool stop_;
    Symbol *redeclared_;
    std::uint16_t redeclared_kind_;
    int devices_;
};

int run_statements() {
    int count = 0;
    while (parse_statement()) {
        // Read before the statement runs, since running it may change the answer.
        bool defined = definition_installed();
        if (code_write_position() != code_start()) {
            run_compiled_statement();
            // Rewinds, so each statement is compiled over the one before. A definition leaves no
            // code but still counts: one definition and two statements give 3.
            set_code_write_position(code_start());
            ++count;
        } else if (defined) {
            ++count;
        }
    }
    return count;
}

// Exactly one definition and nothing after it but empty lines; no statement is run.
int run_one_definition() {
    bool one = parse_statement() && definition_installed() && code_write_position() == code_start();
    set_code_write_position(code_start());
    // After a failed parse t starts as TOKEN_END, so the rest of the text is not scanned.
    for (int t = one ? next_token() : TOKEN_END; t != TOKEN_END; t = next_token())
        if (t != TOKEN_NEWLINE) one = false;
    return one ? 1 : 0;
}

int run_text(const char *text, int abort_mode, int (*run)()) {
    SavedRun saved;
    ScriptBusy = 1;
    // Null text runs as empty text, and the added line end closes a last line that has none.
    set_text_source((std::string(text ? text : "") + "\r\n").c_str());
    set_compiler_line(1);
    set_newline_significant(true);
    suppress_next_prompt();
    begin_nested_names();
    // The new code starts where the outer run's code ends, so a nested run does not overwrite it.
    set_code_start(code_write_position());
    CompileState &cs = compile_state();
    if (cs.compile_depth++ > 0) {
        // A nested run: an abort passes on to the outermost runner after the restore.
        int count = run();
        // An abort skips this line; the outermost run's handler sets the depth back to 0 instead.
        --cs.compile_depth;
        vm_set_pc(saved.pc());
        return count;
    }
    int count;
    try {
        count = run();
        --cs.compile_depth;
        vm_set_pc(saved.pc());
    } catch (const ScriptAbort &) {
        vm_set_pc(abort_mode ? saved.pc() : &abandoned_run);
        cs.compile_depth = 0;
        count = 0;
    }
    return count;
}

} // namespace

int RunScriptText(const char *text, int abort_mode) {
    return run_text(text, abort_mode, run_statements);
}

int RunDefinitionText(const char *text) {
    return run_text(text, 1, run_one_definition);
}

int HostCallDepth() {
    return event_nesting();
}

// The caller must pass exactly count further arguments, each a Symbol pointer. Nil, plain values
// and undefined names are not callable and answer nil.
Symbol *CallScriptProcedure(int count, Symbol *p, ...) {
    if (p == nil_symbol() || p->kind == KIND_VALUE || p->kind == KIND_UNDEFINED)
        return nil_symbol();
    std::int32_t busy = ScriptBusy;
    ScriptBusy = 1;
    int base_depth = vm_depth();
    int calls = call_depth(), locals = locals_depth();
    CodeWord *pc = vm_pc();
    if (calls >= call_stack_capacity) {
        // Restored before the report, which may not come back here.
        ScriptBusy = busy;
        report_fatal_error(p, nil_symbol(), ERR_CALL_STACK_FULL_NATIVE);
    }
    std::va_list args;
    va_start(args, p);
    for (int i = 0; i < count; ++i)
        vm_push(va_arg(args, Symbol *));
    va_end(args);
    push_runner_call(p, count);

    Symbol *result = YESSYM;
    bool function = p->kind == KIND_FUNCTION || p->kind == 288;
    if (p->flags & FLAG_NATIVE) {
        Symbol *answer = reinterpret_cast<NativeFunction>(p->value.native)();
        pop_runner_call(true);
        if (function && answer) result = answer;
    } else if (ensure_source_loaded(p)) {
        ++event_nesting();
        try {
            vm_run(p->value.code);
        } catch (const ScriptAbort &) {
            // The abort ends here and does not reach the caller. The stack is back at base_depth,
            // so an aborted function answers YESSYM below.
            release_values_above(base_depth);
            unwind_calls(calls, locals);
        }
        --event_nesting();
        if (function) result = vm_depth() > base_depth ? vm_pop() : YESSYM;
    } else {
        pop_runner_call(true);
        result = nil_symbol();
    }
    vm_set_pc(pc);
    vm_set_stop(false);
    ScriptBusy = busy;
    return result;
}
