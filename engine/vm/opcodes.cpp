#include "opcodes.h"

#include <cstring>

namespace {

constexpr Operand N = Operand::Number, S = Operand::Symbol, O = Operand::Offset;

const OpcodeInfo table[OPCODE_COUNT] = {
    {"STOP", 0, {}, true},
    {"add", 0, {}, true},
    {"and", 0, {}, true},
    {"andtest", 1, {O}, true},
    {"append", 1, {N}, true},
    {"argpush", 1, {N}, true},
    {"assign", 0, {}, true},
    {"blt", 1, {S}, true},
    {"bltin", 1, {S}, true},
    {"bltin2", 1, {S}, true},
    {"bltin3", 1, {S}, true},
    {"bltin4", 1, {S}, true},
    {"call", 2, {S, N}, true},
    {"cassign", 0, {}, true},
    {"cleararea", 2, {N, N}, true},
    {"clearform", 0, {}, false},
    {"convrt", 1, {S}, true},
    {"createloc", 1, {N}, true},
    {"directcode", 3, {O, O, O}, true},
    {"disabletrace", 0, {}, true},
    {"discalculator", 0, {}, true},
    {"disevent", 0, {}, true},
    {"disexpert", 0, {}, true},
    {"div", 0, {}, true},
    {"donewithpage", 0, {}, true},
    {"enabletrace", 0, {}, true},
    {"encalculator", 0, {}, true},
    {"enevent", 0, {}, true},
    {"enexpert", 0, {}, true},
    {"eofctl", 0, {}, true},
    {"eq", 0, {}, true},
    {"eval", 0, {}, false},
    {"exprel", 0, {}, true},
    {"fgtrel", 0, {}, true},
    {"framemake", 0, {}, false},
    {"funcret", 0, {}, true},
    {"ge", 0, {}, true},
    {"getcode", 1, {N}, true},
    {"getmenu", 1, {N}, true},
    {"gt", 0, {}, true},
    {"ifcode", 3, {O, N, O}, true},
    {"indirect", 2, {N, O}, true},
    {"inpattach", 2, {S, S}, true},
    {"justinst", 0, {}, true},
    {"le", 0, {}, true},
    {"lhsattach", 2, {S, S}, true},
    {"locpush", 1, {N}, true},
    {"lt", 0, {}, true},
    {"mul", 0, {}, true},
    {"ne", 0, {}, true},
    {"negate", 0, {}, true},
    {"not", 0, {}, true},
    {"or", 0, {}, true},
    {"ortest", 1, {O}, true},
    {"outattach", 2, {S, S}, true},
    {"pop", 0, {}, true},
    {"popdev", 0, {}, true},
    {"popfree", 0, {}, true},
    {"power", 0, {}, true},
    {"print", 0, {}, true},
    {"prmsg", 0, {}, true},
    {"procret", 0, {}, true},
    {"pushdialog", 1, {N}, true},
    {"pushreport", 1, {N}, true},
    {"pushscreen", 1, {N}, true},
    {"putcode", 1, {N}, true},
    {"redrawcode", 0, {}, true},
    {"remrel", 0, {}, true},
    {"rhsattach", 2, {S, S}, true},
    {"setarea", 2, {N, N}, true},
    {"setpagesize", 1, {N}, true},
    {"varref", 1, {S}, true},
    {"sub", 0, {}, true},
    {"varpush", 1, {S}, true},
    {"varread", 0, {}, true},
    {"whilecode", 2, {O, O}, true},
    {"symref", 1, {S}, true},
};

const OpcodeInfo invalid = {"?", 0, {}, false};

} // namespace

const OpcodeInfo &opcode_info(int opcode) {
    return opcode >= 0 && opcode < OPCODE_COUNT ? table[opcode] : invalid;
}

int opcode_by_name(const char *name) {
    for (int i = 0; i < OPCODE_COUNT; ++i)
        if (std::strcmp(table[i].name, name) == 0) return i;
    return -1;
}
