/*
 * Turns blank-separated text into code words in one pass, then fills in the label offsets once the
 * positions are known. Symbols and constants in the text are looked up or made on the way, so
 * assembling alone already changes the symbol table. The words can be run directly or installed as
 * a procedure's body through the compiler's code buffer.
 */
#include "script_asm.h"

#include "code.h"
#include "kelmem.h"
#include "opcodes.h"
#include "symbol.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Expects an item starting with `=` or `#`. Blanks split items before they get here, so a quoted
// constant can't contain one.
int symbol_word(const std::string &item) {
    if (item[0] == '=') {
        std::string name = item.substr(1);
        Symbol *s = lookup_symbol(name.c_str());
        if (s == nil_symbol())
            s = define_symbol(name.c_str(), KIND_UNDEFINED, TYPE_CHAR, 0, nullptr);
        return static_cast<int>(s->number);
    }
    std::string body = item.substr(1);
    Symbol *c;
    if (body[0] == '"') {
        c = find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0,
                                  body.substr(1, body.size() - 2).c_str());
    } else if (body.find('.') != std::string::npos) {
        c = find_or_make_constant(KIND_VALUE, TYPE_FLOAT, std::atof(body.c_str()), nullptr);
    } else {
        c = find_or_make_constant(KIND_VALUE, TYPE_INT, std::atoi(body.c_str()), nullptr);
    }
    return static_cast<int>(c->number);
}

} // namespace

std::vector<CodeWord> assemble(const std::string &text) {
    std::vector<CodeWord> code;
    std::map<std::string, int> labels;
    // `at` is the word to fill and `from` the position its offset is counted from.
    struct Fixup {
        std::size_t at;
        std::string label;
        int from;
    };
    std::vector<Fixup> fixups;
    std::istringstream in(text);
    std::string item;
    int last_opcode = 0;
    while (in >> item) {
        if (item.back() == ':') {
            labels[item.substr(0, item.size() - 1)] = static_cast<int>(code.size());
        } else if (item.rfind(">>", 0) == 0) {
            // Tested before the single `>`, which would match this item too. An operand at word 5
            // with its label at word 9 gets 9 - 6 = 3.
            fixups.push_back({code.size(), item.substr(2), static_cast<int>(code.size()) + 1});
            code.push_back(0);
        } else if (item[0] == '>') {
            // With the opcode at word 4 and the label at word 9 the offset is 5, wherever the
            // operand stands.
            fixups.push_back({code.size(), item.substr(1), last_opcode});
            code.push_back(0);
        } else if (item[0] == '=' || item[0] == '#') {
            code.push_back(symbol_word(item));
        } else if (int op = opcode_by_name(item.c_str()); op >= 0) {
            last_opcode = static_cast<int>(code.size());
            code.push_back(op);
        } else {
            // A misspelt opcode ends up here, and std::stoi throws for it.
            code.push_back(std::stoi(item));
        }
    }
    for (const Fixup &f : fixups) {
        if (!labels.count(f.label)) throw std::invalid_argument("no label " + f.label);
        code[f.at] = labels[f.label] - f.from;
    }
    return code;
}

void run_assembled(std::vector<CodeWord> &code) {
    vm_run(code.data());
}

// The body is emitted behind whatever the code buffer already holds, installed, and both positions
// are then put back, so the words before it stay.
Symbol *define_assembled_procedure(const char *name, std::uint16_t kind, const std::string &text) {
    std::vector<CodeWord> code = assemble(text);
    Symbol *p = lookup_symbol(name);
    if (p == nil_symbol()) p = define_symbol(name, kind, TYPE_CHAR, 0, nullptr);
    // Set for an existing symbol too, so a name can be redefined with another body or kind.
    p->kind = kind;
    int saved_start = code_start();
    int saved_write = code_write_position();
    set_code_start(saved_write);
    for (CodeWord w : code)
        emit_code(w);
    install_procedure_code(p);
    set_code_start(saved_start);
    set_code_write_position(saved_write);
    return p;
}
