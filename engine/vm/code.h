// The virtual machine: the run loop over code words, the code buffer the compiler fills,
// the machine's modes, and the check that code is well formed before it is installed.
//
// Invariants: every runnable piece of code ends in STOP; operands follow their opcode inline;
// offsets count words from the opcode word. The run loop trusts code it is given, so code
// is validated where it enters the machine (compiler output, installed procedure bodies).
#pragma once

#include "symbol_types.h"

#include <cstddef>

constexpr int code_buffer_words = 50000;
constexpr int trace_level_limit = 5;

void vm_run(CodeWord *code);

// The program counter and the stop flag, read and written by every handler.
struct MachineState {
    CodeWord *pc;
    bool stop;
};
extern MachineState machine;
[[gnu::always_inline]] inline CodeWord *vm_pc() {
    return machine.pc;
}
[[gnu::always_inline]] inline void vm_set_pc(CodeWord *pc) {
    machine.pc = pc;
}
[[gnu::always_inline]] inline bool vm_stopped() {
    return machine.stop;
}
[[gnu::always_inline]] inline void vm_set_stop(bool stop) {
    machine.stop = stop;
}
// Runs condition code and answers YESSYM when its value equals "yes", else NOSYM.
Symbol *evaluate_condition(CodeWord *code);

int trace_level();
void set_trace_level(int level);
bool full_evaluation();
void set_full_evaluation(bool full);
// Called before each instruction while tracing is on or the debugger is active.
using StepHook = void (*)(CodeWord *pc);
void set_step_hook(StepHook hook);
void set_debugger_active(bool active);
// Whether the step hook sees every instruction (tracing or the debugger is on).
bool vm_stepping();

// Code buffer. Positions are word indices into the buffer.
int emit_code(CodeWord word); // the position of the word written
CodeWord *code_at(int position);
int code_write_position();
void set_code_write_position(int position);
int code_start();
void set_code_start(int position);
void install_procedure_code(Symbol *procedure);
void mark_compiled_kind(Symbol *s, std::uint16_t kind);

// True when the words form well-formed code: known opcodes with handlers, operands inside
// the block, symbol operands that exist, offsets that land on the first word of an
// instruction of the block, and a final STOP.
bool validate_code(const CodeWord *code, std::size_t words);
// Validates code[code_start, write position) and runs it; false (nothing run) when invalid.
bool run_compiled_statement();
