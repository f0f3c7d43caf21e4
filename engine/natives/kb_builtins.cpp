// The built-ins of frames and knowledge-base records, bound by name at engine start.
#include "builtin.h"
#include "kbcode.h"
#include "slot_lookup.h"
#include "threads.h"

namespace {

template <typename F> void *kb_native(F f) {
    return reinterpret_cast<void *>(f);
}

const BuiltinEntry kb_builtins_one_argument[] = {
    {"load_frame", kb_native(bi_load_frame)},
    {"set_reference_path", kb_native(bi_set_reference_path)},
    {"get_source", kb_native(bi_get_source)},
    {"delete_object", kb_native(bi_delete_object)},
    {"delete_object_thread", kb_native(bi_delete_object_thread)},
    {"save_object_thread", kb_native(bi_save_object_thread)},
    {"save_procedure_thread", kb_native(bi_save_procedure_thread)},
    {nullptr, nullptr},
};

} // namespace

void register_knowledge_base_builtins() {
    register_builtin_run(kb_builtins_one_argument, 1);
}
