/*
 * Prints a trace of the running code and stops it at breakpoints and single steps. The machine
 * calls debug_step through the step hook; it first checks for a stop, then prints the
 * instruction's line, while debug_trace_call reports procedure calls. A stop runs the script's
 * debug function through call_function, and in_debugger mutes tracing and further stops meanwhile.
 * The built-ins change the shared switches and the breakpoint list, which later steps read.
 */
#include "debug.h"

#include "builtin_args.h"
#include "code.h"
#include "context.h"
#include "convert.h"
#include "errcodes.h"
#include "history.h"
#include "japan.h"
#include "kbcode.h"
#include "kel_string.h"
#include "kelmem.h"
#include "opcodes.h"
#include "resource.h"
#include "stack.h"
#include "strtst.h"
#include "symbol.h"
#include "uint.h"
#include "value.h"

#include <cstdio>
#include <string>

namespace {

struct TraceEntry {
    const char *display;  // "" when none
    const char *mnemonic; // "" when none
    int values, operands;
    bool symbol;
    // The lowest trace level that prints the instruction; debug_step returns early below it.
    int level;
};

// Indexed directly by opcode number, so the rows of ENGINE_OPCODES must stand in opcode order.
constexpr TraceEntry trace_table[] = {
#define ENGINE_OPCODE_TRACE(op, name, handler, operands, accepted, display, mnemonic, values,      \
                            traced_operands, symbol, level)                                        \
    {display, mnemonic, values, traced_operands, symbol, level},
    ENGINE_OPCODES(ENGINE_OPCODE_TRACE)
#undef ENGINE_OPCODE_TRACE
};

// Indexed by CallKind; the empty first entry fills index 0, as the kinds start at 1.
const char *const call_kind_names[] = {"",         "event", "LHSrule", "RHSrule",
                                       "ind_call", "Irule", "Orule"};

int debug_active = 0;
int single_step = 0;
long debug_function = 0;
// Set when an instruction's trace line is printed and cleared by the next check, so a single step
// stops only after a traced instruction.
int step_pending = 0;
bool in_debugger = false;
// Symbol numbers of procedures; the first breakpoint_count entries are in use.
long breakpoints[breakpoint_limit];
int breakpoint_count = 0;

// Must follow every change of debug_active, or the machine keeps the old setting.
void sync_machine() {
    set_debugger_active(debug_active != 0);
}

void write_line_end() {
    console_write(1, "\r\n");
    console_flush(1);
}

void write_indent() {
    for (int i = 0; i < call_depth(); ++i)
        console_write(1, " ");
}

const char *name_or_empty(const Symbol *s) {
    return s && s->name ? s->name : "";
}

void check_breakpoints(const CodeWord *pc) {
    if (step_pending) {
        step_pending = 0;
        if (single_step && !in_debugger) enter_debugger();
    }
    // A null pc means that only the single step was wanted; otherwise pc[1] is read below and must
    // exist.
    if (breakpoint_count == 0 || in_debugger || !pc) return;
    for (int i = 0; i < breakpoint_count; ++i) {
        if (breakpoints[i] != pc[1]) continue;
        console_printf(1, " %d", static_cast<long>(i));
        console_printf(1, "   %s", name_or_empty(symbol_by_number(breakpoints[i])));
        console_flush(1);
        enter_debugger();
    }
}

// True at level 3 only; the other levels trace inside events too.
bool quiet_for_events() {
    return trace_level() == 3 && event_nesting_depth() > 0;
}

void write_stacked_values(int count) {
    for (int i = vm_depth() - count; i < vm_depth(); ++i) {
        // The stack may hold fewer values than the table asks for: with depth 1 and count 2 the
        // loop starts at -1 and shows only index 0.
        if (i < 0) continue;
        Symbol *v = vm_value_at(i);
        char *text = value_to_string(v);
        std::string shown =
            "<" + std::string(name_or_empty(v)) + ":" + trace_value_text(text) + "> ";
        // The text is already copied into shown, so it can go before the printing.
        kel_free(text);
        console_write(1, shown.c_str());
    }
}

// The procedure named by a char value, checked as a breakpoint or debug function target.
Symbol *procedure_named(Symbol *name) {
    if (name->kind != KIND_VALUE || name->type != TYPE_CHAR) {
        report_error(name, nil_symbol(), ERR_DEBUG_NAME, 2);
        return nil_symbol();
    }
    Symbol *p = lookup_symbol(string_of(name));
    // The nil test comes first, so an unknown name gets its own error rather than the one for a
    // wrong kind.
    int code = p == nil_symbol()                                     ? ERR_DEBUG_NO_SYMBOL
               : p->kind != KIND_FUNCTION && p->kind != KIND_COMMAND ? ERR_DEBUG_NOT_PROCEDURE
                                                                     : 0;
    if (code == 0) return p;
    report_error(name, nil_symbol(), code, 2);
    return nil_symbol();
}

} // namespace

std::string trace_value_text(const char *text) {
    std::string out;
    int columns = 0;
    bool multibyte = get_system_language() == LANG_JAPANESE;
    for (const char *p = text ? text : ""; *p;) {
        int bytes = multibyte ? euc_char_bytes(p) : 1;
        int width = multibyte ? euc_char_columns(p) : 1;
        // Tested before anything is added: with 31 columns used, a two-column character is left
        // out whole rather than cut.
        if (columns + width > trace_value_columns) break;
        auto byte = static_cast<unsigned char>(*p);
        // Byte 10 comes out as \012; the buffer has room for these four characters and the NUL.
        if (bytes == 1 && byte < 32) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out.append(p, bytes);
        }
        columns += width;
        p += bytes;
    }
    return out;
}

void install_debugger() {
    set_step_hook(debug_step);
    sync_machine();
}

// Needed when a debug function's run never comes back to enter_debugger: a flag left set would
// silence the trace and the breakpoints.
void leave_debugger() {
    in_debugger = false;
}

void debug_step(CodeWord *pc) {
    // Checked before the line is printed, so the debugger runs ahead of the instruction at pc.
    if (debug_active) check_breakpoints(pc);
    int op = *pc;
    // The range test on op guards the table lookup below.
    if (trace_level() == 0 || quiet_for_events() || in_debugger || op < 0 || op >= OPCODE_COUNT)
        return;
    const TraceEntry &e = trace_table[op];
    if (trace_level() < e.level) return;
    write_indent();
    ++step_pending;
    // Level 5 shows the mnemonic where the table has one; lower levels and rows without a mnemonic
    // show the display name.
    const char *name = trace_level() < 5 || !*e.mnemonic ? e.display : e.mnemonic;
    console_write(1, name);
    console_write(1, " ");
    if (e.symbol) {
        console_write(1, name_or_empty(symbol_by_number(pc[1])));
        console_write(1, " ");
    }
    write_stacked_values(e.values);
    for (int i = 1; i <= e.operands; ++i)
        console_printf(1, "%d", static_cast<long>(pc[i]));
    write_line_end();
}

void debug_trace_call(Symbol *p, int kind, Symbol *extra) {
    // From native code the machine's pc may rest on a one-word return point, so only the
    // single step is checked here; breakpoints on the call are met by the step hook.
    if (debug_active) check_breakpoints(nullptr);
    if (trace_level() == 0 || in_debugger || quiet_for_events()) return;
    write_indent();
    if (trace_level() == 5 && kind >= CALL_EVENT && kind <= CALL_OUTPUT_RULE) {
        console_write(1, call_kind_names[kind]);
        console_write(1, " ");
    }
    // At level 1 only event procedures are named; from level 2 every call is.
    if (trace_level() > 1 || kind == CALL_EVENT) {
        console_write(1, name_or_empty(p));
        console_write(1, " ");
        if (extra && extra != nil_symbol()) {
            console_write(1, "(");
            console_write(1, name_or_empty(extra));
            console_write(1, ")");
        }
    }
    write_line_end();
}

// Runs the debug function as a nested call, then puts back the program counter and the stack depth
// so that the interrupted code can go on. Without a debug function it only prints a message.
void enter_debugger() {
    in_debugger = true;
    Symbol *f = debug_function ? symbol_by_number(debug_function) : nil_symbol();
    if (f != nil_symbol()) {
        CodeWord *pc = vm_pc();
        int depth = vm_depth();
        call_function(0, f);
        // A function leaves a result that nobody reads here; left on the stack, it would be taken
        // for an operand of the interrupted code.
        while (vm_depth() > depth)
            release_value(vm_pop());
        vm_set_pc(pc);
    } else {
        console_printf(1, "%s", message_text("src", 16));
        write_line_end();
    }
    in_debugger = false;
    vm_set_stop(false);
}

// Calls add up, but one bi_disable_debug sets the counter back to 0, however many came before.
Symbol *bi_enable_debug() {
    ++debug_active;
    sync_machine();
    return YESSYM;
}

Symbol *bi_disable_debug() {
    debug_active = 0;
    sync_machine();
    return YESSYM;
}

Symbol *bi_enter_debug() {
    bi_enable_debug();
    enter_debugger();
    return YESSYM;
}

// Stops come only while debug_active is set and instructions are traced, since check_breakpoints
// waits for step_pending.
Symbol *bi_enable_singlestep() {
    ++single_step;
    return YESSYM;
}

Symbol *bi_disable_singlestep() {
    single_step = 0;
    return YESSYM;
}

Symbol *bi_set_debug_function(Symbol *name) {
    Symbol *p = procedure_named(name);
    if (p == nil_symbol()) return NOSYM;
    debug_function = p->number;
    return YESSYM;
}

Symbol *bi_reset_debug_function() {
    debug_function = 0;
    return YESSYM;
}

Symbol *bi_set_breakpoint(Symbol *name) {
    Symbol *p = procedure_named(name);
    // A full list answers NOSYM without an error report; a procedure already listed is added
    // again.
    if (p == nil_symbol() || breakpoint_count >= breakpoint_limit) return NOSYM;
    breakpoints[breakpoint_count++] = p->number;
    return YESSYM;
}

Symbol *bi_remove_breakpoint(Symbol *name) {
    if (name->kind != KIND_VALUE || name->type != TYPE_CHAR) {
        report_error(name, nil_symbol(), ERR_DEBUG_NAME, 2);
        return NOSYM;
    }
    // Searched from the newest entry, so of two breakpoints on one procedure the later goes and
    // the earlier stays.
    for (int i = breakpoint_count - 1; i >= 0; --i) {
        if (kel_strcmp(symbol_name_by_number(breakpoints[i]), string_of(name)) != 0) continue;
        // Closes the gap and keeps the order: removing index 1 of 4 moves entries 2 and 3 down to
        // 1 and 2.
        for (int j = i; j + 1 < breakpoint_count; ++j)
            breakpoints[j] = breakpoints[j + 1];
        --breakpoint_count;
        return YESSYM;
    }
    report_error(name, nil_symbol(), ERR_NO_BREAKPOINT, 2);
    return NOSYM;
}

Symbol *bi_clear_breakpoints() {
    breakpoint_count = 0;
    return YESSYM;
}

Symbol *bi_list_breakpoints() {
    std::string text;
    for (int i = 0; i < breakpoint_count; ++i) {
        text += message_format(
            "src", 12, {std::to_string(i + 1), name_or_empty(symbol_by_number(breakpoints[i]))});
    }
    return new_text_result(text);
}

// Lists the outermost call first, one name to a line; with no active call the text is empty.
Symbol *bi_function_trace() {
    std::string text;
    for (int level = 1; level <= call_depth(); ++level) {
        text += name_or_empty(call_record_procedure(level));
        text += "\r\n";
    }
    return new_text_result(text);
}
