// The machine's opcodes: one numbering shared by the compiler, the run loop and stored code.
#pragma once

#include "symbol_types.h"

enum Opcode : CodeWord {
    OP_STOP,
    OP_ADD,
    OP_AND,
    OP_ANDTEST,
    OP_APPEND,
    OP_ARGPUSH,
    OP_ASSIGN,
    OP_BLT,
    OP_BLTIN,
    OP_BLTIN2,
    OP_BLTIN3,
    OP_BLTIN4,
    OP_CALL,
    OP_CASSIGN,
    OP_CLEARAREA,
    OP_CLEARFORM,
    OP_CONVRT,
    OP_CREATELOC,
    OP_DIRECTCODE,
    OP_DISABLETRACE,
    OP_DISCALCULATOR,
    OP_DISEVENT,
    OP_DISEXPERT,
    OP_DIV,
    OP_DONEWITHPAGE,
    OP_ENABLETRACE,
    OP_ENCALCULATOR,
    OP_ENEVENT,
    OP_ENEXPERT,
    OP_EOFCTL,
    OP_EQ,
    OP_EVAL,
    OP_EXPREL,
    OP_FGTREL,
    OP_FRAMEMAKE,
    OP_FUNCRET,
    OP_GE,
    OP_GETCODE,
    OP_GETMENU,
    OP_GT,
    OP_IFCODE,
    OP_INDIRECT,
    OP_INPATTACH,
    OP_JUSTINST,
    OP_LE,
    OP_LHSATTACH,
    OP_LOCPUSH,
    OP_LT,
    OP_MUL,
    OP_NE,
    OP_NEGATE,
    OP_NOT,
    OP_OR,
    OP_ORTEST,
    OP_OUTATTACH,
    OP_POP,
    OP_POPDEV,
    OP_POPFREE,
    OP_POWER,
    OP_PRINT,
    OP_PRMSG,
    OP_PROCRET,
    OP_PUSHDIALOG,
    OP_PUSHREPORT,
    OP_PUSHSCREEN,
    OP_PUTCODE,
    OP_REDRAWCODE,
    OP_REMREL,
    OP_RHSATTACH,
    OP_SETAREA,
    OP_SETPAGESIZE,
    OP_VARREF,
    OP_SUB,
    OP_VARPUSH,
    OP_VARREAD,
    OP_WHILECODE,
    OP_SYMREF,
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
    bool has_handler;
};

const OpcodeInfo &opcode_info(int opcode);
// The opcode with this name, or -1.
int opcode_by_name(const char *name);
