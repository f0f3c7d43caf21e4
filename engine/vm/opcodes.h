// The machine's opcodes: one numbering shared by the compiler, the run loop and stored code.
// ENGINE_OPCODES is the only list of them; the enum, the names, the operands, the run loop's
// handlers and the trace lines are all generated from it, so they cannot fall out of step.
#pragma once

#include "symbol_types.h"

// X(enumerator, name, handler, operands, accepted, trace display, trace mnemonic,
//   traced values, traced operands, traced symbol, trace level)
// operands: one letter per inline operand: N number, S symbol number, O offset from the opcode.
// accepted: whether the well-formedness check lets the opcode into installed code.
// trace: the line a trace shows from that trace level on (display below level 5, else the
// mnemonic when there is one), with that many stacked values and operands and, if traced symbol,
// the operand's name. Level 10 is never traced.
// clang-format off
#define ENGINE_OPCODES(X) \
    X(STOP, "STOP", exec_stop, "", true, "STOP", "", 0, 0, false, 9) \
    X(ADD, "add", exec_add, "", true, "add", "", 2, 0, false, 3) \
    X(AND, "and", exec_and, "", true, "and", "", 2, 0, false, 3) \
    X(ANDTEST, "andtest", exec_andtest, "O", true, "", "andtest", 1, 0, false, 5) \
    X(APPEND, "append", exec_append, "N", true, "append", "", 1, 0, false, 3) \
    X(ARGPUSH, "argpush", exec_argpush, "N", true, "", "argpush", 0, 0, false, 5) \
    X(ASSIGN, "assign", exec_assign, "", true, "assign", "", 2, 0, false, 3) \
    X(BLT, "blt", exec_blt, "S", true, "", "blt", 0, 0, true, 3) \
    X(BLTIN, "bltin", exec_bltin, "S", true, "", "bltin", 1, 0, true, 3) \
    X(BLTIN2, "bltin2", exec_bltin2, "S", true, "", "bltin2", 2, 0, true, 3) \
    X(BLTIN3, "bltin3", exec_bltin3, "S", true, "", "bltin3", 3, 0, true, 3) \
    X(BLTIN4, "bltin4", exec_bltin4, "S", true, "", "bltin4", 4, 0, true, 3) \
    X(CALL, "call", exec_call, "SN", true, "", "call", 0, 0, true, 2) \
    X(CASSIGN, "cassign", exec_cassign, "", true, "context assign", "cassign", 2, 0, false, 0) \
    X(CLEARAREA, "cleararea", exec_cleararea, "NN", true, "clear", "cleararea", 0, 0, false, 3) \
    X(CLEARFORM, "clearform", exec_unavailable, "", false, "", "clearform", 0, 0, false, 5) \
    X(CONVRT, "convrt", exec_bltin, "S", true, "convrt", "", 0, 0, false, 3) \
    X(CREATELOC, "createloc", exec_createloc, "N", true, "", "createloc", 0, 1, false, 5) \
    X(DIRECTCODE, "directcode", exec_directcode, "OOO", true, "direct", "directcode", 0, 0, false, 3) \
    X(DISABLETRACE, "disabletrace", exec_disabletrace, "", true, "disabletrace", "", 0, 0, false, 3) \
    X(DISCALCULATOR, "discalculator", exec_discalculator, "", true, "discalculator", "", 0, 0, false, 3) \
    X(DISEVENT, "disevent", exec_disevent, "", true, "disevent", "", 0, 0, false, 3) \
    X(DISEXPERT, "disexpert", exec_disexpert, "", true, "disexpert", "", 0, 0, false, 3) \
    X(DIV, "div", exec_div, "", true, "div", "", 2, 0, false, 3) \
    X(DONEWITHPAGE, "donewithpage", exec_donewithpage, "", true, "donewithpage", "", 0, 0, false, 3) \
    X(ENABLETRACE, "enabletrace", exec_enabletrace, "", true, "enabletrace", "", 1, 0, false, 3) \
    X(ENCALCULATOR, "encalculator", exec_encalculator, "", true, "encalculator", "", 1, 0, false, 3) \
    X(ENEVENT, "enevent", exec_enevent, "", true, "enevent", "", 0, 0, false, 3) \
    X(ENEXPERT, "enexpert", exec_enexpert, "", true, "enexpert", "", 1, 0, false, 3) \
    X(EOFCTL, "eofctl", exec_eofctl, "", true, "", "eofctl", 0, 0, false, 5) \
    X(EQ, "eq", exec_eq, "", true, "eq", "", 2, 0, false, 3) \
    X(EVAL, "eval", exec_unavailable, "", false, "", "eval", 0, 0, false, 5) \
    X(EXPREL, "exprel", exec_exprel, "", true, "expand", "exprel", 0, 0, false, 3) \
    X(FGTREL, "fgtrel", exec_fgtrel, "", true, "fgtrel", "", 0, 0, false, 3) \
    X(FRAMEMAKE, "framemake", exec_unavailable, "", false, "framemake", "", 0, 0, false, 3) \
    X(FUNCRET, "funcret", exec_funcret, "", true, "", "funcret", 0, 0, false, 5) \
    X(GE, "ge", exec_ge, "", true, "greater than or equal", "ge", 2, 0, false, 3) \
    X(GETCODE, "getcode", exec_getcode, "N", true, "get", "getcode", 0, 0, false, 3) \
    X(GETMENU, "getmenu", exec_getmenu, "N", true, "getmenu", "", 2, 1, false, 3) \
    X(GT, "gt", exec_gt, "", true, "greater than", "gt", 2, 0, false, 3) \
    X(IFCODE, "ifcode", exec_ifcode, "ONO", true, "ifcode", "", 0, 0, false, 3) \
    X(INDIRECT, "indirect", exec_indirect, "NO", true, "indirect", "", 1, 0, false, 3) \
    X(INPATTACH, "inpattach", exec_inpattach, "SS", true, "inpattach", "", 0, 0, false, 3) \
    X(JUSTINST, "justinst", exec_justinst, "", true, "justinst", "", 0, 0, false, 3) \
    X(LE, "le", exec_le, "", true, "less than or equal", "le", 2, 0, false, 3) \
    X(LHSATTACH, "lhsattach", exec_lhsattach, "SS", true, "attach lhs func", "lhsattach", 0, 0, false, 3) \
    X(LOCPUSH, "locpush", exec_locpush, "N", true, "", "locpush", 0, 0, false, 5) \
    X(LT, "lt", exec_lt, "", true, "less than", "lt", 2, 0, false, 3) \
    X(MUL, "mul", exec_mul, "", true, "mul", "", 2, 0, false, 3) \
    X(NE, "ne", exec_ne, "", true, "ne", "", 2, 0, false, 3) \
    X(NEGATE, "negate", exec_negate, "", true, "negate", "", 1, 0, false, 3) \
    X(NOT, "not", exec_not, "", true, "not", "", 1, 0, false, 3) \
    X(OR, "or", exec_or, "", true, "or", "", 2, 0, false, 3) \
    X(ORTEST, "ortest", exec_ortest, "O", true, "", "ortest", 1, 0, false, 5) \
    X(OUTATTACH, "outattach", exec_outattach, "SS", true, "outattach", "", 0, 0, false, 3) \
    X(POP, "pop", exec_pop, "", true, "pop", "", 0, 0, false, 3) \
    X(POPDEV, "popdev", exec_popdev, "", true, "popdev", "", 0, 0, false, 3) \
    X(POPFREE, "popfree", exec_popfree, "", true, "", "popfree", 1, 0, false, 5) \
    X(POWER, "power", exec_power, "", true, "power", "", 0, 0, false, 3) \
    X(PRINT, "print", exec_print, "", true, "print", "", 0, 0, false, 3) \
    X(PRMSG, "prmsg", exec_prmsg, "", true, "prmsg", "", 0, 0, false, 3) \
    X(PROCRET, "procret", exec_procret, "", true, "procret", "", 0, 0, false, 3) \
    X(PUSHDIALOG, "pushdialog", exec_pushdialog, "N", true, "pushdialog", "", 1, 0, false, 3) \
    X(PUSHREPORT, "pushreport", exec_pushreport, "N", true, "pushreport", "", 1, 0, false, 3) \
    X(PUSHSCREEN, "pushscreen", exec_pushscreen, "N", true, "pushscreen", "", 0, 0, false, 3) \
    X(PUTCODE, "putcode", exec_putcode, "N", true, "put", "putcode", 0, 0, false, 3) \
    X(REDRAWCODE, "redrawcode", exec_redrawcode, "", true, "redraw", "redrawcode", 0, 0, false, 3) \
    X(REMREL, "remrel", exec_remrel, "", true, "remrel", "", 0, 0, false, 3) \
    X(RHSATTACH, "rhsattach", exec_rhsattach, "SS", true, "attach rhs func", "rhsattach", 0, 0, false, 3) \
    X(SETAREA, "setarea", exec_setarea, "NN", true, "set", "setarea", 0, 0, false, 3) \
    X(SETPAGESIZE, "setpagesize", exec_setpagesize, "N", true, "set page size", "setpagesize", 0, 0, false, 3) \
    X(VARREF, "varref", exec_varref, "S", true, "", "varref", 0, 0, false, 5) \
    X(SUB, "sub", exec_sub, "", true, "sub", "", 0, 0, false, 3) \
    X(VARPUSH, "varpush", exec_varpush, "S", true, "", "varpush", 0, 0, false, 5) \
    X(VARREAD, "varread", exec_varread, "", true, "varread", "", 0, 0, false, 3) \
    X(WHILECODE, "whilecode", exec_whilecode, "OO", true, "whilecode", "", 0, 0, false, 3) \
    X(SYMREF, "symref", exec_symref, "S", true, "", "", 0, 0, false, 10)
// clang-format on

enum Opcode : CodeWord {
#define ENGINE_OPCODE_ENUMERATOR(op, ...) OP_##op,
    ENGINE_OPCODES(ENGINE_OPCODE_ENUMERATOR)
#undef ENGINE_OPCODE_ENUMERATOR
        OPCODE_COUNT
};

// The word stored after the final STOP of procedures and rule parts.
constexpr CodeWord code_end_marker = 103;

// How an opcode's inline operands are read: plain numbers, symbol numbers or offsets from
// the opcode word.
enum class Operand : unsigned char { Number, Symbol, Offset };

struct OpcodeInfo {
    const char *name;
    int operand_count;
    Operand operands[3];
    bool accepted;
};

const OpcodeInfo &opcode_info(int opcode);
// The opcode with this name, or -1.
int opcode_by_name(const char *name);
