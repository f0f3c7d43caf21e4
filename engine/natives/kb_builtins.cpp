// The built-ins of frames and knowledge-base records, bound by name at engine start.
#include "builtin.h"
#include "kbcode.h"
#include "slot_lookup.h"
#include "threads.h"

namespace {

template <typename F> void *native(F f) {
    return reinterpret_cast<void *>(f);
}

const BuiltinEntry builtins1[] = {
    {"load_frame", native(bi_load_frame)},
    {"set_reference_path", native(bi_set_reference_path)},
    {"get_source", native(bi_get_source)},
    {"delete_object", native(bi_delete_object)},
    {"delete_object_thread", native(bi_delete_object_thread)},
    {"save_object_thread", native(bi_save_object_thread)},
    {"save_procedure_thread", native(bi_save_procedure_thread)},
    {nullptr, nullptr},
};

} // namespace

void register_knowledge_base_builtins() {
    register_builtin_run(builtins1, 1);
}
