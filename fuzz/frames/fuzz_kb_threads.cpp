// Thread records stored in a knowledge base, through the loading path: the input (after its
// first byte) is written as one twin record of the function "subject" (the first byte picks
// which: source, frame, allow, attach or rule), the symbol is looked up and its parts loaded,
// and a loaded body is run in the script sandbox. The symbol is unloaded after each input.
#include "../engine/script_sandbox.h"

#include "contree.h"
#include "kbcode.h"
#include "runscript.h"
#include "slot_lookup.h"
#include "symbol.h"
#include "threads.h"
#include "unib.h"
#include "value.h"

#include <cstdint>
#include <string>

namespace {

// Which twin the input becomes, by the index of its prefix in thread_prefixes.
constexpr int twin_parts[] = {4, 1, 2, 3, 5};

KnowledgeBase *scratch_base(const std::string &folder) {
    static KnowledgeBase *kb = [&] {
        KnowledgeBase *k = kb_open((folder + "/kb").c_str());
        const char symbol[] = "286 269 0 358 0\n\r\n";
        if (k) kb_write_record(k, "symbol/subject", 0, symbol, sizeof symbol);
        return k;
    }();
    return kb;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string &folder = script_sandbox::start();
    if (folder.empty() || size == 0) return 0;
    current_kb = scratch_base(folder);
    if (!current_kb) return 0;
    const int part = twin_parts[data[0] % 5];
    const std::string key = make_twin_key(thread_prefixes[part], "subject");
    kb_write_record(current_kb, key.c_str(), 0, data + 1, size - 1);
    Symbol *s = lookup_symbol("subject");
    if (s != nil_symbol()) {
        if (ensure_source_loaded(s)) release_value(CallScriptProcedure(0, s));
        KelGetAttr(s, "slot");
        ensure_allow_loaded(s);
        ensure_attach_loaded(s);
        ensure_rule_loaded(s);
        unload_symbol(s); // its cell stays: relations and slots may hold it
    }
    kb_delete_record(current_kb, key.c_str());
    current_kb = nullptr;
    return 0;
}
