/*
 * Expands ENGINE_OPCODES at compile time into a table indexed by opcode number, read directly by
 * number and searched in order by name.
 */
#include "opcodes.h"

#include <cstring>

namespace {

constexpr Operand operand_kind(char letter) {
    return letter == 'S' ? Operand::Symbol : letter == 'O' ? Operand::Offset : Operand::Number;
}

template <std::size_t N>
constexpr OpcodeInfo make_info(const char *name, const char (&kinds)[N], bool accepted) {
    // N counts the string's terminating null, so "SN" has N 3 and gives two operands.
    static_assert(N - 1 <= 3, "an opcode has at most three operands");
    OpcodeInfo info{name, static_cast<int>(N - 1), {}, accepted};
    for (std::size_t i = 0; i + 1 < N; ++i)
        info.operands[i] = operand_kind(kinds[i]);
    return info;
}

constexpr OpcodeInfo table[OPCODE_COUNT] = {
#define ENGINE_OPCODE_INFO(op, name, handler, operands, accepted, ...)                             \
    make_info(name, operands, accepted),
    ENGINE_OPCODES(ENGINE_OPCODE_INFO)
#undef ENGINE_OPCODE_INFO
};

const OpcodeInfo invalid = {"?", 0, {}, false};

} // namespace

const OpcodeInfo &opcode_info(int opcode) {
    // A number outside the table gets the entry named "?", which is not accepted, so callers may
    // pass unchecked numbers.
    return opcode >= 0 && opcode < OPCODE_COUNT ? table[opcode] : invalid;
}

int opcode_by_name(const char *name) {
    for (int i = 0; i < OPCODE_COUNT; ++i)
        if (std::strcmp(table[i].name, name) == 0) return i;
    return -1;
}
